/*
 * Lets the user pick a character, set its flash count and frequency, and step through or play its
 * stroke animation. Handlers change the attached stroke object and invalidate the preview
 * rectangle; OnPaint then draws the frame that object holds. Attach must come before the window is
 * created, because OnInitDialog fills the controls from the stroke. OnDestroy exchanges the chosen
 * values with the kept ones, so ApplyTo has the user's choice only after the window has gone.
 */
#include "Pg/shapes/DlgBiHuaPreview.h"

#include <utility>

#include "Pg/shapes/ChineseStroke.h"
#include "Pg/shapes/DlgBiHuaShared.h"
#include "Pg/shapes/StrokeDictionary.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace dlg_bihua_preview {

constexpr UINT kIdsFlashesRange = 7044;
constexpr UINT kIdsFrequencyRange = 7045;

} // namespace dlg_bihua_preview

// The control ids are shared with the range page and do not tell their role: here the first edit
// is the frequency and the second the flash count.
BEGIN_MESSAGE_MAP(CDlgBiHuaPreview, CPropertyPage)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON0, OnPlay)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON1, OnStop)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON2, OnFirstFrame)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON3, OnPreviousFrame)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON4, OnNextFrame)
    ON_BN_CLICKED(IDC_BIHUA_BUTTON5, OnLastFrame)
    ON_CBN_SELCHANGE(IDC_BIHUA_CHARACTERS, OnCharacterChanged)
    ON_EN_KILLFOCUS(IDC_BIHUA_FIRST_EDIT, OnFrequencyLeft)
    ON_EN_KILLFOCUS(IDC_BIHUA_SECOND_EDIT, OnFlashesLeft)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgBiHuaPreview::CDlgBiHuaPreview() : CPropertyPage(BiHuaTemplate(IDD_BIHUA_PREVIEW))
{
    m_nIDTemplate = IDD_BIHUA_PREVIEW;
}

// Needs a non-null stroke. The kept values and strokes are taken before the animation is stopped,
// so they record the stroke as it came in.
void CDlgBiHuaPreview::Attach(CChineseStroke* pStroke)
{
    m_pStroke = pStroke;
    m_byKeptFlashes = pStroke->GetFlashes();
    m_byKeptFrequency = pStroke->GetFrequency();
    m_wKeptCharacter = pStroke->GetCharacter();
    m_attached.TakeStrokesOf(*pStroke);
    m_bPlaying = FALSE;
    pStroke->StopAnimation();
}

BOOL CDlgBiHuaPreview::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pStroke == nullptr)
        return TRUE;
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS));
    if (pList != nullptr) {
        FillStrokeCharacterList(pList);
        // The index also serves as the list row, because FillStrokeCharacterList adds the codes in
        // index order. A negative index leaves the list without a selection.
        const int nIndex = StrokeCodeIndex(m_pStroke->GetCharacter());
        if (nIndex >= 0)
            pList->SetCurSel(nIndex);
    }
    m_rcPreview = TakePlaceholderRect(this, IDC_BIHUA_AREA0);
    SetDlgItemInt(IDC_BIHUA_FIRST_EDIT, m_pStroke->GetFrequency(), TRUE);
    SetDlgItemInt(IDC_BIHUA_SECOND_EDIT, m_pStroke->GetFlashes(), TRUE);
    SetSliderRange();
    SetSliderPos(m_pStroke->GetFrame());
    m_pStroke->StopAnimation();
    return TRUE;
}

// Reads both edits again, since the keyboard can confirm the sheet while an edit still has the
// focus. ReadSetting puts a bad value back, but that does not hold the page.
BOOL CDlgBiHuaPreview::OnKillActive()
{
    OnFrequencyLeft();
    OnFlashesLeft();
    return CPropertyPage::OnKillActive();
}

void CDlgBiHuaPreview::SetSliderRange()
{
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_BIHUA_SLIDER)))
        pSlider->SetRange(0, m_pStroke->GetLastFrame(), TRUE);
}

