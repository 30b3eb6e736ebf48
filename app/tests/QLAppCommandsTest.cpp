// The application's commands, its exit and the document commands that need a running start.
#include "app/tests/QLAppFixture.h"
#include "framework/DrawingContext.h"
#include "platform/base/Map.h"
#include "platform/base/Time.h"
#include "view/QLView.h"

namespace qlapp_commands_test {

using qlapp_start_test::OpenDocuments;

// A print dialog that fails with a scripted error before it answers.
class CScriptedPrintDialog : public CPrintDialog {
public:
    CScriptedPrintDialog() : CPrintDialog(TRUE) {}
    std::vector<DWORD> m_arrErrors;  // one failed showing per entry, then OK
    std::vector<BOOL> m_arrHeldBlocks;  // whether the dialog was given printer blocks, per showing
    std::vector<short> m_arrOrientations;
    INT_PTR DoModal() override
    {
        // Recorded before anything else, because the length of this list also serves as the count
        // of showings below.
        m_arrHeldBlocks.push_back(m_pd.hDevMode != nullptr && m_pd.hDevNames != nullptr);
        // A showing without a device block adds no orientation, so this list can be shorter than
        // m_arrHeldBlocks and its indexes do not match the showings.
        if (m_pd.hDevMode != nullptr) {
            auto* pMode = static_cast<DEVMODEW*>(::GlobalLock(m_pd.hDevMode));
            m_arrOrientations.push_back(pMode->dmOrientation);
            ::GlobalUnlock(m_pd.hDevMode);
        }
        // Counts this showing too, so the first one is 1 and uses entry 0. With three errors
        // scripted, showings 1 to 3 fail and the fourth answers OK.
        const size_t nShown = m_arrHeldBlocks.size();
        if (nShown <= m_arrErrors.size()) {
            lumora::commdlg::SetExtendedError(m_arrErrors[nShown - 1]);
            return 0;
        }
        // Clears the error of the showing before, so that a caller asking after the success does
        // not find an old failure.
        lumora::commdlg::SetExtendedError(0);
        return IDOK;
    }
};

class QLAppCommands : public qlapp_start_test::QLAppStart {};

TEST_F(QLAppCommands, TheFourContextMenusAreThereUnderTheirNames)
{
    StartApp();
    ASSERT_NE(afxContextMenuManager, nullptr);
    struct MenuCase {
        const char16_t* pszName;
        UINT nMenuId;
    };
    // The two preview pane menus share a name; the later one holds it.
    const MenuCase kMenus[] = {{u"文档右键菜单", 169}, {u"预览面板右键菜单", 484}, {u"编辑路径", 513}};
    for (const MenuCase& menu : kMenus) {
        SCOPED_TRACE(menu.nMenuId);
        // Set to 0 for each case, so an id left over from the menu before cannot pass for this
        // one.
        UINT nId = 0;
        EXPECT_NE(afxContextMenuManager->GetMenuByName(menu.pszName, &nId), nullptr);
        EXPECT_EQ(nId, menu.nMenuId);
    }
}

TEST_F(QLAppCommands, AnyCommandButTheTwoThatSwitchItEndsTheTableDrawingMode)
{
    CQLApp& app = StartApp();
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    ASSERT_NE(pView, nullptr);
    HWND hFrame = app.GetMainFrame()->GetSafeHwnd();
    // Sends a command the way the message loop does: first through the application's
    // PreTranslateMessage, which may end the drawing mode, then to the view, which carries the
    // command out.
    auto command = [&](UINT nId) {
        MSG msg{hFrame, WM_COMMAND, nId, 0};
        (void)app.PreTranslateMessage(&msg);
        (void)pView->OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr);
    };
    constexpr UINT kDrawTable = 35478;
    constexpr UINT kEraseTable = 35506;
    command(kDrawTable);
    EXPECT_EQ(pView->GetTableDrawingMode(), 1);
    command(kEraseTable);
    EXPECT_EQ(pView->GetTableDrawingMode(), 2) << "the eraser takes over from the pen";
    command(kEraseTable);
    EXPECT_EQ(pView->GetTableDrawingMode(), 0) << "its own command switches it off";
    // Switches the pen on again, so that the mode is 1 and the next command has something to end.
    command(kDrawTable);
    constexpr UINT kSelectAll = 57642;
    // Goes through PreTranslateMessage alone and not to the view, which shows that the mode ends
    // there, before the command is carried out.
    MSG other{hFrame, WM_COMMAND, kSelectAll, 0};
    (void)app.PreTranslateMessage(&other);
    EXPECT_EQ(pView->GetTableDrawingMode(), 0);
}

