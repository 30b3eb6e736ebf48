// The bracket family: slots, parameters, glyph and tall sizing, margins, the bra-ket fence's
// common line, storage and drawing.

#include "formula/BracketEqu.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"
#include "formula/tests/FormulaBitmap.h"

namespace {

// The objects that New returns are destroyed in TearDown, while m_doc still exists, so a test
// never deletes them.
class BracketEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CDrawableObj* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    CBracketEqu* New(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<CBracketEqu*>(CreateDrawableObject(&m_doc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    // A slot of one row (or two), then given the box.
    static void SetSlot(CBracketEqu* pEqu, int nSlot, int cx, int cy, int nDescent, bool bTwoRows = false)
    {
        CDrawableObj* pSlot = pEqu->GetSlot(nSlot);
        // The carriage return starts a second row. The text goes in first, since the row count
        // comes from it, and the box then replaces the size that the text gave the slot.
        pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(bTwoRows ? u"x\ry" : u"x"), bTwoRows ? 3 : 1);
        ASSERT_EQ(static_cast<CMulTextObj*>(pSlot)->GetRowCount(), bTwoRows ? 2 : 1);
        pSlot->SetBounds(0, 0, cx, cy);
        // The baseline offset counts from the bottom, so the slot's ascent is cy - nDescent.
        pSlot->SetBaselineOffset(nDescent);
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

TEST_F(BracketEquTest, MembersCreateTheirSlotsAndStoreTheirWords)
{
    static const struct {
        WORD wType;
        int nSlots;
        int nParams;
        int nFenceWidth;
        int nArm;
        int nPad;
    } kCases[] = {{31101, 1, 7, 50, 40, 0}, {31103, 1, 9, 50, 40, 0}, {31104, 1, 7, 40, 60, 0}, {31121, 1, 9, 40, 40, 0},
                  {31122, 1, 9, 40, 40, 20}, {31131, 2, 7, 40, 40, 0}, {31132, 1, 7, 20, 40, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CBracketEqu* pEqu = New(c.wType);
        ASSERT_NE(pEqu, nullptr);
        EXPECT_EQ(pEqu->GetSlotCount(), c.nSlots);
        EXPECT_EQ(pEqu->GetActiveChild(), pEqu->GetSlot(0));
        EXPECT_EQ(pEqu->GetParamCount(), c.nParams);
        EXPECT_EQ(pEqu->GetParam(CBracketEqu::kFenceWidth), c.nFenceWidth);
        EXPECT_EQ(pEqu->GetParam(CBracketEqu::kArmLength), c.nArm);
        EXPECT_EQ(pEqu->GetParam(CBracketEqu::kPadInner), c.nPad);
        // Changing the last parameter shows that the stored record reaches the last of its 7 or 9
        // words.
        pEqu->SetParam(c.nParams - 1, 55);
        CTempMemEasyFile stream;
        ASSERT_TRUE(pEqu->SaveToStream(&stream));
        stream.GetMemFile()->SeekToBegin();
        CBracketEqu* pCopy = New(c.wType);
        ASSERT_TRUE(pCopy->LoadFromStream(&stream));
        EXPECT_EQ(pCopy->GetParam(c.nParams - 1), 55);
    }
}

TEST_F(BracketEquTest, GlyphFencesFollowTheContentAndTallOnesTheThickness)
{
    static const struct {
        WORD wType;
        int nHeight;
        bool bTwoRows;
        int nLineHeight;
        int T, G, W;
    } kCases[] = {
        {31101, 360, false, 400, 0, 25, 93},    // one row 360 high: the glyph
        {31101, 300, false, 400, 0, 21, 77},
        {31101, 361, false, 1024, 30, 25, 190}, // taller: the stacked fence
        {31101, 300, true, 1024, 30, 25, 190},  // a second row
        {31103, 300, false, 400, 0, 37, 69},    // curly braces on a row 300 high
        {31103, 400, false, 400, 10, 2, 100},
        {31102, 300, false, 400, 10, 8, 63},    // square brackets are never a glyph
        {31105, 300, false, 400, 10, 20, 40},   // bars keep their stored gap and width
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.wType << " " << c.nHeight);
        CBracketEqu* pEqu = New(c.wType);
        SetSlot(pEqu, 0, 500, c.nHeight, 80, c.bTwoRows);
        // A glyph fence shows as a rule of 0. For 31101 that takes a single row of at most 360; at
        // 361, or with two rows, the rule is no longer 0 but 30 at the line height of 1024.
        pEqu->MeasureAtLineHeight(c.nLineHeight);
        EXPECT_EQ(pEqu->GetParam(CBracketEqu::kRule), c.T);
        EXPECT_EQ(pEqu->GetParam(CBracketEqu::kGap), c.G);
        EXPECT_EQ(pEqu->GetParam(CBracketEqu::kFenceWidth), c.W);
        const RECT rc = Bounds(pEqu);
        // The slot keeps its left edge at 0, so the fence side reaches into negative x: 0 + 25 +
        // 93 gives -118 for the first case and 30 + 25 + 190 gives -245 for the third.
        EXPECT_EQ(rc.left, -(c.T + c.G + c.W));
        EXPECT_EQ(rc.bottom - rc.top, c.nHeight + 2 * c.T);
        EXPECT_EQ(pEqu->GetBaselineOffset(), 80 + c.T);
    }
}

TEST_F(BracketEquTest, SidesWithoutAFenceOrReversedTakeTheGapOrTheWidthAlone)
{
    // A full side of 70 is a rule of 10, a gap of 20 and a width of 40. The other sides take just
    // the 40 or just the 20, and 31132 also has no vertical margin.
    static const struct {
        WORD wType;
        int nLeft;
        int nRight;
        int nVertical;
    } kCases[] = {{31107, 70, 70, 10}, {31109, 70, 40, 10}, {31111, 40, 40, 10}, {31119, 70, 20, 10},
                  {31126, 20, 70, 10}, {31132, 20, 20, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CBracketEqu* pEqu = New(c.wType);
        SetSlot(pEqu, 0, 500, 400, 100);
        pEqu->MeasureAtLineHeight(400);
        const RECT rc = Bounds(pEqu);
        EXPECT_EQ(rc.left, -c.nLeft);
        EXPECT_EQ(rc.right, 500 + c.nRight);
        EXPECT_EQ(rc.top, -c.nVertical);
        // In a rectangle at the origin the slot's left edge equals the left margin, so the
        // negative bounds measured before no longer play a part.
        pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
        EXPECT_EQ(Bounds(pEqu->GetSlot(0)).left, c.nLeft);
        EXPECT_EQ(Bounds(pEqu->GetSlot(0)).right, 500 + c.nLeft);
    }
}

TEST_F(BracketEquTest, ThePaddedRightBraceMeasuresAsAGlyphButIsTooTallToDrawOne)
{
    CBracketEqu* pEqu = New(31122);
    SetSlot(pEqu, 0, 300, 300, 50);
    pEqu->MeasureAtLineHeight(400);
    EXPECT_EQ(pEqu->GetParam(CBracketEqu::kRule), 0);
    const RECT rc = Bounds(pEqu);
    EXPECT_EQ(rc.bottom - rc.top, 380);
    // The glyph limit of 360 is checked here against the whole height: the slot is 300 high and
    // measures without a rule, but the formula comes to 380.
    EXPECT_FALSE(CBracketEqu::IsGlyphSized(pEqu->GetSlot(0), rc.bottom - rc.top));
    EXPECT_TRUE(CBracketEqu::IsGlyphSized(pEqu->GetSlot(0), 360));
}

TEST_F(BracketEquTest, TheBraKetFenceSetsBothSlotsOnOneLine)
{
    CBracketEqu* pEqu = New(31131);
    SetSlot(pEqu, 0, 300, 900, 300);   // ascent 600
    SetSlot(pEqu, 1, 200, 300, 100);   // ascent 200
    // The second slot is moved so that its baseline is at 700 while the first has 600; measuring
    // has to ignore where the slots stood.
    pEqu->GetSlot(1)->SetBounds(0, 500, 200, 800);
    pEqu->MeasureAtLineHeight(400);
    const RECT rc = Bounds(pEqu);
    // The tallest ascent, 600, and the deepest descent, 300, both come from slot 0; 10 is added
    // above and below, which makes 920 and a baseline offset of 310.
    EXPECT_EQ(rc.bottom - rc.top, 600 + 300 + 2 * 10);
    EXPECT_EQ(rc.right - rc.left, 70 + 300 + 3 * 40 + 2 * 10 + 20 + 200);
    EXPECT_EQ(pEqu->GetBaselineOffset(), 310);
    pEqu->PlaceInRect(RECT{1000, 0, 1000 + rc.right - rc.left, rc.bottom - rc.top});
    const RECT rc0 = Bounds(pEqu->GetSlot(0));
    const RECT rc1 = Bounds(pEqu->GetSlot(1));
    // Bottom less descent is the baseline: 910 - 300 = 610 for slot 0, so slot 1 has to end at
    // 710.
    EXPECT_EQ(rc0.bottom - 300, rc1.bottom - 100);
    EXPECT_EQ(rc0.bottom, 920 - 10);
    EXPECT_EQ(rc0.left, 1070);
    EXPECT_EQ(rc1.right, 1000 + rc.right - rc.left - 70);
}

// Draws into a white bitmap at 96 pixels an inch and counts the pixels of a red ink.
int RedPixelsOf(CBracketEqu* pEqu, int cx, int cy)
{
    formula_test::CFormulaBitmap bitmap(cx, cy);
    // Only the decorations are drawn, so the count covers the fence and not the slot's text.
    pEqu->DrawDecorations(bitmap.DC(), bitmap.Mapper(), 0);
    return bitmap.CountRed();
}

TEST_F(BracketEquTest, FencesDrawInTheFormulaColourAndTheWrapperDrawsNothing)
{
    // 31101 and 31103 come in both sizes, since 300 is drawn as a glyph and 1200 as a stacked
    // fence.
    static const struct {
        WORD wType;
        int nHeight;
        bool bInk;
    } kCases[] = {{31101, 300, true}, {31101, 1200, true}, {31102, 600, true}, {31103, 300, true},
                  {31103, 1200, true}, {31104, 600, true}, {31106, 600, true}, {31113, 1200, true},
                  {31131, 600, true}, {31132, 600, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.wType << " " << c.nHeight);
        CBracketEqu* pEqu = New(c.wType);
        pEqu->SetColor(RGB(200, 0, 0));
        for (int i = 0; i < pEqu->GetSlotCount(); ++i)
            SetSlot(pEqu, i, 600, c.nHeight, 100);
        pEqu->MeasureAtLineHeight(720);
        const RECT rc = Bounds(pEqu);
        pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
        const int nInk = RedPixelsOf(pEqu, 200, 200);
        // A few stray pixels do not count as a fence, hence more than 20, while the wrapper 31132
        // must leave the bitmap without a single one.
        if (c.bInk)
            EXPECT_GT(nInk, 20);
        else
            EXPECT_EQ(nInk, 0);
    }
}

} // namespace
