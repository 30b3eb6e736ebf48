/*
 * Shows the colour dialog as a window built from a template in memory and returns the choice as a
 * CommonDialogAnswer. The grids, the hue and saturation field, the luminance bar and the number
 * edits each turn a user action into a colour and pass it to SetCurrent, which stores it and
 * refreshes the other displays. While the dialog writes to its own edits, m_bSyncing is set so
 * that the resulting change notifications are ignored. The caller's record is only read: custom
 * colours are edited in a copy and travel back as strings in the answer.
 */
#include "platform/ui/ColorDialogWindow.h"

#include <algorithm>

#include "platform/ui/ColorDialog.h"

namespace lumora::colordlg {

namespace windowdetail {

// The layout in dialog units: the left part, and the right part that opens beside it.
constexpr int kLeftWidth = 156;
// The template is made at this width with all controls in place; OpenRightPart then sizes the
// window to the part that shows.
constexpr int kFullWidth = 340;
constexpr int kHeight = 192;
constexpr int kEditMaxChars = 3;

constexpr COLORREF kBasicColors[kBasicColorCount] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 64, 64),    RGB(255, 255, 255),
};

// The controls of the right part, hidden while it is closed.
constexpr UINT kRightPartIds[] = {kIdcHueSatField, kIdcLumBar, kIdcSample, kIdcHue, kIdcSat, kIdcLum,
                                  kIdcRed, kIdcGreen, kIdcBlue, kIdcAddCustom};
// Labels of the right part: their ids follow their edits' (and the sample's).
constexpr UINT kLabelOffset = 100;

// Adds a label and its edit. The label comes directly before the edit so that its access key moves
// the focus there. With xLabel 210 and cxLabel 44 the edit starts at 256 and ends at 278, just
// short of the next column at 280.
void AddNumberField(CDialogTemplate& t, LPCWSTR pszLabel, UINT nId, int xLabel, int cxLabel, int y)
{
    t.AddControl(u"STATIC", pszLabel, nId + kLabelOffset, SS_RIGHT, xLabel, y + 2, cxLabel, 9);
    t.AddEdit(nId, xLabel + cxLabel + 2, y, 22, 12, ES_AUTOHSCROLL | ES_NUMBER);
}

// The order of the calls is also the tab order, so moving a control here changes keyboard
// navigation.
CDialogTemplate MakeTemplate()
{
    constexpr DWORD kPartStyle = WS_TABSTOP | WS_GROUP;
    CDialogTemplate t(u"颜色", kFullWidth, kHeight);
    t.AddLabel(u"基本颜色(&B):", IDC_STATIC, 6, 6, 144, 9);
    t.AddControl(PartClassName(), u"", kIdcBasicColors, kPartStyle, 6, 16, 144, 84);
    t.AddLabel(u"自定义颜色(&C):", IDC_STATIC, 6, 106, 144, 9);
    t.AddControl(PartClassName(), u"", kIdcCustomColors, kPartStyle, 6, 116, 144, 28);
    t.AddControl(u"BUTTON", u"规定自定义颜色(&D) >>", kIdcDefineCustom, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 6,
                 152, 144, 14);
    t.AddDefPushButton(u"确定", IDOK, 6, 172, 48, 14);
    t.AddPushButton(u"取消", IDCANCEL, 60, 172, 48, 14);
    // The right part.
    t.AddControl(PartClassName(), u"", kIdcHueSatField, kPartStyle, 158, 6, 154, 102, WS_EX_CLIENTEDGE);
    t.AddControl(PartClassName(), u"", kIdcLumBar, kPartStyle, 316, 4, 18, 106);
    // The sample only displays a colour, so it has no tab stop.
    t.AddControl(PartClassName(), u"", kIdcSample, 0, 158, 116, 42, 24, WS_EX_CLIENTEDGE);
    t.AddLabel(u"颜色|纯色(&O)", kIdcSample + kLabelOffset, 158, 144, 52, 9);
    AddNumberField(t, u"色调(&E):", kIdcHue, 210, 44, 116);
    AddNumberField(t, u"饱和度(&S):", kIdcSat, 210, 44, 130);
    AddNumberField(t, u"亮度(&L):", kIdcLum, 210, 44, 144);
    AddNumberField(t, u"红(&R):", kIdcRed, 280, 30, 116);
    AddNumberField(t, u"绿(&G):", kIdcGreen, 280, 30, 130);
    AddNumberField(t, u"蓝(&U):", kIdcBlue, 280, 30, 144);
    t.AddPushButton(u"添加到自定义颜色(&A)", kIdcAddCustom, 158, 172, 176, 14);
    return t;
}

} // namespace windowdetail

