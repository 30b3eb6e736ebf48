/*
 * Shows a document's bookmark fields in a combo box and adds, deletes or selects them through the
 * engine's function table. FillList fetches the field ids, asks the engine for each one's code,
 * name and position, sorts the nodes into m_arrNodes and then copies that order into the combo
 * box. The field id travels as item data, so deleting and going to a bookmark start from the
 * selected item and not from an index into m_arrNodes. Whatever changes the selection or the typed
 * text ends in UpdateButtons, which keeps the three buttons in step with it.
 */
#include "dialoglib/FieldBookMarkDlg.h"

#include <algorithm>

#include "dialoglib/KrvEngineBinding.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace field_bookmark_dlg {

constexpr int kNames = 44250;
constexpr int kByName = 44200;
constexpr int kByPlace = 44201;
constexpr int kShowHidden = 44150;
constexpr int kAdd = 44100;
constexpr int kDelete = 44101;
constexpr int kGoTo = 44102;
// The room of the id array in FillList; bookmarks beyond it are not listed.
constexpr int kMostBookmarks = 1024;
constexpr int kNoSelection = -1;

// The test ignores case: "_Toc123" is cut to "_Toc", raised to "_TOC" and counts as hidden. A name
// shorter than four characters cannot match.
BOOL IsHiddenName(const CString& strName)
{
    CString strStart = strName.Left(4);
    strStart.MakeUpper();
    return strStart == u"_TOC";
}

// A bookmark's name out of a code buffer the engine filled, read within its room.
CString NameIn(const WCHAR* pBuffer)
{
    // Without a terminator the search ends at the buffer's end, so the name is then
    // kKrvFieldCodeChars long and nothing behind it is read.
    return CString(pBuffer, static_cast<int>(std::find(pBuffer, pBuffer + kKrvFieldCodeChars, 0) - pBuffer));
}

} // namespace field_bookmark_dlg

BEGIN_MESSAGE_MAP(CFieldBookMarkDlg, CDialog)
    ON_BN_CLICKED(44100, OnAdd)
    ON_BN_CLICKED(44101, OnDelete)
    ON_BN_CLICKED(44102, OnGoTo)
    ON_CBN_DBLCLK(44250, OnGoTo)
    ON_CBN_SELCHANGE(44250, OnSelChange)
    ON_CBN_EDITCHANGE(44250, UpdateButtons)
    ON_BN_CLICKED(44200, FillList)
    ON_BN_CLICKED(44201, FillList)
    ON_BN_CLICKED(44150, FillList)
END_MESSAGE_MAP()

