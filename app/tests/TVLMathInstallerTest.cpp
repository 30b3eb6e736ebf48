// The math fonts of the program folder reach the user's font folder once per change, and each
// installation is announced to the windows.
#include "app/TVLMathInstaller.h"

#include <filesystem>
#include <fstream>

#include "app/tests/AppTestSupport.h"
#include "platform/base/Path.h"
#include "platform/gdi/UserFontInstall.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace tvl_math_installer_test {

namespace fs = std::filesystem;

int g_nFontChanges = 0;

LRESULT CountFontChanges(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_FONTCHANGE)
        ++g_nFontChanges;
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

class TVLMathInstallerTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_strData = apptest::MakeScratchFolder("math-fonts");
        ::setenv("XDG_DATA_HOME", m_strData.c_str(), 1);
        // This is a file in the real program folder, so TearDown has to remove it or later tests
        // would find a math font there.
        m_source = fs::path(lumora::NativePath(lumora::ProgramFolder())) / "TVL-Math.ttf";
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", m_source, fs::copy_options::overwrite_existing);
        WNDCLASSW wc{};
        wc.lpfnWndProc = CountFontChanges;
        wc.lpszClassName = u"FontChangeCounter";
        ::RegisterClassW(&wc);
        // A window without a parent is top-level and so gets broadcast messages, which a child
        // window would not.
        m_hWnd = ::CreateWindowExW(0, u"FontChangeCounter", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g_nFontChanges = 0;
    }
    void TearDown() override
    {
        ::DestroyWindow(m_hWnd);
        (void)::RemoveFontResourceW(u"TVL-Math.ttf");
        // The font resource is released before its files go. The scratch folder is removed with an
        // error code, so a failure there does not throw.
        fs::remove(m_source);
        std::error_code error;
        fs::remove_all(m_strData, error);
        ::unsetenv("XDG_DATA_HOME");
        AppTest::TearDown();
    }
    // Worked out at each call, so it must be used while XDG_DATA_HOME still points at the scratch
    // folder.
    fs::path Installed() const { return fs::path(lumora::NativePath(lumora::UserFontsFolder())) / "TVL-Math.ttf"; }

    std::string m_strData;
    fs::path m_source;
    HWND m_hWnd = nullptr;
};

TEST_F(TVLMathInstallerTest, AFontIsCopiedAndAnnouncedOnceAndAgainWhenItChanges)
{
    { const CTVLMathInstaller installer; }
    ASSERT_TRUE(fs::exists(Installed()));
    EXPECT_EQ(fs::file_size(Installed()), fs::file_size(m_source));
    EXPECT_EQ(g_nFontChanges, 1) << "only the file the folder holds is installed";

    const auto stamp = fs::last_write_time(Installed());
    { const CTVLMathInstaller installer; }
    EXPECT_EQ(g_nFontChanges, 1) << "the same digest: nothing copied, nothing announced";
    EXPECT_EQ(fs::last_write_time(Installed()), stamp);

    // The name stays the same and only the content changes, so a check for the file's mere
    // presence would miss this update.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", m_source, fs::copy_options::overwrite_existing);
    { const CTVLMathInstaller installer; }
    EXPECT_EQ(g_nFontChanges, 2);
    EXPECT_EQ(fs::file_size(Installed()), fs::file_size(m_source)) << "a changed file is copied again";
    EXPECT_EQ(CTVLMathInstaller::FileExists(lumora::UserFontsFolder()), 0) << "a folder is no file";
}

}  // namespace tvl_math_installer_test
