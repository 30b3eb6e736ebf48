// The object command family: which commands it answers, their updates, and the commands on
// a whole object or page (drawing properties, show start, background, dashed frames, units,
// the smart drawing menu).

#include "view/QLViewObjectCommands.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/DLLManager.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "graphics/FillEffect.h"
#include "graphics/SGDIFillDlg.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/FullFrame.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextObj.h"
#include "view/PageBrowse.h"
#include "view/PageGroupCtrl.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

namespace qlview_object_commands {

// Answers the object command family: OnCommand sends each id to its handler, OnUpdate sets the
// state of the menu items, and HasCommand decides which ids OnCommand accepts. Steps that need a
// dialog, a show or the document's units go through the object command site, which can be replaced
// by SetObjectCommandSite and otherwise falls back to a built-in one. The dashed-frame flag and
// table tool mode are globals, shared by all views. Handlers that edit work on a copy and change
// the document only once the dialog is accepted.
constexpr UINT kCmdDrawingProperties = 32982;
constexpr UINT kCmdArrowsDialog = 35278;
// Known to OnUpdate only: HasCommand does not list it, so OnCommand returns FALSE for it.
constexpr UINT kCmdFullScreenState = 35336;
constexpr UINT kCmdLineStyleDialog = 35368;
constexpr UINT kCmdDashedFrames = 35481;
constexpr UINT kObjectCmdNormalView = 35542;
constexpr UINT kCmdShowFromFirst = 35545;
constexpr UINT kCmdPageBackground = 35607;
// Both ends of the range count: 36619 to 36622 are four commands. The speed command, 36623,
// follows directly and must stay outside it, because OnCommand tests the range first.
constexpr UINT kCmdMotionFirst = 36619;
constexpr UINT kCmdMotionLast = 36622;
constexpr UINT kCmdMotionSpeed = 36623;
constexpr UINT kCmdMeasureUnits = 38001;
constexpr UINT kCmdSmartDrawingMenu = 38004;
constexpr UINT kCmdSelectMovingFirst = 42040;
constexpr UINT kCmdSelectMovingLast = 42059;
constexpr int kShowModeFromFirst = 2;
// The hint with which every view of the document redraws after the dashed frames changed.
constexpr LPARAM kHintDashedFrames = 4;

// Null means the built-in site is used. The pointer is not owned here.
CObjectCommandSite* g_pSite = nullptr;
BOOL g_bDashedFrames = TRUE;
int g_nTableToolMode = 0;

// The object whose properties the drawing-properties command edits: a formula inside a text
// hands it to the text's holder.
CDrawableObj* PropertiesTarget(CDrawableObj* pObject, BOOL* pbFormulaAlone)
{
    *pbFormulaAlone = FALSE;
    // Anything that is not a formula is its own target.
    const WORD wType = pObject->GetTypeId();
    if (wType < kTypeIdFormulaFirst || wType > kTypeIdFormulaLast)
        return pObject;
    // Two steps up are needed, from the formula to its text and from the text to its holder. If
    // either is missing or of another class, the formula itself is the target and the flag tells
    // the caller so.
    auto* pText = dynamic_cast<CTextObj*>(pObject->GetParent());
    auto* pHolder = pText != nullptr ? dynamic_cast<CDrawableObj*>(pText->GetParent()) : nullptr;
    if (pHolder != nullptr)
        return pHolder;
    *pbFormulaAlone = TRUE;
    return pObject;
}

// The pages a background goes to: those picked in page-browse mode, else those picked in the
// focused page list, else the current page.
std::vector<int> BackgroundPages(CQLView* pView, int nCurrent)
{
    // Never returns an empty list. With 5 pages and browse picks 1, 3 and 7, the result is 1 and
    // 3; with no usable pick it is the current page alone.
    std::vector<int> arrPages;
    const int nCount = pView->GetPageCount();
    if (pView->GetViewMode() == kPageViewModeBrowse) {
        const CIntArray& arrPicked = pView->GetPageBrowse().GetSelection();
        for (int i = 0; i < arrPicked.GetSize(); ++i)
            if (arrPicked[i] >= 0 && arrPicked[i] < nCount)
                arrPages.push_back(arrPicked[i]);
    } else if (CPageGroupCtrl* pList = pView->GetPageGroupCtrl(); pList != nullptr && IsPageListFocused()) {
        for (int i = 0; i < nCount; ++i)
            if (pList->IsPageSelected(i))
                arrPages.push_back(i);
    }
    if (arrPages.empty())
        arrPages.push_back(nCurrent);
    return arrPages;
}

inline constexpr WCHAR kDialogLibraryName[] = u"Orvane";
using PFN_KRVDLGGetMeasureUnit = int (*)(int* pUnits);
// The dialog and the document must agree on this size; a static_assert in GetMeasureUnits compares
// it with the document's byte count.
constexpr int kMeasureUnitWords = 2;

// Bound by name on first use and kept; a failed binding is tried again next time.
PFN_KRVDLGGetMeasureUnit BindMeasureUnitDialog()
{
    static PFN_KRVDLGGetMeasureUnit s_pfnDialog = nullptr;
    if (s_pfnDialog == nullptr)
        s_pfnDialog = reinterpret_cast<PFN_KRVDLGGetMeasureUnit>(
            GetDLLManager()->GetFunction(kDialogLibraryName, "KRVDLGGetMeasureUnit"));
    return s_pfnDialog;
}

BOOL IsFrameFullScreen()
{
    // A main window of another class counts as not full screen.
    auto* pFrame = dynamic_cast<CMDIFrameWndEx*>(AfxGetMainWnd());
    return pFrame != nullptr && pFrame->IsFullScreen();
}

} // namespace qlview_object_commands

