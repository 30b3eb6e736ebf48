/*
 * Plays a stroke animation held by an engine object and lets the user edit its character, flash
 * count and frequency. Attach must come first, because every handler calls the engine through the
 * stored pointer and entries. ShowFrame is the common path for a frame change: it sets the frame
 * in the engine, moves the slider and invalidates the preview, and OnPaint then has the engine
 * draw its current frame. Edits go straight into the object, are taken out again in OnDestroy and
 * are written back by ApplyTo.
 */
#include "dialoglib/KrvStrokePreviewPage.h"

#include <algorithm>

#include "Pg/shapes/DlgBiHuaShared.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/WinUser.h"

namespace krv_stroke_preview {

constexpr UINT kIdsFrequencyRange = 5425;
constexpr UINT kIdsFlashesRange = 5426;
constexpr UINT_PTR kTimerId = 1000;
// Both edit fields accept 1 to 9, ends included.
constexpr int kSettingMin = 1;
constexpr int kSettingMax = 9;
// Milliseconds, the floor for the timer interval in OnPlay.
constexpr UINT kLeastDelay = 10;

} // namespace krv_stroke_preview

// The page calls its entries without testing them, so this should hold before Attach. DrawStroks
// and SaveChsStrokQueue are not among those looked at, so true says nothing about them.
bool HasStrokeEntries(const KrvEngineInterface& e)
{
    const void* arrEntries[] = {
        reinterpret_cast<const void*>(e.pfnStrokeSetChar),      reinterpret_cast<const void*>(e.pfnStrokeGetChar),
        reinterpret_cast<const void*>(e.pfnStrokeGetStrokNum),  reinterpret_cast<const void*>(e.pfnStrokeGetFlashNum),
        reinterpret_cast<const void*>(e.pfnStrokeSetFlashNum),  reinterpret_cast<const void*>(e.pfnStrokeGetFlashFreq),
        reinterpret_cast<const void*>(e.pfnStrokeSetFlashFreq), reinterpret_cast<const void*>(e.pfnStrokeGetFrameCount),
        reinterpret_cast<const void*>(e.pfnStrokeGetCurFrame),  reinterpret_cast<const void*>(e.pfnStrokeSetCurFrame),
        reinterpret_cast<const void*>(e.pfnStrokeGetFrameDelay), reinterpret_cast<const void*>(e.pfnStrokeIsPlayFrameEnd),
        reinterpret_cast<const void*>(e.pfnStrokePrePlay),      reinterpret_cast<const void*>(e.pfnStrokeEndPlay),
        reinterpret_cast<const void*>(e.pfnStrokeDrawFrame),    reinterpret_cast<const void*>(e.pfnStrokeGetShowType),
        reinterpret_cast<const void*>(e.pfnStrokeSetShowType),  reinterpret_cast<const void*>(e.pfnStrokeGetScriptRange),
        reinterpret_cast<const void*>(e.pfnStrokeSetScriptRange)};
    return std::none_of(std::begin(arrEntries), std::end(arrEntries), [](const void* p) { return p == nullptr; });
}

// Buttons 2 to 5 are mapped as a range, so their control IDs must stay consecutive.
BEGIN_MESSAGE_MAP(CKrvStrokePreviewPage, CPropertyPage)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON0, OnPlay)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON1, OnStop)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BIHUA_BUTTON2, IDC_BIHUA_BUTTON5, OnFrameButton)
    ON_CBN_SELCHANGE(IDC_BIHUA_CHARACTERS, OnCharacterChanged)
    ON_EN_KILLFOCUS(IDC_BIHUA_FIRST_EDIT, OnFrequencyLeft)
    ON_EN_KILLFOCUS(IDC_BIHUA_SECOND_EDIT, OnFlashesLeft)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKrvStrokePreviewPage::CKrvStrokePreviewPage() : CPropertyPage(BiHuaTemplate(IDD_BIHUA_PREVIEW))
{
    m_nIDTemplate = IDD_BIHUA_PREVIEW;
}

// Stores the object's pointer without taking ownership, so the object must outlive the page's use
// of it. The three values read here are what OnDestroy puts back.
void CKrvStrokePreviewPage::Attach(void* pStroke, const KrvEngineInterface& engine)
{
    m_pStroke = pStroke;
    m_engine = engine;
    m_nKeptFlashes = engine.pfnStrokeGetFlashNum(pStroke);
    m_nKeptFrequency = engine.pfnStrokeGetFlashFreq(pStroke);
    m_nKeptCharacter = engine.pfnStrokeGetChar(pStroke);
    (void)engine.pfnStrokeEndPlay(pStroke);
}

