/*
 * Replays an enhanced metafile's records onto a DC, scaled so that the metafile's frame fills a
 * target rectangle. PlayEnhMetaFile converts that rectangle to device pixels and builds a
 * CEmfPlayer, which saves the DC on construction and restores it on destruction. Play walks the
 * bytes and PlayRecord hands each record to the handler for its kind. Mapping records change only
 * m_page, which ApplyMapping folds into one mapping on the DC, so shape handlers can pass record
 * coordinates to GDI unchanged. A handler that returns false ends playback; the results of the
 * drawing calls themselves are ignored.
 */
#include "platform/gdi/EnhMetaFilePlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/gdi/EnhMetaFileLimits.h"
#include "platform/gdi/EnhMetaFileRecords.h"
#include "platform/gdi/Gdi.h"

namespace emfplay {

// Half the range of a 32-bit LONG, the bound for extents, origins and device coordinates computed
// in floating point.
constexpr double kMaxExtent = double(1 << 30);
// The finest denominator ApplyMapping uses for a scale: 1.5 becomes 1572864 / 1048576, so
// fractions hold to about one millionth.
constexpr int kWindowExtent = 1 << 20;

// Units of the metric and English map modes per inch.
double UnitsPerInch(int nMapMode)
{
    switch (nMapMode) {
    case MM_LOMETRIC: return 254.0;
    case MM_HIMETRIC: return 2540.0;
    case MM_LOENGLISH: return 100.0;
    case MM_HIENGLISH: return 1000.0;
    case MM_TWIPS: return 1440.0;
    // PageScale takes 0 to mean that the mode has no fixed unit, and leaves the scale at 1.
    default: return 0.0;
    }
}

// Clamps before rounding, because lround has no defined result outside the range of long. Halves
// round away from zero, so 2.5 gives 3 and -2.5 gives -3.
LONG RoundToLong(double d)
{
    return LONG(std::lround(std::clamp(d, -kMaxExtent, kMaxExtent)));
}

// Hundredths of a millimetre per reference device pixel, from the finest size the header gives.
double HimetricPerPixel(const ENHMETAHEADER& h, bool bVertical)
{
    const double dPixels = bVertical ? h.szlDevice.cy : h.szlDevice.cx;
    const LONG nMicrometers = bVertical ? h.szlMicrometers.cy : h.szlMicrometers.cx;
    // Ten micrometres make one hundredth of a millimetre: 508000 micrometres over 1920 pixels give
    // 50800 / 1920, about 26.458. Headers without a micrometre size fall back to whole
    // millimetres.
    if (nMicrometers > 0)
        return nMicrometers / 10.0 / dPixels;
    return (bVertical ? h.szlMillimeters.cy : h.szlMillimeters.cx) * 100.0 / dPixels;
}

}  // namespace emfplay

CEmfPlayer::CEmfPlayer(HDC hDC, const ENHMETAHEADER& header, const RECT& rcDevice)
    : m_hDC(hDC), m_header(header), m_arrObjects(std::max<WORD>(header.nHandles, 1), nullptr)
{
    // Both frame sizes are divisors below; PlayEnhMetaFile has already turned away a frame with no
    // width or height.
    const double dFrameWidth = double(header.rclFrame.right) - header.rclFrame.left;
    const double dFrameHeight = double(header.rclFrame.bottom) - header.rclFrame.top;
    const double dRatioX = (rcDevice.right - rcDevice.left) / dFrameWidth;
    const double dRatioY = (rcDevice.bottom - rcDevice.top) / dFrameHeight;
    // Target pixels per reference pixel. A frame 2540 wide (one inch) on a 192-pixel target has a
    // ratio of 192 / 2540; times 26.458 per reference pixel, that is a scale of 2.
    m_dFrameScaleX = emfplay::HimetricPerPixel(header, false) * dRatioX;
    m_dFrameScaleY = emfplay::HimetricPerPixel(header, true) * dRatioY;
    // Puts the frame's own left and top edges on the target's, since a frame need not start at 0.
    m_dFrameOffsetX = rcDevice.left - header.rclFrame.left * dRatioX;
    m_dFrameOffsetY = rcDevice.top - header.rclFrame.top * dRatioY;

    // Must come before ApplyMapping changes the DC. Restoring to this saved level also drops saves
    // that the metafile's records left open.
    m_nSavedDC = ::SaveDC(hDC);
    m_hInitialClip = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn gives 1 only when the DC has a clip region. Otherwise the handle becomes null,
    // which later stands for "no clip" when a record resets the clipping.
    if (GetClipRgn(hDC, m_hInitialClip) != 1) {
        ::DeleteObject(m_hInitialClip);
        m_hInitialClip = nullptr;
    }
    // Needs the frame scale and offset set above. It runs before the first record so that a
    // metafile with no mapping records still lands in the target.
    ApplyMapping();
}

CEmfPlayer::~CEmfPlayer()
{
    ::RestoreDC(m_hDC, m_nSavedDC);
    // The restore above has put the caller's pens, brushes and fonts back, so the table's objects
    // are no longer selected when they are deleted. The two steps must keep this order.
    for (HGDIOBJ hObject : m_arrObjects)
        if (hObject)
            ::DeleteObject(hObject);
    if (m_hInitialClip)
        ::DeleteObject(m_hInitialClip);
}

