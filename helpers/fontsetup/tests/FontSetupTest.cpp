// The setup run over a folder of files: deletions before settings, nothing imported from a
// faulty file, fonts put in place once, and the files the program ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoSave.h"
#include "app/MainFrame.h"
#include "helpers/fontsetup/FontSetup.h"
#include "helpers/fontsetup/RegFile.h"
#include "platform/base/Registry.h"
#include "platform/ui/AppIds.h"

namespace font_setup_test {

namespace fs = std::filesystem;

class FontSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        std::string strRoot = std::string(pszRoot != nullptr && *pszRoot ? pszRoot : "/tmp") + "/fontsetup-XXXXXX";
        ASSERT_NE(::mkdtemp(strRoot.data()), nullptr);
        m_strRoot = strRoot;
        m_strFolder = m_strRoot + "/program";
        m_strFonts = m_strRoot + "/fonts";
        fs::create_directories(m_strFolder);
        ::setenv("XDG_CONFIG_HOME", (m_strRoot + "/config").c_str(), 1);
        ResetRegistryStore();
    }
    void TearDown() override
    {
        ResetRegistryStore();
        ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_strRoot);
    }

    void Write(const std::string& strName, const std::string& strText)
    {
        std::ofstream(m_strFolder + "/" + strName, std::ios::binary) << strText;
    }
    int Run()
    {
        m_out.str({});
        m_err.str({});
        return fontsetup::RunFontSetup(m_strFolder, m_strFonts, m_out, m_err);
    }
    static bool QueryDword(LPCWSTR pszKey, LPCWSTR pszName, DWORD& dwValue)
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        DWORD dwType = 0;
        DWORD cb = sizeof(dwValue);
        const LONG n = RegQueryValueEx(hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb);
        RegCloseKey(hKey);
        return n == ERROR_SUCCESS && dwType == REG_DWORD;
    }
    static void SetDword(LPCWSTR pszKey, LPCWSTR pszName, DWORD dwValue)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, pszKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
        RegCloseKey(hKey);
    }

    std::string m_strRoot, m_strFolder, m_strFonts;
    std::ostringstream m_out, m_err;
};

constexpr char kHeader[] = "Windows Registry Editor Version 5.00\r\n\r\n";
constexpr const WCHAR* kBars = u"Software\\Tavrel\\Lumora\\Bars";

TEST_F(FontSetup, TheDeletionsOfUIDelAreMadeBeforeTheSettingsOfUIAdd)
{
    SetDword(kBars, u"Old", 1);
    Write("UIDel.reg", std::string(kHeader) + "[-HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\\Bars]\r\n");
    Write("UIAdd.reg", std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\\Bars]\r\n"
                                              "\"Count\"=dword:0000000a\r\n");
    EXPECT_EQ(Run(), fontsetup::kExitDone) << m_err.str();
    DWORD dw = 0;
    EXPECT_FALSE(QueryDword(kBars, u"Old", dw)) << "the key was deleted first";
    ASSERT_TRUE(QueryDword(kBars, u"Count", dw));
    EXPECT_EQ(dw, 10u);
    EXPECT_NE(m_out.str().find("TVL-Math.TTF: not found beside the program, skipped"), std::string::npos);
}

TEST_F(FontSetup, AFileNamingAnotherKeyImportsNothingAndNamesFileAndLine)
{
    SetDword(kBars, u"Old", 1);
    Write("UIDel.reg", std::string(kHeader) + "[-HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\\Bars]\r\n");
    Write("UIAdd.reg", std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"A\"=dword:00000001\r\n");
    EXPECT_EQ(Run(), fontsetup::kExitBadSettingsFile);
    EXPECT_NE(m_err.str().find(m_strFolder + "/UIAdd.reg:3: "), std::string::npos) << m_err.str();
    DWORD dw = 0;
    EXPECT_TRUE(QueryDword(kBars, u"Old", dw)) << "not even the good file was imported";
    EXPECT_FALSE(QueryDword(u"Software\\Other", u"A", dw));
}

TEST_F(FontSetup, ARunTwiceLeavesOneCopyOfEachFontAndNoTemporaryFile)
{
    Write("TVL-Math.TTF", std::string(4096, 'f'));
    EXPECT_EQ(Run(), fontsetup::kExitDone) << m_err.str();
    Write("TVL-Math.TTF", std::string(5000, 'g'));
    EXPECT_EQ(Run(), fontsetup::kExitDone) << m_err.str();
    std::vector<std::string> arrNames;
    for (const auto& entry : fs::directory_iterator(m_strFonts))
        arrNames.push_back(entry.path().filename().string());
    EXPECT_EQ(arrNames, std::vector<std::string>{"TVL-Math.TTF"});
    EXPECT_EQ(fs::file_size(m_strFonts + "/TVL-Math.TTF"), 5000u) << "the second run's copy";
    EXPECT_EQ(fs::status(m_strFonts + "/TVL-Math.TTF").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_NE(m_out.str().find("QXExtra.TTF: not found beside the program, skipped"), std::string::npos);
}

// The files beside the program: they read, the settings are the editor's own defaults, and
// the deletions reach the saved place of every bar and toolbar of the main frame.
TEST_F(FontSetup, TheShippedFilesHoldTheEditorsDefaultsAndItsWorkspaceKeys)
{
    std::vector<fontsetup::RegChange> arrDel, arrAdd;
    for (auto [pszName, pArr] : {std::pair{"UIDel.reg", &arrDel}, std::pair{"UIAdd.reg", &arrAdd}}) {
        std::ifstream file(std::string(LUMORA_FONTSETUP_SOURCE_DIR) + "/" + pszName, std::ios::binary);
        const std::string strText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        fontsetup::RegFileError error;
        ASSERT_TRUE(fontsetup::ReadRegFile(reinterpret_cast<const unsigned char*>(strText.data()), strText.size(),
                                           *pArr, error))
            << pszName << ":" << error.nLine << ": " << error.strMessage;
    }
    std::vector<std::u16string> arrDeleted;
    for (const auto& change : arrDel) {
        EXPECT_EQ(change.kind, fontsetup::RegChangeKind::DeleteKey);
        arrDeleted.push_back(change.strKey);
    }
    const auto deleted = [&](const std::u16string& strKey) {
        return std::find(arrDeleted.begin(), arrDeleted.end(), u"Software\\Tavrel\\Lumora\\UI\\" + strKey) !=
               arrDeleted.end();
    };
    const auto decimal = [](UINT n) {
        const std::string str = std::to_string(n);
        return std::u16string(str.begin(), str.end());
    };
    for (UINT nBar : {AFX_IDW_TOOLBAR, kIdFormatBar, kIdHeaderFooterBar, kIdEquationBar, kIdMathSymbolBar,
                      kIdGraphicBar, kIdChemistryBar}) {
        EXPECT_TRUE(deleted(u"Pane-" + decimal(nBar))) << nBar;
        EXPECT_TRUE(deleted(u"MFCToolBar-" + decimal(nBar))) << nBar;
    }
    EXPECT_TRUE(deleted(u"Pane-" + decimal(AFX_IDW_STATUS_BAR)));
    EXPECT_TRUE(deleted(u"Pane-" + decimal(kIdTaskPane)));
    EXPECT_TRUE(deleted(u"DockingManager-0"));
    DWORD dwInterval = 0;
    for (const auto& change : arrAdd)
        if (change.strName == u"AutoSaveTimeInterval")
            dwInterval = change.arrData[0];
    EXPECT_EQ(static_cast<int>(dwInterval), kDefaultAutoSaveMinutes);
}

}  // namespace font_setup_test
