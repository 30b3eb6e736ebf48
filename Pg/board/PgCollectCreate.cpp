// Creating elements on the board: the creation tool's begin, drag and end, the construction
// commands built from the selection, the pending slots the new elements wait in until one undo
// record holds them all, and their commit into the lists.

#include "Pg/board/PgCollect.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgSnapSite.h"
// FIXME: the board reaches the polygons; needs a polygon interface the board declares (vertices and edges for snapping, creation and motion).
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/PgStream.h"
// FIXME: the board reaches the triangle's lines; needs a construction registry the board declares and the shapes fill.
#include "Pg/shapes/PgTriangleLines.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

namespace pg_collect_create {

// Value of m_wCreationClass while no element tool is active. The mouse methods test for it first
// and hand the gesture to CPgcCoord, which then draws the board's own frame.
constexpr WORD kNoCreationClass = 0xFFFF;
// Pending slot numbers form one range over two stores: 0 to 4 index m_apPending, and from 5 on
// slot n is entry n - 5 of m_arrPending. Slot 7, for example, is array entry 2.
constexpr int kSingleSlots = 5;
constexpr size_t kPendingArraySize = 1024;
// CommitCreation lists entries 0 to 767 in order and the two reserved entries at the front.
constexpr size_t kPendingListed = 768;
// These two entries lie outside the listed range on purpose: FirstFreePendingSlot does not hand
// them out, and CommitCreation treats them separately. Their slot numbers are 1027 and 1028.
constexpr size_t kPendingFront = 1022;
constexpr size_t kPendingSecond = 1023;

constexpr WORD kClassFreePoint = 10101, kClassPointOnLine = 10102, kClassMidpoint = 10103;
constexpr WORD kClassPointOnCircle = 10104, kClassLineCircleCross = 10106, kClassPointOnPolygon = 10108;
constexpr WORD kClassFreeLine = 10201, kClassTangent = 10202, kClassExtension = 10204;
constexpr WORD kClassTriangleHeight = 10205, kClassCommonTangent = 10207, kClassDiameter = 10208;
constexpr WORD kClassRadius = 10209, kClassPerpendicularFoot = 10213, kClassTriangleMidLine = 10214;
constexpr WORD kClassRay = 10215, kClassCircleOfTriangle = 10303, kClassPointCircle = 10302;
constexpr WORD kClassArc = 10306, kClassRectangle = 10409, kClassRoundRectangle = 10412;
constexpr WORD kClassPolygonByRatio = 10498, kClassEllipse = 10501, kClassEllipseByRatio = 10598;
// The analytic curves a creation sheet describes.
constexpr WORD kClassTrigCurve = 25120, kClassParabola = 25131, kClassHyperbola = 25140, kClassPowerLogCurve = 25160,
               kClassGeneralCurve = 25170, kClassPolarCurve = 25180, kClassParamCurve = 25190;
constexpr WORD kClassHeightFoot = 10600, kClassAngleMark = 10601, kClassArrow = 10700;
constexpr WORD kClassHeightComplete = 10211;
constexpr WORD kClassBezier = 10631;
constexpr WORD kClassIsoscelesRight = 10405, kClassRightTriangle = 10406, kClassAngle = 10413;
// The mode must match the parents given to MakeFootMark: mode 0 goes with two elements, such as
// two edges or a foot and its line, and mode 1 with an altitude and the two end points of its
// side.
constexpr LONG kFootOnLine = 0, kFootOnPoints = 1;
constexpr WORD kClassConnectionPoint = 11000, kClassReflection = 10003;
constexpr WORD kClassVariableFirst = 10800, kClassVariableLast = 10803;
constexpr WORD kClassVectorFirst = 10820, kClassVectorLast = 10822;
// EndDrawing picks this kind while the board has no elements and the next one otherwise.
// WritePendingStates also passes this kind to each element, whatever the kind of the surrounding
// record.
constexpr int kUndoKindFirstElements = 9;
constexpr int kUndoKindElementsAdded = 13;
constexpr int kUndoKindPageSelection = 1;
// As nVariant of CreateFromSelection this builds both solutions; 0 or 1 builds just that one.
constexpr int kBothSolutions = -1;
constexpr int kSideCount = 4;

BOOL IsIn(WORD wClass, std::initializer_list<WORD> classes)
{
    return std::find(classes.begin(), classes.end(), wClass) != classes.end() ? TRUE : FALSE;
}

// Yields 0 for a handle without an implementation, so callers can compare families without a null
// test of their own.
int FamilyOf(CPgBase* pHandle)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    return pImpl != nullptr ? pImpl->GetFamilyId() : 0;
}