// Returns true at the end record or when the records end exactly at nSize, and false at the first
// bad record. What was drawn before a failure stays on the DC.
bool CEmfPlayer::Play(const BYTE* pData, std::size_t nSize)
{
    std::size_t nOffset = 0;
    // Type and size take 8 bytes. nOffset never passes nSize, because each record is checked
    // against the bytes left, so the unsigned subtraction cannot wrap.
    while (nSize - nOffset >= 8) {
        const CEmfRecord head(pData + nOffset, 8);
        const DWORD nRecordSize = head.U32(4);
        // The minimum of 8 also guarantees progress: a size of 0 would loop forever on the same
        // record.
        if (nRecordSize < 8 || nRecordSize % 4 != 0 || nRecordSize > nSize - nOffset)
            return false;
        const CEmfRecord rec(pData + nOffset, nRecordSize);
        if (rec.Type() == emr::Eof)
            return true;
        if (!PlayRecord(rec))
            return false;
        nOffset += nRecordSize;
    }
    // A metafile without its end record has still been played completely.
    return nOffset == nSize;
}

bool CEmfPlayer::PlayRecord(const CEmfRecord& rec)
{
    // The groups here must agree with the switches inside the handlers. PlayClipRecord, for one,
    // takes every type it does not name to be ExtSelectClipRgn.
    switch (rec.Type()) {
    // The header's values already reached the player through its constructor.
    case EMR_HEADER:
        return true;
    case emr::SetWindowExtEx: case emr::SetWindowOrgEx: case emr::SetViewportExtEx:
    case emr::SetViewportOrgEx: case emr::SetMapMode: case emr::ScaleViewportExtEx:
    case emr::ScaleWindowExtEx: case emr::SaveDC: case emr::RestoreDC: case emr::SetBkMode:
    case emr::SetPolyFillMode: case emr::SetRop2: case emr::SetStretchBltMode: case emr::SetTextAlign:
    case emr::SetTextColor: case emr::SetBkColor: case emr::SetBrushOrgEx: case emr::SetArcDirection:
    case emr::SetMiterLimit: case emr::MoveToEx:
        return PlayStateRecord(rec);
    case emr::SetWorldTransform:
        return SetWorldTransform(rec, false);
    case emr::ModifyWorldTransform:
        return SetWorldTransform(rec, true);
    case emr::SelectObject: case emr::DeleteObject: case emr::CreatePen: case emr::ExtCreatePen:
    case emr::CreateBrushIndirect: case emr::ExtCreateFontIndirectW:
        return PlayObjectRecord(rec);
    case emr::Rectangle: case emr::Ellipse: case emr::RoundRect: case emr::Arc: case emr::ArcTo:
    case emr::Pie: case emr::Chord: case emr::LineTo: case emr::SetPixelV:
        return PlayShapeRecord(rec);
    case emr::PolyBezier: case emr::Polygon: case emr::Polyline: case emr::PolyBezierTo:
    case emr::PolylineTo: case emr::PolyPolyline: case emr::PolyPolygon: case emr::PolyBezier16:
    case emr::Polygon16: case emr::Polyline16: case emr::PolyBezierTo16: case emr::PolylineTo16:
    case emr::PolyPolyline16: case emr::PolyPolygon16:
        return PlayPolyRecord(rec);
    case emr::BeginPath: case emr::EndPath: case emr::CloseFigure: case emr::FillPath:
    case emr::StrokeAndFillPath: case emr::StrokePath: case emr::FlattenPath: case emr::WidenPath:
    case emr::AbortPath: case emr::SelectClipPath:
        return PlayPathRecord(rec);
    case emr::IntersectClipRect: case emr::ExcludeClipRect: case emr::OffsetClipRgn:
    case emr::ExtSelectClipRgn:
        return PlayClipRecord(rec);
    case emr::ExtTextOutW:
        return PlayTextRecord(rec);
    case emr::StretchDIBits:
        return PlayStretchDIBits(rec);
    case emr::BitBlt:
        return PlayBitBlt(rec);
    default:
        return true;  // a record this player does not draw is skipped by its size
    }
}

