/*
 * Checks where the per-user data folders end up and that they are created on request. The fixture
 * gives each test an empty folder named after it, and the tests point the environment variable
 * there before asking for a path. The answer is kept after the first request, so the variable has
 * to be set first and the kept folders dropped between tests.
 */
#include "mathkit/ProgramFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"

// Points the per-user data folder at a fresh folder for one test.
class ProgramFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        m_root = std::filesystem::path(pszRoot ? pszRoot : "/tmp") /
                 ("folders-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        // The old value is copied into a string because the text getenv returns may not survive a
        // later setenv.
        const char* pszOld = std::getenv(lumora::kEnvUserDataFolder);
        // Kept apart from the string so that a variable set to empty text is not mistaken for one
        // that was not set at all.
        m_bHadOld = pszOld != nullptr;
        m_strOld = pszOld ? pszOld : "";
        ResetDataFolders();
    }
    void TearDown() override
    {
        if (m_bHadOld)
            setenv(lumora::kEnvUserDataFolder, m_strOld.c_str(), 1);
        else
            unsetenv(lumora::kEnvUserDataFolder);
        // Drops the folders found under this test's root; otherwise the next caller in the process
        // would still be given them.
        ResetDataFolders();
    }
    std::filesystem::path m_root;
    bool m_bHadOld = false;
    std::string m_strOld;
};

namespace {

CString FoldersText(const std::filesystem::path& path)
{
    return lumora::PathFromNative(path.string());
}

} // namespace

TEST_F(ProgramFoldersTest, DataRootIsTheMakersFolderUnderTheUserData)
{
    setenv(lumora::kEnvUserDataFolder, m_root.c_str(), 1);
    const CString strRoot = GetUserDataRoot();
    EXPECT_EQ(strRoot, FoldersText(m_root) + u"/Tavrel/");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "Tavrel"));
    const CString strCommon = GetCommonDataFolder();
    EXPECT_EQ(strCommon, strRoot + u"CommonData/");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "Tavrel" / "CommonData"));
    // Kept for the run: moving the user data folder changes nothing.
    setenv(lumora::kEnvUserDataFolder, (m_root / "elsewhere").c_str(), 1);
    EXPECT_EQ(CString(GetUserDataRoot()), strRoot);
}

TEST_F(ProgramFoldersTest, AnUncreatableRootFallsBackToTheProgramFolder)
{
    // A plain file stands where the user data folder should be, so no directory can be created
    // beneath it.
    const std::filesystem::path blocker = m_root / "blocker";
    std::FILE* pFile = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    setenv(lumora::kEnvUserDataFolder, blocker.c_str(), 1);
    const CString strProgram = GetProgramFolder();
    // Without this check, two empty strings would satisfy the comparison below.
    ASSERT_FALSE(strProgram.IsEmpty());
    EXPECT_EQ(CString(GetUserDataRoot()), strProgram);
    // The program folder comes without a trailing slash, unlike the normal data root, so the
    // separator has to be added here.
    EXPECT_EQ(CString(GetCommonDataFolder()), strProgram + u"/CommonData/");
}

TEST_F(ProgramFoldersTest, EnsureDirectory)
{
    const std::filesystem::path nested = m_root / "a" / "b";
    // Neither a nor b exists yet, so the parent must be created along with the leaf.
    EXPECT_TRUE(EnsureDirectory(FoldersText(nested)));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(EnsureDirectory(FoldersText(nested)));  // already there
    const std::filesystem::path file = m_root / "file";
    std::FILE* pFile = std::fopen(file.c_str(), "w");
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    // An existing path is not enough: a plain file of that name counts as failure.
    EXPECT_FALSE(EnsureDirectory(FoldersText(file)));
    EXPECT_FALSE(EnsureDirectory(u""));
}