BOOL CKrvStrokePreviewPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The area the engine paints into, and the only one ShowFrame invalidates.
    m_rcPreview = TakePlaceholderRect(this, IDC_BIHUA_AREA0);
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS))) {
        FillStrokeCharacterList(pList);
        const int nCharacter = m_engine.pfnStrokeGetChar(m_pStroke);
        // The item data holds the character code. If no item matches, the selection is left as it
        // was.
        for (int i = 0; i < pList->GetCount(); ++i)
            if (static_cast<int>(pList->GetItemData(i)) == nCharacter)
                pList->SetCurSel(i);
    }
    SetDlgItemInt(static_cast<int>(IDC_BIHUA_FIRST_EDIT), static_cast<UINT>(m_engine.pfnStrokeGetFlashFreq(m_pStroke)), TRUE);
    SetDlgItemInt(static_cast<int>(IDC_BIHUA_SECOND_EDIT), static_cast<UINT>(m_engine.pfnStrokeGetFlashNum(m_pStroke)), TRUE);
    SetSliderRange();
    return TRUE;
}

// Commits both edits, since the focus may still be in one of them. A rejected value is reported
// and reset, but it does not keep the page from being left.
BOOL CKrvStrokePreviewPage::OnKillActive()
{
    OnFrequencyLeft();
    OnFlashesLeft();
    return CPropertyPage::OnKillActive();
}

// Frames count from 0, so 40 frames give 0 to 39. A count of 0 gives 0 to 0 instead of a negative
// end.
void CKrvStrokePreviewPage::SetSliderRange()
{
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_BIHUA_SLIDER)))
        pSlider->SetRange(0, std::max(0, m_engine.pfnStrokeGetFrameCount(m_pStroke) - 1), TRUE);
}

// The frame is set before the invalidation because OnPaint draws whatever frame the engine holds
// at that time. The background is not erased, so the new frame is drawn over the old one.
void CKrvStrokePreviewPage::ShowFrame(int nFrame)
{
    (void)m_engine.pfnStrokeSetCurFrame(m_pStroke, nFrame);
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_BIHUA_SLIDER)))
        pSlider->SetPos(nFrame);
    InvalidateRect(&m_rcPreview, /*bErase=*/FALSE);
}

void CKrvStrokePreviewPage::OnPlay()
{
    // A second press ends the running playback first, so it starts over with a fresh PrePlay.
    StopPlaying();
    (void)m_engine.pfnStrokePrePlay(m_pStroke);
    m_bPlaying = TRUE;
    // A frame delay of 4 becomes 10. The delay is read only here, so a change made during playback
    // takes effect on the next start.
    SetTimer(krv_stroke_preview::kTimerId,
             std::max<UINT>(krv_stroke_preview::kLeastDelay, static_cast<UINT>(m_engine.pfnStrokeGetFrameDelay(m_pStroke))),
             nullptr);
}

void CKrvStrokePreviewPage::OnStop() { StopPlaying(); }

// Does nothing when idle, so handlers can call it without checking. PrePlay and EndPlay stay
// paired through m_bPlaying.
void CKrvStrokePreviewPage::StopPlaying()
{
    if (!m_bPlaying)
        return;
    KillTimer(krv_stroke_preview::kTimerId);
    (void)m_engine.pfnStrokeEndPlay(m_pStroke);
    m_bPlaying = FALSE;
}

void CKrvStrokePreviewPage::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != krv_stroke_preview::kTimerId)
        return;
    // Asked before stepping, so playback stops on the final frame instead of moving past it.
    if (m_engine.pfnStrokeIsPlayFrameEnd(m_pStroke) != 0) {
        StopPlaying();
        return;
    }
    ShowFrame(m_engine.pfnStrokeGetCurFrame(m_pStroke) + 1);
}

// Stops playback so that the timer does not move on from the chosen frame. With 40 frames nLast is
// 39: next at 39 stays there, previous at 0 stays at 0, and button 2 takes the default and goes to
// frame 0.
void CKrvStrokePreviewPage::OnFrameButton(UINT nID)
{
    StopPlaying();
    const int nLast = std::max(0, m_engine.pfnStrokeGetFrameCount(m_pStroke) - 1);
    const int nCurrent = m_engine.pfnStrokeGetCurFrame(m_pStroke);
    int nFrame = 0;
    switch (nID) {
    case IDC_BIHUA_BUTTON3: nFrame = std::max(0, nCurrent - 1); break;
    case IDC_BIHUA_BUTTON4: nFrame = std::min(nLast, nCurrent + 1); break;
    case IDC_BIHUA_BUTTON5: nFrame = nLast; break;
    default: break;
    }
    ShowFrame(nFrame);
}