const COLORREF* BasicColors() { return windowdetail::kBasicColors; }

BEGIN_MESSAGE_MAP(CColorDialogWindow, CDialog)
    ON_CONTROL(kPartChanged, kIdcBasicColors, OnBasicChanged)
    ON_CONTROL(kPartChosen, kIdcBasicColors, OnBasicChosen)
    ON_CONTROL(kPartChanged, kIdcCustomColors, OnCustomChanged)
    ON_CONTROL(kPartChosen, kIdcCustomColors, OnCustomChosen)
    ON_CONTROL(kPartChanged, kIdcHueSatField, OnFieldChanged)
    ON_CONTROL(kPartChanged, kIdcLumBar, OnLumChanged)
    ON_EN_CHANGE(kIdcRed, OnRgbEdited)
    ON_EN_CHANGE(kIdcGreen, OnRgbEdited)
    ON_EN_CHANGE(kIdcBlue, OnRgbEdited)
    ON_EN_CHANGE(kIdcHue, OnHlsEdited)
    ON_EN_CHANGE(kIdcSat, OnHlsEdited)
    ON_EN_CHANGE(kIdcLum, OnHlsEdited)
    ON_BN_CLICKED(kIdcDefineCustom, OnDefineCustom)
    ON_BN_CLICKED(kIdcAddCustom, OnAddCustom)
END_MESSAGE_MAP()

CColorDialogWindow::CColorDialogWindow(const CHOOSECOLORW& cc, HWND hWndOwner)
    : m_template(windowdetail::MakeTemplate()), m_dwFlags(cc.Flags)
{
    // The dialog is created from m_template when DoModal runs, so the template is a member that
    // lives as long as the window object.
    InitModalIndirect(&m_template, CWnd::FromHandle(hWndOwner));
    if (cc.Flags & CC_RGBINIT)
        m_clr = cc.rgbResult & 0xFFFFFF;
    m_hls = RgbToHls(m_clr);
    if (cc.lpCustColors)
        std::transform(cc.lpCustColors, cc.lpCustColors + kCustomColorCount, m_arrCustom,
                       [](COLORREF clr) { return clr & 0xFFFFFF; });
    // CC_PREVENTFULLOPEN wins when both flags are given.
    m_bFullOpen = (cc.Flags & CC_FULLOPEN) && !(cc.Flags & CC_PREVENTFULLOPEN);
}

// The answer is filled by OnOK; any other ending returns a fresh one, so nothing picked before a
// cancel gets out.
CommonDialogAnswer CColorDialogWindow::Run()
{
    m_answer = CommonDialogAnswer();
    if (DoModal() != IDOK)
        return CommonDialogAnswer();
    return m_answer;
}

