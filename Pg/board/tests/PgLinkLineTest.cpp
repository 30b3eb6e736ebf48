// Link lines between free or attached ends, the dependent points at their ends, the divided
// segment, and the apparatus base through a small apparatus of two terminals that hangs on a
// point and snaps to points while it is dragged.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Pg/board/GPIFBase.h"
#include "Pg/board/Pg2SegmentLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLinkLineIF.h"
#include "Pg/shapes/PgPtRefDepIF.h"
#include "Pg/board/PgSnapSearch.h"
#include "Pg/tests/PgConstructionFixture.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinUser.h"

namespace pglinklinetest {

using namespace pgtest;

constexpr WORD kTestApparatusClass = 17001;
constexpr RECT kTestApparatusFrame = {-200, -100, 200, 100};   // about its attach point at the top middle

// An apparatus of two terminals at the ends of its frame, hanging from the top middle of its
// frame; it draws nothing of its own.
class CTestApparatus : public CGPIFBase {
    DECLARE_DYNCREATE(CTestApparatus)
    DECLARE_OBJECT_TYPEID(kTestApparatusClass)

public:
    // The child count is set before the base initialises, and the placing comes last because
    // PlaceAt already moves the child points.
    void InitFromParams(const PgCreateParams* pParams) override
    {
        SetChildCount(2);
        CGPIFBase::InitFromParams(pParams);
        (*GetAttachRecord())[0] = 1;
        PlaceAt(pParams->ptClick);
    }
    // Worked out from the bounding rectangle, so there is no second position to keep in step with
    // it. Edges at 4800 and 5200 with the top at 3000 give (5000, 3000), the very point that was
    // handed to PlaceAt.
    POINT* GetAttachPoint(POINT* pOut) const override
    {
        *pOut = POINT{(m_rcBound.left + m_rcBound.right) / 2, m_rcBound.top};
        return pOut;
    }
    // Sets the rectangle first and then puts the terminals on its lower corners, child 0 on the
    // left and the other on the right. An attach point of (5000, 3000) gives a rectangle from
    // (4800, 3000) to (5200, 3200) and terminals at (4800, 3200) and (5200, 3200).
    void PlaceAt(POINT ptAttach)
    {
        SetBoundRect(ptAttach.x + kTestApparatusFrame.left, ptAttach.y, ptAttach.x + kTestApparatusFrame.right,
                     ptAttach.y + kTestApparatusFrame.bottom - kTestApparatusFrame.top);
        for (int i = 0; i < GetChildCount(); ++i)
            static_cast<CPgPointIFBase*>(GetChildPoint(i))->SetPos(i == 0 ? m_rcBound.left : m_rcBound.right, m_rcBound.bottom);
    }
    // While attached, the apparatus takes its place from the point it hangs on; detached, it stays
    // where it is.
    void Recompute() override
    {
        if (CPgBase* pPoint = GetAttachedPoint())
            PlaceAt(PgPointOf(pPoint)->Pos());
    }
    // The attach drag is begun on the same record that MoveStep later hands to SnapAttachment, so
    // this call has to come before the first step.
    void BeginMove(PgDragRecord* pRecord) override
    {
        CGPIFBase::BeginMove(pRecord);
        (void)BeginAttachDrag(pRecord);
    }
    void MoveStep(PgDragRecord* pRecord) override
    {
        // A non-zero answer ends the step here, so the pointer's offset is not added on top of a
        // snapped position.
        if (SnapAttachment(pRecord) != 0)
            return;
        POINT pt;
        GetAttachPoint(&pt);
        // Moves by the offset of this step and not by the total, because the current attach point
        // already includes the earlier steps.
        PlaceAt(POINT{pt.x + pRecord->szStep.cx, pt.y + pRecord->szStep.cy});
    }
    void EndMove(PgDragRecord* pRecord) override { (void)RedrawAttachment(pRecord); }
    // The rectangle is this class's own position, set by PlaceAt and read by GetAttachPoint, so a
    // recompute from elsewhere must not replace it.
    void RecomputeBoundRect() override {}
};

IMPLEMENT_DYNCREATE(CTestApparatus, CGPIFBase)

// The same apparatus counting its re-attachments, under the last class id of the apparatus
// range and under the first one past it.
class CInsideApparatus : public CTestApparatus {
    DECLARE_DYNCREATE(CInsideApparatus)
    DECLARE_OBJECT_TYPEID(24989)

public:
    // Counts the call and then passes it on, so the normal re-attachment still takes place.
    void Reattach() override
    {
        ++m_nReattached;
        CTestApparatus::Reattach();
    }
    int m_nReattached = 0;
};

// Inherits everything, the counter included, and differs in its class id alone. A different count
// can therefore come only from the id.
class COutsideApparatus : public CInsideApparatus {
    DECLARE_DYNCREATE(COutsideApparatus)
    DECLARE_OBJECT_TYPEID(24990)
};

IMPLEMENT_DYNCREATE(CInsideApparatus, CTestApparatus)
IMPLEMENT_DYNCREATE(COutsideApparatus, CInsideApparatus)

class PgLinkLine : public PgConstruction {
protected:
    PgLinkLine() : m_site({m_pBoard}), m_siteScope(&m_site)
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgPtRefDepIF), RUNTIME_CLASS(CPgLinkLineIF), RUNTIME_CLASS(CGPIFBase),
                                         RUNTIME_CLASS(CPg2SegmentLineIF)});
        // The test's own classes are registered one by one under the ids by which Build and the
        // loading code ask for them.
        m_registry.RegisterObject(RUNTIME_CLASS(CTestApparatus), kTestApparatusClass);
        m_registry.RegisterObject(RUNTIME_CLASS(CInsideApparatus), CInsideApparatus::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(COutsideApparatus), COutsideApparatus::kTypeId);
    }
    // The kind travels in nOption and no parents are given, so both ends start out free. Answers
    // null when the object could not be built.
    CPgLinkLineIF* Link(BYTE byKind)
    {
        PgCreateParams params;
        params.nOption = byKind;
        CPgBase* pHandle = Build(CPgLinkLineIF::kTypeId, {}, params);
        return pHandle != nullptr ? ImplOf<CPgLinkLineIF>(pHandle) : nullptr;
    }
    // Plays the calls of a pointer gesture in their order. With equal points the drag call is left
    // out, which makes the gesture a plain click.
    CPgLinkLineIF* Drawn(BYTE byKind, POINT a, POINT b)
    {
        CPgLinkLineIF* pLink = Link(byKind);
        pLink->OnCreateStart(a.x, a.y, 0);
        if (a.x != b.x || a.y != b.y)
            pLink->OnCreateDrag(b.x, b.y, 0);
        pLink->OnCreateEnd(b.x, b.y, 0);
        return pLink;
    }
    // The click point becomes the attach point at the top middle of the frame, through
    // InitFromParams.
    CTestApparatus* Apparatus(POINT ptAttach)
    {
        PgCreateParams params;
        params.ptClick = ptAttach;
        CPgBase* pHandle = Build(kTestApparatusClass, {}, params);
        return pHandle != nullptr ? ImplOf<CTestApparatus>(pHandle) : nullptr;
    }
    // Performs the whole drag in a single step, so the step and the total are equal. One record
    // runs through all three calls, because what BeginMove notes in it is needed by the step and
    // the end.
    static void Drag(CPgInterface* pImpl, SIZE szTotal)
    {
        PgDragRecord record;
        pImpl->BeginMove(&record);
        record.szStep = szTotal;
        record.szTotal = szTotal;
        pImpl->MoveStep(&record);
        pImpl->EndMove(&record);
    }
    // Copies the points, so the result stays as it was when the link is routed again.
    static std::vector<POINT> PathOf(const CPgLinkLineIF* pLink)
    {
        return std::vector<POINT>(pLink->GetPath(), pLink->GetPath() + pLink->GetPathCount());
    }
    static void ExpectPath(const CPgLinkLineIF* pLink, std::initializer_list<POINT> expected)
    {
        const std::vector<POINT> path = PathOf(pLink);
        ASSERT_EQ(path.size(), expected.size());
        size_t i = 0;
        for (const POINT& pt : expected) {
            SCOPED_TRACE(i);
            ExpectAt(path[i++], pt.x, pt.y);
        }
    }

    // The site is declared before its scope, which is built from its address. Members are
    // destroyed in reverse order, so the scope ends while the site still exists.
    CPgBoardsSnapSite m_site;
    CPgSnapSiteScope m_siteScope;
};

