/*
 * Edits a paragraph's tab stops on a private TABSTOPLIST copy, which goes back to the caller when
 * the sheet closes with OK. OnSet relies on ascending positions, in hundredths of a millimetre,
 * with an end mark after the last stop unless the array is full. Apart from OnKindClicked, the
 * handlers change m_list, m_nCurrent or m_arrCleared first, then call ShowPage or ShowDefault to
 * rewrite the controls from them. RunTabStopSheet has to load the page before the dialog opens,
 * because OnInitDialog displays whatever list it finds.
 */
#include "textdialogs/ParaTabStopPage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "textdialogs/FormatDialogIds.h"

namespace tab_stop_page {
namespace {

constexpr int kButtonsPerGroup = 5;
constexpr double kHundredthsPerMm = 100.0;

// The position of a text in these two arrays is the code stored in byKind or byLeader, so
// reordering them changes the meaning of saved stops.
const LPCWSTR kKindTexts[] = {u"左对齐(&L)", u"居中(&C)", u"右对齐(&R)", u"小数点对齐(&D)", u"竖线对齐(&B)"};
const LPCWSTR kLeaderTexts[] = {u"&1 无", u"&2 .....", u"&3 -----", u"&4 _____", u"&5 ……"};

const CDialogTemplate& TabStopTemplate()
{
    // Built at the first call and kept for the program's life, because the registration below and
    // the page's base class are given its address or a reference to it.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"制表位", 250, 190, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"制表位位置(&T)", IDC_STATIC, 7, 7, 90, 9);
        d.AddComboBox(IDC_TAB_POSITION, 7, 18, 90, 90, CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"默认制表位(&F)", IDC_STATIC, 110, 7, 70, 9);
        d.AddEdit(IDC_TAB_DEFAULT, 110, 18, 70, 13);
        // UDS_AUTOBUDDY attaches the spin to the control created just before it, so it has to
        // follow the edit. Without UDS_SETBUDDYINT the number is written by ShowDefault.
        d.AddSpin(IDC_TAB_DEFAULT_SPIN, -1, -1, 0, 0, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS);
        d.AddLabel(u"要清除的制表位：", IDC_STATIC, 110, 38, 130, 9);
        d.AddEdit(IDC_TAB_CLEARED, 110, 49, 130, 36, ES_MULTILINE | ES_READONLY | WS_VSCROLL);
        d.AddGroupBox(u"对齐方式", IDC_STATIC, 7, 112, 115, 50);
        // Two columns, filled row by row: button 3 lands at x = 12 + 55 = 67 and y = 122 + 12 =
        // 134. The ids have to be consecutive, since FirstChecked and OnKindClicked turn them back
        // into codes.
        for (int i = 0; i < kButtonsPerGroup; ++i)
            d.AddRadioButton(kKindTexts[i], IDC_TAB_KIND_FIRST + i, 12 + (i % 2) * 55, 122 + (i / 2) * 12, 55, 10,
                             i == 0);
        d.AddGroupBox(u"前导符", IDC_STATIC, 128, 112, 115, 50);
        for (int i = 0; i < kButtonsPerGroup; ++i)
            d.AddRadioButton(kLeaderTexts[i], IDC_TAB_LEADER_FIRST + i, 133 + (i % 2) * 55, 122 + (i / 2) * 12, 55, 10,
                             i == 0);
        d.AddPushButton(u"设置(&S)", IDC_TAB_SET, 7, 168, 60, 14);
        d.AddPushButton(u"清除(&E)", IDC_TAB_CLEAR, 74, 168, 60, 14);
        d.AddPushButton(u"全部清除(&A)", IDC_TAB_CLEAR_ALL, 141, 168, 60, 14);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PARA_TAB_STOP_PAGE, &TabStopTemplate());
    return true;
}();

// Millimetres as text to hundredths of a millimetre, to the nearest; text that is no number
// reads as 0.
int ReadHundredthsMm(const CString& str)
{
    LPCWSTR pszEnd = nullptr;
    const double d = std::round(WcsToDoubleDecimal(str, &pszEnd) * kHundredthsPerMm);
    // NaN, infinities and magnitudes an int may not hold become 0 before the cast, which would be
    // undefined for them. An input of 12.34 gives 1234.
    if (!std::isfinite(d) || std::fabs(d) >= 2147483647.0)
        return 0;
    return static_cast<int>(d);
}

constexpr TABSTOPENTRY kEndEntry = {0, 0, 0, kTabStopEnd};

} // namespace
} // namespace tab_stop_page

