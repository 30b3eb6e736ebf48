// The circle tangent to a circle: where a new one stands, how it follows its parent, the centre
// and corner drags that keep it tangent, a parent of radius 0, and its records.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <numbers>
#include <vector>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MemFile.h"
#include "slides/RichTextObj.h"

namespace pgtangenttest {

using namespace pgtest;

// Checks a circle that stays tangent to a parent circle, inside or outside it, by building real
// elements on a board and comparing integer centres and radii. A fixture registers the element
// classes, makes parents and tangent circles, and plays drags directly on an element or through
// the board's mouse handlers. The expected numbers rest on one relation: radius is ratio times
// parent radius, and the centre lies at the parent radius minus that radius (inside) or plus it
// (outside), along a stored angle. After changing a parent, the tests call Recompute on the
// tangent circle before they look at it. The later tests send the same state through streams,
// paste and the undo journal, where ids have to be resolved to a parent again.
std::vector<BYTE> Bytes(const std::function<void(CEasyFile*)>& write)
{
    CMemFile file;
    CEasyFile stream(&file);
    write(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end of the file, so without this rewind the read would
    // find nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Holds the registrations and helpers the tests share. Parents and tangent circles are made on the
// inherited board, and m_pSlides records whether that board was also put on a slide.
class PgTangentCircle : public PgPoint {
protected:
    // Loading turns stored type ids back into objects through the registry, so the classes the
    // streams can name are registered before a test body runs, the centre's point class among
    // them.
    PgTangentCircle()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineIFBase), CPgLineIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDepend2PtLineIF), CPgDepend2PtLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnCircleIF), CPgPtOnCircleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIFBase), CPgCircleIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIF), CPgCircleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIOCircleIF), CPgCircleIOCircleIF::kTypeId);
        m_pBoard->SetShown(FALSE);
    }
    ~PgTangentCircle() override
    {
        // This body runs before the base fixture is torn down, so the board leaves the slide
        // container while both still exist. Tests that never called PutBoardOnASlide have a null
        // container and skip this.
        if (m_pSlides != nullptr)
            m_pSlides->RemoveChild(m_pBoard);
    }

    // Creates the circle without parents, gives it its rectangle and only then appends it to the
    // board. A radius of 0 gives an empty rectangle at c, which the zero radius test relies on.
    CPgCircleIF* AddParent(POINT c, int r)
    {
        PgCreateParams params;
        params.wImplClass = CPgCircleIF::kTypeId;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        auto* pCircle = ImplOf<CPgCircleIF>(pHandle);
        pCircle->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
        m_pBoard->AppendElement(pHandle);
        return pCircle;
    }
    // Passes the parent's handle as the only parent and sets nothing but the option, so the circle
    // takes the place of a new one rather than that of a drawn one.
    CPgCircleIOCircleIF* AddTangent(CPgCircleIF* pParent, short nOption)
    {
        PgCreateParams params;
        params.nOption = nOption;
        return ImplOf<CPgCircleIOCircleIF>(Build(CPgCircleIOCircleIF::kTypeId, {pParent->GetHandle()}, params));
    }
    // Changes the radius around an unchanged centre. Only the parent is touched, so callers
    // recompute the tangent circles themselves before checking them.
    static void Resize(CPgCircleIF* pCircle, int r)
    {
        const POINT c = pCircle->GetCentrePos();
        pCircle->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
    }
    // Plays one whole gesture as start, a single step and end, without the board or a hit test.
    // The hit code goes into both the record and the element, and szTotal is the full offset: from
    // (5200, 4000) to (5000, 6000) it is (-200, 2000).
    static void Drag(CPgInterface* pImpl, int nHitCode, POINT ptStart, POINT ptEnd)
    {
        PgDragRecord record;
        record.nHitCode = nHitCode;
        record.ptStart = ptStart;
        record.ptCurrent = ptEnd;
        record.szTotal = SIZE{ptEnd.x - ptStart.x, ptEnd.y - ptStart.y};
        pImpl->SetHitCode(nHitCode);
        pImpl->BeginReshape(&record);
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
    // Compares without tolerance, so the expected values must be the exact integers the element
    // stores.
    static void ExpectCircle(const CPgCircleIFBase* pCircle, POINT c, int r)
    {
        EXPECT_EQ(pCircle->GetCentrePos().x, c.x);
        EXPECT_EQ(pCircle->GetCentrePos().y, c.y);
        EXPECT_EQ(pCircle->GetRadius(), r);
    }
    // Gives the board a page to live on, which the undo test needs, and returns the document's
    // journal, or null when the slide container is not of the expected type.
    CUndoRedo* PutBoardOnASlide()
    {
        m_pSlides = dynamic_cast<CRichTextObj*>(m_doc.Doc().GetPageContainer(kPageKindSlides));
        if (m_pSlides == nullptr)
            return nullptr;
        // The board is assigned to page 0 below, so an empty container first gets a page.
        if (m_pSlides->GetPageCount() == 0)
            m_pSlides->InsertNewPage(-1);
        AddObjectToContainer(m_pSlides, m_pBoard);
        m_pBoard->SetPageIndex(0);
        // Drops what the setup may have recorded, so that a later Undo does not reach back into
        // it.
        m_doc.Doc().ResetUndoJournal();
        return GetUndoRedo(&m_doc.Doc());
    }

    // Null until PutBoardOnASlide succeeds in finding the container; the destructor reads it to
    // know whether there is a board to remove.
    CRichTextObj* m_pSlides = nullptr;
};

