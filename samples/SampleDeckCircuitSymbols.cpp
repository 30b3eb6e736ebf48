/*
 * Draws circuit symbols on a board by repeating their creation drags, fills some of them and joins
 * their terminals with wires. AddSamplePowerSource serves a loop that already exists and whose two
 * open ends the caller passes in. AddCircuitSymbolsBoard builds a whole slide: it makes a
 * hidden-axes board, adds the circuit symbols, then the field symbols, and places the board last.
 * The helpers report failure by null or FALSE and do not undo what they already added, so the
 * caller that made the board destroys it.
 */
#include "samples/SampleDeckCircuitSymbols.h"

#include <array>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgInterface.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "physics/EleLightRecord.h"
#include "physics/GPEBellIF.h"
#include "physics/GPESourceIF.h"
#include "physics/GPElectricLightIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/GPThreeSwitchIF.h"
#include "physics/GPWindingIF.h"
#include "samples/SampleBoardElements.h"
#include "samples/SampleDeckFields.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDrawnApparatus.h"
#include "slides/RichTextObj.h"

namespace sample_circuit_symbols {

constexpr COLORREF kBellFill = RGB(255, 230, 160);
constexpr COLORREF kSpeakerFill = RGB(210, 230, 255);
constexpr COLORREF kLampFill = RGB(255, 236, 150);
constexpr COLORREF kCoilColour = RGB(150, 60, 20);
// The bell family's row: the top of their boxes and their side.
constexpr LONG kBellTop = 3250;
constexpr LONG kBellSide = 600;

// Null stands both for a missing symbol and for a missing point, so the result can go straight
// into AddWire, which turns it into FALSE.
CPgBase* Terminal(CGPPhysicsIF* pSymbol, int nIndex)
{
    CPgInterface* pPoint = pSymbol != nullptr ? pSymbol->GetChildPoint(nIndex) : nullptr;
    return pPoint != nullptr ? pPoint->GetHandle() : nullptr;
}

// The ends are handed over as parent elements, not as coordinates. A null end is refused before
// anything is created, which lets callers pass unchecked results of Terminal and AddSamplePoint.
BOOL AddWire(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pFrom, CPgBase* pTo)
{
    return pFrom != nullptr && pTo != nullptr &&
           AddSampleElement(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId), {pFrom, pTo}) != nullptr;
}

void Fill(CGPPhysicsIF* pSymbol, COLORREF crFill)
{
    // Style item 0 takes an SFillStyle by address, whereas item 1 in AddTransformer takes a
    // COLORREF, so the index and the pointed-to type must be changed together.
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pSymbol->SetStyleItem(0, &fill);
}

// The row of the switch, the triode, the bell, the antenna, the ground and the loudspeaker.
BOOL AddSymbolRow(CQLDoc& doc, CPgCollect* pBoard)
{
    // The switch and the triode are one class; the last argument selects which of them is drawn.
    if (DrawSampleApparatus<CGPThreeSwitchIF>(doc, pBoard, kSampleChangeoverFrom, kSampleChangeoverTo, kSwitchUpper) ==
            nullptr ||
        DrawSampleApparatus<CGPThreeSwitchIF>(doc, pBoard, POINT{3000, 3300}, POINT{4000, 3800}, kTriodeOuter) == nullptr)
        return FALSE;
    struct RowBell {
        BYTE byVariant;
        LONG x;
        COLORREF crFill;
    };
    // A colour of 0 means that the symbol is not filled. RGB(0, 0, 0) is also 0, so black cannot
    // be chosen here. Boxes are 600 wide and start 1100 apart, which leaves 500 between
    // neighbours: the first spans x 4500 to 5100 and the next starts at 5600.
    static const RowBell kBells[] = {
        {kBellBell, 4500, kBellFill}, {kBellAntenna, 5600, 0}, {kBellGround, 6700, 0}, {kBellSpeaker, 7800, kSpeakerFill}};
    for (const RowBell& bell : kBells) {
        CGPEBellIF* p = DrawSampleApparatus<CGPEBellIF>(doc, pBoard, POINT{bell.x, kBellTop},
                                                       POINT{bell.x + kBellSide, kBellTop + kBellSide}, bell.byVariant);
        if (p == nullptr)
            return FALSE;
        if (bell.crFill != 0)
            Fill(p, bell.crFill);
    }
    return TRUE;
}

