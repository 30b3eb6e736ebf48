// The chemistry bar's drop-down buttons: the label button becomes the menu of the label groups
// and the template library button the menu of the twelve template groups, each listing its
// templates; a bar without one keeps the other; the palettes' layouts.
#include "app/ChemDrawToolbar.h"

#include <memory>

#include "app/ChemDrawMenuButton.h"
#include "app/ChemTextFunMenuItem.h"
#include "app/tests/AppTestSupport.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/structures/ChemTemplateThumbnail.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/WinApp.h"

namespace chem_draw_toolbar_test {

class ChemDrawToolbarTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, CRect(0, 0, 400, 100), nullptr, 0));
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_main.DestroyWindow();
        AppTest::TearDown();
    }
    void MakeBar(const std::vector<UINT>& arrCommands)
    {
        ASSERT_TRUE(m_bar.CreateEx(&m_main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 402));
        for (const UINT nCommand : arrCommands)
            m_bar.InsertButton(CMFCToolBarButton(nCommand, -1));
    }
    CMFCToolBarMenuButton* MenuButton(UINT nCommand)
    {
        const int nIndex = m_bar.CommandToIndex(nCommand);
        return nIndex >= 0 ? dynamic_cast<CMFCToolBarMenuButton*>(m_bar.GetButton(nIndex)) : nullptr;
    }
    CWnd m_main;
    CMFCToolBar m_bar;
};

TEST_F(ChemDrawToolbarTest, TheTemplateLibraryButtonListsEveryGroupWithItsTemplates)
{
    MakeBar({35000, kIdChemLabelButton, kChemTemplateLibraryCommand});
    ReplaceChemButtons(&m_bar);
    ASSERT_NE(MenuButton(kIdChemLabelButton), nullptr);
    CMFCToolBarMenuButton* pLibrary = MenuButton(kChemTemplateLibraryCommand);
    ASSERT_NE(pLibrary, nullptr);
    EXPECT_EQ(CString(pLibrary->m_strText), CString(u"化学模板库"));
    const auto& arrGroups = pLibrary->GetCommands();
    ASSERT_EQ(arrGroups.size(), 12u);
    EXPECT_EQ(CString(arrGroups[0]->m_strText), CString(u"氨基酸"));
    EXPECT_EQ(CString(arrGroups[11]->m_strText), CString(u"立构中心"));
    // The amino acids' group: the twenty templates from 40001 on, the heading cells left out.
    const auto* pAmino = dynamic_cast<const CMFCToolBarMenuButton*>(arrGroups[0]);
    ASSERT_NE(pAmino, nullptr);
    ASSERT_EQ(pAmino->GetCommands().size(), 20u);
    EXPECT_EQ(pAmino->GetCommands()[0]->m_nID, 40001u);
    EXPECT_EQ(CString(pAmino->GetCommands()[0]->m_strText), CString(FindChemTemplateDef(1)->strName.c_str()));
    size_t nTemplates = 0;
    for (const CMFCToolBarButton* pGroup : arrGroups)
        nTemplates += dynamic_cast<const CMFCToolBarMenuButton*>(pGroup)->GetCommands().size();
    EXPECT_EQ(nTemplates, 303u) << "every template but the six pictures the aromatic palette leaves out";
}

