/*
 * Builds metafiles byte by byte in memory, loads them and plays them onto test surfaces, then
 * checks pixels against hand-computed positions or against the same drawing made directly.
 * CEmfWriter writes the enhanced format: its constructor makes the header, records are appended in
 * playing order, and Finish closes the data and completes the header. A second builder makes the
 * older Windows format, which is converted on loading. Most pictures use a 40-pixel reference
 * device, so a 40 by 40 target plays one to one and larger targets show the scaling. Other tests
 * damage good bytes or write bad records to see what is refused at loading and what stops the
 * playing.
 */
#include "platform/gdi/EnhMetaFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace enhmetafiletest {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Surface pixels are 0xRRGGBB while a COLORREF is 0xBBGGRR: RGB(255, 0, 0) is 0x0000FF but shows
// up as 0xFF0000. The COLORREF constants go into records and drawing calls, these into pixel
// checks.
constexpr DWORD kRedPixel = 0xFF0000;
constexpr DWORD kBluePixel = 0x0000FF;

// Writes a metafile record by record, then fixes the header's counts.
class CEmfWriter {
public:
    // A reference device of nPixels square pixels, one millimetre each; the frame covers it.
    explicit CEmfWriter(LONG nPixels, WORD nHandles = 4)
    {
        // The header is itself the first record, 108 bytes in all. The order of the fields fixes
        // the offsets used elsewhere: signature at 40, total bytes at 48, record count at 52,
        // device pixels at 72 and millimetres at 80.
        Begin(1);
        // Bounds are inclusive, hence the - 1, while the frame below is a size: 40 pixels of one
        // millimetre make 4000 units of 0.01 mm.
        Rect(0, 0, nPixels - 1, nPixels - 1);       // bounds
        Rect(0, 0, nPixels * 100, nPixels * 100);   // frame, 0.01 mm
        Put(0x464D4520);                            // signature
        Put(0x10000);                               // version
        Put(0);                                     // bytes (fixed in Finish)
        Put(0);                                     // records (fixed in Finish)
        // The low half is the handle count and the high half is reserved. Entry 0 stands for the
        // metafile itself, so the default of 4 leaves entries 1 to 3 for objects.
        Put(DWORD(nHandles));                       // handles, reserved
        Put(0); Put(0); Put(0);                     // description, palette
        Put(nPixels); Put(nPixels);                 // device pixels
        Put(nPixels); Put(nPixels);                 // device millimetres
        Put(0); Put(0); Put(0);                     // pixel format, OpenGL
        Put(nPixels * 1000); Put(nPixels * 1000);   // micrometres
        End();
    }
    void Begin(DWORD nType)
    {
        // Remembers where the record starts so that End can fill in its size. There is one such
        // position, so records cannot be nested and each Begin needs its End before the next.
        m_nStart = m_arr.size();
        Put(nType);
        Put(0);
    }
    // Everything is appended four bytes at a time, which keeps each record a multiple of four
    // bytes long, as the format requires.
    void Put(LONG n)
    {
        // Kept as an index and not a pointer, because the resize may move the buffer.
        const std::size_t at = m_arr.size();
        m_arr.resize(at + 4);
        std::memcpy(m_arr.data() + at, &n, 4);
    }
    void Put(DWORD n) { Put(LONG(n)); }
    void Rect(LONG l, LONG t, LONG r, LONG b) { Put(l); Put(t); Put(r); Put(b); }
    void End()
    {
        // The size counts the type and size fields too: a record with one value is 12 bytes.
        const DWORD nSize = DWORD(m_arr.size() - m_nStart);
        std::memcpy(m_arr.data() + m_nStart + 4, &nSize, 4);
        ++m_nRecords;
    }
    void Record(DWORD nType, const std::vector<LONG>& values)
    {
        Begin(nType);
        for (LONG n : values)
            Put(n);
        End();
    }
    // To be called once, after the last record: it appends the end record, so a second call would
    // add another one.
    std::vector<BYTE> Finish()
    {
        Record(14, {0, 0, 16});  // end of file
        // Taken after the end record is appended, so the total and the record count in the header
        // include it.
        const DWORD nBytes = DWORD(m_arr.size());
        std::memcpy(m_arr.data() + 48, &nBytes, 4);
        std::memcpy(m_arr.data() + 52, &m_nRecords, 4);
        return m_arr;
    }
    std::vector<BYTE> m_arr;

private:
    std::size_t m_nStart = 0;
    DWORD m_nRecords = 0;
};

// A red one-pixel pen, a blue brush, a rectangle and a horizontal line.
void WriteRectangleAndLine(CEmfWriter& w)
{
    // An object record names the table entry it fills, and a later select record refers to that
    // entry. The create must therefore come before its select, and the entry must be below the
    // header's handle count.
    w.Record(38, {1, PS_SOLID, 1, 0, LONG(kRed)});  // CreatePen into entry 1
    w.Record(37, {1});                              // SelectObject
    w.Record(39, {2, BS_SOLID, LONG(kBlue), 0});    // CreateBrushIndirect into entry 2
    w.Record(37, {2});
    w.Record(43, {5, 5, 20, 20});                   // Rectangle
    w.Record(27, {25, 30});                         // MoveToEx
    w.Record(54, {35, 30});                         // LineTo
}

std::vector<BYTE> RectangleAndLine()
{
    CEmfWriter w(40);
    WriteRectangleAndLine(w);
    return w.Finish();
}

