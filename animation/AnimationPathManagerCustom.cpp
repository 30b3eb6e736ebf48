// The custom path tools: line, curve, freeform polygon and scribble, drawn with rubber lines on
// the view's XOR tracking DC and turned into a new path that an animation item takes over.
#include "animation/AnimationPathManager.h"

#include <cmath>
#include <cstdlib>

#include "animation/AnimationPath.h"
#include "app/StatusIndicators.h"
#include "framework/IntArray.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "view/QLView.h"

namespace animation_path_custom {

// Rubber lines are drawn in XOR mode, so the line that erases must use the same colour as the line
// it removes.
constexpr COLORREF kRubberColour = 0x0099A8AC;
// A pointer this close (|dx| + |dy|) to the first point snaps to it and closes the path.
constexpr int kCloseDistance = 8;
constexpr UINT kModLeftButton = 0x0001;
constexpr int kPathCursorArrow = 30;
constexpr int kCursorDrawing = 5;
constexpr int kCursorScribble = 11;
// The marker of the curve tool's last point after a click committed a vertex.
constexpr LONG kEmptyMarker = static_cast<LONG>(0x80000000u);

int Manhattan(POINT a, POINT b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// The limit itself is outside: an offset of (3, 4) gives 7 and is near, while (4, 4) gives 8 and
// is not.
BOOL IsNear(POINT a, POINT b)
{
    return Manhattan(a, b) < kCloseDistance ? TRUE : FALSE;
}

// Both coordinates must hold the marker value, so a point with one extreme coordinate still counts
// as a point.
BOOL IsMarker(POINT p)
{
    return p.x == kEmptyMarker && p.y == kEmptyMarker ? TRUE : FALSE;
}

BOOL SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y ? TRUE : FALSE;
}

} // namespace animation_path_custom

// ---- The drawable's creation slots

int CAnimationPathManager::BeginDrawing(WPARAM /*nFlags*/, LPARAM x, LPARAM y)
{
    return CustomPathPress(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
}

// This slot carries the button release, not a pointer move; moves arrive through EndDrawing.
int CAnimationPathManager::TrackDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    return CustomPathRelease(static_cast<UINT>(nFlags), POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
}

int CAnimationPathManager::EndDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    return CustomPathMove(static_cast<UINT>(nFlags), POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
}

// ---- The tools

void CAnimationPathManager::StartDrawing(UINT nCommand)
{
    // Commands outside the range are ignored before any state changes, so a drawing in progress
    // survives them.
    if (nCommand < kCmdCustomPathLine || nCommand > kCmdCustomPathScribble)
        return;
    if (m_nMode == kPathModeVertexEditing && !m_arrSelected.empty())
        LeaveVertexEditing(m_arrSelected.front());
    // The kind is the command's offset from the line command, so the tool commands and the
    // kCustomPath kinds must stay in the same order.
    m_nDrawingKind = static_cast<int>(nCommand - kCmdCustomPathLine);
    m_nMode = kPathModeDrawing;
    m_bFinish = FALSE;
    m_arrDrawingPoints.clear();
    m_pNewPath.reset();
}

// Drops the points and any path nobody has taken. The mode is read before it is reset, because the
// arrow cursor is put back only when a drawing was really in progress.
void CAnimationPathManager::CancelDrawing()
{
    using namespace animation_path_custom;
    const BOOL bWasDrawing = m_nMode == kPathModeDrawing ? TRUE : FALSE;
    m_pNewPath.reset();
    m_arrDrawingPoints.clear();
    m_nMode = kPathModeIdle;
    if (bWasDrawing)
        SetCursorFromTable(kPathCursorArrow);
}

// Ownership passes to the caller, who gets null when no path is waiting. The release leaves
// m_pNewPath null, and FinishDrawing reads that as the sign that the path was taken.
CAnimationPath* CAnimationPathManager::TakeNewPath()
{
    m_arrDrawingPoints.clear();
    m_nMode = kPathModeIdle;
    return m_pNewPath.release();
}

BOOL CAnimationPathManager::CustomPathPress(POINT pt)
{
    // Only the first press starts a drawing. Later clicks of the curve and polygon tools add their
    // vertices in CustomPathRelease.
    if (!m_arrDrawingPoints.empty())
        return TRUE;
    if (m_pView != nullptr)
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
    CapturePointer();
    // A line or scribble ends with its first release. A curve or polygon takes several clicks, so
    // it starts unfinished and CustomPathRelease sets the flag when the shape closes.
    m_bFinish = m_nDrawingKind == kCustomPathLine || m_nDrawingKind == kCustomPathScribble ? TRUE : FALSE;
    m_arrDrawingPoints.push_back(pt);
    // With the last point equal to the first, the first move has only a zero-length rubber line to
    // erase.
    m_ptLast = pt;
    Repaint();
    return TRUE;
}

// Drawing the same line a second time restores the pixels under it. Callers erase by repeating the
// previous end points exactly, then draw the new line.
void CAnimationPathManager::DrawRubberLine(CDC* pDC, POINT a, POINT b)
{
    using namespace animation_path_custom;
    CPen pen;
    if (pDC == nullptr || !pen.CreatePen(PS_SOLID, 1, kRubberColour))
        return;
    // Declared after the pen, so it is destroyed first. Keep this order, or the pen would go while
    // the saver still stands.
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SetROP2(R2_XORPEN);
    pDC->MoveTo(a.x, a.y);
    pDC->LineTo(b.x, b.y);
}

void CAnimationPathManager::DrawPreviewCurve(CDC* pDC, const POINT* pPoints, int nCount, BOOL bMarker)
{
    using namespace animation_path_custom;
    std::vector<POINT> arrCurve;
    const int n = BuildPreviewCurve(pPoints, nCount, bMarker, &arrCurve);
    if (pDC == nullptr || n < 2)
        return;
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 1, kRubberColour))
        return;
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SetROP2(R2_XORPEN);
    // PolyBezier needs one start point plus three for each piece, that is 4, 7, 10 and so on, so a
    // result of two points is drawn as a plain line.
    if (n == 2) {
        pDC->MoveTo(arrCurve[0].x, arrCurve[0].y);
        pDC->LineTo(arrCurve[1].x, arrCurve[1].y);
    } else {
        pDC->PolyBezier(arrCurve.data(), n);
    }
}