BOOL CColorDialogWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The parts must be attached to their controls before they are given colours or a selection
    // below.
    m_wndBasic.SubclassDlgItem(kIdcBasicColors, this);
    m_wndCustom.SubclassDlgItem(kIdcCustomColors, this);
    m_wndField.SubclassDlgItem(kIdcHueSatField, this);
    m_wndLumBar.SubclassDlgItem(kIdcLumBar, this);
    m_wndSample.SubclassDlgItem(kIdcSample, this);
    m_wndBasic.SetColors(windowdetail::kBasicColors, kBasicColorCount, 8);
    m_wndCustom.SetColors(m_arrCustom, kCustomColorCount, 8);
    // Three digits still allow numbers up to 999; ReadEdit brings those down to the limit of their
    // field.
    for (UINT nId : {kIdcHue, kIdcSat, kIdcLum, kIdcRed, kIdcGreen, kIdcBlue})
        SendDlgItemMessage(static_cast<int>(nId), EM_LIMITTEXT, windowdetail::kEditMaxChars, 0);
    if (m_dwFlags & CC_RGBINIT) {
        // The initial colour is marked where the grids hold it.
        const int nBasic = m_wndBasic.FindColor(m_clr);
        if (nBasic >= 0)
            m_wndBasic.SetSelection(nBasic);
        else if (const int nCustom = m_wndCustom.FindColor(m_clr); nCustom >= 0)
            m_wndCustom.SetSelection(nCustom);
    }
    if (m_dwFlags & CC_PREVENTFULLOPEN)
        GetDlgItem(kIdcDefineCustom)->EnableWindow(FALSE);
    SetCurrent(m_clr, m_hls, 0);
    OpenRightPart(m_bFullOpen);
    return TRUE;
}

