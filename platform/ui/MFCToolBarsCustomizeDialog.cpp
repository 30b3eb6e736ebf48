/*
 * Runs the modeless customisation sheet and keeps the catalogue of commands that its pages show.
 * The constructor makes the pages, owns them through m_arrOwnedPages and can fill the catalogue
 * from the frame's menus; AddMenu and AddButton extend it later. Each command is stored as
 * separate button copies, one under its own category and one under the category of all commands,
 * and the pages read them through GetCategories, GetCategoryButtons and GetCommandName. A static
 * counter tells the rest of the program whether such a dialog is open. After Create succeeds the
 * dialog belongs to its window and deletes itself when that window is destroyed, so it must be
 * allocated with new.
 */
#include "platform/ui/MFCToolBarsCustomizeDialog.h"

#include <algorithm>

#include "platform/base/Resource.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBarMessages.h"

int CMFCToolBarsCustomizeDialog::m_nOpen = 0;

namespace {
// The keyboard page looks this category up by the same literal text, so the two must be changed
// together.
constexpr const char16_t* kAllCommandsCategory = u"所有命令";

// Turns a menu item's text into a plain name by cutting the shortcut after the tab, then a
// bracketed mnemonic, then remaining ampersands. "插入(&I)...\tCtrl+I" first becomes "插入(&I)...";
// the mark is at 2 and the closing bracket at 5, so characters 2 to 5 go and "插入..." remains.
CString MenuText(HMENU hMenu, int nPos)
{
    WCHAR szText[256] = {};
    ::GetMenuStringW(hMenu, static_cast<UINT>(nPos), szText, 255, MF_BYPOSITION);
    CString str = szText;
    if (const int nTab = str.Find(u'\t'); nTab >= 0)
        str = str.Left(nTab);
    // A mnemonic in brackets after the text ("插入(&I)") is left out with its brackets.
    if (const int nMark = str.Find(u"(&"); nMark >= 0 && nMark + 3 < str.GetLength() && str[nMark + 3] == u')')
        str = str.Left(nMark) + str.Mid(nMark + 4);
    str.Remove(u'&');
    return str;
}

CMFCMenuBar* FindMenuBar(CFrameWnd* pFrame)
{
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pBar); pMenuBar && pMenuBar->GetDockSiteFrameWnd() == pFrame)
            return pMenuBar;
    return nullptr;
}
} // namespace

// The platform's pages come first and the program's own follow in the order of the list. Menus are
// read last, and only when bAutoSetFromMenus is set.
CMFCToolBarsCustomizeDialog::CMFCToolBarsCustomizeDialog(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                                         const std::vector<CRuntimeClass*>* plistCustomPages)
    : CPropertySheet(u"自定义", pWndParentFrame), m_pParentFrame(pWndParentFrame), m_uiFlags(uiFlags)
{
    // Ownership is taken before the page is added, and the sheet itself gets only a plain pointer.
    auto own = [this](auto* pPage) {
        m_arrOwnedPages.emplace_back(pPage);
        AddPage(pPage);
        return pPage;
    };
    m_pToolbarsPage = own(new CMFCToolBarsListPropertyPage(pWndParentFrame));
    m_pCommandsPage = own(new CMFCToolBarsCommandsPropertyPage);
    m_pKeyboardPage = own(new CMFCToolBarsKeyboardPropertyPage);
    m_pMenuPage = own(new CMFCToolBarsMenuPropertyPage);
    CMFCMenuBar* pMenuBar = FindMenuBar(pWndParentFrame);
    m_pOptionsPage = own(new CMFCToolBarsOptionsPropertyPage(pMenuBar != nullptr));
    if (plistCustomPages)
        for (CRuntimeClass* pClass : *plistCustomPages) {
            // A null entry is skipped, and an object that is not a property page is deleted, since
            // nothing else would own it.
            CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
            auto* pPage = dynamic_cast<CPropertyPage*>(pObject);
            if (!pPage) {
                delete pObject;
                continue;
            }
            own(pPage);
        }
    if (bAutoSetFromMenus) {
        // The menu bar's default menu is preferred to the window's own menu. With neither, hMenu
        // is null and the loop does not run. Top-level items without a submenu add no category.
        HMENU hMenu = pMenuBar ? pMenuBar->GetDefaultMenu() : (pWndParentFrame ? ::GetMenu(pWndParentFrame->m_hWnd) : nullptr);
        for (int i = 0; hMenu && i < ::GetMenuItemCount(hMenu); ++i)
            if (HMENU hSub = ::GetSubMenu(hMenu, i))
                AddMenuCommands(hSub, MenuText(hMenu, i));
    }
}

