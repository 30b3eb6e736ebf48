// The editor's path list, its selection and how it keeps both in step with the slide and
// with the custom animation list.
#include "animation/AnimationPathManager.h"

#include <algorithm>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "app/MainFrame.h"
#include "framework/IntArray.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "view/QLView.h"

// Keeps the motion paths of the current slide in one list and the selected ones in another, and
// carries the selection to and from the custom animation list. ReloadPaths fills the first list
// from the slide's items; SyncSelectionFromPane takes the selection from the pane, while
// SelectionOp can push it back. Both lists hold plain pointers to paths the items own, so they
// have to be reloaded or reset when items go away. The mode follows the selection, but reloading
// and syncing leave a drawing in progress alone. Small helpers wrap the undo record, pointer
// capture, hold timer and unit conversion.
IMPLEMENT_SERIAL(CAnimationPathManager, CDrawableObj, 0xFFFF)
BIND_OBJECT_TYPE(CAnimationPathManager);

namespace animation_path_manager {

constexpr UINT kObjMsgActivate = 6;

} // namespace animation_path_manager

BEGIN_OBJECT_MESSAGE_MAP(CAnimationPathManager, CDrawableObj)
    ON_OBJECT_MESSAGE(animation_path_manager::kObjMsgActivate, kObjSig_l_wl, OnActivateMessage)
END_OBJECT_MESSAGE_MAP()

CAnimationPathManager::CAnimationPathManager() = default;

CAnimationPathManager::CAnimationPathManager(CQLView* pView) : m_pView(pView) {}

CAnimationPathManager::~CAnimationPathManager()
{
    // The timer runs on the main frame, not on this object, so it has to be stopped here.
    KillHoldTimer();
}

LONG CAnimationPathManager::OnActivateMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    if (lParam == 0) {
        EndEditing();
        CancelDrawing();
    }
    return 0;
}

// ---- The slide

CRichTextObj* CAnimationPathManager::GetPageContainer() const
{
    return m_pView != nullptr ? m_pView->GetPageContainer() : nullptr;
}

CPageInfo* CAnimationPathManager::GetCurrentSlide(int* pnIndex) const
{
    CRichTextObj* pContainer = GetPageContainer();
    // An empty container must leave here, since clamp needs a high bound not below 0. With 5
    // pages, index 7 gives 4. On failure *pnIndex is left untouched.
    if (pContainer == nullptr || pContainer->GetPageCount() == 0)
        return nullptr;
    const int nIndex = std::clamp(pContainer->GetCurPageIndex(), 0, pContainer->GetPageCount() - 1);
    if (pnIndex != nullptr)
        *pnIndex = nIndex;
    return pContainer->GetPage(nIndex);
}

BOOL CAnimationPathManager::IsMotionPathItem(const SXBuild* pBuild)
{
    // Callers rely on the second test: after TRUE they use pPath without checking it for null.
    return pBuild != nullptr && EffectClassOf(pBuild->effect.dwEffect) == kEffectMotionPath &&
           pBuild->effect.pPath != nullptr;
}

BOOL CAnimationPathManager::IsAnimationPageActive() const
{
    return GetSlidePanData()->IsAnimationPageActive();
}

void CAnimationPathManager::ReloadPaths()
{
    m_arrAllPaths.clear();
    // What the list was loaded from: drawing reloads (and drops the selection) only when the
    // slide or its items change after this.
    int nSlide = -1;
    CPageInfo* pSlide = GetCurrentSlide(&nSlide);
    m_pLoadedContainer = GetPageContainer();
    m_nSlideIndex = nSlide;
    m_nItemCount = pSlide != nullptr ? pSlide->GetAnimationItemCount() : 0;
    if (pSlide != nullptr) {
        for (SXBuild* pBuild : pSlide->GetAnimationItems()) {
            // The search keeps a path that several items point to from being listed twice.
            if (IsMotionPathItem(pBuild) &&
                std::find(m_arrAllPaths.begin(), m_arrAllPaths.end(), pBuild->effect.pPath.get()) == m_arrAllPaths.end())
                m_arrAllPaths.push_back(pBuild->effect.pPath.get());
        }
    }
    // A path whose item went away is no longer selectable.
    auto gone = [this](CAnimationPath* p) {
        // Only the pointer values are compared; a path whose item went away may no longer exist,
        // so it must not be dereferenced here.
        return std::find(m_arrAllPaths.begin(), m_arrAllPaths.end(), p) == m_arrAllPaths.end();
    };
    m_arrSelected.erase(std::remove_if(m_arrSelected.begin(), m_arrSelected.end(), gone), m_arrSelected.end());
    m_arrSelectionAtPress.clear();
    if (m_pHitPath != nullptr && gone(m_pHitPath))
        m_pHitPath = nullptr;
    // The other modes work on selected paths, so without any left the editor goes idle; drawing
    // needs no selection.
    if (m_arrSelected.empty() && m_nMode != kPathModeDrawing)
        m_nMode = kPathModeIdle;
}