TEST_F(PgLinkLine, FreeEndsRouteByKindAndAClickWithoutADragEndsTwentyAndTenMillimetresAway)
{
    struct RouteCase {
        BYTE byKind;
        POINT b;
        std::vector<POINT> path;
    };
    // An orthogonal link wider than it is high turns at half the width, so (100, 50) bends at x =
    // 50; one higher than wide turns at half the height, so (50, 100) bends at y = 50. Level ends
    // need no bend and leave two points.
    const RouteCase kCases[] = {
        {kLinkOrthogonal, {100, 50}, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}},
        {kLinkStraight, {100, 50}, {{0, 0}, {100, 50}}},
        {kLinkOrthogonal, {3000, 0}, {{0, 0}, {3000, 0}}},   // level ends: straight
        {kLinkOrthogonal, {50, 100}, {{0, 0}, {0, 50}, {50, 50}, {50, 100}}},
    };
    for (const RouteCase& c : kCases) {
        SCOPED_TRACE(c.b.x);
        CPgLinkLineIF* pLink = Link(c.byKind);
        // The ends are placed directly, without a gesture, so the route is read after an explicit
        // Recompute.
        pLink->StartRef()->SetPos(0, 0);
        pLink->EndRef()->SetPos(c.b.x, c.b.y);
        pLink->Recompute();
        const std::vector<POINT> path = PathOf(pLink);
        ASSERT_EQ(path.size(), c.path.size());
        for (size_t i = 0; i < path.size(); ++i)
            ExpectAt(path[i], c.path[i].x, c.path[i].y);
    }
    // A click, or a drag less than 2 mm high, attaches nothing and ends 20 mm right and 10 mm
    // down of where it began.
    const int dx = HundredthsMmToDocUnits(2000);
    const int dy = HundredthsMmToDocUnits(1000);
    // The round at 1000 is a click without a drag. The one at 3000 drags 2000 units sideways but
    // with no height, and still has to end at the default offset and not at x = 3000.
    for (int y : {1000, 3000}) {
        SCOPED_TRACE(y);
        const POINT ptStart = {1000, y};
        const POINT ptEnd = y == 1000 ? ptStart : POINT{3000, y};
        CPgLinkLineIF* pClick = Drawn(kLinkOrthogonal, ptStart, ptEnd);
        ExpectAt(PathOf(pClick).back(), 1000 + dx, y + dy);
    }
    // A real drag keeps its end.
    ExpectAt(PathOf(Drawn(kLinkStraight, POINT{5000, 5000}, POINT{7000, 6000})).back(), 7000, 6000);
}

