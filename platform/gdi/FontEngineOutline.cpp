// GetGlyphOutline: glyph metrics, bitmaps at the interface's grey levels and contour records.

#include <algorithm>
#include <cstring>


#include "platform/gdi/FontEngineImpl.h"

namespace fontoutline_detail {

// Splits a 16.16 number into a signed whole part and an unsigned fraction. 96 (1.5 pixels) becomes
// value 1, fract 0x8000; -32 (-0.5) becomes value -1, fract 0x8000.
FIXED ToFixed(FT_Pos v26)
{
    const std::int32_t n = static_cast<std::int32_t>(v26 * 1024);  // 26.6 -> 16.16
    return FIXED{static_cast<WORD>(n & 0xFFFF), static_cast<SHORT>(n >> 16)};
}

FT_Fixed FromFixed(const FIXED& f) { return (static_cast<FT_Fixed>(f.value) << 16) | f.fract; }

POINTFX ToPointFx(const FT_Vector* v) { return POINTFX{ToFixed(v->x), ToFixed(v->y)}; }

// Integer division truncates towards zero, so negative values are handled apart to round down: -1
// gives -1, not 0. CeilPx mirrors this, so 65 gives 2.
int FloorPx(FT_Pos v) { return static_cast<int>(v >= 0 ? v / 64 : -((-v + 63) / 64)); }
int CeilPx(FT_Pos v) { return -FloorPx(-v); }

// Builds TTPOLYGONHEADER / TTPOLYCURVE records.
struct PolygonWriter {
    std::vector<BYTE> bytes;
    bool bBezier = false;
    // Open records are remembered as offsets, because growing the byte vector can move its
    // storage. SIZE_MAX means that none is open.
    size_t nHeaderAt = SIZE_MAX;
    size_t nCurveAt = SIZE_MAX;
    WORD nCurveType = 0;
    FT_Vector last{};

    template <typename T> void Put(const T& value)
    {
        const size_t n = bytes.size();
        bytes.resize(n + sizeof(T));
        std::memcpy(bytes.data() + n, &value, sizeof(T));
    }
    // Patches the contour's total size, header included, into its header. It does nothing when no
    // contour is open, so Begin can call it before the first one.
    void EndContour()
    {
        if (nHeaderAt == SIZE_MAX)
            return;
        const DWORD cb = static_cast<DWORD>(bytes.size() - nHeaderAt);
        std::memcpy(bytes.data() + nHeaderAt, &cb, sizeof(cb));
        nHeaderAt = SIZE_MAX;
        nCurveAt = SIZE_MAX;
    }
    // The size field is written as 0 here and filled in by EndContour once the length is known.
    void Begin(const FT_Vector* to)
    {
        EndContour();
        nHeaderAt = bytes.size();
        Put(TTPOLYGONHEADER{0, TT_POLYGON_TYPE, ToPointFx(to)});
        last = *to;
    }
    // Appends a point to the open record, or starts one when asked or when the type changes.
    // Consecutive lines therefore share a record, while each curve callback starts its own.
    void AddPoint(WORD nType, const FT_Vector& v, bool bNewRecord)
    {
        if (bNewRecord || nCurveAt == SIZE_MAX || nCurveType != nType) {
            nCurveAt = bytes.size();
            nCurveType = nType;
            Put(nType);
            Put(WORD{0});
        }
        // The point count sits right after the two-byte type. It is copied out and back because
        // the byte buffer promises no alignment.
        WORD cpfx = 0;
        std::memcpy(&cpfx, bytes.data() + nCurveAt + 2, sizeof(cpfx));
        ++cpfx;
        std::memcpy(bytes.data() + nCurveAt + 2, &cpfx, sizeof(cpfx));
        Put(ToPointFx(&v));
    }
};

int WriterMoveTo(const FT_Vector* to, void* user)
{
    static_cast<PolygonWriter*>(user)->Begin(to);
    return 0;
}

int WriterLineTo(const FT_Vector* to, void* user)
{
    auto* w = static_cast<PolygonWriter*>(user);
    w->AddPoint(TT_PRIM_LINE, *to, false);
    w->last = *to;
    return 0;
}

int WriterConicTo(const FT_Vector* c, const FT_Vector* to, void* user)
{
    auto* w = static_cast<PolygonWriter*>(user);
    if (w->bBezier) {
        const FT_Vector p0 = w->last;
        // Raises the quadratic curve to a cubic by moving each end two thirds of the way to the
        // control point. From (0,0) through (30,60) to (60,0), the new control points are (20,40)
        // and (40,40).
        const FT_Vector c1{p0.x + 2 * (c->x - p0.x) / 3, p0.y + 2 * (c->y - p0.y) / 3};
        const FT_Vector c2{to->x + 2 * (c->x - to->x) / 3, to->y + 2 * (c->y - to->y) / 3};
        w->AddPoint(TT_PRIM_CSPLINE, c1, true);
        w->AddPoint(TT_PRIM_CSPLINE, c2, false);
        w->AddPoint(TT_PRIM_CSPLINE, *to, false);
    } else {
        w->AddPoint(TT_PRIM_QSPLINE, *c, true);
        w->AddPoint(TT_PRIM_QSPLINE, *to, false);
    }
    w->last = *to;
    return 0;
}

int WriterCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* w = static_cast<PolygonWriter*>(user);
    w->AddPoint(TT_PRIM_CSPLINE, *c1, true);
    w->AddPoint(TT_PRIM_CSPLINE, *c2, false);
    w->AddPoint(TT_PRIM_CSPLINE, *to, false);
    w->last = *to;
    return 0;
}