// The vertices of a figure: the points it owns, in its own order.
std::vector<CPgBase*> PointsOf(CPgBase* pFigure)
{
    std::vector<CPgBase*> arrSubs;
    if (CPgInterface* pImpl = PgImplOf(pFigure))
        pImpl->CollectSubObjects(&arrSubs);
    std::erase_if(arrSubs, [](CPgBase* p) { return FamilyOf(p) != kPgFamilyPoint; });
    return arrSubs;
}

// A click on a vertex: the three vertices of one selected figure, or the selected elements.
std::vector<CPgBase*> VertexCandidates(const std::vector<CPgBase*>& arrSelection)
{
    // A lone figure with three or more vertices is cut to its first three, so a quadrilateral also
    // yields three candidates. A lone element with fewer points is returned as it is, and the
    // caller then works on the selection itself.
    if (arrSelection.size() == 1) {
        std::vector<CPgBase*> arrVertices = PointsOf(arrSelection.front());
        if (arrVertices.size() >= 3) {
            arrVertices.resize(3);
            return arrVertices;
        }
    }
    return arrSelection;
}

// The parents of a triangle construction or an angle mark from the elements picked for it.
std::vector<CPgBase*> AngleParents(const std::vector<CPgBase*>& arrPicked)
{
    std::vector<CPgBase*> arrParents = arrPicked;
    if (arrPicked.size() >= 3) {
        // Swaps the first two picks so that the middle one, the vertex of the angle, leads: A, B,
        // C becomes B, A, C. Picks after the second keep their places.
        std::rotate(arrParents.begin(), arrParents.begin() + 1, arrParents.begin() + 2);
        return arrParents;
    }
    if (arrPicked.size() != 2)
        return arrParents;
    auto* pFirst = dynamic_cast<CPgLineIFBase*>(PgImplOf(arrPicked[0]));
    auto* pSecond = dynamic_cast<CPgLineIFBase*>(PgImplOf(arrPicked[1]));
    if (pFirst != nullptr && pSecond != nullptr) {
        // Two lines: their common end first, then the other end of each.
        CPgBase* a[2] = {pFirst->GetStartPoint(), pFirst->GetEndPoint()};
        CPgBase* b[2] = {pSecond->GetStartPoint(), pSecond->GetEndPoint()};
        // Shared ends are recognised by handle identity, not by position, so two lines that merely
        // touch at equal coordinates are returned unchanged. For lines P-Q and Q-R the match is i
        // = 1, j = 0, which gives Q, P, R.
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                if (a[i] != nullptr && a[i] == b[j])
                    return {a[i], a[1 - i], b[1 - j]};
            }
        }
        return arrParents;
    }
    // A point picked before a line becomes the vertex, with the line's ends as the other two
    // parents. The reverse order, line and then point, is not rearranged.
    if (pSecond != nullptr)
        return {arrPicked[0], pSecond->GetStartPoint(), pSecond->GetEndPoint()};
    return arrParents;
}

} // namespace pg_collect_create

// ---- Pending slots

PgCreateParams& CPgCollect::GetCreationRecord()
{
    // The record is made on first use and then kept, so the creation tool's settings last from one
    // click to the next.
    if (m_pCreationRecord == nullptr)
        m_pCreationRecord = std::make_unique<PgCreateParams>();
    return *m_pCreationRecord;
}

CPgBase* CPgCollect::GetPendingElement(int nSlot) const
{
    using namespace pg_collect_create;
    if (nSlot >= 0 && nSlot < kSingleSlots)
        return m_apPending[static_cast<size_t>(nSlot)];
    // For a slot below 5 this cast wraps to a huge value, which is why the next line tests nSlot
    // before it uses the entry. Array slots read as null until SetPending has first allocated the
    // array.
    const size_t nEntry = static_cast<size_t>(nSlot - kSingleSlots);
    return nSlot >= kSingleSlots && nEntry < m_arrPending.size() ? m_arrPending[nEntry] : nullptr;
}

// Only stores the handle and does not destroy what the slot held. A caller that may hit a taken
// slot has to dispose of the old element first, as MakePending does.
void CPgCollect::SetPending(int nSlot, CPgBase* pHandle)
{
    using namespace pg_collect_create;
    if (nSlot >= 0 && nSlot < kSingleSlots) {
        m_apPending[static_cast<size_t>(nSlot)] = pHandle;
        return;
    }
    const size_t nEntry = static_cast<size_t>(nSlot - kSingleSlots);
    if (nSlot < kSingleSlots || nEntry >= kPendingArraySize)
        return;
    // The array grows to its full size at once, filled with null, so the reserved entries near its
    // end can be written before any lower entry is in use.
    if (m_arrPending.size() < kPendingArraySize)
        m_arrPending.resize(kPendingArraySize, nullptr);
    m_arrPending[nEntry] = pHandle;
}

