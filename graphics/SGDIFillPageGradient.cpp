// The gradient page of the fill effects dialog.
#include <algorithm>

#include "graphics/PropertyPageSupport.h"
#include "graphics/SGDIFillIds.h"
#include "graphics/SGDIFillPage.h"
#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace {

constexpr int kShadeMax = 255;
constexpr int kPercentMax = 100;
constexpr int kSliderLineStep = 1;
constexpr int kSliderPageStep = 3;
constexpr int kVariantCount = 4;
// A gradient from the centre offers two variants instead of four.
constexpr int kCentreVariantCount = 2;
constexpr int kGradientStyleCount = 6;
constexpr int kSpinBase = 10;
constexpr COLORREF kNoFillColour1 = 0xFFFFFF;
constexpr COLORREF kNoFillColour2 = 0xC0C0C0;
constexpr COLORREF kOneColourSampleEnd = 0;
// The low bits of a gradient's dwKind hold three fields: style in bits 0 to 3, variant in bits 4
// to 7 and colour mode in bits 8 to 11. Style 3 with variant 2 gives 0x23 below the mode.
constexpr DWORD kColourModeBits = 0xF00;
constexpr DWORD kGradientStyleBits = 0xF;
constexpr DWORD kVariantBits = 0xF0;

// Controls that make sense in one colour mode only. Colour 1 and its label are in neither list
// because both modes show them.
constexpr UINT kOneColourControls[] = {IDC_FILL_DARK_LABEL, IDC_FILL_LIGHT_LABEL, IDC_FILL_SHADE};
constexpr UINT kTwoColourControls[] = {IDC_FILL_COLOUR2_LABEL, IDC_FILL_COLOUR2};

// Turns a scroll notification into a slider position within the slider's range. A position of 99
// plus a page step of 3 gives 102, which is cut to 100 on a percentage slider. A code that names
// no movement gives -1, which callers can tell from a position because the ranges on this page
// start at 0.
int SliderPositionFor(HWND hSlider, UINT nSBCode, UINT nPos)
{
    const int nMin = static_cast<int>(::SendMessageW(hSlider, TBM_GETRANGEMIN, 0, 0));
    const int nMax = static_cast<int>(::SendMessageW(hSlider, TBM_GETRANGEMAX, 0, 0));
    int nNew = static_cast<int>(::SendMessageW(hSlider, TBM_GETPOS, 0, 0));
    switch (nSBCode) {
    case TB_LINEUP: nNew -= kSliderLineStep; break;
    case TB_LINEDOWN: nNew += kSliderLineStep; break;
    case TB_PAGEUP: nNew -= kSliderPageStep; break;
    case TB_PAGEDOWN: nNew += kSliderPageStep; break;
    case TB_THUMBPOSITION:
    case TB_THUMBTRACK: nNew = static_cast<int>(nPos); break;
    case TB_TOP: nNew = nMin; break;
    case TB_BOTTOM: nNew = nMax; break;
    default: return -1;
    }
    return std::clamp(nNew, nMin, nMax);
}

// These three mappings treat any id other than the "from" control as the "to" control, so they
// must be given ids of the two transparency groups only.
UINT SliderOfEdit(UINT nEdit) { return nEdit == IDC_FILL_FROM_EDIT ? IDC_FILL_FROM_SLIDER : IDC_FILL_TO_SLIDER; }
UINT EditOfSlider(UINT nSlider) { return nSlider == IDC_FILL_FROM_SLIDER ? IDC_FILL_FROM_EDIT : IDC_FILL_TO_EDIT; }
UINT SpinOfSlider(UINT nSlider) { return nSlider == IDC_FILL_FROM_SLIDER ? IDC_FILL_FROM_SPIN : IDC_FILL_TO_SPIN; }

} // namespace

// The two range entries depend on consecutive ids: the six style radios and the pair of
// transparency edits. The edits are handled when they lose the focus, not at each keystroke.
BEGIN_MESSAGE_MAP(CSGDIFillPage1, CSGDIFillPage)
    ON_BN_CLICKED(IDC_FILL_ONE_COLOUR, OnOneColour)
    ON_BN_CLICKED(IDC_FILL_TWO_COLOURS, OnTwoColours)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FILL_STYLE_FIRST, IDC_FILL_STYLE_LAST, OnStyleChosen)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_FILL_FROM_EDIT, IDC_FILL_TO_EDIT, OnTransparencyLeft)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
END_MESSAGE_MAP()

CSGDIFillPage1::CSGDIFillPage1(SFillEffect* pFill) : CSGDIFillPage(IDD_SGDI_FILL_GRADIENT, pFill) {}

