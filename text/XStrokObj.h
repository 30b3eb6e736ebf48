#pragma once
// An ink stroke kept on a page: a polyline of points in document units with a colour and one
// of the three pens. Strokes drawn during a slide show can stay on their slide as these; on
// the page they move, size, turn and slant like other objects and draw through the same
// routine as the show's live ink (text/InkStrokeDrawing.h). The points are the object's whole
// geometry: the bounds are always the points' bounding rectangle.

#include "framework/DrawableObj.h"
#include "platform/base/Array.h"

class CEasyFile;

// The stroke's display name ("铅笔轨迹").
constexpr UINT IDS_INK_STROKE_NAME = 1861;
// Every resize and rotate-mode handle.
constexpr UINT kStrokeCapabilities = 0x3FFFF;
// A click within this many device pixels around a point hits it (the square's side).
constexpr int kStrokePointHitPixels = 10;
// A click this close to a segment, in document units, hits it.
constexpr int kStrokeSegmentTolerance = 34;

using CStrokePointArray = CArray<POINT, POINT&>;

class CXStrokObj : public CDrawableObj {
    DECLARE_DYNCREATE(CXStrokObj)
    DECLARE_OBJECT_TYPEID(60030)

public:
    CXStrokObj();
    CXStrokObj(const CXStrokObj&) = delete;
    CXStrokObj& operator=(const CXStrokObj&) = delete;

    // Replaces the points (document units of the page) and recomputes the bounds; the rotation
    // centre goes to their middle.
    void SetPoints(const POINT* pPoints, int nCount);
    void SetPen(int nPenType, COLORREF color);
    int GetPenType() const { return m_nPenType; }
    COLORREF GetColor() const { return m_crColor; }
    const CStrokePointArray& GetPoints() const { return m_arrPoints; }

    // Every form is the common record's form of the same kind, then the pen type, the colour,
    // the point count and the points (int32 each). A count whose points do not fit in the
    // data left fails the read as damage before anything is allocated; a failed read leaves
    // the stroke as it was.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    void GetDisplayName(CString& strName) const override;

    void GetBounds(RECT* pRect) override;
    void UpdateBounds() override;
    void OffsetBy(int dx, int dy) override;
    // wParam the handle code, lParam dx, lExtra dy: the resize step from the present points.
    void TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // wParam the angle in 1/100 degree, lParam and lExtra the centre's x and y.
    void RotateBy(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // kind 10: the first point with the largest y, 12 the largest x, 14 the smallest x, 16
    // the smallest y; (0, 0) for other kinds.
    void GetShearAnchor(POINT* pAnchor, LPARAM lKind) override;
    // The tracks take the selection tool's track record.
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

    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    BOOL HitTestPoint(const POINT* pPoint, int nTolerance) override;

    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // The same drawing in black, whatever the stroke's colour.
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // The points as a polyline on the view's tracking DC (its XOR mode erases a second one).
    void ResetTracking() override;

    // The resize step: the saved bounds moved by the handle, and every saved point scaled
    // from the saved bounds into them. A saved width or height below 2 counts as 1, so a
    // straight stroke keeps its line at the new edge.
    void ResizeFromSaved(int nHandleCode, int dx, int dy);

private:
    struct CStrokeFields;
    void WriteFields(CEasyFile* pFile) const;
    void CommitFields(CStrokeFields& fields);
    void SaveTrackStart();
    void CentreOnBounds();
    void ResizeFrom(const RECT& rcSaved, const CStrokePointArray& arrSaved, int nHandleCode, int dx, int dy);
    void WriteJournal(CEasyFile* pFile);
    void ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void DrawStroke(CDC* pDC, CUnitMapper* pMapper, COLORREF color);

    int m_nPenType = 0;
    COLORREF m_crColor = 0;
    CStrokePointArray m_arrPoints;
    // The points and bounds when a resize, rotation or shear drag began.
    CStrokePointArray m_arrSavedPoints;
    RECT m_rcSavedBounds = {0, 0, 0, 0};
};
