// The frame's own messages: the hand-over of a second start, the messages it passes to the
// active editing view, the previews the task pane pages ask for, the toolbars' registered
// messages and the popup menus of the bars.

#include <algorithm>
#include <iterator>

#include "app/ChemDrawToolbar.h"
#include "app/DLLManager.h"
#include "app/GraphicBar.h"
#include "app/MainFrame.h"
#include "app/ShellWindows.h"
#include "app/TableCreaterButton.h"
#include "app/UiLanguage.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Document.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCToolBarsCustomizeDialog.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "slides/TemplatePreview.h"
#include "text/FontFaceList.h"

namespace {

constexpr int kSlideActionLayoutPreview = 26;
constexpr int kSlideActionTemplatePreview = 27;
constexpr int kSlideActionColorScheme = 28;
constexpr UINT kIdsInsertTableText = 35451;
constexpr UINT kIdsUserToolbarCustomize = 1450;

using DrawMorvathPreviewByIndexFn = int (*)(HDC, const RECT*, int);
using DrawColorSchemeFn = int (*)(HDC, const RECT*, const COLORREF*);

template <class TFunction>
TFunction BindLayoutFunction(LPCSTR pszExport)
{
    CDLLManager* pManager = GetDLLManager();
    return pManager != nullptr ? reinterpret_cast<TFunction>(pManager->GetFunction(u"Morvath", pszExport)) : nullptr;
}

// Removes the placeholder lines of the user toolbars and lists the frame's user toolbars in
// their place, before the customise line, with one separator between the groups.
void FillToolbarList(HMENU hMenu, CFrameWnd* pFrame)
{
    for (UINT nID = kIdFirstUserToolbarCommand; nID <= kIdLastUserToolbarCommand; ++nID)
        ::DeleteMenu(hMenu, nID, MF_BYCOMMAND);
    UINT nCommand = kIdFirstUserToolbarCommand;
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars()) {
        if (nCommand > kIdLastUserToolbarCommand)
            break;
        if (!pBar->IsUserDefined() || pBar->GetSafeHwnd() == nullptr || pBar->GetDockSiteFrameWnd() != pFrame)
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        const int nAt = ::GetMenuItemCount(hMenu) - 1;  // before the customise line
        ::InsertMenuW(hMenu, static_cast<UINT>(std::max(0, nAt)), MF_BYPOSITION | MF_STRING, nCommand++, strName);
    }
    // Without user toolbars the separators around their place would stand together: one goes.
    for (int i = ::GetMenuItemCount(hMenu) - 1; i > 0; --i) {
        const bool bSeparator = (::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (bSeparator && (::GetMenuState(hMenu, static_cast<UINT>(i - 1), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            ::DeleteMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    }
}

// The menu bar's toolbars popup: its placeholder, or the list put in its place before.
bool IsToolbarListCommand(UINT nFirst)
{
    return nFirst == kIdViewToolbarsPlaceholder || nFirst == AFX_IDW_TOOLBAR;
}

bool IsToolbarListPopup(HMENU hMenu)
{
    return ::GetMenuItemCount(hMenu) > 0 && IsToolbarListCommand(::GetMenuItemID(hMenu, 0));
}

// Makes hTarget's items those of hSource: commands with their texts, and separators.
void CopyMenuItems(HMENU hTarget, HMENU hSource)
{
    while (::GetMenuItemCount(hTarget) > 0)
        ::DeleteMenu(hTarget, 0, MF_BYPOSITION);
    constexpr int kTextCapacity = 256;
    for (int i = 0; i < ::GetMenuItemCount(hSource); ++i) {
        const UINT nID = ::GetMenuItemID(hSource, i);
        const UINT nState = ::GetMenuState(hSource, static_cast<UINT>(i), MF_BYPOSITION);
        if (nState & MF_SEPARATOR) {
            ::AppendMenuW(hTarget, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        WCHAR szText[kTextCapacity] = {};
        ::GetMenuStringW(hSource, static_cast<UINT>(i), szText, kTextCapacity, MF_BYPOSITION);
        ::AppendMenuW(hTarget, MF_STRING | (nState & MF_CHECKED), nID, szText);
    }
}

} // namespace

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    if (!bSysMenu && pPopupMenu != nullptr && IsToolbarListPopup(pPopupMenu->m_hMenu)) {
        if (HMENU hList = LoadToolbarMenu()) {
            CopyMenuItems(pPopupMenu->m_hMenu, hList);
            ::DestroyMenu(hList);
        }
    }
    CMDIFrameWndEx::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

// ---- Second start hand-over

BOOL CMainFrame::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData)
{
    BOOL bTaken = FALSE;
    if (pCopyData != nullptr && pCopyData->dwData == kIdOpenHandedOverPath) {
        std::fill(std::begin(m_szHandedOverPath), std::end(m_szHandedOverPath), WCHAR(0));
        // The buffer keeps a terminated path: a name that would not fit with its terminator is
        // refused whole, never cut to another file's name.
        const size_t nUnits = pCopyData->cbData / sizeof(WCHAR);
        if (pCopyData->lpData != nullptr && nUnits < static_cast<size_t>(kHandedOverPathChars)) {
            const auto* pUnits = static_cast<const WCHAR*>(pCopyData->lpData);
            std::copy(pUnits, pUnits + nUnits, m_szHandedOverPath);
            bTaken = nUnits > 0;
        }
    }
    const BOOL bDefault = CMDIFrameWndEx::OnCopyData(pWnd, pCopyData);
    return bTaken || bDefault;
}

void CMainFrame::OnOpenHandedOverPath()
{
    if (m_szHandedOverPath[0] == 0)
        return;
    const CString strPath(m_szHandedOverPath);
    std::fill(std::begin(m_szHandedOverPath), std::end(m_szHandedOverPath), WCHAR(0));
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strPath);
}

// ---- Messages for the editing view

LRESULT CMainFrame::OnForwardToView(WPARAM wParam, LPARAM lParam)
{
    CView* pView = GetActiveChildView();
    return pView != nullptr ? pView->SendMessage(kMsgForwardToView, wParam, lParam) : 0;
}

LRESULT CMainFrame::OnTaskPaneUpdateViews(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (GetActiveChildView() != nullptr)
        if (CDocument* pDoc = GetActiveChildDocument())
            pDoc->UpdateAllViews(nullptr);
    return 0;
}

LRESULT CMainFrame::OnSlideAction(WPARAM wParam, LPARAM lParam)
{
    CView* pView = GetActiveChildView();
    if (pView == nullptr)
        return 0;
    HWND hWnd = m_hWnd;
    if (pView->SendMessage(kMsgSlideAction, wParam, lParam) == 0 || !::IsWindow(hWnd))
        return 0;
    const auto* pRecord = reinterpret_cast<const SLIDEACTIONRECORD*>(lParam);
    const HDC hDC = pRecord != nullptr && pRecord->pDC != nullptr ? pRecord->pDC->GetSafeHdc() : nullptr;
    const RECT* pRect = pRecord != nullptr ? pRecord->pRect : nullptr;
    switch (static_cast<int>(wParam)) {
    case kSlideActionLayoutPreview: {
        if (hDC == nullptr || pRect == nullptr)
            break;
        // Bound once: a library that is missing is reported once, not on every paint.
        static const DrawMorvathPreviewByIndexFn s_pfnDraw =
            BindLayoutFunction<DrawMorvathPreviewByIndexFn>("DrawMorvathPreviewByIndex");
        if (s_pfnDraw != nullptr)
            s_pfnDraw(hDC, pRect, static_cast<int>(pRecord->lData));
        break;
    }
    case kSlideActionTemplatePreview:
        if (pRecord != nullptr && pRecord->lData != 0 && pRect != nullptr)
            DrawTemplatePreview(pRecord->pDC, *pRect, reinterpret_cast<const WCHAR*>(pRecord->lData));
        break;
    case kSlideActionColorScheme: {
        if (hDC == nullptr || pRect == nullptr || pRecord->lData == 0)
            break;
        static const DrawColorSchemeFn s_pfnDraw = BindLayoutFunction<DrawColorSchemeFn>("DrawColorScheme");
        if (s_pfnDraw != nullptr)
            s_pfnDraw(hDC, pRect, reinterpret_cast<const COLORREF*>(pRecord->lData));
        break;
    }
    default:
        // The other codes are the pages' debugging requests; they show nothing.
        break;
    }
    return 0;
}

// ---- Toolbars' registered messages

HMENU CMainFrame::LoadToolbarMenu() const
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrToolbarMenu));
    if (hMenu == nullptr)
        return nullptr;
    HMENU hSub = ::GetSubMenu(hMenu, 0);
    // The submenu outlives its bar: it is taken off before the bar goes.
    if (hSub != nullptr)
        ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
    ::DestroyMenu(hMenu);
    if (hSub != nullptr)
        FillToolbarList(hSub, const_cast<CMainFrame*>(this));
    return hSub;
}

