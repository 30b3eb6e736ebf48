/*
 * Checks the library tree against a real folder on disk, comparing labels and handles in the tree
 * with the files and folders that result. The fixture fills a scratch folder, opens a parent
 * window and builds the tree from that folder; the tests then act through direct calls or window
 * messages. Drag tests run on a manual clock, because the time since the button press decides
 * whether a drag begins. The selected path lives in the application's profile, so the application
 * must exist before the tree is made and until its window is gone.
 */
#include "app/TreeCtrlLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "platform/base/Path.h"
#include "platform/base/Registry.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"

namespace tree_ctrl_lib_test {

class TreeCtrlLibTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A selection path left by an earlier test would otherwise be found when the tree is
        // filled.
        ResetRegistryStore();
        m_pApp = std::make_unique<CWinApp>();
        apptest::SetUpLumoraProfile(*m_pApp);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 400),
                                      nullptr, 0));
        std::filesystem::create_directories(Native("lib/v1.2/inner"));
        std::filesystem::create_directories(Native("lib/aa"));
        // The text file is there to be left out: it never appears among the expected labels. The
        // dotted folder name checks that a folder's label isn't cut like a file extension.
        for (const char* pszFile : {"lib/b.bmp", "lib/notes.txt", "lib/A.JPG", "lib/item.lqh", "lib/v1.2/x.gif"})
            std::ofstream(Native(pszFile)) << "data";
        MakeTree();
    }
    // Destroying the tree's window writes the selection to the profile, so this happens while the
    // application object is still alive. The handle is checked first because a test may already
    // have destroyed the window.
    void TearDown() override
    {
        if (m_pTree && m_pTree->GetSafeHwnd() != nullptr)
            m_pTree->DestroyWindow();
        m_pTree.reset();
        m_parent.DestroyWindow();
        m_pApp.reset();
        AppTest::TearDown();
    }
    // Creates the window, then its images, then the items. It is separate from SetUp so that a
    // test can build a second tree over the same folder and profile, as a new run would.
    void MakeTree()
    {
        m_pTree = std::make_unique<CTreeCtrlLib>();
        ASSERT_TRUE(m_pTree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS,
                                    CRect(0, 0, 300, 380), &m_parent, 44600));
        m_pTree->InitImageList();
        m_pTree->Fill(m_scratch.Wide("lib"), TRUE);
    }
    std::string Native(const char* pszName) const { return m_scratch.Native(pszName); }
    // Returns the labels of the direct children in sibling order, so comparing the result also
    // checks the sorting.
    std::vector<CString> Labels(HTREEITEM hParent) const
    {
        std::vector<CString> arr;
        for (HTREEITEM h = m_pTree->GetChildItem(hParent); h != nullptr; h = m_pTree->GetNextSiblingItem(h))
            arr.push_back(m_pTree->GetItemText(h));
        return arr;
    }
    // Looks only at direct children and compares case exactly. Null means no such label, which the
    // tests use to show that an entry has left the tree.
    HTREEITEM Child(HTREEITEM hParent, const CString& strLabel) const
    {
        for (HTREEITEM h = m_pTree->GetChildItem(hParent); h != nullptr; h = m_pTree->GetNextSiblingItem(h)) {
            if (m_pTree->GetItemText(h) == strLabel)
                return h;
        }
        return nullptr;
    }
    HTREEITEM Root() const { return m_pTree->GetLibRoot(); }
    // Scrolling the item into view can shift the rows, so it comes before the rectangle is read.
    // The result is the middle of the label's text, in the tree's client coordinates.
    POINT LabelPoint(HTREEITEM hItem) const
    {
        RECT rc{};
        m_pTree->EnsureVisible(hItem);
        m_pTree->GetItemRect(hItem, &rc, TRUE);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    BOOL Exists(const char* pszName) const { return std::filesystem::exists(Native(pszName)) ? TRUE : FALSE; }
    // A drag of the item that starts well after the button went down.
    void StartDrag(HTREEITEM hItem)
    {
        m_pTree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        m_pTree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        // 100 ms is past the 60 ms during which a drag is refused. The tests that use this helper
        // set the manual clock beforehand.
        lumora::AdvanceManualClock(100);
        ASSERT_TRUE(m_pTree->BeginDragItem(hItem));
    }

    CScratchFolder m_scratch;
    std::unique_ptr<CWinApp> m_pApp;
    CWnd m_parent;
    std::unique_ptr<CTreeCtrlLib> m_pTree;
};

} // namespace tree_ctrl_lib_test