// Each group opens as a palette in its rows, torn off as the bar of its command, and each
// template item shows the template's own picture.
TEST_F(ChemDrawToolbarTest, EachGroupIsAPaletteOfTemplatePicturesThatTearsOff)
{
    MakeBar({kChemTemplateLibraryCommand});
    ReplaceChemButtons(&m_bar);
    CMFCToolBarMenuButton* pLibrary = MenuButton(kChemTemplateLibraryCommand);
    ASSERT_NE(pLibrary, nullptr);
    const auto& arrPalettes = GetChemTemplatePalettes();
    ASSERT_EQ(pLibrary->GetCommands().size(), arrPalettes.size());
    for (size_t i = 0; i < arrPalettes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* pGroup = dynamic_cast<const CMFCToolBarMenuButton*>(pLibrary->GetCommands()[i]);
        ASSERT_NE(pGroup, nullptr);
        EXPECT_TRUE(pGroup->IsMenuPaletteMode());
        EXPECT_EQ(pGroup->GetPaletteRows(), arrPalettes[i].GetRows());
        EXPECT_EQ(pGroup->GetTearOffID(), arrPalettes[i].nCommand);
        for (const CMFCToolBarButton* pItem : pGroup->GetCommands())
            EXPECT_GE(pItem->GetImage(), 0) << pItem->m_nID;
    }
    // The library's menu handle shows each group as that palette of the pictures, and the
    // buttons a popup makes again from the handle keep the palette.
    HMENU hLibrary = pLibrary->CreateMenu();
    const CMFCToolBarMenuButton rebuilt(0, hLibrary, -1);
    for (size_t i = 0; i < arrPalettes.size(); ++i) {
        SCOPED_TRACE(i);
        HMENU hGroup = ::GetSubMenu(hLibrary, static_cast<int>(i));
        EXPECT_EQ(LumoraGetMenuPaletteRows(hGroup), arrPalettes[i].GetRows());
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_BITMAP;
        ASSERT_TRUE(::GetMenuItemInfoW(hGroup, 0, TRUE, &mii));
        EXPECT_NE(mii.hbmpItem, nullptr);
        const auto* pGroup = dynamic_cast<const CMFCToolBarMenuButton*>(rebuilt.GetCommands()[i]);
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(pGroup->GetPaletteRows(), arrPalettes[i].GetRows());
        EXPECT_TRUE(pGroup->IsMenuPaletteMode());
    }
    ::DestroyMenu(hLibrary);
    // The amino acids' palette holds every cell in order, the heading cells issuing nothing
    // and the first picture of the second row template 1.
    const auto* pAmino = dynamic_cast<const CChemDrawMenuButton*>(pLibrary->GetCommands()[0]);
    ASSERT_NE(pAmino, nullptr);
    HMENU hAmino = pAmino->CreateMenu();
    ASSERT_EQ(::GetMenuItemCount(hAmino), 30);
    EXPECT_EQ(LumoraGetMenuPaletteRows(hAmino), 5);
    EXPECT_EQ(LumoraGetMenuTearOff(hAmino), 40450u);
    EXPECT_EQ(LumoraGetMenuPrompt(hAmino), 40450u) << "every cell shows the group's prompt";
    EXPECT_EQ(::GetMenuItemID(hAmino, 0), 0u);
    EXPECT_EQ(::GetMenuItemID(hAmino, 6), 0u);
    EXPECT_EQ(::GetMenuItemID(hAmino, 7), 40001u);
    EXPECT_EQ(::GetMenuItemID(hAmino, 29), 40020u);
    ::DestroyMenu(hAmino);
    // Benzene and alanine differ in their pictures.
    const int nBenzene = CMFCToolBar::GetDefaultImage(kChemTemplateCommandBase + 51);
    const int nAlanine = CMFCToolBar::GetDefaultImage(kChemTemplateCommandBase + 2);
    EXPECT_NE(nBenzene, nAlanine);
}

// The picture fits its box and has ink; the double bonds of an aromatic ring draw more ink than
// the single bonds of the same ring would.
TEST(ChemTemplateThumbnail, ThePictureFitsItsBoxAndDoubleBondsDrawTwoLines)
{
    const auto Ink = [](const ChemTemplateDef& def) {
        CDC dc;
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap picture;
        EXPECT_TRUE(picture.CreateBitmap(24, 24, 1, 32, nullptr));
        CBitmap* pOld = dc.SelectObject(&picture);
        dc.FillSolidRect(0, 0, 24, 24, RGB(255, 255, 255));
        EXPECT_TRUE(DrawChemTemplateThumbnail(&dc, def, CRect(4, 4, 20, 20), RGB(0, 0, 0)));
        int nInk = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool bInk = dc.GetPixel(x, y) != RGB(255, 255, 255);
                EXPECT_FALSE(bInk && (x < 4 || y < 4 || x >= 21 || y >= 21)) << x << "," << y;
                nInk += bInk ? 1 : 0;
            }
        dc.SelectObject(pOld);
        return nInk;
    };
    const ChemTemplateDef* pRing = nullptr;
    for (const ChemTemplateDef& def : GetChemTemplateTable()) {
        bool bDouble = false;
        for (const ChemTemplateBond& bond : def.arrBonds)
            bDouble = bDouble || bond.nStyle == kBondDouble;
        if (bDouble && def.arrAtoms.size() == 6 && def.arrCircles.empty()) {
            pRing = &def;
            break;
        }
    }
    ASSERT_NE(pRing, nullptr);
    ChemTemplateDef single = *pRing;
    for (ChemTemplateBond& bond : single.arrBonds)
        bond.nStyle = kBondSingle;
    const int nDouble = Ink(*pRing);
    const int nSingle = Ink(single);
    EXPECT_GT(nSingle, 0);
    EXPECT_GT(nDouble, nSingle);
    EXPECT_FALSE(DrawChemTemplateThumbnail(nullptr, ChemTemplateDef{}, CRect(0, 0, 8, 8), 0));
}

