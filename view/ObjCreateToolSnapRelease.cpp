// The release of a snapped creation: the pair of snap kinds decides what is made. A free start
// or end is a new point; a start or end on an element is the point of that construction; a
// free end from a snapped start is a segment from that point or a circle on it; other end
// kinds build their construction (ObjCreateToolSnapConstructions.cpp). The whole creation is
// one undo step.

#include "view/ObjCreateTool.h"

#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgSnapSite.h"
#include "framework/UndoRedo.h"
#include "platform/ui/MessageMap.h"
#include "view/CreateToolCommandSite.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

namespace obj_create_release {

constexpr WORD kArmedPoint = 10101;
constexpr WORD kArmedSegment = 10201;
constexpr WORD kArmedTwoSegmentLine = 10216;
constexpr WORD kArmedCircle = 10301;
constexpr WORD kClassSegmentFromPoint = 10215;
constexpr WORD kClassCircleOnCentre = 10302;
// A release where the press was lies this far right and down of it.
constexpr int kClickOffset = 100;

} // namespace obj_create_release

int CObjCreateTool::ReleaseSnap(UINT nFlags, POINT pt)
{
    using namespace obj_create_release;
    ReleaseMouse();
    const WORD wArmed = m_wArmedType;
    const int nEnd = wArmed == kArmedPoint ? 0 : 1;
    EraseSnapFeedback();
    // Shift holds a free end on the axis through the start (a point: through where it was), as
    // the feedback showed it.
    POINT ptBefore;
    (void)m_points.GetPoint(0, &ptBefore);
    if (SnapEntry(nEnd, pt) == nullptr && m_points.Entry(nEnd).nKind == 0 && (nFlags & kMouseFlagShift) != 0)
        m_points.SetPoint(ConstrainToAxis(pt, ptBefore), nEnd, /*bClear=*/TRUE);
    CUndoRedo* pJournal = GetJournal();
    if (pJournal != nullptr) {
        pJournal->BeginGroup();
        m_bSnapGroupOpen = TRUE;
    }
    const POINT ptScreen = LogicalToScreen(pt);
    (void)m_points.GetPoint(0, &m_ptSnapStart);
    m_wReleasedType = wArmed;
    if (nEnd == 0) {
        int k0 = ChooseSnapKind(0, ptScreen.x, ptScreen.y, wArmed, nFlags);
        TakeReleasedEntries();
        ReleasePoint(nFlags, k0 == kSnapFreePoint ? 0 : k0);
    } else {
        (void)m_points.GetPoint(1, &m_ptSnapEnd);
        if (m_ptSnapEnd.x == m_ptSnapStart.x && m_ptSnapEnd.y == m_ptSnapStart.y) {
            m_ptSnapEnd = POINT{m_ptSnapStart.x + kClickOffset, m_ptSnapStart.y + kClickOffset};
            m_points.SetPoint(m_ptSnapEnd, 1, /*bClear=*/TRUE);
        }
        const int c1 = m_points.Entry(1).nKind;
        int k1 = wArmed == kArmedCircle ? c1 : ChooseSnapKind(1, ptScreen.x, ptScreen.y, wArmed, nFlags);
        if (k1 == kSnapExtensionStart && (c1 == kSnapExtensionStart || c1 == kSnapExtensionEnd))
            k1 = c1;
        const int k0 = m_points.Entry(0).nKind;
        TakeReleasedEntries();
        ReleaseTwoEnds(nFlags, k0 == kSnapFreePoint ? 0 : k0, k1 == kSnapFreePoint ? 0 : k1);
    }
    FinishSnappedCreation();
    ContinueOrReset(pt);
    MergeWithBoardDrawnBefore();
    return 1;
}

// What the release works from, kept apart from the point list: a construction command that
// arms the tool again empties the list.
void CObjCreateTool::TakeReleasedEntries()
{
    m_nReleasedPage = m_nPageIndex;
    for (int i = 0; i < 2; ++i) {
        m_aReleased[i] = m_points.Entry(i);
        (void)m_points.GetPoint(i, &m_aReleased[i].pt);
    }
}

