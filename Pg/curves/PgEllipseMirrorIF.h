#pragma once
// The mirror image of an ellipse in a line (mode 1) or through a point (mode 0): it follows its
// source and its mirror element, takes the source's styles when it is made and keeps its own
// after that. Nothing of it is dragged. Type id 10599.

#include "Pg/board/PgMirrorIF.h"
#include "Pg/curves/PgTransformedEllipse.h"

class CPgEllipseMirrorIF : public CPgTransformedEllipse, public CPgMirrorIF {
    DECLARE_DYNCREATE(CPgEllipseMirrorIF)
    DECLARE_OBJECT_TYPEID(10599)

public:
    // Parent 0 the source ellipse, parent 1 the mirror element, the option the mode; with
    // fewer than two parents the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* /*pRecord*/) override {}
    void EndReshape(PgDragRecord* /*pRecord*/) override {}
    void BeginRotate(PgDragRecord* /*pRecord*/) override {}
    void RotateStep(PgDragRecord* /*pRecord*/) override {}
    // Any hit selects the image.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    void WriteTransformRecord(CEasyFile* pFile) const override { WriteMirrorRecord(pFile); }
    void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm /*form*/) override { ReadMirrorRecord(pFile); }

private:
    // The source's image placed into this ellipse; FALSE while a parent is missing.
    BOOL PlaceImage(BOOL bKeepStyles);
};
