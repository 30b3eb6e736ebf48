// The symbol palettes: their tables, the grid layout for a width, scrolling, the hot item and
// clicks, the images from the toolbars' registry and the pictures drawn for them.
#include "slides/TaskMathbars.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/WinApp.h"
#include "slides/TaskMathbarsIcons.h"
#include "slides/TaskMathbarsImages.h"

namespace task_mathbars_test {

// The main window: it records the commands it receives.
class CCommandRecorder : public CWnd {
public:
    // Keeps the command id from the low word and sets the top bit when lParam is not zero. A test
    // that expects the bare id thus also checks that the command came without an lParam.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_arrCommands.push_back(static_cast<UINT>(LOWORD(wParam)) | (lParam != 0 ? 0x80000000u : 0));
        return TRUE;
    }
    std::vector<UINT> m_arrCommands;
};

class TaskMathbarsTest : public ::testing::Test {
protected:
    // An application object is made only when none exists yet. The old main window is remembered,
    // because the palettes send their commands to whatever window the application names as its
    // main one.
    void SetUp() override
    {
        if (AfxGetApp() == nullptr)
            m_pApp = std::make_unique<CWinApp>(u"Lumora");
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600),
                                    nullptr, 0));
        m_pOldMain = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = &m_main;
    }
    // The palette is a child of the main window and goes first. The application gets its old main
    // window back before this one is destroyed, and is itself released last because the lines
    // above still use it.
    void TearDown() override
    {
        m_pBar.reset();
        AfxGetApp()->m_pMainWnd = m_pOldMain;
        m_main.DestroyWindow();
        m_pApp.reset();
    }
    // A palette whose client area is cx x cy (no scroll bar of its own).
    CTaskMathbars& MakeBar(int nKind, int cx, int cy, DWORD dwExtraStyle = 0)
    {
        // A second call destroys the palette made before it, so a reference from an earlier call
        // must not be used afterwards.
        m_pBar = std::make_unique<CTaskMathbars>(nKind);
        EXPECT_TRUE(m_pBar->Create(WS_CHILD | WS_VISIBLE | dwExtraStyle, CRect(0, 0, cx, cy), &m_main, 100));
        m_pBar->RecalcLayout();
        return *m_pBar;
    }

    std::unique_ptr<CWinApp> m_pApp;
    CWnd* m_pOldMain = nullptr;
    CCommandRecorder m_main;
    std::unique_ptr<CTaskMathbars> m_pBar;
};

TEST_F(TaskMathbarsTest, TheThreeTablesHoldTheirGroupsAndHeadings)
{
    // The item counts include the headings: 144 formula items with 9 headings leave 135 cells.
    const struct {
        int nKind;
        size_t nItems;
        int nHeadings;
    } kTables[] = {{kMathbarKindFormula, 144, 9}, {kMathbarKindSymbol, 497, 12}, {kMathbarKindScience, 169, 8}};
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.nKind);
        const std::vector<MATHBARITEM>& arrItems = GetMathbarTable(t.nKind);
        ASSERT_EQ(arrItems.size(), t.nItems);
        int nHeadings = 0;
        for (const MATHBARITEM& item : arrItems)
            nHeadings += item.bHeading;
        EXPECT_EQ(nHeadings, t.nHeadings);
        EXPECT_TRUE(arrItems.front().bHeading);
    }
    // A kind outside the three tables gives an empty table, not a failure.
    EXPECT_TRUE(GetMathbarTable(3).empty());
    // The first heading and some cells in row order.
    const std::vector<MATHBARITEM>& arrFormula = GetMathbarTable(kMathbarKindFormula);
    CString strHeading;
    // For a heading, nCommand is also the id of a string resource; the part before the line break
    // is the title.
    ASSERT_TRUE(strHeading.LoadString(static_cast<UINT>(arrFormula[0].nCommand)));
    EXPECT_EQ(strHeading.Left(strHeading.Find(u'\n')), CString(u"括号模板"));
    EXPECT_EQ(arrFormula[11].nCommand, 40510);
    EXPECT_EQ(arrFormula[12].nCommand, 40512);   // 40511 is not on the palette
    EXPECT_EQ(arrFormula[31].nCommand, 32991);
    const std::vector<MATHBARITEM>& arrScience = GetMathbarTable(kMathbarKindScience);
    EXPECT_EQ(arrScience[0].nCommand, 40471);
    EXPECT_EQ(arrScience[3].nCommand, 33306);
    EXPECT_EQ(arrScience.back().nCommand, 34035);
}

