/*
 * Checks how files, folders and drives get their icons, display names and standard paths. A
 * ShellIconKind value doubles as an image index in the shared system image list, so lookups are
 * compared with the enum directly, while extracted icons are compared pixel by pixel through
 * ImagePixels. Tests that depend on real folders use ShellFoldersTest, which points HOME and
 * XDG_CONFIG_HOME at a temporary tree before each test and puts the environment back afterwards.
 */
#include "platform/ui/ShellFileInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/ui/Icon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/WinUser.h"

TEST(ShellFileInfo, SmallIconsGoByTheKindOfTheName)
{
    struct Case {
        const char16_t* pszName;
        DWORD dwAttributes;
        ShellIconKind kind;
    };
    // The names need not exist on disk. "v1.2" shows that the directory attribute wins over what
    // looks like an extension, "a.JPG" that case does not matter, and "README" that a name without
    // an extension is a plain file.
    const Case kCases[] = {
        {u"Windows", FILE_ATTRIBUTE_DIRECTORY, ShellIconKind::Folder},
        {u"v1.2", FILE_ATTRIBUTE_DIRECTORY, ShellIconKind::Folder},
        {u"a.JPG", FILE_ATTRIBUTE_NORMAL, ShellIconKind::Picture},
        {u"x.tiff", FILE_ATTRIBUTE_NORMAL, ShellIconKind::Picture},
        {u"m.emf", FILE_ATTRIBUTE_NORMAL, ShellIconKind::Metafile},
        {u"item.LQH", FILE_ATTRIBUTE_NORMAL, ShellIconKind::Drawing},
        {u"lesson.lmd", FILE_ATTRIBUTE_NORMAL, ShellIconKind::Document},
        {u"notes.txt", FILE_ATTRIBUTE_NORMAL, ShellIconKind::File},
        {u"README", FILE_ATTRIBUTE_NORMAL, ShellIconKind::File},
    };
    // With SHGFI_SYSICONINDEX the return value is the image list itself, and
    // SHGFI_USEFILEATTRIBUTES makes the lookup go by name and attributes without touching the
    // disk.
    const UINT uFlags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME;
    HIMAGELIST hFirst = nullptr;
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SHFILEINFOW info{};
        const auto hList = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(c.pszName, c.dwAttributes, &info, sizeof(info), uFlags));
        ASSERT_NE(hList, nullptr);
        if (hFirst == nullptr)
            hFirst = hList;
        EXPECT_EQ(hList, hFirst);   // one list for every file
        EXPECT_EQ(info.iIcon, static_cast<int>(c.kind));
        EXPECT_EQ(CString(info.szDisplayName), CString(c.pszName));
    }
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(hFirst, &cx, &cy));
    EXPECT_EQ(cx, 16);
    // Count stands one past the last kind, so it equals the number of images when each kind has
    // exactly one.
    EXPECT_EQ(ImageList_GetImageCount(hFirst), static_cast<int>(ShellIconKind::Count));
    // Without the attributes flag a missing file has no information.
    SHFILEINFOW info{};
    EXPECT_EQ(SHGetFileInfoW(u"/no/such/file.bmp", 0, &info, sizeof(info), SHGFI_SYSICONINDEX), 0u);
}

