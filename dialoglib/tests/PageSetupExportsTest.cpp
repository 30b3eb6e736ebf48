// The page setup, columns and picture format exports through the loaded library: the paper
// list from the printers and the fixed sizes, refused choices with their messages, the
// column presets and counts, the picture format's distances and locked mode, and the host's
// records written back only after OK, with every byte the export does not own kept.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialoglib/GraphFormatSheet.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/PageLayout.h"
#include "dialoglib/PageSetSheet.h"
#include "dialoglib/YColumnSetDlg.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/LineAttr.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowRender.h"

namespace page_setup_exports_test {
namespace {

using PageSetupFn = int (*)(PAGE_LAYOUT*, int*, int*);
using ColumnFn = int (*)(void*, PAGE_LAYOUT*, LineAttr*);
using GraphFormatFn = int (*)(GRAPH_FORMAT*, int);

// Leaves the column width at 0, so a test that expects a width gets it from the export's
// normalising. The text is 210000 - 2 * nMargin wide: 146400 by default, 150000 for a margin of
// 30000.
PAGE_LAYOUT A4(int nMargin = 31800)
{
    PAGE_LAYOUT p{};
    p.width = 210000;
    p.height = 297000;
    p.marginLeft = p.marginRight = nMargin;
    p.marginTop = p.marginBottom = 25400;
    p.columnCount = 1;
    for (int i = 0; i < 8; ++i)
        p.reserved1[i] = 0x11223300 + i;
    p.reserved2[0] = 0x0BADF00D;
    p.reserved2[1] = -1;
    return p;
}

// Null if the active window is not a property sheet. Page() uses the result unchecked, so both
// belong in steps that run while a sheet is open.
CPropertySheet* Sheet() { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
// Looked up at each call, because the active window changes when a dialog opens another one.
HWND Dialog() { return ::GetActiveWindow(); }
// The handle is that of the page shown now; after SetActivePage it has to be fetched again.
HWND Page() { return Sheet()->GetActivePage()->m_hWnd; }
// Tells the dialog what a control would report after a user's action. Setting a check mark or a
// selection by message sends no such report, so without this call the page would not react.
void Notify(HWND hDlg, UINT nId, UINT nCode)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, static_cast<int>(nId))));
}
// The fields are evaluated and rewritten with their unit when they lose the focus, so the text is
// followed by that notification.
void Type(HWND hDlg, UINT nId, LPCWSTR pszText)
{
    ::SetDlgItemTextW(hDlg, static_cast<int>(nId), pszText);
    Notify(hDlg, nId, EN_KILLFOCUS);
}
void Choose(HWND hDlg, UINT nId, int nItem)
{
    ::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
    Notify(hDlg, nId, CBN_SELCHANGE);
}
CString Text(HWND hDlg, UINT nId)
{
    WCHAR sz[128] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nId), sz, 128);
    return sz;
}
CString ComboItem(HWND hDlg, UINT nId, int nItem)
{
    WCHAR sz[128] = {};
    ::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(sz));
    return sz;
}
int ComboSelection(HWND hDlg, UINT nId) { return static_cast<int>(::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_GETCURSEL, 0, 0)); }
int ComboCount(HWND hDlg, UINT nId) { return static_cast<int>(::SendDlgItemMessageW(hDlg, static_cast<int>(nId), CB_GETCOUNT, 0, 0)); }
void PressOk() { ::SendMessageW(Dialog(), WM_COMMAND, IDOK, 0); }
void PressCancel() { ::SendMessageW(Dialog(), WM_COMMAND, IDCANCEL, 0); }

} // namespace

