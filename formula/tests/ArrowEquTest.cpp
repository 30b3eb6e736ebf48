// The labelled arrows: creation with their labels, sizing, placement, storage and drawing.

#include "formula/ArrowEqu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/ParaInfo.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/tests/TextTestSupport.h"
#include "formula/tests/FormulaBitmap.h"

namespace {

// Makes arrows by type id through the document's object factory and lists them for TearDown to
// destroy, so a test never deletes an arrow itself.
class ArrowEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so m_doc still exists while
        // its objects go.
        for (CDrawableObj* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    CArrowEqu* NewArrow(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pArrow = dynamic_cast<CArrowEqu*>(CreateDrawableObject(&m_doc, &create));
        // EXPECT is used since an ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. After a failure the caller gets null and the list stays as it
        // was.
        EXPECT_NE(pArrow, nullptr);
        if (pArrow != nullptr)
            m_arrObjects.push_back(pArrow);
        return pArrow;
    }
    static void SetLabelBox(CArrowEqu* pArrow, int nSlot, int cx, int cy)
    {
        // The box is set by hand, without any text, so the expected sizes rest on fixed numbers
        // and not on font metrics.
        pArrow->GetSlot(nSlot)->SetBounds(0, 0, cx, cy);
    }

    CQLDoc m_doc;
    std::vector<CDrawableObj*> m_arrObjects;
};

TEST(EquationRuleThickness, StepsWithTheLineHeight)
{
    // The pairs stand on both sides of each step: 479 still gives 10 and 480 gives 15. The last
    // step differs, as 4096 keeps the 40 of 2048 and only 4097 gives 50.
    static const struct {
        int nHeight;
        int nThickness;
    } kCases[] = {{0, 10},    {479, 10},   {480, 15},   {719, 15},   {720, 20},   {1023, 20},
                  {1024, 30}, {2047, 30},  {2048, 40},  {4096, 40},  {4097, 50}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nHeight);
        EXPECT_EQ(EquationRuleThickness(c.nHeight), c.nThickness);
    }
}

TEST_F(ArrowEquTest, MembersCreateTheirLabelsScaledAndTheFirstIsActive)
{
    for (WORD wType = 31701; wType <= 31712; ++wType) {
        SCOPED_TRACE(wType);
        CArrowEqu* pArrow = NewArrow(wType);
        ASSERT_NE(pArrow, nullptr);
        EXPECT_EQ(pArrow->GetTypeId(), wType);
        EXPECT_EQ(pArrow->GetSlotCount(), wType >= 31707 ? 2 : 1);
        EXPECT_EQ(pArrow->GetActiveChild(), pArrow->GetSlot(0));
        EXPECT_NE(dynamic_cast<CMulTextObj*>(pArrow->GetSlot(0)), nullptr);
        EXPECT_EQ(pArrow->GetSlot(0)->GetParent(), pArrow);
        EXPECT_EQ(pArrow->GetParam(CArrowEqu::kHeadHalfWidth), wType == 31709 ? 30 : 40);
        EXPECT_EQ(pArrow->GetParam(CArrowEqu::kLabelPercent), 58);
    }
}

TEST_F(ArrowEquTest, TheDoubleLineMeasuresItsLabelsAndTheMarginsAndPlacesThemCentred)
{
    CArrowEqu* pArrow = NewArrow(31707);
    ASSERT_NE(pArrow, nullptr);
    SetLabelBox(pArrow, 0, 300, 800);
    SetLabelBox(pArrow, 1, 200, 800);
    // MeasureWithRule takes the rule thickness as given, so no font decides it. The width is the
    // wider label's 300 plus 480; the height is 1600 for the labels, 20 outside each and 100
    // between them.
    pArrow->MeasureWithRule(20);
    RECT rc{};
    pArrow->GetBounds(&rc);
    EXPECT_EQ(rc.right - rc.left, 780);
    EXPECT_EQ(rc.bottom - rc.top, 1740);
    // The baseline offset counts up from the bottom; 870 is half of 1740, which puts the line
    // midway between two labels of equal height.
    EXPECT_EQ(pArrow->GetBaselineOffset(), 870);

    // The rectangle has just the measured size, 780 by 1740, and starts away from the origin. Its
    // centre is 1000 + 390 = 1390, and each label starts half its own width to the left of that.
    pArrow->PlaceInRect(RECT{1000, 2000, 1780, 3740});
    RECT rcUpper{};
    RECT rcLower{};
    pArrow->GetSlot(0)->GetBounds(&rcUpper);
    pArrow->GetSlot(1)->GetBounds(&rcLower);
    EXPECT_EQ(rcUpper.left, 1390 - 150);
    EXPECT_EQ(rcUpper.top, 2020);
    EXPECT_EQ(rcLower.left, 1390 - 100);
    EXPECT_EQ(rcLower.bottom, 3720);
}

