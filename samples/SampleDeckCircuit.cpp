/*
 * Draws circuit symbols by replayed drags and joins them into a loop with lines that depend on the
 * symbols' terminal points. The symbols come first because the wires take their terminals as
 * parents; the corner points and gap ends follow, then the wires, the power source across the gap,
 * and the separate piece and row. Styles and sizes are partly written straight into the elements'
 * records, and the board is recomputed once everything is in place. AddCircuitBoard adds the
 * optics to the same board and destroys it when either part fails.
 */
#include "samples/SampleDeckCircuit.h"

#include <array>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgInterface.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "physics/GPCircuitIF.h"
#include "physics/GPElectricLightIF.h"
#include "samples/SampleBoardElements.h"
#include "samples/SampleDeckCircuitSymbols.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckOptics.h"
#include "slides/RichTextObj.h"

namespace sample_circuit {

constexpr COLORREF kLampFill = RGB(255, 236, 150);
constexpr COLORREF kMeterFill = RGB(220, 236, 255);
constexpr COLORREF kResistorFill = RGB(236, 214, 180);
constexpr COLORREF kPieceWire = RGB(30, 90, 170);

// The symbol of the kind drawn out from its start to its end terminal.
CGPElectricLightIF* AddSymbol(CQLDoc& doc, CPgCollect* pBoard, BYTE byKind, POINT ptFrom, POINT ptTo)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CGPElectricLightIF::kTypeId);
    // The one symbol class draws the lamp, the meter, the switch and the row's parts; the option
    // chooses which.
    params.nOption = byKind;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pImpl = dynamic_cast<CGPElectricLightIF*>(PgImplOf(pHandle));
    if (pImpl == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    return pImpl;
}

CGPCircuitIF* AddPiece(CQLDoc& doc, CPgCollect* pBoard)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CGPCircuitIF::kTypeId);
    params.nOption = kCircuitBridge;
    params.nSecond = 2;
    params.nThird = 3;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pImpl = dynamic_cast<CGPCircuitIF*>(PgImplOf(pHandle));
    if (pImpl == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    (void)pImpl->OnCreateStart(kSamplePieceFrom.x, kSamplePieceFrom.y, 0);
    (void)pImpl->OnCreateDrag(kSamplePieceTo.x, kSamplePieceTo.y, 0);
    (void)pImpl->OnCreateEnd(kSamplePieceTo.x, kSamplePieceTo.y, 0);
    // The style is changed in place after the drag; the RecomputeAll that ends AddSampleCircuit
    // runs later than these writes.
    pImpl->GetWireStyle()->nWidth = kSamplePieceWireWidth;
    pImpl->GetWireStyle()->crColor = kPieceWire;
    return pImpl;
}

// Gives the handle of a terminal, since parents are passed as handles. Index 0 is the terminal
// where the drag started and 1 the one where it ended; the result is null when the symbol has no
// such point, which the wire loop checks.
CPgBase* Terminal(CGPElectricLightIF* pSymbol, int nIndex)
{
    CPgInterface* pPoint = pSymbol->GetChildPoint(nIndex);
    return pPoint != nullptr ? pPoint->GetHandle() : nullptr;
}

// The meters of the loop are drawn a little larger than a click makes them.
void Enlarge(CGPElectricLightIF* pSymbol)
{
    // The size goes directly into the record, so Recompute has to follow for the symbol to be
    // worked out anew from it.
    pSymbol->GetRecord()->nWidth = kSampleMeterSide;
    pSymbol->GetRecord()->nHeight = kSampleMeterSide;
    pSymbol->Recompute();
}

void Fill(CGPElectricLightIF* pSymbol, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    // The item number decides what the pointer must refer to: a fill style for item 0 here, a
    // DWORD line width for item 2 on the switch.
    pSymbol->SetStyleItem(0, &fill);
}

} // namespace sample_circuit

