/*
 * Builds the pane's embedded window objects, refreshes a page as it becomes active, fits the
 * page's main control to the client height and maps frame commands to pages. The constructor makes
 * the C++ objects only, so later code tests each window handle before using it. Page numbers start
 * at -1, and a command whose page has that number is treated as having none. A page command runs
 * through GetCommandPage to SetActivePage, while OnActivateTasksPanePage does the refreshing.
 * RecalcLayout runs the platform's layout first, then corrects the main control's height and the
 * visibility of shared windows.
 */
#include "slides/TaskPane.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "slides/TaskMathbars.h"
#include "slides/TaskSlideActionWnd.h"
#include "slides/TaskSlideApplyAllWnd.h"
#include "slides/TaskSlidePlayWnd.h"
#include "slides/TaskpanMorvathCtrl.h"
#include "slides/TaskpanSlideDesignCtrl.h"
#include "slides/TaskpanSlideSchemesCtrl.h"
#include "slides/TaskpanSlideTransitionCtrl.h"
#include "slides/TaskpanSlideTransitionWnd.h"
#include "slides/TaskPaneSupport.h"

IMPLEMENT_DYNAMIC(CTaskPane, CMFCTasksPane)

BEGIN_MESSAGE_MAP(CTaskPane, CMFCTasksPane)
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace task_pane {
namespace {

// The frame's commands that show a page.
constexpr UINT kCmdSlideLayout = 35551;
constexpr UINT kCmdDesign = 35552;
constexpr UINT kCmdColorSchemes = 35553;
constexpr UINT kCmdCustomAnimation = 35555;
constexpr UINT kCmdTransition = 35556;
constexpr UINT kCmdFormulaPalettes = 35637;
constexpr UINT kCmdMasterLayout = 35653;

} // namespace
} // namespace task_pane

CTaskPane::CTaskPane()
    : m_pLayoutCtrl(std::make_unique<CTaskpanMorvathCtrl>()), m_pDesignCtrl(std::make_unique<CTaskpanSlideDesignCtrl>()),
      m_pSchemesCtrl(std::make_unique<CTaskpanSlideSchemesCtrl>()),
      m_pTransitionCtrl(std::make_unique<CTaskpanSlideTransitionCtrl>()),
      m_pTransitionWnd(std::make_unique<CTaskpanSlideTransitionWnd>()), m_pPlayWnd(std::make_unique<CTaskSlidePlayWnd>()),
      m_pApplyAllWnd(std::make_unique<CTaskSlideApplyAllWnd>()), m_pActionWnd(std::make_unique<CTaskSlideActionWnd>())
{
    // The kind is both the constructor argument and the array index, so kMathbarKindCount must not
    // exceed the three elements of m_arrMathbars.
    for (int nKind = 0; nKind < kMathbarKindCount; ++nKind)
        m_arrMathbars[nKind] = std::make_unique<CTaskMathbars>(nKind);
}

CTaskPane::~CTaskPane()
{
    // Clears the shared link only if it still points here, so that destroying this pane does not
    // disconnect another one that has taken its place.
    if (GetSlidePanData()->GetTaskPane() == this)
        GetSlidePanData()->SetTaskPane(nullptr);
    for (CTaskpanShowButton* pButton : {&m_btnShowOnTextEdit, &m_btnShowOnNewSlide, &m_btnAutoPreview})
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->DestroyWindow();
}

std::vector<CWnd*> CTaskPane::GetEmbeddedWindows() const
{
    // The pointers are borrowed: the unique_ptr members keep ownership, and a non-null entry may
    // still have no window.
    return {m_pLayoutCtrl.get(),    m_pDesignCtrl.get(),     m_pSchemesCtrl.get(),   m_pTransitionCtrl.get(),
            m_pTransitionWnd.get(), m_pPlayWnd.get(),        m_pApplyAllWnd.get(),   m_pActionWnd.get(),
            m_arrMathbars[0].get(), m_arrMathbars[1].get(), m_arrMathbars[2].get()};
}