TEST_F(PgTangentCircle, ANewCircleTouchesItsParentAtTheParentsRightmostPoint)
{
    struct NewCase {
        int nParentRadius;
        short nOption;
        int nRadius;
        int nCentreOffset;
    };
    // A new inner circle has two thirds of the parent's radius and an outer one a third. For 600
    // that is 400 with its centre 600 - 400 = 200 away, and 200 with its centre 600 + 200 = 800
    // away. Both centres lie to the right of the parent's.
    static const NewCase kCases[] = {{600, kPgTangentInside, 400, 200},
                                     {600, kPgTangentOutside, 200, 800},
                                     {300, kPgTangentInside, 200, 100},
                                     {300, kPgTangentOutside, 100, 400}};
    for (const NewCase& test : kCases) {
        SCOPED_TRACE(testing::Message() << "R " << test.nParentRadius << " option " << test.nOption);
        CPgCircleIF* pParent = AddParent(POINT{3000, 3000}, test.nParentRadius);
        CPgCircleIOCircleIF* pTangent = AddTangent(pParent, test.nOption);
        ASSERT_NE(pTangent, nullptr);
        ExpectCircle(pTangent, POINT{3000 + test.nCentreOffset, 3000}, test.nRadius);
        EXPECT_EQ(pTangent->GetCentreDistance(), test.nCentreOffset);
        EXPECT_DOUBLE_EQ(pTangent->GetRatio(), static_cast<double>(test.nRadius) / test.nParentRadius);
        EXPECT_EQ(pTangent->GetArcMode(), kPgArcFull);
        // The centre is a point of its own on the circle of the centres, not a board element.
        auto* pCentre = ImplOf<CPgPtOnCircleIF>(pTangent->GetCentre());
        ASSERT_NE(pCentre, nullptr);
        EXPECT_EQ(pCentre->GetMode(), 1);
        EXPECT_TRUE(pCentre->IsDefiningPointOfOwner());
        // The dependency covers the parent, the parent's centre and the circle's own centre. It
        // must run one way only, which the last check of the group confirms.
        EXPECT_TRUE(pTangent->DependsOn(pParent->GetHandle()->GetObjectId()));
        EXPECT_TRUE(pTangent->DependsOn(pParent->GetCentre()->GetObjectId()));
        EXPECT_TRUE(pTangent->DependsOn(pTangent->GetCentre()->GetObjectId()));
        EXPECT_FALSE(pParent->DependsOn(pTangent->GetHandle()->GetObjectId()));
    }
    CString strName;
    // The expected name mentions both kinds of tangent circle, although this one is made inside.
    AddTangent(AddParent(POINT{1000, 1000}, 100), kPgTangentInside)->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"圆的内切圆或者外切圆"));
    // Without a parent nothing is made.
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgCircleIOCircleIF::kTypeId, {}); }));
}