TEST_F(PgLinkLine, AnEndDrawnOntoAPointFollowsItAndReloadsAttached)
{
    // The point has to exist before the link is drawn, since the end looks for a target while it
    // is drawn. The start at (1000, 1000) has no point near it and stays free.
    CPgBase* pP = AddPoint(POINT{3000, 3000});
    CPgLinkLineIF* pLink = Drawn(kLinkStraight, POINT{1000, 1000}, POINT{3000, 3000});
    ASSERT_TRUE(pLink->EndRef()->IsAttachedToTarget());
    EXPECT_EQ(pLink->EndRef()->GetRefObject(), pP);
    EXPECT_TRUE(pLink->DependsOn(pP->GetObjectId()));
    EXPECT_FALSE(pLink->StartRef()->IsAttachedToTarget());
    Point(pP)->SetPos(4000, 2000);
    pLink->Recompute();
    ExpectAt(PathOf(pLink).back(), 4000, 2000);
    // Following the target also has to report the link to the snap site as moved.
    EXPECT_NE(std::find(m_site.GetMovedElements().begin(), m_site.GetMovedElements().end(), pLink->GetHandle()),
              m_site.GetMovedElements().end());

    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    const std::vector<BYTE> again = BoardBytes(pLoaded);
    // The first four bytes are left out of the comparison. The sizes are compared first, which
    // also keeps std::equal within both arrays.
    EXPECT_TRUE(again.size() == bytes.size() && std::equal(again.begin() + 4, again.end(), bytes.begin() + 4));
    auto* pLoadedLink = ImplOf<CPgLinkLineIF>(pLoaded->GetObjects().back());
    ASSERT_NE(pLoadedLink, nullptr);
    // The end must refer to the point of the reloaded board and not to the original one.
    EXPECT_EQ(pLoadedLink->EndRef()->GetRefObject(), pLoaded->GetObjects().front());
    DestroyDrawableObject(pLoaded);

    // A dependent point whose target is gone stands detached with the target's id kept.
    const LONG nTarget = pLink->EndRef()->GetTargetId();
    CPgCollect* pOther = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    // From here to the end of the test the active site knows an empty board alone, and the point
    // is also taken off its own board, so relinking finds no target.
    CPgBoardsSnapSite empty({pOther});
    CPgSnapSiteScope scope(&empty);
    m_pBoard->RemoveFromLists(pP);
    pLink->RelinkEnds();
    EXPECT_FALSE(pLink->EndRef()->IsAttachedToTarget());
    EXPECT_EQ(pLink->EndRef()->GetTargetId(), nTarget);
    // The point goes back to its board after the check, so that the board holds it again.
    m_pBoard->AppendElement(pP);
    DestroyDrawableObject(pOther);
}

