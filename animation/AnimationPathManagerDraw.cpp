// Drawing the slide's paths over the page: start and end markers, the dashed curve, vertex
// and control marks and the frame handles; and the dotted XOR outlines while dragging.
#include "animation/AnimationPathManager.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "animation/XAnimationAct.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/GdiObject.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"

namespace animation_path_draw {

constexpr COLORREF kStartColour = RGB(0, 255, 0);
constexpr COLORREF kEndColour = RGB(255, 0, 0);
constexpr COLORREF kMarkerPenColour = RGB(128, 128, 128);
constexpr COLORREF kControlLineColour = 0xFF0000;   // blue
constexpr COLORREF kTrackingColour = RGB(255, 0, 0);
constexpr COLORREF kRotateHandleColour = RGB(0, 255, 0);
// ARGB puts the opacity in the top byte, here fully opaque, and then red, green and blue. The
// COLORREF values above have blue as their highest colour byte.
constexpr Gdiplus::ARGB kCurveColour = 0xFF404040;
constexpr double kMarkerLength = 8;
constexpr double kEndMarkerHalfWidth = 8;
constexpr double kEndBarHalfDepth = 1;
constexpr int kVertexHalf = 2;      // 4 x 4 squares
constexpr int kControlHalf = 3;     // 6 x 6 squares
constexpr int kHandleRadius = 3;
// The choice word of a motion path item: 1 "锁定" (locked).
constexpr DWORD kPathOptionMask = 0xF;
// Compared with the low four bits of the option word only, so higher bits do not affect the test.
constexpr DWORD kPathOptionLocked = 1;

BOOL SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y ? TRUE : FALSE;
}

// The direction from p towards the first of the candidates that differs from it.
double DirectionFrom(POINT p, POINT first, POINT second)
{
    if (!SamePoint(p, first))
        return LineAngle(p, first);
    if (!SamePoint(p, second))
        return LineAngle(p, second);
    // When all three points coincide the marker still needs a direction, so a fixed diagonal is
    // used: from (10, 10) it aims at (110, 110).
    return LineAngle(p, POINT{p.x + 100, p.y + 100});
}

POINT Polar(POINT origin, double dDistance, double dAngle)
{
    POINT pt;
    OffsetPointPolar(&pt, origin, dDistance, dAngle);
    return pt;
}

// The caller's pen outlines the shape and a temporary brush fills it. If the brush cannot be
// created, nothing is drawn.
void FillPolygon(CDC* pDC, const POINT* pPoints, int nCount, COLORREF crFill, CPen* pPen)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(crFill))
        return;
    CDCSaver saved(*pDC);
    pDC->SelectObject(pPen);
    pDC->SelectObject(&brush);
    pDC->Polygon(pPoints, nCount);
}

Gdiplus::Point ToGdiplus(POINT p)
{
    return Gdiplus::Point(p.x, p.y);
}

} // namespace animation_path_draw

// ---- Keeping in step with the slide

void CAnimationPathManager::SyncWithSlide()
{
    CRichTextObj* pContainer = GetPageContainer();
    int nSlide = -1;
    CPageInfo* pSlide = GetCurrentSlide(&nSlide);
    const int nCount = pSlide != nullptr ? pSlide->GetAnimationItemCount() : 0;
    // Runs on each Draw that gets past its checks, so an unchanged container, slide index and item
    // count must end it early.
    if (pContainer == m_pLoadedContainer && nSlide == m_nSlideIndex && nCount == m_nItemCount)
        return;
    const BOOL bOtherSlide = pContainer != m_pLoadedContainer || nSlide != m_nSlideIndex ? TRUE : FALSE;
    // Vertex editing is ended while the selection still lists the paths; the next step clears that
    // list.
    for (CAnimationPath* pPath : m_arrSelected)
        LeaveVertexEditing(pPath);
    SelectionOp(nullptr, kPathSelectClear, bOtherSlide);
    // A drawing in progress survives the reload; every other mode refers to paths that are no
    // longer selected.
    if (m_nMode != kPathModeDrawing)
        m_nMode = kPathModeIdle;
    ReloadPaths();
    // Storing the zoom here lets FollowObjects, which Draw calls next, see no zoom change for the
    // paths just loaded.
    m_nZoom = GetActiveViewUnitMapper()->GetZoom() & kZoomMask;
}

