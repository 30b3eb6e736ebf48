#pragma once
// The ellipse translated by a vector: the image of its source ellipse moved by the vector's
// displacement, following both. Only its arc and split points can be dragged. Type id 10595.

#include "Pg/board/PgShiftByVectorIF.h"
#include "Pg/curves/PgTransformedEllipse.h"

class CPgEllipseShiftByVectorIF : public CPgTransformedEllipse, public CPgShiftByVectorIF {
    DECLARE_DYNCREATE(CPgEllipseShiftByVectorIF)
    DECLARE_OBJECT_TYPEID(10595)

public:
    // Parent 0 the source ellipse, parent 1 the vector.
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
