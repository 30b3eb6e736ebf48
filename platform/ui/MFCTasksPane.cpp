/*
 * Keeps the pages, groups and tasks of a tasks pane and the history of the pages visited. Groups
 * of all pages share one array and own their tasks, so a group is addressed by its index over the
 * whole pane and a task by its index within the group. The active page is the history entry at
 * m_iCurrentHistory, so a move changes the history first and then calls ActivatePage. AddTask and
 * the calls built on it run RecalcLayout once the pane has a window, while AddGroup leaves the
 * layout to a later call.
 */
#include "platform/ui/MFCTasksPane.h"

#include <algorithm>

#include "platform/base/Path.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_SERIAL(CMFCTasksPane, CDockablePane, 1)

namespace {
// The file at position i of the recent list gets this command plus i.
constexpr UINT kFirstRecentFileCommand = 57616;  // ID_FILE_MRU_FILE1

// The application's recent-file list, most recent first (nothing without one).
std::vector<CString> ApplicationRecentFiles()
{
    std::vector<CString> arr;
    CWinApp* pApp = AfxGetApp();
    CRecentFileList* pList = pApp ? pApp->m_pRecentFileList : nullptr;
    for (int i = 0; pList && i < pList->GetSize(); ++i)
        arr.push_back((*pList)[i]);
    return arr;
}
} // namespace

// Shared by all tasks panes, so a source set by SetRecentFilesSource applies to each list added
// afterwards; lists already added keep their tasks.
LumoraRecentFilesSource CMFCTasksPane::m_pfnRecentFiles = &ApplicationRecentFiles;

void CMFCTasksPane::SetRecentFilesSource(LumoraRecentFilesSource pfnSource)
{
    m_pfnRecentFiles = pfnSource ? pfnSource : &ApplicationRecentFiles;
}

// Page 0 has to exist from the start because the history begins with entry 0, and GetActivePage
// and UpdateCaption index with it unchecked.
CMFCTasksPane::CMFCTasksPane() { m_arrPages.push_back({}); }

CMFCTasksPane::~CMFCTasksPane() = default;

// Destroys only the embedded windows handed over with bAutoDestroy. IsWindow passes over those
// that are already gone, and the base class runs last.
void CMFCTasksPane::OnDestroy()
{
    for (auto& pGroup : m_arrGroups)
        for (auto& pTask : pGroup->m_lstTasks)
            if (pTask->m_bAutoDestroyWindow && pTask->m_hwndTask && ::IsWindow(pTask->m_hwndTask))
                ::DestroyWindow(pTask->m_hwndTask);
    CDockablePane::OnDestroy();
}

int CMFCTasksPane::AddPage(LPCWSTR lpszPageLabel)
{
    m_arrPages.push_back({lpszPageLabel ? lpszPageLabel : u""});
    UpdateCaption();
    return GetPageCount() - 1;
}

void CMFCTasksPane::SetPageCaption(int nPage, LPCWSTR lpszName)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    m_arrPages[static_cast<size_t>(nPage)].m_strName = lpszName ? lpszName : u"";
    UpdateCaption();
}

void CMFCTasksPane::SetCaption(LPCWSTR lpszName)
{
    m_strCaption = lpszName ? lpszName : u"";
    UpdateCaption();
}

int CMFCTasksPane::GetActivePage() const { return m_arrHistory[static_cast<size_t>(m_iCurrentHistory)]; }

// Going to a new page drops the entries ahead of the current one, as a browser does. With history
// {0, 1, 2} standing at entry 0, going to page 3 leaves {0, 3} at entry 1. Asking for the active
// page or one out of range leaves the history as it is.
void CMFCTasksPane::SetActivePage(int nPageIdx)
{
    if (nPageIdx < 0 || nPageIdx >= GetPageCount() || nPageIdx == GetActivePage())
        return;
    m_arrHistory.resize(static_cast<size_t>(m_iCurrentHistory) + 1);
    m_arrHistory.push_back(nPageIdx);
    ++m_iCurrentHistory;
    ActivatePage(nPageIdx);
}

// Does nothing before the window exists, so a caption set earlier is only stored. A page without a
// name falls back to the pane's own caption.
void CMFCTasksPane::UpdateCaption()
{
    // The caption names the page while there are several.
    if (!m_hWnd)
        return;
    const CString& strPage = m_arrPages[static_cast<size_t>(GetActivePage())].m_strName;
    SetWindowText(GetPageCount() > 1 && !strPage.IsEmpty() ? strPage : m_strCaption);
    RedrawCaption();
}

