// The free Bezier curve: its own points and their records, the click-by-click creation with
// its exclusive-or feedback, and the reshape, move, scale and rotation of its points.

#include "Pg/shapes/PgBezierIF.h"

#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgStream.h"
#include "Pg/PgView.h"
#include "app/StatusIndicators.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "platform/base/Exception.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

// Keeps a free Bezier curve as triples of owned point objects and handles its creation, storage
// and editing. Creation runs as a small state machine: a press appends a triple, a drag pulls its
// handles or previews the next segment, and a release either waits for more or completes the
// curve. Scaling, rotating and resizing by the frame work from positions saved at the start of the
// gesture, so SavePoints must run before their steps; moving and single-point edits add each step
// to the live points. Loading relies on the base class restoring the point count before the points
// are read.
IMPLEMENT_DYNCREATE(CPgBezierIF, CPgBezierIFBase)

namespace pg_bezier {

constexpr UINT kIdsName = 35827;
constexpr WORD kFreePointClass = 10101;
constexpr int kStateDragging = 0, kStateFollowing = 1, kStateReleased = 2, kStateDone = 10;
constexpr int kLastStart = 242;     // beyond this count a release completes the curve
// Tolerance within which a press or a hovering pointer counts as being on the last anchor.
constexpr int kNearAnchor = 51;
constexpr int kCursorFinish = 29, kCursorOnAnchor = 20, kCursorDraw = 5;
constexpr int kMarkerRadiusPixels = 2;
constexpr COLORREF kMarkerColour = RGB(255, 255, 0);
constexpr int kMarkerMode = 1;
// The least bytes a stored point takes: its id, the base record and the point's own part.
constexpr UINT kStoredPointBytes = 4 + kPgBaseRecordSize + 32;
// Rotation is counted in 1/100 degree, so 36000 is one full turn.
constexpr int kFullTurn = 36000;

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
// negative.
BOOL IsAltDown()
{
    return ::GetKeyState(VK_MENU) < 0;
}

// Point reflection through the anchor: anchor (100, 100) and pt (130, 90) give (70, 110). The sum
// is made in 64 bits because doubling a coordinate can overflow an int, then it is clamped back.
POINT Mirrored(POINT anchor, POINT pt)
{
    return POINT{PgSaturate(2LL * anchor.x - pt.x), PgSaturate(2LL * anchor.y - pt.y)};
}

// Scales the offset from the source's top left corner and adds it to the target's. With a source
// left of 100, a target left of 50 and s = 2, x = 130 becomes 50 + 60 = 110. One factor serves
// both axes, so the curve keeps its proportions.
POINT ScaledFrom(POINT pt, const RECT& rcFrom, const RECT& rcTo, double s)
{
    return POINT{PgSaturate(rcTo.left + static_cast<long long>(RoundToInt(s * (static_cast<double>(pt.x) - rcFrom.left)))),
                 PgSaturate(rcTo.top + static_cast<long long>(RoundToInt(s * (static_cast<double>(pt.y) - rcFrom.top))))};
}

} // namespace pg_bezier

// The slots are raw pointers to points this class creates, so they have to be destroyed here.
CPgBezierIF::~CPgBezierIF()
{
    DeletePoints();
}

void CPgBezierIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_bezier::kIdsName);
}

// ---- Points

void CPgBezierIF::DeletePoints()
{
    // Walks every slot and not just the first m_nCount, because a creation drag can leave a
    // previewed triple beyond the count. Each slot is emptied after its point is destroyed, so a
    // repeated call does nothing.
    for (CPgBase*& pPoint : m_apPoints) {
        if (pPoint != nullptr)
            DestroyDrawableObject(pPoint);
        pPoint = nullptr;
    }
}

// Points of radius 0 in the first nCount slots; the rest stay empty.
void CPgBezierIF::CreatePoints(int nCount)
{
    for (int i = 0; i < nCount && i < kPgBezierMostPoints; ++i) {
        // A filled slot keeps its point, so creation can call this on every pointer move without
        // replacing points or leaking them.
        if (m_apPoints[static_cast<size_t>(i)] != nullptr)
            continue;
        m_apPoints[static_cast<size_t>(i)] = CreateOwnedPoint(this, pg_bezier::kFreePointClass, TRUE);
        PgPointOf(m_apPoints[static_cast<size_t>(i)])->SetRadius(0);
    }
}