// Label group commands on a toolbar become their pictures, 64 x 20, keeping text and check;
// group commands become their palettes.
TEST_F(ChemDrawToolbarTest, LabelGroupAndTemplateGroupButtonsBecomeTheirPicturesAndPalettes)
{
    MakeBar({35237, 35232, 40458, 35000});
    m_bar.SetButtonStyle(1, TBBS_CHECKED);
    ReplaceChemButtons(&m_bar);
    auto* pCH3 = dynamic_cast<CChemTextFunMenuItem*>(m_bar.GetButton(0));
    auto* pCOOH = dynamic_cast<CChemTextFunMenuItem*>(m_bar.GetButton(1));
    ASSERT_NE(pCH3, nullptr);
    ASSERT_NE(pCOOH, nullptr);
    EXPECT_EQ(pCH3->GetPicture(), 5);
    EXPECT_EQ(pCOOH->GetPicture(), 0);
    EXPECT_NE(pCOOH->m_nStyle & TBBS_CHECKED, 0u);
    EXPECT_EQ(pCH3->m_nStyle & TBBS_CHECKED, 0u);
    CClientDC dc(&m_bar);
    EXPECT_EQ(pCH3->OnCalculateSize(&dc, CSize(23, 22), TRUE), CSize(64, 20));
    EXPECT_NE(CChemTextFunMenuItem::GetLabelImages(), nullptr);
    EXPECT_EQ(CChemTextFunMenuItem::GetLabelImages()->GetImageCount(), 16);
    auto* pHexoses = dynamic_cast<CChemDrawMenuButton*>(m_bar.GetButton(2));
    ASSERT_NE(pHexoses, nullptr);
    EXPECT_EQ(CString(pHexoses->m_strText), CString(u"己糖"));
    EXPECT_EQ(pHexoses->GetTearOffID(), 40458u);
    EXPECT_EQ(m_bar.GetButton(3)->GetRuntimeClass(), RUNTIME_CLASS(CMFCToolBarButton));
}

TEST_F(ChemDrawToolbarTest, ABarWithoutTheLabelButtonKeepsItsTemplateLibrary)
{
    MakeBar({35000, kChemTemplateLibraryCommand});
    ReplaceChemButtons(&m_bar);
    EXPECT_NE(MenuButton(kChemTemplateLibraryCommand), nullptr);
    EXPECT_EQ(MenuButton(35000), nullptr) << "a plain button stays plain";
}

// Rows are the cells over the columns, rounded up; heading cells issue nothing.
TEST(ChemTemplatePalettes, EachPaletteLaysItsCellsOutInItsColumns)
{
    const ChemTemplatePalette* pHexoses = FindChemTemplatePalette(40458);
    ASSERT_NE(pHexoses, nullptr);
    EXPECT_EQ(pHexoses->nColumns, 9);
    EXPECT_EQ(pHexoses->GetRows(), 6);
    EXPECT_EQ(pHexoses->arrCells.size(), 54u);
    const ChemTemplatePalette* pAmino = FindChemTemplatePalette(40450);
    ASSERT_NE(pAmino, nullptr);
    EXPECT_EQ(pAmino->arrCells[6], 0u) << "each row starts with a heading cell";
    EXPECT_EQ(pAmino->arrCells[7], 40001u);
    EXPECT_EQ(pAmino->arrCells.back(), 40020u);
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes()) {
        for (const UINT nCell : palette.arrCells) {
            if (nCell != 0) {
                EXPECT_NE(FindChemTemplateDef(static_cast<int>(nCell - kChemTemplateCommandBase)), nullptr) << nCell;
            }
        }
    }
    EXPECT_EQ(FindChemTemplatePalette(40462), nullptr);
}

} // namespace chem_draw_toolbar_test
