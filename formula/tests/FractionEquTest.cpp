// The fraction family: slots, sizing, placement, storage, the neighbour query and drawing.

#include "formula/FractionEqu.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/QLDoc.h"
#include "formula/ArrowEqu.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"
#include "text/tests/TextTestSupport.h"
#include "formula/tests/FormulaBitmap.h"

namespace {

// Objects made through New are collected and destroyed in TearDown, while the document they belong
// to is still alive. Tests therefore do not destroy them themselves.
class FractionEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CDrawableObj* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    // The template argument lets a test create a formula of another class, such as the arrow. An
    // object of a different class than asked for fails the test and gives null.
    template <class T = CFractionEqu>
    T* New(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<T*>(CreateDrawableObject(&m_doc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    // Gives a slot a known size in place of one measured from a font, so the expected layouts are
    // plain arithmetic. The descent counts upwards from the bottom edge to the baseline.
    static void SetSlotBox(CFractionEqu* pEqu, int nSlot, int cx, int cy, int nDescent = 0)
    {
        pEqu->GetSlot(nSlot)->SetBounds(0, 0, cx, cy);
        pEqu->GetSlot(nSlot)->SetBaselineOffset(nDescent);
    }
    static RECT Bounds(CDrawableObj* pObject)
    {
        RECT rc{};
        pObject->GetBounds(&rc);
        return rc;
    }

    CQLDoc m_doc;
    std::vector<CDrawableObj*> m_arrObjects;
};

TEST_F(FractionEquTest, MembersCreateTheirSlotsAndStoreTheirParameterWords)
{
    static const struct {
        WORD wType;
        int nSlots;
        int nParams;
    } kCases[] = {{31201, 2, 7}, {31202, 2, 8}, {31203, 2, 8}, {31204, 2, 9}, {31205, 2, 8}, {31207, 1, 8},
                  {31208, 2, 10}, {31209, 1, 8}, {31210, 2, 7}, {31211, 1, 7}, {31214, 1, 7}, {31215, 1, 7}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CFractionEqu* pEqu = New(c.wType);
        ASSERT_NE(pEqu, nullptr);
        EXPECT_EQ(pEqu->GetSlotCount(), c.nSlots);
        EXPECT_EQ(pEqu->GetParamCount(), c.nParams);
        EXPECT_EQ(pEqu->GetActiveChild(), pEqu->GetSlot(0));
        const int nLast = c.nParams - 1;
        // The last parameter is marked because a load that reads too few of them would miss
        // exactly this one.
        pEqu->SetParam(nLast, 77);
        CTempMemEasyFile stream;
        ASSERT_TRUE(pEqu->SaveToStream(&stream));
        stream.GetMemFile()->SeekToBegin();
        CFractionEqu* pCopy = New(c.wType);
        ASSERT_TRUE(pCopy->LoadFromStream(&stream));
        EXPECT_EQ(pCopy->GetParam(nLast), 77);
        EXPECT_EQ(pCopy->GetSlotCount(), c.nSlots);

        // A record cut inside its parameter words fails its load: the archive reports its end.
        const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pEqu->Save(ar)); });
        // Two bytes are taken off the end, which is where the parameters lie.
        const std::vector<BYTE> cut(archive.begin(), archive.end() - 2);
        CFractionEqu* pCut = New(c.wType);
        // Starts as TRUE so that a load which neither returns FALSE nor throws is caught by the
        // check below.
        BOOL bLoaded = TRUE;
        try {
            text_test::Load(cut, [&](CArchive& ar) { bLoaded = pCut->Load(ar); });
        } catch (CException* e) {
            e->Delete();
            bLoaded = FALSE;
        }
        EXPECT_FALSE(bLoaded);
    }
}

