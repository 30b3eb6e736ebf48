// The geometry boards as the select tool sees them through their own site.

#include <gtest/gtest.h>

#include "view/tests/QLViewEditCommandsFixture.h"

namespace qlview_edit_commands_test {

class SelectBoardSiteTest : public EditCommandsTest {
protected:
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        SetSelectBoardSite(nullptr);
    }
    // The board's element at the index selected inside the board.
    static CDrawableObj* SelectInside(CPgCollect* pBoard, int nIndex)
    {
        auto* pElement = dynamic_cast<CPgBase*>(pBoard->GetElement(nIndex));
        EXPECT_NE(pElement, nullptr);
        if (pElement != nullptr)
            pBoard->AddToSelection(pElement);
        return pElement;
    }
};

TEST_F(SelectBoardSiteTest, EverySelectedBoardKeepsItsSelectedElementsInTheSelectTool)
{
    CPgCollect* pFirst = AddBoard({100, 300});
    CPgCollect* pSecond = AddBoard({2000, 2200});
    CDrawableObj* pFirstElement = SelectInside(pFirst, 1);
    CDrawableObj* pSecondElement = SelectInside(pSecond, 0);
    Select(pFirst);
    Select(pSecond);
    m_pView->GetSelectTool()->RefreshSelection(FALSE);
    const std::vector<CDrawableObj*>& arrElements = m_pView->GetSelectTool()->GetSelectedElements();
    ASSERT_EQ(arrElements.size(), 2u);
    EXPECT_EQ(arrElements[0], pFirstElement);
    EXPECT_EQ(arrElements[1], pSecondElement);
}

} // namespace qlview_edit_commands_test
