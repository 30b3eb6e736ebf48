/*
 * Draws three optical elements onto a board from fixed start and end points and reports whether
 * each of them was made.
 */
#include "samples/SampleDeckOptics.h"

#include "physics/GPAoTuTouJingSimpleIF.h"
#include "physics/GPConcaveIF.h"
#include "physics/GPLensIF.h"
#include "samples/SampleDrawnApparatus.h"

BOOL AddSampleOptics(CQLDoc& doc, CPgCollect* pBoard)
{
    auto* pSymbol = DrawSampleApparatus<CGPAoTuTouJingSimpleIF>(doc, pBoard, kSampleLensSymbolFrom, kSampleLensSymbolTo,
                                                                CGPAoTuTouJingSimpleIF::kVariantConvex);
    auto* pLens = DrawSampleApparatus<CGPConcaveTuIF>(doc, pBoard, kSampleLensFrom, kSampleLensTo);
    auto* pMirror = DrawSampleApparatus<CGPConcaveIF>(doc, pBoard, kSampleMirrorFrom, kSampleMirrorTo,
                                                      CGPConcaveIF::kVariantConcave);
    // The test comes after the three calls, so one failure does not stop the others from being
    // drawn.
    return pSymbol != nullptr && pLens != nullptr && pMirror != nullptr;
}