// A circle drawn from a centre to the parent's rim stands on that centre and touches the
// parent there, and follows it afterwards; a centre that cannot touch the parent so (outside
// for an inner circle, inside or on the rim for an outer one) leaves the circle where a new one
// stands.
TEST_F(PgTangentCircle, ADrawnCircleStandsOnItsCentreTouchingTheParentWhereItCan)
{
    // ptExpected equals ptCentre where the circle can touch the parent from there. Outside, (3600,
    // 3800) is hypot(600, 800) = 1000 from the parent's centre, so the radius is 1000 - 600 = 400;
    // inside, (2700, 3000) is 300 away and gets 600 - 300 = 300. The last three rows fall back to
    // the new circle's place, including the inner circle asked for on the parent's own centre,
    // where the distance is 0.
    struct DrawnCase {
        short nOption;
        POINT ptCentre;
        POINT ptExpected;
        int nRadius;
    };
    // Parent at (3000, 3000) with radius 600.
    static const DrawnCase kCases[] = {
        {kPgTangentOutside, {3000, 4000}, {3000, 4000}, 400}, {kPgTangentInside, {2700, 3000}, {2700, 3000}, 300},
        {kPgTangentOutside, {3600, 3800}, {3600, 3800}, 400}, {kPgTangentInside, {3000, 4000}, {3200, 3000}, 400},
        {kPgTangentOutside, {3200, 3000}, {3800, 3000}, 200}, {kPgTangentInside, {3000, 3000}, {3200, 3000}, 400},
    };
    for (const DrawnCase& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.nOption << " at " << test.ptCentre.x << "," << test.ptCentre.y);
        CPgCircleIF* pParent = AddParent(POINT{3000, 3000}, 600);
        PgCreateParams params;
        params.nOption = test.nOption;
        // This value marks the creation as a drawn one, with ptClick as the wanted centre.
        params.nThird = kPgDrawnByDragging;
        params.ptClick = test.ptCentre;
        auto* pTangent = ImplOf<CPgCircleIOCircleIF>(Build(CPgCircleIOCircleIF::kTypeId, {pParent->GetHandle()}, params));
        ASSERT_NE(pTangent, nullptr);
        ExpectCircle(pTangent, test.ptExpected, test.nRadius);
        // Recomputing with an unchanged parent must give the same circle, so the values kept at
        // creation have to reproduce the drawn position.
        pTangent->Recompute();
        ExpectCircle(pTangent, test.ptExpected, test.nRadius);
    }
    // The drawn outer circle below the parent keeps its side when the parent moves.
    CPgCircleIF* pParent = AddParent(POINT{3000, 3000}, 600);
    PgCreateParams params;
    params.nOption = kPgTangentOutside;
    params.nThird = kPgDrawnByDragging;
    params.ptClick = POINT{3000, 4000};
    auto* pBelow = ImplOf<CPgCircleIOCircleIF>(Build(CPgCircleIOCircleIF::kTypeId, {pParent->GetHandle()}, params));
    pParent->SetShapeRect(3500 - 600, 3000 - 600, 3500 + 600, 3000 + 600);
    pBelow->Recompute();
    // The parent moved 500 to the right with its radius unchanged. The circle keeps its radius of
    // 400 and stays 600 + 400 = 1000 straight below, instead of returning to the right side.
    ExpectCircle(pBelow, POINT{3500, 4000}, 400);
}

