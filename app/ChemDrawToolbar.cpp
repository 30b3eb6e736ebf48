#include "app/ChemDrawToolbar.h"

#include <iterator>

#include "chemistry/ChemTemplatePalettes.h"
#include "chemistry/ChemTemplateTable.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"

IMPLEMENT_SERIAL(CChemDrawToolbar, CMFCToolBar, 1)

namespace chem_draw_toolbar {

// The label groups in menu order.
const MenuTemplateItem kLabelMenu[] = {
    {MF_POPUP, 0, u"化学标注"},
    {MF_STRING, 35242, u"C"},    {MF_STRING, 35245, u"H"},   {MF_STRING, 35243, u"O"},    {MF_STRING, 35244, u"N"},
    {MF_STRING, 35233, u"Br"},   {MF_STRING, 35234, u"Cl"},  {MF_STRING, 35235, u"CH"},   {MF_STRING, 35236, u"CH2"},
    {MF_STRING, 35237, u"CH3"},  {MF_STRING, 35240, u"OH"},  {MF_STRING, 35238, u"NO2"},  {MF_STRING, 35239, u"NH2"},
    {MF_STRING, 35232, u"COOH"}, {MF_STRING, 35241, u"SO3H"}, {MF_STRING, 35247, u"m"},   {MF_STRING | MF_END, 35246, u"n"},
};

// The caption of a command: its string up to the line break.
CString CaptionOf(UINT nCommand)
{
    CString strText;
    strText.LoadString(nCommand);
    if (const int nLineFeed = strText.Find(u'\n'); nLineFeed >= 0)
        strText = strText.Left(nLineFeed);
    return strText;
}

} // namespace chem_draw_toolbar

void RegisterChemLabelMenu()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    LumoraRegisterMenuTemplate(kIdrChemLabelMenu, chem_draw_toolbar::kLabelMenu, std::size(chem_draw_toolbar::kLabelMenu));
}

HMENU CreateChemTemplateLibraryMenu()
{
    HMENU hLibrary = ::CreatePopupMenu();
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes()) {
        HMENU hGroup = ::CreatePopupMenu();
        for (const UINT nCell : palette.arrCells) {
            const ChemTemplateDef* pDef = nCell != 0 ? FindChemTemplateDef(static_cast<int>(nCell - kChemTemplateCommandBase)) : nullptr;
            if (pDef != nullptr)
                ::AppendMenuW(hGroup, MF_STRING, nCell, pDef->strName.c_str());
        }
        ::AppendMenuW(hLibrary, MF_POPUP, reinterpret_cast<UINT_PTR>(hGroup), palette.pszCaption);
    }
    return hLibrary;
}

void ReplaceChemButtons(CMFCToolBar* pBar)
{
    if (pBar == nullptr)
        return;
    if (pBar->CommandToIndex(kChemTemplateLibraryCommand) >= 0) {
        HMENU hLibrary = CreateChemTemplateLibraryMenu();
        const CString strLibrary = chem_draw_toolbar::CaptionOf(kChemTemplateLibraryCommand);
        CMFCToolBarMenuButton library(kChemTemplateLibraryCommand, hLibrary,
                                      CMFCToolBar::GetDefaultImage(kChemTemplateLibraryCommand), strLibrary.GetString());
        ::DestroyMenu(hLibrary);
        pBar->ReplaceButton(kChemTemplateLibraryCommand, library);
    }
    if (pBar->CommandToIndex(kIdChemLabelButton) < 0)
        return;
    RegisterChemLabelMenu();
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrChemLabelMenu));
    HMENU hSub = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    const CString strCaption = chem_draw_toolbar::CaptionOf(kIdChemLabelButton);
    CMFCToolBarMenuButton button(kIdChemLabelButton, hSub, CMFCToolBar::GetDefaultImage(kIdChemLabelButton),
                                 strCaption.GetString());
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    pBar->ReplaceButton(kIdChemLabelButton, button);
}

void CChemDrawToolbar::OnReset()
{
    ReplaceChemButtons(this);
}
