#include "platform/ui/ShellFileInfo.h"

#include <gtest/gtest.h>

#include "platform/base/FileSystem.h"
#include "platform/ui/ImageList.h"

TEST(ShellFileInfo, SmallIconsGoByTheKindOfTheName)
{
    struct Case {
        const char16_t* pszName;
        DWORD dwAttributes;
        ShellIconKind kind;
    };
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
    EXPECT_EQ(ImageList_GetImageCount(hFirst), static_cast<int>(ShellIconKind::Count));
    // Without the attributes flag a missing file has no information.
    SHFILEINFOW info{};
    EXPECT_EQ(SHGetFileInfoW(u"/no/such/file.bmp", 0, &info, sizeof(info), SHGFI_SYSICONINDEX), 0u);
}
