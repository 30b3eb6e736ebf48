#include <gtest/gtest.h>

#include "slides/PageInfo.h"
#include "view/QLViewSites.h"
#include "view/tests/QLViewFixture.h"

namespace {

// Motion paths that take every left click and remember where it was.
struct PathRecord {
    BOOL bAccept = FALSE;
    std::vector<POINT> arrDowns;
    int nUps = 0;
};
PathRecord& Paths()
{
    static PathRecord record;
    return record;
}

class CRecordingPaths : public CViewMotionPaths {
public:
    BOOL OnLButtonDown(UINT, int x, int y) override
    {
        Paths().arrDowns.push_back(POINT{x, y});
        return Paths().bAccept;
    }
    BOOL OnLButtonUp(UINT, int, int) override
    {
        ++Paths().nUps;
        return Paths().bAccept;
    }
};

std::unique_ptr<CViewMotionPaths> MakeRecordingPaths(CQLView*)
{
    return std::make_unique<CRecordingPaths>();
}

class QLViewInputTest : public qlview_test::QLViewTest {
protected:
    void SetUp() override
    {
        Paths() = PathRecord{};
        SetViewMotionPathsFactory(&MakeRecordingPaths);
        QLViewTest::SetUp();
    }
    void TearDown() override
    {
        QLViewTest::TearDown();
        SetViewMotionPathsFactory(nullptr);
    }
    // A left click at a client point of the view.
    void Click(POINT ptClient)
    {
        POINT ptScreen = ptClient;
        ::ClientToScreen(m_pView->m_hWnd, &ptScreen);
        LumoraInjectMouseMove(ptScreen.x, ptScreen.y);
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptScreen.x, ptScreen.y);
        CHeadlessHost::Get().PumpMessages();
        LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptScreen.x, ptScreen.y);
        CHeadlessHost::Get().PumpMessages();
    }
};

constexpr UINT_PTR kDragScrollTimer = 77;

TEST_F(QLViewInputTest, ClicksReachTheMotionPathsFirstAndTheToolInPagePixels)
{
    const POINT ptOrigin = m_pView->GetPageOrigin();
    const POINT ptClick = {120, 90};
    const int x = ptClick.x - ptOrigin.x;
    const int y = ptClick.y - ptOrigin.y;
    m_pView->StartDragScrollTimer(kDragScrollTimer, 50);
    ASSERT_EQ(m_pView->GetDragScrollTimer(), kDragScrollTimer);
    Click(ptClick);
    ASSERT_EQ(Paths().arrDowns.size(), 1u);
    EXPECT_EQ(Paths().arrDowns[0].x, x);
    EXPECT_EQ(Paths().arrDowns[0].y, y);
    EXPECT_EQ(m_tool.arrEvents,
              std::vector<std::string>({"down " + std::to_string(x) + "," + std::to_string(y), "up"}));
    EXPECT_EQ(m_pView->GetDragScrollTimer(), static_cast<UINT_PTR>(-1));
    EXPECT_EQ(m_pView->GetLastButtonDownPoint().x, ptClick.x);
    EXPECT_EQ(m_pView->GetLastButtonDownPoint().y, ptClick.y);
}

TEST_F(QLViewInputTest, AClickTheMotionPathsTakeNeverReachesTheToolAndKeepsTheDragScrollTimer)
{
    Paths().bAccept = TRUE;
    m_pView->StartDragScrollTimer(kDragScrollTimer, 50);
    Click(POINT{120, 90});
    EXPECT_EQ(Paths().arrDowns.size(), 1u);
    EXPECT_EQ(Paths().nUps, 1);
    EXPECT_TRUE(m_tool.arrEvents.empty());
    EXPECT_EQ(m_pView->GetDragScrollTimer(), kDragScrollTimer);
}

TEST_F(QLViewInputTest, TheToolThatLeavesIsDeactivatedAndTheNewOneActivatedWithItsArgument)
{
    qlview_test::CRecordingTool other;
    EXPECT_EQ(m_pView->SetCurrentTool(&m_tool, 5), 0);   // already current: nothing
    EXPECT_EQ(m_tool.arrActivations, std::vector<int>({1}));
    EXPECT_EQ(m_pView->SetCurrentTool(&other, 5), 1);
    EXPECT_EQ(m_tool.arrActivations, std::vector<int>({1, 0}));
    EXPECT_EQ(other.arrActivations, std::vector<int>({6}));
    EXPECT_EQ(m_pView->GetCurrentTool(), &other);
    m_pView->SetCurrentTool(&m_tool, 0);
}

TEST_F(QLViewInputTest, ThePageRecordMessageAnswersOnlyForPagesOfTheContainer)
{
    CRichTextObj* pSlides = Slides();
    ASSERT_EQ(m_pView->GetPageContainer(), pSlides);
    pSlides->InsertEmptyPage(-1);
    ASSERT_EQ(pSlides->GetPageCount(), 1);
    CPageInfo* pPage = reinterpret_cast<CPageInfo*>(1);
    EXPECT_EQ(m_pView->SendMessage(kMsgGetPageObject, 0, reinterpret_cast<LPARAM>(&pPage)), 0);
    EXPECT_EQ(pPage, pSlides->GetPage(0));
    for (WPARAM nIndex : {static_cast<WPARAM>(pSlides->GetPageCount()), static_cast<WPARAM>(-1)}) {
        pPage = reinterpret_cast<CPageInfo*>(1);
        m_pView->SendMessage(kMsgGetPageObject, nIndex, reinterpret_cast<LPARAM>(&pPage));
        EXPECT_EQ(pPage, nullptr);
    }
    EXPECT_EQ(m_pView->SendMessage(kMsgViewAccepted310), 0);
    EXPECT_EQ(m_pView->SendMessage(kMsgViewAccepted504), 0);
}

} // namespace
