// The board's bounds as a page object: what its content and its coordinate system reach, and
// the margin around them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Pg/tests/PgTestElements.h"

namespace pgcollectdrawtest {

using namespace pgtest;

// Checks the rectangle a board reports as its bounds against a table of cases. Each row gives the
// elements, whether the coordinate system is shown and whether the board sits in a text's flow.
// The test builds a fresh document and board for each row, adds the elements through AddElement,
// calls UpdateBounds and compares the four sides of GetBoundsRect. The board's state and its
// elements must be in place before UpdateBounds, as the result is read right after it.
constexpr WORD kPlain = 10101;
constexpr WORD kAxis = 10217;
constexpr WORD kCrossDot = 25220;
constexpr WORD kFill = 10603;

// An element of any class and family whose rectangle stays as it was set.
class CBoundsElement : public CPgInterface {
public:
    CBoundsElement(WORD wClass, int nFamily) : m_wClass(wClass), m_nFamily(nFamily) {}
    WORD GetTypeId() const override { return m_wClass; }
    int GetFamilyId() const override { return m_nFamily; }
    // Left empty so that no recomputation replaces the rectangle given to SetBoundRect, on which
    // the expected numbers rest.
    void Recompute() override {}

private:
    WORD m_wClass;
    int m_nFamily;
};

struct ElementShape {
    WORD wClass;
    RECT rc;
    BOOL bHidden = FALSE;
};

struct BoundsCase {
    const char* pszName;
    std::vector<ElementShape> arrElements;
    // When FALSE, the coordinate rectangle still serves if no element counts, so an empty board
    // gives -100 to 4100 either way.
    BOOL bShown;
    BOOL bInTextFlow;
    // With the system shown, an element reaching to 6000 gives the union 0 to 6000 across, and the
    // margin of 100 makes it -100 to 6100. In a text's flow the margin falls away and it stays 0
    // to 6000.
    RECT rcExpected;
};

// The coordinate rectangle of every case is (0, 0, 4000, 3000).
const BoundsCase kBoundsCases[] = {
    {"empty and shown", {}, TRUE, FALSE, {-100, -100, 4100, 3100}},
    {"empty and not shown", {}, FALSE, FALSE, {-100, -100, 4100, 3100}},
    {"an element beyond a shown system", {{kPlain, {5000, 1000, 6000, 2000}}}, TRUE, FALSE, {-100, -100, 6100, 3100}},
    {"an element without a shown system", {{kPlain, {5000, 1000, 6000, 2000}}}, FALSE, FALSE, {4900, 900, 6100, 2100}},
    {"axes, crossing dots, fills and hidden elements left out",
     {{kPlain, {1000, 1000, 2000, 2000}},
      {kAxis, {-5000, 1500, 9000, 1500}},
      {kCrossDot, {7000, 7000, 7100, 7100}},
      {kFill, {-3000, -3000, 8000, 8000}},
      {kPlain, {8000, 8000, 9000, 9000}, TRUE}},
     FALSE,
     FALSE,
     {900, 900, 2100, 2100}},
    {"only left-out elements", {{kAxis, {-5000, 1500, 9000, 1600}}, {kPlain, {8000, 8000, 9000, 9000}, TRUE}},
     FALSE, FALSE, {-100, -100, 4100, 3100}},
    {"a rectangle without width", {{kPlain, {1000, 1000, 2000, 2000}}, {kPlain, {7000, 1000, 7000, 2000}}}, FALSE,
     FALSE, {900, 900, 2100, 2100}},
    {"in a text's flow", {{kPlain, {5000, 1000, 6000, 2000}}}, TRUE, TRUE, {0, 0, 6000, 3000}},
};

CPgBase* AddElement(CPgTestDocument& doc, CPgCollect* pBoard, const ElementShape& element)
{
    // Axes and crossing dots share the plain element's family here, so their class id is what sets
    // them apart.
    const int nFamily = element.wClass == kFill ? kPgFamilyFill : kPgFamilyBase;
    auto pImpl = std::make_unique<CBoundsElement>(element.wClass, nFamily);
    pImpl->SetBoundRect(element.rc.left, element.rc.top, element.rc.right, element.rc.bottom);
    pImpl->SetHidden(element.bHidden);
    auto* pHandle = new CPgBase;
    // The move empties pImpl, so the rectangle and the hidden state have to be set before this
    // step.
    pHandle->AttachImpl(std::move(pImpl));
    pHandle->SetDocument(&doc.Doc());
    pHandle->SetObjectIdDirect(doc.Doc().NewObjectId());
    pBoard->AppendElement(pHandle);
    return pHandle;
}

TEST(PgCollectDraw, BoundsReachAroundTheContentAndTheShownSystemByTheMargin)
{
    for (const BoundsCase& c : kBoundsCases) {
        SCOPED_TRACE(c.pszName);
        CPgTestDocument doc;
        CPgCollect* pBoard = doc.NewBoard(RECT{0, 0, 4000, 3000});
        ASSERT_NE(pBoard, nullptr);
        pBoard->SetShown(c.bShown);
        if (c.bInTextFlow)
            pBoard->ModifyFlags(kObjStateSelected, kObjStateSelected);
        for (const ElementShape& element : c.arrElements)
            AddElement(doc, pBoard, element);
        pBoard->UpdateBounds();
        const RECT rc = pBoard->GetBoundsRect();
        EXPECT_EQ(rc.left, c.rcExpected.left);
        EXPECT_EQ(rc.top, c.rcExpected.top);
        EXPECT_EQ(rc.right, c.rcExpected.right);
        EXPECT_EQ(rc.bottom, c.rcExpected.bottom);
        DestroyDrawableObject(pBoard);
    }
}

} // namespace pgcollectdrawtest
