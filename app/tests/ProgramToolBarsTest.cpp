// The program's toolbars after a reset: the zoom box, the table button, the format bar's boxes
// and buttons, the math palettes and the palette button's persisted fields.
#include "app/ActionCtrlBar.h"
#include "app/FormatBar.h"
#include "app/MFCToolBarMenuButtonEx.h"
#include "app/MainFrame.h"
#include "app/MathSymbolBar.h"
#include "app/OutLineBar.h"
#include "app/StandardBar.h"
#include "app/TableCreaterButton.h"
#include "app/TableCreaterMenu.h"
#include "app/ToolBarComboBoxButtonEx.h"
#include "app/TBFontComboBox.h"
#include "app/ToolbarSpinEditBoxButton.h"
#include "app/UiLanguage.h"
#include "app/tests/QLAppFixture.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Resource.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/WindowDC.h"
#include "platform/gdi/Gdi.h"
#include "view/ObjCreateTool.h"
#include "view/ObjCreateToolSites.h"
#include "view/QLView.h"

namespace program_toolbars_test {

// Starts the program through the inherited StartFrame and adds only a typed button lookup, so each
// test here reads the toolbars of a running main frame.
class ProgramToolBarsTest : public qlapp_start_test::QLAppStart {
protected:
    // Returns null both when the bar lacks the command and when its button is of another class, so
    // one ASSERT_NE on the result checks presence and type together. The pointer is to the button
    // on the bar itself, not to a copy the caller would have to delete.
    template <class TButton>
    static TButton* ButtonOf(CMFCToolBar& bar, UINT nCommand)
    {
        // A command that is not on the bar gives a negative index, which must not reach GetButton.
        const int nIndex = bar.CommandToIndex(nCommand);
        return nIndex >= 0 ? dynamic_cast<TButton*>(bar.GetButton(nIndex)) : nullptr;
    }
};

// How wide an entry of the zoom box draws in the box's control font.
static int ZoomEntryWidth(CWnd& bar, const CString& str)
{
    CClientDC dc(&bar);
    // A fresh device context has the system font selected, which would measure other widths than
    // the GUI font, so the font is selected first and the old one put back before the context
    // goes.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), str.GetString(), str.GetLength(), &size);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return size.cx;
}

TEST_F(ProgramToolBarsTest, AfterAResetTheStandardBarShowsTheZoomBoxAtFiftyAndTheTableButtonWithoutArrow)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBar& bar = frame.GetStandardBar();
    ASSERT_TRUE(bar.RestoreOriginalState());
    // The button is looked up after the reset, so that what is checked is the box the reset left
    // on the bar and not one from before it.
    auto* pZoom = ButtonOf<CMFCToolBarComboBoxButton>(bar, kIdZoomCombo);
    ASSERT_NE(pZoom, nullptr);
    ASSERT_EQ(pZoom->GetCount(), 10);
    // The entries carry a leading blank, which is part of the comparison.
    EXPECT_EQ(CString(pZoom->GetItem(pZoom->GetCurSel())), CString(u" 50%"));
    EXPECT_EQ(CString(pZoom->GetItem(9)), CString(u" 最佳大小"));
    // Seven units, and room enough for its widest entry, its margins and its drop button.
    EXPECT_GE(pZoom->GetWidth(), GetToolBarWidthUnit(&bar) * 7);
    // The 8 is for the margins and the 16 for the drop button. The text is measured rather than
    // assumed because the seven units above say nothing about how wide the font draws it.
    EXPECT_GE(pZoom->GetWidth(), ZoomEntryWidth(bar, u" 最佳大小") + 8 + 16) << "最佳大小 is cut off";
    auto* pTable = ButtonOf<CTableCreaterButton>(bar, kIdInsertTable);
    ASSERT_NE(pTable, nullptr);
    EXPECT_FALSE(pTable->m_bDrawDownArrow);
    EXPECT_TRUE(pTable->IsMenuOnly());
    EXPECT_EQ(pTable->m_strText, CString(u"插入表格(&T)"));
}

