#pragma once
// A board fixture whose board stands on the first slide, so that the journal finds it, with a
// fresh headless host whose queued steps act on the property sheet a double click opens.

#include <gtest/gtest.h>

#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeCtrl.h"
#include "slides/RichTextObj.h"

namespace pgtest {

template <class TBoardFixture>
class PgSheetFixture : public TBoardFixture {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        pagetest::Host().Reset();
        LumoraResetInputState();
        m_pSlides = dynamic_cast<CRichTextObj*>(this->m_doc.Doc().GetPageContainer(kPageKindSlides));
        ASSERT_NE(m_pSlides, nullptr);
        if (m_pSlides->GetPageCount() == 0)
            m_pSlides->InsertNewPage(-1);
        AddObjectToContainer(m_pSlides, this->m_pBoard);
        this->m_pBoard->SetPageIndex(0);
        this->m_doc.Doc().ResetUndoJournal();
    }
    void TearDown() override
    {
        if (m_pSlides != nullptr)
            m_pSlides->RemoveChild(this->m_pBoard);
        LumoraResetInputState();
        pagetest::Host().Reset();
        lumora::SetRealClock();
    }
    static CAttribSheetDlg* Sheet() { return dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
    static void EndSheet(UINT nID) { ::SendMessageW(Sheet()->m_hWnd, WM_COMMAND, nID, 0); }
    // Shows the page through its tree item, as a click on it does, and gives its window.
    static HWND ShowPage(LPCWSTR pszItem, int nPage)
    {
        CTreeCtrl& tree = Sheet()->GetTree();
        for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h)) {
            if (tree.GetItemText(h) == pszItem)
                tree.SelectItem(h);
        }
        return Sheet()->GetPageEntry(nPage).pPage->m_hWnd;
    }
    void SelectOnly(std::initializer_list<CPgBase*> elements)
    {
        this->m_pBoard->ClearSelection();
        for (CPgBase* pElement : elements)
            this->m_pBoard->AddToSelection(pElement);
    }

    CRichTextObj* m_pSlides = nullptr;
};

} // namespace pgtest