// The same drawing made directly, for pixel comparison.
void DrawRectangleAndLine(HDC hDC)
{
    HPEN hPen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH hBrush = CreateSolidBrush(kBlue);
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = SelectObject(hDC, hBrush);
    Rectangle(hDC, 5, 5, 20, 20);
    MoveToEx(hDC, 25, 30, nullptr);
    LineTo(hDC, 35, 30);
    SelectObject(hDC, hOldPen);
    SelectObject(hDC, hOldBrush);
    DeleteObject(hPen);
    DeleteObject(hBrush);
}

// Gives null when the bits are refused; otherwise the caller has to delete the handle.
HENHMETAFILE Load(const std::vector<BYTE>& arr) { return SetEnhMetaFileBits(UINT(arr.size()), arr.data()); }

}  // namespace enhmetafiletest

TEST(EnhMetaFile, HeaderAndBitsComeBackAsWritten)
{
    const std::vector<BYTE> arr = enhmetafiletest::RectangleAndLine();
    HENHMETAFILE hEmf = enhmetafiletest::Load(arr);
    ASSERT_NE(hEmf, nullptr);
    ENHMETAHEADER header{};
    // A null buffer asks for the size: 27 four-byte fields, 108 bytes.
    EXPECT_EQ(GetEnhMetaFileHeader(hEmf, 0, nullptr), 108u);
    EXPECT_EQ(GetEnhMetaFileHeader(hEmf, sizeof(header), &header), sizeof(header));
    EXPECT_EQ(header.dSignature, ENHMETA_SIGNATURE);
    EXPECT_EQ(header.rclFrame.right, 4000);
    EXPECT_EQ(header.nBytes, arr.size());
    // The header, the seven records of WriteRectangleAndLine and the end record.
    EXPECT_EQ(header.nRecords, 9u);
    EXPECT_EQ(header.szlDevice.cx, 40);

    std::vector<BYTE> bits(GetEnhMetaFileBits(hEmf, 0, nullptr));
    EXPECT_EQ(bits.size(), arr.size());
    // A buffer one byte too small yields 0 instead of a partial count.
    EXPECT_EQ(GetEnhMetaFileBits(hEmf, UINT(bits.size()) - 1, bits.data()), 0u);
    EXPECT_EQ(GetEnhMetaFileBits(hEmf, UINT(bits.size()), bits.data()), arr.size());
    EXPECT_EQ(bits, arr);

    HENHMETAFILE hCopy = CopyEnhMetaFile(hEmf, nullptr);
    ASSERT_NE(hCopy, nullptr);
    EXPECT_TRUE(DeleteEnhMetaFile(hEmf));
    // The second delete must report failure, so a handle that is already gone has to be recognised
    // as such.
    EXPECT_FALSE(DeleteEnhMetaFile(hEmf));
    // The copy is queried after its source was deleted, so it must not depend on the source's
    // data.
    EXPECT_EQ(GetEnhMetaFileBits(hCopy, 0, nullptr), arr.size());
    EXPECT_TRUE(DeleteEnhMetaFile(hCopy));
}

TEST(EnhMetaFile, FileRoundTripThroughCopy)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::filesystem::path folder = std::filesystem::path(pszRoot ? pszRoot : "/tmp") / "emf-test";
    std::filesystem::create_directories(folder);
    const std::string strPath = (folder / "picture.emf").string();
    // Removes what an earlier run may have left, so the read below can only find the file written
    // now.
    std::filesystem::remove(strPath);

    HENHMETAFILE hEmf = enhmetafiletest::Load(enhmetafiletest::RectangleAndLine());
    const CString strFile = Utf8ToUtf16(strPath.c_str());
    // Given a file name, the copy is written there as well as returned, and the returned handle
    // needs its own delete.
    HENHMETAFILE hWritten = CopyEnhMetaFile(hEmf, strFile);
    ASSERT_NE(hWritten, nullptr);
    HENHMETAFILE hRead = GetEnhMetaFile(strFile);
    ASSERT_NE(hRead, nullptr);
    EXPECT_EQ(GetEnhMetaFileBits(hRead, 0, nullptr), GetEnhMetaFileBits(hEmf, 0, nullptr));
    EXPECT_EQ(GetEnhMetaFile(Utf8ToUtf16((folder / "missing.emf").string().c_str())), nullptr);
    for (HENHMETAFILE h : {hEmf, hWritten, hRead})
        DeleteEnhMetaFile(h);
}

