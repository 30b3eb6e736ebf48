#include "slides/RectObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "framework/DocFile.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SaturatedMath.h"
#include "slides/PageRecords.h"

IMPLEMENT_DYNCREATE(CRectObj, CDrawableObj)
BIND_OBJECT_TYPE(CRectObj);

namespace rect_obj {

constexpr UINT kRectObjCapabilities = 0x3FFFF;
constexpr UINT kCornerBytes = 4 * 2 * sizeof(LONG);
constexpr int kCornerCount = 4;

// (nValue - nOldStart) x nNewSize / max(nOldSize, 1) from nNewStart, rounded half away from
// zero and kept within 32 bits.
LONG ScaleCoordinate(LONG nValue, LONG nOldStart, LONG nOldSize, LONG nNewStart, LONG nNewSize)
{
    const double dScaled = static_cast<double>(nValue - nOldStart) * nNewSize / std::max<LONG>(nOldSize, 1);
    const double dRounded = nNewStart + (dScaled >= 0 ? std::floor(dScaled + 0.5) : -std::floor(-dScaled + 0.5));
    // Clamped while still a double, because converting a value outside the range of LONG is
    // undefined.
    return static_cast<LONG>(std::clamp(dRounded, -2147483648.0, 2147483647.0));
}

} // namespace rect_obj

CRectObj::CRectObj()
{
    m_nCapabilities = rect_obj::kRectObjCapabilities;
}

// Replaces the rotation centre along with the bounds, so a caller that needs another centre must
// save it first and put it back, as TrackRotate does. The second rectangle is not touched.
void CRectObj::RecomputeBoundsFromCorners()
{
    RECT rc = {m_ptCorners[0].x, m_ptCorners[0].y, m_ptCorners[0].x, m_ptCorners[0].y};
    for (const POINT& pt : m_ptCorners) {
        rc.left = std::min(rc.left, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.right = std::max(rc.right, pt.x);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    m_rcBounds = rc;
    // Corners read from a file may lie far apart: the centre is taken without overflow.
    m_ptRotationCentre = POINT{static_cast<LONG>((static_cast<std::int64_t>(rc.left) + rc.right) / 2),
                               static_cast<LONG>((static_cast<std::int64_t>(rc.top) + rc.bottom) / 2)};
}

void CRectObj::SetPlaceholderRect(int nLeft, int nTop, int nRight, int nBottom)
{
    m_ptCorners[0] = POINT{nLeft, nTop};
    m_ptCorners[1] = POINT{nRight, nTop};
    m_ptCorners[2] = POINT{nRight, nBottom};
    m_ptCorners[3] = POINT{nLeft, nBottom};
    RecomputeBoundsFromCorners();
    // The first pass has put swapped edges in order, so rc.left and rc.top are the true top-left
    // corner. A rectangle 500 wide and 50 high at (0, 100) becomes the square from (0, 100) to
    // (200, 300): both sides are replaced, not just the short one.
    const RECT rc = m_rcBounds;
    // The sides are taken in 64 bits, as the difference of two far-apart coordinates can overflow
    // 32.
    if (std::min(std::int64_t(rc.right) - rc.left, std::int64_t(rc.bottom) - rc.top) >= kPlaceholderMinSide)
        return;
    const LONG nMinRight = SaturatedSum(rc.left, kPlaceholderMinSide);
    const LONG nMinBottom = SaturatedSum(rc.top, kPlaceholderMinSide);
    m_ptCorners[0] = POINT{rc.left, rc.top};
    m_ptCorners[1] = POINT{nMinRight, rc.top};
    m_ptCorners[2] = POINT{nMinRight, nMinBottom};
    m_ptCorners[3] = POINT{rc.left, nMinBottom};
    RecomputeBoundsFromCorners();
}

// A record that is too short leaves the object as it was. The object keeps its own id, not the
// stored one, and the corners are not set here.
BOOL CRectObj::LoadDrawableBaseFromRecord(const std::vector<BYTE>& arrRecord)
{
    if (arrRecord.size() < kDrawableRecordSize)
        return FALSE;
    const LONG nId = m_nObjectId;
    UnpackRecord(arrRecord.data(), /*bKeepId=*/TRUE, /*bKeepPage=*/FALSE);
    m_nObjectId = nId;
    return TRUE;
}

void CRectObj::SetRawRecord(CRawObjectRecord raw)
{
    m_raw = std::move(raw);
    // The snapshot is packed from the object, not copied from the record, so that GetRecordToWrite
    // compares like with like. Anything set after this call that alters the packed form counts as
    // a change.
    m_arrCommonAtRead.assign(kDrawableRecordSize, 0);
    PackRecord(m_arrCommonAtRead.data());
}

CRawObjectRecord CRectObj::GetRecordToWrite() const
{
    std::vector<BYTE> arrCommon(kDrawableRecordSize, 0);
    PackRecord(arrCommon.data());
    // An object that never took a record has an empty snapshot, which cannot equal the packed
    // part, so it goes on to the lines below.
    if (arrCommon == m_arrCommonAtRead)
        return m_raw;
    CRawObjectRecord record = m_raw;
    record.rcBounds = m_rcBounds;
    record.rcSecond = m_rcSecond;
    // Just the common part at the front is overwritten; the bytes after it stay as stored. A
    // record too short to hold a common part keeps all its bytes, and the change shows in the two
    // rectangles alone.
    if (record.arrBytes.size() >= kDrawableRecordSize)
        std::copy(arrCommon.begin(), arrCommon.end(), record.arrBytes.begin());
    return record;
}

// Eight LONGs, x before y, from corner 0 to 3. ReadCorners takes them in the same order, and each
// state method puts them after the base class's data, so writers and readers have to change
// together.
void CRectObj::WriteCorners(CEasyFile* pFile) const
{
    for (const POINT& pt : m_ptCorners) {
        pFile->WriteLong(pt.x);
        pFile->WriteLong(pt.y);
    }
}

void CRectObj::ReadCorners(CEasyFile* pFile)
{
    for (POINT& pt : m_ptCorners) {
        pt.x = ReadPageLong(pFile);
        pt.y = ReadPageLong(pFile);
    }
}

BOOL CRectObj::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    for (const POINT& pt : m_ptCorners)
        ar << static_cast<LONG>(pt.x) << static_cast<LONG>(pt.y);
    return TRUE;
}

BOOL CRectObj::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    // The corners are taken as stored; the bounds are not derived from them here, nor in the state
    // readers below.
    for (POINT& pt : m_ptCorners) {
        LONG x = 0, y = 0;
        ar >> x >> y;
        pt = POINT{x, y};
    }
    return TRUE;
}