// Runs the exports against a fake print server, so the paper list does not depend on the machine's
// printers. The server starts without destinations, which leaves just the PDF printer.
class PageSetupExportsTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        // The library gets a pointer to the member, so a test can change m_server.destinations
        // later and the next dialog sees it.
        lumora::printers::SetFakeCupsServer(&m_server);
    }
    void TearDown() override
    {
        // The server is taken away while m_server still exists. The engine is then replaced by a
        // table of null pointers, so that functions set by a test are not used after it. The base
        // class comes last, as it came first in SetUp.
        lumora::printers::SetFakeCupsServer(nullptr);
        if (m_hOrvane != nullptr) {
            const KrvEngineInterface none{};
            (void)Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&none);
        }
        OrvaneHeadlessTest::TearDown();
    }
    // The paper page's items.
    std::vector<CString> PaperItems()
    {
        std::vector<CString> arrItems;
        PAGE_LAYOUT layout = A4();
        Host().QueueStep([&] {
            // The pages are counted from 0: margins, paper, layout.
            Sheet()->SetActivePage(1);
            for (int i = 0; i < ComboCount(Page(), IDC_PAGE_PAPER); ++i)
                arrItems.push_back(ComboItem(Page(), IDC_PAGE_PAPER, i));
            PressCancel();
        });
        // Cancel closes the dialog, so 0 is expected. Both flag pointers may be null.
        EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, nullptr, nullptr), 0);
        return arrItems;
    }
    // The paper page's selection for a record.
    int PaperShownFor(PAGE_LAYOUT layout)
    {
        // A combo box without a selection reports -1, so -2 can only mean that the step did not
        // run.
        int nSelected = -2;
        Host().QueueStep([&] {
            Sheet()->SetActivePage(1);
            nSelected = ComboSelection(Page(), IDC_PAGE_PAPER);
            PressCancel();
        });
        EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, nullptr, nullptr), 0);
        return nSelected;
    }

    lumora::printers::FakeCupsServer m_server;
};

TEST_F(PageSetupExportsTest, WithOnlyThePdfPrinterThePaperListHoldsItsSevenPapersThenTheFixedSizes)
{
    const std::vector<CString> arrItems = PaperItems();
    ASSERT_EQ(arrItems.size(), 11u);
    EXPECT_EQ(arrItems[0], CString(u"A4 (210 x 297 毫米)"));
    EXPECT_EQ(arrItems[6], CString(u"B5 (JIS) (182 x 257 毫米)"));
    EXPECT_EQ(arrItems[7], CString(u"16 开(18.4 × 26厘米)"));
    EXPECT_EQ(arrItems[8], CString(u"32 开(13 × 18.4厘米)"));
    EXPECT_EQ(arrItems[9], CString(u"大 32 开(14 × 20.3厘米)"));
    EXPECT_EQ(arrItems[10], CString(u"自定义大小"));

    EXPECT_EQ(PaperShownFor(A4()), 0);
    // A turned A4 record is 297000 wide and 210000 high and must still find the A4 entry, so the
    // orientation is taken into account when sizes are compared.
    PAGE_LAYOUT landscape = A4();
    std::swap(landscape.width, landscape.height);
    landscape.orientation = 1;
    EXPECT_EQ(PaperShownFor(landscape), 0);
    PAGE_LAYOUT sixteen = A4();
    sixteen.width = 184000;
    sixteen.height = 260000;
    EXPECT_EQ(PaperShownFor(sixteen), 7);
    // 200 x 297 mm matches no entry, so the last one, the custom size, is selected.
    PAGE_LAYOUT odd = A4();
    odd.width = 200000;
    EXPECT_EQ(PaperShownFor(odd), 10);
}