void CDlgBiHuaPreview::SetSliderPos(int nPos)
{
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_BIHUA_SLIDER)))
        pSlider->SetPos(nPos);
}

void CDlgBiHuaPreview::ShowFrame(int nFrame, BOOL bErase)
{
    SetSliderPos(nFrame);
    m_pStroke->SetFrame(static_cast<WORD>(nFrame));
    InvalidateRect(&m_rcPreview, bErase);
}

void CDlgBiHuaPreview::StopPlaying()
{
    if (!m_bPlaying)
        return;
    KillTimer(kBiHuaPreviewTimerId);
    m_bPlaying = FALSE;
    m_pStroke->StopAnimation();
}

void CDlgBiHuaPreview::OnPlay()
{
    if (m_pStroke == nullptr)
        return;
    m_pStroke->StartAnimation();
    // Setting a timer under an id already in use replaces it, so pressing Play twice leaves one
    // timer running.
    SetTimer(kBiHuaPreviewTimerId, m_pStroke->GetTimerInterval());
    m_bPlaying = TRUE;
}

void CDlgBiHuaPreview::OnStop()
{
    if (m_pStroke != nullptr)
        StopPlaying();
}

void CDlgBiHuaPreview::OnFirstFrame()
{
    if (m_pStroke != nullptr)
        ShowFrame(0, TRUE);
}

void CDlgBiHuaPreview::OnPreviousFrame()
{
    if (m_pStroke != nullptr && m_pStroke->GetFrame() != 0)
        ShowFrame(m_pStroke->GetFrame() - 1, TRUE);
}

void CDlgBiHuaPreview::OnNextFrame()
{
    if (m_pStroke != nullptr && m_pStroke->GetFrame() != m_pStroke->GetLastFrame())
        ShowFrame(static_cast<WORD>(m_pStroke->GetFrame() + 1), TRUE);
}

void CDlgBiHuaPreview::OnLastFrame()
{
    if (m_pStroke != nullptr)
        ShowFrame(m_pStroke->GetLastFrame(), TRUE);
}

void CDlgBiHuaPreview::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_BIHUA_SLIDER));
    if (m_pStroke == nullptr || pSlider == nullptr)
        return;
    m_pStroke->SetFrame(static_cast<WORD>(pSlider->GetPos()));
    InvalidateRect(&m_rcPreview, TRUE);
}

void CDlgBiHuaPreview::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kBiHuaPreviewTimerId || m_pStroke == nullptr)
        return;
    // The frame advances before the end test, so the last frame gets its own interval: with a last
    // frame of 10, the tick that reaches 10 plays on and the one that reaches 11 ends the
    // playback.
    m_pStroke->SetFrame(static_cast<WORD>(m_pStroke->GetFrame() + 1));
    InvalidateRect(&m_rcPreview, FALSE);
    const WORD wFrame = m_pStroke->GetFrame();
    if (wFrame >= m_pStroke->GetLastFrame() + 1 || wFrame == kStrokeNoFrame) {
        m_bPlaying = FALSE;
        KillTimer(kBiHuaPreviewTimerId);
        m_pStroke->StopAnimation();
        InvalidateRect(&m_rcPreview, FALSE);
    }
    SetSliderPos(m_pStroke->GetFrame());
}

void CDlgBiHuaPreview::OnCharacterChanged()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS));
    if (m_pStroke == nullptr || pList == nullptr || pList->GetCurSel() < 0)
        return;
    StopPlaying();
    (void)m_pStroke->SetCharacter(static_cast<WORD>(pList->GetItemData(pList->GetCurSel())));
    m_pStroke->StopAnimation();
    SetSliderRange();
    InvalidateRect(&m_rcPreview, TRUE);
}

