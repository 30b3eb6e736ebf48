#pragma once
// The base of every ellipse element of a board: the unturned frame (shapeRect) with the
// element's rotation, the four corners of the turned frame, the arc mode (sector, arc or whole
// ellipse), a second line style for the part of a whole ellipse between the two split points,
// and eleven owned parts: the centre, the arc's two end points, two split points, four vertices
// and the two radius segments of a sector. It answers for every ellipse kind the records,
// recompute, the drags, drawing, hit testing, the measures and the equation. The kinds decide
// where the frame comes from. Family and type id 10500.

#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"

class CPgPointIFBase;
class CPgPtOnCircleIF;
struct DPOINT;

// The frame, the corners and the arc mode after the base record; the second line style follows
// in records of class version 0x301.
constexpr UINT kPgEllipseFrameBytes = 16 + 32 + 2;
constexpr UINT kPgEllipseRecordSize = kPgBaseRecordSize + kPgEllipseFrameBytes + 36;
constexpr DWORD kPgEllipseVersionWithSecondStyle = 0x301;
constexpr BYTE kPgEllipseSecondDash = 7;
constexpr int kPgEllipsePathSamples = 10000;

// The hit codes of an ellipse beyond the frame corners 0..3.
constexpr int kPgEllipseHitCentre = 0x40000;
constexpr int kPgEllipseHitArcStart = 10;
constexpr int kPgEllipseHitArcEnd = 11;
constexpr int kPgEllipseHitSplit1 = 12;
constexpr int kPgEllipseHitSplit2 = 13;
constexpr int kPgEllipseHitCurve = 0x4000;

class CPgEllipseIFBase : public CPgInterface, public CPgEllipseSite {
    DECLARE_DYNCREATE(CPgEllipseIFBase)
    DECLARE_OBJECT_TYPEID(10500)

public:
    CPgEllipseIFBase();
    ~CPgEllipseIFBase() override;
    CPgEllipseIFBase(const CPgEllipseIFBase&) = delete;
    CPgEllipseIFBase& operator=(const CPgEllipseIFBase&) = delete;

    // ---- Parts and fields.
    const RECT& ShapeRect() const { return m_rcShape; }
    void SetShapeRectDirect(const RECT& rc) { m_rcShape = rc; }
    const POINT* FrameCorners() const { return m_ptCorners; }
    void SetFrameCorners(const POINT* pCorners);
    // The corners of the frame from shapeRect, turned about its centre by the rotation.
    void CornersFromShapeRect();
    short GetArcMode() const { return m_nArcMode; }
    void SetArcMode(short nMode) { m_nArcMode = nMode; }
    LineAttr* GetSecondLineStyle() { return &m_secondLineStyle; }
    const LineAttr* GetSecondLineStyle() const { return &m_secondLineStyle; }
    CPgBase* GetCentre() const { return m_pCentre; }
    CPgBase* GetArcStartPoint() const { return m_pArcStart; }
    CPgBase* GetArcEndPoint() const { return m_pArcEnd; }
    CPgBase* GetSplitPoint(int nIndex) const { return nIndex == 0 ? m_pSplit1 : m_pSplit2; }
    // Vertex 0, 180, 270 or 90 by index 0..3.
    CPgBase* GetVertex(int nIndex) const { return m_pVertices[nIndex]; }
    CPgBase* GetRadiusSegment(int nIndex) const { return nIndex == 0 ? m_pFirstSegment : m_pSecondSegment; }
    POINT GetCentrePos() const;
    // The shape centre and radii, with integer halves toward zero.
    POINT ShapeCentre() const;
    int RadiusX() const { return static_cast<int>((static_cast<long long>(m_rcShape.right) - m_rcShape.left) / 2); }
    int RadiusY() const { return static_cast<int>((static_cast<long long>(m_rcShape.bottom) - m_rcShape.top) / 2); }
    // (-rotation) reduced into 0..35999: the angle the ellipse routines take (y up).
    int DrawingAngle() const;
    // The angle of a point about the shape centre in 1/100 degree, as the ellipse routines see it.
    int AngleOfPoint(POINT pt) const;
    // The ellipse as the points built on it see it.
    RECT GetEllipseShapeRect() const override { return m_rcShape; }
    int GetEllipseDrawingAngle() const override { return DrawingAngle(); }
    CPgBase* GetEllipseCentrePoint() const override { return m_pCentre; }

    // ---- Kind and traits.
    int GetFamilyId() const override { return kPgFamilyEllipse; }
    BOOL IsAreaFigure() const override { return TRUE; }
    BOOL IsTransformSource() const override { return TRUE; }
    BOOL IsGeometricFigure() const override { return TRUE; }

    // ---- Records.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    // The ten parts after the centre, as handle records without class tags.
    void LoadSubObjects(CEasyFile* pFile);
    void SaveSubObjects(CEasyFile* pFile);
    void LoadSubObjectsForPaste(CEasyFile* pFile);