// The first pending slot (unless only the array is asked for), then the listed entries of the
// array; -1 when all are taken.
int CPgCollect::FirstFreePendingSlot(BOOL bArrayOnly) const
{
    using namespace pg_collect_create;
    if (!bArrayOnly && m_apPending[0] == nullptr)
        return 0;
    // Slots 1 to 4 are never offered, since they belong to companions with fixed places. With slot
    // 0 taken and array entries 0 and 1 in use the result is 7; an array that is not yet allocated
    // counts as free.
    for (size_t i = 0; i < kPendingListed; ++i) {
        if (i >= m_arrPending.size() || m_arrPending[i] == nullptr)
            return kSingleSlots + static_cast<int>(i);
    }
    return -1;
}

// The slots own their elements until CommitCreation moves them to the lists and nulls the slots.
// Whatever is still here was never listed, so it is destroyed; calling this at the start of a
// creation drops the leftovers of an abandoned one.
void CPgCollect::EmptyPendingSlots()
{
    for (CPgBase*& pHandle : m_apPending) {
        DestroyDrawableObject(pHandle);
        pHandle = nullptr;
    }
    for (CPgBase* pHandle : m_arrPending)
        DestroyDrawableObject(pHandle);
    m_arrPending.clear();
}

// Marks wait in the pending slots before they reach the board's lists, so a search of the lists
// alone would miss one made earlier in the same step. Both stores are searched.
BOOL CPgCollect::IsPendingMarkOf(CPgBase* pHandle) const
{
    auto isMarkOf = [pHandle](CPgBase* pPending) {
        auto* pMark = dynamic_cast<CPgMarkSite*>(PgImplOf(pPending));
        return pMark != nullptr && pMark->GetMarkTarget() == pHandle;
    };
    return std::any_of(m_apPending.begin(), m_apPending.end(), isMarkOf) ||
                   std::any_of(m_arrPending.begin(), m_arrPending.end(), isMarkOf)
               ? TRUE
               : FALSE;
}

// A new element of the record's class on these parents; null when the class is unknown or
// the parents do not build it.
CPgBase* CPgCollect::MakeElement(PgCreateParams* pParams, const std::vector<CPgBase*>& arrParents)
{
    CPtrArray parents;
    for (CPgBase* pParent : arrParents)
        parents.Add(pParent);
    // The record is only borrowed. Its parent list and handle class are saved here and put back
    // after the call, also after a caught CException; otherwise pParents would keep pointing at
    // the local array once this method returns.
    CPtrArray* pOldParents = pParams->pParents;
    const WORD wOldHandleClass = pParams->wHandleClass;
    pParams->pParents = &parents;
    pParams->wHandleClass = kPgHandleClassId;
    CPgBase* pHandle = nullptr;
    try {
        // A CException during construction counts as "the parents do not build it": it is deleted,
        // pHandle stays null, and the caller sees an ordinary failure.
        pHandle = CreatePgObjectFromParams(pParams, 0, GetDocument(), this);
    } catch (CException* e) {
        e->Delete();
    }
    pParams->pParents = pOldParents;
    pParams->wHandleClass = wOldHandleClass;
    return pHandle;
}

// The replacement is built before the old element is destroyed, so a failed attempt returns null
// and leaves the slot's previous element in place. A negative slot, such as the -1 of
// FirstFreePendingSlot, makes nothing.
CPgBase* CPgCollect::MakePending(int nSlot, PgCreateParams* pParams, const std::vector<CPgBase*>& arrParents)
{
    if (nSlot < 0)
        return nullptr;
    CPgBase* pHandle = MakeElement(pParams, arrParents);
    if (pHandle != nullptr) {
        DestroyDrawableObject(GetPendingElement(nSlot));
        SetPending(nSlot, pHandle);
    }
    return pHandle;
}

// ---- Interactive creation

CPgBase* CPgCollect::BeginCreation(PgCreateParams* pParams)
{
    UpdateMapping();
    EmptyPendingSlots();
    if (pParams == nullptr)
        return nullptr;
    // The caller may pass the board's own record, in which case there is nothing to copy.
    // Otherwise its settings are taken over, because the later clicks in BeginElementCreation read
    // the board's record and not pParams.
    if (pParams != m_pCreationRecord.get())
        GetCreationRecord() = *pParams;
    return MakePending(0, pParams, m_arrSelection);
}

int CPgCollect::BeginDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    if (m_wCreationClass == pg_collect_create::kNoCreationClass) {
        const int nResult = CPgcCoord::BeginDrawing(nFlags, x, y);
        SetShown(TRUE);
        return nResult != 0 ? 1 : 0;
    }
    return BeginElementCreation(static_cast<UINT>(nFlags), static_cast<int>(x), static_cast<int>(y));
}

