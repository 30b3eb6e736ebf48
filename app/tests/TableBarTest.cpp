// The table bar after a reset, the line boxes drawing their samples, and the current table line
// kept in step with the boxes and the border colour.
#include <gtest/gtest.h>

#include "app/AppViewCommandServices.h"
#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "app/TableBar.h"
#include "app/TableLineCombox.h"
#include "app/ToolBarHelpers.h"
#include "app/tests/QLAppFixture.h"
#include "graphics/LineAttr.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "table/TableSettings.h"

namespace table_bar_test {

// Exercises the table bar inside a started frame, with the current table line as the state that
// ties everything together. SyncTableLineControls carries that line to the boxes and the colour
// button, while a notification from a box, or a new border colour, changes the line. StartBar has
// to come first in a test: it resets the bar to its original buttons and saves the line that
// TearDown puts back. The line and the tool mode outlive a test, which is why both are restored.
class TableBarTest : public qlapp_start_test::QLAppStart {
protected:
    CTableBar& StartBar()
    {
        CQLApp& app = StartApp();
        m_pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
        EXPECT_NE(m_pFrame, nullptr);
        CTableBar& bar = m_pFrame->GetTableBar();
        EXPECT_TRUE(bar.RestoreOriginalState());
        m_lineBefore = GetCurrentTableLine();
        return bar;
    }
    void TearDown() override
    {
        // Writes through the returned reference into the shared line. The saved copy is meaningful
        // only after StartBar has filled it.
        GetCurrentTableLine() = m_lineBefore;
        SetTableToolMode(0);
        qlapp_start_test::QLAppStart::TearDown();
    }
    template <class TButton>
    static TButton* ButtonOf(CMFCToolBar& bar, UINT nCommand)
    {
        // Type and command must both match, so a button of another class with the same id is
        // passed over.
        for (CMFCToolBarButton* p : bar.GetAllButtons())
            if (auto* pButton = dynamic_cast<TButton*>(p); pButton != nullptr && p->m_nID == nCommand)
                return pButton;
        return nullptr;
    }
    static CToolBarComboBoxButtonEx* Box(CMFCToolBar& bar, UINT nCommand) { return ButtonOf<CToolBarComboBoxButtonEx>(bar, nCommand); }

