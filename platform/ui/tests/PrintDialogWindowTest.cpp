/*
 * Drives the print dialog's real window with queued clicks, keys and typing, then checks what
 * reached the PRINTDLGW record. DoModal and PrintDlgW block until the window closes, so a test
 * queues its whole script first, and the steps run in that order while the window is open. Steps
 * given to Step() look at the live window and often capture locals by reference, which therefore
 * have to outlive the call. Each script must end with something that closes the window, such as
 * Return, Escape or a click on a button.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/Memory.h"
#include "platform/base/Module.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/tests/DialogWindowTest.h"

namespace printdlgwindowtest {

using namespace lumora::printdlg;

class PrintDialogWindowTest : public DialogWindowTest {};

TEST_F(PrintDialogWindowTest, PagesTwoToFiveWithTwoCollatedCopiesReachTheRecord)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_NOSELECTION);
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 10;
    // Set by the step and checked after DoModal; otherwise a step that never ran would pass
    // unnoticed along with its expectations.
    bool bLooked = false;
    Step([&](HWND hDlg) {
        // The window starts as the record says: all pages, the printer chosen, one copy.
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdAllPages)), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(kIdSelection))));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(kIdProperties))));
        EXPECT_EQ(Text(hDlg, kIdPrinterName), CString(kPrinterName));
        // The record sets only the smallest and largest page, and the fields start from those, 1
        // and 10.
        EXPECT_EQ(Text(hDlg, kIdFromPage), CString(u"1"));
        EXPECT_EQ(Text(hDlg, kIdToPage), CString(u"10"));
        EXPECT_EQ(Text(hDlg, kIdCopies), CString(u"1"));
        bLooked = true;
    });
    // Typing a page number chooses the page range by itself.
    TypeInto(kIdFromPage, u"2");
    Step([](HWND hDlg) {
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(kIdPageNums)), static_cast<UINT>(BST_CHECKED));
    });
    TypeInto(kIdToPage, u"5");
    // The up arrow beside the copies adds one.
    Step([this](HWND hDlg) {
        // The position is read inside the step because the window doesn't exist yet while the
        // script is being queued. Two pixels below the top edge is within the upper arrow.
        RECT rc;
        ::GetWindowRect(::GetDlgItem(hDlg, static_cast<int>(kIdCopiesSpin)), &rc);
        Host().QueueClick((rc.left + rc.right) / 2, rc.top + 2);
    });
    Click(kIdCollate);
    Step([&](HWND hDlg) { EXPECT_TRUE(Host().SaveWindowPng(hDlg, DialogTestPath("print-dialog.png").c_str())); });
    // Return presses the default button, OK, which ends DoModal.
    Host().QueueKey(VK_RETURN);

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bLooked);
    EXPECT_TRUE(dlg.PrintRange());
    EXPECT_EQ(dlg.m_pd.nFromPage, 2);
    EXPECT_EQ(dlg.m_pd.nToPage, 5);
    EXPECT_EQ(dlg.m_pd.nCopies, 2);
    EXPECT_TRUE(dlg.PrintCollate());
    EXPECT_FALSE(dlg.PrintToFile());
    EXPECT_NE(dlg.GetPrinterDC(), nullptr);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
    ASSERT_EQ(Host().GetCommonDialogs().size(), 1u);
    EXPECT_EQ(Host().GetCommonDialogs()[0].strKind, CString(u"print"));
}

TEST_F(PrintDialogWindowTest, APageBeyondTheLastIsRefusedAndTheWindowStaysOpen)
{
    // With device-mode copies the copies and collation go to the device mode.
    CPrintDialog dlg(FALSE, PD_PAGENUMS | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 10;
    dlg.m_pd.nFromPage = 3;
    dlg.m_pd.nToPage = 4;
    bool bStayed = false;
    // 12 is above the last page, 10, so the click on OK brings a message box and leaves the window
    // open with the focus back in this field.
    TypeInto(kIdToPage, u"12");
    Click(IDOK);
    Step([&](HWND hDlg) {
        bStayed = ::IsWindowVisible(hDlg) != FALSE;
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, static_cast<int>(kIdToPage)));
    });
    // The field's text is selected again: typing replaces it.
    Host().QueueText(u"9");
    TypeInto(kIdCopies, u"3");
    Host().QueueKey(VK_RETURN);

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bStayed);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"页码超出范围。\n请输入 1 到 10 之间的页码。"));
    EXPECT_EQ(dlg.GetFromPage(), 3);
    EXPECT_EQ(dlg.GetToPage(), 9);
    EXPECT_EQ(dlg.GetCopies(), 3);
    // The 3 went to the device mode, where GetCopies reads it under PD_USEDEVMODECOPIES; the
    // record's own count stays 1.
    EXPECT_EQ(dlg.m_pd.nCopies, 1);
}

TEST_F(PrintDialogWindowTest, CancelLeavesTheRecordAsItWas)
{
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(PRINTDLGW);
    pd.Flags = PD_ALLPAGES | PD_RETURNDC;
    pd.nMinPage = 1;
    pd.nMaxPage = 20;
    pd.nFromPage = 1;
    pd.nToPage = 20;
    pd.nCopies = 1;
    // A copy to compare with afterwards: the script changes the range, the copies and the
    // collation before it cancels.
    const PRINTDLGW before = pd;
    Click(kIdPageNums);
    TypeInto(kIdFromPage, u"4");
    TypeInto(kIdCopies, u"7");
    Click(kIdCollate);
    Click(IDCANCEL);

    EXPECT_FALSE(PrintDlgW(&pd));
    // A FALSE result covers both cancel and failure; an error code of 0 says it was a cancel.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.Flags, before.Flags);
    EXPECT_EQ(pd.nFromPage, before.nFromPage);
    EXPECT_EQ(pd.nCopies, before.nCopies);
    EXPECT_EQ(pd.hDC, nullptr);
    ::GlobalFree(pd.hDevMode);
    ::GlobalFree(pd.hDevNames);
}

// Opens the window once for each row, looks at one control and closes it with Escape.
TEST_F(PrintDialogWindowTest, TheFlagsDisableAndHideTheirControls)
{
    struct FlagCase {
        DWORD dwFlags;
        UINT nID;
        bool bEnabled;
        bool bVisible;
        UINT nCheck;
    };
    // Some rows combine flags that pull against each other. PD_NOPAGENUMS wins over PD_PAGENUMS,
    // leaving the button disabled and unchecked, while a disabled print-to-file box still shows
    // the check that PD_PRINTTOFILE asks for. Hiding that box also disables it.
    static const FlagCase kCases[] = {
        {PD_NOSELECTION, kIdSelection, false, true, BST_UNCHECKED},
        {PD_SELECTION, kIdSelection, true, true, BST_CHECKED},
        {PD_NOPAGENUMS | PD_PAGENUMS, kIdPageNums, false, true, BST_UNCHECKED},
        {PD_NOPAGENUMS, kIdFromPage, false, true, BST_UNCHECKED},
        {PD_HIDEPRINTTOFILE, kIdPrintToFile, false, false, BST_UNCHECKED},
        {PD_DISABLEPRINTTOFILE | PD_PRINTTOFILE, kIdPrintToFile, false, true, BST_CHECKED},
        {PD_PRINTTOFILE, kIdPrintToFile, true, true, BST_CHECKED},
        {PD_COLLATE, kIdCollate, true, true, BST_CHECKED},
    };
    for (const FlagCase& c : kCases) {
        SCOPED_TRACE(c.dwFlags);
        PRINTDLGW pd{};
        pd.lStructSize = sizeof(PRINTDLGW);
        pd.Flags = c.dwFlags;
        pd.nMinPage = pd.nFromPage = 1;
        pd.nMaxPage = pd.nToPage = 3;
        bool bSeen = false;
        Step([&](HWND hDlg) {
            HWND hCtl = ::GetDlgItem(hDlg, static_cast<int>(c.nID));
            // A failed ASSERT leaves only this lambda, not the test. bSeen then stays false, so
            // the check after the dialog fails as well.
            ASSERT_NE(hCtl, nullptr);
            EXPECT_EQ(::IsWindowEnabled(hCtl) != FALSE, c.bEnabled);
            EXPECT_EQ(::IsWindowVisible(hCtl) != FALSE, c.bVisible);
            // The page field is an edit control and has no check state, so nCheck in its row isn't
            // used.
            if (c.nID != kIdFromPage) {
                EXPECT_EQ(::IsDlgButtonChecked(hDlg, static_cast<int>(c.nID)), c.nCheck);
            }
            bSeen = true;
        });
        Host().QueueKey(VK_ESCAPE);
        EXPECT_FALSE(PrintDlgW(&pd));
        EXPECT_TRUE(bSeen);
        ::GlobalFree(pd.hDevMode);
        ::GlobalFree(pd.hDevNames);
    }
}

TEST_F(PrintDialogWindowTest, TheHookGetsTheWindowAndTheRecordAndReturnDefaultShowsNoWindow)
{
    // The hook is a plain function pointer, which a lambda can become only without captures, so it
    // leaves what it saw in statics.
    static HWND s_hHookWnd = nullptr;
    static LPARAM s_lHookParam = 0;
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(PRINTDLGW);
    pd.Flags = PD_ENABLEPRINTHOOK;
    pd.lpfnPrintHook = [](HWND hWnd, UINT nMsg, WPARAM, LPARAM lParam) -> UINT_PTR {
        if (nMsg == WM_INITDIALOG) {
            s_hHookWnd = hWnd;
            s_lHookParam = lParam;
        }
        // Zero leaves the message to the dialog's own handling.
        return 0;
    };
    HWND hSeen = nullptr;
    Step([&](HWND hDlg) { hSeen = hDlg; });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_NE(hSeen, nullptr);
    EXPECT_EQ(s_hHookWnd, hSeen);
    // For WM_INITDIALOG the hook gets the address of the caller's own record, not of a copy.
    EXPECT_EQ(s_lHookParam, reinterpret_cast<LPARAM>(&pd));

    pd.Flags = PD_RETURNDEFAULT;
    Host().Reset();
    // Set after Reset so that the setting holds for the next call. The empty list below then shows
    // that PD_RETURNDEFAULT asked for no dialog even with the host showing them.
    Host().SetShowsCommonDialogs(TRUE);
    EXPECT_TRUE(PrintDlgW(&pd));
    EXPECT_TRUE(Host().GetCommonDialogs().empty());
    ::GlobalFree(pd.hDevMode);
    ::GlobalFree(pd.hDevNames);
}

// A program's print dialog: its own template with the standard ids and one option of its own.
constexpr UINT kIdTemplate = 1538;
constexpr UINT kIdFrameSlides = 44151;

// Built on first use and kept for the rest of the run, since registration takes its address. It
// has no collate box, print-to-file box or copies arrows, so the dialog also has to work without
// those controls.
const CDialogTemplate& ProgramTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"打印", 240, 150);
        d.AddGroupBox(u"", kIdPrinterGroup, 7, 7, 226, 30);
        // Left empty so that the text the test later finds can only have come from OnInitDialog.
        d.AddLabel(u"", kIdNameLabel, 15, 19, 40, 8);
        d.AddComboBox(kIdPrinterName, 58, 17, 150, 60);
        // Starts the radio group; the two buttons after it belong to the same group, so choosing
        // one clears the others.
        d.AddRadioButton(u"全部(&A)", kIdAllPages, 15, 45, 60, 10, /*bGroup=*/true);
        d.AddRadioButton(u"选择范围(&S)", kIdSelection, 15, 59, 60, 10);
        d.AddRadioButton(u"页数(&G)", kIdPageNums, 15, 73, 60, 10);
        d.AddEdit(kIdFromPage, 80, 71, 30, 12, ES_NUMBER);
        d.AddEdit(kIdToPage, 120, 71, 30, 12, ES_NUMBER);
        d.AddEdit(kIdCopies, 80, 89, 30, 12, ES_NUMBER);
        d.AddCheckBox(u"给幻灯片加框(&M)", kIdFrameSlides, 15, 107, 100, 10);
        d.AddDefPushButton(u"确定", IDOK, 120, 129, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 183, 129, 50, 14);
        return d;
    }();
    return t;
}