bool CEmfPlayer::PlayStateRecord(const CEmfRecord& rec)
{
    // SaveDC is the one record here without a parameter; the others carry at least four bytes.
    if (!rec.Has(8, rec.Type() == emr::SaveDC ? 0 : 4))
        return false;
    const LONG a = rec.I32(8), b = rec.I32(12);
    // When the record is too short for b, b reads as 0, so the cases that use both values test
    // bPair first.
    const bool bPair = rec.Has(8, 8);
    // Cases that change m_page break out to the ApplyMapping call at the end; those that return
    // directly leave the mapping alone.
    switch (rec.Type()) {
    case emr::SetMapMode:
        if (a >= MM_TEXT && a <= MM_ANISOTROPIC)
            m_page.nMapMode = a;
        break;
    case emr::SetWindowExtEx:
    case emr::SetViewportExtEx: {
        if (!bPair)
            return false;
        // PageScale divides by the window extent, so zeros must never be stored. Such a record is
        // ignored and playback goes on.
        if (a == 0 || b == 0)
            return true;
        (rec.Type() == emr::SetWindowExtEx ? m_page.szWindowExt : m_page.szViewportExt) = SIZE{a, b};
        break;
    }
    case emr::SetWindowOrgEx:
    case emr::SetViewportOrgEx:
        if (!bPair)
            return false;
        (rec.Type() == emr::SetWindowOrgEx ? m_page.ptWindowOrg : m_page.ptViewportOrg) = POINT{a, b};
        break;
    case emr::ScaleViewportExtEx:
    case emr::ScaleWindowExtEx: {
        if (!rec.Has(8, 16))
            return false;
        // The value a is the x numerator, which completes the two fractions.
        const LONG xDenom = rec.I32(12), yNum = rec.I32(16), yDenom = rec.I32(20);
        SIZE& ext = rec.Type() == emr::ScaleWindowExtEx ? m_page.szWindowExt : m_page.szViewportExt;
        if (xDenom == 0 || yDenom == 0)
            return true;
        // The product is formed in 64 bits, as 100000 * 50000 already overflows 32. Division
        // truncates toward zero: an extent of 1 scaled by 1/2 gives 0, and then neither axis is
        // changed.
        const SIZE next{LONG(std::int64_t(ext.cx) * a / xDenom), LONG(std::int64_t(ext.cy) * yNum / yDenom)};
        if (next.cx != 0 && next.cy != 0)
            ext = next;
        break;
    }
    case emr::SaveDC:
        // The page state is pushed only when the DC save worked, which keeps both stacks at the
        // same depth for RestoreDC. It needs its own stack because the DC holds only the combined
        // mapping.
        if (::SaveDC(m_hDC) == 0)
            return true;
        m_arrSavedPages.push_back(m_page);
        return true;
    case emr::RestoreDC: {
        // Only the metafile's own saves can be restored, counted back from the latest.
        if (a >= 0 || std::size_t(-std::int64_t(a)) > m_arrSavedPages.size())
            return true;
        ::RestoreDC(m_hDC, a);
        // Keeps the entries up to and including the one to restore, which is then popped. With
        // three saves and a = -2, the size becomes 2, the second save is taken and one remains.
        m_arrSavedPages.resize(m_arrSavedPages.size() - std::size_t(-std::int64_t(a)) + 1);
        m_page = m_arrSavedPages.back();
        m_arrSavedPages.pop_back();
        break;
    }
    case emr::SetBkMode: ::SetBkMode(m_hDC, a); return true;
    case emr::SetPolyFillMode: ::SetPolyFillMode(m_hDC, a); return true;
    case emr::SetRop2: ::SetROP2(m_hDC, a); return true;
    case emr::SetStretchBltMode: ::SetStretchBltMode(m_hDC, a); return true;
    case emr::SetTextAlign: ::SetTextAlign(m_hDC, UINT(a)); return true;
    case emr::SetTextColor: ::SetTextColor(m_hDC, COLORREF(a)); return true;
    case emr::SetBkColor: ::SetBkColor(m_hDC, COLORREF(a)); return true;
    case emr::SetArcDirection: ::SetArcDirection(m_hDC, a); return true;
    case emr::SetMiterLimit: ::SetMiterLimit(m_hDC, rec.Read<FLOAT>(8), nullptr); return true;
    // GDI takes the brush origin in device pixels, so the mapping on the DC does not apply to it
    // and the point is scaled from reference pixels here.
    case emr::SetBrushOrgEx:
        if (!bPair)
            return false;
        ::SetBrushOrgEx(m_hDC, DeviceX(a), DeviceY(b), nullptr);
        return true;
    case emr::MoveToEx:
        if (!bPair)
            return false;
        ::MoveToEx(m_hDC, a, b, nullptr);
        return true;
    }
    ApplyMapping();
    return true;
}

// Our DC maps by scale and offset only, so the shear and rotation of a world transform are
// dropped; scale and offset are kept exactly.
bool CEmfPlayer::SetWorldTransform(const CEmfRecord& rec, bool bModify)
{
    if (!rec.Has(8, 24) || (bModify && !rec.Has(32, 4)))
        return false;
    // In XFORM order: 0 and 3 are the x and y scales, 1 and 2 the shear or rotation terms, 4 and 5
    // the offsets.
    double m[6];
    for (int i = 0; i < 6; ++i)
        m[i] = rec.Read<FLOAT>(8 + 4 * std::size_t(i));
    // A plain set record has no mode field and is handled as mode 4, which replaces the transform.
    const DWORD nMode = bModify ? rec.U32(32) : 4;
    double* w = m_page.dWorld;
    if (nMode == 1) {  // identity
        const double identity[6] = {1, 0, 0, 1, 0, 0};
        std::copy(identity, identity + 6, w);
    } else if (nMode == 2 || nMode == 3) {  // m·w or w·m
        // The left matrix is applied to points first. With w scaling by 2 and m moving by 10, mode
        // 2 gives an offset of 20 and mode 3 an offset of 10.
        const double* l = nMode == 2 ? m : w;
        const double* r = nMode == 2 ? w : m;
        // Built apart because l or r points at w itself. All terms are kept, though ApplyMapping
        // ignores 1 and 2, so that later products come out right: two quarter turns multiply to
        // scales of -1.
        const double next[6] = {l[0] * r[0] + l[1] * r[2], l[0] * r[1] + l[1] * r[3],
                                l[2] * r[0] + l[3] * r[2], l[2] * r[1] + l[3] * r[3],
                                l[4] * r[0] + l[5] * r[2] + r[4], l[4] * r[1] + l[5] * r[3] + r[5]};
        std::copy(next, next + 6, w);
    } else if (nMode == 4) {
        std::copy(m, m + 6, w);
    } else {
        // An unknown mode leaves the transform as it was and does not stop playback.
        return true;
    }
    ApplyMapping();
    return true;
}

// Gives reference pixels per page unit; MM_TEXT keeps 1. At 26.458 hundredths of a millimetre per
// pixel, MM_LOMETRIC gives 10 / 26.458, about 0.378 in x and -0.378 in y.
void CEmfPlayer::PageScale(double* pdScaleX, double* pdScaleY) const
{
    const PageState& p = m_page;
    *pdScaleX = *pdScaleY = 1.0;
    if (p.nMapMode == MM_ISOTROPIC || p.nMapMode == MM_ANISOTROPIC) {
        *pdScaleX = double(p.szViewportExt.cx) / p.szWindowExt.cx;
        *pdScaleY = double(p.szViewportExt.cy) / p.szWindowExt.cy;
        if (p.nMapMode == MM_ISOTROPIC) {
            // The smaller magnitude serves both axes and each keeps its sign: scales of 2 and -1
            // become 1 and -1.
            const double d = std::min(std::fabs(*pdScaleX), std::fabs(*pdScaleY));
            *pdScaleX = std::copysign(d, *pdScaleX);
            *pdScaleY = std::copysign(d, *pdScaleY);
        }
    } else if (const double dUnits = emfplay::UnitsPerInch(p.nMapMode); dUnits > 0) {
        // Reference pixels per unit, from the reference device's size; the y axis points up.
        *pdScaleX = 2540.0 / dUnits / emfplay::HimetricPerPixel(m_header, false);
        *pdScaleY = -2540.0 / dUnits / emfplay::HimetricPerPixel(m_header, true);
    }
}

