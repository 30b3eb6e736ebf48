#pragma once
// The mirror image of a circle in a line (mode 1) or through a point (mode 0): it follows its
// source and its mirror element, takes the source's styles when it is made and keeps its own
// after that. It is never dragged, not even by its radius points. Type id 10399.

#include "Pg/board/PgMirrorIF.h"
#include "Pg/curves/PgTransformedCircle.h"

class CPgCircleMirrorIF : public CPgTransformedCircle, public CPgMirrorIF {
    DECLARE_DYNCREATE(CPgCircleMirrorIF)
    DECLARE_OBJECT_TYPEID(10399)

public:
    // Parent 0 the source circle, parent 1 the mirror element, the option the mode; with fewer
    // than two parents the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // Any hit selects the image; nothing of it is dragged.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteMirrorRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadMirrorRecord(pFile); }

private:
    // The source's image placed into this circle; FALSE while a parent is missing.
    BOOL PlaceImage(BOOL bKeepStyles);
};
