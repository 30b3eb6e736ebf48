// The task pane's creation: its show buttons, its icons and captions, and its nine pages with
// their groups, tasks and embedded windows.

#include "slides/TaskPane.h"

#include "platform/base/Resource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "slides/TaskMathbars.h"
#include "slides/TaskSlideActionWnd.h"
#include "slides/TaskSlideApplyAllWnd.h"
#include "slides/TaskSlidePlayWnd.h"
#include "slides/TaskpanMorvathCtrl.h"
#include "slides/TaskpanSlideDesignCtrl.h"
#include "slides/TaskpanSlideSchemesCtrl.h"
#include "slides/TaskpanSlideTransitionCtrl.h"
#include "slides/TaskpanSlideTransitionWnd.h"

namespace task_pane_create {
namespace {

constexpr UINT kIdsCaption = 1521;
constexpr UINT kIdsStartPage = 1765;
constexpr UINT kIdsConnectOnline = 1814;
constexpr UINT kIdsOnlineNews = 1815;
constexpr UINT kIdsUpdateList = 1816;
constexpr UINT kIdsOthers = 1817;
constexpr UINT kIdsOpen = 1818;
constexpr UINT kIdsNewDocument = 1524;
constexpr UINT kIdsFormulaPage = 1848;
constexpr UINT kIdsSymbolPage = 1766;
constexpr UINT kIdsSciencePage = 1820;
constexpr UINT kIdsLayoutPage = 1821;
constexpr UINT kIdsApplyLayout = 1822;
constexpr UINT kIdsDesignPage = 1823;
constexpr UINT kIdsApplyDesign = 1824;
constexpr UINT kIdsBrowse = 1825;
constexpr UINT kIdsSchemesPage = 1826;
constexpr UINT kIdsApplyScheme = 1827;
constexpr UINT kIdsEditScheme = 1828;
constexpr UINT kIdsActionPage = 1829;
constexpr UINT kIdsApplyToSelected = 1830;
constexpr UINT kIdsTransitionPage = 1831;
constexpr UINT kIdsShowOnTextEdit = 1832;
constexpr UINT kIdsShowOnNewSlide = 1833;
constexpr UINT kIdsAutoPreview = 1834;

constexpr LPCWSTR kOnlineGroup = u"Tavrel Online";

constexpr UINT kCmdContact = 33175;
constexpr UINT kCmdOthers = 222;
constexpr UINT kCmdFileOpen = 57601;
constexpr UINT kCmdFileNew = 57600;
// The kCmd ids of the two design tasks also name their texts: AddDesignCommandTasks passes the
// same number to LoadText and to AddTask, so each needs a string entry as well as a command.
constexpr UINT kCmdDesign = 35552;
constexpr UINT kCmdColorSchemes = 35553;
constexpr UINT kCmdEditColorScheme = 35612;

// Positions in the icon strip that OnCreate sets with SetIconsList. They must follow the order of
// the images; a task without an icon passes -1.
enum TaskIcon { kIconOpen = 0, kIconNew = 1, kIconOnline = 2, kIconDesign = 3, kIconSchemes = 4 };

// The ids of the embedded windows inside the pane.
constexpr UINT kIdLayoutCtrl = 1;
constexpr UINT kIdDesignCtrl = 2;
constexpr UINT kIdSchemesCtrl = 3;
constexpr UINT kIdTransitionCtrl = 4;
// Kept last because AddPalettePages adds the palette kind to it: kind 0 gets 5 and kind 1 gets 6,
// clear of the ids 1 to 4 above.
constexpr UINT kIdFirstMathbars = 5;

constexpr DWORD kControlStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kShowButtonStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;

} // namespace
} // namespace task_pane_create

using namespace task_pane_create;

// Builds the pane from the inside out: base window, show buttons, pages, then the links between
// the embedded windows. Returning -1 makes the window's creation fail.
int CTaskPane::OnCreate(LPCREATESTRUCT pcs)
{
    if (CMFCTasksPane::OnCreate(pcs) == -1)
        return -1;
    EnableNavigationToolbar(TRUE);
    // The buttons come before the pages because the pages put the buttons' window handles into
    // their groups.
    if (!CreateShowButtons())
        return -1;
    (void)SetIconsList(kIdbTaskPaneIcons, 16, RGB(255, 0, 255));
    SetCaption(LoadText(kIdsCaption));
    // Page 0 comes with the base class, so it only needs a caption; the other pages are made with
    // AddPage.
    SetPageCaption(0, LoadText(kIdsStartPage));
    AddStartPage();
    if (!AddPalettePages() || !AddLayoutPage() || !AddDesignPage())
        return -1;
    // These three return nothing: if one of their windows can't be made, the page lacks it and the
    // pane still opens.
    AddSchemesPage();
    AddActionPage();
    AddTransitionPage();
    // The links wait until AddTransitionPage has run, since that is where these windows get their
    // Create calls.
    m_pTransitionWnd->SetEffectList(m_pTransitionCtrl.get());
    m_pApplyAllWnd->SetTransitionSettings(m_pTransitionWnd.get());
    // Done last, after every step that can return -1, so a pane that failed to build is not
    // registered here.
    GetSlidePanData()->SetTaskPane(this);
    return 0;
}