TEST_F(ArrowEquTest, OneLabelMembersPutTheBaselineOnTheArrow)
{
    static const struct {
        WORD wType;
        int nHeight;
        int nDescent;
    } kCases[] = {
        {31701, 400 + 20 + 20 + 20 + 20, 20},           // above: outer margins, gap and rule below the label
        {31704, 400 + 20 + 20 + 20 + 20, 20 + 20 + 400 + 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CArrowEqu* pArrow = NewArrow(c.wType);
        SetLabelBox(pArrow, 0, 300, 400);
        pArrow->MeasureWithRule(20);
        RECT rc{};
        pArrow->GetBounds(&rc);
        EXPECT_EQ(rc.right - rc.left, 300 + 480);
        EXPECT_EQ(rc.bottom - rc.top, c.nHeight);
        EXPECT_EQ(pArrow->GetBaselineOffset(), c.nDescent);
    }
}

TEST_F(ArrowEquTest, AFreshArrowIsItsEmptyLabelAndTheMarginsWide)
{
    CArrowEqu* pArrow = NewArrow(31701);
    // MeasureLayout picks the rule from the largest font height, unlike MeasureWithRule. The label
    // is never filled, yet its width must not be zero, and the arrow adds the same 480 to it as in
    // the fixed sizes above.
    pArrow->MeasureLayout();
    RECT rc{};
    RECT rcLabel{};
    pArrow->GetBounds(&rc);
    pArrow->GetSlot(0)->GetBounds(&rcLabel);
    EXPECT_GT(rcLabel.right - rcLabel.left, 0);
    EXPECT_EQ(rc.right - rc.left, rcLabel.right - rcLabel.left + 480);
    EXPECT_EQ(pArrow->GetParam(CArrowEqu::kRule), EquationRuleThickness(pArrow->GetMaxFontHeight()));
}

TEST_F(ArrowEquTest, BothFormsKeepTheLabelsAndTheParameters)
{
    CArrowEqu* pArrow = NewArrow(31712);
    pArrow->GetSlot(1)->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"折射"), 2);
    pArrow->SetParam(CArrowEqu::kEndMargin, 44);
    pArrow->SetColor(RGB(0, 0, 200));
    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pArrow->Save(ar)); });

    CArrowEqu* pCopy = NewArrow(31712);
    text_test::Load(archive, [&](CArchive& ar) { ASSERT_TRUE(pCopy->Load(ar)); });
    EXPECT_EQ(pCopy->GetParam(CArrowEqu::kEndMargin), 44);
    EXPECT_EQ(pCopy->GetColor(), RGB(0, 0, 200));
    EXPECT_EQ(static_cast<CMulTextObj*>(pCopy->GetSlot(1))->GetLength(), 2);

    CTempMemEasyFile stream;
    ASSERT_TRUE(pArrow->SaveToStream(&stream));
    // Saving leaves the stream at its end, so it is set back to the start before the copy reads
    // it.
    stream.GetMemFile()->SeekToBegin();
    CArrowEqu* pStreamed = NewArrow(31712);
    ASSERT_TRUE(pStreamed->LoadFromStream(&stream));
    EXPECT_EQ(pStreamed->GetParam(CArrowEqu::kEndMargin), 44);
    EXPECT_EQ(static_cast<CMulTextObj*>(pStreamed->GetSlot(1))->GetLength(), 2);

    // A one-label arrow cannot take the two labels' record: the load fails, its slots gone.
    CArrowEqu* pSmall = NewArrow(31701);
    BOOL bLoaded = TRUE;
    text_test::Load(archive, [&](CArchive& ar) { bLoaded = pSmall->Load(ar); });
    EXPECT_FALSE(bLoaded);
    EXPECT_EQ(pSmall->GetSlotCount(), 0);
}

