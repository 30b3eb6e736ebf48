// Every command of the program's command tables has a way in: an item of the frame's menus, a
// button of one of its bars (or of a bar button's drop-down), or an item of a context menu. The
// tables come as generated data (app/MenuCommandTable.inc, written by app/make-menu-tables).
#include "app/MainFrame.h"

#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/tests/QLAppFixture.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"
#include "view/SelectTool.h"

namespace main_frame_menu_walk_test {

struct MenuCommandRow {
    UINT nCommand;
    const char16_t* pszCaption;
    const char* pszTable;
};
const MenuCommandRow kMenuCommandTable[] = {
#include "app/MenuCommandTable.inc"
};
struct MenuTextRow {
    UINT nCommand;
    const char16_t* pszText;
};
const MenuTextRow kMenuTextTable[] = {
#include "app/MenuTextTable.inc"
};

std::map<UINT, CString> MenuTexts()
{
    std::map<UINT, CString> map;
    for (const MenuTextRow& row : kMenuTextTable)
        map[row.nCommand] = row.pszText;
    return map;
}

// The context menus the program registers: the object menu, the slide browser's and the
// thumbnail list's.
// The line menus' rule between their choices and their "more" item: a disabled command that
// its item draws as a separator.
constexpr UINT kLineMenuRule = 35263;

const UINT kContextMenuIds[] = {IDR_OBJECT_CONTEXT_MENU, 477, 484, 513};

// One row of a popup as the user sees it.
struct MenuRow {
    UINT nCommand = 0;  // 0: a separator or a submenu
    CString strCaption;
    BOOL bSeparator = FALSE;
    BOOL bPicture = FALSE;  // a palette cell or an item that draws itself
};

// The ways in the frame builds: its menus as their popups show them (the frame adjusts a popup
// before it shows: the drawing categories become palettes), its bars' buttons with their
// drop-downs, and the context menus.
class CWayIn {
public:
    explicit CWayIn(CMainFrame& frame) : m_frame(frame) {}

    // A popup the frame shows, prepared as the frame prepares it (a bar button's popup knows
    // its button): the menu it then shows is walked.
    void AddShownPopup(CMFCPopupMenu& popup, HMENU hMenu, const CString& strPath)
    {
        apptest::Host().QueueMenuAnswer(0);
        (void)popup.Track(&m_frame, 10, 10, hMenu);
        if (popup.GetHMenu() != nullptr)
            AddMenu(popup.GetHMenu(), strPath);
    }
    // A menu as it stands, its submenus included.
    void AddMenu(HMENU hMenu, const CString& strPath)
    {
        // A palette is a grid of pictures, where an empty cell keeps the grid's shape.
        const BOOL bPalette = ::LumoraGetMenuPaletteRows(hMenu) > 0;
        std::vector<MenuRow> arrRows;
        const int nCount = ::GetMenuItemCount(hMenu);
        for (int i = 0; i < nCount; ++i) {
            MenuRow row;
            WCHAR szText[256] = {};
            ::GetMenuStringW(hMenu, static_cast<UINT>(i), szText, 255, MF_BYPOSITION);
            row.strCaption = szText;
            MENUITEMINFOW mii{};
            mii.cbSize = sizeof(mii);
            mii.fMask = MIIM_BITMAP | MIIM_FTYPE;
            if (::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii))
                row.bPicture = mii.hbmpItem != nullptr || (mii.fType & MFT_OWNERDRAW) != 0;
            if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
                AddMenu(hSub, strPath + u" > " + row.strCaption);
            } else {
                row.nCommand = ::GetMenuItemID(hMenu, i);
                if (row.nCommand == kLineMenuRule) {
                    arrRows.push_back(MenuRow{0, u"", TRUE});
                    continue;
                }
                row.bSeparator = !bPalette && ((mii.fType & MFT_SEPARATOR) != 0 || (row.nCommand == 0 && row.strCaption.IsEmpty()));
                row.bPicture = row.bPicture || bPalette;
                if (row.nCommand != 0)
                    m_setCommands.insert(row.nCommand);
            }
            arrRows.push_back(row);
        }
        m_mapPopups[strPath] = std::move(arrRows);
    }
    void AddBar(CMFCToolBar& bar, const CString& strName)
    {
        for (CMFCToolBarButton* pButton : bar.GetAllButtons()) {
            if (pButton->IsSeparator())
                continue;
            if (pButton->m_nID != 0)
                m_setCommands.insert(pButton->m_nID);
            auto* pMenuButton = dynamic_cast<CMFCToolBarMenuButton*>(pButton);
            if (pMenuButton == nullptr)
                continue;
            const std::unique_ptr<CMFCPopupMenu> pPopup(pMenuButton->CreatePopupMenu());
            HMENU hMenu = pMenuButton->CreateMenu();
            AddShownPopup(*pPopup, hMenu, strName + u" > " + pMenuButton->m_strText);
            ::DestroyMenu(hMenu);
        }
    }
    BOOL Has(UINT nCommand) const { return m_setCommands.count(nCommand) != 0; }
    const std::map<CString, std::vector<MenuRow>>& Popups() const { return m_mapPopups; }

private:
    CMainFrame& m_frame;
    std::set<UINT> m_setCommands;
    std::map<CString, std::vector<MenuRow>> m_mapPopups;
};

