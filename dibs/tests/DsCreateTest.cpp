/*
 * Checks how DIB records are made, described, cut and released, with real GDI bitmaps as input.
 * Tests build records with MakeDib or through Dibs(), then read header, colour table and pixels
 * directly and compare them with values worked out by hand. DibPtr holds records that go away by
 * themselves, while raw pointers serve where the release itself is under test. Plain GDI handles
 * are deleted by the test that made them. The Pixel32 helper counts rows from the top, but the
 * bits array starts with the bottom row.
 */
#include "dibs/tests/DibsLibrary.h"
#include "platform/gdi/Gdi.h"

namespace {

// Channel masks sit right behind the 40-byte header, in the place where palette formats keep their
// colours. The result points into p->info, so it lives as long as the record, and it is meaningful
// for BI_BITFIELDS alone.
const DWORD* MasksOf(const DibSection* p)
{
    return reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(p->info) + sizeof(BITMAPINFOHEADER));
}

// What a new DIB of one depth must report. nClrUsed is the raw header field; nTableBytes is the
// effective size, 4 bytes per colour or 12 for three masks. At 1 bit they seem to disagree:
// biClrUsed 0 stands for the full 2 colours, so 8 bytes.
struct DefaultFormatCase {
    int nBitCount;
    DWORD dwCompression;
    DWORD nClrUsed;
    DWORD nTableBytes;
};

const DefaultFormatCase kDefaultFormats[] = {
    {1, BI_RGB, 0, 8}, {4, BI_RGB, 16, 64}, {8, BI_RGB, 256, 1024},
    {16, BI_BITFIELDS, 0, 12}, {24, BI_RGB, 0, 0}, {32, BI_BITFIELDS, 0, 12},
};

}  // namespace

TEST(DsCreate, EachDepthGetsItsDefaultTableOrMasks)
{
    for (const DefaultFormatCase& c : kDefaultFormats) {
        SCOPED_TRACE(c.nBitCount);
        // Except at 32 bits, 9 pixels do not fill whole DWORDs, so the image size has to include
        // row padding: at 24 bits, 27 bytes become 28.
        DibPtr p = MakeDib(9, 3, c.nBitCount);
        ASSERT_TRUE(p);
        const BITMAPINFOHEADER& h = p->info->bmiHeader;
        EXPECT_EQ(p->flags, kDibsFlagsNew);
        EXPECT_EQ(p->reserved1, 0u);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biCompression, c.dwCompression);
        EXPECT_EQ(h.biClrUsed, c.nClrUsed);
        EXPECT_EQ(Dibs().DsColorTableSize(&h), c.nTableBytes);
        EXPECT_EQ(h.biSizeImage, Dibs().DsImageBitsSize(&h));
        EXPECT_EQ(p->bits, Dibs().BmIsDIBSection(p->bitmap));
    }
}