// A program's subclass with its own template, an extra check box and overridden handlers. Its
// members record which handlers ran, so the test can read them after the window has gone.
class CProgramPrintDialog : public CPrintDialog {
public:
    CProgramPrintDialog() : CPrintDialog(FALSE, PD_ALLPAGES | PD_NOSELECTION)
    {
        m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
        m_pd.lpPrintTemplateName = MAKEINTRESOURCEW(kIdTemplate);
    }
    BOOL OnInitDialog() override
    {
        // The base fills the standard controls first; the subclass then adds its own text.
        CPrintDialog::OnInitDialog();
        SetDlgItemText(kIdNameLabel, u"名称(&N):");
        m_bInitialised = true;
        return TRUE;
    }
    void OnOK() override
    {
        // Read before the base call, because accepting the dialog closes the window and the check
        // box goes with it.
        m_bFrameOnOk = IsDlgButtonChecked(kIdFrameSlides) == BST_CHECKED;
        CPrintDialog::OnOK();
    }
    void OnFrameSlides() { ++m_nFrameClicks; }

    bool m_bInitialised = false;
    bool m_bFrameOnOk = false;
    int m_nFrameClicks = 0;
    DECLARE_MESSAGE_MAP()
};

// Messages not listed here go on to CPrintDialog's map, which keeps the standard controls working.
BEGIN_MESSAGE_MAP(CProgramPrintDialog, CPrintDialog)
    ON_BN_CLICKED(kIdFrameSlides, OnFrameSlides)
