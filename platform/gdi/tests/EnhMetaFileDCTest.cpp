/*
 * Records drawing calls into an enhanced metafile through a recording DC and checks the result in
 * memory, on a surface and in a file. The tests share one frame and one drawing routine, so the
 * recorded picture can be compared pixel by pixel with the same calls made directly. A recording
 * DC lives from CreateEnhMetaFile to CloseEnhMetaFile, which ends it and returns a metafile handle
 * that the test must delete.
 */
#include "platform/gdi/EnhMetaFileDC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace enhmetafiledctest {

// 40 x 30 pixels at 96 dpi, in 0.01 mm.
constexpr RECT kFrame{0, 0, 40 * 2540 / 96, 30 * 2540 / 96};

// Draws within 40 by 30 pixels, the size of kFrame, using a filled shape, a line along the bottom
// row and a curve that overlaps the rectangle. The line's end point (39, 29) matches the right and
// bottom bounds the header is checked for.
void DrawShapes(HDC hDC)
{
    HBRUSH hBrush = CreateSolidBrush(RGB(0, 0, 255));
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ hOldBrush = SelectObject(hDC, hBrush);
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    Rectangle(hDC, 4, 3, 30, 20);
    MoveToEx(hDC, 0, 29, nullptr);
    LineTo(hDC, 39, 29);
    Ellipse(hDC, 25, 10, 39, 27);
    // The old objects go back in before the deletes, because a pen or brush must not be deleted
    // while it is selected.
    SelectObject(hDC, hOldBrush);
    SelectObject(hDC, hOldPen);
    DeleteObject(hBrush);
    DeleteObject(hPen);
}

} // namespace enhmetafiledctest

TEST(EnhMetaFileDC, PlaysBackToTheRecordedPixels)
{
    using namespace enhmetafiledctest;
    HDC hRecording = CreateEnhMetaFile(nullptr, nullptr, &kFrame, u"object");
    ASSERT_NE(hRecording, nullptr);
    EXPECT_TRUE(IsEnhMetaFileDC(hRecording));
    DrawShapes(hRecording);
    HENHMETAFILE hEmf = CloseEnhMetaFile(hRecording);
    ASSERT_NE(hEmf, nullptr);
    // Closing consumes the DC: the old handle value must no longer be recognised as a recording.
    EXPECT_FALSE(IsEnhMetaFileDC(hRecording));

    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(hEmf, sizeof(header), &header), sizeof(header));
    EXPECT_EQ(header.rclBounds.right, 39);
    EXPECT_EQ(header.rclBounds.bottom, 29);
    EXPECT_EQ(header.rclFrame.right, kFrame.right);
    EXPECT_EQ(header.rclFrame.bottom, kFrame.bottom);

    // Played at (5, 7) in its own pixel size, on a grey surface: every pixel as drawn.
    CTestSurface direct(40, 30), played(50, 40, 0x808080);
    DrawShapes(direct.DC());
    // 45 - 5 = 40 and 37 - 7 = 30, the frame's size in pixels, so playback is one to one and only
    // shifted.
    const RECT rcTarget{5, 7, 45, 37};
    EXPECT_TRUE(PlayEnhMetaFile(played.DC(), hEmf, &rcTarget));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(played.At(x + 5, y + 7), direct.At(x, y)) << x << "," << y;
    // These two points lie just left and just right of the target; its right edge, 45, is
    // exclusive.
    EXPECT_EQ(played.At(4, 7), 0x808080u);
    EXPECT_EQ(played.At(45, 36), 0x808080u);
    DeleteEnhMetaFile(hEmf);
}

TEST(EnhMetaFileDC, EmptyOrHugeFramesAndForeignDCsAreRefused)
{
    // Left equals right, so the frame has no width although it has a height.
    const RECT kEmpty{10, 10, 10, 50};
    // In units of 0.01 mm this is 20 metres a side, about 75,590 pixels at 96 dpi.
    const RECT kHuge{0, 0, 2000000, 2000000};
    EXPECT_EQ(CreateEnhMetaFile(nullptr, nullptr, &kEmpty, nullptr), nullptr);
    EXPECT_EQ(CreateEnhMetaFile(nullptr, nullptr, &kHuge, nullptr), nullptr);
    CTestSurface surface(4, 4);
    // An ordinary memory DC is not a recording, so there is nothing to close and the result is
    // null.
    EXPECT_EQ(CloseEnhMetaFile(surface.DC()), nullptr);
    EXPECT_EQ(CloseEnhMetaFile(nullptr), nullptr);
}

TEST(EnhMetaFileDC, TheFileNameReceivesTheMetafile)
{
    using namespace enhmetafiledctest;
    const CString strPath = CString(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
                            u"/lumora-recorded-test.emf";
    HDC hRecording = CreateEnhMetaFile(nullptr, strPath.GetString(), &kFrame, nullptr);
    ASSERT_NE(hRecording, nullptr);
    DrawShapes(hRecording);
    HENHMETAFILE hEmf = CloseEnhMetaFile(hRecording);
    ASSERT_NE(hEmf, nullptr);
    // Read only after the close, which completes the metafile. Comparing all bytes shows that the
    // file and the returned handle hold the same records.
    HENHMETAFILE hRead = GetEnhMetaFile(strPath.GetString());
    ASSERT_NE(hRead, nullptr);
    const UINT nSize = GetEnhMetaFileBits(hEmf, 0, nullptr);
    std::vector<BYTE> arrMade(nSize), arrRead(GetEnhMetaFileBits(hRead, 0, nullptr));
    GetEnhMetaFileBits(hEmf, nSize, arrMade.data());
    GetEnhMetaFileBits(hRead, UINT(arrRead.size()), arrRead.data());
    EXPECT_EQ(arrMade, arrRead);
    DeleteEnhMetaFile(hEmf);
    DeleteEnhMetaFile(hRead);
    std::remove(Utf16ToUtf8(strPath).c_str());
}