TEST(DsCreate, FourBitsHasTheStandardColoursAndEightBitsTheSpectrum)
{
    DibPtr p4 = MakeDib(9, 3, 4);
    ASSERT_TRUE(p4);
    // Nine 4-bit pixels need 36 bits, so 5 bytes, padded to 8; three rows make 24.
    EXPECT_EQ(Dibs().DsImageBitsSize(&p4->info->bmiHeader), 24u);
    // The light grey comes before the dark one, so brightness does not rise with the index here.
    const RGBQUAD light = p4->info->bmiColors[7], dark = p4->info->bmiColors[8];
    EXPECT_EQ(RGB(light.rgbRed, light.rgbGreen, light.rgbBlue), RGB(192, 192, 192));
    EXPECT_EQ(RGB(dark.rgbRed, dark.rgbGreen, dark.rgbBlue), RGB(128, 128, 128));
    const RGBQUAD olive = p4->info->bmiColors[3];
    EXPECT_EQ(RGB(olive.rgbRed, olive.rgbGreen, olive.rgbBlue), RGB(128, 128, 0));

    DibPtr p8 = MakeDib(4, 4, 8);
    ASSERT_TRUE(p8);
    struct SpectrumCase {
        int nIndex;
        COLORREF cr;
    };
    // Up to 248 the index is split into bits: the low three give red in steps of 32, the next
    // three green in steps of 32, the top two blue in steps of 64. Index 100 is 01 100 100, hence
    // 128, 128, 64. The entries checked from 249 on break this pattern and hold pure colours.
    const SpectrumCase kSpectrum[] = {{0, RGB(0, 0, 0)},       {100, RGB(128, 128, 64)}, {248, RGB(0, 224, 192)},
                                      {249, RGB(255, 0, 0)},   {252, RGB(0, 0, 255)},    {255, RGB(255, 255, 255)}};
    for (const SpectrumCase& c : kSpectrum) {
        SCOPED_TRACE(c.nIndex);
        const RGBQUAD q = p8->info->bmiColors[c.nIndex];
        EXPECT_EQ(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), c.cr);
    }
    const DWORD* pMasks = nullptr;
    // At 16 bits the default is 5-5-5: three adjacent fields of five bits, with bit 15 unused.
    DibPtr p16 = MakeDib(2, 2, 16);
    pMasks = MasksOf(p16.get());
    EXPECT_EQ(pMasks[0], 0x7C00u);
    EXPECT_EQ(pMasks[1], 0x03E0u);
    EXPECT_EQ(pMasks[2], 0x001Fu);
}

TEST(DsCreate, RefusesSizesThatOverflowOrAreEmpty)
{
    // Each call has one bad trait, so null shows that this trait is enough by itself: zero width,
    // negative height, overflow, or a depth that DIBs do not have.
    EXPECT_EQ(Dibs().DsCreate(0, 10, 32), nullptr);
    EXPECT_EQ(Dibs().DsCreate(10, -1, 32), nullptr);
    // A row of 2^30 pixels at 4 bytes takes 2^32 bytes, which wraps to 0 in 32 bits; unchecked,
    // the request would look empty instead of huge.
    EXPECT_EQ(Dibs().DsCreate(0x40000000, 0x40000000, 32), nullptr);
    EXPECT_EQ(Dibs().DsCreate(10, 10, 7), nullptr);
}

TEST(DsFormat, SizesOfHeaders)
{
    BITMAPINFOHEADER h{};
    h.biSize = 40, h.biWidth = 33, h.biHeight = 2, h.biPlanes = 1, h.biBitCount = 1;
    // 33 bits need 5 bytes, padded to 8, times 2 rows. The colour table adds 2 entries of 4 bytes.
    EXPECT_EQ(Dibs().DsImageBitsSize(&h), 16u);
    EXPECT_EQ(Dibs().DsColorTableSize(&h), 8u);
    EXPECT_EQ(Dibs().DsTotalBytesSize(&h), 40u + 8u + 16u);
    // The size of compressed data does not follow from the dimensions, so biSizeImage is taken as
    // it stands, without rounding 77 up to 80.
    h.biCompression = BI_RLE8, h.biBitCount = 8, h.biSizeImage = 77;
    EXPECT_EQ(Dibs().DsImageBitsSize(&h), 77u);
    h.biCompression = BI_RGB, h.biBitCount = 24, h.biClrUsed = 0;
    EXPECT_EQ(Dibs().DsColorTableSize(&h), 0u);
}

