/*
 * Drives the Windows registry calls against stores kept in files, and checks that what one store
 * object saves is seen by another on the same folder. A test opens a root from a CRegistryStore,
 * reaches a key below it and works through handles that it closes itself. Writing often happens in
 * an inner scope and reading through a second object, so the answer has to come from the file and
 * not from memory. The last tests attack the file itself, with a writer killed midway and with
 * damaged contents.
 */
#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/base/Time.h"

namespace registry_test {

// Gives a new, uniquely named folder, or an empty string when it cannot be made, which SetUp turns
// into a failed test. The result of mkdir is ignored because the base usually exists already; a
// base that cannot be used shows up when mkdtemp fails.
std::string MakeFreshFolder()
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strBase = pszRoot != nullptr && *pszRoot != '\0' ? pszRoot : "/tmp";
    ::mkdir(strBase.c_str(), 0700);
    // mkdtemp writes the unique name over the six X characters, so it needs this string's own
    // writable buffer.
    std::string strTemplate = strBase + "/registry-XXXXXX";
    if (::mkdtemp(strTemplate.data()) == nullptr)
        return {};
    return strTemplate;
}

// Lets text and numbers be passed as the byte pointer that RegSetValueEx takes.
const BYTE* Bytes(const void* p) { return static_cast<const BYTE*>(p); }

// A store of its own in a fresh folder; the process store is pointed at the same folder.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strFolder = MakeFreshFolder();
        ASSERT_FALSE(m_strFolder.empty());
        ::setenv("XDG_CONFIG_HOME", m_strFolder.c_str(), 1);
        // Has to follow the change of the variable, so that the process store is not left on an
        // earlier test's folder.
        ResetRegistryStore();
        m_strStore = m_strFolder + "/store";
    }
    void TearDown() override { ResetRegistryStore(); }

    // Opens (making it) a key under a root of a store in the test folder.
    static HKEY Create(const CRegistryStore& store, HKEY hRoot, LPCWSTR pszPath, DWORD dwOptions = 0)
    {
        HKEY hBase = store.OpenRoot(hRoot);
        HKEY hKey = nullptr;
        DWORD dwDisposition = 0;
        const LONG nResult =
            RegCreateKeyEx(hBase, pszPath, 0, nullptr, dwOptions, KEY_ALL_ACCESS, nullptr, &hKey, &dwDisposition);
        // The root handle is needed just for the call; the key's handle stays usable after it is
        // closed.
        RegCloseKey(hBase);
        return nResult == ERROR_SUCCESS ? hKey : nullptr;
    }
    // Unlike Create, makes no key and hands back the call's own result, so a test can check which
    // error came. On success the caller closes *phKey.
    static LONG Open(const CRegistryStore& store, HKEY hRoot, LPCWSTR pszPath, HKEY* phKey,
                     REGSAM sam = KEY_ALL_ACCESS)
    {
        HKEY hBase = store.OpenRoot(hRoot);
        const LONG nResult = RegOpenKeyEx(hBase, pszPath, 0, sam, phKey);
        RegCloseKey(hBase);
        return nResult;
    }
    // Reads a value in two calls, the first with no buffer to learn its size, the second to fetch
    // it. A failure gives a single marker byte, 0xEE from the first call or 0xEF from the second,
    // which makes a comparison with the expected data fail. The type is passed on only when both
    // calls succeed.
    static std::vector<BYTE> Query(HKEY hKey, LPCWSTR pszName, DWORD* pdwType = nullptr)
    {
        DWORD dwType = 0, cb = 0;
        if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS)
            return {0xEE};
        std::vector<BYTE> data(cb);
        if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, data.data(), &cb) != ERROR_SUCCESS)
            return {0xEF};
        if (pdwType != nullptr)
            *pdwType = dwType;
        data.resize(cb);
        return data;
    }

    std::string m_strFolder;
    // SetUp names this folder without making it; the tests hand it to their CRegistryStore
    // objects.
    std::string m_strStore;
};