// The rheostat's resistor and rail wired round to a lamp below it.
BOOL AddRheostatAndLamp(CQLDoc& doc, CPgCollect* pBoard)
{
    CGPPhysicsIF* pRheostat = DrawSampleApparatus<CGPSlidingRheostatIF>(doc, pBoard, POINT{1200, 4700}, POINT{3600, 5500});
    CGPPhysicsIF* pLamp = DrawSampleApparatus<CGPElectricLightIF>(doc, pBoard, POINT{1200, 6500}, POINT{3600, 6500}, kEleLamp);
    if (pRheostat == nullptr || pLamp == nullptr)
        return FALSE;
    Fill(pLamp, kLampFill);
    // Both corners stand at x 4000, 400 to the right of where the two drags end at 3600, so the
    // wire between them runs vertically from y 4700 to 6500, clear of both symbols.
    CPgBase* pCorner = AddSamplePoint(doc, pBoard, POINT{4000, 4700});
    CPgBase* pBelow = AddSamplePoint(doc, pBoard, POINT{4000, 6500});
    return AddWire(doc, pBoard, Terminal(pRheostat, 2), Terminal(pLamp, 0)) &&
           AddWire(doc, pBoard, Terminal(pRheostat, 1), pCorner) && AddWire(doc, pBoard, pCorner, pBelow) &&
           AddWire(doc, pBoard, pBelow, Terminal(pLamp, 1)) && pCorner != nullptr && pBelow != nullptr;
}

// "变压器1" with its coil on the right facing "变压器2" with its coil on the left.
BOOL AddTransformer(CQLDoc& doc, CPgCollect* pBoard)
{
    // The boxes share the heights 4700 to 6100 and lie 200 apart, x 6100 to 6300. The last
    // argument, 1 then 0, puts the coils on the facing sides.
    CGPPhysicsIF* pFirst = DrawSampleApparatus<CGPWindingIF>(doc, pBoard, POINT{5200, 4700}, POINT{6100, 6100}, 1);
    CGPPhysicsIF* pSecond = DrawSampleApparatus<CGPWindingIF>(doc, pBoard, POINT{6300, 4700}, POINT{7200, 6100}, 0);
    if (pFirst == nullptr || pSecond == nullptr)
        return FALSE;
    for (CGPPhysicsIF* p : {pFirst, pSecond}) {
        const COLORREF crCoil = kCoilColour;
        p->SetStyleItem(1, &crCoil);
    }
    return TRUE;
}

} // namespace sample_circuit_symbols

BOOL AddSamplePowerSource(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pGapTop, CPgBase* pGapBottom)
{
    using namespace sample_circuit_symbols;
    CGPESourceIF* pSource = DrawSampleApparatus<CGPESourceIF>(doc, pBoard, kSampleSourceFrom, kSampleSourceTo);
    if (pSource == nullptr)
        return FALSE;
    // The cells drawn larger than a click makes them, to be seen beside the lamp.
    pSource->GetBlock()->nCellSize = kSampleSourceCellSize;
    // The cell size was written directly into the block, so the recompute has to be asked for
    // explicitly.
    pSource->Recompute();
    // The source is dragged downwards from y 4500 to 5300, so terminal 0 belongs to the upper end
    // of the gap and terminal 1 to the lower. Exchanging them would cross the leads.
    return AddWire(doc, pBoard, pGapTop, Terminal(pSource, 0)) &&
           AddWire(doc, pBoard, Terminal(pSource, 1), pGapBottom);
}

BOOL AddSampleCircuitSymbols(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_circuit_symbols;
    if (!AddSymbolRow(doc, pBoard) || !AddRheostatAndLamp(doc, pBoard) || !AddTransformer(doc, pBoard))
        return FALSE;
    pBoard->RecomputeAll();
    return TRUE;
}

BOOL AddCircuitSymbolsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    // The field symbols, a coil and a dial join the same board after the circuit symbols.
    if (!AddSampleCircuitSymbols(doc, pBoard) || !AddSampleFieldSymbols(doc, pBoard)) {
        // The board has not been placed on a slide yet, so it is still this function's to destroy.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
