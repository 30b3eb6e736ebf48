// The hyperlink dialog: the page a record opens on, what each page writes into the record,
// the screen tip, removing, and the e-mail history in the registry.

#include "textdialogs/HyperLinkDialog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Registry.h"
#include "platform/base/System.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ShellFileInfo.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/HyperLinkHistory.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace {

using namespace format_dialog_test;

// Gives the tests a standard string to compare. It goes by the stored length, not by a terminator.
std::u16string Text(const CString& str)
{
    return std::u16string(str.GetString(), static_cast<size_t>(str.GetLength()));
}

// Empties the key before deleting it, because RegDeleteKey refuses a key that still has subkeys.
// The results are ignored, so a key that does not exist is fine and tests can call this both
// before and after their work.
void ClearKey(LPCWSTR pszKey)
{
    RegDeleteTree(HKEY_CURRENT_USER, pszKey);
    RegDeleteKey(HKEY_CURRENT_USER, pszKey);
}

TEST(HyperLinkFirstPage, KindPlaceAndTheTargetsFormChooseThePage)
{
    static const struct {
        const char16_t* pszTarget;
        int nKind;
        int nPage;
    } kCases[] = {
        {u"\\\\srv\\a.lmd", kLinkKindAddress, kPageFile}, {u"C:\\a.lmd", kLinkKindRecentFiles, kPageFile},
        {u"http://x", kLinkKindAddress, kPageFile},      {u"HTTP://x", kLinkKindAddress, kPagePlace},
        {u"http://x", kLinkKindPlace, kPagePlace},       {u"mailto:a@b", kLinkKindAddress, kPageEmail},
        {u"", kLinkKindAddress, kPagePlace},             {u"NEXTPAGE", kLinkKindEmail, kPagePlace},
        {u"c", kLinkKindAddress, kPagePlace},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(std::string(Utf16ToUtf8(test.pszTarget)));
        HYPERLINKPARAM param;
        param.strTarget = test.pszTarget;
        param.nKind = test.nKind;
        EXPECT_EQ(CHyperLinkDialog::ChooseFirstPage(param), test.nPage);
    }
}

// Holds one modeless dialog that tests drive directly through its pages and read back through
// m_param. Tests that need a modal run call ShowHyperlinkDialog with queued steps instead and
// leave m_dialog unopened. The slide titles and the history key outlive a dialog, so both are set
// before each test and cleared after it.
class HyperLinkDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ClearKey(kEmailHistoryKey);
        // The numbers are the slides' identifiers, which come back in targets: 7 as OBJID7 and 9
        // as OBJID9.
        SetHyperlinkSlideTitles({{u"光的折射", 7}, {u"练习", 9}});
    }
    void TearDown() override
    {
        // Some tests close the dialog themselves or never open it, hence the check. It has to be
        // gone before the base class destroys the remaining top-level windows and resets the host.
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        SetHyperlinkSlideTitles({});
        ClearKey(kEmailHistoryKey);
        DialogTest::TearDown();
    }
    // The record is filled before Create because the dialog chooses its first page from it while
    // being created. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void Open(const CString& strTarget, int nKind, int nLocked = 0)
    {
        m_dialog.m_param.strTarget = strTarget;
        m_dialog.m_param.nKind = nKind;
        m_dialog.m_param.nDisplayLocked = nLocked;
        ASSERT_TRUE(m_dialog.Create(IDD_HYPERLINK, nullptr));
    }
    // Works for pages that are not showing as well, since a page's controls exist whether or not
    // it is the current one.
    CWnd* Item(int nPage, UINT nID) { return m_dialog.GetPage(nPage)->GetDlgItem(nID); }
    CTreeCtrl* Tree() { return static_cast<CTreeCtrl*>(Item(kPagePlace, IDC_HYPERLINK_PLACE_TREE)); }
    // Walks the tree depth first with a list of pending items and returns the first item whose
    // text matches exactly, or null when there is none.
    HTREEITEM FindTreeItem(const char16_t* pszText)
    {
        CTreeCtrl* pTree = Tree();
        std::vector<HTREEITEM> arrPending{pTree->GetRootItem()};
        while (!arrPending.empty()) {
            HTREEITEM hItem = arrPending.back();
            arrPending.pop_back();
            // A missing sibling or child is pushed as null below and dropped here, which also
            // covers an empty tree.
            if (hItem == nullptr)
                continue;
            if (pTree->GetItemText(hItem) == pszText)
                return hItem;
            // The child goes on last and so comes off first: an item's children are searched
            // before its next sibling.
            arrPending.push_back(pTree->GetNextSiblingItem(hItem));
            arrPending.push_back(pTree->GetChildItem(hItem));
        }
        return nullptr;
    }
    // Sends no notification of its own. The tests read the record straight afterwards, so the page
    // has to follow the change of text by itself.
    void Type(int nPage, UINT nID, const char16_t* pszText) { Item(nPage, nID)->SetWindowText(pszText); }

    CHyperLinkDialog m_dialog;
};

