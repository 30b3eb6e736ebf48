// The picture's handles, its hit tests, its own handle drag and its part in the selection
// tool's move, resize and rotate tracks.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "framework/CmdObject.h"
#include "framework/DrawableObjView.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "graphics/ImageRoutines.h"
#include "graphics/Picture.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "view/SelectTrackRecord.h"

namespace picture_track {

constexpr int kFullTurn = 36000;
constexpr int kPressedBase = 100;
// A picture placed with its centre off the page comes back this far inside the page edge.
constexpr int kOffPageMargin = 100;

// Brings any angle into 0 to 35999. The remainder keeps the sign of its operand, so -9000 stays
// -9000 and the added turn makes it 27000.
int ReduceAngle(long long nAngle)
{
    long long n = nAngle % kFullTurn;
    if (n < 0)
        n += kFullTurn;
    return static_cast<int>(n);
}

double HundredthsToRadians(double dAngle)
{
    return dAngle * std::numbers::pi / 18000.0;
}

// Half away from zero, kept within 32 bits.
LONG RoundSaturated(double d)
{
    const double dRounded = d >= 0 ? std::floor(d + 0.5) : -std::floor(-d + 0.5);
    return static_cast<LONG>(std::clamp(dRounded, -2147483648.0, 2147483647.0));
}

// Coordinates computed in floating point go back by adding a half and truncating.
LONG RoundHalfUp(double d)
{
    // Differs from RoundSaturated below zero: -2.7 becomes -2.2 and then -2, where the other gives
    // -3.
    return static_cast<LONG>(std::clamp(std::trunc(d + 0.5), -2147483648.0, 2147483647.0));
}

DPOINT ToD(POINT pt)
{
    return DPOINT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
}

POINT FromD(DPOINT pt)
{
    return POINT{RoundHalfUp(pt.x), RoundHalfUp(pt.y)};
}

POINT Foot(POINT p, POINT a, POINT b)
{
    DPOINT foot{};
    PerpendicularFoot(&foot, ToD(p), ToD(a), ToD(b));
    return FromD(foot);
}

const SelectTrackRecord* Record(LPARAM lRecord)
{
    return reinterpret_cast<const SelectTrackRecord*>(lRecord);
}

} // namespace picture_track

// ---- handles and hit tests

void CPicture::GetHandleRects(RECT pRects[kPictureHandleCount]) const
{
    // Converting a pixel length to page units keeps the squares the same size on screen at any
    // zoom. The x-axis length serves for both directions.
    const int nSide = GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kPictureHandlePixels, kAxisX);
    const int nHalf = nSide / 2;
    for (int i = 0; i < kPictureHandleCount; ++i) {
        POINT pt = m_ptCorners[i % 4];
        // Handle i from 4 up lies between corner i - 4 and the next one; for handle 7 that is
        // corners 3 and (7 - 3) % 4 = 0.
        if (i >= 4)
            MidpointRounded(&pt, m_ptCorners[i - 4], m_ptCorners[(i - 3) % 4]);
        // The far edges are built from the near ones plus nSide, so an odd side loses nothing: 7
        // gives -3 to +4.
        pRects[i] = RECT{pt.x - nHalf, pt.y - nHalf, pt.x - nHalf + nSide, pt.y - nHalf + nSide};
    }
}

// Besides answering, this arms the drag: it stores 100 plus the handle for OnLButtonDown, or -1
// for no handle. Handles are tried before the base class and the body, since they overlap the
// picture and would otherwise start a move. An unselected picture offers no handles.
int CPicture::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    m_nPressedHandle = -1;
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return HitTestPoint(pPoint, 0) ? -1 : kHitMiss;
    RECT rcHandles[kPictureHandleCount];
    GetHandleRects(rcHandles);
    for (int i = 0; i < kPictureHandleCount; ++i) {
        if (PtInRect(&rcHandles[i], *pPoint)) {
            m_nPressedHandle = picture_track::kPressedBase + i;
            return kHitPictureHandle;
        }
    }
    const int nBase = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    if (nBase != kHitMiss)
        return nBase;
    return HitTestPoint(pPoint, 0) ? kHitMoveObject : kHitMiss;
}

