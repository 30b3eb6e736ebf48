#pragma once
// A picture on a page: a rotated rectangle given by its four corners that shows an image file
// of the document's embedded-file store. The image lives in the store, never in the object;
// the object keeps the reference. Its eight handles (the corners, then the side midpoints)
// resize it while keeping its rotation; the selection tool moves, sizes and turns it.

#include "framework/DrawableObj.h"
#include "graphics/PictureRef.h"

class CEasyFile;

// The picture's display name ("图片").
constexpr UINT IDS_PICTURE_NAME = 1864;
// Corner handles resize and rotate, the centre moves: four corners and the centre of the
// frame, in the resize and the rotate set.
constexpr UINT kPictureCapabilities = 0x2AB55;
// The code HitTestHandles answers for one of the picture's own handles.
constexpr int kHitPictureHandle = 0x1000;
// The move code of the selection tool.
constexpr int kHitMoveObject = 0x500000;
// The journal kind of a handle drag.
constexpr int kUndoKindPictureHandle = 11;
// A handle square's side, in device pixels.
constexpr int kPictureHandlePixels = 8;
// Cursors of the view's table.
constexpr int kCursorArrowBox = 20;
constexpr int kCursorArrow = 30;
constexpr int kPictureHandleCount = 8;

class CPicture : public CDrawableObj {
    DECLARE_DYNCREATE(CPicture)
    DECLARE_OBJECT_TYPEID(29999)

public:
    CPicture();
    ~CPicture() override = default;
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // The store takes the file; the reference points at its entry.
    void SetFile(LPCWSTR pszPath);
    const CPictureRef& GetPictureRef() const { return m_picture; }
    const POINT* GetCorners() const { return m_ptCorners; }
    // Corners top-left, top-right, bottom-right, bottom-left of the unturned rectangle; the
    // bounds follow and the rotation centre goes to their middle.
    void SetCorners(const POINT pCorners[4]);
    // The pressed handle: -1 none, 100 + handle after a hit, the handle while dragging.
    int GetPressedHandle() const { return m_nPressedHandle; }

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

    // The handle drag: wParam carries nothing, lParam the point as (x, y) in page units for
    // the mouse move.
    BOOL OnLButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnLButtonUp(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnMouseMove(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int BeginDrawing(WPARAM, LPARAM, LPARAM) override { return 1; }
    // Places a new picture at its natural size with its top-left corner at (wParam, lParam).
    int TrackDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int EndDrawing(WPARAM, LPARAM, LPARAM) override { return 1; }

    void OffsetBy(int dx, int dy) override;
    // wParam the hit code, lParam dx, lExtra dy.
    void TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // wParam the angle in 1/100 degree.
    void RotateBy(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // The tracks take the selection tool's track record.
    void TrackMove(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    void BeginRotateTrack(LPARAM lRecord) override;
    void TrackRotate(LPARAM lRecord) override;
    void EndRotateTrack(LPARAM lRecord) override;
    void GetBounds(RECT* pRect) override;
    void UpdateBounds() override;

    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    BOOL HitTestPoint(const POINT* pPoint, int nTolerance) override;
    int GetCursorForPoint(POINT point) override;

    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTrackingOutline(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void ResetTracking() override;

    // The steps of the tracks, as the track records give them.
    void MoveBy(int dxStep, int dyStep);
    void ResizeFromSaved(int nHitCode, int dxTotal, int dyTotal);
    void RotateFromSaved(POINT ptCentre, double dAngleRadians);

    // The handle squares in page units (8 device pixels of the active view).
    void GetHandleRects(RECT pRects[kPictureHandleCount]) const;

private:
    void CentreOnBounds();
    void SaveCorners();
    void DragSideHandle(int nHandle, POINT pt);
    void DragCornerHandle(int nHandle, POINT pt);
    void RecordHandleUndo();
    void WriteCorners(CEasyFile* pFile) const;
    void ReadCorners(CEasyFile* pFile);
    void WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);

    int m_nSavedAngle = 0;
    CPictureRef m_picture;
    POINT m_ptCorners[4] = {};
    // The fifth repeats the first, closing the outline.
    POINT m_ptSavedCorners[5] = {};
    RECT m_rcSavedBounds = {0, 0, 0, 0};
    double m_dAspectRatio = 1.0;
    int m_nPressedHandle = -1;
};

// Whether the view shows pictures (command 33180 "显示图片(&P)", on by default); while off,
// pictures draw as their frame and both diagonals.
BOOL IsPictureDisplayOn();
void SetPictureDisplayOn(BOOL bOn);