TEST_F(HyperLinkDialogTest, ANewLinkOpensOnThePlacePageAndTheTreeGivesPlacesAndSlides)
{
    Open(CString(), kLinkKindAddress);
    EXPECT_EQ(m_dialog.GetCurrentPage(), kPagePlace);
    // An empty address opens the place page, and the record's kind follows the page although
    // nothing has been chosen yet.
    EXPECT_EQ(m_dialog.m_param.nKind, kLinkKindPlace);
    EXPECT_EQ(Tree()->GetSelectedItem(), nullptr);
    EXPECT_TRUE(m_dialog.m_param.strTarget.IsEmpty());

    Tree()->SelectItem(FindTreeItem(u"最后一张幻灯片"));
    // A fixed place is stored as a keyword, while the display text takes the wording seen in the
    // tree.
    EXPECT_EQ(Text(m_dialog.m_param.strTarget), u"LASTPAGE");
    EXPECT_EQ(Text(m_dialog.m_param.strDisplay), u"最后一张幻灯片");
    Tree()->SelectItem(FindTreeItem(u"练习"));
    // A slide is stored by its identifier and not by its title or position.
    EXPECT_EQ(Text(m_dialog.m_param.strTarget), u"OBJID9");
    EXPECT_EQ(Text(m_dialog.m_param.strDisplay), u"练习");
    // The heading above the slides stands for no slide, so its own text becomes both target and
    // display text.
    Tree()->SelectItem(FindTreeItem(u"幻灯片标题"));
    EXPECT_EQ(Text(m_dialog.m_param.strTarget), u"幻灯片标题");
    EXPECT_EQ(Text(m_dialog.m_param.strDisplay), u"幻灯片标题");
    Item(kPagePlace, IDC_HYPERLINK_PLACE_SHOW_RETURN)->SendMessage(BM_CLICK);
    EXPECT_EQ(m_dialog.m_param.nShowAndReturn, 1);
}

TEST_F(HyperLinkDialogTest, ASlidesTargetSelectsItsTitleExactly)
{
    Open(CString(u"OBJID7"), kLinkKindPlace);
    ASSERT_NE(Tree()->GetSelectedItem(), nullptr);
    EXPECT_EQ(Text(Tree()->GetItemText(Tree()->GetSelectedItem())), u"光的折射");
    // The first dialog is closed before another one opens, so that only one exists at a time.
    m_dialog.DestroyWindow();
    CHyperLinkDialog lower;
    // The identifier prefix is matched by case: "objid7" selects nothing although slide 7 exists.
    lower.m_param.strTarget = u"objid7";
    lower.m_param.nKind = kLinkKindPlace;
    ASSERT_TRUE(lower.Create(IDD_HYPERLINK, nullptr));
    auto* pTree = static_cast<CTreeCtrl*>(lower.GetPage(kPagePlace)->GetDlgItem(IDC_HYPERLINK_PLACE_TREE));
    EXPECT_EQ(pTree->GetSelectedItem(), nullptr);
    // TearDown closes only m_dialog, so this local dialog has to be destroyed before it goes out
    // of scope.
    lower.DestroyWindow();
}