// A 16-bit BI_RGB header has no masks of its own and counts as 5-5-5, a 32-bit one as 8-8-8. It
// therefore equals a BI_BITFIELDS header that spells out those masks and differs from 5-6-5. Among
// palette formats the compression decides: BI_RGB and BI_RLE8 at 8 bits are different.
TEST(DsFormat, SameColorFormatComparesEffectiveMasks)
{
    struct Format {
        WORD nBitCount;
        DWORD dwCompression;
        DWORD masks[3];
    };
    struct Case {
        Format a, b;
        BOOL bSame;
    };
    const Case kCases[] = {
        {{16, BI_RGB, {}}, {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}}, FALSE},
        {{16, BI_RGB, {}}, {16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}}, TRUE},
        {{16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}}, {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}}, FALSE},
        {{32, BI_RGB, {}}, {32, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}}, TRUE},
        {{8, BI_RGB, {}}, {8, BI_RGB, {}}, TRUE},
        {{8, BI_RGB, {}}, {8, BI_RLE8, {}}, FALSE},
        {{24, BI_RGB, {}}, {32, BI_RGB, {}}, FALSE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a.nBitCount << "/" << c.a.dwCompression << " vs " << c.b.dwCompression);
        BITMAPINFO256 a{}, b{};
        // The pairs hold pointers, so the loop fills a and b themselves. Masks go to bmiColors
        // because that is the memory right behind the header; in the BI_RGB rows they are zeros,
        // which must not be taken for masks.
        for (auto [pInfo, pFormat] : {std::pair{&a, &c.a}, std::pair{&b, &c.b}}) {
            pInfo->bmiHeader.biSize = 40, pInfo->bmiHeader.biPlanes = 1;
            pInfo->bmiHeader.biBitCount = pFormat->nBitCount;
            pInfo->bmiHeader.biCompression = pFormat->dwCompression;
            std::memcpy(pInfo->bmiColors, pFormat->masks, sizeof(pFormat->masks));
        }
        EXPECT_EQ(Dibs().DsIsSameColorFormat(&a.bmiHeader, &b.bmiHeader), c.bSame);
    }
}

// The input counts y from the top, the output from the bottom. The call returns the clipped height
// and sets y to bitmap height - y - clipped height: for y 10 and height 20 in 100 rows, 70.
TEST(DsFormat, RectanglesTurnIntoStoredRows)
{
    struct Case {
        int x, y, w, h;
        int nResult, xOut, yOut, wOut;
    };
    // In the first row 95 + 20 passes 100, so 5 rows remain and y becomes 100 - 95 - 5 = 0. In the
    // last, cutting 30 rows from a height of 20 leaves -10, and y becomes 100 - 0 + 10 = 110. The
    // third returns 10 although no column is left, so a caller has to check both the result and w.
    const Case kCases[] = {
        {-5, 95, 20, 20, 5, 0, 0, 15},  // cut on the left and at the bottom
        {0, 10, 10, 20, 20, 0, 70, 10},
        {120, 0, 10, 10, 10, 100, 90, 0},  // beyond the right edge: nothing left
        {0, -30, 10, 20, -10, 0, 110, 10},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_EQ(Dibs().DsValidDdbRECT2DibRECT(&x, &y, &w, &h, 100, 100), c.nResult);
        EXPECT_EQ(x, c.xOut);
        EXPECT_EQ(y, c.yOut);
        EXPECT_EQ(w, c.wOut);
    }
    // A single point maps to height - 1 - y, so the top row of 10 becomes stored row 9.
    int x = 3, y = 0;
    Dibs().DsCoordDdb2Dib(&x, &y, 10, 10);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 9);
}

TEST(DsDelete, LeavesDetachedAndProtectedRecordsAlone)
{
    DibSection* pDib = Dibs().DsCreate(4, 4, 32);
    ASSERT_NE(pDib, nullptr);
    HBITMAP hBitmap = pDib->bitmap;
    // -1 has every bit set, the ownership bit included, yet it means "do not touch". DsDeleteDIBS
    // has to recognise the whole value before it looks at single bits.
    pDib->flags = -1;
    Dibs().DsDeleteDIBS(pDib);  // nothing freed: the record is still readable
    EXPECT_EQ(pDib->bitmap, hBitmap);
    EXPECT_EQ(GetObjectType(hBitmap), OBJ_BITMAP);
    pDib->flags = kDibsFlagsNew;
    // Detaching returns the same record with bitmap and bits cleared but info kept. From here on
    // hBitmap belongs to the test.
    EXPECT_EQ(Dibs().DsDetachFromDIBSection(pDib), pDib);
    EXPECT_EQ(pDib->bitmap, nullptr);
    EXPECT_EQ(pDib->bits, nullptr);
    Dibs().DsDeleteDIBS(pDib);
    EXPECT_EQ(GetObjectType(hBitmap), OBJ_BITMAP);
    // Detached records are the caller's to clean up.
    Dibs().DsDeleteBITMAPINFO(pDib->info);
    std::free(pDib);
    DeleteObject(hBitmap);
    Dibs().DsDeleteDIBS(nullptr);
}

