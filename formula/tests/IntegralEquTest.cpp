// The integral family: slots and stored forms, the sign font and its metrics, sizing and
// placement in each layout variant, and the sign drawn from the stored record.

#include "formula/IntegralEqu.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"
#include "formula/tests/FormulaBitmap.h"

namespace {

// Exercises the integral templates through creation by type id, font changes, measuring,
// placement, drawing and both storage forms. The type id selects the slots and the layout variant;
// slot 0 is the operand, slot 1 the lower limit and slot 2 the upper one. Tests that check exact
// boxes replace the sign's size with round numbers, so their results do not depend on the font.
// MeasureLayout runs before PlaceInRect, since the bounds it leaves give the size of the rectangle
// to place into.
class IntegralEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CEquation* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    template <class T = CIntegralEqu>
    T* New(WORD wTypeId, CQLDoc* pDoc = nullptr)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pDoc != nullptr ? pDoc : &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<T*>(CreateDrawableObject(create.pDoc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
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
    // Overwrites the size the template took from its sign font. Measure after this call, and do
    // not apply a new font height in between, as that sets the sign's height again.
    static void SetSign(COperatorEqu* pEqu, int nHeight, int nDrop, int nWidth)
    {
        pEqu->SetParam(COperatorEqu::kSignHeight, nHeight);
        pEqu->SetParam(COperatorEqu::kSignDrop, nDrop);
        pEqu->SetParam(COperatorEqu::kSignWidth, nWidth);
    }
    // The bytes the template writes after the formula's own record.
    static ULONGLONG ArchiveTail(CEquation* pEqu)
    {
        // Subtracting the formula's part leaves the template's own record, so the expected length
        // stays the same however much the slots add.
        return ArchiveSize(pEqu, false) - ArchiveSize(pEqu, true);
    }
    static ULONGLONG ArchiveSize(CEquation* pEqu, bool bFormulaOnly)
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // The qualified call bypasses virtual dispatch and writes the base part alone. Closing the
        // archive flushes its buffer, which has to happen before the length is read.
        if (bFormulaOnly)
            (void)pEqu->CEquation::Save(ar);
        else
            (void)pEqu->Save(ar);
        ar.Close();
        return file.GetLength();
    }
    static ULONGLONG StreamTail(CEquation* pEqu)
    {
        CTempMemEasyFile whole, formula;
        (void)pEqu->SaveToStream(&whole);
        (void)pEqu->CEquation::SaveToStream(&formula);
        return whole.GetMemFile()->GetLength() - formula.GetMemFile()->GetLength();
    }

    CQLDoc m_doc;
    std::vector<CEquation*> m_arrObjects;
};

TEST_F(IntegralEquTest, MembersMakeTheirSlotsAndStoreTheirRecordInTheirForms)
{
    static const struct {
        WORD wType;
        int nSlots;
        CIntegralEqu::Variant variant;
        // The three-slot types differ between the forms by one four-byte word, 44 against 48,
        // because the archive leaves out the limit scale. The two-slot types write 48 in both
        // forms, the one-slot types 44 in both.
        ULONGLONG nArchive, nStream;
        WCHAR chSign;
    } kCases[] = {
        {31501, 1, CIntegralEqu::Variant::NoLimits, 44, 44, 0x222B},
        {31502, 3, CIntegralEqu::Variant::CentredLimits, 44, 48, 0x222B},
        {31503, 3, CIntegralEqu::Variant::ScriptLimits, 44, 48, 0x222B},
        {31505, 2, CIntegralEqu::Variant::CentredLower, 48, 48, 0x222B},
        {31509, 2, CIntegralEqu::Variant::ScriptLower, 48, 48, 0x222C},
        {31513, 1, CIntegralEqu::Variant::NoLimits, 44, 44, 0x222E},
        {31521, 2, CIntegralEqu::Variant::ScriptLower, 48, 48, 0x2230},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CIntegralEqu* pEqu = New(c.wType);
        ASSERT_NE(pEqu, nullptr);
        EXPECT_EQ(pEqu->GetSlotCount(), c.nSlots);
        EXPECT_EQ(pEqu->GetActiveChild(), pEqu->GetSlot(0));
        EXPECT_EQ(pEqu->GetVariant(), c.variant);
        EXPECT_EQ(ArchiveTail(pEqu), c.nArchive);
        EXPECT_EQ(StreamTail(pEqu), c.nStream);
    }
    EXPECT_EQ(New(31501)->GetParam(COperatorEqu::kRuleWidth), 30);
    EXPECT_EQ(New(31503)->GetParam(COperatorEqu::kOperandGap), 0);
    EXPECT_EQ(New(31503)->GetParam(COperatorEqu::kUpperLimitGap), 10);

    // The archive form of 02 leaves limitScale out: read back it is the default again; the
    // stream form keeps it.
    CIntegralEqu* pEqu = New(31502);
    // 70 stands apart from the default of 58, so each copy shows whether the word travelled. The
    // sign width of 123 is the control: it must survive the same archive that drops the limit
    // scale.
    pEqu->SetParam(COperatorEqu::kLimitScale, 70);
    pEqu->SetParam(COperatorEqu::kSignWidth, 123);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(pEqu->Save(ar));
        ar.Close();
    }
    file.SeekToBegin();
    CIntegralEqu* pCopy = New(31502);
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(pCopy->Load(ar));
    EXPECT_EQ(pCopy->GetParam(COperatorEqu::kLimitScale), 58);
    EXPECT_EQ(pCopy->GetParam(COperatorEqu::kSignWidth), 123);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pEqu->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    CIntegralEqu* pStreamCopy = New(31502);
    ASSERT_TRUE(pStreamCopy->LoadFromStream(&stream));
    EXPECT_EQ(pStreamCopy->GetParam(COperatorEqu::kLimitScale), 70);
}