TEST_F(HyperLinkDialogTest, TheEmailPageBuildsTheTargetAndLeavingItDropsTheHistory)
{
    Open(CString(u"mailto:x@y"), kLinkKindAddress);
    EXPECT_EQ(m_dialog.GetCurrentPage(), kPageEmail);
    EXPECT_EQ(m_dialog.m_param.nKind, kLinkKindEmail);
    // The opening target picks the page but is not split into the boxes, so x@y does not appear.
    EXPECT_TRUE(Item(kPageEmail, IDC_HYPERLINK_EMAIL_ADDRESS)->GetWindowTextLength() == 0);
    Type(kPageEmail, IDC_HYPERLINK_EMAIL_ADDRESS, u"a@b.c");
    Type(kPageEmail, IDC_HYPERLINK_EMAIL_SUBJECT, u"作业");
    // The subject is appended as typed, without percent encoding, and the display text follows the
    // whole target.
    EXPECT_EQ(Text(m_dialog.m_param.strTarget), u"mailto:a@b.c?subject=作业");
    EXPECT_EQ(Text(m_dialog.m_param.strDisplay), u"mailto:a@b.c?subject=作业");
    // An empty subject takes "?subject=" away with it instead of leaving it dangling.
    Type(kPageEmail, IDC_HYPERLINK_EMAIL_SUBJECT, u"");
    EXPECT_EQ(Text(m_dialog.m_param.strTarget), u"mailto:a@b.c");
    // Typing marks the address as one to be stored when the dialog ends.
    EXPECT_EQ(m_dialog.m_bSaveHistory, 1);

    m_dialog.ShowPage(kPageFile);
    EXPECT_EQ(m_dialog.m_param.nKind, kLinkKindAddress);
    m_dialog.ShowPage(kPageEmail);
    // Coming back does not restore the mark: once the page has been left, the typed address is no
    // longer due for the history.
    EXPECT_EQ(m_dialog.m_bSaveHistory, 0);
    m_dialog.DestroyWindow();
    EXPECT_TRUE(ReadLinkHistory(kEmailHistoryKey).empty());
}

TEST_F(HyperLinkDialogTest, AHistoryEntrySplitsIntoAddressAndSubject)
{
    // One entry has no subject and the other has one, so both forms of a stored address get split.
    WriteLinkHistory(kEmailHistoryKey, {CString(u"mailto:p@q.r"), CString(u"mailto:s@t?subject=hi")});
    // The bare prefix is enough to open the e-mail page.
    Open(CString(u"mailto:"), kLinkKindAddress);
    auto* pList = static_cast<CListBox*>(Item(kPageEmail, IDC_HYPERLINK_EMAIL_LIST));
    ASSERT_EQ(pList->GetCount(), 2);
    static const struct {
        int nEntry;
        const char16_t* pszAddress;
        const char16_t* pszSubject;
    } kCases[] = {{1, u"s@t", u"hi"}, {0, u"p@q.r", u""}};
    // The entry with a subject comes first on purpose: choosing entry 0 afterwards has to clear
    // the "hi" left in the subject box.
    for (const auto& test : kCases) {
        // SetCurSel does not notify the parent, so the message a user's choice would cause is sent
        // by hand.
        pList->SetCurSel(test.nEntry);
        m_dialog.GetPage(kPageEmail)->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HYPERLINK_EMAIL_LIST, LBN_SELCHANGE),
                                                  reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
        CString strAddress;
        CString strSubject;
        Item(kPageEmail, IDC_HYPERLINK_EMAIL_ADDRESS)->GetWindowText(strAddress);
        Item(kPageEmail, IDC_HYPERLINK_EMAIL_SUBJECT)->GetWindowText(strSubject);
        EXPECT_EQ(Text(strAddress), test.pszAddress);
        EXPECT_EQ(Text(strSubject), test.pszSubject);
    }
    EXPECT_EQ(Text(m_dialog.m_param.strTarget), u"mailto:p@q.r");
    // Choosing a stored entry fills the same boxes as typing does but must not count as a new
    // address.
    EXPECT_EQ(m_dialog.m_bSaveHistory, 0);
}

