/*
 * Runs two dialogs over a record their caller owns and points them at before they open. At start
 * each lays the record over the controls; the controls then hold all edits, and the record is
 * written only when the user confirms, so a cancelled dialog leaves it untouched. In the settings
 * dialog the lists are filled before the record is read, since loading only selects among existing
 * entries. A null record is allowed in both: the dialog opens and closes without storing anything.
 */
#include "dialoglib/FootNoteDlg.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/WinUser.h"

namespace footnote_dlg {

// The conversion dialog counts its three radio buttons from this id too: 44200, 44201 and 44202
// stand for the choices 0, 1 and 2.
constexpr int kFootNoteRadio = 44200;
constexpr int kEndNoteRadio = 44201;
constexpr int kFootNotePositions = 44250;
constexpr int kEndNotePositions = 44251;
constexpr int kNumberFormats = 44252;
constexpr int kNumberings = 44253;
constexpr int kApplyTo = 44254;
constexpr int kCustomMark = 44050;
constexpr int kStartNumber = 44051;
constexpr int kStartSpin = 44350;
constexpr int kInsertButton = 44102;
constexpr int kApplyButton = 44103;

// One line of a combo box: the id of its text resource and the record value it stands for. The
// value travels as item data, so reading a selection back doesn't depend on where the entry sits
// in the list.
struct ListEntry {
    UINT nText;
    int nValue;
};
constexpr ListEntry kFootNotePositionEntries[] = {{5115, kFootNoteAtPageBottom}, {5116, kFootNoteBelowText}};
constexpr ListEntry kEndNotePositionEntries[] = {{5117, kEndNoteAtSectionEnd}, {5118, kEndNoteAtDocumentEnd}};
constexpr ListEntry kNumberingEntries[] = {{5252, 0}, {5253, 1}, {5254, 2}};
constexpr ListEntry kApplyToEntries[] = {{5130, 0}, {5131, 1}};

// The position here is the number kept in byNumberFormat, 0 to 12, as these entries carry no item
// data. Reordering the texts would change what stored records mean.
const char16_t* const kNumberFormatTexts[] = {
    u"1, 2, 3, ...",    u"A, B, C, ...",   u"a, b, c ...",   u"I, II, III, ...", u"i, ii, iii, ...",
    u"甲, 乙, 丙, ...", u"子, 丑, 寅, ...", u"甲子, 乙丑, 丙寅 ...", u"壹, 贰, 叁, ...", u"一, 二, 三, ...",
    u"⑴, ⑵, ⑶, ...",   u"①, ②, ③, ...",  u"㈠, ㈡, ㈢, ..."};

HWND Item(HWND hDlg, int nID) { return ::GetDlgItem(hDlg, nID); }

template <size_t N>
void FillValues(HWND hList, const ListEntry (&arrEntries)[N])
{
    for (const ListEntry& entry : arrEntries) {
        // The value is attached at the index CB_ADDSTRING returns, not at a loop count. The loaded
        // text is a temporary that lives until the call returns, which is long enough for the list
        // to take its copy.
        const LRESULT n = ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(entry.nText).GetString()));
        ::SendMessageW(hList, CB_SETITEMDATA, static_cast<WPARAM>(n), entry.nValue);
    }
    ::SendMessageW(hList, CB_SETCURSEL, 0, 0);
}

// Selects the entry holding the value; a value no entry holds leaves the selection.
void SelectValue(HWND hList, int nValue)
{
    const LRESULT nCount = ::SendMessageW(hList, CB_GETCOUNT, 0, 0);
    for (LRESULT n = 0; n < nCount; ++n)
        if (static_cast<int>(::SendMessageW(hList, CB_GETITEMDATA, static_cast<WPARAM>(n), 0)) == nValue) {
            ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
            return;
        }
}

// The item data of the current entry, or 0 when nothing is selected (CB_GETCURSEL then gives -1).
int SelectedValue(HWND hList)
{
    const LRESULT n = ::SendMessageW(hList, CB_GETCURSEL, 0, 0);
    return n < 0 ? 0 : static_cast<int>(::SendMessageW(hList, CB_GETITEMDATA, static_cast<WPARAM>(n), 0));
}

} // namespace footnote_dlg

