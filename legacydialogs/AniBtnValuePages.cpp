/*
 * Runs the number pages of the sheet: each fills its controls from the sheet's working copy when
 * its dialog opens and writes a single field back through EditParam when a control loses the focus
 * or a button is clicked. The parameter and constant pages describe their edits in a table of edit
 * id, record member and rule, which the shared base walks to show a number and searches to take
 * one. Precision boxes carry the real precision as item data, so the record never holds a list
 * position. The pages need a sheet whose record is already filled, since opening reads it at once.
 */
#include "legacydialogs/AniBtnValuePages.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "legacydialogs/AniBtnSheet.h"
#include "platform/base/Number.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_value_pages {

// The six texts have consecutive string ids in the order of kPrecisionValues: entry 0 loads 3364
// and entry 5 loads 3369.
constexpr UINT kFirstPrecisionText = 3364;
// Entry n holds 10 to the power n. ValuePrecisionItem relies on that to use an exponent as an item
// index, so a new value has to keep the pattern.
constexpr int kPrecisionValues[] = {1, 10, 100, 1000, 10000, 100000};
constexpr int kPrecisionCount = 6;
constexpr int kSpinMaximum = 268435455;
constexpr int kSpinMinimum = -251658241;

// The rules agree with the spin ranges set in OnInitDialog: change and period start at 0, while
// both range ends may go negative. The page keeps a pointer to this table, so it has to live as
// long as the page.
const AniBtnNumberField kParameterFields[] = {
    {1201, &ANIBTNSHEETPARAM::dValue, NumberRule::Any},
    {1202, &ANIBTNSHEETPARAM::dChange, NumberRule::NotNegative},
    {1203, &ANIBTNSHEETPARAM::dPeriod, NumberRule::NotNegative},
    {1204, &ANIBTNSHEETPARAM::dRangeStart, NumberRule::Any},
    {1205, &ANIBTNSHEETPARAM::dRangeEnd, NumberRule::Any},
    {1206, &ANIBTNSHEETPARAM::dKeyStep, NumberRule::NotNegative},
};

// The same record members as for a parameter, but under other edit ids: 1201 is the change here
// and the value there. A negative entry in these edits becomes 0.
const AniBtnNumberField kConstFields[] = {
    {1205, &ANIBTNSHEETPARAM::dValue, NumberRule::NotNegative},
    {1201, &ANIBTNSHEETPARAM::dChange, NumberRule::NotNegative},
    {1202, &ANIBTNSHEETPARAM::dPeriod, NumberRule::NotNegative},
    {1203, &ANIBTNSHEETPARAM::dRangeStart, NumberRule::NotNegative},
    {1204, &ANIBTNSHEETPARAM::dRangeEnd, NumberRule::NotNegative},
};

LRESULT Send(HWND hPage, UINT nID, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendDlgItemMessageW(hPage, static_cast<int>(nID), nMsg, wParam, lParam);
}

} // namespace ani_btn_value_pages

int ValuePrecisionItem(int nPrecision)
{
    // Keeps zero and negative precisions away from log10, which has no finite result for them.
    if (nPrecision <= 0)
        return 0;
    // The cast drops the fraction, so a precision between two entries selects the lower one: 250
    // gives 2.39, hence item 2, the entry for 100. 1000000 gives 6, which is past the list and
    // falls back to item 0.
    const int n = static_cast<int>(std::log10(static_cast<double>(nPrecision)));
    return n >= 1 && n <= 5 ? n : 0;
}

int ConstPrecisionItem(int nPrecision)
{
    using namespace ani_btn_value_pages;
    // Starts at 1 because item 0 is also the answer for no match. Unlike the value page's lookup
    // this one needs equality: 100 gives 2, but 250 gives 0.
    for (int i = 1; i < kPrecisionCount; ++i)
        if (kPrecisionValues[i] == nPrecision)
            return i;
    return 0;
}

// ---- Number pages ------------------------------------------------------------------------

