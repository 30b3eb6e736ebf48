// Every test program keeps what it makes under its test root. CTest names the root in
// LUMORA_TEST_ROOT; a program started by hand gets a fresh root in the temporary folder, which
// goes when the program ends. The temporary folder points into the root as well, so that the
// program's own temporary files (its private folder and the copies in it) stay there too.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_root_setup {

constexpr char kEnvTestRoot[] = "LUMORA_TEST_ROOT";
constexpr char kEnvTempFolder[] = "TMPDIR";
constexpr char kTempSubfolder[] = "/tmp";

class CTestRootSetup {
public:
    CTestRootSetup()
    {
        const char* pszRoot = std::getenv(kEnvTestRoot);
        std::string strRoot = pszRoot != nullptr ? pszRoot : "";
        if (strRoot.empty() && !MakeOwnRoot(strRoot))
            return;
        const std::string strTemp = strRoot + kTempSubfolder;
        std::error_code error;
        std::filesystem::create_directories(strTemp, error);
        if (!error)
            ::setenv(kEnvTempFolder, strTemp.c_str(), 1);
    }
    ~CTestRootSetup()
    {
        // A forked child that ends normally runs this too; only the maker removes the root.
        if (m_strOwnRoot.empty() || ::getpid() != m_nOwner)
            return;
        std::error_code error;
        std::filesystem::remove_all(m_strOwnRoot, error);
    }
    CTestRootSetup(const CTestRootSetup&) = delete;
    CTestRootSetup& operator=(const CTestRootSetup&) = delete;

private:
    bool MakeOwnRoot(std::string& strRoot)
    {
        const char* pszTemp = std::getenv(kEnvTempFolder);
        std::string strTemplate = std::string(pszTemp != nullptr && *pszTemp != '\0' ? pszTemp : "/tmp") +
                                  "/lumora-tests-XXXXXX";
        if (::mkdtemp(strTemplate.data()) == nullptr)
            return false;
        strRoot = strTemplate;
        m_strOwnRoot = strTemplate;
        m_nOwner = ::getpid();
        ::setenv(kEnvTestRoot, strRoot.c_str(), 1);
        return true;
    }

    // Empty unless this program made the root itself.
    std::string m_strOwnRoot;
    pid_t m_nOwner = 0;
};

const CTestRootSetup g_testRootSetup;

} // namespace test_root_setup