// Locking disables the display text on the three other pages. A new document still gets its
// display text from its name, so that page's box stays enabled and the record's text still
// changes.
TEST_F(HyperLinkDialogTest, TheNewDocumentPageNamesTargetAndTextAndIsNeverLocked)
{
    Open(CString(), kLinkKindAddress, /*nLocked=*/1);
    for (int nPage : {kPageFile, kPagePlace, kPageEmail})
        EXPECT_FALSE(Item(nPage, IDC_HYPERLINK_DISPLAY)->IsWindowEnabled()) << nPage;
    EXPECT_TRUE(Item(kPageNewDocument, IDC_HYPERLINK_NEWDOC_DISPLAY)->IsWindowEnabled());
    m_dialog.ShowPage(kPageNewDocument);
    EXPECT_EQ(m_dialog.m_param.nKind, kLinkKindNewDocument);
    // The name typed is both the target and the display text.
    Type(kPageNewDocument, IDC_HYPERLINK_ADDRESS, u"第二课.lmd");
    EXPECT_EQ(Text(m_dialog.m_param.strTarget), u"第二课.lmd");
    EXPECT_EQ(Text(m_dialog.m_param.strDisplay), u"第二课.lmd");
    Item(kPageNewDocument, IDC_HYPERLINK_NEWDOC_LATER)->SendMessage(BM_CLICK);
    EXPECT_EQ(m_dialog.m_param.nWhenToEdit, kEditNewDocumentLater);
}

// An address typed on the e-mail page joins the stored history on OK only; Cancel still hands
// the record back but leaves the history as it was.
TEST_F(HyperLinkDialogTest, OnlyOkAddsTheTypedAddressToTheHistory)
{
    static const struct {
        UINT nButton;
        int nResult;
        std::vector<std::u16string> arrHistory;
    } kCases[] = {
        {IDCANCEL, 0, {u"mailto:old@x"}},
        {IDOK, 1, {u"mailto:old@x", u"mailto:new@x"}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nButton == IDOK ? "OK" : "Cancel");
        // Each case starts from one stored entry; without clearing, what one case stores would
        // carry over to the next.
        ClearKey(kEmailHistoryKey);
        WriteLinkHistory(kEmailHistoryKey, {CString(u"mailto:old@x")});
        HYPERLINKPARAM param;
        param.strTarget = u"mailto:";
        // A field the dialog has no use for, filled to show that it comes back unchanged.
        param.strSpare = u"spare";
        // ShowHyperlinkDialog returns only when the dialog closes, so the typing and the click are
        // queued beforehand and run while it is open.
        Host().QueueStep([&] {
            HWND hDialog = ::GetActiveWindow();
            // The pages are child windows of the dialog. The one wanted is the visible child that
            // contains the address box; the loop ends with null when no child fits.
            HWND hPage = ::GetWindow(hDialog, GW_CHILD);
            for (; hPage != nullptr; hPage = ::GetWindow(hPage, GW_HWNDNEXT))
                if (::IsWindowVisible(hPage) && ::GetDlgItem(hPage, static_cast<int>(IDC_HYPERLINK_EMAIL_ADDRESS)) != nullptr)
                    break;
            ASSERT_NE(hPage, nullptr);
            ::SetWindowTextW(::GetDlgItem(hPage, static_cast<int>(IDC_HYPERLINK_EMAIL_ADDRESS)), u"new@x");
            Host().QueueClickCenter(::GetDlgItem(hDialog, static_cast<int>(test.nButton)));
        });
        EXPECT_EQ(ShowHyperlinkDialog(&param), test.nResult);
        // The typed address reaches the record after either button, so a caller has to go by the
        // result to tell Cancel from OK.
        EXPECT_EQ(Text(param.strTarget), u"mailto:new@x");
        EXPECT_EQ(param.nKind, kLinkKindEmail);
        EXPECT_EQ(param.nRemove, 0);
        EXPECT_EQ(Text(param.strSpare), u"spare");
        std::vector<std::u16string> arrHistory;
        for (const CString& str : ReadLinkHistory(kEmailHistoryKey))
            arrHistory.push_back(Text(str));
        // A new address is placed after the older ones.
        EXPECT_EQ(arrHistory, test.arrHistory);
    }
    // A null record gives the same result as Cancel. No step is queued here, so nothing would
    // close a dialog if one opened.
    EXPECT_EQ(ShowHyperlinkDialog(nullptr), 0);
}

