// Text marks: a mark of an element that shows its own caption is neither drawn nor hit, a
// plain label turned by its baseline angle stands up as high as its text is wide, a rich-text
// label inside its target takes the target's shape as its frame, a document of an older version
// gives its labels in the older record; and the unit factors of measured values.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/DocData.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/MemFile.h"
#include "mathkit/GeoMath.h"
#include "text/TextEditObj.h"

using namespace pgtest;

namespace pgmarktest {

class PgMark : public PgPoint {
protected:
    PgMark()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgInterface), RUNTIME_CLASS(CPgMarkIF)});
    }
    // A mark of the target in the board's default style with the name, or with the flags.
    CPgMarkIF* AddMark(CPgBase* pTarget, const WCHAR* pszName, DWORD dwFlags = kMarkSizeToText)
    {
        PgCreateParams params;
        params.label = GetDefaultMarkStyle();
        params.label.dwFlags = dwFlags;
        CPgCollect::SetMarkName(CString(pszName), &params.label);
        CPgBase* pHandle = Build(kPgClassTextMark, {pTarget}, params);
        return pHandle != nullptr ? ImplOf<CPgMarkIF>(pHandle) : nullptr;
    }
    // A plain element of the board with the bounds.
    CPgBase* AddElement(const RECT& rc)
    {
        CPgBase* pHandle = CreatePgObject(CPgInterface::kTypeId, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        pHandle->GetImpl()->SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    static POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }
};

// A mark on a mark (like one on a variable, a vector or a button) is left to its target's own
// face: it draws nothing and is never hit, while the mark it labels is.
TEST_F(PgMark, AMarkOfAnElementWithItsOwnCaptionIsNeitherDrawnNorHit)
{
    CPgMarkIF* pLabel = AddMark(AddPoint(POINT{100, 100}), u"A");
    ASSERT_NE(pLabel, nullptr);
    CPgMarkIF* pOnLabel = AddMark(pLabel->GetHandle(), u"M");
    ASSERT_NE(pOnLabel, nullptr);
    EXPECT_EQ(pLabel->HitTest(Centre(pLabel->BoundRect()), 0, 0), kPgHitMark);
    EXPECT_EQ(pOnLabel->HitTest(Centre(pOnLabel->BoundRect()), 0, 0), 0);

    CPgTestSurface surface;
    pOnLabel->DrawShape(&surface.DC(), &m_mapper, 0);
    EXPECT_EQ(surface.CountInk(), 0) << "the mark of a mark draws nothing";
    pLabel->DrawShape(&surface.DC(), &m_mapper, 0);
    EXPECT_GT(surface.CountInk(), 0) << "the mark of a point draws its letter";
}

// The baseline turned by 90 degrees turns the label's box: its width is the text's height and
// its height the text's width, each within a unit of rounding.
TEST_F(PgMark, APlainLabelTurnedUprightIsAsWideAsItsTextIsHigh)
{
    CPgMarkIF* pLabel = AddMark(AddPoint(POINT{100, 100}), u"ABCDEF");
    ASSERT_NE(pLabel, nullptr);
    RECT rcFlat;
    pLabel->ComputeExtent(&rcFlat);
    ASSERT_GT(rcFlat.right - rcFlat.left, rcFlat.bottom - rcFlat.top) << "six letters are wider than high";
    pLabel->Label().font.lfEscapement = 900;
    RECT rcUpright;
    pLabel->ComputeExtent(&rcUpright);
    EXPECT_NEAR(rcUpright.right - rcUpright.left, rcFlat.bottom - rcFlat.top, 1);
    EXPECT_NEAR(rcUpright.bottom - rcUpright.top, rcFlat.right - rcFlat.left, 1);
}

// A rich-text label inside its target takes the target's shape, keeps its margins to the text
// and wraps the text at them; it is not dragged by itself and follows the target. A label
// beside its target is dragged by itself.
TEST_F(PgMark, ARichTextLabelInsideItsTargetFillsItsShapeAndIsNotDraggedAlone)
{
    CPgBase* pTarget = AddElement(RECT{1000, 1000, 3000, 2000});
    ASSERT_NE(pTarget, nullptr);
    CPgMarkIF* pInside = AddMark(pTarget, u"", kMarkHasTextObject | kMarkInsideTarget);
    ASSERT_NE(pInside, nullptr);
    ASSERT_NE(pInside->GetTextObject(), nullptr);
    const RECT rcShape = {1000, 1000, 3000, 2000};
    const RECT& rcMark = pInside->BoundRect();
    EXPECT_EQ(rcMark.left, rcShape.left - 1);
    EXPECT_EQ(rcMark.right, rcShape.right + 1);
    EXPECT_EQ(rcMark.top, rcShape.top - 1);
    EXPECT_EQ(rcMark.bottom, rcShape.bottom + 1);
    const int nSide = HundredthsMmToDocUnits(250);
    const int nTop = HundredthsMmToDocUnits(130);
    const RECT rcText = pInside->GetTextObject()->GetBoundsRect();
    EXPECT_EQ(rcText.left, rcMark.left + nSide);
    EXPECT_EQ(rcText.right, rcMark.right - nSide);
    EXPECT_EQ(rcText.top, rcMark.top + nTop);
    EXPECT_EQ(rcText.bottom, rcMark.bottom - nTop);
    EXPECT_FALSE(pInside->IsDraggableMode()) << "an inside label goes only with its target";
    const std::u16string strLong(40, u'中');
    ASSERT_TRUE(pInside->SetRichText(strLong.c_str()));
    EXPECT_GT(pInside->GetTextObject()->GetRowCount(), 1) << "the text breaks at the frame";

    pTarget->GetImpl()->SetBoundRect(1500, 1200, 3500, 2200);
    pInside->Recompute();
    EXPECT_EQ(pInside->BoundRect().left, 1499);
    EXPECT_EQ(pInside->BoundRect().top, 1199);

    CPgMarkIF* pBeside = AddMark(AddPoint(POINT{5000, 5000}), u"", kMarkHasTextObject | kMarkSizeToText);
    ASSERT_NE(pBeside, nullptr);
    EXPECT_TRUE(pBeside->IsDraggableMode());
    EXPECT_EQ(pBeside->GetLabel().anMargins[0], 0) << "a label beside its target keeps no margins";
}

