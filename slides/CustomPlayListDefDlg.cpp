/*
 * Edits the name and the slide order of one custom show on private copies that the caller reads
 * back after OK. Notifications arrive in OnCommand, which switches the buttons, takes the name or
 * calls a handler that changes the id vector and the show list box together. The list box leaves
 * some ids out, so removing and moving first translate an item to its vector position through
 * IdIndexOfItem.
 */
#include "slides/CustomPlayListDefDlg.h"

#include <utility>

#include "platform/ui/DialogTemplate.h"
#include "slides/LayoutTemplate.h"

namespace custom_play_list_def {

const CDialogTemplate& DefinitionTemplate()
{
    // Built on the first call, so the registration below gets a finished template even though it
    // runs during static initialization.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"自定义放映", 350, 196);
        d.AddLabel(u"幻灯片放映名称(&N):", IDC_STATIC, 7, 9, 80, 10);
        d.AddEdit(kIdcDefShowName, 88, 7, 150, 13);
        d.AddLabel(u"在演示文稿中的幻灯片(&P):", IDC_STATIC, 7, 28, 120, 10);
        d.AddListBox(kIdcDefPresentationSlides, 7, 40, 120, 130, LBS_NOTIFY | WS_VSCROLL);
        d.AddPushButton(u"添加(&A) >>", kIdcDefAdd, 133, 70, 50, 14);
        d.AddPushButton(u"删除(&R)", kIdcDefRemove, 133, 90, 50, 14);
        d.AddLabel(u"在自定义放映中的幻灯片(&L):", IDC_STATIC, 189, 28, 120, 10);
        // LBS_NOTIFY makes the list send the LBN_SELCHANGE that OnCommand waits for. LBS_SORT must
        // stay out, because IdIndexOfItem relies on the items standing in the order of the ids.
        d.AddListBox(kIdcDefShowSlides, 189, 40, 110, 130, LBS_NOTIFY | WS_VSCROLL);
        d.AddPushButton(u"上移(&U)", kIdcDefMoveUp, 305, 70, 38, 14);
        d.AddPushButton(u"下移(&D)", kIdcDefMoveDown, 305, 90, 38, 14);
        d.AddDefPushButton(u"确定", IDOK, 234, 176, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 293, 176, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bDefinitionTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_CUSTOM_PLAY_LIST_DEF, &DefinitionTemplate());
    return true;
}();

} // namespace custom_play_list_def

const CDialogTemplate& CustomShowDefinitionTemplate()
{
    (void)custom_play_list_def::g_bDefinitionTemplateRegistered;
    return custom_play_list_def::DefinitionTemplate();
}

// The layout and the slides are held by reference and must outlive the dialog. The name and the
// ids are copied, so the caller's own stay unchanged while the user edits.
CCustomPlayListDefDlg::CCustomPlayListDefDlg(const std::vector<SLIDEINFO>& arrSlides, const CString& strName,
                                             const std::vector<LONG>& arrSlideIds, CWnd* pParentWnd,
                                             const SCustomShowsLayout& layout)
    : CDialog(layout.nDefinitionTemplateId, pParentWnd), m_layout(layout), m_arrSlides(arrSlides),
      m_strName(strName.Left(kShowNameMaxChars)), m_arrSlideIds(arrSlideIds)
{
    UseLayoutTemplate(this, layout.pDefinitionTemplate);
}

BOOL CCustomPlayListDefDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CDialog::OnCommand(wParam, lParam))
        return TRUE;
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nId == 0)
        return FALSE;
    // The list and edit notifications are tested before the BN_CLICKED filter, which would
    // otherwise reject them.
    if (nCode == LBN_SELCHANGE && nId == m_layout.nDefPresentationSlides)
        EnableButtons(TRUE, FALSE);
    else if (nCode == LBN_SELCHANGE && nId == m_layout.nDefShowSlides)
        EnableButtons(FALSE, TRUE);
    else if (nCode == EN_KILLFOCUS && nId == m_layout.nDefName)
        TakeName();
    else if (nCode != BN_CLICKED)
        return FALSE;
    else if (nId == m_layout.nDefAdd)
        OnAdd();
    else if (nId == m_layout.nDefRemove)
        OnRemove();
    else if (nId == m_layout.nDefMoveUp)
        MoveSelected(-1);
    else if (nId == m_layout.nDefMoveDown)
        MoveSelected(1);
    else
        return FALSE;
    return TRUE;
}