// Turns the corners and the point back by the rotation angle about the same centre. Their relation
// is unchanged, so a plain upright rectangle test gives the answer for the turned picture.
BOOL CPicture::HitTestPoint(const POINT* pPoint, int nTolerance)
{
    const double dBack = -picture_track::HundredthsToRadians(m_nRotationAngle);
    POINT ptTurned[4];
    RotatePointsInt(m_ptRotationCentre, m_ptCorners, dBack, ptTurned, 4);
    POINT ptPoint{};
    RotatePointInt(&ptPoint, m_ptRotationCentre, *pPoint, dBack);
    RECT rc{};
    BoundingRectOfPoints(ptTurned, 4, &rc);
    return HitTestRect(rc, ptPoint, (m_nStateFlags & kObjStateEdgesOnly) != 0, nTolerance);
}

// The hit test also replaces m_nPressedHandle, so asking for the cursor changes the handle state.
int CPicture::GetCursorForPoint(POINT point)
{
    return HitTestHandles(&point, 0) == -1 ? kCursorArrow : kCursorArrowBox;
}

// ---- placing

int CPicture::TrackDrawing(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    // The point comes in lParam and lExtra; wParam is not used.
    const int x = static_cast<int>(lParam);
    const int y = static_cast<int>(lExtra);
    int w = 0;
    int h = 0;
    GetImageNaturalSize(m_picture.GetFilePath(), &w, &h);
    RECT rc{x, y, x + w, y + h};
    RECT rcPage{};
    CDocObject* pParent = GetParent();
    if (pParent != nullptr &&
        pParent->SendObjectMessage(kObjMsgGetBounds, static_cast<WPARAM>(m_nPageIndex), reinterpret_cast<LPARAM>(&rcPage)) != 0) {
        const POINT ptCentre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        if (!PtInRect(&rcPage, ptCentre)) {
            // The left edge stays and the right one moves, which changes the width. With the page
            // ending at 1000, a picture from 900 to 1300 has its centre at 1100; right becomes
            // 2000 - 900 - 100 = 1000 and the centre 950. Starting at 1200, right becomes 700,
            // left of the left edge, which is why the edges are put in order below.
            if (rcPage.right < ptCentre.x)
                rc.right = 2 * rcPage.right - rc.left - picture_track::kOffPageMargin;
            if (rcPage.bottom < ptCentre.y)
                rc.bottom = 2 * rcPage.bottom - rc.top - picture_track::kOffPageMargin;
        }
    }
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    const POINT ptCorners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    std::copy(std::begin(ptCorners), std::end(ptCorners), m_ptCorners);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    CentreOnBounds();
    return 1;
}

// ---- the picture's own handle drag

void CPicture::RecordHandleUndo()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr)
        return;
    pJournal->BeginGroup();
    pJournal->BeginRecord(kUndoKindPictureHandle);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(m_nPageIndex);
    pFile->WriteLong(m_nObjectId);
    SaveUndoState(kUndoKindPictureHandle);
    pJournal->CommitRecord();
}

// Accepts only a handle armed by HitTestHandles. Taking off the 100 turns 103 into 3, and a value
// from 0 to 7 is what OnMouseMove takes as a running drag.
BOOL CPicture::OnLButtonDown(WPARAM, LPARAM, LPARAM)
{
    if (m_nPressedHandle < picture_track::kPressedBase)
        return FALSE;
    ResetTracking();
    SaveCorners();
    const int h = m_nPressedHandle - picture_track::kPressedBase;
    m_nPressedHandle = h;
    const POINT* S = m_ptSavedCorners;
    // Both sides measured meet at the corner opposite the handle. For corner 0 of a picture 200
    // wide and 100 high, dAcross is 100, dAlong 200 and the ratio 2. A side of no length falls
    // back to 1.
    const double dAcross = PointDistance(S[(h + 1) % 4], S[(h + 2) % 4]);
    const double dAlong = PointDistance(S[(h + 3) % 4], S[(h + 2) % 4]);
    m_dAspectRatio = dAcross > 0 ? dAlong / dAcross : 1.0;
    if (h >= 0 && h < kPictureHandleCount)
        RecordHandleUndo();
    return TRUE;
}

