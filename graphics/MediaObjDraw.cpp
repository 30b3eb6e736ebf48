// The media object on the page: its picture, its sizing handles and its part in the selection
// tool's move and resize tracks.

#include <algorithm>

#include "dibs/DibSection.h"
#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graphics/MediaObj.h"
#include "mathkit/DibsLink.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "view/SelectTrackRecord.h"

namespace media_draw {

// Handles are numbered 0 to 8 and include the centre, which is neither drawn nor hit, leaving
// eight for sizing.
constexpr int kCentreHandle = 4;
constexpr int kHandleCount = 9;
// The bitmap library's table entry that draws a bitmap stretched into a rectangle.
constexpr int kOrdinalDrawBitmapOnDC = 35;

const SelectTrackRecord* Record(LPARAM lRecord)
{
    return reinterpret_cast<const SelectTrackRecord*>(lRecord);
}

int HandlePageLength()
{
    // Converts the fixed pixel size into page units through the view's mapper, so handles keep
    // their size on screen when the zoom changes.
    return GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(kMediaHandlePixels, kAxisX);
}

BOOL DrawBitmapOnDC(HDC hDC, HBITMAP hBitmap, const RECT& rc)
{
    using PFN = BOOL (*)(HDC, HBITMAP, int, int, int, int);
    // The entry is looked up by number, so the compiler cannot check PFN against the real
    // function; the signature must be kept in step by hand. Without the entry the caller paints
    // grey instead.
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalDrawBitmapOnDC));
    if (pfn == nullptr)
        return FALSE;
    return pfn(hDC, hBitmap, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

} // namespace media_draw

// ---- drawing

void CMediaObj::DrawSound(CDC* pDC, const RECT& rc) const
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_MEDIA_SOUND))
        return;
    CDC dcMemory;
    if (!dcMemory.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = dcMemory.SelectObject(&bitmap);
    pDC->StretchBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &dcMemory, 0, 0, kMediaSoundIconSize,
                    kMediaSoundIconSize, SRCCOPY);
    // The old bitmap goes back before the locals are destroyed, because GDI does not delete a
    // bitmap that is still selected into a device context.
    dcMemory.SelectObject(pOld);
}

void CMediaObj::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    // On screen the page drawing hands in the active view's own mapper; without one the
    // view's conversions serve.
    RECT rc = m_rcBounds;
    if (pMapper != nullptr)
        pMapper->LogicalToDeviceRects(&rc, 1);
    else
        rc = GetDeviceBounds();
    if (m_nMediaType == kMediaSound) {
        DrawSound(pDC, rc);
        return;
    }
    // The still is taken on demand during painting. The printing flag keeps an existing one from
    // being dropped as too small for the printer's larger rectangle.
    PrepareSnapshot(pDC->IsPrinting());
    if (m_pSnapshot != nullptr && media_draw::DrawBitmapOnDC(pDC->GetSafeHdc(), m_pSnapshot->bitmap, rc))
        return;
    // Reached when there is no still, as for Flash without a stored snapshot, or when drawing it
    // failed.
    pDC->FillSolidRect(&rc, kMediaGrey);
}

void CMediaObj::DrawForOutput(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    const RECT rc = GetDeviceBounds();
    pDC->FillSolidRect(&rc, RGB(0, 0, 0));
}

void CMediaObj::DrawTrackingOutline(WPARAM wParam, LPARAM, LPARAM)
{
    CDC* pDC = reinterpret_cast<CDC*>(wParam);
    if (pDC == nullptr)
        return;
    RECT rcHandles[media_draw::kHandleCount];
    // The handles are laid out in page units and converted afterwards. The floor of 1 keeps them
    // from vanishing when the handle length is 1 and halves to 0.
    GetRectHandleRects(m_rcBounds, rcHandles, std::max(media_draw::HandlePageLength() / 2, 1), 0);
    GetObjectViewLink()->PageToDeviceRects(rcHandles, media_draw::kHandleCount, m_nPageIndex);
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, 1, kMediaGrey);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    // With the XOR pen a second drawing at the same place erases the first, so the bounds must not
    // change between the two calls.
    pDC->SetROP2(R2_XORPEN);
    for (int i = 0; i < media_draw::kHandleCount; ++i)
        if (i != media_draw::kCentreHandle)
            pDC->Rectangle(&rcHandles[i]);
}