int CPgCollect::BeginElementCreation(UINT nFlags, int x, int y)
{
    using namespace pg_collect_create;
    PgCreateParams& record = GetCreationRecord();
    // The click is stored before any element is made from the record, so every element built
    // during this call gets the current position with its parameters.
    record.ptClick = POINT{x, y};
    const WORD wClass = m_wCreationClass;
    CPgBase* pFirst = m_apPending[0];
    // An analytic curve comes whole from the block its sheet filled.
    if (IsIn(wClass, {kClassFreePoint, kClassFreeLine, kClassEllipse, kClassTrigCurve, kClassParabola, kClassHyperbola,
                      kClassPowerLogCurve, kClassGeneralCurve, kClassPolarCurve, kClassParamCurve})) {
        // An element already waiting from BeginCreation or an earlier click is used again; a new
        // one is made only for an empty slot. The OnCreateStart call at the end then reaches it in
        // both cases.
        if (pFirst == nullptr)
            pFirst = MakePending(0, &record, m_arrSelection);
    } else if (IsIn(wClass, {kClassPointOnLine, kClassPointOnCircle, kClassPointOnPolygon, kClassDiameter, kClassRadius,
                             kClassArrow, kClassConnectionPoint})) {
        // These classes need something selected to sit on. The 0 returned here and on a failed
        // build tells the caller that no creation began, and OnCreateStart is not called for this
        // group.
        if (m_arrSelection.empty())
            return 0;
        pFirst = MakePending(0, &record, m_arrSelection);
        return pFirst != nullptr ? 1 : 0;
    } else if (IsIn(wClass, {kClassTriangleHeight, kClassTriangleMidLine, kClassArc, kClassAngleMark})) {
        return BeginOnVertices(nFlags, x, y);
    } else if (IsIn(wClass, {kClassRay, kClassPointCircle})) {
        // Unlike the free classes, these are built anew on each click from the current selection,
        // replacing what slot 0 held.
        pFirst = MakePending(0, &record, m_arrSelection);
    } else if (wClass == kPgClassPicture) {
        // The page index goes into a record of its own inside a new undo group, ahead of the
        // record that EndDrawing writes for the elements.
        if (CUndoRedo* pJournal = GetUndoRedo(GetDocument())) {
            pJournal->BeginGroup();
            pJournal->BeginRecord(kUndoKindPageSelection);
            pJournal->GetCurrentFile()->WriteLong(m_nPageIndex);
            pJournal->CommitRecord();
        }
    }
    // Classes that match no branch above arrive here with whatever BeginCreation left in slot 0.
    if (CPgInterface* pImpl = PgImplOf(pFirst))
        (void)pImpl->OnCreateStart(x, y, nFlags);
    return 1;
}

// Triangle constructions, arcs and angle marks start on the vertex under the click.
int CPgCollect::BeginOnVertices(UINT /*nFlags*/, int x, int y)
{
    using namespace pg_collect_create;
    std::vector<CPgBase*> arrParents = VertexCandidates(m_arrSelection);
    const POINT pt = {x, y};
    auto hit = std::find_if(arrParents.begin(), arrParents.end(), [pt](CPgBase* p) {
        CPgInterface* pImpl = PgImplOf(p);
        return pImpl != nullptr && pImpl->HitTest(pt, 0, 0) != 0;
    });
    if (hit == arrParents.end()) {
        m_wCreationClass = kNoCreationClass;
        return 0;
    }
    // Brings the vertex under the click to the front and keeps the order of the others: with A, B,
    // C and a click on C the parents become C, A, B.
    std::rotate(arrParents.begin(), hit, hit + 1);
    PgCreateParams& record = GetCreationRecord();
    // Switching the tool's class to the angle mark also matters later: AddCompanions then no
    // longer sees an altitude and leaves the marks in slots 1 and 2 alone.
    if (m_wCreationClass == kClassTriangleHeight && record.nOption == 2) {
        // The three angles of the triangle: marks at each vertex in turn.
        m_wCreationClass = kClassAngleMark;
        record.wImplClass = kClassAngleMark;
        CPgBase* pFirst = MakePending(0, &record, arrParents);
        for (int nSlot = 1; nSlot <= 2 && pFirst != nullptr; ++nSlot) {
            // A full rotation puts the next vertex first each time. From C, A, B the second mark
            // gets A, B, C and the third B, C, A.
            std::rotate(arrParents.begin(), arrParents.begin() + 1, arrParents.end());
            (void)MakePending(nSlot, &record, arrParents);
        }
        return pFirst != nullptr ? 1 : 0;
    }
    return MakePending(0, &record, arrParents) != nullptr ? 1 : 0;
}

int CPgCollect::TrackDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    if (m_wCreationClass == pg_collect_create::kNoCreationClass)
        return CPgcCoord::TrackDrawing(nFlags, x, y);
    // Only slot 0 follows the drag. Companions do not exist yet, since EndDrawing adds them after
    // the main element has its final shape.
    if (CPgInterface* pImpl = PgImplOf(m_apPending[0]))
        (void)pImpl->OnCreateDrag(static_cast<int>(x), static_cast<int>(y), static_cast<UINT>(nFlags));
    return 1;
}

