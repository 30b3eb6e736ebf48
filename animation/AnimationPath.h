#pragma once
// The geometry of one motion-path effect: a chain of vertices joined by straight or cubic
// Bezier segments, open or closed, placed on the slide by a rotatable frame. A plain record
// without virtual operations, owned by the effect of its animation item (or by the path editor
// while a new path is drawn). It keeps two forms of one geometry: the persistent form (frame
// corners in logical page units, an angle and vertices normalised to the frame) and the view
// form (pixels of the active view) that editing, hit testing and drawing use; Recompute turns
// one into the other.

#include <memory>

#include "platform/base/Rect.h"

class CEasyFile;

// Vertex flags.
constexpr DWORD kVertexKindMask = 0x0000000F;
constexpr int kVertexAuto = 0;
constexpr int kVertexSmooth = 1;
constexpr int kVertexStraight = 2;
constexpr int kVertexCorner = 3;
constexpr DWORD kVertexInStraight = 0x00010000;   // the segment ending here is straight
constexpr DWORD kVertexOutStraight = 0x00020000;  // the segment starting here is straight
constexpr DWORD kVertexSideBits = 0x000F0000;
constexpr DWORD kPathClosed = 0x00100000;          // on vertex 0 only

// Edit state: the low byte is the vertex-editing sub-state.
constexpr DWORD kEditSubStateMask = 0x000000FF;
constexpr DWORD kEditFrameTracking = 0x00000100;
constexpr DWORD kEditViewEdited = 0x10000000;

// Normalised coordinates run 0..kPathNormalScale across the unrotated frame.
constexpr int kPathNormalScale = 1000000;
// A path's frame corners and reference point lie within this of the page's origin, in logical
// units: thousands of pages away, yet far from where a sum of two of them leaves the int range.
// A stored path or a preset beyond it is damaged.
constexpr LONG kPathMostCoordinate = 1L << 26;
// Bytes of the stream form before the arrays, and per vertex.
constexpr UINT kPathStreamHeaderBytes = 56;
constexpr UINT kPathStreamVertexBytes = 52;

// Modifier bits of the frame operations (the mouse-message key state).
constexpr UINT kPathModShift = 0x0004;
constexpr UINT kPathModCtrl = 0x0008;

enum class AdjustMode { InControlMoved, OutControlMoved, RecomputeAuto };

// The playback polyline of a path. The runner hands it to the effect engine, which places the
// object along it by distance.
struct MotionPolyline {
    double dTotalLength = 0;
    int nCount = 0;
    POINT* pPoints = nullptr;    // nCount view pixels
    double* pLengths = nullptr;  // nCount cumulative lengths, the first 0
    POINT ptOrigin{};            // the caller's logical point in view pixels
};
struct MotionPolylineFree {
    void operator()(MotionPolyline* p) const;
};
using MotionPolylinePtr = std::unique_ptr<MotionPolyline, MotionPolylineFree>;

class CAnimationPath {
public:
    CAnimationPath();
    ~CAnimationPath();
    CAnimationPath(const CAnimationPath&) = delete;
    CAnimationPath& operator=(const CAnimationPath&) = delete;

    // Frees the arrays and resets every field as construction does.
    void Clear();

