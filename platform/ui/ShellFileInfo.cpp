#include "platform/ui/ShellFileInfo.h"

#include <cstring>
#include <iterator>
#include <string>

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ImageList.h"

namespace shell_file_info {

constexpr int kKindCount = static_cast<int>(ShellIconKind::Count);
constexpr COLORREF kTransparent = RGB(255, 0, 255);

struct KindOfExtension {
    const WCHAR* pszExtension;
    ShellIconKind kind;
};
const KindOfExtension kExtensionKinds[] = {
    {u"bmp", ShellIconKind::Picture},  {u"jpg", ShellIconKind::Picture},   {u"jpeg", ShellIconKind::Picture},
    {u"gif", ShellIconKind::Picture},  {u"png", ShellIconKind::Picture},   {u"ico", ShellIconKind::Picture},
    {u"tif", ShellIconKind::Picture},  {u"tiff", ShellIconKind::Picture},  {u"tga", ShellIconKind::Picture},
    {u"pcx", ShellIconKind::Picture},  {u"emf", ShellIconKind::Metafile},  {u"wmf", ShellIconKind::Metafile},
    {u"lqh", ShellIconKind::Drawing},  {u"qvh", ShellIconKind::Drawing},   {u"kvh", ShellIconKind::Drawing},
    {u"lmd", ShellIconKind::Document}, {u"lmt", ShellIconKind::Document},
};

// One icon of size n: a frame and a body in the kind's colours, and a mark that tells the
// kinds apart.
COLORREF IconPixel(ShellIconKind kind, int x, int y, int n)
{
    const int m = n / 16;   // 1 for small icons, 2 for large ones
    const int u = x / m;
    const int v = y / m;
    if (kind == ShellIconKind::Folder) {
        if (v >= 3 && v <= 4 && u >= 1 && u <= 6)
            return RGB(200, 160, 40);   // the tab
        if (v >= 5 && v <= 13 && u >= 1 && u <= 14)
            return v == 5 || v == 13 || u == 1 || u == 14 ? RGB(160, 120, 20) : RGB(250, 210, 90);
        return kTransparent;
    }
    if (u < 2 || u > 13 || v < 1 || v > 14)
        return kTransparent;
    if (u == 2 || u == 13 || v == 1 || v == 14)
        return RGB(96, 96, 96);
    switch (kind) {
    case ShellIconKind::Picture:
        if (v >= 9)
            return u + v > 19 ? RGB(40, 140, 40) : RGB(90, 190, 90);   // hills
        return (u - 9) * (u - 9) + (v - 5) * (v - 5) <= 3 ? RGB(240, 200, 0) : RGB(150, 200, 250);
    case ShellIconKind::Metafile:
        return v == 7 || u == 7 ? RGB(0, 80, 200) : RGB(255, 255, 255);
    case ShellIconKind::Drawing:
        return (u - 7) * (u - 7) + (v - 8) * (v - 8) <= 9 ? RGB(200, 40, 40) : RGB(255, 255, 255);
    case ShellIconKind::Document:
        return v % 3 == 0 && u >= 4 && u <= 11 ? RGB(60, 60, 160) : RGB(255, 255, 255);
    default:
        return RGB(255, 255, 255);
    }
}

HIMAGELIST BuildList(int n)
{
    HIMAGELIST hList = ImageList_Create(n, n, ILC_COLOR32 | ILC_MASK, kKindCount, 4);
    if (hList == nullptr)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = n * kKindCount;
    info.bmiHeader.biHeight = -n;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hStrip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hStrip == nullptr || pBits == nullptr)
        return hList;
    auto* pPixels = static_cast<DWORD*>(pBits);
    for (int k = 0; k < kKindCount; ++k) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const COLORREF cr = IconPixel(static_cast<ShellIconKind>(k), x, y, n);
                pPixels[y * n * kKindCount + k * n + x] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
            }
        }
    }
    ImageList_AddMasked(hList, hStrip, kTransparent);
    DeleteObject(hStrip);
    return hList;
}

HIMAGELIST SystemList(BOOL bSmall)
{
    static HIMAGELIST s_hSmall = BuildList(16);
    static HIMAGELIST s_hLarge = BuildList(32);
    return bSmall ? s_hSmall : s_hLarge;
}

CString TypeName(LPCWSTR pszPath, BOOL bFolder)
{
    if (bFolder)
        return CString(u"文件夹");
    const CString strName(PathFindFileNameW(pszPath));
    const int nDot = strName.ReverseFind(u'.');
    if (nDot < 0 || nDot + 1 == strName.GetLength())
        return CString(u"文件");
    CString strType = strName.Mid(nDot + 1);
    strType.MakeUpper();
    return strType + u" 文件";
}

} // namespace shell_file_info

ShellIconKind GetShellIconKind(LPCWSTR pszPath, BOOL bFolder)
{
    if (bFolder)
        return ShellIconKind::Folder;
    if (pszPath == nullptr)
        return ShellIconKind::File;
    const LPCWSTR pszName = PathFindFileNameW(pszPath);
    const WCHAR* pszDot = nullptr;
    for (const WCHAR* p = pszName; *p != 0; ++p) {
        if (*p == u'.')
            pszDot = p;
    }
    if (pszDot == nullptr)
        return ShellIconKind::File;
    CString strExtension(pszDot + 1);
    strExtension.MakeLower();
    for (const auto& entry : shell_file_info::kExtensionKinds) {
        if (strExtension == entry.pszExtension)
            return entry.kind;
    }
    return ShellIconKind::File;
}

DWORD_PTR SHGetFileInfoW(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFOW* psfi, UINT cbFileInfo, UINT uFlags)
{
    if (pszPath == nullptr || (psfi != nullptr && cbFileInfo < sizeof(SHFILEINFOW)))
        return 0;
    BOOL bFolder = (dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TRUE : FALSE;
    if ((uFlags & SHGFI_USEFILEATTRIBUTES) == 0) {
        const DWORD dwActual = GetFileAttributesW(pszPath);
        if (dwActual == INVALID_FILE_ATTRIBUTES)
            return 0;
        bFolder = (dwActual & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TRUE : FALSE;
    }
    if (psfi != nullptr) {
        std::memset(psfi, 0, sizeof(SHFILEINFOW));
        psfi->iIcon = static_cast<int>(GetShellIconKind(pszPath, bFolder));
        psfi->dwAttributes = bFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        if ((uFlags & SHGFI_DISPLAYNAME) != 0) {
            const CString strName(PathFindFileNameW(pszPath));
            const int nLength = std::min(strName.GetLength(), MAX_PATH - 1);
            std::memcpy(psfi->szDisplayName, strName.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
        }
        if ((uFlags & SHGFI_TYPENAME) != 0) {
            const CString strType = shell_file_info::TypeName(pszPath, bFolder);
            const int nLength = std::min(strType.GetLength(), static_cast<int>(std::size(psfi->szTypeName)) - 1);
            std::memcpy(psfi->szTypeName, strType.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
        }
    }
    if ((uFlags & SHGFI_SYSICONINDEX) != 0)
        return reinterpret_cast<DWORD_PTR>(shell_file_info::SystemList((uFlags & SHGFI_SMALLICON) != 0 ? TRUE : FALSE));
    return 1;
}