// Slides one edge along its two neighbouring sides, so the opposite edge and the rotation hold.
// Handle 4 moves corners 0 and 1: with corners from (100,100) to (300,200), a point at (150,70)
// puts them at (100,70) and (300,70).
void CPicture::DragSideHandle(int nHandle, POINT pt)
{
    const int a = nHandle - 4;
    const int b = (nHandle - 3) % 4;
    const POINT* S = m_ptSavedCorners;
    m_ptCorners[a] = picture_track::Foot(pt, S[(a + 3) % 4], S[a]);
    m_ptCorners[b] = picture_track::Foot(pt, S[(b + 1) % 4], S[b]);
}

// Keeps the opposite corner fixed and the proportions of the press. The pointer's foot on side n-o
// sets the size and the other side follows by the ratio. For (100,100) to (300,200), ratio 2,
// corner 0 dragged to (140,150): ptN is (300,150), 50 from the fixed corner, so ptQ goes 100 away
// to (200,200).
void CPicture::DragCornerHandle(int nHandle, POINT pt)
{
    const int o = (nHandle + 2) % 4;
    const int n = (nHandle + 1) % 4;
    const int q = (nHandle + 3) % 4;
    const POINT* S = m_ptSavedCorners;
    const POINT ptN = picture_track::Foot(pt, S[n], S[o]);
    POINT ptQ = picture_track::Foot(pt, S[q], S[o]);
    const double dLength = PointDistance(ptN, S[o]) * m_dAspectRatio;
    const double dQ = PointDistance(ptQ, S[o]);
    // With ptQ on the fixed corner there is no direction to stretch along, and the division would
    // be by zero.
    if (dQ > 0) {
        DPOINT q2{};
        InterpolatePoint(&q2, picture_track::ToD(S[o]), picture_track::ToD(ptQ), dLength / dQ);
        ptQ = picture_track::FromD(q2);
    }
    POINT ptMid{};
    MidpointRounded(&ptMid, ptN, ptQ);
    m_ptCorners[n] = ptN;
    m_ptCorners[q] = ptQ;
    m_ptCorners[o] = S[o];
    // The diagonals halve each other, so the dragged corner lies twice as far from the fixed one
    // as the midpoint of the other two. In the example above the midpoint (250,175) gives
    // (200,150).
    m_ptCorners[nHandle] = POINT{S[o].x + 2 * (ptMid.x - S[o].x), S[o].y + 2 * (ptMid.y - S[o].y)};
}

BOOL CPicture::OnMouseMove(WPARAM, LPARAM lParam, LPARAM lExtra)
{
    const int h = m_nPressedHandle;
    if (h < 0 || h >= kPictureHandleCount)
        return FALSE;
    ResetTracking();
    const POINT pt{static_cast<LONG>(lParam), static_cast<LONG>(lExtra)};
    if (h >= 4)
        DragSideHandle(h, pt);
    else
        DragCornerHandle(h, pt);
    // The bounds come first because the rotation centre is taken from them.
    UpdateBounds();
    CentreOnBounds();
    ResetTracking();
    return TRUE;
}

BOOL CPicture::OnLButtonUp(WPARAM, LPARAM, LPARAM)
{
    if (m_nPressedHandle < 0)
        return FALSE;
    // Read before the reset. A handle still at 100 or more was hit but never dragged, so no undo
    // group is open to be closed.
    const BOOL bDragged = m_nPressedHandle < kPictureHandleCount;
    m_nPressedHandle = -1;
    if (bDragged)
        if (CUndoRedo* pJournal = GetUndoRedo(GetDocument()))
            pJournal->EndGroup();
    return TRUE;
}

// ---- the selection tool's tracks

void CPicture::OffsetBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    MoveBy(dx, dy);
}

// Takes the step since the last call, not the total, as it adds to the present corners.
void CPicture::MoveBy(int dxStep, int dyStep)
{
    for (POINT& pt : m_ptCorners) {
        pt.x += dxStep;
        pt.y += dyStep;
    }
    UpdateBounds();
    CentreOnBounds();
}

void CPicture::TrackMove(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = picture_track::Record(lRecord);
    MoveBy(pRecord->dxStep, pRecord->dyStep);
}

void CPicture::BeginResizeTrack(LPARAM /*lRecord*/)
{
    m_rcSavedBounds = m_rcBounds;
    SaveCorners();
}

