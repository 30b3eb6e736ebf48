// The text emphases the runner draws itself: a changed font, style, size or colour shown as
// a swap between the text's present look and its changed look, a flash of bold, and a growth
// (or growth with colour) between the two looks.

#include "animation/XAnimationAct.h"

#include <cwchar>

#include "animation/AnimationLibrary.h"
#include "animation/EffectCode.h"
#include "animation/XAnimationActFramesSupport.h"
#include "dibs/DibSection.h"
#include "framework/AssertFailed.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/UniqueNameArray.h"
#include "mathkit/DibsDrawing.h"

namespace ani_frames_text {

constexpr int kEmphasisGrow = 7;
constexpr int kEmphasisBoldFlash = 21;
constexpr int kEmphasisUnderline = 22;
constexpr int kEmphasisColourGrow = 23;
constexpr LONG kSwapFrameCount = 2;
// With 65535 steps, one step of a growth changes the look by a tiny fraction.
constexpr LONG kSmoothFrameCount = 0xFFFF;
constexpr int kReversePhaseLine = 1041;
// The value of an option lies above its low 12 bits: 0x5000 >> 12 gives 5.
constexpr DWORD kOptionValueShift = 12;
constexpr DWORD kFontStyleChoiceMask = 0xF;
constexpr int kChoiceBold = 0;
constexpr int kChoiceItalic = 1;
constexpr int kChoiceUnderline = 2;
constexpr double kColourGrowFactor = 1.5;
constexpr double kRatioRounding = 0.1;
constexpr double kBoldFlashStart = 0.5;
constexpr double kBoldFlashEnd = 0.6;
constexpr int kFullAlpha = 255;

BOOL IsSwapEmphasis(int nEffect)
{
    switch (nEffect) {
    case kEmphasisChangeFont:
    case kEmphasisFontStyle:
    case kEmphasisBoldFlash:
    case kEmphasisUnderline:
    case kEmphasisBoldReveal:
    case kEmphasisStyle:
        return TRUE;
    default:
        return FALSE;
    }
}

// Whether the frame state shows its changed look at its current frame.
BOOL ShowsChangedLook(int nEffect, const AniFrameState& frame)
{
    if (frame.nCurrentFrame < 0)
        return FALSE;
    // The bold flash shows the changed look for a tenth of its run, the start included and the end
    // excluded. With 100 frames that is frames 50 to 59; with 2 frames it is frame 1. The other
    // swap effects change at frame 0 and stay changed.
    if (nEffect != kEmphasisBoldFlash)
        return TRUE;
    return frame.nCurrentFrame >= frame.nFrameCount * kBoldFlashStart &&
           frame.nCurrentFrame < frame.nFrameCount * kBoldFlashEnd;
}

void SetFontName(EmphasisTextFormat* pFormat, DWORD dwOption)
{
    // The flag is set before the name is looked up, so a failed lookup leaves the flag on with an
    // empty name.
    pFormat->dwFlags |= kEmphasisFormatFontName;
    std::fill(pFormat->szFontName, pFormat->szFontName + kEmphasisFontNameUnits, WCHAR(0));
    CDocData* pData = GetActiveDocData();
    CUniqueNameArray* pNames = pData != nullptr ? pData->GetUniqueNames() : nullptr;
    const int nIndex = static_cast<int>(dwOption >> kOptionValueShift);
    if (pNames == nullptr || nIndex < 0 || nIndex >= pNames->GetSize() || pNames->GetAt(nIndex) == nullptr)
        return;
    const WCHAR* pszName = pNames->GetAt(nIndex);
    // The copy stops one unit short of the buffer, so a long name is cut and the zero fill above
    // still ends it.
    for (int i = 0; i < kEmphasisFontNameUnits - 1 && pszName[i] != 0; ++i)
        pFormat->szFontName[i] = pszName[i];
}

} // namespace ani_frames_text

// Chooses how many steps each frame state has; DrawTextEmphasisFrame later measures progress
// against that count. A reversed action is asserted against and left untouched.
void CXAnimationAct::InitTextEmphasis(SXAnimationParam* pAction)
{
    using namespace ani_frames_text;
    if (pAction == nullptr)
        return;
    if (pAction->bReverse != 0) {
        AssertFailed(kAssertLevelFatal, nullptr, u"AnimationAct", kReversePhaseLine);
        return;
    }
    const int nEffect = pAction->GetEffectIndex();
    // Underline gets the two-step count even if IsDurationEmphasis does not list it.
    const BOOL bSwapCount = IsDurationEmphasis(kEffectEmphasis, nEffect) || nEffect == kEmphasisUnderline;
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        if (frame.bNotDrawn == 1)
            continue;
        // Growth with colour is smooth whatever bSwapCount says, whereas plain growth can drop to
        // two steps.
        if (nEffect == kEmphasisColourGrow)
            frame.nFrameCount = kSmoothFrameCount;
        else if (IsSwapEmphasis(nEffect) || nEffect == kEmphasisGrow)
            frame.nFrameCount = bSwapCount ? kSwapFrameCount : kSmoothFrameCount;
    }
}