// m_bDeleting must be set before DestroyWindow, which leads to PostNcDestroy; without it that
// method would delete the object a second time.
CMFCToolBarsCustomizeDialog::~CMFCToolBarsCustomizeDialog()
{
    // The window goes before the pages it shows.
    m_bDeleting = TRUE;
    if (m_hWnd)
        DestroyWindow();
}

// The dialog is counted only once its window exists, and m_bCounted remembers that, so
// PostNcDestroy takes back exactly what was added here.
BOOL CMFCToolBarsCustomizeDialog::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (!CPropertySheet::Create(pParentWnd ? pParentWnd : m_pParentFrame, dwStyle, dwExStyle))
        return FALSE;
    ++m_nOpen;
    m_bCounted = TRUE;
    return TRUE;
}

void CMFCToolBarsCustomizeDialog::PostNcDestroy()
{
    if (m_bCounted)
        --m_nOpen;
    m_bCounted = FALSE;
    // The modeless dialog goes with its window.
    if (!m_bDeleting)
        delete this;
}

// Puts pNew at the position of pOld by taking all pages out and adding them again in order. A null
// pNew just removes the old page. The old page is deleted here, so callers must overwrite their
// pointer to it afterwards, and pNew must come from new because the dialog owns it from now on.
void CMFCToolBarsCustomizeDialog::ReplacePage(CPropertyPage* pOld, CPropertyPage* pNew)
{
    const int nIndex = GetPageIndex(pOld);
    std::vector<CPropertyPage*> arrPages;
    for (int i = 0; i < GetPageCount(); ++i)
        arrPages.push_back(i == nIndex ? pNew : GetPage(i));
    while (GetPageCount())
        RemovePage(0);
    for (CPropertyPage* p : arrPages)
        if (p)
            AddPage(p);
    // If the old page was not in the sheet there is no position to take over, and the new page
    // goes to the end.
    if (nIndex < 0 && pNew)
        AddPage(pNew);
    // The old page may be deleted only now that the sheet no longer refers to it.
    std::erase_if(m_arrOwnedPages, [&](const auto& p) { return p.get() == pOld; });
    if (pNew)
        m_arrOwnedPages.emplace_back(pNew);
}

void CMFCToolBarsCustomizeDialog::SetToolbarsPage(CMFCToolBarsListPropertyPage* pPage)
{
    ReplacePage(m_pToolbarsPage, pPage);
    m_pToolbarsPage = pPage;
    // The toolbars page comes first.
    if (GetPageIndex(pPage) > 0) {
        // Needed when the earlier toolbars page was not in the sheet and ReplacePage appended the
        // new one. The pages are collected with this one in front and added again; the others keep
        // their order.
        std::vector<CPropertyPage*> arrPages{pPage};
        for (int i = 0; i < GetPageCount(); ++i)
            if (GetPage(i) != pPage)
                arrPages.push_back(GetPage(i));
        while (GetPageCount())
            RemovePage(0);
        for (CPropertyPage* p : arrPages)
            AddPage(p);
    }
}

void CMFCToolBarsCustomizeDialog::SetCommandsPage(CMFCToolBarsCommandsPropertyPage* pPage)
{
    ReplacePage(m_pCommandsPage, pPage);
    m_pCommandsPage = pPage;
}

void CMFCToolBarsCustomizeDialog::SetOptionsPage(CMFCToolBarsOptionsPropertyPage* pPage)
{
    ReplacePage(m_pOptionsPage, pPage);
    m_pOptionsPage = pPage;
}

void CMFCToolBarsCustomizeDialog::RemoveKeyboardPage()
{
    ReplacePage(m_pKeyboardPage, nullptr);
    m_pKeyboardPage = nullptr;
}

void CMFCToolBarsCustomizeDialog::RemoveMenuPage()
{
    ReplacePage(m_pMenuPage, nullptr);
    m_pMenuPage = nullptr;
}

// Each top-level popup of the resource becomes a category named after it. The buttons take command
// IDs and copied texts, so the menu can be destroyed before returning. FALSE means the menu could
// not be loaded.
BOOL CMFCToolBarsCustomizeDialog::AddMenu(UINT uiMenuResId)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResId));
    if (!hMenu)
        return FALSE;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            AddMenuCommands(hSub, MenuText(hMenu, i));
    ::DestroyMenu(hMenu);
    return TRUE;
}

// Commands of nested popups go into the category of the top-level menu; a popup's own text is not
// used.
void CMFCToolBarsCustomizeDialog::AddMenuCommands(HMENU hMenu, LPCWSTR lpszCategory)
{
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            AddMenuCommands(hSub, lpszCategory);
            continue;
        }
        // Windows gives 0 for a separator and -1 for an item without a command ID; neither can
        // become a button.
        const UINT nID = ::GetMenuItemID(hMenu, i);
        if (nID == 0 || nID == static_cast<UINT>(-1) || !CMFCToolBar::IsCommandPermitted(nID))
            continue;
        AddButton(lpszCategory, CMFCToolBarButton(nID, CMFCToolBar::GetDefaultImage(nID), MenuText(hMenu, i)));
    }
}

