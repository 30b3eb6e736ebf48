#include "platform/ui/DocManager.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {
namespace {

class DocManagerTest : public AppTest {
protected:
    static void AnswerFileDialog(const CString& strPath)
    {
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(strPath);
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }
    CString ReadDocument(const CString& strPath) const
    {
        CFile file(strPath, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CString str;
        ar >> str;
        return str;
    }
    std::string Utf8(const CString& str) const { return Utf16ToUtf8(str); }
};

TEST_F(DocManagerTest, NewDocumentsAreNumberedAndSaveAsNamesTheFile)
{
    StartApp();
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    ASSERT_EQ(m_pApp->GetOpenDocumentCount(), 2);
    auto* pDoc = static_cast<CTextDoc*>(MainFrame()->GetActiveDocument());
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
    EXPECT_EQ(pDoc->GetPathName(), PathOf("kept.lmd"));
    // Saved in place, the file is replaced whole.
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_EQ(ReadDocument(PathOf("kept.lmd")), CString(u"新"));
}

} // namespace
} // namespace apptest