TEST_F(PageSetupExportsTest, TheDefaultPrintersPapersComeFirstAndTooManyLeaveTheListEmpty)
{
    // Replaces the printers, then opens the dialog to read its list. The setting stays for later
    // calls in the same test, such as the PaperShownFor below.
    auto itemsWith = [&](std::vector<lumora::printers::PrinterPaper> arrPapers) {
        m_server.destinations = {{u"Office", true, false, std::move(arrPapers)}};
        return PaperItems();
    };
    // Paper sizes from a printer are in tenths of a millimetre, 2100 for 210 mm, while the records
    // use thousandths. Two papers and the four fixed entries make six.
    const auto arrTwo = itemsWith({{9, u"A4 of the office, the long name of its tray cut at 32", 2100, 2970}, {11, u"A5", 1480, 2100}});
    ASSERT_EQ(arrTwo.size(), 6u);
    // The name is cut after 32 characters, and the blank at the end is the 32nd.
    EXPECT_EQ(arrTwo[0], CString(u"A4 of the office, the long name "));
    EXPECT_EQ(arrTwo[1], CString(u"A5"));
    EXPECT_EQ(arrTwo[2], CString(u"16 开(18.4 × 26厘米)"));
    EXPECT_EQ(PaperShownFor(A4()), 0);

    // With 1021 papers even the fixed sizes are left out, so callers must cope with a list that
    // has no entries.
    const std::vector<lumora::printers::PrinterPaper> arrMany(1021, {9, u"A4", 2100, 2970});
    EXPECT_TRUE(itemsWith(arrMany).empty());
}

// The margins take 120 mm together. Entry 8 is 130 mm wide and would leave 10 mm of text, below
// the minimum of 13, so the selection and the shown width go back to A4.
TEST_F(PageSetupExportsTest, APaperWithoutRoomForTheMarginsIsRefusedAndTheRecordStaysAsItWas)
{
    const PAGE_LAYOUT original = A4(60000);
    PAGE_LAYOUT layout = original;
    int nSelectedAfter = -2;
    CString strWidth;
    Host().QueueStep([&] {
        Sheet()->SetActivePage(1);
        Choose(Page(), IDC_PAGE_PAPER, 8);
        nSelectedAfter = ComboSelection(Page(), IDC_PAGE_PAPER);
        strWidth = Text(Page(), IDC_PAGE_WIDTH);
        // The custom size changes nothing.
        Choose(Page(), IDC_PAGE_PAPER, 10);
        PressOk();
    });
    EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, nullptr, nullptr), 1);
    const auto arrBoxes = Host().GetMessageBoxes();
    // Exactly one message: the refused paper shows it, and the custom size chosen afterwards does
    // not.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"　　你选择的纸张不合理，可能会导致版面更改！\n\n　　请重新调整版面或选择其它的纸张．"));
    EXPECT_EQ(nSelectedAfter, 0);
    EXPECT_EQ(strWidth, CString(u"210.000 毫米"));
    // OK normalises even when no edit was accepted, so the result is compared with the normalised
    // input. Its column width goes from 0 to 90000.
    PAGE_LAYOUT expected = original;
    NormalizePageLayout(&expected);
    EXPECT_EQ(std::memcmp(&layout, &expected, sizeof(layout)), 0);
}

TEST_F(PageSetupExportsTest, OkWritesTheNormalisedEditsAndTheFlagsCancelKeepsEveryByte)
{
    const PAGE_LAYOUT original = A4();
    PAGE_LAYOUT layout = original;
    int nOddEven = 0, nFirstPage = 7;
    CString strLeft;
    // Builds a step that makes the same edits and ends with OK or Cancel. bConfirm is captured by
    // value because the step runs after this call has returned, when the parameter no longer
    // exists.
    auto edit = [&](bool bConfirm) {
        return [&, bConfirm] {
            ::SetDlgItemTextW(Page(), IDC_PAGE_LEFT, u"190");
            // Read before the focus leaves the field: the limit already applies while typing, 210
            // - 31.8 - 13 = 165.2, and the unit is not yet added.
            strLeft = Text(Page(), IDC_PAGE_LEFT);
            Notify(Page(), IDC_PAGE_LEFT, EN_KILLFOCUS);
            Sheet()->SetActivePage(2);
            ::CheckDlgButton(Page(), IDC_PAGE_ODD_EVEN, BST_CHECKED);
            Notify(Page(), IDC_PAGE_ODD_EVEN, BN_CLICKED);
            // A negative distance is taken as 0.
            Type(Page(), IDC_PAGE_HEADER, u"-3");
            bConfirm ? PressOk() : PressCancel();
        };
    };
    Host().QueueStep(edit(false));
    EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, &nOddEven, &nFirstPage), 0);
    EXPECT_EQ(std::memcmp(&layout, &original, sizeof(layout)), 0);
    EXPECT_EQ(nOddEven, 0);
    EXPECT_EQ(nFirstPage, 7);

    Host().QueueStep(edit(true));
    EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, &nOddEven, &nFirstPage), 1);
    // The typed left margin is held so that 13 mm of text remain.
    EXPECT_EQ(strLeft, CString(u"165.200"));
    EXPECT_EQ(layout.marginLeft, 165200);
    EXPECT_EQ(layout.columnWidth[0], 13000);
    EXPECT_EQ(layout.headerDistance, 0);
    EXPECT_EQ(nOddEven, 1);
    // The 7 is a value the box cannot produce. It comes back unchanged because that box was not
    // clicked, even though OK was pressed.
    EXPECT_EQ(nFirstPage, 7);
    EXPECT_EQ(std::memcmp(layout.reserved1, original.reserved1, sizeof(layout.reserved1)), 0);
    EXPECT_EQ(std::memcmp(layout.reserved2, original.reserved2, sizeof(layout.reserved2)), 0);
}

