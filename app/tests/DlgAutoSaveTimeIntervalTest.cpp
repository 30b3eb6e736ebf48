#include "app/DlgAutoSaveTimeInterval.h"

#include <filesystem>

#include "app/AutoSave.h"
#include "app/RecoverySite.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/Registry.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace auto_save_dlg_test {

namespace fs = std::filesystem;
using apptest::Host;

// The least a document needs for auto-save: it is never modified or recovered, and it keeps the
// copy path that auto-save sets and later empties.
class CPlainDocument : public CRecoveryDocument {
public:
    explicit CPlainDocument(CString strPath) : m_strPath(std::move(strPath)) {}
    CString GetPathName() const override { return m_strPath; }
    CString GetTitle() const override { return PathFindFileNameW(m_strPath); }
    BOOL IsModified() override { return FALSE; }
    void SetModifiedFlag(BOOL) override {}
    BOOL IsRecovered() const override { return FALSE; }
    void SetRecovered(BOOL, LPCWSTR) override {}
    CString GetPreviousPathName() const override { return CString(); }
    CString GetRecoveryCopyPath() const override { return m_strCopy; }
    void SetRecoveryCopyPath(LPCWSTR psz) override { m_strCopy = psz; }
    void SetRecoveredPathName(LPCWSTR) override {}
    // Writes nothing, yet switching auto-save on must still leave a copy file on disk for the
    // document.
    void WriteDocumentImage(CMemFile&, BOOL) override {}
    CString m_strPath;
    CString m_strCopy;
};

// Records the timer calls in one list, 0 for a stop and the milliseconds for a start, so their
// order can be checked too. The document pointers are borrowed from the test.
class CFakeFrame : public CAutoSaveFrameSite {
public:
    void StopAutoSaveTimer() override { m_arrCalls.push_back(0); }
    void StartAutoSaveTimer(UINT nMilliseconds) override { m_arrCalls.push_back(nMilliseconds); }
    std::vector<CRecoveryDocument*> GetOpenDocuments() override { return m_arrDocuments; }
    std::vector<UINT> m_arrCalls; // 0 for a stop
    std::vector<CRecoveryDocument*> m_arrDocuments;
};

class DlgAutoSaveTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        m_folder = apptest::MakeScratchFolder("auto-save-dialog");
        ::setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
        // The store is reset after the configuration folder was changed and before the profile is
        // set up, so that the profile works from the scratch folder.
        ResetRegistryStore();
        apptest::SetUpLumoraProfile(m_profile);
        m_autoSave.GetRecoveryList().SetPath(Wide(m_folder / "AutoSave.asn"));
    }
    void TearDown() override
    {
        ResetRegistryStore();
        apptest::AppTest::TearDown();
    }
    static CString Wide(const fs::path& path) { return lumora::PathFromNative(path.string()); }
    fs::path m_folder;
    CWinAppProfile m_profile;
    CAutoSave m_autoSave;
    CFakeFrame m_frame;
};

TEST_F(DlgAutoSaveTest, TheEditFollowsTheCheckBoxAndOkChecksTheRange)
{
    m_autoSave.SetInterval(15 * 60000);
    bool bDisabledAtFirst = false;
    bool bEnabledAfterClick = false;
    HWND hDlg = nullptr;
    // The steps are queued before the command runs, because that call returns only when the dialog
    // has closed. They are carried out while the dialog is open.
    Host().QueueStep([&] {
        hDlg = GetActiveWindow();
        bDisabledAtFirst = !IsWindowEnabled(GetDlgItem(hDlg, kIdcAutoSaveMinutes));
        // The click is only queued here and takes effect after this step, which is why the next
        // step reads the enabled state.
        Host().QueueClickCenter(GetDlgItem(hDlg, kIdcAutoSaveEnabled));
    });
    Host().QueueStep([&] {
        bEnabledAfterClick = IsWindowEnabled(GetDlgItem(hDlg, kIdcAutoSaveMinutes)) != FALSE;
        // 0 minutes is out of range: OK shows a message box and leaves the dialog open, so the
        // next step can enter 30 in the same dialog.
        SetDlgItemTextW(hDlg, kIdcAutoSaveMinutes, u"0");
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    Host().QueueStep([&] {
        SetDlgItemTextW(hDlg, kIdcAutoSaveMinutes, u"30");
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    RunAutoSaveIntervalCommand(m_autoSave, m_frame, m_profile, nullptr);
    EXPECT_TRUE(bDisabledAtFirst);
    EXPECT_TRUE(bEnabledAfterClick);
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u); // the range check of the 0
    EXPECT_TRUE(m_autoSave.IsEnabled());
    EXPECT_EQ(m_autoSave.GetInterval(), 30 * 60000);
    // The timer is stopped before it is started again, with 30 minutes given as 1800000
    // milliseconds.
    EXPECT_EQ(m_frame.m_arrCalls, (std::vector<UINT>{0, 30 * 60000}));
    EXPECT_EQ(m_profile.GetProfileInt(u"Settings", u"AutoSaveTimeInterval", 0), 30u);
    EXPECT_EQ(m_profile.GetProfileInt(u"Settings", u"EnableAutoSaveFile", 0), 1u);
}

TEST_F(DlgAutoSaveTest, SwitchingOnGivesEveryOpenDocumentACopyAndOffDeletesThemAll)
{
    CPlainDocument first(Wide(m_folder / "One.lmd"));
    CPlainDocument second(Wide(m_folder / "Two.lmd"));
    m_frame.m_arrDocuments = {&first, &second};
    ApplyAutoSaveChoice(m_autoSave, m_frame, m_profile, TRUE, 5);
    ASSERT_TRUE(IsRecoveryCopyPath(first.m_strCopy));
    ASSERT_TRUE(IsRecoveryCopyPath(second.m_strCopy));
    EXPECT_TRUE(fs::exists(lumora::NativePath(first.m_strCopy)));
    const auto arr = m_autoSave.GetRecoveryList().Read();
    // The list has one entry for each open document, in the frame's order, so the second entry is
    // Two.lmd.
    ASSERT_EQ(arr.size(), 2u);
    EXPECT_EQ(arr[1].strDocumentPath, Wide(m_folder / "Two.lmd"));
    EXPECT_EQ(arr[1].wFlag, 1);

    // The path is copied because switching off empties the document's own one, and the test still
    // has to look for the deleted file.
    const CString strFirstCopy = first.m_strCopy;
    ApplyAutoSaveChoice(m_autoSave, m_frame, m_profile, FALSE, 5);
    EXPECT_FALSE(m_autoSave.IsEnabled());
    EXPECT_FALSE(fs::exists(lumora::NativePath(strFirstCopy)));
    EXPECT_TRUE(first.m_strCopy.IsEmpty());
    EXPECT_TRUE(m_autoSave.GetRecoveryList().Read().empty());
    EXPECT_EQ(m_profile.GetProfileInt(u"Settings", u"EnableAutoSaveFile", 1), 0u);
    // Switching on gives a stop and a start of 300000 milliseconds; switching off adds just a
    // stop.
    EXPECT_EQ(m_frame.m_arrCalls, (std::vector<UINT>{0, 5 * 60000, 0}));
}

} // namespace auto_save_dlg_test