TEST(EnhMetaFile, PlaysLikeTheDirectDrawing)
{
    HENHMETAFILE hEmf = enhmetafiletest::Load(enhmetafiletest::RectangleAndLine());
    CTestSurface played(40, 40), direct(40, 40);
    // The frame is 40 mm on a device of one pixel per millimetre, so this target gives a scale of
    // exactly 1.
    const RECT rc{0, 0, 40, 40};
    EXPECT_TRUE(PlayEnhMetaFile(played.DC(), hEmf, &rc));
    enhmetafiletest::DrawRectangleAndLine(direct.DC());
    EXPECT_EQ(played.Picture(), direct.Picture());
    EXPECT_EQ(played.Snapshot(), direct.Snapshot());
    EXPECT_EQ(played.At(10, 10), enhmetafiletest::kBluePixel);
    EXPECT_EQ(played.At(5, 5), enhmetafiletest::kRedPixel);
    // LineTo leaves out its end point: the line from 25 to 35 colours x = 25 to 34, and 35 stays
    // white.
    EXPECT_EQ(played.At(34, 30), enhmetafiletest::kRedPixel);
    EXPECT_EQ(played.At(35, 30), kPixelWhite);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, FrameMapsOntoTheTargetRectangle)
{
    HENHMETAFILE hEmf = enhmetafiletest::Load(enhmetafiletest::RectangleAndLine());
    CTestSurface surface(100, 100);
    // Twice the size, placed at (10, 10); the DC's own state survives the playing.
    const RECT rc{10, 10, 90, 90};
    // An unusual colour, so that a playback that reset the DC to its defaults would be noticed.
    // The map mode and the selected pen are compared for the same reason.
    SetBkColor(surface.DC(), RGB(1, 2, 3));
    HGDIOBJ hPenBefore = GetCurrentObject(surface.DC(), OBJ_PEN);
    EXPECT_TRUE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
    EXPECT_EQ(GetMapMode(surface.DC()), MM_TEXT);
    EXPECT_EQ(GetBkColor(surface.DC()), RGB(1, 2, 3));
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), hPenBefore);

    EXPECT_EQ(surface.At(19, 19), kPixelWhite);                        // outside the rectangle
    EXPECT_EQ(surface.At(20, 20), enhmetafiletest::kRedPixel);         // its corner at 2 * 5 + 10
    EXPECT_EQ(surface.At(35, 35), enhmetafiletest::kBluePixel);        // inside
    EXPECT_EQ(surface.At(49, 35), enhmetafiletest::kRedPixel);         // right edge ends at 2 * 20 + 10
    EXPECT_EQ(surface.At(50, 35), kPixelWhite);
    // The line's x range doubles too: 2 * 25 + 10 = 60 to 2 * 35 + 10 = 80, and 65 lies inside it.
    EXPECT_EQ(surface.At(65, 70), enhmetafiletest::kRedPixel);         // the line at y = 2 * 30 + 10
    EXPECT_EQ(surface.At(75, 75), kPixelWhite);
    // The outline stays one pixel wide at double size: 49 is the border and 48 is already fill.
    EXPECT_EQ(surface.At(48, 48), enhmetafiletest::kBluePixel);
    EXPECT_EQ(surface.At(49, 49), enhmetafiletest::kRedPixel);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, MapModeAndWindowOfTheMetafileApply)
{
    // The metafile draws in logical units of a tenth of a pixel with its origin at (100, 100).
    enhmetafiletest::CEmfWriter w(40);
    w.Record(17, {MM_ANISOTROPIC});
    // 400 logical units over 40 viewport units make ten units per pixel. With the origin at 100,
    // the rectangle's 150 becomes (150 - 100) / 10 = 5 and its 251 becomes 15.
    w.Record(9, {400, 400});     // window extent
    w.Record(11, {40, 40});      // viewport extent
    w.Record(10, {100, 100});    // window origin
    w.Record(33, {});            // SaveDC
    // Moves the origin away inside the saved state. If RestoreDC did not bring it back, 150 would
    // land at pixel 15 and (5, 5) would stay white.
    w.Record(10, {0, 0});
    w.Record(34, {-1});          // RestoreDC brings the origin back
    w.Record(39, {1, BS_SOLID, LONG(enhmetafiletest::kBlue), 0});
    w.Record(37, {1});
    // The flag in the high bit marks a stock object, which needs no create record and no table
    // entry.
    w.Record(37, {LONG(ENHMETA_STOCK_OBJECT | NULL_PEN)});
    w.Record(43, {150, 150, 251, 251});
    HENHMETAFILE hEmf = enhmetafiletest::Load(w.Finish());
    CTestSurface surface(40, 40);
    const RECT rc{0, 0, 40, 40};
    EXPECT_TRUE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
    EXPECT_EQ(surface.At(5, 5), enhmetafiletest::kBluePixel);
    EXPECT_EQ(surface.At(4, 4), kPixelWhite);
    // Without a pen the rectangle loses its last row and column.
    EXPECT_EQ(surface.At(13, 13), enhmetafiletest::kBluePixel);
    // The right edge at 15 is exclusive, which leaves 14 as the last pixel; without a pen that one
    // goes too, so the fill ends at 13.
    EXPECT_EQ(surface.At(14, 14), kPixelWhite);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, StretchDIBitsDrawsItsBitmap)
{
    // A 2 x 2 bottom-up 32-bit DIB stretched over 4 x 4 pixels at (8, 8).
    enhmetafiletest::CEmfWriter w(40);
    w.Begin(81);
    w.Rect(8, 8, 11, 11);
    // In order: destination x and y, source x and y, source width and height. The destination size
    // comes only later in the record.
    for (LONG n : {8, 8, 0, 0, 2, 2})
        w.Put(n);
    // Offsets count from the start of the record. The fixed part is 80 bytes, the 40-byte bitmap
    // header follows, and so the bits begin at 120. Adding a field before them would shift both
    // offsets.
    w.Put(80);                    // header offset
    w.Put(40);                    // header bytes
    w.Put(120);                   // bits offset
    w.Put(16);                    // bits bytes
    w.Put(DIB_RGB_COLORS);
    w.Put(LONG(SRCCOPY));
    w.Put(4); w.Put(4);           // destination size
    // 0x200001 packs two 16-bit fields: 1 plane in the low half and 0x20 = 32 bits per pixel in
    // the high half.
    for (LONG n : {40, 2, 2, 0x200001, 0, 16, 0, 0, 0, 0})
        w.Put(n);                 // BITMAPINFOHEADER: planes 1, 32 bits
    for (DWORD px : {0x00FF00u, 0x00FF00u, 0xFF0000u, 0xFF0000u})
        w.Put(px);                // bottom row green, top row red
    w.End();
    HENHMETAFILE hEmf = enhmetafiletest::Load(w.Finish());
    CTestSurface surface(40, 40);
    const RECT rc{0, 0, 40, 40};
    EXPECT_TRUE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
    EXPECT_EQ(surface.At(8, 8), 0xFF0000u);
    EXPECT_EQ(surface.At(11, 9), 0xFF0000u);
    EXPECT_EQ(surface.At(8, 11), 0x00FF00u);
    EXPECT_EQ(surface.At(12, 11), kPixelWhite);
    // Each source pixel covers 2 by 2, so the green bottom row fills 4 by 2 pixels at y = 10 and
    // 11.
    EXPECT_EQ(surface.Count(0x00FF00u), 8);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, ShortPointsAndTextPlay)
{
    // A 16-bit polyline and polygon, drawn as the direct calls draw them, and a line of text.
    enhmetafiletest::CEmfWriter w(40);
    w.Record(38, {1, PS_SOLID, 1, 0, LONG(enhmetafiletest::kRed)});
    w.Record(37, {1});
    // After the bounds and the count, each point is one value with y in the high half and x in the
    // low half: (30 << 16) | 12 is (12, 30).
    w.Record(87, {0, 0, 0, 0, 3, (2 << 16) | 2, (30 << 16) | 12, (2 << 16) | 30});  // Polyline16
    w.Record(86, {0, 0, 0, 0, 3, (20 << 16) | 20, (20 << 16) | 36, (36 << 16) | 36});  // Polygon16
    w.Begin(84);                                   // ExtTextOutW of "Hi" at (4, 24)
    w.Rect(0, 0, 0, 0);
    w.Put(GM_COMPATIBLE);
    w.Put(0); w.Put(0);                            // scales
    w.Put(4); w.Put(24);                           // reference point
    w.Put(2);                                      // characters
    // The fixed part of the record, up to and including the advances offset, is 76 bytes, so the
    // string follows it directly.
    w.Put(76);                                     // string offset
    w.Put(0);                                      // options
    w.Rect(0, 0, 0, 0);
    w.Put(0);                                      // no advances
    // Two UTF-16 units share one value, the first character in the low half because the data is
    // little-endian.
    w.Put(LONG(u'H' | (u'i' << 16)));
    w.End();
    HENHMETAFILE hEmf = enhmetafiletest::Load(w.Finish());
    CTestSurface played(40, 40), direct(40, 40);
    const RECT rc{0, 0, 40, 40};
    EXPECT_TRUE(PlayEnhMetaFile(played.DC(), hEmf, &rc));
    HPEN hPen = CreatePen(PS_SOLID, 1, enhmetafiletest::kRed);
    HGDIOBJ hOld = SelectObject(direct.DC(), hPen);
    const POINT line[] = {{2, 2}, {12, 30}, {30, 2}};
    const POINT triangle[] = {{20, 20}, {36, 20}, {36, 36}};
    Polyline(direct.DC(), line, 3);
    Polygon(direct.DC(), triangle, 3);
    SelectObject(direct.DC(), hOld);
    DeleteObject(hPen);
    int nTextPixels = 0, nDifferentOutsideText = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // The polyline crosses this area as well, but it is on both surfaces and so does not
            // count as a difference. The triangle starts at x = 20, outside it.
            const bool bTextArea = y >= 24 && y < 40 && x < 20;
            if (bTextArea && played.At(x, y) != direct.At(x, y))
                ++nTextPixels;
            else if (!bTextArea && played.At(x, y) != direct.At(x, y))
                ++nDifferentOutsideText;
        }
    EXPECT_EQ(nDifferentOutsideText, 0);
    // The exact letter shapes depend on the font, so the test asks only for a fair number of
    // changed pixels.
    EXPECT_GT(nTextPixels, 10);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, ClipRegionFollowsTheFrameAndStaysInsideTheDCsClip)
{
    // Region (0, 0)-(10, 10) in reference pixels, then a blue fill over the whole picture.
    enhmetafiletest::CEmfWriter w(40);
    // 48 bytes of region data: a 32-byte header, whose bounds are the first 0, 0, 10, 10, and one
    // 16-byte rectangle, the second.
    w.Record(75, {48, RGN_COPY, 32, RDH_RECTANGLES, 1, 16, 0, 0, 10, 10, 0, 0, 10, 10});
    w.Record(39, {1, BS_SOLID, LONG(enhmetafiletest::kBlue), 0});
    w.Record(37, {1});
    w.Record(37, {LONG(ENHMETA_STOCK_OBJECT | NULL_PEN)});
    // With a null pen the last row and column drop out, so 41 is needed to cover all 40 reference
    // pixels.
    w.Record(43, {0, 0, 41, 41});
    HENHMETAFILE hEmf = enhmetafiletest::Load(w.Finish());
    CTestSurface surface(80, 80);
    const RECT rc{0, 0, 80, 80};
    EXPECT_TRUE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
    // The target is twice the reference size, so the 10 by 10 region clips to 20 by 20 pixels.
    EXPECT_EQ(surface.Count(enhmetafiletest::kBluePixel), 20 * 20);
    EXPECT_EQ(surface.At(19, 19), enhmetafiletest::kBluePixel);

    // The DC's own clip bounds the metafile's region; afterwards the DC has its clip back.
    surface.Fill(kPixelWhite);
    IntersectClipRect(surface.DC(), 0, 0, 5, 80);
    EXPECT_TRUE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
    // The DC's clip ends at x = 5 and the region at y = 20, so only their overlap is filled.
    // RGN_COPY replaces the metafile's own clip, not the one the caller had set.
    EXPECT_EQ(surface.Count(enhmetafiletest::kBluePixel), 5 * 20);
    RECT rcClip{};
    GetClipBox(surface.DC(), &rcClip);
    EXPECT_EQ(rcClip.right, 5);
    EXPECT_EQ(rcClip.bottom, 80);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, EveryDamagedByteOrLengthFailsCleanly)
{
    // No damage to any single byte, and no cut at any length, may crash or read astray.
    const std::vector<BYTE> good = enhmetafiletest::RectangleAndLine();
    CTestSurface surface(40, 40);
    const RECT rc{0, 0, 40, 40};
    int nPlayed = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (BYTE value : {BYTE(0x00), BYTE(0xFF), BYTE(0x7F)}) {
            std::vector<BYTE> bad = good;
            bad[i] = value;
            // Both outcomes are allowed for a damaged byte: it may be refused here, or load and
            // then play fully or in part. The point is to get through every position.
            if (HENHMETAFILE hEmf = enhmetafiletest::Load(bad)) {
                nPlayed += PlayEnhMetaFile(surface.DC(), hEmf, &rc) ? 1 : 0;
                DeleteEnhMetaFile(hEmf);
            }
        }
    }
    // Guards the loop itself: if every damaged copy were refused, the player would not have been
    // exercised at all.
    EXPECT_GT(nPlayed, 0);
    // Starts at length 0 and stops one byte short of the full size. The header still states the
    // full length, so every shorter piece must be refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(enhmetafiletest::Load(std::vector<BYTE>(good.begin(), good.begin() + n)), nullptr) << n;
}