// Starts from the saved corners and the total movement each time, so rounding does not build up
// over a drag. Each corner keeps its relative place in the bounds: when the width goes from 200 to
// 300, a corner 40 from the left ends 60 from it. BeginResizeTrack must have run first.
void CPicture::ResizeFromSaved(int nHitCode, int dxTotal, int dyTotal)
{
    const RECT rcSaved = m_rcSavedBounds;
    // At least 1, so that a flat picture does not divide by zero.
    const int nSavedWidth = std::max<int>(rcSaved.right - rcSaved.left, 1);
    const int nSavedHeight = std::max<int>(rcSaved.bottom - rcSaved.top, 1);
    RECT rc = rcSaved;
    ResizeRectByHandleWithRatio(&rc, nHitCode, dxTotal, dyTotal, static_cast<double>(nSavedWidth) / nSavedHeight);
    const double sx = static_cast<double>(rc.right - rc.left) / nSavedWidth;
    const double sy = static_cast<double>(rc.bottom - rc.top) / nSavedHeight;
    for (int i = 0; i < 4; ++i) {
        const POINT& s = m_ptSavedCorners[i];
        m_ptCorners[i] = POINT{picture_track::RoundSaturated(rc.left + (s.x - rcSaved.left) * sx),
                               picture_track::RoundSaturated(rc.top + (s.y - rcSaved.top) * sy)};
    }
    UpdateBounds();
    CentreOnBounds();
}

void CPicture::TrackResize(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = picture_track::Record(lRecord);
    ResizeFromSaved(pRecord->nKind, pRecord->dxTotal, pRecord->dyTotal);
}

void CPicture::EndResizeTrack(LPARAM lRecord)
{
    TrackResize(lRecord);
    UpdateBounds();
    CentreOnBounds();
}

// The single-step resize: it works from the present bounds and needs no begin call. A picture
// without area, or a result that is flipped or has no width, leaves everything unchanged.
void CPicture::TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    const RECT rcOld = m_rcBounds;
    const int nOldWidth = rcOld.right - rcOld.left;
    const int nOldHeight = rcOld.bottom - rcOld.top;
    if (nOldWidth <= 0 || nOldHeight <= 0)
        return;
    RECT rc = rcOld;
    ResizeRectByHandleWithRatio(&rc, static_cast<int>(wParam), static_cast<int>(lParam), static_cast<int>(lExtra),
                                static_cast<double>(nOldWidth) / nOldHeight);
    if (!(rc.left < rc.right && rc.top <= rc.bottom))
        return;
    SaveCorners();
    // One factor for both directions, taken from the width, keeps the corners at right angles when
    // the picture is turned.
    const double f = static_cast<double>(rc.right - rc.left) / nOldWidth;
    for (POINT& pt : m_ptCorners)
        pt = POINT{picture_track::RoundSaturated(rc.left + (pt.x - rcOld.left) * f),
                   picture_track::RoundSaturated(rc.top + (pt.y - rcOld.top) * f)};
    UpdateBounds();
    CentreOnBounds();
}

void CPicture::BeginRotateTrack(LPARAM /*lRecord*/)
{
    m_nSavedAngle = m_nRotationAngle;
    SaveCorners();
}

void CPicture::RotateFromSaved(POINT ptCentre, double dAngleRadians)
{
    const int a = picture_track::ReduceAngle(static_cast<long long>(dAngleRadians * 18000.0 / std::numbers::pi));
    m_nRotationAngle = picture_track::ReduceAngle(static_cast<long long>(a) + m_nSavedAngle);
    RotatePointsInt(ptCentre, m_ptSavedCorners, dAngleRadians, m_ptCorners, 4);
}

void CPicture::TrackRotate(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = picture_track::Record(lRecord);
    RotateFromSaved(pRecord->ptRotationCentre, pRecord->dTotalAngle);
}

void CPicture::EndRotateTrack(LPARAM /*lRecord*/)
{
    UpdateBounds();
}

// The cast to int recovers the sign of a negative angle: -4500 from 0 stores 31500. Unlike the
// track, this turns the present corners in place, so the rounding of repeated calls adds up.
void CPicture::RotateBy(WPARAM wParam, LPARAM, LPARAM)
{
    const long long nBy = static_cast<int>(wParam);
    m_nRotationAngle = picture_track::ReduceAngle(m_nRotationAngle + nBy);
    const double dTurn = picture_track::HundredthsToRadians(picture_track::ReduceAngle(nBy));
    RotatePointsInt(m_ptRotationCentre, m_ptCorners, dTurn, m_ptCorners, 4);
    UpdateBounds();
}
