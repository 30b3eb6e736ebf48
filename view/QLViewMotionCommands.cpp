// The drawing mode, stroke animation, motion and trace commands of the editing view.

#include "view/QLViewEditCommands.h"

#include "app/MainFrame.h"
#include "framework/DrawableObj.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WinApp.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectCommandSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_motion_commands {

// Runs the drawing mode, stroke playback, animation and trace commands and sets the state of their
// menu items. Both entry points switch on the command id and return FALSE for an id they do not
// handle, which leaves it to the caller. The helpers keep no state of their own: they read the
// selection, the stroke timer and the motion console afresh on each call, and hand the animation
// work itself to the edit command site.
constexpr int kContainerKindSlides = 1;
// The selection predicate: one element of the kinds that animate.
constexpr int kMotionCapableFlag = 29;

// Null when there is no main window and also when it is of another class, so callers test the
// result before use.
CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

BOOL ShowsSlides(CQLView* pView)
{
    CRichTextObj* pContainer = pView->GetPageContainer();
    return pContainer != nullptr && pContainer->GetKind() == kContainerKindSlides;
}

// The list is handed on by reference, so take what you need from it before a call that may change
// the selection.
const std::vector<CDrawableObj*>& SelectedElements(CQLView* pView)
{
    return pView->GetSelectTool()->GetSelectedElements();
}

// The size is tested first because front() on an empty list is undefined.
BOOL IsOneStrokeElementSelected(CQLView* pView)
{
    const std::vector<CDrawableObj*>& arrElements = SelectedElements(pView);
    return arrElements.size() == 1 &&
           GetSelectCommandSite()->GetElementFamily(arrElements.front()) == kFamilyStrokeAnimation;
}

// One command both starts and stops. While the timer runs it stops playback without looking at the
// selection, so the element being played need not be selected any more.
void PlayStrokes(CQLView* pView)
{
    CEditCommandSite* pSite = GetEditCommandSite();
    if (pView->IsStrokeTimerRunning()) {
        // Read before the timer stops, so the element to finish does not depend on what stopping
        // leaves in the view.
        CDrawableObj* pElement = pView->GetStrokeElement();
        pView->StopStrokeTimer();
        if (pElement != nullptr)
            pSite->FinishStrokeItem(pElement);
        pView->Invalidate(/*bErase=*/FALSE);
        return;
    }
    // Only a stroke element has strokes to play, whatever reached the command.
    if (!IsOneStrokeElementSelected(pView))
        return;
    CDrawableObj* pElement = SelectedElements(pView).front();
    // Resetting the item also yields its speed, from which the timer interval is worked out, so it
    // has to come before the timer starts.
    const int nSpeed = pSite->ResetStrokeItem(pElement);
    pView->StartStrokeTimer(pElement, GetStrokeTimerInterval(nSpeed), pSite->GetStrokeTimerProc());
}

void CreateObjectAnimation(CQLView* pView)
{
    GetEditCommandSite()->CreateSelectionAnimation(pView);
    if (CMainFrame* pFrame = MainFrame())
        pFrame->ShowMotionConsole(TRUE);
}

void EditAnimationSettings(CQLView* pView)
{
    const std::vector<CDrawableObj*>& arrElements = SelectedElements(pView);
    if (arrElements.size() == 1) {
        CDrawableObj* pElement = arrElements.front();
        // The board lookup comes first; an element without a board is edited against its direct
        // parent, which may still be null if that is no drawable object.
        CDrawableObj* pBoard = GetSelectBoardSite()->GetElementBoard(pElement);
        if (pBoard == nullptr)
            pBoard = dynamic_cast<CDrawableObj*>(pElement->GetParent());
        if (GetEditCommandSite()->EditAnimationSettings(pBoard, pElement) && pView->m_hWnd != nullptr)
            pView->Invalidate(/*bErase=*/FALSE);
    }
    // Runs in every case, also when the dialog changed nothing or the selection was not a single
    // element.
    pView->ResetAnchorPoint();
}

void ToggleMotionConsole()
{
    if (CMainFrame* pFrame = MainFrame())
        pFrame->ShowMotionConsole(!pFrame->IsMotionConsoleVisible());
}

void ClearTraces(CQLView* pView)
{
    pView->ClearTraceLayer();
    pView->SetTraceLayerInUse(0);
    if (pView->m_hWnd != nullptr)
        pView->Invalidate(/*bErase=*/FALSE);
}

// One capable element is enough; an empty selection gives FALSE.
BOOL CanDriveAnyMotion(CQLView* pView)
{
    for (CDrawableObj* pElement : SelectedElements(pView)) {
        if (GetEditCommandSite()->CanDriveMotion(pElement))
            return TRUE;
    }
    return FALSE;
}

// More than a state query: outside slides it also hides the console, so merely updating the menu
// can change the frame.
void UpdateMotionConsole(CQLView* pView, CCmdUI* pCmdUI)
{
    CMainFrame* pFrame = MainFrame();
    if (!ShowsSlides(pView)) {
        // Masters and notes have no motions: the console goes away with them.
        if (pFrame != nullptr)
            pFrame->ShowMotionConsole(FALSE);
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pFrame != nullptr && pFrame->IsMotionConsoleVisible() ? 1 : 0);
}

} // namespace qlview_motion_commands

// TRUE means the id belongs here, not that anything changed: playing strokes with no stroke
// element selected still returns TRUE.
BOOL CViewEditCommands::RunMotionCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_motion_commands;
    switch (nID) {
    case ID_DRAWING_MODE:
        pView->GetSelectTool()->ToggleDrawingMode();
        return TRUE;
    case ID_PLAY_STROKES:
        PlayStrokes(pView);
        return TRUE;
    case ID_STROKE_ORDER_MANAGER:
    case ID_STROKE_ORDER_MANAGER2:
        GetEditCommandSite()->RunStrokeOrderManager(pView);
        return TRUE;
    case ID_CREATE_OBJECT_ANIMATION:
        CreateObjectAnimation(pView);
        return TRUE;
    case ID_ANIMATION_SETTINGS:
        EditAnimationSettings(pView);
        return TRUE;
    case ID_SHOW_MOTION_CONSOLE:
        ToggleMotionConsole();
        return TRUE;
    case ID_CLEAR_TRACES:
        ClearTraces(pView);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CViewEditCommands::UpdateMotionCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_motion_commands;
    switch (pCmdUI->m_nID) {
    case ID_DRAWING_MODE:
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(pView->GetSelectTool()->IsDrawingMode() ? 1 : 0);
        return TRUE;
    case ID_PLAY_STROKES:
        // Enabling follows the selection while the check mark follows the timer, so the two can
        // differ.
        pCmdUI->Enable(IsOneStrokeElementSelected(pView));
        pCmdUI->SetCheck(pView->IsStrokeTimerRunning() ? 1 : 0);
        return TRUE;
    case ID_CREATE_OBJECT_ANIMATION:
        pCmdUI->Enable(ShowsSlides(pView) && CanDriveAnyMotion(pView));
        return TRUE;
    case ID_ANIMATION_SETTINGS:
        // The flag is read only when exactly one element is selected.
        pCmdUI->Enable(SelectedElements(pView).size() == 1 &&
                       pView->GetSelectTool()->GetGeometryCommandFlags()[kMotionCapableFlag]);
        return TRUE;
    case ID_SHOW_MOTION_CONSOLE:
        UpdateMotionConsole(pView, pCmdUI);
        return TRUE;
    default:
        return FALSE;
    }
}
