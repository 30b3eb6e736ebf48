/*
 * Drives the view with injected mouse input, sent messages and direct calls, then checks who
 * received what: the motion paths, the current tool, an OLE site, the selected object or the
 * tracking tip. The motion paths come out of a factory, so tests reach them through one static
 * record instead of a pointer. The factory is installed before the base SetUp and removed after
 * the base TearDown, so that a view made in between gets the recorder. Objects a test puts on the
 * stack must be unhooked from the view before the test ends.
 */
#include <gtest/gtest.h>

#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "slides/PageInfo.h"
#include "view/QLViewSites.h"
#include "view/tests/QLViewFixture.h"

namespace {

// Motion paths that take every left click and remember where it was.
struct PathRecord {
    // The answer both handlers give: FALSE lets the click go on to the tool, TRUE ends it at the
    // motion paths.
    BOOL bAccept = FALSE;
    std::vector<POINT> arrDowns;
    int nUps = 0;
};
PathRecord& Paths()
{
    // One record serves the whole process, so its contents outlive a single test.
    static PathRecord record;
    return record;
}

class CRecordingPaths : public CViewMotionPaths {
public:
    BOOL OnLButtonDown(UINT, int x, int y) override
    {
        // Stored before the answer is given, so refused clicks are counted too.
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
        // Starts from a fresh record; otherwise a TRUE bAccept left by one test would swallow the
        // clicks of the next.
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
        // ClientToScreen overwrites its argument, and the injected events take screen coordinates.
        POINT ptScreen = ptClient;
        ::ClientToScreen(m_pView->m_hWnd, &ptScreen);
        LumoraInjectMouseMove(ptScreen.x, ptScreen.y);
        LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptScreen.x, ptScreen.y);
        // Pumping here lets the view finish the press before the release is injected.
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
    // The receivers count from the page origin: with an origin of (20, 10), a click at (120, 90)
    // is expected as (100, 80).
    const int x = ptClick.x - ptOrigin.x;
    const int y = ptClick.y - ptOrigin.y;
    // The timer runs beforehand so that its end can be traced to the click.
    m_pView->StartDragScrollTimer(kDragScrollTimer, 50);
    ASSERT_EQ(m_pView->GetDragScrollTimer(), kDragScrollTimer);
    Click(ptClick);
    ASSERT_EQ(Paths().arrDowns.size(), 1u);
    EXPECT_EQ(Paths().arrDowns[0].x, x);
    EXPECT_EQ(Paths().arrDowns[0].y, y);
    EXPECT_EQ(m_tool.arrEvents,
              std::vector<std::string>({"down " + std::to_string(x) + "," + std::to_string(y), "up"}));
    // After a click that reaches the tool the id reads as all ones, which marks that no timer is
    // running.
    EXPECT_EQ(m_pView->GetDragScrollTimer(), static_cast<UINT_PTR>(-1));
    // Unlike the positions given to the tool, this point stays in client pixels, with no origin
    // subtracted.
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
    // The previous test's timer ended with its click; here the press stops at the motion paths, so
    // the id survives.
    EXPECT_EQ(m_pView->GetDragScrollTimer(), kDragScrollTimer);
}

TEST_F(QLViewInputTest, TheToolThatLeavesIsDeactivatedAndTheNewOneActivatedWithItsArgument)
{
    qlview_test::CRecordingTool other;
    EXPECT_EQ(m_pView->SetCurrentTool(&m_tool, 5), 0);   // already current: nothing
    EXPECT_EQ(m_tool.arrActivations, std::vector<int>({1}));
    EXPECT_EQ(m_pView->SetCurrentTool(&other, 5), 1);
    EXPECT_EQ(m_tool.arrActivations, std::vector<int>({1, 0}));
    // The 6 is the argument 5 plus one, which keeps an activation with argument 0, seen as 1,
    // apart from a deactivation, seen as 0.
    EXPECT_EQ(other.arrActivations, std::vector<int>({6}));
    EXPECT_EQ(m_pView->GetCurrentTool(), &other);
    // The view must let go of the local tool before it is destroyed.
    m_pView->SetCurrentTool(&m_tool, 0);
}

TEST_F(QLViewInputTest, ThePageRecordMessageAnswersOnlyForPagesOfTheContainer)
{
    CRichTextObj* pSlides = Slides();
    ASSERT_EQ(m_pView->GetPageContainer(), pSlides);
    pSlides->InsertEmptyPage(-1);
    ASSERT_EQ(pSlides->GetPageCount(), 1);
    // A non-null dummy shows that the handler really wrote the pointer; the answer comes back
    // through lParam, as the return value is 0 even on success.
    CPageInfo* pPage = reinterpret_cast<CPageInfo*>(1);
    EXPECT_EQ(m_pView->SendMessage(kMsgGetPageObject, 0, reinterpret_cast<LPARAM>(&pPage)), 0);
    EXPECT_EQ(pPage, pSlides->GetPage(0));
    // With one page the indexes are 1, just past the end, and -1, which becomes the largest
    // WPARAM; both must overwrite the dummy with null.
    for (WPARAM nIndex : {static_cast<WPARAM>(pSlides->GetPageCount()), static_cast<WPARAM>(-1)}) {
        pPage = reinterpret_cast<CPageInfo*>(1);
        m_pView->SendMessage(kMsgGetPageObject, nIndex, reinterpret_cast<LPARAM>(&pPage));
        EXPECT_EQ(pPage, nullptr);
    }
    EXPECT_EQ(m_pView->SendMessage(kMsgViewAccepted310), 0);
    EXPECT_EQ(m_pView->SendMessage(kMsgViewAccepted504), 0);
}

} // namespace

