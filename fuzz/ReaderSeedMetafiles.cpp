// The metafile seeds: an enhanced metafile and a Windows metafile, built record by record.

#include <initializer_list>
#include <string>

#include "fuzz/ReaderSeedBytes.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/EnhMetaFileRecords.h"
#include "platform/gdi/FontTypes.h"

namespace reader_seeds {

namespace {

constexpr DWORD kSrcCopy = 0x00CC0020;
constexpr DWORD kPatCopy = 0x00F00021;
constexpr LONG kAnisotropic = 8;

// Builds records one at a time: Begin notes where the record starts and leaves its size zero,
// values go straight to m_out, and End pads, patches the size with the padding included, and
// counts the record. Only one start offset is kept, so Begin and End pairs must not nest.
class CEmfWriter {
public:
    void Begin(DWORD nType)
    {
        m_nStart = m_out.Size();
        m_out.U32(nType);
        m_out.U32(0);
    }
    void End()
    {
        m_out.PadTo(4);
        m_out.Patch32(m_nStart + 4, DWORD(m_out.Size() - m_nStart));
        ++m_nRecords;
    }
    void Record(DWORD nType, std::initializer_list<LONG> values)
    {
        Begin(nType);
        for (LONG n : values)
            m_out.I32(n);
        End();
    }
    void Bounds() { for (int i = 0; i < 4; ++i) m_out.I32(i < 2 ? 0 : 99); }
    CByteWriter m_out;
    DWORD m_nRecords = 0;

private:
    size_t m_nStart = 0;
};

// Writes 108 bytes, with the total size at offset 48 and the record count at 52, where
// MakeEnhMetaFile patches them. Adding or moving a field ahead of these means changing both
// offsets there.
void PutHeader(CEmfWriter& w)
{
    w.Begin(EMR_HEADER);
    w.Bounds();
    for (LONG n : {0, 0, 2645, 2645})  // the frame, 100 pixels at 96 dpi in 0.01 mm
        w.m_out.I32(n);
    w.m_out.U32(ENHMETA_SIGNATURE);
    w.m_out.U32(0x10000);
    w.m_out.U32(0);  // bytes, patched
    w.m_out.U32(0);  // records, patched
    // Handle 0 is reserved, so objects 1 to 4 need a count of 5.
    w.m_out.U16(5);  // handles
    w.m_out.U16(0);
    for (int i = 0; i < 3; ++i)
        w.m_out.U32(0);
    for (LONG n : {1024, 768, 271, 203, 0, 0, 0, 270933, 203200})
        w.m_out.I32(n);
    w.End();
}

void PutFont(CEmfWriter& w, DWORD nIndex)
{
    w.Begin(emr::ExtCreateFontIndirectW);
    w.m_out.U32(nIndex);
    w.m_out.I32(-14);
    for (int i = 0; i < 3; ++i)
        w.m_out.I32(0);
    w.m_out.I32(700);
    for (int i = 0; i < 8; ++i)
        w.m_out.U8(i == 3 ? 1 : 0);
    const std::u16string strFace = u"Sans";
    for (int i = 0; i < LF_FACESIZE; ++i)
        w.m_out.U16(i < int(strFace.size()) ? strFace[i] : 0);
    w.End();
}

void PutText(CEmfWriter& w)
{
    const std::u16string strText = u"Hi 课件";
    w.Begin(emr::ExtTextOutW);
    w.Bounds();
    w.m_out.U32(1);  // compatible graphics mode
    w.m_out.F32(1.0f);
    w.m_out.F32(1.0f);
    // Offsets count from the record's start. The fixed part ends at 76, and five UTF-16 units with
    // a terminator take 12 bytes, so the spacing array begins at 88. A text with an even number of
    // units would leave that array off its four-byte alignment.
    for (LONG n : {20, 60, LONG(strText.size()), 76, 4 /*opaque*/, 18, 50, 90, 80, LONG(76 + 2 * strText.size() + 2)})
        w.m_out.I32(n);
    for (char16_t c : strText)
        w.m_out.U16(c);
    w.m_out.U16(0);
    for (size_t i = 0; i < strText.size(); ++i)
        w.m_out.I32(9);
    w.End();
}

void PutDibRecords(CEmfWriter& w)
{
    // Four by three pixels of 24 bits, stretched to twice their size.
    w.Begin(emr::StretchDIBits);
    w.Bounds();
    // The fixed part is 80 bytes, so the 40-byte bitmap header sits at 80 and the pixels at 120.
    // Four 24-bit pixels fill 12 bytes exactly, hence 36 bytes for three rows.
    for (LONG n : {30, 30, 0, 0, 4, 3, 80, 40, 120, 36, 0, LONG(kSrcCopy), 8, 6})
        w.m_out.I32(n);
    for (LONG n : {40, 4, 3})
        w.m_out.I32(n);
    w.m_out.U16(1);
    w.m_out.U16(24);
    for (int i = 0; i < 6; ++i)
        w.m_out.U32(0);
    for (int i = 0; i < 36; ++i)
        w.m_out.U8(i * 7);
    w.End();
    // A pattern fill, then a blit of two by two pixels of 8 bits through a colour table of two.
    w.Begin(emr::BitBlt);
    w.Bounds();
    for (LONG n : {5, 5, 10, 4, LONG(kPatCopy), 0, 0})
        w.m_out.I32(n);
    for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        w.m_out.F32(f);
    // The source offsets and sizes stay zero, since a pattern fill needs only the selected brush.
    for (LONG n : {0, 0, 0, 0, 0, 0})
        w.m_out.I32(n);
    w.End();
    w.Begin(emr::BitBlt);
    w.Bounds();
    for (LONG n : {50, 5, 2, 2, LONG(kSrcCopy), 0, 0})
        w.m_out.I32(n);
    for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        w.m_out.F32(f);
    // The fixed part is 100 bytes. The bitmap header and two colours take 48, so the pixels start
    // at 148, as two rows of 2 bytes padded to 4.
    for (LONG n : {0xFFFFFF, 0, 100, 48, 148, 8})
        w.m_out.I32(n);
    for (LONG n : {40, 2, -2})
        w.m_out.I32(n);
    w.m_out.U16(1);
    w.m_out.U16(8);
    for (LONG n : {0, 0, 0, 0, 2, 0})
        w.m_out.I32(n);
    for (DWORD c : {0x00FF0000u, 0x000000FFu})
        w.m_out.U32(c);
    for (BYTE b : {0, 1, 0, 0, 1, 0, 0, 0})
        w.m_out.U8(b);
    w.End();
}

void PutClipAndPath(CEmfWriter& w)
{
    // Saving first lets the RestoreDC below drop both the transform and the clip, so neither
    // affects the region and ellipse after it.
    w.Record(emr::SaveDC, {});
    w.Begin(emr::SetWorldTransform);
    for (float f : {1.5f, 0.0f, 0.0f, 0.75f, 4.0f, -2.0f})
        w.m_out.F32(f);
    w.End();
    w.Record(emr::IntersectClipRect, {0, 0, 150, 150});
    w.Record(emr::BeginPath, {});
    w.Record(emr::MoveToEx, {10, 100});
    w.Record(emr::LineTo, {60, 180});
    w.Record(emr::LineTo, {110, 100});
    w.Record(emr::CloseFigure, {});
    w.Record(emr::EndPath, {});
    w.Record(emr::FillPath, {0, 0, 99, 99});
    w.Record(emr::RestoreDC, {-1});
    // A region of two rectangles, in reference pixels.
    w.Begin(emr::ExtSelectClipRgn);
    // The region data is a 32-byte header and two rectangles of 16 bytes, so 64 bytes; the
    // header's bounds enclose both rectangles.
    w.m_out.U32(32 + 2 * 16);
    w.m_out.U32(5);  // copy
    for (LONG n : {32, 1, 2, 32, 0, 0, 90, 90, 0, 0, 50, 40, 40, 40, 90, 90})
        w.m_out.I32(n);
    w.End();
    w.Record(emr::Ellipse, {0, 0, 190, 190});
    // Copying with no region data removes the clip, so it does not cut the bitmaps that
    // PutDibRecords draws next.
    w.Record(emr::ExtSelectClipRgn, {0, 5});
}

}  // namespace

Bytes MakeEnhMetaFile()
{
    CEmfWriter w;
    PutHeader(w);
    // The mode comes first because the extents take effect only in a scalable mode. Going from 200
    // to 100 halves coordinates, so the rectangle from (10, 10) to (120, 90) spans (5, 5) to (60,
    // 45).
    w.Record(emr::SetMapMode, {kAnisotropic});
    w.Record(emr::SetWindowExtEx, {200, 200});
    w.Record(emr::SetViewportExtEx, {100, 100});
    w.Record(emr::CreatePen, {1, 0, 3, 0, 0x0000FF});
    w.Record(emr::CreateBrushIndirect, {2, 2 /*hatched*/, 0x00FF00, 3});
    w.Record(emr::SelectObject, {1});
    w.Record(emr::SelectObject, {2});
    w.Record(emr::Rectangle, {10, 10, 120, 90});
    w.Record(emr::RoundRect, {20, 20, 180, 150, 30, 20});
    w.Record(emr::Pie, {30, 30, 160, 160, 160, 90, 90, 160});
    w.Record(emr::SetPixelV, {5, 5, 0x123456});
    w.Begin(emr::Polygon16);
    w.Bounds();
    w.m_out.U32(4);
    for (int n : {10, 10, 190, 20, 150, 190, 20, 120})
        w.m_out.I16(n);
    w.End();
    w.Begin(emr::PolyPolyline);
    w.Bounds();
    w.m_out.U32(2);
    w.m_out.U32(5);
    w.m_out.U32(2);
    w.m_out.U32(3);
    for (LONG n : {0, 199, 199, 0, 5, 5, 100, 30, 195, 5})
        w.m_out.I32(n);
    w.End();
    w.Begin(emr::ExtCreatePen);
    for (LONG n : {3, 0, 0, 0, 0, 0x10000 | 1 /*geometric dash*/, 5, 0, 0xFF00FF, 0, 2, 6, 3})
        w.m_out.I32(n);
    w.End();
    w.Record(emr::SelectObject, {3});
    w.Record(emr::Arc, {40, 40, 170, 170, 170, 100, 40, 100});
    PutFont(w, 4);
    w.Record(emr::SelectObject, {4});
    w.Record(emr::SetTextColor, {0x202080});
    w.Record(emr::SetBkMode, {1});
    PutText(w);
    PutClipAndPath(w);
    PutDibRecords(w);
    // Pen 3 has replaced pen 1 by now, so the deleted object is no longer selected.
    w.Record(emr::DeleteObject, {1});
    w.Record(emr::SelectObject, {LONG(ENHMETA_STOCK_OBJECT | 5)});
    w.Record(emr::Eof, {0, 16, 20});
    // Patched after Eof so that both totals include that last record.
    w.m_out.Patch32(48, DWORD(w.m_out.Size()));
    w.m_out.Patch32(52, w.m_nRecords);
    return std::move(w.m_out.Data());
}

namespace {

// Record sizes count 16-bit words, including the 3 words of size and function number. Parameters
// mostly run in reverse of the drawing call's order, so y comes before x.
class CWmfWriter {
public:
    void Record(WORD nFunction, std::initializer_list<int> words)
    {
        m_out.U32(DWORD(3 + words.size()));
        m_out.U16(nFunction);
        for (int n : words)
            m_out.I16(n);
    }
    void RecordBytes(WORD nFunction, std::initializer_list<int> words, const Bytes& tail)
    {
        // An odd tail is rounded up to a whole word, and the size counts the zero added below: 5
        // bytes become 3 words.
        const size_t nTail = (tail.size() + 1) / 2;
        m_out.U32(DWORD(3 + words.size() + nTail));
        m_out.U16(nFunction);
        for (int n : words)
            m_out.I16(n);
        m_out.Append(tail);
        if (tail.size() % 2)
            m_out.U8(0);
    }
    CByteWriter m_out;
};

Bytes TinyDib()
{
    CByteWriter dib;
    for (LONG n : {40, 3, 2})
        dib.I32(n);
    dib.U16(1);
    dib.U16(24);
    for (int i = 0; i < 6; ++i)
        dib.U32(0);
    for (int i = 0; i < 24; ++i)
        dib.U8(200 - 8 * i);
    return std::move(dib.Data());
}

}  // namespace

Bytes MakeWinMetaFile(bool bPlaceable)
{
    CWmfWriter w;
    // The header: type, size in words, version, file size (patched), objects, largest record.
    for (int n : {1, 9, 0x300, 0, 0, 4, 0, 0, 0})
        w.m_out.U16(unsigned(n));
    w.Record(0x020B, {-5, -10});  // window origin y, x
    w.Record(0x020C, {120, 160}); // window extent y, x
    // Objects take the lowest free slot as they are created: pen 0, brush 1 and later the font 2.
    // The select records depend on this order.
    w.Record(0x02FA, {0, 2, 0, 0x00FF, 0});  // pen
    w.Record(0x02FC, {0, 0x4080, 0, 0});    // solid brush
    w.Record(0x012D, {0});
    w.Record(0x012D, {1});
    w.Record(0x041B, {100, 150, 5, 8});  // rectangle bottom, right, top, left
    w.Record(0x0418, {90, 120, 20, 30});
    w.Record(0x0324, {3, 10, 10, 140, 30, 60, 110});
    w.Record(0x0538, {2, 3, 3, 0, 0, 50, 0, 0, 50, 100, 100, 150, 100, 100, 150});
    w.Record(0x001E, {});
    w.Record(0x0416, {80, 80, 0, 0});  // intersect clip
    w.Record(0x0817, {100, 100, 10, 10, 100, 55, 10, 55});
    w.Record(0x0127, {-1});
    Bytes font(18, 0);
    // The height -12 is stored as F4 FF, and bytes 8 and 9 hold the weight 0x0190, or 400. The
    // name fills 32 bytes after the 18 fixed ones.
    font[0] = BYTE(-12 & 0xFF);
    font[1] = 0xFF;
    font[8] = 0x90;
    font[9] = 0x01;
    for (char c : std::string("Sans"))
        font.push_back(BYTE(c));
    font.resize(18 + 32, 0);
    w.RecordBytes(0x02FB, {}, font);
    w.Record(0x012D, {2});
    w.RecordBytes(0x0521, {5}, Bytes{'H', 'e', 'l', 'l', 'o', 0, 40, 0, 20, 0});
    w.RecordBytes(0x0A32, {70, 10, 4, 4, 8, 60, 90, 80}, Bytes{'W', 'o', 'r', 'd'});
    w.RecordBytes(0x0F43, {0x0020, 0x00CC, 0, 2, 3, 0, 0, 20, 30, 50, 60}, TinyDib());
    w.Record(0x01F0, {0});
    w.Record(0x0000, {});
    // The size is in words and is stored as two halves, low first. It is taken before the
    // placeable header is put in front, so it leaves that header out.
    w.m_out.Patch16(6, unsigned((w.m_out.Size() / 2) & 0xFFFF));
    w.m_out.Patch16(8, unsigned((w.m_out.Size() / 2) >> 16));
    if (!bPlaceable)
        return std::move(w.m_out.Data());
    CByteWriter placeable;
    placeable.U32(PLACEABLE_META_KEY);
    // The box matches the window set above: left -10 plus width 160 gives 150, and top -5 plus
    // height 120 gives 115.
    for (int n : {0, -10, -5, 150, 115, 96, 0, 0})
        placeable.I16(n);
    unsigned nChecksum = 0;
    // XORs the ten words written so far, so it must come after every other field of this header
    // and before the metafile is appended.
    for (size_t i = 0; i < 20; i += 2)
        nChecksum ^= unsigned(placeable.Data()[i] | placeable.Data()[i + 1] << 8);
    placeable.U16(nChecksum);
    placeable.Append(w.m_out.Data());
    return std::move(placeable.Data());
}

}  // namespace reader_seeds
