// The print preview's window: its own toolbar in the preview frame and the count of open
// previews (the commands are in PreviewViewEx2Commands.cpp).

#include "app/PreviewViewEx2.h"

#include <iterator>
#include <vector>

#include "platform/base/MessageBox.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "view/QLView.h"

// Runs the print preview with a toolbar of its own docked in the parent frame. Starting a preview
// registers the resources and hands this view class to the framework, which creates the view; on
// creation the view counts itself and builds the bar. The bar is taken down when the preview ends
// or the window is destroyed, whichever comes first. The count drops only in the destructor. One
// command table feeds both the toolbar and its pictures.
IMPLEMENT_DYNCREATE(CPreviewViewEx2, CPreviewViewEx)

int CPreviewViewEx2::s_nOpenPreviews = 0;

namespace preview_view_ex2 {
namespace {

// The n-th command that is not zero gets the n-th image of the strip, since both are made from
// this table. A new command needs a case in DrawImage too, or it shows a cross.
const UINT kToolBarCommands[] = {AFX_ID_PREVIEW_NEXT,
                                 AFX_ID_PREVIEW_PREV,
                                 AFX_ID_PREVIEW_PRINT,
                                 0,
                                 kIdPreviewSlides,
                                 kIdPreviewHandouts1,
                                 kIdPreviewHandouts1 + 1,
                                 kIdPreviewHandouts1 + 2,
                                 kIdPreviewHandouts1 + 3,
                                 kIdPreviewHandouts1 + 4,
                                 kIdPreviewHandouts9,
                                 kIdPreviewNotes,
                                 0,
                                 kIdPreviewLandscape,
                                 kIdPreviewPortrait,
                                 0,
                                 kIdPreviewOrderAcross,
                                 kIdPreviewOrderDown,
                                 0,
                                 AFX_ID_PREVIEW_NUMPAGE,
                                 kIdPreviewTwoPageImage,
                                 AFX_ID_PREVIEW_ZOOMIN,
                                 AFX_ID_PREVIEW_ZOOMOUT,
                                 0,
                                 AFX_ID_PREVIEW_CLOSE};
constexpr int kSimpleModePane = 255;

// The label after the line feed of the command's string.
CString ButtonLabel(UINT nID)
{
    CString str;
    str.LoadString(nID);
    // A string such as "Print the pages\nPrint" yields "Print"; one without a line feed is used
    // whole.
    const int nBreak = str.Find(u'\n');
    return nBreak >= 0 ? str.Mid(nBreak + 1) : str;
}

void ClearSimpleModePane()
{
    CWnd* pMain = AfxGetMainWnd();
    // The cast gives null both for a missing main window and for one that is no frame, so a single
    // test covers the two.
    auto* pFrame = dynamic_cast<CFrameWnd*>(pMain);
    if (pFrame == nullptr)
        return;
    if (auto* pBar = dynamic_cast<CMFCStatusBar*>(pFrame->GetMessageBar()))
        (void)pBar->SetPaneText(kSimpleModePane, u"");
}

// The dialog bar the preview is asked to show: empty but for one button.
const CDialogTemplate& PreviewDialogBarTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", 72, 15, WS_CHILD);
        d.AddPushButton(u"虚拟", AFX_ID_PREVIEW_PRINT, 4, 1, 50, 14);
        return d;
    }();
    return t;
}

} // namespace
} // namespace preview_view_ex2

void RegisterPreviewToolBar()
{
    // Reached both when a preview starts and when a view builds its bar; the static makes the
    // later calls do nothing. The strip and its entry are static as well, so the pointers handed
    // over stay valid.
    static const bool s_bDone = [] {
        using namespace preview_view_ex2;
        static const std::vector<BYTE> s_strip = DrawPreviewToolBarStrip(kToolBarCommands, std::size(kToolBarCommands));
        static const BitmapResourceEntry s_entries[] = {{kIdrPreviewToolBar, s_strip.data(), s_strip.size()}};
        LumoraRegisterToolBarResource(kIdrPreviewToolBar, kToolBarCommands, std::size(kToolBarCommands));
        LumoraRegisterBitmaps(s_entries, std::size(s_entries));
        LumoraRegisterDialogTemplate(kIddPreviewDialogBar, &PreviewDialogBarTemplate());
        return true;
    }();
    (void)s_bDone;
}

