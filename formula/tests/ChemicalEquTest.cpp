// The chemical connectors: their labels, sizing, the grid's storage and its refusal of other
// counts, the ring's words from the document's font, and the bonds.

#include "formula/ChemicalEqu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
#include "text/tests/TextTestSupport.h"

namespace {

// Checks the chemical connectors as the object factory builds them: the labels they make, the size
// they measure, where they put their labels, what they store and what they paint. The layout tests
// first give the labels fixed sizes, call MeasureLayout and read the outer bounds; PlaceInRect
// follows with a rectangle of the measured size, and only then are label positions checked. The
// fixture owns the objects and destroys them in TearDown, while the document they were created for
// still exists.
class ChemicalEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CDrawableObj* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
    }
    // Registers the object for TearDown, so a test must not destroy it itself. If the factory's
    // object is not a CChemicalEqu, the test is marked as failed and null comes back, so callers
    // that go on after a bad type id have to check the result.
    CChemicalEqu* New(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<CChemicalEqu*>(CreateDrawableObject(&m_doc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    static void SetLabel(CChemicalEqu* pEqu, int nIndex, int cx, int cy, int nDescent = 0)
    {
        pEqu->GetSlot(nIndex)->SetBounds(0, 0, cx, cy);
        pEqu->GetSlot(nIndex)->SetBaselineOffset(nDescent);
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

TEST_F(ChemicalEquTest, MembersMakeTheirLabelsAndActivateTheRightOne)
{
    // The columns are type id, number of labels, index of the label active after creation, and
    // number of parameters. The grid counts its labels row by row, so the 4 in {32009, 9, 4, 7} is
    // the middle cell.
    static const struct {
        WORD wType;
        int nLabels;
        int nActive;
        int nParams;
    } kCases[] = {{32001, 3, 0, 7}, {32002, 3, 0, 7}, {32003, 4, 0, 7}, {32006, 4, 0, 7}, {32007, 4, 0, 7}, {32008, 3, 0, 7}, {32009, 9, 4, 7}, {32010, 1, 0, 11},
                  {32015, 1, 0, 11}, {32016, 2, 1, 7}, {32018, 2, 1, 7}, {32019, 2, 0, 7}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CChemicalEqu* pEqu = New(c.wType);
        ASSERT_NE(pEqu, nullptr);
        EXPECT_EQ(pEqu->GetSlotCount(), c.nLabels);
        EXPECT_EQ(pEqu->GetActiveChild(), pEqu->GetSlot(c.nActive));
        EXPECT_EQ(pEqu->GetParamCount(), c.nParams);
    }
}

TEST_F(ChemicalEquTest, FramesAndUprightPairsSizeAroundTheirLabels)
{
    CChemicalEqu* pTall = New(32008);
    SetLabel(pTall, 0, 200, 300, 60);
    SetLabel(pTall, 1, 100, 300);
    SetLabel(pTall, 2, 300, 300);
    pTall->MeasureLayout();
    // The widest label, 300, with 20 on either side gives 340. The height stacks three labels of
    // 300, two gaps of 150 and 20 at top and bottom: 900 + 300 + 40 = 1240.
    EXPECT_EQ(Bounds(pTall).right - Bounds(pTall).left, 340);
    EXPECT_EQ(Bounds(pTall).bottom - Bounds(pTall).top, 1240);
    // Counted from the bottom edge: margin 20, the lowest label 300, a gap of 150, then label 0's
    // own descent of 60, which is 530. Label 0 is thus the middle one and carries the formula's
    // line.
    EXPECT_EQ(pTall->GetBaselineOffset(), 60 + 20 + 300 + 150);

    // A fresh frame is 100 units wider and taller than its labels.
    CChemicalEqu* pFrame = New(32001);
    RECT rcLabels[3];
    for (int i = 0; i < 3; ++i)
        rcLabels[i] = Bounds(pFrame->GetSlot(i));
    pFrame->MeasureLayout();
    // Labels 0 and 2 share one column, so only the wider of them counts, next to label 1.
    const int nLabelsWide = (rcLabels[1].right - rcLabels[1].left) +
                            std::max(rcLabels[0].right - rcLabels[0].left, rcLabels[2].right - rcLabels[2].left);
    EXPECT_EQ(Bounds(pFrame).right - Bounds(pFrame).left, nLabelsWide + 100);

    CChemicalEqu* pPair = New(32019);
    SetLabel(pPair, 0, 200, 300, 60);
    SetLabel(pPair, 1, 200, 400, 80);
    pPair->MeasureLayout();
    // The sides take 20 + 80 each, so the pair measures 400 by 890, the same rectangle PlaceInRect
    // gets below. Label 1 is the lower one: its top is at 20 + 300 + 150 = 470 and its left edge
    // at 20 + 80 = 100.
    EXPECT_EQ(Bounds(pPair).right - Bounds(pPair).left, 200 + 2 * (20 + 80));
    EXPECT_EQ(Bounds(pPair).bottom - Bounds(pPair).top, 20 + 300 + 150 + 400 + 20);
    EXPECT_EQ(pPair->GetBaselineOffset(), 60 + 400 + 150 + 20);
    pPair->PlaceInRect(RECT{0, 0, 400, 890});
    EXPECT_EQ(Bounds(pPair->GetSlot(1)).top, 20 + 300 + 150);
    EXPECT_EQ(Bounds(pPair->GetSlot(1)).left, 100);
}

TEST_F(ChemicalEquTest, TheGridTakesEachRowsLargestDescentAndPlacesLabelsOnTheRowsLine)
{
    CChemicalEqu* pGrid = New(32009);
    for (int i = 0; i < 9; ++i)
        SetLabel(pGrid, i, 100, 200, 40);
    SetLabel(pGrid, 1, 300, 250, 90);   // the second label of the first row reaches lowest
    pGrid->MeasureLayout();
    const RECT rc = Bounds(pGrid);
    EXPECT_EQ(rc.right - rc.left, 40 + 300 + 300 + 100 + 100);
    // A row is its largest ascent plus its largest descent, taken separately. In the first row
    // both ascents are 160 (200 - 40 and 250 - 90) and the larger descent is 90, so the row takes
    // 250 and the grid 990.
    EXPECT_EQ(rc.bottom - rc.top, 40 + 300 + (160 + 90) + 200 + 200);
    pGrid->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    // Both labels of the first row sit on its line: bottom minus descent alike.
    EXPECT_EQ(Bounds(pGrid->GetSlot(0)).bottom - 40, Bounds(pGrid->GetSlot(1)).bottom - 90);
    // The bottom at 270 less the descent of 90 puts the row's line at 180, so label 0, with a
    // descent of 40, ends at 220.
    EXPECT_EQ(Bounds(pGrid->GetSlot(1)).bottom, 20 + 250);
}

TEST_F(ChemicalEquTest, TheGridStoresItsCountsAndRefusesAnyOtherThanThreeByThree)
{
    CChemicalEqu* pGrid = New(32009);
    pGrid->GetSlot(4)->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"C"), 1);
    pGrid->SetParam(CChemicalEqu::kColumnGap, 170);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pGrid->SaveToStream(&stream));
    // Saving leaves the position behind the last byte written, so the copy could read nothing
    // without this rewind.
    stream.GetMemFile()->SeekToBegin();
    CChemicalEqu* pCopy = New(32009);
    ASSERT_TRUE(pCopy->LoadFromStream(&stream));
    EXPECT_EQ(pCopy->GetParam(CChemicalEqu::kColumnGap), 170);
    EXPECT_EQ(static_cast<CMulTextObj*>(pCopy->GetSlot(4))->GetLength(), 1);

    std::vector<BYTE> archive = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pGrid->Save(ar)); });
    CChemicalEqu* pArchived = New(32009);
    text_test::Load(archive, [&](CArchive& ar) { ASSERT_TRUE(pArchived->Load(ar)); });
    EXPECT_EQ(pArchived->GetParam(CChemicalEqu::kColumnGap), 170);

    // The counts follow the formula's record; a 4 x 3 grid, or a huge one, fails its load.
    const std::vector<BYTE> grid = text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pGrid->CEquation::Save(ar)); });
    for (const std::int32_t nRows : {4, 0x7FFFFFFF}) {
        SCOPED_TRACE(nRows);
        std::vector<BYTE> bad = archive;
        std::memcpy(bad.data() + grid.size(), &nRows, sizeof(nRows));
        CChemicalEqu* pBad = New(32009);
        // Starts as TRUE, so the check below passes only if Load really ran and returned FALSE.
        BOOL bLoaded = TRUE;
        text_test::Load(bad, [&](CArchive& ar) { bLoaded = pBad->Load(ar); });
        EXPECT_FALSE(bLoaded);
    }
}