TEST_F(PgLinkLine, AStoredPathCountOutsideTwoToSixFailsTheLoad)
{
    CPgLinkLineIF* pLink = Drawn(kLinkOrthogonal, POINT{100, 100}, POINT{2000, 1500});
    const std::vector<BYTE> own = StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pLink->SaveToStream(p)); });
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    // The count stands after the 88-byte base record, the kind's 4 bytes and the path's 48.
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin() + 88, own.begin() + 88 + 60);
    ASSERT_NE(at, bytes.end());
    // The match begins at the kind, so 4 bytes for it and 48 for the path lead to the count. The
    // 48 bytes are six points of 8 bytes each, whatever number of them is in use.
    const size_t nCountAt = static_cast<size_t>(at - bytes.begin()) + 4 + 48;
    // Seven is one more than the stored path has room for, one point makes no line, and -1 stands
    // for the negative counts. The rest of the record stays intact, so a failed load is due to the
    // count.
    for (LONG nCount : {7L, 1L, -1L}) {
        SCOPED_TRACE(nCount);
        std::vector<BYTE> damaged = bytes;
        std::memcpy(&damaged[nCountAt], &nCount, sizeof(nCount));
        EXPECT_EQ(Reload(damaged), nullptr);
    }
}

TEST_F(PgLinkLine, AnApparatusOfTwoChildrenWritesItsRecordAndHangsOnAPointUntilDraggedAway)
{
    CTestApparatus* pApparatus = Apparatus(POINT{5000, 3000});
    ASSERT_NE(pApparatus, nullptr);
    ASSERT_EQ(pApparatus->GetChildCount(), 2);
    EXPECT_TRUE(pApparatus->GetChildPoint(0)->IsEditMode4());
    // (4800, 3200) is the place of the first terminal, 200 to the left of and 200 below the attach
    // point. A hit there must not offer a handle, as the apparatus places its terminals itself.
    EXPECT_EQ(pApparatus->GetChildPoint(0)->GetHandle()->HitTest(POINT{4800, 3200}), -1);
    const std::vector<BYTE> own = StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pApparatus->SaveToStream(p)); });
    // The base record, the child count, two child records of 124 bytes, one byte, the attached
    // point's id and 24 closing bytes make 369 in all.
    EXPECT_EQ(own.size(), 88u + 4 + 2 * 124 + 1 + 4 + 24);

    // Dragged near a point it hangs on it; moved by code it stays on it.
    CPgBase* pHook = AddPoint(POINT{6000, 2000});
    // The drag brings the attach point to (5990, 1995), 10 and 5 units from the hook, and the snap
    // then pulls it exactly onto (6000, 2000).
    Drag(pApparatus, SIZE{990, -1005});
    ASSERT_TRUE(pApparatus->IsAttached());
    EXPECT_EQ(pApparatus->GetAttachedPoint(), pHook);
    EXPECT_TRUE(pApparatus->DependsOn(pHook->GetObjectId()));
    POINT pt;
    ExpectAt(*pApparatus->GetAttachPoint(&pt), 6000, 2000);
    const std::vector<CPgBase*>& moved = m_site.GetMovedElements();
    // Hanging on a point reports that point, and not just the apparatus, to the site.
    EXPECT_NE(std::find(moved.begin(), moved.end(), pHook), moved.end());
    pApparatus->MoveBy(300, 300);
    EXPECT_TRUE(pApparatus->IsAttached());
    EXPECT_EQ(pApparatus->GetAttachedPointId(), pHook->GetObjectId());

    // Dragged away from every point it comes free, the point's id kept.
    Drag(pApparatus, SIZE{-3000, 2000});
    EXPECT_FALSE(pApparatus->IsAttached());
    EXPECT_EQ(pApparatus->GetAttachedPointId(), pHook->GetObjectId());
    // The dependence goes by the attachment itself; the id that is kept after coming free does not
    // count.
    EXPECT_FALSE(pApparatus->DependsOn(pHook->GetObjectId()));
}