// Snapshot that ScaleByRects, RotateStep and the frame branch of ReshapeStep compute from. It
// covers only the first m_nCount entries; the others keep older values.
void CPgBezierIF::SavePoints()
{
    for (int i = 0; i < m_nCount; ++i)
        m_arrSaved[static_cast<size_t>(i)] = PointPos(i);
}

void CPgBezierIF::InitFromParams(const PgCreateParams* pParams)
{
    m_nOwns = 1;
    CPgInterface::InitFromParams(pParams);
    // A free curve grows click by click: its points are made as its anchors come.
    DeletePoints();
    // The count is used as it stands: zero makes no points, and a count set beforehand gets that
    // many.
    CreatePoints(m_nCount);
    m_nCreationState = pg_bezier::kStateDragging;
    SetEditMode1(TRUE);
    SetSelectState(0, TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    RecomputeBoundRect();
    ResetRefPoint();
}

// Turns a point object into its index and stores it as the hit code, which BeginReshape and
// ReshapeStep then read to know what is dragged. When the point is not one of this curve's, the
// hit code stays as it was.
BOOL CPgBezierIF::GrabControlPoint(const CPgBase* pPoint)
{
    for (int i = 0; i < m_nCount; ++i) {
        if (m_apPoints[static_cast<size_t>(i)] == pPoint) {
            SetHitCode(i);
            return TRUE;
        }
    }
    return FALSE;
}

// ---- Records

void CPgBezierIF::WritePoints(CEasyFile* pFile, int nRecordKind, BOOL bRedo) const
{
    for (int i = 0; i < m_nCount; ++i)
        PgWritePointRecord(m_apPoints[static_cast<size_t>(i)], pFile, nRecordKind, bRedo);
}

// Fresh points for a load, a paste, an undone delete or a redone insert; the existing ones
// for a change.
void CPgBezierIF::ReadPoints(CEasyFile* pFile, int nRecordKind, BOOL bRedo)
{
    // A stored point takes its whole record; a journal's at least its id.
    const UINT nLeast = nRecordKind == kPgPointStreamForm ? pg_bezier::kStoredPointBytes : sizeof(LONG);
    // The count comes from the data, so it is checked against the bytes left before any point is
    // replaced. The product is made in 64 bits so that it cannot wrap.
    if (static_cast<ULONGLONG>(m_nCount) * nLeast > PgBytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // A change record is read into the existing point objects, so pointers to them stay valid; the
    // other kinds replace the whole set.
    if (nRecordKind != kUndoKindChanged) {
        DeletePoints();
        for (int i = 0; i < m_nCount; ++i)
            m_apPoints[static_cast<size_t>(i)] = CreateOwnedPoint(this, pg_bezier::kFreePointClass, FALSE);
    }
    for (int i = 0; i < m_nCount; ++i)
        PgReadPointRecord(m_apPoints[static_cast<size_t>(i)], pFile, nRecordKind, bRedo);
}

BOOL CPgBezierIF::LoadFromStream(CEasyFile* pFile)
{
    // The base has to read first: it sets m_nCount, which tells ReadPoints how many records
    // follow.
    CPgBezierIFBase::LoadFromStream(pFile);
    ReadPoints(pFile, kPgPointStreamForm, FALSE);
    return TRUE;
}

BOOL CPgBezierIF::SaveToStream(CEasyFile* pFile)
{
    CPgBezierIFBase::SaveToStream(pFile);
    WritePoints(pFile, kPgPointStreamForm, FALSE);
    return TRUE;
}

void CPgBezierIF::SaveForCopy(CEasyFile* pFile)
{
    CPgBezierIFBase::SaveForCopy(pFile);
    for (int i = 0; i < m_nCount; ++i)
        m_apPoints[static_cast<size_t>(i)]->SaveForCopy(pFile);
}

void CPgBezierIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgBezierIFBase::LoadForPaste(pFile, dwFlags);
    // Same size check as in ReadPoints, made before the old points are destroyed.
    if (static_cast<ULONGLONG>(m_nCount) * pg_bezier::kStoredPointBytes > PgBytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    DeletePoints();
    for (int i = 0; i < m_nCount; ++i) {
        m_apPoints[static_cast<size_t>(i)] = CreateOwnedPoint(this, pg_bezier::kFreePointClass, FALSE);
        m_apPoints[static_cast<size_t>(i)]->LoadForPaste(pFile, dwFlags);
    }
}

void CPgBezierIF::SaveUndoState(int nRecordKind)
{
    // The base record goes first, matching the order in which RestoreUndoState reads. Points
    // follow only when an undo file exists and this kind of record carries the curve on the undo
    // side.
    CPgBezierIFBase::SaveUndoState(nRecordKind);
    if (GetUndoStateFile(GetDocument()) != nullptr && CarriesCurve(nRecordKind, FALSE))
        WritePoints(nullptr, nRecordKind, FALSE);
}

void CPgBezierIF::SaveRedoState(int nRecordKind)
{
    CPgBezierIFBase::SaveRedoState(nRecordKind);
    if (GetRedoStateFile(GetDocument()) != nullptr && CarriesCurve(nRecordKind, TRUE))
        WritePoints(nullptr, nRecordKind, TRUE);
}

void CPgBezierIF::RestoreUndoState(int nRecordKind)
{
    CPgBezierIFBase::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()); pFile != nullptr && CarriesCurve(nRecordKind, FALSE))
        ReadPoints(pFile, nRecordKind, FALSE);
}

