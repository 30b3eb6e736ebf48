// Renders every line kind, compound kind, arrow kind, spring, coil and winding into PNG files
// under the test root, so that a person can look at them; each band must have drawn something.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "mathkit/Coils.h"
#include "mathkit/LineEnds.h"
#include "mathkit/StyledDC.h"
#include "mathkit/tests/StyledTestSurface.h"

namespace {

// Takes the root from LUMORA_TEST_ROOT, or /tmp when it is unset. Creating a folder that already
// exists is no error, so each test may call this anew.
std::filesystem::path SamplesFolder()
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::filesystem::path folder = std::filesystem::path(pszRoot ? pszRoot : "/tmp") / "samples";
    std::filesystem::create_directories(folder);
    return folder;
}

// The size check also needs the file to exist: file_size throws when it is missing, which ends the
// test there.
void SaveSample(CStyledSurface& surface, const char* pszName)
{
    const std::string path = (SamplesFolder() / pszName).string();
    EXPECT_TRUE(SaveDCToPng(surface.DC()->m_hDC, path.c_str())) << path;
    EXPECT_TRUE(std::filesystem::file_size(path) > 0);
}

constexpr int kSampleBand = 24;
constexpr int kArrowSampleBand = 36;

} // namespace

TEST(StyledSamples, LineKindsAndCompounds)
{
    CActiveViewAt96 view;
    // 17 bands: rows 0 to 11 hold the dash kinds and rows 12 to 16 the five compound kinds. A new
    // kind needs a larger count here as well as a longer loop.
    CStyledSurface surface(320, kSampleBand * 17);
    for (int nKind = 0; nKind <= 11; ++nKind) {
        LineAttr style;
        style.byDashType = static_cast<BYTE>(nKind);
        style.nWidth = 100;
        style.crColor = RGB(0, 0, 160);
        const int y = kSampleBand * nKind + kSampleBand / 2;
        DrawLineStyled(surface.DC(), {20, y}, {300, y}, &style, FALSE);
        // Kind 0 is the one that must leave its band blank, so the check compares two truth values
        // instead of asking for ink each time. The strip of 10 rows either way stays inside the
        // 24-row band, so a neighbour's line is not counted.
        EXPECT_EQ(surface.CountInked(0, y - 10, 320, y + 10) > 0, nKind != 0) << nKind;
    }
    for (int nCompound = 0; nCompound <= 4; ++nCompound) {
        LineAttr style;
        style.byStyle = static_cast<BYTE>(nCompound);
        // By the scale at which 200 gives 8 pixels, this is about 15 pixels, wide enough to show
        // the separate strokes and still within the 20 counted rows.
        style.nWidth = 400;
        style.dwPenFlags = kPenEndCapRound;
        // Continues below the dash kinds: compound 0 is centred at 24 * 12 + 12 = 300, compound 4
        // at 396.
        const int y = kSampleBand * (12 + nCompound) + kSampleBand / 2;
        DrawLineStyled(surface.DC(), {20, y}, {300, y}, &style, FALSE);
        EXPECT_GT(surface.CountInked(0, y - 10, 320, y + 10), 0) << nCompound;
    }
    SaveSample(surface, "line-kinds.png");
}

TEST(StyledSamples, ArrowKinds)
{
    CActiveViewAt96 view;
    CStyledSurface surface(320, kArrowSampleBand * 2 * kArrowHeadKinds);
    for (int nKind = 0; nKind < kArrowHeadKinds; ++nKind) {
        for (int nWide = 0; nWide < 2; ++nWide) {
            QLArrow arrow;
            arrow.byKind = static_cast<BYTE>(nKind);
            arrow.nLength = 30;
            arrow.nAngle = 2500;
            arrow.outline.nWidth = nWide ? 200 : 25;  // 8 pixels draw the open heads as bands
            // Each kind takes two neighbouring bands, narrow outline first: kind 1 with the wide
            // outline is centred at 36 * 3 + 18 = 126.
            const int y = kArrowSampleBand * (2 * nKind + nWide) + kArrowSampleBand / 2;
            arrow.ptTip = {nWide ? 200 : 120, y};
            POINT ptEnd;
            // Has to run before the shaft is drawn, because ptEnd has no value until this call
            // fills in where the shaft stops.
            DrawArrowHead(surface.DC(), &arrow, &ptEnd, FALSE);
            LineAttr line;
            DrawLineStyled(surface.DC(), {20, y}, ptEnd, &line, FALSE);
            arrow.ptTip = {290, y};
            DrawArrowHead(surface.DC(), &arrow, nullptr, TRUE);
            EXPECT_GT(surface.CountInked(0, y - 18, 320, y + 18), 0);
        }
    }
    SaveSample(surface, "arrow-kinds.png");
}

TEST(StyledSamples, SpringsCoilsAndWindings)
{
    CActiveViewAt96 view;
    CStyledSurface surface(320, 60 * 9);
    LineAttr style;
    style.nWidth = 50;
    LineAttr back = style;
    back.byDashType = 3;
    CDC* pDC = surface.DC();
    const BOOL bFixed = TRUE;
    // Centre row of a 60-pixel band: 30 for the first, 510 for the ninth.
    auto band = [](int i) { return 60 * i + 30; };
    DrawZigzagSpring(pDC, {20, band(0)}, {300, band(0)}, SIZE{16, 24}, &style, &bFixed);
    DrawCoil(pDC, {20, band(1)}, {300, band(1)}, 10, &style, TRUE);
    DrawCoilLoops(pDC, {20, band(2)}, {300, band(2)}, SIZE{20, 30}, &style, FALSE);
    DrawCoilArches(pDC, {20, band(3)}, {300, band(3)}, SIZE{20, 24}, &style, FALSE);
    DrawWaveLine(pDC, {20, band(4)}, {300, band(4)}, SIZE{12, 8}, &style);
    const RECT simple = {20, band(5) - 20, 300, band(5) + 20};
    DrawWindingSimple(pDC, &simple, 0.0, POINT{160, band(5)}, 8, &style, FALSE);
    const RECT loops = {20, band(6) - 25, 300, band(6) + 25};
    DrawWindingLoops(pDC, &loops, 0.0, POINT{160, band(6)}, 8, &style, &back, TRUE, FALSE);
    const RECT coil = {20, band(7) - 25, 300, band(7) + 25};
    DrawWindingCoil(pDC, &coil, 0.0, POINT{160, band(7)}, 8, &style, &back);
    // The only slanted spring, rising from row 530 to row 490 inside its band. It also covers the
    // call with neither a style nor a fixed flag.
    DrawZigzagSpring(pDC, {40, band(8) + 20}, {280, band(8) - 20}, SIZE{16, 16}, nullptr, nullptr);
    for (int i = 0; i < 9; ++i)
        EXPECT_GT(surface.CountInked(0, band(i) - 30, 320, band(i) + 30), 100) << i;
    SaveSample(surface, "springs-and-coils.png");
}
