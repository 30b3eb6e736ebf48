/*
 * Checks that profile values survive a write and a read through a new store, and what callers get
 * for missing, mistyped, deleted or keyless entries. Before each test the fixture points
 * XDG_CONFIG_HOME at a newly made folder and then resets the registry store, so no test sees
 * values left by another. Tests that need a working key pass their object through SetUpLumora
 * first; some then go around the object and use the registry calls directly, to inspect or plant
 * raw values.
 */
#include "platform/base/WinAppProfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "platform/base/Registry.h"

namespace winappprofile_test {

class WinAppProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An unset variable and an empty one both fall back to /tmp.
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        std::string strBase = pszRoot != nullptr && *pszRoot != '\0' ? pszRoot : "/tmp";
        ::mkdir(strBase.c_str(), 0700);
        std::string strFolder = strBase + "/profile-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so strFolder holds the real name only after this
        // call and must not be exported earlier. A failed ASSERT here also keeps the test body
        // from running.
        ASSERT_NE(::mkdtemp(strFolder.data()), nullptr);
        ::setenv("XDG_CONFIG_HOME", strFolder.c_str(), 1);
        ResetRegistryStore();
    }
    void TearDown() override { ResetRegistryStore(); }

    static void SetUpLumora(CWinAppProfile& app)
    {
        // The key is set first, so that whatever profile name this call leaves behind is freed and
        // replaced below.
        app.SetRegistryKey(kLumoraRegistryKey);
        std::free(const_cast<WCHAR*>(app.m_pszProfileName));
        app.m_pszProfileName = nullptr;
        // Counts the terminator and scales to bytes: a name of 6 characters needs 7 *
        // sizeof(WCHAR). The block comes from malloc to match the free used on this member above.
        const size_t nBytes = (std::char_traits<WCHAR>::length(kLumoraProfileName) + 1) * sizeof(WCHAR);
        auto* pszProfile = static_cast<WCHAR*>(std::malloc(nBytes));
        std::memcpy(pszProfile, kLumoraProfileName, nBytes);
        app.m_pszProfileName = pszProfile;
    }
};

TEST_F(WinAppProfileTest, SettingsRoundTripUnderTheSystemsKey)
{
    // The zero in the middle shows that binary data is kept by length and not cut at the first
    // zero byte.
    const BYTE kState[] = {9, 8, 7, 0, 6};
    {
        CWinAppProfile app;
        SetUpLumora(app);
        EXPECT_TRUE(app.WriteProfileInt(u"UI\\Settings", u"UILang", 1033));
        EXPECT_TRUE(app.WriteProfileString(u"Settings", u"LastFolder", u"/home/老师/课件"));
        EXPECT_TRUE(app.WriteProfileBinary(u"UI", u"BarState", const_cast<LPBYTE>(kState), sizeof(kState)));
    }
    ResetRegistryStore(); // the next reads come through a fresh store object

    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Tavrel\\Lumora\\6.0\\UI\\Settings", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    // cb goes in as the size of the buffer, so it must be set before the query.
    DWORD dwType = 0, dwValue = 0, cb = sizeof(dwValue);
    EXPECT_EQ(RegQueryValueEx(hKey, u"UILang", nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &cb), ERROR_SUCCESS);
    EXPECT_EQ(dwType, REG_DWORD);
    EXPECT_EQ(dwValue, 1033u);
    RegCloseKey(hKey);

    CWinAppProfile app;
    SetUpLumora(app);
    // The default differs from the stored number, so a lookup that missed would show up as 2052.
    EXPECT_EQ(app.GetProfileInt(u"UI\\Settings", u"UILang", 2052), 1033u);
    EXPECT_EQ(app.GetProfileInt(u"UI\\Settings", u"Missing", -1), static_cast<UINT>(-1));
    EXPECT_EQ(app.GetProfileString(u"Settings", u"LastFolder"), CString(u"/home/老师/课件"));
    EXPECT_EQ(app.GetProfileString(u"Settings", u"Missing", u"默认"), CString(u"默认"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(u"UI", u"BarState", &pData, &nBytes));
    // Must stop the test on a mismatch, since memcmp below reads nBytes bytes from both buffers.
    ASSERT_EQ(nBytes, sizeof(kState));
    EXPECT_EQ(std::memcmp(pData, kState, nBytes), 0);
    // The caller owns the returned buffer and releases it with the array form of delete.
    delete[] pData;
}

TEST_F(WinAppProfileTest, ValuesOfAnotherTypeOrSizeGiveTheDefault)
{
    CWinAppProfile app;
    SetUpLumora(app);
    HKEY hSection = app.GetSectionKey(u"Odd");
    ASSERT_NE(hSection, nullptr);
    const WORD wShort = 7;
    // Typed as a DWORD but only 2 bytes long, so the type check alone would not reject it.
    ASSERT_EQ(RegSetValueEx(hSection, u"ShortInt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&wShort), 2), ERROR_SUCCESS);
    // 6 bytes are the three UTF-16 units of the text without its terminator.
    ASSERT_EQ(RegSetValueEx(hSection, u"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"abc"), 6), ERROR_SUCCESS);
    const DWORD dwValue = 5;
    ASSERT_EQ(RegSetValueEx(hSection, u"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), 4), ERROR_SUCCESS);
    RegCloseKey(hSection);

    EXPECT_EQ(app.GetProfileInt(u"Odd", u"ShortInt", 42), 42u);
    EXPECT_EQ(app.GetProfileInt(u"Odd", u"Text", 42), 42u);
    EXPECT_EQ(app.GetProfileString(u"Odd", u"Number", u"d"), CString(u"d"));
    // A string stored without its terminator reads back whole.
    EXPECT_EQ(app.GetProfileString(u"Odd", u"Text"), CString(u"abc"));
    // Both outputs start with values that a failed call must overwrite, so the checks below prove
    // they are cleared rather than left alone.
    LPBYTE pData = reinterpret_cast<LPBYTE>(1);
    UINT nBytes = 99;
    EXPECT_FALSE(app.GetProfileBinary(u"Odd", u"Text", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);
}

TEST_F(WinAppProfileTest, NullEntryOrValueDeletes)
{
    CWinAppProfile app;
    SetUpLumora(app);
    ASSERT_TRUE(app.WriteProfileString(u"List", u"File1", u"a.lmd"));
    ASSERT_TRUE(app.WriteProfileString(u"List", u"File2", u"b.lmd"));
    EXPECT_TRUE(app.WriteProfileString(u"List", u"File1", nullptr));
    EXPECT_EQ(app.GetProfileString(u"List", u"File1", u"gone"), CString(u"gone"));
    EXPECT_EQ(app.GetProfileString(u"List", u"File2"), CString(u"b.lmd"));
    // A null entry removes the whole section, even though File2 is still stored in it; the open
    // below then finds no key.
    EXPECT_TRUE(app.WriteProfileString(u"List", nullptr, nullptr));
    HKEY hKey = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Tavrel\\Lumora\\6.0\\List", 0, KEY_READ, &hKey),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(WinAppProfileTest, WithoutARegistryKeyReadsGiveDefaultsAndWritesFail)
{
    CWinAppProfile app;
    EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
    EXPECT_EQ(app.GetProfileInt(u"Settings", u"X", 3), 3u);
    EXPECT_FALSE(app.WriteProfileInt(u"Settings", u"X", 4));
    EXPECT_FALSE(app.WriteProfileString(u"Settings", u"X", u"y"));
}

} // namespace winappprofile_test