TEST(DsAttach, WrapsASectionWithoutCopyingAndCanLeaveItAlive)
{
    DibPtr owner = MakeDib(5, 3, 24);
    ASSERT_TRUE(owner);
    DibSection* pAttached = Dibs().DsAttachToDIBSection(owner->bitmap, nullptr);
    ASSERT_NE(pAttached, nullptr);
    EXPECT_EQ(pAttached->bits, owner->bits);
    EXPECT_EQ(pAttached->flags, kDibsFlagsNew);
    EXPECT_EQ(pAttached->info->bmiHeader.biWidth, 5);
    // The wrapper starts out owning the bitmap. Without clearing that bit, its deletion would
    // destroy the section under owner and leave owner->bits dangling.
    pAttached->flags &= ~kDibsFlagOwnsBitmap;
    Dibs().DsDeleteDIBS(pAttached);
    EXPECT_EQ(GetObjectType(owner->bitmap), OBJ_BITMAP);
    // A device-dependent bitmap has a size but no pixel memory to point at, so attaching and
    // asking for the bits give null while BmBitmapSize still answers.
    HBITMAP hDevice = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(Dibs().DsAttachToDIBSection(hDevice, nullptr), nullptr);
    EXPECT_EQ(Dibs().DsGetPointerToImageBits(hDevice), nullptr);
    int size[2] = {};
    EXPECT_TRUE(Dibs().BmBitmapSize(hDevice, size));
    EXPECT_EQ(size[0], 4);
    DeleteObject(hDevice);
    EXPECT_FALSE(Dibs().BmBitmapSize(nullptr, size));
}

// Size comes from the arguments and format from the reference: a 2 x 2 model gives a 6 x 3 DIB
// with the model's depth and colours.
TEST(DsCreate, RefFormatsComeFromTheDeviceTheBitmapOrTheModel)
{
    DibPtr fromScreen(Dibs().DsCreateRefDC(7, 5, nullptr));
    ASSERT_TRUE(fromScreen);
    EXPECT_EQ(fromScreen->info->bmiHeader.biBitCount, 32);
    EXPECT_EQ(fromScreen->info->bmiHeader.biWidth, 7);

    DibPtr model = MakeDib(2, 2, 4);
    DibPtr fromModel(Dibs().DsCreateRefDIB(6, 3, model->info, nullptr));
    ASSERT_TRUE(fromModel);
    EXPECT_EQ(fromModel->info->bmiHeader.biBitCount, 4);
    EXPECT_EQ(fromModel->info->bmiHeader.biHeight, 3);
    EXPECT_EQ(std::memcmp(fromModel->info->bmiColors, model->info->bmiColors, 64), 0);

    BITMAPINFO256 tooMany{};
    tooMany.bmiHeader = model->info->bmiHeader;
    // An 8-bit index reaches 256 colours at most. The claimed 1000 has to be cut before the table
    // is copied, or the copy would run past its end.
    tooMany.bmiHeader.biBitCount = 8, tooMany.bmiHeader.biClrUsed = 1000;
    DibPtr cut(Dibs().DsCreateRefDIB(2, 2, reinterpret_cast<BITMAPINFO*>(&tooMany), nullptr));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->info->bmiHeader.biClrUsed, 256u);

    DibPtr fromSection(Dibs().DsCreateRefDDB(3, 3, model->bitmap, nullptr));
    ASSERT_TRUE(fromSection);
    EXPECT_EQ(fromSection->info->bmiHeader.biBitCount, 4);
    EXPECT_TRUE(Dibs().DsIsSameColorFormat(&fromSection->info->bmiHeader, &model->info->bmiHeader));
}