// Walks the whole path of a table insertion: the button's click opens the picker, mouse messages
// choose a size in it, and the active view ends up with a creation tool that holds this size.
TEST_F(ProgramToolBarsTest, AtStartTheTableButtonOpensThePickerWhosePickArmsTheViewForThatTable)
{
    CMainFrame& frame = StartFrame();
    auto* pTable = ButtonOf<CTableCreaterButton>(frame.GetStandardBar(), kIdInsertTable);
    ASSERT_NE(pTable, nullptr) << "the bar as created holds the table button, before any reset";
    EXPECT_FALSE(pTable->m_bDrawDownArrow);
    EXPECT_EQ(pTable->m_rect.Width(), 23);
    // Taken before the click, because the pick has to arm this view, the one active when the
    // button was pressed.
    auto* pView = dynamic_cast<CQLView*>(frame.GetActiveChildView());
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pTable->OnClick(&frame.GetStandardBar(), FALSE));
    // The click hands back no picker, so the open one is fetched through the class; the same call
    // gives null again once the pick has closed it.
    CTableCreaterMenu* pPicker = CTableCreaterMenu::GetOpenPicker();
    ASSERT_NE(pPicker, nullptr);
    CTableCreaterBar* pBar = pPicker->GetCreaterBar();
    CRect rcWindow;
    pBar->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow.Width(), 146);
    // Kept as a plain handle because the pick destroys the window: IsWindow can still be asked
    // about the handle afterwards, while pBar may no longer be used.
    const HWND hBar = pBar->GetSafeHwnd();
    ::SendMessage(hBar, WM_MOUSEMOVE, 0, MAKELPARAM(60, 33));
    // Rows come before columns in the label, so the point x = 60, y = 33 lies in the third column
    // of the second row. The button messages below use the same point and must therefore give
    // nRows 2 and nColumns 3.
    EXPECT_EQ(pBar->GetLabelText(), CString(u"2 × 3 表格"));
    ::SendMessage(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 33));
    ::SendMessage(hBar, WM_LBUTTONUP, 0, MAKELPARAM(60, 33));
    EXPECT_FALSE(::IsWindow(hBar)) << "the pick closes the picker";
    EXPECT_EQ(CTableCreaterMenu::GetOpenPicker(), nullptr);
    EXPECT_TRUE(pView->IsCreating(26010));
    // The size travels in the view's creation tool; nothing is inserted into the page by the pick
    // alone.
    const CREATETABLESTRUCT* pCreate = pView->GetCreateTool()->GetTableCreate();
    EXPECT_EQ(pCreate->nRows, 2);
    EXPECT_EQ(pCreate->nColumns, 3);
    // Takes the tool away again, so that the view is not left waiting for a table to be drawn when
    // the program is shut down.
    pView->ArmTool(kCreateTypeNone, -1, FALSE);
}

// Measures the box twice, with a reset under each language, because the width is settled when the
// reset builds the box. The difference has to be exactly one toolbar unit, whatever the usual
// width is.
TEST_F(ProgramToolBarsTest, UnderTheKoreanUiTheZoomBoxIsOneUnitWider)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBar& bar = frame.GetStandardBar();
    // Remembered so that the language in force at the start can be loaded again.
    const LANGID wBefore = GetUILanguage();
    ASSERT_TRUE(bar.RestoreOriginalState());
    const int cxUsual = ButtonOf<CMFCToolBarComboBoxButton>(bar, kIdZoomCombo)->GetWidth();
    LoadUiLanguageLibraries(1042);
    ASSERT_TRUE(bar.RestoreOriginalState());
    auto* pZoom = ButtonOf<CMFCToolBarComboBoxButton>(bar, kIdZoomCombo);
    // Comes before the checks on pZoom, since a failing ASSERT leaves the test at once and would
    // skip the restoring. The box keeps the width it got under language 1042, as no further reset
    // follows.
    LoadUiLanguageLibraries(wBefore);
    ASSERT_NE(pZoom, nullptr);
    EXPECT_EQ(pZoom->GetWidth(), cxUsual + GetToolBarWidthUnit(&bar));
}

