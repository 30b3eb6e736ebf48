/*
 * Swaps the plain chemistry buttons of bars and popups for buttons that open menus.
 * ReplaceChemButtons serves a bar and runs on its reset, ReplaceChemPopupItems serves a popup, and
 * both take their new buttons from the same factory functions. Those factories first register what
 * they depend on, the template images or the label menu, and static flags keep each registration
 * to one run. A library button in turn holds one palette button for each template group that has a
 * palette.
 */
#include "app/ChemDrawToolbar.h"

#include <iterator>
#include <memory>

#include "app/ChemDrawMenuButton.h"
#include "app/ChemTextFunMenuItem.h"
#include "chemistry/structures/ChemDrawBitmaps.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/structures/ChemTemplateThumbnail.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ImageList.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/Menu.h"

IMPLEMENT_SERIAL(CChemDrawToolbar, CMFCToolBar, 1)
IMPLEMENT_SERIAL(CChemTemplateLibraryButton, CMFCToolBarMenuButton, 1)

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

// The template pictures' ink and the colour their images leave clear.
constexpr COLORREF kImageInk = RGB(0, 0, 0);
// This colour must differ from the ink, or the image list would make the drawing transparent along
// with its background.
constexpr COLORREF kImageMask = RGB(192, 192, 192);

} // namespace chem_draw_toolbar

void RegisterChemLabelMenu()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    LumoraRegisterMenuTemplate(kIdrChemLabelMenu, chem_draw_toolbar::kLabelMenu, std::size(chem_draw_toolbar::kLabelMenu));
}

void RegisterChemTemplateImages()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    // Set before the work, so a run that stops early is not repeated.
    s_bRegistered = true;
    // The group commands' images, where the strip beside the program is.
    if (RegisterChemDrawBitmaps() > 0)
        (void)CMFCToolBar::AddToolBarForImageCollection(kIdrChemTemplateGroups);
    CImageList* pImages = CMFCToolBar::GetImages();
    const CSize size(CMFCToolBar::kSmallImageSize, CMFCToolBar::kSmallImageSize);
    CDC dc;
    if (pImages == nullptr || !dc.CreateCompatibleDC(nullptr))
        return;
    // Template numbers start at 1, and each one up to the count has to be in the table, because
    // its definition is used without a test.
    for (int nIndex = 1; nIndex <= kChemTemplateCount; ++nIndex) {
        const UINT nCommand = kChemTemplateCommandBase + static_cast<UINT>(nIndex);
        if (CMFCToolBar::GetDefaultImage(nCommand) >= 0)
            continue;
        CBitmap picture;
        if (!picture.CreateBitmap(size.cx, size.cy, 1, 32, nullptr))
            return;
        CBitmap* pOld = dc.SelectObject(&picture);
        dc.FillSolidRect(0, 0, size.cx, size.cy, chem_draw_toolbar::kImageMask);
        const BOOL bDrawn = DrawChemTemplateThumbnail(&dc, *FindChemTemplateDef(nIndex), CRect(CPoint(0, 0), size),
                                                      chem_draw_toolbar::kImageInk);
        // The image list needs a bitmap that is not selected into a context, so the picture is
        // taken out before it is added.
        dc.SelectObject(pOld);
        const int nImage = bDrawn ? ImageList_AddMasked(*pImages, picture, chem_draw_toolbar::kImageMask) : -1;
        if (nImage >= 0)
            CMFCToolBar::SetDefaultImage(nCommand, nImage);
    }
}

CChemTemplateLibraryButton::CChemTemplateLibraryButton(int iImage, LPCWSTR pszCaption)
    : CMFCToolBarMenuButton(kChemTemplateLibraryCommand, nullptr, iImage, pszCaption)
{
    // A group without a palette is left out; release hands each button over to the command list.
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        if (std::unique_ptr<CChemDrawMenuButton> pGroup = CreateChemDrawMenuButton(palette.nCommand))
            m_listCommands.push_back(pGroup.release());
}

std::unique_ptr<CMFCToolBarMenuButton> CreateChemTemplateLibraryButton()
{
    // Comes first so that the default images asked for here and by the group buttons are already
    // set.
    RegisterChemTemplateImages();
    const CString strLibrary = chem_draw_toolbar::CaptionOf(kChemTemplateLibraryCommand);
    return std::make_unique<CChemTemplateLibraryButton>(CMFCToolBar::GetDefaultImage(kChemTemplateLibraryCommand),
                                                        strLibrary.GetString());
}