TEST_F(ArrowEquTest, ARightArrowDrawsItsShaftAndHeadInTheFormulaColour)
{
    CArrowEqu* pArrow = NewArrow(31701);
    SetLabelBox(pArrow, 0, 300, 400);
    pArrow->MeasureWithRule(20);
    // The size is what this label and rule measure to: 300 + 480 wide and 400 + 80 high. At 96
    // pixels to 1024 units that is about 73 by 45 pixels, which fits the bitmap.
    pArrow->PlaceInRect(RECT{0, 0, 780, 480});
    pArrow->SetColor(RGB(255, 0, 0));
    // At 100 %: 1024 units are 96 pixels.
    formula_test::CFormulaBitmap bitmap(100, 60);
    CUnitMapper& mapper = *bitmap.Mapper();
    pArrow->DrawDecorations(bitmap.DC(), &mapper, 0);
    // The shaft lies the outer margin and the rule above the bottom; the head tips at the end
    // margin.
    const int y = mapper.LogicalToDeviceLength(480, 2) - mapper.LogicalToDeviceLength(20, 2) -
                  mapper.LogicalToDeviceLength(20, 2);
    // 480 units are 45 pixels and 20 units 1.875, so y is near 41. The pixel six rows higher has
    // to be white, which shows that the shaft is a thin line and not a filled area.
    EXPECT_EQ(bitmap.At(30, y), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.At(30, y - 6), RGB(255, 255, 255));
    // The tip lies near pixel 69, from 73.1 less 3.75; three pixels to each side leave room for
    // rounding.
    const int xTip = mapper.LogicalToDeviceLength(780, 1) - mapper.LogicalToDeviceLength(40, 1);
    EXPECT_EQ(bitmap.At(xTip - 3, y), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.At(xTip + 3, y), RGB(255, 255, 255));
}

} // namespace

namespace {

class EquationInTextTest : public ArrowEquTest {
protected:
    // A slot that holds the arrow after one character.
    CMulTextObj* NewHostWith(CArrowEqu* pArrow)
    {
        auto* pHost = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc));
        // The host goes to the front, so TearDown destroys it before the objects already listed.
        m_arrObjects.insert(m_arrObjects.begin(), pHost);
        pHost->SendObjectMessage(kMsgTypeChar, u'x', 0);
        // The host takes the arrow over, so it leaves the list and is not destroyed twice. It has
        // to be in the list: erasing the end iterator is undefined.
        m_arrObjects.erase(std::find(m_arrObjects.begin(), m_arrObjects.end(), pArrow));
        // The caret stands after the typed character, so the arrow gets index 1 and the text
        // length becomes 2.
        pHost->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pArrow));
        return pHost;
    }
};

TEST_F(EquationInTextTest, AFormulaIsNamedByItsId)
{
    CArrowEqu* pArrow = NewArrow(31701);
    pArrow->SetObjectIdDirect(12);
    CString strName;
    pArrow->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"公式 12"));
    EXPECT_EQ(pArrow->GetCursorForPoint(POINT{0, 0}), 24);
}

TEST_F(EquationInTextTest, TheCaretLeavesThroughTheSlotsAndThenTheText)
{
    CArrowEqu* pArrow = NewArrow(31707);
    CMulTextObj* pHost = NewHostWith(pArrow);
    ASSERT_EQ(pHost->GetLength(), 2);
    ASSERT_EQ(pArrow->GetParent(), pHost);
    CDrawableObj* pUpper = pArrow->GetSlot(0);
    CDrawableObj* pLower = pArrow->GetSlot(1);
    EXPECT_EQ(static_cast<CMulTextObj*>(pUpper)->GetNextSlot(), pLower);
    EXPECT_EQ(static_cast<CMulTextObj*>(pLower)->GetPreviousSlot(), pUpper);

    // Right out of the upper label enters the lower one; out of the lower one the text takes
    // the caret after the formula.
    pArrow->SendObjectMessage(kMsgCaretAfterObject, 0, reinterpret_cast<LPARAM>(pUpper));
    EXPECT_EQ(pArrow->GetActiveChild(), pLower);
    pArrow->SendObjectMessage(kMsgCaretAfterObject, 0, reinterpret_cast<LPARAM>(pLower));
    EXPECT_EQ(pArrow->GetActiveChild(), nullptr);
    // Index 0 is the character and index 1 the formula, so caret position 1 is before the formula
    // and 2 after it.
    EXPECT_EQ(pHost->GetCaretPosition(), 2);

    // Left out of the upper label puts it before the formula.
    pArrow->SendObjectMessage(kMsgCaretBeforeObject, 0, reinterpret_cast<LPARAM>(pUpper));
    EXPECT_EQ(pHost->GetCaretPosition(), 1);

    // A stranger moving forward is ignored.
    pArrow->SetActiveChild(pUpper);
    EXPECT_EQ(pArrow->SendObjectMessage(kMsgCaretAfterObject, 0, reinterpret_cast<LPARAM>(pHost)), 0);
    EXPECT_EQ(pArrow->GetActiveChild(), pUpper);
}

