// Documents the program cannot open: the headless render reports each with the program's own
// message on standard error, ends with a failure, writes no picture for it, and still renders
// the documents that do open; the editor started on one reports it and ends with a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/DocFile.h"
#include "samples/SampleDeck.h"
#include "tests/e2e/E2eSupport.h"

namespace bad_document_test {

using e2e::ReadBytes;
using e2e::WriteBytes;

// Each test writes its input files under DocPath, runs the program as a child process and then
// checks the exit code, the two output streams and what is left in OutFolder. The damaged inputs
// are made in memory: a deck cut short, a deck with a patched header, plain text or no bytes.
// BadCase pairs them with the message they should bring. Messages are looked for as substrings of
// standard error, so other text may stand around them, while picture paths on standard output are
// compared exactly.
const std::string kDamaged = "文件被破坏或者文件格式不对，打开文件可能出错！";
const std::string kNewer = "打开的是高版本的文件，打开文件可能出错。";

// Works on its own copy of the image, so the caller's bytes stay good for the other cases. The
// image must hold at least a whole DOCFILEHEADER, because the copies below check no length.
std::vector<BYTE> WithNewerReader(std::vector<BYTE> arrImage)
{
    DOCFILEHEADER header;
    std::memcpy(&header, arrImage.data(), sizeof(header));
    // One above the constant, so the file stays too new when kDocFileVersion is raised.
    header.dwMinReaderVersion = kDocFileVersion + 1;
    // Must follow the version change: with stale checksums the file would be wrong in a second
    // way, and the case expects kNewer, not kDamaged.
    header.UpdateChecksums(static_cast<UINT>(arrImage.size()));
    std::memcpy(arrImage.data(), &header, sizeof(header));
    return arrImage;
}

std::vector<BYTE> Text(const char* pszText)
{
    // The terminating null is left out: "not a deck" gives 10 bytes.
    return std::vector<BYTE>(pszText, pszText + std::strlen(pszText));
}

struct BadCase {
    const char* pszName;
    std::vector<BYTE> arrBytes;   // nothing is written for a missing path
    // Tells an empty file from a missing one: both have no bytes, but only the empty one is
    // created.
    bool bWritten;
    std::string strMessage;
};

class BadDocument : public e2e::E2eTest {};

TEST_F(BadDocument, EachIsReportedWithTheProgramsMessageAndLeavesNoPicture)
{
    const std::string strSample = DocPath("Good.lmd");
    ASSERT_TRUE(WriteSampleDeck(strSample, 1));
    const std::vector<BYTE> arrImage = ReadBytes(strSample);
    ASSERT_GT(arrImage.size(), sizeof(DOCFILEHEADER));
    // The front half, rounded down: 1001 bytes would leave 500.
    const std::vector<BYTE> arrHalf(arrImage.begin(), arrImage.begin() + static_cast<long>(arrImage.size() / 2));

    const BadCase kCases[] = {
        {"Damaged.lmd", arrHalf, true, kDamaged},
        {"Newer.lmd", WithNewerReader(arrImage), true, kNewer},
        {"Notes.txt", Text("A lesson plan, not a deck.\n"), true, kDamaged},
        {"Plain.lmd", Text("A text file under a deck's name.\n"), true, kDamaged},
        {"Empty.lmd", {}, true, kDamaged},
        {"Missing.lmd", {}, false, "Missing.lmd"},
    };
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const std::string strPath = DocPath(c.pszName);
        if (c.bWritten) {
            ASSERT_TRUE(WriteBytes(strPath, c.arrBytes));
        }
        const e2e::ChildResult result = e2e::RunProgram({"--render", "--out", OutFolder(), strPath});
        EXPECT_EQ(result.nExitCode, 1) << "a failure, not a crash: " << result.strErr;
        EXPECT_NE(result.strErr.find(c.strMessage), std::string::npos) << result.strErr;
        EXPECT_TRUE(result.strOut.empty()) << result.strOut;
        // The cases share one output folder, so a picture left by an earlier case would fail here
        // as well.
        EXPECT_TRUE(e2e::FolderEntries(OutFolder()).empty());

        // The editor started on it tells the user the same and stays open on no document, until
        // the headless host has no more input for it: an ordinary end.
        const e2e::ChildResult editor = e2e::RunProgram({strPath}, {"LUMORA_HOST=headless"});
        EXPECT_EQ(editor.nExitCode, 0) << editor.strErr;
        EXPECT_NE(editor.strErr.find(c.strMessage), std::string::npos) << editor.strErr;
    }
}