class MainFrameMenuWalkTest : public qlapp_start_test::QLAppStart {
protected:
    static CWayIn WalkFrame(CMainFrame& frame)
    {
        CWayIn way(frame);
        way.AddBar(frame.GetMenuBar(), u"菜单栏");
        way.AddBar(frame.GetStandardBar(), u"标准");
        way.AddBar(frame.GetFormatBar(), u"格式");
        way.AddBar(frame.GetHeaderFooterBar(), u"页眉和页脚");
        way.AddBar(frame.GetChemistryBar(), u"化学");
        way.AddBar(frame.GetGraphicBar(), u"几何作图");
        way.AddBar(frame.GetTableBar(), u"表格和边框");
        way.AddBar(frame.GetEquationBar(), u"公式");
        way.AddBar(frame.GetMathSymbolBar(), u"数学符号");
        for (UINT nMenu : kContextMenuIds) {
            CMenu menu;
            if (!menu.LoadMenu(nMenu))
                continue;
            CString strName;
            strName.Format(u"context %u", nMenu);
            CMFCPopupMenu popup;
            way.AddShownPopup(popup, menu.GetSubMenu(0)->GetSafeHmenu(), strName);
        }
        return way;
    }
};

TEST_F(MainFrameMenuWalkTest, EveryCommandOfTheCommandTablesHasAWayIn)
{
    CMainFrame& frame = StartFrame();
    const CWayIn way = WalkFrame(frame);
    std::ostringstream missing;
    int nMissing = 0;
    for (const MenuCommandRow& row : kMenuCommandTable) {
        if (way.Has(row.nCommand))
            continue;
        ++nMissing;
        missing << "  " << row.nCommand << " \"" << Utf16ToUtf8(CString(row.pszCaption)) << "\" (" << row.pszTable
                << ")\n";
    }
    EXPECT_EQ(nMissing, 0) << "commands without a way in:\n" << missing.str();
}

// What a popup's rows show against the tables: a blank row only where a separator divides two
// groups, no command twice, and a caption two commands share only where the tables give both
// that text. Returns one line per fault.
std::vector<std::string> RowFaults(const CString& strPath, const std::vector<MenuRow>& arrRows,
                                   const std::map<UINT, CString>& mapTexts)
{
    std::vector<std::string> arrFaults;
    const std::string strWhere = Utf16ToUtf8(strPath) + ": ";
    std::map<CString, std::set<UINT>> mapCaptions;
    std::set<UINT> setSeen;
    for (size_t i = 0; i < arrRows.size(); ++i) {
        const MenuRow& row = arrRows[i];
        if (row.bSeparator) {
            if (i == 0 || i + 1 == arrRows.size() || arrRows[i - 1].bSeparator)
                arrFaults.push_back(strWhere + "a separator at row " + std::to_string(i) + " divides nothing");
            continue;
        }
        if (row.strCaption.IsEmpty() && !row.bPicture)
            arrFaults.push_back(strWhere + "row " + std::to_string(i) + " (" + std::to_string(row.nCommand) +
                                ") is blank");
        if (row.nCommand != 0 && !setSeen.insert(row.nCommand).second)
            arrFaults.push_back(strWhere + std::to_string(row.nCommand) + " stands twice");
        if (row.nCommand != 0 && !row.strCaption.IsEmpty())
            mapCaptions[row.strCaption].insert(row.nCommand);
    }
    for (const auto& [strCaption, setCommands] : mapCaptions) {
        if (setCommands.size() < 2)
            continue;
        for (UINT nCommand : setCommands) {
            const auto it = mapTexts.find(nCommand);
            if (it != mapTexts.end() && it->second != strCaption)
                arrFaults.push_back(strWhere + std::to_string(nCommand) + " shows \"" + Utf16ToUtf8(strCaption) +
                                    "\" where its table gives \"" + Utf16ToUtf8(it->second) + "\"");
        }
    }
    return arrFaults;
}

TEST(MainFrameMenuRowsTest, TheRowCheckNamesBlankRowsRepeatsAndCaptionsTheTablesTellApart)
{
    const std::map<UINT, CString> mapTexts = {{1, u"连接线1"}, {2, u"连接线2"}, {5, u"凸透镜"}, {6, u"凸透镜"}};
    struct Case {
        const char* pszName;
        std::vector<MenuRow> arrRows;
        size_t nFaults;
    };
    const MenuRow kSeparator{0, u"", TRUE};
    const Case kCases[] = {
        {"groups apart", {{3, u"甲"}, kSeparator, {4, u"乙"}}, 0},
        {"a leading and a doubled separator", {kSeparator, {3, u"甲"}, kSeparator, kSeparator, {4, u"乙"}}, 2},
        {"a row without a caption", {{3, u"甲"}, {4, u""}}, 1},
        {"a palette cell shows its picture", {{3, u"", FALSE, TRUE}}, 0},
        {"one command twice", {{3, u"甲"}, {3, u"甲"}}, 1},
        {"a caption the tables tell apart", {{1, u"连接线"}, {2, u"连接线"}}, 2},
        {"a caption the tables give both", {{5, u"凸透镜"}, {6, u"凸透镜"}}, 0},
        {"a caption of commands the tables do not name", {{7, u"胞嘧啶"}, {8, u"胞嘧啶"}}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(RowFaults(u"menu", c.arrRows, mapTexts).size(), c.nFaults);
    }
}

TEST_F(MainFrameMenuWalkTest, EveryPopupShowsItsRowsAsTheTablesGiveThem)
{
    CMainFrame& frame = StartFrame();
    const CWayIn way = WalkFrame(frame);
    const std::map<UINT, CString> mapTexts = MenuTexts();
    std::ostringstream faults;
    size_t nFaults = 0;
    for (const auto& [strPath, arrRows] : way.Popups())
        for (const std::string& strFault : RowFaults(strPath, arrRows, mapTexts)) {
            ++nFaults;
            faults << "  " << strFault << "\n";
        }
    EXPECT_EQ(nFaults, 0u) << faults.str();
}

} // namespace main_frame_menu_walk_test