TEST_F(IntegralEquTest, TheSignIsTvlMathAtThreeHalvesOfTheSymbolDefaultInTheTemplatesDocument)
{
    CQLDoc other;
    CIntegralEqu* pEqu = New(31501, &other);
    ASSERT_NE(pEqu, nullptr);
    CFontInfo* pSign = pEqu->GetSignFont();
    ASSERT_NE(pSign, nullptr);
    // The index has a meaning only within the document that owns the font table, so it is resolved
    // through other and not through m_doc.
    EXPECT_EQ(pSign, other.GetDocData()->GetFontInfo(pEqu->GetParam(COperatorEqu::kSignFontIndex)));
    EXPECT_EQ(CString(pSign->GetFaceName()), CString(u"TVL Math"));
    const int h = other.GetDefaultFont(2)->GetHeight();
    EXPECT_EQ(pSign->GetHeight(), h * 3 / 2);
    // The expected height is measured on a realized copy, which leaves the shared font record
    // untouched.
    CFontInfo measured(*pSign);
    ASSERT_TRUE(measured.Realize());
    EXPECT_EQ(pEqu->GetParam(COperatorEqu::kSignHeight), measured.GetLineHeight());
    EXPECT_GT(pEqu->GetParam(COperatorEqu::kSignWidth), 0);
    // Templates of one size share the record.
    EXPECT_EQ(New(31504, &other)->GetParam(COperatorEqu::kSignFontIndex), pEqu->GetParam(COperatorEqu::kSignFontIndex));

    // A font without the height bit leaves the sign; with it the sign follows the new height.
    CFontInfo font(*other.GetDefaultFont(0));
    font.SetSize(800, 0);
    const int nOldHeight = pEqu->GetParam(COperatorEqu::kSignHeight);
    EXPECT_EQ(pEqu->ApplyWholeTextFont(&font, kFontApplyFace), 1);
    EXPECT_EQ(pEqu->GetParam(COperatorEqu::kSignHeight), nOldHeight);
    EXPECT_EQ(pEqu->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
    // The factor of three halves applies to the new height as well: 800 * 3 / 2 = 1200. The sign
    // keeps its own face, because only the height was applied.
    EXPECT_EQ(pEqu->GetSignFont()->GetHeight(), 1200);
    EXPECT_GT(pEqu->GetParam(COperatorEqu::kSignHeight), nOldHeight);
    EXPECT_EQ(CString(pEqu->GetSignFont()->GetFaceName()), CString(u"TVL Math"));
}

TEST_F(IntegralEquTest, LimitsTakeTheFontAtLimitScale)
{
    CIntegralEqu* pEqu = New(31502);
    CFontInfo font(*m_doc.GetDefaultFont(0));
    font.SetSize(1000, 0);
    for (int i = 0; i < 3; ++i)
        pEqu->GetSlot(i)->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"x"), 1);
    ASSERT_EQ(pEqu->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
    auto heightOf = [&](int nSlot) { return dynamic_cast<CTextEditObj*>(pEqu->GetSlot(nSlot))->GetFontAt(0)->GetHeight(); };
    EXPECT_EQ(heightOf(0), 1000);
    // 58 percent of 1000; both limits take the scale, the operand does not.
    EXPECT_EQ(heightOf(1), 580);
    EXPECT_EQ(heightOf(2), 580);
}