int CPgCollect::CompleteDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    // Only a curve that takes several clicks has work to do here; for any other tool the answer is
    // 0.
    if (GetMultiClickElement() == nullptr)
        return 0;
    return MoveCreation(static_cast<UINT>(nFlags), static_cast<int>(x), static_cast<int>(y));
}

// Both the tool's class and the class of the element in slot 0 must be the Bezier class, so a
// leftover of another class is not taken for a curve in progress.
CPgBase* CPgCollect::GetMultiClickElement() const
{
    CPgBase* pFirst = m_apPending[0];
    return m_wCreationClass == pg_collect_create::kClassBezier && pFirst != nullptr &&
                   pFirst->GetClassTypeId() == pg_collect_create::kClassBezier
               ? pFirst
               : nullptr;
}

int CPgCollect::MoveCreation(UINT nFlags, int x, int y)
{
    CPgInterface* pImpl = PgImplOf(m_apPending[0]);
    return pImpl != nullptr ? pImpl->OnCreateMove(x, y, nFlags) : 1;
}

// The order matters: OnCreateEnd finishes the main element, AddCompanions builds on it, the undo
// record is written while everything is still pending, and only then does CommitCreation empty the
// slots into the lists.
int CPgCollect::EndDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    using namespace pg_collect_create;
    if (m_wCreationClass == kNoCreationClass) {
        (void)CPgcCoord::EndDrawing(nFlags, x, y);
        FurnishNewBoard();
        return 1;
    }
    CPgInterface* pFirst = PgImplOf(m_apPending[0]);
    if (pFirst == nullptr)
        return 1;
    (void)pFirst->OnCreateEnd(static_cast<int>(x), static_cast<int>(y), static_cast<UINT>(nFlags));
    AddCompanions();
    if (CPgSnapSite* pSite = GetPgSnapSite())
        pSite->ForgetPendingSelection();
    // The kind depends on the board being empty, so it has to be chosen before CommitCreation
    // appends to m_arrObjects.
    RecordPendingCreation(m_arrObjects.empty() ? kUndoKindFirstElements : kUndoKindElementsAdded);
    (void)CommitCreation();
    UpdateBounds();
    return 1;
}

// Companion elements that some figures bring with them.
void CPgCollect::AddCompanions()
{
    using namespace pg_collect_create;
    CPgBase* pFirst = m_apPending[0];
    const WORD wClass = m_wCreationClass;
    if (IsIn(wClass, {kPgClassStrokeScript, kClassRectangle, kClassRoundRectangle, kPgClassPicture}))
        AddSideMidpoints(pFirst);
    const auto* pHeight = dynamic_cast<const CPgTriangleHMDIF*>(PgImplOf(pFirst));
    // Only an altitude gets a foot mark and a dashed piece; the other line kinds of this class
    // fall through to the triangle tests below.
    if (wClass == kClassTriangleHeight && pHeight != nullptr && pHeight->GetLineKind() == kPgTriangleAltitude)
        return AddHeightCompanions(pFirst);
    // Whatever follows addresses vertices and edges by fixed index, so figures without exactly
    // three vertices leave here.
    auto* pTriangle = dynamic_cast<CPgPolygonIFBase*>(PgImplOf(pFirst));
    if (pTriangle == nullptr || pTriangle->GetVertexCount() != 3)
        return;
    if (IsIn(wClass, {kClassIsoscelesRight, kClassRightTriangle})) {
        // The right angle lies between edges 1 and 2.
        (void)MakeFootMark(1, kFootOnLine, {pTriangle->GetEdge(1), pTriangle->GetEdge(2)});
    } else if (wClass == kClassAngle) {
        // A fresh record keeps the tool's own settings out of the mark. Vertex 1 goes first
        // because an angle mark takes the vertex of its angle as first parent, in the same order
        // as AngleParents produces.
        PgCreateParams arc;
        arc.wImplClass = kClassAngleMark;
        (void)MakePending(1, &arc, {pTriangle->GetVertex(1), pTriangle->GetVertex(0), pTriangle->GetVertex(2)});
    }
}

// An altitude's foot mark and the dashed piece of its base beyond the side, on the altitude
// and the side's two ends, in pending slots two and three.
void CPgCollect::AddHeightCompanions(CPgBase* pHeight)
{
    using namespace pg_collect_create;
    const auto* pImpl = dynamic_cast<const CPgTriangleHMDIF*>(PgImplOf(pHeight));
    // Without both ends of the side neither companion can be placed, so nothing is made.
    if (pImpl == nullptr || pImpl->GetVertex(1) == nullptr || pImpl->GetVertex(2) == nullptr)
        return;
    const std::vector<CPgBase*> arrParents = {pHeight, pImpl->GetVertex(1), pImpl->GetVertex(2)};
    (void)MakeFootMark(1, kFootOnPoints, arrParents);
    PgCreateParams companion;
    companion.nOption = 1;
    companion.wImplClass = kClassHeightComplete;
    (void)MakePending(2, &companion, arrParents);
}