// Works on a copy, so the floating tail never enters the committed points. A marker tail means
// that there is nothing to append.
void CAnimationPathManager::DrawCurvePreview(CDC* pDC, POINT ptTail, BOOL bMarker)
{
    using namespace animation_path_custom;
    std::vector<POINT> arrPoints = m_arrDrawingPoints;
    if (!IsMarker(ptTail))
        arrPoints.push_back(ptTail);
    DrawPreviewCurve(pDC, arrPoints.data(), static_cast<int>(arrPoints.size()), bMarker);
}

// Each move first repeats what the previous move drew, using m_ptLast, and then draws for the new
// position. m_ptLast is updated last; doing it earlier would make the erase miss the old line.
BOOL CAnimationPathManager::CustomPathMove(UINT nModifiers, POINT pt)
{
    using namespace animation_path_custom;
    if (!HasPointerCapture() || m_arrDrawingPoints.empty())
        return TRUE;
    CDC* pDC = m_pView != nullptr ? m_pView->GetTrackingDC() : nullptr;
    const POINT ptFirst = m_arrDrawingPoints.front();
    switch (m_nDrawingKind) {
    case kCustomPathLine:
        DrawRubberLine(pDC, ptFirst, m_ptLast);
        DrawRubberLine(pDC, ptFirst, pt);
        break;
    case kCustomPathCurve: {
        // The snap happens before the point is stored in m_ptLast, so the release sees a tail
        // lying exactly on the start.
        if (IsNear(pt, ptFirst))
            pt = ptFirst;
        // The marker means that a click has just committed the tail. The committed points alone
        // then describe the curve on the screen, and the erase below adds no tail.
        const BOOL bMarker = IsMarker(m_ptLast);
        DrawCurvePreview(pDC, m_ptLast, /*bMarker=*/FALSE);
        DrawCurvePreview(pDC, pt, bMarker);
        break;
    }
    case kCustomPathPolygon:
        // With the button held the polygon tool works freehand: each move keeps its point and its
        // piece of line, so nothing is erased. With the button up, a single rubber line swings
        // from the last kept vertex.
        if (nModifiers & kModLeftButton) {
            DrawRubberLine(pDC, m_ptLast, pt);
            m_arrDrawingPoints.push_back(pt);
            SetCursorFromTable(kCursorScribble);
        } else {
            if (IsNear(pt, ptFirst))
                pt = ptFirst;
            DrawRubberLine(pDC, m_arrDrawingPoints.back(), m_ptLast);
            DrawRubberLine(pDC, m_arrDrawingPoints.back(), pt);
            SetCursorFromTable(kCursorDrawing);
        }
        break;
    default:
        DrawRubberLine(pDC, m_ptLast, pt);
        m_arrDrawingPoints.push_back(pt);
        break;
    }
    m_ptLast = pt;
    return TRUE;
}