TEST_F(PageSetupExportsTest, ARefusedOrientationShowsItsMessageAndTheFlagsWithoutPointersAreDisabled)
{
    // Two things in one run: a turn that is refused, and null flag pointers, for which the two
    // boxes are disabled since there is nowhere to store their state.
    PAGE_LAYOUT layout = A4();
    layout.marginTop = layout.marginBottom = 100000;  // turned, the text would be 97 mm of 146.4
    layout.columnCount = 2;
    layout.columnWidth[0] = 60000;
    layout.columnSpacing[0] = 10000;
    layout.columnWidth[1] = 76400;
    BOOL bOddEvenEnabled = TRUE, bFirstEnabled = TRUE;
    int nOrientation = -1;
    Host().QueueStep([&] {
        Notify(Page(), IDC_PAGE_LANDSCAPE, STN_CLICKED);
        Sheet()->SetActivePage(2);
        bOddEvenEnabled = ::IsWindowEnabled(::GetDlgItem(Page(), IDC_PAGE_ODD_EVEN));
        bFirstEnabled = ::IsWindowEnabled(::GetDlgItem(Page(), IDC_PAGE_FIRST_PAGE));
        PressOk();
    });
    EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, nullptr, nullptr), 1);
    nOrientation = layout.orientation;
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"　　纸张方向改变可能会导致版面更改！\n\n　　请重新调整版面后再重新选择纸张方向．"));
    // The refused turn leaves the orientation and paper as they were, and OK still closes the
    // dialog with 1.
    EXPECT_EQ(nOrientation, 0);
    EXPECT_EQ(layout.width, 210000);
    EXPECT_FALSE(bOddEvenEnabled);
    EXPECT_FALSE(bFirstEnabled);
}

TEST_F(PageSetupExportsTest, TheDefaultButtonTakesTheEnginesLayoutAndDoesNothingWithoutAnEngine)
{
    CString strTopWithout, strTopWith;
    // Returns a step that writes into the caller's string through a reference, so the string must
    // live until the export has returned.
    auto pressDefault = [](CString& strTop) {
        return [&strTop] {
            Notify(Page(), IDC_PAGE_DEFAULT, BN_CLICKED);
            strTop = Text(Page(), IDC_PAGE_TOP);
            PressOk();
        };
    };
    PAGE_LAYOUT layout = A4();
    Host().QueueStep(pressDefault(strTopWithout));
    // Without an engine the button leaves the margin at 25.4 mm, and the dialog can still be
    // confirmed.
    EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, nullptr, nullptr), 1);
    EXPECT_EQ(strTopWithout, CString(u"25.400 毫米"));

    KrvEngineInterface engine{};
    // The engine gets the layout as an untyped pointer and changes just the top margin. The lambda
    // captures nothing, as it has to become a plain function pointer.
    engine.pfnGetDefaultPageLayout = [](void* pLayout) {
        static_cast<PAGE_LAYOUT*>(pLayout)->marginTop = 30000;
        return 1;
    };
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    Host().QueueStep(pressDefault(strTopWith));
    EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, nullptr, nullptr), 1);
    EXPECT_EQ(strTopWith, CString(u"30.000 毫米"));
    EXPECT_EQ(layout.marginTop, 30000);
}

