// The vertical form's stored forms, its drawing and its hit tests.

#include "formula/GPMathTableIF.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/PoolArchive.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "text/tests/TextTestSupport.h"

namespace {

// The object's own sizes: cells of 403 units, gaps of 161, a pitch of 564.
void Lay(CGPMathTableIF& form, const char* pszExpression, int nBracket = 1)
{
    MATHTABLEATTR attr;
    form.GetAttributes(attr);
    SetMathTableExpression(attr, pszExpression);
    attr.ordinaryDivision = nBracket;
    form.ApplyAttributes(attr);
    ASSERT_TRUE(form.BuildLayout(attr));
}

std::vector<BYTE> Archive(CGPMathTableIF& form)
{
    return text_test::Store([&](CArchive& ar) { ASSERT_TRUE(form.Save(ar)); });
}

void PutLong(std::vector<BYTE>& bytes, size_t nAt, LONG nValue)
{
    std::memcpy(bytes.data() + nAt, &nValue, sizeof(nValue));
}

TEST(MathTableStorage, TheArchiveFormHoldsRecordCellsAndSelectionAndReadsBackAsStored)
{
    CGPMathTableIF form;
    Lay(form, "12+3");   // 12, 3, 15 and the two operator cells
    ASSERT_EQ(form.GetCells().size(), 7u);
    form.GetCells()[0].chChar = '7';   // typed over
    form.SetSelectedCell(4);
    const std::vector<BYTE> bytes = Archive(form);
    EXPECT_EQ(bytes.size(), kDrawableRecordSize + 4 + kMathTableAttrSize + 4 + 7 * 24 + 4);
    LONG nLength = 0;
    std::memcpy(&nLength, bytes.data() + kDrawableRecordSize, 4);
    EXPECT_EQ(nLength, kMathTableAttrSize);

    CGPMathTableIF copy;
    text_test::Load(bytes, [&](CArchive& ar) { ASSERT_TRUE(copy.Load(ar)); });
    EXPECT_EQ(copy.GetCells()[0].chChar, '7');
    EXPECT_EQ(copy.GetSelectedCell(), 4);
    EXPECT_EQ(copy.GetRows().size(), 3u);
    EXPECT_EQ(copy.GetRows()[1].GetCellCount(), 2);   // "3" and "+"
    EXPECT_EQ(std::string(copy.GetExpression()), "12+3");
    EXPECT_EQ(Archive(copy), bytes);
}

TEST(MathTableStorage, FiveCellsTakeThirteenHundredEightyFourBytesAfterTheDrawableRecord)
{
    CGPMathTableIF form;
    Lay(form, "84");   // 284, 242, 321, 7: eleven cells
    form.GetCells().resize(5);
    EXPECT_EQ(Archive(form).size() - kDrawableRecordSize, 1384u);
}

TEST(MathTableStorage, ALargerAttributeBlockIsSkippedAndASmallerOneKeepsTheDefaults)
{
    CGPMathTableIF form;
    Lay(form, "24*35");
    std::vector<BYTE> bytes = Archive(form);
    // 48 more bytes in the attribute block.
    std::vector<BYTE> wider(bytes.begin(), bytes.begin() + kDrawableRecordSize + 4 + kMathTableAttrSize);
    wider.insert(wider.end(), 48, 0xEE);
    wider.insert(wider.end(), bytes.begin() + kDrawableRecordSize + 4 + kMathTableAttrSize, bytes.end());
    PutLong(wider, kDrawableRecordSize, 1300);
    CGPMathTableIF copy;
    text_test::Load(wider, [&](CArchive& ar) { ASSERT_TRUE(copy.Load(ar)); });
    EXPECT_EQ(copy.GetCells().size(), form.GetCells().size());
    EXPECT_EQ(std::string(copy.GetExpression()), "24*35");

    // Only the text: the rest of the record keeps the constructor's defaults (600 = 242 units).
    std::vector<BYTE> narrow(bytes.begin(), bytes.begin() + kDrawableRecordSize + 4 + 16);
    PutLong(narrow, kDrawableRecordSize, 16);
    narrow.insert(narrow.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    CGPMathTableIF small;
    text_test::Load(narrow, [&](CArchive& ar) { ASSERT_TRUE(small.Load(ar)); });
    MATHTABLEATTR attr;
    small.GetAttributes(attr);
    EXPECT_EQ(attr.newCellWidth, 242);
    EXPECT_EQ(small.GetCells().size(), 0u);
    EXPECT_EQ(small.GetSelectedCell(), -1);
}

TEST(MathTableStorage, MalformedCountsAndIndexesLeaveAConsistentObject)
{
    CGPMathTableIF form;
    Lay(form, "12+3");
    const std::vector<BYTE> bytes = Archive(form);
    const size_t nCountAt = kDrawableRecordSize + 4 + kMathTableAttrSize;

    std::vector<BYTE> huge = bytes;
    PutLong(huge, nCountAt, 0x7FFFFFFF);
    CGPMathTableIF target;
    Lay(target, "1+1");
    BOOL bThrown = FALSE;
    try {
        text_test::Load(huge, [&](CArchive& ar) { (void)target.Load(ar); });
    } catch (CArchiveException* e) {
        bThrown = e->m_cause == CArchiveException::badIndex;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(target.GetCells().size(), 5u);   // unchanged

    std::vector<BYTE> outside = bytes;
    PutLong(outside, bytes.size() - 4, 99);
    // A row count far beyond the cells' rows.
    PutLong(outside, kDrawableRecordSize + 4 + 1024, 1 << 30);
    CGPMathTableIF copy;
    text_test::Load(outside, [&](CArchive& ar) { ASSERT_TRUE(copy.Load(ar)); });
    EXPECT_EQ(copy.GetSelectedCell(), -1);
    EXPECT_EQ(copy.GetRows().size(), 3u);

    // A row or column of the last cell (the first two fields after its length) far from the form
    // is damage: the form's sums over it would overflow. The target keeps what it had.
    for (const LONG nFar : {0x7FFFFFFF, -0x7FFFFFFF - 1, 1 << 21}) {
        for (const size_t nField : {size_t(0), size_t(4)}) {
            SCOPED_TRACE(testing::Message() << nFar << " at " << nField);
            std::vector<BYTE> far = outside;
            PutLong(far, bytes.size() - 4 - 20 + nField, nFar);
            CGPMathTableIF damaged;
            Lay(damaged, "1+1");
            const size_t nCells = damaged.GetCells().size();
            const int nColumns = damaged.GetColumnCount();
            BOOL bRefused = FALSE;
            try {
                text_test::Load(far, [&](CArchive& ar) { (void)damaged.Load(ar); });
            } catch (CArchiveException* e) {
                bRefused = e->m_cause == CArchiveException::badIndex;
                e->Delete();
            }
            EXPECT_TRUE(bRefused);
            EXPECT_EQ(damaged.GetCells().size(), nCells);
            EXPECT_EQ(damaged.GetColumnCount(), nColumns);
        }
    }
}

TEST(MathTableStorage, TheStreamFormReadsBackAndAShortStreamKeepsDefaults)
{
    CGPMathTableIF form;
    Lay(form, "125/7", /*nBracket=*/0);
    form.SetSelectedCell(2);
    CTempMemEasyFile stream;
    ASSERT_TRUE(form.SaveToStream(&stream));
    const ULONGLONG nLength = stream.GetMemFile()->GetLength();
    EXPECT_EQ(nLength, kDrawableRecordSize + 4 + kMathTableAttrSize + 4 + form.GetCells().size() * 24 + 4);
    stream.GetMemFile()->SeekToBegin();
    CGPMathTableIF copy;
    ASSERT_TRUE(copy.LoadFromStream(&stream));
    EXPECT_EQ(copy.GetCells().size(), form.GetCells().size());
    EXPECT_EQ(copy.GetSelectedCell(), 2);
    EXPECT_EQ(copy.GetFrenchBlockWidth(), 2);

    // Cut inside the attribute record: no cells, nothing selected by a missing index.
    stream.GetMemFile()->SetLength(kDrawableRecordSize + 100);
    stream.GetMemFile()->SeekToBegin();
    CGPMathTableIF cut;
    ASSERT_TRUE(cut.LoadFromStream(&stream));
    EXPECT_EQ(cut.GetCells().size(), 0u);
    EXPECT_EQ(cut.GetSelectedCell(), -1);
}

// ---- Drawing and hit tests

class MathTableDraw : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 400;
    void SetUp() override
    {
        m_mapper.SetResolution(96, 96);
        m_hBitmap = lumora::gdi::CreateDib32(kWidth, kHeight, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    POINT Device(POINT pt) const
    {
        m_mapper.LogicalToDevicePoints(&pt, 1);
        return pt;
    }
    int DarkPixelsIn(RECT rc)
    {
        m_mapper.LogicalToDeviceRects(&rc, 1);
        int n = 0;
        for (int y = std::max<LONG>(rc.top, 0); y < std::min<LONG>(rc.bottom, kHeight); ++y)
            for (int x = std::max<LONG>(rc.left, 0); x < std::min<LONG>(rc.right, kWidth); ++x)
                n += (m_dc.GetPixel(x, y) & 0xFF) < 0x80 ? 1 : 0;
        return n;
    }

    CUnitMapper m_mapper;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

TEST_F(MathTableDraw, BoundsHoldEveryCellAndAnEmptyFormIsOneCell)
{
    CGPMathTableIF form;
    form.BeginDrawing(0, 100, 200);
    EXPECT_EQ(CRect(form.GetBoundsRect()), CRect(100, 200, 503, 603));
    Lay(form, "24*35");
    // Four columns ("=" at 3) and five rows: 3 x 564 + 403 by 4 x 564 + 403.
    EXPECT_EQ(CRect(form.GetBoundsRect()), CRect(100, 200, 100 + 3 * 564 + 403, 200 + 4 * 564 + 403));
}

TEST_F(MathTableDraw, AFrameOutlinesADigitAndThePlaceholderStaysBlank)
{
    CGPMathTableIF form;
    Lay(form, "24*35");
    form.Draw(&m_dc, &m_mapper, 0);
    // Row 3 "72@": the placeholder at column 0 draws nothing, "2" at column 1 its frame and digit.
    int nPlaceholder = -1, nTwo = -1;
    for (int nIndex : form.GetRows()[3].arrCells) {
        const MATHGRID& cell = form.GetCells()[nIndex];
        if (cell.nColumn == 0)
            nPlaceholder = nIndex;
        if (cell.nColumn == 1)
            nTwo = nIndex;
    }
    ASSERT_GE(nPlaceholder, 0);
    ASSERT_GE(nTwo, 0);
    RECT rcPlaceholder = form.GetCellRect(nPlaceholder, TRUE);
    ::InflateRect(&rcPlaceholder, -20, -20);
    EXPECT_EQ(DarkPixelsIn(rcPlaceholder), 0);
    const RECT rcTwo = form.GetCellRect(nTwo, TRUE);
    const POINT ptCorner = Device(POINT{rcTwo.left, rcTwo.top});
    EXPECT_EQ(m_dc.GetPixel(ptCorner.x + 5, ptCorner.y), RGB(0, 0, 0));
    RECT rcInside = rcTwo;
    ::InflateRect(&rcInside, -60, -60);
    EXPECT_GT(DarkPixelsIn(rcInside), 10);
    // The rules above the partial products and above the product span the grid.
    const RECT& b = form.GetBoundsRect();
    const int yRule = Device(POINT{0, b.top + 2 * 564 - 80}).y;
    EXPECT_EQ(m_dc.GetPixel(Device(POINT{b.left + 300, 0}).x, yRule), RGB(0, 0, 0));
}

TEST_F(MathTableDraw, DivisionDrawsTheBracketCurveAndTheFrenchCross)
{
    CGPMathTableIF bracket;
    Lay(bracket, "936/4");
    bracket.Draw(&m_dc, &m_mapper, 0);
    const RECT& b = bracket.GetBoundsRect();
    // The curve runs down between rows 1 and 2 just left of the dividend's three columns.
    const int xCurve = b.right - 564 * 3;
    RECT rcCurve{xCurve - 40, b.top + 564 + 200, xCurve + 140, b.top + 2 * 564 - 80};
    EXPECT_GT(DarkPixelsIn(rcCurve), 3);

    m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    CGPMathTableIF french;
    Lay(french, "125/7", /*nBracket=*/0);
    french.Draw(&m_dc, &m_mapper, 0);
    const RECT& f = french.GetBoundsRect();
    // The vertical rule at the block width runs through the last row.
    const POINT ptVertical = Device(POINT{f.right + 80 - 2 * 564, f.bottom - 100});
    EXPECT_EQ(m_dc.GetPixel(ptVertical.x, ptVertical.y), RGB(0, 0, 0));
}

TEST_F(MathTableDraw, TheTrapezoidMovesTheNextToLastDivisorNextToItsNumber)
{
    CGPMathTableIF form;
    Lay(form, "360");   // 2 360, 2 180, 2 90, 3 45, 3 15, 5
    ASSERT_EQ(form.GetRows().size(), 6u);
    form.Draw(&m_dc, &m_mapper, 0);
    const std::vector<MATHROW>& rows = form.GetRows();
    // Row 4 "315": its number is two columns wide, a column right of the expression's three.
    EXPECT_EQ(rows[4].nShift, 564);
    for (int i = 2; i <= 3; ++i)
        EXPECT_GE(rows[i].nShift, rows[i - 1].nShift);
    EXPECT_EQ(rows[0].nShift, 0);
}

TEST_F(MathTableDraw, ClicksSelectCellsButNotPointsAndShortDivisionPlaceholders)
{
    CGPMathTableIF form;
    Lay(form, "1.5+2.25");
    const RECT& b = form.GetBoundsRect();
    int nIndex = -1;
    // Row 0 column 0 is a placeholder: selectable in an addition.
    ASSERT_TRUE(form.HitTestCells(POINT{b.right - 200, b.top + 200}, &nIndex));
    EXPECT_EQ(form.GetCells()[nIndex].chChar, kMathPlaceholder);
    EXPECT_FALSE(form.HitTestCells(POINT{b.right - 200, b.bottom + 400}, &nIndex));
    EXPECT_EQ(nIndex, -1);

    CGPMathTableIF factors;
    Lay(factors, "12");   // "2@6": the trapezoid moves the divisor over the placeholder
    const RECT& f = factors.GetBoundsRect();
    ASSERT_TRUE(factors.HitTestCells(POINT{f.right - 564 - 200, f.top + 564 + 200}, &nIndex));
    EXPECT_EQ(factors.GetCells()[nIndex].chChar, '2');
    EXPECT_FALSE(factors.HitTestCells(POINT{f.right - 2 * 564 - 200, f.top + 564 + 200}, &nIndex));

    form.OnLButtonDown(0, b.right - 200, b.top + 564 + 200);
    ASSERT_GE(form.GetSelectedCell(), 0);
    EXPECT_TRUE(form.OnChar('9'));
    EXPECT_EQ(form.GetCells()[form.GetSelectedCell()].chChar, '9');
    EXPECT_TRUE(form.OnChar(u'中'));
    EXPECT_EQ(form.GetCells()[form.GetSelectedCell()].chChar, '9');
}

TEST_F(MathTableDraw, TheGridFramesThePositionsInViewAndOneHalfOutOfViewDrawsItsVisiblePart)
{
    auto picture = [&](int nShowCells, int dx) {
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        CGPMathTableIF form;
        MATHTABLEATTR attr;
        form.GetAttributes(attr);
        attr.showCells = nShowCells;
        form.ApplyAttributes(attr);
        Lay(form, "24*35");
        form.OffsetBy(dx, 0);
        form.Draw(&m_dc, &m_mapper, 0);
        return std::vector<DWORD>(m_pBits, m_pBits + kWidth * kHeight);
    };
    const std::vector<DWORD> withGrid = picture(1, 0);
    EXPECT_NE(withGrid, picture(0, 0));
    // Two inches to the left (192 pixels): what stays in view is drawn as it was, the cells cut
    // by the edge included.
    const std::vector<DWORD> shifted = picture(1, -2048);
    ASSERT_EQ(Device(POINT{2048, 0}).x - Device(POINT{0, 0}).x, 192);
    int nDiffering = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x + 192 < kWidth; ++x)
            nDiffering += shifted[y * kWidth + x] != withGrid[y * kWidth + x + 192] ? 1 : 0;
    EXPECT_EQ(nDiffering, 0);
}

// The grid drawn line by line is the grid of every cell outlined on its own, pixel for pixel, in
// solid and in dashed guides; cells finer than a pixel fill the grid's area instead.
TEST_F(MathTableDraw, TheGridDrawsWhatOutliningEachCellDrawsAndFineCellsAsABand)
{
    auto layGrid = [&](CGPMathTableIF& form, int nShowCells, BYTE byDash, int nCell, int nGap) {
        MATHTABLEATTR attr;
        form.GetAttributes(attr);
        attr.showCells = nShowCells;
        attr.guideStyle.byDashType = byDash;
        if (nCell > 0) {
            attr.cellWidth = attr.cellHeight = nCell;
            attr.cellSpacingX = attr.cellSpacingY = nGap;
        }
        form.ApplyAttributes(attr);
        Lay(form, "24*35");
        form.OffsetBy(-300, -200);   // cells cut by the view's edges too
        return attr.guideStyle;
    };
    auto picture = [&]() { return std::vector<DWORD>(m_pBits, m_pBits + kWidth * kHeight); };
    for (const BYTE byDash : {kDashSolid, BYTE(3)}) {
        SCOPED_TRACE(int(byDash));
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        CGPMathTableIF grid;
        layGrid(grid, 1, byDash, 0, 0);
        grid.Draw(&m_dc, &m_mapper, 0);
        const std::vector<DWORD> drawn = picture();

        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        CGPMathTableIF bare;
        const LineAttr guide = layGrid(bare, 0, byDash, 0, 0);
        const RECT& b = bare.GetBoundsRect();
        for (int r = 0; r < bare.GetRowCount(); ++r)
            for (int c = 0; c < bare.GetColumnCount(); ++c) {
                const POINT a = Device(POINT{b.left + c * 564, b.top + r * 564});
                const POINT z = Device(POINT{b.left + c * 564 + 403, b.top + r * 564 + 403});
                const POINT pts[5] = {{a.x, a.y}, {z.x, a.y}, {z.x, z.y}, {a.x, z.y}, {a.x, a.y}};
                for (int i = 0; i < 4; ++i)
                    DrawLineWithStyle(&m_dc, pts[i], pts[i + 1], &guide);
            }
        bare.Draw(&m_dc, &m_mapper, 0);
        EXPECT_EQ(drawn, picture());
    }

    // Lines closer than a pixel (cells of about a tenth of one) or than the pen is wide (a pen
    // of 20 mm, some 76 pixels): the grid adds a red band over its area and nothing past it.
    struct Fine {
        int nCell, nGap;
        DWORD nPenWidth;
        int nSlack;   // pixels past the grid's bounds the pen reaches
    };
    for (const Fine& c : {Fine{2, 0, kDefaultLineWidth, 2}, Fine{0, 0, 2000, 40}}) {
        SCOPED_TRACE(c.nCell);
        std::vector<DWORD> fine[2];
        RECT rc{};
        for (int nShow : {0, 1}) {
            m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
            CGPMathTableIF form;
            layGrid(form, nShow, kDashSolid, c.nCell, c.nGap);
            MATHTABLEATTR attr;
            form.GetAttributes(attr);
            attr.guideStyle.nWidth = c.nPenWidth;
            form.ApplyAttributes(attr);
            form.OffsetBy(2300, 2200);
            form.Draw(&m_dc, &m_mapper, 0);
            rc = form.GetBoundsRect();
            m_mapper.LogicalToDeviceRects(&rc, 1);
            fine[nShow] = picture();
        }
        int nBand = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (fine[0][y * kWidth + x] == fine[1][y * kWidth + x])
                    continue;
                // Red, or the frames and digits drawn over the red, never grey.
                const COLORREF cr = m_dc.GetPixel(x, y);
                ++nBand;
                ASSERT_TRUE(GetGValue(cr) == 0 && GetBValue(cr) == 0) << std::hex << cr << " at " << x << "," << y;
                ASSERT_TRUE(x >= rc.left - c.nSlack && x <= rc.right + c.nSlack && y >= rc.top - c.nSlack &&
                            y <= rc.bottom + c.nSlack);
            }
        EXPECT_GT(nBand, 0);
    }
}

// A cell frame whose pen is as wide as the cell, or a cell finer than a pixel, is filled as the
// band its four sides cover: what stroking each side draws, up to the pen's soft edges, with flat
// ends leaving the corners bare and round ones rounding them.
TEST_F(MathTableDraw, AFramePenWiderThanItsCellFillsWhatItsSidesCover)
{
    struct Wide {
        int nCell;        // units; 0 keeps the object's own
        DWORD nPenWidth;  // 1/100 mm
        DWORD dwEnds;
    };
    const Wide kCases[] = {{0, 1000, kPenEndCapSquare}, {0, 1000, kPenEndCapRound}, {0, 2000, kPenEndCapRound},
                           {20, kDefaultLineWidth, kPenEndCapSquare}, {60, 300, kPenEndCapRound}};
    auto inked = [&]() {
        std::vector<bool> mask(kWidth * kHeight);
        for (int i = 0; i < kWidth * kHeight; ++i)
            mask[i] = ((m_pBits[i] >> 8) & 0xFF) < 0x80;
        return mask;
    };
    for (const Wide& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nCell << " " << c.nPenWidth << " " << c.dwEnds);
        auto lay = [&](CGPMathTableIF& form) {
            MATHTABLEATTR attr;
            form.GetAttributes(attr);
            attr.cellFrameStyle.nWidth = c.nPenWidth;
            attr.cellFrameStyle.dwPenFlags = c.dwEnds;
            attr.cellFrameStyle.crColor = RGB(255, 0, 0);
            if (c.nCell > 0)
                attr.cellWidth = attr.cellHeight = c.nCell;
            form.ApplyAttributes(attr);
            Lay(form, "24*35");
            form.OffsetBy(1200, 1200);
            return attr.cellFrameStyle;
        };
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        CGPMathTableIF banded;
        lay(banded);
        banded.Draw(&m_dc, &m_mapper, 0);
        const std::vector<bool> band = inked();

        // The same form unframed, with each frame's sides stroked over it.
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        CGPMathTableIF stroked;
        const LineAttr style = lay(stroked);
        std::vector<RECT> frames;
        for (size_t i = 0; i < stroked.GetCells().size(); ++i) {
            MATHGRID& cell = stroked.GetCells()[i];
            if (cell.chChar == kMathPlaceholder || cell.chChar == '.' || cell.bFrame == 0)
                continue;
            frames.push_back(stroked.GetCellRect(static_cast<int>(i), TRUE));
            cell.bFrame = 0;
        }
        ASSERT_FALSE(frames.empty());
        stroked.Draw(&m_dc, &m_mapper, 0);
        for (const RECT& rc : frames) {
            const POINT a = Device(POINT{rc.left, rc.top}), z = Device(POINT{rc.right, rc.bottom});
            ASSERT_LE(std::min(z.x - a.x, z.y - a.y), 2 * static_cast<int>(LineStyleWidthInPixels(&m_dc, &style, ViewScale::ByView)));
            const POINT pts[5] = {{a.x, a.y}, {z.x, a.y}, {z.x, z.y}, {a.x, z.y}, {a.x, a.y}};
            for (int i = 0; i < 4; ++i)
                DrawLineWithStyle(&m_dc, pts[i], pts[i + 1], &style);
        }
        const std::vector<bool> strokes = inked();

        // Every pixel the two disagree on lies on the strokes' edge: a neighbour differs.
        int nInked = 0;
        for (int y = 1; y + 1 < kHeight; ++y)
            for (int x = 1; x + 1 < kWidth; ++x) {
                const bool bInked = strokes[y * kWidth + x];
                nInked += bInked ? 1 : 0;
                if (band[y * kWidth + x] == bInked)
                    continue;
                bool bEdge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        bEdge = bEdge || strokes[(y + dy) * kWidth + x + dx] != bInked;
                ASSERT_TRUE(bEdge) << x << "," << y;
            }
        EXPECT_GT(nInked, 100);
    }
}

TEST_F(MathTableDraw, MovingShiftsPositionAndBounds)
{
    CGPMathTableIF form;
    Lay(form, "99+1");
    const RECT before = form.GetBoundsRect();
    form.OffsetBy(100, -50);
    EXPECT_EQ(CRect(form.GetBoundsRect()), CRect(before.left + 100, before.top - 50, before.right + 100, before.bottom - 50));
    EXPECT_EQ(form.GetPosition().x, before.left + 100);
}

} // namespace