// Commits what the moves have prepared. It adds a vertex, closes the shape or cancels it, and
// calls FinishDrawing once m_bFinish is set.
BOOL CAnimationPathManager::CustomPathRelease(UINT nModifiers, POINT pt)
{
    using namespace animation_path_custom;
    if (m_arrDrawingPoints.empty())
        return TRUE;
    const POINT ptFirst = m_arrDrawingPoints.front();
    const size_t n = m_arrDrawingPoints.size();
    BOOL bCancel = FALSE;
    BOOL bClosed = FALSE;
    switch (m_nDrawingKind) {
    case kCustomPathLine:
        m_arrDrawingPoints.push_back(pt);
        // A click without a real drag leaves both ends less than 8 apart, which is no line.
        bCancel = IsNear(m_arrDrawingPoints[0], m_arrDrawingPoints[1]);
        break;
    case kCustomPathCurve: {
        if (m_bFinish)
            break;
        // The last move's point is preferred because it may have been snapped. The release point
        // serves only when no move followed the previous commit.
        const POINT ptTail = IsMarker(m_ptLast) ? pt : m_ptLast;
        // Closing needs three points; a click at the start before that adds nothing.
        if (IsNear(ptTail, ptFirst)) {
            if (n > 2)
                m_bFinish = bClosed = TRUE;
        } else if (!SamePoint(ptTail, m_arrDrawingPoints.back())) {
            // Suppose A and B are kept and the tail is C, so the screen shows A, B, C. After this
            // push the kept points are A, B, C with a marker for the tail, and the next erase
            // covers the same points. A repeated click on the last vertex never gets here.
            m_arrDrawingPoints.push_back(ptTail);
            m_ptLast = POINT{kEmptyMarker, kEmptyMarker};
        }
        break;
    }
    case kCustomPathPolygon:
        if (m_bFinish)
            break;
        if (IsNear(pt, ptFirst)) {
            if (n > 2)
                m_bFinish = bClosed = TRUE;
        } else if (!SamePoint(pt, m_arrDrawingPoints.back()) && (nModifiers & kModLeftButton) == 0) {
            m_arrDrawingPoints.push_back(pt);
            // The next rubber line starts at this vertex with zero length, so the next move leaves
            // the committed side on the screen.
            m_ptLast = pt;
        }
        break;
    default: {
        // A scribble counts only if some point got at least 8 away from the start. From (0, 0) out
        // to (50, 0) and back to (3, 2), it has left and ends 5 away, so it is closed.
        BOOL bLeft = FALSE;
        for (const POINT& p : m_arrDrawingPoints)
            bLeft = bLeft || !IsNear(p, ptFirst);
        bCancel = !bLeft;
        bClosed = IsNear(m_arrDrawingPoints.back(), ptFirst);
        break;
    }
    }
    // Lines and scribbles carry m_bFinish from the press, so this branch must return before the
    // check below, or a cancelled drawing would be finished.
    if (bCancel) {
        CancelDrawing();
        ReleasePointer();
        Repaint();
        return TRUE;
    }
    if (m_bFinish)
        FinishDrawing(bClosed);
    return TRUE;
}

void CAnimationPathManager::FinishDrawing(BOOL bClosed)
{
    ThinDrawingPoints(&m_arrDrawingPoints);
    ReleasePointer();
    // Thinning can leave a single point: that is no path.
    if (m_arrDrawingPoints.size() < 2) {
        CancelDrawing();
        Repaint();
        return;
    }
    const BOOL bCurve = m_nDrawingKind == kCustomPathCurve ? TRUE : FALSE;
    auto pPath = std::make_unique<CAnimationPath>();
    const int n = static_cast<int>(m_arrDrawingPoints.size());
    pPath->SetVertexCount(n);
    for (int i = 0; i < n; ++i) {
        // A curve's vertices get their controls from the automatic adjustment below. The other
        // tools mark both sides straight and leave the controls on the anchor.
        pPath->GetFlags()[i] = bCurve ? kVertexAuto : (kVertexAuto | kVertexInStraight | kVertexOutStraight);
        pPath->GetViewInControls()[i] = pPath->GetViewAnchors()[i] = pPath->GetViewOutControls()[i] =
            m_arrDrawingPoints[i];
    }
    auto adjustAll = [&] {
        for (int i = 0; i < n; ++i)
            pPath->AdjustControls(i, AdjustMode::RecomputeAuto);
    };
    if (bCurve)
        adjustAll();
    // The closed flag lives in the first vertex's flags, so it can be set only after the loop has
    // assigned them. Curve controls are then computed again with the path closed.
    if (bClosed) {
        pPath->GetFlags()[0] |= kPathClosed;
        if (bCurve)
            adjustAll();
    }
    pPath->MarkViewEdited();
    pPath->Recompute();
    pPath->SetEditState(0);
    // The path must be in place before the request is sent, because the handler can collect it
    // through TakeNewPath while RequestCustomEffect is still running.
    m_pNewPath = std::move(pPath);
    m_arrDrawingPoints.clear();
    m_bFinish = FALSE;
    Repaint();
    RequestCustomEffect();
    // Nobody took the path: the drawing is over all the same.
    if (m_pNewPath != nullptr)
        CancelDrawing();
}

// With animation items selected, their effect is changed to the custom path; with none, a new
// effect is added. Without a main window nothing is sent, and FinishDrawing then discards the
// path.
void CAnimationPathManager::RequestCustomEffect()
{
    using namespace animation_path_custom;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr)
        return;
    CIntArray arrSelected;
    if (GetSlidePanData()->GetSelectedAnimationItems(&arrSelected) > 0) {
        SLIDEACTIONCHANGEEFFECT change;
        change.nEffect = static_cast<LONG>(kCustomPathEffect);
        change.nReserved = -1;
        // The list lives on this stack frame. That works because SendMessage returns only after
        // the handler has run; a posted message would carry a dangling pointer.
        change.pIndexes = &arrSelected;
        pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionChangeEffect, reinterpret_cast<LPARAM>(&change));
    } else {
        pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionAddEffect, static_cast<LPARAM>(kCustomPathEffect));
    }
}