// Runs when the page is created, even if its tab is never opened, so its writes reach the shared
// record early. Those writes touch the two colours and the colour mode bits; the kind itself is
// set in Activate.
BOOL CSGDIFillPage1::OnInitDialog()
{
    CSGDIFillPage::OnInitDialog();
    // The four sample controls stay as placeholders. Being hidden, they also let mouse clicks
    // through to the page, where OnLButtonDown handles them.
    HideDrawingAreas(IDC_FILL_AREA, kVariantCount);
    SetupColourButton(m_pickerColour1, IDC_FILL_COLOUR1);
    SetupColourButton(m_pickerColour2, IDC_FILL_COLOUR2);
    const DWORD nVariant = m_pFill->GetGradientVariant();
    // The field can hold 0 to 15 but only four variants exist, so a larger value opens as variant
    // 0.
    m_nVariant = nVariant < kVariantCount ? static_cast<int>(nVariant) : 0;
    // A record without a fill gets white and light grey as starting colours. The solid page shares
    // crColor2 and so starts from the same grey.
    if (m_pFill->GetKind() == kFillEffectNone) {
        m_pFill->crColor1 = kNoFillColour1;
        m_pFill->crColor2 = kNoFillColour2;
    }
    // The mode field is consulted only for a gradient record. Any other record, or any other mode,
    // opens as one colour.
    const BOOL bTwoColours =
        m_pFill->GetKind() == kFillEffectGradient && m_pFill->GetGradientColourMode() == kGradientTwoColours;
    CheckRadioButton(IDC_FILL_ONE_COLOUR, IDC_FILL_TWO_COLOURS, bTwoColours ? IDC_FILL_TWO_COLOURS : IDC_FILL_ONE_COLOUR);
    if (bTwoColours)
        ApplyTwoColours();
    else
        ApplyOneColour();
    // The preset button is neither visible nor usable, and it lies outside the radio range checked
    // above, so the page works with two colour modes only.
    property_pages::ShowControl(m_hWnd, IDC_FILL_PRESET, FALSE);
    property_pages::EnableControl(m_hWnd, IDC_FILL_PRESET, FALSE);
    // As with the variant, a style beyond the six known ones falls back to the first.
    const DWORD nStyle = m_pFill->GetGradientStyle();
    CheckRadioButton(IDC_FILL_STYLE_FIRST, IDC_FILL_STYLE_LAST,
                     static_cast<int>(IDC_FILL_STYLE_FIRST + (nStyle < kGradientStyleCount ? nStyle : 0)));

    SendDlgItemMessage(IDC_FILL_SHADE, TBM_SETRANGEMIN, FALSE, 0);
    SendDlgItemMessage(IDC_FILL_SHADE, TBM_SETRANGEMAX, FALSE, kShadeMax);
    SendDlgItemMessage(IDC_FILL_SHADE, TBM_SETPOS, TRUE, m_pFill->byShade);
    for (UINT nSlider : {IDC_FILL_FROM_SLIDER, IDC_FILL_TO_SLIDER}) {
        SendDlgItemMessage(nSlider, TBM_SETRANGEMIN, FALSE, 0);
        SendDlgItemMessage(nSlider, TBM_SETRANGEMAX, FALSE, kPercentMax);
        SendDlgItemMessage(nSlider, TBM_SETPOS, TRUE, 0);
        if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(SpinOfSlider(nSlider)))) {
            ::SendMessageW(pSpin->m_hWnd, UDM_SETRANGE32, 0, kPercentMax);
            ::SendMessageW(pSpin->m_hWnd, UDM_SETBASE, kSpinBase, 0);
            ::SendMessageW(pSpin->m_hWnd, UDM_SETPOS32, 0, 0);
        }
        SetDlgItemText(static_cast<int>(EditOfSlider(nSlider)), u"0 %");
    }
    m_pickerColour1.SetSelectedColour(m_pFill->crColor1);
    m_pickerColour2.SetSelectedColour(m_pFill->crColor2);
    return TRUE;
}

// The radio ids follow the style numbers, so the offset from the first id is the style. With none
// checked the result is style 0.
int CSGDIFillPage1::SelectedStyle() const
{
    for (int i = 0; i < kGradientStyleCount; ++i) {
        if (IsDlgButtonChecked(static_cast<int>(IDC_FILL_STYLE_FIRST + i)) == BST_CHECKED)
            return i;
    }
    return 0;
}

// Two colours needs its own button checked and the other one clear; every other combination counts
// as one colour.
int CSGDIFillPage1::SelectedColourMode() const
{
    const BOOL bTwo = IsDlgButtonChecked(IDC_FILL_TWO_COLOURS) == BST_CHECKED;
    const BOOL bOne = IsDlgButtonChecked(IDC_FILL_ONE_COLOUR) == BST_CHECKED;
    return bTwo && !bOne ? kGradientTwoColours : kGradientOneColour;
}

