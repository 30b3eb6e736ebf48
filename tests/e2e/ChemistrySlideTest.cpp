// The sample's slide of chemical structures: rendered, it shows the benzene ring's inner
// lines, the wedge widening towards its end, the white gap where one bond crosses another, an
// aromatic ring's circle, a turned orbital, a ring placed with its circle as its button places
// it and an amino acid from the templates;
// saved, opened and saved again, the second file holds the same structures byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "chemistry/structures/CDCollect.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckChemistry.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace chemistry_slide_test {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr double kPixelsPerUnit = static_cast<double>(kWidth) / kDefaultPageWidth;
// The document header carries the save's own time and checksums; the body follows it.
constexpr size_t kHeaderBytes = 2048;
// A pixel this dark is ink; one this light is paper.
constexpr int kInkLevel = 170;
constexpr int kPaperLevel = 235;

// The slide's geometry, as the sample builds it (page units).
constexpr double kBenzeneX = 2300;
constexpr double kBenzeneY = 4800;
constexpr double kBenzeneRadius = 850;
constexpr POINT kWedge[2] = {{4350, 4900}, {4900, 4550}};
constexpr POINT kUpperBond[2] = {{7200, 3900}, {8900, 5700}};
constexpr POINT kLowerBond[2] = {{7200, 5700}, {8900, 3900}};
constexpr double kAromaticX = 5100;
constexpr double kAromaticY = 6450;
constexpr double kAromaticRadius = 700;
// The orbital's box centre and half sizes; a positive turn goes clockwise on the page, whose
// y axis points down.
constexpr double kOrbitalX = 8100;
constexpr double kOrbitalY = 6450;
constexpr double kOrbitalHalfWidth = 800;
constexpr double kOrbitalHalfHeight = 300;
constexpr double kOrbitalTurn = M_PI / 6;

struct PixelPoint {
    double x;
    double y;
};

PixelPoint ToPixels(double x, double y)
{
    return {x * kPixelsPerUnit, y * kPixelsPerUnit};
}

