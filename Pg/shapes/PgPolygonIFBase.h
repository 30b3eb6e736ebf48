#pragma once
// The base of every polygon-like element of a board: free, regular and transformed polygons,
// parallelograms, triangles, rectangles. It keeps no coordinates of its own: it owns one free
// point per vertex and one segment through two of them per edge, and draws, hit-tests, drags,
// measures and stores itself through them. Edge k joins vertex (k + 1) mod n to vertex
// (k + 2) mod n, so in a triangle edge k lies opposite vertex k. Family and type id 10400.

#include <vector>

#include "Pg/board/PgInterface.h"

class CPgPointIFBase;

constexpr int kPgPolygonFamily = 10400;
// Vertex counts a stored record may carry; the drawing and measuring buffers hold the most.
constexpr int kPgPolygonMinVertices = 3;
constexpr int kPgPolygonMaxVertices = 8192;

// The parameter of the point along the edge a->b taken on the edge's dominant axis (1 when the
// edge has no extent on it), and the distance from the point to its foot on the line ab.
double PgEdgeParameter(POINT pt, POINT a, POINT b, double* pDistance);

// Where the button went down in the creation drag of a polygon-like element, and the last
// point the drag reached; they mean something only during one creation drag.
POINT& PgCreateAnchor();
POINT& PgCreateLastPoint();

class CPropertyPage;

class CPgPolygonIFBase : public CPgInterface {
    DECLARE_DYNCREATE(CPgPolygonIFBase)
    DECLARE_OBJECT_TYPEID(10400)

public:
    CPgPolygonIFBase();
    ~CPgPolygonIFBase() override;
    CPgPolygonIFBase(const CPgPolygonIFBase&) = delete;
    CPgPolygonIFBase& operator=(const CPgPolygonIFBase&) = delete;

    // ---- Vertices and edges.
    int GetVertexCount() const { return static_cast<int>(m_arrVertices.size()); }
    CPgBase* GetVertex(int i) const { return m_arrVertices[static_cast<size_t>(i)]; }
    CPgBase* GetEdge(int k) const { return m_arrEdges[static_cast<size_t>(k)]; }
    CPgPointIFBase* VertexPoint(int i) const;
    POINT VertexPos(int i) const;
    void SetVertexPos(int i, POINT pt);
    // The index of the vertex handle; -1 for any other handle.
    int IndexOfVertex(const CPgBase* pHandle) const;
    void GetVertexPositions(POINT* pOut) const;
    void CopyVertexPositionsFrom(const CPgPolygonIFBase* pOther);
    void LockEdges();
    // Every vertex moved to centre + factor x (position - centre), halves rounded up.
    void ScaleVerticesAbout(POINT ptCentre, double dFactor);
    void GetEdgeEnds(int k, POINT* pFirst, POINT* pSecond) const;
    // The edge nearest the point and the parameter on it; never beyond an edge's ends.
    void LocateOnEdges(POINT pt, double* pT, int* pEdge) const;
    // The area: 1 with the value for 3 or 4 vertices (signed for 4), 0 and nothing written for
    // more; fewer leave the value as it was.
    BOOL ComputeArea(double* pOut) const;

    // ---- Kind and traits.
    int GetFamilyId() const override { return kPgPolygonFamily; }
    BOOL IsAreaFigure() const override { return TRUE; }
    BOOL IsTransformSource() const override { return TRUE; }
    BOOL IsGeometricFigure() const override { return TRUE; }

    // ---- Records: the base record, n, n vertex records and n edge records in every form.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // ---- Construction, geometry and names.
    // n free vertices (the record's vertex count) and n edges; the concrete class places them.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void ResetRefPoint() override;
    void RecomputeBoundRect() override;
    RECT* ComputeExtent(RECT* pOut) override;
    BOOL IsSameGeometry(CPgBase* pOther) const override;
    void CopyAttributesFrom(const CPgInterface* pOther, BOOL bStyleOnly) override;
    void CollectSubObjects(std::vector<CPgBase*>* pHandles) override;
    CPgBase* FindSubObjectAt(POINT pt) override;
    CPgBase* FindSubObjectById(LONG nId) override;
    void GetDisplayName(CString& strOut) const override;
    void GetCaption(CString& strOut) const override;
    // The line, fill and (for a polygon that turns) rotation pages; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;
    double GetPerimeter() const override;
    double GetArea() const override;
    virtual void MirrorInto(int nMode, CPgBase* pMirror, CPgBase* pTarget, BOOL bKeepStyles);