TEST_F(FractionEquTest, ScaledFractionsAndTheRootsIndexTakeTheFontAtTheirPercentage)
{
    CFractionEqu* pSmall = New(31202);
    CFractionEqu* pRoot = New(31208);
    // The slots need a character, since the heights are read from the font at position 0.
    for (CFractionEqu* pEqu : {pSmall, pRoot})
        for (int i = 0; i < pEqu->GetSlotCount(); ++i)
            pEqu->GetSlot(i)->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"x"), 1);
    CFontInfo font(*static_cast<CMulTextObj*>(pSmall->GetSlot(0))->GetFontAt(0));
    font.SetSize(1000, 0);
    EXPECT_EQ(pSmall->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
    EXPECT_EQ(pRoot->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
    auto height = [](CFractionEqu* pEqu, int nSlot) {
        return static_cast<CMulTextObj*>(pEqu->GetSlot(nSlot))->GetFontAt(0)->GetHeight();
    };
    // 58 percent of 1000 is 580. It applies to both slots of the small fraction but to the index
    // alone in the root, whose radicand keeps the full 1000.
    EXPECT_EQ(height(pSmall, 0), 580);
    EXPECT_EQ(height(pSmall, 1), 580);
    EXPECT_EQ(height(pRoot, 0), 1000);
    EXPECT_EQ(height(pRoot, 1), 580);
}

TEST_F(FractionEquTest, StackedFractionsTakeTheWiderSlotAndTheSmallOneHasNoRuleOnTop)
{
    CFractionEqu* pNormal = New(31201);
    CFractionEqu* pSmall = New(31202);
    for (CFractionEqu* pEqu : {pNormal, pSmall}) {
        SetSlotBox(pEqu, 0, 300, 400, 100);
        SetSlotBox(pEqu, 1, 300, 500, 100);
        pEqu->MeasureAtLineHeight(720);
        EXPECT_EQ(pEqu->GetParam(CFractionEqu::kStackRule), 20);
    }
    const RECT rcNormal = Bounds(pNormal);
    const RECT rcSmall = Bounds(pSmall);
    // Equal widths: the denominator, placed at 0, sets the extent, 40 beyond it each side.
    EXPECT_EQ(rcNormal.left, -40);
    EXPECT_EQ(rcNormal.right, 340);
    EXPECT_EQ(rcNormal.bottom - rcNormal.top, 20 + 400 + 20 + 500);
    EXPECT_EQ(rcSmall.bottom - rcSmall.top, 400 + 20 + 500);
    // The baseline offset is the denominator's height plus the rule, 520. The slots' own descents
    // of 100 do not enter it.
    EXPECT_EQ(pNormal->GetBaselineOffset(), 500 + 20);

    // The rectangle has the measured size, 380 by 940. Its centre is at 1190, so the numerator of
    // width 300 starts at 1040, and the denominator begins one rule below the numerator's bottom
    // at 2400.
    pNormal->PlaceInRect(RECT{1000, 2000, 1380, 2940});
    EXPECT_EQ(Bounds(pNormal->GetSlot(0)).left, 1190 - 150);
    EXPECT_EQ(Bounds(pNormal->GetSlot(0)).top, 2000);
    EXPECT_EQ(Bounds(pNormal->GetSlot(1)).top, 2400 + 20);
}

TEST(FractionSlope, TheAngleIsReducedAndAnUnusableTangentTakesTheDefault)
{
    // Angles are in hundredths of a degree and whole turns are dropped: 42000 is 420 degrees,
    // hence 60, and -33000 becomes 30 with a tangent of 0.577. At 0 and 180 degrees the tangent is
    // zero and at -30 it is negative; these take the default, the tangent of 60 degrees.
    static const struct {
        int nAngle;
        double k;
    } kCases[] = {{6000, 1.7320508}, {42000, 1.7320508}, {4500, 1.0}, {0, 1.7320508},
                  {18000, 1.7320508}, {-3000, 1.7320508}, {-33000, 0.5773503}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nAngle);
        EXPECT_NEAR(CFractionEqu::SlantTangent(c.nAngle), c.k, 1e-6);
    }
}

