// The preview block of saved documents and the template previews drawn from it.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RichTextObj.h"
#include "slides/TemplatePreview.h"
#include "slides/TemplatePreviewBlock.h"
#include "slides/tests/PageDrawFixture.h"

namespace template_preview_test {

using page_draw_test::CPageCanvas;

// Follows the preview block from the bytes of a saved document to the pixels on a canvas. A header
// field holds the block's offset; the block itself is a start marker, the JPEG's length, the JPEG,
// an end marker and 64 zero bytes. Tests that need another file patch a copy of the saved bytes at
// these offsets and draw from it. One cache serves all drawing, so it is emptied around each test.
// Its decode counter runs on when the cache is emptied and is therefore read as a difference.
constexpr DWORD kBlackPixel = 0x000000;
// A four-byte count and 18 two-byte characters, 40 bytes in all. The JPEG's length follows
// directly.
constexpr size_t kMarkerBytes = 4 + 18 * 2;

// Copies the bytes because nAt need not be aligned for a LONG. There is no range check: four bytes
// must remain from nAt on.
LONG LongAt(const std::vector<BYTE>& image, size_t nAt)
{
    LONG nValue = 0;
    std::memcpy(&nValue, &image[nAt], sizeof(nValue));
    return nValue;
}

// The counterpart of LongAt, with the same demand on nAt. It overwrites in place, so the offsets
// behind it stay valid.
void PutLong(std::vector<BYTE>& image, size_t nAt, LONG nValue)
{
    std::memcpy(&image[nAt], &nValue, sizeof(nValue));
}

// A JPEG pixel 0x00RRGGBB close to pure red.
bool IsRed(DWORD pixel)
{
    // Red sits in the high byte here, the reverse of a COLORREF, so GetRValue would return blue.
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
    // JPEG is lossy, so each channel gets some room instead of an exact match.
    return r > 220 && g < 40 && b < 40;
}

class TemplatePreviewTest : public page_draw_test::PageDrawTest {
protected:
    void SetUp() override
    {
        PageDrawTest::SetUp();
        // The cache outlives a single test. An entry left under the same path could be drawn in
        // place of this test's file.
        GetTemplatePreviewCache()->Clear();
    }
    void TearDown() override
    {
        GetTemplatePreviewCache()->Clear();
        PageDrawTest::TearDown();
    }

