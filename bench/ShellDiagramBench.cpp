// A geometry board of 36 electron shell diagrams, hydrogen to krypton, and 8 gas generators,
// drawn whole at 1280 x 960. No library draws these, so the rate is printed against the bound:
// a board within one show tick of 15 ms. Before timing, the board must draw the same pixels as
// a copy reloaded from its bytes.

#include <cstdio>
#include <vector>

#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "chemistry/apparatus/CPNuclearOutElectronIF.h"
#include "chemistry/apparatus/CPProducerIF.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "samples/SampleDrawnApparatus.h"

namespace shelldiagrambench {

// Lays out 36 diagrams in a grid with a row of 8 generators below, then checks the drawing and
// times it. BuildBoard fills one collection through the document, and main draws that collection
// and its reloaded copy in turn on a single surface. The mapper's scope must be open before the
// first object is made or drawn, because the whole run relies on its resolution. Failed checks are
// collected in the report, whose status becomes the exit code.
constexpr int kDiagrams = 36;
constexpr int kColumns = 6;
constexpr int kGenerators = 8;
constexpr SIZE kCell = {2000, 1300};   // document units
constexpr SIZE kDiagramSize = {1800, 1100};
constexpr LONG kGeneratorHeight = 2400;
// Six rows of 1300 units put the generators' band at 7800, directly under the grid.
constexpr LONG kGeneratorsTop = kDiagrams / kColumns * kCell.cy;
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kBoardWidth = kColumns * kCell.cx;
constexpr int kBoardHeight = kGeneratorsTop + kGeneratorHeight + 200;
// The scale comes from the width alone: 12000 units across 1280 pixels, rounded down to a whole
// resolution.
constexpr int kDpi = kWidth * kDocUnitsPerInch / kBoardWidth;
constexpr double kBoardBoundSeconds = 0.015;
// The order is part of the check: each symbol's position must equal the index that
// SetElementBySymbol returns, from 0 for H to 35 for Kr.
const char16_t* const kSymbols[kDiagrams] = {
    u"H",  u"He", u"Li", u"Be", u"B",  u"C",  u"N",  u"O",  u"F",  u"Ne", u"Na", u"Mg",
    u"Al", u"Si", u"P",  u"S",  u"Cl", u"Ar", u"K",  u"Ca", u"Sc", u"Ti", u"V",  u"Cr",
    u"Mn", u"Fe", u"Co", u"Ni", u"Cu", u"Zn", u"Ga", u"Ge", u"As", u"Se", u"Br", u"Kr"};

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, kBoardWidth, kBoardHeight});
    pBoard->SetShown(FALSE);
    return pBoard;
}

int BuildBoard(CQLDoc& doc, CPgCollect* pBoard)
{
    int nMade = 0;
    for (int i = 0; i < kDiagrams; ++i) {
        // Cells fill row by row with a 100 unit margin; i = 7 gives column 1, row 1, so its box
        // runs from (2100, 1400) to (3900, 2500).
        const POINT ptFrom = {(i % kColumns) * kCell.cx + 100, (i / kColumns) * kCell.cy + 100};
        auto* pDiagram = DrawSampleApparatus<CCPNuclearOutElectronIF>(
            doc, pBoard, ptFrom, POINT{ptFrom.x + kDiagramSize.cx, ptFrom.y + kDiagramSize.cy});
        if (pDiagram != nullptr && pDiagram->SetElementBySymbol(kSymbols[i]) == i)
            ++nMade;
    }
    for (int i = 0; i < kGenerators; ++i) {
        // Multiplying before dividing spaces the generators 1500 units apart, at x = 100, 1600 and
        // so on up to 10600.
        const POINT ptFrom = {i * kBoardWidth / kGenerators + 100, kGeneratorsTop + 100};
        auto* pGenerator =
            DrawSampleApparatus<CCPProducerIF>(doc, pBoard, ptFrom, POINT{ptFrom.x, ptFrom.y + kGeneratorHeight});
        if (pGenerator != nullptr)
            ++nMade;
    }
    return nMade;
}

} // namespace shelldiagrambench

int main()
{
    using namespace shelldiagrambench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("shell diagrams");
    CUnitMapper mapper;
    mapper.SetResolution(kDpi, kDpi);
    CPgDrawMapperScope mapperScope(&mapper);
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = NewBoard(doc);
    if (BuildBoard(doc, pBoard) != kDiagrams + kGenerators)
        report.Fail("the diagrams and generators could not all be made");

    benchboard::CBoardSurface surface(kWidth, kHeight);
    surface.Draw(pBoard, true);
    // The pixels are kept in a separate vector because the copy is drawn on the same surface next.
    const std::vector<DWORD> drawn = surface.RgbPixels();
    CPgCollect* pCopy = NewBoard(doc);
    if (!benchboard::Load(pCopy, benchboard::Saved(pBoard)))
        report.Fail("the board's bytes did not load back");
    pCopy->RecomputeAll();
    surface.Draw(pCopy, true);
    if (surface.RgbPixels() != drawn)
        report.Fail("the reloaded copy draws otherwise than the board");
    // Two blank pictures would pass the comparison above, so ink is tested separately.
    if (surface.Ink() == 0)
        report.Fail("the board drew nothing");
    DestroyDrawableObject(pCopy);

    benchcompare::Work draw;
    draw.strWork = "draw 36 shell diagrams and 8 gas generators at 1280 x 960";
    // The bound is a rate, about 66.7 boards a second for 0.015 s.
    draw.fBound = 1.0 / kBoardBoundSeconds;
    const double fBoards = report.Throughput(draw, [&] { surface.Draw(pBoard, true); }, 1, "boards/s");
    std::printf("%-66s %.3f ms per board (bound %.1f ms)\n", draw.strWork.c_str(), 1e3 / fBoards, kBoardBoundSeconds * 1e3);
    if (1.0 / fBoards > kBoardBoundSeconds)
        report.Fail("a board took longer than a show tick");
    // The board goes only after timing, since the timed lambda draws it, and while the document
    // still exists.
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