TEST_F(RegistryTest, ValuesWrittenByOneStoreAreReadByAFreshOne)
{
    static const char16_t kText[] = u"对象 1"; // stored without its terminator
    // The literal's own zero and the one the compiler adds end the list: a, 0, b, c, 0, 0, or 12
    // bytes.
    static const char16_t kMulti[] = u"a\0bc\0";
    const DWORD dwNumber = 0x12345678;
    const BYTE kBinary[] = {0, 1, 2, 0xFF};
    {
        CRegistryStore store(m_strStore.c_str());
        HKEY hKey = Create(store, HKEY_CURRENT_USER, u"Software\\Tavrel\\Lumora\\6.0\\Settings");
        ASSERT_NE(hKey, nullptr);
        // Sizes are in bytes: four UTF-16 units make 8, which leaves the terminator out.
        EXPECT_EQ(RegSetValueEx(hKey, u"Text", 0, REG_SZ, Bytes(kText), 8), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(hKey, u"Number", 0, REG_DWORD, Bytes(&dwNumber), 4), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(hKey, u"Bits", 0, REG_BINARY, kBinary, sizeof(kBinary)), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(hKey, u"Multi", 0, REG_MULTI_SZ, Bytes(kMulti), sizeof(kMulti)), ERROR_SUCCESS);
        // Six characters and a terminator make 14 bytes.
        EXPECT_EQ(RegSetValueEx(hKey, u"Path", 0, REG_EXPAND_SZ, Bytes(u"%TEMP%"), 14), ERROR_SUCCESS);
        // A null name sets the key's default value, which is read back below under an empty name.
        EXPECT_EQ(RegSetValueEx(hKey, nullptr, 0, REG_SZ, Bytes(u"d"), 4), ERROR_SUCCESS);
        EXPECT_EQ(RegCloseKey(hKey), ERROR_SUCCESS);
    }
    CRegistryStore fresh(m_strStore.c_str());
    HKEY hKey = nullptr;
    // Key and value names are looked up in another case than they were written in.
    ASSERT_EQ(Open(fresh, HKEY_CURRENT_USER, u"SOFTWARE\\tavrel\\LUMORA\\6.0\\settings", &hKey), ERROR_SUCCESS);
    DWORD dwType = 0;
    EXPECT_EQ(Query(hKey, u"text", &dwType), std::vector<BYTE>(Bytes(kText), Bytes(kText) + 8));
    EXPECT_EQ(dwType, REG_SZ);
    EXPECT_EQ(Query(hKey, u"Number", &dwType), std::vector<BYTE>(Bytes(&dwNumber), Bytes(&dwNumber) + 4));
    EXPECT_EQ(dwType, REG_DWORD);
    EXPECT_EQ(Query(hKey, u"Bits", &dwType), std::vector<BYTE>(kBinary, kBinary + sizeof(kBinary)));
    EXPECT_EQ(dwType, REG_BINARY);
    EXPECT_EQ(Query(hKey, u"Multi", &dwType), std::vector<BYTE>(Bytes(kMulti), Bytes(kMulti) + sizeof(kMulti)));
    EXPECT_EQ(dwType, REG_MULTI_SZ);
    EXPECT_EQ(Query(hKey, u"Path", &dwType).size(), 14u);
    EXPECT_EQ(dwType, REG_EXPAND_SZ);
    EXPECT_EQ(Query(hKey, u"").size(), 4u);

    // The string kept without its terminator gets one in a buffer with room for it.
    WCHAR szText[16];
    // The filler makes sure that a terminator found afterwards was written by the call. The count
    // still says 8, as the added terminator is not part of the value.
    std::memset(szText, 0x55, sizeof(szText));
    DWORD cb = sizeof(szText);
    EXPECT_EQ(RegQueryValueEx(hKey, u"Text", nullptr, nullptr, reinterpret_cast<LPBYTE>(szText), &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 8u);
    EXPECT_EQ(std::u16string(szText), u"对象 1");

    // Starts at 9 so that the expected zero must come from the call.
    DWORD nSubkeys = 9, nValues = 0, nMaxValueName = 0, nMaxValue = 0;
    EXPECT_EQ(RegQueryInfoKey(hKey, nullptr, nullptr, nullptr, &nSubkeys, nullptr, nullptr, &nValues, &nMaxValueName,
                              &nMaxValue, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(nSubkeys, 0u);
    // The default value counts as one of the six. The longest name is Number, 6 characters without
    // terminator, and the largest value is Path with 14 bytes.
    EXPECT_EQ(nValues, 6u);
    EXPECT_EQ(nMaxValueName, 6u);
    EXPECT_EQ(nMaxValue, 14u);
    RegCloseKey(hKey);
}

TEST_F(RegistryTest, QueriesProbeSizesAndReportShortBuffers)
{
    CRegistryStore store(m_strStore.c_str());
    HKEY hKey = Create(store, HKEY_CURRENT_USER, u"Software\\Probe");
    ASSERT_NE(hKey, nullptr);
    const BYTE kData[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(RegSetValueEx(hKey, u"Blob", 0, REG_BINARY, kData, sizeof(kData)), ERROR_SUCCESS);

    DWORD dwType = 0, cb = 0;
    // Without a buffer the call succeeds and reports the size.
    EXPECT_EQ(RegQueryValueEx(hKey, u"Blob", nullptr, &dwType, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 10u);
    BYTE buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    cb = sizeof(buffer);
    // Ten bytes do not fit in four: cb tells the size needed and the buffer keeps its old
    // contents.
    EXPECT_EQ(RegQueryValueEx(hKey, u"Blob", nullptr, &dwType, buffer, &cb), static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(cb, 10u);
    EXPECT_EQ(buffer[0], 0xAA);
    // A buffer without a size is refused.
    EXPECT_EQ(RegQueryValueEx(hKey, u"Blob", nullptr, &dwType, buffer, nullptr),
              static_cast<LONG>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegQueryValueEx(hKey, u"Missing", nullptr, &dwType, nullptr, &cb),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    HKEY hMissing = nullptr;
    EXPECT_EQ(Open(store, HKEY_CURRENT_USER, u"Software\\Nowhere", &hMissing), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(hMissing, nullptr);

    // Enumeration: names of a buffer too small give ERROR_MORE_DATA; past the end, no more items.
    WCHAR szName[8];
    // Going in, the count includes the terminator, so Blob needs 5 and 4 is too few; coming out,
    // it leaves the terminator off and says 4. It is set again before each call because the call
    // may change it.
    DWORD cchName = 4;
    EXPECT_EQ(RegEnumValue(hKey, 0, szName, &cchName, nullptr, nullptr, nullptr, nullptr),
              static_cast<LONG>(ERROR_MORE_DATA));
    cchName = 8;
    EXPECT_EQ(RegEnumValue(hKey, 0, szName, &cchName, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(szName), u"Blob");
    EXPECT_EQ(cchName, 4u);
    cchName = 8;
    EXPECT_EQ(RegEnumValue(hKey, 1, szName, &cchName, nullptr, nullptr, nullptr, nullptr),
              static_cast<LONG>(ERROR_NO_MORE_ITEMS));
    RegCloseKey(hKey);
}

TEST_F(RegistryTest, SubkeysEnumerateByNameWithoutCaseAndDeleteAsTheSystemDoes)
{
    CRegistryStore store(m_strStore.c_str());
    HKEY hKey = Create(store, HKEY_CURRENT_USER, u"Software\\List");
    ASSERT_NE(hKey, nullptr);
    // The names are made out of order, and the last one makes gamma on the way to inner.
    for (LPCWSTR pszName : {u"beta", u"Alpha", u"gamma\\inner"}) {
        HKEY hSub = nullptr;
        ASSERT_EQ(RegCreateKeyEx(hKey, pszName, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hSub, nullptr), ERROR_SUCCESS);
        RegCloseKey(hSub);
    }
    std::vector<std::u16string> names;
    WCHAR szName[32];
    for (DWORD i = 0; RegEnumKey(hKey, i, szName, 32) == ERROR_SUCCESS; ++i)
        names.emplace_back(szName);
    // Just the direct subkeys are listed, so inner does not appear.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));

    HKEY hInner = nullptr;
    // Held open across the deletion below, to show that a handle to a deleted key reports
    // ERROR_KEY_DELETED and can still be closed.
    ASSERT_EQ(RegOpenKeyEx(hKey, u"Gamma\\Inner", 0, KEY_READ, &hInner), ERROR_SUCCESS);
    // A key with subkeys is refused here; the tree call removes it with everything below it.
    EXPECT_EQ(RegDeleteKey(hKey, u"gamma"), static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteTree(hKey, u"gamma"), ERROR_SUCCESS);
    DWORD cb = 0;
    EXPECT_EQ(RegQueryValueEx(hInner, u"x", nullptr, nullptr, nullptr, &cb), static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(RegDeleteKey(hKey, u"beta"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(hKey, u"beta"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    RegCloseKey(hInner);

    // A read-only handle cannot change the key; a closed handle is no longer valid.
    HKEY hRead = nullptr;
    ASSERT_EQ(Open(store, HKEY_CURRENT_USER, u"Software\\List", &hRead, KEY_READ), ERROR_SUCCESS);
    const DWORD dwValue = 1;
    // Rights belong to the handle: hKey, open on the same key, was opened with full access.
    EXPECT_EQ(RegSetValueEx(hRead, u"v", 0, REG_DWORD, Bytes(&dwValue), 4), static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegCloseKey(hRead), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(hRead), static_cast<LONG>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(RegSetValueEx(hRead, u"v", 0, REG_DWORD, Bytes(&dwValue), 4), static_cast<LONG>(ERROR_INVALID_HANDLE));
    RegCloseKey(hKey);
}

// Nothing the calls accept may make a file the reader refuses.
TEST_F(RegistryTest, DeepestKeyThatCanBeMadeReadsBack)
{
    // Joins 512 one-letter names, the deepest path accepted below the root.
    std::u16string strPath;
    for (int i = 0; i < 512; ++i)
        strPath += i == 0 ? u"k" : u"\\k";
    {
        CRegistryStore store(m_strStore.c_str());
        // One level more, 513, must be refused when the key is made, before it can reach the file.
        EXPECT_EQ(Create(store, HKEY_CURRENT_USER, (strPath + u"\\k").c_str()), nullptr);
        HKEY hKey = Create(store, HKEY_CURRENT_USER, strPath.c_str());
        ASSERT_NE(hKey, nullptr);
        RegCloseKey(hKey);
    }
    CRegistryStore fresh(m_strStore.c_str());
    HKEY hKey = nullptr;
    EXPECT_EQ(Open(fresh, HKEY_CURRENT_USER, strPath.c_str(), &hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);
}

TEST_F(RegistryTest, VolatileKeysLiveInMemoryOnly)
{
    CRegistryStore store(m_strStore.c_str());
    HKEY hKey = Create(store, HKEY_CURRENT_USER, u"Software\\Tavrel\\Email", REG_OPTION_VOLATILE);
    ASSERT_NE(hKey, nullptr);
    ASSERT_EQ(RegSetValueEx(hKey, u"Email0", 0, REG_SZ, Bytes(u"a@b"), 8), ERROR_SUCCESS);
    HKEY hChild = nullptr;
    // A lasting key below a volatile one would be saved without its parent, so it is refused.
    EXPECT_EQ(RegCreateKeyEx(hKey, u"Saved", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hChild,
                             nullptr),
              static_cast<LONG>(ERROR_CHILD_MUST_BE_VOLATILE));

    // Another store saves a change to the same root; the volatile key stays in the first one.
    CRegistryStore other(m_strStore.c_str());
    HKEY hOther = nullptr;
    EXPECT_EQ(Open(other, HKEY_CURRENT_USER, u"Software\\Tavrel\\Email", &hOther), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    HKEY hSaved = Create(other, HKEY_CURRENT_USER, u"Software\\Tavrel\\Saved");
    ASSERT_NE(hSaved, nullptr);
    RegCloseKey(hSaved);
    // The first store must keep its volatile value although another object has since saved the
    // same root.
    EXPECT_EQ(Query(hKey, u"Email0").size(), 8u);
    HKEY hSeen = nullptr;
    // It must also pick up the key the other object saved, though it was opened before that.
    EXPECT_EQ(Open(store, HKEY_CURRENT_USER, u"Software\\Tavrel\\Saved", &hSeen), ERROR_SUCCESS);
    RegCloseKey(hSeen);
    RegCloseKey(hKey);

    CRegistryStore fresh(m_strStore.c_str());
    EXPECT_EQ(Open(fresh, HKEY_CURRENT_USER, u"Software\\Tavrel\\Email", &hOther), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Open(fresh, HKEY_CURRENT_USER, u"Software\\Tavrel\\Saved", &hOther), ERROR_SUCCESS);
    RegCloseKey(hOther);
}

TEST_F(RegistryTest, ProcessStoreHasTheSeededMachineValueAndClassesRoot)
{
    HKEY hKey = nullptr;
    // The folder is fresh and no test code writes this value, so the store has to supply it. The
    // path's closing backslash is accepted.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows NT\\CurrentVersion\\", 0, KEY_READ,
                           &hKey),
              ERROR_SUCCESS);
    DWORD dwType = 0;
    EXPECT_EQ(Query(hKey, u"RegisteredOrganization", &dwType), (std::vector<BYTE>{0, 0}));
    EXPECT_EQ(dwType, REG_SZ);
    RegCloseKey(hKey);

    HKEY hClass = nullptr;
    // The classes root is the same place as Software\Classes of the local machine: a key made
    // through one is opened through the other, in another case.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, u".lmd", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hClass, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(hClass);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Classes\\.LMD", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);
    // The process store lives in the registry store folder the environment names.
    EXPECT_EQ(GetRegistryStore().GetFolder().rfind(m_strFolder, 0), 0u);
}

// A writer killed at any moment leaves a store file that holds the old or the new value.
TEST_F(RegistryTest, KillDuringWriteLeavesTheOldFileWhole)
{
    // Each value is one repeated byte, so a mixture of old and new would equal neither, and the
    // size gives a write some length to be interrupted in.
    const std::vector<BYTE> oldValue(300000, 0x11), newValue(300000, 0x22);
    {
        CRegistryStore store(m_strStore.c_str());
        HKEY hKey = Create(store, HKEY_CURRENT_USER, u"Software\\Big");
        ASSERT_NE(hKey, nullptr);
        ASSERT_EQ(RegSetValueEx(hKey, u"v", 0, REG_BINARY, oldValue.data(), 300000), ERROR_SUCCESS);
        RegCloseKey(hKey);
    }
    // The delays spread the kill over different moments, from before the child's first write to
    // well into its loop.
    for (int nDelayMicroseconds : {0, 1500, 4000, 9000, 20000}) {
        SCOPED_TRACE(nDelayMicroseconds);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child uses a store object of its own and loops without end. It leaves by SIGKILL
            // alone, so it does not run on into the parent's checks.
            CRegistryStore store(m_strStore.c_str());
            HKEY hKey = Create(store, HKEY_CURRENT_USER, u"Software\\Big");
            for (int i = 0;; ++i) {
                // Alternating the values makes each write within the loop change the contents.
                const std::vector<BYTE>& value = i % 2 == 0 ? newValue : oldValue;
                RegSetValueEx(hKey, u"v", 0, REG_BINARY, value.data(), 300000);
            }
        }
        ::usleep(static_cast<useconds_t>(nDelayMicroseconds));
        ::kill(pid, SIGKILL);
        // Reaping the child first makes sure that the writer is gone before the file is read.
        int nStatus = 0;
        ::waitpid(pid, &nStatus, 0);

        CRegistryStore fresh(m_strStore.c_str());
        HKEY hKey = nullptr;
        ASSERT_EQ(Open(fresh, HKEY_CURRENT_USER, u"Software\\Big", &hKey), ERROR_SUCCESS);
        // A failed query returns one marker byte, which matches neither value.
        const std::vector<BYTE> value = Query(hKey, u"v");
        EXPECT_TRUE(value == oldValue || value == newValue);
        RegCloseKey(hKey);
        // A file with this name would mean that opening had found the store damaged.
        struct stat st {};
        EXPECT_NE(::stat((m_strStore + "/CurrentUser.store.damaged").c_str(), &st), 0);
    }
}

TEST_F(RegistryTest, DamagedStoreFileIsSetAsideAndAnEmptyStoreTakesItsPlace)
{
    std::vector<BYTE> good;
    {
        CRegistryStore store(m_strStore.c_str());
        HKEY hKey = Create(store, HKEY_CURRENT_USER, u"Software\\Kept");
        ASSERT_NE(hKey, nullptr);
        ASSERT_EQ(RegSetValueEx(hKey, u"v", 0, REG_SZ, Bytes(u"abc"), 8), ERROR_SUCCESS);
        RegCloseKey(hKey);
        // Read while the store object still exists, so the change must be on disk without waiting
        // for its destructor.
        std::ifstream in(m_strStore + "/CurrentUser.store", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
        // Makes sure that byte 30 and the five bytes cut from the end exist in the damage cases
        // below.
        ASSERT_GT(good.size(), 40u);
    }
    struct Damage {
        const char* pszName;
        std::vector<BYTE> bytes;
    };
    std::vector<Damage> damages = {
        {"garbage", std::vector<BYTE>(64, 0xA5)},
        {"empty", {}},
        {"truncated", std::vector<BYTE>(good.begin(), good.end() - 5)},
        {"flipped byte", good},
        {"longer", good},
    };
    // The last two cases start as copies of the good file and are altered by position, so these
    // indexes must follow the order of the list. One flipped bit, or one byte too many, has to be
    // noticed.
    damages[3].bytes[30] ^= 0x40;
    damages[4].bytes.push_back(0);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.pszName);
        {
            // Replaces what the previous round left. The inner scope closes the file before the
            // store opens it.
            std::ofstream out(m_strStore + "/CurrentUser.store", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(damage.bytes.data()), static_cast<std::streamsize>(damage.bytes.size()));
        }
        CRegistryStore store(m_strStore.c_str());
        HKEY hKey = nullptr;
        // Damage looks to the caller like an empty store: the key is not found, and no other error
        // appears.
        EXPECT_EQ(Open(store, HKEY_CURRENT_USER, u"Software\\Kept", &hKey), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
        // The damaged file is kept aside, and the empty store works.
        std::ifstream aside(m_strStore + "/CurrentUser.store.damaged", std::ios::binary);
        // Compared with this round's bytes, so a file set aside in an earlier round must have been
        // replaced.
        EXPECT_EQ(std::vector<BYTE>(std::istreambuf_iterator<char>(aside), {}), damage.bytes);
        HKEY hNew = Create(store, HKEY_CURRENT_USER, u"Software\\New");
        EXPECT_NE(hNew, nullptr);
        RegCloseKey(hNew);
        CRegistryStore fresh(m_strStore.c_str());
        // Shows that the new store was saved in a form that a further object can read.
        EXPECT_EQ(Open(fresh, HKEY_CURRENT_USER, u"Software\\New", &hNew), ERROR_SUCCESS);
        RegCloseKey(hNew);
    }
}

} // namespace registry_test