    // The document saved with a red first slide master; the file stays in the scratch folder.
    std::vector<BYTE> SaveRedDocument()
    {
        // Colours master 0, the one the preview shows, and has to come before the save that draws
        // it.
        SetSolidBackground(Masters(), 0, page_draw_test::kRed);
        return SavedImage(*m_pDoc);
    }
    // Has to name the file that saving the document writes, since the drawing tests open it
    // through this path.
    CString SavedPath() const { return m_scratch.Wide("saved.lmd"); }
    // Binary mode keeps the bytes unchanged. The stream closes on return, so the caller can open
    // the file at once.
    CString WriteFile(const std::string& strName, const std::vector<BYTE>& image) const
    {
        std::ofstream out(m_scratch.Native(strName), std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        return m_scratch.Wide(strName);
    }
    // The preview drawn into (2, 2, 78, 60) of a white 80 x 62 canvas.
    static constexpr RECT kPreviewRect = {2, 2, 78, 60};
    void Draw(CPageCanvas& canvas, const CString& strPath, RECT rc = kPreviewRect)
    {
        DrawTemplatePreview(canvas.DC(), rc, strPath);
    }
    static bool IsAllWhite(const CPageCanvas& canvas)
    {
        for (DWORD pixel : canvas.Pixels()) {
            if (pixel != page_draw_test::kWhitePixel)
                return false;
        }
        return true;
    }
    int Decodes() const { return GetTemplatePreviewCache()->GetDecodeCount(); }
};

TEST_F(TemplatePreviewTest, ASavedDocumentCarriesItsFirstMasterAsAJpegAtTheHeadersOffset)
{
    const std::vector<BYTE> image = SaveRedDocument();
    // Makes sure the header is there before the offset field is read from it.
    ASSERT_GT(image.size(), kPreviewHeaderBytes);
    const size_t nAt = static_cast<size_t>(LongAt(image, kPreviewOffsetField));
    // Leaves room for the marker and the length field, both of which are read next.
    ASSERT_LT(nAt + kMarkerBytes + 4, image.size());
    // The low part, 0x12, is 18, the number of characters in the start marker. The end marker's
    // 0x16 is 22 in the same way.
    EXPECT_EQ(static_cast<DWORD>(LongAt(image, nAt)), 0x80000012u);
    EXPECT_EQ(std::memcmp(&image[nAt + 4], kPreviewStartMarker, 36), 0);

    const size_t nLength = static_cast<size_t>(LongAt(image, nAt + kMarkerBytes));
    const size_t nJpegAt = nAt + kMarkerBytes + 4;
    ASSERT_LE(nJpegAt + nLength, image.size());
    // The length covers the JPEG exactly: the end marker and the zero trailer close the file.
    const size_t nEndAt = nJpegAt + nLength;
    EXPECT_EQ(static_cast<DWORD>(LongAt(image, nEndAt)), 0x80000016u);
    EXPECT_EQ(std::memcmp(&image[nEndAt + 4], kPreviewEndMarker, 22 * 2), 0);
    // Behind the JPEG come 4 + 44 + 64 = 112 bytes and nothing more.
    EXPECT_EQ(image.size(), nEndAt + 4 + 22 * 2 + 64);
    EXPECT_EQ(std::vector<BYTE>(image.end() - 64, image.end()), std::vector<BYTE>(64, 0));

    CImageData picture;
    ASSERT_EQ(ReadJpeg(&image[nJpegAt], nLength, picture), ImageError::None);
    EXPECT_EQ(picture.m_nWidth, 144);
    EXPECT_EQ(picture.m_nHeight, 108);
    // The page drawing fills the picture but for its last column and row, which the JPEG blurs.
    for (POINT pt : {POINT{0, 0}, POINT{72, 54}, POINT{135, 100}})
        EXPECT_TRUE(IsRed(picture.GetPixel(pt.x, pt.y) & 0x00FFFFFF)) << pt.x << "," << pt.y;
}

TEST_F(TemplatePreviewTest, WithoutAPictureTheBlockKeepsLengthZeroAndStaysReadable)
{
    CMemFile memory;
    CEasyFile file(&memory);
    // An empty picture is allowed: the block is still written whole, with nothing between the
    // length field and the end marker.
    EXPECT_EQ(WritePreviewBlock(&file, {}), 0);
    std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
    memory.SeekToBegin();
    ASSERT_EQ(memory.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    // 40 + 4 + 4 + 44 + 64 = 156 bytes.
    ASSERT_EQ(bytes.size(), kMarkerBytes + 4 + 4 + 22 * 2 + 64);
    EXPECT_EQ(LongAt(bytes, kMarkerBytes), 0);
    // With no picture the end marker starts at byte 44, right behind the length.
    EXPECT_EQ(static_cast<DWORD>(LongAt(bytes, kMarkerBytes + 4)), 0x80000016u);
}

TEST_F(TemplatePreviewTest, ThePreviewIsDrawnFramedAndDecodedOncePerPathAndSize)
{
    (void)SaveRedDocument();
    CPageCanvas canvas(80, 62);
    // Later counts are taken relative to this one, because the counter does not start at zero for
    // each test.
    const int nBefore = Decodes();
    Draw(canvas, SavedPath());
    canvas.SavePng("template-preview.png");
    EXPECT_EQ(Decodes(), nBefore + 1);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());

    // The frame runs from corner to corner of (2, 2)-(78, 60), ends included.
    for (POINT pt : {POINT{2, 2}, POINT{40, 2}, POINT{78, 2}, POINT{78, 30}, POINT{78, 60}, POINT{40, 60},
                     POINT{2, 60}, POINT{2, 30}})
        EXPECT_EQ(canvas.Pixel(pt.x, pt.y), kBlackPixel) << pt.x << "," << pt.y;
    for (POINT pt : {POINT{3, 3}, POINT{40, 30}, POINT{75, 57}})
        EXPECT_TRUE(IsRed(canvas.Pixel(pt.x, pt.y))) << pt.x << "," << pt.y;
    // Points just outside the frame on three sides must keep the canvas white.
    for (POINT pt : {POINT{1, 1}, POINT{79, 30}, POINT{40, 61}})
        EXPECT_EQ(canvas.Pixel(pt.x, pt.y), page_draw_test::kWhitePixel) << pt.x << "," << pt.y;

    // Again, and under the same path in other letter case: copied, not decoded.
    CPageCanvas again(80, 62);
    Draw(again, SavedPath());
    CString strUpper = SavedPath();
    strUpper.Replace(u"saved.lmd", u"SAVED.LMD");
    Draw(again, strUpper);
    EXPECT_EQ(Decodes(), nBefore + 1);
    // Comparing the whole canvas shows that a cached copy gives the same pixels as the first
    // decoding.
    EXPECT_EQ(again.Pixels(), canvas.Pixels());
    // Both spellings of the path share one entry, so the lookup ignores letter case.
    EXPECT_EQ(GetTemplatePreviewCache()->GetEntryCount(), 1);

    // The cache holds one size: alternating sizes decode every time.
    Draw(again, SavedPath(), RECT{0, 0, 40, 30});
    Draw(again, SavedPath());
    EXPECT_EQ(Decodes(), nBefore + 3);

    // Emptied, as when the program ends: the next drawing decodes again.
    CRichTextObj::ClearTemplatePreviewCache();
    EXPECT_EQ(GetTemplatePreviewCache()->GetEntryCount(), 0);
    // Emptying also resets the remembered size, not just the entries.
    EXPECT_EQ(GetTemplatePreviewCache()->GetSize().cx, 0);
    EXPECT_EQ(GetTemplatePreviewCache()->GetSize().cy, 0);
    Draw(again, SavedPath());
    EXPECT_EQ(Decodes(), nBefore + 4);
}

TEST_F(TemplatePreviewTest, TheOlderStartMarkerIsReadToo)
{
    std::vector<BYTE> image = SaveRedDocument();
    const size_t nAt = static_cast<size_t>(LongAt(image, kPreviewOffsetField));
    // Both markers are 36 bytes long, so the offset, the length and the JPEG stay where they were.
    std::memcpy(&image[nAt + 4], kPreviewOlderStartMarker, 36);
    CPageCanvas canvas(80, 62);
    Draw(canvas, WriteFile("older.lmt", image));
    EXPECT_TRUE(IsRed(canvas.Pixel(40, 30)));
    EXPECT_EQ(GetTemplatePreviewCache()->GetEntryCount(), 1);
}

TEST_F(TemplatePreviewTest, AMissingTemplateIsReportedAndDrawsNothing)
{
    CPageCanvas canvas(80, 62);
    // Nothing writes this file; the path is only a name in the scratch folder.
    const CString strPath = m_scratch.Wide("gone.lmt");
    // Clears earlier boxes, so the count below covers this drawing alone.
    CHeadlessHost::Get().ClearMessageBoxes();
    Draw(canvas, strPath);
    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"Template file ") + strPath + u" does not exist!");
    EXPECT_TRUE(IsAllWhite(canvas));
    EXPECT_EQ(GetTemplatePreviewCache()->GetEntryCount(), 0);
}