void CAnimationPathManager::Refresh()
{
    // Reloading comes first because SyncSelectionFromPane calls into every listed path, and stale
    // pointers must be gone by then.
    ReloadPaths();
    SyncSelectionFromPane();
    Repaint();
}

void CAnimationPathManager::ResetPaths()
{
    // This calls into the listed paths, so ResetPaths has to run while they still exist.
    for (CAnimationPath* pPath : m_arrAllPaths)
        LeaveVertexEditing(pPath);
    m_arrAllPaths.clear();
    m_arrSelected.clear();
    m_arrSelectionAtPress.clear();
    m_pHitPath = nullptr;
    if (m_nMode != kPathModeDrawing)
        m_nMode = kPathModeIdle;
    // These values match no loaded slide, so the next comparison with the current one shows a
    // change.
    m_nSlideIndex = -1;
    m_pLoadedContainer = nullptr;
    m_nItemCount = 0;
    m_nZoom = -1;
}

// ---- The selection

BOOL CAnimationPathManager::IsPathSelected(const CAnimationPath* pPath) const
{
    return std::find(m_arrSelected.begin(), m_arrSelected.end(), pPath) != m_arrSelected.end() ? TRUE : FALSE;
}

// Adding skips null and paths already selected, and selecting only null just clears. An unknown
// operation changes nothing, yet the pane is still told if bTellPane is set. The mode is left to
// the caller.
void CAnimationPathManager::SelectionOp(CAnimationPath* pPath, int nOp, BOOL bTellPane)
{
    switch (nOp) {
    case kPathSelectAdd:
        if (pPath != nullptr && !IsPathSelected(pPath))
            m_arrSelected.push_back(pPath);
        break;
    case kPathSelectRemove:
        m_arrSelected.erase(std::remove(m_arrSelected.begin(), m_arrSelected.end(), pPath), m_arrSelected.end());
        break;
    case kPathSelectClear:
        m_arrSelected.clear();
        break;
    case kPathSelectOnly:
        m_arrSelected.clear();
        if (pPath != nullptr)
            m_arrSelected.push_back(pPath);
        break;
    default: break;
    }
    if (bTellPane)
        PushSelectionToPane();
}

void CAnimationPathManager::AddPath(CAnimationPath* pPath, int nOp)
{
    // The pane is not told, so SyncSelectionFromPane can add the pane's own selection without
    // sending it back.
    SelectionOp(pPath, nOp, /*bTellPane=*/FALSE);
    if (pPath != nullptr && std::find(m_arrAllPaths.begin(), m_arrAllPaths.end(), pPath) == m_arrAllPaths.end())
        m_arrAllPaths.push_back(pPath);
}

void CAnimationPathManager::PushSelectionToPane()
{
    if (!IsAnimationPageActive())
        return;
    CPageInfo* pSlide = GetCurrentSlide();
    CIntArray arrIndexes;
    if (pSlide != nullptr) {
        const std::vector<SXBuild*>& items = pSlide->GetAnimationItems();
        // Indexes go out in selection order, with the first matching item for each path: for items
        // fade, P, Q and selection Q, P the list is 2, 1.
        for (CAnimationPath* pPath : m_arrSelected) {
            for (size_t i = 0; i < items.size(); ++i) {
                if (IsMotionPathItem(items[i]) && items[i]->effect.pPath.get() == pPath) {
                    arrIndexes.Add(static_cast<int>(i));
                    break;
                }
            }
        }
    }
    // An empty list is sent too, so clearing the selection here also reaches the pane.
    GetSlidePanData()->SetAnimationSelection(&arrIndexes);
}

