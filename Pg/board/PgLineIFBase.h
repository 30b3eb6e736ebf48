#pragma once
// The base of every straight element of a board drawn as the segment between two points: the
// two end points, the arrow heads at both ends, and what every line does alike (drawing with
// arrows, hit testing, extent, dragging an end, moving, turning, mirroring, equation and
// length). The end points are handles the subclass sets: its own free points, or parents it
// only refers to. The base never deletes them. Family and type id 10200.

#include "Pg/board/PgInterface.h"
#include "graphics/QLArrow.h"

class CPgPointIFBase;

constexpr int kPgLineFamily = 10200;
// The bytes a line adds to the base record: the start and the end arrow.
constexpr UINT kPgLineRecordSize = 2 * sizeof(QLArrow);
// The stored hit codes of a grabbed end; a line's selection bits use the same values.
constexpr int kPgLineHitStart = 0x10000;
constexpr int kPgLineHitEnd = 0x20000;

// A line's equation in the board's axis units.
struct PgLineEquation {
    // 0 slope-intercept, 1 point-slope, 2 general, 3 two points.
    int nForm = 2;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    // 1 when the range runs along y.
    int nSteep = 0;
    double dFrom = 0.0;
    double dTo = 0.0;
};

// The two ends in axis units the equation gives over its range (form 3: its two points); FALSE
// when the equation gives no finite end, as a general form whose range runs along the axis the
// line stands upright to.
BOOL GetLineEquationEnds(const PgLineEquation& equation, DPOINT* pStart, DPOINT* pEnd);

// The segment on the view's tracking context, with the context's pen or, highlighted, a
// yellow pen 2 pixels wide.
void DrawTrackingSegment(POINT ptStart, POINT ptEnd, int nContext, BOOL bHighlight);

class CPgLineIFBase : public CPgInterface {
    DECLARE_DYNCREATE(CPgLineIFBase)
    DECLARE_OBJECT_TYPEID(10200)

public:
    // ---- End points.
    CPgBase* GetStartPoint() const { return m_pStart; }
    CPgBase* GetEndPoint() const { return m_pEnd; }
    POINT* GetPoint1(POINT* pOut) const;
    POINT* GetPoint2(POINT* pOut) const;
    POINT Point1() const;
    POINT Point2() const;
    void GetStartAxisCoords(double* pXY) const;
    void GetEndAxisCoords(double* pXY) const;
    // The segment from start to end in axis units.
    void CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const override;
    void CopyEndPositionsFrom(const CPgLineIFBase* pOther);
    void LockEndPoints();
    QLArrow& StartArrow() { return m_arrowStart; }
    QLArrow& EndArrow() { return m_arrowEnd; }

    // ---- Kind and traits.
    int GetFamilyId() const override { return kPgLineFamily; }
    BOOL IsGeometricFigure() const override { return TRUE; }
    BOOL IsFrameSizable() const override { return FALSE; }

    // ---- Records: the base record, then both arrows.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // ---- Geometry and names.
    void InitFromParams(const PgCreateParams* pParams) override;
    void RecomputeBoundRect() override;
    RECT* ComputeExtent(RECT* pOut) override;
    BOOL IsSameGeometry(CPgBase* pOther) const override;
    void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    void GetDisplayName(CString& strOut) const override;
    void GetCaption(CString& strOut) const override;
    double GetLength() const override;
    // The attribute sheet with the line style page bound to the style and both arrows; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;
    void GetLineEquation(PgLineEquation* pEquation) const;
    virtual void SetLineEquation(const PgLineEquation& /*equation*/) {}
    // Places the target line's end points from this line's, reflected as a point reflects.
    virtual void MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles);

    // ---- Moving, reshaping, turning.
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;

    // ---- Hit test, styles, drawing.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawHandles(CDC* pDC) override;
    void DrawPickHighlight() const;

protected:
    static CPgPointIFBase* PointOf(CPgBase* pHandle);
    // The hit of the base: rotation handle, an end's square, then the segment.
    int HitTestLine(POINT pt);
    // Arrow heads five times the line width, never below 4 mm.
    void UpdateArrowLengths();
    void CopyDefaultArrows();
    void WriteArrows(CEasyFile* pFile) const;
    void ReadArrows(CEasyFile* pFile);
    // The segment and its arrows; the free end points first unless bBodyOnly.
    void DrawLine(CDC* pDC, CUnitMapper* pMapper, int nFlags, BOOL bBodyOnly);
    // The owner rule: an element owned by another element depends on what that owner does.
    BOOL OwnerDependsOn(LONG nId) const;
    // A free end point (its own bounding rectangle) recomputes first.
    static void RecomputeFreeEnd(CPgBase* pHandle);
    void SetEndPos(CPgBase* pHandle, POINT pt);
    // An end point from its cached place scaled from the source rectangle into the target (by
    // their widths, the offset rounded on its own); FALSE, and the end stays, for a source
    // without width.
    BOOL ScaleEndByRects(CPgBase* pHandle, POINT ptCached, const RECT& rcSource, const RECT& rcTarget);
    // The drag outline on the tracking display, when there is one.
    void DrawOutlineOnTracker();
    // A creation drag puts the end point under the mouse; with Shift held it stays level with
    // the start, or upright above it, whichever is nearer.
    void DragCreatedEnd(POINT pt);

    CPgBase* m_pStart = nullptr;   // link or owned, as the subclass says
    CPgBase* m_pEnd = nullptr;     // link or owned, as the subclass says
    POINT m_ptStartCached = {0, 0};
    POINT m_ptEndCached = {0, 0};
    QLArrow m_arrowStart;
    QLArrow m_arrowEnd;
};