// Must run after every change to m_page. It writes the whole chain as one scale and offset per
// axis, and selects MM_ANISOTROPIC before the extents because GDI ignores extents set in the fixed
// modes.
void CEmfPlayer::ApplyMapping()
{
    const PageState& p = m_page;
    double dPageX = 1, dPageY = 1;
    PageScale(&dPageX, &dPageY);
    // world -> page -> reference pixels -> target pixels, per axis.
    const double dScaleX = m_dFrameScaleX * dPageX * p.dWorld[0];
    const double dScaleY = m_dFrameScaleY * dPageY * p.dWorld[3];
    // The image of world x = 0. The viewport origin is in reference pixels, so only the frame
    // scale applies to it. With frame offset 10, frame scale 2, viewport origin 5, window origin 3
    // and page scale 1, this is 10 + 2 * (5 - 3) = 14.
    const double dOffsetX =
        m_dFrameOffsetX + m_dFrameScaleX * (p.ptViewportOrg.x + dPageX * (p.dWorld[4] - p.ptWindowOrg.x));
    const double dOffsetY =
        m_dFrameOffsetY + m_dFrameScaleY * (p.ptViewportOrg.y + dPageY * (p.dWorld[5] - p.ptWindowOrg.y));
    // A transform or extent that gives no finite mapping (a NaN or an infinity in a damaged
    // record) leaves the mapping as it stands.
    if (!std::isfinite(dScaleX) || !std::isfinite(dScaleY) || !std::isfinite(dOffsetX) || !std::isfinite(dOffsetY))
        return;
    // The small floor keeps the next division finite when both scales are 0.
    const double dLargest = std::max({std::fabs(dScaleX), std::fabs(dScaleY), 1e-9});
    // Takes the largest window extent whose viewport extent still fits kMaxExtent. A scale of 2
    // uses the full 1048576; a scale of 4096 allows only 2^30 / 4096 = 262144.
    const int nWindow = int(std::clamp(emfplay::kMaxExtent / dLargest, 1.0, double(emfplay::kWindowExtent)));
    const auto Extent = [&](double dScale) {
        // A viewport extent of 0 is not a valid mapping, so a scale that rounds to nothing becomes
        // 1 or -1 and keeps its direction.
        const LONG n = emfplay::RoundToLong(dScale * nWindow);
        return n != 0 ? n : (dScale < 0 ? -1 : 1);
    };
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowOrgEx(m_hDC, 0, 0, nullptr);
    ::SetWindowExtEx(m_hDC, nWindow, nWindow, nullptr);
    ::SetViewportExtEx(m_hDC, Extent(dScaleX), Extent(dScaleY), nullptr);
    ::SetViewportOrgEx(m_hDC, emfplay::RoundToLong(dOffsetX), emfplay::RoundToLong(dOffsetY), nullptr);
}

// Takes reference pixels straight to target pixels, past m_page. This is for values the metafile
// stores in device units: brush origins and clip regions.
LONG CEmfPlayer::DeviceX(LONG x) const { return emfplay::RoundToLong(m_dFrameOffsetX + m_dFrameScaleX * x); }
LONG CEmfPlayer::DeviceY(LONG y) const { return emfplay::RoundToLong(m_dFrameOffsetY + m_dFrameScaleY * y); }

