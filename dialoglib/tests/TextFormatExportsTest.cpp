// The font, paragraph, tab-stop, line, bullet, number and symbol exports as a host engine calls
// them: the library loaded by name, each dialog driven inside its loop (the modeless symbol
// dialog directly), the host's records checked afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "dialoglib/BulletExportRecords.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/SymbolExportRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/BulletListStylePage.h"
#include "textdialogs/BulletMultiSymbolPage.h"
#include "textdialogs/FormatDialogIds.h"
#include "textdialogs/FormatDialogRecords.h"
#include "textdialogs/InsertNumberDlg.h"
#include "textdialogs/InsertSymbolDlg.h"
#include "textdialogs/YFontDlgEx.h"

namespace text_format_exports_test {

using namespace attrib_sheet_script;

// Null when no window is active or the active one is not a property sheet; callers test the
// pointer before using it or let the cast fail the test.
CPropertySheet* ActivePropertySheet() { return dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetActiveWindow())); }

// Sends what a control sends its parent: id and notification code packed in wParam, the control's
// handle in lParam. The control itself is not operated, so any text or selection must be set
// beforehand.
void Command(HWND hWnd, UINT nID, UINT nCode = BN_CLICKED)
{
    ::SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(::GetDlgItem(hWnd, static_cast<int>(nID))));
}

class TextFormatExportsTest : public OrvaneEngineTest {
protected:
    int Bullets(KRVDLG_GETPARABULLETATTR& record)
    {
        return Export<int (*)(KRVDLG_GETPARABULLETATTR*)>("KRVDLGGetParaBulletAttr")(&record);
    }
};

// ---- Bullets ---------------------------------------------------------------------------------

TEST_F(TextFormatExportsTest, ABulletKindTheSheetHasNoPageForShowsNothing)
{
    // Kinds 0 to 2 have a page each in this sheet; 3 is the first value past them. The export must
    // answer 0 and leave the level, the list and the kind as they were.
    LISTLEVEL level;
    LISTSTYLE list;
    KRVDLG_GETPARABULLETATTR record{0, &level, &list, 3};
    bool bShown = false;
    // This step is expected not to run. Should a dialog open after all, it notes that and queues a
    // Cancel, so the test fails on bShown and does not hang in the loop.
    Host().QueueStep([&] {
        bShown = true;
        QueueButton(IDCANCEL);
    });
    EXPECT_EQ(Bullets(record), 0);
    EXPECT_FALSE(bShown);
    // The unused step is still waiting here, so the host is reset to keep it out of a later
    // dialog.
    Host().Reset();
    EXPECT_EQ(level.bOn, 0);
    EXPECT_EQ(list.bOn, 0);
    EXPECT_EQ(record.nKind, 3);
}

