#include "samples/SampleDeckCircuitSymbols.h"

#include <array>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgDepend2PtLineIF.h"
#include "Pg/PgInterface.h"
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
#include "samples/SampleDeckGeometry.h"
#include "slides/RichTextObj.h"

namespace sample_circuit_symbols {

constexpr COLORREF kBellFill = RGB(255, 230, 160);
constexpr COLORREF kSpeakerFill = RGB(210, 230, 255);
constexpr COLORREF kLampFill = RGB(255, 236, 150);
constexpr COLORREF kCoilColour = RGB(150, 60, 20);

// An apparatus of the class and variant dragged out from one point to another.
CGPPhysicsIF* AddDragged(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, LONG nVariant, POINT ptFrom, POINT ptTo)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nVariant;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pImpl = dynamic_cast<CGPPhysicsIF*>(PgImplOf(pHandle));
    if (pImpl == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    return pImpl;
}

CPgBase* Terminal(CGPPhysicsIF* pSymbol, int nIndex)
{
    CPgInterface* pPoint = pSymbol != nullptr ? pSymbol->GetChildPoint(nIndex) : nullptr;
    return pPoint != nullptr ? pPoint->GetHandle() : nullptr;
}

BOOL AddWire(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pFrom, CPgBase* pTo)
{
    return pFrom != nullptr && pTo != nullptr &&
           AddSampleElement(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId), {pFrom, pTo}) != nullptr;
}

void Fill(CGPPhysicsIF* pSymbol, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pSymbol->SetStyleItem(0, &fill);
}

// The row of the switch, the triode, the bell, the antenna, the ground and the loudspeaker.
BOOL AddSymbolRow(CQLDoc& doc, CPgCollect* pBoard)
{
    struct RowSymbol {
        WORD wClass;
        BYTE byVariant;
        POINT ptFrom, ptTo;
    };
    static const RowSymbol kRow[] = {
        {CGPThreeSwitchIF::kTypeId, kSwitchUpper, kSampleChangeoverFrom, kSampleChangeoverTo},
        {CGPThreeSwitchIF::kTypeId, kTriodeOuter, {3000, 3300}, {4000, 3800}},
        {CGPEBellIF::kTypeId, kBellBell, {4500, 3250}, {5100, 3850}},
        {CGPEBellIF::kTypeId, kBellAntenna, {5600, 3250}, {6200, 3850}},
        {CGPEBellIF::kTypeId, kBellGround, {6700, 3250}, {7300, 3850}},
        {CGPEBellIF::kTypeId, kBellSpeaker, {7800, 3250}, {8400, 3850}},
    };
    for (const RowSymbol& row : kRow) {
        CGPPhysicsIF* p = AddDragged(doc, pBoard, row.wClass, row.byVariant, row.ptFrom, row.ptTo);
        if (p == nullptr)
            return FALSE;
        if (row.byVariant == kBellBell && row.wClass == CGPEBellIF::kTypeId)
            Fill(p, kBellFill);
        if (row.byVariant == kBellSpeaker && row.wClass == CGPEBellIF::kTypeId)
            Fill(p, kSpeakerFill);
    }
    return TRUE;
}

// The rheostat's resistor and rail wired round to a lamp below it.
BOOL AddRheostatAndLamp(CQLDoc& doc, CPgCollect* pBoard)
{
    CGPPhysicsIF* pRheostat =
        AddDragged(doc, pBoard, CGPSlidingRheostatIF::kTypeId, kPgNoOption, POINT{1200, 4700}, POINT{3600, 5500});
    CGPPhysicsIF* pLamp = AddDragged(doc, pBoard, CGPElectricLightIF::kTypeId, kEleLamp, POINT{1200, 6500}, POINT{3600, 6500});
    if (pRheostat == nullptr || pLamp == nullptr)
        return FALSE;
    Fill(pLamp, kLampFill);
    CPgBase* pCorner = AddSamplePoint(doc, pBoard, POINT{4000, 4700});
    CPgBase* pBelow = AddSamplePoint(doc, pBoard, POINT{4000, 6500});
    return AddWire(doc, pBoard, Terminal(pRheostat, 2), Terminal(pLamp, 0)) &&
           AddWire(doc, pBoard, Terminal(pRheostat, 1), pCorner) && AddWire(doc, pBoard, pCorner, pBelow) &&
           AddWire(doc, pBoard, pBelow, Terminal(pLamp, 1)) && pCorner != nullptr && pBelow != nullptr;
}

// "变压器1" with its coil on the right facing "变压器2" with its coil on the left.
BOOL AddTransformer(CQLDoc& doc, CPgCollect* pBoard)
{
    CGPPhysicsIF* pFirst = AddDragged(doc, pBoard, CGPWindingIF::kTypeId, 1, POINT{5200, 4700}, POINT{6100, 6100});
    CGPPhysicsIF* pSecond = AddDragged(doc, pBoard, CGPWindingIF::kTypeId, 0, POINT{6300, 4700}, POINT{7200, 6100});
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
    auto* pSource = dynamic_cast<CGPESourceIF*>(
        AddDragged(doc, pBoard, CGPESourceIF::kTypeId, kPgNoOption, kSampleSourceFrom, kSampleSourceTo));
    if (pSource == nullptr)
        return FALSE;
    // The cells drawn larger than a click makes them, to be seen beside the lamp.
    pSource->GetBlock()->nCellSize = kSampleSourceCellSize;
    pSource->Recompute();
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
    if (!AddSampleCircuitSymbols(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