// Keeps each motion path attached to its object. An unlocked path gets the centre of its target as
// reference point, and all paths are recomputed after a zoom change. A locked path keeps the
// reference point it has.
void CAnimationPathManager::FollowObjects()
{
    using namespace animation_path_draw;
    CRichTextObj* pContainer = GetPageContainer();
    CPageInfo* pSlide = GetCurrentSlide();
    if (pContainer == nullptr || pSlide == nullptr)
        return;
    const int nZoom = GetActiveViewUnitMapper()->GetZoom() & kZoomMask;
    for (SXBuild* pBuild : pSlide->GetAnimationItems()) {
        if (!IsMotionPathItem(pBuild))
            continue;
        CAnimationPath* pPath = pBuild->effect.pPath.get();
        auto* pObject = dynamic_cast<CDrawableObj*>(pContainer->FindObjectById(pBuild->nObjectId));
        const BOOL bLocked = (pBuild->effect.dwOption & kPathOptionMask) == kPathOptionLocked ? TRUE : FALSE;
        if (pObject != nullptr && !bLocked) {
            // An item aimed at a paragraph follows that paragraph's rectangle instead of the whole
            // object. If that rectangle cannot be had, the bounds are read again, since the failed
            // call was given rc to write into.
            RECT rc = pObject->GetBoundsRect();
            auto* pFrame = dynamic_cast<CTextRectObj*>(pObject);
            if (pBuild->GetTargetKind() == kTargetParagraph && pBuild->nParagraphId >= 0 && pFrame != nullptr &&
                pFrame->GetInnerText() != nullptr && !pFrame->GetInnerText()->GetAnimationRangeRect(pBuild->nParagraphId, &rc))
                rc = pObject->GetBoundsRect();
            // Integer halves are enough here: edges at 100 and 301 give a centre of 200.
            pPath->FollowReferencePoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, 0);
        }
        if (nZoom != m_nZoom)
            pPath->Recompute();
        pPath->FollowReferencePoint(pPath->GetReferencePoint(), bLocked);
    }
    // Stored after the loop, so every path is compared with the old zoom. Setting it inside would
    // recompute only the first path.
    m_nZoom = nZoom;
}

// Draws nothing during a running show or when the animation page is inactive. The lists are
// synchronised before they are read, then the paths are moved to their objects, and only then is
// anything drawn.
void CAnimationPathManager::Draw(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    CXAnimationAct* pRunner = GetAnimationAct();
    if (pDC == nullptr || (pRunner != nullptr && pRunner->IsShowActive()) || !IsAnimationPageActive() ||
        GetPageContainer() == nullptr)
        return;
    SyncWithSlide();
    if (m_arrAllPaths.empty() && m_nMode != kPathModeDrawing)
        return;
    FollowObjects();
    for (CAnimationPath* pPath : m_arrAllPaths)
        DrawPath(pDC, pPath);
    // A second pass puts the handles over all the curves. A path in a vertex editing state has no
    // frame handles, because DrawPath gives it vertex marks instead.
    for (CAnimationPath* pPath : m_arrSelected) {
        if ((pPath->GetEditState() & kEditSubStateMask) == 0)
            DrawFrameHandles(pDC, pPath);
    }
}

// ---- One path