TEST_F(EquationInTextTest, TheHostStoresTheFormulaInlineAndReadsItBack)
{
    CArrowEqu* pArrow = NewArrow(31704);
    pArrow->GetSlot(0)->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"三棱镜"), 3);
    CMulTextObj* pHost = NewHostWith(pArrow);
    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pHost->Save(ar)); });
    auto* pCopy = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc));
    m_arrObjects.insert(m_arrObjects.begin(), pCopy);
    text_test::Load(archive, [&](CArchive& ar) { ASSERT_TRUE(pCopy->Load(ar)); });
    // The formula is found at index 1, behind the character. It belongs to the copied text and so
    // is not added to the list.
    auto* pRead = dynamic_cast<CArrowEqu*>(pCopy->GetObjectAt(1));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetTypeId(), 31704);
    EXPECT_EQ(static_cast<CMulTextObj*>(pRead->GetSlot(0))->GetLength(), 3);
    EXPECT_GT(pCopy->GetMaxFontSize(), 0);
}

TEST_F(EquationInTextTest, AFormulaFarTallerThanAnyRowGivesTheRowTheLargestHeight)
{
    CArrowEqu* pArrow = NewArrow(31701);
    CMulTextObj* pHost = NewHostWith(pArrow);
    // Each margin fits an int but together they are 3000000000, above INT_MAX at 2147483647. The
    // row height must stop at that limit and the ascent must not wrap to a negative value.
    pArrow->SetParam(CArrowEqu::kOuterMargin, 1500000000);
    pArrow->SetParam(CArrowEqu::kGap, 1500000000);
    pArrow->MeasureLayout();
    // The arrow was measured directly and not through its host, so the row is marked dirty by hand
    // before the relayout.
    pHost->GetRow(0)->Set(ROW_DIRTY);
    pHost->Relayout(0);
    ASSERT_EQ(pHost->GetRowCount(), 1);
    EXPECT_EQ(pHost->GetRow(0)->m_nHeight, INT_MAX);
    EXPECT_GE(pHost->GetRow(0)->m_nAscent, 0);
}


TEST_F(EquationInTextTest, AnArrowOnABaselineRowSitsOnTheMathAxisOfTheTextBeforeIt)
{
    CArrowEqu* pArrow = NewArrow(31701);
    CMulTextObj* pHost = NewHostWith(pArrow);
    pHost->SetBounds(1000, 2000, 1000, 2000);
    pHost->GetRow(0)->Set(ROW_DIRTY);
    pHost->Relayout(0);
    pHost->RecalcLayout();
    CFontInfo* pFont = pHost->GetFontAt(0);
    ASSERT_NE(pFont, nullptr);
    pFont->Realize();
    const int h = pFont->GetLineHeight();
    const int a = pFont->GetAscent();
    const RECT& rcArrow = pArrow->GetBoundsRect();
    const RECT& rcHost = pHost->GetBoundsRect();
    const CTextEditRow* pRow = pHost->GetRow(0);
    const int nBaseline = rcHost.top + pRow->m_nAscent;
    // This is the top the arrow would have with its own baseline on the row's. With h 100 and
    // ascent 80 the expected shift is 10 + 50 - 80 = -20, so the arrow would stand 20 units
    // higher.
    const int nPlainTop = nBaseline - (rcArrow.bottom - rcArrow.top - pArrow->GetBaselineOffset());
    EXPECT_EQ(rcArrow.top - nPlainTop, h / 10 + h / 2 - a);
    // A shift of zero would let the check above hold without any move to the axis.
    EXPECT_NE(h / 10 + h / 2 - a, 0);
    // The row's ascent counts the arrow where it now stands, but for the unit the two halves of an
    // odd line height round apart.
    EXPECT_GE(pRow->m_nAscent + 1, rcHost.top + pRow->m_nAscent - rcArrow.top);
}