    CMainFrame* m_pFrame = nullptr;
    LineAttr m_lineBefore;
};

TEST_F(TableBarTest, TheResetPutsThePalettesTheInsertMenuTheLineBoxesAndTheColourButtonsInPlace)
{
    CTableBar& bar = StartBar();
    auto* pAlign = ButtonOf<CMFCToolBarMenuButton>(bar, 35484);
    ASSERT_NE(pAlign, nullptr);
    EXPECT_TRUE(pAlign->IsMenuPaletteMode());
    // Nine commands in three rows give a 3 by 3 palette.
    EXPECT_EQ(pAlign->GetPaletteRows(), 3);
    EXPECT_EQ(pAlign->GetCommands().size(), 9u);
    EXPECT_EQ(pAlign->GetTearOffID(), 35484u);
    EXPECT_EQ(pAlign->m_strText, CString(u"表格文本对齐方式(&A)"));

    // Some menu buttons carry command id 0, so ButtonOf could not tell them apart; the tear-off id
    // identifies them instead.
    auto byTearOff = [&](UINT nTearOff) -> CMFCToolBarMenuButton* {
        for (CMFCToolBarButton* p : bar.GetAllButtons())
            if (auto* pMenu = dynamic_cast<CMFCToolBarMenuButton*>(p); pMenu != nullptr && pMenu->GetTearOffID() == nTearOff)
                return pMenu;
        return nullptr;
    };
    auto* pInsert = byTearOff(35524);
    ASSERT_NE(pInsert, nullptr);
    EXPECT_EQ(pInsert->m_nID, 0u) << "the insert menu has no command of its own";
    EXPECT_EQ(pInsert->GetCommands().size(), 6u);
    EXPECT_EQ(pInsert->m_strText, CString(u"插入表格(&I)..."));
    EXPECT_EQ(pInsert->GetTearOffID(), 35524u);

    struct BoxCase {
        UINT nCommand;
        CRuntimeClass* pClass;
        int nUnits, nItems, nFirstData, nLastData;
    };
    // The style box stores the dash type as item data, 0 to 11, equal to the index. The width box
    // stores hundredths of a millimetre, from 25 to 250 in ten items.
    const BoxCase kBoxes[] = {
        {35507, RUNTIME_CLASS(CTableLineStyleCombox), 18, 12, 0, 11},
        {35508, RUNTIME_CLASS(CTableLineWidthCombox), 12, 10, 25, 250},
    };
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.nCommand);
        CToolBarComboBoxButtonEx* pBox = Box(bar, c.nCommand);
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->GetComboClass(), c.pClass);
        // Widths are multiples of a unit taken from the bar, 18 for styles and 12 for widths, so
        // no fixed pixel count is expected here.
        EXPECT_EQ(pBox->GetWidth(), GetToolBarWidthUnit(&bar) * c.nUnits);
        ASSERT_EQ(pBox->GetCount(), c.nItems);
        EXPECT_EQ(pBox->GetCurSel(), 0);
        EXPECT_EQ(pBox->GetItemData(0), static_cast<DWORD_PTR>(c.nFirstData));
        EXPECT_EQ(pBox->GetItemData(c.nItems - 1), static_cast<DWORD_PTR>(c.nLastData));
        EXPECT_EQ(pBox->GetDroppedWidth(), 160);
        // Guards the next line, which asks the inner combo box for its runtime class to prove that
        // the drawing subclass was created.
        ASSERT_NE(pBox->GetComboBox(), nullptr);
        EXPECT_TRUE(pBox->GetComboBox()->IsKindOf(c.pClass));
    }
    auto* pBorders = byTearOff(35510);
    ASSERT_NE(pBorders, nullptr);
    EXPECT_EQ(pBorders->m_nID, 0u);
    EXPECT_EQ(pBorders->m_strText, CString(u"单元格边框"));
    EXPECT_EQ(pBorders->GetPaletteRows(), 2);
    // Twelve commands in two rows make six columns.
    EXPECT_EQ(pBorders->GetCommands().size(), 12u);

    auto* pBorderColour = ButtonOf<CMFCColorMenuButton>(bar, 35509);
    auto* pShading = ButtonOf<CMFCColorMenuButton>(bar, 35511);
    ASSERT_NE(pBorderColour, nullptr);
    ASSERT_NE(pShading, nullptr);
    EXPECT_EQ(pBorderColour->m_strText, CString(u"边框颜色"));
    EXPECT_EQ(pShading->m_strText, CString(u"字体颜色"));
}