// Runs the dialog twice on one record. The first run cancels a new screen tip and then removes the
// link; the second accepts a new tip and ends with OK.
TEST_F(HyperLinkDialogTest, RemovingEndsWithoutOkAndTheScreenTipsCancelKeepsIt)
{
    HYPERLINKPARAM param;
    param.strTarget = u"NEXTPAGE";
    param.strScreenTip = u"旧提示";
    // Looks only at visible pages, because several pages can carry a control with the same ID. It
    // has to run while the hyperlink dialog, and not the tip's dialog, is the active window.
    auto clickOnPlacePage = [](UINT nID) {
        HWND hDialog = ::GetActiveWindow();
        for (HWND hPage = ::GetWindow(hDialog, GW_CHILD); hPage != nullptr; hPage = ::GetWindow(hPage, GW_HWNDNEXT))
            if (::IsWindowVisible(hPage) && ::GetDlgItem(hPage, static_cast<int>(nID)) != nullptr)
                Host().QueueClickCenter(::GetDlgItem(hPage, static_cast<int>(nID)));
    };
    // The tip's dialog: Cancel after typing, then OK after typing, then remove the link.
    Host().QueueStep([&] { clickOnPlacePage(IDC_HYPERLINK_SCREEN_TIP); });
    // The click has opened the tip's own dialog on top, so the active window is now that one.
    Host().QueueStep([&] {
        HWND hTip = ::GetActiveWindow();
        ::SetWindowTextW(::GetDlgItem(hTip, static_cast<int>(IDC_HYPERLINK_TIP_TEXT)), u"不要");
        Host().QueueClickCenter(::GetDlgItem(hTip, IDCANCEL));
    });
    Host().QueueStep([&] { clickOnPlacePage(IDC_HYPERLINK_REMOVE); });
    // Removing returns 0 just as Cancel does. Only nRemove tells the two apart, so callers have to
    // check it as well as the result.
    EXPECT_EQ(ShowHyperlinkDialog(&param), 0);
    EXPECT_EQ(param.nRemove, 1);
    // The text typed before the tip's Cancel is lost and the earlier tip stays.
    EXPECT_EQ(Text(param.strScreenTip), u"旧提示");
    EXPECT_EQ(param.nKind, kLinkKindPlace);

    // The record is used again, so the mark left by the first run is taken off first.
    param.nRemove = 0;
    Host().QueueStep([&] { clickOnPlacePage(IDC_HYPERLINK_SCREEN_TIP); });
    Host().QueueStep([&] {
        HWND hTip = ::GetActiveWindow();
        ::SetWindowTextW(::GetDlgItem(hTip, static_cast<int>(IDC_HYPERLINK_TIP_TEXT)), u"新提示");
        Host().QueueClickCenter(::GetDlgItem(hTip, IDOK));
    });
    // Closing the tip's dialog returns to the hyperlink dialog, which needs an OK of its own.
    Host().QueueStep([&] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    EXPECT_EQ(ShowHyperlinkDialog(&param), 1);
    EXPECT_EQ(Text(param.strScreenTip), u"新提示");
}

TEST_F(HyperLinkDialogTest, AClickOnTheLinkTypeBarShowsItsPage)
{
    HYPERLINKPARAM param;
    // The bar's controls have consecutive IDs in the order of the page constants, so the first ID
    // plus a page number names that page's button.
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDC_HYPERLINK_TYPE_FIRST + kPageEmail)); });
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDCANCEL)); });
    EXPECT_EQ(ShowHyperlinkDialog(&param), 0);
    // The kind follows the page that was showing, even though the dialog was cancelled.
    EXPECT_EQ(param.nKind, kLinkKindEmail);
}