BOOL CFieldBookMarkDlg::IsValidName(const CString& strName)
{
    // Only this copy is trimmed: " abc " passes, so a caller that uses the name must trim it
    // itself, as OnAdd does.
    CString str = strName;
    str.Trim();
    if (str.IsEmpty())
        return FALSE;
    for (int n = 0; n < str.GetLength(); ++n) {
        const WCHAR ch = str[n];
        const bool bLetter = (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
        // Digits and the low line count only behind the first character: "a1_" passes, "1a" and
        // "_a" do not.
        const bool bLater = n > 0 && ((ch >= u'0' && ch <= u'9') || ch == u'_');
        // Characters from U+0100 on pass in every place; U+00E9 is below that and no ASCII letter,
        // so it is refused.
        if (!bLetter && !bLater && ch < 0x100)
            return FALSE;
    }
    return TRUE;
}

BOOL CFieldBookMarkDlg::OnInitDialog()
{
    using namespace field_bookmark_dlg;
    CDialog::OnInitDialog();
    // The order must be checked before FillList runs, because InsertSorted reads it from this
    // button.
    CheckDlgButton(kByName, BST_CHECKED);
    CheckDlgButton(kByPlace, BST_UNCHECKED);
    FillList();
    return TRUE;
}

void CFieldBookMarkDlg::FillList()
{
    using namespace field_bookmark_dlg;
    m_arrNodes.clear();
    // Read before the reset below, which drops the items together with the ids they carry.
    const int nSelectedId = SelectedFieldId();
    const HWND hNames = ::GetDlgItem(m_hWnd, kNames);
    ::SendMessageW(hNames, CB_RESETCONTENT, 0, 0);
    const KrvEngineInterface engine = KrvDlgEngine();
    int arrIds[kMostBookmarks] = {};
    int nCount = 0;
    // All four entries are tested before the first call, since the loop below uses them without
    // asking again. The clamp keeps the loop inside arrIds whatever count comes back.
    if (engine.pfnGetBookmarks != nullptr && engine.pfnGetFieldCode != nullptr && engine.pfnGetFieldCodeParam != nullptr &&
        engine.pfnGetFieldPosInText != nullptr && engine.pfnGetBookmarks(m_pDocument, arrIds, kMostBookmarks, &nCount) != 0)
        nCount = std::clamp(nCount, 0, kMostBookmarks);
    else
        nCount = 0;
    const BOOL bShowHidden = IsDlgButtonChecked(kShowHidden) == BST_CHECKED;
    for (int n = 0; n < nCount; ++n) {
        WCHAR szCode[kKrvFieldCodeChars] = {};
        WCHAR szName[kKrvFieldCodeChars] = {};
        if (engine.pfnGetFieldCode(m_pDocument, arrIds[n], szCode) == 0)
            continue;
        // Ends the code within its buffer before it is handed on for parsing.
        szCode[kKrvFieldCodeChars - 1] = 0;
        if (engine.pfnGetFieldCodeParam(szCode, u"BOOKMARK", szName) == 0)
            continue;
        BMNODE node;
        node.strName = NameIn(szName);
        node.nFieldId = arrIds[n];
        // The hidden test comes first, so no position is asked for a name that is not shown. A
        // field whose position cannot be had is left out, as it could not be sorted by place.
        if ((!bShowHidden && IsHiddenName(node.strName)) ||
            engine.pfnGetFieldPosInText(m_pDocument, node.nFieldId, &node.nPosition, nullptr) == 0)
            continue;
        InsertSorted(std::move(node));
    }
    for (const BMNODE& node : m_arrNodes) {
        // The index that CB_ADDSTRING answers is used for the id and the selection. A bookmark
        // that was selected before the refill is selected again if it is still listed.
        const LRESULT nItem = ::SendMessageW(hNames, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node.strName.GetString()));
        ::SendMessageW(hNames, CB_SETITEMDATA, static_cast<WPARAM>(nItem), node.nFieldId);
        if (node.nFieldId == nSelectedId)
            ::SendMessageW(hNames, CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    }
    UpdateButtons();
}

// Behind the last node it sorts after, so that equal nodes keep the newcomer in front.
void CFieldBookMarkDlg::InsertSorted(BMNODE node)
{
    // Walks from the back to the first node the newcomer sorts after. With positions 10 and 30 in
    // the list, 20 passes 30, stops at 10 and goes between them. Names compare by code unit, so
    // "B" comes before "a".
    const BOOL bByName = IsDlgButtonChecked(field_bookmark_dlg::kByName) == BST_CHECKED;
    auto it = m_arrNodes.end();
    while (it != m_arrNodes.begin()) {
        const BMNODE& before = *(it - 1);
        const bool bAfter = bByName ? std::u16string_view(node.strName.GetString(), node.strName.GetLength()) >
                                          std::u16string_view(before.strName.GetString(), before.strName.GetLength())
                                    : node.nPosition > before.nPosition;
        if (bAfter)
            break;
        --it;
    }
    m_arrNodes.insert(it, std::move(node));
}

int CFieldBookMarkDlg::SelectedFieldId() const
{
    const HWND hNames = ::GetDlgItem(m_hWnd, field_bookmark_dlg::kNames);
    const LRESULT nItem = ::SendMessageW(hNames, CB_GETCURSEL, 0, 0);
    // A combo box without a selection answers a negative index, which becomes kNoSelection here;
    // OnGoTo tests for that value.
    return nItem < 0 ? field_bookmark_dlg::kNoSelection
                     : static_cast<int>(::SendMessageW(hNames, CB_GETITEMDATA, static_cast<WPARAM>(nItem), 0));
}

CString CFieldBookMarkDlg::EditText() const
{
    CString str;
    GetDlgItemText(field_bookmark_dlg::kNames, str);
    return str;
}

void CFieldBookMarkDlg::UpdateButtons()
{
    using namespace field_bookmark_dlg;
    const HWND hNames = ::GetDlgItem(m_hWnd, kNames);
    const BOOL bSelected = ::SendMessageW(hNames, CB_GETCOUNT, 0, 0) > 0 && ::SendMessageW(hNames, CB_GETCURSEL, 0, 0) >= 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kAdd), IsValidName(EditText()));
    ::EnableWindow(::GetDlgItem(m_hWnd, kDelete), bSelected);
    ::EnableWindow(::GetDlgItem(m_hWnd, kGoTo), bSelected);
}