// The handout commands share one handler through an id range, so the ids from kIdPreviewHandouts1
// to kIdPreviewHandouts9 must stay free of other commands.
BEGIN_MESSAGE_MAP(CPreviewViewEx2, CPreviewViewEx)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(kIdPreviewSlides, OnPreviewSlides)
    ON_COMMAND_RANGE(kIdPreviewHandouts1, kIdPreviewHandouts9, OnPreviewHandouts)
    ON_COMMAND(kIdPreviewNotes, OnPreviewNotes)
    ON_COMMAND(kIdPreviewLandscape, OnPreviewLandscape)
    ON_COMMAND(kIdPreviewPortrait, OnPreviewPortrait)
    ON_COMMAND(kIdPreviewOrderAcross, OnPreviewOrderAcross)
    ON_COMMAND(kIdPreviewOrderDown, OnPreviewOrderDown)
    ON_UPDATE_COMMAND_UI(kIdPreviewSlides, OnUpdatePreviewSlides)
    ON_UPDATE_COMMAND_UI_RANGE(kIdPreviewHandouts1, kIdPreviewHandouts9, OnUpdatePreviewHandouts)
    ON_UPDATE_COMMAND_UI(kIdPreviewNotes, OnUpdatePreviewNotes)
    ON_UPDATE_COMMAND_UI(kIdPreviewLandscape, OnUpdatePreviewLandscape)
    ON_UPDATE_COMMAND_UI(kIdPreviewPortrait, OnUpdatePreviewPortrait)
    ON_UPDATE_COMMAND_UI(kIdPreviewOrderAcross, OnUpdatePreviewOrder)
    ON_UPDATE_COMMAND_UI(kIdPreviewOrderDown, OnUpdatePreviewOrder)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPage)
END_MESSAGE_MAP()

CPreviewViewEx2::~CPreviewViewEx2()
{
    // A view whose creation failed in the base class was never counted, and subtracting for it
    // would push the count below the number of open previews.
    if (m_bCounted)
        --s_nOpenPreviews;
}

int CPreviewViewEx2::OnCreate(LPCREATESTRUCT pcs)
{
    if (CPreviewViewEx::OnCreate(pcs) == -1)
        return -1;
    // Set together with the count and before the toolbar is tried: if that fails and creation is
    // refused, the destructor still takes this view off again.
    m_bCounted = TRUE;
    ++s_nOpenPreviews;
    // This program's frames have no ribbon: the preview's own toolbar goes into the frame.
    if (CDockingManager::FromFrame(GetParentFrame()) != nullptr && !CreatePreviewToolBar())
        return -1;
    // Only the first open preview clears the pane; further ones leave its text alone.
    if (s_nOpenPreviews == 1)
        preview_view_ex2::ClearSimpleModePane();
    return 0;
}

