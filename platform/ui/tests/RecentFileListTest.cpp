/*
 * Checks the recent file list both inside a running application and on its own. The first test
 * opens documents, restarts the application and chooses entries from the File menu, so it covers
 * saving, loading, menu text and commands. The second fills lists directly to check order,
 * capacity and shortened names.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/ui/AppIds.h"
#include "platform/ui/Menu.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {
namespace {

class RecentFileListTest : public AppTest {};

TEST_F(RecentFileListTest, TheListIsMostRecentFirstAndSurvivesARestart)
{
    StartApp();
    WriteDocument(PathOf("a.lmd"), u"甲");
    WriteDocument(PathOf("b.lmd"), u"乙");
    ASSERT_NE(m_pApp->OpenDocumentFile(PathOf("a.lmd")), nullptr);
    ASSERT_NE(m_pApp->OpenDocumentFile(PathOf("b.lmd")), nullptr);
    ASSERT_NE(m_pApp->m_pRecentFileList, nullptr);
    // The size is the number of slots, not of files: two are filled and the other two read as
    // empty strings.
    EXPECT_EQ(m_pApp->m_pRecentFileList->GetSize(), 4);
    EXPECT_EQ((*m_pApp->m_pRecentFileList)[0], PathOf("b.lmd"));
    EXPECT_EQ((*m_pApp->m_pRecentFileList)[1], PathOf("a.lmd"));

    EndApp();
    StartApp();
    // Taken only after the restart. Being a reference, it shows the later changes as well.
    const CRecentFileList& list = *m_pApp->m_pRecentFileList;
    EXPECT_EQ(list[0], PathOf("b.lmd"));
    EXPECT_EQ(list[1], PathOf("a.lmd"));
    EXPECT_TRUE(list[2].IsEmpty());
    // Stored names count from 1, so slot 0 is File1.
    EXPECT_EQ(m_pApp->GetProfileString(u"Recent File List", u"File1", u""), PathOf("b.lmd"));

    // The File menu shows them as commands from 57616 on; choosing one opens it.
    HMENU hFile = ::GetSubMenu(::GetMenu(MainFrame()->m_hWnd), 0);
    // The menu is never really opened, so the message that fills in its entries is sent by hand.
    MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    WCHAR sz[260] = {};
    CString strShown;
    ::GetMenuStringW(hFile, ID_FILE_MRU_FILE1, sz, 260, MF_BYCOMMAND);
    ASSERT_TRUE(list.GetDisplayName(strShown, 0));
    EXPECT_EQ(CString(sz), CString(u"&1 ") + strShown);
    EXPECT_NE(strShown.Find(u"b.lmd"), -1);
    ::GetMenuStringW(hFile, ID_FILE_MRU_FILE1 + 1, sz, 260, MF_BYCOMMAND);
    ASSERT_TRUE(list.GetDisplayName(strShown, 1));
    EXPECT_EQ(CString(sz), CString(u"&2 ") + strShown);
    // Slot 1 holds a.lmd; opening it moves it to the front and pushes b.lmd down to slot 1.
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(MainFrame()->GetActiveDocument()->GetPathName(), PathOf("a.lmd"));
    EXPECT_EQ(list[0], PathOf("a.lmd"));

    // An entry whose file is gone leaves the list when chosen.
    std::remove(Utf16ToUtf8(PathOf("b.lmd")).c_str());
    // The same command now means b.lmd, whose file has just been deleted.
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(list[0], PathOf("a.lmd"));
    EXPECT_TRUE(list[1].IsEmpty());
}

TEST_F(RecentFileListTest, AddingMovesAKnownFileUpAndDropsTheOldest)
{
    StartApp();
    CRecentFileList list(ID_FILE_MRU_FILE1, u"Recent File List", u"File%d", 3);
    // With three slots the list goes 3, 2, 1, then 1, 3, 2 when the first file returns, then 4, 1,
    // 3 as file 2 drops out.
    for (const WCHAR* psz : {u"/d/1.lmd", u"/d/2.lmd", u"/d/3.lmd", u"/D/1.LMD", u"/d/4.lmd"})
        list.Add(psz);
    EXPECT_EQ(list[0], CString(u"/d/4.lmd"));
    EXPECT_EQ(list[1], CString(u"/D/1.LMD"));  // the same file (without case) moved up, not repeated
    EXPECT_EQ(list[2], CString(u"/d/3.lmd"));
    // The entries behind the removed one move up, which leaves the last slot empty.
    list.Remove(0);
    EXPECT_EQ(list[0], CString(u"/D/1.LMD"));
    EXPECT_TRUE(list[2].IsEmpty());
    // A long path shows as its file name after an ellipsis.
    CRecentFileList shortList(ID_FILE_MRU_FILE1, u"Recent File List", u"File%d", 2, 12);
    shortList.Add(u"/a/very/long/folder/name.lmd");
    CString strName;
    ASSERT_TRUE(shortList.GetDisplayName(strName, 0));
    // The limit is 12 characters: four for the ellipsis and slash, eight for the name.
    EXPECT_EQ(strName, CString(u".../name.lmd"));
    EXPECT_FALSE(shortList.GetDisplayName(strName, 1));
}

} // namespace
} // namespace apptest