TEST_F(IntegralEquTest, EachVariantMeasuresFromItsOperandSignAndLimits)
{
    // Sign 300 high, 80 below the baseline, 100 wide; operand (1000, 500, 1200, 700) of descent 50.
    static const struct {
        WORD wType;
        // The limits' widths move the left edge. For 31502 the upper limit's 250 replaces the
        // sign's 100 as the column's width: 1000 - 20 - 250 - 20 = 710. For 31506 the sign and the
        // limit stand side by side: 1000 - 150 - 100 - 20 = 730.
        RECT rcLower, rcUpper;
        // The operand's baseline lies at y = 700 - 50 = 650, which puts the sign's top at 650 -
        // (300 - 80) = 430. For 31501 that gives a top of 430 - 10 = 420, a bottom of 700 + 10 =
        // 710 and a left edge of 1000 - 20 - 100 - 20 = 860.
        RECT rcExpected;
        // The descent runs from the operand's baseline to the new bottom: 833 - 650 = 183 for
        // 31505, 840 - 650 = 190 for 31502.
        int nDescent;
    } kCases[] = {
        // The centred lower limit wider than the sign widens the column.
        {31505, {0, 0, 150, 120}, {}, {810, 420, 1220, 833}, 183},
        // No limits: a sign taller than the operand sets the top, the operand the bottom.
        {31501, {}, {}, {860, 420, 1220, 710}, 60},
        // Centred limits: the upper one wider than both sets the column.
        {31502, {0, 0, 90, 100}, {0, 0, 250, 60}, {710, 360, 1220, 840}, 190},
        // Script lower limit against the operand.
        {31506, {0, 0, 150, 120}, {}, {730, 420, 1220, 760}, 110},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CIntegralEqu* pEqu = New(c.wType);
        SetSign(pEqu, 300, 80, 100);
        SetSlotBox(pEqu, 0, RECT{1000, 500, 1200, 700}, 50);
        if (pEqu->GetSlotCount() > 1)
            SetSlotBox(pEqu, 1, c.rcLower);
        if (pEqu->GetSlotCount() > 2)
            SetSlotBox(pEqu, 2, c.rcUpper);
        pEqu->MeasureLayout();
        const RECT rc = Bounds(pEqu);
        EXPECT_EQ(rc.left, c.rcExpected.left);
        EXPECT_EQ(rc.top, c.rcExpected.top);
        EXPECT_EQ(rc.right, c.rcExpected.right);
        EXPECT_EQ(rc.bottom, c.rcExpected.bottom);
        EXPECT_EQ(pEqu->GetBaselineOffset(), c.nDescent);
    }
}