// Saved into the test root for a person to look at: the margins page on A4 with a 20 mm left
// gutter (the hatched strip in the preview), the paper and layout pages, the columns dialog on
// three columns with a separator, and the picture format page.
TEST_F(PageSetupExportsTest, ThePageDialogsAreSavedAsPictures)
{
    // Without the variable the pictures go to /tmp.
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strRoot = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/orvane-";
    int nSaved = 0;
    auto save = [&](const char* pszName) { nSaved += LumoraSaveWindowPng(Dialog(), (strRoot + pszName + ".png").c_str()); };
    PAGE_LAYOUT layout = A4();
    layout.gutter = 20000;
    Host().QueueStep([&] {
        save("pagesetup-gutter");
        Sheet()->SetActivePage(1);
        save("pagesetup-paper");
        Sheet()->SetActivePage(2);
        save("pagesetup-layout");
        PressCancel();
    });
    EXPECT_EQ(Export<PageSetupFn>("KRVDLGGetPageSetup")(&layout, nullptr, nullptr), 0);

    PAGE_LAYOUT columns = A4();
    columns.columnCount = 3;
    columns.equalColumns = 1;
    columns.separatorLine = 1;
    Host().QueueStep([&] {
        save("columns");
        PressCancel();
    });
    EXPECT_EQ(Export<ColumnFn>("KRVDLGGetColumnDlg")(nullptr, &columns, nullptr), 0);

    GRAPH_FORMAT format{};
    format.wrapStyle = 2;
    Host().QueueStep([&] {
        save("graphformat");
        PressCancel();
    });
    EXPECT_EQ(Export<GraphFormatFn>("KRVDLGGetYdfGraphFormatDlg")(&format, 0), 0);
    // Three sheet pages, the columns dialog and the picture format page; each successful save adds
    // 1.
    EXPECT_EQ(nSaved, 5);
}

TEST_F(PageSetupExportsTest, TheFifthPresetSplitsA150MillimetreTextIntoAWideAndANarrowColumn)
{
    PAGE_LAYOUT layout = A4(30000);
    const PAGE_LAYOUT original = layout;
    LineAttr line{};
    line.nWidth = 25;
    CString strShownWidth;
    Host().QueueStep([&] {
        Notify(Dialog(), IDC_COLUMN_PRESET_LAST, STN_CLICKED);
        strShownWidth = Text(Dialog(), IDC_COLUMN_WIDTH);
        PressCancel();
    });
    EXPECT_EQ(Export<ColumnFn>("KRVDLGGetColumnDlg")(nullptr, &layout, &line), 0);
    EXPECT_EQ(strShownWidth, CString(u"94.500 毫米"));
    // The shown width had changed, but the host's record has not: the dialog works on its own copy
    // until OK.
    EXPECT_EQ(std::memcmp(&layout, &original, sizeof(layout)), 0);

    Host().QueueStep([&] {
        Notify(Dialog(), IDC_COLUMN_PRESET_LAST, STN_CLICKED);
        PressOk();
    });
    EXPECT_EQ(Export<ColumnFn>("KRVDLGGetColumnDlg")(nullptr, &layout, &line), 1);
    EXPECT_EQ(layout.columnCount, 2);
    EXPECT_EQ(layout.columnWidth[0], 94500);
    EXPECT_EQ(layout.columnSpacing[0], 15000);
    EXPECT_EQ(layout.columnWidth[1], 40500);
    EXPECT_EQ(layout.equalColumns, 0);
    EXPECT_EQ(std::memcmp(layout.reserved1, original.reserved1, sizeof(layout.reserved1)), 0);
    // The line is passed in too, but its style was not edited, so OK leaves it alone.
    EXPECT_EQ(line.nWidth, 25);
}