// Shows or hides the right part and fits the window to it. Within this class, closing happens only
// at start-up; once open, the part stays open.
void CColorDialogWindow::OpenRightPart(bool bOpen)
{
    m_bFullOpen = bOpen;
    for (UINT nId : windowdetail::kRightPartIds) {
        // Each control is paired with its label at id + 100. Some have no label, hence the null
        // check.
        for (UINT nEach : {nId, nId + windowdetail::kLabelOffset})
            if (CWnd* pWnd = GetDlgItem(nEach))
                pWnd->ShowWindow(bOpen ? SW_SHOWNA : SW_HIDE);
    }
    CRect rcFull(0, 0, windowdetail::kFullWidth, windowdetail::kHeight);
    CRect rcLeft(0, 0, windowdetail::kLeftWidth, windowdetail::kHeight);
    MapDialogRect(&rcFull);
    MapDialogRect(&rcLeft);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The layout is in dialog units and the window in pixels with its frame. With a font whose
    // base width is 8, 156 units are 312 pixels and 340 are 680; a 6 pixel frame makes the window
    // 318 or 686 wide. The height stays as created.
    const int cxFrame = rcWindow.Width() - rcClient.Width();
    const int cxClient = bOpen ? rcFull.Width() : rcLeft.Width();
    SetWindowPos(nullptr, 0, 0, cxFrame + cxClient, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // There is nothing more for the button to open.
    if (bOpen)
        GetDlgItem(kIdcDefineCustom)->EnableWindow(FALSE);
}

// Takes the colour in both forms because converting back from RGB loses detail: a grey has no hue
// of its own, so a recomputed hue would jump. nSourceId is the edit being typed into, or 0 when
// the change came from elsewhere.
void CColorDialogWindow::SetCurrent(COLORREF clr, const HlsColor& hls, UINT nSourceId)
{
    m_clr = clr & 0xFFFFFF;
    m_hls = hls;
    m_wndField.SetHueSat(hls.nHue, hls.nSat);
    m_wndLumBar.SetColor(hls.nHue, hls.nLum, hls.nSat);
    m_wndSample.SetColor(m_clr);
    ShowInEdits(nSourceId);
}

// The edits show the colour; the one the user is typing into keeps its text.
void CColorDialogWindow::ShowInEdits(UINT nSourceId)
{
    const struct {
        UINT nId;
        int nValue;
    } kFields[] = {{kIdcHue, m_hls.nHue},         {kIdcSat, m_hls.nSat},          {kIdcLum, m_hls.nLum},
                   {kIdcRed, GetRValue(m_clr)}, {kIdcGreen, GetGValue(m_clr)}, {kIdcBlue, GetBValue(m_clr)}};
    // Each SetDlgItemInt below raises a change notification, which would start another update if
    // this were not set.
    m_bSyncing = true;
    for (const auto& field : kFields) {
        if (field.nId == nSourceId)
            continue;
        BOOL bRead = FALSE;
        // Edits that already show the value are left alone. An empty edit also reads as 0, so
        // bRead is needed to get a 0 written into it.
        if (static_cast<int>(GetDlgItemInt(static_cast<int>(field.nId), &bRead, FALSE)) != field.nValue || !bRead)
            SetDlgItemInt(static_cast<int>(field.nId), static_cast<UINT>(field.nValue), FALSE);
    }
    m_bSyncing = false;
}

// An edit's number, held to 0..nMax: a larger one is written back as the largest.
int CColorDialogWindow::ReadEdit(UINT nId, int nMax)
{
    // An empty edit counts as 0, so the colour stays defined while the user clears a field to
    // retype it.
    BOOL bRead = FALSE;
    const int nValue = static_cast<int>(GetDlgItemInt(static_cast<int>(nId), &bRead, FALSE));
    if (!bRead)
        return 0;
    if (nValue <= nMax)
        return nValue;
    // With a limit of 255, typing 300 puts 255 in the edit and selects it, so the next digit
    // replaces the number. The flag keeps this write from re-entering the edit handlers.
    m_bSyncing = true;
    SetDlgItemInt(static_cast<int>(nId), static_cast<UINT>(nMax), FALSE);
    SendDlgItemMessage(static_cast<int>(nId), EM_SETSEL, 0, -1);
    m_bSyncing = false;
    return nMax;
}

void CColorDialogWindow::OnBasicChanged()
{
    // At most one of the two grids shows a selection, so picking in one clears the other.
    m_wndCustom.SetSelection(-1);
    const COLORREF clr = m_wndBasic.GetColor(m_wndBasic.GetSelection());
    SetCurrent(clr, RgbToHls(clr), 0);
}

void CColorDialogWindow::OnCustomChanged()
{
    m_wndBasic.SetSelection(-1);
    // The picked slot is also the one that OnAddCustom will overwrite next; no selection counts as
    // slot 0.
    m_nCustomSlot = std::max(m_wndCustom.GetSelection(), 0);
    const COLORREF clr = m_wndCustom.GetColor(m_wndCustom.GetSelection());
    SetCurrent(clr, RgbToHls(clr), 0);
}

// Accepts the colour that is current at that moment, just as the OK button does.
void CColorDialogWindow::OnBasicChosen() { OnOK(); }

void CColorDialogWindow::OnCustomChosen() { OnOK(); }

void CColorDialogWindow::OnFieldChanged()
{
    // The field sets hue and saturation only, so the luminance comes from the current colour.
    HlsColor hls = m_hls;
    hls.nHue = m_wndField.GetHue();
    hls.nSat = m_wndField.GetSat();
    // At black or white every hue looks the same: a pick in the field means a visible colour.
    if (hls.nLum == 0 || hls.nLum == kHlsMax)
        hls.nLum = kHlsMax / 2;
    m_wndBasic.SetSelection(-1);
    m_wndCustom.SetSelection(-1);
    SetCurrent(HlsToRgb(hls.nHue, hls.nLum, hls.nSat), hls, 0);
}

void CColorDialogWindow::OnLumChanged()
{
    // Hue and saturation are kept from m_hls rather than derived from the RGB value, so dragging
    // down to black and up again returns to the same hue.
    HlsColor hls = m_hls;
    hls.nLum = m_wndLumBar.GetLum();
    m_wndBasic.SetSelection(-1);
    m_wndCustom.SetSelection(-1);
    SetCurrent(HlsToRgb(hls.nHue, hls.nLum, hls.nSat), hls, 0);
}

void CColorDialogWindow::OnRgbEdited()
{
    if (m_bSyncing)
        return;
    // The three edits share this handler; the low word of WM_COMMAND's wParam tells which one
    // changed, and SetCurrent leaves its text alone.
    const UINT nSource = static_cast<UINT>(LOWORD(GetCurrentMessage()->wParam));
    const COLORREF clr = RGB(ReadEdit(kIdcRed, kRgbMax), ReadEdit(kIdcGreen, kRgbMax), ReadEdit(kIdcBlue, kRgbMax));
    // FindColor gives a negative index when the colour is not in the grid, and that clears the
    // selection.
    m_wndBasic.SetSelection(m_wndBasic.FindColor(clr));
    m_wndCustom.SetSelection(-1);
    SetCurrent(clr, RgbToHls(clr), nSource);
}

void CColorDialogWindow::OnHlsEdited()
{
    if (m_bSyncing)
        return;
    const UINT nSource = static_cast<UINT>(LOWORD(GetCurrentMessage()->wParam));
    HlsColor hls;
    // Hue runs round a circle, so its largest value is one below that of the other two.
    hls.nHue = ReadEdit(kIdcHue, kHlsMax - 1);
    hls.nSat = ReadEdit(kIdcSat, kHlsMax);
    hls.nLum = ReadEdit(kIdcLum, kHlsMax);
    const COLORREF clr = HlsToRgb(hls.nHue, hls.nLum, hls.nSat);
    m_wndBasic.SetSelection(m_wndBasic.FindColor(clr));
    m_wndCustom.SetSelection(-1);
    // The typed values are passed on as they are; recomputing them from clr could change the
    // neighbouring edits through rounding while the user types.
    SetCurrent(clr, hls, nSource);
}

void CColorDialogWindow::OnDefineCustom()
{
    if (m_bFullOpen || (m_dwFlags & CC_PREVENTFULLOPEN))
        return;
    // The part is opened first because a hidden control cannot take the focus. The focus has to
    // move, since opening disables the button that was just pressed.
    OpenRightPart(true);
    GotoDlgCtrl(GetDlgItem(kIdcHue));
}

void CColorDialogWindow::OnAddCustom()
{
    // Works from a local copy of the slot, which stays fixed while the selection changes below.
    // After a pick of slot 5, the first addition overwrites 5 and the next one 6; after the last
    // slot it starts again at 0.
    const int nSlot = std::clamp(m_nCustomSlot, 0, kCustomColorCount - 1);
    // The array and the grid are both updated: OnOK reads the array, the grid shows the colour.
    m_arrCustom[nSlot] = m_clr;
    m_wndCustom.SetColor(nSlot, m_clr);
    m_wndCustom.SetSelection(nSlot);
    m_wndBasic.SetSelection(-1);
    // The next addition goes into the next slot.
    m_nCustomSlot = (nSlot + 1) % kCustomColorCount;
}

// Fills the answer before EndDialog, since Run returns it once the modal loop ends.
void CColorDialogWindow::OnOK()
{
    m_answer = CommonDialogAnswer();
    m_answer.nResult = IDOK;
    m_answer.dwValue = m_clr;
    for (int i = 0; i < kCustomColorCount; ++i) {
        CString str;
        // Every slot is sent, changed or not, in the form that ApplyCustomColours parses. Red sits
        // in the lowest byte, so RGB(255, 128, 0) in slot 2 becomes "custom=2,0x0080FF".
        str.Format(u"custom=%d,0x%06X", i, static_cast<unsigned>(m_arrCustom[i]));
        m_answer.arrStrings.push_back(str);
    }
    EndDialog(IDOK);
}

CommonDialogAnswer RunColorDialogWindow(HWND hWndOwner, const CHOOSECOLORW& cc)
{
    CColorDialogWindow wnd(cc, hWndOwner);
    return wnd.Run();
}

} // namespace lumora::colordlg
