// Hit testing the paths and their frames, and the cursors the hits ask for.
#include "animation/AnimationPathManager.h"

#include "animation/AnimationPath.h"
#include "app/StatusIndicators.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/WinUser.h"

namespace animation_path_hit {

// Tolerances in view pixels; the point test raises any below 51 to 51.
constexpr int kNearTolerance = 4;
// Distances past the narrow tolerance but within this one make CurveTest report only a near hit.
constexpr int kWideTolerance = 6;
// The rotation handle's distance beyond the top edge's midpoint.
constexpr double kRotateHandleDistance = 16;

// Table entries of the editor's cursors.
constexpr int kCursorResizing = 5;
constexpr int kCursorMoving = 44;
constexpr int kCursorRotating = 46;
constexpr int kCursorDraggingVertex = 42;
constexpr int kCursorOverControl = 41;
constexpr int kCursorOverSegment = 6;
constexpr int kCursorOverCurve = 43;
constexpr int kCursorOverRotate = 45;
constexpr int kCursorDeleteVertex = 47;
constexpr int kCursorScribble = 11;
constexpr int kCursorDrawing = 5;
// The resize cursors of the eight 45-degree sectors.
constexpr int kResizeCursors[8] = {1, 3, 2, 4, 1, 3, 2, 4};
// Angles are in hundredths of a degree, so this is 45 degrees.
constexpr int kSectorAngle = 4500;

BOOL IsCtrlDown()
{
    return ::GetKeyState(VK_CONTROL) < 0 ? TRUE : FALSE;
}

// A line uses only the first two points; any other kind is tested as a Bézier with all four.
// CurveTest drops kind 0 before calling.
BOOL IsNearSegment(const POINT pts[4], int nKind, POINT pt, int nTolerance)
{
    if (nKind == 1)
        return IsPointNearSegment(pts[0], pts[1], pt, 0, nTolerance);
    return IsPointNearBezier(pts, 0, pt.x, pt.y, nTolerance);
}

} // namespace animation_path_hit

// Fills the handles in order round the frame: corners at even indexes, edge midpoints at odd ones,
// so the opposite of handle h is h + 4, modulo 8. Drawing, hit testing and the resize cursor share
// this numbering.
void CAnimationPathManager::GetFrameHandles(const CAnimationPath* pPath, POINT handles[8], POINT* pRotate)
{
    POINT corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = pPath->GetCorners()[i];
        ViewLPtoDPPoints(&corners[i], 1, 0);
    }
    for (int i = 0; i < 4; ++i) {
        handles[2 * i] = corners[i];
        // The modulo closes the ring: for i = 3, handle 7 lies between corner 3 and corner 0.
        MidpointRounded(&handles[2 * i + 1], corners[i], corners[(i + 1) % 4]);
    }
    // The line from the opposite midpoint through handle 1 is extended, so the rotation handle
    // turns with the frame. The corners are already converted, so its distance does not scale with
    // the zoom.
    if (pRotate != nullptr)
        OffsetPointPolar(pRotate, handles[1], animation_path_hit::kRotateHandleDistance, LineAngle(handles[5], handles[1]));
}

// The rotation handle is tested first, then the frame handles by index. On a small frame, where
// several are in reach, the first match wins.
int CAnimationPathManager::FrameTest(CAnimationPath* pPath, POINT pt) const
{
    using namespace animation_path_hit;
    POINT handles[8];
    POINT ptRotate;
    GetFrameHandles(pPath, handles, &ptRotate);
    if (IsPointNearPoint(ptRotate, pt, 0, kNearTolerance))
        return kPathHitRotateHandle;
    for (int i = 0; i < 8; ++i) {
        if (IsPointNearPoint(handles[i], pt, 0, kNearTolerance)) {
            // The index is stored in the path, where SetCursorForPoint reads it to choose the
            // resize cursor.
            pPath->SetHitIndex(i);
            return kPathHitFrameHandle;
        }
    }
    return kPathHitNone;
}

// Reports the first segment that passes either tolerance, so a wide hit on an earlier segment ends
// the search before later ones are tried.
int CAnimationPathManager::CurveTest(CAnimationPath* pPath, POINT pt) const
{
    using namespace animation_path_hit;
    const int nSegments = pPath->GetSegmentCount();
    for (int i = 0; i < nSegments; ++i) {
        POINT pts[4];
        const int nKind = pPath->GetSegment(i, pts);
        if (nKind == 0)
            continue;
        int nHit = kPathHitNone;
        if (IsNearSegment(pts, nKind, pt, kNearTolerance))
            nHit = nKind == 1 ? kPathHitStraightSegment : kPathHitCurvedSegment;
        else if (IsNearSegment(pts, nKind, pt, kWideTolerance))
            nHit = kPathHitNearSegment;
        if (nHit != kPathHitNone) {
            // Here the hit index is a segment number; FrameTest stores a handle number and
            // VertexEditTest can store a vertex number. Read it only together with the returned
            // hit code.
            pPath->SetHitIndex(i);
            return nHit;
        }
    }
    return kPathHitNone;
}

