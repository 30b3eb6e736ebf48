/*
 * Exercises creating, opening and saving documents through the application's menu commands and
 * direct calls, with file dialogs answered by script. Tests write files, run a command, and then
 * compare the document's state, the message boxes and the bytes on disk. The failing saves matter
 * most: they must report a cause, leave the earlier file untouched and keep the document modified.
 * Disk-full and read-only conditions are produced with private mounts, and those cases are skipped
 * where such mounts cannot be made.
 */
#include "platform/ui/DocManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/tests/OwnMounts.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {
namespace {

class DocManagerTest : public AppTest {
protected:
    // Has to be called before the command that opens the dialog, because the answer is taken from
    // the host's queue.
    static void AnswerFileDialog(const CString& strPath)
    {
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(strPath);
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }
    // Reads the string straight from an archive, without a document object, so the check depends
    // on what is on disk and not on what the document holds in memory.
    CString ReadDocument(const CString& strPath) const
    {
        CFile file(strPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CString str;
        ar >> str;
        return str;
    }
    std::string Utf8(const CString& str) const { return Utf16ToUtf8(str); }
    // A file that cannot be opened gives an empty string, which differs from the contents recorded
    // before a save.
    static std::string Bytes(const std::string& strPath)
    {
        std::ifstream file(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Saves a document of nChars characters over a small one in strFolder, after prepare has
    // made the folder refuse; the box's text, whether the previous file kept every byte, and
    // how many files the folder then holds, one to a line.
    std::string SaveOverAndReport(const std::string& strFolder, int nChars, const std::function<void()>& prepare)
    {
        const CString strPath = Utf8ToUtf16(strFolder + "/deck.lmd");
        WriteDocument(strPath, u"旧");
        const std::string strBefore = Bytes(strFolder + "/deck.lmd");
        auto* pDoc = static_cast<CTextDoc*>(m_pApp->OpenDocumentFile(strPath));
        // Thrown rather than returned, so a failed setup cannot be mistaken for a save report.
        if (pDoc == nullptr)
            throw std::string("the document did not open");
        // Runs after the small file has been written and opened, since a folder that already
        // refuses writes would stop the setup itself.
        prepare();
        // Makes boxes[0] below the message of this save and not one from the opening.
        CHeadlessHost::Get().ClearMessageBoxes();
        pDoc->m_strText = CString(u'新', nChars);
        pDoc->SetModifiedFlag();
        const BOOL bSaved = pDoc->DoFileSave();
        const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
        // Counts whatever entries the folder holds. A result of 1 means deck.lmd stands alone,
        // with no partly written file beside it.
        int nFiles = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(strFolder))
            ++nFiles;
        // Four lines, compared as one string by the caller: the outcome, the box's text (empty if
        // none), whether the old bytes are still there, and the number of files.
        return std::string(bSaved ? "saved" : "failed") + "\n" + (boxes.empty() ? "" : Utf8(boxes[0].strText)) + "\n" +
               (Bytes(strFolder + "/deck.lmd") == strBefore ? "kept" : "changed") + "\n" + std::to_string(nFiles);
    }
};

TEST_F(DocManagerTest, NewDocumentsAreNumberedAndSaveAsNamesTheFile)
{
    StartApp();
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    ASSERT_EQ(m_pApp->GetOpenDocumentCount(), 2);
    auto* pDoc = static_cast<CTextDoc*>(MainFrame()->GetActiveDocument());
    // The second new document gets the number 2, and being the newest it is also the active one.
    EXPECT_EQ(pDoc->GetTitle(), CString(u"幻灯片2"));
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());

    // Save on an untitled document asks for a name, proposing the title with the extension.
    pDoc->m_strText = u"第二";
    pDoc->SetModifiedFlag();
    AnswerFileDialog(PathOf("second.lmd"));
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    const auto arrDialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_EQ(arrDialogs[0].strKind, CString(u"save"));
    EXPECT_NE(arrDialogs[0].strInitial.Find(u"幻灯片2.lmd"), -1);
    EXPECT_EQ(ReadDocument(PathOf("second.lmd")), CString(u"第二"));
    EXPECT_EQ(pDoc->GetPathName(), PathOf("second.lmd"));
    EXPECT_EQ(pDoc->GetTitle(), CString(u"second.lmd"));
    EXPECT_FALSE(pDoc->IsModified());
    // Cancelling Save As keeps everything.
    CHeadlessHost::Get().QueueCommonDialogAnswer(CommonDialogAnswer{});
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    EXPECT_EQ(pDoc->GetPathName(), PathOf("second.lmd"));
}

TEST_F(DocManagerTest, OpenGoesThroughTheDialogAndBadFilesGiveAnErrorAndNoDocument)
{
    StartApp();
    WriteDocument(PathOf("good.lmd"), u"好");
    AnswerFileDialog(PathOf("good.lmd"));
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    ASSERT_EQ(m_pApp->GetOpenDocumentCount(), 1);
    EXPECT_EQ(static_cast<CTextDoc*>(MainFrame()->GetActiveDocument())->m_strText, CString(u"好"));
    const auto arrDialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_EQ(arrDialogs[0].strKind, CString(u"open"));

    // A missing file and a file cut short each give a message and open nothing.
    {
        std::ofstream out(Utf8(PathOf("short.lmd")), std::ios::binary);
        out.put('\x7f');  // a string length that announces more than follows
    }
    for (const char* pszName : {"missing.lmd", "short.lmd"}) {
        SCOPED_TRACE(pszName);
        CHeadlessHost::Get().ClearMessageBoxes();
        EXPECT_EQ(m_pApp->OpenDocumentFile(PathOf(pszName)), nullptr);
        EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
        // The one document is good.lmd from above, so a failed open neither adds a document nor
        // closes the one already there.
        EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 1);
    }
}

TEST_F(DocManagerTest, AFailedSaveKeepsThePreviousFileAndTheModifiedFlag)
{
    StartApp();
    WriteDocument(PathOf("kept.lmd"), u"旧");
    auto* pDoc = static_cast<CTextDoc*>(m_pApp->OpenDocumentFile(PathOf("kept.lmd")));
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_strText = u"新";
    pDoc->SetModifiedFlag();
    EXPECT_FALSE(pDoc->DoSave(PathOf("no-such-folder/kept.lmd")));
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    EXPECT_TRUE(pDoc->IsModified());
    // The path given to the failed save must not stick, or the next plain save would go to the
    // folder that does not exist.
    EXPECT_EQ(pDoc->GetPathName(), PathOf("kept.lmd"));
    // Saved in place, the file is replaced whole.
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_EQ(ReadDocument(PathOf("kept.lmd")), CString(u"新"));
}

// The editor's save names the cause: a disk that is full (a 1 MB tmpfs), a folder that is
// read-only, a folder that is missing; the previous file keeps every byte, and no new file
// is left beside it.
TEST_F(DocManagerTest, ASaveThatFailsSaysWhyAndLeavesThePreviousFileAsItWas)
{
    StartApp();
    struct RefusalCase {
        const char* pszName;
        int nChars;
        bool bReadOnly;
        const char* pszText;
    };
    // The first case needs more than the 1 MB mount holds: 600000 characters take at least 1200000
    // bytes at two bytes each, against 1048576. Ten characters would fit easily, so in the second
    // case it is the read-only mount that refuses.
    static const RefusalCase kCases[] = {
        {"full disk", 600000, false, "磁盘已满。"},
        {"read-only folder", 10, true, "拒绝访问该文件。"},
    };
    for (const RefusalCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const std::string strFolder = m_strFolder + "/mounted";
        ::mkdir(strFolder.c_str(), 0755);
        std::string strWhy;
        // An empty result means that the mounts could not be set up, with the reason in strWhy; it
        // says nothing about the save.
        const std::optional<std::string> result = own_mounts::RunWithOwnMounts(
            [&] {
                const std::string strMounted = own_mounts::MountSmallTmpfs(strFolder, 1 << 20);
                if (!strMounted.empty())
                    throw strMounted;
                // The remount is passed as the prepare step, so it happens once the original file
                // is in place.
                return SaveOverAndReport(strFolder, c.nChars, [&] {
                    if (c.bReadOnly && !own_mounts::RemountReadOnly(strFolder).empty())
                        throw std::string("no read-only remount");
                });
            },
            strWhy);
        if (!result) {
            std::printf("[  SKIPPED ] %s: %s\n", c.pszName, strWhy.c_str());
            // Moves on to the next case instead of leaving the test, so the missing-folder check
            // at the end runs even where mounts are not available.
            continue;
        }
        // The message joins the cause and the full path in parentheses, the old bytes are kept,
        // and the folder still holds a single file.
        EXPECT_EQ(*result, std::string("failed\n") + c.pszText + " (" + strFolder + "/deck.lmd)\nkept\n1");
    }

    CHeadlessHost::Get().ClearMessageBoxes();
    WriteDocument(PathOf("here.lmd"), u"旧");
    auto* pDoc = static_cast<CTextDoc*>(m_pApp->OpenDocumentFile(PathOf("here.lmd")));
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag();
    EXPECT_FALSE(pDoc->DoSave(PathOf("missing/here.lmd")));
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box has to name the target of the failed save, not here.lmd, the document's own path.
    EXPECT_EQ(Utf8(boxes[0].strText), "路径无效。 (" + Utf8(PathOf("missing/here.lmd")) + ")");
}

} // namespace
} // namespace apptest