void CAnimationPathManager::DrawPath(CDC* pDC, CAnimationPath* pPath)
{
    using namespace animation_path_draw;
    const int n = pPath->GetVertexCount();
    if (n == 0)
        return;
    const POINT* pAnchors = pPath->GetViewAnchors();
    CPen markerPen;
    if (!markerPen.CreatePen(PS_DASH, 1, kMarkerPenColour))
        return;
    const POINT v0 = pAnchors[0];
    // The direction of departure comes from the out control. On a straight side the control can
    // lie on the anchor, so the next anchor serves instead. With a single vertex both can
    // coincide, and the fixed diagonal applies.
    const double d = DirectionFrom(v0, pPath->GetViewOutControls()[0], n > 1 ? pAnchors[1] : v0);
    // The start triangle has its tip 8 ahead of the first vertex and a base reaching 8 to each
    // side of it, so it points along the path.
    const POINT start[3] = {Polar(v0, kMarkerLength, d), Polar(v0, kMarkerLength, d + kGeoPi / 2),
                            Polar(v0, kMarkerLength, d - kGeoPi / 2)};
    FillPolygon(pDC, start, 3, kStartColour, &markerPen);
    // A closed path has no separate end, so it shows only the start marker.
    if (!pPath->IsClosed()) {
        const POINT v = pAnchors[n - 1];
        // This direction runs backwards, from the last vertex towards where the path came from.
        const double e = DirectionFrom(v, pPath->GetViewInControls()[n - 1], n > 1 ? pAnchors[n - 2] : v);
        // For a path arriving at (200, 50) from the left, back is (192, 50). The arrow has its tip
        // at (200, 50) and its base corners at (192, 42) and (192, 58).
        const POINT back = Polar(v, kMarkerLength, e);
        const POINT tip[3] = {v, Polar(back, kEndMarkerHalfWidth, e + kGeoPi / 2),
                              Polar(back, kEndMarkerHalfWidth, e - kGeoPi / 2)};
        FillPolygon(pDC, tip, 3, kEndColour, &markerPen);
        const POINT left = Polar(v, kEndMarkerHalfWidth, e + kGeoPi / 2);
        const POINT right = Polar(v, kEndMarkerHalfWidth, e - kGeoPi / 2);
        // The bar crosses the end vertex at right angles, 16 long and 2 deep. In the same example
        // it covers x 199 to 201 and y 42 to 58. The corners go round in order; swapping two would
        // make the polygon cross itself.
        const POINT bar[4] = {Polar(left, kEndBarHalfDepth, e), Polar(right, kEndBarHalfDepth, e),
                              Polar(right, kEndBarHalfDepth, e + kGeoPi), Polar(left, kEndBarHalfDepth, e + kGeoPi)};
        FillPolygon(pDC, bar, 4, kEndColour, &markerPen);
    }
    Gdiplus::Graphics graphics(pDC->m_hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    Gdiplus::Pen pen(Gdiplus::Color(kCurveColour), 1.0f);
    pen.SetDashStyle(Gdiplus::DashStyleDash);
    const int nSegments = pPath->GetSegmentCount();
    for (int i = 0; i < nSegments; ++i) {
        POINT pts[4];
        // The returned kind tells how much of pts is used: two points for a line (1), four for a
        // Bézier (2). Any other kind draws nothing.
        const int nKind = pPath->GetSegment(i, pts);
        if (nKind == 1)
            graphics.DrawLine(&pen, ToGdiplus(pts[0]), ToGdiplus(pts[1]));
        else if (nKind == 2)
            graphics.DrawBezier(&pen, ToGdiplus(pts[0]), ToGdiplus(pts[1]), ToGdiplus(pts[2]), ToGdiplus(pts[3]));
    }
    // The marks come last, so the dashed curve does not run over them.
    if ((pPath->GetEditState() & kEditSubStateMask) != 0)
        DrawVertexMarks(pDC, pPath);
}

void CAnimationPathManager::DrawVertexMarks(CDC* pDC, CAnimationPath* pPath)
{
    using namespace animation_path_draw;
    const int n = pPath->GetVertexCount();
    const POINT* pAnchors = pPath->GetViewAnchors();
    for (int i = 0; i < n; ++i)
        pDC->FillSolidRect(pAnchors[i].x - kVertexHalf, pAnchors[i].y - kVertexHalf, 2 * kVertexHalf, 2 * kVertexHalf,
                           RGB(0, 0, 0));
    const int i = pPath->GetSelectedVertex();
    // Control handles appear only for a valid selected vertex that is not automatic.
    // VertexEditTest applies the same conditions, so what is shown and what can be hit must change
    // together.
    if (i < 0 || i >= n || static_cast<int>(pPath->GetFlags()[i] & kVertexKindMask) == kVertexAuto)
        return;
    CPen linePen;
    CPen outline;
    CBrush white;
    if (!linePen.CreatePen(PS_DOT, 1, kControlLineColour) || !outline.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)) ||
        !white.CreateSolidBrush(RGB(255, 255, 255)))
        return;
    CDCSaver saved(*pDC);
    const POINT controls[2] = {pPath->GetViewInControls()[i], pPath->GetViewOutControls()[i]};
    const BOOL bStraight[2] = {pPath->IsInSideStraight(i), pPath->IsOutSideStraight(i)};
    for (int k = 0; k < 2; ++k) {
        // A straight side has no control to drag, so it gets neither line nor square.
        if (bStraight[k])
            continue;
        // The first pass leaves the outline pen selected, so the dotted pen must be chosen again
        // for the second control. The square is drawn after the line and covers its end.
        pDC->SelectObject(&linePen);
        pDC->MoveTo(controls[k].x, controls[k].y);
        pDC->LineTo(pAnchors[i].x, pAnchors[i].y);
        pDC->SelectObject(&outline);
        pDC->SelectObject(&white);
        pDC->Rectangle(controls[k].x - kControlHalf, controls[k].y - kControlHalf, controls[k].x + kControlHalf,
                       controls[k].y + kControlHalf);
    }
}

