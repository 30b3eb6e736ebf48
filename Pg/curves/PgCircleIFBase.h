#pragma once
// The base of every circle element of a board: a centre point, an integer radius and two
// radius points on the circle, joined to the centre by two radius segments, that turn the full
// circle into a sector or an arc when they are dragged apart. It holds these parts and answers
// for every circle kind the records, the dependency test, hit testing, extents, the sampled
// path, the equation, the measures and the drawing. The kinds decide where the centre comes
// from and how the radius is computed. Family and type id 10300.

#include "Pg/board/PgInterface.h"
#include "Pg/PgElementSites.h"

class CPgPointIFBase;
class CPgPtOnCircleIF;
struct DPOINT;

// The radius and the arc mode after the base record.
constexpr UINT kPgCircleRecordSize = 88 + 4 + 2;
// The least a radius-parts record takes: two points and two segments with their handle ids.
constexpr UINT kPgCircleRadiusPartsLeast = 2 * (4 + 88 + 32 + 26) + 2 * (4 + 88 + 168 + 8);
constexpr int kPgCirclePathSamples = 10000;

// The hit codes of a circle.
constexpr int kPgCircleHitCentre = 0x40000;
constexpr int kPgCircleHitFirstRadius = 10;
constexpr int kPgCircleHitSecondRadius = 11;
constexpr int kPgCircleHitCurve = 0x4000;

enum PgArcMode : short { kPgArcSector = 0, kPgArcOnly = 1, kPgArcFull = 2 };

// The circle in axis units: kind 3, first the radius, third and fourth the centre.
struct PgEquationRecord {
    int nKind = 0;
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
    double fourth = 0.0;
    int nRangeAxis = 0;
    double dRangeStart = 0.0;
    double dRangeEnd = 0.0;
};

class CPgCircleIFBase : public CPgInterface, public CPgCircleSite {
    DECLARE_DYNCREATE(CPgCircleIFBase)
    DECLARE_OBJECT_TYPEID(10300)

public:
    CPgCircleIFBase() = default;
    ~CPgCircleIFBase() override;
    CPgCircleIFBase(const CPgCircleIFBase&) = delete;
    CPgCircleIFBase& operator=(const CPgCircleIFBase&) = delete;

    // ---- Parts.
    CPgBase* GetCentre() const { return m_pCentre; }
    POINT GetCentrePos() const;
    int GetRadius() const { return m_nRadius; }
    void SetRadius(int nRadius) { m_nRadius = nRadius; }
    short GetArcMode() const { return m_nArcMode; }
    void SetArcMode(short nMode) { m_nArcMode = nMode; }
    CPgBase* GetFirstRadiusHandle() const { return m_pFirstRadiusPoint; }
    CPgBase* GetSecondRadiusHandle() const { return m_pSecondRadiusPoint; }
    POINT* GetFirstRadiusPoint(POINT* pOut) const;
    POINT* GetSecondRadiusPoint(POINT* pOut) const;
    // The circle as the points built on it see it.
    POINT GetCircleCentre() const override { return GetCentrePos(); }
    int GetCircleRadius() const override { return m_nRadius; }

    // ---- Kind and traits.
    int GetFamilyId() const override { return kPgFamilyCircle; }
    BOOL IsAreaFigure() const override { return TRUE; }
    BOOL IsTransformSource() const override { return TRUE; }
    BOOL IsGeometricFigure() const override { return TRUE; }

    // ---- Records: the base record, the radius and the arc mode.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    // The four parts as handle records, without class tags.
    void LoadRadiusParts(CEasyFile* pFile);
    void SaveRadiusParts(CEasyFile* pFile);
    void SaveRadiusPartsForCopy(CEasyFile* pFile);
    void LoadRadiusPartsForPaste(CEasyFile* pFile, DWORD dwFlags);

    // ---- Geometry and names.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    void SetShapeRect(int x1, int y1, int x2, int y2) override;
    RECT* ComputeExtent(RECT* pOut) override;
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
    // The circle in axis units of the board's coordinate system; changes nothing.
    void GetEquation(PgEquationRecord* pOut) const;
    // The equation a sheet edited, given to a free element whose shown values were changed
    // (an untouched sheet moves nothing); TRUE when it was given.
    BOOL ApplySheetEquation(const PgEquationRecord& initial, const PgEquationRecord& edited);
    virtual void SetFromEquation(const PgEquationRecord& /*equation*/) {}
    // A closed polyline of 10000 points in axis units.
    void CopyPath(DPOINT** ppPoints, BYTE** ppTypes, int* pCount) const override;
    void CopyCircleFrom(const CPgCircleIFBase* pOther);
    // The homothety about the point: a negative factor maps the circle through it.
    void ScaleAbout(POINT ptCentre, double dFactor);
    // Writes the image of this circle in the mirror (mode 0 through a point, 1 in a line) into
    // the target circle; with bKeepStyles the target keeps its own line and fill.
    virtual void MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles);
    // The sheet of line, fill, size, rotation and, with the axes shown, the equation.
    int ShowProperties(int x, int y, UINT nFlags) override;

    // ---- Dragging a radius point, turning.
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }

    // ---- Hit test and drawing.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    // The arc as Beziers and, unless full, the lines to the centre and the second radius point.
    void DrawPathOutline(CDC* pDC) override;
    // The yellow outline of a candidate circle on the view's tracking context; drawn twice it
    // is gone.
    void DrawHighlightOutline() const;

protected:
    // The four parts of a new circle about the current centre.
    void CreateRadiusParts();
    void DeleteRadiusParts();
    // The four handles of classes 10104, 10104, 10203 and 10203, each still to read its record.
    void CreateEmptyRadiusParts();
    // Ties the radius points to this circle and the segments to the centre and their points.
    void BindRadiusParts();
    void RecomputeRadiusParts();
    // The radius points' angles from their positions, after something placed them.
    void UpdateRadiusPointAngles();
    // For the kinds that own their centre: a new free point owned by this circle (from a
    // creation record it takes the document's point size), and its deletion.
    void CreateOwnedCentre(BOOL bFromParams);
    void DeleteOwnedCentre();
    // Arc mode 2 once the radius points are apart, back to 2 when they meet again.
    void UpdateArcModeFromRadiusPoints();
    void WriteCircleRecord(CEasyFile* pFile) const;
    void ReadCircleRecord(CEasyFile* pFile);
    void WritePartStates(int nRecordKind, BOOL bRedo, BOOL bWithCentre);
    void ReadPartStates(int nRecordKind, BOOL bRedo, BOOL bWithCentre);
    static CPgPointIFBase* PointOf(CPgBase* pHandle);
    // The start and end direction of the arc in 1/100 degree; equal for a full circle.
    void GetArcAngles(int* pStart, int* pEnd) const;
    BOOL OwnerDependsOn(LONG nId) const;
    // The radius point a hit code 10 or 11 grabs, else null.
    CPgBase* RadiusPartForHit(int nHitCode) const;
    // The free circle and the circle on a point are sized on their sheet.
    BOOL HasSizePage() const;
    // What the sheet's OK does beyond the line and fill pages.
    void ApplySheetRadius(int nHundredthsMm);
    void ApplySheetRotation(int nAngle);

    int m_nSavedRadius = 0;
    POINT m_ptSavedCenter = {0, 0};
    CPgBase* m_pCentre = nullptr;              // link or owned, as the kind says
    int m_nRadius = 0;
    CPgBase* m_pFirstRadiusPoint = nullptr;    // owned
    CPgBase* m_pSecondRadiusPoint = nullptr;   // owned
    CPgBase* m_pFirstRadiusSegment = nullptr;  // owned
    CPgBase* m_pSecondRadiusSegment = nullptr; // owned
    short m_nArcMode = kPgArcFull;
};

// The circle implementation behind a handle, or null.
CPgCircleIFBase* PgCircleOf(const CPgBase* pHandle);
// The rubber band of a circle construction on the view's tracking context: the circle about
// the centre through the point, and with bMark the centre's marker.
void DrawRubberCircle(POINT ptCentre, POINT ptOnCircle, int nContext, BOOL bMark);
