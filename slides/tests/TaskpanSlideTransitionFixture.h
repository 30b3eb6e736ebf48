#pragma once
// What the slide transition page's tests share: an application whose main window records the
// slide action requests it is sent (with a copy of the transition record they point at), a
// window standing for the task pane, a document for the sound store, and pane data with a
// short effect list that is put back afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"

namespace transition_page_test {

struct SentAction {
    WPARAM nCode = 0;
    LPARAM lParam = 0;
    SlideTransitionRecord record;   // codes 22 and 25 only
};

class CActionCatcher : public CWnd {
public:
    std::vector<SentAction> m_arrSent;

protected:
    LRESULT OnSlideAction(WPARAM wParam, LPARAM lParam)
    {
        SentAction sent;
        sent.nCode = wParam;
        sent.lParam = lParam;
        if ((wParam == 22 || wParam == 25) && lParam != 0)
            sent.record = *reinterpret_cast<const SlideTransitionRecord*>(lParam);
        m_arrSent.push_back(sent);
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

class CTransitionPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CHeadlessHost::Get().Reset();
        m_pApp = std::make_unique<CWinApp>();
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        m_pApp->m_pMainWnd = &m_main;
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), u"pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 600),
                                    nullptr, 0));
        CSlidePanData* pData = GetSlidePanData();
        m_savedTransition = pData->GetTransition();
        m_savedEffects.Copy(pData->TRANSITION);
        pData->TRANSITION.RemoveAll();
        for (int i = 0; i < 5; ++i) {
            CString strName;
            strName.Format(u"效果 %d", i);
            pData->AddTransition(TaskPaneItem{0, strName, i * 10});
        }
        pData->SetTransition(SlideTransitionRecord());
        SetCurrentDocument(&m_doc);
    }
    void TearDown() override
    {
        SetCurrentDocument(nullptr);
        CSlidePanData* pData = GetSlidePanData();
        pData->SetTransition(m_savedTransition);
        pData->TRANSITION.Copy(m_savedEffects);
        m_pane.DestroyWindow();
        m_pApp->m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_pApp.reset();
        CHeadlessHost::Get().Reset();
    }

    const std::vector<SentAction>& Sent() const { return m_main.m_arrSent; }
    void ClearSent() { m_main.m_arrSent.clear(); }

    CScratchFolder m_scratch;
    std::unique_ptr<CWinApp> m_pApp;
    CActionCatcher m_main;
    CWnd m_pane;
    CQLDoc m_doc;
    SlideTransitionRecord m_savedTransition;
    TaskPaneItemArray m_savedEffects;
};

} // namespace transition_page_test
