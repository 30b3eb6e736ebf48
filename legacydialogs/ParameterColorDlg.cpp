#include "legacydialogs/ParameterColorDlg.h"

#include <utility>

#include "legacydialogs/AniBtnPage.h"
#include "legacydialogs/VarnetRamps.h"
#include "platform/base/Resource.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace parameter_color_dlg {

constexpr int kSpinMaximum = 268435455;
constexpr UINT kFirstFrame = 1501;
constexpr UINT kColourRadio = 1601, kGreyRadio = 1602, kFirstCycleRadio = 1603;
constexpr UINT kFrom = 1201, kTo = 1202;
constexpr int kCycles = 3;

} // namespace parameter_color_dlg

BEGIN_MESSAGE_MAP(CParameterColorDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1602, OnModeClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1603, 1605, OnCycleClicked)
    ON_EN_KILLFOCUS(1201, OnFromLeft)
    ON_EN_KILLFOCUS(1202, OnToLeft)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// The template and the ramps come from the resource handle the export switched to.
CParameterColorDlg::CParameterColorDlg(CWnd* pParent) : CDialog(kParameterColorTemplate, pParent)
{
    m_hTemplateInstance = AfxGetResourceHandle();
}

bool CParameterColorDlg::CopyIn(const PARAMCOLOR* pRecord)
{
    if (pRecord == nullptr)
        return false;
    m_record = *pRecord;
    return true;
}

bool CParameterColorDlg::CopyOut(PARAMCOLOR* pRecord) const
{
    if (pRecord == nullptr)
        return false;
    *pRecord = m_record;
    return true;
}

BOOL CParameterColorDlg::OnInitDialog()
{
    using namespace parameter_color_dlg;
    CDialog::OnInitDialog();
    CheckRadios();
    ShowRange();
    for (UINT nSpin : {1901u, 1902u})
        ::SendDlgItemMessageW(m_hWnd, static_cast<int>(nSpin), UDM_SETRANGE32, 0, kSpinMaximum);
    for (int i = 0; i < kCycles; ++i)
        ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(kFirstFrame) + i), SW_HIDE);
    return TRUE;
}

// The five radios share one group in the template: the dialog keeps its two choices itself.
void CParameterColorDlg::CheckRadios()
{
    using namespace parameter_color_dlg;
    ::CheckDlgButton(m_hWnd, kColourRadio, m_record.nGrey == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kGreyRadio, m_record.nGrey != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < kCycles; ++i)
        ::CheckDlgButton(m_hWnd, static_cast<int>(kFirstCycleRadio) + i, m_record.nCycle == i ? BST_CHECKED : BST_UNCHECKED);
}

void CParameterColorDlg::ShowRange()
{
    SetDlgItemText(parameter_color_dlg::kFrom, FormatNumber(u"%.1f", m_record.dFrom));
    SetDlgItemText(parameter_color_dlg::kTo, FormatNumber(u"%.1f", m_record.dTo));
}

void CParameterColorDlg::OnModeClicked(UINT nID)
{
    m_record.nGrey = nID == parameter_color_dlg::kGreyRadio ? 1 : 0;
    Invalidate();
    CheckRadios();
}

void CParameterColorDlg::OnCycleClicked(UINT nID)
{
    m_record.nCycle = static_cast<int>(nID - parameter_color_dlg::kFirstCycleRadio);
    CheckRadios();
}

double CParameterColorDlg::ReadEdit(UINT nID)
{
    CString str;
    GetDlgItemText(nID, str);
    const double d = ReadNumber(str);
    return d < 0 ? 0.0 : d;
}

// A range of no width has no colours to give: such an entry is refused. A from beyond to
// swaps the two, and both edits show where they now stand.
void CParameterColorDlg::TakeEnd(double dValue, double PARAMCOLOR::*pEnd)
{
    double PARAMCOLOR::*pOther = pEnd == &PARAMCOLOR::dFrom ? &PARAMCOLOR::dTo : &PARAMCOLOR::dFrom;
    if (dValue != m_record.*pOther) {
        m_record.*pEnd = dValue;
        if (m_record.dFrom > m_record.dTo)
            std::swap(m_record.dFrom, m_record.dTo);
    }
    ShowRange();
}

void CParameterColorDlg::OnFromLeft() { TakeEnd(ReadEdit(parameter_color_dlg::kFrom), &PARAMCOLOR::dFrom); }

void CParameterColorDlg::OnToLeft() { TakeEnd(ReadEdit(parameter_color_dlg::kTo), &PARAMCOLOR::dTo); }

// The three courses of the chosen mode, each at the top-left corner of its hidden frame.
void CParameterColorDlg::OnPaint()
{
    using namespace parameter_color_dlg;
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    const bool bGrey = ::IsDlgButtonChecked(m_hWnd, kColourRadio) != BST_CHECKED;
    PaintRampStrips(m_hWnd, hDC, m_hTemplateInstance, bGrey, kFirstFrame);
    ::EndPaint(m_hWnd, &ps);
}