void CRectObj::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteCorners(pFile);
}

void CRectObj::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    ReadCorners(pFile);
}

void CRectObj::WriteUndoState(CEasyFile* pFile, int nUnused)
{
    CDrawableObj::WriteUndoState(pFile, nUnused);
    WriteCorners(pFile);
}

void CRectObj::WriteRedoState(CEasyFile* pFile, int nUnused)
{
    CDrawableObj::WriteRedoState(pFile, nUnused);
    WriteCorners(pFile);
}

void CRectObj::ReadUndoState(CEasyFile* pFile, int nRecordKind)
{
    CDrawableObj::ReadUndoState(pFile, nRecordKind);
    ReadCorners(pFile);
}

void CRectObj::ReadRedoState(CEasyFile* pFile, int nUnused)
{
    CDrawableObj::ReadRedoState(pFile, nUnused);
    ReadCorners(pFile);
}

void CRectObj::OffsetBy(int dx, int dy)
{
    for (POINT& pt : m_ptCorners) {
        pt.x += dx;
        pt.y += dy;
    }
    RecomputeBoundsFromCorners();
}

// The index comes from the last HitTestHandles; at -1 nothing moves.
void CRectObj::MoveDraggedCorner(int dx, int dy)
{
    if (m_nDraggedCorner < 0 || m_nDraggedCorner >= rect_obj::kCornerCount)
        return;
    m_ptCorners[m_nDraggedCorner].x += dx;
    m_ptCorners[m_nDraggedCorner].y += dy;
    RecomputeBoundsFromCorners();
}

// The corners must still be those that belong to rcOld: a second call with the same rcOld on
// corners already scaled would scale them twice. TrackResize restores them first for that reason.
void CRectObj::ScaleCornersInto(const RECT& rcOld, const RECT& rcNew)
{
    for (POINT& pt : m_ptCorners) {
        pt.x = rect_obj::ScaleCoordinate(pt.x, rcOld.left, rcOld.right - rcOld.left, rcNew.left, rcNew.right - rcNew.left);
        pt.y = rect_obj::ScaleCoordinate(pt.y, rcOld.top, rcOld.bottom - rcOld.top, rcNew.top, rcNew.bottom - rcNew.top);
    }
    RecomputeBoundsFromCorners();
}

// Hits within a square around a corner: with a tolerance of 50, (140, 60) hits a corner at (100,
// 100) and (151, 100) misses. Where squares overlap, the lowest corner index wins. The hit is
// remembered for MoveDraggedCorner, and a miss forgets the earlier one before the base class tests
// its own handles.
int CRectObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    const int nTolerance = GetHandleLength();
    for (int i = 0; i < rect_obj::kCornerCount; ++i) {
        const POINT& pt = m_ptCorners[i];
        if (std::abs(pPoint->x - pt.x) <= nTolerance && std::abs(pPoint->y - pt.y) <= nTolerance) {
            m_nDraggedCorner = i;
            return kHitCornerHandle;
        }
    }
    m_nDraggedCorner = -1;
    return CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
}

void CRectObj::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr || pMapper == nullptr)
        return;
    POINT pts[rect_obj::kCornerCount + 1];
    std::copy(std::begin(m_ptCorners), std::end(m_ptCorners), pts);
    pMapper->LogicalToDevicePoints(pts, rect_obj::kCornerCount);
    // The fifth point repeats the first after mapping, which closes the outline.
    pts[rect_obj::kCornerCount] = pts[0];
    RECT rcDevice = m_rcBounds;
    pMapper->LogicalToDeviceRects(&rcDevice, 1);
    CDCSaver saved(*pDC);
    pDC->Polyline(pts, rect_obj::kCornerCount + 1);
    pDC->MoveTo(pts[0]);
    pDC->LineTo(pts[2]);
    pDC->MoveTo(pts[1]);
    pDC->LineTo(pts[3]);
    // Clipping starts after the frame and diagonals are drawn, so it cuts the note alone; a clip
    // rectangle leaves out its right and bottom edges and would cut lines lying there. The saver
    // undoes the clip and the background mode.
    pDC->IntersectClipRect(&rcDevice);
    pDC->SetBkMode(TRANSPARENT);
    CString strNote;
    strNote.LoadString(m_bDamaged ? IDS_DOC_DAMAGED : IDS_NEWER_OBJECT);
    pDC->TextOut(rcDevice.left, (rcDevice.top + rcDevice.bottom) / 2, strNote);
}

void CRectObj::GetDisplayName(CString& strName) const
{
    CString strBasic;
    strBasic.LoadString(IDS_BASIC_OBJECT);
    strName.Format(u"%s %d", strBasic.GetString(), GetObjectId());
}
