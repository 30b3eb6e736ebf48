#pragma once
// What the circles built on a figure share: the circumscribed (option 0) or inscribed (option 1)
// circle of a triangle or of a regular polygon. The circle owns its centre, a free point that
// cannot be dragged by itself, and is recomputed from its parents whenever they change: moving
// or scaling a selection never displaces it, and only its radius points and its turn handle
// drag. A figure that has no such circle (three points on one line) leaves it undefined: it
// draws and hits nothing until its parents move again. The kinds name their parents.

#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgParentRecords.h"

class CPgCircleOfFigureIFBase : public CPgParentRecords<CPgCircleIFBase> {
public:
    CPgCircleOfFigureIFBase() = default;
    ~CPgCircleOfFigureIFBase() override;

    // 0 the circumscribed circle, 1 the inscribed one.
    LONG GetOption() const { return m_nOption; }
    BOOL IsUndefined() const { return m_bUndefined; }

    // The circle first, then its radius parts on it.
    void Recompute() override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    // The radius points answer handle hits and the turn handle its own; every other hit selects
    // the circle without offering a handle.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

    // Records: the circle's, the option and the parent ids, the centre, then the radius parts.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    // The circle base's start, the option (none given: circumscribed; other than 0 or 1: the
    // invalid-argument exception, nothing made) and a new centre; the kind then binds its
    // parents and calls FinishInit.
    void BeginInit(const PgCreateParams* pParams);
    // Flags, the first computation and the radius parts of a new circle.
    void FinishInit();
    // The centre moved to the middle of the square, the radius half its side, the bounds the
    // square with the centre's; a square beyond the reach of coordinates leaves the circle
    // undefined.
    void PlaceOnSquare(const RECT& rcSquare);
    void PlaceAbout(POINT ptCentre, LONG nRadius);
    void SetUndefined();

    void WriteParentRecord(CEasyFile* pFile) const final;
    void ReadParentRecord(CEasyFile* pFile) final;
    virtual void WriteParentIds(CEasyFile* pFile) const = 0;
    // Reads the ids; the handles wait for ResolveParents.
    virtual void ReadParentIds(CEasyFile* pFile) = 0;

    LONG m_nOption = 0;
    // Worked out from the parents, never stored.
    BOOL m_bUndefined = FALSE;

private:
    // The owned centre, which is not dragged by itself.
    void CreateCentre(BOOL bFromParams);
};