void CFieldBookMarkDlg::OnSelChange()
{
    using namespace field_bookmark_dlg;
    const HWND hNames = ::GetDlgItem(m_hWnd, kNames);
    const LRESULT nItem = ::SendMessageW(hNames, CB_GETCURSEL, 0, 0);
    if (nItem >= 0) {
        // CBN_SELCHANGE arrives before the combo box updates its edit, so the name is set by hand;
        // otherwise UpdateButtons would judge the old text.
        WCHAR szName[kKrvFieldCodeChars] = {};
        // The length excludes the terminator, hence "less than". A longer name is not fetched, and
        // the edit is emptied.
        if (::SendMessageW(hNames, CB_GETLBTEXTLEN, static_cast<WPARAM>(nItem), 0) < kKrvFieldCodeChars)
            ::SendMessageW(hNames, CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(szName));
        ::SetWindowTextW(hNames, szName);
    }
    UpdateButtons();
}

void CFieldBookMarkDlg::OnOK()
{
    if (::IsWindowEnabled(::GetDlgItem(m_hWnd, field_bookmark_dlg::kAdd)))
        OnAdd();
}

void CFieldBookMarkDlg::OnAdd()
{
    CString strName = EditText();
    strName.Trim();
    const KRVINSERTFIELD pfnInsert = KrvDlgEngine().pfnInsertField;
    if (!IsValidName(strName) || pfnInsert == nullptr)
        return;
    const CString strCode = CString(u"BOOKMARK ") + strName;
    (void)pfnInsert(m_pDocument, strCode.GetString(), 0);
    // IDOK is what makes the export answer 1.
    EndDialog(IDOK);
}

void CFieldBookMarkDlg::OnDelete()
{
    using namespace field_bookmark_dlg;
    const HWND hNames = ::GetDlgItem(m_hWnd, kNames);
    const LRESULT nItem = ::SendMessageW(hNames, CB_GETCURSEL, 0, 0);
    const KRVREMOVEFIELD pfnRemove = KrvDlgEngine().pfnRemoveField;
    if (nItem < 0 || pfnRemove == nullptr)
        return;
    // Taken while the item still exists; after CB_DELETESTRING its data is gone.
    const int nFieldId = SelectedFieldId();
    (void)pfnRemove(m_pDocument, nFieldId);
    std::erase_if(m_arrNodes, [nFieldId](const BMNODE& node) { return node.nFieldId == nFieldId; });
    ::SendMessageW(hNames, CB_DELETESTRING, static_cast<WPARAM>(nItem), 0);
    ::SendMessageW(hNames, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    UpdateButtons();
}

// The bookmarked text is selected; the dialog stays.
void CFieldBookMarkDlg::OnGoTo()
{
    // The engine answers start and length, while the selection wants an end: start 12 and length 5
    // move to 12 and select to 17.
    const KrvEngineInterface engine = KrvDlgEngine();
    const int nFieldId = SelectedFieldId();
    int nStart = 0, nLength = 0;
    if (nFieldId == field_bookmark_dlg::kNoSelection || engine.pfnGetFieldPosInText == nullptr ||
        engine.pfnMoveTo == nullptr || engine.pfnSelectTo == nullptr ||
        engine.pfnGetFieldPosInText(m_pDocument, nFieldId, &nStart, &nLength) == 0)
        return;
    (void)engine.pfnMoveTo(m_pDocument, nStart, 0);
    (void)engine.pfnSelectTo(m_pDocument, nStart + nLength, 0);
}
