// The play window: the request of each button by the page it stands on, and Stop in Play's
// place.

#include "slides/TaskSlidePlayWnd.h"

#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Time.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/FrameWnd.h"
#include "slides/FullFrame.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WinUser.h"
#include "slides/tests/TaskpanSlideTransitionFixture.h"

using namespace transition_page_test;

namespace slide_play_test {

// A pane that shows the custom animation page or the transition page.
class CPageLink : public CSlideTaskPaneLink {
public:
    BOOL HasLayoutPageWindow() override { return TRUE; }
    void OnActivatePage() override {}
    CSlideActionListLink* GetSlideActionList() override { return nullptr; }
    BOOL IsAutoPreview() override { return TRUE; }
    BOOL IsShowLayoutOnNewSlide() override { return FALSE; }
    BOOL IsAnimationPageActive() override { return m_bAnimationPage; }
    BOOL m_bAnimationPage = FALSE;
};

} // namespace slide_play_test

class SlidePlayWndTest : public CTransitionPageFixture {
protected:
    void SetUp() override
    {
        CTransitionPageFixture::SetUp();
        ASSERT_TRUE(m_wnd.Create(CTaskSlidePlayWnd::IDD, &m_pane));
        GetSlidePanData()->SetTaskPane(&m_link);
    }
    void TearDown() override
    {
        GetSlidePanData()->SetTaskPane(nullptr);
        m_wnd.DestroyWindow();
        CTransitionPageFixture::TearDown();
    }
    HWND Button(UINT nId) const { return ::GetDlgItem(m_wnd.m_hWnd, static_cast<int>(nId)); }
    BOOL IsShown(UINT nId) const { return (::GetWindowLongW(Button(nId), GWL_STYLE) & WS_VISIBLE) != 0 ? TRUE : FALSE; }

    CTaskSlidePlayWnd m_wnd;
    slide_play_test::CPageLink m_link;
};

TEST_F(SlidePlayWndTest, EachButtonAsksForThePagesPreviewOrShow)
{
    struct Case {
        BOOL bAnimationPage;
        UINT nButton;
        WPARAM nCode;
    };
    const Case kCases[] = {{FALSE, kIdcSlidePlay, 23}, {FALSE, kIdcSlideShow, 24},
                           {TRUE, kIdcSlidePlay, 16}, {TRUE, kIdcSlideShow, 17}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCode);
        ClearSent();
        m_link.m_bAnimationPage = c.bAnimationPage;
        ::SendMessageW(Button(c.nButton), BM_CLICK, 0, 0);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0].nCode, c.nCode);
        EXPECT_EQ(Sent()[0].lParam, 0);
    }
}

TEST_F(SlidePlayWndTest, StopSitsOnPlayAndShowsOnlyWhileSomethingPlays)
{
    CRect rcPlay, rcStop;
    ::GetWindowRect(Button(kIdcSlidePlay), &rcPlay);
    ::GetWindowRect(Button(kIdcSlideStop), &rcStop);
    EXPECT_EQ(rcStop, rcPlay);
    EXPECT_TRUE(IsShown(kIdcSlidePlay));
    EXPECT_FALSE(IsShown(kIdcSlideStop));
    // Nothing plays: Stop ends nothing and the buttons stay.
    ::ShowWindow(Button(kIdcSlideStop), SW_SHOW);
    ::SendMessageW(Button(kIdcSlideStop), BM_CLICK, 0, 0);
    EXPECT_TRUE(IsShown(kIdcSlidePlay));
    EXPECT_FALSE(IsShown(kIdcSlideStop));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SlidePlayWndTest, TheButtonImagesAreSixCellsOnMagenta)
{
    CImageList images;
    ASSERT_TRUE(images.Create(kIdbSlidePlayButtons, kSlidePlayImageSize, 0, kSlidePlayImageMask));
    EXPECT_EQ(images.GetImageCount(), 6);
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(kIdbSlidePlayButtons));
    BITMAP bm{};
    strip.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 96);
    EXPECT_EQ(bm.bmHeight, 16);
}

// With a show running, Stop stands in Play's place and ends it.
class SlidePlayWndRunningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        RegisterObjectTypes();
        CreateAnimationAct();
        m_pDoc = new CQLDoc;
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        m_pDoc->SetReady(TRUE);
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides));
        ASSERT_NE(pSlides, nullptr);
        if (pSlides->GetPageCount() == 0)
            pSlides->InsertPageAfter(-1);
        CCreateContext context{RUNTIME_CLASS(CQLView), m_pDoc};
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 520), nullptr,
                                     nullptr, 0, &context));
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        SetActivePageView(m_pView);
        InstallViewCommandFamilyHandlers();
        ASSERT_TRUE(m_wnd.Create(CTaskSlidePlayWnd::IDD, m_pFrame));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        RemoveViewCommandFamilyHandlers();
        GetFullFrame().DestroyWindows();
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        DestroyAnimationAct();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }
    BOOL IsShown(UINT nId) const
    {
        return (::GetWindowLongW(::GetDlgItem(m_wnd.m_hWnd, static_cast<int>(nId)), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
    CTaskSlidePlayWnd m_wnd;
};

TEST_F(SlidePlayWndRunningTest, StopShowsWhileTheRunnerPlaysAndEndsIt)
{
    RunSlideShow(m_pView);
    ASSERT_TRUE(GetAnimationAct()->IsRunning());
    m_wnd.UpdatePlayButtons();
    EXPECT_FALSE(IsShown(kIdcSlidePlay));
    EXPECT_TRUE(IsShown(kIdcSlideStop));

    ::SendMessageW(::GetDlgItem(m_wnd.m_hWnd, kIdcSlideStop), BM_CLICK, 0, 0);
    EXPECT_FALSE(GetAnimationAct()->IsRunning());
    EXPECT_TRUE(IsShown(kIdcSlidePlay));
    EXPECT_FALSE(IsShown(kIdcSlideStop));
}
