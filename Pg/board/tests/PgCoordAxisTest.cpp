// The coordinate axis elements: their ends on the border of the coordinate rectangle through
// the origin, whatever turns or moves, and their red end circles only while the selection
// tool edits on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/DrawableObjView.h"
#include "platform/gdi/DC.h"

using namespace pgtest;

namespace {

constexpr DWORD kWhite = CPgTestSurface::kWhite;
constexpr DWORD kRed = 0xFF0000;

// Stands in for the view: the drawing code asks this link whether the selection tool is editing,
// and a test flips m_bEditing to change the answer.
class CEditingLink : public CObjectViewLink {
public:
    BOOL IsSelectToolEditing() const override { return m_bEditing; }
    BOOL m_bEditing = TRUE;
};

class PgCoordAxis : public PgPoint {
protected:
    // Both classes are registered before a test can call Axis(), because creation looks the class
    // up by its type id. The link is installed as a plain pointer to a member of this fixture.
    PgCoordAxis()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineIF), CPgLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCoordAxisIF), CPgCoordAxisIF::kTypeId);
        SetObjectViewLink(&m_link);
    }
    // m_link dies with the fixture, so the installed pointer is cleared here, before the members
    // are destroyed.
    ~PgCoordAxis() override { SetObjectViewLink(nullptr); }

    // Creates an axis through the normal creation path and puts it on the board. The selector
    // travels in the first byte of classData1, so only its low 8 bits count. Returns the
    // implementation, not the handle, or null when creation fails.
    CPgCoordAxisIF* Axis(WORD wSelector)
    {
        PgCreateParams params;
        params.wImplClass = CPgCoordAxisIF::kTypeId;
        params.classData1[0] = static_cast<BYTE>(wSelector);
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        m_pBoard->AppendElement(pHandle);
        return ImplOf<CPgCoordAxisIF>(pHandle);
    }
    // The order counts: a is the start and b the end, so an axis running the opposite way fails.
    static void ExpectEnds(CPgCoordAxisIF* pAxis, POINT a, POINT b)
    {
        EXPECT_EQ(pAxis->Point1().x, a.x);
        EXPECT_EQ(pAxis->Point1().y, a.y);
        EXPECT_EQ(pAxis->Point2().x, b.x);
        EXPECT_EQ(pAxis->Point2().y, b.y);
    }

    CEditingLink m_link;
};

TEST_F(PgCoordAxis, TheAxesRunThroughTheOriginAcrossTheCoordinateRectangle)
{
    m_pBoard->SetRect(RECT{0, 0, 4000, 3000});
    CPgCoordAxisIF* pX = Axis(kPgAxisX);
    CPgCoordAxisIF* pY = Axis(kPgAxisY);
    ASSERT_NE(pX, nullptr);
    ASSERT_NE(pY, nullptr);
    EXPECT_EQ(pX->GetAxisSelector(), kPgAxisX);
    EXPECT_EQ(pY->GetAxisSelector(), kPgAxisY);
    // With no offset the origin is the centre, (2000, 1500). The x axis runs left to right; the y
    // axis starts at the bottom, y 3000, and ends at the top, y 0.
    ExpectEnds(pX, POINT{0, 1500}, POINT{4000, 1500});
    ExpectEnds(pY, POINT{2000, 3000}, POINT{2000, 0});
    EXPECT_FALSE(pX->IsRotatable());
    CString strName;
    pY->GetDisplayName(strName);
    EXPECT_TRUE(strName == CString(u"坐标轴"));
    EXPECT_FALSE(pX->DependsOn(pX->GetStartPoint()->GetObjectId()));
    EXPECT_EQ(ImplOf<CPgPointIFBase>(pX->GetStartPoint())->GetRadius(), 0);
    EXPECT_EQ(ImplOf<CPgPointIFBase>(pY->GetEndPoint())->GetRadius(), 0);

    // Turned by 30 degrees the x axis still ends on the border, through the centre.
    m_pBoard->SetRotationAngle(3000);
    // Half the width times tan 30° is about 1155, less than the half height of 1500, so the ends
    // lie on the left and right edges, near y 345 and y 2655. The midpoint checks allow 1 for
    // rounding.
    pX->Recompute();
    const POINT a = pX->Point1();
    const POINT b = pX->Point2();
    EXPECT_NEAR((a.x + b.x) / 2.0, 2000, 1);
    EXPECT_NEAR((a.y + b.y) / 2.0, 1500, 1);
    for (const POINT& p : {a, b})
        EXPECT_TRUE(p.x == 0 || p.x == 4000 || p.y == 0 || p.y == 3000) << p.x << "," << p.y;
    EXPECT_GT(b.x, a.x);
    EXPECT_GT(b.y, a.y) << "the turn is counted in page coordinates, y downward";
    m_pBoard->SetRotationAngle(0);

    // An origin beside the rectangle: the y axis misses it and collapses to (0, 0).
    m_pBoard->Settings().nOriginOffsetX = 6000;   // 1/100 mm: the origin stands at x 4419
    pY->Recompute();
    ExpectEnds(pY, POINT{0, 0}, POINT{0, 0});
}

