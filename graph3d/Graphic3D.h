#pragma once
// One function surface of a 3-D graph. It samples its formulas on a grid, scales and turns the
// sampled points, projects them in a fixed perspective onto the page, works out which grid
// points and edge parts the surface hides itself, fills it cell by cell, draws the visible
// mesh and answers hit tests. It is not a document object: the coordinate system that owns it
// stores its definition and attributes.
//
// Internal coordinates: a formula point (x, y, z) is kept as (x, y, -z), times the zoom and
// the axis scales, turned by the rotation matrix. Projected points are integer offsets in
// document units from the origin.

#include <array>
#include <memory>
#include <vector>

#include "graph3d/Fun3DDef.h"
#include "graph3d/Graphic3DAttr.h"
#include "platform/base/Rect.h"

class CDC;
class CGraphic3DOwner;
class CSurfaceCellIndex;
class CSurfaceFormulaRunner;
class CUnitMapper;

constexpr int kDefaultSurfaceGridSize = 24;
constexpr int kMinSurfaceGridSize = 5;
constexpr int kDefaultSurfaceScale = 1000;
constexpr COLORREF kDefaultSurfacePalette = 0xFF0080;
// The palette ramp of fill mode 2.
constexpr int kSurfaceRampEntries = 90;

// Internal coordinates beyond this are not projected; offsets beyond the second are invalid.
constexpr double kSurfacePointLimit = 200000;
constexpr int kSurfaceOffsetLimit = 100000;

// The corners of one cell in the order they were listed, and its box.
struct SurfaceCell {
    POINT pt[4];
};
struct SurfaceCellBox {
    int nMinX, nMaxX, nMinY, nMaxY;
};

class CGraphic3D {
public:
    explicit CGraphic3D(CGraphic3DOwner* pOwner);
    CGraphic3D(const CGraphic3D&) = delete;
    CGraphic3D& operator=(const CGraphic3D&) = delete;

    // ---- The operations of the engine, in this order.
    virtual void AllocateGrid();
    virtual void FreeGrid();
    // FALSE with the formula's message (prefixed "X  ", "Y  " or "Z  " for kind 4) when a grid
    // point cannot be evaluated; the points sampled so far stay, the projection does not move.
    virtual BOOL Compute(const Fun3DDef& def, int nClipLeft, int nClipTop, int nClipRight, int nClipBottom,
                         int nOriginX, int nOriginY, CString* pMessage);
    // Sizes below 5 become 5, sizes above 256 become 256; takes effect at the next AllocateGrid.
    virtual void SetGridSize(int nRows, int nColumns);
    virtual void Rotate(double dRadians, int nAxis);
    virtual void Draw(CDC* pDC, CUnitMapper* pMapper, BOOL bOutlineOnly);
    virtual void Zoom(double dFactor);
    virtual BOOL HitTest(int x, int y);
    virtual void DrawTracking(CDC* pDC, CUnitMapper* pMapper);
    virtual void ComputeVisibility();
    virtual BOOL ProjectSurfacePoints();
    // The range of coordinate 0, 1 or 2 over the valid points of the first rows and columns of
    // the sampled points (three doubles per point, row by row).
    virtual void GetCoordinateRange(const double* pPoints, int nRows, int nColumns, int nCoordinate, double* pMin,
                                    double* pMax);
    virtual void ApplyRotation();
    virtual ~CGraphic3D();

    // Keeps the definition to sample at the surface's first draw, hit test, turn, zoom or
    // scale, in the clip and at the origin it then has: a document's surfaces cost their grids
    // only once they are shown. An explicit Compute samples at once.
    void DeferSampling(const Fun3DDef& def);
    BOOL IsSamplingDeferred() const { return m_bSamplingDeferred; }

    void SetAttributes(const Graphic3DAttr& attr);
    void GetAttributes(Graphic3DAttr* pAttr) const;
    void SetClipRect(int nLeft, int nTop, int nRight, int nBottom);
    void SetOrigin(int x, int y);
    void SetAxisScales(int nScaleX, int nScaleY, int nScaleZ);
    void SetAxisScaleX(int nScale);
    void SetAxisScaleY(int nScale);
    void SetAxisScaleZ(int nScale);
    void DrawSelection(CDC* pDC, CUnitMapper* pMapper);