TEST_F(FractionEquTest, ASlantedFractionReachesRightOfTheStrokesFootByTheNumeratorsRun)
{
    // 18000 has no usable tangent and falls back to 60 degrees, so both angles must give the same
    // layout.
    for (int nAngle : {6000, 18000}) {
        SCOPED_TRACE(nAngle);
        CFractionEqu* pEqu = New(31203);
        pEqu->SetParam(CFractionEqu::kSlantAngle, nAngle);
        SetSlotBox(pEqu, 0, 300, 400, 80);
        SetSlotBox(pEqu, 1, 50, 300, 60);
        pEqu->MeasureAtLineHeight(720);
        const RECT rc = Bounds(pEqu);
        // The run is the numerator's height over the tangent: 400 / 1.732 gives 230. The
        // denominator is made just 50 wide so that this run decides the right edge.
        EXPECT_EQ(rc.right, 230 + 20 + 20);
        EXPECT_EQ(rc.left, -(300 + 40));
        EXPECT_EQ(rc.bottom - rc.top, 20 + 400 + 40 + 20 + 300);
        EXPECT_EQ(pEqu->GetBaselineOffset(), 20 + 20 + 300);
    }
}

TEST_F(FractionEquTest, ASlashFractionSetsItsSlotsOnOneLine)
{
    CFractionEqu* pEqu = New(31205);
    SetSlotBox(pEqu, 0, 200, 300, 60);
    SetSlotBox(pEqu, 1, 100, 400, 100);
    pEqu->MeasureAtLineHeight(720);
    const RECT rc = Bounds(pEqu);
    // Ascents 240 and 300, descents 60 and 100; the columns are 200 + 138 and 100 + 173.
    EXPECT_EQ(rc.right - rc.left, 338 + 80 + 273);
    EXPECT_EQ(rc.bottom - rc.top, 300 + 100 + 80);
    EXPECT_EQ(pEqu->GetBaselineOffset(), 140);
    pEqu->PlaceInRect(RECT{0, 0, 691, 480});
    // Both baselines lie 140 above the bottom, at 340, although the slots end at 400 and 440
    // because their descents differ.
    EXPECT_EQ(Bounds(pEqu->GetSlot(0)).bottom - 60, 480 - 140);
    EXPECT_EQ(Bounds(pEqu->GetSlot(1)).bottom - 100, 480 - 140);
    // The 34 matches the numerator's descent run, 60 / 1.732, by which the slot stops short of its
    // column's end.
    EXPECT_EQ(Bounds(pEqu->GetSlot(0)).right, 20 + 338 - 34);
}

TEST_F(FractionEquTest, ASquareRootSizesItsSignIn27thsOfTheLineHeightAndGrowsWithTheSlot)
{
    CFractionEqu* pEqu = New(31207);
    SetSlotBox(pEqu, 0, 500, 600, 100);
    // One unit is 810 / 27 = 30, so the rule takes 1 unit, the sign 11, the tick 3 and the hook 9.
    pEqu->MeasureAtLineHeight(810);
    EXPECT_EQ(pEqu->GetParam(CFractionEqu::kSignRule), 30);
    EXPECT_EQ(pEqu->GetParam(CFractionEqu::kSignWidth), 330);
    EXPECT_EQ(pEqu->GetParam(CFractionEqu::kTickWidth), 90);
    EXPECT_EQ(pEqu->GetParam(CFractionEqu::kHookHeight), 270);

    // A slot of 1350 lifts the hook from 270 to 300, while the widths stay. The left edge is 20 +
    // 330 + 90 + 20 = 460 and the top 20 + 30 + 20 = 70.
    SetSlotBox(pEqu, 0, 500, 1350, 100);
    pEqu->MeasureAtLineHeight(810);
    EXPECT_EQ(pEqu->GetParam(CFractionEqu::kHookHeight), 300);
    const RECT rc = Bounds(pEqu);
    EXPECT_EQ(rc.left, -460);
    EXPECT_EQ(rc.top, -70);
    EXPECT_EQ(rc.right, 540);
    EXPECT_EQ(rc.bottom, 1370);
    EXPECT_EQ(pEqu->GetBaselineOffset(), 120);
    // Placing into the measured size, 1000 by 1440, moves the slot by exactly the extents found
    // left of it and above it.
    pEqu->PlaceInRect(RECT{0, 0, 1000, 1440});
    EXPECT_EQ(Bounds(pEqu->GetSlot(0)).left, 460);
    EXPECT_EQ(Bounds(pEqu->GetSlot(0)).top, 70);
}

