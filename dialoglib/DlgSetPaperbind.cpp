/*
 * Edits a private copy of the binding record: SetData fills it before the window is made, the
 * controls change it, and GetData copies it out. An edit is taken over when the focus leaves it, a
 * combo box when an entry is chosen, and the entry list through its context menu. OnOK reads the
 * edits once more. Lengths are whole hundredths in the record and are divided by 100 for display.
 * The position decides which controls are enabled, and the list is rebuilt from the record after a
 * command or a new alignment.
 */
#include "dialoglib/DlgSetPaperbind.h"

#include <algorithm>
#include <cstring>

#include "dialoglib/DlgSetPaperBindText.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace dlg_set_paperbind {

// The six area edits need consecutive ids with top first and height last, because the message map
// covers them as one range.
constexpr int kTopEdit = 44050;
constexpr int kBottomEdit = 44051;
constexpr int kLeftEdit = 44052;
constexpr int kRightEdit = 44053;
constexpr int kWidthEdit = 44054;
constexpr int kHeightEdit = 44055;
constexpr int kLineTextEdit = 44056;
constexpr int kSideMarginEdit = 44057;
constexpr int kPageEdit = 44058;
constexpr int kPositionCombo = 44250;
constexpr int kAlignCombo = 44251;
constexpr int kPagesCombo = 44252;
constexpr int kEntryList = 44300;

constexpr UINT kIdsLengthFormat = 5001;
constexpr UINT kIdsFirstPosition = 5201;
constexpr UINT kIdsDescription = 5206;
constexpr UINT kIdsBlankLength = 5207;
constexpr UINT kIdsFirstAlign = 5208;
constexpr UINT kIdsLineBreak = 5212;
constexpr UINT kIdsFirstPages = 5221;
constexpr int kPositionCount = 5;
constexpr int kAlignCount = 4;
constexpr int kPagesCount = 4;
constexpr int kColumnWidth = 100;
constexpr int kHundredths = 100;
// Without the terminator, this is both the longest text and the index of the array's last unit.
constexpr int kLineTextChars = kPaperBindLineTextChars - 1;

constexpr int kAreaEdits[] = {kTopEdit, kBottomEdit, kLeftEdit, kRightEdit, kWidthEdit, kHeightEdit};

// The two area edits each position leaves out, by position code (none leaves all out).
struct PositionRule {
    int nFirst;
    int nSecond;
};
// The row number is the position code. Code 1 greys the bottom margin and the width, which leaves
// top, left, right and height to be typed.
constexpr PositionRule kDisabledByPosition[] = {
    {0, 0}, {kBottomEdit, kWidthEdit}, {kTopEdit, kWidthEdit}, {kRightEdit, kHeightEdit}, {kLeftEdit, kHeightEdit}};

CString Text(UINT nID)
{
    CString str;
    (void)str.LoadString(nID);
    return str;
}

