// The n-ary operator family: stored forms, the sign's middle on the text's middle, and the
// limits centred on the sign or in a script column at its right.

#include "formula/MultipleEqu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/FontInfo.h"

namespace {

// New lists each object it makes in m_arrObjects for TearDown to destroy. The layout tests set
// slot boxes and the sign's size by hand, so their expected coordinates are plain sums that depend
// on no font.
class MultipleEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the formulas go while
        // m_doc, which they were created with, still exists.
        for (CEquation* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    CMultipleEqu* New(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<CMultipleEqu*>(CreateDrawableObject(&m_doc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    // A slot's baseline lies nDescent above the bottom of its box: bottom 700 with descent 50 puts
    // it at 650.
    static void SetSlotBox(CEquation* pEqu, int nSlot, RECT rc, int nDescent = 0)
    {
        pEqu->GetSlot(nSlot)->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pEqu->GetSlot(nSlot)->SetBaselineOffset(nDescent);
    }
    static RECT Bounds(CDrawableObj* pObject)
    {
        RECT rc{};
        pObject->GetBounds(&rc);
        return rc;
    }
    static void SetSign(COperatorEqu* pEqu, int nHeight, int nDrop, int nWidth)
    {
        pEqu->SetParam(COperatorEqu::kSignHeight, nHeight);
        pEqu->SetParam(COperatorEqu::kSignDrop, nDrop);
        pEqu->SetParam(COperatorEqu::kSignWidth, nWidth);
    }

    CQLDoc m_doc;
    std::vector<CEquation*> m_arrObjects;
};

TEST_F(MultipleEquTest, MembersCarryTheirSignSlotsAndRecordLength)
{
    static const struct {
        WORD wType;
        int nSlots;
        CMultipleEqu::Arrangement arrangement;
        // Bytes the class stores beyond the CEquation part: 44 with a single slot, 48 for the
        // members with limits.
        ULONGLONG nTail;
    } kCases[] = {
        {31901, 1, CMultipleEqu::Arrangement::NoLimits, 44},    {31903, 3, CMultipleEqu::Arrangement::CentredBoth, 48},
        {31909, 2, CMultipleEqu::Arrangement::ScriptLower, 48}, {31915, 3, CMultipleEqu::Arrangement::ScriptBoth, 48},
        {31916, 1, CMultipleEqu::Arrangement::NoLimits, 44},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CMultipleEqu* pEqu = New(c.wType);
        ASSERT_NE(pEqu, nullptr);
        EXPECT_EQ(pEqu->GetSlotCount(), c.nSlots);
        EXPECT_EQ(pEqu->GetArrangement(), c.arrangement);
        // The same object is stored twice, by its own Save and by the base's through a qualified
        // call that bypasses the override. The formula part cancels out in the difference and the
        // tail remains.
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        (void)pEqu->Save(ar);
        ar.Close();
        CMemFile formula;
        CArchive arFormula(&formula, CArchive::store);
        (void)pEqu->CEquation::Save(arFormula);
        arFormula.Close();
        EXPECT_EQ(file.GetLength() - formula.GetLength(), c.nTail);
        CTempMemEasyFile whole, bare;
        (void)pEqu->SaveToStream(&whole);
        (void)pEqu->CEquation::SaveToStream(&bare);
        EXPECT_EQ(whole.GetMemFile()->GetLength() - bare.GetMemFile()->GetLength(), c.nTail);
    }
}

TEST_F(MultipleEquTest, TheSignsMiddleLiesOnTheMiddleOfTheTextFont)
{
    CMultipleEqu* pEqu = New(31901);
    CFontInfo font(*m_doc.GetDefaultFont(2));
    font.SetSize(400, 0);
    ASSERT_EQ(pEqu->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
    ASSERT_TRUE(font.Realize());
    const int Sh = pEqu->GetParam(COperatorEqu::kSignHeight);
    // The sign ends kSignDrop below the baseline, so its middle is drop - Sh / 2 below it. The
    // text's middle is descent - 200 below it, 200 being half of the size 400. Equating the two
    // gives the drop: a sign of 600 and a descent of 80 would need 300 + 80 - 200 = 180.
    EXPECT_EQ(pEqu->GetParam(COperatorEqu::kSignDrop), std::abs(Sh / 2) + font.GetDescent() - 200);
    EXPECT_EQ(pEqu->GetSignFont()->GetHeight(), 600);
    EXPECT_EQ(CString(pEqu->GetSignFont()->GetFaceName()), CString(u"TVL Math"));
}

TEST_F(MultipleEquTest, LimitsCentreOnTheWidestAndScriptsShareAColumn)
{
    // Sign 300 high, 80 below the baseline, 100 wide; operand (1000, 500, 1200, 700) of descent 50.
    CMultipleEqu* pEqu = New(31903);
    SetSign(pEqu, 300, 80, 100);
    SetSlotBox(pEqu, 0, RECT{1000, 500, 1200, 700}, 50);
    SetSlotBox(pEqu, 1, RECT{0, 0, 80, 60});
    SetSlotBox(pEqu, 2, RECT{0, 0, 240, 60});
    pEqu->MeasureLayout();
    RECT rc = Bounds(pEqu);
    // The operand stays where it is and the formula grows leftwards: gap 20, column 240 (the
    // largest of 100, 80 and 240), margin 20, so 1000 - 280 = 720.
    EXPECT_EQ(rc.left, 1000 - 20 - 20 - 240) << "the upper limit wider than sign and lower limit sets the column";
    // Placed at its measured size, the formula has only the margin before the widest limit: the
    // upper one spans 20 to 260 and the lower, 80 wide, is centred on the same 140.
    pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    const RECT rcLower = Bounds(pEqu->GetSlot(1)), rcUpper = Bounds(pEqu->GetSlot(2));
    EXPECT_EQ((rcLower.left + rcLower.right) / 2, (rcUpper.left + rcUpper.right) / 2);
    EXPECT_EQ(rcUpper.left, 20);

    // An intersection with a subscript is wider than the product by its operand gap.
    auto widthOf = [&](WORD wType) {
        CMultipleEqu* pScript = New(wType);
        SetSign(pScript, 300, 80, 100);
        SetSlotBox(pScript, 0, RECT{1000, 500, 1200, 700}, 50);
        SetSlotBox(pScript, 1, RECT{0, 0, 70, 60});
        pScript->MeasureLayout();
        const RECT rcScript = Bounds(pScript);
        return rcScript.right - rcScript.left;
    };
    EXPECT_EQ(widthOf(31914) - widthOf(31904), 20);

    // The subscript reaching below the operand sets the bottom where the placement puts it.
    CMultipleEqu* pLow = New(31904);
    SetSign(pLow, 300, 80, 100);
    SetSlotBox(pLow, 0, RECT{1000, 500, 1200, 700}, 50);
    SetSlotBox(pLow, 1, RECT{0, 0, 70, 200});
    pLow->MeasureLayout();
    // The operand's baseline is 650 and the sign ends at 730; the script starts 120 higher at 610,
    // ends at 810 and adds a margin of 10. The result 820 lies below the operand's 700.
    EXPECT_EQ(Bounds(pLow).bottom, 650 + 80 - 20 - 100 + 200 + 10);
}

} // namespace
