/*
 * Checks a picture reference that holds an index into the current document's store of files
 * instead of the picture itself. SetFile adds a file to the store and the reference then answers
 * path and GIF questions about that entry. In a stream only the index travels, while the older
 * inline form carries the bytes and is turned into a new entry on loading. Both ways need a
 * current document, which the fixture provides.
 */
#include "graphics/PictureRef.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/UniqueFileArray.h"
#include "graphics/GifPlayer.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"

namespace picture_ref_test {

class PictureRef : public ::testing::Test {
protected:
    PictureRef() { SetCurrentDocument(&m_doc); }
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // cleared while m_doc still exists.
    ~PictureRef() override { SetCurrentDocument(nullptr); }

    CString WriteFile(const std::string& strName, const std::string& strContent)
    {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the caller gets the path.
        std::ofstream(m_scratch.Native(strName), std::ios::binary) << strContent;
        return m_scratch.Wide(strName);
    }
    static std::string ReadAll(LPCWSTR pszPath)
    {
        std::ifstream in(lumora::NativePath(pszPath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    CUniqueFileArray* Store() { return m_doc.GetDocData()->GetUniqueFiles(); }

    CScratchFolder m_scratch;
    CQLDoc m_doc;
};

TEST_F(PictureRef, SettingAFileAddsItToTheStoreAndAGifGetsAPlayer)
{
    CPictureRef picture;
    EXPECT_EQ(picture.GetFilePath(), nullptr);
    picture.SetFile(WriteFile("still.png", "png"));
    ASSERT_NE(picture.GetFilePath(), nullptr);
    EXPECT_EQ(ReadAll(picture.GetFilePath()), "png");
    EXPECT_FALSE(picture.IsGif());
    EXPECT_EQ(picture.GetGifPlayer(), nullptr);

    CPictureRef animation;
    // The upper-case extension must count as GIF too. The content is not a real GIF, so the
    // player's existence here follows from the name alone.
    animation.SetFile(WriteFile("moving.GIF", "gif"));
    EXPECT_TRUE(animation.IsGif());
    EXPECT_NE(animation.GetGifPlayer(), nullptr);
    EXPECT_EQ(Store()->GetSize(), 2);
}

TEST_F(PictureRef, AReferenceTravelsAsItsIndexAndReloadsItsGifState)
{
    CPictureRef picture;
    picture.SetFile(WriteFile("a.png", "first"));
    CPictureRef animation;
    animation.SetFile(WriteFile("b.gif", "second"));
    CMemFile file;
    CEasyFile stream(&file);
    animation.SaveToStream(&stream);
    // Four bytes are the index and nothing else; extension and content stay in the store.
    EXPECT_EQ(file.GetLength(), 4u);
    file.SeekToBegin();
    // The target referred to a PNG until now, so loading has to refresh the GIF state along with
    // the index.
    picture.LoadFromStream(&stream);
    EXPECT_EQ(picture.GetIndex(), animation.GetIndex());
    EXPECT_TRUE(picture.IsGif());
}

TEST_F(PictureRef, TheOlderInlineFormBecomesAnEntryWithItsExtension)
{
    CMemFile file;
    CEasyFile stream(&file);
    // The inline form is the extension without its dot, a LONG byte count, then the bytes. The dot
    // appears only in the path of the new entry.
    stream.WriteCString(CString(u"jpg"));
    const std::string strBytes = "jpeg data";
    const LONG nLength = static_cast<LONG>(strBytes.size());
    stream.Write(&nLength, sizeof(nLength));
    stream.Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
    file.SeekToBegin();
    CPictureRef picture;
    picture.LoadLegacyEmbedded(&stream);
    ASSERT_NE(picture.GetFilePath(), nullptr);
    EXPECT_EQ(ReadAll(picture.GetFilePath()), strBytes);
    EXPECT_TRUE(CString(picture.GetFilePath()).Right(4) == u".jpg");

    // A length beyond the data is damage, and nothing is added.
    CMemFile bad;
    CEasyFile badStream(&bad);
    badStream.WriteCString(CString(u"png"));
    const LONG nTooLong = 1000;
    badStream.Write(&nTooLong, sizeof(nTooLong));
    bad.SeekToBegin();
    const INT_PTR nBefore = Store()->GetSize();
    CPictureRef broken;
    // The archive exception is thrown as a pointer and has to be freed with Delete. The inner
    // handler does that and throws an int, which EXPECT_THROW can match by type.
    EXPECT_THROW(
        {
            try {
                broken.LoadLegacyEmbedded(&badStream);
            } catch (CArchiveException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    EXPECT_EQ(Store()->GetSize(), nBefore);
}

} // namespace picture_ref_test