// One frame of a growth between the present and the changed look, drawn by the library with
// the changed look in the start slots for the time of the call.
void CXAnimationAct::DrawResizedEmphasisFrame(SXAnimationParam* pAction, AniFrameState* pFrame)
{
    const SIZE sizeStart = DibsImageSize(pFrame->pStartImage);
    const SIZE sizeEnd = DibsImageSize(pFrame->pEndImage);
    // The end size and the frame count are divisors below, so a zero would break the scale.
    if (sizeEnd.cx <= 0 || sizeEnd.cy <= 0 || pFrame->nFrameCount <= 0)
        return;
    const double v = static_cast<double>(pFrame->nCurrentFrame + 1) / pFrame->nFrameCount;
    // The scale is relative to the end image, because that is the picture being resized. With
    // widths of 100 and 200 and v at 0.5, s is (50 + 100) / 200 = 0.75, so it is drawn 150 wide.
    // The same factor, taken from the widths, is applied to the height.
    const double s = (v * (sizeEnd.cx - sizeStart.cx) + sizeStart.cx) / sizeEnd.cx;
    const double xStartCentre = pFrame->nStartX + sizeStart.cx / 2.0;
    const double yStartCentre = pFrame->nStartY + sizeStart.cy / 2.0;
    // The centre moves in a straight line and the corner is derived from it, so the text grows
    // about its middle. A start at x 40, width 100, has its centre at 90; an end at x 0, width
    // 200, at 100. Halfway the centre is 95, and a width of 150 puts the left edge at 20.
    const double xCentre = xStartCentre + v * (pFrame->nEndX + sizeEnd.cx / 2.0 - xStartCentre);
    const double yCentre = yStartCentre + v * (pFrame->nEndY + sizeEnd.cy / 2.0 - yStartCentre);
    // The start position fields are about to carry the drawing position into the library call, so
    // their values are kept aside and put back afterwards.
    const LONG nSavedX = pFrame->nStartX;
    const LONG nSavedY = pFrame->nStartY;
    ani_frames::SwapStartAndEnd(pFrame);
    pFrame->nStartX = static_cast<LONG>(xCentre - sizeEnd.cx * s / 2.0);
    pFrame->nStartY = static_cast<LONG>(yCentre - sizeEnd.cy * s / 2.0);
    CAnimationLibrary* pLibrary = GetAnimationLibrary();
    if (pAction->GetEffectIndex() == ani_frames_text::kEmphasisColourGrow)
        pLibrary->AlphaBlendResizedMixedColor(pFrame, ani_frames_text::kFullAlpha, s, s,
                                              pAction->build.effect.dwColorOption, v);
    else
        pLibrary->AlphaBlendResized(pFrame, ani_frames_text::kFullAlpha, s, s);
    ani_frames::SwapStartAndEnd(pFrame);
    pFrame->nStartX = nSavedX;
    pFrame->nStartY = nSavedY;
}

void CXAnimationAct::DrawTextEmphasisFrame(SXAnimationParam* pAction)
{
    using namespace ani_frames_text;
    if (pAction == nullptr)
        return;
    const int nEffect = pAction->GetEffectIndex();
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        if (frame.bNotDrawn == 1)
            continue;
        if (IsSwapEmphasis(nEffect)) {
            if (ShowsChangedLook(nEffect, frame))
                ani_frames::BlendImage(frame.pDestination, frame.pEndImage, frame.pEndAlpha, frame.nEndX, frame.nEndY);
            else
                ani_frames::BlendImage(frame.pDestination, frame.pStartImage, frame.pStartAlpha, frame.nStartX,
                                       frame.nStartY);
        } else if (nEffect == kEmphasisGrow || nEffect == kEmphasisColourGrow) {
            // Before the first step and at the last one the finished images are blended directly,
            // with no scaling. With two steps, frame 0 is drawn at half growth and frame 1 is the
            // end image itself.
            if (frame.nCurrentFrame < 0)
                ani_frames::BlendImage(frame.pDestination, frame.pStartImage, frame.pStartAlpha, frame.nStartX,
                                       frame.nStartY);
            else if (frame.nCurrentFrame >= frame.nFrameCount - 1)
                ani_frames::BlendImage(frame.pDestination, frame.pEndImage, frame.pEndAlpha, frame.nEndX, frame.nEndY);
            else
                DrawResizedEmphasisFrame(pAction, &frame);
        }
        frame.nLastDrawn = frame.nCurrentFrame;
    }
}