TEST_F(TextFormatExportsTest, AMultiLevelListCancelledAnswersZeroButKeepsItsListOnWord)
{
    LISTLEVEL level;
    LISTSTYLE list;
    KRVDLG_GETPARABULLETATTR record{0, &level, &list, kParaBulletMultiLevel};
    // Starts at -1 so that a step that never ran, or found no sheet, cannot pass for a page index.
    int nOpenedOn = -1;
    Host().QueueStep([&] {
        if (CPropertySheet* pSheet = ActivePropertySheet())
            nOpenedOn = pSheet->GetActiveIndex();
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Bullets(record), 0);
    EXPECT_EQ(nOpenedOn, 2);
    // The on word was 0 when the sheet was asked for, and Cancel does not take the 1 back. A host
    // therefore has to go by the return value and not by this word.
    EXPECT_EQ(list.bOn, 1);
    EXPECT_EQ(record.nKind, kParaBulletMultiLevel);
}

// The host writes the level's number as the code unit 1; a literal "%1" of its own is text.
TEST_F(TextFormatExportsTest, HostNumberFormatsComeBackUnchangedAfterOk)
{
    // The four cases are a number with a suffix, a number in brackets, a literal "%1" beside a
    // real number, and no number at all. The hex escape ends at the first character that is no hex
    // digit, so a letter from a to f right behind it would be swallowed into the code.
    const CString arrFormats[] = {CString(u"\x0001."), CString(u"(\x0001)"), CString(u"%1 \x0001"), CString(u"")};
    for (const CString& strFormat : arrFormats) {
        SCOPED_TRACE(testing::Message() << strFormat.GetLength() << " units");
        LISTLEVEL level;
        level.strFormat = strFormat;
        level.nStyle = 0;
        LISTSTYLE list;
        // The same format also goes into the list's second level, so the sheet opens with both
        // records filled.
        list.arrLevels[1].strFormat = strFormat;
        KRVDLG_GETPARABULLETATTR record{0, &level, &list, kParaBulletNumber};
        CString strInSheet;
        Host().QueueStep([&] {
            CPropertySheet* pSheet = ActivePropertySheet();
            // ASSERT inside a step returns from the lambda only; the test body carries on after
            // the export returns.
            ASSERT_NE(pSheet, nullptr);
            // The number kind opens on the second page, index 1, and OK is pressed there without
            // any edit.
            EXPECT_EQ(pSheet->GetActiveIndex(), 1);
            ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(Bullets(record), 1);
        EXPECT_EQ(record.nKind, kParaBulletNumber);
        EXPECT_EQ(level.bOn, 1);
        // Compared by content against the original units, so a code unit 1 that came back as the
        // text "%1", or the reverse, would fail.
        EXPECT_TRUE(level.strFormat == strFormat);
    }
}

// The kind on return follows the page on which OK was pressed, not the one asked for: the record
// goes in as the symbol kind, opens on page 0, is turned to page 2 and comes back as the
// multi-level kind. The second level's "1.2" style format must still hold the code units 1 and 2.
TEST_F(TextFormatExportsTest, ConfirmingOnTheMultiLevelPageAnswersKindTwoWithTheListsCodes)
{
    LISTLEVEL level;
    LISTSTYLE list;
    list.arrLevels[1].strFormat = CString(u"\x0001.\x0002");
    KRVDLG_GETPARABULLETATTR record{0, &level, &list, kParaBulletSymbol};
    Host().QueueStep([&] {
        CPropertySheet* pSheet = ActivePropertySheet();
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(pSheet->GetActiveIndex(), 0);
        pSheet->SetActivePage(2);
    });
    // Queued as its own step, so OK is pressed after the step that turned the page has finished.
    QueueButton(IDOK);
    ASSERT_EQ(Bullets(record), 1);
    EXPECT_EQ(record.nKind, kParaBulletMultiLevel);
    EXPECT_EQ(level.bOn, 1);
    EXPECT_TRUE(list.arrLevels[1].strFormat == CString(u"\x0001.\x0002"));
}

TEST_F(TextFormatExportsTest, TheLibrarysChapterPresetHasAFixedHeadingForItsSecondLevel)
{
    const HINSTANCE hProgramResource = AfxGetResourceHandle();
    // The preset texts are read through the current resource handle, so it points at the library
    // while the preset is filled.
    AfxSetResourceHandle(m_hOrvane);
    LISTSTYLE list;
    const BOOL bFilled = FillMultiLevelPreset(6, &list);
    // Restored before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // leave the library's handle in force.
    AfxSetResourceHandle(hProgramResource);
    ASSERT_TRUE(bFilled);
    // Inside the program a level's number is written "%1"; the code unit 1 belongs to the host's
    // records. In the second level's text the 1 is a plain digit and stands for no number.
    EXPECT_TRUE(list.arrLevels[0].strFormat == CString(u"第%1章"));
    EXPECT_TRUE(list.arrLevels[1].strFormat == CString(u"标题1"));
}

// The multi-level page and its customise dialog under the library's ids: template 13012 with
// the no-list cell 44000 and the presets on 44001..44007, a click on 44001 choosing preset 1,
// and template 13013 with its preview on 44001.
TEST_F(TextFormatExportsTest, TheMultiLevelPageAndItsDialogCarryTheLibrarysIds)
{
    LISTLEVEL level;
    LISTSTYLE list;
    KRVDLG_GETPARABULLETATTR record{0, &level, &list, kParaBulletMultiLevel};
    UINT nPageTemplate = 0, nDialogTemplate = 0;
    std::vector<UINT> arrMissingCells;
    // bProgramCell starts true and bPreview false, the values that fail below, so a step that
    // never ran cannot pass the test.
    bool bProgramCell = true, bPreview = false;
    int nChosen = -1;
    Host().QueueStep([&] {
        CPropertySheet* pSheet = ActivePropertySheet();
        ASSERT_NE(pSheet, nullptr);
        auto* pPage = dynamic_cast<CBulletMultiSymbolPage*>(pSheet->GetActivePage());
        ASSERT_NE(pPage, nullptr);
        nPageTemplate = pPage->m_nIDTemplate;
        // Missing ids are collected rather than asserted one by one, so the loop covers the whole
        // range 44000 to 44007 before the step goes on.
        for (UINT nID = 44000; nID <= 44007; ++nID)
            if (::GetDlgItem(pPage->m_hWnd, static_cast<int>(nID)) == nullptr)
                arrMissingCells.push_back(nID);
        bProgramCell = ::GetDlgItem(pPage->m_hWnd, IDC_BULLET_CELL_FIRST) != nullptr;
        // The cell's rectangle comes in screen coordinates and is mapped to the page's, because
        // the click is sent to the page and not to the cell. Two units inside the top left corner
        // is enough to hit the cell.
        CRect rcCell;
        ::GetWindowRect(::GetDlgItem(pPage->m_hWnd, 44001), &rcCell);
        ::MapWindowPoints(nullptr, pPage->m_hWnd, reinterpret_cast<POINT*>(&rcCell), 2);
        ::SendMessageW(pPage->m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(rcCell.left + 2, rcCell.top + 2));
        nChosen = pPage->GetSelectedCell();
        // The customise command below opens a modal dialog and returns only once it is closed. The
        // step that inspects and cancels that dialog must therefore be queued before the command
        // is sent; the sheet itself is cancelled after it.
        Host().QueueStep([&] {
            auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            if (pDialog != nullptr)
                nDialogTemplate = pDialog->m_nIDTemplate;
            bPreview = ::GetDlgItem(::GetActiveWindow(), 44001) != nullptr;
            ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        });
        ::SendMessageW(pPage->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_BULLET_CUSTOMIZE, BN_CLICKED), 0);
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Bullets(record), 0);
    EXPECT_EQ(nPageTemplate, 13012u);
    EXPECT_TRUE(arrMissingCells.empty());
    EXPECT_FALSE(bProgramCell);
    EXPECT_EQ(nChosen, 1);
    EXPECT_EQ(nDialogTemplate, 13013u);
    EXPECT_TRUE(bPreview);
}

// The list-style page (13010) and dialog under the library's ids: template 13011, its preview
// on 44000 and
// "格式(&O)" a plain button 44100.
TEST_F(TextFormatExportsTest, TheListStyleDialogCarriesThePlainFormatButtonOfTheLibrary)
{
    // The page is only constructed, not created as a window: its template id is already set by the
    // constructor's layout argument.
    const CBulletListStylePage page(nullptr, kOrvaneBulletLayout);
    EXPECT_EQ(page.m_nIDTemplate, 13010u);
    CBulletListStyleDefDlg dlg(nullptr, kOrvaneBulletLayout);
    EXPECT_EQ(dlg.m_nIDTemplate, 13011u);
    CString strFormat;
    // bMenuButton and dwKind start at values the checks below reject. 0xFF lies outside the button
    // type mask, so it cannot equal a push button, whose type is 0.
    bool bPreview = false, bMenuButton = true;
    DWORD dwKind = 0xFF;
    Host().QueueStep([&] {
        const HWND hDlg = ::GetActiveWindow();
        const HWND hFormat = ::GetDlgItem(hDlg, 44100);
        ASSERT_NE(hFormat, nullptr);
        strFormat = attrib_sheet_script::ControlText(hFormat);
        // The type sits in the low bits of the style; the mask drops visibility, tab stop and the
        // other flags before the comparison.
        dwKind = static_cast<DWORD>(::GetWindowLongW(hFormat, GWL_STYLE)) & BS_TYPEMASK;
        bMenuButton = ::GetDlgItem(hDlg, 1077) != nullptr;
        bPreview = ::GetDlgItem(hDlg, 44000) != nullptr;
        ::SendMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(strFormat == CString(u"格式(&O)"));
    EXPECT_EQ(dwKind, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_FALSE(bMenuButton);
    EXPECT_TRUE(bPreview);
}

// ---- Insert number ---------------------------------------------------------------------------

class InsertNumberExportTest : public TextFormatExportsTest {
protected:
    // Returns 1 when the dialog was confirmed and text written to the buffer, 0 when it was
    // cancelled. The buffer holds kNumberTextUnits units in these tests.
    int Run(WCHAR* pszText) { return Export<int (*)(WCHAR*)>("KRVDLGGetInsertNumberFormat")(pszText); }
    // Types the value, chooses the style and presses OK (or double-clicks the style).
    void QueueEntry(LPCWSTR pszValue, int nStyle, bool bDoubleClick = false)
    {
        // Captured by value because QueueEntry returns before the dialog opens. For the value only
        // the pointer is copied, so the caller's string has to live until the step has run; the
        // tests pass literals.
        Host().QueueStep([=] {
            const HWND hDlg = ::GetActiveWindow();
            ::SetDlgItemTextW(hDlg, IDC_INSERT_NUMBER_VALUE, pszValue);
            ::SendDlgItemMessageW(hDlg, IDC_INSERT_NUMBER_STYLES, LB_SETCURSEL, static_cast<WPARAM>(nStyle), 0);
            // The style is already selected at this point, so the double click's notification has
            // a current item to act on.
            if (bDoubleClick)
                Command(hDlg, IDC_INSERT_NUMBER_STYLES, LBN_DBLCLK);
            else
                ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
        });
    }
    // Stands in for the engine's numbering and puts both arguments into the text, so a swapped or
    // lost one shows: value 780 with style 1 gives 780 * 100 + 1, "engine 78001". The copy takes
    // one unit more than the length to include the terminator.
    static int NumberText(WCHAR* pszBuffer, int nValue, BYTE byStyle)
    {
        const CString str = CString(u"engine ") + CString(std::to_string(nValue * 100 + byStyle).c_str());
        std::copy_n(str.GetString(), str.GetLength() + 1, pszBuffer);
        return 1;
    }
};

TEST_F(InsertNumberExportTest, AValueOutsideTheStylesRangeIsRefusedAndTheDialogStays)
{
    // Filled beforehand, so the last check can tell an untouched buffer from one that was cleared.
    WCHAR szText[kNumberTextUnits] = u"kept";
    // Style 1 numbers start at 1, so 0 is refused when OK is pressed, while style 0 accepts it in
    // a test below.
    QueueEntry(u"0", 1);
    bool bStillOpen = false;
    // A second step is needed because the refusal keeps the dialog's loop running. It records that
    // the window is still visible and then cancels, which makes the export answer 0.
    Host().QueueStep([&] {
        bStillOpen = ::IsWindowVisible(::GetActiveWindow()) != FALSE;
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(szText), 0);
    EXPECT_TRUE(bStillOpen);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_TRUE(arrBoxes[0].strText == CString(u"数字必须介于 1 和 780 之间。"));
    // The type word also carries the button set and other flags, so only the icon bits are
    // compared.
    EXPECT_EQ(arrBoxes[0].nType & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_TRUE(CString(szText) == CString(u"kept"));
}

TEST_F(InsertNumberExportTest, TheEngineWritesTheTextOfAValueInRange)
{
    // Zeroed first, so the entries this test does not provide are null.
    KrvEngineInterface engine{};
    engine.pfnGetNumberString = NumberText;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    WCHAR szText[kNumberTextUnits] = {};
    // 780 is the upper end of the range named in the refusal message, and it must still be
    // accepted.
    QueueEntry(u"780", 1);
    EXPECT_EQ(Run(szText), 1);
    EXPECT_TRUE(CString(szText) == CString(u"engine 78001"));
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

// Without the engine the program's own numbering writes the text; digits take any value; a
// double click on a style acts as OK.
TEST_F(InsertNumberExportTest, WithoutTheEngineTheProgramsNumberingWritesTheText)
{
    struct Case {
        LPCWSTR pszValue;
        int nStyle;
        LPCWSTR pszText;
        bool bDoubleClick;
    };
    // Style 0 takes 0, turns an empty field into "0" and reaches the largest signed 32-bit value.
    // Style 7 at 60 gives the last pair of the sixty-term cycle, and style 4 turns 12 into "xii",
    // confirmed by the double click.
    const Case arrCases[] = {{u"0", 0, u"0", false},         {u"", 0, u"0", false},       {u"2147483647", 0, u"2147483647", false},
                             {u"60", 7, u"癸亥", false},      {u"12", 4, u"xii", true}};
    for (const Case& c : arrCases) {
        SCOPED_TRACE(testing::Message() << c.nStyle);
        WCHAR szText[kNumberTextUnits] = {};
        QueueEntry(c.pszValue, c.nStyle, c.bDoubleClick);
        EXPECT_EQ(Run(szText), 1);
        EXPECT_TRUE(CString(szText) == CString(c.pszText));
    }
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

// ---- Insert symbol ---------------------------------------------------------------------------

// A host window that keeps every insert record it is sent.
class CSymbolHostWnd : public CWnd {
public:
    // A popup with no owner that is never shown; it exists to have a handle that can receive the
    // insert message.
    explicit CSymbolHostWnd(UINT nMessage) : m_nMessage(nMessage)
    {
        (void)CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0);
    }
    // Destroyed here, while the object is still of this class, so messages sent during destruction
    // reach the WindowProc below. Ending the object's life is also how a test makes a host window
    // vanish.
    ~CSymbolHostWnd() override { DestroyWindow(); }
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        // Message 0 is WM_NULL, so a host built with an id of 0 treats nothing as an insert.
        if (nMsg == m_nMessage && m_nMessage != 0) {
            KRVDLG_INSERTSYMBOL record;
            // wParam carries the address of the sender's record. The contents are copied at once,
            // so the stored entry does not depend on that record after the handler returns.
            std::memcpy(&record, reinterpret_cast<const void*>(wParam), sizeof(record));
            m_arrReceived.push_back(record);
            return 1;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
    UINT m_nMessage;
    std::vector<KRVDLG_INSERTSYMBOL> m_arrReceived;
};

class InsertSymbolExportTest : public TextFormatExportsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lookup below needs the library's handle from
        // it.
        TextFormatExportsTest::SetUp();
        // The library exports a variable and not a function here, so the address found is that of
        // a UINT and has to be read through. A failing ASSERT in SetUp keeps the test body from
        // running with an id of 0.
        const auto* pMessage = reinterpret_cast<const UINT*>(GetProcAddress(m_hOrvane, "KRVDLG_WM_INSERT_SYMBOL"));
        ASSERT_NE(pMessage, nullptr);
        m_nMessage = *pMessage;
    }
    // The dialog lives on for the process: it is left hidden for the tests after this one.
    void TearDown() override
    {
        // Done before the base tear-down. A test that never called Show leaves the handle null and
        // is skipped here.
        if (m_hDialog != nullptr && ::IsWindow(m_hDialog))
            ::ShowWindow(m_hDialog, SW_HIDE);
        TextFormatExportsTest::TearDown();
    }
    // The export answers 1 and gives no handle, so the dialog is taken from the active window
    // straight after the call. The handle is also kept for TearDown.
    HWND Show(CWnd* pHost)
    {
        EXPECT_EQ(Export<int (*)(CWnd*)>("KRVDLGShowInsertSymbolDlg")(pHost), 1);
        m_hDialog = ::GetActiveWindow();
        return m_hDialog;
    }
    HWND m_hDialog = nullptr;
    UINT m_nMessage = 0;
};

TEST_F(InsertSymbolExportTest, TheMessageIsTheOneEveryoneRegistersUnderItsName)
{
    EXPECT_NE(m_nMessage, 0u);
    // Registering the same name again yields the same id within a session, so a host can obtain
    // the message by name without reading the library's export.
    EXPECT_EQ(m_nMessage, ::RegisterWindowMessageW(u"KRVDLG_WM_INSERT_SYMBOL"));
}

// The first window is passed at opening, the second on a repeat call. The handle and the selected
// symbol must survive the repeat, while the receiver changes: after one Insert the first window
// has no records and the second has exactly one.
TEST_F(InsertSymbolExportTest, ASecondCallKeepsTheOneDialogAndItsInsertsGoToTheSecondWindow)
{
    CSymbolHostWnd first(m_nMessage), second(m_nMessage);
    const HWND hDialog = Show(&first);
    ASSERT_NE(hDialog, nullptr);
    auto* pDialog = dynamic_cast<CInsertSymbolDlg*>(CWnd::FromHandle(hDialog));
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->GetGrid().GetFaceName() == CString(u"Times New Roman"));
    ASSERT_FALSE(pDialog->GetGrid().GetVisibleCodes().empty());
    pDialog->GetGrid().SelectCode(10);
    // Read back from the grid and not assumed to equal the 10 passed in, so the later checks hold
    // for whatever code became current.
    const UINT nCode = pDialog->GetGrid().GetSelectedCode();
    // Passing another window must not rebuild the dialog, which would change the handle or lose
    // the selection checked next.
    EXPECT_EQ(Show(&second), hDialog);
    EXPECT_EQ(pDialog->GetGrid().GetSelectedCode(), nCode);
    Command(hDialog, IDC_SYMBOL_INSERT);
    EXPECT_TRUE(first.m_arrReceived.empty());
    ASSERT_EQ(second.m_arrReceived.size(), 1u);
    const KRVDLG_INSERTSYMBOL& record = second.m_arrReceived[0];
    EXPECT_EQ(record.dwCode, nCode);
    EXPECT_TRUE(CString(record.szFace) == CString(u"Times New Roman"));
    EXPECT_EQ(record.nFlag, 1);
    // Cancel hides it; the next call shows the same dialog again.
    ::SendMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindowVisible(hDialog));
    // The same handle after Cancel shows that the window was hidden and not destroyed.
    EXPECT_EQ(Show(&second), hDialog);
    EXPECT_TRUE(::IsWindowVisible(hDialog));
}

TEST_F(InsertSymbolExportTest, AWindowDestroyedSinceIsForgottenAndNothingIsSent)
{
    // Held by pointer so that the host can be destroyed in the middle of the test, while the
    // dialog stays open.
    auto pHost = std::make_unique<CSymbolHostWnd>(m_nMessage);
    const HWND hDialog = Show(pHost.get());
    // Takes the window down through the destructor. The Insert that follows has no receiver and
    // must simply do nothing.
    pHost.reset();
    Command(hDialog, IDC_SYMBOL_INSERT);
    // A window made later under the same handle value must not receive it either.
    CSymbolHostWnd later(m_nMessage);
    Command(hDialog, IDC_SYMBOL_INSERT);
    EXPECT_TRUE(later.m_arrReceived.empty());
    // A call without a host is accepted and still shows the one dialog; the Insert after it has
    // nobody to go to.
    EXPECT_EQ(Show(nullptr), hDialog);
    Command(hDialog, IDC_SYMBOL_INSERT);
    EXPECT_TRUE(later.m_arrReceived.empty());
    ::SendMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
}

// The engine's descriptions fill the font list, preferred ones at the top as well.
TEST_F(InsertSymbolExportTest, TheEnginesFontDescriptionsFillTheFontList)
{
    // Static because the list's item data keeps the addresses of these entries and the dialog
    // outlives the test. It also lets the lambda below use the array without a capture, which it
    // needs to convert to a plain function pointer.
    static const KRVFONTDESC arrFonts[] = {{u"Alpha"}, {u"Beta"}, {u"Gamma"}};
    KrvEngineInterface engine{};
    // Plays the engine's enumeration: it hands over each description with the caller's context and
    // stops with 0 as soon as the callback answers 0. Only the third one, Gamma, is marked as
    // preferred.
    engine.pfnEnumFontDescs = [](KRVENUMFONTDESCPROC pfn, void* pContext) {
        for (int i = 0; i < 3; ++i)
            if (pfn(&arrFonts[i], i == 2 ? kFontDescPreferred : 0, pContext) == 0)
                return 0;
        return 1;
    };
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    // The dialog of the process fills its list when it is made; a list filled by an earlier
    // test's dialog is refilled here through the same routine.
    CSymbolHostWnd host(m_nMessage);
    const HWND hDialog = Show(&host);
    auto* pDialog = dynamic_cast<CInsertSymbolDlg*>(CWnd::FromHandle(hDialog));
    ASSERT_NE(pDialog, nullptr);
    // Reaches the dialog's fill routine through a derived class. A member pointer named through
    // CRefill passes the access check, yet its type belongs to CInsertSymbolDlg, so it can be
    // applied to the existing dialog, which is no CRefill.
    struct CRefill : CInsertSymbolDlg {
        static void Refill(CInsertSymbolDlg* p) { (p->*(&CRefill::FillFontList))(); }
    };
    CRefill::Refill(pDialog);
    const HWND hFonts = ::GetDlgItem(hDialog, IDC_SYMBOL_FONT);
    // Three descriptions make four rows, because the preferred one is listed twice: Gamma on top,
    // then Alpha, Beta, Gamma.
    ASSERT_EQ(::SendMessageW(hFonts, CB_GETCOUNT, 0, 0), 4);
    std::vector<CString> arrNames;
    for (int i = 0; i < 4; ++i) {
        WCHAR sz[32] = {};
        ::SendMessageW(hFonts, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
        arrNames.emplace_back(sz);
    }
    EXPECT_TRUE(arrNames[0] == CString(u"Gamma"));
    EXPECT_TRUE(arrNames[3] == CString(u"Gamma"));
    // The item data is the address of the engine's own description, so row 0 points at the third
    // entry and row 1 at the first. A copy made by the dialog would fail here.
    EXPECT_EQ(static_cast<ULONG_PTR>(::SendMessageW(hFonts, CB_GETITEMDATA, 0, 0)), reinterpret_cast<ULONG_PTR>(&arrFonts[2]));
    EXPECT_EQ(static_cast<ULONG_PTR>(::SendMessageW(hFonts, CB_GETITEMDATA, 1, 0)), reinterpret_cast<ULONG_PTR>(&arrFonts[0]));
    ::SendMessageW(hDialog, WM_COMMAND, IDCANCEL, 0);
}

// ---- Font, paragraph, tab stops, lines -------------------------------------------------------

TEST_F(TextFormatExportsTest, TheFontSheetOpensOnItsStartPageWithTheSampleAsAsked)
{
    // A null pszPage means the title of the start page is not checked for that case.
    struct Case {
        int nStartPage;
        int nShowSample;
        LPCWSTR pszPage;
        LPCWSTR pszSample;
    };
    // Start page 1 without the sample expects an empty preview text; start page 0 with it expects
    // the Chinese sample line.
    const Case arrCases[] = {{1, 0, u"字符间隙(&R)", u""}, {0, 1, nullptr, u"春风不度玉门关"}};
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.nStartPage);
        FONTSTRUCT record{};
        record.nScale = 10000;
        const FONTSTRUCT before = record;
        CString strPage, strSample, strCaption;
        // -1 marks counts that were not taken, which is the case when the font page has no window.
        LRESULT nUnderlines = -1, nOverMarks = -1;
        Host().QueueStep([&] {
            CPropertySheet* pSheet = ActivePropertySheet();
            ASSERT_NE(pSheet, nullptr);
            pSheet->GetWindowText(strCaption);
            pSheet->GetActivePage()->GetWindowText(strPage);
            // The sample is asked of page 0 even when the sheet opens on page 1. The page object
            // exists either way, but its window may not, hence the handle test before the two
            // lists are counted.
            auto* pFontPage = dynamic_cast<CYFontDlgEx*>(pSheet->GetPage(0));
            ASSERT_NE(pFontPage, nullptr);
            strSample = pFontPage->GetPreviewAsianSample();
            if (pFontPage->m_hWnd != nullptr) {
                // The strips come from the library's bitmaps 479 and 480, which the program lacks.
                nUnderlines = ::SendDlgItemMessageW(pFontPage->m_hWnd, IDC_FONT_UNDERLINE_KIND, CB_GETCOUNT, 0, 0);
                nOverMarks = ::SendDlgItemMessageW(pFontPage->m_hWnd, IDC_FONT_OVERMARK, CB_GETCOUNT, 0, 0);
            }
            ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(Export<int (*)(FONTSTRUCT*, int, int)>("KRVDLGGetYFontDlgEx")(&record, c.nStartPage, c.nShowSample), 0);
        EXPECT_TRUE(strCaption == CString(u"字体设置"));
        if (c.pszPage != nullptr)
            EXPECT_TRUE(strPage == CString(c.pszPage));
        EXPECT_TRUE(strSample == CString(c.pszSample));
        // The counts are checked for this case alone, since only here is the font page sure to
        // have been opened.
        if (c.nStartPage == 0) {
            EXPECT_EQ(nUnderlines, kUnderlineKindCount);
            EXPECT_EQ(nOverMarks, kOverMarkCount);
        }
        // Cancel must leave the host's record exactly as it was passed in, byte for byte.
        EXPECT_EQ(std::memcmp(&record, &before, sizeof(record)), 0);
    }
}

// The library's East-Asian face list holds the faces of every character set, the program's
// those of the user interface's.
TEST_F(TextFormatExportsTest, TheFontSheetsEastAsianListOffersTheFacesOfEveryCharacterSet)
{
    FONTSTRUCT record{};
    // Opens a font sheet through the given call, counts its East-Asian faces and cancels. Taking
    // the call as a parameter gives the library and the program the same measurement.
    auto countAsianFaces = [&](const std::function<int()>& show) {
        LRESULT nCount = -1;
        Host().QueueStep([&] {
            CPropertySheet* pSheet = ActivePropertySheet();
            ASSERT_NE(pSheet, nullptr);
            nCount = ::SendDlgItemMessageW(pSheet->GetPage(0)->m_hWnd, IDC_FONT_ASIAN_FACE, CB_GETCOUNT, 0, 0);
            ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(show(), 0);
        return nCount;
    };
    const LRESULT nLibrary = countAsianFaces([&] { return Export<int (*)(FONTSTRUCT*, int, int)>("KRVDLGGetYFontDlgEx")(&record, 0, 1); });
    // ShowFontSheet is the routine linked into the test program, not the library's export, so the
    // two counts come from two builds of the sheet. The program's must be above 0, or the
    // comparison after it would prove little.
    const LRESULT nProgram = countAsianFaces([&] { return ShowFontSheet(&record, 0); });
    EXPECT_GT(nProgram, 0);
    EXPECT_GT(nLibrary, nProgram);
}

TEST_F(TextFormatExportsTest, TheParagraphSheetWritesTheRecordAndTheMaskOfTheHost)
{
    PARAGRAPH_FORMAT record{};
    record.nAvailableWidth = 100000;
    record.nAvailableHeight = 100000;
    // Starts at 0, so a nonzero mask afterwards can only have been written by the sheet.
    DWORD dwMask = 0;
    CString strCaption;
    Host().QueueStep([&] {
        CPropertySheet* pSheet = ActivePropertySheet();
        ASSERT_NE(pSheet, nullptr);
        pSheet->GetWindowText(strCaption);
        const HWND hPage = pSheet->GetActivePage()->m_hWnd;
        ::SetDlgItemTextW(hPage, IDC_PARA_RIGHT_INDENT, u"5");
        // Tells the page that the field has changed, as typing would, before OK is pressed.
        Command(hPage, IDC_PARA_RIGHT_INDENT, EN_CHANGE);
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Export<int (*)(PARAGRAPH_FORMAT*, DWORD*)>("KRVDLGGetParagraphFormatSetDlg")(&record, &dwMask), 1);
    EXPECT_TRUE(strCaption == CString(u"段落"));
    // The record holds thousandths of the unit typed: "5" becomes 5000.
    EXPECT_EQ(record.nRightIndent, 5000);
    EXPECT_NE(dwMask, 0u);
}

class TabStopExportTest : public TextFormatExportsTest {
protected:
    void SetUp() override
    {
        TextFormatExportsTest::SetUp();
        // As zero is a valid position, the zeroed list is first marked as ended throughout; the
        // two stops at 1000 and 2000 then precede the end marks.
        for (TABSTOPENTRY& entry : m_list.arrStops)
            entry.nPosition = kTabStopEnd;
        m_list.arrStops[0].nPosition = 1000;
        m_list.arrStops[1].nPosition = 2000;
        m_list.nDefault = 740;
    }
    int Run() { return Export<int (*)(TABSTOPLIST*)>("KRVDLGGetParaTabStopSetDlg")(&m_list); }
    // Types a position, then clicks the right alignment.
    static void TypePositionAndAlignRight(HWND hPage)
    {
        ::SetDlgItemTextW(hPage, IDC_TAB_POSITION, u"30");
        // The page learns of the new text by this notification, and of the alignment by the one
        // below: checking the radio button sets its state but does not send a click.
        Command(hPage, IDC_TAB_POSITION, CBN_EDITCHANGE);
        ::CheckRadioButton(hPage, IDC_TAB_KIND_FIRST, IDC_TAB_KIND_FIRST + 4, IDC_TAB_KIND_FIRST + 2);
        Command(hPage, IDC_TAB_KIND_FIRST + 2);
    }
    TABSTOPLIST m_list{};
};

TEST_F(TabStopExportTest, ATypedPositionLeavesNoStopCurrentUntilItIsSet)
{
    const TABSTOPLIST before = m_list;
    // With 30 typed and no stop of that position in the list, no stop is current. The alignment
    // click must not change one of the two existing stops, and Clear must not remove one, so OK
    // writes back the same bytes.
    Host().QueueStep([&] {
        CPropertySheet* pSheet = ActivePropertySheet();
        ASSERT_NE(pSheet, nullptr);
        const HWND hPage = pSheet->GetActivePage()->m_hWnd;
        TypePositionAndAlignRight(hPage);
        Command(hPage, IDC_TAB_CLEAR);
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(std::memcmp(&m_list, &before, sizeof(m_list)), 0);

    // The second run starts from the unchanged list and presses Set. The position 30 is stored as
    // 3000 behind 1000 and 2000, with kind 2 from the third radio button, while the older stops
    // keep kind 0.
    Host().QueueStep([&] {
        const HWND hPage = ActivePropertySheet()->GetActivePage()->m_hWnd;
        TypePositionAndAlignRight(hPage);
        Command(hPage, IDC_TAB_SET);
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(m_list.arrStops[0].byKind, 0);
    EXPECT_EQ(m_list.arrStops[1].byKind, 0);
    EXPECT_EQ(m_list.arrStops[2].nPosition, 3000);
    EXPECT_EQ(m_list.arrStops[2].byKind, 2);
}

TEST_F(TabStopExportTest, CancelLeavesTheHostsListAsItWas)
{
    const TABSTOPLIST before = m_list;
    Host().QueueStep([&] {
        const HWND hPage = ActivePropertySheet()->GetActivePage()->m_hWnd;
        // Empties the list on the page before the cancel, so there is a real change that must not
        // reach the host's record.
        Command(hPage, IDC_TAB_CLEAR_ALL);
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(std::memcmp(&m_list, &before, sizeof(m_list)), 0);
}

// A global, since the engine's entries are plain function pointers and cannot carry a capture.
int g_nLineDraws = 0;
int CountLineDraw(DWORD, HDC, const RECT*, const void*, int)
{
    ++g_nLineDraws;
    return 1;
}

// The arrow export has no line, so its page draws no preview; the line export's preview is the
// engine's.
TEST_F(TextFormatExportsTest, TheLineExportsPreviewIsTheEnginesAndTheArrowExportHasNone)
{
    KrvEngineInterface engine{};
    // Both drawing entries lead to the one counter, so a preview is counted whichever of them the
    // page uses.
    engine.pfnDrawLineArrow = CountLineDraw;
    engine.pfnDrawLineEx = CountLineDraw;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    LineAttr line{};
    line.nWidth = 50;
    QLArrow start{}, end{};
    const LineAttr lineBefore = line;
    struct Case {
        bool bLine;
        LPCWSTR pszTitle;
        bool bDrawn;
    };
    for (const Case& c : {Case{true, u"线型", true}, Case{false, u"箭头", false}}) {
        SCOPED_TRACE(c.bLine);
        // Cleared for each case; the line export's draws would otherwise be counted against the
        // arrow export.
        g_nLineDraws = 0;
        CString strTitle;
        Host().QueueStep([&] {
            CAttribSheetDlg* pSheet = ActiveSheet();
            ASSERT_NE(pSheet, nullptr);
            (void)LumoraRenderWindow(pSheet->m_hWnd);
            pSheet->GetWindowText(strTitle);
            ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        // The two exports differ in their parameters: the arrow one takes no line record, so only
        // the two arrows are passed.
        const int nResult = c.bLine ? Export<int (*)(void*, LineAttr*, QLArrow*, QLArrow*)>("KRVDLGGetLineStyle")(nullptr, &line, &start, &end)
                                    : Export<int (*)(void*, QLArrow*, QLArrow*)>("KRVDLGGetLineArrow")(nullptr, &start, &end);
        EXPECT_EQ(nResult, 0);
        EXPECT_TRUE(strTitle == CString(c.pszTitle));
        // The step renders the window, which forces the page to paint. The count must then be
        // above 0 for the line export and exactly 0 for the arrow export.
        EXPECT_EQ(g_nLineDraws > 0, c.bDrawn);
        EXPECT_EQ(std::memcmp(&line, &lineBefore, sizeof(line)), 0);
    }
}

// The line samples the engine drew for the pickers, and the context it was handed.
std::vector<LineAttr> g_arrPickerSamples;
// Filled in step with the samples, so index i in both vectors belongs to the same draw.
std::vector<DWORD> g_arrPickerContexts;
// Copies the line record out of the untyped style pointer, so the test can look at it after the
// dialog has closed.
int RecordPickerSample(DWORD dwContext, HDC, const RECT*, const void* pStyle, int)
{
    g_arrPickerSamples.push_back(*static_cast<const LineAttr*>(pStyle));
    g_arrPickerContexts.push_back(dwContext);
    return 1;
}

// The width picker's list item as its open list would draw it.
constexpr int kLineWidthPicker = 1298;
// A zero-based row in the width list.
constexpr UINT kWidth75Item = 2;
// Draws one row into a memory bitmap by sending the parent the message that an owner-drawn combo
// box sends for its list. The ASSERT leaves only this helper, so the calling step goes on to
// cancel the sheet.
void DrawListItem(HWND hCombo, UINT nItem)
{
    ASSERT_NE(hCombo, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 20, 1, 32, nullptr);
    // The previous bitmap is kept and selected again at the end, because the bitmap is destroyed
    // before the device context and must not still be selected in it.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(kLineWidthPicker);
    item.itemID = nItem;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = hCombo;
    item.hDC = dc.m_hDC;
    item.rcItem = {0, 0, 200, 20};
    ::SendMessageW(::GetParent(hCombo), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    dc.SelectObject(pOld);
}

// With a host the width and dash pickers draw their samples as the engine draws lines; the
// preview of a line with arrows is the line-and-arrow entry, so every plain line drawn is a
// picker's. Without a host the pickers draw themselves.
TEST_F(TextFormatExportsTest, TheLinePagesWidthAndDashPickersDrawThroughTheEngineForTheHost)
{
    KrvEngineInterface engine{};
    // The two entries get different functions here: the preview goes to the counter, so what the
    // recorder collects comes from the pickers.
    engine.pfnDrawLineArrow = CountLineDraw;
    engine.pfnDrawLineEx = RecordPickerSample;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    auto pfnLine = Export<int (*)(void*, LineAttr*, QLArrow*, QLArrow*)>("KRVDLGGetLineStyle");
    // Its address serves as a non-null host; the value itself plays no part.
    int nHost = 0;
    for (void* pHost : {static_cast<void*>(&nHost), static_cast<void*>(nullptr)}) {
        SCOPED_TRACE(pHost != nullptr);
        g_arrPickerSamples.clear();
        g_arrPickerContexts.clear();
        LineAttr line;
        // Width 75 and dash type 3 are the values looked for among the recorded samples
        // afterwards.
        line.nWidth = 75;
        line.byDashType = 3;
        QLArrow start, end;
        Host().QueueStep([&] {
            CAttribSheetDlg* pSheet = ActiveSheet();
            ASSERT_NE(pSheet, nullptr);
            (void)LumoraRenderWindow(pSheet->m_hWnd);
            // Rendering the sheet paints the closed pickers; a row of the opened list is drawn
            // only on request, so one is asked for here.
            DrawListItem(attrib_sheet_script::FindControl(pSheet->m_hWnd, kLineWidthPicker), kWidth75Item);
            ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(pfnLine(pHost, &line, &start, &end), 0);
        // With no host nothing may have been recorded, and the checks below need at least one
        // sample, so this round ends here.
        if (pHost == nullptr) {
            EXPECT_TRUE(g_arrPickerSamples.empty());
            continue;
        }
        ASSERT_FALSE(g_arrPickerSamples.empty());
        bool bWidthShown = false, bDashShown = false;
        for (size_t i = 0; i < g_arrPickerSamples.size(); ++i) {
            // The context is the host pointer cut down to 32 bits, so the expected value is cut
            // the same way; on a 64-bit build the upper half is lost on both sides.
            EXPECT_EQ(g_arrPickerContexts[i], static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pHost)));
            // The two flags may be satisfied by different samples, since width and dash belong to
            // separate pickers. A sample matching neither is not an error.
            bWidthShown = bWidthShown || g_arrPickerSamples[i].nWidth == 75;
            bDashShown = bDashShown || g_arrPickerSamples[i].byDashType == 3;
        }
        EXPECT_TRUE(bWidthShown);
        EXPECT_TRUE(bDashShown);
    }
}

} // namespace text_format_exports_test