// Adds a copy to the given category and another to the category of all commands. Within a category
// a command ID occurs once: a second button with the same ID is ignored, even if its text differs.
// A null category name counts as an empty one.
void CMFCToolBarsCustomizeDialog::AddButton(LPCWSTR lpszCategory, const CMFCToolBarButton& button, int iInsertAfter)
{
    auto add = [&](const CString& strCategory) {
        auto it = std::find_if(m_arrCategories.begin(), m_arrCategories.end(),
                               [&](const auto& c) { return c.first == strCategory; });
        if (it == m_arrCategories.end()) {
            m_arrCategories.emplace_back(strCategory, std::vector<std::unique_ptr<CMFCToolBarButton>>{});
            it = m_arrCategories.end() - 1;
        }
        auto& arr = it->second;
        if (std::any_of(arr.begin(), arr.end(), [&](const auto& p) { return p->m_nID == button.m_nID; }))
            return;
        CMFCToolBarButton* pCopy = button.Clone();
        if (!pCopy)
            return;
        // With three buttons, -1 gives position 3 (the end), 0 gives position 1 (after the first),
        // and 7 is limited to 3.
        const size_t nAt = iInsertAfter < 0 ? arr.size() : std::min(arr.size(), static_cast<size_t>(iInsertAfter) + 1);
        arr.emplace(arr.begin() + static_cast<std::ptrdiff_t>(nAt), pCopy);
    };
    add(lpszCategory ? lpszCategory : u"");
    add(kAllCommandsCategory);
}

// Returns the number of copies replaced, not of commands: one listed under a menu and under all
// commands counts as 2. The old button stays if the new one cannot be cloned.
int CMFCToolBarsCustomizeDialog::ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button)
{
    int nReplaced = 0;
    for (auto& [strName, arr] : m_arrCategories)
        for (auto& p : arr)
            if (p->m_nID == uiCmd) {
                if (CMFCToolBarButton* pCopy = button.Clone()) {
                    p.reset(pCopy);
                    ++nReplaced;
                }
            }
    return nReplaced;
}

// The category of all commands is stored right after the first category ever added, so it is held
// back here and appended at the end. The commands page uses positions in this list as row numbers.
std::vector<CString> CMFCToolBarsCustomizeDialog::GetCategories() const
{
    // The category of all commands comes last.
    std::vector<CString> arr;
    for (const auto& [strName, buttons] : m_arrCategories)
        if (strName != kAllCommandsCategory)
            arr.push_back(strName);
    if (!m_arrCategories.empty())
        arr.push_back(kAllCommandsCategory);
    return arr;
}

// The pointer leads into m_arrCategories, and adding a category may move the entries. It should be
// used at once and not kept.
const std::vector<std::unique_ptr<CMFCToolBarButton>>* CMFCToolBarsCustomizeDialog::GetCategoryButtons(LPCWSTR lpszCategory) const
{
    for (const auto& [strName, arr] : m_arrCategories)
        if (lpszCategory && strName == lpszCategory)
            return &arr;
    return nullptr;
}

// The text of the first matching button wins. Otherwise the command's string resource is used,
// from which the part after the line feed is the short name: "Opens a file\nOpen" gives "Open". A
// string without a line feed is returned whole.
CString CMFCToolBarsCustomizeDialog::GetCommandName(UINT uiCmd) const
{
    for (const auto& [strName, arr] : m_arrCategories)
        for (const auto& p : arr)
            if (p->m_nID == uiCmd && !p->m_strText.IsEmpty())
                return p->GetDisplayText();
    CString str;
    if (!str.LoadString(uiCmd))
        return CString();
    const int nLineFeed = str.Find(u'\n');
    return nLineFeed >= 0 ? str.Mid(nLineFeed + 1) : str;
}

// Returns null when user toolbars are not enabled or there is no frame. A non-zero answer from the
// frame is taken as a pointer to the toolbar it made.
CMFCToolBar* CMFCToolBarsCustomizeDialog::CreateNewToolBar(LPCWSTR lpszName)
{
    if (!m_bUserToolbars || !m_pParentFrame)
        return nullptr;
    // The frame may make the toolbar itself (and give it its customise button).
    const LRESULT lResult = m_pParentFrame->SendMessage(AfxGetCreateToolbarMessage(), 0, reinterpret_cast<LPARAM>(lpszName));
    if (lResult)
        return reinterpret_cast<CMFCToolBar*>(lResult);
    return CMFCToolBar::CreateUserToolBar(m_pParentFrame, lpszName);
}