BOOL PlayEnhMetaFile(HDC hDC, HENHMETAFILE hEmf, const RECT* prc)
{
    const CEnhMetaFileData* pData = LookupEnhMetaFile(hEmf);
    // Without a valid metafile, rectangle and DC nothing is drawn, and the DC is left untouched.
    if (!pData || !prc || GetObjectType(reinterpret_cast<HGDIOBJ>(hDC)) == 0)
        return FALSE;
    const ENHMETAHEADER& header = pData->m_header;
    // The player divides by the frame's size. A frame with its edges swapped passes and gives a
    // negative scale.
    if (header.rclFrame.right == header.rclFrame.left || header.rclFrame.bottom == header.rclFrame.top)
        return FALSE;
    // The rectangle is in the caller's logical units, so it has to be converted before the player
    // replaces the DC's mapping.
    POINT corners[2] = {{prc->left, prc->top}, {prc->right, prc->bottom}};
    if (!LPtoDP(hDC, corners, 2))
        return FALSE;
    // The player's destructor restores the DC on return, whether playback succeeded or not.
    CEmfPlayer player(hDC, header, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    return player.Play(pData->m_arrBits.data(), pData->m_arrBits.size()) ? TRUE : FALSE;
}

// ---- Drawing records: shapes, polylines and polygons, paths and clipping ----

namespace emfplaydraw {

// The points of a record at nOffset, 32-bit or 16-bit, nCount of them; false when they overrun it.
bool ReadPoints(const CEmfRecord& rec, std::size_t nOffset, DWORD nCount, bool bShort, std::vector<POINT>* pPoints)
{
    const std::size_t nItem = bShort ? 4 : 8;
    // Checked before the resize, so a count larger than the record can hold never leads to an
    // allocation.
    if (!rec.HasArray(nOffset, nCount, nItem))
        return false;
    pPoints->resize(nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        const std::size_t at = nOffset + i * nItem;
        (*pPoints)[i] = bShort ? POINT{rec.Read<SHORT>(at), rec.Read<SHORT>(at + 2)} : POINT{rec.I32(at), rec.I32(at + 4)};
    }
    return true;
}

// Relies on the 16-bit types being numbered without gaps from PolyBezier16 to PolyPolygon16.
bool IsShortPoly(DWORD nType) { return nType >= emr::PolyBezier16 && nType <= emr::PolyPolygon16; }

}  // namespace emfplaydraw

bool CEmfPlayer::PlayShapeRecord(const CEmfRecord& rec)
{
    const DWORD nType = rec.Type();
    // Bytes of parameters by shape: a point for LineTo, a point and colour for SetPixelV, a box
    // for Rectangle and Ellipse, a box and corner size for RoundRect, and a box with two points
    // for the arc family.
    const std::size_t nNeeded = nType == emr::LineTo ? 8 : nType == emr::SetPixelV ? 12
                              : nType == emr::RoundRect ? 24 : nType == emr::Rectangle || nType == emr::Ellipse ? 16 : 32;
    if (!rec.Has(8, nNeeded))
        return false;
    // All eight values are read for every shape. Those past the record's end come back as 0 and
    // the shorter shapes do not use them.
    LONG v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = rec.I32(8 + 4 * std::size_t(i));
    switch (nType) {
    case emr::LineTo: ::LineTo(m_hDC, v[0], v[1]); break;
    case emr::SetPixelV: ::SetPixelV(m_hDC, v[0], v[1], COLORREF(v[2])); break;
    case emr::Rectangle: ::Rectangle(m_hDC, v[0], v[1], v[2], v[3]); break;
    case emr::Ellipse: ::Ellipse(m_hDC, v[0], v[1], v[2], v[3]); break;
    case emr::RoundRect: ::RoundRect(m_hDC, v[0], v[1], v[2], v[3], v[4], v[5]); break;
    case emr::Arc: ::Arc(m_hDC, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    case emr::ArcTo: ::ArcTo(m_hDC, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    case emr::Pie: ::Pie(m_hDC, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    case emr::Chord: ::Chord(m_hDC, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    }
    return true;
}

bool CEmfPlayer::PlayPolyRecord(const CEmfRecord& rec)
{
    const DWORD nType = rec.Type();
    const bool bShort = emfplaydraw::IsShortPoly(nType);
    // The 16-bit types follow the same order as the 32-bit ones: Polyline16 is two past
    // PolyBezier16, as Polyline is two past PolyBezier. One switch can therefore serve both.
    const DWORD nBase = bShort ? nType - emr::PolyBezier16 + emr::PolyBezier : nType;
    std::vector<POINT> arrPoints;
    if (nBase == emr::PolyPolyline || nBase == emr::PolyPolygon) {
        // bounds, polygon count, point count, the counts, then the points
        if (!rec.Has(24, 8))
            return false;
        const DWORD nPolys = rec.U32(24), nPoints = rec.U32(28);
        // Bounds nPolys by the record's size before the vector of counts is allocated.
        if (!rec.HasArray(32, nPolys, 4))
            return false;
        std::vector<DWORD> arrCounts(nPolys);
        for (DWORD i = 0; i < nPolys; ++i)
            arrCounts[i] = rec.U32(32 + 4 * std::size_t(i));
        // GDI reads as many points as the counts add up to, so the sum must not exceed nPoints. It
        // is taken in 64 bits because two counts of 0x80000000 would add up to 0 in 32.
        const std::uint64_t nSum = std::accumulate(arrCounts.begin(), arrCounts.end(), std::uint64_t(0));
        // The points start right after the counts: with three polygons, at 32 + 12 = 44.
        if (nSum > nPoints || !emfplaydraw::ReadPoints(rec, 32 + 4 * std::size_t(nPolys), nPoints, bShort, &arrPoints))
            return false;
        if (nBase == emr::PolyPolyline) {
            ::PolyPolyline(m_hDC, arrPoints.data(), arrCounts.data(), nPolys);
        } else {
            // PolyPolygon takes its counts as INT where PolyPolyline takes DWORD, hence the copy.
            std::vector<INT> arrIntCounts(arrCounts.begin(), arrCounts.end());
            ::PolyPolygon(m_hDC, arrPoints.data(), arrIntCounts.data(), int(nPolys));
        }
        return true;
    }
    // The bounds at offset 8 are not used; the count is at 24 and the points follow from 28.
    if (!rec.Has(24, 4) || !emfplaydraw::ReadPoints(rec, 28, rec.U32(24), bShort, &arrPoints))
        return false;
    const DWORD nCount = DWORD(arrPoints.size());
    switch (nBase) {
    case emr::PolyBezier: ::PolyBezier(m_hDC, arrPoints.data(), nCount); break;
    case emr::Polygon: ::Polygon(m_hDC, arrPoints.data(), int(nCount)); break;
    case emr::Polyline: ::Polyline(m_hDC, arrPoints.data(), int(nCount)); break;
    case emr::PolyBezierTo: ::PolyBezierTo(m_hDC, arrPoints.data(), nCount); break;
    case emr::PolylineTo: ::PolylineTo(m_hDC, arrPoints.data(), nCount); break;
    }
    return true;
}

// The path lives in the DC. Between BeginPath and EndPath the calls made by the shape and polyline
// handlers add to it, so the player needs no path mode of its own.
bool CEmfPlayer::PlayPathRecord(const CEmfRecord& rec)
{
    switch (rec.Type()) {
    case emr::BeginPath: ::BeginPath(m_hDC); break;
    case emr::EndPath: ::EndPath(m_hDC); break;
    case emr::CloseFigure: ::CloseFigure(m_hDC); break;
    case emr::FillPath: ::FillPath(m_hDC); break;
    case emr::StrokeAndFillPath: ::StrokeAndFillPath(m_hDC); break;
    case emr::StrokePath: ::StrokePath(m_hDC); break;
    case emr::FlattenPath: ::FlattenPath(m_hDC); break;
    case emr::WidenPath: ::WidenPath(m_hDC); break;
    case emr::AbortPath: ::AbortPath(m_hDC); break;
    case emr::SelectClipPath:
        if (!rec.Has(8, 4))
            return false;
        ::SelectClipPath(m_hDC, int(rec.I32(8)));
        break;
    }
    return true;
}

bool CEmfPlayer::PlayClipRecord(const CEmfRecord& rec)
{
    switch (rec.Type()) {
    case emr::IntersectClipRect:
    case emr::ExcludeClipRect: {
        if (!rec.Has(8, 16))
            return false;
        // These stay in logical units, as GDI applies the current mapping to the rectangle itself.
        const LONG l = rec.I32(8), t = rec.I32(12), r = rec.I32(16), b = rec.I32(20);
        if (rec.Type() == emr::IntersectClipRect)
            ::IntersectClipRect(m_hDC, l, t, r, b);
        else
            ::ExcludeClipRect(m_hDC, l, t, r, b);
        return true;
    }
    case emr::OffsetClipRgn: {
        if (!rec.Has(8, 8))
            return false;
        // The offset is in logical units; the clip lives in device pixels.
        POINT pts[2] = {{0, 0}, {rec.I32(8), rec.I32(12)}};
        // Subtracting the mapped origin leaves the scaled distance alone: with scale 2 and origin
        // 10, an offset of 5 maps to 20 - 10 = 10.
        LPtoDP(m_hDC, pts, 2);
        ::OffsetClipRgn(m_hDC, pts[1].x - pts[0].x, pts[1].y - pts[0].y);
        return true;
    }
    default:
        return PlayExtSelectClipRgn(rec);
    }
}

// The region comes in reference device pixels. A copy replaces the metafile's clip, never the
// clip the DC had before playing, which every region is kept inside.
bool CEmfPlayer::PlayExtSelectClipRgn(const CEmfRecord& rec)
{
    if (!rec.Has(8, 8))
        return false;
    const DWORD nRgnBytes = rec.U32(8);
    const int nMode = int(rec.I32(12));
    if (!rec.Has(16, nRgnBytes))
        return false;
    // No region data means "no clip" to the metafile. A copy then goes back to the clip the DC had
    // before playing, and other modes change nothing.
    if (nRgnBytes == 0) {
        if (nMode == RGN_COPY)
            ::SelectClipRgn(m_hDC, m_hInitialClip);
        return true;
    }
    if (nRgnBytes < sizeof(RGNDATAHEADER))
        return false;
    // The rectangle count is the third DWORD of the RGNDATAHEADER, which starts at offset 16.
    const DWORD nRects = rec.U32(16 + 8);
    // Dividing avoids an overflowing product: 64 bytes less the 32-byte header leave room for at
    // most 2 rectangles.
    if (nRects > (nRgnBytes - sizeof(RGNDATAHEADER)) / sizeof(RECT))
        return false;
    HRGN hRgn = CreateRectRgn(0, 0, 0, 0);
    for (DWORD i = 0; i < nRects; ++i) {
        const std::size_t at = 16 + sizeof(RGNDATAHEADER) + i * sizeof(RECT);
        const LONG l = DeviceX(rec.I32(at)), t = DeviceY(rec.I32(at + 4));
        const LONG r = DeviceX(rec.I32(at + 8)), b = DeviceY(rec.I32(at + 12));
        // A mirrored target swaps the edges: at a scale of -1, 10 to 20 becomes -10 to -20. The
        // edges are sorted again before the region is made.
        HRGN hPart = CreateRectRgn(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
        CombineRgn(hRgn, hRgn, hPart, RGN_OR);
        ::DeleteObject(hPart);
    }
    // A copy replaces the DC's clip outright, so it is first cut to the caller's clip. A null
    // handle means the caller had none.
    if (nMode == RGN_COPY && m_hInitialClip)
        CombineRgn(hRgn, hRgn, m_hInitialClip, RGN_AND);
    ::ExtSelectClipRgn(m_hDC, hRgn, nMode);
    ::DeleteObject(hRgn);
    return true;
}

// ---- Object records (pens, brushes, fonts and the object table), text and bitmaps ----

namespace emfplayobjects {

// Keeps the size arithmetic small: 65536 pixels at 32 bits by 65536 rows is 2^34 bytes, well
// within 64 bits.
constexpr LONG kMaxDibSide = 1 << 16;

// The packed DIB a bitmap record carries, copied to aligned memory once its header, colour
// table and pixels are known to lie inside the record.
struct CheckedDib {
    // DWORD elements give the four-byte alignment that offsets inside a record do not promise. The
    // pointer from Info() lasts only as long as this vector is unchanged.
    std::vector<DWORD> arrInfo;
    std::vector<DWORD> arrBits;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(arrInfo.data()); }
};

bool CopyDib(const CEmfRecord& rec, DWORD nInfoAt, DWORD nInfoBytes, DWORD nBitsAt, DWORD nBitsBytes, UINT nUsage,
             CheckedDib* pDib)
{
    // Both ranges are checked against the record first, so the copies at the end can use plain
    // memcpy.
    if (nInfoBytes < sizeof(BITMAPINFOHEADER) || !rec.Has(nInfoAt, nInfoBytes) || !rec.Has(nBitsAt, nBitsBytes))
        return false;
    const auto h = rec.Read<BITMAPINFOHEADER>(nInfoAt);
    const WORD nBpp = h.biBitCount;
    const bool bKnownDepth = nBpp == 1 || nBpp == 4 || nBpp == 8 || nBpp == 16 || nBpp == 24 || nBpp == 32;
    // A negative height is valid and marks a bitmap stored from the top row down.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > nInfoBytes || !bKnownDepth || h.biWidth <= 0 ||
        h.biWidth > kMaxDibSide || h.biHeight == 0 || h.biHeight > kMaxDibSide || h.biHeight < -kMaxDibSide)
        return false;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return false;
    // A biClrUsed of 0 means a full table for palette depths, 256 entries at 8 bits, and no table
    // for deeper bitmaps.
    const std::uint64_t nColors = h.biClrUsed ? h.biClrUsed : (nBpp <= 8 ? 1u << nBpp : 0);
    if (nBpp <= 8 && nColors > (1u << nBpp))
        return false;
    // The three colour masks, 12 bytes, follow only a plain BITMAPINFOHEADER; larger headers
    // contain them. Palette-index entries take 2 bytes each, RGB entries 4.
    const std::uint64_t nTable = (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0) +
                                 nColors * (nUsage == DIB_PAL_COLORS ? 2 : 4);
    // Rows are padded to whole DWORDs: 5 pixels at 24 bits are 120 bits, which round up to 4
    // DWORDs or 16 bytes.
    const std::uint64_t nStride = (std::uint64_t(h.biWidth) * nBpp + 31) / 32 * 4;
    const std::uint64_t nHeight = std::uint64_t(h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight);
    if (h.biSize + nTable > nInfoBytes || nStride * nHeight > nBitsBytes)
        return false;
    // Never smaller than a BITMAPINFO, so that Info() does not point at a shorter buffer, and
    // rounded up to whole DWORDs.
    pDib->arrInfo.assign((std::max<std::size_t>(nInfoBytes, sizeof(BITMAPINFO)) + 3) / 4, 0);
    std::memcpy(pDib->arrInfo.data(), rec.Data() + nInfoAt, nInfoBytes);
    // The stride is a multiple of 4, so the division is exact. Bytes beyond the last row are not
    // copied.
    pDib->arrBits.assign(std::size_t(nStride * nHeight / 4), 0);
    std::memcpy(pDib->arrBits.data(), rec.Data() + nBitsAt, std::size_t(nStride * nHeight));
    return true;
}

// Brushes a metafile may name by value; pattern brushes need a bitmap and draw as solid colour.
UINT PlainBrushStyle(UINT nStyle) { return nStyle == BS_NULL || nStyle == BS_HATCHED ? nStyle : BS_SOLID; }

// Compressed bitmaps (run-length, JPEG, PNG) are not drawn; the record is skipped, not refused.
bool IsCompressedDib(const CEmfRecord& rec, DWORD nInfoAt, DWORD nInfoBytes)
{
    // A header that does not fit gives false here, which leaves the refusal to CopyDib.
    if (nInfoBytes < sizeof(BITMAPINFOHEADER) || !rec.Has(nInfoAt, sizeof(BITMAPINFOHEADER)))
        return false;
    const DWORD nCompression = rec.Read<BITMAPINFOHEADER>(nInfoAt).biCompression;
    return nCompression != BI_RGB && nCompression != BI_BITFIELDS;
}

}  // namespace emfplayobjects

HGDIOBJ CEmfPlayer::ObjectAt(DWORD nIndex) const
{
    // The flag is the top bit: 0x80000005 names stock object 5, the null brush. Other values index
    // the player's own table, and one out of range gives null.
    if (nIndex & ENHMETA_STOCK_OBJECT)
        return GetStockObject(int(nIndex & ~ENHMETA_STOCK_OBJECT));
    return nIndex < m_arrObjects.size() ? m_arrObjects[nIndex] : nullptr;
}

// Takes ownership of hObject: it is deleted at once if the index cannot hold it, and otherwise by
// a later record or the destructor.
bool CEmfPlayer::StoreObject(DWORD nIndex, HGDIOBJ hObject)
{
    // Entry 0 stands for the metafile itself and is never an object.
    if (nIndex == 0 || nIndex >= m_arrObjects.size()) {
        if (hObject)
            ::DeleteObject(hObject);
        return true;
    }
    DeleteObjectAt(nIndex);
    // A null from a failed creation is stored too; selecting that index later then does nothing.
    m_arrObjects[nIndex] = hObject;
    return true;
}

void CEmfPlayer::DeleteObjectAt(DWORD nIndex)
{
    // An index with the stock flag is far beyond the table, so stock objects are never deleted
    // here.
    if (nIndex == 0 || nIndex >= m_arrObjects.size() || !m_arrObjects[nIndex])
        return;
    ::DeleteObject(m_arrObjects[nIndex]);
    // Clearing the entry keeps the destructor from deleting the same handle again.
    m_arrObjects[nIndex] = nullptr;
}

bool CEmfPlayer::PlayObjectRecord(const CEmfRecord& rec)
{
    if (!rec.Has(8, 4))
        return false;
    const DWORD nIndex = rec.U32(8);
    switch (rec.Type()) {
    case emr::SelectObject:
        // Selecting an empty or unknown index keeps the current object.
        if (HGDIOBJ hObject = ObjectAt(nIndex))
            ::SelectObject(m_hDC, hObject);
        return true;
    case emr::DeleteObject:
        DeleteObjectAt(nIndex);
        return true;
    case emr::CreatePen:
        if (!rec.Has(8, 20))
            return false;
        // A pen's width is a point in the record; only its x at 16 is used, and the colour follows
        // at 24.
        return StoreObject(nIndex, ::CreatePen(rec.I32(12), rec.I32(16), COLORREF(rec.U32(24))));
    case emr::CreateBrushIndirect: {
        if (!rec.Has(8, 16))
            return false;
        const LOGBRUSH lb{emfplayobjects::PlainBrushStyle(rec.U32(12)), COLORREF(rec.U32(16)), rec.U32(20)};
        return StoreObject(nIndex, ::CreateBrushIndirect(&lb));
    }
    case emr::ExtCreatePen: {
        if (!rec.Has(8, 44))
            return false;
        const DWORD nEntries = rec.U32(48);
        std::vector<DWORD> arrStyle;
        // Dash lengths that overrun the record are dropped, and the pen is then created with no
        // style array.
        if (nEntries && rec.HasArray(52, nEntries, 4))
            for (DWORD i = 0; i < nEntries; ++i)
                arrStyle.push_back(rec.U32(52 + 4 * std::size_t(i)));
        const LOGBRUSH lb{emfplayobjects::PlainBrushStyle(rec.U32(36)), COLORREF(rec.U32(40)), rec.U32(44)};
        return StoreObject(nIndex, ::ExtCreatePen(rec.U32(28), rec.U32(32), &lb, DWORD(arrStyle.size()),
                                                  arrStyle.empty() ? nullptr : arrStyle.data()));
    }
    case emr::ExtCreateFontIndirectW: {
        if (!rec.Has(12, sizeof(LOGFONTW)))
            return false;
        auto lf = rec.Read<LOGFONTW>(12);
        // The file may fill all the characters of the face name, so the last one is forced to be
        // the terminator.
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        return StoreObject(nIndex, ::CreateFontIndirectW(&lf));
    }
    }
    return true;
}

// The text record: bounds, graphics mode and scales, then the reference point, the character
// count, the string's offset, the options, the opaque rectangle and the advances' offset.
bool CEmfPlayer::PlayTextRecord(const CEmfRecord& rec)
{
    if (!rec.Has(36, 40))
        return false;
    const POINT pt{rec.I32(36), rec.I32(40)};
    const DWORD nChars = rec.U32(44), nStringAt = rec.U32(48), nOptions = rec.U32(52), nDxAt = rec.U32(72);
    const RECT rc{rec.I32(56), rec.I32(60), rec.I32(64), rec.I32(68)};
    // The string's offset counts from the start of the record, as does that of the advances.
    if (nChars && !rec.HasArray(nStringAt, nChars, 2))
        return false;
    std::vector<WCHAR> arrText(nChars);
    if (nChars)
        std::memcpy(arrText.data(), rec.Data() + nStringAt, std::size_t(nChars) * 2);
    // Advances that do not fit the record are left out; the text then takes the font's own.
    const std::size_t nDxCount = std::size_t(nChars) * ((nOptions & ETO_PDY) ? 2 : 1);
    std::vector<INT> arrDx;
    if (nDxAt && nChars && rec.HasArray(nDxAt, nDxCount, 4)) {
        arrDx.resize(nDxCount);
        std::memcpy(arrDx.data(), rec.Data() + nDxAt, nDxCount * 4);
    }
    // The rectangle is passed on only when an option that uses it is set.
    const bool bRect = (nOptions & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    // Letters beyond any target leave only their opaque rectangle.
    if (!emflimits::IsDrawableText(m_hDC, arrText.data(), nChars, arrDx, (nOptions & ETO_PDY) != 0)) {
        ::ExtTextOutW(m_hDC, pt.x, pt.y, UINT(nOptions), bRect ? &rc : nullptr, nullptr, 0, nullptr);
        return true;
    }
    ::ExtTextOutW(m_hDC, pt.x, pt.y, UINT(nOptions), bRect ? &rc : nullptr, arrText.data(), UINT(nChars),
                  arrDx.empty() ? nullptr : arrDx.data());
    return true;
}

// Destination, source and sizes, then the DIB's offsets, the colour usage and the raster operation.
bool CEmfPlayer::PlayStretchDIBits(const CEmfRecord& rec)
{
    // The destination's size stands at 72, after the raster operation and away from its position
    // at 24; the source's position and size lie between, at 32 and 40.
    if (!rec.Has(24, 56))
        return false;
    emfplayobjects::CheckedDib dib;
    const UINT nUsage = rec.U32(64);
    // Must come before CopyDib, which refuses compressed bitmaps and would end playback.
    if (emfplayobjects::IsCompressedDib(rec, rec.U32(48), rec.U32(52)))
        return true;
    if (!emfplayobjects::CopyDib(rec, rec.U32(48), rec.U32(52), rec.U32(56), rec.U32(60), nUsage, &dib))
        return false;
    ::StretchDIBits(m_hDC, rec.I32(24), rec.I32(28), rec.I32(72), rec.I32(76), rec.I32(32), rec.I32(36), rec.I32(40),
                    rec.I32(44), dib.arrBits.data(), dib.Info(), nUsage, rec.U32(68));
    return true;
}

// A blit without a source bitmap is a pattern fill with the selected brush.
bool CEmfPlayer::PlayBitBlt(const CEmfRecord& rec)
{
    if (!rec.Has(24, 76))
        return false;
    // The record has no separate source size, so cx and cy serve as both source and destination
    // size and the blit does not stretch in logical units.
    const LONG x = rec.I32(24), y = rec.I32(28), cx = rec.I32(32), cy = rec.I32(36);
    const DWORD nRop = rec.U32(40), nInfoBytes = rec.U32(88);
    // The size of the bitmap header decides whether there is a source; its offset is not
    // consulted.
    if (nInfoBytes == 0) {
        ::PatBlt(m_hDC, x, y, cx, cy, nRop);
        return true;
    }
    emfplayobjects::CheckedDib dib;
    const UINT nUsage = rec.U32(80);
    if (emfplayobjects::IsCompressedDib(rec, rec.U32(84), nInfoBytes))
        return true;
    if (!emfplayobjects::CopyDib(rec, rec.U32(84), nInfoBytes, rec.U32(92), rec.U32(96), nUsage, &dib))
        return false;
    ::StretchDIBits(m_hDC, x, y, cx, cy, rec.I32(44), rec.I32(48), cx, cy, dib.arrBits.data(), dib.Info(), nUsage, nRop);
    return true;
}