TEST_F(FractionEquTest, ATinyFontLeavesTheRadicalWithoutThicknessOrWidth)
{
    CFractionEqu* pEqu = New(31207);
    SetSlotBox(pEqu, 0, 100, 0, 0);
    // 20 / 27 is 0 in whole numbers, so the sign's parts vanish and the left extent is just the
    // two gaps of 20.
    pEqu->MeasureAtLineHeight(20);
    EXPECT_EQ(pEqu->GetParam(CFractionEqu::kSignRule), 0);
    EXPECT_EQ(Bounds(pEqu).left, -40);
}

TEST_F(FractionEquTest, AWideAndTallIndexWidensAndRaisesTheRoot)
{
    CFractionEqu* pEqu = New(31208);
    SetSlotBox(pEqu, 0, 500, 600, 100);
    SetSlotBox(pEqu, 1, 50, 100, 0);
    // The unit is 540 / 27 = 20, which makes sign and tick 280 wide together. The small index fits
    // within that and changes nothing.
    pEqu->MeasureAtLineHeight(540);
    EXPECT_EQ(Bounds(pEqu).left, -(20 + 280 + 20));
    EXPECT_EQ(Bounds(pEqu).top, -(20 + 20 + 20));
    SetSlotBox(pEqu, 1, 300, 600, 0);
    pEqu->MeasureAtLineHeight(540);
    // The large index needs 20 + 110 + 20 + 300 = 450, more than the 320 before; 110 is half the
    // sign's width of 220.
    EXPECT_EQ(Bounds(pEqu).left, -(20 + 110 + 20 + 300));
    // The index stands above the hook, which is 9 units or 180 high. Its top at -220 lies above
    // the -60 that the rule needs, so it sets the extent.
    EXPECT_EQ(Bounds(pEqu).top, 600 - 20 - 20 - 180 - 600);
}

TEST_F(FractionEquTest, TheLongDivisionBowFollowsOneRow)
{
    CFractionEqu* pEqu = New(31209);
    CDrawableObj* pSlot = pEqu->GetSlot(0);
    pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"93\r6"), 4);
    ASSERT_EQ(static_cast<CMulTextObj*>(pSlot)->GetRowCount(), 2);
    // The box is set after the text, so the measurement meets two rows in a known height of 1000.
    SetSlotBox(pEqu, 0, 400, 1000, 100);
    pEqu->MeasureLayout();
    EXPECT_EQ(pEqu->GetParam(CFractionEqu::kSignWidth), 170);
    EXPECT_EQ(Bounds(pEqu).left, -(20 + 10) - 170);
}

TEST_F(FractionEquTest, TheQuotientDivisionIsEnteredAtTheDividendAndLeftAfterTheQuotient)
{
    // Slot order and caret order differ here: the quotient is slot 0, yet entry is at slot 1. From
    // the dividend both directions lead to the quotient, and the quotient ends both.
    CFractionEqu* pEqu = New(31210);
    CDrawableObj* pQuotient = pEqu->GetSlot(0);
    CDrawableObj* pDividend = pEqu->GetSlot(1);
    EXPECT_EQ(pEqu->GetFirstSlot(), pDividend);
    EXPECT_EQ(pEqu->GetNextSlot(pDividend), pQuotient);
    EXPECT_EQ(pEqu->GetNextSlot(pQuotient), nullptr);
    EXPECT_EQ(pEqu->GetPreviousSlot(pDividend), pQuotient);
    EXPECT_EQ(pEqu->GetPreviousSlot(pQuotient), nullptr);

    SetSlotBox(pEqu, 0, 200, 300, 50);
    SetSlotBox(pEqu, 1, 300, 300, 50);
    pEqu->MeasureAtLineHeight(400);
    // The dividend and the bow are wider: left = its left - S - W - G.
    EXPECT_EQ(Bounds(pEqu).left, -(80 + 10 + 20));
    EXPECT_EQ(Bounds(pEqu).right, 320);
    // The rectangle is the measured 430 wide. Both slots end 20 before its right edge, so the
    // shorter quotient is aligned to the right over the dividend.
    pEqu->PlaceInRect(RECT{0, 0, 430, 300 + 20 + 20 + 40 + 20 + 300});
    EXPECT_EQ(Bounds(pQuotient).right, 410);
    EXPECT_EQ(Bounds(pDividend).right, 410);
    EXPECT_EQ(Bounds(pDividend).top, 20 + 300 + 10 + 40);
}

