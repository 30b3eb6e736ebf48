/*
 * Checks how the program chooses its interface language, loads the libraries for it, stores a new
 * choice and composes accented letters from the keyboard. A language id leads to a code page, from
 * there to a character set and a font face, and also to library files below the program folder.
 * The current language, the module handles, the resource handle, the key states and the settings
 * store outlive a single test, so the fixtures and some tests put them back at the end. The
 * message library is covered too, both for its refusal to run without its module and for its
 * single request to a server.
 */
#include "app/UiLanguage.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "app/DLLManager.h"
#include "app/InternationalKeyProcess.h"
#include "app/LanguageSettingDlg.h"
#include "app/MessageLibrary.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/Path.h"
#include "platform/base/Registry.h"
#include "platform/base/Resource.h"
#include "platform/base/WinAppProfile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace ui_language_test {

using apptest::Host;
namespace fs = std::filesystem;

// A language library that exists in the tree: the transition names.
fs::path SomeLanguageLibrary() { return fs::path(lumora::NativePath(lumora::ProgramFolder())) / "Language/LMRST2052.dll"; }

TEST(UiLanguage, CodePagesCharacterSetsAndFacesFollowTheLanguage)
{
    struct Case {
        UINT nCodePage;
        UINT nCharset;
        BOOL bEastAsian;
        const char16_t* pszFace;
    };
    // A null face means the case makes no claim about the font; only the character set and the
    // East Asian flag are checked for 949 and 950.
    const Case kCases[] = {{932, 128, TRUE, u"SimSun"}, {936, 134, TRUE, u"宋体"}, {949, 129, TRUE, nullptr},
                           {950, 136, TRUE, nullptr},   {437, 0, FALSE, u"Times New Roman"}, {1252, 0, FALSE, u"Times New Roman"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCodePage);
        EXPECT_EQ(CodePageToCharset(c.nCodePage), c.nCharset);
        EXPECT_EQ(IsEastAsianCodePage(c.nCodePage), c.bEastAsian);
        if (c.pszFace != nullptr) {
            EXPECT_EQ(GetDefaultFontFace(c.nCharset), CString(c.pszFace));
        }
    }
    // 0x186 is 390, and its low byte 0x86 is 134, the character set of code page 936.
    EXPECT_EQ(GetDefaultFontFace(0x186), CString(u"宋体")); // only the low byte counts

    // 1033 and 1031 are not East Asian languages, yet they yield 936: that is the fallback for an
    // id without a code page of its own here.
    const struct {
        LANGID wLanguage;
        UINT nSystemCodePage;
    } kSystem[] = {{1028, 950}, {1033, 936}, {1041, 932}, {1042, 949}, {2052, 936}, {1031, 936}};
    for (const auto& c : kSystem) {
        SetSystemLanguage(c.wLanguage);
        EXPECT_EQ(GetSystemCodePage(), c.nSystemCodePage) << c.wLanguage;
    }
    // The system language is global state, so the default goes back in for the tests that follow.
    SetSystemLanguage(kDefaultLanguageId);
}

class UiLanguageLibraryTest : public apptest::AppTest {
protected:
    void TearDown() override
    {
        // Loading a main language library can redirect resource lookups for the whole process;
        // clearing the handle keeps that from reaching the next test.
        AfxSetResourceHandle(nullptr);
        apptest::AppTest::TearDown();
    }
    CMessageLibrary m_messageLibrary;
};