namespace {

// Flattens one image row by row into cx * cy colours, so two images can be compared with ==.
// Transparent pixels become CLR_NONE, which keeps any colour hidden under the mask out of the
// comparison.
std::vector<COLORREF> ImagePixels(HIMAGELIST hList, int nImage)
{
    std::vector<COLORREF> arr;
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(hList, &cx, &cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            BOOL bTransparent = FALSE;
            const COLORREF cr = LumoraImageListGetPixel(hList, nImage, x, y, &bTransparent);
            arr.push_back(bTransparent ? CLR_NONE : cr);
        }
    return arr;
}

// The list belongs to the system and is shared, so callers must not destroy it. The name "x" is
// arbitrary, since only the attributes flag is used.
HIMAGELIST SmallSystemList()
{
    SHFILEINFOW info{};
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(u"x", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
}

// A home of its own with the standard desktop and documents folders; the environment comes back after.
class ShellFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old values are saved before any step that can fail, because gtest runs TearDown even
        // when an ASSERT ends SetUp early.
        m_strOldHome = Environment("HOME");
        m_strOldConfig = Environment("XDG_CONFIG_HOME");
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char szTemplate[] = "/tmp/lumora-shell-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strHome = szTemplate;
        for (const char* pszFolder : {"/Desktop", "/Documents", "/lessons", "/.config"})
            ASSERT_EQ(mkdir((m_strHome + pszFolder).c_str(), 0755), 0);
        setenv("HOME", m_strHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_strHome + "/.config").c_str(), 1);
    }
    void TearDown() override
    {
        // The order matters because rmdir removes only empty directories: first the settings file,
        // then the subfolders, and last the home itself through the empty name. Results are
        // ignored, since a test may not have written the file or may have removed a folder
        // already.
        std::remove((m_strHome + "/.config/user-dirs.dirs").c_str());
        for (const char* pszFolder : {"/Desktop", "/Documents", "/lessons", "/.config", ""})
            rmdir((m_strHome + pszFolder).c_str());
        Restore("HOME", m_strOldHome);
        Restore("XDG_CONFIG_HOME", m_strOldConfig);
    }
    // Returns an empty string for an unset variable, which Restore takes as the sign to unset it
    // again.
    static std::string Environment(const char* pszName)
    {
        const char* psz = std::getenv(pszName);
        return psz != nullptr ? psz : "";
    }
    static void Restore(const char* pszName, const std::string& strValue)
    {
        if (strValue.empty())
            unsetenv(pszName);
        else
            setenv(pszName, strValue.c_str(), 1);
    }
    CString Path(const char* pszPart) const { return Utf8ToUtf16(m_strHome + pszPart); }
    // A failure becomes a text that no real path equals, so it shows up in the caller's
    // comparison.
    static CString Folder(int nFolder)
    {
        WCHAR sz[MAX_PATH] = {};
        return SHGetFolderPathW(nullptr, nFolder, nullptr, 0, sz) == S_OK ? CString(sz) : CString(u"(failed)");
    }
    // Leaves out SHGFI_USEFILEATTRIBUTES, so the path must exist and its kind is decided by what
    // is on disk.
    static ShellIconKind KindOf(const CString& strPath)
    {
        SHFILEINFOW info{};
        EXPECT_NE(SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON), 0u);
        return static_cast<ShellIconKind>(info.iIcon);
    }

    std::string m_strHome;
    std::string m_strOldHome;
    std::string m_strOldConfig;
};

} // namespace

TEST(ShellFileInfo, EveryKindHasAPictureOfItsOwn)
{
    HIMAGELIST hList = SmallSystemList();
    ASSERT_NE(hList, nullptr);
    const int nKinds = static_cast<int>(ShellIconKind::Count);
    for (int a = 0; a < nKinds; ++a) {
        const std::vector<COLORREF> arrA = ImagePixels(hList, a);
        EXPECT_NE(std::count(arrA.begin(), arrA.end(), CLR_NONE), static_cast<long>(arrA.size())) << a;  // not empty
        // Starting at a + 1 compares each pair once and never an image with itself.
        for (int b = a + 1; b < nKinds; ++b)
            EXPECT_NE(arrA, ImagePixels(hList, b)) << a << " and " << b;
    }
}

TEST(ShellFileInfo, TheShellLibrarysIconsAreTheComputerAndTheDesktopOfTheList)
{
    HIMAGELIST hList = SmallSystemList();
    // A scratch list with the same image size as the small system list, so pixel vectors have
    // equal length. It starts with room for two images and grows by two when the third icon is
    // added.
    HIMAGELIST hCopies = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
    struct Case {
        int nIndex;
        ShellIconKind kind;
    };
    // Each case pairs an icon index in the shell library with the kind whose picture it must
    // match.
    for (const Case c : {Case{15, ShellIconKind::Computer}, Case{34, ShellIconKind::Desktop}, Case{8, ShellIconKind::Drive}}) {
        SCOPED_TRACE(c.nIndex);
        HICON hLarge = nullptr;
        HICON hSmall = nullptr;
        ASSERT_EQ(ExtractIconExW(u"C:\\Windows\\SHELL32.dll", c.nIndex, &hLarge, &hSmall, 1), 1u);
        ASSERT_NE(hLarge, nullptr);
        const int nCopy = ImageList_AddIcon(hCopies, hSmall);
        ASSERT_GE(nCopy, 0);
        EXPECT_EQ(ImagePixels(hCopies, nCopy), ImagePixels(hList, static_cast<int>(c.kind)));
        // The caller owns both extracted icons. The scratch list holds its own copy of the small
        // one, so they can go now.
        DestroyIcon(hLarge);
        DestroyIcon(hSmall);
    }
    HICON hIcon = nullptr;
    // Two ways to get nothing: an index with no icon here, and an index that works for the shell
    // library but is asked of another one. The handle must stay null in both.
    EXPECT_EQ(ExtractIconExW(u"shell32.dll", 16, nullptr, &hIcon, 1), 0u);
    EXPECT_EQ(ExtractIconExW(u"other.dll", 15, nullptr, &hIcon, 1), 0u);
    EXPECT_EQ(hIcon, nullptr);
    ImageList_Destroy(hCopies);
}

