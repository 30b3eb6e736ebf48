#pragma once
// The ellipse turned about a point of the board by an angle, a constant or a variable: the
// image of its source ellipse, following the source, the point and the variable. Only its arc
// and split points can be dragged. Type id 10594.

#include "Pg/board/PgRotateBySelPtIF.h"
#include "Pg/curves/PgTransformedEllipse.h"

class CPgEllipseRotateBySelPtIF : public CPgTransformedEllipse, public CPgRotateBySelPtIF {
    DECLARE_DYNCREATE(CPgEllipseRotateBySelPtIF)
    DECLARE_OBJECT_TYPEID(10594)

public:
    // Parent 0 the source ellipse, parent 1 the centre point; the angle and its unit.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // Kind 14: the angle's value, its variable and its unit.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteRotateRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm form) override;
};
