/*
 * Builds the table bar's special controls and ties them to one shared LineAttr, the current table
 * line. A reset swaps the plain buttons for menu buttons, line boxes and colour buttons, found by
 * their commands. After that, data runs both ways: TakeTableLineFromBox writes a box's selection
 * into the line, and SyncTableLineControls carries the line back into the boxes and border colour
 * buttons. Both work across the application's toolbars, not just one bar, and repaint the controls
 * through RedrawTableLineControls.
 */
#include "app/TableBar.h"

#include <iterator>
#include <memory>

#include "app/ColorPopupPalettes.h"
#include "app/MainFrame.h"
#include "app/TableLineCombox.h"
#include "app/ToolBarComboBoxButtonEx.h"
#include "app/ToolBarHelpers.h"
#include "graphics/LineAttr.h"
#include "platform/base/Resource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "table/TableSettings.h"

IMPLEMENT_SERIAL(CTableBar, CMFCToolBar, 1)

namespace {

constexpr UINT kIdsCellAlignmentText = 35298;
constexpr UINT kIdsFontColour = 33438;
constexpr UINT kIdsOtherColours = 35424;
constexpr UINT kIdsAutomaticColour = 35425;
// Rows of a menu shown as a palette: nine alignments in three rows give three to a row, twelve
// border items in two rows give six.
constexpr int kAlignmentPaletteRows = 3;
constexpr int kBordersPaletteRows = 2;
// The box widths are multiples of GetToolBarWidthUnit, while the drop-down sizes below are passed
// on as they are.
constexpr int kLineStyleBoxUnits = 18;
constexpr int kLineWidthBoxUnits = 12;
constexpr int kLineBoxDropDownHeight = 290;
constexpr int kLineBoxDroppedWidth = 160;
constexpr int kTableColourColumns = 8;
constexpr DWORD kLineBoxStyle = WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;

// The first entry is the popup itself and MF_END marks its last item. The items run left to right
// and top to bottom, so three palette rows put each alignment in its matching place; reordering
// them breaks that.
const MenuTemplateItem kCellAlignmentMenu[] = {
    {MF_POPUP, 0, u"单元格对齐"},     {MF_STRING, 35485, u"左上对齐"}, {MF_STRING, 35486, u"中上对齐"},
    {MF_STRING, 35487, u"右上对齐"},  {MF_STRING, 35488, u"左中对齐"}, {MF_STRING, 35489, u"中中对齐"},
    {MF_STRING, 35490, u"右中对齐"},  {MF_STRING, 35491, u"左下对齐"}, {MF_STRING, 35492, u"中下对齐"},
    {MF_STRING | MF_END, 35493, u"右下对齐"},
};
const MenuTemplateItem kTableInsertMenu[] = {
    {MF_POPUP, 0, u"插入"},
    {MF_STRING, 35457, u"插入表格(&I)..."},
    {MF_STRING, 35458, u"在左侧插入列(&L)"},
    {MF_STRING, 35459, u"在右侧插入列(&R)"},
    {MF_STRING, 35460, u"在上面插入行(&A)"},
    {MF_STRING, 35461, u"在下面插入行(&B)"},
    {MF_STRING | MF_END, 35462, u"插入单元格(&E)..."},
};
// In two palette rows of six the items pair up by column: outside over inside, all over none, top
// over bottom, left over right, inner horizontal over inner vertical, and the two diagonals.
const MenuTemplateItem kTableBordersMenu[] = {
    {MF_POPUP, 0, u"单元格边框"},       {MF_STRING, 35512, u"外侧框线"}, {MF_STRING, 35513, u"所有框线"},
    {MF_STRING, 35514, u"上框线"},      {MF_STRING, 35515, u"左框线"},   {MF_STRING, 35516, u"内部横框线"},
    {MF_STRING, 35517, u"斜下框线"},    {MF_STRING, 35518, u"内侧框线"}, {MF_STRING, 35519, u"无框线"},
    {MF_STRING, 35520, u"下框线"},      {MF_STRING, 35521, u"右框线"},   {MF_STRING, 35522, u"内部竖框线"},
    {MF_STRING | MF_END, 35523, u"斜上框线"},
};

CString TableBarText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Keeps what follows the first line feed, so "A\nB" gives "B"; a text without a line feed comes
// back whole.
CString TableBarTextAfterFeed(UINT nID)
{
    const CString str = TableBarText(nID);
    const int nLineFeed = str.Find(u'\n');
    return nLineFeed >= 0 ? str.Mid(nLineFeed + 1) : str;
}

// The first popup of a menu resource; the caller destroys it.
HMENU LoadFirstPopup(UINT nMenuId)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nMenuId));
    if (hMenu == nullptr)
        return nullptr;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    // Destroying a menu also destroys its submenus, so the popup must be detached first or the
    // returned handle would be dead.
    if (hPopup != nullptr)
        ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
    ::DestroyMenu(hMenu);
    return hPopup;
}