const CDialogTemplate& PositionTemplate()
{
    // Built once and static, because the constructor passes a pointer to it to the base.
    static const CDialogTemplate t = [] {
        // A property page lives inside its sheet, hence the child and control styles.
        CDialogTemplate d(u"位置及大小", 290, 214, DS_SETFONT | DS_CONTROL | WS_CHILD);
        d.AddGroupBox(u"装订区边距", 0, 4, 4, 140, 64);
        const struct {
            LPCWSTR pszLabel;
            int nID;
        } kMargins[] = {{u"上(&U):", kTopEdit}, {u"下(&D):", kBottomEdit}, {u"左(&L):", kLeftEdit}, {u"右(&R):", kRightEdit}};
        // Rows are 12 units apart and the edits 11 high: the labels stand at 16, 28, 40 and 52,
        // and each edit starts 2 units higher.
        for (int n = 0; n < 4; ++n) {
            d.AddLabel(kMargins[n].pszLabel, 0, 10, 16 + 12 * n, 34, 10);
            d.AddEdit(static_cast<UINT>(kMargins[n].nID), 46, 14 + 12 * n, 92, 11);
        }
        d.AddGroupBox(u"装订区大小", 0, 148, 4, 138, 40);
        d.AddLabel(u"宽(&W):", 0, 154, 16, 34, 10);
        d.AddEdit(kWidthEdit, 190, 14, 90, 11);
        d.AddLabel(u"高(&H):", 0, 154, 28, 34, 10);
        d.AddEdit(kHeightEdit, 190, 26, 90, 11);
        d.AddGroupBox(u"装订线", 0, 4, 70, 282, 26);
        d.AddLabel(u"装订线上文字(&T):", 0, 10, 81, 80, 10);
        d.AddEdit(kLineTextEdit, 92, 79, 188, 12);
        d.AddGroupBox(u"装订区内容", 0, 4, 98, 282, 72);
        d.AddControl(u"SysListView32", u"", kEntryList, WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                     10, 108, 270, 58);
        d.AddGroupBox(u"其它", 0, 4, 172, 282, 38);
        d.AddLabel(u"装订区位置(&B)", 0, 10, 182, 60, 10);
        d.AddComboBox(kPositionCombo, 72, 180, 70, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddLabel(u"文本区对齐方式(&A)", 0, 148, 182, 80, 10);
        d.AddComboBox(kAlignCombo, 228, 180, 52, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
        // The side margin, the pages and the given page are kept but not shown.
        const size_t nFirstHidden = d.m_arrControls.size();
        d.AddLabel(u"左/右边距(&E)", 0, 10, 196, 60, 10);
        d.AddEdit(kSideMarginEdit, 72, 194, 70, 12);
        d.AddComboBox(kPagesCombo, 148, 194, 62, 80, CBS_DROPDOWNLIST | WS_VSCROLL);
        d.AddEdit(kPageEdit, 218, 194, 40, 12);
        d.AddLabel(u"页", 0, 262, 196, 16, 10);
        // Controls added after the mark lose their visible style but still exist, so the code that
        // fills and reads them works unchanged. A control that should be seen has to be added
        // before the mark.
        for (size_t n = nFirstHidden; n < d.m_arrControls.size(); ++n)
            d.m_arrControls[n].dwStyle &= ~WS_VISIBLE;
        return d;
    }();
    return t;
}

// Entries keep their code as item data; the one whose code is the record's is selected.
void FillCodes(HWND hCombo, UINT nFirstText, int nCount, int nSelected)
{
    for (int n = 0; n < nCount; ++n) {
        // The index the list returns is used for the item data and the selection, so a code stays
        // with its text even if the list sorts.
        const int nIndex = static_cast<int>(::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(nFirstText + n).GetString())));
        ::SendMessageW(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), n);
        // A code in the record outside the filled range selects nothing, and the record keeps it
        // until the user chooses an entry.
        if (n == nSelected)
            ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    }
}