// The caller passes the current value in, and a failure writes it back to the edit. Reading signed
// makes -3 a number below the minimum; an empty edit leaves bNumber FALSE. With a current value of
// 3, typing 12 shows the message and restores 3.
BOOL CDlgBiHuaPreview::ReadSetting(UINT nEdit, UINT nMessage, BYTE* pbyValue)
{
    BOOL bNumber = FALSE;
    const int v = static_cast<int>(GetDlgItemInt(static_cast<int>(nEdit), &bNumber, TRUE));
    if (bNumber && v >= kStrokeSettingMin && v <= kStrokeSettingMax) {
        *pbyValue = static_cast<BYTE>(v);
        return TRUE;
    }
    AfxMessageBox(nMessage, MB_ICONEXCLAMATION);
    SetDlgItemInt(static_cast<int>(nEdit), *pbyValue, TRUE);
    return FALSE;
}

void CDlgBiHuaPreview::OnFrequencyLeft()
{
    if (m_pStroke == nullptr)
        return;
    BYTE by = m_pStroke->GetFrequency();
    if (ReadSetting(IDC_BIHUA_FIRST_EDIT, dlg_bihua_preview::kIdsFrequencyRange, &by))
        m_pStroke->SetFrequency(by);
}

void CDlgBiHuaPreview::OnFlashesLeft()
{
    if (m_pStroke == nullptr)
        return;
    BYTE by = m_pStroke->GetFlashes();
    if (ReadSetting(IDC_BIHUA_SECOND_EDIT, dlg_bihua_preview::kIdsFlashesRange, &by)) {
        m_pStroke->SetFlashes(by);
        SetSliderRange();
    }
}

void CDlgBiHuaPreview::OnPaint()
{
    // Constructed before the early returns because it validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_pStroke == nullptr)
        return;
    const RECT rc = m_rcPreview;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    CDC memDC;
    CBitmap bitmap;
    if (cx <= 0 || cy <= 0 || !memDC.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, cx, cy))
        return;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    // Shifts the origin so that client coordinates land at the bitmap's corner: with rc.left at
    // 10, x = 10 falls on bitmap column 0.
    memDC.SetViewportOrg(-rc.left, -rc.top);
    memDC.FillRect(&rc, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    memDC.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    (void)m_pStroke->DrawFrame(&memDC, rc, m_pStroke->GetFrame());
    dc.BitBlt(rc.left, rc.top, cx, cy, &memDC, rc.left, rc.top, SRCCOPY);
    // The bitmap must leave the DC before its destructor runs, since GDI does not delete a
    // selected bitmap.
    memDC.SelectObject(pOld);
}

void CDlgBiHuaPreview::OnDestroy()
{
    if (m_pStroke != nullptr) {
        StopPlaying();
        // The stroke gets back what it had when attached; the page keeps the chosen values.
        BYTE byFlashes = m_pStroke->GetFlashes();
        BYTE byFrequency = m_pStroke->GetFrequency();
        WORD wCharacter = m_pStroke->GetCharacter();
        // With 2 flashes when attached and 5 chosen, byFlashes becomes 2 for the stroke and
        // m_byKeptFlashes becomes 5 for ApplyTo. wCharacter is not written back; the character
        // returns with the strokes in m_attached.
        std::swap(byFlashes, m_byKeptFlashes);
        std::swap(byFrequency, m_byKeptFrequency);
        std::swap(wCharacter, m_wKeptCharacter);
        m_pStroke->SetFlashes(byFlashes);
        m_pStroke->SetFrequency(byFrequency);
        m_pStroke->TakeStrokesOf(m_attached);
        m_pStroke->StopAnimation();
    }
    CPropertyPage::OnDestroy();
}

// If the page never had a window, the kept fields still hold what Attach read, so the call writes
// the same settings back.
void CDlgBiHuaPreview::ApplyTo()
{
    if (m_pStroke == nullptr)
        return;
    m_pStroke->StopAnimation();
    m_pStroke->SetFlashes(m_byKeptFlashes);
    m_pStroke->SetFrequency(m_byKeptFrequency);
    // The character kept as it was keeps its own strokes.
    if (m_wKeptCharacter != m_pStroke->GetCharacter())
        (void)m_pStroke->SetCharacter(m_wKeptCharacter);
}