TEST_F(PageSetupExportsTest, TheLineStyleButtonOpensTheSeparatorsLinePageAndItsCancelKeepsTheLine)
{
    PAGE_LAYOUT layout = A4();
    layout.columnCount = 3;
    layout.equalColumns = 1;
    layout.separatorLine = 1;
    LineAttr line{};
    line.nWidth = 35;
    const LineAttr original = line;
    BOOL bButtonEnabled = FALSE;
    CString strCaption;
    Host().QueueStep([&] {
        bButtonEnabled = ::IsWindowEnabled(::GetDlgItem(Dialog(), IDC_COLUMN_LINE_STYLE));
        // The line sheet runs its own loop; the steps after this one run inside it.
        Host().QueueStep([&] {
            // The caption is read just when the sheet has exactly one page; otherwise it stays
            // empty and the comparison below fails.
            if (auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(Dialog()));
                pSheet != nullptr && pSheet->GetPageCount() == 1)
                strCaption = pSheet->GetPageEntry(0).strCaption;
            PressCancel();
        });
        // Meant for the columns dialog, after the step above has cancelled the line sheet. Both
        // are queued before the button is pressed, because that call returns only when the line
        // sheet has closed.
        Host().QueueStep(PressOk);
        Notify(Dialog(), IDC_COLUMN_LINE_STYLE, BN_CLICKED);
    });
    EXPECT_EQ(Export<ColumnFn>("KRVDLGGetColumnDlg")(nullptr, &layout, &line), 1);
    EXPECT_TRUE(bButtonEnabled);
    EXPECT_EQ(strCaption, CString(u"基点外部线型"));
    // Cancelling the inner sheet must not touch the line, even though the outer dialog is
    // confirmed.
    EXPECT_EQ(std::memcmp(&line, &original, sizeof(line)), 0);
    EXPECT_EQ(layout.columnWidth[0], 43920);
}

TEST_F(PageSetupExportsTest, ThePictureOfEachPageDialogLoadsFromTheLibraryInItsSize)
{
    struct Picture {
        UINT nId;
        LONG cx, cy;
    };
    // Resource numbers with width and height in pixels. The last is the page picture of the page
    // number preview, 59 wide there as well.
    static const Picture kPictures[] = {{237, 64, 32}, {228, 95, 19}, {297, 238, 34}, {483, 59, 82}};
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.nId);
        // Loaded through the library's handle, so the test fails if the picture is not among that
        // module's own resources.
        HBITMAP hBitmap = ::LoadBitmap(m_hOrvane, MAKEINTRESOURCEW(picture.nId));
        ASSERT_NE(hBitmap, nullptr);
        BITMAP bm{};
        ASSERT_GT(::GetObject(hBitmap, sizeof(bm), &bm), 0);
        EXPECT_EQ(bm.bmWidth, picture.cx);
        EXPECT_EQ(bm.bmHeight, picture.cy);
        ::DeleteObject(hBitmap);
    }
}

