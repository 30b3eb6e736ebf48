/*
 * Edits a dictionary kept behind the function table that KrvDlgPinYinEntries returns. The list is
 * virtual: it holds a row count, and OnGetDispInfo fetches the text of a row when it is drawn.
 * Add, Modify and Delete change the dictionary first, then set the row count again where it
 * changed and select a row, which also forces a redraw. The character edit and the list follow
 * each other: typing selects a reading of the character and a click fills both edits, while the
 * focus test in OnCharChanged keeps one from setting off the other. OnOK hands the edits back
 * through the linked pointers, whether or not they were added.
 */
#include "dialoglib/DlgPinYinManage.h"

#include <algorithm>
#include <iterator>

#include "app/ButtonST.h"
#include "dialoglib/HostServices.h"
#include "platform/base/CodePage.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/WinUser.h"
#include "text/PinYinDictionary.h"

namespace dlg_pinyin_manage {

constexpr int kList = 44300;
constexpr int kCharEdit = 44050;
constexpr int kPinYinEdit = 44051;
constexpr int kAddButton = 44125, kModifyButton = 44126, kDeleteButton = 44127;
constexpr int kFontPoints = 160;  // tenths of a point
constexpr int kCharUnits = 2;
constexpr int kCharColumnWidth = 40, kPinYinColumnWidth = 80;
constexpr UINT IDS_FILL_IN_CHAR = 5441;
constexpr UINT IDS_FILL_IN_PINYIN = 5442;
constexpr UINT kCodePageGb = 936;

// The button ids and the letters they insert: the third tone is the caron its caption shows.
struct Vowel {
    int nID;
    WCHAR wLetter;
};
// Ids 44125 to 44127 are left out because they are Add, Modify and Delete, so the message map
// needs two ranges for OnVowel. The table has 25 entries before that gap and 5 after it, 30 in
// all, and the assertion below ties this to the size of m_arrVowels.
constexpr Vowel kVowels[] = {
    {44100, 0x0101}, {44101, 0x00E1}, {44102, 0x01CE}, {44103, 0x00E0}, {44104, 0x014D}, {44105, 0x00F3},
    {44106, 0x01D2}, {44107, 0x00F2}, {44108, 0x0113}, {44109, 0x00E9}, {44110, 0x011B}, {44111, 0x00E8},
    {44112, 0x012B}, {44113, 0x00ED}, {44114, 0x01D0}, {44115, 0x00EC}, {44116, 0x016B}, {44117, 0x00FA},
    {44118, 0x01D4}, {44119, 0x00F9}, {44120, 0x01D6}, {44121, 0x01D8}, {44122, 0x01DA}, {44123, 0x01DC},
    {44124, 0x00FC}, {44128, 0x0251}, {44129, u'o'},  {44130, u'e'},  {44131, u'i'},  {44132, u'u'},
};
static_assert(std::size(kVowels) == CDlgPinYinManage::kVowelButtons);

WCHAR VowelLetter(UINT nID)
{
    for (const Vowel& vowel : kVowels)
        if (static_cast<UINT>(vowel.nID) == nID)
            return vowel.wLetter;
    // An id outside the table gives 0, which OnVowel would turn into an empty string.
    return 0;
}

// The character's bytes in the ANSI code page; 0 for an empty text.
WORD AnsiBytes(const CString& strChar)
{
    if (strChar.IsEmpty())
        return 0;
    // One unit is converted without a terminator, so the zeroed buffer supplies the second byte of
    // a single-byte character: "A" gives 0x0041.
    char szBytes[4] = {};
    (void)::WideCharToMultiByte(kCodePageGb, 0, strChar.GetString(), 1, szBytes, sizeof(szBytes), nullptr, nullptr);
    // The first byte goes into the low half. "中" is D6 D0 in this code page and becomes 0xD0D6, so
    // masking with 0xFF yields the lead byte D6.
    return static_cast<WORD>(static_cast<BYTE>(szBytes[0]) | (static_cast<BYTE>(szBytes[1]) << 8));
}

} // namespace dlg_pinyin_manage

// The ids are written out as numbers here and must be kept equal to the constants above.
BEGIN_MESSAGE_MAP(CDlgPinYinManage, CDialog)
    ON_NOTIFY(LVN_GETDISPINFO, 44300, OnGetDispInfo)
    ON_NOTIFY(NM_CLICK, 44300, OnItemClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 44100, 44124, OnVowel)
    ON_CONTROL_RANGE(BN_CLICKED, 44128, 44132, OnVowel)
    ON_EN_CHANGE(44050, OnCharChanged)
    ON_BN_CLICKED(44125, OnAdd)
    ON_BN_CLICKED(44126, OnModify)
    ON_BN_CLICKED(44127, OnDelete)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgPinYinManage::CDlgPinYinManage() : CDialog(IDD) {}