namespace {

// An object that keeps the messages it is sent, optionally posing as an OLE item wrapper.
class CMessageProbe : public CDrawableObj {
public:
    // A type id of 0 keeps the one of the base class.
    explicit CMessageProbe(WORD wTypeId = 0) : m_wTypeId(wTypeId) {}
    WORD GetTypeId() const override { return m_wTypeId != 0 ? m_wTypeId : CDrawableObj::GetTypeId(); }
    BOOL PreFilterMessage(OBJECTMSG*) override { return FALSE; }
    LONG OnObjectMessage(UINT nMessage, WPARAM, LPARAM) override
    {
        arrMessages.push_back(nMessage);
        return 0;
    }
    std::vector<UINT> arrMessages;

private:
    WORD m_wTypeId;
};

class COpenOleItems : public COleItemSite {
public:
    // Says yes for any object, so whichever item is selected counts as open.
    BOOL IsOpenInPlace(CDrawableObj*) override { return TRUE; }
    void CloseInPlaceItem(CDocument*) override { ++nClosed; }
    int nClosed = 0;
};

TEST_F(QLViewInputTest, AClickOutsideAnOpenOleItemClosesItAndDoesNothingElse)
{
    CMessageProbe item(kTypeIdOleItem);
    // The bounds end at 100, which puts the click at (300, 300) well outside.
    item.SetBounds(0, 0, 100, 100);
    COpenOleItems site;
    SetOleItemSite(&site);
    m_pView->GetSelectTool()->Select(&item);
    Click(POINT{300, 300});
    EXPECT_EQ(site.nClosed, 1);
    // The press is used up before the motion paths are asked.
    EXPECT_TRUE(Paths().arrDowns.empty());
    // Only the press is swallowed; its release still arrives at the tool.
    EXPECT_EQ(m_tool.arrEvents, std::vector<std::string>({"up"}));
    m_pView->GetSelectTool()->DeselectAll();
    SetOleItemSite(nullptr);
}

TEST_F(QLViewInputTest, TheArmedFormatPainterAppliesFontsThenParagraphToTheOneSelectedObject)
{
    CMessageProbe target;
    m_pView->GetSelectTool()->Select(&target);
    // Drops whatever selecting the object may have sent, leaving only the painter's messages to
    // compare.
    target.arrMessages.clear();
    m_pView->GetFormatPainter().bArmed = 1;
    Click(POINT{120, 90});
    // The vectors are compared in order, so swapping the two messages fails the test.
    EXPECT_EQ(target.arrMessages, std::vector<UINT>({2063, 2062}));
    EXPECT_EQ(m_pView->GetFormatPainter().bArmed, 0);
    EXPECT_TRUE(m_pDoc->IsModified());
    // With two objects selected nothing is painted, and the painter is disarmed all the same.
    CMessageProbe other;
    // Selecting adds to the selection, so the first object stays selected as well.
    m_pView->GetSelectTool()->Select(&other);
    target.arrMessages.clear();
    m_pView->GetFormatPainter().bArmed = 1;
    Click(POINT{120, 90});
    EXPECT_TRUE(target.arrMessages.empty());
    EXPECT_EQ(m_pView->GetFormatPainter().bArmed, 0);
    m_pView->GetSelectTool()->DeselectAll();
}

TEST_F(QLViewInputTest, TheTrackingTipFollowsThePointerOnlyWhileActive)
{
    const TRACKINGTIP& tip = m_pView->GetTrackingTip();
    ASSERT_NE(tip.hWnd, nullptr);
    EXPECT_EQ(tip.info.uFlags, 161u);
    m_pView->ShowTrackingTip(POINT{50, 40}, u"12 x 34");
    // Before activation a request to show the tip has no effect.
    EXPECT_FALSE(::IsWindowVisible(tip.hWnd));
    m_pView->ActivateTrackingTip(TRUE);
    m_pView->ShowTrackingTip(POINT{50, 40}, u"12 x 34");
    EXPECT_TRUE(::IsWindowVisible(tip.hWnd));
    POINT ptScreen = {50, 40};
    ::ClientToScreen(m_pView->m_hWnd, &ptScreen);
    CRect rcTip;
    ::GetWindowRect(tip.hWnd, &rcTip);
    // The tip sits 16 pixels right of and 8 below the given client point, measured on the screen.
    EXPECT_EQ(rcTip.left, ptScreen.x + 16);
    EXPECT_EQ(rcTip.top, ptScreen.y + 8);
    m_pView->ShowTrackingTip(POINT{60, 40}, nullptr);
    ::GetWindowRect(tip.hWnd, &rcTip);
    // Null text still moves the tip: x went from 50 to 60, so the offset from the old point is 10
    // + 16 = 26.
    EXPECT_EQ(rcTip.left, ptScreen.x + 26);
    m_pView->ActivateTrackingTip(FALSE);
    EXPECT_FALSE(::IsWindowVisible(tip.hWnd));
}

} // namespace
