// The release of a snapped creation: the pair of snap kinds decides what is made. A free start
// or end is a new point; a start or end on an element is the point of that construction; a
// segment between two points of one circle is its diameter or chord; other pairs run the
// view's construction commands on the points and elements involved (tangents, parallels,
// perpendiculars, bisectors, extensions, common tangents). The whole creation is one undo
// step.

#include "view/ObjCreateTool.h"

#include <cmath>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgBoardSites.h"
#include "Pg/PgCircleIFBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgInterface.h"
#include "Pg/PgLineIFBase.h"
#include "Pg/PgSnapSite.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/MessageMap.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

namespace obj_create_release {

constexpr WORD kArmedPoint = 10101;
constexpr WORD kArmedSegment = 10201;
constexpr WORD kArmedTwoSegmentLine = 10216;
constexpr WORD kArmedCircle = 10301;
constexpr WORD kClassDiameter = 10208;
constexpr WORD kClassChord = 10210;
constexpr WORD kClassSegmentFromPoint = 10215;
constexpr WORD kClassCircleOnCentre = 10302;
// A release where the press was lies this far right and down of it.
constexpr int kClickOffset = 100;
// The chord's record word that says its ends are given.
constexpr LONG kChordEndsGiven = 1;
constexpr LONG kOptionFromStart = 1;
constexpr int kNoVariant = -1;

// The construction commands the release runs.
constexpr UINT kCmdSegmentThroughPoints = 32910;
constexpr UINT kCmdExtension = 32913;
constexpr UINT kCmdPerpendicular = 32914;
constexpr UINT kCmdParallel = 32915;
constexpr UINT kCmdTangentFromPoint = 32917;
constexpr UINT kCmdOuterTangent = 32923;
constexpr UINT kCmdInnerTangent = 32924;
constexpr UINT kCmdCircleThroughPoint = 32931;
constexpr UINT kCmdBisector = 32957;
constexpr UINT kCmdHeight = 32959;
constexpr UINT kCmdTangentAtPoint = 38002;

BOOL IsLine(CPgBase* p)
{
    return PgImplOf(p) != nullptr && PgImplOf(p)->GetFamilyId() == kPgFamilyLine ? TRUE : FALSE;
}

BOOL IsCircle(CPgBase* p)
{
    return PgImplOf(p) != nullptr && PgImplOf(p)->GetFamilyId() == kPgFamilyCircle ? TRUE : FALSE;
}

// The end of the line that is not the point.
CPgBase* FarEnd(CPgBase* pLine, CPgBase* pPoint)
{
    auto* pImpl = dynamic_cast<CPgLineIFBase*>(PgImplOf(pLine));
    if (pImpl == nullptr)
        return nullptr;
    return pImpl->GetStartPoint() == pPoint ? pImpl->GetEndPoint() : pImpl->GetStartPoint();
}

// The view's construction commands as the snap menu's point commands reach them: the tool's
// board, the pending selection, and the commands routed through the view.
class CCreateToolCommandSite : public CPgToolCommandSite {
public:
    CCreateToolCommandSite(CObjCreateTool* pTool, CQLView* pView) : m_pTool(pTool), m_pView(pView) {}
    CPgCollect* GetCreationBoard() override { return dynamic_cast<CPgCollect*>(m_pTool->GetTarget()); }
    void SetCreationBoard(CPgCollect* pBoard) override { m_pTool->SetTarget(pBoard); }
    void SetOperands(const std::vector<CPgBase*>& arrOperands) override
    {
        CSelectTool* pSelect = m_pView->GetSelectTool();
        pSelect->SetPendingGeometrySelection(std::vector<CDrawableObj*>(arrOperands.begin(), arrOperands.end()));
        pSelect->ReselectGeometryElements();
    }
    void ArmConstructionAt(UINT nCommand, POINT ptDevice) override
    {
        (void)GetViewCommandMap()->OnViewCommand(m_pView, nCommand, CN_COMMAND, nullptr, nullptr);
        CObjectTool* pTool = m_pView->GetCurrentTool();
        if (pTool == nullptr)
            return;
        (void)pTool->OnLButtonDown(0, ptDevice.x, ptDevice.y);
        (void)pTool->OnMouseMove(0, ptDevice.x, ptDevice.y);
        (void)pTool->OnLButtonUp(0, ptDevice.x, ptDevice.y);
    }
    void RunConstruction(UINT nCommand, int /*nVariant*/) override
    {
        (void)GetViewCommandMap()->OnViewCommand(m_pView, nCommand, CN_COMMAND, nullptr, nullptr);
    }

private:
    CObjCreateTool* m_pTool;   // link
    CQLView* m_pView;          // link
};

class CToolCommandSiteScope {
public:
    explicit CToolCommandSiteScope(CPgToolCommandSite* pSite) : m_pPrevious(GetPgToolCommandSite()) { SetPgToolCommandSite(pSite); }
    ~CToolCommandSiteScope() { SetPgToolCommandSite(m_pPrevious); }
    CToolCommandSiteScope(const CToolCommandSiteScope&) = delete;
    CToolCommandSiteScope& operator=(const CToolCommandSiteScope&) = delete;

private:
    CPgToolCommandSite* m_pPrevious;
};

} // namespace obj_create_release