void CObjCreateTool::FinishSnappedCreation()
{
    if (m_bSnapGroupOpen) {
        m_bSnapGroupOpen = FALSE;
        if (CUndoRedo* pJournal = GetJournal())
            pJournal->EndGroup();
    }
    ShowSnapHint(0);
    ForgetSnapFeedback();
    ReleaseMouse();
    m_nTrackState = kCreateTrackDone;
    m_pObject = nullptr;
    m_pTarget = nullptr;
    m_pBezier = nullptr;
    m_points.Clear();
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
        m_pView->Invalidate(/*bErase=*/FALSE);
}

// A new board with the element of the class drawn from one point to the other, inserted as
// a new object with its undo entry.
BOOL CObjCreateTool::CreatePlainElement(WORD wClass, POINT ptFrom, POINT ptTo, UINT nFlags)
{
    const WORD wArmed = m_wArmedType;
    m_wArmedType = wClass;
    m_nPageIndex = m_nReleasedPage;
    m_geometry.nKind = kPgCreateElement;
    m_geometry.nClass = wClass;
    m_geometry.ptStart = ptFrom;
    m_geometry.ptEnd = ptTo;
    m_pTarget = nullptr;
    BOOL bMade = BeginCreate() && m_pObject != nullptr ? TRUE : FALSE;
    if (bMade) {
        (void)m_pObject->BeginDrawing(nFlags, ptFrom.x, ptFrom.y);
        (void)m_pObject->TrackDrawing(nFlags, ptTo.x, ptTo.y);
        m_pObject->EndDrawing(nFlags, ptTo.x, ptTo.y);
        FinishCreatedObject(nFlags, ptTo);
    }
    m_wArmedType = wArmed;
    return bMade;
}

// The board builds the element of the record on the parents, begun at the start and ended at
// the end of the release; the board becomes the selection.
void CObjCreateTool::BuildInBoard(CPgCollect* pBoard, PgCreateParams* pRecord, const std::vector<CPgBase*>& arrParents,
                                  UINT nFlags)
{
    if (pBoard == nullptr)
        return;
    pBoard->ClearSelection();
    for (CPgBase* pParent : arrParents)
        (void)pBoard->AddToSelection(pParent);
    PgCreateParams& record = pBoard->GetCreationRecord();
    record = *pRecord;
    pBoard->SetCreationClass(record.wImplClass);
    if (pBoard->BeginCreation(&record) != nullptr || !arrParents.empty()) {
        (void)pBoard->BeginDrawing(nFlags, m_ptSnapStart.x, m_ptSnapStart.y);
        (void)pBoard->TrackDrawing(nFlags, m_ptSnapEnd.x, m_ptSnapEnd.y);
        (void)pBoard->EndDrawing(nFlags, m_ptSnapEnd.x, m_ptSnapEnd.y);
    }
    ReturnToSelectionTool();
    if (CSelectTool* pSelect = GetSelectTool()) {
        pSelect->DeselectAll();
        (void)pSelect->Select(pBoard);
    }
    MarkModified();
}

// The point of the entry's snap kind: a free point in a board of its own, the point snapped
// to, or the point the construction of the kind makes.
CPgBase* CObjCreateTool::MakeSnappedPoint(int nEntry, int nKind, UINT nFlags)
{
    const CreationPoint entry = m_aReleased[nEntry];
    const POINT pt = entry.pt;
    CPgBase* pPoint = entry.pPoint;
    if (nKind == kSnapOnPoint)
        return pPoint;
    if (nKind != 0) {
        CPgCollect* pBoard = entry.pTarget != nullptr ? FindPgCollect(entry.pTarget) : nullptr;
        const size_t nBefore = pBoard != nullptr ? pBoard->GetObjects().size() : 0;
        CCreateToolCommandSite site(this, m_pView);
        CToolCommandSiteScope scope(&site);
        CPgBase* pMade = OnPgToolCommand(pPoint, entry.pTarget, entry.pSecond, pt, static_cast<UINT>(nKind), nFlags);
        // A midpoint the line already has is taken as it is; any other point must be new.
        const BOOL bTaken = pMade != nullptr && PgImplOf(pMade) != nullptr &&
                            PgImplOf(pMade)->GetFamilyId() == kPgFamilyPoint &&
                            (nKind == kSnapLineMidpoint || pBoard == nullptr || pBoard->GetObjects().size() > nBefore);
        if (bTaken)
            return pMade;
        // A construction the view could not make leaves the user's click a free point.
    }
    if (!CreatePlainElement(obj_create_release::kArmedPoint, pt, pt, nFlags))
        return nullptr;
    CSelectTool* pSelect = GetSelectTool();
    auto* pBoard = pSelect != nullptr ? dynamic_cast<CPgCollect*>(pSelect->GetPrimary()) : nullptr;
    return pBoard != nullptr && !pBoard->GetObjects().empty() ? pBoard->GetObjects().back() : nullptr;
}

