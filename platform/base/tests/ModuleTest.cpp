/*
 * Checks loading libraries by name and path, looking up their exports, counting their references
 * and turning error codes into text. The tests rely on small libraries, X, XStartup and XRefused,
 * lying in the program folder. Loads and frees must balance, since a module stays loaded for the
 * whole process until its count reaches zero. Two tests build files in a new temporary folder to
 * show which paths are searched and what a file that is no library reports.
 */
#include "platform/base/Module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Memory.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/base/System.h"

namespace module_test {

// Makes a new, uniquely named folder under LUMORA_TEST_ROOT, or under /tmp when that is unset or
// empty. Returns an empty string on failure, which callers must check.
std::string FreshFolder()
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strBase = pszRoot != nullptr && *pszRoot != '\0' ? pszRoot : "/tmp";
    ::mkdir(strBase.c_str(), 0700);
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    std::string strFolder = strBase + "/module-XXXXXX";
    return ::mkdtemp(strFolder.data()) != nullptr ? strFolder : std::string();
}

// Returns the system's text for an error code, or an empty string when there is none, because
// FormatMessage then returns length 0. Inserts are ignored, as no arguments are supplied for them.
CString SystemText(DWORD dwError)
{
    WCHAR szText[512];
    const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError, 0,
                                  szText, 512, nullptr);
    return CString(szText, static_cast<int>(n));
}

void CopyFile(const std::string& strFrom, const std::string& strTo)
{
    std::ifstream in(strFrom, std::ios::binary);
    std::ofstream out(strTo, std::ios::binary);
    out << in.rdbuf();
}

using IntFunction = int (*)();
using IntIntFunction = int (*)(int);

TEST(Module, TestLibraryLoadsByBareNameFromTheProgramFolder)
{
    HMODULE hModule = LoadLibrary(u"X");
    ASSERT_NE(hModule, nullptr) << Utf16ToUtf8(SystemText(GetLastError()));
    // The same file by its full name, in another case: one module, counted twice.
    EXPECT_EQ(LoadLibrary(u"x.DLL"), hModule);
    EXPECT_EQ(GetModuleHandle(u"X"), hModule);
    // A relative path is taken from the program folder too.
    EXPECT_EQ(LoadLibrary(u".\\x"), hModule);
    // Three loads have succeeded so far, while GetModuleHandle adds no reference. After this call
    // two are left, which the two successful calls at the end release; the one after them must
    // fail.
    EXPECT_TRUE(FreeLibrary(hModule));

    auto pValue = reinterpret_cast<IntFunction>(GetProcAddress(hModule, "XValue"));
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue(), 4711);
    // MAKEINTRESOURCEA packs an export number into the pointer argument in place of a name.
    // Numbers 1 and 3 exist in this library, 2 and 4 do not.
    auto pTwice = reinterpret_cast<IntIntFunction>(GetProcAddress(hModule, MAKEINTRESOURCEA(1)));
    ASSERT_NE(pTwice, nullptr);
    EXPECT_EQ(pTwice(21), 42);
    EXPECT_EQ(reinterpret_cast<IntFunction>(GetProcAddress(hModule, MAKEINTRESOURCEA(3))), pValue);
    for (LPCSTR pszMissing : {static_cast<LPCSTR>("NoSuchExport"), static_cast<LPCSTR>(MAKEINTRESOURCEA(2)),
                              static_cast<LPCSTR>(MAKEINTRESOURCEA(4))}) {
        // Clears the error left by the previous round, so each missing export has to set it anew.
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(hModule, pszMissing), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }

    WCHAR szPath[1024];
    const DWORD n = GetModuleFileName(hModule, szPath, 1024);
    // The path shows the file's real spelling, although the library was also loaded as "x.DLL" and
    // ".\x".
    EXPECT_EQ(CString(szPath, static_cast<int>(n)), lumora::ProgramFolder() + u"/X.dll");

    EXPECT_TRUE(FreeLibrary(hModule));
    EXPECT_TRUE(FreeLibrary(hModule));
    EXPECT_FALSE(FreeLibrary(hModule));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetProcAddress(hModule, "XValue"), nullptr);
}

using ModuleFunction = HMODULE (*)();

TEST(Module, StartupRoutineRunsOnceOnTheFirstLoadWithTheLibrarysOwnHandle)
{
    HMODULE hModule = LoadLibrary(u"XStartup");
    ASSERT_NE(hModule, nullptr) << Utf16ToUtf8(SystemText(GetLastError()));
    // The second load only raises the count; the startup count read below must still be 1.
    EXPECT_EQ(LoadLibrary(u"xstartup.dll"), hModule);
    auto pOwnModule = reinterpret_cast<ModuleFunction>(GetProcAddress(hModule, "XStartupModule"));
    auto pStarts = reinterpret_cast<IntFunction>(GetProcAddress(hModule, "XStartupCount"));
    ASSERT_NE(pOwnModule, nullptr);
    ASSERT_NE(pStarts, nullptr);
    EXPECT_EQ(pStarts(), 1);
    // The handle it was given names its own file, not the program.
    ASSERT_EQ(pOwnModule(), hModule);
    WCHAR szPath[1024];
    const DWORD n = GetModuleFileName(pOwnModule(), szPath, 1024);
    EXPECT_EQ(CString(szPath, static_cast<int>(n)), lumora::ProgramFolder() + u"/XStartup.dll");
    EXPECT_TRUE(FreeLibrary(hModule));
    EXPECT_TRUE(FreeLibrary(hModule));
}

