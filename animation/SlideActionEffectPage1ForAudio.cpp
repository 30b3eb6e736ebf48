/*
 * Runs the effect page for media: where playback starts and when it stops. Each of the two
 * settings is one number in the effect, holding either a special constant for a fixed radio choice
 * or the value typed into the edit beside the last radio. The radio, spin and focus handlers write
 * these numbers at once. Typed text always goes through the same store methods, which limit it and
 * write the result back into the edit.
 */
#include "animation/SlideActionEffectPage1ForAudio.h"

#include <algorithm>
#include <climits>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "platform/ui/MessageMap.h"

namespace effect_page_media {

constexpr UINT kMediaRadios[] = {IDC_MEDIA_FROM_BEGINNING, IDC_MEDIA_FROM_LAST, IDC_MEDIA_FROM_TIME,
                                 IDC_MEDIA_STOP_ON_CLICK, IDC_MEDIA_STOP_AFTER_SLIDE, IDC_MEDIA_STOP_AFTER_SLIDES};

// The cast makes the argument match %d, whatever the width of LONG is.
CString WholeNumber(LONG nValue)
{
    CString strText;
    strText.Format(u"%d", static_cast<int>(nValue));
    return strText;
}

} // namespace effect_page_media

BEGIN_MESSAGE_MAP(CSlideActionEffectPage1ForAudio, CSlideActionEffectPageEnhancements)
    ON_BN_CLICKED(IDC_MEDIA_FROM_BEGINNING, OnFromBeginning)
    ON_BN_CLICKED(IDC_MEDIA_FROM_LAST, OnFromLast)
    ON_BN_CLICKED(IDC_MEDIA_FROM_TIME, OnFromTime)
    ON_BN_CLICKED(IDC_MEDIA_STOP_ON_CLICK, OnStopOnClick)
    ON_BN_CLICKED(IDC_MEDIA_STOP_AFTER_SLIDE, OnStopAfterSlide)
    ON_BN_CLICKED(IDC_MEDIA_STOP_AFTER_SLIDES, OnStopAfterSlides)
    ON_EN_KILLFOCUS(IDC_MEDIA_START_TIME, OnStartTimeLeft)
    ON_EN_KILLFOCUS(IDC_MEDIA_STOP_SLIDES, OnStopSlidesLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MEDIA_START_TIME_SPIN, OnStartTimeSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MEDIA_STOP_SLIDES_SPIN, OnStopSlidesSpin)
END_MESSAGE_MAP()

