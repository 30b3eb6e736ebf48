/*
 * Opens the print set-up window with no user at hand and checks what it reads from, and writes
 * back to, the DEVMODEW and DEVNAMES blocks of its caller. The modal call blocks, so a test queues
 * its work first: Step callbacks look at the window, Click and QueueKey act on it, and a closing
 * key or button ends the call. Results are then read through ModeOf or the CPrintDialog getters. A
 * scripted answer replaces the window altogether. Tests that need more than the built-in printer
 * hold a PrinterListScope, which swaps a process-wide server and must therefore outlive the
 * dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Memory.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/PrintSetupDialogWindow.h"
#include "platform/ui/tests/DialogWindowTest.h"

namespace printsetupwindowtest {

using namespace lumora::printdlg;

// A device mode block as a caller keeps it between two dialogs.
HGLOBAL MakeMode(short nPaper, short nWidth, short nLength, short nOrientation)
{
    // Starting from the printer's defaults keeps the other members valid, and dmFields stays as
    // MakeDevMode set it. Sizes are in tenths of a millimetre, so 2100 means 210 mm. The caller
    // owns the handle.
    HGLOBAL h = MakeDevMode();
    auto* p = static_cast<DEVMODEW*>(::GlobalLock(h));
    p->dmPaperSize = nPaper;
    p->dmPaperWidth = nWidth;
    p->dmPaperLength = nLength;
    p->dmOrientation = nOrientation;
    ::GlobalUnlock(h);
    return h;
}

// Returns a copy, so the value stays usable after the unlock and does not follow later changes to
// the block. A handle that cannot be locked gives a zeroed mode, which then fails the paper checks
// instead of crashing the test.
DEVMODEW ModeOf(HGLOBAL h)
{
    DEVMODEW mode{};
    if (const auto* p = static_cast<const DEVMODEW*>(::GlobalLock(h))) {
        mode = *p;
        ::GlobalUnlock(h);
    }
    return mode;
}

class PrintSetupDialogWindowTest : public DialogWindowTest {};

TEST_F(PrintSetupDialogWindowTest, A3LandscapeReachesTheDeviceMode)
{
    // TRUE asks for the set-up window; FALSE, used further down, asks for the print dialog.
    CPrintDialog dlg(TRUE);
    // Filled by the steps while the window lives and compared only after DoModal, when both
    // pictures have been measured.
    SIZE szPortrait{}, szLandscape{};
    Step([&](HWND hDlg) {
        // The window starts from the printer's defaults.
        EXPECT_EQ(Text(hDlg, kIdPrinterName), CString(kPrinterName));
        EXPECT_EQ(Text(hDlg, kIdWhere), lumora::printdlg::PdfOutputFolder()) << "the folder the PDF goes to";
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(kIdProperties))));
        EXPECT_EQ(Text(hDlg, kIdSetupPaperSize), CString(u"A4 (210 x 297 毫米)"));
        EXPECT_EQ(Text(hDlg, kIdSetupPaperSource), CString(u"自动选择"));
        EXPECT_TRUE(IsChecked(hDlg, kIdSetupPortrait));
        szPortrait = WhiteAreaSize(hDlg, kIdOrientationPicture, DialogTestPath("print-setup-portrait.png"));
    });
    // The printer's list has A4, Letter and Legal before A3.
    Step([](HWND hDlg) { ::SetFocus(::GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize))); });
    for (int i = 0; i < 3; ++i)
        Host().QueueKey(VK_DOWN);
    Click(kIdSetupLandscape);
    // Queued behind the keys and the click, so it sees the window after both changes have been
    // taken in.
    Step([&](HWND hDlg) {
        EXPECT_EQ(Text(hDlg, kIdSetupPaperSize), CString(u"A3 (297 x 420 毫米)"));
        // The picture has followed: the page lies on its side.
        szLandscape = WhiteAreaSize(hDlg, kIdOrientationPicture, DialogTestPath("print-setup-dialog.png"));
    });
    // Enter stands for the OK button, so what was chosen is committed.
    Host().QueueKey(VK_RETURN);

    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GT(szPortrait.cy, szPortrait.cx);
    EXPECT_GT(szLandscape.cx, szLandscape.cy);
    // GetDevMode returns a pointer into the locked block, which is why an unlock follows once the
    // checks on it are done.
    const DEVMODEW* pMode = dlg.GetDevMode();
    ASSERT_NE(pMode, nullptr);
    EXPECT_EQ(pMode->dmPaperSize, DMPAPER_A3);
    // Landscape does not swap the sides: the mode still holds the upright sheet, 297 mm as 2970 by
    // 420 mm as 4200, and only dmOrientation tells that it is turned.
    EXPECT_EQ(pMode->dmPaperWidth, 2970);
    EXPECT_EQ(pMode->dmPaperLength, 4200);
    EXPECT_EQ(pMode->dmOrientation, DMORIENT_LANDSCAPE);
    // Readers of a device mode go by dmFields, so a value whose bit is missing would count as not
    // set. All four bits have to be there.
    EXPECT_EQ(pMode->dmFields & (DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION),
              DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION);
    ::GlobalUnlock(dlg.m_pd.hDevMode);
    EXPECT_EQ(dlg.GetDeviceName(), CString(kPrinterName));
    // Set-up asks for no device context.
    EXPECT_EQ(dlg.GetPrinterDC(), nullptr);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
    // An assertion rather than an expectation, because the next lines index the first entry.
    ASSERT_EQ(Host().GetCommonDialogs().size(), 1u);
    EXPECT_EQ(Host().GetCommonDialogs()[0].strKind, CString(u"printsetup"));
    EXPECT_EQ(Host().GetCommonDialogs()[0].strTitle, CString(u"打印设置"));
}

TEST_F(PrintSetupDialogWindowTest, CancelLeavesTheDeviceModeAndNamesAsTheyWere)
{
    // Calls PrintDlgW directly, so the test owns both blocks and frees them itself at the end.
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(PRINTDLGW);
    pd.Flags = PD_PRINTSETUP;
    pd.hDevMode = MakeMode(DMPAPER_B5, 1820, 2570, DMORIENT_LANDSCAPE);
    pd.hDevNames = MakeDevNames();
    // Names are compared by handle, which shows that the block was not replaced; the device mode
    // is compared by content.
    const HGLOBAL hNamesBefore = pd.hDevNames;
    const DEVMODEW before = ModeOf(pd.hDevMode);
    Step([](HWND hDlg) {
        EXPECT_EQ(Text(hDlg, kIdSetupPaperSize), CString(u"B5 (JIS) (182 x 257 毫米)"));
        EXPECT_TRUE(IsChecked(hDlg, kIdSetupLandscape));
        ::SetFocus(::GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize)));
    });
    // The paper and the orientation are both changed before Cancel, so that there is something to
    // throw away.
    Host().QueueKey(VK_UP);
    Click(kIdSetupPortrait);
    Click(IDCANCEL);

    // PrintDlgW returns FALSE for a cancel and for a failure alike. The extended error of 0 is
    // what tells that this was a cancel.
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    const DEVMODEW after = ModeOf(pd.hDevMode);
    // Comparing the whole structure catches a change in any member, not just in the paper and the
    // orientation.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(DEVMODEW)), 0);
    EXPECT_EQ(pd.hDevNames, hNamesBefore);
    EXPECT_EQ(pd.hDC, nullptr);
    ::GlobalFree(pd.hDevMode);
    ::GlobalFree(pd.hDevNames);
}

// What the window starts with for a device mode, and what OK leaves in it untouched.
TEST_F(PrintSetupDialogWindowTest, TheWindowStartsFromTheDeviceModeAndKeepsACustomSize)
{
    // Width, length and orientation serve as input and as expected result; only the paper code has
    // a separate value for afterwards.
    struct StartCase {
        short nPaper, nWidth, nLength, nOrientation;
        LPCWSTR pszShown;
        bool bLandscape;
        short nPaperAfter;  // what OK leaves in the device mode
    };
    // Inch sizes are held in tenths of a millimetre too: 8.5 inches x 254 is 2159 and 14 x 254 is
    // 3556, which gives the Legal row.
    static const StartCase kCases[] = {
        {DMPAPER_LEGAL, 2159, 3556, DMORIENT_PORTRAIT, u"法律专用纸 (8.5 x 14 英寸)", false, DMPAPER_LEGAL},
        // A size given by width and length alone is the paper it matches.
        {DMPAPER_USER, 1480, 2100, DMORIENT_LANDSCAPE, u"A5 (148 x 210 毫米)", true, DMPAPER_A5},
        // A size the list does not have stays as it is.
        {DMPAPER_USER, 1000, 1500, DMORIENT_PORTRAIT, u"自定义大小", false, DMPAPER_USER},
    };
    for (const StartCase& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszShown));
        CPrintDialog dlg(TRUE);
        dlg.m_pd.hDevMode = MakeMode(c.nPaper, c.nWidth, c.nLength, c.nOrientation);
        // The checks sit inside the step, so a step that never ran would pass unnoticed. This flag
        // rules that out.
        bool bSeen = false;
        Step([&](HWND hDlg) {
            EXPECT_EQ(Text(hDlg, kIdSetupPaperSize), CString(c.pszShown));
            EXPECT_EQ(IsChecked(hDlg, kIdSetupLandscape), c.bLandscape);
            EXPECT_EQ(IsChecked(hDlg, kIdSetupPortrait), !c.bLandscape);
            bSeen = true;
        });
        Host().QueueKey(VK_RETURN);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(bSeen);
        const DEVMODEW mode = ModeOf(dlg.m_pd.hDevMode);
        EXPECT_EQ(mode.dmPaperSize, c.nPaperAfter);
        EXPECT_EQ(mode.dmPaperWidth, c.nWidth);
        EXPECT_EQ(mode.dmPaperLength, c.nLength);
        EXPECT_EQ(mode.dmOrientation, c.nOrientation);
    }
}

TEST_F(PrintSetupDialogWindowTest, DeviceNamesOfAPrinterThatIsGoneTakeTheChosenOne)
{
    // A block whose device offset points past its end, as a damaged saved setting may.
    CPrintDialog dlg(TRUE);
    // Only the header is allocated, four WORDs or 8 bytes with no room for any string, and GHND
    // zeroes it.
    dlg.m_pd.hDevNames = ::GlobalAlloc(GHND, sizeof(DEVNAMES));
    auto* pNames = static_cast<DEVNAMES*>(::GlobalLock(dlg.m_pd.hDevNames));
    // Offsets count characters from the start of the block, so 0x7000 lies far outside its 8
    // bytes.
    pNames->wDriverOffset = pNames->wDeviceOffset = pNames->wOutputOffset = 0x7000;
    ::GlobalUnlock(dlg.m_pd.hDevNames);
    // The getter has to notice the bad offset and give an empty string rather than read past the
    // block.
    EXPECT_EQ(dlg.GetDeviceName(), CString());
    Step([](HWND hDlg) {
        EXPECT_EQ(Text(hDlg, kIdPrinterName), CString(kPrinterName));
        EXPECT_EQ(Text(hDlg, kIdWhere), lumora::printdlg::PdfOutputFolder()) << "the chosen printer's place";
    });
    Host().QueueKey(VK_RETURN);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // OK replaces the damaged block: driver, device and port can all be read again.
    EXPECT_EQ(dlg.GetDriverName(), CString(u"winspool"));
    EXPECT_EQ(dlg.GetDeviceName(), CString(kPrinterName));
    EXPECT_EQ(dlg.GetPortName(), CString(u"LPT1:"));
    const DEVMODEW mode = ModeOf(dlg.m_pd.hDevMode);
    // The printer's name is held in the device mode as well as in the names block, and the two
    // must agree.
    EXPECT_EQ(CString(mode.dmDeviceName), CString(kPrinterName));
}

TEST_F(PrintSetupDialogWindowTest, AScriptedAnswerTakesTheSamePathAndUnknownValuesChangeNothing)
{
    // Each string is a key=value pair, and the two codes are what the device mode must hold
    // afterwards.
    struct ScriptCase {
        std::vector<CString> arrStrings;
        short nPaper;
        short nOrientation;
    };
    // The first row's 8 is the value of DMPAPER_A3. In the second row the paper, orientation and
    // printer are all unknown, so each keeps its default; a negative number and an empty answer do
    // the same.
    const ScriptCase kCases[] = {
        {{u"printer=Lumora Printer", u"papersize=8", u"orientation=landscape"}, DMPAPER_A3, DMORIENT_LANDSCAPE},
        {{u"papersize=999", u"orientation=sideways", u"printer=Elsewhere"}, DMPAPER_A4, DMORIENT_PORTRAIT},
        {{u"papersize=-3"}, DMPAPER_A4, DMORIENT_PORTRAIT},
        {{}, DMPAPER_A4, DMORIENT_PORTRAIT},
    };
    for (const ScriptCase& c : kCases) {
        // The last row has no strings, so its first element must not be touched.
        SCOPED_TRACE(c.arrStrings.empty() ? std::string() : Utf16ToUtf8(c.arrStrings[0]));
        CPrintDialog dlg(TRUE);
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings = c.arrStrings;
        // A queued answer comes before the window.
        Host().QueueCommonDialogAnswer(answer);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        const DEVMODEW mode = ModeOf(dlg.m_pd.hDevMode);
        EXPECT_EQ(mode.dmPaperSize, c.nPaper);
        EXPECT_EQ(mode.dmOrientation, c.nOrientation);
        // Holds for the row that asks for Elsewhere too: a name not in the list leaves the default
        // printer chosen.
        EXPECT_EQ(dlg.GetDeviceName(), CString(kPrinterName));
    }
}

TEST_F(PrintSetupDialogWindowTest, TheSetupHookGetsTheWindowAndAMissingTemplateFails)
{
    // The hook is a plain function pointer, so its lambda can capture nothing and has to report
    // through statics.
    static HWND s_hHookWnd = nullptr;
    static LPARAM s_lHookParam = 0;
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(PRINTDLGW);
    pd.Flags = PD_PRINTSETUP | PD_ENABLESETUPHOOK;
    pd.lpfnSetupHook = [](HWND hWnd, UINT nMsg, WPARAM, LPARAM lParam) -> UINT_PTR {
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
    // WM_INITDIALOG hands the hook the caller's own structure, not a copy, so a hook can reach its
    // custom data through it.
    EXPECT_EQ(s_lHookParam, reinterpret_cast<LPARAM>(&pd));

    // The structure is used again with the hook flag dropped. Nothing is queued for this call: the
    // named template cannot be found, so it must return with an error instead of waiting in a
    // window.
    pd.Flags = PD_PRINTSETUP | PD_ENABLESETUPTEMPLATE;
    pd.lpSetupTemplateName = MAKEINTRESOURCEW(4711);
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_FINDRESFAILURE);
    ::GlobalFree(pd.hDevMode);
    ::GlobalFree(pd.hDevNames);
}

} // namespace printsetupwindowtest

namespace printsetupwindowtest {

// The print server's destinations for one test.
class PrinterListScope {
public:
    // The server is registered by address, so this object has to live as long as anything asks for
    // printers.
    PrinterListScope()
    {
        // Office is the destination the window starts on. Photo has a code just above
        // DMPAPER_USER, so it can only be known from its printer's list; 1016 by 1524 tenths of a
        // millimetre is 4 by 6 inches.
        m_server.destinations = {
            {u"Office", true, false, {{DMPAPER_A4, u"A4", 2100, 2970}, {DMPAPER_A3, u"A3", 2970, 4200}}},
            {u"Letters", false, false, {{DMPAPER_LETTER, u"Letter", 2159, 2794}, {DMPAPER_USER + 1, u"Photo", 1016, 1524}}},
        };
        lumora::printers::SetFakeCupsServer(&m_server);
    }
    ~PrinterListScope() { lumora::printers::SetFakeCupsServer(nullptr); }
    // A copy's destructor would clear the registration while the first object still counts on it.
    PrinterListScope(const PrinterListScope&) = delete;
    PrinterListScope& operator=(const PrinterListScope&) = delete;

private:
    lumora::printers::FakeCupsServer m_server;
};

// Reads the items through window messages, so it sees what the control holds. A failed count is
// negative, which skips the loop and gives an empty list.
std::vector<CString> ListItems(HWND hDlg, UINT nID)
{
    std::vector<CString> items;
    HWND hCombo = ::GetDlgItem(hDlg, static_cast<int>(nID));
    const LRESULT nCount = ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < nCount; ++i) {
        // The reported length leaves out the terminator: "A4" reports 2 and needs 3 units.
        std::u16string str(static_cast<size_t>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, i, 0)) + 1, u'\0');
        ::SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(str.data()));
        items.emplace_back(str.c_str());
    }
    return items;
}


TEST_F(PrintSetupDialogWindowTest, TheWindowListsEveryPrinterAndThePapersOfTheOneChosen)
{
    // Declared before the dialog, so it is destroyed after it.
    const PrinterListScope printers;
    CPrintDialog dlg(TRUE);
    Step([](HWND hDlg) {
        // The server's destinations come first in their own order, and the built-in printer is
        // added last.
        EXPECT_EQ(ListItems(hDlg, kIdPrinterName), (std::vector<CString>{u"Office", u"Letters", CString(kPrinterName)}));
        EXPECT_EQ(Text(hDlg, kIdPrinterName), CString(u"Office"));
        EXPECT_EQ(ListItems(hDlg, kIdSetupPaperSize), (std::vector<CString>{u"A4", u"A3"}));
        EXPECT_EQ(Text(hDlg, kIdWhere), CString(u"CUPS:"));
        ::SetFocus(::GetDlgItem(hDlg, static_cast<int>(kIdPrinterName)));
    });
    Host().QueueKey(VK_DOWN);
    Step([](HWND hDlg) {
        // A paper the new printer lacks gives way to its first.
        EXPECT_EQ(ListItems(hDlg, kIdSetupPaperSize), (std::vector<CString>{u"Letter", u"Photo"}));
        EXPECT_EQ(Text(hDlg, kIdSetupPaperSize), CString(u"Letter"));
        ::SetFocus(::GetDlgItem(hDlg, static_cast<int>(kIdSetupPaperSize)));
    });
    // The list now belongs to Letters, so one step down goes from Letter to Photo.
    Host().QueueKey(VK_DOWN);
    Host().QueueKey(VK_RETURN);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDeviceName(), CString(u"Letters"));
    EXPECT_EQ(dlg.GetPortName(), CString(u"CUPS:"));
    const DEVMODEW mode = ModeOf(dlg.m_pd.hDevMode);
    EXPECT_EQ(CString(mode.dmDeviceName), CString(u"Letters"));
    // A code outside the standard papers must reach the mode together with its own width and
    // length.
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_USER + 1);
    EXPECT_EQ(mode.dmPaperWidth, 1016);
    EXPECT_EQ(mode.dmPaperLength, 1524);
}

TEST_F(PrintSetupDialogWindowTest, ADeviceModeStartsOnItsPrintersFirstPaper)
{
    const PrinterListScope printers;
    struct Case {
        LPCWSTR pszPrinter;
        short nPaper;
    };
    // A null name asks for the default printer, which is Office here.
    const Case kCases[] = {{nullptr, DMPAPER_A4}, {u"Letters", DMPAPER_LETTER}, {kPrinterName, DMPAPER_A4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszPrinter ? Utf16ToUtf8(c.pszPrinter) : std::string("default"));
        HGLOBAL h = MakeDevMode(c.pszPrinter);
        const DEVMODEW mode = ModeOf(h);
        EXPECT_EQ(mode.dmPaperSize, c.nPaper);
        EXPECT_EQ(CString(mode.dmDeviceName), c.pszPrinter ? CString(c.pszPrinter) : CString(u"Office"));
        ::GlobalFree(h);
    }
    // An unknown name gives no block at all rather than one for the default printer.
    EXPECT_EQ(MakeDevMode(u"Nowhere"), nullptr);
    // The print dialog's own answer takes a printer too.
    CPrintDialog dlg(FALSE);
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings = {u"printer=Letters"};
    Host().QueueCommonDialogAnswer(answer);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDeviceName(), CString(u"Letters"));
    EXPECT_EQ(ModeOf(dlg.m_pd.hDevMode).dmPaperSize, DMPAPER_LETTER);
    // 2159 tenths of a millimetre are 8.5 inches, and 8.5 x 300 is 2550 pixels.
    EXPECT_EQ(::GetDeviceCaps(dlg.GetPrinterDC(), PHYSICALWIDTH), 2550);  // Letter at 300 dpi
}

} // namespace printsetupwindowtest