TEST_F(QLAppCommands, WebPagesGoToTheDesktopOpenerAndIgnoredCommandsAreTaken)
{
    CQLApp& app = StartApp();
    // Drops what was opened before, so that the count of two below covers just these two commands.
    apptest::Host().ClearDesktopOpens();
    EXPECT_TRUE(app.OnCmdMsg(kIdContactUs, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(app.OnCmdMsg(kIdHelpOnWeb, CN_COMMAND, nullptr, nullptr));
    const auto arrOpens = apptest::Host().GetDesktopOpens();
    ASSERT_EQ(arrOpens.size(), 2u);
    EXPECT_EQ(arrOpens[0], (std::vector<std::string>{"xdg-open", Utf16ToUtf8(kContactPageAddress)}));
    EXPECT_EQ(arrOpens[1], (std::vector<std::string>{"xdg-open", Utf16ToUtf8(kOnlineHelpAddress)}));
    for (UINT nId : {kIdIgnored1, kIdIgnored2})
        EXPECT_TRUE(app.OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr));
    // Nothing of the start asked the user anything (no Flash message, no OLE message).
    EXPECT_TRUE(apptest::Host().GetMessageBoxes().empty());
}

TEST_F(QLAppCommands, OpenTakesSeveralFilesInTheDialogsOrder)
{
    // Neither in alphabetical order nor all of one type, so sorting the names would show in the
    // result.
    const char* arrNames[] = {"c.lmd", "a.lmd", "b.lmt"};
    // Each file gets its own name as the author, so the loop at the end can tell that a path and
    // the contents loaded under it belong together.
    for (const char* pszName : arrNames)
        WriteDocument(DocPath(pszName), Utf8ToUtf16(pszName));
    CQLApp& app = StartApp();
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    for (const char* pszName : arrNames)
        answer.arrStrings.push_back(Utf8ToUtf16(DocPath(pszName)));
    // Queued before the command is sent, because the dialog is modal and takes its answer while
    // OnCmdMsg is still running.
    apptest::Host().QueueCommonDialogAnswer(answer);
    EXPECT_TRUE(app.OnCmdMsg(ID_FILE_OPEN, CN_COMMAND, nullptr, nullptr));
    const std::vector<CQLDoc*> arrDocs = OpenDocuments(app);
    ASSERT_EQ(arrDocs.size(), 3u) << "the blank document of the start made room";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arrDocs[i]->GetPathName(), Utf8ToUtf16(DocPath(arrNames[i])));
        EXPECT_EQ(CString(arrDocs[i]->GetDocData()->GetSummary().szAuthor), Utf8ToUtf16(arrNames[i]));
    }
    EXPECT_EQ(arrDocs[2]->GetKind(), kDocKindTemplate);
}

// Runs DoPrintDialog against the scripted dialog twice: once with the three errors that lead to
// another showing, once with an error that does not.
TEST_F(QLAppCommands, ThePrintDialogRetriesOnlyOnThePrinterChangeErrors)
{
    CQLApp& app = StartApp();
    {
        CScriptedPrintDialog dlg;
        // The value 1 is what makes the first showing landscape; the second dialog leaves the
        // field alone and gets portrait.
        dlg.m_pd.lCustData = 1;
        dlg.m_arrErrors = {kPrintRetryMismatch, kPrintRetryNotFound, kPrintRetryDefaultChanged};
        EXPECT_EQ(app.DoPrintDialog(&dlg), IDOK);
        // Four showings for three errors. Only the first has the printer blocks, so just one
        // orientation is recorded, the one checked below.
        EXPECT_EQ(dlg.m_arrHeldBlocks, (std::vector<BOOL>{TRUE, FALSE, FALSE, FALSE}))
            << "after a retryable error the dialog starts without the old printer";
        ASSERT_FALSE(dlg.m_arrOrientations.empty());
        EXPECT_EQ(dlg.m_arrOrientations[0], DMORIENT_LANDSCAPE);
    }
    {
        CScriptedPrintDialog dlg;
        dlg.m_arrErrors = {CDERR_DIALOGFAILURE};
        EXPECT_EQ(app.DoPrintDialog(&dlg), 0);
        EXPECT_EQ(dlg.m_arrHeldBlocks.size(), 1u) << "another error returns at once";
        ASSERT_FALSE(dlg.m_arrOrientations.empty());
        EXPECT_EQ(dlg.m_arrOrientations[0], DMORIENT_PORTRAIT);
    }
}

} // namespace qlapp_commands_test

