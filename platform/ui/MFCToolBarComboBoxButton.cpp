/*
 * Lets a toolbar button host a real combo box or edit box window. The button keeps the data and
 * can exist without the window: OnChangeParentWnd destroys the old window, creates one in the new
 * parent and loads it from the button, and OnMove then fits it to m_rect. A choice in the combo
 * comes back through NotifyCommand, while the edit box's text is fetched from its window when
 * GetContents asks for it. Code that touches a window first tests both the pointer and m_hWnd,
 * since the object may outlast its window. The static lookups search the toolbars for a button by
 * command id.
 */
#include "platform/ui/MFCToolBarComboBoxButton.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCVisualManager.h"

IMPLEMENT_SERIAL(CMFCToolBarComboBoxButton, CMFCToolBarButton, 1)
IMPLEMENT_SERIAL(CMFCToolBarEditBoxButton, CMFCToolBarButton, 1)

namespace {
// The default widths stand in when a constructor is given a width of zero or less.
constexpr int kDefaultComboWidth = 150;
constexpr int kDefaultEditWidth = 100;
constexpr int kControlHeight = 20;
} // namespace

CMFCToolBarComboBoxButton::CMFCToolBarComboBoxButton() = default;

CMFCToolBarComboBoxButton::CMFCToolBarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CMFCToolBarButton(uiID, iImage), m_dwStyle(dwStyle), m_iWidth(iWidth > 0 ? iWidth : kDefaultComboWidth)
{
}

CMFCToolBarComboBoxButton::~CMFCToolBarComboBoxButton()
{
    // The window is destroyed while its CComboBox object still exists; the unique_ptr deletes the
    // object after this body. An empty handle means there is no window left to destroy.
    if (m_pWndCombo && m_pWndCombo->m_hWnd)
        m_pWndCombo->DestroyWindow();
}

void CMFCToolBarComboBoxButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarButton::CopyFrom(src);
    // A source of another class still passes on the common button data. The window is not copied:
    // the copy gets its own when it is put on a toolbar.
    const auto* pSrc = dynamic_cast<const CMFCToolBarComboBoxButton*>(&src);
    if (!pSrc || pSrc == this)
        return;
    m_arrItems = pSrc->m_arrItems;
    m_iSelIndex = pSrc->m_iSelIndex;
    m_strEdit = pSrc->m_strEdit;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_nDropDownHeight = pSrc->m_nDropDownHeight;
}

CSize CMFCToolBarComboBoxButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz)
{
    // Docked at a side the box cannot fit; it shows as a plain button.
    return bHorz ? CSize(m_iWidth, sizeDefault.cy) : sizeDefault;
}

void CMFCToolBarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed)
{
    // With a live window on a horizontal bar nothing is drawn here, as the combo paints itself.
    // Otherwise the plain button appears, also when creating the combo failed.
    if (!bHorz || !m_pWndCombo || !m_pWndCombo->m_hWnd)
        CMFCToolBarButton::OnDraw(pDC, rect, bHorz, bHighlight, bPressed);
}

// The caller owns the returned object; null means that the window could not be made. An override
// must allocate with new, because the result goes into a unique_ptr.
CComboBox* CMFCToolBarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CComboBox;
    if (!pCombo->Create(m_dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

void CMFCToolBarComboBoxButton::FillCombo()
{
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd)
        return;
    // Rebuilds the window's list from m_arrItems. Item data is set at the position AddString
    // answers, and a negative answer is an error, so that item gets none.
    m_pWndCombo->ResetContent();
    for (const Item& item : m_arrItems) {
        const int i = m_pWndCombo->AddString(item.strText);
        if (i >= 0)
            m_pWndCombo->SetItemData(i, item.dwData);
    }
    // An index of -1 leaves the combo without a selection.
    m_pWndCombo->SetCurSel(m_iSelIndex);
}

void CMFCToolBarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CMFCToolBarButton::OnChangeParentWnd(pWndParent);
    if (m_pWndCombo && m_pWndCombo->m_hWnd)
        m_pWndCombo->DestroyWindow();
    m_pWndCombo.reset();
    // Taken off its bar, or put on one that has no window yet, the button keeps its items and
    // selection but has no combo.
    if (!pWndParent || !pWndParent->m_hWnd)
        return;
    CRect rect = m_rect;
    // A combo box's height at creation includes its drop-down list. With top 4 and the default
    // height of 150 the bottom is 154, however low the button is.
    rect.bottom = rect.top + m_nDropDownHeight;
    m_pWndCombo.reset(CreateCombo(pWndParent, rect));
    FillCombo();
}