TEST_F(ChemicalEquTest, TheRingIsSizedFromTheDocumentsSymbolFontAndDrawnInTheFormulaColour)
{
    CChemicalEqu* pFlat = New(32010);
    CChemicalEqu* pUpright = New(32013);
    // The flat ring is wider than high, and the upright one has the same two measures exchanged.
    EXPECT_GT(pFlat->GetParam(CChemicalEqu::kRingWidth), pFlat->GetParam(CChemicalEqu::kRingHeight));
    EXPECT_EQ(pFlat->GetParam(CChemicalEqu::kRingWidth), pUpright->GetParam(CChemicalEqu::kRingHeight));
    EXPECT_EQ(pFlat->GetParam(CChemicalEqu::kRingHeight), pUpright->GetParam(CChemicalEqu::kRingWidth));
    EXPECT_GE(pFlat->GetParam(CChemicalEqu::kRingFont), 0);

    pFlat->SetColor(RGB(200, 0, 0));
    SetLabel(pFlat, 0, 400, 300, 60);
    pFlat->MeasureLayout();
    const RECT rc = Bounds(pFlat);
    // The label's 400, three spaces of 20 and the ring's width, which is read back from the
    // parameter because it depends on the font.
    EXPECT_EQ(rc.right - rc.left, 400 + 20 + 20 + 20 + pFlat->GetParam(CChemicalEqu::kRingWidth));
    pFlat->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = lumora::gdi::CreateDib32(120, 80, &pBits);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    // The previous bitmap is kept so that it can be selected again before the clean-up; GDI does
    // not delete a bitmap that is still selected into a DC.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    dc.FillSolidRect(0, 0, 120, 80, RGB(255, 255, 255));
    pFlat->DrawDecorations(&dc, &mapper, 0);
    // Only exact matches count. A pixel blended with the white ground is left out, so the number
    // is a lower bound on the ink.
    int nRed = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            nRed += dc.GetPixel(x, y) == RGB(200, 0, 0) ? 1 : 0;
    EXPECT_GT(nRed, 20);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hBitmap);
}