namespace qlapp_exit_test {

class CAnsweringDialogs : public CDocumentDialogs {
public:
    std::unique_ptr<FILE_PROPERTIES> m_pShown = std::make_unique<FILE_PROPERTIES>();
    // Stays at -1 when the record brings no floating counts, which keeps that case apart from an
    // empty map with a count of 0.
    LONG m_nFloatingTypes = -1;
    int ShowFileProperties(FILE_PROPERTIES& record) override
    {
        *m_pShown = record;
        m_nFloatingTypes = record.pFloatingCounts != nullptr ? static_cast<LONG>(record.pFloatingCounts->GetCount()) : -1;
        // Four units are the three characters of the title and its terminator.
        std::char_traits<char16_t>::copy(record.szTitle, u"新标题", 4);
        std::fill(record.szAuthor, record.szAuthor + 100, u'a');  // longer than its room of 64
        return 1;
    }
};

class QLAppExit : public qlapp_start_test::QLAppStart {};

TEST_F(QLAppExit, TheExitOffersToEmptyAClipboardHoldingTheProgramsData)
{
    // The program's own formats, the objects and texts of this release first.
    for (LPCWSTR pszFormat : {u"LMR_OBJ_400", u"LMR_TEXT_400", u"LMR_SLIDE_PAGE", u"QX_OBJ_550"}) {
        // Every pass starts and ends a program of its own, since the question is asked only on the
        // way out.
        SCOPED_TRACE(Utf16ToUtf8(pszFormat));
        CQLApp& app = StartApp();
        HWND hMain = app.GetMainFrame()->GetSafeHwnd();
        const UINT nFormat = ::RegisterClipboardFormatW(pszFormat);
        ASSERT_TRUE(::OpenClipboard(hMain));
        ::EmptyClipboard();
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, 4);
        // After this succeeds the clipboard owns the memory, so it is not freed here.
        ASSERT_NE(::SetClipboardData(nFormat, hData), nullptr);
        ::CloseClipboard();
        apptest::Host().ClearMessageBoxes();
        // The answer has to be waiting before EndApp, as the question comes up inside the exit and
        // the test cannot step in there.
        apptest::Host().QueueMessageBoxAnswer(IDYES);
        EndApp();
        const auto arrBoxes = apptest::Host().GetMessageBoxes();
        ASSERT_EQ(arrBoxes.size(), 1u);
        EXPECT_EQ(arrBoxes[0].strText, u"剪贴板中含有Lumora数据，是否在退出时清空剪贴板？");
        EXPECT_FALSE(::IsClipboardFormatAvailable(nFormat));
    }

    // Without the program's data nothing is asked.
    StartApp();
    apptest::Host().ClearMessageBoxes();
    EndApp();
    EXPECT_TRUE(apptest::Host().GetMessageBoxes().empty());
}

TEST_F(QLAppExit, FilePropertiesCopiesTheSummaryTextsBackOnOk)
{
    CQLApp& app = StartApp();
    CQLDoc* pDoc = qlapp_start_test::OpenDocuments(app).front();
    DOCSUMMARY& summary = pDoc->GetDocData()->GetSummary();
    std::char_traits<char16_t>::copy(summary.szSubject, u"物理", 3);
    // The record is copied into m_pShown before the answers are written, so it holds what the
    // document sent, while the summary later shows what came back.
    CAnsweringDialogs dialogs;
    SetDocumentDialogs(&dialogs);
    EXPECT_TRUE(pDoc->OnCmdMsg(kIdFileProperties, CN_COMMAND, nullptr, nullptr));
    // The dialogs object lives on this function's stack, so it is taken out again as soon as the
    // command is done.
    SetDocumentDialogs(nullptr);
    EXPECT_EQ(CString(dialogs.m_pShown->szSubject), u"物理");
    // The container's statistics reach the sheet: its pages and the objects on them.
    EXPECT_GE(dialogs.m_pShown->nPages, 1);
    // Any count from 0 up proves that the map was handed over, since -1 stands for a missing one.
    EXPECT_GE(dialogs.m_nFloatingTypes, 0);
    EXPECT_EQ(dialogs.m_pShown->nEmbeddedObjects, 0);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(CString(summary.szTitle), u"新标题");
    EXPECT_EQ(CString(summary.szSubject), u"物理");
    // Of the 100 letters returned, 63 are kept, which with the terminator fills the room of 64.
    EXPECT_EQ(CString(summary.szAuthor), CString(u'a', 63));

    // Without input the drawing-defaults sheet ends unconfirmed and changes nothing. On the
    // real clock the main frame's timers are input still to come, so the clock stands still.
    pDoc->SetModifiedFlag(FALSE);
    {
        lumora::CManualClockScope clock;
        EXPECT_TRUE(pDoc->OnCmdMsg(kIdDrawingDefaults, CN_COMMAND, nullptr, nullptr));
    }
    // The flag was lowered after the properties sheet had raised it, so finding it still down
    // shows that the unconfirmed sheet did not touch the document.
    EXPECT_FALSE(pDoc->IsModified());
}

} // namespace qlapp_exit_test
