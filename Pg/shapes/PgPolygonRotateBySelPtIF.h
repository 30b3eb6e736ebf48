#pragma once
// The polygon turned about a point of the board by an angle, a constant or a variable, in
// degrees, multiples of pi or radians: the image of its source polygon, following the source,
// the centre and the variable. Type id 10495.

#include "Pg/board/PgRotateBySelPtIF.h"
#include "Pg/shapes/PgTransformedPolygon.h"

class CPgPolygonRotateBySelPtIF : public CPgTransformedPolygon, public CPgRotateBySelPtIF {
    DECLARE_DYNCREATE(CPgPolygonRotateBySelPtIF)
    DECLARE_OBJECT_TYPEID(10495)

public:
    // Parent 0 the source polygon, parent 1 the centre point; the angle and its unit.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // The source's vertices turned about the centre by the negated angle.
    void Recompute() override;
    BOOL ResolveParents() override { return ResolveRotateParents(GetBoard()); }
    void GetDisplayName(CString& strOut) const override;
    // Kind 14: the angle's value, its variable and its unit.
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    CPgBase* GetSource() const override { return GetRotateSource(); }
    int GetPictureExtraAngle() const override;
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteRotateRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm form) override;
};