std::unique_ptr<CMFCToolBarMenuButton> CreateChemLabelButton()
{
    RegisterChemLabelMenu();
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrChemLabelMenu));
    // The labels hang under the menu's first entry, at position 0. If no menu was loaded, the
    // button is made with a null handle.
    HMENU hSub = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    const CString strCaption = chem_draw_toolbar::CaptionOf(kIdChemLabelButton);
    auto pButton = std::make_unique<CMFCToolBarMenuButton>(
        kIdChemLabelButton, hSub, CMFCToolBar::GetDefaultImage(kIdChemLabelButton), strCaption.GetString());
    // DestroyMenu destroys the submenu too, so it waits until the button has been built from hSub.
    if (hMenu != nullptr)
        ::DestroyMenu(hMenu);
    return pButton;
}

namespace chem_draw_toolbar {

// A popup's or bar's button that stands for a template group without being its palette button
// (one the toolkit made again from a menu handle) becomes that palette button.
void ReplaceGroupButtons(CMFCToolBar* pBar)
{
    for (int i = 0; i < pBar->GetCount(); ++i) {
        auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(pBar->GetButton(i));
        // Buttons that already are palette buttons stay, so running this again replaces nothing
        // twice.
        if (pButton == nullptr || dynamic_cast<CChemDrawMenuButton*>(pButton) != nullptr)
            continue;
        // A palette's menu carries the group command as its tear-off id, so that id is asked first
        // and the button's own command only when it is 0.
        const UINT nGroup = pButton->GetTearOffID() != 0 ? pButton->GetTearOffID() : pButton->m_nID;
        std::unique_ptr<CChemDrawMenuButton> pGroup = CreateChemDrawMenuButton(nGroup);
        if (pGroup == nullptr)
            continue;
        if (!pButton->m_strText.IsEmpty())
            pGroup->m_strText = pButton->m_strText;
        pGroup->m_bMenuMode = pButton->m_bMenuMode;
        // Text and menu mode are taken over before this, as the old button must not be used after
        // its removal. Inserting at the same index keeps the order and the loop position right.
        pBar->RemoveButton(i);
        pBar->InsertButton(*pGroup, i);
    }
}

// Each label group command on the bar becomes its picture, keeping its text and check.
void ReplaceLabelGroupButtons(CMFCToolBar* pBar)
{
    for (int i = 0; i < pBar->GetCount(); ++i) {
        CMFCToolBarButton* pButton = pBar->GetButton(i);
        const UINT nCommand = pButton->m_nID;
        if (nCommand < kChemLabelGroupFirst || nCommand > kChemLabelGroupLast ||
            dynamic_cast<CChemTextFunMenuItem*>(pButton) != nullptr)
            continue;
        // The picture index is the command's distance from the first label group: 35242, the C
        // label, gives 10. The item is built before the removal because it reads the old button's
        // text and check.
        const CChemTextFunMenuItem item(nCommand, pButton->m_strText, static_cast<int>(nCommand - kChemLabelGroupFirst),
                                        (pButton->m_nStyle & TBBS_CHECKED) != 0);
        pBar->RemoveButton(i);
        pBar->InsertButton(item, i);
    }
}

} // namespace chem_draw_toolbar

void ReplaceChemButtons(CMFCToolBar* pBar)
{
    if (pBar == nullptr)
        return;
    chem_draw_toolbar::ReplaceLabelGroupButtons(pBar);
    // Looking for the command first means a button is built only when the bar holds one to
    // replace.
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        if (pBar->CommandToIndex(palette.nCommand) >= 0)
            pBar->ReplaceButton(palette.nCommand, *CreateChemDrawMenuButton(palette.nCommand), /*bAll=*/TRUE);
    if (pBar->CommandToIndex(kChemTemplateLibraryCommand) >= 0)
        pBar->ReplaceButton(kChemTemplateLibraryCommand, *CreateChemTemplateLibraryButton());
    if (pBar->CommandToIndex(kIdChemLabelButton) >= 0)
        pBar->ReplaceButton(kIdChemLabelButton, *CreateChemLabelButton());
}

void ReplaceChemPopupItems(CMFCPopupMenu* pMenuPopup)
{
    if (pMenuPopup == nullptr)
        return;
    CMFCPopupMenuBar* pItems = pMenuPopup->GetMenuBar();
    // Items made again from a menu handle may carry the group only in their tear-off id, so they
    // are gone through one by one instead of being looked up by command.
    chem_draw_toolbar::ReplaceGroupButtons(pItems);
    if (pItems->CommandToIndex(kChemTemplateLibraryCommand) >= 0)
        pItems->ReplaceButton(kChemTemplateLibraryCommand, *CreateChemTemplateLibraryButton(), /*bAll=*/TRUE);
    if (pItems->CommandToIndex(kIdChemLabelButton) >= 0)
        pItems->ReplaceButton(kIdChemLabelButton, *CreateChemLabelButton(), /*bAll=*/TRUE);
}

void CChemDrawToolbar::OnReset()
{
    // A reset gives the bar its original plain buttons back, so the menu buttons have to be put in
    // again.
    ReplaceChemButtons(this);
}