void CAnimationPathManager::DrawFrameHandles(CDC* pDC, CAnimationPath* pPath)
{
    using namespace animation_path_draw;
    POINT handles[8];
    POINT ptRotate;
    GetFrameHandles(pPath, handles, &ptRotate);
    CPen black;
    CBrush green;
    CBrush white;
    if (!black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)) || !green.CreateSolidBrush(kRotateHandleColour) ||
        !white.CreateSolidBrush(RGB(255, 255, 255)))
        return;
    CDCSaver saved(*pDC);
    pDC->SelectObject(&black);
    // Handle 1 is the midpoint of the first edge, and the stem to the rotation handle starts
    // there. Both circles are drawn later and cover the ends of the stem.
    pDC->MoveTo(handles[1].x, handles[1].y);
    pDC->LineTo(ptRotate.x, ptRotate.y);
    auto circle = [pDC](POINT p) {
        // Ellipse leaves out the right and bottom edges of its box, so the extra 1 gives a 7 by 7
        // box with p in the middle.
        pDC->Ellipse(p.x - kHandleRadius, p.y - kHandleRadius, p.x + kHandleRadius + 1, p.y + kHandleRadius + 1);
    };
    pDC->SelectObject(&green);
    circle(ptRotate);
    pDC->SelectObject(&white);
    for (const POINT& handle : handles)
        circle(handle);
}

// ---- The XOR outlines

void CAnimationPathManager::DrawTrackingOutline(WPARAM wPath, LPARAM, LPARAM)
{
    using namespace animation_path_draw;
    // The path pointer travels in the first parameter and the other two are unused. The outline is
    // XORed: call once before changing the path to erase the old shape and once after to show the
    // new one.
    auto* pPath = reinterpret_cast<CAnimationPath*>(wPath);
    CDC* pDC = m_pView != nullptr ? m_pView->GetTrackingDC() : nullptr;
    if (pPath == nullptr || pDC == nullptr)
        return;
    CPen pen;
    if (!pen.CreatePen(PS_DOT, 1, kTrackingColour))
        return;
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetROP2(R2_XORPEN);
    const int nSubState = static_cast<int>(pPath->GetEditState() & kEditSubStateMask);
    const int nVertex = pPath->GetSelectedVertex();
    std::vector<int> arrSegments;
    // Dragging the frame or the whole path moves every segment. Dragging a vertex or control
    // changes only the segments beside that vertex, so only those are drawn.
    if ((pPath->GetEditState() & kEditFrameTracking) != 0 || nSubState == kVertexEditWholePath) {
        for (int i = 0; i < pPath->GetSegmentCount(); ++i)
            arrSegments.push_back(i);
    } else if (nSubState >= kVertexEditInControl && nSubState <= kVertexEditOutControl && nVertex >= 0) {
        // A segment carries the number of its starting vertex, so the previous vertex names the
        // incoming segment and the vertex itself the outgoing one. At the end of an open path only
        // the incoming one exists. The duplicate check matters because XORing a segment twice
        // would erase it.
        for (int i : {pPath->PreviousVertex(nVertex), nVertex}) {
            if (i >= 0 && pPath->NextVertex(i) >= 0 && std::find(arrSegments.begin(), arrSegments.end(), i) == arrSegments.end())
                arrSegments.push_back(i);
        }
    }
    for (int i : arrSegments) {
        POINT pts[4];
        const int nKind = pPath->GetSegment(i, pts);
        if (nKind == 1) {
            pDC->MoveTo(pts[0].x, pts[0].y);
            pDC->LineTo(pts[1].x, pts[1].y);
        } else if (nKind == 2) {
            pDC->PolyBezier(pts, 4);
        }
    }
    // While a control is dragged, the lines to both controls are drawn as well, since the opposite
    // one can move with it.
    if ((nSubState == kVertexEditInControl || nSubState == kVertexEditOutControl) && nVertex >= 0 &&
        nVertex < pPath->GetVertexCount()) {
        const POINT v = pPath->GetViewAnchors()[nVertex];
        for (const POINT& c : {pPath->GetViewInControls()[nVertex], pPath->GetViewOutControls()[nVertex]}) {
            pDC->MoveTo(v.x, v.y);
            pDC->LineTo(c.x, c.y);
        }
    }
}

// Inverts the outline of each selected path: visible outlines disappear and hidden ones appear. To
// remove them, call it before the paths change again.
void CAnimationPathManager::ResetTracking()
{
    for (CAnimationPath* pPath : m_arrSelected)
        DrawTrackingOutline(reinterpret_cast<WPARAM>(pPath), 0, 0);
}