BOOL IsDashedFrameShown()
{
    return qlview_object_commands::g_bDashedFrames;
}

void SetDashedFrameShown(BOOL bShown)
{
    // Any nonzero value is stored as TRUE, so the flag can be compared and negated plainly.
    qlview_object_commands::g_bDashedFrames = bShown ? TRUE : FALSE;
}

int GetTableToolMode()
{
    return qlview_object_commands::g_nTableToolMode;
}

void SetTableToolMode(int nMode)
{
    qlview_object_commands::g_nTableToolMode = nMode;
}

// The dialog works directly on the caller's fill, and only a result of 1 counts as accepted.
// Callers therefore pass a copy.
BOOL CObjectCommandSite::EditBackground(CQLView* /*pView*/, SFillEffect* pFill)
{
    return EditFillEffect(pFill) == 1 ? TRUE : FALSE;
}

// Modes other than kShowModeFromFirst start nothing here.
void CObjectCommandSite::StartShow(CQLView* pView, int nMode)
{
    if (nMode == qlview_object_commands::kShowModeFromFirst)
        RunSlideShow(pView);
}

// Never null, so callers use the result untested. The fallback is built on the first call, even if
// another site is set.
CObjectCommandSite* GetObjectCommandSite()
{
    static CObjectCommandSite s_plain;
    return qlview_object_commands::g_pSite != nullptr ? qlview_object_commands::g_pSite : &s_plain;
}

// The site must outlive its use here. Passing null brings the built-in site back.
void SetObjectCommandSite(CObjectCommandSite* pSite)
{
    qlview_object_commands::g_pSite = pSite;
}

CViewObjectCommands* GetViewObjectCommands()
{
    static CViewObjectCommands s_commands;
    return &s_commands;
}

// ---- The family

BOOL CViewObjectCommands::HasCommand(UINT nID)
{
    using namespace qlview_object_commands;
    // Keep this list in step with the branches of OnCommand: an id accepted here without a branch
    // there would be reported as handled and do nothing.
    switch (nID) {
    case kCmdDrawingProperties:
    case kCmdArrowsDialog:
    case kCmdLineStyleDialog:
    case kCmdDashedFrames:
    case kCmdShowFromFirst:
    case kCmdPageBackground:
    case kCmdMotionSpeed:
    case kCmdMeasureUnits:
    case kCmdSmartDrawingMenu:
        return TRUE;
    default:
        return IsTableCommand(nID) || IsPathVertexCommand(nID) || (nID >= kCmdMotionFirst && nID <= kCmdMotionLast) ||
               (nID >= kCmdSelectMovingFirst && nID <= kCmdSelectMovingLast);
    }
}