BOOL AddSampleCircuit(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_circuit;
    CGPElectricLightIF* pLamp = AddSymbol(doc, pBoard, kEleLamp, kSampleLampFrom, kSampleLampTo);
    CGPElectricLightIF* pAmmeter = AddSymbol(doc, pBoard, kEleAmmeter, kSampleAmmeterFrom, kSampleAmmeterTo);
    // Dragged from x 4400 back to 2600, so that its start terminal faces the bottom right corner
    // and the loop keeps one direction from symbol to symbol.
    CGPElectricLightIF* pSwitch = AddSymbol(doc, pBoard, kEleSwitchClosed, kSampleSwitchFrom, kSampleSwitchTo);
    if (pLamp == nullptr || pAmmeter == nullptr || pSwitch == nullptr)
        return FALSE;
    Fill(pLamp, kLampFill);
    Fill(pAmmeter, kMeterFill);
    Enlarge(pLamp);
    Enlarge(pAmmeter);
    // The switch's contacts are as wide as its line.
    const DWORD nSwitchWidth = kSampleSwitchLineWidth;
    pSwitch->SetStyleItem(2, &nSwitchWidth);
    const POINT tl = kSampleLoopTopLeft, br = kSampleLoopBottomRight;
    CPgBase* pTopLeft = AddSamplePoint(doc, pBoard, tl);
    // The other two corners mix the coordinates of the given ones: {5200, 3600} here and {1400,
    // 6200} for the bottom left.
    CPgBase* pTopRight = AddSamplePoint(doc, pBoard, POINT{br.x, tl.y});
    CPgBase* pBottomRight = AddSamplePoint(doc, pBoard, br);
    CPgBase* pBottomLeft = AddSamplePoint(doc, pBoard, POINT{tl.x, br.y});
    CPgBase* pGapTop = AddSamplePoint(doc, pBoard, kSampleGapTop);
    CPgBase* pGapBottom = AddSamplePoint(doc, pBoard, kSampleGapBottom);
    // Round the loop: lamp, ammeter, switch, and the two leads to the open left side.
    const std::array<std::array<CPgBase*, 2>, kSampleCircuitWires> wires = {{
        {Terminal(pLamp, 1), pTopRight},
        {pTopRight, Terminal(pAmmeter, 0)},
        {Terminal(pAmmeter, 1), pBottomRight},
        {pBottomRight, Terminal(pSwitch, 0)},
        {Terminal(pSwitch, 1), pBottomLeft},
        {pBottomLeft, pGapBottom},
        {pGapTop, pTopLeft},
        {pTopLeft, Terminal(pLamp, 0)},
    }};
    // The points and terminals have not been checked until now. Each corner and gap end belongs to
    // some wire, so this loop also covers the two gap ends handed to the power source below.
    for (const auto& wire : wires) {
        if (wire[0] == nullptr || wire[1] == nullptr ||
            AddSampleElement(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId), {wire[0], wire[1]}) == nullptr)
            return FALSE;
    }
    if (!AddSamplePowerSource(doc, pBoard, pGapTop, pGapBottom) || AddPiece(doc, pBoard) == nullptr)
        return FALSE;
    static const BYTE kRow[] = {kEleResistor, kEleCapacitor, kEleDiode, kEleSpring1};
    // Each symbol starts 700 + 150 = 850 after the one before: at x 5900, 6750, 7600 and 8450, the
    // last ending at 9150.
    int x = kSampleRowStart;
    for (BYTE byKind : kRow) {
        CGPElectricLightIF* pSymbol =
            AddSymbol(doc, pBoard, byKind, POINT{x, kSampleRowY}, POINT{x + kSampleRowLength, kSampleRowY});
        if (pSymbol == nullptr)
            return FALSE;
        if (byKind == kEleResistor)
            Fill(pSymbol, kResistorFill);
        x += kSampleRowLength + kSampleRowGap;
    }
    pBoard->RecomputeAll();
    return TRUE;
}

BOOL AddCircuitBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleCircuit(doc, pBoard) || !AddSampleOptics(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
