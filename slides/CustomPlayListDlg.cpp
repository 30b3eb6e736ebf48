/*
 * Manages a list of custom shows in a dialog and hands back a newly built list when it is
 * confirmed. Commands reach OnCommand, which calls one handler per button; the handlers change the
 * vector of shows and the list box in parallel, so that item i is always show i. New and Edit open
 * the definition dialog through RunDefinition. Playing a show records its number and then ends the
 * dialog by the same route as OK, where BuildList turns the working state into the result.
 */
#include "slides/CustomPlayListDlg.h"

#include "platform/base/Resource.h"
#include "platform/ui/DialogTemplate.h"
#include "slides/CustomPlayListDefDlg.h"
#include "slides/LayoutTemplate.h"
#include "slides/ShowSettingsStrings.h"

namespace custom_play_list {

const CDialogTemplate& CustomShowsTemplate()
{
    // A function-local static, so the template exists as soon as the registration below asks for
    // it during static initialization.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"自定义放映", 236, 150);
        d.AddLabel(u"自定义放映(&U):", IDC_STATIC, 7, 7, 100, 10);
        d.AddListBox(kIdcCustomShowList, 7, 19, 160, 124, LBS_NOTIFY | WS_VSCROLL);
        d.AddPushButton(u"新建(&N)...", kIdcCustomShowNew, 176, 19, 53, 14);
        d.AddPushButton(u"编辑(&E)...", kIdcCustomShowEdit, 176, 37, 53, 14);
        d.AddPushButton(u"删除(&R)", kIdcCustomShowDelete, 176, 55, 53, 14);
        d.AddPushButton(u"复制(&Y)", kIdcCustomShowCopy, 176, 73, 53, 14);
        d.AddPushButton(u"放映(&S)", kIdcCustomShowPlay, 176, 91, 53, 14);
        d.AddDefPushButton(u"确定", IDOK, 176, 111, 53, 14);
        d.AddPushButton(u"取消", IDCANCEL, 176, 129, 53, 14);
        return d;
    }();
    return t;
}

const bool g_bCustomShowsTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_CUSTOM_PLAY_LIST, &CustomShowsTemplate());
    return true;
}();

} // namespace custom_play_list

// Gathers the templates, control ids and string ids of both dialogs, so that their code reads ids
// from a layout and the same classes can run on another one. The object is static, which lets the
// dialogs keep a reference to it.
const SCustomShowsLayout& ProgramCustomShowsLayout()
{
    static const SCustomShowsLayout layout = [] {
        SCustomShowsLayout l{};
        l.pListTemplate = &custom_play_list::CustomShowsTemplate();
        l.nListTemplateId = IDD_CUSTOM_PLAY_LIST;
        l.nList = kIdcCustomShowList;
        l.nNew = kIdcCustomShowNew;
        l.nEdit = kIdcCustomShowEdit;
        l.nDelete = kIdcCustomShowDelete;
        l.nCopy = kIdcCustomShowCopy;
        l.nPlay = kIdcCustomShowPlay;
        l.pDefinitionTemplate = &CustomShowDefinitionTemplate();
        l.nDefinitionTemplateId = IDD_CUSTOM_PLAY_LIST_DEF;
        l.nDefName = kIdcDefShowName;
        l.nDefPresentationSlides = kIdcDefPresentationSlides;
        l.nDefShowSlides = kIdcDefShowSlides;
        l.nDefAdd = kIdcDefAdd;
        l.nDefRemove = kIdcDefRemove;
        l.nDefMoveUp = kIdcDefMoveUp;
        l.nDefMoveDown = kIdcDefMoveDown;
        l.nNewNameString = IDS_CUSTOM_SHOW_NEW_NAME;
        l.nCopyPrefixString = IDS_CUSTOM_SHOW_COPY_PREFIX;
        return l;
    }();
    (void)custom_play_list::g_bCustomShowsTemplateRegistered;
    return layout;
}