TEST_F(ProgramToolBarsTest, TheFormatBarHoldsTheFontBoxesTheScaleMenuAndTheColourButton)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBar& bar = frame.GetFormatBar();
    auto* pName = ButtonOf<CToolBarComboBoxButtonEx>(bar, kIdFontNameCombo);
    ASSERT_NE(pName, nullptr);
    // Compares the address of the runtime class, so a box of a base or sibling class does not
    // pass.
    EXPECT_EQ(pName->GetComboClass(), RUNTIME_CLASS(CTBFontComboBox));
    // The list drops twice as wide as the box: a box of 144 would open a list of 288.
    EXPECT_EQ(pName->GetDroppedWidth(), 2 * pName->GetWidth());
    auto* pSize = ButtonOf<CMFCToolBarComboBoxButton>(bar, kIdFontSizeCombo);
    ASSERT_NE(pSize, nullptr);
    // Only a lower bound, while the selection is exact: the first entry is the one chosen at the
    // start.
    EXPECT_GE(pSize->GetCount(), 16);
    EXPECT_EQ(pSize->GetCurSel(), 0);
    auto* pScale = ButtonOf<CMFCToolBarMenuButton>(bar, kIdCharacterScale);
    ASSERT_NE(pScale, nullptr);
    EXPECT_EQ(pScale->m_strText, CString(u"字符缩放"));
    ASSERT_EQ(pScale->GetCommands().size(), 10u);
    EXPECT_EQ(pScale->GetCommands().front()->m_nID, 42030u);
    auto* pColor = ButtonOf<CMFCColorMenuButton>(bar, kIdFontColor);
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->m_strText, CString(u"字体颜色"));
    // The 40 colours fill 8 columns in 5 rows. Torn off and docked, the same 40 make 5 columns of
    // 8 when vertical and 2 rows of 20 when horizontal, so a change in the number of colours
    // touches all of these figures.
    EXPECT_EQ(pColor->GetColors().size(), 40u);
    EXPECT_EQ(pColor->GetColumnsNumber(), 8);
    EXPECT_EQ(pColor->GetTearOffID(), 35326u);
    EXPECT_EQ(pColor->GetVertDockColumns(), 5);
    EXPECT_EQ(pColor->GetHorzDockRows(), 2);
    EXPECT_TRUE(pColor->IsAutomaticButton());
    EXPECT_TRUE(pColor->IsOtherButton());
}

TEST_F(ProgramToolBarsTest, TheMathBarsTwelveButtonsArePalettesWithoutArrows)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBar& bar = frame.GetMathSymbolBar();
    // Runs over the program's own palette table, so a palette added there is checked here without
    // a change to this loop.
    for (const MathPalette& palette : GetMathPalettes()) {
        auto* pButton = ButtonOf<CMFCToolBarMenuButtonEx>(bar, palette.nCommand);
        ASSERT_NE(pButton, nullptr) << palette.nCommand;
        EXPECT_TRUE(pButton->IsMenuPaletteMode());
        EXPECT_FALSE(pButton->m_bShowDropArrow);
        // Before anything has been picked, the remembered command is the palette's own one.
        EXPECT_EQ(pButton->m_nRememberedCommand, palette.nCommand);
        EXPECT_EQ(pButton->GetTearOffID(), palette.nCommand);
    }
    auto* pFirst = ButtonOf<CMFCToolBarMenuButtonEx>(bar, 40700);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_strText, CString(u"基础数学"));
    // Each palette holds the symbols of its group, in rows of about the square root.
    struct PaletteCase {
        UINT nCommand;
        size_t nSymbols;
        UINT nFirst;
    };
    // The symbol ids of neighbouring palettes join up: 40700 holds 70 symbols from 41000, which
    // takes it to 41069, and 40701 goes on at 41070.
    const PaletteCase kPalettes[] = {{40700, 70, 41000}, {40701, 30, 41070}, {40709, 74, 41339}, {40714, 26, 41615}};
    for (const PaletteCase& c : kPalettes) {
        SCOPED_TRACE(c.nCommand);
        auto* pButton = ButtonOf<CMFCToolBarMenuButtonEx>(bar, c.nCommand);
        ASSERT_NE(pButton, nullptr);
        const auto& arrCommands = pButton->GetCommands();
        ASSERT_EQ(arrCommands.size(), c.nSymbols);
        EXPECT_EQ(arrCommands.front()->m_nID, c.nFirst);
        // The root is cut down to a whole number: 70 symbols (8.37) give 8 rows and 26 (5.10) give
        // 5.
        EXPECT_EQ(pButton->GetPaletteRows(), GetPaletteRowCount(static_cast<int>(c.nSymbols)));
    }
}