using tree_ctrl_lib_test::TreeCtrlLibTest;

TEST_F(TreeCtrlLibTest, FoldersComeFirstUnderTheirWholeNamesThenFilesByKind)
{
    EXPECT_EQ(m_pTree->GetItemText(Root()), u"扩展图形库");
    // Kind outranks name among the files: A.JPG comes last although it would be first by alphabet.
    const std::vector<CString> expected = {u"aa", u"v1.2", u"item.lqh", u"b.bmp", u"A.JPG"};
    EXPECT_EQ(Labels(Root()), expected);
    HTREEITEM hFolder = Child(Root(), u"v1.2");
    ASSERT_NE(hFolder, nullptr);
    EXPECT_EQ(m_pTree->GetItemKind(hFolder), kLibKindFolder);
    // The extension is matched whatever its case, while the label keeps the case of the file name.
    EXPECT_EQ(m_pTree->GetItemKind(Child(Root(), u"A.JPG")), 7);
    EXPECT_EQ(Labels(hFolder), (std::vector<CString>{u"inner", u"x.gif"}));
    EXPECT_EQ(m_pTree->GetItemPath(Child(hFolder, u"x.gif")), m_scratch.Wide("lib") + u"\\v1.2\\x.gif");
    // For a file, the folder path is that of the folder holding it and ends in a backslash; the
    // root's item path below has none.
    EXPECT_EQ(m_pTree->GetFolderPath(Child(hFolder, u"x.gif")), m_scratch.Wide("lib") + u"\\v1.2\\");
    EXPECT_EQ(m_pTree->GetItemPath(Root()), m_scratch.Wide("lib"));
}

TEST_F(TreeCtrlLibTest, NewFoldersOfOneNameAreNumbered)
{
    // Each pass leaves a real folder behind, so the next one finds the name taken and moves on to
    // the next number.
    for (const char16_t* pszExpected : {u"新建文件夹", u"新建文件夹(1)", u"新建文件夹(2)"}) {
        SCOPED_TRACE(Utf16ToUtf8(CString(pszExpected)));
        HTREEITEM hNew = m_pTree->CreateFolder(u"新建文件夹", Root());
        ASSERT_NE(hNew, nullptr);
        EXPECT_EQ(m_pTree->GetItemText(hNew), pszExpected);
        EXPECT_TRUE(std::filesystem::is_directory(lumora::NativePath(m_pTree->GetItemPath(hNew))));
    }
    // Names clash regardless of case, so AA meets the existing aa and becomes AA(1). Only entries
    // of the same kind count: as an item, AA is still free.
    EXPECT_EQ(m_pTree->MakeUniqueName(u"AA", Root(), kLibKindFolder), u"AA(1)");
    EXPECT_EQ(m_pTree->MakeUniqueName(u"AA", Root(), kLibKindItem), u"AA");
    // Missing parent folders are created along the way.
    EXPECT_TRUE(CTreeCtrlLib::CreateFolderPath(m_scratch.Wide("deep/er/est")));
    EXPECT_TRUE(std::filesystem::is_directory(Native("deep/er/est")));
}

TEST_F(TreeCtrlLibTest, RenamesUseTheWholeNameAndRefuseTakenOnes)
{
    HTREEITEM hFolder = Child(Root(), u"v1.2");
    EXPECT_FALSE(m_pTree->RenameItem(hFolder, u"V1.2"));   // its own name in another case
    EXPECT_TRUE(Exists("lib/v1.2"));
    ASSERT_TRUE(m_pTree->RenameItem(hFolder, u"v1.3"));
    EXPECT_EQ(m_pTree->GetItemText(hFolder), u"v1.3");
    EXPECT_FALSE(Exists("lib/v1.2"));
    EXPECT_TRUE(Exists("lib/v1.3/x.gif"));

    // The other folder aa takes this name in any case. The rename is refused with a message and
    // the folder on disk stays as it was.
    EXPECT_FALSE(m_pTree->RenameItem(hFolder, u"AA"));
    ASSERT_FALSE(apptest::Host().GetMessageBoxes().empty());
    EXPECT_EQ(apptest::Host().GetMessageBoxes().back().strText, u"文件已经存在！");
    EXPECT_TRUE(Exists("lib/v1.3"));

    // A file keeps its kind's extension.
    HTREEITEM hBitmap = Child(Root(), u"b.bmp");
    // The new name is given without an extension, and .bmp is added once to both label and file.
    ASSERT_TRUE(m_pTree->RenameItem(hBitmap, u"c"));
    EXPECT_EQ(m_pTree->GetItemText(hBitmap), u"c.bmp");
    EXPECT_TRUE(Exists("lib/c.bmp"));
    EXPECT_FALSE(Exists("lib/c.bmp.bmp"));
}

