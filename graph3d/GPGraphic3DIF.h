#pragma once
// The 3-D graph on a page: a quadrilateral frame that owns one 3-D coordinate system and, through
// it, the function surfaces drawn inside. It is a drawable object of the page, not a geometry
// element. It keeps the frame's corners, hands drawing, hit tests and mouse drags to the
// coordinate system, adds a surface from the equation-surface sheet, deletes the current one on
// the Delete key, opens the graph's property sheet, and stores the whole graph in the document
// stream and the undo journal.

#include <memory>

#include "framework/DrawableObj.h"
#include "graph3d/Graphic3DOwner.h"

class CCoordinate3D;
class CGraphic3D;
struct Fun3DDef;

// The graph's display name ("三维图形").
constexpr UINT IDS_GRAPH3D_NAME = 1856;
// The caption of the equation-surface sheet ("方程曲面").
constexpr UINT IDS_GRAPH3D_SURFACE_SHEET = 237;
// "表达式有误\r\n".
constexpr UINT IDS_GRAPH3D_BAD_EXPRESSION = 248;
// The groups of the property sheet.
constexpr UINT IDS_GRAPH3D_SURFACE_GROUP = 311;   // "三维解析几何图形"
constexpr UINT IDS_GRAPH3D_AXES_GROUP = 310;      // "三维坐标轴"
// Resize handles at the four corners only; no rotation handles.
constexpr UINT kGraph3DCapabilities = 0x155;
// A corner is hit within a square of this many pixels, an edge within this many page units.
constexpr int kGraph3DCornerPixels = 10;
constexpr int kGraph3DEdgeTolerance = 34;
// The code with which the selection tool moves the whole graph.
constexpr int kGraph3DHitEdge = 0x500000;
// The drawing clip reaches this many pixels beyond the bounds at the right and the bottom.
constexpr int kGraph3DClipMargin = 2;
constexpr UINT kKeyDeleteSurface = 46;

class CGPGraphic3DIF : public CDrawableObj, public CGraphic3DOwner {
    DECLARE_DYNCREATE(CGPGraphic3DIF)
    DECLARE_OBJECT_TYPEID(60010)

public:
    CGPGraphic3DIF();
    ~CGPGraphic3DIF() override;
    CGPGraphic3DIF(const CGPGraphic3DIF&) = delete;
    CGPGraphic3DIF& operator=(const CGPGraphic3DIF&) = delete;

    // ---- Records (GPGraphic3DIFSerialize.cpp): the common record, the four corners and the
    // coordinate system's record. A failed load leaves the graph as it was.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    void GetDisplayName(CString& strName) const override;
    void SetBounds(int nLeft, int nTop, int nRight, int nBottom) override;
    void GetBounds(RECT* pRect) override;
    // The bounds follow the corners.
    void UpdateBounds() override;

    // ---- Input (GPGraphic3DIFEdit.cpp); (lParam, lExtra) is the point in page units.
    BOOL OnLButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnLButtonUp(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnMouseMove(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // Opens the property sheet; answers its result (1).
    BOOL OnRButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // The Delete key takes the current surface away (undo kind 11); 0 without one.
    BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL EditDrawingProperties() override;
    // Command 35223: a surface from the equation-surface sheet (undo kind 11).
    void AddFunctionSurface();
    // A surface of the definition with a new surface's attributes, made current; null when it
    // could not be made. Records no undo entry.
    CGraphic3D* AddSurface(const Fun3DDef& def);

    // ---- Creation and geometry (GPGraphic3DIF.cpp)
    int BeginDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int TrackDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int EndDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void OffsetBy(int dx, int dy) override;
    // wParam the handle code, lParam dx, lExtra dy.
    void TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // wParam the angle in 1/100 degree, lParam a const POINT* centre.
    void RotateBy(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // wParam the shear kind (10 and 16 horizontal), lParam a const POINT* origin, lExtra a
    // const double* factor.
    void ShearBy(WPARAM wParam, LPARAM lParam, LPARAM lExtra, LPARAM lUnused1, LPARAM lUnused2) override;
    void GetShearAnchor(POINT* pAnchor, LPARAM lKind) override;
    void TrackMove(LPARAM lRecord) override;
    void EndMoveTrack(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    void BeginRotateTrack(LPARAM lRecord) override;
    void TrackRotate(LPARAM lRecord) override;
    void EndRotateTrack(LPARAM lRecord) override;
    void BeginShearTrack(LPARAM lRecord) override;
    void TrackShear(LPARAM lRecord) override;
    void EndShearTrack(LPARAM lRecord) override;

    // ---- Hit tests and drawing (GPGraphic3DIFDraw.cpp)
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    BOOL HitTestPoint(const POINT* pPoint, int nTolerance) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // wParam the inverting CDC*.
    void DrawTrackingOutline(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void ResetTracking() override;

    // ---- What the coordinate system asks of its owner
    int GetGraphPageIndex() const override { return m_nPageIndex; }
    int EditGraphProperties(CCoordinate3D* pCoordinate) override;

    CCoordinate3D* GetCoordinate() const { return m_pCoordinate.get(); }
    // The journal's entry of the graph: its undo or redo state, its stream record and, for a
    // change (kind 11), the current surface. An entry is taken whole or not at all: a damaged one
    // throws the system's exception and leaves the graph as it was.
    void WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    const POINT* GetCorners() const { return m_arrCorners; }
    BOOL IsDragging() const { return m_bDragging; }

private:
    void SetCornersFromDrag(POINT ptEnd);
    void CentreOnBounds();
    // The saved corners mapped from the saved bounds moved by the handle.
    void ResizeFromSaved(int nHandle, int dx, int dy);
    void SaveTrackStart();
    // Opens a kind-11 entry with the page index and the id, and the graph's state.
    BOOL BeginModifyRecord();
    void CommitModifyRecord();
    void InvalidateActiveView() const;
    void WriteCorners(CArchive& ar) const;
    void WriteCorners(CEasyFile* pFile) const;
    // The corners and a fresh coordinate system read from a record, not yet the graph's.
    struct CReadFields {
        LONG values[8] = {};
        std::unique_ptr<CCoordinate3D> pCoordinate;
    };
    // Reads the corners and the coordinate system; throws on damage.
    CReadFields ReadGraphFields(CArchive* pArchive, CEasyFile* pFile);
    // The fields read made the graph's, its bounds following the corners.
    void TakeGraphFields(CReadFields&& fields);
    // The stream record's common part read into the graph and the rest into the fields;
    // FALSE or a throw on damage, the common part then left changed for the caller to put back.
    BOOL ReadStreamRecord(CEasyFile* pFile, CReadFields& fields);

    // Corner 0 where the creation drag began, 1 (end x, start y), 2 the end, 3 (start x, end y).
    POINT m_arrCorners[4] = {};
    POINT m_arrSavedCorners[4] = {};
    RECT m_rcSaved = {0, 0, 0, 0};
    // Never null.
    std::unique_ptr<CCoordinate3D> m_pCoordinate;
    BOOL m_bDragging = FALSE;
};