void CObjCreateTool::RunConstruction(UINT nCommand, int nVariant, const std::vector<CPgBase*>& arrParents)
{
    CSelectTool* pSelect = GetSelectTool();
    if (m_pView == nullptr || pSelect == nullptr)
        return;
    std::vector<CDrawableObj*> arrPending;
    for (CPgBase* pParent : arrParents) {
        if (pParent != nullptr)
            arrPending.push_back(pParent);
    }
    pSelect->SetPendingGeometrySelection(arrPending);
    pSelect->ReselectGeometryElements();
    // The variant reaches the construction built at once: one of two intersection points,
    // the extension's end, the tangent nearer the release.
    m_pView->RunConstruction(nCommand, nVariant);
}

void CObjCreateTool::ReleasePoint(UINT nFlags, int nKind)
{
    if (nKind == 0) {
        const POINT pt = m_aReleased[0].pt;
        (void)CreatePlainElement(obj_create_release::kArmedPoint, pt, pt, nFlags);
        return;
    }
    CPgBase* pPoint = MakeSnappedPoint(0, nKind, nFlags);
    CPgCollect* pBoard = pPoint != nullptr ? FindPgCollect(pPoint) : nullptr;
    ReturnToSelectionTool();
    if (pBoard == nullptr)
        return;
    pBoard->ClearSelection();
    (void)pBoard->AddToSelection(pPoint);
    if (CSelectTool* pSelect = GetSelectTool()) {
        pSelect->DeselectAll();
        (void)pSelect->Select(pBoard);
        pSelect->RefreshElementSelection();
    }
}

void CObjCreateTool::ReleaseTwoEnds(UINT nFlags, int nStartKind, int nEndKind)
{
    using namespace obj_create_release;
    const WORD wArmed = m_wReleasedType;
    if (wArmed == kArmedTwoSegmentLine) {
        ReleaseTwoSegmentLine(nFlags, nStartKind, nEndKind);
        return;
    }
    if (nStartKind == 0 && nEndKind == 0) {
        (void)CreatePlainElement(wArmed, m_ptSnapStart, m_ptSnapEnd, nFlags);
        return;
    }
    const int c0 = m_aReleased[0].nKind;
    const BOOL bStartStaysOnCircle =
        wArmed == kArmedSegment && c0 == kSnapOnCircle &&
        (nEndKind == kSnapDiameter || nEndKind == kSnapChord || nEndKind == kSnapOuterTangent || nEndKind == kSnapInnerTangent);
    // A touching circle brings its own centre, which stands where the drawing started.
    const BOOL bOwnCentre = wArmed == kArmedCircle && (nEndKind == kSnapTouchingOutside || nEndKind == kSnapTouchingInside);
    CPgBase* pStart = bStartStaysOnCircle || bOwnCentre ? nullptr : MakeSnappedPoint(0, nStartKind, nFlags);
    if (nEndKind != 0) {
        ReleaseEndKind(nFlags, nEndKind, pStart);
        return;
    }
    if (pStart == nullptr)
        return;
    PgCreateParams record;
    record.wImplClass = wArmed == kArmedSegment ? kClassSegmentFromPoint : kClassCircleOnCentre;
    record.ptClick = m_ptSnapStart;
    record.ptSecond = m_ptSnapEnd;
    BuildInBoard(FindPgCollect(pStart), &record, {pStart}, nFlags);
}