TEST_F(PageSetupExportsTest, TypedColumnCountsAreHeldToTheirRangeAndTheRowsFollowTheScrollBar)
{
    PAGE_LAYOUT layout = A4();
    // A4 would allow just 10 columns, as 146400 / 14300 is a little over 10. This paper has room
    // for more than 60, so what holds the typed 60 back is the upper limit of 45.
    layout.width = 1000000;
    int nBig = 0, nNone = 0, nMaxScroll = -1;
    CString strFirstLabel, strThirdLabel, strSecondLabel;
    Host().QueueStep([&] {
        const HWND hDlg = Dialog();
        Type(hDlg, IDC_COLUMN_COUNT, u"60");
        nBig = static_cast<int>(::GetDlgItemInt(hDlg, IDC_COLUMN_COUNT, nullptr, TRUE));
        Type(hDlg, IDC_COLUMN_COUNT, u"-4");
        // Read as a signed number, so a -4 left in the field would be seen as such. The dialog
        // raises it to 1.
        nNone = static_cast<int>(::GetDlgItemInt(hDlg, IDC_COLUMN_COUNT, nullptr, TRUE));
        Type(hDlg, IDC_COLUMN_COUNT, u"7");
        int nMin = 0;
        ::GetScrollRange(::GetDlgItem(hDlg, IDC_COLUMN_SCROLL), SB_CTL, &nMin, &nMaxScroll);
        ::SendMessageW(hDlg, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_COLUMN_SCROLL)));
        // The rows were scrolled to the end of seven columns. With two columns they have to move
        // back to the top, or the labels would name columns that no longer exist.
        Type(hDlg, IDC_COLUMN_COUNT, u"2");
        strFirstLabel = Text(hDlg, IDC_COLUMN_ROW_LABEL);
        strSecondLabel = Text(hDlg, IDC_COLUMN_ROW_LABEL + 1);
        strThirdLabel = Text(hDlg, IDC_COLUMN_ROW_LABEL + 2);
        PressOk();
    });
    EXPECT_EQ(Export<ColumnFn>("KRVDLGGetColumnDlg")(nullptr, &layout, nullptr), 1);
    EXPECT_EQ(nBig, 45);
    EXPECT_EQ(nNone, 1);
    // Seven columns with three rows in view leave four steps to scroll.
    EXPECT_EQ(nMaxScroll, 4);
    EXPECT_EQ(strFirstLabel, CString(u"1:"));
    EXPECT_EQ(strSecondLabel, CString(u"2:"));
    EXPECT_EQ(strThirdLabel, CString(u""));
    EXPECT_EQ(layout.columnCount, 2);
}

// With equal columns the first row stands for all of them. The second width and the last spacing
// are therefore disabled, and a change in the first row shows in the second at once.
TEST_F(PageSetupExportsTest, WithEqualColumnsOnlyTheFirstRowIsEditableAndANarrowWidthIsRaisedTo13Millimetres)
{
    PAGE_LAYOUT layout = A4();
    layout.columnCount = 3;
    layout.equalColumns = 1;
    BOOL bFirstWidth = FALSE, bSecondWidth = TRUE, bLastSpacing = TRUE;
    CString strRaised, strSecondWidth;
    Host().QueueStep([&] {
        const HWND hDlg = Dialog();
        bFirstWidth = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_COLUMN_WIDTH));
        bSecondWidth = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_COLUMN_WIDTH + 1));
        bLastSpacing = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_COLUMN_SPACING + 2));
        Type(hDlg, IDC_COLUMN_WIDTH, u"5");
        strRaised = Text(hDlg, IDC_COLUMN_WIDTH);
        strSecondWidth = Text(hDlg, IDC_COLUMN_WIDTH + 1);
        PressOk();
    });
    EXPECT_EQ(Export<ColumnFn>("KRVDLGGetColumnDlg")(nullptr, &layout, nullptr), 1);
    EXPECT_TRUE(bFirstWidth);
    EXPECT_FALSE(bSecondWidth);
    EXPECT_FALSE(bLastSpacing);
    EXPECT_EQ(strRaised, CString(u"13.000 毫米"));
    EXPECT_EQ(strSecondWidth, CString(u"13.000 毫米"));
    EXPECT_EQ(layout.columnWidth[2], 13000);
    // Three columns of 13000 leave 107400 of the text, so each of the two gaps gets 53700.
    EXPECT_EQ(layout.columnSpacing[0], (146400 - 3 * 13000) / 2);
}