TEST_F(TemplatePreviewTest, AFileWithoutAReadablePreviewDrawsShowsAndCachesNothing)
{
    const std::vector<BYTE> image = SaveRedDocument();
    const size_t nAt = static_cast<size_t>(LongAt(image, kPreviewOffsetField));
    // The length field follows the marker; the cases patch it or cut the file relative to it.
    const size_t nLengthAt = nAt + kMarkerBytes;
    const LONG nSize = static_cast<LONG>(image.size());
    struct DamageCase {
        const char* pszName;
        std::function<void(std::vector<BYTE>&)> damage;
    };
    // Each case breaks one step of reading. An offset at the last byte leaves one byte where a
    // LONG is needed, and a count of 0x7FFFFFFF characters would overflow 32 bits once doubled to
    // bytes. The cut at nLengthAt + 40 keeps the 4-byte length and just 36 bytes of the picture.
    const DamageCase kCases[] = {
        {"short header", [](std::vector<BYTE>& b) { b.resize(2000); }},
        {"negative offset", [](std::vector<BYTE>& b) { PutLong(b, kPreviewOffsetField, -1); }},
        {"offset past the end", [&](std::vector<BYTE>& b) { PutLong(b, kPreviewOffsetField, nSize); }},
        {"offset at the last byte", [&](std::vector<BYTE>& b) { PutLong(b, kPreviewOffsetField, nSize - 1); }},
        {"another marker", [&](std::vector<BYTE>& b) { b[nAt + 4] = 'X'; }},
        {"huge marker count", [&](std::vector<BYTE>& b) { PutLong(b, nAt, 0x7FFFFFFF); }},
        {"length past the end", [&](std::vector<BYTE>& b) { PutLong(b, nLengthAt, nSize); }},
        {"negative length", [&](std::vector<BYTE>& b) { PutLong(b, nLengthAt, -8); }},
        {"zero length", [&](std::vector<BYTE>& b) { PutLong(b, nLengthAt, 0); }},
        {"damaged picture", [&](std::vector<BYTE>& b) { std::memset(&b[nLengthAt + 4], 0x5A, 64); }},
        {"cut in the picture", [&](std::vector<BYTE>& b) { b.resize(nLengthAt + 40); }},
    };
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // A fresh copy for each case, so the damage does not add up.
        std::vector<BYTE> damaged = image;
        c.damage(damaged);
        const CString strPath = WriteFile("damaged.lmt", damaged);
        // Every case writes to the same file name, so an entry from an earlier one would be found
        // under this path.
        GetTemplatePreviewCache()->Clear();
        CHeadlessHost::Get().ClearMessageBoxes();
        CPageCanvas canvas(80, 62);
        Draw(canvas, strPath);
        EXPECT_TRUE(IsAllWhite(canvas));
        // Unlike a missing file, one that exists without a readable preview is passed over without
        // a message.
        EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
        // A failed reading leaves no entry behind, not even an empty one.
        EXPECT_EQ(GetTemplatePreviewCache()->GetEntryCount(), 0);
    }
}

} // namespace template_preview_test