// Keys in a label: Left and Right leave through the formula into the text around it, and
// Right before a formula enters it; a word move never leaves the label.
TEST_F(EquationInTextTest, ArrowKeysLeaveALabelThroughItsFormulaAndEnterAFormulaFromTheText)
{
    // The third argument of OnKeyDown carries the modifier keys: 8 is Ctrl here, and 4 is Shift in
    // the test after this one.
    constexpr LPARAM kCtrl = 8;
    CArrowEqu* pArrow = NewArrow(31701);
    auto* pLabel = static_cast<CMulTextObj*>(pArrow->GetSlot(0));
    pLabel->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"ab"), 2);
    CMulTextObj* pHost = NewHostWith(pArrow);
    ASSERT_EQ(pLabel->GetCaretPosition(), 2);

    pLabel->OnKeyDown(VK_RIGHT, 1, kCtrl);
    EXPECT_EQ(pArrow->GetActiveChild(), pLabel) << "Ctrl+Right stays in the label";
    EXPECT_EQ(pLabel->GetCaretPosition(), 2);
    pLabel->OnKeyDown(VK_LEFT, 1, 0);
    EXPECT_EQ(pLabel->GetCaretPosition(), 1) << "the caret may stand at the label's end and step back";
    pLabel->OnKeyDown(VK_RIGHT, 1, 0);
    EXPECT_EQ(pLabel->GetCaretPosition(), 2);
    pLabel->OnKeyDown(VK_RIGHT, 1, 0);
    EXPECT_EQ(pArrow->GetActiveChild(), nullptr) << "Right at the end leaves the formula";
    EXPECT_EQ(pHost->GetCaretPosition(), 2);

    pHost->GetTextState()->SetCaretIndex(1);
    pHost->OnKeyDown(VK_RIGHT, 1, 0);
    EXPECT_EQ(pHost->GetActiveChild(), pArrow) << "Right before the formula enters it";
    EXPECT_EQ(pArrow->GetActiveChild(), pLabel);
    EXPECT_EQ(pLabel->GetCaretPosition(), 0);
    pLabel->OnKeyDown(VK_LEFT, 1, 0);
    EXPECT_EQ(pArrow->GetActiveChild(), nullptr) << "Left at the start leaves it";
    EXPECT_EQ(pHost->GetCaretPosition(), 1);

    // Only the second Ctrl+Left tests the stop: the first takes the caret from 1 to 0, and the
    // next must not carry it out of the label.
    pLabel->GetTextState()->SetCaretIndex(1);
    pLabel->OnKeyDown(VK_LEFT, 1, kCtrl);
    pLabel->OnKeyDown(VK_LEFT, 1, kCtrl);
    EXPECT_EQ(pLabel->GetCaretPosition(), 0) << "Ctrl+Left stops at the start";
}


TEST_F(EquationInTextTest, UpAndDownMoveBetweenTheLabelsAndShiftExtendsInstead)
{
    constexpr LPARAM kShift = 4;
    CArrowEqu* pArrow = NewArrow(31707);
    auto* pUpper = static_cast<CMulTextObj*>(pArrow->GetSlot(0));
    auto* pLower = static_cast<CMulTextObj*>(pArrow->GetSlot(1));
    pUpper->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"up"), 2);
    NewHostWith(pArrow);
    pUpper->OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(pArrow->GetActiveChild(), pLower);
    pLower->OnKeyDown(VK_UP, 1, 0);
    EXPECT_EQ(pArrow->GetActiveChild(), pUpper);
    EXPECT_EQ(pUpper->GetCaretPosition(), 2) << "entered from below, the caret stands at the end";
    // With the caret at 1, Shift+Up selects back to the start, one character from 0, and the
    // active label stays the same.
    pUpper->GetTextState()->SetCaretIndex(1);
    pUpper->OnKeyDown(VK_UP, 1, kShift);
    EXPECT_EQ(pArrow->GetActiveChild(), pUpper);
    // Neither start value matches the expected result, so a call that leaves them untouched fails.
    int nStart = -1;
    int nCount = 0;
    EXPECT_TRUE(pUpper->GetTextState()->GetSelection(&nStart, &nCount));
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nCount, 1);
}

} // namespace