// A menu button dropping the first popup of a menu: as a palette with nPaletteRows > 0.
void ReplaceMenuButton(CTableBar& bar, UINT nCommand, UINT nMenuId, BOOL bOwnCommand, LPCWSTR pszText,
                       int nPaletteRows)
{
    // Without the menu the bar keeps its plain button.
    HMENU hPopup = LoadFirstPopup(nMenuId);
    if (hPopup == nullptr)
        return;
    CString strText = pszText != nullptr ? CString(pszText) : CString();
    // With no text given, the button takes the text of the popup's first item, cut at 127
    // characters. The insert button relies on this.
    if (strText.IsEmpty()) {
        WCHAR szItem[128] = {};
        ::GetMenuStringW(hPopup, 0, szItem, 128, MF_BYPOSITION);
        strText = szItem;
    }
    // Without bOwnCommand the button gets id 0 and has no command of its own to send. The popup is
    // destroyed right after, so the button must have read its items by then.
    CMFCToolBarMenuButton button(bOwnCommand ? nCommand : 0, hPopup, CMFCToolBar::GetDefaultImage(nCommand), strText);
    ::DestroyMenu(hPopup);
    if (nPaletteRows > 0)
        button.SetMenuPaletteMode(TRUE, nPaletteRows);
    // The command doubles as the id of the bar that the menu becomes when torn off.
    button.SetTearOff(nCommand);
    ReplaceAtCommand(bar, nCommand, button);
}

// A line box: a combo of the box class with the items "0".."n-1" and their data.
void ReplaceLineBox(CTableBar& bar, UINT nCommand, CRuntimeClass* pComboClass, int nUnits, int nItems, int nDataStep,
                    int nFirstData)
{
    CToolBarComboBoxButtonEx box(pComboClass, nCommand, CMFCToolBar::GetDefaultImage(nCommand), kLineBoxStyle,
                                 GetToolBarWidthUnit(&bar) * nUnits);
    // The text is only the index; the data is what the line later receives. The style box counts
    // from 0 by 1, so data equals index. The width box starts at one step, so item 2 holds three
    // steps.
    for (int i = 0; i < nItems; ++i) {
        CString strItem;
        strItem.Format(u"%d", i);
        box.AddItem(strItem, static_cast<DWORD_PTR>(nFirstData + i * nDataStep));
    }
    // The first item is only a starting value, so it is selected without sending the box's
    // command.
    box.SelectItem(0, /*bNotify=*/FALSE);
    box.SetDropDownHeight(kLineBoxDropDownHeight);
    box.SetDroppedWidth(kLineBoxDroppedWidth);
    // If no button was replaced, the box is inserted instead, so the bar has it either way.
    if (!ReplaceAtCommand(bar, nCommand, box))
        bar.InsertButton(box);
}

void ReplaceColourButton(CTableBar& bar, UINT nCommand, const CString& strText)
{
    CPalette* pPalette = CColorPopupPalettes::GetPalette();
    if (pPalette == nullptr)
        return;
    CMFCColorMenuButton button(nCommand, strText, pPalette);
    button.SetColumnsNumber(kTableColourColumns);
    button.EnableOtherButton(TableBarText(kIdsOtherColours), /*bAltColorDlg=*/FALSE);
    button.EnableAutomaticButton(TableBarText(kIdsAutomaticColour), RGB(0, 0, 0));
    // The names belong to the button class, not to this button, so all colour buttons share them.
    for (int i = 0; i < CColorPopupPalettes::GetColourCount(); ++i)
        CMFCColorMenuButton::SetColorName(CColorPopupPalettes::GetColour(i),
                                          TableBarText(CColorPopupPalettes::GetColourNameId(i)));
    ReplaceAtCommand(bar, nCommand, button);
}

} // namespace

// This has to run before a bar is reset, because OnReset looks the three menus up by these ids.
void RegisterTableBarMenus()
{
    LumoraRegisterMenuTemplate(kIdrCellAlignmentMenu, kCellAlignmentMenu, std::size(kCellAlignmentMenu));
    LumoraRegisterMenuTemplate(kIdrTableInsertMenu, kTableInsertMenu, std::size(kTableInsertMenu));
    LumoraRegisterMenuTemplate(kIdrTableBordersMenu, kTableBordersMenu, std::size(kTableBordersMenu));
}

void CTableBar::OnReset()
{
    ReplaceMenuButton(*this, kIdCellAlignment, kIdrCellAlignmentMenu, /*bOwnCommand=*/TRUE,
                      TableBarText(kIdsCellAlignmentText), kAlignmentPaletteRows);
    ReplaceMenuButton(*this, kIdTableInsertMenu, kIdrTableInsertMenu, /*bOwnCommand=*/FALSE, nullptr, 0);
    ReplaceLineBox(*this, kIdTableLineStyle, RUNTIME_CLASS(CTableLineStyleCombox), kLineStyleBoxUnits,
                   kTableLineKindCount, 1, 0);
    ReplaceMenuButton(*this, kIdTableBorders, kIdrTableBordersMenu, /*bOwnCommand=*/FALSE, TableBarText(kIdTableBorders),
                      kBordersPaletteRows);
    ReplaceLineBox(*this, kIdTableLineWidth, RUNTIME_CLASS(CTableLineWidthCombox), kLineWidthBoxUnits,
                   kTableLineWidthCount, kTableLineWidthStep, kTableLineWidthStep);
    ReplaceColourButton(*this, kIdTableBorderColor, TableBarTextAfterFeed(kIdTableBorderColor));
    ReplaceColourButton(*this, kIdTableShadingColour, TableBarTextAfterFeed(kIdsFontColour));
}