TEST_F(PgTangentCircle, ItFollowsItsParentKeepingTheRatioAndTheDirection)
{
    CPgCircleIF* pParent = AddParent(POINT{5000, 4000}, 600);
    CPgCircleIOCircleIF* pInside = AddTangent(pParent, kPgTangentInside);
    CPgCircleIOCircleIF* pOutside = AddTangent(pParent, kPgTangentOutside);
    // The centre dragged below the parent's centre: it runs on the circle of the centres.
    Drag(pInside, kPgCircleHitCentre, POINT{5200, 4000}, POINT{5000, 6000});
    // Only the direction of the drag counts. The pointer ends 2000 below the parent's centre, but
    // the centre stays at its distance of 200.
    ExpectCircle(pInside, POINT{5000, 4200}, 400);
    // The y axis points down, so a quarter turn of the angle means straight below.
    EXPECT_NEAR(pInside->GetAngle(), std::numbers::pi / 2.0, 1e-9);

    // The parent moved: both move by the same offset.
    pParent->SetShapeRect(5300 - 600, 4100 - 600, 5300 + 600, 4100 + 600);
    pInside->Recompute();
    pOutside->Recompute();
    ExpectCircle(pInside, POINT{5300, 4300}, 400);
    ExpectCircle(pOutside, POINT{6100, 4100}, 200);
    // The parent's radius doubled: so do theirs, in the same direction.
    Resize(pParent, 1200);
    pInside->Recompute();
    pOutside->Recompute();
    // With a parent radius of 1200 the inner circle has radius 800 and stands 1200 - 800 = 400
    // below (5300, 4100).
    ExpectCircle(pInside, POINT{5300, 4500}, 800);
    ExpectCircle(pOutside, POINT{5300 + 1600, 4100}, 400);

    // The centre point moved by itself along its circle: the radius stays, the direction is
    // taken from where it stands.
    auto* pCentre = ImplOf<CPgPtOnCircleIF>(pOutside->GetCentre());
    // The new place is on the circle of the centres, 1200 + 400 = 1600 straight above the parent's
    // centre, so only the angle has to change.
    pCentre->SetPos(5300, 4100 - 1600);
    pOutside->Recompute();
    ExpectCircle(pOutside, POINT{5300, 4100 - 1600}, 400);
    EXPECT_NEAR(pOutside->GetAngle(), 1.5 * std::numbers::pi, 1e-9);
    // Shrinking the parent shows that the new direction was kept: the circle stays above, at 600 +
    // 200 = 800.
    Resize(pParent, 600);
    pOutside->Recompute();
    ExpectCircle(pOutside, POINT{5300, 4100 - 800}, 200);
}