// Defaulted here because the header only declares CButtonST, and unique_ptr needs the complete
// type to delete it.
CDlgPinYinManage::~CDlgPinYinManage() = default;

BOOL CDlgPinYinManage::OnInitDialog()
{
    using namespace dlg_pinyin_manage;
    // The base call comes first, then the focus moves to the list before any text is set. Setting
    // a text raises EN_CHANGE, and OnCharChanged ignores it while the focus is elsewhere.
    CDialog::OnInitDialog();
    ::SetFocus(::GetDlgItem(m_hWnd, kList));
    ShowMode();
    SendDlgItemMessage(kCharEdit, EM_LIMITTEXT, kCharUnits, 0);
    SendDlgItemMessage(kPinYinEdit, EM_LIMITTEXT, kPinYinMaxLength, 0);
    if (m_pChar != nullptr)
        SetDlgItemText(kCharEdit, CString(m_pChar, 1));
    if (m_pPinYin != nullptr) {
        // The copy takes at most kPinYinMaxLength units into a zeroed buffer, so the text ends in
        // 0 even if the caller's buffer is full to that length.
        WCHAR szPinYin[kPinYinUnits] = {};
        std::copy_n(m_pPinYin, kPinYinMaxLength, szPinYin);
        SetDlgItemText(kPinYinEdit, CString(szPinYin));
    }
    (void)m_font.CreatePointFont(kFontPoints, u"宋体");
    // One font serves the reading edit, the vowel buttons and the list, so it has to exist before
    // the loop below and before SetUpList.
    const auto hFont = reinterpret_cast<WPARAM>(m_font.GetSafeHandle());
    SendDlgItemMessage(kPinYinEdit, WM_SETFONT, hFont, TRUE);
    for (size_t i = 0; i < std::size(kVowels); ++i) {
        // The array owns the button objects, which keeps them alive as long as the dialog object
        // while their windows are subclassed.
        m_arrVowels[i] = std::make_unique<CButtonST>();
        if (m_arrVowels[i]->SubclassDlgItem(static_cast<UINT>(kVowels[i].nID), this))
            m_arrVowels[i]->SendMessage(WM_SETFONT, hFont, TRUE);
    }
    SetUpList();
    // FALSE tells the dialog manager that the focus was already set; TRUE would move it to the
    // first control.
    return FALSE;
}

// Takes away what the mode does not allow and leaves the template's state otherwise, so it fits a
// single call at start and cannot switch from one mode to another.
void CDlgPinYinManage::ShowMode()
{
    using namespace dlg_pinyin_manage;
    auto show = [&](int nID, bool bShow) { ::ShowWindow(::GetDlgItem(m_hWnd, nID), bShow ? SW_SHOW : SW_HIDE); };
    auto enable = [&](int nID, bool bEnable) { ::EnableWindow(::GetDlgItem(m_hWnd, nID), bEnable ? TRUE : FALSE); };
    if (m_nMode == 1) {
        show(kAddButton, false);
        show(kDeleteButton, false);
        // With the list disabled a row cannot be clicked, so the selection OnModify needs comes
        // from typing a character, through OnCharChanged.
        enable(kList, false);
    } else if (m_nMode == 2) {
        show(kModifyButton, false);
        show(kDeleteButton, false);
        enable(kList, false);
        // The character stays the one OnInitDialog put there; what remains to be typed is its
        // reading.
        enable(kCharEdit, false);
    }
}