LRESULT CMainFrame::OnToolbarContextMenu(WPARAM /*wParam*/, LPARAM lParam)
{
    HMENU hMenu = LoadToolbarMenu();
    if (hMenu == nullptr)
        return 0;
    const int x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
    const int y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
    CMFCPopupMenu popup;
    popup.Create(this, x, y, hMenu, /*bLocked=*/FALSE, /*bOwnMessage=*/TRUE);
    ::DestroyMenu(hMenu);
    return 0;
}

LRESULT CMainFrame::OnToolbarReset(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_wndStandardBar.GetSafeHwnd() == nullptr)
        return 0;
    CString strText;
    strText.LoadString(kIdsInsertTableText);
    m_wndStandardBar.ReplaceButton(kIdInsertTable, CTableCreaterButton(kIdInsertTable, strText));
    return 0;
}

LRESULT CMainFrame::OnToolbarCreateNew(WPARAM /*wParam*/, LPARAM lParam)
{
    CMFCToolBar* pBar = CMFCToolBar::CreateUserToolBar(this, reinterpret_cast<LPCWSTR>(lParam));
    if (pBar == nullptr)
        return 0;
    CString strCustomize;
    strCustomize.LoadString(kIdsUserToolbarCustomize);
    pBar->EnableCustomizeButton(TRUE, kIdCustomize, strCustomize, /*bQuickCustomize=*/TRUE);
    return reinterpret_cast<LRESULT>(pBar);
}