// Rebuilds the whole dwKind from the radio buttons and m_nVariant, because another page may have
// replaced it while this one was hidden. The pickers are reloaded since the colours are shared
// between pages.
void CSGDIFillPage1::Activate()
{
    m_pFill->dwKind = MakeGradientKind(static_cast<DWORD>(SelectedStyle()), static_cast<DWORD>(m_nVariant),
                                       static_cast<DWORD>(SelectedColourMode()));
    m_pickerColour1.SetSelectedColour(m_pFill->crColor1);
    m_pickerColour2.SetSelectedColour(m_pFill->crColor2);
    RedrawSampleAndPage();
}

// The shade is normally written while the slider moves; reading it again here also covers a slider
// that was never touched. Setting nItem to -1 drops an index left by an earlier fill.
void CSGDIFillPage1::Commit()
{
    m_pFill->byShade = static_cast<BYTE>(SendDlgItemMessage(IDC_FILL_SHADE, TBM_GETPOS, 0, 0));
    m_pFill->nItem = -1;
}

void CSGDIFillPage1::ApplyOneColour()
{
    for (UINT nID : kOneColourControls)
        property_pages::ShowControl(m_hWnd, nID, TRUE);
    for (UINT nID : kTwoColourControls)
        property_pages::ShowControl(m_hWnd, nID, FALSE);
    property_pages::ShowControl(m_hWnd, IDC_FILL_COLOUR1_LABEL, TRUE);
    property_pages::ShowControl(m_hWnd, IDC_FILL_COLOUR1, TRUE);
    // The old mode is cleared before the new one is set, otherwise the bits of both would be
    // combined. The style, variant and kind bits stay as they are.
    m_pFill->dwKind = (m_pFill->dwKind & ~kColourModeBits) | (kGradientOneColour << 8);
}

// The counterpart of ApplyOneColour. Like it, this changes controls and record but does not
// redraw, so that OnInitDialog can use it too; the button handlers add the redraw.
void CSGDIFillPage1::ApplyTwoColours()
{
    for (UINT nID : kOneColourControls)
        property_pages::ShowControl(m_hWnd, nID, FALSE);
    for (UINT nID : kTwoColourControls)
        property_pages::ShowControl(m_hWnd, nID, TRUE);
    property_pages::ShowControl(m_hWnd, IDC_FILL_COLOUR1_LABEL, TRUE);
    property_pages::ShowControl(m_hWnd, IDC_FILL_COLOUR1, TRUE);
    m_pFill->dwKind = (m_pFill->dwKind & ~kColourModeBits) | (kGradientTwoColours << 8);
}

void CSGDIFillPage1::OnStyleChosen(UINT nID)
{
    // The style is the offset within the radio group: id 44206 gives 44206 - 44203 = 3.
    m_pFill->dwKind = (m_pFill->dwKind & ~kGradientStyleBits) | (nID - IDC_FILL_STYLE_FIRST);
    RedrawSampleAndPage();
}

// The one place that keeps edit, slider, spin button and record in step, whichever of them the
// user changed. nPercent must be within 0 to 100, which the callers ensure by clamping.
void CSGDIFillPage1::SetTransparency(UINT nSlider, int nPercent)
{
    CString strText;
    strText.Format(u"%d %%", nPercent);
    SetDlgItemText(static_cast<int>(EditOfSlider(nSlider)), strText);
    SendDlgItemMessage(nSlider, TBM_SETPOS, TRUE, nPercent);
    SendDlgItemMessage(SpinOfSlider(nSlider), UDM_SETPOS32, 0, nPercent);
    // Scales percent to a byte, multiplying first so that the integer division does not lose the
    // value: 50 gives 12750 / 100 = 127, and 100 gives 255.
    const BYTE byValue = static_cast<BYTE>(nPercent * kShadeMax / kPercentMax);
    if (nSlider == IDC_FILL_FROM_SLIDER)
        m_pFill->byTransparencyFrom = byValue;
    else
        m_pFill->byTransparencyTo = byValue;
    RedrawSampleAndPage();
}

void CSGDIFillPage1::OnTransparencyLeft(UINT nID)
{
    WCHAR szText[64] = {};
    ::GetDlgItemTextW(m_hWnd, static_cast<int>(nID), szText, 64);
    // Parsing stops at the first character that is not part of the number, so "50 %" reads as 50
    // and text without a leading number as 0. An entry of 150 is cut to 100, and SetTransparency
    // writes the tidied text back.
    const long nValue = _wtol(szText);
    SetTransparency(SliderOfEdit(nID), static_cast<int>(std::clamp<long>(nValue, 0, kPercentMax)));
}