// The page number is not used: the caption and the layout read GetActivePage, so m_iCurrentHistory
// must be set before this call. The hook runs before the layout, so groups a derived pane changes
// there are laid out with the page.
void CMFCTasksPane::ActivatePage(int)
{
    UpdateCaption();
    OnActivateTasksPanePage();
    RecalcLayout(TRUE);
}

void CMFCTasksPane::OnPressBackButton()
{
    if (!IsBackButtonEnabled())
        return;
    // Only the position moves; the entries stay, which is what lets forward return to them.
    --m_iCurrentHistory;
    ActivatePage(GetActivePage());
}

void CMFCTasksPane::OnPressForwardButton()
{
    if (!IsForwardButtonEnabled())
        return;
    ++m_iCurrentHistory;
    ActivatePage(GetActivePage());
}

// Home is an ordinary move: it adds page 0 to the history and drops the entries ahead, so back
// returns to the page left.
void CMFCTasksPane::OnPressHomeButton() { SetActivePage(0); }

// Returns the group's index over all pages, which AddTask and the other calls expect, or -1 for an
// unknown page. The icon is ignored.
int CMFCTasksPane::AddGroup(int nPageIdx, LPCWSTR lpszGroupName, BOOL bBottomLocation, BOOL bSpecial, HICON)
{
    if (nPageIdx < 0 || nPageIdx >= GetPageCount())
        return -1;
    auto pGroup = std::make_unique<CMFCTasksPaneTaskGroup>();
    pGroup->m_strName = lpszGroupName ? lpszGroupName : u"";
    pGroup->m_nPage = nPageIdx;
    pGroup->m_bIsBottom = bBottomLocation;
    pGroup->m_bIsSpecial = bSpecial;
    m_arrGroups.push_back(std::move(pGroup));
    return GetGroupCount() - 1;
}

CMFCTasksPaneTaskGroup* CMFCTasksPane::GetTaskGroup(int nGroup) const
{
    return nGroup >= 0 && nGroup < GetGroupCount() ? m_arrGroups[static_cast<size_t>(nGroup)].get() : nullptr;
}

int CMFCTasksPane::GetTaskCount(int nGroup) const
{
    const CMFCTasksPaneTaskGroup* p = GetTaskGroup(nGroup);
    return p ? static_cast<int>(p->m_lstTasks.size()) : 0;
}

CMFCTasksPaneTask* CMFCTasksPane::GetTask(int nGroup, int nTask) const
{
    const CMFCTasksPaneTaskGroup* p = GetTaskGroup(nGroup);
    if (!p || nTask < 0 || nTask >= static_cast<int>(p->m_lstTasks.size()))
        return nullptr;
    return p->m_lstTasks[static_cast<size_t>(nTask)].get();
}

// Appends to the group and returns the task's index in it, or -1 without a group. m_pGroup can be
// a plain pointer because each group is a separate heap object that stays put when m_arrGroups
// grows.
int CMFCTasksPane::AddTask(int nGroup, LPCWSTR lpszTaskName, int nTaskIcon, UINT uiCommandID, DWORD_PTR dwUserData)
{
    CMFCTasksPaneTaskGroup* pGroup = GetTaskGroup(nGroup);
    if (!pGroup)
        return -1;
    auto pTask = std::make_unique<CMFCTasksPaneTask>();
    pTask->m_strName = lpszTaskName ? lpszTaskName : u"";
    pTask->m_nIcon = nTaskIcon;
    pTask->m_uiCommandID = uiCommandID;
    pTask->m_dwUserData = dwUserData;
    pTask->m_pGroup = pGroup;
    pGroup->m_lstTasks.push_back(std::move(pTask));
    if (m_hWnd)
        RecalcLayout(TRUE);
    return static_cast<int>(pGroup->m_lstTasks.size()) - 1;
}

int CMFCTasksPane::AddLabel(int nGroup, LPCWSTR lpszLabelName, int nTaskIcon, BOOL bIsBold)
{
    const int nTask = AddTask(nGroup, lpszLabelName, nTaskIcon);
    // A failed AddTask gives -1, for which GetTask returns null, so the failure passes straight
    // through to the caller.
    if (CMFCTasksPaneTask* p = GetTask(nGroup, nTask)) {
        p->m_kind = CMFCTasksPaneTask::Kind::Label;
        p->m_bIsBold = bIsBold;
    }
    return nTask;
}