CSlideActionEffectPage1ForAudio::CSlideActionEffectPage1ForAudio(CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPageEnhancements(&slide_action_pages::MediaEffectPageTemplate(), pObject, pBuild)
{
    slide_action_pages::RegisterPageTemplates();
}

BOOL CSlideActionEffectPage1ForAudio::OnInitDialog()
{
    CSlideActionEffectPageEnhancements::OnInitDialog();
    InitEnhancements(/*bAfterEffect=*/TRUE);
    // Both groups enable their edits according to the stored values, so DisableMediaControls has
    // to come after them or its work would be undone.
    InitStartGroup();
    InitStopGroup();
    const BOOL bPlay = m_pBuild->effect.GetIndex() == kMediaPlay;
    // The start and stop settings apply only to a play effect whose target is not Flash; otherwise
    // they are shown but cannot be changed.
    if (!bPlay || m_pBuild->GetTargetKind() == kTargetFlash)
        DisableMediaControls();
    if (bPlay) {
        EnableItem(IDC_EFFECT_SOUND, FALSE);
        EnableVolume(FALSE);
    }
    return TRUE;
}

// Here the whole option word is one signed start value, not the bit fields of the page for drawing
// objects. Anything but the two special constants counts as a start time, and a negative one is
// shown as 0.
void CSlideActionEffectPage1ForAudio::InitStartGroup()
{
    const LONG nStart = static_cast<LONG>(m_pBuild->effect.dwOption);
    UINT nRadio = IDC_MEDIA_FROM_TIME;
    if (nStart == kStartFromBeginning)
        nRadio = IDC_MEDIA_FROM_BEGINNING;
    else if (nStart == kStartFromLast)
        nRadio = IDC_MEDIA_FROM_LAST;
    // Clears every radio from the first id to the last before checking one, so the ids of a group
    // must stay consecutive and in this order.
    CheckRadioButton(IDC_MEDIA_FROM_BEGINNING, IDC_MEDIA_FROM_TIME, static_cast<int>(nRadio));
    EnableItem(IDC_MEDIA_START_TIME, nRadio == IDC_MEDIA_FROM_TIME);
    EnableItem(IDC_MEDIA_START_TIME_SPIN, nRadio == IDC_MEDIA_FROM_TIME);
    if (nRadio == IDC_MEDIA_FROM_TIME)
        SetItemText(IDC_MEDIA_START_TIME, effect_page_media::WholeNumber(std::max<LONG>(nStart, 0)));
}

// Anything but the two special constants counts as a number of slides and is shown as at least 1.
void CSlideActionEffectPage1ForAudio::InitStopGroup()
{
    const LONG nStop = m_pBuild->effect.nMediaStop;
    UINT nRadio = IDC_MEDIA_STOP_AFTER_SLIDES;
    if (nStop == kStopOnClick)
        nRadio = IDC_MEDIA_STOP_ON_CLICK;
    else if (nStop == kStopAfterSlide)
        nRadio = IDC_MEDIA_STOP_AFTER_SLIDE;
    CheckRadioButton(IDC_MEDIA_STOP_ON_CLICK, IDC_MEDIA_STOP_AFTER_SLIDES, static_cast<int>(nRadio));
    EnableItem(IDC_MEDIA_STOP_SLIDES, nRadio == IDC_MEDIA_STOP_AFTER_SLIDES);
    EnableItem(IDC_MEDIA_STOP_SLIDES_SPIN, nRadio == IDC_MEDIA_STOP_AFTER_SLIDES);
    if (nRadio == IDC_MEDIA_STOP_AFTER_SLIDES)
        SetItemText(IDC_MEDIA_STOP_SLIDES, effect_page_media::WholeNumber(std::max<LONG>(nStop, 1)));
}

void CSlideActionEffectPage1ForAudio::DisableMediaControls()
{
    for (UINT nId : effect_page_media::kMediaRadios)
        EnableItem(nId, FALSE);
    for (UINT nId : {IDC_MEDIA_START_TIME, IDC_MEDIA_START_TIME_SPIN, IDC_MEDIA_STOP_SLIDES, IDC_MEDIA_STOP_SLIDES_SPIN})
        EnableItem(nId, FALSE);
}

LONG CSlideActionEffectPage1ForAudio::ReadEditNumber(UINT nId) const
{
    const double dValue = effect_page_fields::ReadNumber(GetItemText(nId));
    // Limited while still a double, because converting an out-of-range double to an integer is
    // undefined. A typed 3000000000 becomes 2147483647.
    return static_cast<LONG>(std::clamp(dValue, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Takes the typed start time, raises a negative one to 0 and writes the number back, so the edit
// shows what was stored: -5 turns into 0 in both places.
void CSlideActionEffectPage1ForAudio::StoreStartTime()
{
    const LONG nStart = std::max<LONG>(ReadEditNumber(IDC_MEDIA_START_TIME), 0);
    m_pBuild->effect.dwOption = static_cast<DWORD>(nStart);
    SetItemText(IDC_MEDIA_START_TIME, effect_page_media::WholeNumber(nStart));
}

// Works like StoreStartTime, but with 1 as the lowest value, since stopping after 0 slides is not
// offered.
void CSlideActionEffectPage1ForAudio::StoreStopSlides()
{
    const LONG nStop = std::max<LONG>(ReadEditNumber(IDC_MEDIA_STOP_SLIDES), 1);
    m_pBuild->effect.nMediaStop = nStop;
    SetItemText(IDC_MEDIA_STOP_SLIDES, effect_page_media::WholeNumber(nStop));
}

BOOL CSlideActionEffectPage1ForAudio::OnApply()
{
    // The edits write when they lose the focus; OK takes the one that still has it.
    if (HasItemFocus(IDC_MEDIA_START_TIME))
        StoreStartTime();
    if (HasItemFocus(IDC_MEDIA_STOP_SLIDES))
        StoreStopSlides();
    // Comes last, so that the base class applies with the edits' values already in the effect.
    return CSlideActionEffectPageEnhancements::OnApply();
}

void CSlideActionEffectPage1ForAudio::OnFromBeginning()
{
    m_pBuild->effect.dwOption = static_cast<DWORD>(kStartFromBeginning);
    // Only disabled: the typed time stays in the edit, and OnFromTime picks it up again if the
    // user returns to that choice.
    EnableItem(IDC_MEDIA_START_TIME, FALSE);
    EnableItem(IDC_MEDIA_START_TIME_SPIN, FALSE);
}

void CSlideActionEffectPage1ForAudio::OnFromLast()
{
    m_pBuild->effect.dwOption = static_cast<DWORD>(kStartFromLast);
    EnableItem(IDC_MEDIA_START_TIME, FALSE);
    EnableItem(IDC_MEDIA_START_TIME_SPIN, FALSE);
}

void CSlideActionEffectPage1ForAudio::OnFromTime()
{
    EnableItem(IDC_MEDIA_START_TIME, TRUE);
    EnableItem(IDC_MEDIA_START_TIME_SPIN, TRUE);
    // Stores the edit's number at once, so the special constant of the earlier choice is replaced
    // even if the user types nothing.
    StoreStartTime();
}

void CSlideActionEffectPage1ForAudio::OnStopOnClick()
{
    m_pBuild->effect.nMediaStop = kStopOnClick;
    EnableItem(IDC_MEDIA_STOP_SLIDES, FALSE);
    EnableItem(IDC_MEDIA_STOP_SLIDES_SPIN, FALSE);
}

void CSlideActionEffectPage1ForAudio::OnStopAfterSlide()
{
    m_pBuild->effect.nMediaStop = kStopAfterSlide;
    EnableItem(IDC_MEDIA_STOP_SLIDES, FALSE);
    EnableItem(IDC_MEDIA_STOP_SLIDES_SPIN, FALSE);
}

void CSlideActionEffectPage1ForAudio::OnStopAfterSlides()
{
    EnableItem(IDC_MEDIA_STOP_SLIDES, TRUE);
    EnableItem(IDC_MEDIA_STOP_SLIDES_SPIN, TRUE);
    // As with the start time, the number in the edit replaces the special stop constant right
    // away.
    StoreStopSlides();
}

void CSlideActionEffectPage1ForAudio::StepEdit(UINT nEditId, int nDelta)
{
    // The spins run their default range, whose up arrow steps down: the step is turned
    // round so that the up arrow raises the number.
    const LONG nValue = ReadEditNumber(nEditId);
    // Only the sign of the delta counts, so each notification moves by one: at 4, a negative delta
    // gives 5 and a positive one 3. The tests at both ends keep the sum from overflowing.
    const LONG nStepped = nDelta < 0 ? (nValue < INT_MAX ? nValue + 1 : nValue) : (nValue > INT_MIN ? nValue - 1 : nValue);
    SetItemText(nEditId, effect_page_media::WholeNumber(nStepped));
}

void CSlideActionEffectPage1ForAudio::OnStartTimeSpin(NMHDR* pNotify, LRESULT* pResult)
{
    // The step may leave the allowed range for a moment, from 0 to -1; the store that follows
    // brings it back to 0. The non-zero result then tells the up-down control not to move its own
    // position, so the edit alone holds the number.
    StepEdit(IDC_MEDIA_START_TIME, reinterpret_cast<NMUPDOWN*>(pNotify)->iDelta);
    StoreStartTime();
    *pResult = 1;
}

void CSlideActionEffectPage1ForAudio::OnStopSlidesSpin(NMHDR* pNotify, LRESULT* pResult)
{
    // Stepping down from 1 gives 0, which StoreStopSlides raises to 1 again, so the number stops
    // there.
    StepEdit(IDC_MEDIA_STOP_SLIDES, reinterpret_cast<NMUPDOWN*>(pNotify)->iDelta);
    StoreStopSlides();
    *pResult = 1;
}