CPgBase* CPgCollect::MakeFootMark(int nSlot, LONG nMode, const std::vector<CPgBase*>& arrParents)
{
    PgCreateParams foot;
    foot.wImplClass = pg_collect_create::kClassHeightFoot;
    foot.nOption = nMode;
    return MakePending(nSlot, &foot, arrParents);
}

// The midpoints of the four sides, in pending slots two to five.
void CPgCollect::AddSideMidpoints(CPgBase* pFigure)
{
    using namespace pg_collect_create;
    // Relies on the figure listing its points in order around the outline, since neighbours in
    // this list are taken as the ends of a side. Fewer than four points gives no midpoints; points
    // after the fourth are ignored.
    const std::vector<CPgBase*> arrCorners = PointsOf(pFigure);
    if (arrCorners.size() < static_cast<size_t>(kSideCount))
        return;
    PgCreateParams midpoint;
    midpoint.wImplClass = kClassMidpoint;
    // One part out of two, hence the middle. A nonzero nThird is what asks for a single point;
    // CreateFromSelection reads 0 as a request for all division points.
    midpoint.nThird = 1;
    midpoint.nDenominator = 2;
    // The remainder closes the outline: side 3 runs from corner 3 back to corner 0. The midpoints
    // take slot indexes 1 to 4, which fills the single slots exactly.
    for (int i = 0; i < kSideCount; ++i) {
        const std::vector<CPgBase*> arrSide = {arrCorners[static_cast<size_t>(i)],
                                               arrCorners[static_cast<size_t>((i + 1) % kSideCount)]};
        (void)MakePending(i + 1, &midpoint, arrSide);
    }
}

// ---- The undo record of a creation

// Every pending element's id and state, counted; the count stands in front of them.
void CPgCollect::WritePendingStates(CEasyFile* pFile)
{
    // The number of elements is known only after the walk, so a 0 holds its place and is
    // overwritten at this position afterwards. The walk covers the whole array, the two reserved
    // entries included.
    const ULONGLONG nCountAt = PgPosition(pFile);
    pFile->WriteLong(0);
    LONG nCount = 0;
    auto write = [&nCount](CPgBase* pHandle) {
        if (pHandle == nullptr)
            return;
        pHandle->SaveUndoState(pg_collect_create::kUndoKindFirstElements);
        ++nCount;
    };
    std::for_each(m_apPending.begin(), m_apPending.end(), write);
    std::for_each(m_arrPending.begin(), m_arrPending.end(), write);
    pFile->WriteAt(static_cast<int>(nCountAt), &nCount, sizeof(nCount));
}

// Must run before CommitCreation, which nulls the slots this reads. Without a journal nothing is
// recorded, but the selection is still cleared, so both paths leave the same state.
void CPgCollect::RecordPendingCreation(int nKind)
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr) {
        ClearSelection();
        return;
    }
    pJournal->BeginRecord(nKind);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(m_nPageIndex);
    pFile->WriteLong(m_nObjectId);
    // The board's state is saved before the selection is cleared and before any new element is
    // listed, so it describes the board as it was ahead of the creation.
    SaveUndoState(pg_collect_create::kUndoKindElementsAdded);
    ClearSelection();
    WritePendingStates(pFile);
    pJournal->CommitRecord();
}