TEST_F(UiLanguageLibraryTest, TheMainLanguageLibraryComesFromTheProgramFolderNeverTheCurrentOne)
{
    // A current folder holding "Language/LMR1033.dll", while the program folder has none.
    const fs::path folder = apptest::MakeScratchFolder("current-language");
    fs::create_directories(folder / "Language");
    // A real, loadable library takes the wanted name, so a lookup that followed the current folder
    // would succeed and be noticed.
    fs::copy_file(SomeLanguageLibrary(), folder / "Language/LMR1033.dll");
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process. The checks up to its restoration are
    // EXPECTs, which carry on after a failure, so a failed check does not skip the restoration.
    fs::current_path(folder);
    const HINSTANCE hBefore = AfxGetResourceHandle();

    LoadUiLanguageLibraries(1033, &m_messageLibrary);
    EXPECT_EQ(GetUILanguage(), 1033);
    CString strPath;
    EXPECT_EQ(GetMainLanguageLibraryPath(strPath), 1);
    // The path is spelled relative to ".\", but the null result of the load shows that it is not
    // resolved against the current folder.
    EXPECT_EQ(strPath, CString(u".\\Language\\LMR1033.dll"));
    EXPECT_EQ(LoadMainLanguageLibrary(), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), hBefore);
    EXPECT_TRUE(Host().GetMessageBoxes().empty()); // missing language libraries are skipped silently
    fs::current_path(previous);
}

TEST_F(UiLanguageLibraryTest, LanguageLibrariesOfTheProgramFolderAreHandedToTheirLibraries)
{
    // 2052 has the transition names beside the program, and no other row.
    *GetTransitionResourceModule() = nullptr;
    LoadUiLanguageLibraries(2052, &m_messageLibrary);
    // The handle was cleared just before, so a non-null value can only come from this call.
    EXPECT_NE(*GetTransitionResourceModule(), nullptr);
    EXPECT_EQ(*GetLayoutResourceModule(), nullptr);
    EXPECT_EQ(GetUILanguage(), 2052);
    EXPECT_EQ(GetUICodePage(), 936u);

    // A language whose files are missing keeps the handles of the earlier call.
    const HMODULE hTransition = *GetTransitionResourceModule();
    // The code page follows the new language at once, from 936 to 932, even though no library was
    // found for it. Language and loaded modules can thus disagree after a failed load.
    LoadUiLanguageLibraries(1041, &m_messageLibrary);
    EXPECT_EQ(*GetTransitionResourceModule(), hTransition);
    EXPECT_EQ(GetUICodePage(), 932u);
    // Returns the process to 2052 and its code page for later tests.
    LoadUiLanguageLibraries(2052, &m_messageLibrary);
}

TEST(MessageLibrary, WithoutTheMessageLibraryTheProgramEndsWithMessage20024)
{
    CMessageLibrary loaded;
    ASSERT_NE(loaded.Load(), nullptr);
    loaded.SetMessageLibraryUIRes(nullptr); // the library takes it

    // EXPECT_EXIT runs the block in a child process, so ending the program there does not end the
    // test run. It matches both the exit code and the text written to stderr. The library inside
    // was never loaded, which is the one difference from the object above.
    EXPECT_EXIT(
        {
            CMessageLibrary missing;
            missing.SetMessageLibraryUIRes(nullptr);
        },
        ::testing::ExitedWithCode(kExitSystemFilesIncomplete), "系统文件不全");
}