TEST(EnhMetaFile, BadHeadersAreRefused)
{
    const std::vector<BYTE> good = enhmetafiletest::RectangleAndLine();
    // One four-byte value written over the good header at nOffset; the offsets are those laid out
    // by CEmfWriter's constructor.
    struct Case {
        const char* pszWhat;
        std::size_t nOffset;
        DWORD nValue;
    };
    const Case cases[] = {
        {"record type", 0, 2},         {"signature", 40, 0x20464D45}, {"header size", 4, 20},
        {"header past the data", 4, 0x10000}, {"length past the data", 48, 0x10000},
        {"no device pixels", 72, 0},   {"no device millimetres", 84, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        std::memcpy(bad.data() + c.nOffset, &c.nValue, 4);
        EXPECT_EQ(enhmetafiletest::Load(bad), nullptr) << c.pszWhat;
    }
    // Cuts into the 20-byte end record, leaving 8 bytes of it.
    const std::vector<BYTE> truncated(good.begin(), good.begin() + good.size() - 12);
    EXPECT_EQ(enhmetafiletest::Load(truncated), nullptr);
    // Ends in the middle of the 108-byte header, after the signature and the counts.
    const std::vector<BYTE> headerOnly(good.begin(), good.begin() + 60);
    EXPECT_EQ(enhmetafiletest::Load(headerOnly), nullptr);
    EXPECT_EQ(SetEnhMetaFileBits(0, nullptr), nullptr);
}

TEST(EnhMetaFile, MalformedRecordsStopThePlayCleanly)
{
    // Each bad record follows the good drawing; what came before it stays drawn.
    struct Case {
        const char* pszWhat;
        DWORD nType;
        std::vector<LONG> values;
    };
    // Each record has a correct size of its own but contents that do not fit in it. The overflow
    // case has 0x7FFFFFFF points of 4 bytes, which wraps in 32 bits; the polypolygon announces 2
    // points in total but gives its only polygon 9. Such files load, because these contents matter
    // only when the record is played.
    const Case cases[] = {
        {"polygon count past the record", 3, {0, 0, 0, 0, 1000000, 1, 1}},
        {"polygon count that overflows", 86, {0, 0, 0, 0, LONG(0x7FFFFFFF), 1}},
        {"polypolygon counts past the points", 8, {0, 0, 0, 0, 1, 2, 9, 1, 1, 2, 2}},
        {"rectangle without its corners", 43, {1, 1}},
        {"text offset past the record", 84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 5, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0}},
        {"bitmap header past the record", 81, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4000, 40, 80, 4, 0, LONG(SRCCOPY), 1, 1}},
        {"clip region rectangles past the record", 75, {48, RGN_COPY, 32, 1, 1000, 16, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        enhmetafiletest::CEmfWriter w(40);
        enhmetafiletest::WriteRectangleAndLine(w);
        w.Record(c.nType, c.values);
        // Would paint (35, 5) blue with the brush still selected, so a white pixel there proves
        // that playing stopped at the bad record.
        w.Record(43, {30, 0, 39, 9});  // never reached
        HENHMETAFILE hEmf = enhmetafiletest::Load(w.Finish());
        ASSERT_NE(hEmf, nullptr) << c.pszWhat;
        CTestSurface surface(40, 40);
        const RECT rc{0, 0, 40, 40};
        EXPECT_FALSE(PlayEnhMetaFile(surface.DC(), hEmf, &rc)) << c.pszWhat;
        EXPECT_EQ(surface.At(10, 10), enhmetafiletest::kBluePixel) << c.pszWhat;
        EXPECT_EQ(surface.At(35, 5), kPixelWhite) << c.pszWhat;
        DeleteEnhMetaFile(hEmf);
    }

    // A record whose size runs past the end.
    enhmetafiletest::CEmfWriter w(40);
    enhmetafiletest::WriteRectangleAndLine(w);
    std::vector<BYTE> arr = w.Finish();
    const DWORD nHuge = 0xFFFFFFF0;
    // The end record is 20 bytes and the LineTo 16, so this reaches the start of the LineTo, and 4
    // more its size field. A size this large wraps when added to a 32-bit offset: 224 + 0xFFFFFFF0
    // gives 208, which would look like a valid position.
    std::memcpy(arr.data() + arr.size() - 20 - 16 + 4, &nHuge, 4);  // the LineTo before the end record
    HENHMETAFILE hEmf = enhmetafiletest::Load(arr);
    CTestSurface surface(40, 40);
    const RECT rc{0, 0, 40, 40};
    EXPECT_FALSE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
    EXPECT_EQ(surface.At(10, 10), enhmetafiletest::kBluePixel);
    EXPECT_EQ(surface.At(30, 30), kPixelWhite);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, UnknownRecordsAndBadHandlesAreSkipped)
{
    // Two handles leave entry 1 as the only one that objects can use.
    enhmetafiletest::CEmfWriter w(40, 2);
    w.Record(70, {8, 1, 2});                                  // a comment
    w.Record(39, {7, BS_SOLID, LONG(enhmetafiletest::kRed), 0});  // entry past the table
    w.Record(37, {7});
    // Entry 0 belongs to the metafile itself, so deleting it must be ignored like the select of
    // entry 7 before it. None of these may end the playing.
    w.Record(40, {0});
    w.Record(39, {1, BS_SOLID, LONG(enhmetafiletest::kBlue), 0});
    w.Record(37, {1});
    // The rectangle that follows must still come out blue, so deleting the entry must not take the
    // brush away from the DC.
    w.Record(40, {1});                                        // deleted while selected
    w.Record(43, {0, 0, 10, 10});
    HENHMETAFILE hEmf = enhmetafiletest::Load(w.Finish());
    CTestSurface surface(40, 40);
    const RECT rc{0, 0, 40, 40};
    EXPECT_TRUE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
    EXPECT_EQ(surface.At(5, 5), enhmetafiletest::kBluePixel);
    EXPECT_FALSE(PlayEnhMetaFile(surface.DC(), nullptr, &rc));
    EXPECT_FALSE(PlayEnhMetaFile(surface.DC(), hEmf, nullptr));
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFile, PlaceableHeader)
{
    // The box is 1440 by 720 units at 1440 units per inch, one inch by half an inch. In 0.01 mm
    // that is 2540 by 1270, the size checked below.
    PLACEABLEMETAHEADER source{PLACEABLE_META_KEY, 0, 0, 0, 1440, 720, 1440, 0, 0};
    BYTE bytes[sizeof(source)];
    std::memcpy(bytes, &source, sizeof(source));
    PLACEABLEMETAHEADER header{};
    ASSERT_TRUE(ReadPlaceableMetaHeader(bytes, sizeof(bytes), &header));
    EXPECT_EQ(header.right, 1440);
    EXPECT_EQ(header.wInch, 1440);
    const SIZE sz = GetPlaceableMetaSize(header);
    EXPECT_EQ(sz.cx, 2540);
    EXPECT_EQ(sz.cy, 1270);
    EXPECT_FALSE(ReadPlaceableMetaHeader(bytes, sizeof(bytes) - 1, &header));
    // Changes one bit of the key, which comes first in the header, and that alone must make the
    // read fail.
    bytes[0] ^= 1;
    EXPECT_FALSE(ReadPlaceableMetaHeader(bytes, sizeof(bytes), &header));
}

namespace enhmetafiletest {

// A Windows metafile of the rectangle and line, with or without its placeable header.
std::vector<BYTE> WinRectangleAndLine(bool bPlaceable)
{
    std::vector<BYTE> arr;
    const auto Word = [&](int n) { arr.push_back(BYTE(n & 0xFF)); arr.push_back(BYTE((n >> 8) & 0xFF)); };
    // A record starts with its size in 16-bit words, its own three header words included, and then
    // the function number. Parameters are stored last argument first: Rectangle is bottom, right,
    // top, left, and MoveTo is y before x.
    const auto Record = [&](int nFunction, std::initializer_list<int> params) {
        const int nWords = 3 + int(params.size());
        Word(nWords);
        Word(0);
        Word(nFunction);
        for (int n : params)
            Word(n);
    };
    if (bPlaceable) {
        Word(0xCDD7); Word(0x9AC6);       // key
        Word(0);                          // handle
        Word(0); Word(0); Word(40); Word(40);
        Word(96);                         // units per inch
        Word(0); Word(0); Word(0);        // reserved, checksum
    }
    // The nine-word file header: type, header size in words, version, total size as two words,
    // object count, largest record as two words, and one unused word. The total is filled in at
    // the end.
    for (int n : {1, 9, 0x300, 0, 0, 2, 0, 0, 0})
        Word(n);
    Record(0x020B, {0, 0});                                       // SetWindowOrg
    Record(0x020C, {40, 40});                                     // SetWindowExt
    // Create records name no entry here; each object takes the first free one, so the brush
    // becomes 0 and the pen 1, as the two selects expect. The colour is two words, low half first:
    // 0x0000, 0x00FF is 0x00FF0000, blue.
    Record(0x02FC, {BS_SOLID, 0x0000, 0x00FF, 0});                // brush, blue
    Record(0x012D, {0});
    Record(0x02FA, {PS_SOLID, 1, 0, 0x00FF, 0x0000});             // pen, red
    Record(0x012D, {1});
    Record(0x041B, {20, 20, 5, 5});                               // Rectangle
    Record(0x0214, {30, 25});                                     // MoveTo
    Record(0x0213, {30, 35});                                     // LineTo
    Record(0x0000, {});
    // The placeable header is 11 words, 22 bytes. The total leaves it out and counts words, not
    // bytes, and it is stored 6 bytes into the header proper.
    const std::size_t nHeaderAt = bPlaceable ? 22 : 0;
    const DWORD nWords = DWORD((arr.size() - nHeaderAt) / 2);
    std::memcpy(arr.data() + nHeaderAt + 6, &nWords, 4);
    return arr;
}

}  // namespace enhmetafiletest

TEST(WinMetaFile, PlaysLikeTheDirectDrawingWithAndWithoutPlaceableHeader)
{
    for (bool bPlaceable : {true, false}) {
        const std::vector<BYTE> arr = enhmetafiletest::WinRectangleAndLine(bPlaceable);
        HENHMETAFILE hEmf = SetWinMetaFileBits(UINT(arr.size()), arr.data(), nullptr, nullptr);
        ASSERT_NE(hEmf, nullptr) << bPlaceable;
        CTestSurface played(40, 40), direct(40, 40);
        const RECT rc{0, 0, 40, 40};
        EXPECT_TRUE(PlayEnhMetaFile(played.DC(), hEmf, &rc)) << bPlaceable;
        enhmetafiletest::DrawRectangleAndLine(direct.DC());
        EXPECT_EQ(played.Picture(), direct.Picture()) << bPlaceable;
        EXPECT_EQ(played.Snapshot(), direct.Snapshot()) << bPlaceable;

        CTestSurface doubled(80, 80);
        const RECT rcDoubled{0, 0, 80, 80};
        EXPECT_TRUE(PlayEnhMetaFile(doubled.DC(), hEmf, &rcDoubled));
        // At double size the rectangle's corner (5, 5) moves to (10, 10), and the line runs from x
        // = 50 to 70 at y = 60.
        EXPECT_EQ(doubled.At(10, 10), enhmetafiletest::kRedPixel);
        EXPECT_EQ(doubled.At(25, 25), enhmetafiletest::kBluePixel);
        EXPECT_EQ(doubled.At(60, 60), enhmetafiletest::kRedPixel);
        DeleteEnhMetaFile(hEmf);
    }
}

TEST(WinMetaFile, DamagedMetafilesAreRefused)
{
    const std::vector<BYTE> good = enhmetafiletest::WinRectangleAndLine(false);
    std::vector<BYTE> badType = good;
    badType[0] = 7;
    std::vector<BYTE> hugeRecord = good;
    // Byte 18 is where the first record begins, right after the nine-word header. Its low size
    // word becomes 0xFFFF.
    hugeRecord[18] = 0xFF;
    hugeRecord[19] = 0xFF;  // the first record claims more words than follow
    const std::vector<BYTE> cut(good.begin(), good.begin() + 60);
    std::vector<BYTE> shortRectangle = good;
    // Adds up the header and the six records before it to reach byte 84. The Rectangle record is 7
    // words long; 4 leaves room for only one of its parameters.
    shortRectangle[18 + 10 + 10 + 14 + 8 + 16 + 8] = 4;  // the Rectangle record without its corners
    const std::vector<BYTE>* damaged[] = {&badType, &hugeRecord, &cut, &shortRectangle};
    for (const std::vector<BYTE>* p : damaged)
        EXPECT_EQ(SetWinMetaFileBits(UINT(p->size()), p->data(), nullptr, nullptr), nullptr);
    // Ten bytes are fewer than the 18 of the file header.
    EXPECT_EQ(SetWinMetaFileBits(10, good.data(), nullptr, nullptr), nullptr);

    // Every single damaged byte either gives a metafile that plays or none; never a crash.
    CTestSurface surface(40, 40);
    const RECT rc{0, 0, 40, 40};
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<BYTE> bad = good;
        // An exclusive-or with a non-zero value changes every byte whatever it held, so no round
        // tests undamaged data.
        bad[i] ^= 0xA5;
        if (HENHMETAFILE hEmf = SetWinMetaFileBits(UINT(bad.size()), bad.data(), nullptr, nullptr)) {
            PlayEnhMetaFile(surface.DC(), hEmf, &rc);
            DeleteEnhMetaFile(hEmf);
        }
    }
}