TEST(Module, RefusedStartupUnloadsTheLibraryAndFailsTheLoad)
{
    // The second round shows that a refused load leaves nothing behind: a module still listed
    // would make the next LoadLibrary succeed without running the startup routine.
    for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(u"XRefused"), nullptr);
        ASSERT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
        EXPECT_EQ(GetModuleHandle(u"XRefused"), nullptr);
    }
    EXPECT_EQ(SystemText(ERROR_DLL_INIT_FAILED),
              CString(u"A dynamic link library (DLL) initialization routine failed.\r\n"));
}

TEST(Module, MissingLibraryGivesTheSystemErrorText)
{
    EXPECT_EQ(LoadLibrary(u"NoSuchLibrary"), nullptr);
    ASSERT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(SystemText(GetLastError()), CString(u"The specified module could not be found.\r\n"));

    LPWSTR pszAllocated = nullptr;
    // With ALLOCATE_BUFFER the buffer argument is really the address of a pointer that the call
    // fills in, hence the cast. The caller frees the text with LocalFree.
    const DWORD n = FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                                  ERROR_MOD_NOT_FOUND, 0, reinterpret_cast<LPWSTR>(&pszAllocated), 0, nullptr);
    ASSERT_NE(pszAllocated, nullptr);
    EXPECT_EQ(CString(pszAllocated), CString(u"The specified module could not be found.\r\n"));
    // The count is the 40 characters of the sentence plus "\r\n", without the terminating zero.
    EXPECT_EQ(n, 42u);
    LocalFree(pszAllocated);

    WCHAR szShort[8];
    // 42 characters do not fit into 8, and the call then returns 0 instead of a shortened text.
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_MOD_NOT_FOUND, 0, szShort, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0xDEAD, 0, szShort, 8, nullptr), 0u);
}

TEST(Module, LibraryInTheCurrentFolderIsNeverLoadedByName)
{
    const std::string strFolder = FreshFolder();
    ASSERT_FALSE(strFolder.empty());
    const std::string strPlanted = strFolder + "/Planted.dll";
    // The planted file is a copy of a library that loads, so a refusal can only come from where it
    // lies.
    CopyFile(Utf16ToUtf8(lumora::ProgramFolder()) + "/X.dll", strPlanted);

    char szOldFolder[4096];
    ASSERT_NE(::getcwd(szOldFolder, sizeof(szOldFolder)), nullptr);
    ASSERT_EQ(::chdir(strFolder.c_str()), 0);
    // A bare name, one with its extension, and relative paths with either slash and in another
    // case: none may be resolved against the current folder.
    for (LPCWSTR pszName : {u"Planted", u"Planted.dll", u".\\Planted.dll", u"./planted.dll"}) {
        SCOPED_TRACE(Utf16ToUtf8(pszName));
        EXPECT_EQ(LoadLibrary(pszName), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
    // The current folder belongs to the whole process, so it is put back before anything else
    // runs.
    ASSERT_EQ(::chdir(szOldFolder), 0);

    // Named by its absolute path, the same file loads.
    HMODULE hModule = LoadLibrary(Utf8ToUtf16(strPlanted));
    ASSERT_NE(hModule, nullptr);
    EXPECT_NE(GetProcAddress(hModule, "XValue"), nullptr);
    EXPECT_TRUE(FreeLibrary(hModule));
}

TEST(Module, RefusedFileGivesTheLoadersText)
{
    const std::string strFolder = FreshFolder();
    ASSERT_FALSE(strFolder.empty());
    const std::string strBroken = strFolder + "/Broken.dll";
    std::ofstream(strBroken) << "not a library";
    EXPECT_EQ(LoadLibrary(Utf8ToUtf16(strBroken)), nullptr);
    ASSERT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
    const CString strText = SystemText(ERROR_BAD_EXE_FORMAT);
    // The text names the very file that failed, so it depends on the load just before and is not a
    // fixed sentence for the code.
    EXPECT_GE(strText.Find(u"Broken.dll"), 0) << Utf16ToUtf8(strText);
    EXPECT_EQ(strText.Right(2), CString(u"\r\n"));
}

TEST(Module, ExecutableModuleFileName)
{
    char szExe[4096];
    const ssize_t nExe = ::readlink("/proc/self/exe", szExe, sizeof(szExe));
    ASSERT_GT(nExe, 0);
    // readlink writes no terminating zero, so the string is built from the returned length.
    const CString strExe = Utf8ToUtf16(std::string(szExe, static_cast<size_t>(nExe)));

    WCHAR szPath[4096];
    EXPECT_EQ(GetModuleFileName(nullptr, szPath, 4096), static_cast<DWORD>(strExe.GetLength()));
    EXPECT_EQ(CString(szPath), strExe);

    WCHAR szShort[5];
    // A short buffer gets four characters and a terminator, and the result is the buffer size, 5.
    // A full copy returns the length without the terminator.
    EXPECT_EQ(GetModuleFileName(nullptr, szShort, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(CString(szShort), strExe.Left(4));
}

} // namespace module_test
