#pragma once
// The circle turned about a point of the board by an angle, a constant or a variable: the
// image of its source circle, following the source, the point and the variable. Only its
// radius points can be dragged. Type id 10395.

#include "Pg/board/PgRotateBySelPtIF.h"
#include "Pg/curves/PgTransformedCircle.h"

class CPgCircleRotateBySelPtIF : public CPgTransformedCircle, public CPgRotateBySelPtIF {
    DECLARE_DYNCREATE(CPgCircleRotateBySelPtIF)
    DECLARE_OBJECT_TYPEID(10395)

public:
    // Parent 0 the source circle, parent 1 the centre point; the angle and its unit.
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

private:
    // The circle turns to the angle; its radius points turn with it from where the source's are.
    void TurnTo(int nAngle, POINT ptCentre);
};