    // ---- Construction and geometry.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    void RecomputeBoundRect() override;
    RECT* GetShapeRect(RECT* pOut) const override;
    BOOL IsSameGeometry(CPgBase* pOther) const override;
    void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    CPgBase* FindSubObjectById(LONG nId) override;
    void GetDisplayName(CString& strOut) const override;
    void GetCaption(CString& strOut) const override;
    double GetPerimeter() const override;
    double GetArea() const override;
    // The semi-axes in axis units along the ellipse's own axes; FALSE without shown axes.
    BOOL GetSemiAxes(double* pA, double* pB) const;
    // The ellipse in axis units: kind 2, a, b, h, k. Changes nothing.
    void GetEquation(PgEquationRecord* pOut) const;
    // The equation a sheet edited, given to a free element whose shown values were changed
    // (an untouched sheet moves nothing); TRUE when it was given.
    BOOL ApplySheetEquation(const PgEquationRecord& initial, const PgEquationRecord& edited);
    virtual void SetFromEquation(const PgEquationRecord& /*equation*/) {}
    // A closed polyline of 10000 points in axis units.
    void CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const override;
    void CopyEllipseFrom(const CPgEllipseIFBase* pOther);
    // Every part in edit mode 4: none is dragged by itself.
    void LockSubObjects();
    // The homothety about the point; a negative factor maps through it.
    void ScaleAbout(POINT ptCentre, double dFactor);
    // The distance from the shape centre to the curve in the direction of the point.
    int GetRadiusTowards(int x, int y) const;
    // Writes the image of this ellipse (mode 0 through a point, 1 in a line) into the target.
    virtual void MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles);
    int ShowProperties(int x, int y, UINT nFlags) override;

    // ---- Drags.
    void BeginMove(PgDragRecord* pRecord) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* /*pRecord*/) override {}

    // ---- Hit test and drawing.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawHandles(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawPathOutline(CDC* pDC) override;
    // The yellow outline of a candidate ellipse on the view's tracking context; drawn twice it
    // is gone.
    void DrawHighlightOutline();

protected:
    void CreateCentre(BOOL bFromParams);
    void CreateSubObjects();
    // The ten handles of their fixed classes, each still to read its record.
    void CreateEmptySubObjects();
    void DeleteSubObjects();
    // Ties the on-curve points to this ellipse and the segments to the centre and arc ends.
    void BindSubObjects();
    void RecomputeSubObjects();
    void RecomputePoints(std::initializer_list<CPgBase*> points);
    // The points on the curve take the angles of the other's counterparts.
    void CopyOnCurveAngles(const CPgEllipseIFBase* pOther);
    BOOL OwnerDependsOn(LONG nId) const;
    // The point handle behind hit codes 10..13, else null.
    CPgBase* PointForHit(int nHitCode) const;
    // The start and end angles of the curve; equal for a whole ellipse.
    void GetCurveAngles(int* pStart, int* pEnd) const;
    // shapeRect from frame corners 0 and 2 turned back about their midpoint by -rotation.
    void ShapeRectFromCorners();
    void WriteFrameRecord(CEasyFile* pFile) const;
    void ReadFrameRecord(CEasyFile* pFile, BOOL bWithSecondStyle);
    // Whether the document being read stores the second line style.
    BOOL StreamHasSecondStyle() const;
    void WritePartStates(int nRecordKind, BOOL bRedo);
    void ReadPartStates(int nRecordKind, BOOL bRedo);
    static CPgPointIFBase* PointOf(CPgBase* pHandle);
    static CPgPtOnCircleIF* OnCurveOf(CPgBase* pHandle);
    // The hidden red vertex markers while hidden points are shown.
    void DrawVertexMarkers(CDC* pDC) const;
    void ApplySheetRotation(int nAngle);

    RECT m_rcShape = {0, 0, 0, 0};
    RECT m_rcSavedShape = {0, 0, 0, 0};
    POINT m_ptCorners[4] = {};
    POINT m_ptSavedCorners[4] = {};
    CPgBase* m_pCentre = nullptr;        // owned
    CPgBase* m_pSplit1 = nullptr;        // owned
    CPgBase* m_pSplit2 = nullptr;        // owned
    LineAttr m_secondLineStyle;
    CPgBase* m_pArcStart = nullptr;      // owned
    CPgBase* m_pArcEnd = nullptr;        // owned
    CPgBase* m_pFirstSegment = nullptr;  // owned
    CPgBase* m_pSecondSegment = nullptr; // owned
    // Vertices at parameter 0, pi, 3 pi / 2 and pi / 2; owned.
    CPgBase* m_pVertices[4] = {};
    short m_nArcMode = kPgArcFull;
};

// The ellipse implementation behind a handle, or null.
CPgEllipseIFBase* PgEllipseOf(const CPgBase* pHandle);