TEST_F(TaskMathbarsTest, TheWidthGivesTheColumnsAndTheGapOfTheCells)
{
    // A cell is 20 pixels wide with the gap on both sides. At width 200, eight cells of 22 run
    // from 22 to 198; at 100, three of 24 run from 22 to 94. The widths 43 and 30 have no room for
    // a whole cell inside the margins but still get one column.
    const struct {
        int cx;
        int nColumns;
        int nGap;
    } kWidths[] = {{200, 8, 1}, {100, 3, 2}, {43, 1, 0}, {30, 1, 0}};
    // Tall enough that no scroll bar takes from the width.
    for (const auto& w : kWidths) {
        SCOPED_TRACE(w.cx);
        CTaskMathbars& bar = MakeBar(kMathbarKindFormula, w.cx, 5000);
        CRect rcClient;
        bar.GetClientRect(&rcClient);
        // The expected numbers hold for the client width, so it is checked first that nothing has
        // been taken from it.
        ASSERT_EQ(rcClient.Width(), w.cx);
        EXPECT_EQ(bar.GetColumnCount(), w.nColumns);
        EXPECT_EQ(bar.GetCellGap(), w.nGap);
        // The heading spans the inset width; the cells start a cell's width in, under it.
        EXPECT_EQ(bar.GetItemRect(0), CRect(2, 2, w.cx - 2, 22));
        const int g = w.nGap;
        EXPECT_EQ(bar.GetItemRect(1), CRect(22 + g, 26, 42 + g, 46));
        if (w.nColumns > 1) {
            // From one cell to the next it is 20 pixels plus two gaps: at width 200 the first cell
            // starts at 23 and the second at 45.
            EXPECT_EQ(bar.GetItemRect(2).left, 22 + 3 * g + 20);
        }
        // The row after a full one starts on the left again, 24 pixels lower.
        EXPECT_EQ(bar.GetItemRect(1 + w.nColumns), CRect(22 + g, 50, 42 + g, 70));
    }
    // The second heading comes 24 pixels below where the last row of cells began.
    CTaskMathbars& bar = MakeBar(kMathbarKindFormula, 200, 5000);
    // A cell's rectangle starts two pixels below its row, hence the subtraction. With 30 cells in
    // eight columns the fourth row is the last: item 30 has its top at 98, the row begins at 96
    // and the heading stands at 120.
    const int nLastRow = bar.GetItemRect(30).top - 2;
    EXPECT_EQ(bar.GetItemRect(31).top, nLastRow + 24);
}

TEST_F(TaskMathbarsTest, ScrollingMovesTheCellsByLinesPagesAndToTheEnds)
{
    CTaskMathbars& bar = MakeBar(kMathbarKindSymbol, 200, 300, WS_VSCROLL);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(bar.GetScrollInfo(SB_VERT, &si));
    CRect rcClient;
    bar.GetClientRect(&rcClient);
    EXPECT_EQ(static_cast<int>(si.nPage), rcClient.Height());
    // The range ends at the bottom of the last item. This is read before any scrolling, while item
    // rectangles still equal positions in the whole content.
    EXPECT_EQ(si.nMax, bar.GetItemRect(bar.GetItemCount() - 1).bottom);
    const int nTop = bar.GetItemRect(5).top;

    bar.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(bar.GetItemRect(5).top, nTop - kMathbarLineStep);
    // One line down is followed by two lines up, so the second step up has to stop at the top.
    bar.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    bar.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(bar.GetItemRect(5).top, nTop) << "never above the top";
    bar.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(bar.GetItemRect(5).top, nTop - rcClient.Height());
    bar.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    const int nLastBottom = bar.GetItemRect(bar.GetItemCount() - 1).bottom;
    // At the end of the range the last item's bottom edge meets the window's bottom edge, with no
    // empty space below it.
    EXPECT_EQ(nLastBottom, rcClient.Height());
    bar.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(bar.GetItemRect(bar.GetItemCount() - 1).bottom, nLastBottom) << "never beyond the end";
    bar.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(bar.GetItemRect(5).top, nTop);

    // A window tall enough for everything has no range.
    CTaskMathbars& tall = MakeBar(kMathbarKindSymbol, 400, 3000, WS_VSCROLL);
    ASSERT_TRUE(tall.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nMax, 0);
    EXPECT_EQ(si.nPage, 0u);
    EXPECT_EQ(si.nPos, 0);
}