BOOL CTaskPane::CreateShowButtons()
{
    CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    const struct {
        CTaskpanShowButton* pButton;
        UINT nText;
    } kButtons[] = {{&m_btnShowOnTextEdit, kIdsShowOnTextEdit},
                    {&m_btnShowOnNewSlide, kIdsShowOnNewSlide},
                    {&m_btnAutoPreview, kIdsAutoPreview}};
    for (const auto& button : kButtons) {
        // The text id doubles as the control id, so the auto preview button is control 1834. The
        // empty rectangle is enough, as a group sizes the button when a page adds it.
        if (!button.pButton->Create(LoadText(button.nText), kShowButtonStyle, CRect(), this, button.nText))
            return FALSE;
        button.pButton->SetFont(pFont);
        button.pButton->SetCheck(BST_CHECKED);
    }
    return TRUE;
}

// Fills page 0 with two groups: the online tasks, then the recent files with Open and New below
// them.
void CTaskPane::AddStartPage()
{
    const int nOnline = AddGroup(0, kOnlineGroup);
    for (UINT nText : {kIdsConnectOnline, kIdsOnlineNews, kIdsUpdateList})
        AddTask(nOnline, LoadText(nText), kIconOnline, kCmdContact);
    AddTask(nOnline, LoadText(kIdsOthers), -1, kCmdOthers);
    // The group's index is kept in a member, unlike that of the online group, which is needed only
    // in this method.
    m_nFirstGroup = AddGroup(0, u"", /*bBottomLocation=*/FALSE, /*bSpecial=*/TRUE);
    (void)AddMRUFilesList(m_nFirstGroup, kTaskPaneRecentFiles);
    AddTask(m_nFirstGroup, LoadText(kIdsOpen), kIconOpen, kCmdFileOpen);
    // An empty text with no icon and command 0 leaves a blank row between Open and New.
    AddTask(m_nFirstGroup, u"", -1, 0);
    AddTask(m_nFirstGroup, LoadText(kIdsNewDocument), kIconNew, kCmdFileNew);
}

// Creates a control as a child of the pane and puts it into a group as the page's main control.
// Ctrl needs a Create taking style, rectangle, parent and id.
template <class Ctrl>
BOOL CTaskPane::AddMainControl(int nGroup, Ctrl& ctrl, UINT nID)
{
    if (!ctrl.Create(kControlStyle, CRect(), this, nID))
        return FALSE;
    // Height 0 goes with the main control mark, as no fixed height is known here. Auto-destroy is
    // off because the window belongs to a member of the pane. Group entries count from 0, so only
    // a negative result is a failure.
    return AddWindow(nGroup, ctrl.GetSafeHwnd(), 0, /*bAutoDestroy=*/FALSE, kTaskPaneMainControl) >= 0;
}

// Counterpart of AddMainControl for dialogs, made from the template that Dialog::IDD names. The
// caller's dwUserData decides between a main control and a window of fixed height.
template <class Dialog>
BOOL CTaskPane::AddDialogWindow(int nGroup, Dialog& dlg, DWORD_PTR dwUserData)
{
    if (!dlg.Create(Dialog::IDD, this))
        return FALSE;
    CRect rc;
    // The template gives its size in dialog units, so the height in pixels can be read only once
    // the dialog exists.
    dlg.GetWindowRect(&rc);
    return AddWindow(nGroup, dlg.GetSafeHwnd(), dwUserData == kTaskPaneMainControl ? 0 : rc.Height(),
                     /*bAutoDestroy=*/FALSE, dwUserData) >= 0;
}