// A document written before version 8.7.1.1 stores its labels in an older form: the start of
// the record and four 8-bit texts, read through code page 936 into a plain label. The same bytes
// in a newer document are a record cut short, and the load fails.
TEST_F(PgMark, ADocumentOlderThanTheCurrentLabelRecordIsReadInTheOlderForm)
{
    CPgMarkIF* pLabel = AddMark(AddPoint(POINT{100, 100}), u"A");
    ASSERT_NE(pLabel, nullptr);
    CTempMemEasyFile saved;
    ASSERT_TRUE(pLabel->SaveToStream(&saved));
    std::vector<BYTE> bytes(static_cast<size_t>(saved.GetMemFile()->GetLength()));
    saved.GetMemFile()->SeekToBegin();
    saved.GetMemFile()->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // The current record is the stream's last 344 bytes; the older one keeps its first 36 and
    // gives the face name, the text 中 (D6 D0) and the scripts in 32, 80, 16 and 16 bytes.
    ASSERT_GT(bytes.size(), sizeof(MarkLabelRecord));
    bytes.resize(bytes.size() - sizeof(MarkLabelRecord) + 36);
    std::vector<BYTE> texts(32 + 80 + 16 + 16, 0);
    texts[32] = 0xD6;
    texts[33] = 0xD0;
    bytes.insert(bytes.end(), texts.begin(), texts.end());

    CDocData* pData = m_doc.Doc().GetDocData();
    const DOCFILEHEADER header = pData->GetHeader();
    for (DWORD dwVersion : {DWORD{0x08070100}, DWORD{0x08070101}}) {
        SCOPED_TRACE(dwVersion);
        DOCFILEHEADER older = header;
        older.dwWriterVersion = dwVersion;
        pData->SetHeader(&older);
        CPgBase* pHandle = CreatePgObject(kPgClassTextMark, 0, &m_doc.Doc(), m_pBoard);
        CTempMemEasyFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.GetMemFile()->SeekToBegin();
        auto* pRead = ImplOf<CPgMarkIF>(pHandle);
        if (dwVersion < 0x08070101) {
            EXPECT_TRUE(pRead->LoadFromStream(&file));
            EXPECT_TRUE(CString(pRead->GetLabel().szText) == CString(u"中"));
            EXPECT_EQ(pRead->GetLabel().dwFlags, 0u);
            EXPECT_EQ(pRead->GetLabel().anMargins[2], 0);
            EXPECT_EQ(pRead->GetTextObject(), nullptr);
        } else {
            EXPECT_TRUE(ThrowsException([&] { (void)pRead->LoadFromStream(&file); }));
        }
        DestroyDrawableObject(pHandle);
    }
    pData->SetHeader(&header);
}

// Measured values are shown in the document's units: angles in degrees, multiples of pi or
// radians, lengths in cm, mm or inches, areas likewise; other kinds and indexes stay as they are.
TEST(PgMarkUnits, TheUnitFactorsFollowTheQuantityAndTheUnit)
{
    constexpr double kPi = 3.14159265358979323846;
    const struct {
        int nUnit;
        int nKind;
        double dFactor;
    } cases[] = {{0, 1, kPi / 180}, {1, 1, kPi},   {2, 1, 1},     {3, 1, kPi / 180}, {0, 2, 10}, {1, 2, 1},
                 {2, 2, 25.4},     {0, 3, 100},   {2, 3, 645.16}, {3, 2, 1},        {4, 1, 1}, {0, 7, 1}, {-1, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nUnit) + " of kind " + std::to_string(c.nKind));
        EXPECT_DOUBLE_EQ(GetUnitFactor(c.nUnit, c.nKind), c.dFactor);
    }
}

} // namespace pgmarktest