TEST_F(FractionEquTest, FencesAndTheBoxGrowTheSlotByTheirMargins)
{
    // The RECT is used here as four margins and not as a rectangle. The expected descent is the
    // slot's 100 plus the bottom margin, so 20 gives 120 and 50 gives 150.
    static const struct {
        WORD wType;
        RECT rcMargins;   // left, top, right, bottom
        int nDescent;
    } kCases[] = {{31211, {50, 50, 40, 20}, 120}, {31212, {40, 50, 50, 20}, 120}, {31213, {50, 20, 40, 50}, 150},
                  {31214, {40, 20, 50, 50}, 150}, {31215, {30, 50, 30, 50}, 150}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CFractionEqu* pEqu = New(c.wType);
        SetSlotBox(pEqu, 0, 300, 400, 100);
        pEqu->MeasureAtLineHeight(400);
        const RECT rc = Bounds(pEqu);
        EXPECT_EQ(rc.left, -c.rcMargins.left);
        EXPECT_EQ(rc.top, -c.rcMargins.top);
        EXPECT_EQ(rc.right, 300 + c.rcMargins.right);
        EXPECT_EQ(rc.bottom, 400 + c.rcMargins.bottom);
        EXPECT_EQ(pEqu->GetBaselineOffset(), c.nDescent);
        // Placed at the origin, the slot starts at the left margin: for 31211 the whole is 390 by
        // 470, and the slot runs from 50 to a bottom of 450.
        pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
        EXPECT_EQ(Bounds(pEqu->GetSlot(0)).left, c.rcMargins.left);
        EXPECT_EQ(Bounds(pEqu->GetSlot(0)).bottom, rc.bottom - rc.top - c.rcMargins.bottom);
    }
}

TEST_F(FractionEquTest, TheNeighbourQueryAnswersOnlyFormulasOfTheSameSignKind)
{
    CFractionEqu* pRoot = New(31207);
    CFractionEqu* pOther = New(31209);
    CFractionEqu* pRightFence = New(31212);
    auto* pArrow = New<CArrowEqu>(31701);
    RECT rc{1, 1, 1, 1};
    int nGap = 0;
    // Here 1 means no answer and 0 means answered, the reverse of a BOOL. The formula itself,
    // another sign kind, another class and null are all turned down.
    EXPECT_EQ(pRoot->QueryRadicalNeighbour(pRoot, &rc, &nGap), 1);
    EXPECT_EQ(pRoot->QueryRadicalNeighbour(pRightFence, &rc, &nGap), 1);
    EXPECT_EQ(pRoot->QueryRadicalNeighbour(pArrow, &rc, &nGap), 1);
    EXPECT_EQ(pRoot->QueryRadicalNeighbour(nullptr, &rc, &nGap), 1);
    // The bounds are set on the formula being asked, which shows that the rectangle returned is
    // its own and not that of the formula passed in.
    pRoot->SetBounds(5, 6, 7, 8);
    EXPECT_EQ(pRoot->QueryRadicalNeighbour(pOther, &rc, &nGap), 0);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.bottom, 8);
    EXPECT_EQ(nGap, 20);
    // An arrow answers 2, so callers have to compare with 0 and not merely tell two results apart.
    EXPECT_EQ(pArrow->QueryRadicalNeighbour(pRoot, &rc, &nGap), 2);
    EXPECT_EQ(CFractionEqu::SignKindOf(31214), 1);
    EXPECT_EQ(CFractionEqu::SignKindOf(31211), 2);
    EXPECT_EQ(CFractionEqu::SignKindOf(31215), 0);
}