int CObjCreateTool::ReleaseSnap(UINT nFlags, POINT pt)
{
    using namespace obj_create_release;
    ReleaseMouse();
    const WORD wArmed = m_wArmedType;
    const int nEnd = wArmed == kArmedPoint ? 0 : 1;
    // The feedback goes before anything changes under it.
    DrawEntryMarker(nEnd);
    if (nEnd == 1)
        DrawRubber();
    RemoveHighlights(0);
    RemoveHighlights(1);
    (void)SnapEntry(nEnd, pt);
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
    if (nKind == 0) {
        if (!CreatePlainElement(obj_create_release::kArmedPoint, pt, pt, nFlags))
            return nullptr;
        CSelectTool* pSelect = GetSelectTool();
        auto* pBoard = pSelect != nullptr ? dynamic_cast<CPgCollect*>(pSelect->GetPrimary()) : nullptr;
        return pBoard != nullptr && !pBoard->GetObjects().empty() ? pBoard->GetObjects().back() : nullptr;
    }
    if (nKind == kSnapOnPoint)
        return pPoint;
    obj_create_release::CCreateToolCommandSite site(this, m_pView);
    obj_create_release::CToolCommandSiteScope scope(&site);
    return OnPgToolCommand(pPoint, entry.pTarget, entry.pSecond, pt, static_cast<UINT>(nKind), nFlags);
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
    m_nConstructionVariant = nVariant;
    // FIXME: the view's geometry dispatch (ConstructFromSelection) reads the variant and the
    // record's end and option from GetConstructionVariant and the creation record when it
    // lands; until then the command goes through the view's command path as a menu would send it.
    (void)GetViewCommandMap()->OnViewCommand(m_pView, nCommand, CN_COMMAND, nullptr, nullptr);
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
    CPgBase* pStart = bStartStaysOnCircle ? nullptr : MakeSnappedPoint(0, nStartKind, nFlags);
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

void CObjCreateTool::ReleaseEndKind(UINT nFlags, int nEndKind, CPgBase* pStart)
{
    using namespace obj_create_release;
    const CreationPoint end = m_aReleased[1];
    CPgBase* pStartTarget = m_aReleased[0].pTarget;
    CPgBase* pLine = end.pTarget;
    const BOOL bSegment = m_wReleasedType == kArmedSegment;
    auto withEnd = [this](LONG nOption) {
        m_geometry.ptEnd = m_ptSnapEnd;
        m_geometry.anOptions[0] = nOption;
    };
    if (bSegment && (nEndKind == kSnapDiameter || nEndKind == kSnapChord)) {
        PgCreateParams record;
        record.wImplClass = nEndKind == kSnapDiameter ? kClassDiameter : kClassChord;
        record.ptClick = m_ptSnapStart;
        record.ptSecond = m_ptSnapEnd;
        record.nClassWord = kChordEndsGiven;
        record.nOption = kChordEndsGiven;
        BuildInBoard(FindPgCollect(pStartTarget), &record, {pStartTarget}, nFlags);
        return;
    }
    if (!bSegment && m_wReleasedType != kArmedCircle)
        return;
    switch (bSegment ? nEndKind : 0) {
    case kSnapTangentAtPoint:
        RunConstruction(kCmdTangentAtPoint, kNoVariant, {pStart, IsCircle(pStartTarget) ? pStartTarget : end.pTarget});
        return;
    case kSnapOuterTangent:
    case kSnapInnerTangent:
        RunConstruction(nEndKind == kSnapOuterTangent ? kCmdOuterTangent : kCmdInnerTangent, kNoVariant,
                        {pStartTarget, end.pTarget});
        return;
    case kSnapParallel:
        withEnd(kOptionFromStart);
        RunConstruction(kCmdParallel, kNoVariant, {pStart, pLine});
        return;
    case kSnapPerpendicularFoot: {
        // The height is clicked into place: the boards of both parents are merged first.
        obj_create_release::CCreateToolCommandSite site(this, m_pView);
        site.SetOperands({pStart, pLine});
        CSelectTool* pSelect = GetSelectTool();
        if (pSelect != nullptr && pSelect->GetSelectedCount() > 1)
            (void)GetViewCommandMap()->OnViewCommand(m_pView, ID_MERGE_BOARDS, CN_COMMAND, nullptr, nullptr);
        POINT ptDevice = m_ptSnapEnd;
        m_pView->LogicalToDevicePoints(&ptDevice, 1);
        site.ArmConstructionAt(kCmdHeight, ptDevice);
        return;
    }
    case kSnapBisector:
        if (IsLine(end.pTarget) && IsLine(end.pSecond))
            RunConstruction(kCmdBisector, kNoVariant, {FarEnd(end.pTarget, pStart), pStart, FarEnd(end.pSecond, pStart)});
        else if (IsLine(end.pTarget))
            RunConstruction(kCmdBisector, kNoVariant, {pStart, end.pTarget});
        return;
    case kSnapExtensionStart:
    case kSnapExtensionEnd:
        withEnd(kOptionFromStart);
        RunConstruction(kCmdExtension, nEndKind - kSnapExtensionStart, {pLine});
        return;
    case kSnapTangentFromPoint:
    case kSnapTangentFromPoint2: {
        const auto* pCircle = dynamic_cast<const CPgCircleIFBase*>(PgImplOf(end.pTarget));
        int nVariant = 0;
        if (pCircle != nullptr) {
            DPOINT first;
            DPOINT second;
            const DPOINT c = {double(pCircle->GetCentrePos().x), double(pCircle->GetCentrePos().y)};
            const DPOINT from = {double(m_ptSnapStart.x), double(m_ptSnapStart.y)};
            TangentPointFromPoint(&first, c, pCircle->GetRadius(), from, 0);
            TangentPointFromPoint(&second, c, pCircle->GetRadius(), from, 1);
            const double dFirst = std::hypot(first.x - m_ptSnapEnd.x, first.y - m_ptSnapEnd.y);
            const double dSecond = std::hypot(second.x - m_ptSnapEnd.x, second.y - m_ptSnapEnd.y);
            nVariant = dSecond < dFirst ? 1 : 0;
        }
        RunConstruction(kCmdTangentFromPoint, nVariant, {pStart, end.pTarget});
        return;
    }
    case kSnapPerpendicular:
        withEnd(kOptionFromStart);
        RunConstruction(kCmdPerpendicular, kNoVariant, {pLine, pStart});
        return;
    default:
        break;
    }
    CPgBase* pEnd = MakeSnappedPoint(1, nEndKind, nFlags);
    RunConstruction(bSegment ? kCmdSegmentThroughPoints : kCmdCircleThroughPoint, kNoVariant, {pStart, pEnd});
}

// A divided segment keeps the snapped points as its ends; a free end is its own point.
void CObjCreateTool::ReleaseTwoSegmentLine(UINT nFlags, int nStartKind, int nEndKind)
{
    CPgBase* pStart = nStartKind != 0 ? MakeSnappedPoint(0, nStartKind, nFlags) : nullptr;
    CPgBase* pEnd = nEndKind != 0 ? MakeSnappedPoint(1, nEndKind, nFlags) : nullptr;
    CPgBase* pOnBoard = pStart != nullptr ? pStart : pEnd;
    if (pOnBoard == nullptr) {
        (void)CreatePlainElement(obj_create_release::kArmedTwoSegmentLine, m_ptSnapStart, m_ptSnapEnd, nFlags);
        return;
    }
    PgCreateParams record;
    record.wImplClass = obj_create_release::kArmedTwoSegmentLine;
    record.ptClick = m_ptSnapStart;
    record.ptSecond = m_ptSnapEnd;
    record.pExtra = pStart;
    record.pEndSnap = pEnd;
    record.nClassWord = m_geometry.nCount;
    BuildInBoard(FindPgCollect(pOnBoard), &record, {}, nFlags);
}