// The pixels of an image of a list, CLR_NONE where it is see-through.
std::vector<COLORREF> ImagePixels(HIMAGELIST hList, int nImage)
{
    // Goes row by row through 16 times 16 pixels, giving 256 entries. Two images can then be
    // compared by looks even when they sit in different lists under different indexes.
    std::vector<COLORREF> arr;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            BOOL bTransparent = FALSE;
            const COLORREF cr = LumoraImageListGetPixel(hList, nImage, x, y, &bTransparent);
            // CLR_NONE lies outside the range of RGB colours, so a see-through pixel never equals
            // a painted one.
            arr.push_back(bTransparent ? CLR_NONE : cr);
        }
    return arr;
}

// A home of its own: the desktop with a folder and a deck in it, and the documents folder.
class HyperLinkFilePageTest : public HyperLinkDialogTest {
protected:
    // Builds the folders and points HOME at them before a test opens the dialog, because the file
    // page takes its folders from there.
    void SetUp() override
    {
        HyperLinkDialogTest::SetUp();
        const char* pszHome = std::getenv("HOME");
        // A std::string cannot be made from a null pointer, which getenv returns when HOME is not
        // set.
        m_strOldHome = pszHome != nullptr ? pszHome : "";
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char szTemplate[] = "/tmp/lumora-link-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strHome = szTemplate;
        // A parent has to come before its child, as mkdir makes one level at a time.
        for (const char* pszFolder : {"/Desktop", "/Desktop/课件", "/Documents"})
            ASSERT_EQ(mkdir((m_strHome + pszFolder).c_str(), 0755), 0);
        FILE* pFile = std::fopen((m_strHome + "/Desktop/a.lmd").c_str(), "w");
        ASSERT_NE(pFile, nullptr);
        std::fclose(pFile);
        setenv("HOME", m_strHome.c_str(), 1);
        ClearKey(kTypedAddressesKey);
    }
    void TearDown() override
    {
        // The dialog is closed first, while its folders still exist.
        HyperLinkDialogTest::TearDown();
        ClearKey(kTypedAddressesKey);
        std::remove((m_strHome + "/Desktop/a.lmd").c_str());
        // rmdir takes only empty folders. The file therefore goes first, then the inner folder
        // before the desktop, and last the empty suffix, which is the home itself.
        for (const char* pszFolder : {"/Desktop/课件", "/Desktop", "/Documents", ""})
            rmdir((m_strHome + pszFolder).c_str());
        setenv("HOME", m_strOldHome.c_str(), 1);
    }
    // The dynamic_cast gives null when the control is of another class, and the test asserts on
    // that before using it.
    CComboBoxEx* LookIn() { return dynamic_cast<CComboBoxEx*>(Item(kPageFile, 1025)); }
    CListCtrl* List() { return static_cast<CListCtrl*>(Item(kPageFile, IDC_HYPERLINK_FILE_LIST)); }
    COMBOBOXEXITEMW LookInItem(int nItem)
    {
        // The mask names the fields GetItem fills in; a field left out of it would keep its zero.
        COMBOBOXEXITEMW item{CBEIF_IMAGE | CBEIF_INDENT | CBEIF_LPARAM, nItem};
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded
        // and the zeroed fields are returned.
        EXPECT_TRUE(LookIn()->GetItem(&item));
        return item;
    }
    int ListImage(int nItem)
    {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = nItem;
        EXPECT_TRUE(List()->GetItem(&item));
        return item.iImage;
    }
    // With SHGFI_SYSICONINDEX the return value is the handle of the system image list.
    // SHGFI_USEFILEATTRIBUTES makes the call go by the name alone, so no file called "x" has to
    // exist.
    static HIMAGELIST ShellList()
    {
        SHFILEINFOW info{};
        return reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(u"x", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    }
    // A kind's numeric value is its index in the shell's list.
    static std::vector<COLORREF> KindPixels(ShellIconKind kind) { return ImagePixels(ShellList(), static_cast<int>(kind)); }

    std::string m_strHome;
    std::string m_strOldHome;
};

TEST_F(HyperLinkFilePageTest, TheLookInListShowsTheShellsIconsAtTheirIndents)
{
    // The file does not have to exist; the form of the path is enough to open the file page.
    Open(CString(u"C:\\a.lmd"), kLinkKindAddress);
    ASSERT_EQ(m_dialog.GetCurrentPage(), kPageFile);
    CComboBoxEx* pLookIn = LookIn();
    ASSERT_NE(pLookIn, nullptr);
    HIMAGELIST hImages = pLookIn->GetImageList()->GetSafeHandle();
    // With one drive the combo has 5 entries, so nDrives is 1 and the folder sits at 1 + 3 = 4,
    // behind desktop, documents, computer and the drive.
    const int nDrives = pLookIn->GetCount() - 4;   // beside the top folder, documents, computer and the one folder
    // Entry 3 is taken to be a drive below, which holds only if there is at least one.
    ASSERT_GE(nDrives, 1);
    CString strName;
    pLookIn->GetLBText(nDrives + 3, strName);
    EXPECT_EQ(Text(strName), u"课件");
    pLookIn->GetLBText(0, strName);
    EXPECT_EQ(Text(strName), u"Desktop");

    struct Expected {
        int nItem;
        int nIndent;
        ShellIconKind kind;
    };
    const Expected kItems[] = {
        {0, 0, ShellIconKind::Desktop},  {1, 1, ShellIconKind::PersonalFolder}, {2, 1, ShellIconKind::Computer},
        {3, 2, ShellIconKind::Drive},    {nDrives + 3, 1, ShellIconKind::Folder},
    };
    std::vector<std::vector<COLORREF>> arrSeen;
    for (const Expected& e : kItems) {
        SCOPED_TRACE(e.nItem);
        const COMBOBOXEXITEMW item = LookInItem(e.nItem);
        EXPECT_EQ(item.iIndent, e.nIndent);
        EXPECT_EQ(item.lParam, e.nIndent);   // the indent is the item's data
        EXPECT_EQ(pLookIn->GetItemData(e.nItem), static_cast<DWORD_PTR>(e.nIndent));
        // The combo has an image list of its own, where an index need not match the shell's, so
        // the pictures are compared and not the numbers.
        const std::vector<COLORREF> arrPixels = ImagePixels(hImages, item.iImage);
        EXPECT_EQ(arrPixels, KindPixels(e.kind));
        // Each picture is compared with those before it, ten pairs for five entries. Without this,
        // a list of identical blank images could pass.
        for (const auto& arrOther : arrSeen)
            EXPECT_NE(arrPixels, arrOther);   // every item of another kind looks different
        arrSeen.push_back(arrPixels);
    }

    // The file list shows the top folder: its folder, then its file, with the shell's small icons.
    EXPECT_EQ(List()->GetImageList(LVSIL_SMALL)->GetSafeHandle(), ShellList());
    ASSERT_EQ(List()->GetItemCount(), 2);
    // The folder comes first although "a.lmd" would precede it by character code.
    EXPECT_EQ(Text(List()->GetItemText(0, 0)), u"课件");
    EXPECT_EQ(ListImage(0), static_cast<int>(ShellIconKind::Folder));
    EXPECT_EQ(ListImage(1), static_cast<int>(ShellIconKind::Document));

    // The browsed pages are the registry's texts, without icons of their own.
    WriteLinkHistory(kTypedAddressesKey, {CString(u"http://a.cn")});
    // The entry was written after the dialog had opened, so the page has to read the registry when
    // the tab is clicked. The second tab is the browsed pages, as the kind below shows.
    CWnd* pPage = m_dialog.GetPage(kPageFile);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HYPERLINK_TAB_FIRST + 1, STN_CLICKED),
                       reinterpret_cast<LPARAM>(Item(kPageFile, IDC_HYPERLINK_TAB_FIRST + 1)->GetSafeHwnd()));
    EXPECT_EQ(m_dialog.m_param.nKind, kLinkKindBrowsedPages);
    ASSERT_EQ(List()->GetItemCount(), 1);
    EXPECT_EQ(ListImage(0), I_IMAGENONE);
}