TEST_F(PgTangentCircle, OnlyTheCornersTowardOrAwayFromTheParentResizeAndInsideItStopsAtTheDiameter)
{
    CPgCircleIF* pParent = AddParent(POINT{5000, 4000}, 600);
    CPgCircleIOCircleIF* pInside = AddTangent(pParent, kPgTangentInside);
    CPgCircleIOCircleIF* pOutside = AddTangent(pParent, kPgTangentOutside);
    // The point of contact stays put while a corner is dragged, here (5600, 4000) for both
    // circles. The corners on the far side from it offer a handle: the left ones of the inner
    // circle and the right ones of the outer. The frame lies 100 outside the circle's own box, so
    // the inner circle's 4800..5600 becomes 4700..5700.
    struct CornerCase {
        CPgCircleIOCircleIF* pCircle;
        POINT pt;
        int nAnswer;
        int nHitCode;
    };
    // Inside: the frame of the hit is 4700..5700 x 3500..4500; outside 5500..6100 x 3700..4300.
    const CornerCase kCorners[] = {{pInside, {4700, 3500}, kPgHitHandle, 0x100000},
                                   {pInside, {5700, 3500}, -1, -1},
                                   {pInside, {4700, 4500}, kPgHitHandle, 0x700000},
                                   {pInside, {5700, 4500}, -1, -1},
                                   {pOutside, {5500, 3700}, -1, -1},
                                   {pOutside, {6100, 3700}, kPgHitHandle, 0x300000},
                                   {pOutside, {5500, 4300}, -1, -1},
                                   {pOutside, {6100, 4300}, kPgHitHandle, 0x900000},
                                   // The centre grabs the centre, the curve a plain hit.
                                   {pInside, {5200, 4000}, kPgHitHandle, kPgCircleHitCentre},
                                   {pInside, {5600, 4000}, -1, -1},
                                   {pInside, {5000, 3000}, kPgHitMiss, 0}};
    for (const CornerCase& test : kCorners) {
        SCOPED_TRACE(testing::Message() << test.pt.x << ", " << test.pt.y);
        // Leaves the tested circle as the only selected one, so a row does not depend on the
        // selection of the row before.
        m_pBoard->ClearSelection();
        (void)m_pBoard->AddToSelection(test.pCircle->GetHandle());
        EXPECT_EQ(test.pCircle->HitTest(test.pt, 0, 0), test.nAnswer);
        // HitTest leaves its hit code in the circle, so the code is read after the call. A plain
        // hit gives -1 for both, a miss gives 0 as the code.
        EXPECT_EQ(test.pCircle->GetHitCode(), test.nHitCode);
    }

    // The bottom-left corner of the inner circle dragged out: it grows toward the parent's
    // centre until it would outgrow the parent, and there it stops.
    Drag(pInside, 0x700000, POINT{4800, 4400}, POINT{4500, 4700});
    // The corner moved 300 outward, so the box widens by 300 and the radius grows by half of that,
    // from 400 to 550. The right edge stays at 5600, which puts the centre at 5050.
    ExpectCircle(pInside, POINT{5050, 4000}, 550);
    EXPECT_DOUBLE_EQ(pInside->GetRatio(), 550.0 / 600.0);
    // Another 200 would make the radius 650, more than the parent's 600. The circle keeps its 550;
    // it is not set to 600.
    Drag(pInside, 0x700000, POINT{4500, 4550}, POINT{4300, 4750});
    ExpectCircle(pInside, POINT{5050, 4000}, 550);
    // The outer one grows away from the parent, without a limit.
    Drag(pOutside, 0x300000, POINT{6000, 3800}, POINT{6300, 3500});
    // Moving the corner by 300 adds 150 to the radius of 200. The contact stays at x = 5600, so
    // the centre goes to 5600 + 350 = 5950, at a distance of 600 + 350 = 950.
    ExpectCircle(pOutside, POINT{5950, 4000}, 350);
    EXPECT_EQ(pOutside->GetCentreDistance(), 950);
}

TEST_F(PgTangentCircle, AParentOfRadiusZeroKeepsTheRatioAndStoresNoNaN)
{
    CPgCircleIF* pParent = AddParent(POINT{2000, 2000}, 0);
    CPgCircleIOCircleIF* pInside = AddTangent(pParent, kPgTangentInside);
    CPgCircleIOCircleIF* pOutside = AddTangent(pParent, kPgTangentOutside);
    for (CPgCircleIOCircleIF* pTangent : {pInside, pOutside}) {
        EXPECT_EQ(pTangent->GetRadius(), 0);
        // With both radii 0, a ratio taken as their quotient would be 0 / 0. The stored ratio and
        // angle must remain finite numbers, since loading a record with a NaN in either one fails.
        EXPECT_TRUE(std::isfinite(pTangent->GetRatio()));
        EXPECT_TRUE(std::isfinite(pTangent->GetAngle()));
        // A corner drag on a parent without radius changes no ratio.
        Drag(pTangent, 0x900000, POINT{2000, 2000}, POINT{2300, 2300});
        EXPECT_TRUE(std::isfinite(pTangent->GetRatio()));
    }
    // Grown, the parent gives them the proportions of new circles.
    Resize(pParent, 600);
    // The ratio survived the zero radius and the corner drag, so the circles come out as 400 and
    // 200, just as if they had been made on a parent of radius 600.
    pInside->Recompute();
    pOutside->Recompute();
    ExpectCircle(pInside, POINT{2200, 2000}, 400);
    ExpectCircle(pOutside, POINT{2800, 2000}, 200);
    // Shrunk to nothing and back, they keep the ratio they had.
    Drag(pOutside, 0x300000, POINT{2900, 1900}, POINT{3000, 1800});
    // Read after the corner drag, so that it differs from a new circle's third. A ratio reset to
    // its starting value would then be noticed below.
    const double dRatio = pOutside->GetRatio();
    Resize(pParent, 0);
    // The radius becomes 0 here, and the ratio must not be worked out again from it, or there
    // would be nothing to restore the size from.
    pOutside->Recompute();
    EXPECT_EQ(pOutside->GetRadius(), 0);
    Resize(pParent, 600);
    pOutside->Recompute();
    EXPECT_DOUBLE_EQ(pOutside->GetRatio(), dRatio);
    EXPECT_EQ(pOutside->GetRadius(), static_cast<int>(std::lround(600 * dRatio)));
}