void CAniBtnNumberPage::ShowNumbers()
{
    const ANIBTNSHEETPARAM& record = GetAniBtnSheet()->GetWorkingCopy();
    for (int i = 0; i < m_nFields; ++i)
        SetDlgItemText(m_pFields[i].nEdit, FormatNumber(u"%.1f", record.*m_pFields[i].pField));
}

bool CAniBtnNumberPage::TakeNumber(UINT nEdit)
{
    const AniBtnNumberField* pEnd = m_pFields + m_nFields;
    const AniBtnNumberField* pField = std::find_if(m_pFields, pEnd, [&](const AniBtnNumberField& f) { return f.nEdit == nEdit; });
    // An id outside the table leaves both the record and the edit untouched.
    if (pField == pEnd)
        return false;
    double d = ReadNumber(GetItemText(nEdit));
    if (pField->rule == NumberRule::NotNegative && d < 0)
        d = 0;
    // The record gets the number as read and only the display is rounded: typing 2.36 stores 2.36
    // and shows 2.4, and -3 under NotNegative stores 0 and shows 0.0.
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.*pField->pField = d; });
    SetDlgItemText(nEdit, FormatNumber(u"%.1f", d));
    return true;
}

void CAniBtnNumberPage::SetSpinRange(UINT nSpin, int nLower, int nUpper)
{
    // The 32-bit message is needed because UDM_SETRANGE carries only 16-bit limits. A negative
    // lower limit passes through the unsigned WPARAM and is read back as a signed int.
    ani_btn_value_pages::Send(m_hWnd, nSpin, UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CAniBtnNumberPage::FillPrecision(UINT nID, int nItem)
{
    using namespace ani_btn_value_pages;
    Send(m_hWnd, nID, CB_RESETCONTENT);
    for (int i = 0; i < kPrecisionCount; ++i) {
        const CString strText = LoadText(kFirstPrecisionText + static_cast<UINT>(i));
        // The value is attached to the index the box returns, so text and value stay paired. The
        // selection by nItem below still counts on the entries standing in the order they were
        // added.
        const LRESULT nAdded = Send(m_hWnd, nID, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.GetString()));
        Send(m_hWnd, nID, CB_SETITEMDATA, static_cast<WPARAM>(nAdded), kPrecisionValues[i]);
    }
    Send(m_hWnd, nID, CB_SETCURSEL, static_cast<WPARAM>(nItem));
}

void CAniBtnNumberPage::TakePrecision(UINT nID)
{
    const LRESULT nItem = ani_btn_value_pages::Send(m_hWnd, nID, CB_GETCURSEL);
    // CB_GETCURSEL gives -1 when nothing is selected; the record then keeps its precision.
    if (nItem < 0)
        return;
    const int nPrecision = static_cast<int>(ani_btn_value_pages::Send(m_hWnd, nID, CB_GETITEMDATA, static_cast<WPARAM>(nItem)));
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nPrecision = nPrecision; });
}

// ---- Value -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnValuePage, CAniBtnNumberPage)
    ON_CBN_KILLFOCUS(1301, OnPrecisionLeft)
END_MESSAGE_MAP()

BOOL CAniBtnValuePage::OnInitDialog()
{
    CAniBtnNumberPage::OnInitDialog();
    FillPrecision(1301, ValuePrecisionItem(GetAniBtnSheet()->GetWorkingCopy().nPrecision));
    return TRUE;
}

void CAniBtnValuePage::OnPrecisionLeft() { TakePrecision(1301); }

// ---- Parameter ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnParameterPage, CAniBtnNumberPage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1201, 1206, OnNumberLeft)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1602, OnContinuityClicked)
END_MESSAGE_MAP()

CAniBtnParameterPage::CAniBtnParameterPage()
    : CAniBtnNumberPage(kAniBtnParameterTemplate, ani_btn_value_pages::kParameterFields,
                        static_cast<int>(std::size(ani_btn_value_pages::kParameterFields)))
{
}