TEST(HyperLinkHistory, ValuesAreReadByTheirLengthTerminatedAndALongNameEndsTheList)
{
    constexpr LPCWSTR kKey = u"Software\\LumoraTest\\LinkValues";
    ClearKey(kKey);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr), ERROR_SUCCESS);
    const char16_t szNoNul[] = u"mailto:a";
    // Eight characters are exactly "mailto:a", so the value is stored without its terminator and
    // the reader has to end the text by the length.
    RegSetValueEx(hKey, u"A", 0, REG_SZ, reinterpret_cast<const BYTE*>(szNoNul), 8 * sizeof(WCHAR));
    // An odd length drops its last byte.
    RegSetValueEx(hKey, u"B", 0, REG_BINARY, reinterpret_cast<const BYTE*>(u"xyz"), 5);
    // A value without data adds no entry to the result.
    RegSetValueEx(hKey, u"Empty", 0, REG_SZ, nullptr, 0);
    // A name of 300 characters is too long for the reader. It stops there, so the later value is
    // not returned either.
    const std::u16string strLongName(300, u'n');
    RegSetValueEx(hKey, strLongName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(u"lost"), 8);
    RegSetValueEx(hKey, u"After", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"late"), 8);
    RegCloseKey(hKey);

    const std::vector<CString> arrTexts = ReadLinkHistory(kKey);
    ASSERT_EQ(arrTexts.size(), 2u);
    EXPECT_EQ(Text(arrTexts[0]), u"mailto:a");
    // Five bytes become four, which is two characters, "xy". The value is binary, so the reader
    // does not insist on REG_SZ.
    EXPECT_EQ(Text(arrTexts[1]), u"xy");
    ClearKey(kKey);
    // A key that does not exist reads as an empty history and not as an error.
    EXPECT_TRUE(ReadLinkHistory(kKey).empty());
}