CWnd* CTaskPane::GetLayoutCtrl() const { return m_pLayoutCtrl.get(); }
CWnd* CTaskPane::GetActionWnd() const { return m_pActionWnd.get(); }
CWnd* CTaskPane::GetPlayWnd() const { return m_pPlayWnd.get(); }
CWnd* CTaskPane::GetTransitionWnd() const { return m_pTransitionWnd.get(); }

CTaskMathbars* CTaskPane::GetMathbars(int nKind) const
{
    return nKind >= 0 && nKind < kMathbarKindCount ? m_arrMathbars[nKind].get() : nullptr;
}

int CTaskPane::GetPalettePage(int nKind) const
{
    return nKind >= 0 && nKind < kMathbarKindCount ? m_arrPalettePages[nKind] : -1;
}

CTaskpanShowButton& CTaskPane::GetShowButton(int nButton)
{
    // Any number other than 0 or 1 gives the auto-preview button, so the returned reference is
    // always valid.
    if (nButton == 0)
        return m_btnShowOnTextEdit;
    return nButton == 1 ? m_btnShowOnNewSlide : m_btnAutoPreview;
}

// ---- Page activation

void CTaskPane::EnableEmbeddedWindows(BOOL bEnable)
{
    for (CWnd* pWnd : GetEmbeddedWindows())
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->EnableWindow(bEnable);
    for (CTaskpanShowButton* pButton : {&m_btnShowOnTextEdit, &m_btnShowOnNewSlide, &m_btnAutoPreview})
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->EnableWindow(bEnable);
}

void CTaskPane::OnActivateTasksPanePage()
{
    // Runs on every activation, before the page refresh, so the controls are disabled whenever
    // there is no active view.
    EnableEmbeddedWindows(GetTaskPaneActiveView() != nullptr);
    const int nPage = GetActivePage();
    if (nPage == m_nSchemesPage && m_pSchemesCtrl->GetSafeHwnd() != nullptr) {
        m_pSchemesCtrl->RecalcItemLayout();
        m_pSchemesCtrl->Invalidate(/*bErase=*/FALSE);
    } else if (nPage == m_nActionPage && m_pActionWnd->GetSafeHwnd() != nullptr) {
        m_pActionWnd->BuildEffectMenus();
        m_pActionWnd->Refresh();
    } else if (nPage == m_nTransitionPage) {
        // This page has two windows to refresh, and each is tested separately so that one without
        // a handle does not keep the other from updating.
        if (m_pTransitionCtrl->GetSafeHwnd() != nullptr)
            m_pTransitionCtrl->SelectCurrentEffect();
        if (m_pTransitionWnd->GetSafeHwnd() != nullptr)
            m_pTransitionWnd->LoadSettings();
    }
    CWnd* pFrame = m_pDockSite != nullptr ? static_cast<CWnd*>(m_pDockSite) : AfxGetMainWnd();
    // SendMessage returns only after the frame has handled the message, so the page's controls are
    // refreshed before the views.
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->SendMessage(kMsgTaskPaneUpdateFrameViews, 0, 0);
}

void CTaskPane::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CMFCTasksPane::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (m_pActionWnd->GetSafeHwnd() != nullptr)
        m_pActionWnd->UpdateAddButton();
    if (m_pPlayWnd->GetSafeHwnd() != nullptr)
        m_pPlayWnd->UpdatePlayButtons();
}

// ---- Layout

CMFCTasksPaneTask* CTaskPane::FindMainControl() const
{
    const int nPage = GetActivePage();
    for (int nGroup = 0; nGroup < GetGroupCount(); ++nGroup) {
        // Groups of all pages share one list, so those of other pages must be passed over.
        if (GetTaskGroup(nGroup)->m_nPage != nPage)
            continue;
        for (int nTask = 0; nTask < GetTaskCount(nGroup); ++nTask) {
            CMFCTasksPaneTask* pTask = GetTask(nGroup, nTask);
            if (pTask->m_kind == CMFCTasksPaneTask::Kind::Window && pTask->m_dwUserData == kTaskPaneMainControl &&
                pTask->m_bVisible && pTask->m_hwndTask != nullptr && ::IsWindow(pTask->m_hwndTask))
                return pTask;
        }
    }
    return nullptr;
}

