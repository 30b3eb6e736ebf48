/*
 * Carries a constant's value and settings between the caller's record and the controls by way of
 * the page's members. SetFromRecord fills the members before the page is shown, the data exchange
 * moves them to the controls and back, and GetRecord reads them out afterwards. The precision
 * travels as a list index in between.
 */
#include "dialoglib/DlgDefConstVar.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/WinUser.h"

namespace dlg_def_const_var {

constexpr int kValueEdit = 44050;
constexpr int kPeriodEdit = 44052;
constexpr int kChangeEdit = 44053;
constexpr int kMinimumEdit = 44054;
constexpr int kMaximumEdit = 44055;
constexpr int kContinuousCheck = 44150;
constexpr int kPrecisionList = 44250;

// Entries at the same index belong together: 100 at index 2 goes with the text 0.01. A new
// precision needs both entries and a higher count.
constexpr int kPrecisions[] = {1, 10, 100, 1000, 10000, 100000};
constexpr const char16_t* kPrecisionTexts[] = {u"1", u"0.1", u"0.01", u"0.001", u"0.0001", u"0.00001"};
constexpr int kPrecisionCount = 6;

// A precision outside the table, such as 50, shows as the first entry and so comes back as 1.
int PrecisionIndex(int nPrecision)
{
    for (int i = 0; i < kPrecisionCount; ++i)
        if (kPrecisions[i] == nPrecision)
            return i;
    return 0;
}

} // namespace dlg_def_const_var

void CDlgDefConstVar::SetFromRecord(double dValue, const CONSTVARPARAM& settings)
{
    m_dValue = dValue;
    m_dPeriod = settings.dPeriod;
    m_dChange = settings.dChange;
    m_dMinimum = settings.dMinimum;
    m_dMaximum = settings.dMaximum;
    m_nContinuous = settings.nContinuous;
    m_nPrecisionIndex = dlg_def_const_var::PrecisionIndex(settings.nPrecision);
}

// The key step has no field on this page, so the caller's dKeyStep is left as it was.
void CDlgDefConstVar::GetRecord(double& dValue, CONSTVARPARAM& settings) const
{
    using namespace dlg_def_const_var;
    dValue = m_dValue;
    settings.dPeriod = m_dPeriod;
    settings.dChange = m_dChange;
    settings.dMinimum = m_dMinimum;
    settings.dMaximum = m_dMaximum;
    settings.nContinuous = m_nContinuous;
    // A list without selection gives -1, which must not reach the table.
    const bool bListed = m_nPrecisionIndex >= 0 && m_nPrecisionIndex < kPrecisionCount;
    settings.nPrecision = kPrecisions[bListed ? m_nPrecisionIndex : 0];
}

BOOL CDlgDefConstVar::OnInitDialog()
{
    using namespace dlg_def_const_var;
    const HWND hList = ::GetDlgItem(m_hWnd, kPrecisionList);
    // The texts go in before the base call, because that runs the first data exchange and an index
    // can be selected only in a filled list.
    for (const char16_t* pszText : kPrecisionTexts)
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszText));
    return CPropertyPage::OnInitDialog();
}

void CDlgDefConstVar::DoDataExchange(CDataExchange* pDX)
{
    using namespace dlg_def_const_var;
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kValueEdit, m_dValue);
    DDX_Text(pDX, kPeriodEdit, m_dPeriod);
    DDX_Text(pDX, kChangeEdit, m_dChange);
    DDX_Text(pDX, kMinimumEdit, m_dMinimum);
    DDX_Text(pDX, kMaximumEdit, m_dMaximum);
    DDX_Check(pDX, kContinuousCheck, m_nContinuous);
    DDX_CBIndex(pDX, kPrecisionList, m_nPrecisionIndex);
}
