/*
 * Starts a first instance and, from a forked child, a second one, to prove that a forwarding start
 * leaves the recovery copies alone and only the first instance's end clears them. The fixture puts
 * one copy and its recovery record in a scratch folder. ForwardSecondStart returns true when the
 * caller should go on as the first instance, and false once the command has been handed over. Each
 * instance then calls EndInstance with the shared auto-save object.
 */
#include "app/InstanceStart.h"

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AutoSave.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/Path.h"

namespace instance_start_test {

namespace fs = std::filesystem;

class InstanceStartTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        m_folder = apptest::MakeScratchFolder("instance-start");
        ::setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
        m_autoSave.GetRecoveryList().SetPath(lumora::PathFromNative((m_folder / "AutoSave.asn").string()));
        m_strCopy = lumora::PathFromNative((m_folder / "~qx0001.lmd").string());
        std::ofstream(m_folder / "~qx0001.lmd") << "copy";
        ASSERT_TRUE(m_autoSave.GetRecoveryList().AddRecoveryRecord(u"/docs/A.lmd", m_strCopy));
    }
    void TearDown() override
    {
        ::unsetenv("XDG_RUNTIME_DIR");
        apptest::AppTest::TearDown();
    }
    fs::path m_folder;
    CAutoSave m_autoSave;
    CString m_strCopy;
};

TEST_F(InstanceStartTest, AForwardingStartLeavesTheCopiesToTheFirstInstance)
{
    lumora::CSingleInstance first;
    ASSERT_TRUE(ForwardSecondStart(first, StartCommand::FileOpen, u"/docs/B.lmd"));
    ASSERT_EQ(first.GetRole(), lumora::InstanceRole::First);

    // The child reports only through its exit status: 1 for wrongly going on, 2 for a wrong result
    // or counter, 0 for success. _exit keeps it out of the parent's fixture teardown. The parent
    // blocks in waitpid meanwhile, so the hand-over must succeed without this thread's help.
    const pid_t pid = ::fork();
    if (pid == 0) {
        lumora::CSingleInstance second;
        lumora::HandOverResult result = lumora::HandOverResult::Failed;
        if (ForwardSecondStart(second, StartCommand::FileOpen, u"/docs/B.lmd", &result))
            ::_exit(1);
        const bool bRaised = second.GetStartCounter() == 2;
        EndInstance(second, m_autoSave);
        ::_exit(result == lumora::HandOverResult::Accepted && bRaised && second.GetStartCounter() == 1 ? 0 : 2);
    }
    int nStatus = 0;
    ::waitpid(pid, &nStatus, 0);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
    EXPECT_TRUE(fs::exists(m_folder / "~qx0001.lmd"));
    EXPECT_EQ(m_autoSave.GetRecoveryList().Read().size(), 1u);

    EndInstance(first, m_autoSave);
    EXPECT_FALSE(fs::exists(m_folder / "~qx0001.lmd"));
    EXPECT_TRUE(m_autoSave.GetRecoveryList().Read().empty());
}

} // namespace instance_start_test
