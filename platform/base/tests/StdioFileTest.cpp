/*
 * Checks how CStdioFile turns bytes into lines and lines into bytes. Reading is tried with one
 * text in three encodings, which must all give the same four lines; writing is compared with the
 * exact bytes on disk. The last test checks that ReadString and Read share one position.
 */
#include "platform/base/StdioFile.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/tests/ScratchFolder.h"

namespace stdiofile_test {

std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace stdiofile_test

TEST(StdioFile, ReadsLinesInTheAnsiCodePageOrUtf16)
{
    CScratchFolder folder;
    struct TextCase {
        const char* pszName;
        std::string strBytes;
    };
    // The bytes B0 A1 are 啊 in the ANSI code page. The UTF-16 text contains NUL bytes, so its
    // length of 34 is given; without it the string would end at the first NUL.
    const TextCase kCases[] = {
        {"ansi.txt", std::string("\xB0\xA1 one\r\ntwo\n\nlast")},
        {"utf16.txt", std::string("\xFF\xFE\x4A\x55 \0o\0n\0e\0\r\0\n\0t\0w\0o\0\n\0\n\0l\0a\0s\0t\0", 34)},
        {"utf8.txt", std::string("\xEF\xBB\xBF\xE5\x95\x8A one\ntwo\n\nlast")},
    };
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        std::ofstream(folder.Native(c.pszName), std::ios::binary) << c.strBytes;
        CStdioFile file(folder.Wide(c.pszName), CFile::modeRead | CFile::typeText);
        CString strLine;
        ASSERT_TRUE(file.ReadString(strLine));
        EXPECT_TRUE(strLine == u"啊 one");
        ASSERT_TRUE(file.ReadString(strLine));
        EXPECT_TRUE(strLine == u"two");
        // An empty line is still a line read with success. FALSE comes only at the end of the
        // file, after "last", which has no line end.
        ASSERT_TRUE(file.ReadString(strLine));
        EXPECT_TRUE(strLine.IsEmpty());
        ASSERT_TRUE(file.ReadString(strLine));
        EXPECT_TRUE(strLine == u"last");
        EXPECT_FALSE(file.ReadString(strLine));
    }
}

TEST(StdioFile, WritesTextModeLinesInTheAnsiCodePageOrUtf16)
{
    CScratchFolder folder;
    {
        CStdioFile file(folder.Wide("out.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString(u"啊\n");
        file.WriteString(u"b");
    }
    // Text mode writes \n as \r\n and adds nothing after "b".
    EXPECT_EQ(stdiofile_test::ReadAll(folder.Native("out.txt")), "\xB0\xA1\r\nb");
    {
        CStdioFile file(folder.Wide("wide.txt"), CFile::modeCreate | CFile::modeWrite);
        file.SetUnicode(TRUE);
        file.WriteString(u"啊\n");
    }
    // The mark FF FE comes first, and without typeText the \n stays a single unit.
    EXPECT_EQ(stdiofile_test::ReadAll(folder.Native("wide.txt")), std::string("\xFF\xFE\x4A\x55\n\0", 6));
}

TEST(StdioFile, PositionCountsOnlyWhatWasRead)
{
    CScratchFolder folder;
    std::ofstream(folder.Native("p.txt"), std::ios::binary) << "ab\ncd\n";
    CStdioFile file(folder.Wide("p.txt"), CFile::modeRead);
    CString strLine;
    file.ReadString(strLine);
    // Three bytes, "ab" and its line end, have been consumed, whatever was buffered beyond them.
    EXPECT_EQ(file.GetPosition(), 3u);
    char ch = 0;
    EXPECT_EQ(file.Read(&ch, 1), 1u);
    EXPECT_EQ(ch, 'c');
}
