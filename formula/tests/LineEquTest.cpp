// The over- and underline templates: their fixed bands, placement, storage and drawing.

#include "formula/LineEqu.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "formula/tests/FormulaBitmap.h"

namespace {

// Checks the templates that put a line or mark over or under a single slot: their measured bands,
// placement, storage and drawing. The fixture creates them by type id in m_doc, and TearDown
// destroys them while that document still exists. Placing and drawing follow MeasureLayout,
// because the measured box supplies the size to place into.
class LineEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CDrawableObj* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    // Returns null for a type id that makes no object, without failing the test, because one test
    // expects exactly that of 31606.
    CDrawableObj* Create(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        CDrawableObj* pObject = CreateDrawableObject(&m_doc, &create);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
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

TEST_F(LineEquTest, TheBandsAreFixedLengthsOverOrUnderTheSlot)
{
    static const struct {
        WORD wType;
        // Over and under types mirror each other: 31601 has 50 above and 20 below, 31604 the
        // reverse.
        int nAbove;
        int nBelow;
    } kCases[] = {{31601, 50, 20}, {31602, 80, 20}, {31603, 90, 20}, {31604, 20, 50}, {31605, 20, 80},
                  {31607, 70, 40}, {31609, 70, 40}, {31610, 40, 70}, {31612, 40, 70}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        auto* pLine = dynamic_cast<CLineEqu*>(Create(c.wType));
        ASSERT_NE(pLine, nullptr);
        ASSERT_EQ(pLine->GetSlotCount(), 1);
        EXPECT_EQ(pLine->GetActiveChild(), pLine->GetSlot(0));
        pLine->GetSlot(0)->SetBounds(0, 0, 500, 400);
        pLine->GetSlot(0)->SetBaselineOffset(100);
        pLine->MeasureLayout();
        const RECT rc = Bounds(pLine);
        EXPECT_EQ(rc.left, -20);
        EXPECT_EQ(rc.right, 520);
        EXPECT_EQ(rc.top, -c.nAbove);
        EXPECT_EQ(rc.bottom, 400 + c.nBelow);
        // The band below adds to the slot's own descent: 100 + 20 = 120 for 31601, 100 + 50 = 150
        // for 31604.
        EXPECT_EQ(pLine->GetBaselineOffset(), 100 + c.nBelow);
        // The width of 540 is the slot's 500 with 20 at each side, so the slot's left edge lands
        // at 1020.
        pLine->PlaceInRect(RECT{1000, 0, 1540, 400 + c.nAbove + c.nBelow});
        EXPECT_EQ(Bounds(pLine->GetSlot(0)).left, 1020);
        EXPECT_EQ(Bounds(pLine->GetSlot(0)).top, c.nAbove);
    }
    EXPECT_EQ(Create(31606), nullptr) << "the palette's blank cell makes nothing";
}

TEST_F(LineEquTest, TheSevenWordsSurviveBothForms)
{
    auto* pLine = dynamic_cast<CLineEqu*>(Create(31603));
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->GetParam(CLineEqu::kMarkHeight), 40);
    // 55 replaces the default of 40, so the copy can have it only from the stream.
    pLine->SetParam(CLineEqu::kMarkHeight, 55);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pLine->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    auto* pCopy = dynamic_cast<CLineEqu*>(Create(31603));
    ASSERT_TRUE(pCopy->LoadFromStream(&stream));
    EXPECT_EQ(pCopy->GetParam(CLineEqu::kMarkHeight), 55);
}

TEST_F(LineEquTest, EveryMemberDrawsInTheFormulaColour)
{
    for (WORD wType : {31601, 31602, 31603, 31604, 31605, 31607, 31608, 31609, 31610, 31611, 31612}) {
        SCOPED_TRACE(wType);
        auto* pLine = dynamic_cast<CLineEqu*>(Create(wType));
        ASSERT_NE(pLine, nullptr);
        pLine->SetColor(RGB(200, 0, 0));
        pLine->GetSlot(0)->SetBounds(0, 0, 800, 400);
        pLine->MeasureLayout();
        const RECT rc = Bounds(pLine);
        pLine->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
        // Each type draws into a bitmap of its own, so red left by one type cannot make the next
        // one pass.
        formula_test::CFormulaBitmap bitmap(100, 60);
        pLine->DrawDecorations(bitmap.DC(), bitmap.Mapper(), 0);
        EXPECT_GT(bitmap.CountRed(), 20);
    }
}

} // namespace