void CDlgPinYinManage::SetUpList()
{
    using namespace dlg_pinyin_manage;
    // The extended style is sent with a mask of 0, which replaces the whole set of extended styles
    // instead of adding to it. The row count at the end is what makes the virtual list start
    // asking for texts.
    const HWND hList = ::GetDlgItem(m_hWnd, kList);
    ::SendMessageW(hList, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
    ::SendMessageW(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    const int arrWidths[] = {kCharColumnWidth, kPinYinColumnWidth};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = arrWidths[i];
        column.iSubItem = i;
        ::SendMessageW(hList, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    ::SendMessageW(hList, LVM_SETITEMCOUNT, static_cast<WPARAM>(KrvDlgPinYinEntries().pfnGetItemCount()), 0);
}

void CDlgPinYinManage::OnDestroy()
{
    m_font.DeleteObject();
    CDialog::OnDestroy();
}

CString CDlgPinYinManage::ItemText(int nID) const
{
    CString str;
    GetDlgItemText(nID, str);
    return str;
}

void CDlgPinYinManage::OnGetDispInfo(NMHDR* pNotify, LRESULT* pResult)
{
    // The cast holds because the message map ties this handler to LVN_GETDISPINFO, whose structure
    // begins with the NMHDR.
    auto* pInfo = reinterpret_cast<NMLVDISPINFOW*>(pNotify);
    *pResult = 0;
    LVITEMW& item = pInfo->item;
    // The list may ask for other things than text, and without a buffer of at least one unit there
    // is nowhere to write.
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    std::fill_n(item.pszText, item.cchTextMax, WCHAR{0});
    const PinYinInterface& entries = KrvDlgPinYinEntries();
    if (item.iSubItem == 0) {
        WCHAR wChar = 0;
        (void)entries.pfnGetItemData(item.iItem, &wChar, nullptr, 0);
        // With room for one unit the terminator takes it, and the character is dropped.
        item.pszText[0] = item.cchTextMax > 1 ? wChar : WCHAR{0};
    } else {
        (void)entries.pfnGetItemData(item.iItem, nullptr, item.pszText, item.cchTextMax);
        // The last unit is set to 0 after the call, so a reading that fills the buffer still ends
        // inside it.
        item.pszText[item.cchTextMax - 1] = 0;
    }
}

int CDlgPinYinManage::SelectedItem() const
{
    // The search starts before the first row; -1 comes back when no row is selected, and callers
    // test for that.
    return static_cast<int>(SendDlgItemMessage(dlg_pinyin_manage::kList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Callers pass an index of 0 or more, because LVM_SETITEMSTATE takes -1 to mean every row. The
// redraw at the end makes the list ask for its texts again, which is how an added, changed or
// deleted entry shows up.
void CDlgPinYinManage::SelectItem(int nItem)
{
    using namespace dlg_pinyin_manage;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessage(kList, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    SendDlgItemMessage(kList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), FALSE);
    ::InvalidateRect(::GetDlgItem(m_hWnd, kList), nullptr, TRUE);
}

void CDlgPinYinManage::OnItemClicked(NMHDR*, LRESULT* pResult)
{
    using namespace dlg_pinyin_manage;
    *pResult = 0;
    const int nItem = SelectedItem();
    // A click on the empty part of the list leaves both edits as they are.
    if (nItem < 0)
        return;
    WCHAR szChar[kCharUnits + 1] = {};
    WCHAR szPinYin[kPinYinUnits] = {};
    // The length is the buffer's, its terminating 0 included, so a reading of the most units
    // comes whole.
    (void)KrvDlgPinYinEntries().pfnGetItemData(nItem, szChar, szPinYin, kPinYinUnits);
    szPinYin[kPinYinMaxLength] = 0;
    const HWND hChar = ::GetDlgItem(m_hWnd, kCharEdit), hPinYin = ::GetDlgItem(m_hWnd, kPinYinEdit);
    // Each edit is set only when its text differs, which avoids needless change messages. The
    // caret then goes behind the text, so that typing continues there.
    if (ItemText(kCharEdit) != CString(szChar)) {
        ::SetWindowTextW(hChar, szChar);
        ::SendMessageW(hChar, EM_SETSEL, 1, 1);
    }
    if (ItemText(kPinYinEdit) != CString(szPinYin)) {
        ::SetWindowTextW(hPinYin, szPinYin);
        const int nEnd = CString(szPinYin).GetLength();
        ::SendMessageW(hPinYin, EM_SETSEL, static_cast<WPARAM>(nEnd), nEnd);
    }
}

void CDlgPinYinManage::OnVowel(UINT nID)
{
    // The focus goes back to the edit because the click gave it to the button. The letter then
    // replaces the selection or goes in at the caret, and the TRUE makes it undoable.
    const HWND hPinYin = ::GetDlgItem(m_hWnd, dlg_pinyin_manage::kPinYinEdit);
    ::SetFocus(hPinYin);
    const WCHAR szLetter[] = {dlg_pinyin_manage::VowelLetter(nID), 0};
    ::SendMessageW(hPinYin, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(szLetter));
}

bool CDlgPinYinManage::IsAccepted(const CString& strChar) const
{
    // An empty text gives 0 and is refused without asking the dictionary, which is asked about the
    // lead byte alone.
    const WORD wBytes = dlg_pinyin_manage::AnsiBytes(strChar);
    return wBytes != 0 && KrvDlgPinYinEntries().pfnIsChineseWord(wBytes & 0xFF) != 0;
}

void CDlgPinYinManage::OnCharChanged()
{
    using namespace dlg_pinyin_manage;
    // Acts on the user's typing alone. OnItemClicked also changes this edit, and without the test
    // a click on a character's second reading would jump back to its first.
    if (::GetFocus() != ::GetDlgItem(m_hWnd, kCharEdit))
        return;
    const CString strChar = ItemText(kCharEdit);
    if (strChar.IsEmpty() || !IsAccepted(strChar))
        return;
    const int nFirst = KrvDlgPinYinEntries().pfnFindPinYinByWord(strChar[0], nullptr);
    if (nFirst >= 0)
        SelectItem(nFirst);
}

void CDlgPinYinManage::Refuse(UINT nText, int nFocus)
{
    AfxMessageBox(LoadText(nText), MB_OK | MB_ICONINFORMATION);
    ::SetFocus(::GetDlgItem(m_hWnd, nFocus));
}

void CDlgPinYinManage::OnAdd()
{
    using namespace dlg_pinyin_manage;
    // The edit may hold two units, of which the dictionary takes the first.
    const CString strChar = ItemText(kCharEdit).Left(1);
    const CString strPinYin = ItemText(kPinYinEdit).Left(kPinYinMaxLength);
    if (strChar.IsEmpty())
        return Refuse(IDS_FILL_IN_CHAR, kCharEdit);
    if (strPinYin.IsEmpty())
        return Refuse(IDS_FILL_IN_PINYIN, kPinYinEdit);
    const PinYinInterface& entries = KrvDlgPinYinEntries();
    const int nNew = entries.pfnInsertItem(strChar[0], strPinYin.GetString());
    // A full dictionary takes nothing; the typed reading still goes back on OK.
    if (nNew < 0)
        return;
    // The row count has to grow before the new row can be selected, since the list knows no row
    // beyond its count.
    SendDlgItemMessage(kList, LVM_SETITEMCOUNT, static_cast<WPARAM>(entries.pfnGetItemCount()), 0);
    SelectItem(nNew);
}

void CDlgPinYinManage::OnModify()
{
    using namespace dlg_pinyin_manage;
    // The entry to change is the selected row, not one looked up from the typed character, so with
    // no selection nothing happens.
    const int nItem = SelectedItem();
    if (nItem < 0)
        return;
    const CString strChar = ItemText(kCharEdit).Left(1);
    const CString strPinYin = ItemText(kPinYinEdit).Left(kPinYinMaxLength);
    // This test covers an empty edit too, because IsAccepted refuses one.
    if (!IsAccepted(strChar))
        return Refuse(IDS_FILL_IN_CHAR, kCharEdit);
    if (strPinYin.IsEmpty())
        return Refuse(IDS_FILL_IN_PINYIN, kPinYinEdit);
    (void)KrvDlgPinYinEntries().pfnModifItem(nItem, strChar[0], strPinYin.GetString());
    SelectItem(nItem);
}

void CDlgPinYinManage::OnDelete()
{
    using namespace dlg_pinyin_manage;
    const int nItem = SelectedItem();
    if (nItem < 0)
        return;
    const PinYinInterface& entries = KrvDlgPinYinEntries();
    entries.pfnDeleteItem(nItem);
    // The count is read after the deletion. Deleting row 2 of 5 leaves 4, and as 2 < 4 the entry
    // that moved up into row 2 is selected.
    const int nCount = entries.pfnGetItemCount();
    SendDlgItemMessage(kList, LVM_SETITEMCOUNT, static_cast<WPARAM>(nCount), 0);
    // After the last entry nothing takes its place, and nothing stays selected.
    if (nItem < nCount)
        SelectItem(nItem);
}

void CDlgPinYinManage::OnOK()
{
    using namespace dlg_pinyin_manage;
    if (m_pChar != nullptr)
        *m_pChar = static_cast<WCHAR>(AnsiBytes(ItemText(kCharEdit)));
    if (m_pPinYin != nullptr) {
        const CString strPinYin = ItemText(kPinYinEdit).Left(kPinYinMaxLength);
        // The whole buffer is cleared before the copy, which takes no terminator along; this ends
        // the text and removes the tail of a longer earlier reading.
        std::fill_n(m_pPinYin, kPinYinUnits, WCHAR{0});
        std::copy_n(strPinYin.GetString(), strPinYin.GetLength(), m_pPinYin);
    }
    CDialog::OnOK();
}