int CMFCTasksPane::AddSeparator(int nGroup)
{
    const int nTask = AddTask(nGroup, u"");
    if (CMFCTasksPaneTask* p = GetTask(nGroup, nTask))
        p->m_kind = CMFCTasksPaneTask::Kind::Separator;
    return nTask;
}

int CMFCTasksPane::AddWindow(int nGroup, HWND hwndTask, int nWndHeight, BOOL bAutoDestroy, DWORD_PTR dwUserData)
{
    if (!hwndTask || !::IsWindow(hwndTask))
        return -1;
    const int nTask = AddTask(nGroup, u"", -1, 0, dwUserData);
    if (CMFCTasksPaneTask* p = GetTask(nGroup, nTask)) {
        p->m_kind = CMFCTasksPaneTask::Kind::Window;
        p->m_hwndTask = hwndTask;
        p->m_nWindowHeight = nWndHeight;
        p->m_bAutoDestroyWindow = bAutoDestroy;
        // The layout run by AddTask still saw an ordinary row without a window. This second one
        // uses the given height and moves the embedded window into place.
        if (m_hWnd)
            RecalcLayout(TRUE);
    }
    return nTask;
}

BOOL CMFCTasksPane::SetWindowHeight(int nGroup, HWND hwndTask, int nWndHeight)
{
    CMFCTasksPaneTaskGroup* pGroup = GetTaskGroup(nGroup);
    if (!pGroup)
        return FALSE;
    for (auto& pTask : pGroup->m_lstTasks)
        if (pTask->m_hwndTask == hwndTask) {
            pTask->m_nWindowHeight = nWndHeight;
            RecalcLayout(TRUE);
            return TRUE;
        }
    return FALSE;
}

// The command follows the position in the source list, not the number of tasks added. A skipped
// empty entry therefore leaves a gap and still counts towards nMaxFiles: "a", "", "c" give 57616
// and 57618. The task shows the file name without its folder.
BOOL CMFCTasksPane::AddMRUFilesList(int nGroup, int nMaxFiles)
{
    if (!GetTaskGroup(nGroup))
        return FALSE;
    const std::vector<CString> arrFiles = m_pfnRecentFiles ? m_pfnRecentFiles() : std::vector<CString>();
    for (size_t i = 0; i < arrFiles.size() && static_cast<int>(i) < nMaxFiles; ++i) {
        if (arrFiles[i].IsEmpty())
            continue;
        AddTask(nGroup, ::PathFindFileNameW(arrFiles[i]), -1, kFirstRecentFileCommand + static_cast<UINT>(i));
    }
    return TRUE;
}

// Groups behind the removed ones move down, so group indexes obtained earlier may no longer fit,
// and pointers to the removed groups and their tasks are dead.
void CMFCTasksPane::RemoveAllGroups(int nPageIdx)
{
    std::erase_if(m_arrGroups, [&](const auto& pGroup) { return pGroup->m_nPage == nPageIdx; });
    RecalcLayout(TRUE);
}

BOOL CMFCTasksPane::SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent)
{
    auto pImages = std::make_unique<CImageList>();
    // The new list is built aside, so a failed load keeps the icons already in use.
    if (!pImages->Create(uiImageListResID, cx, 0, clrTransparent))
        return FALSE;
    m_pImages = std::move(pImages);
    return TRUE;
}

void CMFCTasksPane::EnableNavigationToolbar(BOOL bEnable, UINT, CSize, CSize)
{
    m_bNavigationToolbar = bEnable;
    RecalcLayout(TRUE);
}

// Works on the groups of all pages. When collapsing is turned off, every group is opened whatever
// bCollapse says.
void CMFCTasksPane::CollapseAllGroups(BOOL bCollapse)
{
    for (auto& pGroup : m_arrGroups)
        pGroup->m_bIsCollapsed = bCollapse && m_bCanCollapse;
    RecalcLayout(TRUE);
}

// A task without a command does nothing here. The command goes to the dock site, or to the main
// window without one, and is posted rather than sent, so the click has been dealt with before the
// handler runs and perhaps changes the tasks.
void CMFCTasksPane::OnClickTask(int, int, UINT uiCommandID, DWORD_PTR)
{
    if (!uiCommandID)
        return;
    CWnd* pTarget = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : AfxGetMainWnd();
    if (pTarget && pTarget->m_hWnd)
        pTarget->PostMessage(WM_COMMAND, uiCommandID, 0);
}
