/*
 * Checks that message boxes are answered without a screen and that the request reaching the
 * answering side is complete. A call to AfxMessageBox or MessageBox goes to the installed service,
 * or by default to the headless host, which takes the next queued answer or else the default
 * button and records the box. The host is shared by the whole process, so its records and queue
 * are emptied before each test.
 */
#include "platform/base/MessageBox.h"

#include <gtest/gtest.h>

#include "platform/base/Resource.h"
#include "platform/host/HeadlessHost.h"

namespace messagebox_test {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CHeadlessHost::Get().ClearMessageBoxes();
        CHeadlessHost::Get().ClearMessageBoxAnswers();
    }
    // Brings back the default service, so that a service living on a test's stack is never called
    // after that test.
    void TearDown() override { LumoraSetMessageBoxService(nullptr); }
};

TEST_F(MessageBoxTest, QueuedAnswerIsReturnedAndTheBoxRecorded)
{
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDNO);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AfxMessageBox(u"是否保存对\n“课件1”的修改？", MB_YESNOCANCEL), IDNO);
    const std::string strErr = ::testing::internal::GetCapturedStderr();

    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"是否保存对\n“课件1”的修改？"));
    EXPECT_EQ(boxes[0].strCaption, CString(u"Lumora"));
    // The caller gave no icon; AfxMessageBox adds the question mark to a Yes/No/Cancel box.
    EXPECT_EQ(boxes[0].nType, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(boxes[0].arrButtons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_EQ(boxes[0].nAnswer, IDNO);
    // One line on standard error, with the text.
    EXPECT_NE(strErr.find("是否保存对\\n“课件1”的修改？"), std::string::npos);
    // The line break inside the text is written as a backslash and an n, so the only real newline
    // is the one that ends the line.
    EXPECT_EQ(strErr.find('\n'), strErr.size() - 1);
    EXPECT_NE(strErr.find("Yes/No/Cancel"), std::string::npos);
}

TEST_F(MessageBoxTest, WithoutAQueuedAnswerTheDefaultButtonAnswers)
{
    struct DefaultCase {
        UINT nType;
        int nAnswer;
    };
    // Each type is paired with the answer its default button gives. MB_YESNO | MB_DEFBUTTON2, for
    // example, picks the second of Yes and No, so IDNO.
    static const DefaultCase kCases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK}, // no third button: the first
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    };
    for (const DefaultCase& c : kCases) {
        SCOPED_TRACE(c.nType);
        // The added icon bits must not disturb the choice of the default button.
        EXPECT_EQ(MessageBox(nullptr, u"x", u"y", c.nType | MB_ICONWARNING), c.nAnswer);
    }
    // The queue is used in order, then the default comes back.
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDCANCEL);
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDRETRY);
    EXPECT_EQ(MessageBox(nullptr, u"a", nullptr, MB_RETRYCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, u"b", nullptr, MB_RETRYCANCEL), IDRETRY);
    // The two queued answers are spent, so this box falls back to its first button, Retry.
    EXPECT_EQ(MessageBox(nullptr, u"c", nullptr, MB_RETRYCANCEL), IDRETRY);
    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    // The table's boxes and the three after it are all recorded in order, so back() is the "c"
    // box, whose null caption became "Error".
    ASSERT_EQ(boxes.size(), std::size(kCases) + 3);
    EXPECT_EQ(boxes.back().strCaption, CString(u"Error"));
    EXPECT_EQ(boxes.front().nType, MB_OK | MB_ICONWARNING);
}

TEST_F(MessageBoxTest, StringIdBoxShowsTheTableTextWithItsHelpId)
{
    static const StringTableEntry kStrings[] = {{61990, u"Lumora 重新启动后语言设置方能有效！"}};
    LumoraRegisterStrings(kStrings, 1);
    EXPECT_EQ(AfxMessageBox(61990, MB_OK | MB_ICONWARNING), IDOK);
    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"Lumora 重新启动后语言设置方能有效！"));
    // No help id was passed, so the string's own id serves as one.
    EXPECT_EQ(boxes[0].nHelpId, 61990u);
    EXPECT_EQ(boxes[0].nType, MB_OK | MB_ICONWARNING);
}

TEST_F(MessageBoxTest, AnInstalledServiceTakesTheBoxes)
{
    class CRecordingService : public IMessageBoxService {
    public:
        int ShowMessageBox(const MessageBoxRequest& request) override
        {
            m_strText = request.strText;
            // A plain OK box has no Abort button, so this value can only have come from the
            // service.
            return IDABORT;
        }
        CString m_strText;
    } service;
    LumoraSetMessageBoxService(&service);
    EXPECT_EQ(AfxMessageBox(u"elsewhere"), IDABORT);
    EXPECT_EQ(service.m_strText, CString(u"elsewhere"));
    // The host must not record a box that the service took.
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    LumoraSetMessageBoxService(nullptr);
    EXPECT_EQ(AfxMessageBox(u"back"), IDOK);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
}

} // namespace messagebox_test