TEST_F(PgLinkLine, AnApparatusRecordWithADamagedChildCountOrAMissingPointLoadsDetachedOrFails)
{
    CTestApparatus* pApparatus = Apparatus(POINT{5000, 3000});
    CPgBase* pHook = AddPoint(POINT{5000, 3000});
    // The hook lies exactly on the attach point, so attaching changes the links but not the place.
    pApparatus->AttachTo(pHook, *pApparatus->GetAttachRecord());
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const std::vector<BYTE> own = StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pApparatus->SaveToStream(p)); });
    // The first 92 bytes, the base record and the child count behind it, are enough to find the
    // apparatus in the board's bytes.
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.begin() + 92);
    ASSERT_NE(at, bytes.end());
    const size_t nCountAt = static_cast<size_t>(at - bytes.begin()) + 88;
    // A negative and a far too large count both have to fail the whole load, and the damage
    // touches these four bytes alone.
    for (LONG nCount : {-1L, 100000L}) {
        SCOPED_TRACE(nCount);
        std::vector<BYTE> damaged = bytes;
        std::memcpy(&damaged[nCountAt], &nCount, sizeof(nCount));
        EXPECT_EQ(Reload(damaged), nullptr);
    }
    // The point's id made unknown: the apparatus loads detached, the id kept.
    std::vector<BYTE> orphan = bytes;
    const LONG nMissing = 987654;
    // Counted from the end of the record: the last 24 bytes and the 4 of the id before them. With
    // 369 bytes the id starts at 341, just behind the children and the single byte.
    const size_t nIdAt = static_cast<size_t>(at - bytes.begin()) + own.size() - 24 - 4;
    std::memcpy(&orphan[nIdAt], &nMissing, sizeof(nMissing));
    CPgCollect* pLoaded = Reload(orphan);
    // Unlike a damaged child count, an unknown point must not fail the load.
    ASSERT_NE(pLoaded, nullptr);
    auto* pLoadedApparatus = ImplOf<CTestApparatus>(pLoaded->GetObjects().front());
    ASSERT_NE(pLoadedApparatus, nullptr);
    EXPECT_FALSE(pLoadedApparatus->IsAttached());
    EXPECT_EQ(pLoadedApparatus->GetAttachedPointId(), nMissing);
    DestroyDrawableObject(pLoaded);
}

TEST_F(PgLinkLine, OnlyClassesOfTheApparatusRangeReattachAfterABoardWasRestored)
{
    PgCreateParams params;
    params.ptClick = POINT{5000, 3000};
    auto* pInside = ImplOf<CInsideApparatus>(Build(CInsideApparatus::kTypeId, {}, params));
    auto* pOutside = ImplOf<COutsideApparatus>(Build(COutsideApparatus::kTypeId, {}, params));
    ASSERT_NE(pInside, nullptr);
    ASSERT_NE(pOutside, nullptr);
    // Both objects stand on the board, so one call could reach either. The count of exactly 1 also
    // shows that building the object did not re-attach it.
    m_pBoard->ReattachAll();
    EXPECT_EQ(pInside->m_nReattached, 1);
    EXPECT_EQ(pOutside->m_nReattached, 0);
}

TEST_F(PgLinkLine, AnApparatusUndoRecordOfAnInsertHoldsTheBaseRecordOnlyAndAChangeRestoresItsChildren)
{
    CTestApparatus* pApparatus = Apparatus(POINT{5000, 3000});
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    // Measures by how much the state file grows while one record is open, and commits the record
    // so that the next measurement starts with a new one.
    auto undoBytes = [&](int nKind) {
        pJournal->BeginRecord(kUndoKindObject14);
        CEasyFile* pFile = GetUndoStateFile(&m_doc.Doc());
        const ULONGLONG nBefore = pFile->GetFile()->GetLength();
        pApparatus->SaveUndoState(nKind);
        const ULONGLONG nAfter = pFile->GetFile()->GetLength();
        pJournal->CommitRecord();
        return nAfter - nBefore;
    };
    EXPECT_EQ(undoBytes(kUndoKindInserted), 88u);
    // The sum is the size of the fixed parts without the children, so a larger record shows that
    // the children's data is in it.
    EXPECT_GT(undoBytes(kUndoKindChanged), 88u + 4 + 1 + 4 + 24);
}