// ---- The current table line and the bar's controls

namespace {

// The combo window of the first box of a command whose list is closed and not empty.
CComboBox* ClosedLineBox(UINT nBoxId)
{
    // Null stands for no button, no window yet, an open list or no items. The caller then skips
    // the box, so a selection the user is just making is not moved.
    CMFCToolBarComboBoxButton* pButton = CMFCToolBarComboBoxButton::GetByCmd(nBoxId);
    CComboBox* pCombo = pButton != nullptr ? pButton->GetComboBox() : nullptr;
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr || pCombo->GetDroppedState() || pCombo->GetCount() <= 0)
        return nullptr;
    return pCombo;
}

// The width box's item for a width: 0 below the first item's width, else the last item whose
// width is not above it.
int WidthItemFor(CComboBox& box, DWORD nWidth)
{
    // Relies on the item data rising, as ReplaceLineBox fills it. With data 4, 8 and 12, a width
    // of 10 gives item 1, and a width of 3 gives item 0.
    int nItem = 0;
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetItemData(i) <= nWidth)
            nItem = i;
    return nItem;
}

void RedrawTableLineControls()
{
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        for (CMFCToolBarButton* p : pBar->GetAllButtons()) {
            // A colour button has no window, so its rectangle is invalidated on the bar; a line
            // box has a combo window of its own, which is invalidated below.
            if (p->m_nID == kIdTableBorderColor && dynamic_cast<CMFCColorMenuButton*>(p) != nullptr &&
                pBar->GetSafeHwnd() != nullptr)
                pBar->InvalidateRect(&p->m_rect);
            if (p->m_nID != kIdTableLineStyle && p->m_nID != kIdTableLineWidth)
                continue;
            if (auto* pBox = dynamic_cast<CMFCToolBarComboBoxButton*>(p); pBox != nullptr && pBox->GetComboBox() != nullptr &&
                                                                       pBox->GetComboBox()->GetSafeHwnd() != nullptr)
                pBox->GetComboBox()->Invalidate(/*bErase=*/FALSE);
        }
}

} // namespace

void SyncTableLineControls()
{
    LineAttr& line = GetCurrentTableLine();
    BOOL bChanged = FALSE;
    if (CComboBox* pStyle = ClosedLineBox(kIdTableLineStyle)) {
        // The kind needs an exact match. If no item has it, the selection stays as it was, whereas
        // the width box below settles for the nearest item not above the width.
        int nItem = -1;
        for (int i = 0; i < pStyle->GetCount() && nItem < 0; ++i)
            if (pStyle->GetItemData(i) == line.byDashType)
                nItem = i;
        if (nItem >= 0 && pStyle->GetCurSel() != nItem) {
            pStyle->SetCurSel(nItem);
            bChanged = TRUE;
        }
    }
    if (CComboBox* pWidth = ClosedLineBox(kIdTableLineWidth)) {
        const int nItem = WidthItemFor(*pWidth, line.nWidth);
        // Comparing first keeps a call that finds nothing new from repainting. SetCurSel sends no
        // selection notification, so the sync does not come back as a user's choice.
        if (pWidth->GetCurSel() != nItem) {
            pWidth->SetCurSel(nItem);
            bChanged = TRUE;
        }
    }
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        for (CMFCToolBarButton* p : pBar->GetAllButtons())
            if (auto* pColour = dynamic_cast<CMFCColorMenuButton*>(p); pColour != nullptr && p->m_nID == kIdTableBorderColor &&
                                                                       pColour->GetColor() != line.crColor) {
                // The colour is set without notification, since it comes from the line and is not
                // a new choice.
                pColour->SetColor(line.crColor, /*bNotify=*/FALSE);
                bChanged = TRUE;
            }
    if (bChanged)
        RedrawTableLineControls();
}

void TakeTableLineFromBox(UINT nBoxId)
{
    CMFCToolBarComboBoxButton* pButton = CMFCToolBarComboBoxButton::GetByCmd(nBoxId);
    CComboBox* pCombo = pButton != nullptr ? pButton->GetComboBox() : nullptr;
    // With nothing selected the index is -1, and the line keeps its values.
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr || pCombo->GetCurSel() < 0)
        return;
    // The item's data goes into the line, not its index; in the width box the two differ.
    const DWORD_PTR dwData = pCombo->GetItemData(pCombo->GetCurSel());
    LineAttr& line = GetCurrentTableLine();
    if (nBoxId == kIdTableLineStyle)
        line.byDashType = static_cast<BYTE>(dwData);
    else if (nBoxId == kIdTableLineWidth)
        line.nWidth = static_cast<DWORD>(dwData);
    RedrawTableLineControls();
}
