#pragma once
// The circle translated by a vector: the image of its source circle moved by the vector's
// displacement, following both. Only its radius points can be dragged. Type id 10396.

#include "Pg/board/PgShiftByVectorIF.h"
#include "Pg/curves/PgTransformedCircle.h"

class CPgCircleShiftByVectorIF : public CPgTransformedCircle, public CPgShiftByVectorIF {
    DECLARE_DYNCREATE(CPgCircleShiftByVectorIF)
    DECLARE_OBJECT_TYPEID(10396)

public:
    // Parent 0 the source circle, parent 1 the vector.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // Kind 12: the vector.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteShiftRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadShiftRecord(pFile); }
};
