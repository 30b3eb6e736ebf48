#pragma once
// What the placeholder, layout and design operations of the page container share: the kinds
// they tell apart and the text work they do on placeholders.

#include "platform/base/WinTypes.h"

class CDrawableObj;
class CTextEditObj;

namespace rich_text_layouts {

// Layout rectangles are in 1/10000 of the page.
constexpr int kLayoutScale = 10000;
constexpr int kNotesBodyKind = 9;
constexpr int kSlideImageKind = 10;
// A content kind that no layout of the library uses.
constexpr int kContentKindUnused = 12;
// Every character attribute of a text's format.
constexpr DWORD kWholeCharFormat = 0xFFFFF;
// The handle code of the bottom-right corner: the right edge moves by dx, the bottom by dy.
constexpr WPARAM kBottomRightHandle = 0x900000;
// The scheme colours the placeholders' texts take: titles and subtitles, bodies.
constexpr int kSchemeTitleColor = 3;
constexpr int kSchemeBodyColor = 1;

// The text takes, over the whole text, the model's character format and colour at position 0.
void TakeFormatAtStart(CTextEditObj* pText, CTextEditObj* pModel);
// Empties the text but its closing paragraph mark, unrecorded; its first paragraph keeps its
// format. bNotify also reports the change to the text's owner.
void EmptyKeepingFirstParagraph(CTextEditObj* pText, BOOL bNotify);
// The placeholder's text: editable, as on every placeholder the page operations make.
void MarkAsPlaceholderText(CDrawableObj* pFrame);
// Moves the object's top-left corner to the point, then makes it nWidth x nHeight through its
// bottom-right handle.
void PlaceObject(CDrawableObj* pObject, POINT ptTopLeft, int nWidth, int nHeight);
// Records an object change (kind 11) of the object as it is now.
void RecordObjectChange(CDrawableObj* pObject);

} // namespace rich_text_layouts

// The placeholder kind of a slide-layer text placeholder (35004); -1 for any other object.
int TextPlaceholderKind(CDrawableObj* pObject);