void CSGDIFillPage1::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Sliders arrive as a scroll bar pointer, from which only the window handle is used. It is
    // null when the message comes from the window's own scroll bar.
    HWND hSlider = pScrollBar != nullptr ? reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd : nullptr;
    if (hSlider == nullptr)
        return;
    const int nNew = SliderPositionFor(hSlider, nSBCode, nPos);
    if (nNew < 0)
        return;
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hSlider));
    if (nID == IDC_FILL_SHADE) {
        ::SendMessageW(hSlider, TBM_SETPOS, TRUE, nNew);
        // The shade slider runs from 0 to 255, so its position fits the byte without scaling.
        m_pFill->byShade = static_cast<BYTE>(nNew);
        RedrawSampleAndPage();
    } else if (nID == IDC_FILL_FROM_SLIDER || nID == IDC_FILL_TO_SLIDER) {
        SetTransparency(nID, nNew);
    }
}

void CSGDIFillPage1::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Here the spin buttons report. SB_ENDSCROLL only marks the end of a change, so it is not
    // taken as a new value.
    if (nSBCode == SB_ENDSCROLL || pScrollBar == nullptr)
        return;
    const UINT nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd));
    // The position travels as 16 bits, so it is read as signed before clamping: 0xFFFF becomes -1
    // and then 0 instead of 100.
    const int nPercent = std::clamp(static_cast<int>(static_cast<short>(nPos)), 0, kPercentMax);
    if (nID == IDC_FILL_FROM_SPIN)
        SetTransparency(IDC_FILL_FROM_SLIDER, nPercent);
    else if (nID == IDC_FILL_TO_SPIN)
        SetTransparency(IDC_FILL_TO_SLIDER, nPercent);
}

LRESULT CSGDIFillPage1::OnColourAccepted(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the id of the picker and wParam the colour, which lets one handler serve both
    // pickers.
    if (static_cast<UINT>(lParam) == IDC_FILL_COLOUR1)
        m_pFill->crColor1 = static_cast<COLORREF>(wParam);
    else if (static_cast<UINT>(lParam) == IDC_FILL_COLOUR2)
        m_pFill->crColor2 = static_cast<COLORREF>(wParam);
    RedrawSampleAndPage();
    return 1;
}

// Used for drawing as well as for hit testing, so a sample that is not drawn cannot be clicked.
int CSGDIFillPage1::DrawnVariantCount() const
{
    return SelectedStyle() == static_cast<int>(kGradientFromCentre) ? kCentreVariantCount : kVariantCount;
}

int CSGDIFillPage1::VariantAt(CPoint point) const
{
    for (int i = 0; i < DrawnVariantCount(); ++i) {
        if (AreaRect(IDC_FILL_VARIANT_FIRST + i).PtInRect(point))
            return i;
    }
    return -1;
}

void CSGDIFillPage1::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int nVariant = VariantAt(point);
    if (nVariant < 0)
        return;
    // Remembered apart from the record so that Activate can restore the choice after another page
    // has replaced dwKind.
    m_nVariant = nVariant;
    // Replaces bits 4 to 7 only: variant 2 is stored as 0x20.
    m_pFill->dwKind = (m_pFill->dwKind & ~kVariantBits) | (static_cast<DWORD>(nVariant) << 4);
    RedrawSampleAndPage();
}

void CSGDIFillPage1::DrawVariantSample(CDC* pDC, int nVariant) const
{
    CRect rc = AreaRect(IDC_FILL_VARIANT_FIRST + nVariant);
    if (rc.IsRectEmpty())
        return;
    ::DrawEdge(pDC->m_hDC, &rc, EDGE_SUNKEN, BF_RECT);
    // The sunken edge is two pixels thick, so the sample starts inside it.
    CRect rcInside = rc;
    rcInside.DeflateRect(2, 2);
    pDC->FillSolidRect(&rcInside, GetSysColor(COLOR_WINDOW));
    // Uses a record of its own, so each variant can be shown without touching the working record.
    // It is drawn as two colours in either mode; in one-colour mode the second colour is black and
    // the shade is not passed on.
    SFillEffect sample;
    sample.dwKind = MakeGradientKind(static_cast<DWORD>(SelectedStyle()), static_cast<DWORD>(nVariant), kGradientTwoColours);
    sample.crColor1 = m_pFill->crColor1;
    sample.crColor2 = SelectedColourMode() == static_cast<int>(kGradientTwoColours) ? m_pFill->crColor2 : kOneColourSampleEnd;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcInside);
    DrawFillEffect(pDC, &sample, &rcInside);
    pDC->RestoreDC(nSaved);
    if (nVariant == m_nVariant) {
        // Drawn after the clip is lifted, because the focus rectangle lies two pixels outside the
        // edge.
        CRect rcFocus = rc;
        rcFocus.InflateRect(2, 2);
        pDC->DrawFocusRect(&rcFocus);
    }
}

void CSGDIFillPage1::DrawPage(CDC* pDC)
{
    for (int i = 0; i < DrawnVariantCount(); ++i)
        DrawVariantSample(pDC, i);
}