TEST(MessageLibrary, TheMessagePageLiesOnTheServerAsSetAndIsAskedForOnce)
{
    EXPECT_EQ(CMessageLibrary::MessagePageUrl(CString()), CString());
    EXPECT_EQ(CMessageLibrary::MessagePageUrl(u"messages.example.org"), CString(u"https://messages.example.org/P/msg.html"));
    EXPECT_EQ(CMessageLibrary::MessagePageUrl(u"127.0.0.1:8443"), CString(u"https://127.0.0.1:8443/P/msg.html"));

    // A listener on 127.0.0.1 that counts the connections made to it.
    const int nListen = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(nListen, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so the system picks a free one; getsockname below reads back
    // which.
    ASSERT_EQ(::bind(nListen, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(nListen, 8), 0);
    socklen_t nLength = sizeof address;
    ASSERT_EQ(::getsockname(nListen, reinterpret_cast<sockaddr*>(&address), &nLength), 0);
    // Both values are shared between the listener thread and the test, hence atomic.
    std::atomic<int> nConnections{0};
    std::atomic<bool> bStop{false};
    std::thread listener([&] {
        while (!bStop) {
            pollfd wait{nListen, POLLIN, 0};
            // Waiting at most 50 ms at a time lets the loop notice bStop soon; a bare accept would
            // block for good once no more connections come.
            if (::poll(&wait, 1, 50) == 1) {
                const int nPeer = ::accept(nListen, nullptr, nullptr);
                if (nPeer >= 0) {
                    ++nConnections;
                    ::close(nPeer);  // no TLS here: the fetch fails and shows nothing
                }
            }
        }
    });

    CMessageLibrary library;
    ASSERT_NE(library.Load(), nullptr);
    library.PopupMessageWindow(CString(), nullptr);  // no server set: nothing is asked
    const CString strServer = CString(u"127.0.0.1:") + CString(std::to_string(ntohs(address.sin_port)).c_str());
    library.PopupMessageWindow(strServer, nullptr);
    // The same request again: it must add no second connection.
    library.PopupMessageWindow(strServer, nullptr);
    // The connection may arrive after the call has returned, so the test waits for it, but no
    // longer than five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (nConnections == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Leaves a wrongly made second connection time to arrive; without the pause the count could be
    // read as 1 too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bStop = true;
    // The thread has to be finished before the socket is closed, or it would poll a descriptor
    // that is no longer its own.
    listener.join();
    ::close(nListen);
    EXPECT_EQ(nConnections.load(), 1);
}

// Gives the dialog an empty settings store and one additional language to list, by placing a
// copied library under the Japanese name in the program folder.
class LanguageSettingDlgTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        apptest::AppTest::SetUp();
        apptest::UseFreshSettings("language-config", m_profile);
        m_fileJapanese = fs::path(lumora::NativePath(lumora::ProgramFolder())) / "Language/LMR1041.dll";
        // Overwriting matters when an aborted run left the file behind: copy_file would otherwise
        // throw.
        fs::copy_file(SomeLanguageLibrary(), m_fileJapanese, fs::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        // The file sits in the real program folder, so it must go again; other tests expect 1041
        // to have no library there.
        fs::remove(m_fileJapanese);
        ResetRegistryStore();
        apptest::AppTest::TearDown();
    }
    CWinAppProfile m_profile;
    fs::path m_fileJapanese;
};

TEST_F(LanguageSettingDlgTest, ListsThePresentLanguagesAndStoresTheChoiceForTheNextStart)
{
    // Spot checks on the order of the table: its positions are fixed, with 2052 at index 24 and
    // 58380 in the last row.
    EXPECT_EQ(GetLanguageRows()[24].wLanguage, 2052);
    EXPECT_EQ(GetLanguageRows()[kLanguageRowCount - 1].wLanguage, 58380);
    EXPECT_EQ(GetLanguageRows()[32].wLanguage, 13321);

    CLanguageSettingDlg dlg(&m_profile);
    std::vector<CString> arrNames;
    // DoModal does not return until the dialog closes, so the reading and choosing are queued
    // beforehand and run while it is open.
    Host().QueueStep([&] {
        auto* pCombo = static_cast<CComboBox*>(dlg.GetDlgItem(kIdcLanguageCombo));
        for (int i = 0; i < pCombo->GetCount(); ++i) {
            CString strName;
            pCombo->GetLBText(i, strName);
            arrNames.push_back(strName);
        }
        // Entry 0 is the Japanese one, which must end up in the settings as 1041. The OK that
        // follows is posted, so it is handled after this step has returned.
        pCombo->SetCurSel(0);
        ::PostMessageW(dlg.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    const LANGID wBefore = GetUILanguage();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(arrNames, (std::vector<CString>{CString(u"日本"), CString(u"中文（简体）")}));
    EXPECT_EQ(m_profile.GetProfileInt(u"UI\\Settings", u"UILang", 0), 1041u);
    // The running program keeps its language; the choice is only stored, which is what the message
    // box tells the user.
    EXPECT_EQ(GetUILanguage(), wBefore);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"Lumora 重新启动后语言设置方能有效！"));
    // The mask strips the button bits from the type, leaving the icon to compare.
    EXPECT_EQ(arrBoxes[0].nType & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
}

class InternationalKeyTest : public apptest::AppTest {
protected:
    // Sets all three modifiers on each call, so none stays down from an earlier step.
    static void Modifiers(bool bCtrl, bool bShift, bool bAlt = false)
    {
        LumoraSetKeyState(VK_CONTROL, bCtrl, FALSE);
        LumoraSetKeyState(VK_SHIFT, bShift, FALSE);
        LumoraSetKeyState(VK_MENU, bAlt, FALSE);
    }
    // Remembers the pending accent between calls; the two fields below receive the composed
    // character and its character set.
    CInternationalKeyProcess m_keys;
    WCHAR m_ch = 0;
    BYTE m_nCharset = 0;
};

// The results of TranslateKey seen in these tests are 2 for an accent that waits for its letter, 0
// for a finished character, 1 for the question mark given instead, and -1 for a key it does not
// handle.
TEST_F(InternationalKeyTest, AccentKeysComposeTheFollowingLetter)
{
    struct Case {
        UINT nAccentKey;
        bool bShiftAccent;
        UINT nLetter;
        bool bShiftLetter;
        WCHAR chWanted;
        BYTE nCharset;
    };
    // Shift with the accent key helps select the accent, while Shift with the letter selects the
    // case. The character set belongs to the single result, not to the accent: the same accent key
    // with D gives 0 for the small letter and 238 for the capital.
    const Case kCases[] = {
        {VK_OEM_7, false, 'E', false, u'é', 162}, {VK_OEM_7, false, 'E', true, u'É', 162},
        {VK_OEM_3, false, 'A', false, u'à', 162}, {'6', true, 'O', false, u'ô', 162},
        {VK_OEM_3, true, 'N', true, u'Ñ', 162},   {VK_OEM_1, true, 'U', false, u'ü', 162},
        {'2', true, 'A', false, u'å', 162},       {'7', true, 'S', false, u'ß', 162},
        {VK_OEM_COMMA, false, 'C', false, u'ç', 162}, {VK_OEM_2, false, 'O', true, u'Ø', 162},
        {VK_OEM_7, false, 'D', false, u'ð', 0},   {VK_OEM_7, false, 'D', true, u'\u00D0', 238},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.chWanted));
        // Ctrl is down for the accent key only and is released before the letter. For the first
        // row, Ctrl+VK_OEM_7 returns 2, then a plain E returns 0 with é.
        Modifiers(true, c.bShiftAccent);
        EXPECT_EQ(m_keys.TranslateKey(c.nAccentKey, &m_ch, &m_nCharset), 2);
        Modifiers(false, c.bShiftLetter);
        EXPECT_EQ(m_keys.TranslateKey(c.nLetter, &m_ch, &m_nCharset), 0);
        EXPECT_EQ(m_ch, c.chWanted);
        EXPECT_EQ(m_nCharset, c.nCharset);
        EXPECT_EQ(m_keys.GetPendingGroup(), -1);
    }
}

TEST_F(InternationalKeyTest, ALetterOutsideTheAccentGivesAQuestionMarkAndEndsTheAccent)
{
    Modifiers(true, false);
    ASSERT_EQ(m_keys.TranslateKey(VK_OEM_7, &m_ch, &m_nCharset), 2);
    // Ctrl+Shift alone leaves the accent pending.
    Modifiers(true, true);
    // Pressing Shift is itself a key event. It must not use up the accent, or a capital could
    // never be composed.
    EXPECT_EQ(m_keys.TranslateKey(VK_SHIFT, &m_ch, &m_nCharset), 2);
    EXPECT_EQ(m_keys.GetPendingGroup(), 1);
    Modifiers(false, false);
    EXPECT_EQ(m_keys.TranslateKey('X', &m_ch, &m_nCharset), 1);
    EXPECT_EQ(m_ch, u'?');
    EXPECT_EQ(m_keys.GetPendingGroup(), -1);
    // The next letter is no longer composed.
    EXPECT_EQ(m_keys.TranslateKey('E', &m_ch, &m_nCharset), -1);
}

TEST_F(InternationalKeyTest, CapsLockDecidesTheCaseWithoutShiftAndDirectKeysNeedAllThreeModifiers)
{
    Modifiers(true, false);
    ASSERT_EQ(m_keys.TranslateKey(VK_OEM_7, &m_ch, &m_nCharset), 2);
    Modifiers(false, false);
    // Caps Lock is switched on without being held: the last argument is the toggle state, the
    // middle one whether the key is down.
    LumoraSetKeyState(VK_CAPITAL, FALSE, TRUE);
    EXPECT_EQ(m_keys.TranslateKey('A', &m_ch, &m_nCharset), 0);
    EXPECT_EQ(m_ch, u'Á');
    // The toggle is switched off again before the direct keys are tried.
    LumoraSetKeyState(VK_CAPITAL, FALSE, FALSE);

    Modifiers(true, true, true);
    EXPECT_EQ(m_keys.TranslateKey(VK_OEM_2, &m_ch, &m_nCharset), 0);
    EXPECT_EQ(m_ch, u'\u00BF');
    EXPECT_EQ(m_keys.TranslateKey('1', &m_ch, &m_nCharset), 0);
    EXPECT_EQ(m_ch, u'\u00A1');
    Modifiers(true, true);
    // Without Alt the same '1' is refused, and below VK_OEM_7 without Ctrl starts no accent.
    EXPECT_EQ(m_keys.TranslateKey('1', &m_ch, &m_nCharset), -1);
    Modifiers(false, false);
    EXPECT_EQ(m_keys.TranslateKey(VK_OEM_7, &m_ch, &m_nCharset), -1);
}

} // namespace ui_language_test