void CMediaObj::ResetTracking()
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return;
    const RECT rc = GetDeviceBounds();
    // Polyline does not close a figure, so the fifth point repeats the first. The pen and drawing
    // mode are those already set in the tracking context.
    const POINT pts[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
    pDC->Polyline(pts, 5);
}

// ---- handles and tracks

int CMediaObj::HitTestHandles(const POINT* pPoint, UINT /*nFlags*/, LPARAM /*lUnused*/)
{
    // Cleared on each test, so a press that misses the handles cannot leave an old index for
    // TransformPoints or ResizeFromSaved to use.
    m_nPressedHandle = -1;
    // An unselected object shows no handles, so only its body is tested, and a hit there gives -1
    // and not the move code.
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return HitTestPoint(pPoint, 0) ? -1 : kHitMiss;
    const int nSide = media_draw::HandlePageLength();
    RECT rcOuter = m_rcBounds;
    // Handles reach past the bounds, so the quick rejection uses a rectangle one handle length
    // larger on each side.
    InflateRect(&rcOuter, nSide, nSide);
    if (!PtInRect(&rcOuter, *pPoint))
        return kHitMiss;
    RECT rcHandles[media_draw::kHandleCount];
    GetRectHandleRects(m_rcBounds, rcHandles, std::max(nSide / 2, 1), 0);
    for (int i = 0; i < media_draw::kHandleCount; ++i) {
        if (i != media_draw::kCentreHandle && PtInRect(&rcHandles[i], *pPoint)) {
            // All handles return the same code; which one was pressed is known only from this
            // index.
            m_nPressedHandle = i;
            return kHitMediaHandle;
        }
    }
    const RECT& rc = m_rcBounds;
    const POINT corners[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
    // Edges come after the handles, which lie over them. The tolerance of half a handle lets a
    // press slightly outside the bounds still move the object.
    for (int i = 0; i < 4; ++i)
        if (IsPointNearSegment(corners[i], corners[i + 1], *pPoint, 1, nSide / 2))
            return kHitMediaMove;
    return HitTestPoint(pPoint, 0) ? kHitMediaMove : kHitMiss;
}

void CMediaObj::OffsetBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    OffsetRect(&m_rcBounds, dx, dy);
}

void CMediaObj::TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra)
{
    if (static_cast<int>(wParam) != kHitMediaHandle || m_nPressedHandle < 0)
        return;
    // Works from the current bounds, so dx and dy must be the change since the last call, unlike
    // ResizeFromSaved, which takes totals.
    RECT rc = m_rcBounds;
    MoveRectByHandle(&rc, m_nPressedHandle, static_cast<int>(lParam), static_cast<int>(lExtra));
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CMediaObj::TrackMove(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = media_draw::Record(lRecord);
    // Steps add up: three steps of 5 move the object by 15. Passing the totals 5, 10 and 15 would
    // move it by 30.
    OffsetBy(pRecord->dxStep, pRecord->dyStep);
}

void CMediaObj::EndMoveTrack(LPARAM lRecord)
{
    // The closing record carries a step of its own, which is applied like the others.
    TrackMove(lRecord);
}

void CMediaObj::BeginResizeTrack(LPARAM /*lRecord*/)
{
    // TrackResize measures from this copy, so it has to be taken before the first resize step.
    m_rcSavedBounds = m_rcBounds;
}

// Starts again from the saved bounds each time, so totals of 5, 10 and 15 end at 15 and rounding
// does not build up. Any other hit code, or no pressed handle, puts the saved bounds back.
void CMediaObj::ResizeFromSaved(int nHitCode, int dxTotal, int dyTotal)
{
    RECT rc = m_rcSavedBounds;
    if (nHitCode == kHitMediaHandle && m_nPressedHandle >= 0)
        MoveRectByHandle(&rc, m_nPressedHandle, dxTotal, dyTotal);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CMediaObj::TrackResize(LPARAM lRecord)
{
    const SelectTrackRecord* pRecord = media_draw::Record(lRecord);
    ResizeFromSaved(pRecord->nKind, pRecord->dxTotal, pRecord->dyTotal);
}

void CMediaObj::EndResizeTrack(LPARAM lRecord)
{
    TrackResize(lRecord);
    // The still is checked once, after the final bounds are set: if the object has outgrown it,
    // PrepareSnapshot takes a new one.
    PrepareSnapshot(/*bPrinting=*/FALSE);
}