// The chosen entry's code; -1 with none.
int ChosenCode(HWND hCombo)
{
    const LRESULT nIndex = ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
    if (nIndex < 0)
        return -1;
    return static_cast<int>(::SendMessageW(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
}

} // namespace dlg_set_paperbind

// The side margin is mapped as a range of one id so that it can share OnLengthLeft, which needs
// the id to find its field.
BEGIN_MESSAGE_MAP(CDlgSetPaperbind, CPropertyPage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, dlg_set_paperbind::kTopEdit, dlg_set_paperbind::kHeightEdit, OnLengthLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, dlg_set_paperbind::kSideMarginEdit, dlg_set_paperbind::kSideMarginEdit, OnLengthLeft)
    ON_EN_KILLFOCUS(dlg_set_paperbind::kPageEdit, OnPageLeft)
    ON_EN_KILLFOCUS(dlg_set_paperbind::kLineTextEdit, OnLineTextLeft)
    ON_CBN_SELCHANGE(dlg_set_paperbind::kPositionCombo, OnPositionChosen)
    ON_CBN_SELCHANGE(dlg_set_paperbind::kAlignCombo, OnAlignChosen)
    ON_CBN_SELCHANGE(dlg_set_paperbind::kPagesCombo, OnPagesChosen)
    ON_NOTIFY(NM_RCLICK, dlg_set_paperbind::kEntryList, OnListRightClick)
END_MESSAGE_MAP()

CDlgSetPaperbind::CDlgSetPaperbind()
    : CPropertyPage(&dlg_set_paperbind::PositionTemplate()), m_pRecord(std::make_unique<PAPERBIND_DATA>())
{
    m_nIDTemplate = IDD;
    // Until SetData brings a record, the page works on zeros.
    std::memset(m_pRecord.get(), 0, sizeof(PAPERBIND_DATA));
}

CDlgSetPaperbind::~CDlgSetPaperbind() = default;

void CDlgSetPaperbind::SetData(void* pEngine, const PAPERBIND_DATA* pRecord)
{
    m_pEngine = pEngine;
    // Without a record the earlier contents stay, though the engine pointer has already been
    // replaced.
    if (pRecord != nullptr)
        std::memcpy(m_pRecord.get(), pRecord, sizeof(PAPERBIND_DATA));
}

// Gives the record as last taken over: text still being typed gets in when its edit loses the
// focus or when OnOK runs.
void CDlgSetPaperbind::GetData(PAPERBIND_DATA* pRecord) const
{
    if (pRecord != nullptr)
        std::memcpy(pRecord, m_pRecord.get(), sizeof(PAPERBIND_DATA));
}

BOOL CDlgSetPaperbind::OnInitDialog()
{
    using namespace dlg_set_paperbind;
    CPropertyPage::OnInitDialog();
    PAPERBIND_DATA& r = *m_pRecord;
    // The result is used without a null test, so an id added to kAreaEdits also needs its case in
    // LengthTarget.
    for (int nID : kAreaEdits)
        ShowLength(nID, *LengthTarget(nID));
    ShowLength(kSideMarginEdit, r.sideMargin);
    // The text is shown up to its 0, so the last unit is forced to be one.
    r.lineText[kLineTextChars] = 0;
    ::SetDlgItemTextW(m_hWnd, kLineTextEdit, r.lineText);
    FillCodes(::GetDlgItem(m_hWnd, kPositionCombo), kIdsFirstPosition, kPositionCount, r.position);
    FillCodes(::GetDlgItem(m_hWnd, kAlignCombo), kIdsFirstAlign, kAlignCount, r.textAlign);
    FillCodes(::GetDlgItem(m_hWnd, kPagesCombo), kIdsFirstPages, kPagesCount, r.pages);
    ::SetDlgItemInt(m_hWnd, kPageEdit, static_cast<UINT>(r.page), /*bSigned=*/TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPageEdit), r.pages == kPaperBindGivenPage);
    // The list has to be attached before RefreshList, which does nothing while m_list has no
    // window, and the columns have to exist before the rows are given texts.
    m_list.SubclassDlgItem(kEntryList, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, Text(kIdsDescription), LVCFMT_LEFT, kColumnWidth);
    m_list.InsertColumn(1, Text(kIdsBlankLength), LVCFMT_LEFT, kColumnWidth);
    RefreshList();
    ApplyPositionRule();
    return TRUE;
}

void CDlgSetPaperbind::OnOK()
{
    using namespace dlg_set_paperbind;
    // A page that was not opened has no window to read, and its record stays as SetData left it.
    if (m_hWnd == nullptr)
        return;
    // Enter may arrive while an edit still has the focus, so what was typed last has not been
    // taken over yet. Greyed edits are read too and give back the values they show.
    for (int nID : kAreaEdits)
        OnLengthLeft(static_cast<UINT>(nID));
    OnLengthLeft(kSideMarginEdit);
    OnPageLeft();
    OnLineTextLeft();
}

// Links each length edit to its field in the record, so showing and taking share one mapping. The
// pointer goes straight into the record, and an id that is not a length gives null.
int* CDlgSetPaperbind::LengthTarget(int nID)
{
    using namespace dlg_set_paperbind;
    PAPERBIND_DATA& r = *m_pRecord;
    switch (nID) {
    case kTopEdit: return &r.areaMargins[kAreaTop];
    case kBottomEdit: return &r.areaMargins[kAreaBottom];
    case kLeftEdit: return &r.areaMargins[kAreaLeft];
    case kRightEdit: return &r.areaMargins[kAreaRight];
    case kWidthEdit: return &r.areaWidth;
    case kHeightEdit: return &r.areaHeight;
    case kSideMarginEdit: return &r.sideMargin;
    default: return nullptr;
    }
}

