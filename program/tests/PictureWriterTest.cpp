// The pool that encodes and writes the render's pictures: results in the order handed over,
// whole files with no temporary left, failures reported as such, pictures handed round.
#include "program/PictureWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/ImageFile.h"

namespace picture_writer_test {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// mkdtemp replaces the six X in place, hence the writable string. A failure comes back as an empty
// string, which the tests check before using the folder.
std::string MakeFolder()
{
    std::string strFolder = (std::filesystem::temp_directory_path() / "lumora-writer-XXXXXX").string();
    return ::mkdtemp(strFolder.data()) != nullptr ? strFolder : std::string();
}

// Picture n: a colour of its own on every pixel.
void Paint(CImageData& image, int n)
{
    ASSERT_TRUE(image.CreateForOverwrite(kWidth, kHeight));
    // Opaque, with n, 2n and 3n in the colour bytes: picture 2 is 0xFF020406. Up to picture 23
    // (0xFF172E45) no byte carries into the next, so the colours stay distinct.
    for (DWORD& dwPixel : image.m_arrFrames[0].m_arrPixels)
        dwPixel = 0xFF000000u | static_cast<DWORD>(n * 0x010203);
}

TEST(PictureWriter, WritesEveryPictureWholeAndReportsThemInOrder)
{
    const std::string strFolder = MakeFolder();
    ASSERT_FALSE(strFolder.empty());
    constexpr int kPictures = 24;
    std::vector<PictureResult> arrResults;
    {
        CPictureWriter writer(3);
        EXPECT_EQ(writer.GetJobCount(), 3);
        for (int n = 0; n < kPictures; ++n) {
            std::unique_ptr<CImageData> pImage = writer.TakePicture();
            Paint(*pImage, n);
            // The fifth goes to a folder that does not exist.
            const std::string strPath = n == 4 ? strFolder + "/missing/x.png" : strFolder + "/p" + std::to_string(n) + ".png";
            writer.Submit(std::move(pImage), strPath);
            // Results are collected while pictures are still being handed over, so the order is
            // tested across many partial takes and not just in one final list.
            for (PictureResult& result : writer.TakeFinished())
                arrResults.push_back(std::move(result));
        }
        // Adds only what the loop has not taken yet; a result given out twice would break the
        // count below.
        for (PictureResult& result : writer.WaitForAll())
            arrResults.push_back(std::move(result));
        EXPECT_TRUE(writer.TakeFinished().empty());
    }
    ASSERT_EQ(arrResults.size(), static_cast<size_t>(kPictures));
    for (int n = 0; n < kPictures; ++n) {
        SCOPED_TRACE(n);
        const PictureResult& result = arrResults[static_cast<size_t>(n)];
        // Slot n must belong to picture n, so the failed one has to keep its place at index 4
        // without holding up or shifting those after it.
        EXPECT_EQ(result.bWritten, n == 4 ? FALSE : TRUE);
        if (n == 4)
            continue;
        EXPECT_EQ(result.strPath, strFolder + "/p" + std::to_string(n) + ".png");
        CImageData loaded;
        ASSERT_EQ(LoadImageFromFile(result.strPath, loaded), ImageError::None);
        ASSERT_EQ(loaded.m_nWidth, kWidth);
        // The last pixel of the last row shows that the file was written to its end.
        EXPECT_EQ(loaded.GetPixel(kWidth - 1, kHeight - 1), 0xFF000000u | static_cast<DWORD>(n * 0x010203));
    }
    size_t nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
        ++nFiles;
    }
    // 24 pictures less the failed one leave 23 files; a leftover temporary would raise the count.
    EXPECT_EQ(nFiles, static_cast<size_t>(kPictures - 1));
    EXPECT_TRUE(CPictureWriter::SyncFolder(strFolder));
    EXPECT_FALSE(CPictureWriter::SyncFolder(strFolder + "/missing"));
    std::filesystem::remove_all(strFolder);
}

TEST(PictureWriter, APictureWrittenComesBackForTheNextPage)
{
    const std::string strFolder = MakeFolder();
    ASSERT_FALSE(strFolder.empty());
    CPictureWriter writer(1);
    std::unique_ptr<CImageData> pImage = writer.TakePicture();
    // Kept for comparing addresses only, since Submit takes over the picture.
    const CImageData* pFirst = pImage.get();
    Paint(*pImage, 1);
    writer.Submit(std::move(pImage), strFolder + "/a.png");
    // The wait comes first because the picture can be handed out again only once its job is done
    // with it.
    ASSERT_EQ(writer.WaitForAll().size(), 1u);
    EXPECT_EQ(writer.TakePicture().get(), pFirst);
    std::filesystem::remove_all(strFolder);
}

TEST(PictureWriter, TheReportPrintsPathsWrittenAndNamesTheOnesThatFailed)
{
    std::ostringstream out;
    std::ostringstream err;
    // Both calls write to the same streams, so the texts expected below are the sum of the two.
    // One failure makes the second call return FALSE, yet d.png after it is still printed.
    EXPECT_TRUE(ReportPictures({{"a.png", TRUE}, {"b.png", TRUE}}, out, err));
    EXPECT_FALSE(ReportPictures({{"c.png", FALSE}, {"d.png", TRUE}}, out, err));
    EXPECT_EQ(out.str(), "a.png\nb.png\nd.png\n");
    EXPECT_EQ(err.str(), "c.png: the picture could not be written\n");
}

} // namespace picture_writer_test
