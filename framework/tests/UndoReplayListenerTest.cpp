/*
 * Checks that replay listeners are told in the order they were added, and that later additions and
 * removals show in the next notification.
 */
#include "framework/UndoReplayListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace undo_replay_listener_test {

// Logs its name when told and can add another listener from within the call.
struct CRecordingListener : CUndoReplayListener {
    CRecordingListener(std::vector<int>* pLog, int nName) : m_pLog(pLog), m_nName(nName) {}
    void OnBeforeReplay() override
    {
        m_pLog->push_back(m_nName);
        if (m_pLater != nullptr)
            AddUndoReplayListener(m_pLater);
    }

    std::vector<int>* m_pLog;
    int m_nName;
    CUndoReplayListener* m_pLater = nullptr;
};

} // namespace undo_replay_listener_test

TEST(UndoReplayListener, EachListenerIsToldOnceInItsOrderUntilItIsRemoved)
{
    using undo_replay_listener_test::CRecordingListener;
    std::vector<int> log;
    CRecordingListener first(&log, 1);
    CRecordingListener second(&log, 2);
    CRecordingListener third(&log, 3);
    // A listener added while the listeners are told hears the next replay, not this one.
    second.m_pLater = &third;
    AddUndoReplayListener(&first);
    AddUndoReplayListener(&second);
    // Neither the repeated listener nor the null one may add a call, so the log is 1, 2.
    AddUndoReplayListener(&first);
    AddUndoReplayListener(nullptr);

    NotifyUndoReplayListeners();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    log.clear();
    RemoveUndoReplayListener(&first);
    NotifyUndoReplayListeners();
    EXPECT_EQ(log, (std::vector<int>{2, 3}));

    // The listeners are locals, so they must be unregistered before the test returns.
    RemoveUndoReplayListener(&second);
    RemoveUndoReplayListener(&third);
    log.clear();
    NotifyUndoReplayListeners();
    EXPECT_TRUE(log.empty());
}
