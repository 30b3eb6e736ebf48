#pragma once
// The foot mark: the small right-angle square where a perpendicular meets its base line. The
// board makes it with the constructions that give a right angle; it keeps its size and side
// while the figure moves, and a drag of its outer corner resizes it or turns it to the other
// side of the perpendicular. Type id 10600.

#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"

// The side of a new square, in document units.
constexpr double kPgFootSize = 100.0;
// The bytes of the mark's own record in every form.
constexpr UINT kPgFootRecordSize = 64;

class CPgHeightLineFootIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgHeightLineFootIF)
    DECLARE_OBJECT_TYPEID(10600)

public:
    // The 64-byte record after the base record, the same in every form.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // Parent 0 the perpendicular; option 0: parent 1 the base line; option 1: parents 1 and 2
    // the base's points A and B.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // The square back at the foot, on the side that keeps the figure's line out of it.
    void Recompute() override;
    BOOL ResolveParents() override;
    void RecomputeBoundRect() override;
    BOOL IsPlaneFigure() const override { return FALSE; }
    void GetDisplayName(CString& strOut) const override;
    int ShowProperties(int x, int y, UINT nFlags) override;

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    // The corners move with the selection until the next recompute.
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    // The outer corner dragged: the square's size is the distance to the nearer line, its side
    // where the pointer lies along the base.
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawHandles(CDC* /*pDC*/) override {}

    double GetSize() const { return m_dSize; }
    int GetSide() const { return m_nSide; }
    POINT GetLegCorner() const { return m_ptLeg; }
    POINT GetOuterCorner() const { return m_ptOuter; }
    POINT GetBaseCorner() const { return m_ptBase; }

private:
    struct FootFrame {
        POINT ptP;     // a point of the perpendicular off the base
        POINT ptF;     // the foot
        POINT ptA;
        POINT ptB;
        BOOL bBase;    // FALSE when A and B coincide: no base to stand on
    };
    FootFrame LocateFoot() const;
    // The leg and base corners for the stored size and side, the outer corner from them.
    void PlaceCorners(const FootFrame& frame);
    void WriteFootRecord(CEasyFile* pFile) const;
    void ReadFootRecord(CEasyFile* pFile);

    double m_dSize = kPgFootSize;
    POINT m_ptLeg = {0, 0};
    POINT m_ptOuter = {0, 0};
    POINT m_ptBase = {0, 0};
    // 1: towards base end A; 0: towards B.
    LONG m_nSide = 0;
    PgParentLink m_perpendicular;
    // 1: the base is two points; 0: a line.
    LONG m_nMode = 0;
    BYTE m_reserved[8] = {};
    PgParentLink m_pointA;
    PgParentLink m_pointB;
    PgParentLink m_baseLine;
};