// A null or zero-sized buffer asks for the needed size. A buffer that is too small gets GDI_ERROR
// and nothing is written.
DWORD CopyOut(const std::vector<BYTE>& bytes, DWORD cbBuffer, void* pvBuffer)
{
    const DWORD nSize = static_cast<DWORD>(bytes.size());
    if (!pvBuffer || cbBuffer == 0)
        return nSize;
    if (cbBuffer < nSize)
        return GDI_ERROR;
    std::memcpy(pvBuffer, bytes.data(), nSize);
    return nSize;
}

}  // namespace fontoutline_detail

// Finds the glyph, or passes the call on to the font that supplies it, then fills the metrics and
// returns contours or a bitmap. This font's mutex is taken before the face's mutex.
DWORD CRealizedFont::GetGlyphOutlineW(UINT uChar, UINT uFormat, GLYPHMETRICS* pgm, DWORD cbBuffer, void* pvBuffer,
                                      const MAT2* pmat2) const
{
    using namespace fontoutline_detail;
    const UINT nFormat = uFormat & ~(GGO_GLYPH_INDEX | GGO_UNHINTED);
    if (!pgm || nFormat > GGO_GRAY8_BITMAP)
        return GDI_ERROR;
    std::unique_lock<std::mutex> lock(m_pImpl->mutex);
    const Impl& impl = *m_pImpl;
    UINT nGlyph = uChar;
    if (!(uFormat & GGO_GLYPH_INDEX)) {
        const GlyphEntry& entry = impl.Entry(uChar);
        if (entry.nSource > 0) {
            // Sources count from 1 because 0 means this font, so source 1 is link index 0.
            const CRealizedFont* pLink = impl.Link(entry.nSource - 1u);
            // These values are copied while the lock is held, since the entry belongs to a cache
            // that the mutex guards.
            const UINT nMapped = entry.nMapped;
            const int nShiftY = entry.nShiftY;
            lock.unlock();
            if (!pLink)
                return GDI_ERROR;
            const DWORD nResult = pLink->GetGlyphOutlineW(nMapped, uFormat, pgm, cbBuffer, pvBuffer, pmat2);
            // The origin is measured upwards from the baseline.
            if (nResult != GDI_ERROR)
                pgm->gmptGlyphOrigin.y -= nShiftY;
            return nResult;
        }
        nGlyph = entry.nGlyph;
    }
    if (!impl.face.pFace || !impl.size)
        return GDI_ERROR;

    FT_Matrix matrix = impl.glyphMatrix;
    if (pmat2) {
        // FT_Matrix lists xx, xy, yx, yy, so eM21 comes before eM12. The product applies the
        // caller's matrix after the font's own slant and rotation.
        FT_Matrix extra{FromFixed(pmat2->eM11), FromFixed(pmat2->eM21), FromFixed(pmat2->eM12), FromFixed(pmat2->eM22)};
        FT_Matrix_Multiply(&extra, &matrix);
    }
    // The glyph slot belongs to the face, which several fonts can share, so this lock is held
    // until the result has been copied out.
    std::lock_guard<std::mutex> faceLock(impl.face.pFace->GetMutex());
    const bool bMono = nFormat == GGO_BITMAP;
    if (!impl.LoadScaledGlyph(nGlyph, bMono, &matrix))
        return GDI_ERROR;
    FT_GlyphSlot slot = impl.face.pFace->GetFace()->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return GDI_ERROR;

    // The extra bold width is added before the transform, so it turns with the text. A rotated
    // glyph then gets a vertical increment as well.
    FT_Vector advance{slot->advance.x + impl.metrics.nBoldExtraAdvance * 64, 0};
    FT_Vector_Transform(&advance, &matrix);
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const bool bEmpty = slot->outline.n_points == 0;
    *pgm = GLYPHMETRICS{};
    // The box grows outwards to whole pixels: 26.6 edges of -10 and 100 become -1 and 2, a width
    // of 3. An empty glyph still reports a 1 by 1 box.
    pgm->gmBlackBoxX = bEmpty ? 1u : static_cast<UINT>(std::max(1, CeilPx(box.xMax) - FloorPx(box.xMin)));
    pgm->gmBlackBoxY = bEmpty ? 1u : static_cast<UINT>(std::max(1, CeilPx(box.yMax) - FloorPx(box.yMin)));
    pgm->gmptGlyphOrigin = bEmpty ? POINT{0, 0} : POINT{FloorPx(box.xMin), CeilPx(box.yMax)};
    pgm->gmCellIncX = static_cast<SHORT>((advance.x + 32) >> 6);
    pgm->gmCellIncY = static_cast<SHORT>((advance.y + 32) >> 6);
    if (nFormat == GGO_METRICS)
        return 1;

    if (nFormat == GGO_NATIVE || nFormat == GGO_BEZIER) {
        PolygonWriter writer;
        writer.bBezier = nFormat == GGO_BEZIER;
        FT_Outline_Funcs funcs{};
        funcs.move_to = WriterMoveTo;
        funcs.line_to = WriterLineTo;
        funcs.conic_to = WriterConicTo;
        funcs.cubic_to = WriterCubicTo;
        if (FT_Outline_Decompose(&slot->outline, &funcs, &writer) != 0)
            return GDI_ERROR;
        // No further Begin follows the last contour, so its size would stay 0 without this call.
        writer.EndContour();
        return CopyOut(writer.bytes, cbBuffer, pvBuffer);
    }

    if (bEmpty)
        return 0;
    // Rendering turns the slot from an outline into a bitmap, so the advance and box had to be
    // read before it.
    if (FT_Render_Glyph(slot, bMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return GDI_ERROR;
    const FT_Bitmap& bitmap = slot->bitmap;
    const UINT nWidth = bitmap.width, nHeight = bitmap.rows;
    // The rendered size and position replace the estimate from the control box, so the metrics
    // match the bytes returned.
    pgm->gmBlackBoxX = std::max(1u, nWidth);
    pgm->gmBlackBoxY = std::max(1u, nHeight);
    pgm->gmptGlyphOrigin = POINT{slot->bitmap_left, slot->bitmap_top};
    // Rows are padded to four bytes: 33 mono pixels take 8 bytes, and 5 grey pixels also take 8.
    const size_t nPitch = bMono ? ((nWidth + 31) / 32) * 4 : (nWidth + 3) & ~3u;
    std::vector<BYTE> bytes(nPitch * nHeight, 0);
    // The number is the highest grey value, not the count of shades: GGO_GRAY8_BITMAP runs from 0
    // to 64.
    const int nLevels = nFormat == GGO_GRAY2_BITMAP ? 4 : nFormat == GGO_GRAY4_BITMAP ? 16 : 64;
    for (UINT y = 0; y < nHeight; ++y) {
        const unsigned char* pRow = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        BYTE* pOut = bytes.data() + y * nPitch;
        if (bMono) {
            std::memcpy(pOut, pRow, (nWidth + 7) / 8);
            continue;
        }
        // Scales coverage 0..255 to 0..nLevels. With 64 levels, 255 gives 64 and 128 gives 32.
        for (UINT x = 0; x < nWidth; ++x)
            pOut[x] = static_cast<BYTE>((pRow[x] * nLevels + 127) / 255);
    }
    return CopyOut(bytes, cbBuffer, pvBuffer);
}
