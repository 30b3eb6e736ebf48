#pragma once
// The arc through three points of the board: from a start point through a second to an end
// point, on the circle through all three; it follows the points and is never moved by itself.
// Three points on one line (within about a pixel) give the segment from start to end. It keeps
// its length in millimetres for the measures. It owns nothing. Type id 10306.

#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"

// The reserved word and the three point ids after the base record.
constexpr UINT kPgArcRecordSize = 16;

class CPgArcIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgArcIF)
    DECLARE_OBJECT_TYPEID(10306)

public:
    CPgArcIF() = default;
    ~CPgArcIF() override;

    // Parents 0, 1 and 2 are the through, start and end points; with fewer the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override { RecomputeBoundRect(); }
    BOOL ResolveParents() override;
    void RecomputeBoundRect() override;
    void GetDisplayName(CString& strOut) const override;
    int ShowProperties(int x, int y, UINT nFlags) override;

    BOOL IsAreaFigure() const override { return TRUE; }
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanCopyAsFree() const override { return FALSE; }

    // The positions of the through, start and end points, also as a triangle in that order.
    void GetArcPoints(POINT triangle[3], POINT* pThrough, POINT* pStart, POINT* pEnd) const;
    // Whether the angle lies in the counter-clockwise sweep from start to end (1/100 degree);
    // equal ends sweep the whole turn.
    static BOOL IsAngleInSweep(int nStart, int nEnd, int nAngle);
    // Millimetres, as the last recompute left it.
    double GetArcLength() const { return m_dArcLength; }

    // ---- It follows its points: moving or scaling it alone changes nothing.
    void EndScale() override { RecomputeBoundRect(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override {}
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawHandles(CDC* /*pDC*/) override {}

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    // The circle through the three points: its square, centre and radius, and the angles of
    // the through, start and end points about it, counter-clockwise with y up.
    struct ArcCircle {
        RECT rcSquare = {0, 0, 0, 0};
        POINT centre = {0, 0};
        int nRadius = 0;
        int nThrough = 0;
        int nStart = 0;
        int nEnd = 0;
    };
    // FALSE when three points on one line leave no circle of finite size.
    static BOOL CircleThrough(const POINT triangle[3], ArcCircle* pOut);
    // Whether the through point lies within 1.1 units of the line from start to end.
    static BOOL IsStraight(const POINT triangle[3]);
    // The start and end angles the arc is drawn between, so that it holds the through point.
    static void SweepHoldingThrough(const ArcCircle& circle, int* pStart, int* pEnd);
    // The three points in device units of the board's view.
    void GetDevicePoints(POINT triangle[3]) const;
    void WriteIds(CEasyFile* pFile) const;
    void ReadIds(CEasyFile* pFile);
    void ResolvePoints();

    LONG m_nReserved = 0;
    PgParentLink m_through;
    PgParentLink m_start;
    PgParentLink m_end;
    double m_dArcLength = 0.0;
};