void CDlgSetPaperbind::ShowLength(int nID, int nValue)
{
    CString str;
    // Dividing by a double keeps the fraction: 1250 is passed to the format as 12.5.
    str.Format(dlg_set_paperbind::Text(dlg_set_paperbind::kIdsLengthFormat), nValue / double(dlg_set_paperbind::kHundredths));
    ::SetDlgItemTextW(m_hWnd, nID, str);
}

void CDlgSetPaperbind::TakeLength(int nID, int& nTarget)
{
    nTarget = GetDlgItemScaled(m_hWnd, nID, dlg_set_paperbind::kHundredths);
    // The stored value is written back, so the edit shows what was taken rather than what was
    // typed.
    ShowLength(nID, nTarget);
}

void CDlgSetPaperbind::OnLengthLeft(UINT nID)
{
    if (int* pTarget = LengthTarget(static_cast<int>(nID)))
        TakeLength(static_cast<int>(nID), *pTarget);
}

// A page number of 0 or less keeps the one before.
void CDlgSetPaperbind::OnPageLeft()
{
    BOOL bNumber = FALSE;
    const int nPage = static_cast<int>(::GetDlgItemInt(m_hWnd, dlg_set_paperbind::kPageEdit, &bNumber, /*bSigned=*/TRUE));
    // An empty edit or one without a number also keeps the earlier page, and the edit itself is
    // not corrected.
    if (bNumber && nPage > 0)
        m_pRecord->page = nPage;
}

void CDlgSetPaperbind::OnLineTextLeft()
{
    // The buffer is as long as the limit plus its terminator and starts as zeros, so the copy
    // below also clears the tail of a longer earlier text. A longer input is cut when it is read.
    WCHAR szText[dlg_set_paperbind::kLineTextChars + 1] = {};
    ::GetDlgItemTextW(m_hWnd, dlg_set_paperbind::kLineTextEdit, szText, dlg_set_paperbind::kLineTextChars + 1);
    std::memcpy(m_pRecord->lineText, szText, sizeof(szText));
}

void CDlgSetPaperbind::ApplyPositionRule()
{
    using namespace dlg_set_paperbind;
    const BYTE nPosition = m_pRecord->position;
    const BOOL bAny = nPosition != kPaperBindNone;
    // All edits are set first and two of them greyed afterwards, so a change from one position to
    // another enables the pair the old position had greyed.
    for (int nID : kAreaEdits)
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), bAny);
    ::EnableWindow(::GetDlgItem(m_hWnd, kLineTextEdit), bAny);
    ::EnableWindow(::GetDlgItem(m_hWnd, kEntryList), bAny);
    // The position is a byte from the record and may lie beyond the five rows; then the table is
    // not read and the edits stay enabled.
    if (!bAny || nPosition >= std::size(kDisabledByPosition))
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, kDisabledByPosition[nPosition].nFirst), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDisabledByPosition[nPosition].nSecond), FALSE);
}

void CDlgSetPaperbind::OnPositionChosen()
{
    const int nCode = dlg_set_paperbind::ChosenCode(::GetDlgItem(m_hWnd, dlg_set_paperbind::kPositionCombo));
    // With no entry chosen, the record keeps its position.
    if (nCode < 0)
        return;
    m_pRecord->position = static_cast<BYTE>(nCode);
    ApplyPositionRule();
}

void CDlgSetPaperbind::OnAlignChosen()
{
    const int nCode = dlg_set_paperbind::ChosenCode(::GetDlgItem(m_hWnd, dlg_set_paperbind::kAlignCombo));
    if (nCode < 0)
        return;
    m_pRecord->textAlign = static_cast<BYTE>(nCode);
    // The alignment decides how the blank lengths are written, so the rows are built again.
    RefreshList();
}

void CDlgSetPaperbind::OnPagesChosen()
{
    const int nCode = dlg_set_paperbind::ChosenCode(::GetDlgItem(m_hWnd, dlg_set_paperbind::kPagesCombo));
    if (nCode < 0)
        return;
    // The page edit is of use for one of the codes and is greyed for the others.
    m_pRecord->pages = static_cast<BYTE>(nCode);
    ::EnableWindow(::GetDlgItem(m_hWnd, dlg_set_paperbind::kPageEdit), m_pRecord->pages == kPaperBindGivenPage);
}

