/*
 * Runs the open and save dialogs, through CFileDialog and through the plain API calls, against
 * answers queued in the headless host. A test queues its answers first, because the dialog call
 * returns only when it has a result; when a choice is refused, the dialog takes the next answer.
 * The checks then read the returned path and record, the extended error, and the dialogs and
 * message boxes that the host recorded. Files live in a temporary folder made anew for each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/FileDialog.h"
#include "platform/ui/tests/ControlTestParent.h"

namespace {

class FileDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        std::string strTemplate = std::string(pszRoot ? pszRoot : "/tmp") + "/filedlgXXXXXX";
        // mkdtemp replaces the six X characters inside the string's own buffer, so afterwards
        // strTemplate holds the real folder name.
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_strFolder = strTemplate;
    }
    // Only puts the name together; the file need not exist, which the missing-file and save tests
    // use.
    CString PathOf(const char* pszName) const { return Utf8ToUtf16(m_strFolder + "/" + pszName); }
    // Creates the file empty, as the dialogs ask for its existence and not its content.
    CString MakeFile(const char* pszName) const
    {
        FILE* pFile = std::fopen((m_strFolder + "/" + pszName).c_str(), "w");
        if (pFile)
            std::fclose(pFile);
        return PathOf(pszName);
    }
    // One call answers one showing of the dialog, so a test that expects the dialog to come back
    // queues two. A filter index other than 0 acts as the user picking that file type.
    static void Answer(std::vector<CString> arrPaths, DWORD dwFilterIndex = 0, int nResult = IDOK)
    {
        CommonDialogAnswer answer;
        answer.nResult = nResult;
        answer.arrStrings = std::move(arrPaths);
        answer.dwValue = dwFilterIndex;
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }

    std::string m_strFolder;
};

TEST_F(FileDialogTest, OpeningOneFileFillsThePathTitleAndOffsets)
{
    const CString strPath = MakeFile("lesson.lmd");
    Answer({strPath});
    CFileDialog dlg(TRUE, u"lmd", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"Lumora 文件(*.lmd)|*.lmd|所有文件(*.*)|*.*||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), strPath);
    EXPECT_EQ(dlg.GetFileName(), u"lesson.lmd");
    EXPECT_EQ(dlg.GetFileExt(), u"lmd");
    EXPECT_EQ(dlg.GetFileTitle(), u"lesson");
    // The buffer keeps the extension, while GetFileTitle drops it.
    EXPECT_EQ(CString(dlg.m_szFileTitle), u"lesson.lmd");
    // "lesson.lmd" has 10 characters and "lmd" has 3, so the offsets count back from the end of
    // the path; the extension offset points behind the dot.
    EXPECT_EQ(dlg.m_ofn.nFileOffset, strPath.GetLength() - 10);
    EXPECT_EQ(dlg.m_ofn.nFileExtension, strPath.GetLength() - 3);
    // The filter was given with bars; parsed back from the record it gives pairs of label and
    // pattern.
    const auto arrFilters = LumoraParseFilter(dlg.m_ofn.lpstrFilter);
    ASSERT_EQ(arrFilters.size(), 2u);
    EXPECT_EQ(arrFilters[0].first, u"Lumora 文件(*.lmd)");
    EXPECT_EQ(arrFilters[1].second, u"*.*");
    const auto arrDialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_EQ(arrDialogs[0].strKind, u"open");
    EXPECT_EQ(arrDialogs[0].strTitle, u"打开");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, AMultipleSelectionIsWalkedInOrderInTheCallersBuffer)
{
    std::vector<CString> arrPaths = {MakeFile("a.lmd"), MakeFile("b.lmd"), MakeFile("c.lmd")};
    Answer(arrPaths);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
    // The caller's buffer must be put into the record before DoModal and must live until the paths
    // have been walked.
    std::vector<WCHAR> arrBuffer(4096, 0);
    dlg.m_ofn.lpstrFile = arrBuffer.data();
    dlg.m_ofn.nMaxFile = 4096;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // For several files the buffer holds the folder, a NUL, then the names, each with its NUL.
    // Read as one string it therefore ends after the folder.
    EXPECT_EQ(CString(arrBuffer.data()), Utf8ToUtf16(m_strFolder));
    std::vector<CString> arrWalked;
    // GetNextPathName moves pos on and sets it to null after the last name, which ends the loop.
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        arrWalked.push_back(dlg.GetNextPathName(pos));
    EXPECT_EQ(arrWalked, arrPaths);
}

TEST_F(FileDialogTest, AResultLongerThanTheBufferIsAnErrorNotASuccess)
{
    Answer({MakeFile("a.lmd"), MakeFile("b.lmd")});
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_FULL_32;
    // Eight units are too few even for the folder, whose last part alone has 14 characters with
    // its slash. Each name needs 6: five characters and a NUL.
    WCHAR sz[8] = {};
    ofn.lpstrFile = sz;
    ofn.nMaxFile = 8;
    ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // The first unit tells the size needed: folder, two names, their NULs and the closing NUL.
    EXPECT_EQ(sz[0], static_cast<WCHAR>(m_strFolder.size() + 1 + 6 + 6 + 1));
}

TEST_F(FileDialogTest, RecordSizesOfTheOldAndFullRecordAreAcceptedOthersRefused)
{
    for (DWORD dwSize : {OPENFILENAME_SIZE_VERSION_400, OPENFILENAME_SIZE_FULL_32, DWORD(12)}) {
        SCOPED_TRACE(dwSize);
        Answer({PathOf("x.txt")});
        OPENFILENAMEW ofn{};
        ofn.lStructSize = dwSize;
        WCHAR sz[260] = {};
        ofn.lpstrFile = sz;
        ofn.nMaxFile = 260;
        const bool bAccepted = dwSize != 12;
        EXPECT_EQ(GetSaveFileNameW(&ofn) != FALSE, bAccepted);
        EXPECT_EQ(CommDlgExtendedError(), bAccepted ? 0u : CDERR_STRUCTSIZE);
        // Empties the host between passes, so an answer that one call did not use cannot reach a
        // later dialog.
        CHeadlessHost::Get().Reset();
    }
}

TEST_F(FileDialogTest, SavingOverAFileAsksAndANoGoesBackToTheDialog)
{
    const CString strOld = MakeFile("old.lmd");
    // The first answer names an existing file and brings up the overwrite question. The queued No
    // sends the user back, and the second answer is taken. That makes two dialogs but one box,
    // since "fresh.lmd" does not exist yet.
    Answer({strOld});
    Answer({PathOf("fresh")});
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDNO);
    CFileDialog dlg(FALSE, u"*.lmd", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"Lumora 文件(*.lmd)|*.lmd||");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The default extension, given as a pattern, is added to a name without one.
    EXPECT_EQ(dlg.GetPathName(), PathOf("fresh.lmd"));
    const auto arrBoxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    // Find returns -1 when the text does not occur, so 0 or more means it is there.
    EXPECT_GE(arrBoxes[0].strText.Find(u"已存在"), 0);
    EXPECT_EQ(CHeadlessHost::Get().GetCommonDialogs().size(), 2u);
}

TEST_F(FileDialogTest, AMissingFileIsReportedAndCancellingLeavesTheRecordUntouched)
{
    // The only answer queued: after the report about the file the dialog has nothing more to take
    // and ends as cancelled. Cancelling is not an error, so the extended error stays 0.
    Answer({PathOf("missing.lmd")});
    CFileDialog dlg(TRUE, nullptr, u"start.lmd", OFN_FILEMUSTEXIST);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(CString(dlg.m_szFileName), u"start.lmd");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
}

// The save hook of the document dialogs: on a type change the name keeps its stem and takes
// the extension of the chosen filter.
std::vector<UINT>& HookLog()
{
    // The hook is a plain function without access to the test object, so both share this log; the
    // test clears it before use.
    static std::vector<UINT> arr;
    return arr;
}

UINT_PTR TypeChangeHook(HWND hDlg, UINT nMsg, WPARAM, LPARAM lParam)
{
    if (nMsg == WM_INITDIALOG) {
        HookLog().push_back(WM_INITDIALOG);
        return 0;
    }
    if (nMsg != WM_NOTIFY)
        return 0;
    auto* pNotify = reinterpret_cast<OFNOTIFYW*>(lParam);
    HookLog().push_back(pNotify->hdr.code);
    // Other notifications are logged and left alone. The test marks saving with lCustData 0, and
    // the name is rewritten only then.
    if (pNotify->hdr.code != CDN_TYPECHANGE || pNotify->lpOFN->lCustData != 0)
        return 0;
    // The hook gets a child window of the dialog, so the messages that read and set the name go to
    // its parent.
    WCHAR szName[260] = {};
    ::SendMessageW(::GetParent(hDlg), CDM_GETSPEC, 260, reinterpret_cast<LPARAM>(szName));
    CString strName(szName);
    if (strName.ReverseFind(u'.') >= 0)
        strName = strName.Left(strName.ReverseFind(u'.'));
    const auto arrFilters = LumoraParseFilter(pNotify->lpOFN->lpstrFilter);
    // nFilterIndex counts from 1. Index 2 gives "*.lmt"; the part from the dot, ".lmt", is then
    // added to the stem "plan".
    const CString& strPattern = arrFilters[pNotify->lpOFN->nFilterIndex - 1].second;
    strName += strPattern.Mid(strPattern.Find(u'.'));
    ::SendMessageW(::GetParent(hDlg), CDM_SETCONTROLTEXT, kFileDialogFileNameEdit, reinterpret_cast<LPARAM>(strName.GetString()));
    return 0;
}

TEST_F(FileDialogTest, TheHookSeesTheNotificationsInOrderAndCanRewriteTheName)
{
    HookLog().clear();
    Answer({PathOf("plan.lmd")}, /*dwFilterIndex=*/2);
    // The API wants NULs between the parts instead of bars. The record keeps only a pointer, so
    // this string must outlive the call.
    const CString strFilter = LumoraFilterFromBars(u"Lumora 文件(*.lmd)|*.lmd|Lumora 模板文件(*.lmt)|*.lmt||");
    WCHAR szFile[260] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_FULL_32;
    ofn.lpstrFilter = strFilter.GetString();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = 260;
    ofn.Flags = 0x00801006 | OFN_ENABLEHOOK;
    ofn.lpstrDefExt = u"*.lmd";
    // The hook is called because OFN_ENABLEHOOK is set in the flags as well.
    ofn.lpfnHook = TypeChangeHook;
    ofn.lCustData = 0;  // saving
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(CString(szFile), PathOf("plan.lmt"));
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    // Set because the final extension "lmt" differs from the default "lmd".
    EXPECT_TRUE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
    const std::vector<UINT> expected = {WM_INITDIALOG, CDN_INITDONE, CDN_FOLDERCHANGE, CDN_FOLDERCHANGE,
                                        CDN_SELCHANGE, CDN_TYPECHANGE, CDN_FILEOK};
    EXPECT_EQ(HookLog(), expected);
}

class RefusingFileDialog : public CFileDialog {
public:
    RefusingFileDialog() : CFileDialog(FALSE) {}
    int m_nAsked = 0;
    int m_nTypeChanges = 0;
    // A nonzero return keeps the dialog open. The count is raised before the comparison, so the
    // first call gives 1 == 1 and the second 2 == 1.
    BOOL OnFileNameOK() override { return ++m_nAsked == 1; }  // the first choice is refused
    void OnTypeChange() override { ++m_nTypeChanges; }
};

TEST_F(FileDialogTest, OnFileNameOKCanKeepTheDialogOpen)
{
    Answer({PathOf("first.txt")});
    Answer({PathOf("second.txt")}, 3);
    RefusingFileDialog dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nAsked, 2);
    // Only the second answer carried a filter index, so the type changed once.
    EXPECT_EQ(dlg.m_nTypeChanges, 1);
    EXPECT_EQ(dlg.GetFileName(), u"second.txt");
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 3u);
}

} // namespace