BOOL CTaskPane::AddPalettePages()
{
    // Indexed by palette kind, so the order must match m_arrMathbars and there must be a text for
    // each of the kMathbarKindCount kinds.
    static constexpr UINT kPageTexts[] = {kIdsFormulaPage, kIdsSymbolPage, kIdsSciencePage};
    for (int nKind = 0; nKind < kMathbarKindCount; ++nKind) {
        m_arrPalettePages[nKind] = AddPage(LoadText(kPageTexts[nKind]));
        const int nGroup = AddGroup(m_arrPalettePages[nKind], u"");
        if (!AddMainControl(nGroup, *m_arrMathbars[nKind], kIdFirstMathbars + static_cast<UINT>(nKind)))
            return FALSE;
    }
    return TRUE;
}

BOOL CTaskPane::AddLayoutPage()
{
    m_nLayoutPage = AddPage(LoadText(kIdsLayoutPage));
    const int nGroup = AddGroup(m_nLayoutPage, u"");
    AddLabel(nGroup, LoadText(kIdsApplyLayout));
    if (!AddMainControl(nGroup, *m_pLayoutCtrl, kIdLayoutCtrl))
        return FALSE;
    AddSeparator(nGroup);
    AddWindow(nGroup, m_btnShowOnNewSlide.GetSafeHwnd(), kTaskPaneShowButtonHeight);
    return TRUE;
}

// The design and colour scheme pages both call this first, so the same two tasks stand at the top
// of each.
void CTaskPane::AddDesignCommandTasks(int nGroup)
{
    AddTask(nGroup, LoadText(kCmdDesign), kIconDesign, kCmdDesign);
    AddTask(nGroup, LoadText(kCmdColorSchemes), kIconSchemes, kCmdColorSchemes);
    AddSeparator(nGroup);
}

BOOL CTaskPane::AddDesignPage()
{
    m_nDesignPage = AddPage(LoadText(kIdsDesignPage));
    const int nGroup = AddGroup(m_nDesignPage, u"");
    AddDesignCommandTasks(nGroup);
    AddLabel(nGroup, LoadText(kIdsApplyDesign));
    if (!AddMainControl(nGroup, *m_pDesignCtrl, kIdDesignCtrl))
        return FALSE;
    AddSeparator(nGroup);
    AddTask(nGroup, LoadText(kIdsBrowse), kIconOpen, kCmdContact);
    return TRUE;
}

void CTaskPane::AddSchemesPage()
{
    m_nSchemesPage = AddPage(LoadText(kIdsSchemesPage));
    const int nGroup = AddGroup(m_nSchemesPage, u"");
    AddDesignCommandTasks(nGroup);
    AddLabel(nGroup, LoadText(kIdsApplyScheme));
    (void)AddMainControl(nGroup, *m_pSchemesCtrl, kIdSchemesCtrl);
    AddSeparator(nGroup);
    AddTask(nGroup, LoadText(kIdsEditScheme), kIconOpen, kCmdEditColorScheme);
}

// Must run before AddTransitionPage, which reuses the play window created here.
void CTaskPane::AddActionPage()
{
    m_nActionPage = AddPage(LoadText(kIdsActionPage));
    const int nGroup = AddGroup(m_nActionPage, u"");
    AddLabel(nGroup, LoadText(kIdsApplyToSelected));
    (void)AddDialogWindow(nGroup, *m_pActionWnd, kTaskPaneMainControl);
    (void)AddDialogWindow(nGroup, *m_pPlayWnd, 0);
    // AddTransitionPage adds this same button window to its own group, so a single check state
    // serves both pages.
    AddWindow(nGroup, m_btnAutoPreview.GetSafeHwnd(), kTaskPaneShowButtonHeight);
}

void CTaskPane::AddTransitionPage()
{
    m_nTransitionPage = AddPage(LoadText(kIdsTransitionPage));
    const int nGroup = AddGroup(m_nTransitionPage, u"");
    AddLabel(nGroup, LoadText(kIdsApplyToSelected));
    (void)AddMainControl(nGroup, *m_pTransitionCtrl, kIdTransitionCtrl);
    (void)AddDialogWindow(nGroup, *m_pTransitionWnd, 0);
    AddSeparator(nGroup);
    (void)AddDialogWindow(nGroup, *m_pApplyAllWnd, 0);
    // The play window of the custom animation page shows here too.
    if (m_pPlayWnd->GetSafeHwnd() != nullptr) {
        // The window already exists, so only its handle and measured height are added; a second
        // Create is not wanted. If AddActionPage could not make it, the handle is null and this
        // page goes without it.
        CRect rc;
        m_pPlayWnd->GetWindowRect(&rc);
        AddWindow(nGroup, m_pPlayWnd->GetSafeHwnd(), rc.Height());
    }
    AddWindow(nGroup, m_btnAutoPreview.GetSafeHwnd(), kTaskPaneShowButtonHeight);
}
