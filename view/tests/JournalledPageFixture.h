#pragma once
// An editing view on one empty slide, with the test object types registered and an undo
// journal over the document; the select tool is current.

#include <memory>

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
        m_pSite = std::make_unique<CTestUndoSite>(m_pDoc, m_pView);
        m_pJournal = std::make_unique<CUndoRedo>(m_pSite.get(), m_pDoc);
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
    }
    void TearDown() override
    {
        m_pJournal.reset();
        QLViewTest::TearDown();
    }

    CTypeRegistryScope m_types;
    std::unique_ptr<CTestUndoSite> m_pSite;
    std::unique_ptr<CUndoRedo> m_pJournal;
};

} // namespace qlview_test