BOOL CViewObjectCommands::OnCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_object_commands;
    if (pView == nullptr || !HasCommand(nID))
        return FALSE;
    if (IsTableCommand(nID))
        RunTableCommand(pView, nID);
    else if (nID >= kCmdMotionFirst && nID <= kCmdMotionLast)
        RunMotionCommand(pView, nID);
    else if (IsPathVertexCommand(nID))
        RunPathVertexCommand(pView, nID);
    else if (nID >= kCmdSelectMovingFirst && nID <= kCmdSelectMovingLast)
        SelectMovingObjects(pView, nID);
    else if (nID == kCmdDrawingProperties)
        EditDrawingProperties(pView);
    else if (nID == kCmdArrowsDialog)
        EditArrows(pView);
    else if (nID == kCmdLineStyleDialog)
        EditLineStyle(pView);
    else if (nID == kCmdDashedFrames)
        ToggleDashedFrames(pView);
    else if (nID == kCmdShowFromFirst)
        StartShowFromFirstSlide(pView);
    else if (nID == kCmdPageBackground)
        EditPageBackground(pView);
    else if (nID == kCmdMotionSpeed)
        ReadMotionSpeed();
    else if (nID == kCmdMeasureUnits)
        EditMeasureUnits(pView);
    else if (nID == kCmdSmartDrawingMenu)
        pView->ToggleSmartDrawingMenu();
    // Reports that the command belongs to this family, even where its handler found nothing to do
    // or the user cancelled.
    return TRUE;
}

BOOL CViewObjectCommands::OnUpdate(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_object_commands;
    if (pView == nullptr || pCmdUI == nullptr)
        return FALSE;
    // Not gated by HasCommand, as some ids have a state to show but no action here.
    switch (pCmdUI->m_nID) {
    case kCmdDashedFrames:
        pCmdUI->SetCheck(IsDashedFrameShown() ? 1 : 0);
        return TRUE;
    case kCmdSmartDrawingMenu:
        pCmdUI->SetCheck(pView->IsSmartDrawingMenu() ? 1 : 0);
        return TRUE;
    case kCmdFullScreenState:
        pCmdUI->Enable(IsFrameFullScreen());
        return TRUE;
    case kCmdMotionSpeed:
        UpdateMotionSpeed(pCmdUI);
        return TRUE;
    default:
        // The remaining updaters are asked in turn and the first to return TRUE ends the search. A
        // path vertex command that the motion paths decline still goes on to the table and
        // arrangement updaters.
        if (UpdateMotionCommand(pCmdUI))
            return TRUE;
        if (IsPathVertexCommand(pCmdUI->m_nID) && pView->GetMotionPaths() != nullptr &&
            pView->GetMotionPaths()->OnUpdatePathCommand(pCmdUI))
            return TRUE;
        return UpdateTableCommand(pView, pCmdUI) || UpdateArrangement(pView, pCmdUI);
    }
}

// ---- Whole objects and pages

void CViewObjectCommands::EditDrawingProperties(CQLView* pView)
{
    CDrawableObj* pFirst = pView->GetSelectTool()->GetPrimary();
    if (pFirst == nullptr)
        return;
    BOOL bFormulaAlone = FALSE;
    CDrawableObj* pTarget = qlview_object_commands::PropertiesTarget(pFirst, &bFormulaAlone);
    // A formula without a holder is redrawn whatever the edit returned; other targets only when it
    // reports a change.
    if (pTarget->EditDrawingProperties() || bFormulaAlone)
        pView->Invalidate(/*bErase=*/FALSE);
}

void CViewObjectCommands::StartShowFromFirstSlide(CQLView* pView)
{
    using namespace qlview_object_commands;
    CQLDoc* pDoc = pView->GetQLDocument();
    if (pDoc == nullptr)
        return;
    // Both containers go through the same cast so that the pointers can be compared.
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kContainerSlides));
    // SendMessage returns only after the command has been handled, so the switch to the normal
    // view is done before the show starts.
    if (dynamic_cast<CRichTextObj*>(pDoc->GetCurrentPageContainer()) != pSlides)
        pView->SendMessage(WM_COMMAND, kObjectCmdNormalView, 0);
    GetObjectCommandSite()->StartShow(pView, kShowModeFromFirst);
}