// The ids are written out here and must stay equal to the constants above. Insert and Apply share
// one handler, because they differ only in which of them is enabled.
BEGIN_MESSAGE_MAP(CFootNoteDlg, CDialog)
    ON_BN_CLICKED(44200, OnFootNote)
    ON_BN_CLICKED(44201, OnEndNote)
    ON_EN_CHANGE(44050, OnCustomMarkChanged)
    ON_BN_CLICKED(44102, StoreAndClose)
    ON_BN_CLICKED(44103, StoreAndClose)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

BOOL CFootNoteDlg::OnInitDialog()
{
    using namespace footnote_dlg;
    CDialog::OnInitDialog();
    FillLists();
    // CheckDlgButton sends no click, so the position lists have to be switched by hand after the
    // buttons are set.
    CheckDlgButton(kFootNoteRadio, BST_CHECKED);
    CheckDlgButton(kEndNoteRadio, BST_UNCHECKED);
    ShowPositionLists(TRUE);
    SetDlgItemInt(kStartNumber, 1);
    // Without a record the defaults above stand and Insert is the enabled button; with one, nMode
    // picks between the two, so exactly one is enabled.
    if (m_pAttr != nullptr)
        LoadRecord();
    ::EnableWindow(Item(m_hWnd, kApplyButton), m_pAttr != nullptr && m_pAttr->nMode != 0);
    ::EnableWindow(Item(m_hWnd, kInsertButton), m_pAttr == nullptr || m_pAttr->nMode == 0);
    return TRUE;
}

void CFootNoteDlg::FillLists()
{
    using namespace footnote_dlg;
    FillValues(Item(m_hWnd, kFootNotePositions), kFootNotePositionEntries);
    FillValues(Item(m_hWnd, kEndNotePositions), kEndNotePositionEntries);
    FillValues(Item(m_hWnd, kNumberings), kNumberingEntries);
    FillValues(Item(m_hWnd, kApplyTo), kApplyToEntries);
    const HWND hFormats = Item(m_hWnd, kNumberFormats);
    for (const char16_t* pszText : kNumberFormatTexts)
        ::SendMessageW(hFormats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszText));
    ::SendMessageW(hFormats, CB_SETCURSEL, 0, 0);
}

void CFootNoteDlg::LoadRecord()
{
    using namespace footnote_dlg;
    // Types 0 and 1 are footnotes, 2 and 3 endnotes.
    const BOOL bFootNote = m_pAttr->byType <= kFootNoteBelowText;
    CheckDlgButton(kFootNoteRadio, bFootNote ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kEndNoteRadio, bFootNote ? BST_UNCHECKED : BST_CHECKED);
    // The low bit is the entry within the chosen list: type 3 is an endnote and selects entry 1,
    // the document end. This relies on the order of the two position tables.
    const int nEntry = (m_pAttr->byType & 1) != 0 ? 1 : 0;
    ::SendMessageW(Item(m_hWnd, bFootNote ? kFootNotePositions : kEndNotePositions), CB_SETCURSEL, nEntry, 0);
    ShowPositionLists(bFootNote);
    ::SendMessageW(Item(m_hWnd, kNumberFormats), CB_SETCURSEL, m_pAttr->byNumberFormat, 0);
    SelectValue(Item(m_hWnd, kNumberings), m_pAttr->byNumbering);
    SelectValue(Item(m_hWnd, kApplyTo), m_pAttr->nApplyTo);
    // The mark field may arrive without its terminator: it is read within its room.
    const WCHAR* pMark = m_pAttr->szCustomMark;
    const CString strMark(pMark, static_cast<int>(std::find(pMark, pMark + kFootNoteMarkChars, 0) - pMark));
    // Setting the mark raises EN_CHANGE, and OnCustomMarkChanged then disables the number format
    // and start number.
    if (!strMark.IsEmpty())
        SetDlgItemText(kCustomMark, strMark);
    SetDlgItemInt(kStartNumber, static_cast<UINT>(m_pAttr->nStartNumber));
}

void CFootNoteDlg::ShowPositionLists(BOOL bFootNote)
{
    ::EnableWindow(footnote_dlg::Item(m_hWnd, footnote_dlg::kFootNotePositions), bFootNote);
    ::EnableWindow(footnote_dlg::Item(m_hWnd, footnote_dlg::kEndNotePositions), !bFootNote);
}

