// The toolbar customisation command: the program's dialog with the menus of its palettes as
// categories and its richer buttons in place of plain ones.

#include <memory>

#include "app/GraphicBar.h"
#include "app/MFCToolBarMenuButtonEx.h"
#include "app/ChemDrawToolbar.h"
#include "app/FormatBar.h"
#include "app/MFCToolBarsCustomizeDialogExt.h"
#include "app/MainFrame.h"
#include "app/TBFontComboBox.h"
#include "app/TableCreaterButton.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/WinMessages.h"

namespace {

// Builds and opens the toolbar customisation dialog. The menus are added first, because they
// create the button lists in which ReplaceButton then looks for a command id. The combo boxes,
// colour button and drop-down buttons take the place of the plain buttons those menus produce, so
// dragging one to a toolbar yields a working control. Options are set before the window is
// created.
constexpr UINT kIdsCustomizeInsertTable = 35451;
constexpr int kCustomizeFontSizeWidth = 60;
constexpr int kCustomizeZoomWidth = 200;
constexpr int kCustomizeOutlineWidth = 70;

// Menu resource ids, added to the dialog in this order.
const UINT kCustomizeMenus[] = {378, 379, 380, 381, 382, 383, 384, 385, 386, 496, 389, 390, 495, 393, 506,
                                497, 498, 500, 387, 501, 505, 283, 302, 398, 399, 284, 313, 306, 308, 447};

} // namespace

void CMainFrame::OnCustomize()
{
    // The framework's customisation dialog is modeless and deletes itself when it closes. It
    // therefore lives on the heap and outlasts this method.
    auto* pDlg = new CMFCToolBarsCustomizeDialogExt(
        this, /*bAutoSetFromMenus=*/TRUE,
        AFX_CUSTOMIZE_MENU_SHADOWS | AFX_CUSTOMIZE_TEXT_LABELS | AFX_CUSTOMIZE_MENU_ANIMATIONS | AFX_CUSTOMIZE_NOHELP);
    for (UINT nMenu : kCustomizeMenus)
        (void)pDlg->AddMenu(nMenu);
    // ReplaceButton copies the button it is given, so this sample can be freed on return and the
    // ones below can be temporaries.
    std::unique_ptr<CToolBarComboBoxButtonEx> pFontName(CFormatBar::CreateFontNameCombo(&m_wndFormatBar));
    pDlg->ReplaceButton(kIdFontNameCombo, *pFontName);
    pDlg->ReplaceButton(kIdFontSizeCombo, CMFCToolBarComboBoxButton(kIdFontSizeCombo,
                                                                     CMFCToolBar::GetDefaultImage(kIdFontSizeCombo),
                                                                     CBS_DROPDOWN | WS_VSCROLL, kCustomizeFontSizeWidth));
    pDlg->ReplaceButton(kIdZoomCombo,
                        CMFCToolBarComboBoxButton(kIdZoomCombo, CMFCToolBar::GetDefaultImage(kIdZoomCombo),
                                                  CBS_DROPDOWN, kCustomizeZoomWidth));
    pDlg->ReplaceButton(kIdOutlineLevelCombo,
                        CMFCToolBarComboBoxButton(kIdOutlineLevelCombo,
                                                  CMFCToolBar::GetDefaultImage(kIdOutlineLevelCombo), CBS_DROPDOWN,
                                                  kCustomizeOutlineWidth));
    // If no button is made, the plain one from the menu stays. The draw and line style buttons
    // below follow the same rule.
    if (std::unique_ptr<CMFCColorMenuButton> pColor(CFormatBar::CreateFontColorButton()); pColor)
        pDlg->ReplaceButton(kIdFontColor, *pColor);
    CString strTable;
    strTable.LoadString(kIdsCustomizeInsertTable);
    pDlg->ReplaceButton(kIdInsertTable, CTableCreaterButton(kIdInsertTable, strTable));
    pDlg->ReplaceButton(kChemTemplateLibraryCommand, *CreateChemTemplateLibraryButton());
    if (std::unique_ptr<CMFCToolBarMenuButtonEx> pDraw(CGraphicBar::CreateDrawMenuButton()); pDraw)
        pDlg->ReplaceButton(kIdGraphicDrawMenuButton, *pDraw);
    if (std::unique_ptr<CMFCToolBarMenuButtonEx> pLine(CGraphicBar::CreateLineStyleButton()); pLine)
        pDlg->ReplaceButton(kIdLineStyleButton, *pLine);
    // Has to precede Create, because the dialog chooses its pages when its window is made.
    pDlg->EnableUserDefinedToolbars(TRUE);
    if (!pDlg->Create())
        delete pDlg;
}
