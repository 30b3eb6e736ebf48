/*
 * Tests a stream that works on a memory file borrowed from a pool for its whole lifetime.
 * Destroying the stream gives the file back, and the next stream gets the same one, empty and
 * rewound. As the stream must return what it borrowed, attaching another file or detaching its own
 * is refused.
 */
#include "framework/TempMemEasyFile.h"

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace temp_mem_easy_file_test {

// Returns false when nothing is thrown. Exceptions of other types pass through to the test
// framework.
template <typename F>
bool ThrowsNotSupported(F fn)
{
    try {
        fn();
    } catch (CNotSupportedException* e) {
        e->Delete();
        return true;
    }
    return false;
}

} // namespace temp_mem_easy_file_test

TEST(TempMemEasyFile, AlwaysStartsOnAnEmptyPooledFile)
{
    CMemFile* pFirst = nullptr;
    {
        CTempMemEasyFile stream;
        pFirst = stream.GetMemFile();
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(stream.GetFile(), pFirst);
        stream.WriteCString(CString(u"left behind"));
        EXPECT_GT(pFirst->GetLength(), 0u);
    }
    CTempMemEasyFile stream;
    EXPECT_EQ(stream.GetMemFile(), pFirst);   // the pool hands the same file out again
    EXPECT_EQ(stream.GetMemFile()->GetLength(), 0u);
    EXPECT_EQ(stream.GetMemFile()->GetPosition(), 0u);

    // A second stream alive at the same time gets a file of its own.
    CTempMemEasyFile other;
    EXPECT_NE(other.GetMemFile(), stream.GetMemFile());
}

TEST(TempMemEasyFile, ItsFileCannotBeReplacedOrDetached)
{
    CTempMemEasyFile stream;
    CMemFile other;
    EXPECT_TRUE(temp_mem_easy_file_test::ThrowsNotSupported([&] { stream.Attach(&other); }));
    EXPECT_TRUE(temp_mem_easy_file_test::ThrowsNotSupported([&] { stream.Detach(); }));
    // The refused calls must leave the stream on its own file, and the write and read below show
    // it still works.
    EXPECT_EQ(stream.GetFile(), stream.GetMemFile());

    stream.WriteCString(CString(u"ok"));
    stream.GetMemFile()->SeekToBegin();
    CString strRead;
    stream.ReadCString(&strRead);
    EXPECT_EQ(strRead, CString(u"ok"));
}