void CPgBezierIF::RestoreRedoState(int nRecordKind)
{
    CPgBezierIFBase::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()); pFile != nullptr && CarriesCurve(nRecordKind, TRUE))
        ReadPoints(pFile, nRecordKind, TRUE);
}

// ---- Creation feedback

void CPgBezierIF::DrawFeedback(const Feedback& feedback) const
{
    // Without a tracking display the feedback is silently skipped; the creation itself goes on.
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    // A start and one segment need four points. PolyBezierTo takes points in threes, so the count
    // after the start is rounded down: seven stored points give two segments.
    if (feedback.arrOutline.size() >= 4) {
        pDC->MoveTo(feedback.arrOutline[0].x, feedback.arrOutline[0].y);
        pDC->PolyBezierTo(&feedback.arrOutline[1], static_cast<int>(feedback.arrOutline.size() - 1) / 3 * 3);
    }
    for (const auto& line : {std::make_pair(feedback.bTangent, feedback.tangent),
                             std::make_pair(feedback.bFirstTangent, feedback.firstTangent)}) {
        if (!line.first)
            continue;
        pDC->MoveTo(line.second[0].x, line.second[0].y);
        pDC->LineTo(line.second[1].x, line.second[1].y);
    }
}

void CPgBezierIF::EraseFeedback()
{
    // The shown flag guards the exclusive-or drawing: erasing twice would paint the outline back.
    // Drawing the stored device points, not the current ones, hits the same pixels even after the
    // curve has changed.
    if (!m_feedback.bShown)
        return;
    DrawFeedback(m_feedback);
    m_feedback = Feedback{};
}

// The outline of the first nOutlineCount points and, when asked, the tangent line of the
// current anchor (and the first anchor's own while it is the only one).
void CPgBezierIF::ShowFeedback(int nOutlineCount, BOOL bTangent)
{
    EraseFeedback();
    Feedback feedback;
    feedback.bShown = TRUE;
    POINT device[kPgBezierMostPoints];
    const int n = std::min(nOutlineCount, static_cast<int>(kPgBezierMostPoints));
    for (int i = 0; i < n; ++i)
        device[i] = PointPos(i);
    PgDocToDevice(device, n, GetBoardViewContext());
    // The outline starts at the first anchor, point 1, and leaves out the last out-handle. For n =
    // 6 it takes points 1 to 4, one segment; for n = 9 points 1 to 7, two segments.
    if (n >= 6)
        feedback.arrOutline.assign(device + 1, device + 1 + (n - 3) / 3 * 3 + 1);
    // The line joins the in-handle and out-handle of the last counted anchor.
    if (bTangent && m_nCount >= 3) {
        POINT line[2] = {PointPos(m_nCount - 3), PointPos(m_nCount - 1)};
        PgDocToDevice(line, 2, GetBoardViewContext());
        feedback.tangent[0] = line[0];
        feedback.tangent[1] = line[1];
        feedback.bTangent = TRUE;
    }
    m_feedback = feedback;
    DrawFeedback(m_feedback);
}

