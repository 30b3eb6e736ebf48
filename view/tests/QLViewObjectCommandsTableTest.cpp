/*
 * Follows the table commands from the selection to the calls that reach the table site, mostly
 * with a probe of the table type and a site that only records. The tests cover the single-table
 * condition, cancelled dialogs, the counts preset for a split and the header-row item. Inserting a
 * table goes through the dialog services and the create tool instead. The last test uses a table
 * object inserted in the page, because deletion and undo are checked by counting what the page
 * holds.
 */
#include "view/QLViewObjectCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "view/tests/QLViewObjectCommandsFixture.h"

namespace qlview_object_commands_test {

TEST_F(ObjectCommandsTest, TableCommandsReachOnlyASingleSelectedTable)
{
    CFormatProbe table(kTypeIdTable);
    CFormatProbe other(kTypeIdTable);
    Select(&table);
    Select(&other);
    // Command returns TRUE although Update reports 0: the command counts as handled, yet nothing
    // reaches the site. The handler has to check the selection itself and cannot count on the
    // greyed-out item.
    for (UINT nID : {35458u, 35465u, 35467u, 35451u, 35484u}) {
        EXPECT_TRUE(Command(nID));
        EXPECT_EQ(Update(nID).nEnabled, 0) << nID;
    }
    EXPECT_TRUE(m_tables.arrCalls.empty());

    m_pView->GetSelectTool()->DeselectAll();
    Select(&table);
    // Commands that change the table end with "relayout", while 35469 only selects and so expects
    // "select 2" alone. The lists are compared whole, so an extra or reordered call fails too.
    static const struct {
        UINT nID;
        std::vector<std::string> arrCalls;
    } kCases[] = {{35458, {"column left", "relayout"}},  {35459, {"column right", "relayout"}},
                  {35460, {"row above", "relayout"}},    {35461, {"row below", "relayout"}},
                  {35462, {"ask cells", "cells 1", "relayout"}}, {35465, {"delete rows", "relayout"}},
                  {35469, {"select 2"}},                 {35487, {"format 3", "relayout"}}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        m_tables.arrCalls.clear();
        EXPECT_EQ(Update(test.nID).nEnabled, 1);
        EXPECT_TRUE(Command(test.nID));
        EXPECT_EQ(m_tables.arrCalls, test.arrCalls);
        EXPECT_EQ(m_tables.pLastTable, &table);
    }
}

TEST_F(ObjectCommandsTest, CancelledTableDialogsAndUnmergeableSelectionsChangeNothing)
{
    CFormatProbe table(kTypeIdTable);
    Select(&table);
    // The choice 255 ends the command after the question: neither "cells" nor "relayout" may
    // follow.
    m_tables.nCellsChoice = 255;
    EXPECT_TRUE(Command(35462));
    EXPECT_EQ(m_tables.arrCalls, std::vector<std::string>{"ask cells"});

    m_tables.arrCalls.clear();
    EXPECT_EQ(Update(35451).nEnabled, 0);
    // Sent although the item is off: the handler must ask CanMerge again and leave the table
    // alone.
    EXPECT_TRUE(Command(35451));
    EXPECT_TRUE(m_tables.arrCalls.empty());
    m_tables.bCanMerge = TRUE;
    EXPECT_EQ(Update(35451).nEnabled, 1);
    EXPECT_TRUE(Command(35451));
    EXPECT_EQ(m_tables.arrCalls, (std::vector<std::string>{"merge", "relayout"}));
}

TEST_F(ObjectCommandsTest, SplittingPresetsTheCurrentCellsSpanAndASingleCellGetsTwoColumns)
{
    CFormatProbe table(kTypeIdTable);
    Select(&table);
    // A count of 0 is taken as 1, and only a span of 1x1 then gets a second column. So {0, 0}
    // becomes 1x1 and is asked as 1x2, while {2, 0} becomes 2x1 and stays so.
    static const struct {
        int nRows;
        int nColumns;
        const char* pszAsked;
    } kCases[] = {{1, 1, "ask split 1x2"}, {3, 2, "ask split 3x2"}, {0, 0, "ask split 1x2"}, {2, 0, "ask split 2x1"}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.pszAsked);
        m_tables.arrCalls.clear();
        m_tables.nSpanRows = test.nRows;
        m_tables.nSpanColumns = test.nColumns;
        EXPECT_TRUE(Command(35452));
        // Must stop the test here, because front() on an empty vector is undefined.
        ASSERT_FALSE(m_tables.arrCalls.empty());
        EXPECT_EQ(m_tables.arrCalls.front(), test.pszAsked);
    }
    m_tables.bSplitOk = FALSE;
    m_tables.arrCalls.clear();
    EXPECT_TRUE(Command(35452));
    // The one call is the question itself; a refused dialog leads to no split and no relayout.
    EXPECT_EQ(m_tables.arrCalls.size(), 1u);
    m_tables.bMergedBlock = TRUE;
    EXPECT_EQ(Update(35452).nEnabled, 0);
}

