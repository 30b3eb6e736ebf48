/*
 * Checks that messages posted by worker threads reach the UI thread's queue: they wake a blocked
 * wait, keep each worker's order, are dropped with their window and are refused for a thread other
 * than the UI thread. The tests post from a std::thread and read the queue on their own thread. A
 * worker that posts while the UI thread may already be waiting is announced as a post source
 * first, because a wait with no source and no input left gives up. The last test feeds mouse input
 * through a host of its own instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/base/System.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class MessageQueuePostTest : public UiTest {};

constexpr UINT kWorkerMessage = WM_APP + 7;

// The delay gives the UI thread time to block in its wait before the post comes. Should the post
// come earlier, the wait finds the message already queued and the test still holds.
void PostLater(HWND hWnd, UINT nMsg, WPARAM wParam)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessageW(hWnd, nMsg, wParam, 0);
}

TEST_F(MessageQueuePostTest, APostFromAWorkerWakesGetMessageBlockedWaiting)
{
    HWND h = MakeTestWindow();
    Pump();
    // Opened before the thread starts. If the worker opened it, the UI thread could reach the wait
    // first, see no source and return as if input had ended.
    LumoraBeginPostSource();
    std::thread worker([h] {
        PostLater(h, kWorkerMessage, 42);
        // Ends the source only after the post, so there is no moment with neither a source nor a
        // queued message.
        LumoraEndPostSource();
    });
    MSG msg{};
    // Both filter bounds are the worker's message, so nothing else the window has queued can end
    // the wait.
    const BOOL bGot = GetMessageW(&msg, nullptr, kWorkerMessage, kWorkerMessage);
    worker.join();
    ASSERT_TRUE(bGot);
    EXPECT_EQ(msg.hwnd, h);
    EXPECT_EQ(msg.message, kWorkerMessage);
    EXPECT_EQ(msg.wParam, 42u);
    EXPECT_FALSE(LumoraIsInputExhausted());
}

TEST_F(MessageQueuePostTest, APostFromAWorkerWakesWaitMessage)
{
    HWND h = MakeTestWindow();
    Pump();
    // On the heap so that the worker ends the source by deleting it after its post, instead of the
    // source ending with this function's scope.
    lumora::ui::CPostSourceScope* pSource = new lumora::ui::CPostSourceScope;
    std::thread worker([h, pSource] {
        PostLater(h, kWorkerMessage, 1);
        delete pSource;
    });
    // WaitMessage leaves the message in the queue, which is why the peek below must still find it.
    EXPECT_TRUE(WaitMessage());
    worker.join();
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, h, kWorkerMessage, kWorkerMessage, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
}

TEST_F(MessageQueuePostTest, ASourceThatEndsWithoutPostingLetsTheLoopEnd)
{
    LumoraBeginPostSource();
    std::thread worker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        LumoraEndPostSource();
    });
    MSG msg{};
    // FALSE comes back here although no quit was posted. LumoraIsInputExhausted tells this end of
    // the loop from a real quit.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, kWorkerMessage, kWorkerMessage));
    worker.join();
    EXPECT_TRUE(LumoraIsInputExhausted());
}

TEST_F(MessageQueuePostTest, PostsOfSeveralWorkersAllArriveInEachWorkersOrder)
{
    HWND h = MakeTestWindow();
    Pump();
    constexpr int kWorkers = 4;
    constexpr int kPostsEach = 500;
    std::vector<std::thread> arrWorkers;
    // wParam carries the worker's index and lParam its running number, so each message says whose
    // it is and which place it should have. The index is captured by value because the loop goes
    // on changing it.
    for (int w = 0; w < kWorkers; ++w)
        arrWorkers.emplace_back([h, w] {
            for (int i = 0; i < kPostsEach; ++i)
                PostMessageW(h, kWorkerMessage, static_cast<WPARAM>(w), i);
        });
    for (auto& t : arrWorkers)
        t.join();
    // Holds the last number seen from each worker. Starting at -1 makes 0 the first number
    // expected.
    std::vector<LPARAM> arrLast(kWorkers, -1);
    int nCount = 0;
    MSG msg{};
    while (PeekMessageW(&msg, h, kWorkerMessage, kWorkerMessage, PM_REMOVE)) {
        // Must stop the test on failure, because wParam is used as an index right below.
        ASSERT_LT(msg.wParam, static_cast<WPARAM>(kWorkers));
        // Order is checked within each worker only; messages of different workers may interleave
        // in any way. A lost or repeated post breaks the step of one.
        EXPECT_EQ(msg.lParam, arrLast[msg.wParam] + 1);
        arrLast[msg.wParam] = msg.lParam;
        ++nCount;
    }
    EXPECT_EQ(nCount, kWorkers * kPostsEach);
}

TEST_F(MessageQueuePostTest, APostForAWindowDestroyedBeforeItIsTakenIsDropped)
{
    HWND hGone = MakeTestWindow();
    HWND hKept = MakeTestWindow();
    std::thread worker([&] {
        PostMessageW(hGone, kWorkerMessage, 1, 0);
        PostMessageW(hKept, kWorkerMessage, 2, 0);
    });
    worker.join();
    // Both posts are already queued at this point, since the worker has been joined. The peeks
    // below name no window, so a leftover message for the destroyed one would show up.
    DestroyWindow(hGone);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, kWorkerMessage, kWorkerMessage, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, hKept);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, kWorkerMessage, kWorkerMessage, PM_REMOVE));
}

TEST_F(MessageQueuePostTest, AThreadMessageFromAWorkerReachesTheUiThreadAndOthersAreRefused)
{
    // Both results start as the opposite of what is expected, so a value the worker failed to set
    // cannot pass.
    BOOL bToUi = FALSE;
    BOOL bToWorker = TRUE;
    std::thread worker([&] {
        bToUi = PostThreadMessageW(LumoraGetUiThreadId(), kWorkerMessage, 5, 0);
        bToWorker = PostThreadMessageW(GetCurrentThreadId(), kWorkerMessage, 6, 0);
    });
    worker.join();
    EXPECT_TRUE(bToUi);
    EXPECT_FALSE(bToWorker);
    MSG msg{};
    // A window filter of -1 takes only messages posted to the thread itself, which carry no window
    // handle.
    ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), kWorkerMessage, kWorkerMessage, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(GetQueueStatus(QS_POSTMESSAGE) & QS_POSTMESSAGE, 0u);
}

// A host that hands over one piece of input at each poll: a press, then two moves, as a busy
// machine's display delivers them while the program is still at the press.
class StepInputHost : public IUiHost {
public:
    BOOL WaitForInput() override { return CHeadlessHost::Get().WaitForInput(); }
    // Step 0 presses at 150,150, steps 1 and 2 move to x = 190 and x = 230, and later polls add
    // nothing.
    void PollInput() override
    {
        if (nStep == 0)
            LumoraInjectMouseButton(VK_LBUTTON, TRUE, 150, 150);
        else if (nStep <= 2)
            LumoraInjectMouseMove(150 + 40 * nStep, 150);
        ++nStep;
    }
    UINT ChoosePopupMenuItem(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner) override
    {
        return CHeadlessHost::Get().ChoosePopupMenuItem(hMenu, nFlags, x, y, hWndOwner);
    }
    CommonDialogAnswer AnswerCommonDialog(const CommonDialogRequest& request) override
    {
        return CHeadlessHost::Get().AnswerCommonDialog(request);
    }
    int nStep = 0;
};

// The window a press goes to reads the pointer where the button went down: the moves the host
// holds after it wait until the press is taken from the queue, and then come in.
TEST_F(MessageQueuePostTest, APressIsTakenWithThePointerWhereItWentDownAndTheMovesFollow)
{
    HWND h = MakeTestWindow();
    Pump();
    StepInputHost host;
    LumoraSetUiHost(&host);
    MSG msg{};
    // A negative x means that the press has not been seen yet. It ends the first loop as soon as
    // the press is taken, and the limit of 20 keeps a failure from looping forever.
    POINT ptAtPress{-1, -1};
    for (int i = 0; i < 20 && ptAtPress.x < 0; ++i) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_LBUTTONDOWN)
            ::GetCursorPos(&ptAtPress);
    }
    // Polls on so that both moves held back behind the press can come in.
    for (int i = 0; i < 20; ++i)
        (void)PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    POINT ptAfter{};
    ::GetCursorPos(&ptAfter);
    // The host lives on the stack, so it has to be withdrawn before the function ends. The release
    // injected next keeps the button from staying down for later tests.
    LumoraSetUiHost(nullptr);
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptAfter.x, ptAfter.y);
    Pump();
    EXPECT_EQ(ptAtPress.x, 150) << "the pointer ran ahead of the press";
    EXPECT_EQ(ptAtPress.y, 150);
    EXPECT_EQ(ptAfter.x, 230) << "the moves after the press came in";
    DestroyWindow(h);
}

} // namespace