TEST_F(PageSetupExportsTest, AWrapDistanceIsReadToTheNearestThousandthAndOnlyThePagesFieldsAreWritten)
{
    GRAPH_FORMAT format;
    // Fills the whole record, padding included, with a known byte before the page's own fields get
    // valid values. A write to any other byte then shows in the comparison at the end.
    std::memset(&format, 0xA5, sizeof(format));
    format.wrapStyle = 0;
    format.moveWithText = 0;
    format.wrapLeft = format.wrapRight = format.wrapTop = format.wrapBottom = 1000;
    format.baselineDistance = 500;
    const GRAPH_FORMAT original = format;
    CString strShown;
    auto edit = [&](bool bConfirm) {
        return [&, bConfirm] {
            // 12.3456 mm are 12345.6 thousandths, rounded to 12346 and shown as 12.346. Truncation
            // would give 12345.
            Type(Page(), IDC_GRAPH_LEFT, u"12.3456");
            strShown = Text(Page(), IDC_GRAPH_LEFT);
            // A click on this picture selects wrap style 3.
            Notify(Page(), 1374, STN_CLICKED);
            ::CheckDlgButton(Page(), IDC_GRAPH_MOVE_WITH_TEXT, BST_CHECKED);
            Notify(Page(), IDC_GRAPH_MOVE_WITH_TEXT, BN_CLICKED);
            bConfirm ? PressOk() : PressCancel();
        };
    };
    Host().QueueStep(edit(false));
    EXPECT_EQ(Export<GraphFormatFn>("KRVDLGGetYdfGraphFormatDlg")(&format, 0), 0);
    EXPECT_EQ(std::memcmp(&format, &original, sizeof(format)), 0);

    Host().QueueStep(edit(true));
    EXPECT_EQ(Export<GraphFormatFn>("KRVDLGGetYdfGraphFormatDlg")(&format, 0), 1);
    EXPECT_EQ(strShown, CString(u"12.346 毫米"));
    EXPECT_EQ(format.wrapLeft, 12346);
    EXPECT_EQ(format.wrapStyle, 3);
    EXPECT_EQ(format.moveWithText, 1);
    // Built from the original bytes and the three edits, so the comparison covers the filled bytes
    // as well as the fields.
    GRAPH_FORMAT expected = original;
    expected.wrapLeft = 12346;
    expected.wrapStyle = 3;
    expected.moveWithText = 1;
    EXPECT_EQ(std::memcmp(&format, &expected, sizeof(format)), 0);
}

// In this mode a click on another style's picture has no effect, and the baseline distance can
// still be edited: 2.5 mm is stored as 2500.
TEST_F(PageSetupExportsTest, TheLockedModeKeepsTheStyleAndTheWrapDistancesAndEditsTheBaseline)
{
    GRAPH_FORMAT format{};
    format.wrapStyle = 4;
    // Four different values, so that distances swapped or copied onto each other on the way back
    // would show.
    format.wrapLeft = 1111;
    format.wrapRight = 2222;
    format.wrapTop = 3333;
    format.wrapBottom = 4444;
    format.baselineDistance = 100;
    BOOL bLeftEnabled = TRUE;
    Host().QueueStep([&] {
        bLeftEnabled = ::IsWindowEnabled(::GetDlgItem(Page(), IDC_GRAPH_LEFT));
        Notify(Page(), 1370, STN_CLICKED);
        Type(Page(), IDC_GRAPH_BASELINE, u"2.5");
        PressOk();
    });
    EXPECT_EQ(Export<GraphFormatFn>("KRVDLGGetYdfGraphFormatDlg")(&format, kGraphFormatLocked), 1);
    EXPECT_FALSE(bLeftEnabled);
    EXPECT_EQ(format.wrapStyle, 4);
    EXPECT_EQ(format.wrapLeft, 1111);
    EXPECT_EQ(format.wrapRight, 2222);
    EXPECT_EQ(format.wrapTop, 3333);
    EXPECT_EQ(format.wrapBottom, 4444);
    EXPECT_EQ(format.baselineDistance, 2500);
}

} // namespace page_setup_exports_test