void CAnimationPathManager::SyncSelectionFromPane()
{
    for (CAnimationPath* pPath : m_arrAllPaths)
        LeaveVertexEditing(pPath);
    if (m_nMode != kPathModeDrawing)
        m_nMode = kPathModeIdle;
    m_arrSelected.clear();
    CPageInfo* pSlide = GetCurrentSlide();
    if (pSlide == nullptr)
        return;
    CIntArray arrIndexes;
    GetSlidePanData()->GetSelectedAnimationItems(&arrIndexes);
    const std::vector<SXBuild*>& items = pSlide->GetAnimationItems();
    for (int k = 0; k < arrIndexes.GetSize(); ++k) {
        const int nIndex = arrIndexes[k];
        // Indexes outside the item list and items of other effects are skipped. If the pane
        // selects 0 and 2 and only item 2 has a motion path, one path is selected.
        if (nIndex >= 0 && nIndex < static_cast<int>(items.size()) && IsMotionPathItem(items[nIndex]))
            AddPath(items[nIndex]->effect.pPath.get(), kPathSelectAdd);
    }
    // The idle test keeps drawing mode from being replaced.
    if (!m_arrSelected.empty() && m_nMode == kPathModeIdle)
        m_nMode = kPathModeSelected;
}

// ---- Vertex editing

void CAnimationPathManager::StartVertexEditing(CAnimationPath* pPath, int nSubState)
{
    if (pPath == nullptr)
        return;
    // This overwrites the whole state, flags included. The editor's own mode is not changed here.
    pPath->SetEditState(static_cast<DWORD>(nSubState));
    pPath->SetSelectedVertex(-1);
    pPath->SetHitIndex(-1);
}

void CAnimationPathManager::LeaveVertexEditing(CAnimationPath* pPath)
{
    if (pPath == nullptr)
        return;
    // The flag has to be read before SetEditState(0) wipes it.
    if (pPath->GetEditState() & kEditViewEdited) {
        pPath->Recompute();
    }
    pPath->SetEditState(0);
    pPath->SetSelectedVertex(-1);
    pPath->SetHitIndex(-1);
}

CAnimationPath* CAnimationPathManager::GetEditedPath() const
{
    if (m_nMode != kPathModeVertexEditing || m_arrSelected.size() != 1)
        return nullptr;
    return m_arrSelected.front();
}

void CAnimationPathManager::EndEditing()
{
    // The loop walks the selection, so it must run before the selection is cleared.
    for (CAnimationPath* pPath : m_arrSelected)
        LeaveVertexEditing(pPath);
    SelectionOp(nullptr, kPathSelectClear, /*bTellPane=*/TRUE);
    m_pHitPath = nullptr;
    m_nMode = kPathModeIdle;
}

void CAnimationPathManager::CancelAll()
{
    CancelDrawing();
    EndEditing();
}

// ---- The view and the main frame

void CAnimationPathManager::BeginUndo()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionBeginItemsRecord, 0);
    m_bUndoOpen = TRUE;
}

void CAnimationPathManager::CommitUndo()
{
    if (!m_bUndoOpen)
        return;
    // Cleared before the message goes out, so a call made while it is handled sends no second
    // commit.
    m_bUndoOpen = FALSE;
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionCommitItemsRecord, 0);
}

void CAnimationPathManager::Repaint()
{
    if (m_pView != nullptr && ::IsWindow(m_pView->GetSafeHwnd()))
        m_pView->Invalidate(/*bErase=*/FALSE);
}

void CAnimationPathManager::CapturePointer()
{
    if (m_pView != nullptr && ::IsWindow(m_pView->GetSafeHwnd()))
        m_pView->SetCapture();
}

void CAnimationPathManager::ReleasePointer()
{
    // ReleaseCapture would also drop a capture held by another window of this thread, hence the
    // check.
    if (HasPointerCapture())
        ::ReleaseCapture();
}

BOOL CAnimationPathManager::HasPointerCapture() const
{
    // GetCapture returns null when no window has the capture, so without the null test a missing
    // view window would count as holding it.
    return m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr && ::GetCapture() == m_pView->GetSafeHwnd();
}

void CAnimationPathManager::StartHoldTimer()
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->StartPathPreviewTimer(kPathHoldTimerId, kPathHoldMs);
}

void CAnimationPathManager::KillHoldTimer()
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->StopPathPreviewTimer();
}

POINT CAnimationPathManager::ToLogical(POINT ptView) const
{
    ViewDPtoLPPoints(&ptView, 1, 0);
    return ptView;
}

POINT CAnimationPathManager::ToView(POINT ptLogical) const
{
    ViewLPtoDPPoints(&ptLogical, 1, 0);
    return ptLogical;
}