TEST_F(ChemicalEquTest, EveryConnectorLaysOutAroundItsLabelsAndDrawsItsBonds)
{
    for (WORD wType = 32001; wType <= 32021; ++wType) {
        SCOPED_TRACE(wType);
        CChemicalEqu* pEqu = New(wType);
        ASSERT_NE(pEqu, nullptr);
        pEqu->SetColor(RGB(200, 0, 0));
        for (int i = 0; i < pEqu->GetSlotCount(); ++i)
            SetLabel(pEqu, i, 200, 300, 60);
        pEqu->MeasureLayout();
        const RECT rc = Bounds(pEqu);
        // Strictly more than one label's 200 by 300, so a connector that adds no room around its
        // label fails here, before its size is used for placing.
        ASSERT_GT(rc.right - rc.left, 200);
        ASSERT_GT(rc.bottom - rc.top, 300);
        // Placing at the origin lets the label edges be compared directly with 0 and the measured
        // width and height.
        pEqu->PlaceInRect(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
        // Every label lies inside the placed formula.
        for (int i = 0; i < pEqu->GetSlotCount(); ++i) {
            const RECT rcLabel = Bounds(pEqu->GetSlot(i));
            EXPECT_GE(rcLabel.left, 0) << "label " << i;
            EXPECT_LE(rcLabel.right, rc.right - rc.left) << "label " << i;
            EXPECT_GE(rcLabel.top, 0) << "label " << i;
            EXPECT_LE(rcLabel.bottom, rc.bottom - rc.top) << "label " << i;
        }
        CUnitMapper mapper;
        mapper.SetResolution(96, 96);
        DWORD* pBits = nullptr;
        HBITMAP hBitmap = lumora::gdi::CreateDib32(160, 160, &pBits);
        CDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
        dc.FillSolidRect(0, 0, 160, 160, RGB(255, 255, 255));
        pEqu->DrawDecorations(&dc, &mapper, 0);
        int nRed = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                nRed += dc.GetPixel(x, y) == RGB(200, 0, 0) ? 1 : 0;
        EXPECT_GT(nRed, 4);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteDC(dc.Detach());
        ::DeleteObject(hBitmap);
    }
}

} // namespace