TEST_F(PgTangentCircle, TheBoardReloadsItAndADamagedRecordOrAMissingParentFailsTheLoad)
{
    CPgCircleIF* pParent = AddParent(POINT{5000, 4000}, 600);
    CPgCircleIOCircleIF* pTangent = AddTangent(pParent, kPgTangentOutside);
    // Turns the circle to stand straight above its parent at (5000, 3200), so the reload has to
    // restore an angle other than that of a new circle.
    Drag(pTangent, kPgCircleHitCentre, POINT{5800, 4000}, POINT{5000, 3000});
    // A point on the tangent circle depends on it.
    PgCreateParams onCircle;
    onCircle.ptClick = POINT{5000, 2000};
    ASSERT_NE(Build(CPgPtOnCircleIF::kTypeId, {pTangent->GetHandle()}, onCircle), nullptr);
    const std::vector<BYTE> board = Bytes([&](CEasyFile* p) { ASSERT_TRUE(m_pBoard->SaveToStream(p)); });
    // Loads the bytes into a fresh board of the same document. The caller destroys the board it
    // gets; on failure the board is destroyed here and the caller gets null or the exception.
    auto reload = [&](const std::vector<BYTE>& bytes) {
        CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        BOOL bLoaded = FALSE;
        try {
            bLoaded = pBoard->LoadFromStream(&stream);
        } catch (CException*) {
            DestroyDrawableObject(pBoard);
            // Rethrows the same exception after the cleanup, so that the ThrowsException around
            // the call still sees it.
            throw;
        }
        if (!bLoaded) {
            DestroyDrawableObject(pBoard);
            // The cast gives both return statements the type CPgCollect*; a bare nullptr would
            // make the lambda's return type ambiguous.
            return static_cast<CPgCollect*>(nullptr);
        }
        return pBoard;
    };
    // A load that fails throws the archive error or answers FALSE; either way no board is left.
    auto fails = [&](const std::vector<BYTE>& bytes) {
        CPgCollect* pBoard = nullptr;
        const bool bThrew = ThrowsException([&] { pBoard = reload(bytes); });
        // Damaged bytes that load after all leave a board behind, which is destroyed before the
        // failed expectation is reported.
        if (pBoard != nullptr)
            DestroyDrawableObject(pBoard);
        return bThrew || pBoard == nullptr;
    };
    CPgCollect* pLoaded = reload(board);
    ASSERT_NE(pLoaded, nullptr);
    // Parent, tangent circle and the point on it, in the order they were made, which is why
    // indexes 0 and 1 are used below. The tangent circle's centre is not counted.
    ASSERT_EQ(pLoaded->GetObjects().size(), 3u);
    auto* pCopy = ImplOf<CPgCircleIOCircleIF>(pLoaded->GetObjects()[1]);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetOption(), kPgTangentOutside);
    EXPECT_EQ(pCopy->GetParentCircle(), pLoaded->GetObjects()[0]);
    EXPECT_TRUE(pCopy->IsSameGeometry(pTangent->GetHandle()));
    EXPECT_DOUBLE_EQ(pCopy->GetAngle(), pTangent->GetAngle());
    // The same bytes after the board's own id.
    const std::vector<BYTE> again = Bytes([&](CEasyFile* p) { ASSERT_TRUE(pLoaded->SaveToStream(p)); });
    ASSERT_EQ(again.size(), board.size());
    EXPECT_TRUE(std::equal(again.begin() + 4, again.end(), board.begin() + 4));
    // Moving the reloaded parent moves the reloaded tangent circle.
    ImplOf<CPgCircleIF>(pLoaded->GetObjects()[0])->SetShapeRect(4400, 3500, 5600, 4700);
    pCopy->Recompute();
    // The new rectangle has its centre at (5000, 4100) and radius 600, so the circle stands 800
    // above it.
    ExpectCircle(pCopy, POINT{5000, 3300}, 200);
    DestroyDrawableObject(pLoaded);

    // The tangent fields follow the circle's 94 bytes: option, parent id, distance, angle, ratio.
    const std::vector<BYTE> own = Bytes([&](CEasyFile* p) { ASSERT_TRUE(pTangent->SaveToStream(p)); });
    auto find = [&](const std::vector<BYTE>& haystack) {
        // Uses the 26 bytes from 94 to 120 as a search pattern to find this record inside the
        // board's stream: 2 for the option, 4 for the parent id, 4 for the distance, 8 for the
        // angle and 8 for the ratio. The fields therefore start at 0, 2, 6, 10 and 18 from the
        // place found.
        auto it = std::search(haystack.begin(), haystack.end(), own.begin() + 94, own.begin() + 120);
        return it == haystack.end() ? std::string::npos : static_cast<size_t>(it - haystack.begin());
    };
    const size_t nAt = find(board);
    ASSERT_NE(nAt, std::string::npos);
    struct Damage {
        const char* pszWhat;
        size_t nOffset;
        std::vector<BYTE> patch;
    };
    const double dNaN = std::nan("");
    std::vector<BYTE> nanBytes(8);
    std::memcpy(nanBytes.data(), &dNaN, 8);
    // Offsets count from the option field. The distance is stored with its low byte first, so 0x80
    // in its last byte sets the sign bit.
    const Damage kDamages[] = {{"option 7", 0, {7, 0}}, {"a ratio that is no number", 18, nanBytes},
                               {"an angle that is no number", 10, nanBytes}, {"a negative distance", 6, {0, 0, 0, 0x80}}};
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.pszWhat);
        // Each damage is applied to a new copy of the good bytes, so one row tests one fault.
        std::vector<BYTE> bytes = board;
        std::copy(damage.patch.begin(), damage.patch.end(), bytes.begin() + static_cast<long>(nAt + damage.nOffset));
        EXPECT_TRUE(fails(bytes));
    }
    // The ratio takes bytes 18 to 26, so a cut at 20 ends the stream in the middle of it.
    EXPECT_TRUE(fails(std::vector<BYTE>(board.begin(), board.begin() + static_cast<long>(nAt + 20))));

    // A parent id the board does not hold: the circle goes, and the point on it with it.
    std::vector<BYTE> orphan = board;
    const LONG nMissing = 987654;
    // The parent id follows the option's two bytes. Unlike a damaged field, an unknown id does not
    // fail the load: the board comes back with the parent circle alone.
    std::memcpy(&orphan[nAt + 2], &nMissing, sizeof(nMissing));
    CPgCollect* pOrphaned = reload(orphan);
    ASSERT_NE(pOrphaned, nullptr);
    EXPECT_EQ(pOrphaned->GetObjects().size(), 1u);
    DestroyDrawableObject(pOrphaned);
}