TEST_F(PgCoordAxis, AnAxisIsHitAlongItsLengthAndComesBackAfterADragOrMove)
{
    m_pBoard->SetRect(RECT{0, 0, 4000, 3000});
    CPgCoordAxisIF* pX = Axis(kPgAxisX);
    ASSERT_NE(pX, nullptr);
    // 30 units off the line is still a hit, 100 units off is a miss.
    EXPECT_EQ(pX->HitTest(POINT{1000, 1530}, 0, 0), kPgHitNeedsSelection);
    EXPECT_EQ(pX->HitTest(POINT{1000, 1600}, 0, 0), kPgHitMiss);
    // An end point is found 40 units away in both directions although its radius is 0; far from
    // both ends the answer is the axis's own handle.
    EXPECT_EQ(pX->FindSubObjectAt(POINT{40, 1540}), pX->GetStartPoint());
    EXPECT_EQ(pX->FindSubObjectAt(POINT{2000, 1510}), pX->GetHandle());

    PgDragRecord record;
    pX->BeginMove(&record);
    // The drag has a single step, so step and total are equal. The ends depend on the board alone,
    // so the shift leaves no trace once the move has ended.
    record.szStep = record.szTotal = SIZE{300, 400};
    pX->MoveStep(&record);
    pX->EndMove(&record);
    ExpectEnds(pX, POINT{0, 1500}, POINT{4000, 1500});
    pX->MoveBy(250, -250);
    pX->Recompute();
    ExpectEnds(pX, POINT{0, 1500}, POINT{4000, 1500});
}

TEST_F(PgCoordAxis, TheRedEndCirclesShowOnlyWhileTheSelectionToolEditsOnScreen)
{
    m_pBoard->SetRect(RECT{10, 10, 410, 310});
    m_pBoard->SetShown(TRUE);
    CPgCoordAxisIF* pX = Axis(kPgAxisX);
    ASSERT_NE(pX, nullptr);
    CPgTestSurface surface;
    // This draw must show red first, or the zero counts below would prove nothing. (210, 160) is
    // the middle of the axis, far from both circles.
    pX->DrawShape(&surface.DC(), &m_mapper, 0);
    EXPECT_GT(surface.Count(kRed), 0);
    EXPECT_EQ(surface.At(210, 160), kWhite) << "the element draws no line of its own";

    // Each row breaks exactly one of the three conditions: not printing, the tool editing, the
    // board shown.
    const struct {
        BOOL bPrinting;
        BOOL bEditing;
        BOOL bShown;
    } hidden[] = {{TRUE, TRUE, TRUE}, {FALSE, FALSE, TRUE}, {FALSE, TRUE, FALSE}};
    for (const auto& c : hidden) {
        // Red left by an earlier draw would be counted again without this.
        surface.Clear();
        surface.DC().m_bPrinting = c.bPrinting;
        m_link.m_bEditing = c.bEditing;
        m_pBoard->SetShown(c.bShown);
        pX->DrawShape(&surface.DC(), &m_mapper, 0);
        EXPECT_EQ(surface.Count(kRed), 0) << c.bPrinting << c.bEditing << c.bShown;
    }
}

} // namespace