// A count the engine gave outside 0 .. 256 is read as the nearer end.
int CDlgSetPaperbind::ItemCount() const { return std::clamp(m_pRecord->itemCount, 0, kPaperBindMaxItems); }

void CDlgSetPaperbind::RefreshList()
{
    using namespace dlg_set_paperbind;
    // Nothing can be shown before OnInitDialog has attached the list.
    if (m_list.m_hWnd == nullptr)
        return;
    m_list.DeleteAllItems();
    // Distributed text shows the blanks without decimals: 1240 becomes 12.4 and is written as
    // "12". The stored value does not change.
    const CString strFormat = m_pRecord->textAlign == kPaperBindDistributed ? CString(u"%.0f") : Text(kIdsLengthFormat);
    // Row n shows entry n, which is why a selected row can be used directly as an index into the
    // record.
    for (int n = 0; n < ItemCount(); ++n) {
        PAPERBIND_ITEM& item = m_pRecord->items[n];
        // This changes the record itself, not just the display: flag bits other than the line
        // break are gone from what GetData returns.
        item.flags &= kPaperBindLineBreak;
        item.text[kPaperBindItemTextChars - 1] = 0;
        if ((item.flags & kPaperBindLineBreak) != 0) {
            m_list.InsertItem(n, Text(kIdsLineBreak));
            m_list.SetItemText(n, 1, u"");
            continue;
        }
        CString strLength;
        strLength.Format(strFormat, item.blankLength / double(kHundredths));
        m_list.InsertItem(n, item.text);
        m_list.SetItemText(n, 1, strLength);
    }
}

int CDlgSetPaperbind::SelectedEntry() const
{
    if (m_list.m_hWnd == nullptr)
        return -1;
    const int nSelected = m_list.GetNextItem(-1, LVNI_SELECTED);
    // The list's -1 for no selection passes through, and a row beyond the entries is turned into
    // -1 as well.
    return nSelected < ItemCount() ? nSelected : -1;
}

HMENU CDlgSetPaperbind::MakeContextMenu(int nSelected) const
{
    // The commands hang under one entry with an empty title because TrackPopupMenu needs a popup
    // menu, which is fetched as submenu 0.
    static const MenuTemplateItem kItems[] = {
        {MF_POPUP, 0, u""},
        {MF_STRING, kCmdInsert, u"插入..."},
        {MF_STRING, kCmdInsertLineBreak, u"插入换行(&N)"},
        {MF_STRING, kCmdModify, u"修改..."},
        {MF_STRING, kCmdDelete, u"删除"},
        {MF_STRING, kCmdMoveUp, u"上移"},
        {MF_STRING | MF_END, kCmdMoveDown, u"下移"},
    };
    const HMENU hMenu = LumoraCreateMenuFromTemplate(kItems, std::size(kItems));
    const HMENU hPopup = ::GetSubMenu(hMenu, 0);
    // Without a selected row the two insert commands remain. The first row loses "move up"; the
    // last keeps "move down", which SwapEntries then ignores. The caller owns the returned menu.
    if (nSelected < 0) {
        for (UINT nCommand : {kCmdDelete, kCmdModify, kCmdMoveDown, kCmdMoveUp})
            ::RemoveMenu(hPopup, nCommand, MF_BYCOMMAND);
    } else if (nSelected == 0) {
        ::RemoveMenu(hPopup, kCmdMoveUp, MF_BYCOMMAND);
    }
    return hMenu;
}

void CDlgSetPaperbind::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 1;
    const int nSelected = SelectedEntry();
    // The menu of the previous right click is freed before the member takes the new one, so the
    // last menu lives on until the next click.
    m_contextMenu.DestroyMenu();
    m_contextMenu.Attach(MakeContextMenu(nSelected));
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    // The menu runs its own message loop, during which the page may be destroyed. The handle is
    // copied beforehand so that the test below does not have to read a member.
    const HWND hWnd = m_hWnd;
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(::GetSubMenu(m_contextMenu, 0),
                                                             TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0,
                                                             hWnd, nullptr));
    // The chosen command comes back as the return value; 0 means the menu was dismissed.
    if (nCommand != 0 && ::IsWindow(hWnd))
        RunListCommand(nCommand, nSelected);
}