END_MESSAGE_MAP()

TEST_F(PrintDialogWindowTest, AProgramTemplateRunsWithTheSubclassHandlersAndAMissingOneFails)
{
    LumoraRegisterDialogTemplate(kIdTemplate, &ProgramTemplate());
    CProgramPrintDialog dlg;
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 8;
    Step([](HWND hDlg) {
        EXPECT_EQ(Text(hDlg, kIdNameLabel), CString(u"名称(&N):"));
        // The record names no last page to print, so the field shows nMaxPage, and 8 is also what
        // GetToPage returns in the end.
        EXPECT_EQ(Text(hDlg, kIdToPage), CString(u"8"));
    });
    Click(kIdFrameSlides);
    TypeInto(kIdFromPage, u"9");  // beyond the last page: refused first
    Click(IDOK);
    TypeInto(kIdFromPage, u"6");
    Click(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bInitialised);
    EXPECT_EQ(dlg.m_nFrameClicks, 1);
    EXPECT_TRUE(dlg.m_bFrameOnOk);
    EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(dlg.GetFromPage(), 6);
    EXPECT_EQ(dlg.GetToPage(), 8);

    // Registering null takes the template away, so the next dialog has nothing to open. DoModal
    // still returns IDCANCEL, and only the error code shows that the template wasn't found.
    LumoraRegisterDialogTemplate(kIdTemplate, nullptr);
    CProgramPrintDialog missing;
    EXPECT_EQ(missing.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), CDERR_FINDRESFAILURE);
}

} // namespace printdlgwindowtest
