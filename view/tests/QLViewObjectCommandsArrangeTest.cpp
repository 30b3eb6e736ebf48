#include "view/QLViewObjectCommands.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "view/SelectToolSites.h"
#include "view/tests/QLViewObjectCommandsFixture.h"

namespace qlview_object_commands_test {

TEST_F(ObjectCommandsTest, ArrangementUpdatesFollowTheSelection)
{
    CFlagProbe plain(kTypePicture);
    CFlagProbe flowing(kTypePicture);
    flowing.PutInTextFlow();
    CFlagProbe formula(31301);
    CFlagProbe table(kTypeIdTable);
    table.PutInTextFlow();
    CFlagProbe board(kTypeIdGeometryBoard);
    CFlagProbe placeholder(kTypeIdPlaceholder);
    CFlagProbe textBox(kTypeIdTextFrame);
    static const struct {
        UINT nID;
        int nExpected[7];   // plain, flowing, formula, table in flow, board, placeholder, text box
    } kCases[] = {
        {32790, {1, 0, 0, 0, 1, 1, 1}}, {32791, {0, 1, 0, 0, 0, 0, 0}}, {32793, {1, 0, 0, 0, 1, 1, 1}},
        {35253, {0, 0, 0, 0, 0, 0, 0}}, {33919, {0, 0, 0, 0, 0, 0, 0}}, {35252, {0, 0, 0, 0, 0, 0, 0}},
        {35297, {0, 0, 0, 0, 1, 0, 1}}, {35437, {0, 0, 0, 0, 1, 0, 0}},
    };
    // The order must match the columns of nExpected, since one index i reads both. Row 32791 has
    // its 1 at index 1, so that command may be on for flowing alone.
    CFlagProbe* arrObjects[] = {&plain, &flowing, &formula, &table, &board, &placeholder, &textBox};
    m_pView->GetSelectTool()->SetDrawingMode(FALSE);
    for (const auto& test : kCases) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << test.nID << " object " << i);
            // Select adds to the selection, so each object needs an empty one to be tested alone.
            m_pView->GetSelectTool()->DeselectAll();
            Select(arrObjects[i]);
            EXPECT_EQ(Update(test.nID).nEnabled, test.nExpected[i]);
        }
    }
    // Drawing mode turns both text-flow commands off.
    m_pView->GetSelectTool()->DeselectAll();
    Select(&plain);
    m_pView->GetSelectTool()->SetDrawingMode(TRUE);
    EXPECT_EQ(Update(32790).nEnabled, 0);

    // Two objects align; they group unless one is in the text flow or a slide-layer object.
    Select(&textBox);
    // plain is still selected, so the text box makes two; alone, both gave 0 for 33919 in the
    // table.
    EXPECT_EQ(Update(33919).nEnabled, 1);
    EXPECT_EQ(Update(35251).nEnabled, 1);
    Select(&placeholder);
    EXPECT_EQ(Update(35251).nEnabled, 0);
}

TEST_F(ObjectCommandsTest, UngroupIsOffForAGroupInTheTextFlow)
{
    CFlowGroup group;
    group.SetDocument(m_pDoc);
    Select(&group);
    EXPECT_EQ(Update(35252).nEnabled, 1);
    // The group stays selected, so the next Update has to read the flag afresh.
    group.PutInTextFlow();
    EXPECT_EQ(Update(35252).nEnabled, 0);
    m_pView->GetSelectTool()->DeselectAll();
}

TEST_F(ObjectCommandsTest, BoardElementCommandsWantOneSelectedElement)
{
    class CBoards : public CSelectBoardSite {
    public:
        void GetSelectedElements(CDrawableObj*, std::vector<CDrawableObj*>* pElements) override { *pElements = arrElements; }
        std::vector<CDrawableObj*> arrElements;
    } boards;
    SetSelectBoardSite(&boards);
    CFlagProbe board(kTypeIdGeometryBoard);
    CFlagProbe point(kTypePicture);
    CFlagProbe line(kTypePicture);
    Select(&board);
    boards.arrElements = {&point};
    EXPECT_EQ(Update(35253).nEnabled, 1);
    EXPECT_EQ(Update(33919).nEnabled, 0);
    // The view still holds one selected board; only the count from the site goes from 1 to 2, and
    // the two commands swap.
    boards.arrElements = {&point, &line};
    EXPECT_EQ(Update(35253).nEnabled, 0);
    EXPECT_EQ(Update(33919).nEnabled, 1);
    m_pView->GetSelectTool()->DeselectAll();
    SetSelectBoardSite(nullptr);
}

} // namespace qlview_object_commands_test