TEST_F(ObjectCommandsTest, TheHeaderRowItemFollowsTheTable)
{
    auto ui = Update(35480);
    EXPECT_EQ(ui.nEnabled, 0);
    EXPECT_EQ(ui.nChecked, 0);
    CFormatProbe table(kTypeIdTable);
    Select(&table);
    // A single selected table is not enough: bHeaderRow decides whether the item is on, and
    // bHeaderRepeated gives the check mark.
    EXPECT_EQ(Update(35480).nEnabled, 0);
    m_tables.bHeaderRow = TRUE;
    m_tables.bHeaderRepeated = TRUE;
    ui = Update(35480);
    EXPECT_EQ(ui.nEnabled, 1);
    EXPECT_EQ(ui.nChecked, 1);
    EXPECT_EQ(Update(35457).nEnabled, 0);   // insert table wants nothing selected
    EXPECT_EQ(Update(35478).nEnabled, 1);
    EXPECT_EQ(Update(35506).nChecked, 0);
}

// 插入表格 runs with the caret in a text, not only on an empty selection; it ends the editing
// and arms the table drag on the page. A box selected as a whole, or a locked page, keeps it
// greyed out.
TEST_F(ObjectCommandsTest, InsertTableRunsWithTheCaretInATextAndEndsItsEditing)
{
    CTextRectObj* pBox = AddTextBox(u"body");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    pBox->SetEditing(FALSE);
    EXPECT_EQ(Update(35457).nEnabled, 0) << "the box is selected as a whole";

    // Activating the box, setting its editing state and placing the caret turn the same selected
    // box from a whole object into a text being edited, which is the state the command accepts.
    ActivateObject(pBox, m_pView, TRUE);
    pBox->SetEditing(TRUE);
    pBox->GetInnerText()->MoveCaretTo(2, FALSE, 0);
    EXPECT_EQ(Update(35457).nEnabled, 1) << "the caret stands in the body";
    // The services are registered by pointer and size is a local, so the old ones are kept and put
    // back right after the command.
    CViewCommandServices* pOld = GetViewCommandServices();
    struct CTableSize : CViewCommandServices {
        // Answers OK with 2 rows and 3 columns, the numbers the create tool must hold afterwards.
        BOOL AskTableSize(CQLView*, int* pnRows, int* pnColumns) override
        {
            *pnRows = 2;
            *pnColumns = 3;
            return TRUE;
        }
    } size;
    SetViewCommandServices(&size);
    EXPECT_TRUE(Command(35457));
    SetViewCommandServices(pOld);
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 0) << "the editing ended";
    EXPECT_EQ(m_pView->GetCreateTool()->GetMode(), kCreateModeTable);
    EXPECT_EQ(m_pView->GetCreateTool()->GetTableCreate()->nRows, 2);
    EXPECT_EQ(m_pView->GetCreateTool()->GetTableCreate()->nColumns, 3);
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);

    // The selection is empty by now, which would allow the command, so the 0 below comes from the
    // lock. The first argument picks the flag and the second gives its new value; the later call
    // with 0 clears it again.
    Slides()->ModifyFlags(kObjStateLocked, kObjStateLocked);
    EXPECT_EQ(Update(35457).nEnabled, 0) << "a locked page takes no table";
    Slides()->ModifyFlags(kObjStateLocked, 0);
}

} // namespace qlview_object_commands_test

namespace qlview_object_commands_test {

// Looks at page 0 only and goes by the type id, so it gives the same answer whether a table was
// never deleted or came back through undo.
int CountTables(CRichTextObj* pSlides)
{
    CPtrArray arrObjects;
    pSlides->GetPageObjects(0, &arrObjects);
    int nTables = 0;
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i)
        nTables += static_cast<CDrawableObj*>(arrObjects[i])->GetTypeId() == kTypeIdTable ? 1 : 0;
    return nTables;
}

TEST_F(ObjectCommandsTest, DeletingTheTableOrEveryRowOfItTakesTheWholeTableAndUndoBringsItBack)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = kTypeIdTable;
    // The local probes of the other tests are only selected. This object must really be on the
    // page, since the commands take it off and undo puts it back.
    CDrawableObj* pTable = CreateDrawableObject(m_pDoc, &create);
    ASSERT_NE(pTable, nullptr);
    pTable->SetPageIndex(0);
    pTable->SetBounds(1000, 1000, 4000, 2000);
    ASSERT_TRUE(Slides()->InsertObject(pTable));
    Select(pTable);
    EXPECT_TRUE(Command(35463));
    EXPECT_EQ(CountTables(Slides()), 0);
    EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 0);
    EXPECT_TRUE(m_pDoc->IsModified());
    m_pDoc->GetUndoJournal()->Undo();
    // Stops the test if undo brought nothing back, as the code below takes an object from the
    // page.
    ASSERT_EQ(CountTables(Slides()), 1);

    // Deleting rows goes to the table unless its selection reaches every row.
    CPtrArray arrObjects;
    Slides()->GetPageObjects(0, &arrObjects);
    // Read from the page again instead of using pTable, so the test does not depend on undo
    // returning the same object.
    auto* pBack = static_cast<CDrawableObj*>(arrObjects[0]);
    m_pView->GetSelectTool()->DeselectAll();
    Select(pBack);
    EXPECT_TRUE(Command(35465));
    EXPECT_EQ(m_tables.arrCalls, (std::vector<std::string>{"delete rows", "relayout"}));
    // With every row selected, the command that just went to the site now behaves like 35463: no
    // call reaches the site and the table leaves the page.
    m_tables.bSpansEveryLine = TRUE;
    m_tables.arrCalls.clear();
    EXPECT_TRUE(Command(35465));
    EXPECT_TRUE(m_tables.arrCalls.empty());
    EXPECT_EQ(CountTables(Slides()), 0);
}

} // namespace qlview_object_commands_test