int CAnimationPathManager::VertexEditTest(CAnimationPath* pPath, POINT pt) const
{
    using namespace animation_path_hit;
    const int n = pPath->GetVertexCount();
    for (int i = 0; i < n; ++i) {
        const BOOL bShowsControls = i == pPath->GetSelectedVertex() &&
                                    static_cast<int>(pPath->GetFlags()[i] & kVertexKindMask) != kVertexAuto;
        // Controls are tested before their own anchor, so a control lying close to its vertex can
        // still be picked.
        if (bShowsControls && !pPath->IsInSideStraight(i) &&
            IsPointNearPoint(pPath->GetViewInControls()[i], pt, 0, kNearTolerance)) {
            pPath->SetHitIndex(i);
            return kPathHitInControl;
        }
        if (bShowsControls && !pPath->IsOutSideStraight(i) &&
            IsPointNearPoint(pPath->GetViewOutControls()[i], pt, 0, kNearTolerance)) {
            pPath->SetHitIndex(i);
            return kPathHitOutControl;
        }
        if (IsPointNearPoint(pPath->GetViewAnchors()[i], pt, 0, kNearTolerance)) {
            // The test itself selects the vertex it finds, also when it runs only to choose a
            // cursor.
            pPath->SetSelectedVertex(i);
            pPath->SetHitIndex(i);
            return kPathHitVertex;
        }
    }
    return CurveTest(pPath, pt);
}

// In vertex editing the one selected path is tested for controls, vertices and segments; otherwise
// each selected path is tested for its frame and then its curve. m_pHitPath changes only on a hit,
// so use it only when the result is not kPathHitNone.
int CAnimationPathManager::HitTestPaths(const POINT* pPoint)
{
    if (pPoint == nullptr)
        return kPathHitNone;
    const POINT pt = ToView(*pPoint);
    if (m_nMode == kPathModeVertexEditing) {
        if (m_arrSelected.size() != 1) {
            AfxMessageBox(u"Error in PathM::HitTest", MB_OK);
            return kPathHitNone;
        }
        const int nHit = VertexEditTest(m_arrSelected.front(), pt);
        if (nHit != kPathHitNone)
            m_pHitPath = m_arrSelected.front();
        return nHit;
    }
    for (CAnimationPath* pPath : m_arrSelected) {
        int nHit = FrameTest(pPath, pt);
        // Outside vertex editing the kind of segment does not matter, so every curve hit becomes
        // kPathHitCurve.
        if (nHit == kPathHitNone && CurveTest(pPath, pt) != kPathHitNone)
            nHit = kPathHitCurve;
        if (nHit != kPathHitNone) {
            m_pHitPath = pPath;
            return nHit;
        }
    }
    return kPathHitNone;
}

// Selected paths come first, so their handles win over an unselected curve lying beneath. The
// second pass looks only at curves, because unselected paths show no handles.
int CAnimationPathManager::HitTestHandles(const POINT* pPoint, UINT /*nFlags*/, LPARAM /*lUnused*/)
{
    const int nHit = HitTestPaths(pPoint);
    if (nHit != kPathHitNone || pPoint == nullptr)
        return nHit;
    const POINT pt = ToView(*pPoint);
    for (CAnimationPath* pPath : m_arrAllPaths) {
        if (CurveTest(pPath, pt) != kPathHitNone) {
            m_pHitPath = pPath;
            return kPathHitUnselected;
        }
    }
    return kPathHitNone;
}

int CAnimationPathManager::ResizeCursorOf(const CAnimationPath* pPath, int nHandle)
{
    using namespace animation_path_hit;
    POINT handles[8];
    GetFrameHandles(pPath, handles, nullptr);
    // Measuring between actual opposite handles makes the cursor follow a rotated frame. Masking
    // with 7 keeps both indexes within the ring.
    const int nAngle = LineAngle100(handles[nHandle & 7], handles[(nHandle + 4) & 7]);
    // Adding half a sector centres each one on its direction. 44 degrees gives (4400 + 2250) /
    // 4500 = 1, and 350 degrees gives 37250 / 4500 = 8, which the modulo turns back to sector 0.
    const int nSector = ((nAngle + kSectorAngle / 2) / kSectorAngle) % 8;
    return kResizeCursors[nSector];
}

// Drawing comes first, then a drag in progress, then whatever lies under the pointer. FALSE means
// that no cursor was set here.
BOOL CAnimationPathManager::SetCursorForPoint(POINT ptLogical)
{
    using namespace animation_path_hit;
    if (m_nMode == kPathModeDrawing) {
        SetCursorFromTable(m_nDrawingKind == kCustomPathScribble ? kCursorScribble : kCursorDrawing);
        return TRUE;
    }
    // During a drag the mode decides the cursor without a hit test, so it stays the same when the
    // pointer runs off the handle.
    if (m_bPressed && HasPointerCapture()) {
        switch (m_nMode) {
        case kPathModeVertexEditing: SetCursorFromTable(kCursorDraggingVertex); return TRUE;
        case kPathModeMoving: SetCursorFromTable(kCursorMoving); return TRUE;
        case kPathModeRotating: SetCursorFromTable(kCursorRotating); return TRUE;
        case kPathModeResizing: SetCursorFromTable(kCursorResizing); return TRUE;
        default: break;
        }
    }
    if (m_arrAllPaths.empty())
        return FALSE;
    int nCursor = 0;
    switch (HitTestHandles(&ptLogical, 0)) {
    case kPathHitInControl:
    case kPathHitOutControl: nCursor = kCursorOverControl; break;
    case kPathHitVertex: nCursor = IsCtrlDown() ? kCursorDeleteVertex : kCursorOverControl; break;
    case kPathHitStraightSegment:
    case kPathHitCurvedSegment: nCursor = kCursorOverSegment; break;
    case kPathHitNearSegment:
    case kPathHitCurve:
    case kPathHitUnselected: nCursor = kCursorOverCurve; break;
    case kPathHitRotateHandle: nCursor = kCursorOverRotate; break;
    case kPathHitFrameHandle:
        // The hit test in the switch has just set the path and its handle index, so both belong to
        // this pointer position.
        nCursor = m_pHitPath != nullptr ? ResizeCursorOf(m_pHitPath, m_pHitPath->GetHitIndex()) : kCursorResizing;
        break;
    default: return FALSE;
    }
    SetCursorFromTable(nCursor);
    return TRUE;
}