TEST_F(PgTangentCircle, APastedCopyTouchesThePastedParentAndFollowsIt)
{
    CPgCircleIF* pParent = AddParent(POINT{5000, 4000}, 600);
    CPgCircleIOCircleIF* pTangent = AddTangent(pParent, kPgTangentInside);
    // Puts the original above its parent, at (5000, 3800), so the copy must take over the
    // direction as well as the ratio.
    Drag(pTangent, kPgCircleHitCentre, POINT{5200, 4000}, POINT{5000, 3000});
    CMemFile file;
    CEasyFile out(&file);
    m_pBoard->SaveForCopy(&out);
    file.SeekToBegin();
    CEasyFile in(&file);
    CPgCollect* pPasted = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    ASSERT_TRUE(pPasted->LoadForPaste(&in));
    ASSERT_EQ(pPasted->GetObjects().size(), 2u);
    auto* pParentCopy = ImplOf<CPgCircleIF>(pPasted->GetObjects()[0]);
    auto* pCopy = ImplOf<CPgCircleIOCircleIF>(pPasted->GetObjects()[1]);
    ASSERT_TRUE(pParentCopy != nullptr && pCopy != nullptr);
    // The copy has to be tied to the pasted parent on its own board, not to the original whose id
    // was in the stream.
    EXPECT_EQ(pCopy->GetParentCircle(), pParentCopy->GetHandle());
    ExpectCircle(pCopy, POINT{5000, 3800}, 400);
    Resize(pParentCopy, 300);
    pCopy->Recompute();
    // At 300 the copy's radius is 200 and its distance 100. The original, checked next, must not
    // react to the pasted parent.
    ExpectCircle(pCopy, POINT{5000, 3900}, 200);
    ExpectCircle(pTangent, POINT{5000, 3800}, 400);
    DestroyDrawableObject(pPasted);
}