BEGIN_MESSAGE_MAP(CParaTabStopPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_TAB_POSITION, OnStopChosen)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TAB_KIND_FIRST, IDC_TAB_LEADER_FIRST + 4, OnKindClicked)
    ON_EN_KILLFOCUS(IDC_TAB_DEFAULT, OnDefaultLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TAB_DEFAULT_SPIN, OnDefaultSpin)
    ON_BN_CLICKED(IDC_TAB_SET, OnSet)
    ON_BN_CLICKED(IDC_TAB_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_TAB_CLEAR_ALL, OnClearAll)
END_MESSAGE_MAP()

CParaTabStopPage::CParaTabStopPage() : CPropertyPage(&tab_stop_page::TabStopTemplate())
{
    (void)tab_stop_page::g_bRegistered;
    m_nIDTemplate = IDD_PARA_TAB_STOP_PAGE;
    // The first mark makes the list empty; the last one makes IsFull false, as it looks at the
    // final entry alone.
    m_list.arrStops[0].nPosition = kTabStopEnd;
    m_list.arrStops[kTabStopCapacity - 1].nPosition = kTabStopEnd;
}

int CParaTabStopPage::GetStopCount() const
{
    int n = 0;
    // A full list has no end mark, so the capacity check has to come first to stop the scan inside
    // the array.
    while (n < kTabStopCapacity && m_list.arrStops[n].nPosition != kTabStopEnd)
        ++n;
    return n;
}

BOOL CParaTabStopPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowPage();
    ShowDefault();
    return TRUE;
}

void CParaTabStopPage::ShowPage()
{
    // This ends the -1 state. On an empty list entry 0 is the end mark, and its kind and leader
    // feed the radio buttons.
    if (m_nCurrent < 0)
        m_nCurrent = 0;
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TAB_POSITION));
    pList->ResetContent();
    const CString strItemFormat = LoadText(IDS_FORMAT_HUNDREDTHS_MM);
    const int nCount = GetStopCount();
    for (int i = 0; i < nCount; ++i) {
        CString str;
        str.Format(strItemFormat, m_list.arrStops[i].nPosition / tab_stop_page::kHundredthsPerMm);
        const int nItem = pList->AddString(str);
        // The item carries its array index, which OnStopChosen reads back instead of relying on
        // the item's place in the box.
        pList->SetItemData(nItem, static_cast<DWORD_PTR>(i));
        if (i == m_nCurrent)
            pList->SetCurSel(nItem);
    }
    const TABSTOPENTRY& current = m_list.arrStops[m_nCurrent];
    // Codes above 4 select the fifth button, so the checked id stays inside the group; the stored
    // byte is not altered.
    const int nKind = std::min<int>(current.byKind, 4);
    const int nLeader = std::min<int>(current.byLeader, 4);
    CheckRadioButton(IDC_TAB_KIND_FIRST, IDC_TAB_KIND_FIRST + 4, IDC_TAB_KIND_FIRST + nKind);
    CheckRadioButton(IDC_TAB_LEADER_FIRST, IDC_TAB_LEADER_FIRST + 4, IDC_TAB_LEADER_FIRST + nLeader);
    const CString strUnit = LoadText(IDS_FORMAT_UNIT_MM);
    CString strCleared;
    for (int nPosition : m_arrCleared) {
        CString str;
        // A cleared position of 1250 is listed as 12.50, followed by the unit and a semicolon.
        str.Format(u"%.2f ", nPosition / tab_stop_page::kHundredthsPerMm);
        strCleared += str + strUnit + u"; ";
    }
    SetDlgItemText(IDC_TAB_CLEARED, strCleared);
}