namespace enhmetafiletest {

// 2^28 is far beyond any target here, yet twice the value still fits in a LONG, so the records
// themselves hold no overflowed numbers.
constexpr LONG kFarAway = 1 << 28;

// ExtCreateFontIndirectW into entry nIndex: a font of the height, underlined.
void PutUnderlinedFont(CEmfWriter& w, LONG nIndex, LONG nHeight)
{
    w.Begin(82);
    w.Put(nIndex);
    w.Put(nHeight);
    for (int i = 0; i < 3; ++i)
        w.Put(0);                                  // width, escapement, orientation
    w.Put(FW_NORMAL);
    // Italic, underline, strike-out and character set are one byte each in this value; shifting 1
    // by 8 bits sets the second, underline.
    w.Put(LONG(1) << 8);                           // not italic, underlined
    w.Put(0);
    // LF_FACESIZE counts UTF-16 units and each value holds two, hence the half.
    for (int i = 0; i < LF_FACESIZE / 2; ++i)      // no face name: the default face
        w.Put(0);
    w.End();
}

// ExtTextOutW of "Hi" at (4, 24), with the advances when there are any.
void PutText(CEmfWriter& w, const std::vector<LONG>& arrDx)
{
    w.Begin(84);
    w.Rect(0, 0, 0, 0);
    w.Put(GM_COMPATIBLE);
    w.Put(0); w.Put(0);
    w.Put(4); w.Put(24);
    w.Put(2);
    w.Put(76);
    w.Put(0);
    w.Rect(0, 0, 0, 0);
    // The advances follow the string, whose two characters take 4 bytes after offset 76. An offset
    // of 0 means there are none; otherwise arrDx needs one entry per character, so two.
    w.Put(arrDx.empty() ? 0 : 80);
    w.Put(LONG(u'H' | (u'i' << 16)));
    for (LONG n : arrDx)
        w.Put(n);
    w.End();
}

}  // namespace enhmetafiletest

