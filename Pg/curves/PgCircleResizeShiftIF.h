#pragma once
// The circle scaled by a ratio, a constant or a variable: about a point of the board (a
// negative ratio maps through it), or in mode 1 about its own centre and then translated by a
// vector. The image of its source circle, following the source, the point or vector and the
// variable. Only its radius points can be dragged. Type id 10397.

#include "Pg/board/PgResizeShiftIF.h"
#include "Pg/curves/PgTransformedCircle.h"

class CPgCircleResizeShiftIF : public CPgTransformedCircle, public CPgResizeShiftIF {
    DECLARE_DYNCREATE(CPgCircleResizeShiftIF)
    DECLARE_OBJECT_TYPEID(10397)

public:
    // Parent 0 the source circle, parent 1 the vector (mode 1) or the scaling centre; the
    // mode byte and the ratio.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // Kind 15, or 13 with the vector in mode 1.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteResizeRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadResizeRecord(pFile); }
};
