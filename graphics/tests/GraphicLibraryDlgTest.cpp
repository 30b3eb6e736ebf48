/*
 * Runs the graphic library manager dialog against a real scratch folder and checks both its
 * controls and what it leaves on disk. The library path travels through the application profile: a
 * test writes it there, and the folder lookup or the dialog picks it up. Work inside the modal
 * dialog is done by a step queued beforehand, and the files are examined after the dialog has
 * closed.
 */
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
#include "graphics/tests/LibraryItemBytes.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/base/Registry.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowRender.h"

namespace library_dlg_test {

using pagetest::Host;


// A solid 8 x 8 bitmap file of the colour.
std::vector<BYTE> SolidBitmap(BYTE r, BYTE g, BYTE b)
{
    constexpr int kSide = 8;
    constexpr DWORD kPixelsAt = 14 + 40;
    // 54 header bytes plus 8 * 8 * 3 = 192 pixel bytes make 246. A row takes 24 bytes, a multiple
    // of four, so the pixels follow each other without padding.
    const DWORD dwSize = kPixelsAt + kSide * kSide * 3;
    std::vector<BYTE> bytes(dwSize, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    std::memcpy(bytes.data() + 2, &dwSize, 4);
    std::memcpy(bytes.data() + 10, &kPixelsAt, 4);
    const DWORD dwHeader = 40;
    const LONG nSide = kSide;
    const WORD wPlanes = 1;
    const WORD wBits = 24;
    std::memcpy(bytes.data() + 14, &dwHeader, 4);
    std::memcpy(bytes.data() + 18, &nSide, 4);
    std::memcpy(bytes.data() + 22, &nSide, 4);
    std::memcpy(bytes.data() + 26, &wPlanes, 2);
    std::memcpy(bytes.data() + 28, &wBits, 2);
    // Pixels are stored blue, green, red, the reverse of the parameter order.
    for (size_t i = kPixelsAt; i + 2 < bytes.size(); i += 3) {
        bytes[i] = b;
        bytes[i + 1] = g;
        bytes[i + 2] = r;
    }
    return bytes;
}

// Gives each test an empty registry store and a fresh application with its profile set up, so a
// library path written by one test is not seen by the next.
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
        // Undoes SetUp in reverse: the application goes before the store it was set up on is
        // cleared, and the base fixture goes last.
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
    // Neither the folder nor its parents a and b exist yet, so the lookup has to make the whole
    // chain. It also writes the path back without the separator, which the last check reads from
    // the profile.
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
        const std::vector<BYTE> item = LibraryItemBytes(u"旧的描述");
        std::ofstream(m_scratch.Native("lib/cell.lqh"), std::ios::binary)
            .write(reinterpret_cast<const char*>(item.data()), static_cast<std::streamsize>(item.size()));
    }
    {
        const std::vector<BYTE> bitmap = library_dlg_test::SolidBitmap(255, 0, 0);
        std::ofstream(m_scratch.Native("lib/red.bmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
    }
    m_pApp->WriteProfileString(kLibrarySettingsSection, kLibraryPathEntry, m_scratch.Wide("lib"));
    CDlgLibrary dlg(u"管理扩展图形库", u"", kLibraryDialogManage);
    // DoModal does not return until the dialog closes, so the step must be queued before it. The
    // step reads the window handle and the tree when it runs, because neither can be relied on
    // before the dialog has been created.
    Host().QueueStep([&] {
        HWND hDlg = dlg.GetSafeHwnd();
        CTreeCtrlLib* pTree = dlg.GetTree();
        pTree->SelectItem(pTree->GetLibRoot());
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_NAME));
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_DESCRIPTION));
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_MODIFY));

        HTREEITEM hItem = nullptr;
        HTREEITEM hFolder = nullptr;
        HTREEITEM hPicture = nullptr;
        for (HTREEITEM h = pTree->GetChildItem(pTree->GetLibRoot()); h != nullptr; h = pTree->GetNextSiblingItem(h)) {
            // The folder holds one entry of each kind, so sorting by kind finds them without
            // relying on the order of the tree. Whatever is neither an item nor a folder is taken
            // as the picture.
            const int nKind = pTree->GetItemKind(h);
            (nKind == kLibKindItem ? hItem : nKind == kLibKindFolder ? hFolder : hPicture) = h;
        }
        // A picture is shown in the preview frame.
        ASSERT_NE(hPicture, nullptr);
        pTree->SelectItem(hPicture);
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_DESCRIPTION));
        CRect rcPreview;
        ::GetWindowRect(::GetDlgItem(hDlg, IDC_LIBRARY_PREVIEW), &rcPreview);
        dlg.ScreenToClient(&rcPreview);
        ::UpdateWindow(hDlg);
        // The pixel is read in window coordinates, the caption included.
        POINT ptCentre = rcPreview.CenterPoint();
        ::ClientToScreen(hDlg, &ptCentre);
        // The window's screen origin is subtracted from the centre, which is in screen coordinates
        // by now, to get an offset from the window's own corner.
        RECT rcWindow{};
        ::GetWindowRect(hDlg, &rcWindow);
        // Pure red is the colour of red.bmp, so this pixel shows the file's contents and not
        // merely an empty frame.
        EXPECT_EQ(LumoraGetWindowPixel(hDlg, ptCentre.x - rcWindow.left, ptCentre.y - rcWindow.top), RGB(255, 0, 0));
        ASSERT_NE(hItem, nullptr);
        pTree->SelectItem(hItem);
        EXPECT_TRUE(Enabled(hDlg, IDC_LIBRARY_DESCRIPTION));
        EXPECT_EQ(pagetest::ItemText(hDlg, IDC_LIBRARY_DESCRIPTION), CString(u"旧的描述"));
        EXPECT_EQ(pagetest::ItemText(hDlg, IDC_LIBRARY_NAME), CString(u"cell.lqh"));
        EXPECT_EQ(dlg.GetPreviewPath(), pTree->GetItemPath(hItem));
        ::SetDlgItemTextW(hDlg, IDC_LIBRARY_DESCRIPTION, u"新的描述");
        // Saves the new text to cell.lqh. It has to come before the folder is selected, as that
        // selection empties the description field.
        dlg.OnModify();

        // A folder has a name but no description.
        pTree->SelectItem(hFolder);
        EXPECT_TRUE(Enabled(hDlg, IDC_LIBRARY_NAME));
        EXPECT_FALSE(Enabled(hDlg, IDC_LIBRARY_DESCRIPTION));
        EXPECT_EQ(pagetest::ItemText(hDlg, IDC_LIBRARY_DESCRIPTION), CString());
        // The new folder is made inside the selected one, hence lib/sub in the check on disk at
        // the end.
        dlg.OnNewFolder();
        // Queued as the last act of the step so that the dialog closes with IDOK and DoModal
        // returns.
        Host().QueueClickCenter(::GetDlgItem(hDlg, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    WCHAR szText[100] = {};
    ASSERT_EQ(GetLibraryItemDescription(m_scratch.Wide("lib/cell.lqh"), szText, 100), 0);
    EXPECT_EQ(CString(szText), u"新的描述");
    EXPECT_TRUE(std::filesystem::is_directory(m_scratch.Native("lib/sub/新建文件夹")));
}
