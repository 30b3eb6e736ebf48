#pragma once
// An editing view on one empty slide, with the test object types registered and the
// document's own undo journal; the select tool is current.

#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "view/tests/ObjCreateToolTestObjects.h"
#include "view/tests/QLViewFixture.h"

namespace qlview_test {

class JournalledPageTest : public QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        Slides()->InsertEmptyPage(-1);
        Slides()->SetCurPageIndex(0);
        create_test::RegisterTestTypes(m_types);
        m_pDoc->ResetUndoJournal();
        m_pJournal = m_pDoc->GetUndoJournal();
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
    }
    CTypeRegistryScope m_types;
    CUndoRedo* m_pJournal = nullptr;   // link: the document's journal
};

} // namespace qlview_test