BOOL CAniBtnParameterPage::OnInitDialog()
{
    using namespace ani_btn_value_pages;
    CAniBtnNumberPage::OnInitDialog();
    ShowNumbers();
    // A nonzero value of any size counts as continuous, while a click stores exactly 1 or 0.
    const BOOL bContinuous = GetAniBtnSheet()->GetWorkingCopy().nContinuous != 0;
    SetCheck(1601, bContinuous);
    SetCheck(1602, !bContinuous);
    // The spins sit one number behind their edits: 1901 and 1902 step the change in 1202 and the
    // period in 1203, 1903 and 1904 the range ends in 1204 and 1205.
    SetSpinRange(1901, 0, kSpinMaximum);
    SetSpinRange(1902, 0, kSpinMaximum);
    SetSpinRange(1903, kSpinMinimum, kSpinMaximum);
    SetSpinRange(1904, kSpinMinimum, kSpinMaximum);
    return TRUE;
}

void CAniBtnParameterPage::OnNumberLeft(UINT nID) { TakeNumber(nID); }

void CAniBtnParameterPage::OnContinuityClicked(UINT nID)
{
    const int nContinuous = nID == 1601 ? 1 : 0;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nContinuous = nContinuous; });
}

// ---- Constant ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnConstPage, CAniBtnNumberPage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1201, 1205, OnNumberLeft)
    ON_CBN_KILLFOCUS(1301, OnPrecisionLeft)
END_MESSAGE_MAP()

CAniBtnConstPage::CAniBtnConstPage()
    : CAniBtnNumberPage(kAniBtnConstTemplate, ani_btn_value_pages::kConstFields,
                        static_cast<int>(std::size(ani_btn_value_pages::kConstFields)))
{
}

BOOL CAniBtnConstPage::OnInitDialog()
{
    CAniBtnNumberPage::OnInitDialog();
    ShowNumbers();
    FillPrecision(1301, ConstPrecisionItem(GetAniBtnSheet()->GetWorkingCopy().nPrecision));
    // These spins belong to edits 1201 to 1204; the constant's own value in 1205 has none. They
    // start at 0 to match the table's NotNegative rules.
    for (UINT nSpin = 1901; nSpin <= 1904; ++nSpin)
        SetSpinRange(nSpin, 0, ani_btn_value_pages::kSpinMaximum);
    return TRUE;
}

void CAniBtnConstPage::OnNumberLeft(UINT nID) { TakeNumber(nID); }

void CAniBtnConstPage::OnPrecisionLeft() { TakePrecision(1301); }

// ---- Track -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAniBtnTrackPage, CAniBtnPage)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1602, OnDrawingClicked)
    ON_EN_KILLFOCUS(1201, OnSamplesLeft)
END_MESSAGE_MAP()

BOOL CAniBtnTrackPage::OnInitDialog()
{
    CAniBtnPage::OnInitDialog();
    const ANIBTNSHEETPARAM& record = GetAniBtnSheet()->GetWorkingCopy();
    CString str;
    str.Format(u"%d", record.nTrackSamples);
    SetDlgItemText(1201, str);
    // Zero means continuous drawing, so the two buttons test the same field in opposite ways and
    // exactly one is checked.
    SetCheck(1601, record.nTrackDiscrete == 0);
    SetCheck(1602, record.nTrackDiscrete != 0);
    ani_btn_value_pages::Send(m_hWnd, 1901, UDM_SETRANGE32, 0, ani_btn_value_pages::kSpinMaximum);
    return TRUE;
}

void CAniBtnTrackPage::OnDrawingClicked(UINT nID)
{
    const int nDiscrete = nID == 1602 ? 1 : 0;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nTrackDiscrete = nDiscrete; });
}

// The count is the text's leading integer; a negative one gives 0.
void CAniBtnTrackPage::OnSamplesLeft()
{
    const int nSamples = std::max(0, _wtoi(GetItemText(1201).GetString()));
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.nTrackSamples = nSamples; });
    // Writing the count back shows what was really stored: "12abc" becomes 12, and "-5" or a text
    // without a leading number becomes 0.
    CString str;
    str.Format(u"%d", nSamples);
    SetDlgItemText(1201, str);
}
