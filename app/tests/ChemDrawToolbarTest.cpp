// The chemistry bar's drop-down buttons: the label button becomes the menu of the label groups
// and the template library button the menu of the twelve template groups, each listing its
// templates; a bar without one keeps the other; the palettes' layouts.
#include "app/ChemDrawToolbar.h"

#include <memory>

#include "app/tests/AppTestSupport.h"
#include "chemistry/ChemTemplatePalettes.h"
#include "chemistry/ChemTemplateTable.h"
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
