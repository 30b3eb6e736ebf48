#pragma once
// The task pane and its custom animation list as tests see them: each answers with the flags
// the test sets and records what it was asked.

#include <utility>
#include <vector>

#include "framework/IntArray.h"
#include "slides/SlidePanData.h"

namespace slide_pane_test {

class CFakeActionList : public CSlideActionListLink {
public:
    void RecalcLayout() override { ++m_nRecalcs; }
    int GetAddMode() override { return m_nAddMode; }
    void GetSelection(CIntArray* pIndexes) override
    {
        for (int nIndex : m_arrSelection)
            pIndexes->Add(nIndex);
    }
    // The item becomes the only one selected (none for -1).
    int SelectItem(int nIndex, UINT nFlags) override
    {
        m_arrSelectCalls.push_back({nIndex, static_cast<int>(nFlags)});
        m_arrSelection.clear();
        if (nIndex >= 0)
            m_arrSelection.push_back(nIndex);
        return m_nSelectResult;
    }
    int SetSelection(const CIntArray* pIndexes) override
    {
        m_arrSelection.assign(pIndexes->GetData(), pIndexes->GetData() + pIndexes->GetSize());
        ++m_nPushes;
        return pIndexes->GetSize() > 0 ? 1 : 0;
    }

    int m_nAddMode = 0;
    int m_nRecalcs = 0;
    int m_nPushes = 0;
    int m_nSelectResult = 1;
    std::vector<int> m_arrSelection;
    std::vector<std::pair<int, int>> m_arrSelectCalls;
};

class CFakeTaskPane : public CSlideTaskPaneLink {
public:
    BOOL HasLayoutPageWindow() override { return m_bLayoutPage; }
    void OnActivatePage() override { ++m_nActivations; }
    CSlideActionListLink* GetSlideActionList() override { return m_bActionList ? &m_list : nullptr; }
    BOOL IsAutoPreview() override { return m_bAutoPreview; }
    BOOL IsShowLayoutOnNewSlide() override { return m_bShowLayout; }
    BOOL IsAnimationPageActive() override { return m_bAnimationPage; }

    BOOL m_bLayoutPage = TRUE;
    BOOL m_bAutoPreview = TRUE;
    BOOL m_bShowLayout = FALSE;
    BOOL m_bAnimationPage = FALSE;
    BOOL m_bActionList = TRUE;
    int m_nActivations = 0;
    CFakeActionList m_list;
};

} // namespace slide_pane_test