    // ---- Queries
    CGraphic3DOwner* GetOwner() const { return m_pOwner; }
    const Fun3DDef& GetDefinition() const { return m_def; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    int GetGridRows() const { return m_nGridRows; }
    int GetGridColumns() const { return m_nGridColumns; }
    BOOL IsGridAllocated() const { return m_nGridRows > 0 && m_nGridColumns > 0; }
    BOOL IsDegenerate() const { return m_bDegenerate; }
    double GetAngle(int nAxis) const { return m_dAngles[nAxis - 1]; }
    const double* GetMatrix() const { return m_dMatrix; }
    double GetZoom() const { return m_dZoom; }
    int GetFillMode() const { return m_nFillMode; }
    void SetFillMode(int nMode) { m_nFillMode = nMode; }
    COLORREF GetFillColor() const { return m_crFill; }
    void SetFillColor(COLORREF cr) { m_crFill = cr; }
    COLORREF GetPaletteColor() const { return m_crPalette; }
    void SetPaletteColor(COLORREF cr) { m_crPalette = cr; }
    LineAttr& GetLineStyle() { return m_line; }
    POINT GetOrigin() const { return m_ptOrigin; }
    RECT GetClipRect() const { return m_rcClip; }
    // Row r, column c of the grid; the grid must be allocated.
    const double* GetPoint(int r, int c) const { return &m_arrPoints[3 * Index(r, c)]; }
    POINT GetProjected(int r, int c) const { return m_arrProjected[Index(r, c)]; }
    BOOL IsInvalid(int r, int c) const { return m_arrInvalid[Index(r, c)]; }
    BOOL IsHidden(int r, int c) const { return m_arrHidden[Index(r, c)]; }
    // The edge from (r, c) to (r, c + 1), and from (r, c) to (r + 1, c).
    BOOL GetRowCrossing(int r, int c, POINT* pPoint) const;
    BOOL GetColumnCrossing(int r, int c, POINT* pPoint) const;
    int GetCellCount() const { return m_nCellCount; }
    // False when the last visibility pass gave up on a surface too tangled to sort out in
    // time: nothing is hidden then.
    BOOL AreHiddenLinesComplete() const { return m_bHiddenLinesComplete; }
    const SurfaceCell& GetCell(int k) const { return m_arrCells[static_cast<size_t>(k)]; }
    // Left, right, top, bottom of the cells, as offsets from the origin.
    const int* GetBoundingBox() const { return m_nBounds; }
    // The palette index the fill gives the cell listed k-th from the last.
    static int GetRampIndex(int nFromLast);
    // The 90 ramp colours built from a palette colour.
    static void BuildRampColors(COLORREF crPalette, COLORREF out[kSurfaceRampEntries]);
    // The visibility pass looks cells up by place; without the index it tries every cell in
    // turn, with the same results. For comparisons.
    static void UseCellIndex(BOOL bUse);
    // The depth order of the visibility pass: grid indices from the deepest to the nearest.
    void SortByDepth(std::vector<int>& arrOrder) const;

public:
    // The checked formulas of one sampling pass, as many as the kind has.
    using SurfaceRunners = std::array<std::unique_ptr<CSurfaceFormulaRunner>, 3>;

private:
    void SampleIfDeferred();
    size_t Index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(m_nGridColumns) + c; }
    size_t GridCount() const { return static_cast<size_t>(m_nGridRows) * static_cast<size_t>(m_nGridColumns); }
    BOOL SamplePoint(int r, int c, const SurfaceRunners& runners, CString* pMessage);
    void ScaleAxes(int nScaleX, int nScaleY, int nScaleZ);
    void FillSurface(CDC* pDC, CUnitMapper* pMapper);
    void DrawMeshLine(CDC* pDC, CUnitMapper* pMapper, BOOL bOutlineOnly, int nLine, BOOL bColumn);
    void ToDevice(CDC* pDC, CUnitMapper* pMapper, POINT* pPoints, int nCount) const;
    // The visibility pass, one point at a time.
    int FindOccluder(POINT pt) const;
    void ClipHiddenNeighbours(int r, int c, int nOccluder);
    void ClipTowardsHidden(int r, int c, const std::vector<int>& arrOccluder);
    void StoreCrossing(size_t nFrom, size_t nTo, POINT ptCrossing);
    void ClipEdge(POINT ptFrom, POINT ptTowards, int nCell, size_t nFrom, size_t nTo);
    void AddCompletedCells(int r, int c, const std::vector<BYTE>& arrProcessed);
    void AddCell(const POINT pts[4]);

    // ---- Grid data, row by row.
    std::vector<int> m_arrHidden;
    std::vector<POINT> m_arrProjected;
    std::vector<POINT> m_arrRowCross;
    std::vector<int> m_arrRowCrossFlag;
    std::vector<POINT> m_arrColumnCross;
    std::vector<int> m_arrColumnCrossFlag;
    std::vector<SurfaceCell> m_arrCells;
    int m_nCellCount = 0;
    BOOL m_bHiddenLinesComplete = TRUE;
    std::vector<SurfaceCellBox> m_arrCellBoxes;
    POINT m_ptHandles[8] = {};
    BOOL m_bDegenerate = FALSE;
    // The definition waits in m_def for the first use that needs the grid.
    BOOL m_bSamplingDeferred = FALSE;
    CGraphic3DOwner* m_pOwner;   // not owned; null for a page's preview
    std::vector<int> m_arrInvalid;
    std::vector<double> m_arrPoints;   // X, Y, Z of each grid point
    // Left, right, top, bottom.
    int m_nBounds[4] = {0, 0, 0, 0};
    RECT m_rcClip = {0, 0, 0, 0};
    POINT m_ptOrigin = {0, 0};
    Fun3DDef m_def;
    double m_dMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    LineAttr m_line;
    // Radians, kept in 0 .. 2 pi.
    double m_dAngles[3] = {0, 0, 0};
    double m_dZoom = 1.0;
    int m_nRows = kDefaultSurfaceGridSize;
    int m_nColumns = kDefaultSurfaceGridSize;
    int m_nFillMode = kSurfaceFillRamp;
    COLORREF m_crFill = 0;
    COLORREF m_crPalette = kDefaultSurfacePalette;
    int m_nScale[3] = {kDefaultSurfaceScale, kDefaultSurfaceScale, kDefaultSurfaceScale};
    // The cells found so far by place, while a visibility pass runs; null otherwise.
    CSurfaceCellIndex* m_pCellIndex = nullptr;   // not owned
    std::vector<int> m_arrCellScratch;
    // The size the grid arrays were allocated for; 0 while none is.
    int m_nGridRows = 0;
    int m_nGridColumns = 0;
};

// Constructs a surface, applies the attributes, allocates its grid and computes it; the
// surface is returned even when its formula fails. Null when the attributes' grid size is
// outside 2..256.
CGraphic3D* CreateSurface(CGraphic3DOwner* pOwner, const Graphic3DAttr& attr, const Fun3DDef& def, int nClipLeft,
                          int nClipTop, int nClipRight, int nClipBottom, int nOriginX, int nOriginY);