// Copies the slides and shows out of the list, so the list is not needed after construction. The
// layout is kept by reference and must outlive the dialog.
CCustomPlayListDlg::CCustomPlayListDlg(const CCustomShowList& list, CWnd* pParentWnd, const SCustomShowsLayout& layout)
    : CDialog(layout.nListTemplateId, pParentWnd), m_layout(layout), m_nSelectedNumber(list.m_nSelectedNumber),
      m_nNextNumber(list.m_nNextNumber), m_arrSlides(list.m_arrSlides)
{
    UseLayoutTemplate(this, layout.pListTemplate);
    for (const SCUSTOMSHOWINFO& show : list.m_arrShows) {
        CPlayListElement element;
        element.m_nNumber = show.nNumber;
        element.m_strName = show.szName;
        element.m_arrSlideIds = show.arrSlideIds;
        m_arrShows.push_back(std::move(element));
    }
}

BOOL CCustomPlayListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(m_layout.nList, this);
    // Items are added in vector order; the handlers use the list selection directly as an index
    // into m_arrShows.
    for (const CPlayListElement& element : m_arrShows)
        m_list.AddString(element.m_strName);
    // Nothing is selected at the start, so the buttons that act on a show are off.
    EnableShowButtons(FALSE);
    return TRUE;
}

BOOL CCustomPlayListDlg::RunDefinition(CString* pstrName, std::vector<LONG>* pSlideIds)
{
    CCustomPlayListDefDlg dlg(m_arrSlides, *pstrName, *pSlideIds, this, m_layout);
    // The name and ids are written back only after OK, so a cancelled definition leaves the
    // caller's values as they were.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pstrName = dlg.GetName();
    *pSlideIds = dlg.GetSlideIds();
    return TRUE;
}

void CCustomPlayListDlg::EnableShowButtons(BOOL bEnable)
{
    // New is not in this list because it needs no selection.
    for (UINT nId : {m_layout.nEdit, m_layout.nDelete, m_layout.nCopy, m_layout.nPlay}) {
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nId)))
            pButton->EnableWindow(bEnable);
    }
}

void CCustomPlayListDlg::AppendShow(CPlayListElement element, BOOL bSelect)
{
    // The name is read before the element is moved into the vector, which may leave it empty. Both
    // additions go to the end, which keeps item and vector index equal.
    const int nItem = m_list.AddString(element.m_strName);
    m_arrShows.push_back(std::move(element));
    if (!bSelect)
        return;
    // Setting the selection from code sends no LBN_SELCHANGE, so the buttons are enabled
    // explicitly.
    m_list.SetCurSel(nItem);
    EnableShowButtons(TRUE);
}

BOOL CCustomPlayListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CDialog::OnCommand(wParam, lParam))
        return TRUE;
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // The selection change is handled before the test for BN_CLICKED, which would reject it.
    if (nId == m_layout.nList && nCode == LBN_SELCHANGE)
        OnSelectionChanged();
    else if (nCode != BN_CLICKED || nId == 0)
        return FALSE;
    else if (nId == m_layout.nNew)
        OnNew();
    else if (nId == m_layout.nEdit)
        OnEdit();
    else if (nId == m_layout.nDelete)
        OnDelete();
    else if (nId == m_layout.nCopy)
        OnCopy();
    else if (nId == m_layout.nPlay)
        OnPlay();
    else
        return FALSE;
    return TRUE;
}

void CCustomPlayListDlg::OnSelectionChanged()
{
    EnableShowButtons(m_list.GetCurSel() >= 0 ? TRUE : FALSE);
}

void CCustomPlayListDlg::OnNew()
{
    // The number is used up even when the definition is cancelled.
    CPlayListElement element;
    // With a next number of 4, the show gets number 4 and a suggested name ending in 4, and the
    // next number becomes 5.
    element.m_nNumber = m_nNextNumber++;
    element.m_strName.Format(u"%s%d", LoadText(m_layout.nNewNameString).GetString(),
                             static_cast<int>(element.m_nNumber));
    if (!RunDefinition(&element.m_strName, &element.m_arrSlideIds))
        return;
    AppendShow(std::move(element), /*bSelect=*/FALSE);
}

void CCustomPlayListDlg::OnEdit()
{
    const int nItem = m_list.GetCurSel();
    if (nItem < 0 || nItem >= static_cast<int>(m_arrShows.size()))
        return;
    CPlayListElement& element = m_arrShows[static_cast<size_t>(nItem)];
    // The definition works on copies, and the stored show changes only once it has been confirmed.
    CString strName = element.m_strName;
    std::vector<LONG> arrSlideIds = element.m_arrSlideIds;
    if (!RunDefinition(&strName, &arrSlideIds))
        return;
    element.m_strName = strName;
    element.m_arrSlideIds = std::move(arrSlideIds);
    // The item's text is replaced by deleting it and inserting the new name at the same index.
    // Deleting drops the selection, so it is set again.
    m_list.DeleteString(static_cast<UINT>(nItem));
    m_list.InsertString(nItem, element.m_strName);
    m_list.SetCurSel(nItem);
}