void CParaTabStopPage::ShowDefault()
{
    CString str;
    str.Format(u"%6.2f", m_list.nDefault / tab_stop_page::kHundredthsPerMm);
    SetDlgItemText(IDC_TAB_DEFAULT, str + u" 毫米");
}

void CParaTabStopPage::AddCleared(int nPosition)
{
    // The binary search needs the vector sorted, and inserting at the found place keeps it so. A
    // position cleared twice is listed once.
    const auto it = std::lower_bound(m_arrCleared.begin(), m_arrCleared.end(), nPosition);
    if (it == m_arrCleared.end() || *it != nPosition)
        m_arrCleared.insert(it, nPosition);
}

int CParaTabStopPage::FirstChecked(UINT nFirstId) const
{
    for (int i = 0; i < tab_stop_page::kButtonsPerGroup; ++i)
        if (IsDlgButtonChecked(static_cast<int>(nFirstId) + i) == BST_CHECKED)
            return i;
    return 0;
}

void CParaTabStopPage::OnStopChosen()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_TAB_POSITION));
    const int nItem = pList->GetCurSel();
    if (nItem < 0)
        return;
    const int nEntry = static_cast<int>(pList->GetItemData(nItem));
    if (nEntry >= 0 && nEntry < kTabStopCapacity)
        m_nCurrent = nEntry;
    ShowPage();
}

void CParaTabStopPage::OnKindClicked(UINT nID)
{
    if (m_nCurrent < 0)
        return;
    TABSTOPENTRY& current = m_list.arrStops[m_nCurrent];
    // One message range covers both groups, so the id decides which byte to write. This needs the
    // alignment ids to lie below the leader ids. The change applies to the current stop at once,
    // without the set button.
    if (nID < IDC_TAB_LEADER_FIRST)
        current.byKind = static_cast<BYTE>(nID - IDC_TAB_KIND_FIRST);
    else
        current.byLeader = static_cast<BYTE>(nID - IDC_TAB_LEADER_FIRST);
}

void CParaTabStopPage::OnDefaultLeft()
{
    CString str;
    GetDlgItemText(IDC_TAB_DEFAULT, str);
    // Rewriting the box afterwards shows the value as it was understood, so text without a number
    // turns into 0.00.
    m_list.nDefault = tab_stop_page::ReadHundredthsMm(str);
    ShowDefault();
}

void CParaTabStopPage::OnDefaultSpin(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNotify);
    // The page steps the value itself.
    *pResult = 1;
    if (pUpDown == nullptr || pUpDown->iDelta == 0)
        return;
    // The wider type keeps a typed default near the int limit from overflowing when the step is
    // added.
    long long nValue = m_list.nDefault;
    if (pUpDown->iDelta > 0) {
        nValue += kDefaultStep;
        // Stepping up past the top wraps to 0, and stepping down from 0 gives 1000000 - 50 =
        // 999950.
        if (nValue >= kDefaultWrap)
            nValue = 0;
    } else {
        nValue -= kDefaultStep;
        if (nValue < 0)
            nValue = kDefaultWrap - kDefaultStep;
    }
    // Drops the remainder so that arrows land on half millimetres: 740 stepped up is 790, stored
    // as 750. The size of iDelta does not matter, just its sign.
    m_list.nDefault = static_cast<int>(nValue - nValue % kDefaultStep);
    ShowDefault();
}