TEST(EnhMetaFile, OutputReachingFarPastTheTargetStaysBounded)
{
    using enhmetafiletest::kFarAway;
    struct Case {
        const char* pszName;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*pWrite)(enhmetafiletest::CEmfWriter&);
        int nBluePixels;  // of the 40 by 40 target
    };
    static const Case kCases[] = {
        // A pattern fill fills the target exactly, however far its rectangle reaches.
        {"pattern fill", [](enhmetafiletest::CEmfWriter& w) {
             w.Record(39, {1, BS_SOLID, LONG(enhmetafiletest::kBlue), 0});
             w.Record(37, {1});
             w.Begin(76);
             w.Rect(0, 0, 0, 0);
             // Here the four values are x, y, width and height, not edges: the area runs from
             // -2^28 to 2^28 in both directions and covers the whole target.
             w.Rect(-kFarAway, -kFarAway, 2 * kFarAway, 2 * kFarAway);
             w.Put(0x00F00021);                    // PATCOPY
             for (int i = 0; i < 15; ++i)
                 w.Put(0);                         // no source bitmap
             w.End();
         }, 1600},
        // Letters taller than any target, and a run of advances longer than any, are left out.
        {"letters far too tall", [](enhmetafiletest::CEmfWriter& w) {
             enhmetafiletest::PutUnderlinedFont(w, 1, -kFarAway);
             w.Record(37, {1});
             enhmetafiletest::PutText(w, {});
         }, 0},
        {"advances far too long", [](enhmetafiletest::CEmfWriter& w) {
             // An ordinary height, so that the advances alone carry the text out of range.
             enhmetafiletest::PutUnderlinedFont(w, 1, -12);
             w.Record(37, {1});
             enhmetafiletest::PutText(w, {kFarAway, kFarAway});
         }, 0},
        // A wide dashed outline reaching far past the target draws what falls in the target.
        {"dashed outline far long", [](enhmetafiletest::CEmfWriter& w) {
             w.Record(95, {1, 0, 0, 0, 0, LONG(PS_GEOMETRIC | PS_DASH), 3, BS_SOLID, LONG(enhmetafiletest::kBlue), 0, 0});
             w.Record(37, {1});
             w.Record(37, {LONG(0x80000000u | NULL_BRUSH)});
             // After the bounds and the count of 2 come the points (10, 2) and (10, 2^28), a
             // vertical line. The pen is 3 wide, and the 117 expected pixels are 39 rows of three.
             w.Record(4, {0, 0, 0, 0, 2, 10, 2, 10, kFarAway});  // Polyline
         }, 39 * 3},                               // three columns from the cap above the top end
        // A bitmap stretched far past the target fills what falls in the target.
        {"bitmap stretched far", [](enhmetafiletest::CEmfWriter& w) {
             w.Begin(81);
             w.Rect(0, 0, 0, 0);
             // The source is a single pixel stretched to 2^28 in each direction; 80, 40, 120 and 4
             // place its header and its bits within the record.
             for (LONG n : {0, 0, 0, 0, 1, 1, 80, 40, 120, 4, 0, LONG(SRCCOPY), kFarAway, kFarAway})
                 w.Put(n);
             for (LONG n : {40, 1, 1, (24 << 16) | 1, 0, 0, 0, 0, 0, 0})
                 w.Put(n);
             // Stored as the bytes FF 00 00 and one padding byte, since a 24-bit row is rounded up
             // to 4 bytes. Blue comes first.
             w.Put(0x0000FF);                      // one blue pixel
             w.End();
         }, 1600},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        enhmetafiletest::CEmfWriter w(40);
        c.pWrite(w);
        HENHMETAFILE hEmf = enhmetafiletest::Load(w.Finish());
        ASSERT_NE(hEmf, nullptr);
        CTestSurface surface(40, 40);
        const RECT rc{0, 0, 40, 40};
        EXPECT_TRUE(PlayEnhMetaFile(surface.DC(), hEmf, &rc));
        EXPECT_EQ(surface.Count(enhmetafiletest::kBluePixel), c.nBluePixels) << surface.Picture();
        // Together with the blue count this accounts for all 1600 pixels, so no pixel of any other
        // colour may appear.
        EXPECT_EQ(surface.Count(kPixelWhite), 1600 - c.nBluePixels);
        DeleteEnhMetaFile(hEmf);
    }
}
