#pragma once
// The sample deck's title on its first slide, as the text-editing scenarios reach it.

class CQLDoc;
class CQLView;
class CTextRectObj;
class CWinApp;

namespace e2e {

// The title's frame on the first slide; null when the deck has none where the sample puts it.
CTextRectObj* FindSampleTitleFrame(CQLDoc& doc);
// Shows the windows the renderer keeps hidden, clicks the end of the title's first row through
// the host as a device delivers it, and presses End.
void ClickSampleTitleEnd(CWinApp& app, CQLView& view);

} // namespace e2e