namespace main_frame_popup {
PopupMenuAdjuster g_pfnShowPopupAdjuster = nullptr;
} // namespace main_frame_popup

void SetShowPopupMenuAdjuster(PopupMenuAdjuster pfnAdjust)
{
    main_frame_popup::g_pfnShowPopupAdjuster = pfnAdjust;
}

BOOL CMainFrame::OnShowPopupMenu(CMFCPopupMenu* pMenuPopup)
{
    if (pMenuPopup == nullptr)
        return TRUE;
    CMFCPopupMenuBar* pBar = pMenuPopup->GetMenuBar();
    if (pBar->CommandToIndex(kIdViewToolbarsPlaceholder) >= 0) {
        if (CMFCToolBarsCustomizeDialog::IsCustomizing())
            return FALSE;
        pBar->RemoveAllButtons();
        if (HMENU hMenu = LoadToolbarMenu()) {
            const CMFCToolBarMenuButton items(0, hMenu, -1);
            for (const CMFCToolBarButton* pItem : items.GetCommands())
                pBar->InsertButton(*pItem);
            ::DestroyMenu(hMenu);
        }
    }
    // The menu bar's View popup holds the toolbars popup as a button of its own.
    for (CMFCToolBarButton* pButton : pBar->GetAllButtons()) {
        auto* pMenuButton = dynamic_cast<CMFCToolBarMenuButton*>(pButton);
        if (pMenuButton == nullptr || pMenuButton->GetCommands().empty() ||
            !IsToolbarListCommand(pMenuButton->GetCommands().front()->m_nID))
            continue;
        CMenu list;
        if (!list.Attach(LoadToolbarMenu()))
            continue;
        CMDIFrameWndEx::OnInitMenuPopup(&list, 0, FALSE);   // the check marks of the bars shown
        pMenuButton->SetMenuItems(list);
    }
    CFormatBar::ReplacePopupItems(pMenuPopup);
    if (main_frame_popup::g_pfnShowPopupAdjuster != nullptr)
        main_frame_popup::g_pfnShowPopupAdjuster(pMenuPopup);
    ReplaceChemPopupItems(pMenuPopup);
    CGraphicBar::ReplacePopupItems(pMenuPopup);
    // FIXME: the slide task pane's replacements adjust the popup here when they land.
    return TRUE;
}

// ---- Modeless windows and the task pane

void CMainFrame::ShowMotionConsole(BOOL bShow)
{
    if (m_pMotionConsole != nullptr && m_pMotionConsole->GetSafeHwnd() != nullptr)
        m_pMotionConsole->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CMainFrame::IsMotionConsoleVisible() const
{
    return m_pMotionConsole != nullptr && m_pMotionConsole->GetSafeHwnd() != nullptr &&
           m_pMotionConsole->IsWindowVisible();
}

BOOL CMainFrame::IsAnimationPageActive() const
{
    return m_wndTaskPane.IsActionPageShown();
}

// ---- Font list

void CMainFrame::RefreshFontList()
{
    int nPrinterDpiY = 0;
    CPrintDialog dlg(FALSE);
    dlg.m_pd.Flags |= PD_RETURNDEFAULT | PD_RETURNDC;
    if (dlg.GetDefaults() && dlg.GetPrinterDC() != nullptr) {
        nPrinterDpiY = ::GetDeviceCaps(dlg.GetPrinterDC(), LOGPIXELSY);
        ::DeleteDC(dlg.GetPrinterDC());
        dlg.m_pd.hDC = nullptr;
    }
    LoadInstalledFontFaces(GetUICodePage(), nPrinterDpiY);
}