TEST_F(ProgramToolBarsTest, TheFormulaBarsNineButtonsArePalettesOfTemplatesInSquareRootRows)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBar& bar = frame.GetEquationBar();
    struct PaletteCase {
        UINT nCommand;
        size_t nEntries;
        int nRows;
        UINT nFirst;
    };
    // Rows are written out here instead of being computed, so the table also tests the rounding:
    // 15 entries (3.87) make 3 rows and 32 (5.66) make 5. The rows follow the order of the first
    // ids, which is why 32998 stands before 32997.
    const PaletteCase kPalettes[] = {
        {32990, 32, 5, 40500}, {32991, 15, 3, 40532}, {32992, 15, 3, 40547}, {32993, 5, 2, 40562},
        {32994, 21, 4, 40567}, {32995, 12, 3, 40588}, {32996, 12, 3, 40600}, {32998, 12, 3, 40609},
        {32997, 20, 4, 40621},
    };
    for (const PaletteCase& c : kPalettes) {
        SCOPED_TRACE(c.nCommand);
        auto* pButton = ButtonOf<CMFCToolBarMenuButtonEx>(bar, c.nCommand);
        ASSERT_NE(pButton, nullptr);
        EXPECT_TRUE(pButton->IsMenuPaletteMode());
        EXPECT_EQ(pButton->GetTearOffID(), c.nCommand);
        const auto& arrCommands = pButton->GetCommands();
        ASSERT_EQ(arrCommands.size(), c.nEntries);
        EXPECT_EQ(arrCommands.front()->m_nID, c.nFirst);
        EXPECT_EQ(pButton->GetPaletteRows(), c.nRows);
    }
    auto* pArrows = ButtonOf<CMFCToolBarMenuButtonEx>(bar, 32996);
    ASSERT_NE(pArrows, nullptr);
    EXPECT_EQ(pArrows->m_strText, CString(u"标签箭头模板"));
    EXPECT_EQ(pArrows->GetCommands().front()->m_strText, CString(u"带上端文字插槽的右箭头"));
    // The ids of this palette are no single run. Twelve ids from 40600 would reach 40611, past
    // 40609 where palette 32998 begins, so the last entry has to be checked by itself.
    EXPECT_EQ(pArrows->GetCommands().back()->m_nID, 40664u);

    // The palettes' menus: customisation names its categories after them, and each template's
    // caption is also its prompt in the message bar.
    const struct {
        UINT nMenu;
        const char16_t* pszName;
        int nItem;
        const char16_t* pszItem;
    } kMenus[] = {{381, u"[顶线和底线]", 5, u"空"},           {382, u"[积分]", 20, u"带下极限的三重封闭积分"},
                  {383, u"[矩阵]", 2, u"2行2列矩阵"},          {384, u"[乘积和集合论]", 19, u"带上下标极限并集"},
                  {385, u"[上下标]", 14, u"带中上下标极限的大型运算符"}, {386, u"[求和]", 0, u"不带极限求和符"}};
    for (const auto& m : kMenus) {
        SCOPED_TRACE(m.nMenu);
        // Each menu resource has one popup at position 0: its caption is the category name, and
        // the popup itself holds the templates. Positions count from zero, so item 20 is the
        // twenty-first.
        HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m.nMenu));
        ASSERT_NE(hMenu, nullptr);
        WCHAR szText[64] = {};
        ::GetMenuStringW(hMenu, 0, szText, 64, MF_BYPOSITION);
        EXPECT_EQ(CString(szText), CString(m.pszName));
        HMENU hPalette = ::GetSubMenu(hMenu, 0);
        ::GetMenuStringW(hPalette, m.nItem, szText, 64, MF_BYPOSITION);
        EXPECT_EQ(CString(szText), CString(m.pszItem));
        CString strPrompt;
        // The prompt is asked for by the command id found in the menu, which ties the caption and
        // the prompt to the same command.
        frame.GetMessageString(::GetMenuItemID(hPalette, m.nItem), strPrompt);
        EXPECT_EQ(strPrompt, CString(m.pszItem));
        ::DestroyMenu(hMenu);
    }
}