void CDlgSetPaperbind::InsertEntry(int nAt, const PAPERBIND_ITEM& item)
{
    const int nCount = ItemCount();
    // Checked before anything moves, since the shift needs one free place behind the last entry.
    if (nCount >= kPaperBindMaxItems)
        return;
    // An index of -1, meaning no selected row, appends the entry. Otherwise it goes in before the
    // selected one.
    if (nAt < 0 || nAt > nCount)
        nAt = nCount;
    PAPERBIND_ITEM* pItems = m_pRecord->items;
    // With 3 entries and nAt 1, entries 1 and 2 move to 2 and 3, place 1 takes the new one and the
    // count becomes 4. The ranges overlap, hence memmove.
    std::memmove(pItems + nAt + 1, pItems + nAt, static_cast<size_t>(nCount - nAt) * sizeof(PAPERBIND_ITEM));
    pItems[nAt] = item;
    m_pRecord->itemCount = nCount + 1;
}

void CDlgSetPaperbind::RemoveEntry(int nAt)
{
    const int nCount = ItemCount();
    if (nAt < 0 || nAt >= nCount)
        return;
    PAPERBIND_ITEM* pItems = m_pRecord->items;
    // With 4 entries and nAt 1, the 2 behind it move down by one; place 3 is then cleared so that
    // no second copy of the last entry stays in the record.
    std::memmove(pItems + nAt, pItems + nAt + 1, static_cast<size_t>(nCount - nAt - 1) * sizeof(PAPERBIND_ITEM));
    std::memset(pItems + nCount - 1, 0, sizeof(PAPERBIND_ITEM));
    m_pRecord->itemCount = nCount - 1;
}

void CDlgSetPaperbind::SwapEntries(int nFirst, int nSecond)
{
    const int nCount = ItemCount();
    // Moving the first entry up asks for index -1 and moving the last one down asks for the count;
    // both end here without a change.
    if (nFirst < 0 || nSecond < 0 || nFirst >= nCount || nSecond >= nCount)
        return;
    std::swap(m_pRecord->items[nFirst], m_pRecord->items[nSecond]);
}

void CDlgSetPaperbind::RunListCommand(UINT nCommand, int nSelected)
{
    // The index was taken before the menu ran, so it is checked against the count again; one that
    // no longer fits counts as no selection.
    if (nSelected >= ItemCount())
        nSelected = -1;
    PAPERBIND_ITEM item;
    // A new entry starts empty, with no text, no blank and no flags.
    std::memset(&item, 0, sizeof(item));
    switch (nCommand) {
    case kCmdInsert: {
        // A full list is noticed before the dialog opens, so nothing is typed in vain.
        if (ItemCount() >= kPaperBindMaxItems)
            break;
        CDlgSetPaperBindText dlg(item, this);
        if (dlg.DoModal() == IDOK)
            InsertEntry(nSelected, dlg.m_item);
        break;
    }
    case kCmdInsertLineBreak:
        item.flags = kPaperBindLineBreak;
        InsertEntry(nSelected, item);
        break;
    case kCmdModify: {
        if (nSelected < 0)
            break;
        // The dialog works on its own copy, so the entry changes on OK and stays as it was on
        // cancel.
        CDlgSetPaperBindText dlg(m_pRecord->items[nSelected], this);
        if (dlg.DoModal() == IDOK)
            m_pRecord->items[nSelected] = dlg.m_item;
        break;
    }
    case kCmdDelete: RemoveEntry(nSelected); break;
    case kCmdMoveUp: SwapEntries(nSelected, nSelected - 1); break;
    case kCmdMoveDown: SwapEntries(nSelected, nSelected + 1); break;
    default: return;
    }
    // The rows are rebuilt even if a dialog was cancelled, and the selection goes with the old
    // rows: moving an entry twice means selecting it again.
    RefreshList();
}