void CViewObjectCommands::EditPageBackground(CQLView* pView)
{
    CRichTextObj* pContainer = pView->GetPageContainer();
    // An empty container has to leave here: the clamp below would otherwise get an upper bound of
    // -1, under its lower one, which is undefined.
    if (pContainer == nullptr || pContainer->GetPageCount() == 0)
        return;
    // The current index may lie outside the pages. With 4 pages, -1 becomes 0 and 9 becomes 3.
    const int nCurrent = std::clamp(pContainer->GetCurPageIndex(), 0, pContainer->GetPageCount() - 1);
    CPageInfo* pPage = pContainer->GetPage(nCurrent);
    if (pPage == nullptr)
        return;
    // A copy, so that a cancelled dialog leaves the page as it was. A page without a fill starts
    // from a default one.
    SFillEffect fill = pPage->GetBackgroundFill() != nullptr ? *pPage->GetBackgroundFill() : SFillEffect();
    if (!GetObjectCommandSite()->EditBackground(pView, &fill))
        return;
    // The container records the pages' backgrounds before it changes them: one undo step.
    CIntArray arrPages;
    for (int nPage : qlview_object_commands::BackgroundPages(pView, nCurrent))
        arrPages.Add(nPage);
    // The request only points at the local fill and page list, which both live until SetBackground
    // has returned.
    PAGEBACKGROUNDSET request;
    request.pFill = &fill;
    request.nMode = kApplyToListedPages;
    request.pPages = &arrPages;
    pContainer->SetBackground(&request);
    if (CQLDoc* pDoc = pView->GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
    // Sent after the change, so that the handler, OnBriefPaneRefresh, runs with the new
    // backgrounds in place.
    pView->SendMessage(kMsgBriefPaneRelayout, 0, -1);
}

BOOL CObjectCommandSite::GetMeasureUnits(CQLView* pView, int* pUnits)
{
    static_assert(qlview_object_commands::kMeasureUnitWords * sizeof(int) == kPgMeasureUnitBytes);
    CQLDoc* pDoc = pView != nullptr ? pView->GetQLDocument() : nullptr;
    // On FALSE the caller's array is left untouched.
    if (pDoc == nullptr || pUnits == nullptr)
        return FALSE;
    BYTE arrBytes[kPgMeasureUnitBytes] = {};
    pDoc->GetMeasureUnitBytes(arrBytes);
    // The document keeps the units as raw bytes. Copying them, rather than casting the pointer,
    // avoids alignment and aliasing trouble, and SetMeasureUnits reverses it the same way.
    std::memcpy(pUnits, arrBytes, sizeof(arrBytes));
    return TRUE;
}

void CObjectCommandSite::SetMeasureUnits(CQLView* pView, const int* pUnits)
{
    CQLDoc* pDoc = pView != nullptr ? pView->GetQLDocument() : nullptr;
    if (pDoc == nullptr || pUnits == nullptr)
        return;
    BYTE arrBytes[kPgMeasureUnitBytes] = {};
    std::memcpy(arrBytes, pUnits, sizeof(arrBytes));
    // New measures and variable points take them; the ones made keep their own.
    pDoc->SetMeasureUnitBytes(arrBytes);
}

void CViewObjectCommands::EditMeasureUnits(CQLView* pView)
{
    using namespace qlview_object_commands;
    int arrUnits[kMeasureUnitWords] = {};
    if (!GetObjectCommandSite()->GetMeasureUnits(pView, arrUnits))
        return;
    PFN_KRVDLGGetMeasureUnit pfnDialog = BindMeasureUnitDialog();
    // The dialog edits a copy; only its OK reaches the document.
    int arrEdited[kMeasureUnitWords] = {arrUnits[0], arrUnits[1]};
    // A dialog that could not be bound is treated like a cancelled one: the document keeps its
    // units and is not marked modified.
    if (pfnDialog == nullptr || pfnDialog(arrEdited) != 1)
        return;
    GetObjectCommandSite()->SetMeasureUnits(pView, arrEdited);
    if (CQLDoc* pDoc = pView->GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void CViewObjectCommands::ToggleDashedFrames(CQLView* pView)
{
    // The flag changes first, because the views read it when they redraw.
    SetDashedFrameShown(!IsDashedFrameShown());
    // The null sender means no view is left out, so the one that ran the command redraws too.
    if (CDocument* pDoc = pView->GetDocument())
        pDoc->UpdateAllViews(nullptr, qlview_object_commands::kHintDashedFrames, nullptr);
}
