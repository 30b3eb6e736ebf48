// The horizontal braces: their slots, the band's depth and cap, placement, the two storage
// forms, the label's font and drawing.

#include "formula/HorizontalBraceEqu.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"
#include "text/tests/TextTestSupport.h"
#include "formula/tests/FormulaBitmap.h"

namespace {

// Checks a formula template made of a body slot, a label slot and a brace drawn in a band between
// them. The fixture creates each template in its own document and records it, so that TearDown can
// destroy the objects while m_doc still exists. The geometry tests first give the slots fixed
// boxes, then measure, and place the template only after that, because the measured bounds supply
// the size of the rectangle to place into.
class HorizontalBraceTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CDrawableObj* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    CHorizontalBraceEqu* New(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<CHorizontalBraceEqu*>(CreateDrawableObject(&m_doc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    // The box is set after the text, so that the size and descent given here stand whatever size
    // the inserted character has asked for.
    static void SetSlot(CDrawableObj* pSlot, int cx, int cy, int nDescent)
    {
        pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"x"), 1);
        pSlot->SetBounds(0, 0, cx, cy);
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

TEST_F(HorizontalBraceTest, TheOverBraceIsTypedIntoAtItsLabelAndTheUnderBraceAtItsBody)
{
    CHorizontalBraceEqu* pOver = New(31115);
    CHorizontalBraceEqu* pUnder = New(31116);
    ASSERT_EQ(pOver->GetSlotCount(), 2);
    // Slot 0 is the active child for both types. What differs is the part it holds: the label for
    // 31115, the body for 31116.
    EXPECT_EQ(pOver->GetActiveChild(), pOver->GetLabel());
    EXPECT_EQ(pOver->GetLabel(), pOver->GetSlot(0));
    EXPECT_EQ(pUnder->GetActiveChild(), pUnder->GetBody());
    EXPECT_EQ(pUnder->GetBody(), pUnder->GetSlot(0));

    for (CHorizontalBraceEqu* pEqu : {pOver, pUnder})
        for (int i = 0; i < 2; ++i)
            pEqu->GetSlot(i)->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"x"), 1);
    // The font to apply is a resized copy of one already in use, and the height flag limits what
    // is taken from it. The label gets 58 percent, so 1000 gives 580, while the body gets the full
    // 1000.
    CFontInfo font(*static_cast<CMulTextObj*>(pOver->GetSlot(0))->GetFontAt(0));
    font.SetSize(1000, 0);
    EXPECT_EQ(pOver->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
    EXPECT_EQ(pUnder->ApplyWholeTextFont(&font, kFontApplyHeight), 1);
    EXPECT_EQ(static_cast<CMulTextObj*>(pOver->GetLabel())->GetFontAt(0)->GetHeight(), 580);
    EXPECT_EQ(static_cast<CMulTextObj*>(pOver->GetBody())->GetFontAt(0)->GetHeight(), 1000);
    EXPECT_EQ(static_cast<CMulTextObj*>(pUnder->GetLabel())->GetFontAt(0)->GetHeight(), 580);
}

TEST_F(HorizontalBraceTest, TheBandFollowsTheLineHeightAndIsCappedAt350)
{
    static const struct {
        int nLineHeight;
        // The band adds up as D + 2 * U + T: for 600 that is 171 + 128 + 15 = 314. T is a fortieth
        // of the line height in the two smaller cases. At 1000 it is 13 instead of 25, because the
        // cap shrinks the parts until their sum, 192 + 144 + 13 = 349, stays under 350.
        int T, D, U, nBand;
    } kCases[] = {{1000, 13, 192, 72, 349}, {600, 15, 171, 64, 314}, {400, 10, 114, 42, 208}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nLineHeight);
        CHorizontalBraceEqu* pEqu = New(31115);
        SetSlot(pEqu->GetLabel(), 200, 200, 40);
        SetSlot(pEqu->GetBody(), 500, 400, 100);
        pEqu->MeasureAtLineHeight(c.nLineHeight);
        EXPECT_EQ(pEqu->GetParam(CHorizontalBraceEqu::kRule), c.T);
        EXPECT_EQ(pEqu->GetParam(CHorizontalBraceEqu::kBraceDepth), c.D);
        EXPECT_EQ(pEqu->GetParam(CHorizontalBraceEqu::kBraceSide), c.U);
        EXPECT_EQ(pEqu->GetBandDepth(), c.nBand);
        const RECT rc = Bounds(pEqu);
        EXPECT_EQ(rc.bottom - rc.top, 20 + 200 + c.nBand + 400 + 20);
        // The rule width counts on both sides along with the margin of 20: with T at 15 the width
        // is 500 + 2 * 35 = 570.
        EXPECT_EQ(rc.right - rc.left, 500 + 2 * (c.T + 20));
        EXPECT_EQ(pEqu->GetBaselineOffset(), 100 + 20);
    }
}

TEST_F(HorizontalBraceTest, AWiderLabelSetsTheWidthAndBothSlotsShareTheMiddle)
{
    CHorizontalBraceEqu* pEqu = New(31116);
    SetSlot(pEqu->GetBody(), 200, 400, 100);
    SetSlot(pEqu->GetLabel(), 600, 200, 40);
    pEqu->MeasureAtLineHeight(400);
    const RECT rc = Bounds(pEqu);
    EXPECT_EQ(rc.right - rc.left, 600 + 60);
    // Below the body's baseline lie its descent, the band, the label and the margin: 100 + 208 +
    // 200 + 20 = 528.
    EXPECT_EQ(pEqu->GetBaselineOffset(), 100 + 208 + 20 + 200);
    pEqu->PlaceInRect(RECT{0, 0, 660, rc.bottom - rc.top});
    const RECT rcBody = Bounds(pEqu->GetBody());
    const RECT rcLabel = Bounds(pEqu->GetLabel());
    EXPECT_EQ((rcBody.left + rcBody.right) / 2, 330);
    EXPECT_EQ((rcLabel.left + rcLabel.right) / 2, 330);
    EXPECT_EQ(rcLabel.top, 20 + 400 + 208);
}

TEST_F(HorizontalBraceTest, TheDocumentFileKeepsSevenWordsAndTheStreamAllTen)
{
    CHorizontalBraceEqu* pEqu = New(31115);
    // 70 differs from the default of 58, so reading 58 back shows that the archive left the label
    // percentage out, while the 41 in kSpare7 came through.
    pEqu->SetParam(CHorizontalBraceEqu::kLabelPercent, 70);
    pEqu->SetParam(CHorizontalBraceEqu::kSpare7, 41);
    const std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pEqu->Save(ar)); });
    CHorizontalBraceEqu* pLoaded = New(31115);
    text_test::Load(archive, [&](CArchive& ar) { ASSERT_TRUE(pLoaded->Load(ar)); });
    EXPECT_EQ(pLoaded->GetParam(CHorizontalBraceEqu::kSpare7), 41);
    EXPECT_EQ(pLoaded->GetParam(CHorizontalBraceEqu::kLabelPercent), 58);

    CTempMemEasyFile stream;
    ASSERT_TRUE(pEqu->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    CHorizontalBraceEqu* pStreamed = New(31115);
    ASSERT_TRUE(pStreamed->LoadFromStream(&stream));
    EXPECT_EQ(pStreamed->GetParam(CHorizontalBraceEqu::kLabelPercent), 70);
}

TEST_F(HorizontalBraceTest, TheBraceDrawsInItsBandAndAnEmptyBandDrawsNothing)
{
    for (WORD wType : {31115, 31116}) {
        SCOPED_TRACE(wType);
        CHorizontalBraceEqu* pEqu = New(wType);
        pEqu->SetColor(RGB(200, 0, 0));
        SetSlot(pEqu->GetSlot(0), 800, 300, 60);
        SetSlot(pEqu->GetSlot(1), 800, 300, 60);
        pEqu->MeasureAtLineHeight(720);
        const RECT rc = Bounds(pEqu);
        pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
        // A new bitmap is made for each call, so the second count holds nothing from the first
        // drawing.
        auto redPixels = [&] {
            formula_test::CFormulaBitmap bitmap(120, 120);
            pEqu->DrawDecorations(bitmap.DC(), bitmap.Mapper(), 0);
            return bitmap.CountRed();
        };
        EXPECT_GT(redPixels(), 20);
        pEqu->SetBounds(0, 0, 0, 2000);
        EXPECT_EQ(redPixels(), 0);
    }
}

} // namespace