BOOL CCustomPlayListDefDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_presentation.SubclassDlgItem(m_layout.nDefPresentationSlides, this);
    m_show.SubclassDlgItem(m_layout.nDefShowSlides, this);
    for (const SLIDEINFO& slide : m_arrSlides) {
        if (slide.nSlideId < 0)
            continue;
        const int nItem = m_presentation.AddString(slide.szTitle);
        m_presentation.SetItemData(nItem, static_cast<DWORD_PTR>(slide.nSlideId));
    }
    // Selecting the first slide lets Add, enabled below, work at once.
    m_presentation.SetCurSel(0);
    for (LONG nId : m_arrSlideIds) {
        if (nId < 0)
            continue;
        const int nItem = m_show.AddString(FindTitle(nId));
        m_show.SetItemData(nItem, static_cast<DWORD_PTR>(nId));
    }
    EnableButtons(TRUE, FALSE);
    SetDlgItemText(m_layout.nDefName, m_strName);
    return TRUE;
}

CString CCustomPlayListDefDlg::FindTitle(LONG nSlideId) const
{
    // An id that matches no slide gives an empty title, so its show item is listed as a blank
    // line.
    for (const SLIDEINFO& slide : m_arrSlides) {
        if (slide.nSlideId == nSlideId)
            return CString(slide.szTitle);
    }
    return CString();
}

int CCustomPlayListDefDlg::IdIndexOfItem(int nItem) const
{
    if (nItem < 0)
        return -1;
    // Counts only the ids that are listed. With ids {5, -3, 8}, item 0 is at index 0, item 1 at
    // index 2, and item 2 gives -1.
    int nListed = 0;
    for (size_t i = 0; i < m_arrSlideIds.size(); ++i) {
        if (m_arrSlideIds[i] < 0)
            continue;
        if (nListed++ == nItem)
            return static_cast<int>(i);
    }
    return -1;
}

void CCustomPlayListDefDlg::EnableButtons(BOOL bAdd, BOOL bRemove)
{
    if (CWnd* pAdd = GetDlgItem(m_layout.nDefAdd))
        pAdd->EnableWindow(bAdd);
    if (CWnd* pRemove = GetDlgItem(m_layout.nDefRemove))
        pRemove->EnableWindow(bRemove);
}

void CCustomPlayListDefDlg::TakeName()
{
    CString strText;
    GetDlgItemText(m_layout.nDefName, strText);
    m_strName = strText.Left(kShowNameMaxChars);
}

void CCustomPlayListDefDlg::OnAdd()
{
    const int nItem = m_presentation.GetCurSel();
    if (nItem < 0)
        return;
    const LONG nId = static_cast<LONG>(m_presentation.GetItemData(nItem));
    // The id goes to the end of the vector and its item to the end of the list, so the two stay in
    // step. The same slide may be added more than once.
    m_arrSlideIds.push_back(nId);
    const int nAdded = m_show.AddString(FindTitle(nId));
    m_show.SetItemData(nAdded, static_cast<DWORD_PTR>(nId));
}

void CCustomPlayListDefDlg::OnRemove()
{
    const int nItem = m_show.GetCurSel();
    const int nIndex = IdIndexOfItem(nItem);
    // Also covers the case of no selection, where the item is negative.
    if (nIndex < 0)
        return;
    m_arrSlideIds.erase(m_arrSlideIds.begin() + nIndex);
    m_show.DeleteString(static_cast<UINT>(nItem));
    const int nCount = m_show.GetCount();
    if (nCount == 0) {
        EnableButtons(TRUE, FALSE);
        return;
    }
    // The selection stays at the same position, or moves to the new last item: removing item 2 of
    // three leaves two, so item 1 is selected.
    m_show.SetCurSel(nItem < nCount ? nItem : nCount - 1);
}

void CCustomPlayListDefDlg::MoveSelected(int nStep)
{
    const int nItem = m_show.GetCurSel();
    const int nTarget = nItem + nStep;
    const int nFrom = IdIndexOfItem(nItem);
    const int nTo = IdIndexOfItem(nTarget);
    // Stops a move past either end as well as a move without a selection.
    if (nFrom < 0 || nTo < 0)
        return;
    // Swapping by vector index leaves negative ids where they are: moving item 1 of {5, -3, 8} up
    // swaps indexes 2 and 0 and gives {8, -3, 5}.
    std::swap(m_arrSlideIds[static_cast<size_t>(nFrom)], m_arrSlideIds[static_cast<size_t>(nTo)]);
    CString strText;
    m_show.GetText(nItem, strText);
    // Text and data are read before the item is deleted, since they go with it.
    const DWORD_PTR dwData = m_show.GetItemData(nItem);
    m_show.DeleteString(static_cast<UINT>(nItem));
    m_show.InsertString(nTarget, strText);
    m_show.SetItemData(nTarget, dwData);
    m_show.SetCurSel(nTarget);
}

void CCustomPlayListDefDlg::OnOK()
{
    // Pressing Enter can confirm the dialog while the edit still has the focus, so the name is
    // taken here too and not only on EN_KILLFOCUS.
    TakeName();
    CDialog::OnOK();
}