TEST_F(IntegralEquTest, PlacementKeepsTheOperandsBaselineAndCentresTheLimitsOnTheSign)
{
    CIntegralEqu* pEqu = New(31502);
    SetSign(pEqu, 300, 80, 100);
    SetSlotBox(pEqu, 0, RECT{1000, 500, 1200, 700}, 50);
    SetSlotBox(pEqu, 1, RECT{0, 0, 60, 100});
    SetSlotBox(pEqu, 2, RECT{0, 0, 40, 60});
    pEqu->MeasureLayout();
    const RECT rc = Bounds(pEqu);
    const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    pEqu->PlaceInRect(RECT{0, 0, nWidth, nHeight});
    const RECT rcOperand = Bounds(pEqu->GetSlot(0));
    EXPECT_EQ(rcOperand.right, nWidth - 20);
    EXPECT_EQ(rcOperand.bottom - 50, nHeight - pEqu->GetBaselineOffset()) << "the baselines coincide";
    // The column's centre: both limits and the sign cell share it.
    const RECT rcLower = Bounds(pEqu->GetSlot(1)), rcUpper = Bounds(pEqu->GetSlot(2));
    const int nCentre = (rcLower.left + rcLower.right) / 2;
    EXPECT_EQ((rcUpper.left + rcUpper.right) / 2, nCentre);
    // Both limits, 60 and 40 wide, are narrower than the sign, so the sign's 100 is the column's
    // width and its centre lies at 20 + 50 = 70.
    EXPECT_EQ(nCentre, 20 + 100 / 2);
    // The upper limit ends where the sign begins, 300 - 80 = 220 above the baseline. With the
    // baseline at 290 here, the limit's bottom is at 70.
    EXPECT_EQ(rcUpper.bottom, rcOperand.bottom - 50 - (300 - 80));
}

TEST_F(IntegralEquTest, TheSignDrawsFromItsRecordAndAnUnknownRecordSkipsIt)
{
    CIntegralEqu* pEqu = New(31501);
    pEqu->SetColor(RGB(200, 0, 0));
    pEqu->GetSlot(0)->SetBounds(0, 0, 400, 300);
    pEqu->MeasureLayout();
    const RECT rc = Bounds(pEqu);
    pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    auto redPixels = [&] {
        formula_test::CFormulaBitmap bitmap(80, 60);
        pEqu->DrawDecorations(bitmap.DC(), bitmap.Mapper(), 0);
        return bitmap.CountRed();
    };
    EXPECT_GT(redPixels(), 15) << "the integral sign shows in the formula colour";
    // The document has no font record at this index, so drawing has to go on without the sign
    // instead of using a missing font.
    pEqu->SetParam(COperatorEqu::kSignFontIndex, 100000);
    EXPECT_EQ(redPixels(), 0);
}

} // namespace

namespace {

// The six bytes cut off are fewer than the 48 that a 31505 template writes after the formula's
// part, so the slots are still whole and the data ends inside the template's own record.
TEST_F(IntegralEquTest, ACutRecordFailsItsLoadWithTheArchiveError)
{
    CIntegralEqu* pEqu = New(31505);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pEqu->SaveToStream(&stream));
    const ULONGLONG nFull = stream.GetMemFile()->GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(nFull));
    stream.GetMemFile()->SeekToBegin();
    stream.GetMemFile()->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CTempMemEasyFile cut;
    cut.GetMemFile()->Write(bytes.data(), static_cast<UINT>(bytes.size() - 6));
    cut.GetMemFile()->SeekToBegin();
    CIntegralEqu* pCopy = New(31505);
    bool bThrown = false;
    // A short record is reported by an exception, not by the return value. The handler owns the
    // caught object, so it reads the cause first and then releases it with Delete.
    try {
        (void)pCopy->LoadFromStream(&cut);
    } catch (CArchiveException* e) {
        bThrown = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace
