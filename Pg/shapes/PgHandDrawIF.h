#pragma once
// The freehand line: the mouse path sampled while the button is down becomes free points the
// line owns, drawn through as an open or closed smooth curve or as a polyline, optionally
// closed by a straight segment, and fillable. Type and family id 10650.

#include <vector>

#include "Pg/shapes/PgCurvePointOwner.h"
#include "Pg/board/PgInterface.h"
#include "graphics/CubicSplineCurve.h"

constexpr int kPgHandDrawFamily = 10650;
// Kind bits: exactly one shape, and the straight join of the last point to the first.
constexpr LONG kPgHandDrawJoin = 0x1;
constexpr LONG kPgHandDrawSpline = 0x10;
constexpr LONG kPgHandDrawClosedSpline = 0x20;
constexpr LONG kPgHandDrawPolyline = 0x100;

class CPgHandDrawIF : public CPgInterface, public CPgCurvePointOwner {
    DECLARE_DYNCREATE(CPgHandDrawIF)
    DECLARE_OBJECT_TYPEID(10650)

public:
    CPgHandDrawIF() = default;
    ~CPgHandDrawIF() override;
    CPgHandDrawIF(const CPgHandDrawIF&) = delete;
    CPgHandDrawIF& operator=(const CPgHandDrawIF&) = delete;

    // int32 count, int32 kind, then each point in its handle's form; a count below 0 or beyond
    // the bytes left fails the load.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    int GetFamilyId() const override { return kPgHandDrawFamily; }
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL IsFrameSizable() const override { return FALSE; }
    // The kind from the record's count word; the points come with the capture.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // The curve through the points again, in the active view's pixels.
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    CPgBase* FindSubObjectById(LONG nId) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    void GetDisplayName(CString& strOut) const override;

    // The press starts the capture, each move adds a sample once the pointer is far enough
    // from the last (403 units; Ctrl 201, Alt 80, Shift 40), the release ends it.
    int OnCreateStart(int x, int y, UINT nFlags) override;
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    // The line, fill, kind, rotation and read-only length pages; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;

    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void BeginScale() override { SavePositions(); }
    void EndScale() override { Recompute(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginRotate(PgDragRecord* /*pRecord*/) override { SavePositions(); }
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }

    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;
    // Millimetres, or axis units on a board with a coordinate system; 0 under two points.
    double GetLength() const override;
    int GetLengthHiMetric() const;

    BOOL GrabControlPoint(const CPgBase* pPoint) override;

    int GetCount() const { return static_cast<int>(m_arrPoints.size()); }
    LONG GetKind() const { return m_nKind; }
    void SetKind(LONG nKind) { m_nKind = nKind; }
    int GetHitPoint() const { return m_nHitPoint; }
    void GetPointPositions(POINT* pOut) const;
    POINT PointPos(int i) const;

private:
    // The drawn path in device pixels: the curve's samples or the points; empty without a
    // shape bit.
    void GetPath(std::vector<POINT>* pPath) const;
    BOOL JoinsEnds() const { return (m_nKind & kPgHandDrawJoin) != 0 && (m_nKind & kPgHandDrawClosedSpline) == 0; }
    double PathLengthPixels() const;
    // The device points and the curve from the points' positions.
    void RefreshCurve() const;
    void MakePoints(const std::vector<POINT>& arrSamples);
    void CreateBarePoints(int nCount);
    void DeletePoints();
    void SavePositions();
    void SetPointPos(int i, POINT pt);
    void WriteRecord(CEasyFile* pFile, int nRecordKind, BOOL bRedo) const;
    void ReadRecord(CEasyFile* pFile, int nRecordKind, BOOL bRedo);

    std::vector<CPgBase*> m_arrPoints;   // owned: deleted in the destructor
    LONG m_nKind = kPgHandDrawSpline;
    mutable std::vector<POINT> m_arrDevice;   // count + 1
    std::vector<POINT> m_arrSaved;       // count + 1
    RECT m_rcSaved = {0, 0, 0, 0};
    double m_dSavedAspect = 1.0;
    // The point the last hit found; kNoHitPoint when none.
    int m_nHitPoint = 0x7FFFFFFF;
    // Rebuilt by Recompute, which drawing and measuring call first.
    mutable CubicSplineCurve m_curve;
};

// The samples of the freehand line being drawn, shared by all freehand lines.
std::vector<POINT>& HandDrawCapture();