void CTaskPane::RecalcLayout(BOOL bRedraw)
{
    CMFCTasksPane::RecalcLayout(bRedraw);
    // A layout call that arrives while the correction below is running stops after the platform's
    // part, which prevents endless recursion.
    if (m_bInLayout || m_hWnd == nullptr)
        return;
    m_bInLayout = TRUE;
    if (CMFCTasksPaneTask* pMain = FindMainControl()) {
        CRect rcClient;
        GetClientRect(&rcClient);
        const int nTotal = GetTotalContentHeight();
        const int nOthers = nTotal - pMain->m_nWindowHeight;
        // With a client height of 600, a total of 450 and a main control of 200, the others take
        // 250 and the main control gets 350. A total of 700 with a main control of 400 shrinks it
        // to 300. When the others alone fill the client area, the height is left alone, since the
        // result would be zero or negative.
        if (nTotal != rcClient.Height() && nOthers < rcClient.Height()) {
            pMain->m_nWindowHeight = rcClient.Height() - nOthers;
            // The new height moves the tasks around it, so positions are computed again. The
            // qualified call goes straight to the base class.
            CMFCTasksPane::RecalcLayout(bRedraw);
        }
    }
    // A window on two pages (the play window, the auto-preview button) was hidden again by the
    // page it is not shown on; the active page shows its own.
    const int nPage = GetActivePage();
    for (int nGroup = 0; nGroup < GetGroupCount(); ++nGroup) {
        if (GetTaskGroup(nGroup)->m_nPage != nPage)
            continue;
        for (int nTask = 0; nTask < GetTaskCount(nGroup); ++nTask) {
            const CMFCTasksPaneTask* pTask = GetTask(nGroup, nTask);
            // Tasks with an empty rectangle were given no place and stay as they are. SW_SHOWNA
            // shows a window without activating it, so a layout does not take the activation from
            // where the user is working.
            if (pTask->m_hwndTask != nullptr && !pTask->m_rect.IsRectEmpty() && ::IsWindow(pTask->m_hwndTask))
                ::ShowWindow(pTask->m_hwndTask, SW_SHOWNA);
        }
    }
    m_bInLayout = FALSE;
}

// ---- The link of the pane data

BOOL CTaskPane::HasLayoutPageWindow() { return m_pLayoutCtrl->GetSafeHwnd() != nullptr; }

CSlideActionListLink* CTaskPane::GetSlideActionList()
{
    return m_pActionWnd->GetItemList();
}

// ---- The frame's page commands

int CTaskPane::GetCommandPage(UINT nCommand) const
{
    using namespace task_pane;
    // Two commands share the layout page, and of the palettes only the formula page has a command
    // here. A page not yet created yields -1, just like an unknown command.
    switch (nCommand) {
    case kCmdSlideLayout:
    case kCmdMasterLayout: return m_nLayoutPage;
    case kCmdDesign: return m_nDesignPage;
    case kCmdColorSchemes: return m_nSchemesPage;
    case kCmdCustomAnimation: return m_nActionPage;
    case kCmdTransition: return m_nTransitionPage;
    case kCmdFormulaPalettes: return m_arrPalettePages[kMathbarKindFormula];
    default: return -1;
    }
}

BOOL CTaskPane::ShowCommandPage(UINT nCommand)
{
    const int nPage = GetCommandPage(nCommand);
    if (nPage < 0)
        return FALSE;
    SetActivePage(nPage);
    return TRUE;
}

BOOL CTaskPane::IsCommandPageActive(UINT nCommand) const
{
    const int nPage = GetCommandPage(nCommand);
    // The first test keeps a command without a page from matching an active page number of -1.
    return nPage >= 0 && nPage == GetActivePage();
}