TEST(HyperLinkHistory, WritingAddsEveryEntryUnderItsNumberAndANewKeyIsVolatile)
{
    ClearKey(kEmailHistoryKey);
    // The path is given with a closing backslash, and the entries still have to be found through
    // kEmailHistoryKey.
    WriteLinkHistory(u"Software\\Tavrel\\Wendle\\5.0\\Lumora\\Email\\", {CString(u"mailto:1"), CString(u"mailto:2")});
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kEmailHistoryKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    WCHAR szText[16] = {};
    DWORD cbText = sizeof(szText);
    EXPECT_EQ(RegQueryValueEx(hKey, u"Email1", nullptr, nullptr, reinterpret_cast<LPBYTE>(szText), &cbText), ERROR_SUCCESS);
    // Both entries are 8 characters long, so 16 bytes means the text was stored without a
    // terminator. ReadLinkHistory copes with that by going by the length.
    EXPECT_EQ(cbText, 8 * sizeof(WCHAR));
    RegCloseKey(hKey);
    EXPECT_EQ(ReadLinkHistory(kEmailHistoryKey).size(), 2u);
    // The parents made on the way stay lasting keys that take lasting settings.
    HKEY hSettings = nullptr;
    // Windows refuses a lasting key under a volatile one, so success here shows that the parent is
    // lasting even though the history key below it is volatile.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Tavrel\\Wendle\\5.0\\Lumora\\LinkTest", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hSettings, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(hSettings);
    ClearKey(u"Software\\Tavrel\\Wendle\\5.0\\Lumora\\LinkTest");
    ClearKey(kEmailHistoryKey);
}

} // namespace