TEST(DsCreateFromRectOnBitmap, CutsTheLeftAndReadsNothingBeyondTheEdges)
{
    DibPtr source = MakeDib(8, 6, 32);
    // The + 1 keeps source pixels from being 0, so a 0 in a result must come from outside the
    // picture.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            Pixel32(source.get(), x, y) = DWORD(0x100 * y + x + 1);
    // Five columns lie left of the picture and are dropped, so the width shrinks to 5 and result
    // column 0 is source column 0.
    DibPtr left(Dibs().DsCreateFromRectOnBitmap(source->bitmap, -5, 0, 10, 2, nullptr));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->info->bmiHeader.biWidth, 5);
    EXPECT_EQ(Pixel32(left.get(), 0, 0), 1u);
    EXPECT_EQ(Pixel32(left.get(), 4, 1), 0x105u);
    // Past the right and bottom edges the new pixels stay 0.
    DibPtr corner(Dibs().DsCreateFromRectOnBitmap(source->bitmap, 6, 4, 4, 4, nullptr));
    ASSERT_TRUE(corner);
    // This is source pixel (7, 5), the last one: 0x500 + 7 + 1. The next two checks step one
    // column and one row beyond it.
    EXPECT_EQ(Pixel32(corner.get(), 1, 1), 0x508u);
    EXPECT_EQ(Pixel32(corner.get(), 2, 1), 0u);
    EXPECT_EQ(Pixel32(corner.get(), 0, 2), 0u);
    // Rectangles that merely touch an edge hold no pixel: x 8 starts behind column 7, and -4 + 4
    // ends at 0.
    EXPECT_EQ(Dibs().DsCreateFromRectOnBitmap(source->bitmap, 8, 0, 4, 4, nullptr), nullptr);
    EXPECT_EQ(Dibs().DsCreateFromRectOnBitmap(source->bitmap, -4, 0, 4, 4, nullptr), nullptr);
}

TEST(DsCreateFromRectOnBitmap, SectionsAndDeviceBitmapsGiveTheSamePicture)
{
    // The colours vary with x and y, so a shifted or flipped copy would show.
    DibPtr section = MakeDib(6, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            Pixel32(section.get(), x, y) = RGB(10 * x, 20 * y, 7);
    HBITMAP hDevice = CreateBitmap(6, 4, 1, 32, nullptr);
    ASSERT_TRUE(Dibs().BmBitBlt(hDevice, 0, 0, 6, 4, section->bitmap, 0, 0, SRCCOPY, nullptr));
    DibPtr a(Dibs().DsCreateFromRectOnBitmap(section->bitmap, 1, 0, 3, 2, nullptr));
    DibPtr b(Dibs().DsCreateFromRectOnBitmap(hDevice, 1, 0, 3, 2, nullptr));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->info->bmiHeader.biBitCount, b->info->bmiHeader.biBitCount);
    // The fourth byte of a 32-bit pixel carries no colour and may differ after a blit, so it is
    // masked off.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Pixel32(a.get(), x, y) & 0xFFFFFF, Pixel32(b.get(), x, y) & 0xFFFFFF) << x << "," << y;
    DibPtr clone(Dibs().DsCloneFromBitmap(hDevice, nullptr));
    ASSERT_TRUE(clone);
    EXPECT_EQ(Pixel32(clone.get(), 5, 3) & 0xFFFFFF, Pixel32(section.get(), 5, 3) & 0xFFFFFF);
    DeleteObject(hDevice);
}