void CPgBezierIF::DrawMarkers(int h)
{
    auto draw = [this](int nCode) {
        if (nCode < 0)
            return;
        // Finds the anchor of the triple that holds the code: 3, 4 and 5 all give 4. The loop
        // below then skips point 0 and the last point, which are never marked.
        const int nAnchor = nCode % 3 == 1 ? nCode : (nCode % 3 == 2 ? nCode - 1 : nCode + 1);
        for (int i = nAnchor - 1; i <= nAnchor + 1; ++i) {
            if (i >= 1 && i <= m_nCount - 2)
                DrawPointMarker(PointPos(i), GetBoardViewContext(), pg_bezier::kMarkerMode);
        }
    };
    draw(m_nMarked);
    m_nMarked = h;
    draw(m_nMarked);
}

// ---- Creation

void CPgBezierIF::SetAnchorHandles(POINT pt)
{
    // Works on the last counted triple: pt becomes the out-handle and its mirror image the
    // in-handle, so the curve passes smoothly through the anchor.
    const POINT anchor = PointPos(m_nCount - 2);
    SetPointPos(m_nCount - 1, pt);
    SetPointPos(m_nCount - 3, pg_bezier::Mirrored(anchor, pt));
}

int CPgBezierIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    using namespace pg_bezier;
    const POINT p = {x, y};
    // A press on the last anchor finishes the curve, but only with at least two anchors and not
    // while a handle is being dragged. No triple is added then.
    if (m_nCount > 5 && m_nCreationState != kStateDragging && IsPointNearPoint(p, PointPos(m_nCount - 2), 0, kNearAnchor)) {
        (void)SetCursorFromTable(kCursorFinish);
        EraseFeedback();
        m_nCreationState = kStateDone;
        return 1;
    }
    if (m_nCount + 3 > kPgBezierMostPoints)
        return 1;
    EraseFeedback();
    // The slots may already hold the preview triple from OnCreateDrag; those points are reused and
    // placed anew. All three start at the press, so a plain click leaves handles of zero length.
    CreatePoints(m_nCount + 3);
    for (int i = m_nCount; i < m_nCount + 3; ++i)
        SetPointPos(i, p);
    m_nCount = static_cast<WORD>(m_nCount + 3);
    if (CDC* pDC = PgTrackingDC()) {
        POINT device = p;
        PgDocToDevice(&device, 1, GetBoardViewContext());
        CDCSaver saved(*pDC);
        CPen pen(PS_SOLID, 1, kMarkerColour);
        pDC->SelectObject(&pen);
        pDC->Ellipse(device.x - kMarkerRadiusPixels, device.y - kMarkerRadiusPixels, device.x + kMarkerRadiusPixels,
                     device.y + kMarkerRadiusPixels);
    }
    return 1;
}

int CPgBezierIF::OnCreateDrag(int x, int y, UINT nFlags)
{
    using namespace pg_bezier;
    if (m_nCreationState == kStateDone || m_nCount < 3)
        return 1;
    const POINT p = {x, y};
    // With the button down the pointer pulls the handles of the anchor just placed.
    if ((nFlags & MK_LBUTTON) != 0) {
        SetAnchorHandles(p);
        ShowFeedback(m_nCount, TRUE);
        m_nCreationState = kStateDragging;
        return 1;
    }
    // The button is up: one more segment follows the pointer, drawn but not yet the curve's.
    if (m_nCount + 3 <= kPgBezierMostPoints) {
        // The preview triple sits in the slots after m_nCount, which is not raised. Ending the
        // creation therefore leaves it out of the curve, while the next press takes it over.
        CreatePoints(m_nCount + 3);
        for (int i = m_nCount; i < m_nCount + 3; ++i)
            SetPointPos(i, p);
        ShowFeedback(m_nCount + 3, FALSE);
    }
    m_nCreationState = kStateFollowing;
    if (m_nCount > 5)
        (void)SetCursorFromTable(IsPointNearPoint(p, PointPos(m_nCount - 2), 0, kNearAnchor) ? kCursorOnAnchor : kCursorDraw);
    return 1;
}

int CPgBezierIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace pg_bezier;
    // Counts grow by three, so 243, the 81st anchor, is the first to complete the curve here.
    if (m_nCount > kLastStart) {
        EraseFeedback();
        RecomputeBoundRect();
        ResetRefPoint();
        return 1;
    }
    // The press that set this state only finished the curve; its release returns 1, while the
    // ordinary release below returns 0 and creation goes on.
    if (m_nCreationState == kStateDone) {
        EraseFeedback();
        RecomputeBoundRect();
        ResetRefPoint();
        return 1;
    }
    m_nCreationState = kStateReleased;
    const POINT p = {x, y};
    const POINT anchor = m_nCount >= 3 ? PointPos(m_nCount - 2) : p;
    // A release where the anchor was pressed keeps the handles the press gave it.
    if (m_nCount > 3 && (p.x != anchor.x || p.y != anchor.y))
        SetAnchorHandles(p);
    ShowFeedback(m_nCount, FALSE);
    RecomputeBoundRect();
    return 0;
}

int CPgBezierIF::OnCreateMove(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_bezier;
    // Two anchors are needed for one segment, so a shorter curve cannot be ended here, nor can one
    // whose handle is being dragged.
    if (m_nCount < 6 || m_nCreationState == kStateDragging)
        return 0;
    (void)SetCursorFromTable(kCursorFinish);
    EraseFeedback();
    m_nCreationState = kStateDone;
    return 1;
}

// ---- Editing

void CPgBezierIF::MoveStep(PgDragRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    // Every point moves by the same step, which needs no saved positions. The reference point is
    // shifted along with them, clamped to the coordinate range.
    for (int i = 0; i < m_nCount; ++i)
        PgPointOf(m_apPoints[static_cast<size_t>(i)])->OffsetPos(pRecord->szStep.cx, pRecord->szStep.cy);
    m_ptRef = POINT{PgSaturate(static_cast<long long>(m_ptRef.x) + pRecord->szStep.cx),
                    PgSaturate(static_cast<long long>(m_ptRef.y) + pRecord->szStep.cy)};
    RecomputeBoundRect();
}

void CPgBezierIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // The width alone gives the factor. A source of zero width has none, so the curve is left
    // unchanged instead of dividing by zero.
    const long long nOldWidth = static_cast<long long>(rcSource.right) - rcSource.left;
    if (nOldWidth == 0)
        return;
    const double s = static_cast<double>(static_cast<long long>(rcTarget.right) - rcTarget.left) / nOldWidth;
    for (int i = 0; i < m_nCount; ++i)
        SetPointPos(i, pg_bezier::ScaledFrom(m_arrSaved[static_cast<size_t>(i)], rcSource, rcTarget, s));
    Recompute();
}

void CPgBezierIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    const int h = GetHitCode();
    // A hit code outside the point indices means a handle of the frame. Its rectangle, aspect and
    // points are saved for ReshapeStep; a frame without height takes the aspect 1.
    if (h < 0 || h >= m_nCount) {
        GetBoundRect(&m_rcSaved);
        const long long nHeight = static_cast<long long>(m_rcSaved.bottom) - m_rcSaved.top;
        m_dSavedAspect = nHeight != 0 ? static_cast<double>(static_cast<long long>(m_rcSaved.right) - m_rcSaved.left) / nHeight : 1.0;
        SavePoints();
        return;
    }
    // For a handle, the length of the opposite one is remembered so that it can turn with the drag
    // without changing length. Dragging point 5 gives anchor 4 and opposite 3; dragging point 3
    // gives opposite 5.
    if (h % 3 != 1) {
        const int nAnchor = h % 3 == 2 ? h - 1 : h + 1;
        const int nOpposite = h % 3 == 2 ? h - 2 : h + 2;
        if (nOpposite >= 0 && nOpposite < m_nCount)
            m_dOppositeDistance = PointDistance(PointPos(nOpposite), PointPos(nAnchor));
    }
    DrawMarkers(h);
}

void CPgBezierIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace pg_bezier;
    if (pRecord == nullptr)
        return;
    const int h = GetHitCode();
    const int dx = pRecord->szStep.cx, dy = pRecord->szStep.cy;
    auto offset = [this, dx, dy](int i) {
        if (i >= 0 && i < m_nCount)
            PgPointOf(m_apPoints[static_cast<size_t>(i)])->OffsetPos(dx, dy);
    };
    if (h < 0 || h >= m_nCount) {
        // Each step starts again from the saved frame and the total drag, so rounding does not
        // build up.
        RECT rc = m_rcSaved;
        ResizeRectByHandleWithRatio(&rc, h, pRecord->szTotal.cx, pRecord->szTotal.cy, m_dSavedAspect);
        const long long nOldWidth = static_cast<long long>(m_rcSaved.right) - m_rcSaved.left;
        const double s = nOldWidth != 0 ? static_cast<double>(static_cast<long long>(rc.right) - rc.left) / nOldWidth : 1.0;
        for (int i = 0; i < m_nCount; ++i)
            SetPointPos(i, ScaledFrom(m_arrSaved[static_cast<size_t>(i)], m_rcSaved, rc, s));
    } else if (h % 3 == 1) {
        offset(h);
        // An end anchor takes along only its hidden outer handle; the visible one stays put. With
        // six points, dragging 1 moves 0 and 1, and dragging 4 moves 4 and 5. Inner anchors carry
        // both handles unless Alt is held.
        if (h == 1) {
            offset(0);
        } else if (h == m_nCount - 2) {
            offset(m_nCount - 1);
        } else if (!IsAltDown()) {
            offset(h - 1);
            offset(h + 1);
        }
    } else {
        offset(h);
        const int nAnchor = h % 3 == 2 ? h - 1 : h + 1;
        const int nOpposite = h % 3 == 2 ? h - 2 : h + 2;
        // Keeps the two handles in line through the anchor, using the dragged handle's new
        // position. With the anchor at (100, 100), the handle at (130, 100) and a saved distance
        // of 20, the opposite lands at (80, 100). Holding Alt leaves it alone, which makes a
        // corner.
        if (!IsAltDown() && nOpposite >= 0 && nOpposite < m_nCount) {
            POINT pt;
            OffsetPointPolar(&pt, PointPos(nAnchor), m_dOppositeDistance, LineAngle(PointPos(h), PointPos(nAnchor)));
            SetPointPos(nOpposite, pt);
        }
    }
    if (h >= 0 && h < m_nCount) {
        DrawMarkers(-1);
        DrawMarkers(h);
    }
    Recompute();
    RecomputeBoundRect();
}

void CPgBezierIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    DrawMarkers(-1);
    Recompute();
}

void CPgBezierIF::RotateStep(PgDragRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    // Turns the saved positions by the total angle, so the points do not drift over many small
    // steps.
    for (int i = 0; i < m_nCount; ++i) {
        POINT pt;
        RotatePointInt(&pt, pRecord->ptCentre, m_arrSaved[static_cast<size_t>(i)], pRecord->dTotalAngle);
        SetPointPos(i, pt);
    }
    // Radians become 1/100 degree: a step of pi / 2 gives 9000. The remainder keeps the sign, so
    // -9000 is raised by a full turn to 27000. Only this step is added, since the stored rotation
    // already holds the earlier ones.
    int nStep = static_cast<int>(pRecord->dStepAngle * 18000.0 / std::numbers::pi) % pg_bezier::kFullTurn;
    if (nStep < 0)
        nStep += pg_bezier::kFullTurn;
    SetRotation(GetRotation() + nStep);
    RecomputeBoundRect();
}
