#pragma once
// The polygon translated by a vector: the image of its source polygon moved by the vector's
// displacement, following both. Type id 10496.

#include "Pg/board/PgShiftByVectorIF.h"
#include "Pg/shapes/PgTransformedPolygon.h"

class CPgPolygonShiftByVectorIF : public CPgTransformedPolygon, public CPgShiftByVectorIF {
    DECLARE_DYNCREATE(CPgPolygonShiftByVectorIF)
    DECLARE_OBJECT_TYPEID(10496)

public:
    // Parent 0 the source polygon, parent 1 the vector.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override { return ResolveShiftParents(GetBoard()); }
    void GetDisplayName(CString& strOut) const override;
    // Kind 12: the vector.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    CPgBase* GetSource() const override { return GetShiftSource(); }
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteShiftRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadShiftRecord(pFile); }
};