TEST(DsCreateFromRectOnBitmap, ShiftsOneAndFourBitRowsOntoByteBoundaries)
{
    DibPtr mono = MakeDib(16, 1, 1);
    mono->bits[0] = 0b10110011, mono->bits[1] = 0b01011100;
    // Below 8 bits a rectangle can start inside a byte, so rows must be shifted. Dropping the
    // first 3 bits of 10110011 01011100 leaves 10011 followed by 010.
    DibPtr part(Dibs().DsCreateFromRectOnBitmap(mono->bitmap, 3, 0, 8, 1, nullptr));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->bits[0], 0b10011010);
    DibPtr nibbles = MakeDib(6, 1, 4);
    nibbles->bits[0] = 0x12, nibbles->bits[1] = 0x34, nibbles->bits[2] = 0x56;
    // Column 1 is the low half of the first byte, so the digits 2, 3, 4, 5 move up by one nibble.
    DibPtr odd(Dibs().DsCreateFromRectOnBitmap(nibbles->bitmap, 1, 0, 4, 1, nullptr));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->bits[0], 0x23);
    EXPECT_EQ(odd->bits[1], 0x45);
}

TEST(DsPalette, SpectrumAndSectionPalettes)
{
    HPALETTE hSpectrum = Dibs().DsCreateSpectrumPalette();
    ASSERT_NE(hSpectrum, nullptr);
    PALETTEENTRY e{};
    ASSERT_EQ(GetPaletteEntries(hSpectrum, 100, 1, &e), 1u);
    EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), RGB(128, 128, 64));
    DeleteObject(hSpectrum);
    DibPtr p4 = MakeDib(2, 2, 4);
    HPALETTE hPalette = Dibs().DsCreatePalette(p4->bitmap);
    ASSERT_NE(hPalette, nullptr);
    // Without a buffer GetPaletteEntries returns the number of entries, here one for each 4-bit
    // colour.
    EXPECT_EQ(GetPaletteEntries(hPalette, 0, 0, nullptr), 16u);
    ASSERT_EQ(GetPaletteEntries(hPalette, 7, 1, &e), 1u);
    EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), RGB(192, 192, 192));
    DeleteObject(hPalette);
    HBITMAP hDevice = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_EQ(Dibs().DsCreatePalette(hDevice), nullptr);
    DeleteObject(hDevice);
}

TEST(DsCreateBITMAPINFO, DescribesDeviceBitmapsAsPlainFormats)
{
    HBITMAP hDevice = CreateBitmap(5, 3, 1, 1, nullptr);
    BITMAPINFO* pInfo = Dibs().DsCreateBITMAPINFO(hDevice, nullptr);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->bmiHeader.biBitCount, 1);
    EXPECT_EQ(pInfo->bmiHeader.biCompression, BI_RGB);
    // The colour count is written out here, unlike the 0 that a fresh 1-bit DIB carries. The 12
    // bytes below are three rows of 5 bits, each padded to 4 bytes.
    EXPECT_EQ(pInfo->bmiHeader.biClrUsed, 2u);
    EXPECT_EQ(pInfo->bmiHeader.biSizeImage, 12u);
    Dibs().DsDeleteBITMAPINFO(pInfo);
    DeleteObject(hDevice);
    // A brush is a valid handle of the wrong kind, so a test for null alone would not catch it.
    HBRUSH hBrush = CreateSolidBrush(0);
    EXPECT_EQ(Dibs().DsCreateBITMAPINFO(reinterpret_cast<HBITMAP>(hBrush), nullptr), nullptr);
    DeleteObject(hBrush);
}

TEST(DsCreateFromRectOnDC, CopiesARectangleOfTheDevice)
{
    DibPtr picture = MakeDib(6, 6, 32);
    Pixel32(picture.get(), 4, 3) = 0x00112233;
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, picture->bitmap);
    DibPtr part(Dibs().DsCreateFromRectOnDC(hDC, 3, 2, 2, 2));
    // The bitmap must leave the DC before picture is destroyed, since GDI does not delete a
    // selected bitmap. Cleaning up ahead of the ASSERT also spares the DC when that one returns
    // early.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->info->bmiHeader.biWidth, 2);
    // Pixel (1, 1) of the piece is (3 + 1, 2 + 1) on the device, the one that was painted.
    EXPECT_EQ(Pixel32(part.get(), 1, 1) & 0xFFFFFF, 0x112233u);
    EXPECT_EQ(Pixel32(part.get(), 0, 0) & 0xFFFFFF, 0u);
}