TEST_F(TaskMathbarsTest, ACellClickSendsItsCommandToTheMainWindowAndAHeadingSendsNothing)
{
    CTaskMathbars& bar = MakeBar(kMathbarKindFormula, 200, 400);
    const CRect rcHeading = bar.GetItemRect(0);
    const CRect rcCell = bar.GetItemRect(2);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcCell.left + 5, rcCell.top + 5));
    EXPECT_EQ(bar.GetHotItem(), 2);
    // The gap and two pixels above belong to the cell too.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcCell.left - 1, rcCell.top - 2));
    EXPECT_EQ(bar.GetHotItem(), 2);
    // The point lies left of the cells' indent and so on no item, which clears the hot item.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 390));
    EXPECT_EQ(bar.GetHotItem(), -1);

    // Pressing on a heading makes it the hot item, yet no command may reach the main window.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcHeading.left + 30, rcHeading.top + 5));
    EXPECT_EQ(bar.GetHotItem(), 0);
    EXPECT_TRUE(m_main.m_arrCommands.empty());
    // The command goes out on the button press; no release is sent here.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcCell.left + 5, rcCell.top + 5));
    EXPECT_EQ(m_main.m_arrCommands, std::vector<UINT>{40501});
}

TEST_F(TaskMathbarsTest, ImagesComeFromTheToolbarsRegistryAndCommandsWithoutOneStayEmpty)
{
    // The image numbers are written into the shared table, which is why they can be read from it
    // afterwards.
    ResolvePaletteImages(kMathbarKindScience);
    const std::vector<MATHBARITEM>& arrItems = GetMathbarTable(kMathbarKindScience);
    for (const MATHBARITEM& item : arrItems) {
        SCOPED_TRACE(item.nCommand);
        // Headings are compared too: for a command without a toolbar image both sides are -1.
        EXPECT_EQ(item.nImage, CMFCToolBar::GetDefaultImage(static_cast<UINT>(item.nCommand)));
        if (!item.bHeading) {
            EXPECT_GE(item.nImage, 0);
        }
    }
    // The science headings are on no toolbar: they show their text alone, and a click on a
    // command cell still goes out whatever its image.
    EXPECT_EQ(arrItems[0].nImage, -1);
    CTaskMathbars& bar = MakeBar(kMathbarKindScience, 200, 400);
    const CRect rcCell = bar.GetItemRect(1);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcCell.left + 5, rcCell.top + 5));
    // 33293 belongs to item 1, the first cell under the first heading.
    EXPECT_EQ(m_main.m_arrCommands, std::vector<UINT>{33293});
}

TEST_F(TaskMathbarsTest, EveryPalettePictureHasInkOnTheTransparentGrey)
{
    for (int nKind = 0; nKind < kMathbarKindCount; ++nKind)
        for (size_t nGroup = 0; nGroup < GetMathbarGroups(nKind).size(); ++nGroup) {
            SCOPED_TRACE(testing::Message() << nKind << "/" << nGroup);
            EXPECT_NE(GetPaletteImageResource(nKind, static_cast<int>(nGroup)), 0u);
            const std::vector<DWORD> arrStrip = DrawPaletteGroupStrip(nKind, static_cast<int>(nGroup));
            const size_t nImages = GetMathbarGroupCommands(GetMathbarGroups(nKind)[nGroup]).size();
            // A strip holds the group's pictures side by side, so it is one picture high and as
            // many pictures wide as the group has commands.
            ASSERT_EQ(arrStrip.size(), nImages * kPaletteImageSize * kPaletteImageSize);
            const size_t cx = nImages * kPaletteImageSize;
            for (size_t n = 0; n < nImages; ++n) {
                int nInk = 0;
                int nMask = 0;
                for (size_t y = 0; y < kPaletteImageSize; ++y)
                    for (size_t x = 0; x < kPaletteImageSize; ++x) {
                        // Row y starts at y * cx, and picture n begins n picture widths into that
                        // row.
                        const DWORD v = arrStrip[y * cx + n * kPaletteImageSize + x];
                        (v == kPaletteMask ? nMask : nInk) += 1;
                    }
                // Each picture needs both kinds of pixel: without ink it would be blank, and
                // without the mask colour it would be a solid block with nothing transparent.
                EXPECT_GT(nInk, 0) << "image " << n;
                EXPECT_GT(nMask, 0) << "image " << n;
            }
        }
    // Kind 0 has no group 9, and 0 is the answer for a group that does not exist; the loop above
    // requires every real group to give another value.
    EXPECT_EQ(GetPaletteImageResource(0, 9), 0u);
}

} // namespace task_mathbars_test