void CParaTabStopPage::OnSet()
{
    if (IsFull())
        return;
    CString str;
    GetDlgItemText(IDC_TAB_POSITION, str);
    const int nPosition = tab_stop_page::ReadHundredthsMm(str);
    const int nCount = GetStopCount();
    int nAt = 0;
    // Finds the first stop not below the new position, which is either a duplicate, left
    // untouched, or the place to insert.
    while (nAt < nCount && m_list.arrStops[nAt].nPosition < nPosition)
        ++nAt;
    if (nAt < nCount && m_list.arrStops[nAt].nPosition == nPosition)
        return;
    // The stops behind and the end mark move one entry back.
    const int nMoved = std::min(nCount + 1, kTabStopCapacity - 1) - nAt;
    // With three stops and nAt = 1, entries 1 to 3 move, the end mark among them. When one place
    // is left, the count is capped so the end mark is overwritten and the list becomes full.
    if (nMoved > 0)
        std::memmove(&m_list.arrStops[nAt + 1], &m_list.arrStops[nAt], static_cast<size_t>(nMoved) * sizeof(TABSTOPENTRY));
    TABSTOPENTRY& stop = m_list.arrStops[nAt];
    stop.byKind = static_cast<BYTE>(FirstChecked(IDC_TAB_KIND_FIRST));
    stop.byLeader = static_cast<BYTE>(FirstChecked(IDC_TAB_LEADER_FIRST));
    stop.wReserved = 0;
    stop.nPosition = nPosition;
    m_nCurrent = nAt;
    ShowPage();
}

void CParaTabStopPage::RemoveStop(int nIndex)
{
    const int nCount = GetStopCount();
    // The end mark moves down with the stops behind: removing index 1 of three copies entries 2
    // and 3.
    const int nLast = std::min(nCount, kTabStopCapacity - 1);
    if (nLast > nIndex)
        std::memmove(&m_list.arrStops[nIndex], &m_list.arrStops[nIndex + 1],
                     static_cast<size_t>(nLast - nIndex) * sizeof(TABSTOPENTRY));
    // A full list had no end mark to move down, so the freed last entry has to receive one.
    if (nCount == kTabStopCapacity)
        m_list.arrStops[kTabStopCapacity - 1] = tab_stop_page::kEndEntry;
}

void CParaTabStopPage::OnClear()
{
    const int nCount = GetStopCount();
    if (nCount == 0 || m_nCurrent < 0 || m_nCurrent >= nCount)
        return;
    const int nRemoved = m_nCurrent;
    // The position has to be recorded first, because RemoveStop overwrites the entry.
    AddCleared(m_list.arrStops[nRemoved].nPosition);
    RemoveStop(nRemoved);
    const BOOL bBackToFirst = nRemoved == 0 || nRemoved == kTabStopCapacity - 1 || nRemoved == nCount - 1;
    // Keeping the index selects the stop that moved into the gap. After the last stop is removed
    // that index would be the end mark, so the selection returns to the first.
    m_nCurrent = bBackToFirst ? 0 : nRemoved;
    ShowPage();
}

void CParaTabStopPage::OnClearAll()
{
    m_nCurrent = 0;
    // Counted before the loop, since the first end mark written would already make the count 0.
    const int nCount = GetStopCount();
    for (int i = 0; i < nCount; ++i) {
        AddCleared(m_list.arrStops[i].nPosition);
        m_list.arrStops[i] = tab_stop_page::kEndEntry;
    }
    ShowPage();
}

int ShowTabStopSheet(TABSTOPLIST* pList)
{
    CString strCaption;
    strCaption.LoadString(IDS_TAB_SHEET_CAPTION);
    CParaTabStopPage page;
    return RunTabStopSheet(pList, strCaption, page);
}

int RunTabStopSheet(TABSTOPLIST* pList, const CString& strCaption, CParaTabStopPage& page)
{
    if (pList == nullptr)
        return 0;
    CPropertySheet sheet(strCaption);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    page.m_dwFlags &= ~PSP_HASHELP;
    page.SetTabStops(*pList);
    sheet.AddPage(&page);
    // Any result but OK leaves the caller's list as it was and returns 0.
    if (sheet.DoModal() != IDOK)
        return 0;
    *pList = page.GetTabStops();
    return 1;
}
