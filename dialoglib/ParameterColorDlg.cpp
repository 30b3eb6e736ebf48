#include "dialoglib/ParameterColorDlg.h"

#include <cmath>
#include <utility>

#include "legacydialogs/VarnetRamps.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace parameter_color_dlg {

constexpr UINT kColourRadio = 44200, kGreyRadio = 44201;
constexpr UINT kFirstRepeatRadio = 44202, kLastRepeatRadio = 44204;
constexpr UINT kFromEdit = 44050, kToEdit = 44051;
constexpr UINT kFromSpin = 44400, kToSpin = 44401;
constexpr UINT kFirstStrip = 44000;
constexpr int kRepeatModes = 3;
constexpr int kSpinMaximum = 268435455;

CString RangeText(double d)
{
    CString str;
    str.Format(u"%.1f", d);
    return str;
}

} // namespace parameter_color_dlg

BEGIN_MESSAGE_MAP(CParameterColorDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 44200, 44201, OnRampClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 44202, 44204, OnRepeatClicked)
    ON_EN_KILLFOCUS(44050, OnFromLeft)
    ON_EN_KILLFOCUS(44051, OnToLeft)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// The template and the ramps come from the resource module the export switched to.
CParameterColorDlg::CParameterColorDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_hTemplateInstance = AfxGetResourceHandle();
}

BOOL CParameterColorDlg::OnInitDialog()
{
    using namespace parameter_color_dlg;
    CDialog::OnInitDialog();
    CheckRamp();
    CheckRepeat();
    ShowRange();
    for (UINT nSpin : {kFromSpin, kToSpin})
        ::SendDlgItemMessageW(m_hWnd, static_cast<int>(nSpin), UDM_SETRANGE32, 0, kSpinMaximum);
    // The strips only place the ramps the dialog paints itself.
    for (int i = 0; i < kRepeatModes; ++i)
        ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(kFirstStrip) + i), SW_HIDE);
    return TRUE;
}

void CParameterColorDlg::CheckRamp()
{
    using namespace parameter_color_dlg;
    ::CheckRadioButton(m_hWnd, kColourRadio, kGreyRadio, m_record.nGrey == 0 ? kColourRadio : kGreyRadio);
}

// A mode without a radio checks none.
void CParameterColorDlg::CheckRepeat()
{
    using namespace parameter_color_dlg;
    for (int i = 0; i < kRepeatModes; ++i)
        ::CheckDlgButton(m_hWnd, static_cast<int>(kFirstRepeatRadio) + i,
                         m_record.nCycle == i ? BST_CHECKED : BST_UNCHECKED);
}

// Both ends, since taking one may have exchanged them.
void CParameterColorDlg::ShowRange()
{
    using namespace parameter_color_dlg;
    SetDlgItemText(kFromEdit, RangeText(m_record.dFrom));
    SetDlgItemText(kToEdit, RangeText(m_record.dTo));
}

void CParameterColorDlg::OnRampClicked(UINT nID)
{
    m_record.nGrey = nID == parameter_color_dlg::kGreyRadio ? 1 : 0;
    Invalidate();
    CheckRepeat();
}

void CParameterColorDlg::OnRepeatClicked(UINT nID)
{
    m_record.nCycle = static_cast<int>(nID - parameter_color_dlg::kFirstRepeatRadio);
    CheckRamp();
}

double CParameterColorDlg::ReadEnd(UINT nID) const
{
    CString str;
    GetDlgItemText(nID, str);
    const double d = WcsToDoubleDecimal(str.GetString(), nullptr);
    return std::isfinite(d) && d > 0.0 ? d : 0.0;
}

// An end taken at or beyond the other exchanges the two.
void CParameterColorDlg::TakeEnd(double PARAMCOLOR::*pEnd, UINT nID)
{
    m_record.*pEnd = ReadEnd(nID);
    if (!(m_record.dTo > m_record.dFrom))
        std::swap(m_record.dFrom, m_record.dTo);
    ShowRange();
}

void CParameterColorDlg::OnFromLeft() { TakeEnd(&PARAMCOLOR::dFrom, parameter_color_dlg::kFromEdit); }

void CParameterColorDlg::OnToLeft() { TakeEnd(&PARAMCOLOR::dTo, parameter_color_dlg::kToEdit); }

// Enter leaves no edit, so the one being typed in is taken as leaving it would.
void CParameterColorDlg::OnOK()
{
    using namespace parameter_color_dlg;
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && hFocus == ::GetDlgItem(m_hWnd, kFromEdit))
        OnFromLeft();
    else if (hFocus != nullptr && hFocus == ::GetDlgItem(m_hWnd, kToEdit))
        OnToLeft();
    CDialog::OnOK();
}

// The three ramps of the chosen kind, each at the top-left corner of its strip, unscaled.
void CParameterColorDlg::OnPaint()
{
    using namespace parameter_color_dlg;
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    const bool bGrey = ::IsDlgButtonChecked(m_hWnd, kColourRadio) != BST_CHECKED;
    PaintRampStrips(m_hWnd, hDC, m_hTemplateInstance, bGrey, kFirstStrip);
    ::EndPaint(m_hWnd, &ps);
}
