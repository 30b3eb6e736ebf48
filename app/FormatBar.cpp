/*
 * Swaps the plain buttons of the text formatting bar for combo boxes, a menu button and a colour
 * button. OnReset builds each replacement as a prototype, passes it by reference to
 * ReplaceAtCommand under its command id and lets it go afterwards. The widths of both boxes are
 * multiples of one unit read from the toolbar. CreateFontColorButton also serves
 * ReplacePopupItems, so the bar and the popups offer the same palette and the same extra entries.
 */
#include "app/FormatBar.h"

#include <memory>

#include "app/ColorPopupPalettes.h"
#include "app/MainFrame.h"
#include "app/TBFontComboBox.h"
#include "framework/UnitMapper.h"
#include "platform/base/Resource.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinMessages.h"

IMPLEMENT_SERIAL(CFormatBar, CMFCToolBar, 1)

namespace {

constexpr UINT kIdsOtherColors = 35424;
constexpr UINT kIdsAutomaticColor = 35425;
constexpr int kFontColorColumns = 8;
constexpr int kFontColorDockColumns = 5;
constexpr int kFontColorDockRows = 2;
constexpr DWORD kFontNameComboStyle = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                      CBS_HASSTRINGS | CBS_AUTOHSCROLL;

CString LoadBarText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Such a string may hold two texts split by a line feed, and the button wants the second. With
// "abc\nxy" the line feed is at 3 and Mid(4) gives "xy"; a string without one is used whole.
CString BarTextAfterLineFeed(UINT nID)
{
    const CString str = LoadBarText(nID);
    const int nLineFeed = str.Find(u'\n');
    return nLineFeed >= 0 ? str.Mid(nLineFeed + 1) : str;
}

void ReplaceFontSizeCombo(CFormatBar& bar, int nUnit)
{
    CMFCToolBarComboBoxButton size(kIdFontSizeCombo, CMFCToolBar::GetDefaultImage(kIdFontSizeCombo),
                                   CBS_DROPDOWNLIST | WS_VSCROLL, nUnit * GetComboWidthUnits());
    size.SetDropDownHeight(kComboDropDownHeight);
    const LPCWSTR* ppNames = nullptr;
    const int nNames = GetFontSizeNames(&ppNames);
    // A null list leaves the box empty, whatever the count says.
    for (int i = 0; i < nNames && ppNames != nullptr; ++i)
        size.AddItem(ppNames[i]);
    // With bNotify FALSE the first size is preselected without a notification that could pass for
    // a choice by the user.
    size.SelectItem(0, /*bNotify=*/FALSE);
    ReplaceAtCommand(bar, kIdFontSizeCombo, size);
}

void ReplaceCharacterScaleButton(CFormatBar& bar)
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrCharacterScaleMenu));
    // Without the menu the plain button stays in the bar.
    if (hMenu == nullptr)
        return;
    WCHAR szTitle[64] = {};
    ::GetMenuStringW(hMenu, 0, szTitle, 64, MF_BYPOSITION);
    // The button has to be built before DestroyMenu, which frees the submenu together with its
    // parent.
    CMFCToolBarMenuButton scale(kIdCharacterScale, ::GetSubMenu(hMenu, 0),
                                CMFCToolBar::GetDefaultImage(kIdCharacterScale), szTitle);
    ::DestroyMenu(hMenu);
    ReplaceAtCommand(bar, kIdCharacterScale, scale);
}

} // namespace

CToolBarComboBoxButtonEx* CFormatBar::CreateFontNameCombo(CWnd* pToolBar)
{
    const int nUnit = GetToolBarWidthUnit(pToolBar);
    auto* pButton = new CToolBarComboBoxButtonEx(RUNTIME_CLASS(CTBFontComboBox), kIdFontNameCombo,
                                                 CMFCToolBar::GetDefaultImage(kIdFontNameCombo), kFontNameComboStyle,
                                                 nUnit * kFontNameComboWidthUnits);
    pButton->SetDropDownHeight(kFontNameComboDropDownHeight);
    pButton->SetDroppedWidth(nUnit * kFontNameComboDroppedUnits);
    return pButton;
}

CMFCColorMenuButton* CFormatBar::CreateFontColorButton()
{
    CPalette* pPalette = CColorPopupPalettes::GetPalette();
    // Tested before the allocation, so callers get null rather than a button without colours; both
    // callers then leave the plain item alone.
    if (pPalette == nullptr)
        return nullptr;
    auto* pButton = new CMFCColorMenuButton(kIdFontColor, BarTextAfterLineFeed(kIdFontColor), pPalette);
    pButton->SetColumnsNumber(kFontColorColumns);
    pButton->EnableTearOff(kIdFontColorTearOff, kFontColorDockColumns, kFontColorDockRows);
    pButton->EnableOtherButton(LoadBarText(kIdsOtherColors), /*bAltColorDlg=*/FALSE);
    pButton->EnableAutomaticButton(LoadBarText(kIdsAutomaticColor), RGB(0, 0, 0));
    // SetColorName is a static call: the names belong to the class, not to this one button.
    for (int i = 0; i < CColorPopupPalettes::GetColourCount(); ++i)
        CMFCColorMenuButton::SetColorName(CColorPopupPalettes::GetColour(i),
                                          LoadBarText(CColorPopupPalettes::GetColourNameId(i)));
    return pButton;
}

void CFormatBar::ReplacePopupItems(CMFCPopupMenu* pMenuPopup)
{
    // The palette is built only when the popup holds the font colour command; a negative index
    // means it does not.
    if (pMenuPopup == nullptr || pMenuPopup->GetMenuBar()->CommandToIndex(kIdFontColor) < 0)
        return;
    std::unique_ptr<CMFCColorMenuButton> pButton(CreateFontColorButton());
    if (pButton)
        pMenuPopup->GetMenuBar()->ReplaceButton(kIdFontColor, *pButton, /*bAll=*/TRUE);
}

void CFormatBar::OnReset()
{
    const int nUnit = GetToolBarWidthUnit(this);
    std::unique_ptr<CToolBarComboBoxButtonEx> pFontName(CreateFontNameCombo(this));
    ReplaceAtCommand(*this, kIdFontNameCombo, *pFontName);
    ReplaceFontSizeCombo(*this, nUnit);
    ReplaceCharacterScaleButton(*this);
    std::unique_ptr<CMFCColorMenuButton> pColor(CreateFontColorButton());
    if (pColor)
        ReplaceAtCommand(*this, kIdFontColor, *pColor);
}