// Draws the member's decorations into a white bitmap at 96 pixels an inch.
class FractionDrawing : public formula_test::CFormulaBitmap {
public:
    using CFormulaBitmap::CFormulaBitmap;
    void Draw(CFractionEqu* pEqu) { pEqu->DrawDecorations(DC(), Mapper(), 0); }
};

TEST_F(FractionEquTest, TheSignsDrawInTheFormulaColourAndAnEmptyBoundsDrawsNothing)
{
    const COLORREF crInk = RGB(200, 0, 0);
    static const WORD kTypes[] = {31201, 31203, 31205, 31207, 31208, 31209, 31210, 31211, 31213, 31215};
    for (WORD wType : kTypes) {
        SCOPED_TRACE(wType);
        CFractionEqu* pEqu = New(wType);
        pEqu->SetColor(crInk);
        for (int i = 0; i < pEqu->GetSlotCount(); ++i)
            SetSlotBox(pEqu, i, 600, 500, 100);
        pEqu->MeasureAtLineHeight(540);
        const RECT rc = Bounds(pEqu);
        // Measuring leaves negative left and top extents for signs; moving the formula to the
        // origin brings its decorations into the bitmap.
        pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
        FractionDrawing drawing(200, 200);
        drawing.Draw(pEqu);
        EXPECT_GT(drawing.CountRed(), 20);

        // Left equals right, so the bounds are empty in spite of their height of 290.
        pEqu->SetBounds(10, 10, 10, 300);
        FractionDrawing empty(200, 200);
        empty.Draw(pEqu);
        EXPECT_EQ(empty.CountRed(), 0);
    }
}

TEST_F(FractionEquTest, TheBoxDrawsItsFourSidesInsideItsBounds)
{
    const COLORREF crInk = RGB(0, 0, 180);
    CFractionEqu* pBox = New(31215);
    pBox->SetColor(crInk);
    SetSlotBox(pBox, 0, 1024, 1024, 0);
    pBox->MeasureAtLineHeight(540);
    // The box's margins are 30 at the sides and 50 above and below, which accounts for the added
    // 60 and 100.
    pBox->PlaceInRect(RECT{0, 0, 1024 + 60, 1024 + 100});
    FractionDrawing drawing(140, 140);
    drawing.Draw(pBox);
    // g = 20 units = 1.9 pixels in; p1 likewise: the middle of each side carries ink.
    EXPECT_EQ(drawing.At(2, 50), crInk);
    EXPECT_EQ(drawing.At(50, 2), crInk);
    EXPECT_EQ(drawing.At(50, 50), RGB(255, 255, 255));
}

} // namespace

namespace {

TEST_F(FractionEquTest, ANewRootTakesItsSizeWhenItFirstTakesTheCaret)
{
    CFractionEqu* pEqu = New(31207);
    ASSERT_NE(pEqu, nullptr);
    // Empty bounds are the precondition: the size found later must then come from the activation.
    const RECT rcCreated = Bounds(pEqu);
    EXPECT_TRUE(::IsRectEmpty(&rcCreated)) << "created, not measured yet";
    // No measuring call is made in this test; taking the caret has to trigger it, or the sign and
    // its rule would have no extent.
    ActivateObject(pEqu, nullptr, TRUE);
    const RECT rc = Bounds(pEqu);
    const RECT rcSlot = Bounds(pEqu->GetSlot(0));
    EXPECT_LT(rc.left, rcSlot.left) << "the sign stands left of the radicand";
    EXPECT_LT(rc.top, rcSlot.top) << "the rule stands over it";
    EXPECT_GT(pEqu->GetParam(CFractionEqu::kSignRule), 0);
}

} // namespace
