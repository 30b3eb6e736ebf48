// The pinyin dialogs as the host shows them while it annotates: through the library's exports,
// over a small dictionary of the test's own registered as the host registers its own.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "dialoglib/tests/PinYinTestDictionary.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"
#include "text/PinYinDictionary.h"
#include "text/PinYinInterface.h"

namespace pinyin_dialogs_test {

using namespace pinyin_test_dictionary;

// Gives each test the same three nodes and the two exports. The entries are not registered here,
// because one test needs the exports to be called without them.
class PinYinDialogsTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        // The nodes must stand in character order, since the dictionary's Insert finds its place
        // by binary search. The character 重 appears twice to give one character two readings.
        g_dictionary = {Node(u'中', u"zhong"), Node(u'重', u"chong"), Node(u'重', u"zhong")};
        m_pfnSelect = Export<PFN_KRVDLGSelectPinYin_C>("KRVDLGSelectPinYin_C");
        m_pfnManager = Export<PFN_KRVDLGGetPinYinByManager_C>("KRVDLGGetPinYinByManager_C");
        ASSERT_TRUE(m_pfnSelect != nullptr && m_pfnManager != nullptr);
    }
    void Register() const { ASSERT_EQ(Export<SETPINYININTERFACE>("KRVDLGSetPinYinInterface")(&kEntries), 1); }
    // Looks in the active window, so it finds the dialog's controls only from a step that runs
    // while the dialog is up.
    static HWND Item(int nID) { return ::GetDlgItem(::GetActiveWindow(), nID); }
    static CString Text(int nID)
    {
        WCHAR sz[40] = {};
        ::GetWindowTextW(Item(nID), sz, 40);
        return sz;
    }

    PFN_KRVDLGSelectPinYin_C m_pfnSelect = nullptr;
    PFN_KRVDLGGetPinYinByManager_C m_pfnManager = nullptr;
};