// Pins down the rounding and the lower limit: 12 (3.46) is cut to 3 and 2 (1.41) to 1, an exact
// square such as 16 keeps its root, and an empty palette still gets one row.
TEST(MFCToolBarMenuButtonEx, PaletteRowsAreTheSquareRootOfTheItemCount)
{
    EXPECT_EQ(GetPaletteRowCount(12), 3);
    EXPECT_EQ(GetPaletteRowCount(2), 1);
    EXPECT_EQ(GetPaletteRowCount(0), 1);
    EXPECT_EQ(GetPaletteRowCount(16), 4);
}

// Takes the two extra fields through both ways a button is duplicated, Clone and an archive.
TEST(MFCToolBarMenuButtonEx, TheArrowFlagAndRememberedCommandAreCopiedAndStored)
{
    CMFCToolBarMenuButtonEx button(40705, nullptr, -1, u"常用关系运算符");
    button.m_bShowDropArrow = FALSE;
    // Differs from the button's own command 40705, so a copy that took the wrong one of the two
    // ids would be noticed.
    button.m_nRememberedCommand = 41184;
    std::unique_ptr<CMFCToolBarButton> pCopy(button.Clone());
    // The copy arrives as a base pointer; the cast fails if Clone returned a plain menu button and
    // so lost the extra fields.
    auto* pEx = dynamic_cast<CMFCToolBarMenuButtonEx*>(pCopy.get());
    ASSERT_NE(pEx, nullptr);
    EXPECT_FALSE(pEx->m_bShowDropArrow);
    EXPECT_EQ(pEx->m_nRememberedCommand, 41184u);

    CMemFile file;
    {
        // The inner scope ends the storing archive, which writes out its buffer on closing.
        // Without that the file could still be incomplete when it is read from the start.
        CArchive ar(&file, CArchive::store);
        LumoraWriteToolBarButton(ar, button);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // Reading creates a new button from what the archive says about its class, and the unique_ptr
    // takes ownership of it.
    std::unique_ptr<CMFCToolBarButton> pRead(LumoraReadToolBarButton(ar));
    auto* pReadEx = dynamic_cast<CMFCToolBarMenuButtonEx*>(pRead.get());
    ASSERT_NE(pReadEx, nullptr);
    EXPECT_FALSE(pReadEx->m_bShowDropArrow);
    EXPECT_EQ(pReadEx->m_nRememberedCommand, 41184u);
    EXPECT_EQ(pReadEx->m_strText, CString(u"常用关系运算符"));
}

TEST(ToolBarComboBoxButtonEx, TheComboClassAndDroppedWidthSurviveACopyAndTheProfile)
{
    // The width 144 and the dropped width 288 differ, so fields stored or read in the wrong order
    // would show.
    CToolBarComboBoxButtonEx button(RUNTIME_CLASS(CTBFontComboBox), 33422, -1, CBS_DROPDOWNLIST, 144);
    button.SetDroppedWidth(288);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        LumoraWriteToolBarButton(ar, button);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CMFCToolBarButton> pRead(LumoraReadToolBarButton(ar));
    auto* pEx = dynamic_cast<CToolBarComboBoxButtonEx*>(pRead.get());
    ASSERT_NE(pEx, nullptr);
    // The class comes back as the same runtime class object, not merely one of the same name, so
    // the box can create its list control from it.
    EXPECT_EQ(pEx->GetComboClass(), RUNTIME_CLASS(CTBFontComboBox));
    EXPECT_EQ(pEx->GetDroppedWidth(), 288);
    EXPECT_EQ(pEx->GetWidth(), 144);
}

// Bars no part of the program shows, made by name as a saved toolbar state makes them.
TEST_F(ProgramToolBarsTest, TheOutlineAndMotionBarsAreMadeByNameAndPutTheirBoxesInPlace)
{
    // Only the running program is needed here, so the returned frame is not used.
    StartFrame();
    const CRuntimeClass* pOutLine = CRuntimeClass::FromName("COutLineBar");
    ASSERT_NE(pOutLine, nullptr);
    // CreateObject gives an object the caller owns. The unique_ptr deletes the bar at the end of
    // the test body, before TearDown ends the program.
    std::unique_ptr<CObject> pObject(pOutLine->CreateObject());
    auto* pOutLineBar = dynamic_cast<COutLineBar*>(pObject.get());
    ASSERT_NE(pOutLineBar, nullptr);
    ASSERT_TRUE(pOutLineBar->LoadToolBar(kIdrOutLineBar));
    EXPECT_EQ(pOutLineBar->GetCount(), 5);
    auto* pLevels = ButtonOf<CMFCToolBarComboBoxButton>(*pOutLineBar, kIdOutlineLevelCombo);
    ASSERT_NE(pLevels, nullptr);
    ASSERT_EQ(pLevels->GetCount(), 10);
    EXPECT_EQ(CString(pLevels->GetItem(0)), CString(u"1级"));
    // The item data is the outline level counted from 1, so index 8 carries 9. The body text entry
    // comes last and carries 0 instead of 10.
    EXPECT_EQ(pLevels->GetItemData(8), 9u);
    EXPECT_EQ(CString(pLevels->GetItem(9)), CString(u"正文"));
    EXPECT_EQ(pLevels->GetItemData(9), 0u);
    EXPECT_EQ(pLevels->GetWidth(), 70);

    const CRuntimeClass* pAction = CRuntimeClass::FromName("CActionCtrlBar");
    ASSERT_NE(pAction, nullptr);
    std::unique_ptr<CObject> pActionObject(pAction->CreateObject());
    auto* pActionBar = dynamic_cast<CActionCtrlBar*>(pActionObject.get());
    ASSERT_NE(pActionBar, nullptr);
    ASSERT_TRUE(pActionBar->LoadToolBar(kIdrActionCtrlBar));
    auto* pSpeed = ButtonOf<CToolbarSpinEditBoxButton>(*pActionBar, kIdActionSpeed);
    ASSERT_NE(pSpeed, nullptr);
    double dMin = 0, dMax = 0, dStep = 0;
    int nDecimals = 0;
    pSpeed->GetRange(dMin, dMax, dStep, nDecimals);
    EXPECT_EQ(dMin, -10000.0);
    EXPECT_EQ(dMax, 10000.0);
    EXPECT_EQ(dStep, 0.25);
    // Two decimals are what a step of 0.25 needs to be shown without rounding.
    EXPECT_EQ(nDecimals, 2);
    auto* pTarget = ButtonOf<CMFCToolBarMenuButton>(*pActionBar, kIdActionTarget);
    ASSERT_NE(pTarget, nullptr);
    EXPECT_EQ(pTarget->m_strText, CString(u"目标对象"));
    EXPECT_TRUE(pTarget->IsMenuOnly());
}

} // namespace program_toolbars_test