// Hands ownership of the pending elements to the board's lists. The order is slots 0 to 4, then
// the listed array entries, then the reserved pair at the front. The result is 1 only if at least
// one element was added.
int CPgCollect::CommitCreation()
{
    using namespace pg_collect_create;
    ClearSelection();
    BOOL bAdded = FALSE;
    // Taking the slot by reference lets this null it once the element is appended; otherwise the
    // next EmptyPendingSlots would destroy an element the board now holds.
    auto list = [&](CPgBase*& pHandle, BOOL bSelect) {
        if (pHandle == nullptr)
            return;
        if (bSelect)
            AddToSelection(pHandle);
        AppendElement(pHandle);
        pHandle = nullptr;
        bAdded = TRUE;
    };
    // Normally just the main element ends up selected. If slot 0 is empty, as when only the second
    // of two solutions could be built, the element in slot 1 is selected in its place. Read before
    // slot 0 is emptied below.
    const BOOL bSelectSecond = m_apPending[0] == nullptr;
    list(m_apPending[0], TRUE);
    list(m_apPending[1], bSelectSecond);
    for (int i = 2; i < kSingleSlots; ++i)
        list(m_apPending[static_cast<size_t>(i)], FALSE);
    for (size_t i = 0; i < kPendingListed && i < m_arrPending.size(); ++i)
        list(m_arrPending[i], FALSE);
    RefreshSelectTool();
    UpdateBounds();
    // Only a rectangle with all four sides at this value is replaced by the bounds of the
    // elements; any other is kept. UpdateBounds has just run, so the bounds already include the
    // elements listed above.
    if (m_rcCoord.left == 0x7FFFFFFF && m_rcCoord.top == 0x7FFFFFFF && m_rcCoord.right == 0x7FFFFFFF &&
        m_rcCoord.bottom == 0x7FFFFFFF) {
        CRect rcBounds(m_rcBounds);
        rcBounds.NormalizeRect();
        SetRect(rcBounds);
    }
    // The two reserved entries go to the front: 1022 first, then 1023 behind it.
    for (size_t nEntry : {kPendingFront, kPendingSecond}) {
        if (nEntry >= m_arrPending.size() || m_arrPending[nEntry] == nullptr)
            continue;
        CPgBase* pHandle = m_arrPending[nEntry];
        m_arrPending[nEntry] = nullptr;
        // Entry 1023 goes to index 1, or to index 0 when the list is empty, since an insert past
        // the end is not allowed. In the draw order both go to the very front, so there 1023 ends
        // up ahead of 1022.
        InsertObjectAt(nEntry == kPendingFront ? 0 : std::min<size_t>(1, m_arrObjects.size()), pHandle);
        m_arrDrawOrder.insert(m_arrDrawOrder.begin(), pHandle);
        if (CPgInterface* pImpl = PgImplOf(pHandle))
            pImpl->Recompute();
        bAdded = TRUE;
    }
    m_arrPending.clear();
    // Runs last, when all new elements are in the lists, the front pair included.
    RecomputeAll();
    return bAdded ? 1 : 0;
}

// ---- Construction commands

int CPgCollect::CreateFromSelection(PgCreateParams* pParams, int nVariant)
{
    using namespace pg_collect_create;
    if (pParams == nullptr)
        return 0;
    UpdateMapping();
    EmptyPendingSlots();
    const std::vector<CPgBase*> arrSelection = m_arrSelection;
    const std::vector<CPgBase*> arrOrder = m_arrSelectionOrder;
    const WORD wClass = pParams->wImplClass;
    if (wClass == kClassReflection) {
        // The reflected class follows the family of the first element clicked.
        const int nFamily = arrOrder.empty() ? 0 : FamilyOf(arrOrder.front());
        const struct {
            int nFamily;
            WORD wClass;
        } kReflected[] = {{kPgFamilyPoint, 10199},   {kPgFamilyLine, 10299},     {kPgFamilyCircle, 10399},
                          {kPgFamilyPolygon, 10499}, {kPgFamilyTriangle, 10499}, {kPgFamilyEllipse, 10599}};
        // Polygons and triangles share one reflected class. A family that is not in the table
        // leaves wImplClass as it was.
        for (const auto& entry : kReflected) {
            if (entry.nFamily == nFamily)
                pParams->wImplClass = entry.wClass;
        }
        // The second element clicked decides the kind of mirror: 1 if it is a line, otherwise 0,
        // also when there is no second element.
        pParams->nOption = arrOrder.size() >= 2 && FamilyOf(arrOrder[1]) == kPgFamilyLine ? 1 : 0;
        (void)MakePending(0, pParams, arrOrder);
    } else if (wClass == kClassMidpoint && pParams->nThird == 0) {
        CreateDivisionPoints(pParams, arrSelection);
    } else if (IsIn(wClass, {kClassLineCircleCross, kClassTangent, kClassExtension, kClassCommonTangent})) {
        const LONG nSecond = pParams->nSecond;
        for (int nChoice = 0; nChoice < 2; ++nChoice) {
            if (nVariant != kBothSolutions && nVariant != nChoice)
                continue;
            // nSecond selects the solution. With both wanted, solutions 0 and 1 go to slots 0 and
            // 1; with one wanted it goes to slot 0, so nVariant 1 gives nSecond 1 in slot 0. The
            // caller's value is restored after the loop.
            pParams->nSecond = nChoice;
            (void)MakePending(nVariant == kBothSolutions ? nChoice : 0, pParams, arrSelection);
        }
        pParams->nSecond = nSecond;
    } else if (IsIn(wClass, {kClassTriangleHeight, kClassAngleMark})) {
        // FIXME: the select tool's list of clicked points stands in for the selection order
        // once the creation tool's snapping keeps it.
        const std::vector<CPgBase*> arrParents = AngleParents(arrOrder);
        (void)MakePending(0, pParams, arrParents);
        if (wClass == kClassTriangleHeight) {
            PgCreateParams mark = *pParams;
            mark.wImplClass = kClassAngleMark;
            (void)MakePending(1, &mark, arrParents);
            (void)MakePending(2, &mark, arrParents);
        }
    } else if (wClass == kClassPerpendicularFoot) {
        CPgBase* pFoot = MakePending(0, pParams, arrSelection);
        // The mark needs the line the perpendicular falls on, whatever its place in the selection,
        // so the first line found is used. If the foot could not be built or no line is selected,
        // the mark is left out.
        auto line = std::find_if(arrSelection.begin(), arrSelection.end(),
                                 [](CPgBase* p) { return FamilyOf(p) == kPgFamilyLine; });
        if (pFoot != nullptr && line != arrSelection.end())
            (void)MakeFootMark(1, kFootOnLine, {pFoot, *line});
    } else if (wClass == kClassCircleOfTriangle) {
        (void)MakePending(0, pParams, VertexCandidates(arrOrder));
    } else if (wClass == kClassArc) {
        (void)MakePending(0, pParams, AngleParents(arrOrder));
    } else if (IsIn(wClass, {10398, 10603, 10604, 10632})) {
        (void)MakePending(0, pParams, arrOrder);
    } else if (wClass == kClassPolygonByRatio) {
        if (!arrSelection.empty() && FamilyOf(arrSelection.front()) == kPgFamilyEllipse)
            pParams->wImplClass = kClassEllipseByRatio;
        (void)MakePending(0, pParams, arrSelection);
    } else if (IsIn(wClass, {kPgClassMotionButton, kPgClassButtonSeries, kPgClassShowHideButton}) ||
               (wClass >= kClassVariableFirst && wClass <= kClassVariableLast) ||
               (wClass >= kClassVectorFirst && wClass <= kClassVectorLast)) {
        CreateMarkedConstruction(pParams);
    } else {
        (void)MakePending(0, pParams, arrSelection);
    }
    // Tests what actually arrived in the slots and not the results of the single calls, since a
    // construction counts as made when any of its parts was built.
    const BOOL bAnyPending = std::any_of(m_apPending.begin(), m_apPending.end(), [](CPgBase* p) { return p != nullptr; }) ||
                             std::any_of(m_arrPending.begin(), m_arrPending.end(), [](CPgBase* p) { return p != nullptr; });
    // Nothing made: the record the caller opened is left uncommitted, so no step is written.
    if (!bAnyPending)
        return 0;
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument())) {
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(m_nObjectId);
        SaveUndoState(kUndoKindElementsAdded);
        ClearSelection();
        WritePendingStates(pFile);
        pJournal->CommitRecord();
    }
    return CommitCreation();
}

