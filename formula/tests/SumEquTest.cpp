// The sum family: stored forms, the sign metrics of the symbol face with their derived gaps,
// and the limits centred on the sign or at its right.

#include "formula/SumEqu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/FontInfo.h"

namespace {

// Builds sums through the object factory on one document. The layout test replaces measured sizes
// with round numbers, so its expected coordinates can be worked out by hand.
class SumEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the objects go while m_doc
        // still exists.
        for (CEquation* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    CSumEqu* New(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<CSumEqu*>(CreateDrawableObject(&m_doc, &create));
        // An ASSERT cannot be used in a function that returns a value, so a failed creation is
        // recorded and null is returned to the caller.
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    static void SetSlotBox(CEquation* pEqu, int nSlot, RECT rc, int nDescent = 0)
    {
        // nDescent is the distance from the slot's bottom up to its baseline: a bottom of 700 with
        // 50 puts the baseline at 650.
        pEqu->GetSlot(nSlot)->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pEqu->GetSlot(nSlot)->SetBaselineOffset(nDescent);
    }
    static RECT Bounds(CDrawableObj* pObject)
    {
        RECT rc{};
        pObject->GetBounds(&rc);
        return rc;
    }
    static void SetSign(CSumEqu* pEqu, int nHeight, int nDrop, int nWidth, int nLimitGap)
    {
        // Writes the sign's metrics directly, so the layout that follows depends on these values
        // and not on a font. A negative nLimitGap lets the limits reach into the sign's height.
        pEqu->SetParam(COperatorEqu::kSignHeight, nHeight);
        pEqu->SetParam(COperatorEqu::kSignDrop, nDrop);
        pEqu->SetParam(COperatorEqu::kSignWidth, nWidth);
        pEqu->SetParam(COperatorEqu::kLimitGap, nLimitGap);
    }

    CQLDoc m_doc;
    std::vector<CEquation*> m_arrObjects;
};

TEST_F(SumEquTest, MembersStoreElevenOrTwelveValuesAndFiveNeverItsLimitScale)
{
    // nTail is the byte count behind the formula's own part, at four bytes a value: 44 is eleven
    // values, 48 is twelve.
    static const struct {
        WORD wType;
        int nSlots;
        ULONGLONG nTail;
    } kCases[] = {{31401, 1, 44}, {31402, 2, 48}, {31403, 3, 48}, {31404, 2, 48}, {31405, 3, 44}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CSumEqu* pEqu = New(c.wType);
        ASSERT_NE(pEqu, nullptr);
        EXPECT_EQ(pEqu->GetSlotCount(), c.nSlots);
        CTempMemEasyFile whole, formula;
        ASSERT_TRUE(pEqu->SaveToStream(&whole));
        // The qualified call runs the base class's version, so the difference in length is what
        // the sum adds.
        ASSERT_TRUE(pEqu->CEquation::SaveToStream(&formula));
        EXPECT_EQ(whole.GetMemFile()->GetLength() - formula.GetMemFile()->GetLength(), c.nTail);
    }
    CSumEqu* pEqu = New(31405);
    pEqu->SetParam(COperatorEqu::kLimitScale, 75);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(pEqu->Save(ar));
        // Closing flushes the archive's buffer into the file, which has to happen before the file
        // is rewound and read.
        ar.Close();
    }
    file.SeekToBegin();
    CSumEqu* pCopy = New(31405);
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(pCopy->Load(ar));
    // 75 was set before saving, so reading 58 shows that the stream did not carry the scale.
    EXPECT_EQ(pCopy->GetParam(COperatorEqu::kLimitScale), 58);
}

TEST_F(SumEquTest, TheSignDropsFortySevenNinetiethsOfItsExtraHeightAndTheGapsFollowItsFont)
{
    for (WORD wType : {31401, 31402, 31403, 31404}) {
        SCOPED_TRACE(wType);
        CSumEqu* pEqu = New(wType);
        CFontInfo font(*m_doc.GetDefaultFont(0));
        font.SetSize(240, 0);
        ASSERT_EQ(pEqu->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
        CFontInfo sign(*pEqu->GetSignFont());
        EXPECT_EQ(CString(sign.GetFaceName()), CString(u"Symbol"));
        // The sign's font is half as large again as the text: 240 * 3 / 2 = 360.
        EXPECT_EQ(sign.GetHeight(), 360);
        ASSERT_TRUE(sign.Realize());
        const int Sh = sign.GetLineHeight();
        EXPECT_EQ(pEqu->GetParam(COperatorEqu::kSignHeight), Sh);
        // The drop is 47/90 of what the sign's line height has over the text size, cut toward
        // zero. With Sh = 400 it is 208.89 - 125.33 = 83.56, so 83.
        const int nDrop = static_cast<int>(std::trunc(Sh * 47.0 / 90.0 - 240 * 47.0 / 90.0));
        EXPECT_EQ(pEqu->GetParam(COperatorEqu::kSignDrop), nDrop);
        const int nGap = pEqu->GetParam(COperatorEqu::kLimitGap);
        // 31401 keeps a fixed gap, 31404 takes it from the internal leading, and the other two
        // take the sign's descent less the drop already applied.
        const int nExpectedGap = wType == 31401   ? 20
                                 : wType == 31404 ? -2 * sign.GetInternalLeading()
                                                  : sign.GetDescent() - nDrop;
        EXPECT_EQ(nGap, nExpectedGap);
        if (wType == 31403) {
            // The upper gap is derived from the lower one: with an internal leading of 60 and a
            // gap of 10 it is -70.
            EXPECT_EQ(pEqu->GetParam(COperatorEqu::kUpperLimitGap), -sign.GetInternalLeading() - nGap);
        }
    }
}

// The sign measured straight from a font of either height form: a character height (negative)
// drops by its size as a cell height does.
class CMeasuredSum : public CSumEqu02 {
public:
    using CSumEqu::MeasureSign;
};

// The same drop is expected for both signs of h, so the formula below uses the size 240 and not h
// itself.
TEST_F(SumEquTest, MeasureSignDropsTheSignByItsExtraHeightForEitherHeightForm)
{
    for (const int h : {240, -240}) {
        SCOPED_TRACE(h);
        CMeasuredSum sum;
        CFontInfo font(*m_doc.GetDefaultFont(0));
        font.SetSize(h, 0);
        sum.MeasureSign(m_doc.GetDocData(), font, h, 0, true);
        const CFontInfo* pSign = m_doc.GetDocData()->GetFontInfo(sum.GetParam(COperatorEqu::kSignFontIndex));
        ASSERT_NE(pSign, nullptr);
        // The document's entry is reached through a const pointer, so a copy is realized to read
        // the metrics.
        CFontInfo sign(*pSign);
        // The sign of the height survives the scaling: 240 gives 360 and -240 gives -360.
        EXPECT_EQ(sign.GetHeight(), h * 3 / 2);
        ASSERT_TRUE(sign.Realize());
        const int Sh = sign.GetLineHeight();
        EXPECT_EQ(sum.GetParam(COperatorEqu::kSignHeight), Sh);
        EXPECT_GT(Sh, 240) << "the sign font is taller than the text";
        EXPECT_EQ(sum.GetParam(COperatorEqu::kSignDrop), static_cast<int>(std::trunc(Sh * 47.0 / 90.0 - 240 * 47.0 / 90.0)));
        EXPECT_EQ(sum.GetParam(COperatorEqu::kSignWidth), sign.GetCharWidth(0xE5, 0));
    }
}

TEST_F(SumEquTest, LimitsCentreOnTheSignOrShareALeftEdgeAtItsRight)
{
    // Sign 300 high, 80 below the baseline, 100 wide, limit gap 10; operand (1000, 500, 1200, 700)
    // of descent 50.
    CSumEqu* pWide = New(31402);
    SetSign(pWide, 300, 80, 100, 10);
    SetSlotBox(pWide, 0, RECT{1000, 500, 1200, 700}, 50);
    SetSlotBox(pWide, 1, RECT{0, 0, 160, 100});
    pWide->MeasureLayout();
    RECT rc = Bounds(pWide);
    // From the operand leftwards: a gap of 20, the limit's 160, which outdoes the sign's 100, and
    // a margin of 20, giving 800.
    EXPECT_EQ(rc.left, 1000 - 20 - 20 - 160);
    // The baseline is 700 - 50 = 650. The sign ends 80 below it at 730, the limit starts 10 lower
    // at 740 and ends at 840.
    EXPECT_EQ(rc.bottom, 650 + 80 + 10 + 100);
    pWide->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    EXPECT_EQ(Bounds(pWide->GetSlot(1)).left, 20) << "a limit wider than the sign starts at the margin";

    CSumEqu* pNarrow = New(31402);
    SetSign(pNarrow, 300, 80, 100, 10);
    SetSlotBox(pNarrow, 0, RECT{1000, 500, 1200, 700}, 50);
    SetSlotBox(pNarrow, 1, RECT{0, 0, 60, 100});
    pNarrow->MeasureLayout();
    rc = Bounds(pNarrow);
    pNarrow->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    const RECT rcOperand = Bounds(pNarrow->GetSlot(0)), rcLimit = Bounds(pNarrow->GetSlot(1));
    // The sign ends 20 left of the operand and is 100 wide, so its middle lies 70 left of the
    // operand.
    EXPECT_EQ((rcLimit.left + rcLimit.right) / 2, rcOperand.left - 20 - 50) << "centred under the sign";

    CSumEqu* pRight = New(31405);
    SetSign(pRight, 300, 80, 100, -8);
    SetSlotBox(pRight, 0, RECT{1000, 500, 1200, 700}, 50);
    SetSlotBox(pRight, 1, RECT{0, 0, 70, 90});
    SetSlotBox(pRight, 2, RECT{0, 0, 110, 90});
    pRight->MeasureLayout();
    rc = Bounds(pRight);
    // Here the limits stand between sign and operand. The wider one, 110, sets the column's width,
    // and with the sign's 100 and the margin of 20 the left edge is 770.
    EXPECT_EQ(rc.left, 1000 - 110 - 100 - 20);
    pRight->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    const RECT rcLower = Bounds(pRight->GetSlot(1)), rcUpper = Bounds(pRight->GetSlot(2));
    EXPECT_EQ(rcLower.left, rcUpper.left);
    // Both limits start at the column's left edge, and the column touches the operand without a
    // gap.
    EXPECT_EQ(rcLower.left, Bounds(pRight->GetSlot(0)).left - 110);
    // The gap of -8 counts once at each end of the sign, so the space between the limits is 300 -
    // 16 = 284.
    EXPECT_EQ(rcUpper.bottom, rcLower.top + 16 - 300);
}

} // namespace
