#include "samples/SampleDeckShow.h"

#include <iterator>
#include <memory>

#include "animation/BuildDefaultsSource.h"
#include "animation/EffectCode.h"
#include "framework/DrawableObj.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"

namespace sample_deck_show {

struct SlideShowStyle {
    WORD wTransition;   // transition effect id
    WORD wDuration;     // 1/100 s
    int nEntrance;      // entrance effect index
    LONG nSpeed;        // 1/100 s
};

// Fade, push left, horizontal blinds, dissolve, box out, cover down; fade in, blinds, rise
// up, appear, wipe-like box, fade in again.
const SlideShowStyle kStyles[] = {
    {21, 40, 25, 50}, {25, 40, 1, 50}, {2, 40, 30, 50}, {20, 40, 2, 0}, {5, 40, 3, 50}, {10, 40, 25, 50},
};

} // namespace sample_deck_show

void GiveSampleSlideItsShow(CPageInfo& page, int nPage, CDrawableObj& body)
{
    using namespace sample_deck_show;
    const SlideShowStyle& style = kStyles[static_cast<size_t>(nPage) % std::size(kStyles)];
    SlideTransitionRecord& transition = page.GetTransition();
    transition.wEffect = style.wTransition;
    transition.wDuration = style.wDuration;
    transition.wFlags = kTransFlagAdvanceOnClick;
    std::unique_ptr<PageBuild> pBuild = NewPageBuild();
    GetBuildDefaultsSource()->FillBuildDefaults(pBuild.get(), &body, -1, kEffectEntrance, style.nEntrance,
                                                /*bByParagraph=*/FALSE, nullptr);
    if (style.nSpeed > 0)
        pBuild->effect.nSpeed = style.nSpeed;
    page.AddAnimationItem(pBuild.release());
}