TEST_F(TreeCtrlLibTest, DeletingMovesTheEntryToTheTrash)
{
    // The root and a null handle are refused.
    EXPECT_FALSE(m_pTree->DeleteItem(Root()));
    EXPECT_FALSE(m_pTree->DeleteItem(nullptr));
    ASSERT_TRUE(m_pTree->DeleteItem(Child(Root(), u"v1.2")));
    EXPECT_EQ(Child(Root(), u"v1.2"), nullptr);
    EXPECT_FALSE(Exists("lib/v1.2"));
    // The folder moves with its contents, and a matching info record is written beside it under
    // the same name.
    EXPECT_TRUE(Exists("data/Trash/files/v1.2/x.gif"));
    EXPECT_TRUE(Exists("data/Trash/info/v1.2.trashinfo"));
}

TEST_F(TreeCtrlLibTest, DropTargetsAreOtherFoldersAndADropMovesTheWholeFolder)
{
    lumora::SetManualClock(1000);
    m_pTree->m_nDragMode = 1;
    m_pTree->Expand(Child(Root(), u"v1.2"), TVE_EXPAND);
    HTREEITEM hFolder = Child(Root(), u"v1.2");
    // A drag that starts within 60 ms of the press is ignored.
    m_pTree->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    m_pTree->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    // The press was at 1000 and the clock now reads 1030, so only 30 ms have passed and no drag
    // begins. StartDrag then presses again and waits until 1130.
    lumora::AdvanceManualClock(30);
    EXPECT_FALSE(m_pTree->BeginDragItem(hFolder));
    EXPECT_FALSE(m_pTree->IsDragging());
    StartDrag(hFolder);

    struct Case {
        const char* pszName;
        HTREEITEM hOver;
    };
    const Case kRefused[] = {
        {"itself", hFolder},
        {"its own parent", Root()},
        {"its own subfolder", Child(hFolder, u"inner")},
        {"a file", Child(Root(), u"b.bmp")},
    };
    // These refusals come before any valid target has been hovered. Later a file under the cursor
    // would leave the earlier target in place, and the null check would not hold.
    for (const Case& c : kRefused) {
        SCOPED_TRACE(c.pszName);
        m_pTree->TrackDrag(LabelPoint(c.hOver), FALSE);
        EXPECT_EQ(m_pTree->GetLastCursorId(), kLibNoCursor);
        EXPECT_EQ(m_pTree->GetDropTarget(), nullptr);
    }
    HTREEITEM hTarget = Child(Root(), u"aa");
    // The second argument alone switches the cursor between copy and move over the same folder.
    m_pTree->TrackDrag(LabelPoint(hTarget), TRUE);
    EXPECT_EQ(m_pTree->GetLastCursorId(), IDC_LIB_COPY);
    m_pTree->TrackDrag(LabelPoint(hTarget), FALSE);
    EXPECT_EQ(m_pTree->GetLastCursorId(), IDC_LIB_MOVE);
    EXPECT_EQ(m_pTree->GetDropTarget(), hTarget);
    m_pTree->TrackDrag(LabelPoint(Child(Root(), u"b.bmp")), FALSE);   // the last valid target stays
    EXPECT_EQ(m_pTree->GetDropTarget(), hTarget);

    // The drop goes to aa, the remembered target, although the cursor was last over a file.
    m_pTree->EndDrag(FALSE);
    EXPECT_FALSE(m_pTree->IsDragging());
    EXPECT_FALSE(Exists("lib/v1.2"));
    EXPECT_TRUE(Exists("lib/aa/v1.2/x.gif"));
    EXPECT_EQ(Child(Root(), u"v1.2"), nullptr);
    // The moved folder is looked up afresh under its new parent, and its children must have come
    // along.
    HTREEITEM hMoved = Child(hTarget, u"v1.2");
    ASSERT_NE(hMoved, nullptr);
    EXPECT_EQ(Labels(hMoved), (std::vector<CString>{u"inner", u"x.gif"}));
    EXPECT_EQ(m_pTree->GetSelectedItem(), hMoved);
}