    // ---- Moving, scaling, reshaping, rotating: every step from the positions saved at its start.
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void BeginScale() override { SavePositions(); }
    void EndScale() override;
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* pRecord) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override { SavePositions(); }
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginRotate(PgDragRecord* pRecord) override;
    void RotateStep(PgDragRecord* pRecord) override;
    void EndRotate(PgDragRecord* pRecord) override;

    // ---- Hit test, styles, drawing.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void SetStyles(const LineAttr* pLine, const SFillStyle* pFill) override;
    void SetStyleItem(int nKind, const void* pValue) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawBody(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawControlPoints(CDC* pDC) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    // The polygon's sheet: the line and fill pages, the class's own page when given (its
    // template and caption string), and the rotation page when the polygon turns. On OK the
    // edited styles are taken and *pnAngle holds the edited rotation in 0 ... 35999; FALSE on
    // Cancel.
    BOOL RunPropertySheet(CPropertyPage* pOwnPage, UINT nOwnTemplate, UINT nOwnCaption, int* pnAngle);
    // The family's sign (by its string) followed by the labels of the vertices, unless the
    // polygon has a label of its own.
    void CaptionFromVertexLabels(UINT nSignId, CString& strOut) const;
    // The end of a creation drag: a box under 2 mm either way (a click) is dragged again to
    // the default size (in 1/100 mm) from the anchor, through the class's own drag step.
    void EndCreationDrag(int nDefaultWidth, int nDefaultHeight, UINT nFlags);
    // TRUE when the bounding box is under 2 mm wide or high.
    BOOL IsBelowCreationSize() const;
    // The four-vertex shapes (parallelograms, rectangles): the creation record's count made 4
    // and the fourth vertex kept at V0 + V2 - V1.
    void InitFourVertices(const PgCreateParams* pParams);
    void PlaceFourthVertex();
    // A creation start with the anchor at (x, y) and every vertex on it.
    int StartCreationOnAnchor(int x, int y);
    // Replaces the vertices and edges by n new ones: built from creation records (free points
    // of radius 0 and segments without arrows), or bare, to read their records.
    void CreateSubElements(int n, BOOL bFromParams);
    void DeleteSubElements();
    // Ties edge k to vertices (k + 1) mod n and (k + 2) mod n, whatever a record named.
    void BindEdges();
    void RecomputeEdges();
    void SavePositions();
    // Vertices placed from the saved positions scaled by one factor into the rectangle.
    void PlaceScaledFromSaved(const RECT& rcFrom, const RECT& rcTo);
    // The vertex polygon filled with the fill record, when it has one.
    void DrawFill(CDC* pDC);
    // Each visible edge's segment, without its end points.
    void DrawEdges(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    // The polygon part of an undo or redo record of the kind; bRedo picks the stream.
    void WriteStateRecord(int nRecordKind, BOOL bRedo);
    void ReadStateRecord(int nRecordKind, BOOL bRedo);
    // The drag outline on the tracking display, when there is one.
    void DrawOutlineOnTracker();
    // A stored vertex count, checked against the range and the bytes left.
    static int ReadVertexCount(CEasyFile* pFile, UINT nBytesPerVertex);

    std::vector<CPgBase*> m_arrVertices;   // owned: deleted in the destructor
    std::vector<CPgBase*> m_arrEdges;      // owned: deleted in the destructor
    RECT m_rcSavedBox = {0, 0, 0, 0};
    double m_dAspect = 1.0;
    // As many as vertices, so that no drag step allocates.
    std::vector<POINT> m_arrSaved;
    mutable std::vector<POINT> m_arrScratch;
};

// The polygon implementation behind a handle, or null for any other element.
CPgPolygonIFBase* PgPolygonOf(const CPgBase* pHandle);