int Level(const CImageData& image, double x, double y)
{
    const int nX = static_cast<int>(std::lround(x));
    const int nY = static_cast<int>(std::lround(y));
    if (nX < 0 || nY < 0 || nX >= image.m_nWidth || nY >= image.m_nHeight)
        return 255;
    const DWORD px = image.GetPixel(nX, nY);
    return static_cast<int>(((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
}

// The darkest pixel within one pixel of the point: a thin anti-aliased line may fall between
// pixels.
int DarkestNear(const CImageData& image, double x, double y)
{
    int nDarkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            nDarkest = std::min(nDarkest, Level(image, x + dx, y + dy));
    return nDarkest;
}

// The separate stretches of ink met walking nSteps pixels from p along the unit direction.
int InkRuns(const CImageData& image, PixelPoint p, double dx, double dy, int nSteps)
{
    int nRuns = 0;
    bool bInInk = false;
    for (int i = 0; i <= nSteps; ++i) {
        const bool bInk = Level(image, p.x + dx * i * 0.5, p.y + dy * i * 0.5) < kInkLevel;
        nRuns += bInk && !bInInk ? 1 : 0;
        bInInk = bInk;
    }
    return nRuns;
}

// The width in pixels of the ink across a bond at a fraction of its length.
int InkWidthAcross(const CImageData& image, POINT a, POINT b, double dFraction)
{
    const PixelPoint pa = ToPixels(a.x, a.y);
    const PixelPoint pb = ToPixels(b.x, b.y);
    const double dLength = std::hypot(pb.x - pa.x, pb.y - pa.y);
    const double nx = -(pb.y - pa.y) / dLength;
    const double ny = (pb.x - pa.x) / dLength;
    const PixelPoint m = {pa.x + (pb.x - pa.x) * dFraction, pa.y + (pb.y - pa.y) * dFraction};
    int nInk = 0;
    for (double d = -8; d <= 8; d += 0.5)
        nInk += Level(image, m.x + nx * d, m.y + ny * d) < kInkLevel ? 1 : 0;
    return nInk / 2;
}

class ChemistrySlide : public e2e::RenderAppTest {
protected:
    static bool Render(CQLDoc& doc, CImageData& image, std::vector<BYTE>* pPng)
    {
        return DrawRenderPage(doc, RenderPage{kPageKindSlides, kChemistrySlide}, kWidth, kHeight, image) &&
               (pPng == nullptr || EncodeRenderPng(image, *pPng));
    }
    static std::vector<BYTE> BodyOf(const std::string& strPath)
    {
        const std::vector<BYTE> bytes = e2e::ReadBytes(strPath);
        return bytes.size() > kHeaderBytes ? std::vector<BYTE>(bytes.begin() + kHeaderBytes, bytes.end())
                                           : std::vector<BYTE>();
    }
    // The sample deck written and opened; null when either fails.
    CQLDoc* OpenSample()
    {
        const std::string strDeck = DocPath("Sample.lmd");
        return e2e::WriteSampleDeckCopy(strDeck) ? OpenRenderDocument(*m_pApp, strDeck) : nullptr;
    }
    static std::vector<CCDCollect*> StructuresOf(CQLDoc& doc)
    {
        std::vector<CCDCollect*> arr;
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kChemistrySlide) : nullptr;
        for (int i = 0; pPage != nullptr && i < pPage->GetObjectCount(); ++i) {
            if (auto* pStructure = dynamic_cast<CCDCollect*>(pPage->GetObjectAt(i)))
                arr.push_back(pStructure);
        }
        return arr;
    }
};

TEST_F(ChemistrySlide, ShowsInnerRingLinesWedgesAndTheCrossingsGap)
{
    CQLDoc* pDoc = OpenSample();
    ASSERT_NE(pDoc, nullptr);
    CImageData image;
    ASSERT_TRUE(Render(*pDoc, image, nullptr));

    // Walking from each bond's middle towards the centre of the ring: the double bonds (1, 3
    // and 5) show two lines, the others one; walking outwards every bond shows one line.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("ring bond " + std::to_string(i + 1));
        const double a0 = -M_PI / 2 + i * M_PI / 3;
        const double a1 = a0 + M_PI / 3;
        const PixelPoint mid = ToPixels(kBenzeneX + kBenzeneRadius * (std::cos(a0) + std::cos(a1)) / 2,
                                        kBenzeneY + kBenzeneRadius * (std::sin(a0) + std::sin(a1)) / 2);
        const PixelPoint centre = ToPixels(kBenzeneX, kBenzeneY);
        const double dLength = std::hypot(centre.x - mid.x, centre.y - mid.y);
        const double dx = (centre.x - mid.x) / dLength;
        const double dy = (centre.y - mid.y) / dLength;
        const PixelPoint start = {mid.x - dx * 3, mid.y - dy * 3};
        EXPECT_EQ(InkRuns(image, start, dx, dy, 36), i % 2 == 0 ? 2 : 1);
        const PixelPoint inside = {mid.x + dx * 2, mid.y + dy * 2};
        EXPECT_EQ(InkRuns(image, inside, -dx, -dy, 24), 1) << "the line itself, nothing outside";
    }

    // The wedge is narrow at its first atom and wide at its second.
    const int nNarrow = InkWidthAcross(image, kWedge[0], kWedge[1], 0.2);
    const int nWide = InkWidthAcross(image, kWedge[0], kWedge[1], 0.85);
    EXPECT_GE(nWide, nNarrow + 2) << nNarrow << " -> " << nWide;

    // Where the bonds cross, the upper (drawn first) runs through and the lower has a gap.
    const PixelPoint cross = ToPixels(8050, 4800);
    const auto Along = [&](const POINT* pLine, double d) {
        const double dx = pLine[1].x - pLine[0].x;
        const double dy = pLine[1].y - pLine[0].y;
        const double dLength = std::hypot(dx, dy);
        return PixelPoint{cross.x + dx / dLength * d, cross.y + dy / dLength * d};
    };
    for (double d : {-3.0, 3.0}) {
        const PixelPoint inGap = Along(kLowerBond, d);
        EXPECT_GE(Level(image, inGap.x, inGap.y), kPaperLevel) << "gap at " << d;
        const PixelPoint onUpper = Along(kUpperBond, d);
        EXPECT_LT(DarkestNear(image, onUpper.x, onUpper.y), kInkLevel) << "upper at " << d;
        const PixelPoint farOnLower = Along(kLowerBond, d * 8);
        EXPECT_LT(DarkestNear(image, farOnLower.x, farOnLower.y), kInkLevel) << "lower at " << d * 8;
    }
}

TEST_F(ChemistrySlide, TheAromaticRingShowsItsCircleAndTheOrbitalItsTurnedCrossOnItsFill)
{
    CQLDoc* pDoc = OpenSample();
    ASSERT_NE(pDoc, nullptr);
    CImageData image;
    ASSERT_TRUE(Render(*pDoc, image, nullptr));

    // From near the ring's centre outwards: the circle, then the ring's bond.
    const PixelPoint ring = ToPixels(kAromaticX + 60, kAromaticY);
    const int nSteps = static_cast<int>(2 * kAromaticRadius * kPixelsPerUnit);
    EXPECT_EQ(InkRuns(image, ring, 1, 0, nSteps), 2);
    EXPECT_EQ(InkRuns(image, ring, 0, 1, nSteps), 2);

    // Along the turned axes: the bars of the cross; beside them the fill.
    const double ax = std::cos(kOrbitalTurn);
    const double ay = std::sin(kOrbitalTurn);
    const auto At = [&](double dAlong, double dAcross) {
        return ToPixels(kOrbitalX + ax * dAlong - ay * dAcross, kOrbitalY + ay * dAlong + ax * dAcross);
    };
    // Each bar is met once walking 8 pixels either side of it, across it.
    struct BarPoint {
        double dAlong;
        double dAcross;
        double dx;
        double dy;
    };
    const BarPoint kBars[] = {{kOrbitalHalfWidth / 2, 0, -ay, ax},
                              {-kOrbitalHalfWidth / 2, 0, -ay, ax},
                              {0, kOrbitalHalfHeight / 2, ax, ay},
                              {0, -kOrbitalHalfHeight / 2, ax, ay}};
    for (const BarPoint& bar : kBars) {
        const PixelPoint p = At(bar.dAlong, bar.dAcross);
        EXPECT_EQ(InkRuns(image, PixelPoint{p.x - bar.dx * 8, p.y - bar.dy * 8}, bar.dx, bar.dy, 32), 1)
            << bar.dAlong << "," << bar.dAcross;
    }
    const PixelPoint inFill = At(kOrbitalHalfWidth / 2, kOrbitalHalfHeight / 3);
    const DWORD px = image.GetPixel(static_cast<int>(inFill.x), static_cast<int>(inFill.y));
    EXPECT_LT((px >> 16) & 0xFF, 230u) << "red of the fill";
    EXPECT_GT(px & 0xFF, 230u) << "blue of the fill";
    const PixelPoint beyond = At(0, kOrbitalHalfHeight * 1.6);
    EXPECT_GE(Level(image, beyond.x, beyond.y), kPaperLevel) << "outside the turned ellipse";
}

// The ink of the rectangle (page units), counted in pixels.
int InkIn(const CImageData& image, double left, double top, double right, double bottom)
{
    const PixelPoint a = ToPixels(left, top);
    const PixelPoint b = ToPixels(right, bottom);
    int nInk = 0;
    for (double y = a.y; y < b.y; y += 1)
        for (double x = a.x; x < b.x; x += 1)
            nInk += Level(image, x, y) < kInkLevel ? 1 : 0;
    return nInk;
}

TEST_F(ChemistrySlide, LabelsSitOnTheirAtomsWithTheRestAwayFromTheBondAndTheBondStopsShort)
{
    CQLDoc* pDoc = OpenSample();
    ASSERT_NE(pDoc, nullptr);
    CImageData image;
    std::vector<BYTE> png;
    ASSERT_TRUE(Render(*pDoc, image, &png));
    // Acetic acid, H3C-COOH, its bond from (3500, 3300) to (4300, 3300): the CH3 atom's rest
    // lies left of it, the COOH atom's rest right of it, and neither rest crosses the bond.
    EXPECT_GT(InkIn(image, 3250, 3200, 3420, 3420), 4) << "H3 left of the CH3 atom";
    EXPECT_GT(InkIn(image, 4400, 3200, 4700, 3420), 4) << "OOH right of the COOH atom";
    // The bond stops at the text: no ink on its line just inside either atom's head.
    const PixelPoint nearStart = ToPixels(3560, 3300);
    EXPECT_GE(Level(image, nearStart.x, nearStart.y), kPaperLevel);
    EXPECT_LT(DarkestNear(image, ToPixels(3900, 3300).x, ToPixels(3900, 3300).y), kInkLevel) << "the bond";
    // The ammonium ion: the superscript charge rises above the subscript 3.
    EXPECT_GT(InkIn(image, 5550, 3180, 5900, 3420), 8) << "NH3+";
}

// "苯环2" pressed once hangs its six-ring below the press with the circle inside; alanine from
// the amino-acid templates reads H2N left of its first atom, its O above the carboxyl carbon
// and its CH3 below the alpha carbon.
TEST_F(ChemistrySlide, TheCircledRingShowsItsCircleAndTheAminoAcidItsLabels)
{
    CQLDoc* pDoc = OpenSample();
    ASSERT_NE(pDoc, nullptr);
    CImageData image;
    ASSERT_TRUE(Render(*pDoc, image, nullptr));
    constexpr double kRingX = 7900, kRingY = 2700 + 403;
    const PixelPoint centre = ToPixels(kRingX + 40, kRingY);
    const int nSteps = static_cast<int>(2 * 450 * kPixelsPerUnit);
    EXPECT_EQ(InkRuns(image, centre, 1, 0, nSteps), 2) << "the circle, then the ring's side";
    EXPECT_EQ(InkRuns(image, centre, 0, 1, nSteps), 2) << "the circle, then the ring's lower corner";

    EXPECT_GT(InkIn(image, 550, 6400, 880, 6620), 4) << "H2N left of the amino group's atom";
    EXPECT_GT(InkIn(image, 1500, 5950, 1700, 6200), 4) << "O above the carboxyl carbon";
    EXPECT_GT(InkIn(image, 1100, 7000, 1450, 7230), 4) << "CH3 below the alpha carbon";
    const std::vector<CCDCollect*> arrStructures = StructuresOf(*pDoc);
    ASSERT_EQ(arrStructures.size(), 10u);
    int nLabels = 0;
    for (const CCDBase* pElement : arrStructures.back()->Elements())
        nLabels += pElement->GetClassTypeId() == kTypeIdChemText ? 1 : 0;
    EXPECT_EQ(nLabels, 4) << "NH2, O, OH and CH3";
}

TEST_F(ChemistrySlide, TheStructuresSaveReopenAndSaveToTheSameBytes)
{
    CQLDoc* pDoc = OpenSample();
    ASSERT_NE(pDoc, nullptr);
    CImageData image;
    std::vector<BYTE> before;
    ASSERT_TRUE(Render(*pDoc, image, &before));
    const std::vector<CCDCollect*> arrStructures = StructuresOf(*pDoc);
    ASSERT_EQ(arrStructures.size(), 10u);
    std::vector<std::vector<LONG>> arrIds;
    for (CCDCollect* pStructure : arrStructures) {
        arrIds.emplace_back();
        for (CCDBase* pElement : pStructure->Elements())
            arrIds.back().push_back(pElement->GetId());
    }
    pDoc->SetModifiedFlag(TRUE);
    const std::string strFirst = DocPath("first.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strFirst), TRUE));
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pReopened, nullptr);
    std::vector<BYTE> after;
    ASSERT_TRUE(Render(*pReopened, image, &after));
    EXPECT_EQ(after, before) << "the reopened slide renders as before";
    const std::vector<CCDCollect*> arrReopened = StructuresOf(*pReopened);
    ASSERT_EQ(arrReopened.size(), 10u);
    for (size_t i = 0; i < arrReopened.size(); ++i) {
        std::vector<LONG> arr;
        for (CCDBase* pElement : arrReopened[i]->Elements())
            arr.push_back(pElement->GetId());
        EXPECT_EQ(arr, arrIds[i]) << "ids and order of structure " << i;
    }
    EXPECT_FALSE(arrReopened[0]->Is3DDisplay());
    EXPECT_TRUE(arrReopened[2]->Is3DDisplay());
    EXPECT_EQ(arrReopened[2]->Crossings().size(), 1u);
    pReopened->SetModifiedFlag(TRUE);
    const std::string strSecond = DocPath("second.lmd");
    ASSERT_TRUE(pReopened->DoSave(Utf8ToUtf16(strSecond), TRUE));
    pReopened->OnCloseDocument();
    const std::vector<BYTE> first = BodyOf(strFirst);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(BodyOf(strSecond), first);
}

} // namespace chemistry_slide_test
