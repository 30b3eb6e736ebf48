// The analytic menu's sine command in the editing view as a person uses it: the command opens
// the trigonometric sheet over the selected board, OK arms the creation tool, and a click on
// the board makes the sine there.
#include <gtest/gtest.h>

#include "Pg/PgAgTrigonometricIF.h"
#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckFunctionGraphs.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace analytic_curve_command_test {

constexpr UINT kSineCommand = 32822;

class AnalyticCurveCommand : public e2e::RenderAppTest {
protected:
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }
    static void Pump()
    {
        MSG msg;
        for (int i = 0; i < 100000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (AfxPreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    POINT ToScreen(POINT pt) const
    {
        m_pView->LogicalToDevicePoints(&pt, 1);
        m_pView->PageToClientPoints(&pt, 1);
        ::ClientToScreen(m_pView->GetSafeHwnd(), &pt);
        return pt;
    }
    void ClickAt(POINT ptLogical)
    {
        LumoraResetInputState();
        const POINT pt = ToScreen(ptLogical);
        LumoraInjectMouseMove(pt.x, pt.y);
        Pump();
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        Pump();
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
        Pump();
    }
    int CountSines() const
    {
        int n = 0;
        for (CPgBase* pElement : m_pBoard->GetObjects()) {
            auto* pCurve = dynamic_cast<CPgAgTrigonometricIF*>(pElement->GetImpl());
            n += pCurve != nullptr && pCurve->Block().nTrigKind == kTrigSine && pCurve->Block().dAmplitude == 3.5 &&
                         pCurve->GetPathCount() > 0
                     ? 1
                     : 0;
        }
        return n;
    }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
    CPgCollect* m_pBoard = nullptr;
};

TEST_F(AnalyticCurveCommand, TheSineCommandOkAndAClickPutTheSineOnTheBoard)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = e2e::EditingViewOf(*m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(kFunctionGraphsSlide), 0);
    m_pApp->m_pMainWnd->ShowWindow(SW_SHOW);
    m_pView->GetParentFrame()->ShowWindow(SW_SHOW);
    m_pView->SetFocus();
    Pump();
    for (CDrawableObj* pObject : pSlides->GetPage(kFunctionGraphsSlide)->GetObjects())
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            m_pBoard = pBoard;
    ASSERT_NE(m_pBoard, nullptr);
    m_pView->GetSelectTool()->SelectOnly(m_pBoard);
    const size_t nBefore = m_pBoard->GetObjects().size();

    static int s_nPages = 0;
    CHeadlessHost::Get().QueueStep([] {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        if (pSheet == nullptr)
            return;
        s_nPages = pSheet->GetPageCount();
        ::SetDlgItemTextW(pSheet->GetActivePage()->m_hWnd, 1060, u"3.5");
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, IDOK, 0);
    });
    m_pView->SendMessage(WM_COMMAND, kSineCommand, 0);
    EXPECT_EQ(s_nPages, 8);
    EXPECT_TRUE(m_pView->IsCreating(CPgAgTrigonometricIF::kTypeId));

    const RECT rc = m_pBoard->GetBoundsRect();
    ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    EXPECT_EQ(CountSines(), 1);
}

} // namespace analytic_curve_command_test
