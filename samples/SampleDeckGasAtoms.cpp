/*
 * Draws a chemistry slide on a board with hidden axes: a gas generator beside a jar on a block, a
 * thermometer in a beaker, two more wands and three electron shell diagrams. Fixed corner points
 * place the pieces, and each group is created first and given its fills and flags afterwards. The
 * first failure is passed up as FALSE, and the board function then destroys the board with what
 * was drawn so far. A finished board goes to the shared placing function, which recomputes and
 * inserts it.
 */
#include "samples/SampleDeckGasAtoms.h"

#include <cstring>

#include "Pg/board/PgCollect.h"
#include "chemistry/apparatus/CPBeakerIF.h"
#include "chemistry/apparatus/CPNuclearOutElectronIF.h"
#include "chemistry/apparatus/CPProducerIF.h"
#include "chemistry/apparatus/CPWandIF.h"
#include "chemistry/apparatus/CPWoodIF.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDrawnApparatus.h"
#include "slides/RichTextObj.h"

namespace sample_gas_atoms {

constexpr COLORREF kAcid = RGB(200, 230, 250);
constexpr COLORREF kWater = RGB(190, 220, 250);
constexpr COLORREF kWood = RGB(222, 184, 135);
constexpr COLORREF kGlass = RGB(232, 244, 252);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr POINT kGeneratorFrom = {2000, 2900};
constexpr POINT kGeneratorTo = {2000, 5500};
constexpr int kTubeLength = 600;
// The jar's lower edge and the block's upper edge share y = 5500, so the jar stands on the block;
// move them together. The block is 200 wider than the jar on either side.
constexpr POINT kJarFrom = {3700, 4300};
constexpr POINT kJarTo = {4500, 5500};
constexpr POINT kBlockFrom = {3500, 5500};
constexpr POINT kBlockTo = {4700, 6100};
constexpr POINT kBeakerFrom = {4800, 4300};
constexpr POINT kBeakerTo = {5800, 5700};
// On the beaker's middle line, (4800 + 5800) / 2 = 5300, and 250 above its bottom at 5700.
constexpr POINT kBulb = {5300, 5450};
constexpr POINT kThermometerTop = {5300, 3000};
constexpr DWORD kScaleWidth = 50;   // 1/100 mm
constexpr POINT kRodFrom = {6000, 3100};
constexpr POINT kRodTo = {6400, 5300};
constexpr POINT kPointedFrom = {6650, 3000};
constexpr POINT kPointedTo = {6650, 4800};
constexpr LONG kDiagramsLeft = 6850;
constexpr SIZE kDiagramSize = {1450, 1000};
// The tops lie 1100 apart and a diagram is 1000 high, which leaves a gap of 100.
constexpr LONG kDiagramTops[3] = {2750, 3850, 4950};
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kDarkRed = RGB(160, 0, 0);

// Sodium and chlorine from the table, and a sodium ion whose shells are typed: 2, 8 and a
// charge written at the upper right.
BOOL AddShellDiagrams(CQLDoc& doc, CPgCollect* pBoard)
{
    static const char* const kSymbols[3] = {"Na", "Cl", "Na"};
    for (int i = 0; i < 3; ++i) {
        const POINT ptFrom = {kDiagramsLeft, kDiagramTops[i]};
        const POINT ptTo = {ptFrom.x + kDiagramSize.cx, ptFrom.y + kDiagramSize.cy};
        auto* pDiagram = DrawSampleApparatus<CCPNuclearOutElectronIF>(doc, pBoard, ptFrom, ptTo);
        if (pDiagram == nullptr)
            return FALSE;
        NuclearPageData data;
        // strncpy fills the rest of the 7 characters with zeros, so these short texts end
        // properly.
        std::strncpy(data.symbol, kSymbols[i], 7);
        // Only the ion types its shells; the first two diagrams pass just the symbol. Its 2 + 8 =
        // 10 electrons against the 11 at the upper left give the single plus.
        if (i == 2) {
            std::strncpy(data.upperRight, "+", 7);
            std::strncpy(data.upperLeft, "11", 7);
            data.customFlag = 1;
            data.shellCount = 2;
            data.shellElectrons[0] = 2;
            data.shellElectrons[1] = 8;
        }
        pDiagram->ApplyPageData(data);
        pDiagram->SetTextColours(kNavy, kDarkRed, 0);
        // Comes last, because the data applied above can change the extent.
        pDiagram->RecomputeBoundRect();
    }
    return TRUE;
}

void Fill(CPgInterface* pApparatus, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pApparatus->SetStyleItem(0, &fill);
}

BOOL AddGeneratorOverJar(CQLDoc& doc, CPgCollect* pBoard)
{
    auto* pGenerator = DrawSampleApparatus<CCPProducerIF>(doc, pBoard, kGeneratorFrom, kGeneratorTo);
    auto* pBlock = DrawSampleApparatus<CCPWoodIF>(doc, pBoard, kBlockFrom, kBlockTo);
    auto* pJar = DrawSampleApparatus<CCPBeakerIF>(doc, pBoard, kJarFrom, kJarTo, static_cast<LONG>(VesselKind::GasJar));
    // Checked before any styling, so none of the three is touched when one is missing.
    if (pGenerator == nullptr || pBlock == nullptr || pJar == nullptr)
        return FALSE;
    pGenerator->SetTubeLength(kTubeLength);
    Fill(pGenerator, kAcid);
    pBlock->SetFlags(CCPWoodIF::kGrainFlag);
    Fill(pBlock, kWood);
    Fill(pJar, kGlass);
    return TRUE;
}

BOOL AddThermometerInBeaker(CQLDoc& doc, CPgCollect* pBoard)
{
    auto* pBeaker = DrawSampleApparatus<CCPBeakerIF>(doc, pBoard, kBeakerFrom, kBeakerTo, static_cast<LONG>(VesselKind::Beaker));
    // The first point is the bulb, so this wand is drawn upwards; the rod and the pointed tube run
    // from top to bottom.
    auto* pThermometer = DrawSampleApparatus<CCPWandIF>(doc, pBoard, kBulb, kThermometerTop, CCPWandIF::kThermometer);
    if (pBeaker == nullptr || pThermometer == nullptr)
        return FALSE;
    // The liquid bit is added to the flags the beaker already has, which would be lost if the bit
    // were passed alone.
    pBeaker->SetApparatusFlags(static_cast<BYTE>(pBeaker->GetApparatusFlags() | kVesselLiquid));
    Fill(pBeaker, kWater);
    // A copy: the changes reach the thermometer only through SetScaleLine, and the line's other
    // attributes are kept.
    LineAttr scale = pThermometer->GetScaleLine();
    scale.nWidth = kScaleWidth;
    scale.crColor = kRed;
    pThermometer->SetScaleLine(scale);
    return TRUE;
}

} // namespace sample_gas_atoms

BOOL AddSampleGasAtoms(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_gas_atoms;
    if (!AddGeneratorOverJar(doc, pBoard) || !AddThermometerInBeaker(doc, pBoard))
        return FALSE;
    auto* pRod = DrawSampleApparatus<CCPWandIF>(doc, pBoard, kRodFrom, kRodTo, CCPWandIF::kGlassRod);
    auto* pPointed = DrawSampleApparatus<CCPWandIF>(doc, pBoard, kPointedFrom, kPointedTo, CCPWandIF::kPointedTube);
    return pRod != nullptr && pPointed != nullptr && AddShellDiagrams(doc, pBoard);
}

BOOL AddGasAtomsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleGasAtoms(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    // The board must not be used after this call, which destroys it when the insertion fails.
    return PlaceSampleBoard(slides, pBoard);
}
