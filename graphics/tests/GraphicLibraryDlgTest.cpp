#include "graphics/DlgLibrary.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/TreeCtrlLib.h"
#include "app/tests/AppTestSupport.h"
#include "graphics/GraphicLibraryFolder.h"
#include "graphics/LibraryItemInfo.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/base/Registry.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/ui/WinApp.h"

namespace library_dlg_test {

using pagetest::Host;

// An item whose block holds the description; no data.
std::vector<BYTE> Item(const std::u16string& strText)
{
    constexpr size_t kTagAt = 8 + kLibraryItemGapSize;
    std::vector<BYTE> bytes(kTagAt + 4 + kLibraryItemInfoSize + kLibraryItemGapSize + 4 + kLibraryItemGapSize, 0);
    std::memcpy(bytes.data() + kTagAt, kLibraryItemTag, 4);
    const WORD wSize = kLibraryItemInfoSize;
    std::memcpy(bytes.data() + kTagAt + 4, &wSize, sizeof(wSize));
    std::memcpy(bytes.data() + kTagAt + 4 + kLibraryItemNameOffset, strText.data(), strText.size() * 2);
    bytes[kTagAt + 4 + kLibraryItemWideNameFlag] = 1;
    const LONG nTagAt = static_cast<LONG>(kTagAt);
    std::memcpy(bytes.data() + bytes.size() - kLibraryItemTrailerSize, &nTagAt, sizeof(nTagAt));
    return bytes;
}

class GraphicLibraryDlgTest : public pagetest::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ResetRegistryStore();
        m_pApp = std::make_unique<CWinApp>();
        apptest::SetUpLumoraProfile(*m_pApp);
    }
    void TearDown() override
    {
        m_pApp.reset();
        ResetRegistryStore();
        PageTest::TearDown();
    }
    static BOOL Enabled(HWND hDlg, UINT nID) { return ::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(nID))); }

    CScratchFolder m_scratch;
    std::unique_ptr<CWinApp> m_pApp;
};

} // namespace library_dlg_test

using library_dlg_test::GraphicLibraryDlgTest;
using library_dlg_test::Host;

TEST_F(GraphicLibraryDlgTest, TheProfileFolderIsUsedWithoutItsTrailingSeparatorAndMadeWhenMissing)
{
    const CString strStored = m_scratch.Wide("a/b/lib") + u"\\";
    m_pApp->WriteProfileString(kLibrarySettingsSection, kLibraryPathEntry, strStored);
    EXPECT_EQ(GetGraphicLibraryFolder(m_pApp.get()), m_scratch.Wide("a/b/lib"));
    EXPECT_TRUE(std::filesystem::is_directory(m_scratch.Native("a/b/lib")));
    EXPECT_EQ(m_pApp->GetProfileString(kLibrarySettingsSection, kLibraryPathEntry), m_scratch.Wide("a/b/lib"));
}

TEST_F(GraphicLibraryDlgTest, TheManagerShowsAndChangesAnItemsDescriptionAndMakesFolders)
{
    std::filesystem::create_directories(m_scratch.Native("lib/sub"));
    {
        const std::vector<BYTE> item = library_dlg_test::Item(u"旧的描述");
        std::ofstream(m_scratch.Native("lib/cell.lqh"), std::ios::binary)
            .write(reinterpret_cast<const char*>(item.data()), static_cast<std::streamsize>(item.size()));
    }
    m_pApp->WriteProfileString(kLibrarySettingsSection, kLibraryPathEntry, m_scratch.Wide("lib"));
    CDlgLibrary dlg(u"管理扩展图形库", u"", kLibraryDialogManage);
    Host().QueueStep([&] {
        HWND hDlg = dlg.GetSafeHwnd();
        CTreeCtrlLib* pTree = dlg.GetTree();
        pTree->SelectItem(pTree->GetLibRoot());
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_NAME));
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_DESCRIPTION));
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_MODIFY));

        HTREEITEM hItem = nullptr;
        HTREEITEM hFolder = nullptr;
        for (HTREEITEM h = pTree->GetChildItem(pTree->GetLibRoot()); h != nullptr; h = pTree->GetNextSiblingItem(h))
            (pTree->GetItemKind(h) == kLibKindItem ? hItem : hFolder) = h;
        ASSERT_NE(hItem, nullptr);
        pTree->SelectItem(hItem);
        EXPECT_TRUE(Enabled(hDlg, IDC_LIBRARY_DESCRIPTION));
        EXPECT_EQ(pagetest::ItemText(hDlg, IDC_LIBRARY_DESCRIPTION), CString(u"旧的描述"));
        EXPECT_EQ(pagetest::ItemText(hDlg, IDC_LIBRARY_NAME), CString(u"cell.lqh"));
        EXPECT_EQ(dlg.GetPreviewPath(), pTree->GetItemPath(hItem));
        ::SetDlgItemTextW(hDlg, IDC_LIBRARY_DESCRIPTION, u"新的描述");
        dlg.OnModify();

        // A folder has a name but no description.
        pTree->SelectItem(hFolder);
        EXPECT_TRUE(Enabled(hDlg, IDC_LIBRARY_NAME));
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_DESCRIPTION));
        EXPECT_EQ(pagetest::ItemText(hDlg, IDC_LIBRARY_DESCRIPTION), CString());
        dlg.OnNewFolder();
        Host().QueueClickCenter(::GetDlgItem(hDlg, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    WCHAR szText[100] = {};
    ASSERT_EQ(GetLibraryItemDescription(m_scratch.Wide("lib/cell.lqh"), szText, 100), 0);
    EXPECT_EQ(CString(szText), u"新的描述");
    EXPECT_TRUE(std::filesystem::is_directory(m_scratch.Native("lib/sub/新建文件夹")));
}
