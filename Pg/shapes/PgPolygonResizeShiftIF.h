#pragma once
// The polygon scaled by a ratio, a constant or a variable: about a point of the board (a
// negative ratio maps through it), or in mode 1 about its own box centre and then translated
// by a vector. The image of its source polygon, following the source, the point or vector and
// the variable. Type id 10497.

#include "Pg/board/PgResizeShiftIF.h"
#include "Pg/shapes/PgTransformedPolygon.h"

class CPgPolygonResizeShiftIF : public CPgTransformedPolygon, public CPgResizeShiftIF {
    DECLARE_DYNCREATE(CPgPolygonResizeShiftIF)
    DECLARE_OBJECT_TYPEID(10497)

public:
    // Parent 0 the source polygon, parent 1 the vector (mode 1) or the scaling centre; the
    // mode byte and the ratio.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override { return ResolveResizeParents(GetBoard()); }
    void GetDisplayName(CString& strOut) const override;
    // Kind 15, or 13 with the vector in mode 1.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    CPgBase* GetSource() const override { return GetResizeSource(); }
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteResizeRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadResizeRecord(pFile); }
};