TEST_F(BadDocument, TheDocumentsThatOpenAreRenderedAllTheSame)
{
    const std::string strGood = DocPath("Good.lmd");
    ASSERT_TRUE(WriteSampleDeck(strGood, 2));
    const std::string strBad = DocPath("Bad.lmd");
    ASSERT_TRUE(WriteBytes(strBad, Text("not a deck")));
    // The bad deck comes first, so the good one's pictures show that the run goes on after a
    // failure.
    const e2e::ChildResult result =
        e2e::RunProgram({"--render", "--size", "64x48", "--out", OutFolder(), strBad, strGood});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_NE(result.strErr.find(kDamaged), std::string::npos) << result.strErr;
    // One line for each picture, in slide order, and none for the bad deck.
    EXPECT_EQ(result.strOut, OutFolder() + "/Good-1.png\n" + OutFolder() + "/Good-2.png\n");
    EXPECT_EQ(e2e::FolderEntries(OutFolder()).size(), 2u);
}

TEST_F(BadDocument, ASecondDocumentOfTheSameNameDoesNotOverwriteTheFirstOnesPictures)
{
    const std::string strFirst = DocPath("Deck.lmd");
    ASSERT_TRUE(WriteSampleDeck(strFirst, 1));
    ASSERT_EQ(::mkdir(DocPath("other").c_str(), 0700), 0);
    const std::string strSecond = DocPath("other/Deck.lmd");
    // Two slides against the first deck's one: a second deck rendered even in part could add
    // Deck-2.png, which the folder count below would show.
    ASSERT_TRUE(WriteSampleDeck(strSecond, 2));
    const e2e::ChildResult result =
        e2e::RunProgram({"--render", "--size", "64x48", "--out", OutFolder(), strFirst, strSecond});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_NE(result.strErr.find(strSecond), std::string::npos) << result.strErr;
    EXPECT_EQ(result.strOut, OutFolder() + "/Deck-1.png\n");
    EXPECT_EQ(e2e::FolderEntries(OutFolder()).size(), 1u);
}

TEST_F(BadDocument, AnOutputFolderThatCannotBeMadeIsAFailure)
{
    const std::string strGood = DocPath("Good.lmd");
    ASSERT_TRUE(WriteSampleDeck(strGood, 1));
    // An ordinary file takes the path of the output folder, so no folder can be made there.
    ASSERT_TRUE(WriteBytes(DocPath("file"), Text("x")));
    const e2e::ChildResult result = e2e::RunProgram({"--render", "--out", DocPath("file"), strGood});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_NE(result.strErr.find("could not be made"), std::string::npos) << result.strErr;
    EXPECT_TRUE(result.strOut.empty());
}

// A temporary folder that takes no file is no damage of the deck: the user is told which
// folder it is.
TEST_F(BadDocument, ADeckWhoseEmbeddedFilesFindNoTemporaryFolderSaysWhichFolder)
{
    const std::string strDeck = DocPath("Pictures.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck, 6));
    const std::string strMissing = DocPath("no-such-folder");
    const char* pszOld = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned; after that pszOld is
    // only compared with null.
    const std::string strOld = pszOld != nullptr ? pszOld : "";
    ::setenv("TMPDIR", strMissing.c_str(), 1);
    const e2e::ChildResult result = e2e::RunProgram({"--render", "--out", OutFolder(), strDeck});
    // Put back before the expectations, so later tests get the old environment even if one fails.
    // A variable that was unset is removed again, not set to an empty string.
    if (pszOld != nullptr)
        ::setenv("TMPDIR", strOld.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(result.nExitCode, 1) << result.strErr;
    EXPECT_NE(result.strErr.find("不能在临时文件夹中写入文件"), std::string::npos) << result.strErr;
    EXPECT_NE(result.strErr.find(strMissing), std::string::npos) << result.strErr;
    EXPECT_EQ(result.strErr.find(kDamaged), std::string::npos) << result.strErr;
}

} // namespace bad_document_test