// The message arguments are ignored and the slider is asked for its position. Playback is not
// stopped, so a running timer carries on from the new frame.
void CKrvStrokePreviewPage::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_BIHUA_SLIDER)))
        ShowFrame(pSlider->GetPos());
}

void CKrvStrokePreviewPage::OnCharacterChanged()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS));
    // A negative index means that nothing is selected.
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    StopPlaying();
    (void)m_engine.pfnStrokeSetChar(m_pStroke, static_cast<int>(pList->GetItemData(pList->GetCurSel())));
    // The new character can have another number of frames, so the range is renewed before frame 0
    // is shown.
    SetSliderRange();
    ShowFrame(0);
}

// Returns TRUE with the value for a number from 1 to 9. Otherwise it shows the given message, puts
// nCurrent back into the edit and leaves *pnValue alone.
BOOL CKrvStrokePreviewPage::ReadSetting(UINT nEdit, UINT nMessage, int nCurrent, int* pnValue)
{
    using namespace krv_stroke_preview;
    BOOL bNumber = FALSE;
    // Read as signed, so -3 arrives as -3 and fails the lower bound.
    const int v = static_cast<int>(GetDlgItemInt(static_cast<int>(nEdit), &bNumber, TRUE));
    if (bNumber && v >= kSettingMin && v <= kSettingMax) {
        *pnValue = v;
        return TRUE;
    }
    CString strMessage;
    strMessage.LoadString(nMessage);
    AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
    SetDlgItemInt(static_cast<int>(nEdit), static_cast<UINT>(nCurrent), TRUE);
    return FALSE;
}

void CKrvStrokePreviewPage::OnFrequencyLeft()
{
    int nValue = 0;
    if (ReadSetting(IDC_BIHUA_FIRST_EDIT, krv_stroke_preview::kIdsFrequencyRange, m_engine.pfnStrokeGetFlashFreq(m_pStroke), &nValue))
        (void)m_engine.pfnStrokeSetFlashFreq(m_pStroke, nValue);
}

void CKrvStrokePreviewPage::OnFlashesLeft()
{
    int nValue = 0;
    if (!ReadSetting(IDC_BIHUA_SECOND_EDIT, krv_stroke_preview::kIdsFlashesRange, m_engine.pfnStrokeGetFlashNum(m_pStroke), &nValue))
        return;
    (void)m_engine.pfnStrokeSetFlashNum(m_pStroke, nValue);
    // The frame count is asked for again here because it may depend on the number of flashes.
    SetSliderRange();
}

void CKrvStrokePreviewPage::OnPaint()
{
    // CPaintDC also validates the window, without which WM_PAINT would keep coming.
    CPaintDC dc(this);
    (void)m_engine.pfnStrokeDrawFrame(m_pStroke, dc.GetSafeHdc(), &m_rcPreview);
}

void CKrvStrokePreviewPage::OnDestroy()
{
    // Done while the window still exists, since KillTimer needs it.
    StopPlaying();
    // The object goes back to what it had; the page keeps what was edited for ApplyTo.
    const int nFlashes = m_engine.pfnStrokeGetFlashNum(m_pStroke);
    const int nFrequency = m_engine.pfnStrokeGetFlashFreq(m_pStroke);
    const int nCharacter = m_engine.pfnStrokeGetChar(m_pStroke);
    (void)m_engine.pfnStrokeSetChar(m_pStroke, m_nKeptCharacter);
    (void)m_engine.pfnStrokeSetFlashNum(m_pStroke, m_nKeptFlashes);
    (void)m_engine.pfnStrokeSetFlashFreq(m_pStroke, m_nKeptFrequency);
    // From here on the kept fields hold the edited values instead of the original ones. Attached
    // with 3 flashes and edited to 5, the object is back at 3 and 5 is kept.
    m_nKeptFlashes = nFlashes;
    m_nKeptFrequency = nFrequency;
    m_nKeptCharacter = nCharacter;
    CPropertyPage::OnDestroy();
}

// Meant to follow OnDestroy, when the kept fields hold the edits. If the page was never created
// they still hold what Attach read, and the object gets its own values back.
void CKrvStrokePreviewPage::ApplyTo()
{
    StopPlaying();
    (void)m_engine.pfnStrokeEndPlay(m_pStroke);
    (void)m_engine.pfnStrokeSetFlashNum(m_pStroke, m_nKeptFlashes);
    (void)m_engine.pfnStrokeSetFlashFreq(m_pStroke, m_nKeptFrequency);
    (void)m_engine.pfnStrokeSetChar(m_pStroke, m_nKeptCharacter);
}
