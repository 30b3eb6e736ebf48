/*
 * Draws three measuring instruments on a board and sets the caliper once all three are known to
 * exist.
 */
#include "samples/SampleDeckMeasure.h"

#include "physics/GPMicroMeterIF.h"
#include "physics/GPRulerIF.h"
#include "physics/GPVernierCaliperIF.h"
#include "samples/SampleDrawnApparatus.h"

BOOL AddSampleMeasure(CQLDoc& doc, CPgCollect* pBoard)
{
    auto* pCaliper = DrawSampleApparatusOfClass<CGPVernierCaliperIF>(
        doc, pBoard, CGPVernierCaliperIF::kClassTypeId, kSampleCaliperFrom, kSampleCaliperTo);
    auto* pRuler = DrawSampleApparatus<CGPRulerIF>(doc, pBoard, kSampleRulerFrom, kSampleRulerTo);
    auto* pMicrometer = DrawSampleApparatusOfClass<CGPMicroMeterIF>(
        doc, pBoard, CGPMicroMeterIF::kClassTypeId, kSampleMicrometerFrom, kSampleMicrometerTo);
    if (pCaliper == nullptr || pRuler == nullptr || pMicrometer == nullptr)
        return FALSE;
    // The reading counts ten-thousandths of a millimetre: 234500 is 23.45 mm. Twenty divisions
    // resolve 0.05 mm, so that is 23 mm plus nine vernier steps.
    pCaliper->SetReading(kSampleCaliperReading);
    pCaliper->SetDivisions(kSampleCaliperDivisions);
    return TRUE;
}