void CXAnimationAct::EndTextEmphasis(SXAnimationParam* pAction)
{
    if (pAction == nullptr)
        return;
    // An emphasis with a limited duration must give the text its former look back. The swap puts
    // that look in the end slots, and when EndAni then lets the start take over the end, it is the
    // former look that remains. Without the swap, as for the other emphases or a duration until
    // the slide's end, the changed look stays.
    if (!IsDurationEmphasis(kEffectEmphasis, pAction->GetEffectIndex()) ||
        pAction->build.effect.nSpeed == kDurationUntilSlideEnd)
        return;
    for (LONG i = 0; i < pAction->nFrameCount; ++i)
        ani_frames::SwapStartAndEnd(&pAction->pFrames[i]);
}

// Adds up the runner-drawn emphases on one text box from the first action through nLastIndex,
// inclusive. Flags accumulate, a later font or colour replaces an earlier one, and size factors
// multiply. Returns the size ratio, or 0 when there is no format to fill.
int CXAnimationAct::BuildEmphasisTextFormat(CDrawableObj* pObject, int nLastIndex, EmphasisTextFormat* pFormat)
{
    using namespace ani_frames_text;
    if (pFormat == nullptr)
        return 0;
    *pFormat = EmphasisTextFormat{};
    // The neutral ratio is set before the early return, so an object that is not a text box gets a
    // format that changes nothing.
    pFormat->nSizeRatio = kEmphasisRatioOne;
    if (pObject == nullptr || !IsTextBoxTypeId(pObject->GetTypeId()))
        return pFormat->nSizeRatio;
    double dRatio = 1.0;
    // A negative nLastIndex visits no action, and one past the end stops at the last action.
    for (int i = 0; i <= nLastIndex && i < GetActionCount(); ++i) {
        const SXAnimationParam* pAction = GetAction(i);
        if (pAction == nullptr || pAction->pObject != pObject ||
            !IsRunnerDrawnTextEmphasis(pAction->build.GetTargetKind(), pAction->build.effect.dwEffect))
            continue;
        const AnimationEffect& effect = pAction->build.effect;
        switch (pAction->GetEffectIndex()) {
        case kEmphasisChangeFont:
            SetFontName(pFormat, effect.dwOption);
            break;
        case kEmphasisFontStyle:
            // The style choice sits in the low four bits: 0x1002 gives 2, underline. An unknown
            // choice sets nothing.
            switch (static_cast<int>(effect.dwOption & kFontStyleChoiceMask)) {
            case kChoiceBold:
                pFormat->dwFlags |= kEmphasisFormatBold;
                pFormat->bBold = 1;
                break;
            case kChoiceItalic:
                pFormat->dwFlags |= kEmphasisFormatItalic;
                pFormat->bItalic = 1;
                break;
            case kChoiceUnderline:
                pFormat->dwFlags |= kEmphasisFormatUnderline;
                pFormat->bUnderline = 1;
                break;
            default:
                break;
            }
            break;
        case kEmphasisUnderline:
            pFormat->dwFlags |= kEmphasisFormatUnderline;
            pFormat->bUnderline = 1;
            break;
        case kEmphasisBoldFlash:
        case kEmphasisBoldReveal:
            pFormat->dwFlags |= kEmphasisFormatBold;
            pFormat->bBold = 1;
            break;
        case kEmphasisGrow:
            // The option holds the factor in units of kEmphasisRatioOne, so a value of twice that
            // doubles the size. Factors of 2 and 1.5 in a row give 3.
            dRatio *= static_cast<double>(effect.dwOption >> kOptionValueShift) / kEmphasisRatioOne;
            break;
        case kEmphasisColourGrow:
            pFormat->dwFlags |= kEmphasisFormatColour;
            pFormat->crColour = effect.dwColorOption;
            dRatio *= kColourGrowFactor;
            break;
        case kEmphasisStyle:
            pFormat->dwFlags |= kEmphasisFormatBold | kEmphasisFormatItalic | kEmphasisFormatUnderline |
                                kEmphasisFormatColour;
            pFormat->bBold = 1;
            pFormat->bItalic = 1;
            pFormat->bUnderline = 1;
            pFormat->crColour = effect.dwColorOption;
            break;
        default:
            break;
        }
    }
    // The cast truncates, and the 0.1 makes up for a product that falls just short of a whole
    // number: 149.9999 becomes 150, while 149.5 still becomes 149.
    pFormat->nSizeRatio = static_cast<LONG>(dRatio * kEmphasisRatioOne + kRatioRounding);
    // The size flag depends on the combined result, so growths that cancel out, such as 2 and 0.5,
    // leave it off.
    if (pFormat->nSizeRatio != kEmphasisRatioOne)
        pFormat->dwFlags |= kEmphasisFormatSize;
    return pFormat->nSizeRatio;
}