TEST_F(PgLinkLine, ADividedSegmentByAClickRunsTwentyMillimetresAndItsDivisionFollowsThePointer)
{
    PgCreateParams click;
    click.ptClick = POINT{1000, 1000};
    // The two points lie 10 and 20 units apart, too close for a drag, so the second is dropped and
    // the segment runs level to the right for 806 units. Its division starts in the middle, at
    // 1000 + 403.
    click.ptSecond = POINT{1010, 1020};
    click.nClassWord = 2;
    CPgBase* pSegment = Build(CPg2SegmentLineIF::kTypeId, {}, click);
    ASSERT_NE(pSegment, nullptr);
    auto* pImpl = ImplOf<CPg2SegmentLineIF>(pSegment);
    EXPECT_EQ(pImpl->GetEndMode(), kPgSegmentBothOwn);
    ExpectAt(pImpl->Point2(), 1000 + 806, 1000);
    EXPECT_EQ(pImpl->MiddleArrow1().byKind, kArrowDefault);
    EXPECT_EQ(pImpl->MiddleArrow2().byKind, kArrowDefault);
    EXPECT_EQ(pImpl->DivisionArrow1().byKind, kArrowNone);
    EXPECT_EQ(pImpl->StartArrow().byKind, kArrowNone);
    ExpectAt(pImpl->GetDivisionPoint(), 1403, 1000);

    EXPECT_EQ(Hit(pSegment, POINT{1403, 1000}), kPgHitHandle);
    struct RatioCase {
        int x;
        WORD wRatio;
    };
    // The ratio is in thousandths of the length from the start. At x = 1201 it is 201 * 1000 /
    // 806, cut to 249; the pointer's height of 1300, well off the line, does not count. Positions
    // before the start and past the end are expected to give 500, while the end itself still
    // counts as 1000.
    static const RatioCase kCases[] = {{1000 + 806 / 4, 249}, {1000 - 403, 500}, {3000, 500}, {1000 + 806, 1000}};
    for (const RatioCase& c : kCases) {
        SCOPED_TRACE(c.x);
        PgDragRecord drag;
        drag.ptCurrent = POINT{c.x, 1300};
        pImpl->ReshapeStep(&drag);
        EXPECT_EQ(pImpl->GetRatio(), c.wRatio);
    }
    // A segment shorter than a unit keeps its end when the length is set.
    pImpl->ApplyLength(2000.0);
    ExpectAt(pImpl->Point2(), 3000, 1000);
    // Both ends now coincide, so there is no direction along which a length could be laid off, and
    // the end stays where it is.
    Point(pImpl->GetEndPoint())->SetPos(1000, 1000);
    pImpl->ApplyLength(500.0);
    ExpectAt(pImpl->Point2(), 1000, 1000);

    // Both ends on existing points: no handles at the ends, and it follows them.
    CPgBase* pA = AddPoint(POINT{2000, 2000});
    CPgBase* pB = AddPoint(POINT{4000, 2000});
    PgCreateParams snapped;
    // Points given as pExtra and pEndSnap become the ends themselves, so the segment creates none
    // of its own.
    snapped.pExtra = pA;
    snapped.pEndSnap = pB;
    snapped.nClassWord = 1;
    CPgBase* pOnPoints = Build(CPg2SegmentLineIF::kTypeId, {}, snapped);
    auto* pOnImpl = ImplOf<CPg2SegmentLineIF>(pOnPoints);
    EXPECT_EQ(pOnImpl->GetEndMode(), kPgSegmentNoneOwn);
    EXPECT_EQ(pOnImpl->DivisionArrow1().byKind, kArrowDefault);
    EXPECT_EQ(Hit(pOnPoints, POINT{2000, 2000}), -1);
    EXPECT_TRUE(pOnImpl->DependsOn(pA->GetObjectId()));

    // The board saved here holds a segment whose ends coincide as well as one on existing points,
    // and both have to survive the round trip.
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    const std::vector<BYTE> again = BoardBytes(pLoaded);
    EXPECT_TRUE(again.size() == bytes.size() && std::equal(again.begin() + 4, again.end(), bytes.begin() + 4));
    DestroyDrawableObject(pLoaded);
}