TEST_F(TableBarTest, TheLineControlsFollowTheCurrentLineAndAChosenItemBecomesIt)
{
    CTableBar& bar = StartBar();
    // A reference to the shared line, so the later checks see what the handlers write without
    // fetching it again.
    LineAttr& line = GetCurrentTableLine();
    line.nWidth = 130;
    line.byDashType = 3;
    line.crColor = RGB(0, 128, 0);
    // Changing the fields does not move the controls; this call does.
    SyncTableLineControls();
    CComboBox* pWidth = Box(bar, 35508)->GetComboBox();
    CComboBox* pStyle = Box(bar, 35507)->GetComboBox();
    // The box picks the largest entry not above the line's width. Index 4 holds 125 and index 5
    // holds 150, so 130 falls back to 4. A width of 10 is below the first entry, 25, and selects
    // index 0.
    EXPECT_EQ(pWidth->GetCurSel(), 4) << "125 is the last width not above 130";
    EXPECT_EQ(pStyle->GetCurSel(), 3);
    EXPECT_EQ(ButtonOf<CMFCColorMenuButton>(bar, 35509)->GetColor(), RGB(0, 128, 0));
    line.nWidth = 10;
    SyncTableLineControls();
    EXPECT_EQ(pWidth->GetCurSel(), 0) << "below the first width";

    pWidth->SetCurSel(5);
    // SetCurSel sends no notification, so the test sends the one a user's choice would cause. The
    // bar's handler then copies item 5's data, 150, into the line.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(35508, CBN_SELENDOK), reinterpret_cast<LPARAM>(pWidth->GetSafeHwnd()));
    EXPECT_EQ(line.nWidth, 150u);
    pStyle->SetCurSel(0);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(35507, CBN_SELENDOK), reinterpret_cast<LPARAM>(pStyle->GetSafeHwnd()));
    EXPECT_EQ(line.byDashType, 0);

    // The colour goes the other way in one call: both the line and the button change without a
    // separate sync.
    GetMainFrameCommandSites().ApplyTableBorderColor(RGB(255, 0, 0));
    EXPECT_EQ(line.crColor, RGB(255, 0, 0));
    EXPECT_EQ(ButtonOf<CMFCColorMenuButton>(bar, 35509)->GetColor(), RGB(255, 0, 0));

    CAppViewCommandServices services;
    // The answer is the selected index and not the width: 5, where the line holds 150. The style
    // and colour changes in between left it alone.
    EXPECT_EQ(services.GetChosenLineEntry(35508), 5);
}

TEST_F(TableBarTest, TheLineBoxesDrawSamplesInTheCurrentLineAndTheNoLineText)
{
    CTableBar& bar = StartBar();
    // Samples are drawn in the line's own colour, so it is fixed to black before pixels are
    // compared.
    GetCurrentTableLine().crColor = RGB(0, 0, 0);
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made to match the screen and not dc: a new memory DC holds a one-bit bitmap, and a bitmap
    // compatible with that would have no colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 160, 20));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Calls DrawItem directly with chosen data and state. itemID stays 0 throughout, so what is
    // drawn follows from itemData and not from the list position.
    auto draw = [&](CComboBox* pCombo, DWORD_PTR dwData, UINT nState) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = 0;
        item.itemState = nState;
        item.hDC = dc.GetSafeHdc();
        item.rcItem = CRect(0, 0, 160, 20);
        item.itemData = dwData;
        pCombo->DrawItem(&item);
    };
    // Counts the pixels that are not pure white; the right and bottom edges are excluded, as usual
    // for a CRect.
    auto countInk = [&](const CRect& rc) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return n;
    };
    CComboBox* pStyle = Box(bar, 35507)->GetComboBox();
    draw(pStyle, kDashSolid, 0);
    EXPECT_EQ(dc.GetPixel(80, 10), RGB(0, 0, 0)) << "a solid sample across the middle";
    EXPECT_EQ(dc.GetPixel(5, 10), RGB(255, 255, 255)) << "10 pixels of ground before it";
    draw(pStyle, kDashSolid, ODS_SELECTED);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 255)) << "a selected item is framed in blue";
    draw(pStyle, kDashNone, 0);
    // The region keeps clear of the item's edges, so a frame there cannot pass for text.
    EXPECT_GT(countInk(CRect(20, 2, 140, 18)), 20) << "the no-line text";

    CComboBox* pWidth = Box(bar, 35508)->GetComboBox();
    draw(pWidth, 250, 0);
    // 2.5 mm is 9 screen pixels: the sample at the right is 9 rows thick.
    int nRows = 0;
    // One column through the sample is enough: the number of black rows is the line's thickness.
    for (int y = 0; y < 20; ++y)
        nRows += dc.GetPixel(140, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(nRows, TableLinePixels(250));
    EXPECT_EQ(TableLinePixels(250), 9);
    // Hundredths of a millimetre with two decimals: 125 reads 1.25.
    EXPECT_EQ(CTableLineWidthCombox::WidthText(125), CString(u"1.25 毫米"));
    // The bitmap is declared after dc and destroyed first, so it has to be deselected before the
    // scope ends.
    dc.SelectObject(pOld);
}

} // namespace table_bar_test