namespace ui_language_test {

// Adds a fresh settings store to the library fixture, so that a start of the program can be
// replayed with and without a stored language.
class StartUpLanguageTest : public UiLanguageLibraryTest {
protected:
    void SetUp() override
    {
        UiLanguageLibraryTest::SetUp();
        apptest::UseFreshSettings("startup-language", m_profile);
    }
    void TearDown() override
    {
        ResetRegistryStore();
        // Must run before the base class clears the resource handle, so that a handle set by this
        // reload is cleared as well.
        LoadUiLanguageLibraries(kProgramLanguageId, &m_messageLibrary);
        UiLanguageLibraryTest::TearDown();
    }
    CWinAppProfile m_profile;
};

TEST_F(StartUpLanguageTest, WithoutAStoredChoiceTheSystemsLanguageIsUsedAndStored)
{
    const HINSTANCE hBefore = AfxGetResourceHandle();
    InitUiLanguage(m_profile);
    EXPECT_EQ(GetSystemLanguage(), GetSystemDefaultLangID());
    EXPECT_EQ(GetUILanguage(), GetSystemDefaultLangID());
    // The default of 0 is no installed language, so a match proves that the first start wrote the
    // value.
    EXPECT_EQ(m_profile.GetProfileInt(u"UI\\Settings", u"UILang", 0), static_cast<UINT>(GetSystemDefaultLangID()));
    EXPECT_EQ(AfxGetResourceHandle(), hBefore); // no main language library for it: own resources

    // A second call stands for the next start: now the stored 1041 wins over the system's
    // language.
    m_profile.WriteProfileInt(u"UI\\Settings", u"UILang", 1041);
    InitUiLanguage(m_profile);
    EXPECT_EQ(GetUILanguage(), 1041);
    EXPECT_EQ(GetUICodePage(), 932u);
}

TEST(LibraryManagerStartUp, TheManagerLooksInTheProgramFolderAndTheMessageLibraryIsLoaded)
{
    // The manager is set up first, because the two checks below read what this call prepared.
    EXPECT_TRUE(InitLibraryManager());
    // The base folder carries a trailing slash, which ProgramFolder does not add itself.
    EXPECT_EQ(CString(GetDLLManager()->GetBaseFolder()), lumora::ProgramFolder() + u"/");
    EXPECT_NE(GetMessageLibrary()->GetModule(), nullptr);
}

} // namespace ui_language_test
