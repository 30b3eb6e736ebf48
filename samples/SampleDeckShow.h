#pragma once
// What the sample deck plays in a show: each slide comes in with a transition of its own, and
// its body text enters on a click with an effect of its own. A slide's still picture is the
// same with and without them.

class CDrawableObj;
class CPageInfo;

// The transition and the body's entrance of slide nPage of the sample's cycle.
void GiveSampleSlideItsShow(CPageInfo& page, int nPage, CDrawableObj& body);