// A custom mark replaces numbering, so any text in the field disables the format and start number.
// Disabled controls keep their contents, and StoreAndClose still stores them.
void CFootNoteDlg::OnCustomMarkChanged()
{
    using namespace footnote_dlg;
    const BOOL bNumbered = ::GetWindowTextLengthW(Item(m_hWnd, kCustomMark)) == 0;
    ::EnableWindow(Item(m_hWnd, kNumberFormats), bNumbered);
    ::EnableWindow(Item(m_hWnd, kStartNumber), bNumbered);
}

// The spin control is a scroll bar: line up adds one, line down subtracts one but stops at 1. From
// 5 it goes to 6 or 4; from 1 or an empty field, which reads as 0, down gives 1.
void CFootNoteDlg::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    using namespace footnote_dlg;
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != Item(m_hWnd, kStartSpin))
        return;
    const int nStart = static_cast<int>(GetDlgItemInt(kStartNumber, nullptr, TRUE));
    if (nSBCode == SB_LINEUP)
        SetDlgItemInt(kStartNumber, static_cast<UINT>(nStart + 1), TRUE);
    else if (nSBCode == SB_LINEDOWN)
        SetDlgItemInt(kStartNumber, static_cast<UINT>(nStart < 2 ? 1 : nStart - 1), TRUE);
}

void CFootNoteDlg::OnOK()
{
    using namespace footnote_dlg;
    if (::IsWindowEnabled(Item(m_hWnd, kInsertButton)) || ::IsWindowEnabled(Item(m_hWnd, kApplyButton)))
        StoreAndClose();
}

void CFootNoteDlg::StoreAndClose()
{
    using namespace footnote_dlg;
    if (m_pAttr != nullptr) {
        const BOOL bFootNote = IsDlgButtonChecked(kFootNoteRadio) == BST_CHECKED;
        // The entries hold complete type numbers, so the second endnote entry stores 3 with no
        // further arithmetic.
        m_pAttr->byType = static_cast<BYTE>(SelectedValue(Item(m_hWnd, bFootNote ? kFootNotePositions : kEndNotePositions)));
        // A stored format past the end of the list cleared the selection on loading; it is written
        // back as 0.
        const LRESULT nFormat = ::SendMessageW(Item(m_hWnd, kNumberFormats), CB_GETCURSEL, 0, 0);
        m_pAttr->byNumberFormat = static_cast<BYTE>(nFormat < 0 ? 0 : nFormat);
        m_pAttr->byNumbering = static_cast<BYTE>(SelectedValue(Item(m_hWnd, kNumberings)));
        m_pAttr->nApplyTo = SelectedValue(Item(m_hWnd, kApplyTo));
        // The whole field is zeroed first, so no tail of a longer earlier mark stays behind the
        // new terminator. The length passed next counts that terminator, hence the + 1.
        std::fill(std::begin(m_pAttr->szCustomMark), std::end(m_pAttr->szCustomMark), 0);
        GetDlgItemText(kCustomMark, m_pAttr->szCustomMark, kFootNoteMarkStored + 1);
        m_pAttr->nStartNumber = static_cast<int>(GetDlgItemInt(kStartNumber, nullptr, TRUE));
    }
    EndDialog(IDOK);
}

BOOL CFootNoteConvertDlg::OnInitDialog()
{
    using namespace footnote_dlg;
    CDialog::OnInitDialog();
    if (m_pAttr == nullptr)
        return TRUE;
    // In the order of nChoice and of the radio ids, so one index serves all three.
    const int arrFlags[] = {m_pAttr->bFootToEnd, m_pAttr->bEndToFoot, m_pAttr->bSwap};
    for (int n = 0; n < 3; ++n) {
        ::EnableWindow(Item(m_hWnd, kFootNoteRadio + n), arrFlags[n] != 0);
        // A choice outside 0 to 2 leaves all three unchecked.
        CheckDlgButton(kFootNoteRadio + n, m_pAttr->nChoice == n ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

// A stored choice the host does not offer stays checked when another is clicked (a group's
// disabled buttons are left alone): only an offered choice is taken.
void CFootNoteConvertDlg::OnOK()
{
    using namespace footnote_dlg;
    // A null record ends the loop at once. If no enabled button is checked, nChoice keeps its
    // value and the dialog still closes with OK.
    for (int n = 0; m_pAttr != nullptr && n < 3; ++n)
        if (IsDlgButtonChecked(kFootNoteRadio + n) == BST_CHECKED && ::IsWindowEnabled(Item(m_hWnd, kFootNoteRadio + n))) {
            m_pAttr->nChoice = n;
            break;
        }
    CDialog::OnOK();
}
