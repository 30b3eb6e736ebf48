/*
 * Drives the open and save file dialogs through a headless host, with queued clicks, keys and
 * typed text, and checks the window, the returned record and the folder helpers. A window test
 * queues its input first and then makes the modal call, during which the queued steps run against
 * the live dialog. Steps find the dialog as the active window and copy what they see into locals,
 * which are mostly compared after the call returns. The fixture builds a folder of known files for
 * each window test, and the expected lists depend on exactly those names. The plain tests call the
 * pattern, path and size helpers without a window.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FileDialogWindow.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/tests/UiTestFixture.h"

// A named namespace: the tests of this folder share translation units.
namespace filedlgwindowtest {

using lumora::filedlg::FolderChain;
using lumora::filedlg::FormatEntrySize;
using lumora::filedlg::ListFolderEntries;
using lumora::filedlg::MatchesFilePatterns;
using lumora::filedlg::NormalizeFilePath;

CHeadlessHost& Host() { return CHeadlessHost::Get(); }
// Looked up again at each use, because the dialog exists only during the modal call. The helpers
// built on it therefore belong inside queued steps.
HWND ActiveDialog() { return ::GetActiveWindow(); }

CString WindowText(HWND hWnd)
{
    // Text of 1024 characters or more is cut, as the buffer also has to hold the closing NUL.
    WCHAR sz[1024] = {};
    ::GetWindowTextW(hWnd, sz, 1024);
    return CString(sz);
}

CString ControlText(int nID) { return WindowText(::GetDlgItem(ActiveDialog(), nID)); }

// Reads the name column row by row. The rows keep the order on show, so comparing the result
// checks the sorting as well as the contents.
std::vector<CString> ListedNames()
{
    HWND hList = ::GetDlgItem(ActiveDialog(), kFileDialogFileList);
    std::vector<CString> arr;
    const int nCount = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        // A fresh zeroed buffer for each row keeps a row that yields no text from repeating the
        // name before it.
        WCHAR sz[MAX_PATH] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = sz;
        item.cchTextMax = MAX_PATH;
        ::SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        arr.emplace_back(sz);
    }
    return arr;
}

// The middle of a listed entry's label, in the list's client coordinates.
POINT ItemPoint(LPCWSTR pszName)
{
    HWND hList = ::GetDlgItem(ActiveDialog(), kFileDialogFileList);
    const std::vector<CString> arr = ListedNames();
    for (size_t i = 0; i < arr.size(); ++i) {
        if (arr[i] != pszName)
            continue;
        RECT rc{};
        // The message reads the wanted part of the row from rc.left and then overwrites the whole
        // rectangle with the answer.
        rc.left = LVIR_LABEL;
        ::SendMessageW(hList, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        // Ten pixels in from the label's left edge and halfway down the row: top 20 and bottom 36
        // would give y 28.
        return POINT{rc.left + 10, (rc.top + rc.bottom) / 2};
    }
    ADD_FAILURE() << "not listed: " << Utf16ToUtf8(pszName);
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller still needs a
    // point. This one lies outside the list's client area and hits no row.
    return POINT{-100, -100};
}

// Works in two stages: the queued step looks for the row once the dialog is up, and only then
// queues the click at the place it found. Tests rely on that click coming before whatever they
// queued after this call.
void QueueClickItem(LPCWSTR pszName)
{
    // The step runs after this function has returned, so it carries its own copy of the name
    // instead of the caller's pointer.
    const CString strName(pszName);
    Host().QueueStep([strName] {
        const POINT pt = ItemPoint(strName);
        Host().QueueClickIn(::GetDlgItem(ActiveDialog(), kFileDialogFileList), pt.x, pt.y);
    });
}

void QueueDoubleClickItem(LPCWSTR pszName)
{
    const CString strName(pszName);
    Host().QueueStep([strName] {
        // The point is measured once, before either click, so both land on the same spot even if
        // the first one changes the list.
        const POINT pt = ItemPoint(strName);
        HWND hList = ::GetDlgItem(ActiveDialog(), kFileDialogFileList);
        Host().QueueClickIn(hList, pt.x, pt.y);
        Host().QueueClickIn(hList, pt.x, pt.y);
    });
}

void QueueClickControl(int nID)
{
    // The control's handle is also looked up inside the step, since there is no dialog yet when
    // the test queues it.
    Host().QueueStep([nID] { Host().QueueClickCenter(::GetDlgItem(ActiveDialog(), nID)); });
}

// Clicks the file-name field, selects its text and types over it.
void QueueTypeName(LPCWSTR pszText)
{
    QueueClickControl(kFileDialogFileNameEdit);
    // The range 0 to -1 selects the whole text, so the typed characters replace the old name
    // instead of being added to it.
    Host().QueueStep([] { ::SendDlgItemMessageW(ActiveDialog(), kFileDialogFileNameEdit, EM_SETSEL, 0, -1); });
    Host().QueueText(pszText);
}

// Gives each test its own folder with two nested subfolders, two text files, a picture with an
// upper-case extension and a dot file. A new entry here changes the lists that many tests expect.
class FileDialogWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // writable string and not a literal.
        std::string strTemplate = std::string(pszRoot ? pszRoot : "/tmp") + "/filedlgwinXXXXXX";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_strFolder = strTemplate;
        m_strFolderW = Utf8ToUtf16(m_strFolder);
        ASSERT_EQ(mkdir((m_strFolder + "/sub").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((m_strFolder + "/sub/deeper").c_str(), 0755), 0);
        // The size matters: 2000 bytes are a little under two units of 1024, and the dialog is
        // expected to round up and show 2 KB.
        MakeFile("a.txt", 2000);
        MakeFile("b.txt", 0);
        MakeFile("Photo.BMP", 10);
        MakeFile(".hidden", 1);
        MakeFile("sub/inner.txt", 5);
        Host().SetShowsCommonDialogs(TRUE);
    }
    void MakeFile(const char* pszName, size_t nBytes) const
    {
        FILE* pFile = std::fopen((m_strFolder + "/" + pszName).c_str(), "wb");
        // A failed assertion leaves only this helper. As it is called from SetUp, the test body is
        // still skipped.
        ASSERT_NE(pFile, nullptr);
        const std::string strBytes(nBytes, 'x');
        std::fwrite(strBytes.data(), 1, strBytes.size(), pFile);
        std::fclose(pFile);
    }
    CString PathOf(const char* pszName) const { return m_strFolderW + u"/" + Utf8ToUtf16(pszName); }
    std::string PngPath(const char* pszName) const
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // Pictures go into the root folder itself, not into the test's own folder, so they never
        // show up in a listing.
        return std::string(pszRoot ? pszRoot : "/tmp") + "/" + pszName;
    }

    // The same path is kept twice: in UTF-8 for the C file functions and in UTF-16 for the dialog.
    std::string m_strFolder;
    CString m_strFolderW;
};

// Pairs of label and patterns, separated by bars. The filter index counts the pairs from 1: text
// files, pictures, all files. The space after the semicolon in the second pair gives the pattern
// matcher something to skip.
constexpr const WCHAR* kFilter = u"文本文件(*.txt)|*.txt|图片(*.bmp;*.jpg)|*.bmp; *.jpg|所有文件(*.*)|*.*||";

TEST_F(FileDialogWindowTest, ClickingAFileAndOpenFillsTheRecord)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    std::vector<CString> arrListed;
    CString strField, strFolderShown, strSizeOfA;
    QueueClickItem(u"b.txt");
    // Capturing by reference works because the step runs inside DoModal, while these locals are
    // still alive.
    Host().QueueStep([&] {
        arrListed = ListedNames();
        strField = ControlText(kFileDialogFileNameEdit);
        strFolderShown = ControlText(kFileDialogFolderCombo);
        LVITEMW item{};
        WCHAR sz[64] = {};
        // Column 1 holds the size. The message below asks for row 1, which is a.txt, because the
        // folder sub takes row 0.
        item.iSubItem = 1;
        item.pszText = sz;
        item.cchTextMax = 64;
        ::SendDlgItemMessageW(ActiveDialog(), kFileDialogFileList, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
        strSizeOfA = sz;
        // With OFN_HIDEREADONLY the check box is expected not to exist at all, rather than to be
        // merely invisible.
        EXPECT_EQ(::GetDlgItem(ActiveDialog(), kFileDialogReadOnlyCheck), nullptr);
        EXPECT_EQ(WindowText(ActiveDialog()), u"打开");
        EXPECT_TRUE(Host().SaveWindowPng(ActiveDialog(), PngPath("file-open-dialog.png").c_str()));
    });
    QueueClickControl(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Folders first, then the files of the first type; the dot file stays hidden.
    EXPECT_EQ(arrListed, (std::vector<CString>{u"sub", u"a.txt", u"b.txt"}));
    EXPECT_EQ(strField, u"b.txt");
    EXPECT_EQ(strFolderShown, m_strFolderW);
    EXPECT_EQ(strSizeOfA, u"2 KB");
    EXPECT_EQ(dlg.GetPathName(), PathOf("b.txt"));
    EXPECT_EQ(CString(dlg.m_szFileTitle), u"b.txt");
    // The offset is the index of the name within the full path. For a folder /tmp/x of 6
    // characters the slash is at 6 and the name starts at 7.
    EXPECT_EQ(dlg.m_ofn.nFileOffset, m_strFolderW.GetLength() + 1);
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    const auto arrDialogs = Host().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_EQ(arrDialogs[0].strKind, u"open");
}

TEST_F(FileDialogWindowTest, ADoubleClickEntersAFolderAndAnotherChoosesAFileThere)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    std::vector<CString> arrInSub, arrAfterUp;
    QueueDoubleClickItem(u"sub");
    Host().QueueStep([&] { arrInSub = ListedNames(); });
    // The up button goes back; the folder line can go down again.
    QueueClickControl(kFileDialogUpButton);
    Host().QueueStep([&] {
        arrAfterUp = ListedNames();
        EXPECT_EQ(ControlText(kFileDialogFolderCombo), m_strFolderW);
    });
    QueueDoubleClickItem(u"sub");
    // No Open button follows: the double click on a file has to end DoModal with IDOK by itself.
    QueueDoubleClickItem(u"inner.txt");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The folder deeper is listed although the text type is active, as the type's patterns filter
    // only files.
    EXPECT_EQ(arrInSub, (std::vector<CString>{u"deeper", u"inner.txt"}));
    EXPECT_EQ(arrAfterUp, (std::vector<CString>{u"sub", u"a.txt", u"b.txt"}));
    EXPECT_EQ(dlg.GetPathName(), PathOf("sub/inner.txt"));
}

TEST_F(FileDialogWindowTest, TheTypeListChangesTheListedFilesAndTheFilterIndex)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    std::vector<CString> arrPictures, arrAll;
    Host().QueueStep([] { ::SetFocus(::GetDlgItem(ActiveDialog(), kFileDialogTypeCombo)); });
    // With the focus in the type list, each press moves one type on and the file list has to
    // follow at once, without any confirmation.
    Host().QueueKey(VK_DOWN);
    Host().QueueStep([&] { arrPictures = ListedNames(); });
    Host().QueueKey(VK_DOWN);
    Host().QueueStep([&] { arrAll = ListedNames(); });
    QueueClickItem(u"Photo.BMP");
    QueueClickControl(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // "*.bmp; *.jpg" matches without case, spaces around the patterns ignored.
    EXPECT_EQ(arrPictures, (std::vector<CString>{u"sub", u"Photo.BMP"}));
    // Photo.BMP comes after b.txt, so the order ignores case: by character code the capital P
    // would come first. The dot file stays out even under all files.
    EXPECT_EQ(arrAll, (std::vector<CString>{u"sub", u"a.txt", u"b.txt", u"Photo.BMP"}));
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 3u);
    EXPECT_EQ(dlg.GetFileName(), u"Photo.BMP");
}

TEST_F(FileDialogWindowTest, TwoFilesChosenWithControlComeBackInTheDoubleNulForm)
{
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_FULL_32;
    std::vector<WCHAR> arrBuffer(2048, 0);
    ofn.lpstrFile = arrBuffer.data();
    ofn.nMaxFile = 2048;
    // The record holds only a pointer into this string, so the string has to outlive the call.
    const CString strFilter = LumoraFilterFromBars(kFilter);
    ofn.lpstrFilter = strFilter.GetString();
    ofn.lpstrInitialDir = m_strFolderW;
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    CString strField;
    QueueClickItem(u"a.txt");
    // The key stays down over the second click, which adds b.txt to the selection instead of
    // replacing a.txt.
    Host().QueueKeyDown(VK_CONTROL);
    QueueClickItem(u"b.txt");
    Host().QueueKeyUp(VK_CONTROL);
    Host().QueueStep([&] { strField = ControlText(kFileDialogFileNameEdit); });
    QueueClickControl(IDOK);
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(strField, u"\"a.txt\" \"b.txt\"");
    // The explicit length keeps the embedded NULs. It counts 15 units: one NUL, five for a.txt,
    // one NUL, five for b.txt, the two written NULs and the literal's own terminator. The buffer
    // started zeroed, so the trailing NULs match there too.
    const CString strExpected = m_strFolderW + CString(u"\0a.txt\0b.txt\0\0", 15);
    EXPECT_EQ(CString(arrBuffer.data(), strExpected.GetLength()), strExpected);
    // In this form the folder ends with a NUL instead of a slash, and the offset points just past
    // it to the first name.
    EXPECT_EQ(ofn.nFileOffset, m_strFolderW.GetLength() + 1);
}

TEST_F(FileDialogWindowTest, SavingOverAFileAsksAndNoKeepsTheWindowOpen)
{
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_FULL_32;
    WCHAR szFile[MAX_PATH] = {};
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    const CString strFilter = LumoraFilterFromBars(kFilter);
    ofn.lpstrFilter = strFilter.GetString();
    ofn.lpstrInitialDir = m_strFolderW;
    ofn.lpstrDefExt = u"txt";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    bool bOpenAfterNo = false;
    CString strSaveButton;
    Host().QueueStep([&] { strSaveButton = ControlText(IDOK); });
    QueueTypeName(u"a");
    // Queued ahead of the Return, because the question comes up while that key is being handled.
    // The typed name a gets the default extension and so meets the existing a.txt.
    Host().QueueMessageBoxAnswer(IDNO);
    Host().QueueKey(VK_RETURN);
    Host().QueueStep([&] {
        bOpenAfterNo = ::IsWindowVisible(ActiveDialog()) && ::GetFocus() == ::GetDlgItem(ActiveDialog(), kFileDialogFileNameEdit);
        EXPECT_TRUE(Host().SaveWindowPng(ActiveDialog(), PngPath("file-save-dialog.png").c_str()));
    });
    // Typed without a click first, so it depends on the refusal leaving the focus in the field
    // with its text selected. Otherwise the result would not be plain fresh.txt.
    Host().QueueText(u"fresh");
    Host().QueueKey(VK_RETURN);
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_TRUE(bOpenAfterNo);
    EXPECT_EQ(strSaveButton, u"保存(&S)");
    const auto arrBoxes = Host().GetMessageBoxes();
    // One box only: fresh.txt does not exist yet, so the second Return asks nothing.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, PathOf("a.txt") + u" 已存在。\n要替换它吗？");
    // The default extension is added to the typed name.
    EXPECT_EQ(CString(szFile), PathOf("fresh.txt"));
}

TEST_F(FileDialogWindowTest, TypedFoldersWildcardsAndMissingFilesAreHandledInTheWindow)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    std::vector<CString> arrInSub, arrUp, arrPattern;
    CString strFieldAfterFolder;
    QueueTypeName(u"sub");
    Host().QueueKey(VK_RETURN);
    Host().QueueStep([&] {
        arrInSub = ListedNames();
        strFieldAfterFolder = ControlText(kFileDialogFileNameEdit);
    });
    QueueTypeName(u"..");
    Host().QueueKey(VK_RETURN);
    Host().QueueStep([&] { arrUp = ListedNames(); });
    // A typed wildcard takes the place of the chosen type's patterns: the type is still text
    // files, yet the picture is listed.
    QueueTypeName(u"*.bmp");
    Host().QueueKey(VK_RETURN);
    Host().QueueStep([&] { arrPattern = ListedNames(); });
    QueueTypeName(u"missing.txt");
    Host().QueueKey(VK_RETURN);
    // A relative path with a folder in it is resolved against the folder on show, here the test's
    // own folder.
    QueueTypeName(u"sub/inner.txt");
    Host().QueueKey(VK_RETURN);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(arrInSub, (std::vector<CString>{u"deeper", u"inner.txt"}));
    EXPECT_EQ(strFieldAfterFolder, u"");
    EXPECT_EQ(arrUp, (std::vector<CString>{u"sub", u"a.txt", u"b.txt"}));
    EXPECT_EQ(arrPattern, (std::vector<CString>{u"sub", u"Photo.BMP"}));
    const auto arrBoxes = Host().GetMessageBoxes();
    // Of the five names entered only missing.txt raises a box. Folders and wildcards steer the
    // window and are not treated as missing files.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_GE(arrBoxes[0].strText.Find(u"找不到文件"), 0);
    EXPECT_EQ(arrBoxes[0].hWndOwner != nullptr, true);
    EXPECT_EQ(dlg.GetPathName(), PathOf("sub/inner.txt"));
}

TEST_F(FileDialogWindowTest, CancelLeavesTheRecordAsItWas)
{
    CFileDialog dlg(TRUE, nullptr, u"start.txt", OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    dlg.m_ofn.nFilterIndex = 1;
    // Read back from the record instead of repeating the constructor's argument, so that flags
    // added by the constructor count as part of the initial state.
    const DWORD dwFlags = dlg.m_ofn.Flags;
    CString strInitialField;
    Host().QueueStep([&] { strInitialField = ControlText(kFileDialogFileNameEdit); });
    // The check box, the type and the selection are all changed before Escape, so that each has
    // something to lose. Only a confirmed dialog may write them to the record.
    QueueClickControl(kFileDialogReadOnlyCheck);
    Host().QueueStep([] { ::SetFocus(::GetDlgItem(ActiveDialog(), kFileDialogTypeCombo)); });
    Host().QueueKey(VK_DOWN);
    QueueClickItem(u"Photo.BMP");
    Host().QueueStep([&] {
        EXPECT_TRUE(Host().SaveWindowPng(ActiveDialog(), PngPath("file-open-readonly-dialog.png").c_str()));
    });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(strInitialField, u"start.txt");
    EXPECT_EQ(CString(dlg.m_szFileName), u"start.txt");
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
    EXPECT_EQ(dlg.m_ofn.Flags, dwFlags);
    // Zero tells a cancelled dialog from one that failed, as both end without a chosen file.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogWindowTest, TheReadOnlyBoxSetsTheFlag)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    QueueClickControl(kFileDialogReadOnlyCheck);
    QueueDoubleClickItem(u"a.txt");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.GetReadOnlyPref());
    EXPECT_EQ(dlg.GetPathName(), PathOf("a.txt"));
}

// A hook with a template of its own, as a program's preview would have.
constexpr UINT kPreviewTemplateId = 7001;
constexpr int kPreviewLabelId = 7002;
constexpr int kPreviewButtonId = 7003;
// Shares one event list with message and notification codes, so it must differ from all the codes
// logged there.
constexpr UINT kPreviewButtonLog = 0xB0B0;  // the log's mark for the template's button

// What the hook saw, for the test to read afterwards. The two path strings are overwritten at each
// notification and so end up holding the last one.
struct HookRecord {
    std::vector<UINT> arrEvents;
    HWND hChild = nullptr;
    CString strFolderAtChange;
    CString strPathAtFileOk;
    int nFileOks = 0;
};

// The hook is a plain function with no link to the running test, so the two meet in this static
// record. It outlives a test, which therefore has to reset it before opening the dialog.
HookRecord& Record()
{
    static HookRecord record;
    return record;
}

// The hook receives its own child window, while the CDM requests are answered by the dialog, its
// parent.
CString AskDialog(HWND hChild, UINT nRequest)
{
    WCHAR sz[MAX_PATH] = {};
    ::SendMessageW(::GetParent(hChild), nRequest, MAX_PATH, reinterpret_cast<LPARAM>(sz));
    return CString(sz);
}

UINT_PTR PreviewHook(HWND hChild, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    HookRecord& r = Record();
    if (nMsg == WM_INITDIALOG) {
        r.hChild = hChild;
        r.arrEvents.push_back(WM_INITDIALOG);
        return TRUE;
    }
    if (nMsg == WM_COMMAND && LOWORD(wParam) == kPreviewButtonId) {
        r.arrEvents.push_back(kPreviewButtonLog);
        return TRUE;
    }
    if (nMsg != WM_NOTIFY)
        return 0;
    const auto* pNotify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    const UINT nCode = pNotify->hdr.code;
    // Other notifications are dropped without a log entry, so the test can compare the whole event
    // list exactly.
    if (nCode != CDN_INITDONE && nCode != CDN_FOLDERCHANGE && nCode != CDN_SELCHANGE && nCode != CDN_FILEOK)
        return 0;
    r.arrEvents.push_back(nCode);
    // The dialog's controls exist by now, so the hook can rename the OK button and hide the
    // read-only box before the user acts.
    if (nCode == CDN_INITDONE) {
        ::SendMessageW(::GetParent(hChild), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(u"选用"));
        ::SendMessageW(::GetParent(hChild), CDM_HIDECONTROL, kFileDialogReadOnlyCheck, 0);
    } else if (nCode == CDN_FOLDERCHANGE) {
        r.strFolderAtChange = AskDialog(hChild, CDM_GETFOLDERPATH);
    } else if (nCode == CDN_FILEOK) {
        r.strPathAtFileOk = AskDialog(hChild, CDM_GETFILEPATH);
        // The first choice is refused.
        if (++r.nFileOks == 1) {
            ::SetWindowLongPtrW(hChild, DWLP_MSGRESULT, 1);
            // Refusing takes both parts: a nonzero message result stored in the child and a
            // nonzero return value. The dialog then stays open.
            return 1;
        }
    }
    return 0;
}

TEST_F(FileDialogWindowTest, TheHookAndItsTemplateLiveInTheWindowAndSeeWhatTheUserDoes)
{
    Record() = HookRecord();
    CDialogTemplate preview(u"", 306, 40, WS_CHILD | DS_CONTROL);
    preview.AddLabel(u"预览：", kPreviewLabelId, 7, 4, 60, 8).AddPushButton(u"刷新", kPreviewButtonId, 258, 20, 55, 14);
    LumoraRegisterDialogTemplate(kPreviewTemplateId, &preview);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_FULL_32;
    WCHAR szFile[MAX_PATH] = {};
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    const CString strFilter = LumoraFilterFromBars(kFilter);
    ofn.lpstrFilter = strFilter.GetString();
    ofn.lpstrInitialDir = m_strFolderW;
    ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST;
    ofn.lpfnHook = PreviewHook;
    // The template is named by number, the same one it was registered under above.
    ofn.lpTemplateName = MAKEINTRESOURCE(kPreviewTemplateId);
    bool bChildBelowTheButtons = false, bCheckHidden = false, bOpenAfterRefusal = false;
    CString strOkText;
    Host().QueueStep([&] {
        HWND hDlg = ActiveDialog();
        // Filled in by the hook at WM_INITDIALOG, which comes before the queued steps.
        HWND hChild = Record().hChild;
        ASSERT_TRUE(::IsWindow(hChild));
        EXPECT_EQ(::GetParent(hChild), hDlg);
        EXPECT_NE(::GetDlgItem(hChild, kPreviewLabelId), nullptr);
        RECT rcChild{}, rcCancel{}, rcClient{};
        ::GetWindowRect(hChild, &rcChild);
        ::GetWindowRect(::GetDlgItem(hDlg, IDCANCEL), &rcCancel);
        ::GetClientRect(hDlg, &rcClient);
        // GetWindowRect answers in screen coordinates and GetClientRect in the dialog's own, so
        // the child's lower right corner is converted before the two are compared. The comparison
        // with the Cancel button needs no conversion, as both are screen values.
        POINT ptBottom{rcChild.right, rcChild.bottom};
        ::ScreenToClient(hDlg, &ptBottom);
        bChildBelowTheButtons = rcChild.top >= rcCancel.bottom && ptBottom.y <= rcClient.bottom && ptBottom.x <= rcClient.right;
        bCheckHidden = !::IsWindowVisible(::GetDlgItem(hDlg, kFileDialogReadOnlyCheck));
        strOkText = ControlText(IDOK);
        EXPECT_TRUE(Host().SaveWindowPng(hDlg, PngPath("file-dialog-template.png").c_str()));
    });
    QueueDoubleClickItem(u"sub");
    QueueClickItem(u"inner.txt");
    // The button belongs to the template's child window, so QueueClickControl, which looks among
    // the dialog's own controls, would not find it.
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(Record().hChild, kPreviewButtonId)); });
    QueueClickControl(IDOK);
    // Runs between the two clicks on OK: the hook refuses the first one, and the window must still
    // be there for the second.
    Host().QueueStep([&] { bOpenAfterRefusal = ::IsWindowVisible(ActiveDialog()) != FALSE; });
    QueueClickControl(IDOK);
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    // The registration was given the address of a local, so the id is set back to null before that
    // local goes out of scope.
    LumoraRegisterDialogTemplate(kPreviewTemplateId, nullptr);
    EXPECT_TRUE(bChildBelowTheButtons);
    EXPECT_TRUE(bCheckHidden);
    EXPECT_EQ(strOkText, u"选用");
    EXPECT_TRUE(bOpenAfterRefusal);
    // The first click of the double click selects the folder before it opens.
    const std::vector<UINT> expected = {WM_INITDIALOG, CDN_INITDONE,  CDN_FOLDERCHANGE,  CDN_SELCHANGE, CDN_FOLDERCHANGE,
                                        CDN_SELCHANGE, kPreviewButtonLog, CDN_FILEOK, CDN_FILEOK};
    // The first folder change is the starting folder and the second is sub. The two CDN_FILEOK at
    // the end are the refused and the accepted click on OK.
    EXPECT_EQ(Record().arrEvents, expected);
    EXPECT_EQ(Record().strFolderAtChange, PathOf("sub"));
    EXPECT_EQ(Record().strPathAtFileOk, PathOf("sub/inner.txt"));
    EXPECT_EQ(CString(szFile), PathOf("sub/inner.txt"));
}

// CFileDialog's own handlers ask the live window, as a picture dialog's preview does.
class CPreviewFileDialog : public CFileDialog {
public:
    CPreviewFileDialog() : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter) {}
    std::vector<CString> m_arrSeen;
    int m_nTypeChanges = 0;
    bool m_bInitDone = false;
    void OnInitDone() override { m_bInitDone = true; }
    // Asks for the path while the dialog is open, when the answer has to come from the current
    // selection and not from a finished result.
    void OnFileNameChange() override { m_arrSeen.push_back(GetPathName()); }
    void OnTypeChange() override { ++m_nTypeChanges; }
};

TEST_F(FileDialogWindowTest, CFileDialogHandlersReadTheLiveWindow)
{
    CPreviewFileDialog dlg;
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    QueueClickItem(u"a.txt");
    QueueClickItem(u"b.txt");
    Host().QueueStep([] { ::SetFocus(::GetDlgItem(ActiveDialog(), kFileDialogTypeCombo)); });
    Host().QueueKey(VK_DOWN);
    Host().QueueKey(VK_ESCAPE);
    // The dialog is cancelled, so the recorded paths cannot come from a confirmed choice.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bInitDone);
    // Exactly two names: changing the type refills the list but must not report a further file
    // name.
    EXPECT_EQ(dlg.m_arrSeen, (std::vector<CString>{PathOf("a.txt"), PathOf("b.txt")}));
    EXPECT_EQ(dlg.m_nTypeChanges, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(FileDialogFolder, PatternsMatchWithoutCaseAndEmptyListsMatchAll)
{
    struct Case {
        const WCHAR* pszName;
        const WCHAR* pszPatterns;
        bool bMatches;
    };
    // A list of nothing but spaces and semicolons counts as empty and matches all names. The
    // pattern *.* also takes a name without a dot, a question mark stands for exactly one
    // character, so lesson12 fails, and a pattern has to cover the name to its end, so abx fails
    // a*b*c.
    static const Case kCases[] = {
        {u"photo.BMP", u"*.bmp; *.jpg", true}, {u"photo.jpeg", u"*.bmp;*.jpg", false}, {u"noext", u"*.*", true},
        {u"a.lmd", u"", true},                 {u"a.lmd", u" ; ", true},               {u"lesson1.lmd", u"lesson?.lmd", true},
        {u"lesson12.lmd", u"lesson?.lmd", false}, {u"图片.png", u"*.PNG", true},       {u"a.tar.gz", u"*.gz", true},
        {u"abc", u"a*b*c", true},              {u"abx", u"a*b*c", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(CString(c.pszName) + u" / " + c.pszPatterns));
        EXPECT_EQ(MatchesFilePatterns(c.pszName, c.pszPatterns), c.bMatches);
    }
}

TEST(FileDialogFolder, TypedPathsAreMadeAbsoluteAndResolved)
{
    struct Case {
        const WCHAR* pszPath;
        const WCHAR* pszBase;
        const WCHAR* pszExpected;
    };
    // For ../c/./d/ on /a/b the first step drops b, c and d are added, and the dot and the last
    // slash vanish, leaving /a/c/d. Going up past the root stays at the root, backslashes count as
    // separators, and an empty path gives the base itself.
    static const Case kCases[] = {
        {u"..", u"/a/b", u"/a"},          {u"../c/./d/", u"/a/b", u"/a/c/d"}, {u"/x//y", u"/a", u"/x/y"},
        {u"../../..", u"/a/b", u"/"},     {u"sub\\in.txt", u"/a", u"/a/sub/in.txt"}, {u"", u"/a/b", u"/a/b"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszPath));
        EXPECT_EQ(NormalizeFilePath(c.pszPath, c.pszBase), c.pszExpected);
    }
    // A relative base (or none) stands for a folder under the working folder.
    const CString strCurrent = NormalizeFilePath(lumora::CurrentFolder(), CString());
    // The base rel/.. cancels itself out, which leaves the working folder.
    EXPECT_EQ(NormalizeFilePath(u"x.txt", u"rel/.."), NormalizeFilePath(u"x.txt", strCurrent));
    EXPECT_EQ(NormalizeFilePath(u"x.txt", u"rel"), NormalizeFilePath(u"rel/x.txt", strCurrent));
    // The chain runs from the root down to the folder itself, and the root alone gives a single
    // entry.
    EXPECT_EQ(FolderChain(u"/a/b"), (std::vector<CString>{u"/", u"/a", u"/a/b"}));
    EXPECT_EQ(FolderChain(u"/"), (std::vector<CString>{u"/"}));
    EXPECT_EQ(FormatEntrySize(0), u"0 KB");
    // One byte over 1 KB already counts as 2 KB, as sizes are rounded up.
    EXPECT_EQ(FormatEntrySize(1025), u"2 KB");
    // 1536 MB times 1024 is 1572864 KB, shown with a comma between groups of three digits.
    EXPECT_EQ(FormatEntrySize(1536ull * 1024 * 1024), u"1,572,864 KB");
}

TEST(FileDialogFolder, AFolderThatCannotBeReadListsNothing)
{
    EXPECT_TRUE(ListFolderEntries(u"/no/such/folder/here", u"*.*").empty());
    // An empty folder name lists nothing; it does not fall back to the working folder.
    EXPECT_TRUE(ListFolderEntries(u"", u"*.*").empty());
}

TEST_F(FileDialogWindowTest, TheFirstFolderIsTheInitialNamesFolderElseTheDocumentsFolder)
{
    // The file need not exist: the dialog only splits the path, opening in sub and putting
    // draft.txt in the name field.
    const CString strInitial = PathOf("sub/draft.txt");
    CString strFolder, strField;
    Host().QueueStep([&] {
        strFolder = ControlText(kFileDialogFolderCombo);
        strField = ControlText(kFileDialogFileNameEdit);
    });
    Host().QueueKey(VK_ESCAPE);
    CFileDialog dlg(FALSE, nullptr, strInitial, OFN_HIDEREADONLY, kFilter);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(strFolder, PathOf("sub"));
    EXPECT_EQ(strField, u"draft.txt");

    // Without a name, the user's documents folder of user-dirs.dirs; without that file, home.
    const char* pszHome = std::getenv("HOME");
    // The environment belongs to the whole process, so the old values are kept and put back at the
    // end for later tests.
    const std::string strOldHome = pszHome != nullptr ? pszHome : "";
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string strOldConfig = pszConfig != nullptr ? pszConfig : "";
    ASSERT_EQ(mkdir((m_strFolder + "/.config").c_str(), 0755), 0);
    FILE* pDirs = std::fopen((m_strFolder + "/.config/user-dirs.dirs").c_str(), "w");
    ASSERT_NE(pDirs, nullptr);
    // The desktop line comes first with a different folder, so the test notices if the wrong entry
    // is taken. The value also needs $HOME replaced by the home folder.
    std::fputs("# written by the test\nXDG_DESKTOP_DIR=\"$HOME/sub\"\nXDG_DOCUMENTS_DIR=\"$HOME/sub/deeper\"\n", pDirs);
    std::fclose(pDirs);
    setenv("HOME", m_strFolder.c_str(), 1);
    // When set, this variable would take the place of $HOME/.config, and the file written above
    // would not be found.
    unsetenv("XDG_CONFIG_HOME");
    Host().QueueStep([&] { strFolder = ControlText(kFileDialogFolderCombo); });
    Host().QueueKey(VK_ESCAPE);
    CFileDialog plain(TRUE);
    EXPECT_EQ(plain.DoModal(), IDCANCEL);
    EXPECT_EQ(strFolder, PathOf("sub/deeper"));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    std::remove((m_strFolder + "/.config/user-dirs.dirs").c_str());
    Host().QueueStep([&] { strFolder = ControlText(kFileDialogFolderCombo); });
    Host().QueueKey(VK_ESCAPE);
    CFileDialog bare(TRUE);
    EXPECT_EQ(bare.DoModal(), IDCANCEL);
    EXPECT_EQ(strFolder, m_strFolderW);
    // rmdir removes only an empty folder, so it has to come after the removal of user-dirs.dirs.
    rmdir((m_strFolder + "/.config").c_str());
    setenv("HOME", strOldHome.c_str(), 1);
    if (!strOldConfig.empty())
        setenv("XDG_CONFIG_HOME", strOldConfig.c_str(), 1);
}

TEST_F(FileDialogWindowTest, AMissingPathIsRefusedAndANewFileIsCreatedOnlyWhenTheUserAgrees)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_strFolderW;
    // The boxes take the answers in order: the missing path, then no and yes to creating.
    for (int nAnswer : {IDOK, IDNO, IDYES})
        Host().QueueMessageBoxAnswer(nAnswer);
    // The folder nowhere does not exist, so this name must be refused outright, without the
    // question about creating a file.
    QueueTypeName(u"nowhere/new.txt");
    Host().QueueKey(VK_RETURN);
    QueueTypeName(u"new.txt");
    Host().QueueKey(VK_RETURN);
    // A second Return with nothing retyped: after the No, the field has to keep new.txt and the
    // dialog has to ask again.
    Host().QueueKey(VK_RETURN);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 3u);
    EXPECT_GE(arrBoxes[0].strText.Find(u"路径不存在"), 0);
    EXPECT_EQ(arrBoxes[1].strText, PathOf("new.txt") + u"\n此文件不存在。\n要创建该文件吗？");
    EXPECT_EQ(arrBoxes[2].nAnswer, IDYES);
    EXPECT_EQ(dlg.GetPathName(), PathOf("new.txt"));
}

// The document save hook: on a type change the typed name keeps its stem and takes the type's extension.
UINT_PTR ExtensionHook(HWND hChild, UINT nMsg, WPARAM, LPARAM lParam)
{
    // The message is tested first because lParam points to an OFNOTIFYW only for WM_NOTIFY; for
    // other messages it must not be read as one.
    if (nMsg != WM_NOTIFY || reinterpret_cast<const OFNOTIFYW*>(lParam)->hdr.code != CDN_TYPECHANGE)
        return 0;
    const OPENFILENAMEW* pOfn = reinterpret_cast<const OFNOTIFYW*>(lParam)->lpOFN;
    CString strName = AskDialog(hChild, CDM_GETSPEC);
    // Only the part after the last dot is cut, and a name without a dot stays whole: plan.lmt
    // becomes plan, and plan stays plan.
    if (strName.ReverseFind(u'.') >= 0)
        strName = strName.Left(strName.ReverseFind(u'.'));
    // The filter index counts from 1 and the parsed list from 0, hence the minus one. The dialog
    // has to update the index before it sends the notification, or the old type's pattern would be
    // used.
    const CString strPattern = LumoraParseFilter(pOfn->lpstrFilter)[pOfn->nFilterIndex - 1].second;
    // Taking the pattern from its first dot drops the star, so *.lmt adds .lmt.
    strName += strPattern.Mid(strPattern.Find(u'.'));
    ::SendMessageW(::GetParent(hChild), CDM_SETCONTROLTEXT, kFileDialogFileNameEdit, reinterpret_cast<LPARAM>(strName.GetString()));
    return 0;
}

TEST_F(FileDialogWindowTest, AHookRewritesTheTypedNameWhenTheUserChangesTheType)
{
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_FULL_32;
    WCHAR szFile[MAX_PATH] = {};
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    const CString strFilter = LumoraFilterFromBars(u"Lumora 文件(*.lmd)|*.lmd|Lumora 模板文件(*.lmt)|*.lmt||");
    ofn.lpstrFilter = strFilter.GetString();
    ofn.nFilterIndex = 1;
    ofn.lpstrInitialDir = m_strFolderW;
    ofn.lpstrDefExt = u"*.lmd";
    ofn.Flags = 0x00801006 | OFN_ENABLEHOOK;
    // No template is given here, yet the hook still needs a child window whose parent is the
    // dialog, as AskDialog sends its request there.
    ofn.lpfnHook = ExtensionHook;
    CString strAfterTemplateType;
    QueueTypeName(u"plan");
    Host().QueueStep([] { ::SetFocus(::GetDlgItem(ActiveDialog(), kFileDialogTypeCombo)); });
    Host().QueueKey(VK_DOWN);
    Host().QueueStep([&] { strAfterTemplateType = ControlText(kFileDialogFileNameEdit); });
    // Back to the first type, so the hook runs again and turns plan.lmt into plan.lmd.
    Host().QueueKey(VK_UP);
    // The focus is still in the type list, and Return has to save from there as it does from the
    // name field.
    Host().QueueKey(VK_RETURN);
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(strAfterTemplateType, u"plan.lmt");
    EXPECT_EQ(CString(szFile), PathOf("plan.lmd"));
    EXPECT_EQ(ofn.nFilterIndex, 1u);
}

} // namespace filedlgwindowtest