TEST_F(ShellFoldersTest, TheDesktopDocumentsAndMountPointsHaveTheirOwnIcons)
{
    EXPECT_EQ(Folder(CSIDL_DESKTOPDIRECTORY), Path("/Desktop"));
    EXPECT_EQ(Folder(CSIDL_PERSONAL), Path("/Documents"));
    EXPECT_EQ(KindOf(Path("/Desktop")), ShellIconKind::Desktop);
    // A trailing slash must not hide that this is the documents folder.
    EXPECT_EQ(KindOf(Path("/Documents/")), ShellIconKind::PersonalFolder);
    EXPECT_EQ(KindOf(Path("/lessons")), ShellIconKind::Folder);
    EXPECT_EQ(KindOf(u"/"), ShellIconKind::Drive);
    EXPECT_TRUE(IsShellMountPoint(u"/"));
    EXPECT_FALSE(IsShellMountPoint(Path("/lessons")));
    // Named by the attributes alone, a folder is only a folder.
    SHFILEINFOW info{};
    SHGetFileInfoW(u"/", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info), SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME);
    EXPECT_EQ(info.iIcon, static_cast<int>(ShellIconKind::Folder));
    // The root has no last path component, so its display name is the slash itself and not an
    // empty string.
    EXPECT_EQ(CString(info.szDisplayName), CString(u"/"));

    // The user's own folders come first; a missing one falls back to home.
    FILE* pDirs = std::fopen((m_strHome + "/.config/user-dirs.dirs").c_str(), "w");
    ASSERT_NE(pDirs, nullptr);
    // Desktop points to a folder that does not exist and documents to one that does, which covers
    // both outcomes. The $HOME in the text is left for the reader of the file to expand.
    std::fputs("XDG_DESKTOP_DIR=\"$HOME/gone\"\nXDG_DOCUMENTS_DIR=\"$HOME/lessons\"\n", pDirs);
    std::fclose(pDirs);
    EXPECT_EQ(Folder(CSIDL_PERSONAL), Path("/lessons"));
    // The same path was a plain folder a few lines earlier, so the settings file must be consulted
    // anew and not remembered from the first lookup.
    EXPECT_EQ(KindOf(Path("/lessons")), ShellIconKind::PersonalFolder);
    // With the standard Desktop gone as well as the configured one, home is the only folder left
    // to return.
    rmdir((m_strHome + "/Desktop").c_str());
    EXPECT_EQ(Folder(CSIDL_DESKTOPDIRECTORY), Path(""));
    EXPECT_EQ(Folder(0x7F), CString(u"(failed)"));
}

TEST_F(ShellFoldersTest, TheIconFlagGivesANewIconOfTheKind)
{
    SHFILEINFOW info{};
    // Unlike an icon index, SHGFI_ICON hands out an icon that the caller must destroy. The display
    // name is the last component of the path.
    ASSERT_NE(SHGetFileInfoW(Path("/Documents"), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON | SHGFI_DISPLAYNAME), 0u);
    ASSERT_NE(info.hIcon, nullptr);
    EXPECT_EQ(CString(info.szDisplayName), CString(u"Documents"));
    HIMAGELIST hCopies = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    // The first image in an empty list gets index 0, which the pixel comparison below uses.
    EXPECT_EQ(ImageList_AddIcon(hCopies, info.hIcon), 0);
    EXPECT_EQ(ImagePixels(hCopies, 0), ImagePixels(SmallSystemList(), static_cast<int>(ShellIconKind::PersonalFolder)));
    EXPECT_TRUE(DestroyIcon(info.hIcon));
    ImageList_Destroy(hCopies);
}