void CMFCToolBarComboBoxButton::OnMove()
{
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd)
        return;
    // The toolbar empties the rectangle of a button it has no room for and calls OnMove; without
    // hiding, the window would stay at its old place.
    if (m_rect.IsRectEmpty()) {
        m_pWndCombo->ShowWindow(SW_HIDE);
        return;
    }
    // Centres the closed box: top 2 and height 24 give 2 + (24 - 20) / 2 = 4. The window's height
    // is again that of the list, and one pixel stays free at each side, so a width of 150 gives a
    // box of 148.
    const int y = m_rect.top + (m_rect.Height() - kControlHeight) / 2;
    m_pWndCombo->SetWindowPos(nullptr, m_rect.left + 1, y, m_rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// CBN_SELCHANGE and CBN_SELENDOK both record the selection, but only the latter answers TRUE, so a
// choice that raises both sends the command once.
BOOL CMFCToolBarComboBoxButton::NotifyCommand(int iNotifyCode)
{
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd)
        return FALSE;
    if (iNotifyCode == CBN_SELENDOK || iNotifyCode == CBN_SELCHANGE) {
        m_iSelIndex = m_pWndCombo->GetCurSel();
        // Without a selection GetCurSel answers -1, and m_strEdit keeps its earlier text.
        if (m_iSelIndex >= 0 && m_iSelIndex < GetCount())
            m_strEdit = m_arrItems[static_cast<size_t>(m_iSelIndex)].strText;
        return iNotifyCode == CBN_SELENDOK;
    }
    // Typing changes the text only; m_iSelIndex stays at the last choice.
    if (iNotifyCode == CBN_EDITCHANGE)
        m_pWndCombo->GetWindowText(m_strEdit);
    return FALSE;
}

// The item is stored in the button first, so items can be added before there is a window.
// Duplicates are kept, and the result is the new item's index in m_arrItems.
INT_PTR CMFCToolBarComboBoxButton::AddItem(LPCWSTR lpszItem, DWORD_PTR dwData)
{
    m_arrItems.push_back({lpszItem ? lpszItem : u"", dwData});
    if (m_pWndCombo && m_pWndCombo->m_hWnd) {
        const int i = m_pWndCombo->AddString(m_arrItems.back().strText);
        if (i >= 0)
            m_pWndCombo->SetItemData(i, dwData);
    }
    return GetCount() - 1;
}

// A negative index means the current selection; with none, or past the end, the answer is null.
// The pointer leads into the stored item, so it must not be kept across changes to the list.
LPCWSTR CMFCToolBarComboBoxButton::GetItem(int iIndex) const
{
    if (iIndex < 0)
        iIndex = m_iSelIndex;
    return iIndex >= 0 && iIndex < GetCount() ? static_cast<LPCWSTR>(m_arrItems[static_cast<size_t>(iIndex)].strText) : nullptr;
}

DWORD_PTR CMFCToolBarComboBoxButton::GetItemData(int iIndex) const
{
    if (iIndex < 0)
        iIndex = m_iSelIndex;
    // Zero is also the default item data, so it does not tell a missing item from one without
    // data.
    return iIndex >= 0 && iIndex < GetCount() ? m_arrItems[static_cast<size_t>(iIndex)].dwData : 0;
}

// A negative index clears selection and text and counts as success; one past the end changes
// nothing and answers FALSE. Setting the selection this way raises no CBN_SELCHANGE, so no command
// follows.
BOOL CMFCToolBarComboBoxButton::SelectItem(int iIndex, BOOL)
{
    if (iIndex >= GetCount())
        return FALSE;
    m_iSelIndex = iIndex < 0 ? -1 : iIndex;
    m_strEdit = m_iSelIndex >= 0 ? m_arrItems[static_cast<size_t>(m_iSelIndex)].strText : CString();
    if (m_pWndCombo && m_pWndCombo->m_hWnd)
        m_pWndCombo->SetCurSel(m_iSelIndex);
    return TRUE;
}

BOOL CMFCToolBarComboBoxButton::SelectItem(LPCWSTR lpszText)
{
    // The first equal text wins when there are duplicates, and a null text matches nothing.
    for (size_t i = 0; i < m_arrItems.size(); ++i)
        if (lpszText && m_arrItems[i].strText == lpszText)
            return SelectItem(static_cast<int>(i));
    return FALSE;
}

BOOL CMFCToolBarComboBoxButton::DeleteItem(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return FALSE;
    m_arrItems.erase(m_arrItems.begin() + iIndex);
    // Keeps the selection on the same item. With item 3 selected, deleting item 1 moves the index
    // to 2, and deleting item 3 leaves -1. m_strEdit is not changed.
    if (m_iSelIndex == iIndex)
        m_iSelIndex = -1;
    else if (m_iSelIndex > iIndex)
        --m_iSelIndex;
    FillCombo();
    return TRUE;
}