void CCustomPlayListDlg::OnDelete()
{
    const int nItem = m_list.GetCurSel();
    if (nItem < 0 || nItem >= static_cast<int>(m_arrShows.size()))
        return;
    // Show and item are removed at the same index, or every later item would stand for the wrong
    // show.
    m_arrShows.erase(m_arrShows.begin() + nItem);
    m_list.DeleteString(static_cast<UINT>(nItem));
    const int nCount = m_list.GetCount();
    if (nCount == 0) {
        EnableShowButtons(FALSE);
        return;
    }
    // Keeps the position, or falls back to the last item: deleting item 2 of three selects item 1.
    // The buttons stay enabled because a show is still selected.
    m_list.SetCurSel(nItem < nCount ? nItem : nCount - 1);
}

void CCustomPlayListDlg::OnCopy()
{
    const int nItem = m_list.GetCurSel();
    if (nItem < 0 || nItem >= static_cast<int>(m_arrShows.size()))
        return;
    const CPlayListElement& original = m_arrShows[static_cast<size_t>(nItem)];
    // The copy is a show of its own: a fresh number, and the original stays as it is.
    CPlayListElement copy;
    copy.m_nNumber = m_nNextNumber++;
    // The prefix can push the name over the limit, so the joined text is cut to kShowNameMaxChars.
    copy.m_strName = (LoadText(m_layout.nCopyPrefixString) + original.m_strName).Left(kShowNameMaxChars);
    copy.m_arrSlideIds = original.m_arrSlideIds;
    // The original is a reference into m_arrShows, and appending may move the vector's storage, so
    // it must not be used after this call.
    AppendShow(std::move(copy), /*bSelect=*/TRUE);
}

void CCustomPlayListDlg::OnPlay()
{
    const int nItem = m_list.GetCurSel();
    if (nItem < 0 || nItem >= static_cast<int>(m_arrShows.size()))
        return;
    // The number and the request are stored before OnOK, because BuildList reads them there.
    m_nPlayNumber = m_arrShows[static_cast<size_t>(nItem)].m_nNumber;
    m_bPlayRequest = TRUE;
    OnOK();
}

std::unique_ptr<CCustomShowList> CCustomPlayListDlg::BuildList() const
{
    auto pList = std::make_unique<CCustomShowList>();
    pList->m_arrSlides = m_arrSlides;
    pList->m_nPlayNow = m_bPlayRequest;
    // A play request replaces the selected number: if the list came with 2 selected and show 5 is
    // played, the result carries 5. After a plain OK it stays 2.
    pList->m_nSelectedNumber = m_bPlayRequest ? m_nPlayNumber : m_nSelectedNumber;
    // Passing on the advanced counter keeps numbers handed out in this run from being given again
    // in the next one.
    pList->m_nNextNumber = m_nNextNumber;
    for (const CPlayListElement& element : m_arrShows) {
        SCUSTOMSHOWINFO show;
        show.nNumber = element.m_nNumber;
        SetShowName(show.szName, element.m_strName.GetString());
        show.arrSlideIds = element.m_arrSlideIds;
        pList->m_arrShows.push_back(std::move(show));
    }
    return pList;
}

void CCustomPlayListDlg::OnOK()
{
    // The result is built before the base class ends the dialog, so it is ready when DoModal
    // returns.
    m_pResult = BuildList();
    CDialog::OnOK();
}

std::unique_ptr<CCustomShowList> ShowCustomShowsDialog(const CCustomShowList* pList, CWnd* pParentWnd,
                                                       const SCustomShowsLayout& layout)
{
    // A null list is treated as an empty one, so the dialog can also start a first list.
    const CCustomShowList empty;
    CCustomPlayListDlg dlg(pList != nullptr ? *pList : empty, pParentWnd, layout);
    if (dlg.DoModal() != IDOK)
        return nullptr;
    // Moves the list out of the dialog, and the caller becomes its owner.
    return dlg.TakeResult();
}
