/*
 * Draws field symbols, a coil and a dial, or a sound wave, onto a board the caller supplies, then
 * styles them through their own records. On failure the functions return FALSE and leave the board
 * to the caller, including symbols already drawn.
 */
#include "samples/SampleDeckFields.h"

#include "physics/GPDialPlateIF.h"
#include "physics/GPMagneticFieldIF.h"
#include "physics/GPSWindingIF.h"
#include "samples/SampleDrawnApparatus.h"

namespace sample_fields {

constexpr COLORREF kFieldBlue = RGB(30, 80, 200);
constexpr COLORREF kCoilCopper = RGB(184, 92, 30);
constexpr COLORREF kDialFace = RGB(255, 250, 230);
constexpr DWORD kCoilWidth = 40;
constexpr int kCoilTurns = 10;

} // namespace sample_fields

BOOL AddSampleFieldSymbols(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_fields;
    // Crosses and arrowed lines are the same class; the last argument gives the field's direction.
    auto* pCrosses = DrawSampleApparatus<CGPMagneticFieldIF>(doc, pBoard, kSampleCrossFieldFrom, kSampleCrossFieldTo,
                                                             kFieldInto);
    auto* pCoil = DrawSampleApparatus<CGPSWindingIF>(doc, pBoard, kSampleFieldCoilFrom, kSampleFieldCoilTo, kWindingCoil);
    auto* pLines = DrawSampleApparatus<CGPMagneticFieldIF>(doc, pBoard, kSampleLineFieldFrom, kSampleLineFieldTo,
                                                           kFieldRight);
    auto* pDial = DrawSampleApparatus<CGPDialPlateIF>(doc, pBoard, kSampleDialFrom, kSampleDialTo, kDialKindPlate);
    if (pCrosses == nullptr || pCoil == nullptr || pLines == nullptr || pDial == nullptr)
        return FALSE;
    pCrosses->GetLineStyle()->crColor = kFieldBlue;
    pLines->GetLineStyle()->crColor = kFieldBlue;
    // The arrow has its own fill and outline colours, so setting the line colour alone would not
    // colour the heads.
    pLines->GetArrow()->fill.crColor = kFieldBlue;
    pLines->GetArrow()->outline.crColor = kFieldBlue;
    pCoil->SetTurns(kCoilTurns);
    // The front and back parts of the turns have separate styles and must be changed together to
    // look like one wire.
    for (LineAttr* pStyle : {pCoil->GetFrontStyle(), pCoil->GetBackStyle()}) {
        pStyle->crColor = kCoilCopper;
        pStyle->nWidth = kCoilWidth;
    }
    pDial->GetBackground()->crColor = kDialFace;
    return TRUE;
}

BOOL AddSampleSoundWave(CQLDoc& doc, CPgCollect* pBoard)
{
    auto* pWave = DrawSampleApparatus<CGPDialPlateIF>(doc, pBoard, kSampleWaveFrom, kSampleWaveTo, kDialKindWave);
    if (pWave == nullptr)
        return FALSE;
    // The angles are written directly into the record, so the handle points and then the bounding
    // rectangle are refreshed by hand.
    pWave->GetRecord()->nStartAngle = kSampleWaveStart;
    pWave->GetRecord()->nEndAngle = kSampleWaveEnd;
    pWave->UpdateHandlePoints();
    pWave->RecomputeBoundRect();
    return TRUE;
}
