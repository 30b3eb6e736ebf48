// The file properties export as a host engine calls it: the sheet over the engine's record,
// under the library's caption and texts, writing the file's attributes only after OK.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/FilePropertiesRecord.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/NoteFieldFakeEngine.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/WinUser.h"

namespace file_properties_export_test {

constexpr int kReadOnlyBox = 1506;
constexpr int kSizeText = 1498;

class FilePropertiesExportTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        m_strPath = std::string(pszRoot != nullptr && *pszRoot != 0 ? pszRoot : "/tmp") + "/orvane-properties.lmd";
        // The temporary stream closes at the end of this statement, so the 1500 bytes are on disk
        // before the sheet reads the size it shows as "1500 字节".
        std::ofstream(m_strPath, std::ios::binary) << std::string(1500, 'x');
        ::chmod(m_strPath.c_str(), 0644);
        m_pRecord = std::make_unique<FILE_PROPERTIES>();
        const CString strPath = Utf8ToUtf16(m_strPath);
        // GetLength leaves out the terminator, so the path ends where it should because the rest
        // of szPath is still zero.
        std::copy_n(strPath.GetString(), strPath.GetLength(), m_pRecord->szPath);
    }
    void TearDown() override
    {
        std::filesystem::remove(m_strPath);
        OrvaneHeadlessTest::TearDown();
    }
    // Runs the sheet modally and returns once it has closed: 1 after OK, 0 after Cancel. Whatever
    // the user is to do must therefore be queued before the call.
    int Show() const
    {
        return Export<int (*)(void*, FILE_PROPERTIES*)>("KRVDLGGetFilePropertiesDlg")(note_field_fake::DocumentHandle(),
                                                                                     m_pRecord.get());
    }
    mode_t Mode() const
    {
        // Zeroed, so a failed stat yields mode 0 besides the failed expectation. ASSERT_EQ cannot
        // be used here, because it returns void.
        struct stat st {};
        EXPECT_EQ(::stat(m_strPath.c_str(), &st), 0);
        return st.st_mode & 0777;
    }
    static HWND Item(int nID) { return attrib_sheet_script::FindControlAnyState(::GetActiveWindow(), nID); }

    std::string m_strPath;
    std::unique_ptr<FILE_PROPERTIES> m_pRecord;
};

TEST_F(FilePropertiesExportTest, TickingReadOnlyAndOkClearsTheWriteBitsAndCancelLeavesTheMode)
{
    CString strCaption, strSize;
    // The controls exist only while the sheet is open, so the clicks are queued from inside a
    // running step. Cancel is queued behind the click, so that the box is already ticked when the
    // sheet is dismissed.
    Host().QueueStep([&] {
        WCHAR sz[40] = {};
        ::GetWindowTextW(::GetActiveWindow(), sz, 40);
        strCaption = sz;
        strSize = attrib_sheet_script::ControlText(Item(kSizeText));
        Host().QueueClickCenter(Item(kReadOnlyBox));
        Host().QueueStep([] { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    });
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(strCaption, CString(u"文件属性"));
    EXPECT_EQ(strSize, CString(u"1500 字节"));
    EXPECT_EQ(Mode(), 0644u);

    Host().QueueStep([] {
        Host().QueueClickCenter(Item(kReadOnlyBox));
        Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_NE(m_pRecord->dwAttributes & FILE_ATTRIBUTE_READONLY, 0u);
    // 0222 covers the write bits of owner, group and others. The file's 0644 gives 0200 under this
    // mask before the sheet and has to give 0 after it.
    EXPECT_EQ(Mode() & 0222, 0u);
}

TEST_F(FilePropertiesExportTest, AttributesThatCannotBeSetAreReported)
{
    // Another user's file that all may read: its mode is not ours to change. The super-user
    // may change any mode, so there nothing fails (and the system's file must stay as it is).
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user may change every file's mode";
    const CString strPath(u"/etc/hostname");
    // SetUp's path is longer than the 13 characters of this one; without the clearing, its tail
    // would stay behind the new name.
    std::fill(std::begin(m_pRecord->szPath), std::end(m_pRecord->szPath), 0);
    std::copy_n(strPath.GetString(), strPath.GetLength(), m_pRecord->szPath);
    Host().QueueStep([] {
        Host().QueueClickCenter(Item(kReadOnlyBox));
        Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_NE(m_pRecord->dwAttributes & FILE_ATTRIBUTE_READONLY, 0u);
    // The refused change alters neither the result 1 nor the bit kept in the record, so the
    // message box is what tells the user.
    EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
}

} // namespace file_properties_export_test