void CMFCToolBarComboBoxButton::RemoveAllItems()
{
    m_arrItems.clear();
    m_iSelIndex = -1;
    FillCombo();
}

void CMFCToolBarComboBoxButton::SetText(LPCWSTR lpszText)
{
    // Changes the text but not the selection, so GetCurSel still answers the earlier index.
    m_strEdit = lpszText ? lpszText : u"";
    if (m_pWndCombo && m_pWndCombo->m_hWnd)
        m_pWndCombo->SetWindowText(m_strEdit);
}

CMFCToolBarComboBoxButton* CMFCToolBarComboBoxButton::GetByCmd(UINT uiCmd, BOOL bIsFocus)
{
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        for (CMFCToolBarButton* p : pBar->GetAllButtons()) {
            auto* pCombo = dynamic_cast<CMFCToolBarComboBoxButton*>(p);
            if (!pCombo || pCombo->m_nID != uiCmd)
                continue;
            // When focus is asked for, the search goes on past a button without it, as several
            // bars may hold the same command.
            if (bIsFocus && (!pCombo->m_pWndCombo || ::GetFocus() != pCombo->m_pWndCombo->m_hWnd))
                continue;
            return pCombo;
        }
    return nullptr;
}

// ---- Edit box -----------------------------------------------------------------------------------

CMFCToolBarEditBoxButton::CMFCToolBarEditBoxButton() = default;

CMFCToolBarEditBoxButton::CMFCToolBarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CMFCToolBarButton(uiID, iImage), m_dwStyle(dwStyle), m_iWidth(iWidth > 0 ? iWidth : kDefaultEditWidth)
{
}

CMFCToolBarEditBoxButton::~CMFCToolBarEditBoxButton()
{
    if (m_pWndEdit && m_pWndEdit->m_hWnd)
        m_pWndEdit->DestroyWindow();
}

void CMFCToolBarEditBoxButton::CopyFrom(const CMFCToolBarButton& src)
{
    CMFCToolBarButton::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CMFCToolBarEditBoxButton*>(&src);
    if (!pSrc || pSrc == this)
        return;
    // Takes the source's live text, which may be newer than its m_strContents.
    m_strContents = pSrc->GetContents();
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
}

CSize CMFCToolBarEditBoxButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz)
{
    return bHorz ? CSize(m_iWidth, sizeDefault.cy) : sizeDefault;
}

CEdit* CMFCToolBarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    auto* pEdit = new CEdit;
    if (!pEdit->Create(m_dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pWndParent, m_nID)) {
        delete pEdit;
        return nullptr;
    }
    return pEdit;
}

void CMFCToolBarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    // Must come before the window is destroyed, or text typed since the last SetContents would be
    // lost; the new window gets it back below.
    m_strContents = GetContents();
    CMFCToolBarButton::OnChangeParentWnd(pWndParent);
    if (m_pWndEdit && m_pWndEdit->m_hWnd)
        m_pWndEdit->DestroyWindow();
    m_pWndEdit.reset();
    if (!pWndParent || !pWndParent->m_hWnd)
        return;
    m_pWndEdit.reset(CreateEdit(pWndParent, m_rect));
    if (m_pWndEdit)
        m_pWndEdit->SetWindowText(m_strContents);
}

void CMFCToolBarEditBoxButton::OnMove()
{
    if (!m_pWndEdit || !m_pWndEdit->m_hWnd)
        return;
    if (m_rect.IsRectEmpty()) {
        m_pWndEdit->ShowWindow(SW_HIDE);
        return;
    }
    // Centred as the combo is, but with no list to allow for, so the window is just kControlHeight
    // high.
    const int y = m_rect.top + (m_rect.Height() - kControlHeight) / 2;
    m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 1, y, m_rect.Width() - 2, kControlHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CMFCToolBarEditBoxButton::SetContents(const CString& strContents)
{
    m_strContents = strContents;
    if (m_pWndEdit && m_pWndEdit->m_hWnd)
        m_pWndEdit->SetWindowText(strContents);
}

// While the window exists its text counts and m_strContents may lag behind; the member is the
// answer only without a window.
CString CMFCToolBarEditBoxButton::GetContents() const
{
    if (!m_pWndEdit || !m_pWndEdit->m_hWnd)
        return m_strContents;
    CString str;
    m_pWndEdit->GetWindowText(str);
    return str;
}

// The first match in toolbar order wins. An empty result can also mean a box that is found but
// empty.
CString CMFCToolBarEditBoxButton::GetContentsAll(UINT uiCmd)
{
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        for (CMFCToolBarButton* p : pBar->GetAllButtons())
            if (auto* pEdit = dynamic_cast<CMFCToolBarEditBoxButton*>(p); pEdit && pEdit->m_nID == uiCmd)
                return pEdit->GetContents();
    return CString();
}
