#pragma once
// A line scaled by a ratio, a constant or a variable: about a point of the board (a negative
// ratio maps it through the point), or in mode 1 translated by a vector and then scaled by the
// ratio's size from its new start. Its owned, locked end points are placed again at every
// recompute. Type id 10298.

#include "Pg/board/PgResizeShiftIF.h"
#include "Pg/board/PgTransformedLine.h"

class CPgLineResizeShiftIF : public CPgTransformedLine, public CPgResizeShiftIF {
    DECLARE_DYNCREATE(CPgLineResizeShiftIF)
    DECLARE_OBJECT_TYPEID(10298)

public:
    // Parent 0 the source line, parent 1 the vector (mode 1) or the scaling centre; the mode
    // byte and the ratio.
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
