// The update list's reader and the command line's destination: which lines become entries,
// which entries are refused before anything is fetched.
#include <gtest/gtest.h>

#include "helpers/updater/Fenwold.h"
#include "helpers/updater/UpdateList.h"

namespace update_list_test {

using namespace fenwold;

// A SHA-256 digest in hex, 64 characters. ReadUpdateList is given only the list's bytes, so here
// the digest's form counts and no file has to match it.
const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// The list's bytes: UTF-16 little-endian after the byte order mark.
std::string ListBytes(const std::u16string& strText, bool bMark = true)
{
    // The length is passed explicitly, and each unit below goes low byte first: 'a' becomes 61 00
    // in hex.
    std::string bytes = bMark ? std::string("\xFF\xFE", 2) : std::string();
    for (char16_t c : strText) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Joins the fields in the order the reader expects. The default strRest brings the line to six
// commas, the fewest that these tests show being accepted. Characters are widened one by one, so
// the arguments must be ASCII.
std::u16string Line(const std::string& strServer, const std::string& strLocal, const std::string& strSize,
                    const std::string& strServerSub, const std::string& strDigest, const std::string& strLocalSub,
                    const std::string& strRest = ",x")
{
    const std::string s = strServer + "," + strLocal + "," + strSize + "," + strServerSub + "," + strDigest + "," + strLocalSub + strRest;
    return std::u16string(s.begin(), s.end());
}

TEST(UpdateList, LinesBecomeEntriesUntilAnEmptyLineAndShortLinesAreSkipped)
{
    // Five lines of input give two entries. The second line has only five commas and is skipped
    // without an error; the b.so line has a sixth with nothing after it and counts. The empty line
    // then ends the list, so c.dll is not read although it is well formed.
    const std::u16string strText = Line("a.dll.gz_", "a.dll", " +120", "", kDigest, "") + u"\r\n" +
                                   u"only,five,commas,here,x,\n" +
                                   Line("b.so.gz_", "b.so", "77z", "lib/", kDigest, "lib\\", ",") + u"\n" + u"\n" +
                                   Line("c.dll.gz_", "c.dll", "1", "", kDigest, "") + u"\n";
    const ListResult result = ReadUpdateList(ListBytes(strText));
    ASSERT_EQ(result.error, ListError::None);
    ASSERT_EQ(result.arrEntries.size(), 2u);
    EXPECT_EQ(result.arrEntries[0].strLocalName, u"a.dll");
    EXPECT_EQ(result.arrEntries[0].nListedSize, 120);
    EXPECT_EQ(result.arrEntries[1].strServerName, u"b.so.gz_");
    EXPECT_EQ(result.arrEntries[1].nListedSize, 77);
    EXPECT_EQ(result.arrEntries[1].strLocalSubfolder, u"lib\\");
    // The entry keeps the subfolder as it was listed, with its backslash. NativeSubfolder turns it
    // into a path for this system.
    EXPECT_EQ(NativeSubfolder(result.arrEntries[1].strLocalSubfolder), "lib/");

    // A last line without its line feed still counts; a list without the mark is none.
    EXPECT_EQ(ReadUpdateList(ListBytes(Line("a.dll.gz_", "a.dll", "5", "", kDigest, ""))).arrEntries.size(), 1u);
    EXPECT_EQ(ReadUpdateList(ListBytes(Line("a.dll.gz_", "a.dll", "5", "", kDigest, ""), false)).error,
              ListError::NoByteOrderMark);
    // Leading blanks and a sign are taken, and reading stops at the first character that is not a
    // digit. Without digits the size is 0, which the reader refuses in an entry, as the next test
    // shows.
    EXPECT_EQ(ParseListedSize(u"  -12x"), -12);
    EXPECT_EQ(ParseListedSize(u"abc"), 0);
}

TEST(UpdateList, AnEntryThatLeavesItsFoldersOrIsMalformedRefusesTheWholeList)
{
    // Each line differs in one field from a line the reader accepts. The server name has to be the
    // local name plus a four-character suffix: a.dll.gz_ fits a.dll, but b.dll.gz_ and a.dll.gz do
    // not.
    const struct {
        std::u16string strLine;
        const char* pszWhy;
    } cases[] = {
        {Line("a.dll.gz_", "a.dll", "5", "", kDigest, "..\\"), "a parent folder"},
        {Line("a.dll.gz_", "a.dll", "5", "", kDigest, "sub\\..\\..\\"), "a parent folder inside"},
        {Line("a.dll.gz_", "a.dll", "5", "", kDigest, "/etc/"), "an absolute folder"},
        {Line("a.dll.gz_", "a.dll", "5", "", kDigest, "C:\\"), "a drive"},
        {Line("a.dll.gz_", "a.dll", "5", "../", kDigest, ""), "a server folder above"},
        {Line("a.dll.gz_", "a\x01.dll", "5", "", kDigest, ""), "a control character"},
        {Line("a.dll.gz_", "a.dll:x", "5", "", kDigest, ""), "a stream name"},
        {Line("b.dll.gz_", "a.dll", "5", "", kDigest, ""), "another file on the server"},
        {Line("a.dll.gz", "a.dll", "5", "", kDigest, ""), "a three-character suffix"},
        {Line("a.dll.gz_", "a.dll", "5", "", kDigest.substr(0, 32), ""), "an MD5-sized digest"},
        {Line("a.dll.gz_", "a.dll", "0", "", kDigest, ""), "no size"},
        {Line("a.dll.gz_", "a.dll", "5", "", kDigest, "sub"), "a folder without its separator"},
    };
    for (const auto& c : cases) {
        const std::u16string strText = Line("ok.dll.gz_", "ok.dll", "5", "", kDigest, "") + u"\n" + c.strLine + u"\n";
        const ListResult result = ReadUpdateList(ListBytes(strText));
        EXPECT_EQ(result.error, ListError::UnsafeEntry) << c.pszWhy;
        EXPECT_EQ(result.nLine, 2) << c.pszWhy;
        EXPECT_TRUE(result.arrEntries.empty()) << c.pszWhy;
    }
    std::string strUpper = kDigest;
    for (char& ch : strUpper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Upper-case digits are accepted in a digest, in keeping with DigestsEqual, which ignores
    // case.
    EXPECT_EQ(ReadUpdateList(ListBytes(Line("a.dll.gz_", "a.dll", "5", "", strUpper, ""))).error, ListError::None);
}

TEST(UpdateList, TheDestinationSwitchTakesTheFolderAfterItTrimmedTheLastOneCounting)
{
    // The switch is matched without regard to case, after either a dash or a slash. Blanks and
    // quotes come off both ends of the folder, but its closing slash stays. A switch with nothing
    // after it gives an empty result, and so does the 300-character value, which is not cut to
    // fit.
    const struct {
        std::vector<std::string> arrArguments;
        std::string strFolder;
    } cases[] = {
        {{"-dstpath", "/opt/lumora/\""}, "/opt/lumora/"},
        {{"/DstPath", "  \"/opt/a\" "}, "/opt/a"},
        {{"/DSTPATH", "/one", "-DstPath", "/two"}, "/two"},
        {{"/DstPath"}, ""},
        {{"/Other", "/x"}, ""},
        {{"/DstPath", std::string(300, 'a')}, ""},
    };
    // The failure message prints the first argument, so a case added here needs at least one.
    for (const auto& c : cases)
        EXPECT_EQ(DestinationArgument(c.arrArguments), c.strFolder) << c.arrArguments[0];
}

}  // namespace update_list_test