BOOL CPreviewViewEx2::CreatePreviewToolBar()
{
    // The toolbar resource and its bitmap must be registered before LoadToolBar asks for them by
    // id.
    RegisterPreviewToolBar();
    CFrameWnd* pFrame = GetParentFrame();
    CDockingManager* pManager = CDockingManager::FromFrame(pFrame);
    if (pManager == nullptr || !m_wndPreviewBar.Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, kIdrPreviewToolBar) ||
        !m_wndPreviewBar.LoadToolBar(kIdrPreviewToolBar, 0, 0, /*bLocked=*/TRUE))
        return FALSE;
    // Indexes hold only until a button is removed, so the page-count button is read here, before
    // the two-page button goes. The later code looks up print and close afresh: close has moved
    // down by one by then.
    const int nNumPage = m_wndPreviewBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    const int nTwoPage = m_wndPreviewBar.CommandToIndex(kIdPreviewTwoPageImage);
    if (nNumPage >= 0)
        m_nOnePageImage = m_wndPreviewBar.GetButton(nNumPage)->GetImage();
    if (nTwoPage >= 0) {
        // The image number is kept before its button goes, as OnUpdateNumPage needs it later.
        m_nTwoPageImage = m_wndPreviewBar.GetButton(nTwoPage)->GetImage();
        // Only its image is needed; the button itself is no command.
        m_wndPreviewBar.RemoveButton(nTwoPage);
    }
    if (const int nPrint = m_wndPreviewBar.CommandToIndex(AFX_ID_PREVIEW_PRINT); nPrint >= 0) {
        CMFCToolBarButton* pButton = m_wndPreviewBar.GetButton(nPrint);
        pButton->m_bText = TRUE;
        pButton->m_bImage = TRUE;
        pButton->m_strText = preview_view_ex2::ButtonLabel(AFX_ID_PREVIEW_PRINT);
    }
    if (const int nClose = m_wndPreviewBar.CommandToIndex(AFX_ID_PREVIEW_CLOSE); nClose >= 0) {
        CMFCToolBarButton* pButton = m_wndPreviewBar.GetButton(nClose);
        pButton->m_bText = TRUE;
        // Text alone, which keeps the strip's fallback cross off the button.
        pButton->m_bImage = FALSE;
        pButton->m_strText = preview_view_ex2::ButtonLabel(AFX_ID_PREVIEW_CLOSE);
    }
    m_wndPreviewBar.EnableDocking(CBRS_ALIGN_TOP);
    pManager->DockPane(&m_wndPreviewBar, AFX_IDW_DOCKBAR_TOP);
    // Comes after the labels are set and the extra button is gone, so the layout measures the
    // buttons as they will appear.
    m_wndPreviewBar.AdjustLayout();
    return TRUE;
}

void CPreviewViewEx2::RemovePreviewToolBar()
{
    // Makes the call repeatable: the preview's end and the window's destruction both come here,
    // and the second finds no window. It also covers a bar that was never created.
    if (m_wndPreviewBar.m_hWnd == nullptr)
        return;
    // The pane leaves the docking manager before its window is destroyed, so the manager is not
    // left arranging a dead window.
    if (CDockingManager* pManager = CDockingManager::FromFrame(GetParentFrame()))
        pManager->RemovePaneFromDockManager(&m_wndPreviewBar);
    m_wndPreviewBar.DestroyWindow();
}

void CPreviewViewEx2::OnPreviewEnded()
{
    RemovePreviewToolBar();
    CPreviewViewEx::OnPreviewEnded();
}

void CPreviewViewEx2::OnDestroy()
{
    // Done before the base class handles the message, while the parent frame can still be reached
    // to find the docking manager.
    RemovePreviewToolBar();
    CPreviewViewEx::OnDestroy();
}

void CPreviewViewEx2::OnUpdateNumPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    if (m_wndPreviewBar.m_hWnd == nullptr)
        return;
    const int nIndex = m_wndPreviewBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    if (nIndex < 0)
        return;
    CMFCToolBarButton* pButton = m_wndPreviewBar.GetButton(nIndex);
    // The button pictures the other layout: with one page displayed it shows two, otherwise one.
    const int nImage = GetDisplayedPages() == 1 ? m_nTwoPageImage : m_nOnePageImage;
    // This runs at every update of the command's state, so the bar is repainted only when the
    // image really changes. A negative number means no image and is passed over.
    if (nImage >= 0 && pButton->GetImage() != nImage) {
        pButton->SetImage(nImage);
        m_wndPreviewBar.Invalidate();
    }
}

void RunProgramPrintPreview(CQLView* pView)
{
    if (pView == nullptr)
        return;
    // The dialog bar's template has to be registered before DoPrintPreview is given its id.
    RegisterPreviewToolBar();
    // On the heap because the preview goes on after this function returns; it is deleted here only
    // if the preview could not start.
    auto* pState = new CPrintPreviewState;
    if (!pView->DoPrintPreview(kIddPreviewDialogBar, pView, RUNTIME_CLASS(CPreviewViewEx2), pState)) {
        // The failure text is loaded by id, so the strings must be registered before the message
        // box opens.
        LumoraRegisterAppStrings();
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
        delete pState;
    }
}