TEST_F(PgLinkLine, AnAttachTargetWinsOverConstructionsWhichAreOfferedOnlyWhenSwitchedOn)
{
    CPgBase* pLine = Segment(POINT{1000, 1000}, POINT{3000, 1000});
    CPgBase* pNear = AddPoint(POINT{2000, 1010});
    SnapResult result;
    // The position lies 5 units from the point and 5 from the line's midpoint, so distance alone
    // does not decide for the point.
    POINT pt = {2000, 1005};
    EXPECT_EQ(m_site.SnapToConnectionPoint(0, nullptr, 1, &pt, 0, &result), pNear);
    EXPECT_EQ(result.nKind, kSnapOnPoint);
    // The point is taken off the board before it is destroyed, so that the midpoint can be tested
    // without a nearer attach target.
    m_pBoard->RemoveFromLists(pNear);
    DestroyDrawableObject(pNear);

    POINT ptMid = {2010, 1005};
    SnapResult off;
    EXPECT_EQ(m_site.SnapToConnectionPoint(0, nullptr, 1, &ptMid, 0, &off), nullptr);
    EXPECT_EQ(off.nKind, 0);
    m_site.SetConstructionSearch(TRUE, HundredthsMmToDocUnits(200));
    SnapResult on;
    // The return value names an attach target alone. A construction hit answers null and is
    // reported through the result, with its kind, its line and the exact midpoint (2000, 1000).
    EXPECT_EQ(m_site.SnapToConnectionPoint(0, nullptr, 1, &ptMid, 0, &on), nullptr);
    EXPECT_EQ(on.nKind, kSnapLineMidpoint);
    EXPECT_EQ(on.pTarget, pLine);
    EXPECT_EQ(on.x, 2000);
    EXPECT_EQ(on.y, 1000);
}

} // namespace pglinklinetest

namespace pglinklinetest {

// The link line's sheet holds one line page; the divided segment's one for each half, the two
// middle arrows' pages, and the length and rotation pages when its ends are its own. OK
// answers 1 and Cancel 0.
TEST_F(PgLinkLine, TheSheetsHoldTheirLinePagesAndCancelAnswersNo)
{
    PgCreateParams click;
    click.ptClick = POINT{1000, 1000};
    click.ptSecond = POINT{3000, 1000};
    CPgBase* pSegment = Build(CPg2SegmentLineIF::kTypeId, {}, click);
    ASSERT_NE(pSegment, nullptr);
    PgCreateParams snapped;
    snapped.pExtra = AddPoint(POINT{2000, 2000});
    snapped.pEndSnap = AddPoint(POINT{4000, 2000});
    CPgBase* pOnPoints = Build(CPg2SegmentLineIF::kTypeId, {}, snapped);
    ASSERT_NE(pOnPoints, nullptr);
    CPgLinkLineIF* pLink = Drawn(kLinkStraight, POINT{1000, 3000}, POINT{3000, 4000});
    struct SheetCase {
        CPgInterface* pImpl;
        int nPages;
    };
    // Two line pages and two arrow pages make 4 for the segment on existing points; length and
    // rotation bring the one with its own ends to 6.
    const SheetCase kCases[] = {{pLink, 1}, {pSegment->GetImpl(), 6}, {pOnPoints->GetImpl(), 4}};
    CHeadlessHost::Get().Reset();
    for (const SheetCase& c : kCases) {
        for (UINT nButton : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
            SCOPED_TRACE(nButton);
            int nPages = 0;
            // Queued before ShowProperties, which does not return until the sheet is closed; the
            // step runs while the sheet is the active window. If the sheet is not found, nPages
            // stays 0 and the check after it fails.
            CHeadlessHost::Get().QueueStep([&] {
                auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
                ASSERT_NE(pSheet, nullptr);
                nPages = pSheet->GetPageCount();
                CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, static_cast<int>(nButton)));
            });
            lumora::CManualClockScope clock;
            EXPECT_EQ(c.pImpl->ShowProperties(0, 0, 0), nButton == IDOK ? 1 : 0);
            EXPECT_EQ(nPages, c.nPages);
        }
    }
    CHeadlessHost::Get().Reset();
}