TEST_F(TreeCtrlLibTest, AReleaseWithoutATargetOrInDragModeZeroDropsNothing)
{
    lumora::SetManualClock(1000);
    m_pTree->m_nDragMode = 1;
    HTREEITEM hFile = Child(Root(), u"b.bmp");
    StartDrag(hFile);
    // The point is kept so that only x changes for the second move; the row is still that of a
    // valid folder.
    POINT pt = LabelPoint(Child(Root(), u"aa"));
    m_pTree->TrackDrag(pt, FALSE);
    pt.x = 5;   // near the left edge the target goes
    m_pTree->TrackDrag(pt, FALSE);
    EXPECT_EQ(m_pTree->GetDropTarget(), nullptr);
    m_pTree->EndDrag(FALSE);
    EXPECT_TRUE(Exists("lib/b.bmp"));
    EXPECT_NE(Child(Root(), u"b.bmp"), nullptr);

    m_pTree->m_nDragMode = 0;
    StartDrag(hFile);
    // The same folder was a valid target in mode 1; in mode 0 it gets no cursor and the release
    // moves nothing.
    m_pTree->TrackDrag(LabelPoint(Child(Root(), u"aa")), FALSE);
    EXPECT_EQ(m_pTree->GetLastCursorId(), kLibNoCursor);
    m_pTree->EndDrag(FALSE);
    EXPECT_TRUE(Exists("lib/b.bmp"));
    EXPECT_FALSE(Exists("lib/aa/b.bmp"));
}

TEST_F(TreeCtrlLibTest, TheSelectionIsKeptFromOneRunToTheNext)
{
    HTREEITEM hFolder = Child(Root(), u"v1.2");
    m_pTree->Expand(hFolder, TVE_EXPAND);
    m_pTree->SelectItem(Child(hFolder, u"x.gif"));
    // Destroying the window is what stores the selected path, so the profile can be read right
    // after it.
    m_pTree->DestroyWindow();
    EXPECT_EQ(m_pApp->GetProfileString(u"Settings", u"SELECTEDPATH"), m_scratch.Wide("lib") + u"\\v1.2\\x.gif");
    MakeTree();
    HTREEITEM hSelected = m_pTree->GetSelectedItem();
    ASSERT_NE(hSelected, nullptr);
    EXPECT_EQ(m_pTree->GetItemText(hSelected), u"x.gif");
    // The folder around the restored selection comes back expanded.
    EXPECT_NE(m_pTree->GetItemState(Child(Root(), u"v1.2"), TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
}

TEST_F(TreeCtrlLibTest, DeleteAsksFirstAndAnEndedLabelEditRenamesAndTellsTheParent)
{
    HTREEITEM hBitmap = Child(Root(), u"b.bmp");
    m_pTree->SelectItem(hBitmap);
    // The answer is queued before the key is sent, because the question is asked and answered
    // while SendMessage runs.
    apptest::Host().QueueMessageBoxAnswer(IDNO);
    m_pTree->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(apptest::Host().GetMessageBoxes().back().strText, u"确认删除？");
    EXPECT_TRUE(Exists("lib/b.bmp"));
    apptest::Host().QueueMessageBoxAnswer(IDYES);
    m_pTree->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_FALSE(Exists("lib/b.bmp"));
    EXPECT_EQ(Child(Root(), u"b.bmp"), nullptr);

    // The end of a label edit renames the selected entry; a cancelled edit only clears the flag.
    HTREEITEM hFolder = Child(Root(), u"aa");
    m_pTree->SelectItem(hFolder);
    // The notification's text pointer isn't const, so the name needs a writable array.
    WCHAR szText[] = u"bb";
    NMTVDISPINFOW info{};
    info.hdr.hwndFrom = m_pTree->GetSafeHwnd();
    info.hdr.idFrom = 44600;
    info.hdr.code = TVN_ENDLABELEDITW;
    info.item.hItem = hFolder;
    info.item.pszText = szText;
    // With the flag set, the first notification clears it and renames nothing. The identical
    // second one then does the rename.
    m_pTree->m_bSkipEndEdit = TRUE;
    // The tree's notification reaches its parent, which reflects it back to the tree.
    EXPECT_EQ(m_parent.SendMessage(WM_NOTIFY, 44600, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_FALSE(m_pTree->m_bSkipEndEdit);
    EXPECT_TRUE(Exists("lib/aa"));
    // A result of 0 tells the tree control not to take over the edited text itself, so the label
    // bb checked below comes from the rename.
    EXPECT_EQ(m_parent.SendMessage(WM_NOTIFY, 44600, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_TRUE(Exists("lib/bb"));
    EXPECT_EQ(m_pTree->GetItemText(hFolder), u"bb");
}