// Division points: with index 0 one point for each inner index, else the one point asked for.
void CPgCollect::CreateDivisionPoints(PgCreateParams* pParams, const std::vector<CPgBase*>& arrParents)
{
    const LONG nParts = static_cast<LONG>(pParams->nDenominator);
    if (nParts < 2)
        return;
    // More points than the pending slots hold is refused before anything is made.
    if (nParts - 1 > static_cast<LONG>(1 + pg_collect_create::kPendingListed))
        return;
    // For five parts nThird runs from 1 to 4, and the points land in slots 0, 5, 6 and 7. A point
    // that fails leaves its slot free for the next one.
    for (LONG i = 1; i < nParts; ++i) {
        pParams->nThird = i;
        (void)MakePending(FirstFreePendingSlot(/*bArrayOnly=*/FALSE), pParams, arrParents);
    }
    // Back to 0, so that the same parameters still ask for all division points when they are used
    // again.
    pParams->nThird = 0;
}

// Variables, vectors and buttons label the points they are built on before they are made.
void CPgCollect::CreateMarkedConstruction(PgCreateParams* pParams)
{
    const std::vector<CPgBase*> arrOrder = m_arrSelectionOrder;
    auto markPoint = [this](CPgBase* pPoint) {
        // Marks go to the array only, which keeps slot 0 for the construction made at the end.
        // CommitCreation therefore lists the construction first and selects it, with the marks
        // behind it. When the array is full, further points go unlabelled.
        const int nSlot = FirstFreePendingSlot(/*bArrayOnly=*/TRUE);
        if (pPoint == nullptr || nSlot < 0)
            return;
        if (CPgBase* pMark = CreateMarkFor(pPoint, TRUE))
            SetPending(nSlot, pMark);
    };
    // Each element is reduced to its points: a point stands for itself, a line for its two ends,
    // and any other figure for the points it owns. A point can come up more than once, for
    // instance as the shared end of two lines.
    for (CPgBase* pElement : arrOrder) {
        const int nFamily = pg_collect_create::FamilyOf(pElement);
        if (nFamily == kPgFamilyPoint) {
            markPoint(pElement);
        } else if (auto* pLine = dynamic_cast<CPgLineIFBase*>(PgImplOf(pElement))) {
            markPoint(pLine->GetStartPoint());
            markPoint(pLine->GetEndPoint());
        } else {
            for (CPgBase* pVertex : pg_collect_create::PointsOf(pElement))
                markPoint(pVertex);
        }
    }
    (void)MakePending(0, pParams, arrOrder);
}