// The divided segment's sheet: the middle arrows' pages edit those two arrows, the length page
// moves the end along the segment and the rotation page turns it about its middle.
TEST_F(PgLinkLine, TheDividedSegmentsSheetEditsItsMiddleArrowsLengthAndTurn)
{
    PgCreateParams click;
    click.ptClick = POINT{1000, 1000};
    click.ptSecond = POINT{3000, 1000};
    click.nClassWord = 2;
    auto* pImpl = ImplOf<CPg2SegmentLineIF>(Build(CPg2SegmentLineIF::kTypeId, {}, click));
    ASSERT_NE(pImpl, nullptr);
    // Shows page nPage through its tree item, as a click on it does, and types into its field.
    static auto typeInto = [](int nPage, UINT nField, LPCWSTR pszText) {
        auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr);
        const ATTRIB_PAGES& entry = pSheet->GetPageEntry(nPage);
        CTreeCtrl& tree = pSheet->GetTree();
        // The page's tree item is found by its caption and selected first, because the field is
        // then looked up in that page's window.
        for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h)) {
            if (tree.GetItemText(h) == entry.strCaption)
                tree.SelectItem(h);
        }
        ::SetWindowTextW(::GetDlgItem(entry.pPage->m_hWnd, static_cast<int>(nField)), pszText);
    };
    static auto end = [](UINT nButton) {
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nButton, 0);
    };
    CHeadlessHost::Get().Reset();
    lumora::CManualClockScope clock;

    // The third and fourth pages belong to middle arrow 1 and middle arrow 2; Cancel puts
    // back what a page changed, OK keeps it.
    static CString s_captions[2];
    // Cancel comes first, while the angle is still the default. In the other order OK would
    // already have stored 4000, and the check after Cancel could not expect the default.
    for (UINT nButton : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
        SCOPED_TRACE(nButton);
        static UINT s_nButton;
        // Assigned apart from the declaration, since a static's initialiser runs once and would
        // keep the first button. The queued step captures nothing and so reads the button from
        // here.
        s_nButton = nButton;
        CHeadlessHost::Get().QueueStep([] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            for (int i = 0; i < 2; ++i)
                s_captions[i] = pSheet->GetPageEntry(2 + i).strCaption;
            typeInto(3, IDC_ARROW_ANGLE, u"40.00");
            end(s_nButton);
        });
        EXPECT_EQ(pImpl->ShowProperties(0, 0, 0), nButton == IDOK ? 1 : 0);
        EXPECT_EQ(s_captions[0], CString(u"箭头1"));
        EXPECT_EQ(s_captions[1], CString(u"箭头2"));
        // The field takes degrees with two decimals and the arrow keeps hundredths, so 40.00
        // becomes 4000. The first middle arrow must not change with it.
        EXPECT_EQ(pImpl->MiddleArrow2().nAngle, nButton == IDOK ? 4000 : kDefaultArrowAngle);
        EXPECT_EQ(pImpl->MiddleArrow1().nAngle, kDefaultArrowAngle);
    }
    ExpectAt(pImpl->Point2(), 3000, 1000);

    // A new length moves the end along the segment by the ratio of the lengths in 1/100 mm.
    CHeadlessHost::Get().QueueStep([] {
        typeInto(4, IDC_COMMON_EDIT_FIRST, u"40.00");
        end(IDOK);
    });
    EXPECT_EQ(pImpl->ShowProperties(0, 0, 0), 1);
    ExpectAt(pImpl->Point1(), 1000, 1000);
    // 40.00 mm is 4000 hundredths, and the old 2000 units are scaled by 4000 over their own length
    // in hundredths. Adding 0.5 before the cast rounds to the nearest unit.
    ExpectAt(pImpl->Point2(), 1000 + static_cast<int>(2000.0 * 4000 / LengthToHiMetric(2000) + 0.5), 1000);

    // Ninety degrees counter-clockwise on the page turn it about its middle.
    pImpl->ApplyLength(2000.0);
    // Back to the full 2000 units, so that the middle for the turn lies at (2000, 1000).
    ExpectAt(pImpl->Point2(), 3000, 1000);
    CHeadlessHost::Get().QueueStep([] {
        typeInto(5, IDC_ROTATE_ANGLE, u"90");
        end(IDOK);
    });
    EXPECT_EQ(pImpl->ShowProperties(0, 0, 0), 1);
    // The angle is kept in hundredths of a degree and clockwise, so 90 degrees counter-clockwise
    // are stored as 360 - 90 = 270. With y growing downwards the start swings to 1000 below the
    // middle and the end to 1000 above it; one unit is allowed for rounding.
    EXPECT_EQ(pImpl->GetRotation(), 27000);
    EXPECT_NEAR(pImpl->Point1().x, 2000, 1);
    EXPECT_NEAR(pImpl->Point1().y, 2000, 1);
    EXPECT_NEAR(pImpl->Point2().x, 2000, 1);
    EXPECT_NEAR(pImpl->Point2().y, 0, 1);
    CHeadlessHost::Get().Reset();
}

} // namespace pglinklinetest
