#pragma once
// The geometry drawing toolbar: drawing and construction commands, analytic curves, variables
// and measures, the 3-D graph and the line and fill attributes. It handles no command itself; it
// puts drop-down palettes in place of six buttons, gives the popups the frame shows their rich
// items (category palettes, line styles, arrows, widths, the two colour palettes), leaves out
// disabled buttons while docked and sizes itself.

#include <string>

#include "platform/ui/MFCToolBar.h"

class CMFCColorMenuButton;
class CMFCPopupMenu;
class CMFCToolBarMenuButton;
class CMFCToolBarMenuButtonEx;

constexpr UINT kIdGraphicDrawMenuButton = 33185;   // "绘 图"
constexpr UINT kIdLineStyleButton = 35371;
constexpr UINT kIdArrowButton = 35437;
constexpr UINT kIdLineWidthButton = 35297;
constexpr UINT kIdFillColorButton = 35316;
constexpr UINT kIdPenColorButton = 35317;
// The drawing menu whose first popup lists the nine categories.
constexpr UINT kIdrGraphicDrawMenu = 397;

// One category entry of the drawing menu and the menu of its palette.
struct GraphicCategory {
    UINT nCommand;
    UINT nMenuId;
};
// The nine categories, in the order the drawing menu lists them.
const GraphicCategory* GetGraphicCategories(int* pnCount);

class CGraphicBar : public CMFCToolBar {
    DECLARE_SERIAL(CGraphicBar)
public:
    void OnReset() override;
    // With the bar told to hide its disabled buttons, lays it out again when the walk below
    // changed what shows.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Each shown button as large as it asks to be, in the lines the bar wraps into: across,
    // rows one row height and the line offset apart; docked at a side, columns. A separator
    // that begins a line takes no room; the customise button counts only while docked.
    CSize CalcSize(BOOL bVertDock) override;

    // Replaces the entries of the popup that have rich forms; entries it lacks are left alone.
    static void ReplacePopupItems(CMFCPopupMenu* pMenuPopup);
    // The drop-downs of the bar and of the customise dialog (the caller owns them); null when
    // the menu or the palette cannot be made.
    static CMFCToolBarMenuButtonEx* CreateDrawMenuButton();
    static CMFCToolBarMenuButtonEx* CreateLineStyleButton();
    static CMFCToolBarMenuButtonEx* CreateArrowButton();
    static CMFCToolBarMenuButtonEx* CreateLineWidthButton();
    static CMFCColorMenuButton* CreateColorButton(UINT nCommand);
    // The palette of a category: its menu's first popup, truncate(sqrt(items)) rows, torn off
    // under the category's command.
    static CMFCToolBarMenuButton* CreateCategoryPalette(const GraphicCategory& category);

    // Walks the buttons after their states were updated: docked, disabled buttons and
    // separators that would stand beside another or at the end are hidden; floating, all show.
    // TRUE when a visibility changed.
    BOOL UpdateButtonVisibility();

    // Where the shown buttons stand on the screen, one "command left top right bottom" line each,
    // then the customise button's rectangle and the commands its menu offers in its stead; what
    // a user at the display is told of the bar's layout when LUMORA_BAR_LAYOUT names a file.
    std::string DescribeLayout() const;

protected:
    BOOL IsCustomizeButtonInLine() const override;

private:
    // A bar that closed up or opened out is shorter or longer: docked, its frame lays out its
    // panes again; floating, its small frame takes the bar's new size.
    void FitToButtons();
    // Writes the description to that file whenever it changed (whole, under a temporary name
    // first, so that a reader never sees half of it).
    void PublishLayout();
};

// Makes the drawing menu and the nine category menus loadable. A second call does nothing.
void RegisterGraphicBarMenus();
