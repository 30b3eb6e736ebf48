#pragma once
// What the rotated, translated and scaled polygons share: a free polygon that shows the image
// of a source polygon (of the polygon, triangle or rectangle family) and follows its parents;
// it is selected by any hit and never dragged, sized or reshaped by itself. Its records are the
// polygon's followed by the transformation's part, which comes first in the undo journal. Not
// a class of the type registry: the kinds derive from it.

#include <functional>

#include "Pg/shapes/PgPolygonIF.h"
#include "Pg/curves/PgTransformedCircle.h"

class CPgTransformedPolygon : public CPgPolygonIF {
public:
    // The source's family, the polygon family while there is no source.
    int GetFamilyId() const override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    void BeginScale() override {}
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void EndScale() override {}
    // Any hit selects (-1), a miss answers 0.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    // The image of a picture source drawn into the own corners (for the kinds that show it);
    // else the polygon.
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    virtual CPgBase* GetSource() const = 0;
    // Whether a picture source is shown as its image, and the image's extra turn (1/100
    // degree, 0 ... 35999).
    virtual BOOL ShowsSourcePicture() const { return TRUE; }
    virtual int GetPictureExtraAngle() const { return 0; }
    virtual void WriteTransformRecord(CEasyFile* pFile) const = 0;
    virtual void ReadTransformRecord(CEasyFile* pFile, PgTransformRecordForm form) = 0;

    // The free polygon's creation with the source's vertex count, then the state of a
    // dependent polygon: not selected, held, not turned, its reference point fixed.
    void InitDependentPolygon(const PgCreateParams* pParams);
    // The vertices take the source's positions. FALSE (nothing changed) without a source.
    BOOL CopyFromSource();
    // The vertices take the positions of a scratch free polygon that got the source's and was
    // then worked on; the scratch polygon takes no object id. FALSE without a source.
    BOOL CopyThroughScratch(const std::function<void(CPgPolygonIFBase*)>& work);
};
