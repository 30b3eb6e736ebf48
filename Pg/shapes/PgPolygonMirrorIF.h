#pragma once
// The mirror image of a polygon in a point (mode 0) or a line (mode 1): it takes the source's
// positions and, at creation, its styles, and follows the source and the mirror element. Type
// id 10499.

#include "Pg/board/PgMirrorIF.h"
#include "Pg/shapes/PgTransformedPolygon.h"

class CPgPolygonMirrorIF : public CPgTransformedPolygon, public CPgMirrorIF {
    DECLARE_DYNCREATE(CPgPolygonMirrorIF)
    DECLARE_OBJECT_TYPEID(10499)

public:
    // Parent 0 the source polygon, parent 1 the mirror element; the mode in the option.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override { return ResolveMirrorParents(GetBoard()); }
    void GetDisplayName(CString& strOut) const override;

protected:
    CPgBase* GetSource() const override { return GetMirrorSource(); }
    // A mirror image shows the picture's outline, not its image.
    BOOL ShowsSourcePicture() const override { return FALSE; }
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteMirrorRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadMirrorRecord(pFile); }
};