TEST_F(PinYinDialogsTest, TheSelectorOpensOnTheGivenLineAndGivesTheChosenOne)
{
    Register();
    // -1 is also what a list box answers when nothing is selected, so the 1 expected later needs a
    // real selection.
    LRESULT nShown = -1;
    CString strLine;
    Host().QueueStep([&] {
        nShown = ::SendMessageW(Item(44300), LB_GETCURSEL, 0, 0);
        WCHAR sz[20] = {};
        ::SendMessageW(Item(44300), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
        strLine = sz;
        ::SendMessageW(Item(44300), LB_SETCURSEL, 2, 0);
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, MAKEWPARAM(44300, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(44300)));
    });
    Host().QueueKey(VK_RETURN);
    int nIndex = 1;
    EXPECT_EQ(m_pfnSelect(g_dictionary.data(), 3, &nIndex), 1);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(strLine, CString(u"中 (zhong)"));
    EXPECT_EQ(nIndex, 2);

    // Escape must leave the 2 from the first run alone.
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(m_pfnSelect(g_dictionary.data(), 3, &nIndex), 0);
    EXPECT_EQ(nIndex, 2);
    EXPECT_EQ(m_pfnSelect(nullptr, 3, &nIndex), 0) << "no candidates end the dialog as cancelled";
    // By now the dialogs have run and ended, and the resource handle must be the program's own
    // again.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST_F(PinYinDialogsTest, TheManagerGivesTheTypedReadingCutToTheCallersBuffer)
{
    Register();
    // Each flag starts as the opposite of what is expected, so a step that did not run cannot
    // pass.
    BOOL bCharEnabled = TRUE, bListEnabled = TRUE, bModifyShown = TRUE, bDeleteShown = TRUE, bAddShown = FALSE;
    CString strChar, strAfterVowel;
    Host().QueueStep([&] {
        bCharEnabled = ::IsWindowEnabled(Item(44050));
        bListEnabled = ::IsWindowEnabled(Item(44300));
        bModifyShown = ::IsWindowVisible(Item(44126));
        bDeleteShown = ::IsWindowVisible(Item(44127));
        bAddShown = ::IsWindowVisible(Item(44125));
        strChar = Text(44050);
        // An empty reading is refused.
        ::SendMessageW(Item(44125), BM_CLICK, 0, 0);
        ::SendMessageW(Item(44102), BM_CLICK, 0, 0);
        // The button 44102 puts ǎ into the edit. It is read before the typed reading replaces it.
        strAfterVowel = Text(44051);
        ::SetWindowTextW(Item(44051), u"shuang");
    });
    Host().QueueKey(VK_RETURN);
    // Filled with x so that untouched places would show. Four places hold three letters and the
    // terminating 0, so "shuang" comes back as "shu".
    WCHAR szOut[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(m_pfnManager(u'双', szOut, 4), 1);
    EXPECT_FALSE(bCharEnabled);
    EXPECT_FALSE(bListEnabled);
    EXPECT_FALSE(bModifyShown);
    EXPECT_FALSE(bDeleteShown);
    EXPECT_TRUE(bAddShown);
    EXPECT_EQ(strChar, CString(u"双"));
    EXPECT_EQ(strAfterVowel, CString(u"\u01CE"));
    // Both strings are built with an explicit length of 4, so the terminating 0 is compared as
    // well.
    EXPECT_EQ(CString(szOut, 4), CString(u"shu\0", 4));
    const auto arrBoxes = Host().GetMessageBoxes();
    // The one box belongs to the Add click on the empty edit; Enter with a reading typed must
    // bring no second one.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"请正确填写拼音"));
}

TEST_F(PinYinDialogsTest, AddPutsTheReadingIntoTheHostsDictionary)
{
    Register();
    // The focus returns to the edit at the end, so that the Enter queued next is not pressed on
    // the Add button.
    Host().QueueStep([] {
        ::SetWindowTextW(Item(44051), u"shuang");
        ::SendMessageW(Item(44125), BM_CLICK, 0, 0);
        ::SetFocus(Item(44051));
    });
    Host().QueueKey(VK_RETURN);
    WCHAR szOut[11] = {};
    EXPECT_EQ(m_pfnManager(u'双', szOut, 11), 1);
    EXPECT_EQ(CString(szOut), CString(u"shuang"));
    // Three nodes and the added one: the Enter that closes the dialog must not insert the reading
    // a second time.
    ASSERT_EQ(g_dictionary.size(), 4u);
    // In character order: 中 双 重 重.
    EXPECT_EQ(g_dictionary[1].wChar, u'双');
    EXPECT_EQ(CString(g_dictionary[1].szPinYin), CString(u"shuang"));
}

TEST_F(PinYinDialogsTest, WithoutTheEntriesOrABufferNothingIsAskedOrWritten)
{
    // The first two calls come before anything is registered here, and must return 0 with the
    // index and the buffer untouched.
    int nIndex = 1;
    WCHAR szOut[4] = {u'x', 0, 0, 0};
    EXPECT_EQ(m_pfnSelect(g_dictionary.data(), 3, &nIndex), 0);
    EXPECT_EQ(m_pfnManager(u'双', szOut, 4), 0);
    EXPECT_EQ(nIndex, 1);
    EXPECT_EQ(szOut[0], u'x');
    // Registering a table with a null entry still returns 1; it is the dialog's export that then
    // refuses to run.
    PinYinInterface partial = kEntries;
    partial.pfnDeleteItem = nullptr;
    ASSERT_EQ(Export<SETPINYININTERFACE>("KRVDLGSetPinYinInterface")(&partial), 1);
    EXPECT_EQ(m_pfnManager(u'双', szOut, 4), 0) << "one entry missing";
    // Puts the full table back, so the two refusals that follow are due to the buffer length
    // alone.
    Register();
    EXPECT_EQ(m_pfnManager(u'双', szOut, 0), 0);
    EXPECT_EQ(m_pfnManager(u'双', szOut, -3), 0);
    EXPECT_EQ(szOut[0], u'x');
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

} // namespace pinyin_dialogs_test