    void SetReferencePoint(POINT pt) { m_ptReference = pt; }
    POINT GetReferencePoint() const { return m_ptReference; }
    int GetVertexCount() const { return m_nVertexCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetAngle() const { return m_nAngle; }
    void SetAngle(int nAngle) { m_nAngle = nAngle; }
    int GetPresetId() const { return m_nPresetId; }
    void SetPresetId(int nId) { m_nPresetId = nId; }
    DWORD GetEditState() const { return m_dwEditState; }
    void SetEditState(DWORD dwState) { m_dwEditState = dwState; }
    void MarkViewEdited() { m_dwEditState |= kEditViewEdited; }
    int GetSelectedVertex() const { return m_nSelectedVertex; }
    void SetSelectedVertex(int i) { m_nSelectedVertex = i; }
    int GetHitIndex() const { return m_nHitIndex; }
    void SetHitIndex(int i) { m_nHitIndex = i; }
    int IsLocked() const { return m_nLocked; }
    const POINT* GetCorners() const { return m_arrCorners; }
    void SetCorners(const POINT corners[4]);
    const POINT* GetSavedCorners() const { return m_arrSavedCorners; }
    // The vertex editor's drag state: press and last point (view pixels) and the offset
    // already applied while the whole path is dragged.
    POINT GetPressPoint() const { return m_ptPress; }
    void SetPressPoint(POINT pt) { m_ptPress = pt; }
    POINT GetLastPoint() const { return m_ptLast; }
    void SetLastPoint(POINT pt) { m_ptLast = pt; }
    POINT GetAppliedOffset() const { return POINT{m_arrAppliedOffset[0], m_arrAppliedOffset[1]}; }
    void SetAppliedOffset(POINT pt)
    {
        m_arrAppliedOffset[0] = pt.x;
        m_arrAppliedOffset[1] = pt.y;
    }

    // The arrays, m_nVertexCount long.
    POINT* GetInControls() { return m_pInControls.get(); }
    POINT* GetAnchors() { return m_pAnchors.get(); }
    POINT* GetOutControls() { return m_pOutControls.get(); }
    DWORD* GetFlags() { return m_pFlags.get(); }
    POINT* GetViewInControls() { return m_pViewIn.get(); }
    POINT* GetViewAnchors() { return m_pViewAnchors.get(); }
    POINT* GetViewOutControls() { return m_pViewOut.get(); }
    const POINT* GetViewAnchors() const { return m_pViewAnchors.get(); }
    const DWORD* GetFlags() const { return m_pFlags.get(); }

    BOOL IsClosed() const;
    int GetSegmentCount() const;
    // The vertex after and before i along the path, -1 when there is none.
    int NextVertex(int i) const;
    int PreviousVertex(int i) const;
    BOOL IsInSideStraight(int i) const;
    BOOL IsOutSideStraight(int i) const;

    // The capacity rule: 1 when the arrays were reallocated, 0 when kept.
    int SetVertexCount(int n);
    // 0 no segment, 1 a line (two points), 2 a Bezier (four points), in the view form.
    int GetSegment(int i, POINT pts[4]) const;

    void Recompute();
    void AdjustControls(int i, AdjustMode mode);

    // Throws CArchiveException for a count that the stream cannot hold, or a frame corner or
    // reference point beyond kPathMostCoordinate.
    int Read(CEasyFile* pFile);
    int Write(CEasyFile* pFile) const;
    std::unique_ptr<CAnimationPath> Clone() const;
    MotionPolylinePtr Flatten(POINT ptOrigin);

    void FollowReferencePoint(POINT pt, int nLocked);
    void MoveStartTo(POINT pt);
    void OffsetBy(int dx, int dy);

    // Editing, in the view form.
    void SetVertexKind(int i, int nKind);
    void InsertVertex(int nSegment, POINT pt);
    void DeleteVertex(int i);
    void DeleteSegment(int i);
    void OpenAtVertex(int i);
    void ClosePath();
    void Reverse();
    void StraightenSegment(int i);
    void CurveSegment(int i);

    // Frame operations in logical units, from the corners and angle saved when the drag began.
    void SaveFrame();
    void MoveStep(POINT ptOffset, UINT nModifiers);
    void EndMove(UINT nModifiers);
    void RotateStep(double dTotalAngle, UINT nModifiers);
    void ResizeStep(int nHandle, POINT ptOffset, UINT nModifiers);

private:
    int ClampVertex(int i) const;
    void FinishEdit();
    void NormaliseStraightFlags();
    void NormaliseFromView();
    void RebuildView();
    void AdjustAuto(int i);
    void AdjustOpenEnds();
    void RotateVerticesLeft(int k);
    void RemoveVertexAt(int i);
    void SetClosed(BOOL bClosed);
    POINT FirstVertexLogical() const;

    POINT m_arrCorners[4] = {};
    int m_nAngle = 0;
    int m_nVertexCount = 0;
    std::unique_ptr<POINT[]> m_pInControls;
    std::unique_ptr<POINT[]> m_pAnchors;
    std::unique_ptr<POINT[]> m_pOutControls;
    std::unique_ptr<DWORD[]> m_pFlags;
    std::unique_ptr<POINT[]> m_pViewIn;
    std::unique_ptr<POINT[]> m_pViewAnchors;
    std::unique_ptr<POINT[]> m_pViewOut;
    // Allocated length of all seven arrays, a multiple of 8.
    int m_nCapacity = 0;
    int m_nPresetId = 1;
    POINT m_ptReference{};
    DWORD m_dwEditState = 0;
    int m_nSelectedVertex = -1;
    int m_nHitIndex = -1;
    POINT m_arrSavedCorners[4] = {};
    POINT m_ptPress{};
    POINT m_ptLast{};
    int m_arrAppliedOffset[2] = {};
    int m_nSavedAngle = 0;
    int m_nLocked = 0;
};

// Shared helpers of the paths.
BOOL IsPathCoordinate(POINT pt);
void MakeSquareAroundPoint(RECT* pRect, int x, int y, int r);
// Logical page units to pixels of the active view and back.
void ViewLPtoDPPoints(POINT* pPoints, int nCount, int nMode);
void ViewDPtoLPPoints(POINT* pPoints, int nCount, int nMode);
// Hundredths of a millimetre to pixels of the active view.
int LengthToViewDevice(int nLength);
double CentiDegreesToRadians(int nAngle);
int RadiansToCentiDegrees(double dAngle);