TEST_F(PgTangentCircle, ACornerDraggedOnTheBoardUndoesAndRedoesAndADeletionComesBack)
{
    CUndoRedo* pJournal = PutBoardOnASlide();
    ASSERT_NE(pJournal, nullptr);
    CPgCircleIF* pParent = AddParent(POINT{5000, 4000}, 600);
    CPgCircleIOCircleIF* pTangent = AddTangent(pParent, kPgTangentInside);
    // Without this reset the first Undo could take back the creation of the circles instead of the
    // corner drag. The journal is then fetched again before use.
    m_doc.Doc().ResetUndoJournal();
    pJournal = GetUndoRedo(&m_doc.Doc());
    m_pBoard->SetSelected(TRUE);
    m_pBoard->ClearSelection();
    // Selected by a click on its curve, then its bottom-left corner dragged out.
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 5600, 4000));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 5600, 4000));
    ASSERT_TRUE(m_pBoard->IsInSelection(pTangent->GetHandle()));
    // This is the bottom-left handle on the frame, 100 outside the circle's box corner at (4800,
    // 4400).
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 4700, 4500));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 4600, 4600));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 4500, 4700));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 4500, 4700));
    // The corner travelled 200 in two moves, so the radius is 400 + 100 = 500, and the contact at
    // 5600 puts the centre at 5100.
    ExpectCircle(pTangent, POINT{5100, 4000}, 500);
    // One Undo takes back the whole drag, both mouse moves together, and restores the ratio with
    // the shape.
    pJournal->Undo();
    ExpectCircle(pTangent, POINT{5200, 4000}, 400);
    EXPECT_DOUBLE_EQ(pTangent->GetRatio(), 400.0 / 600.0);
    pJournal->Redo();
    ExpectCircle(pTangent, POINT{5100, 4000}, 500);

    // Deleted and brought back, it is tangent to the same parent and follows it.
    const LONG nId = pTangent->GetHandle()->GetObjectId();
    m_pBoard->ClearSelection();
    (void)m_pBoard->AddToSelection(pTangent->GetHandle());
    // The record is opened by hand around the key press: page index, board id and the board's
    // state are written in that order while the circle still exists, and the commit follows the
    // deletion.
    pJournal->BeginRecord(kUndoKindObject14);
    pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
    pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetObjectId());
    m_pBoard->SaveUndoState(kUndoKindObject14);
    // 46 is the virtual key code of Delete.
    ASSERT_TRUE(m_pBoard->OnKeyDown(46, 1, 0));
    pJournal->CommitRecord();
    ASSERT_EQ(m_pBoard->GetObjects().size(), 1u);
    pJournal->Undo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    // The circle is looked up on the board again, because the pointer from before the deletion
    // need not be valid. The stored id tells that it is the same element.
    auto* pBack = ImplOf<CPgCircleIOCircleIF>(m_pBoard->GetObjects()[1]);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetHandle()->GetObjectId(), nId);
    EXPECT_EQ(pBack->GetParentCircle(), pParent->GetHandle());
    ExpectCircle(pBack, POINT{5100, 4000}, 500);
    Resize(pParent, 1200);
    pBack->Recompute();
    // The ratio from the redone drag came back too: 500 / 600 of 1200 is 1000, at a distance of
    // 1200 - 1000 = 200.
    ExpectCircle(pBack, POINT{5200, 4000}, 1000);
}

} // namespace pgtangenttest
