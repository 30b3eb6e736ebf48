/*
 * Answers shell queries about files: their icon, display name and type text. A path is sorted into
 * a ShellIconKind by its extension or, for folders found on disk, by GetShellFolderKind, and the
 * kind's number serves as the index into two image lists, of 16 and 32 pixels. Both lists are
 * built on first use; a picture comes from the theme's image file or, failing that, is painted
 * pixel by pixel on a 16 by 16 grid. Icons handed out are made from these lists, which stay shared
 * between calls.
 */
#include "platform/ui/ShellFileInfo.h"

#include <cstring>
#include <iterator>
#include <string>

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ImageData.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/ImageList.h"

namespace shell_file_info {

constexpr int kKindCount = static_cast<int>(ShellIconKind::Count);
// A colour key for the painting functions: a pixel of this colour becomes alpha 0 in DrawPicture,
// so a picture cannot use it as a visible colour.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr DWORD kSeeThroughAlpha = 128;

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

// The drawn picture of the kinds that share the page shape: a frame and a white body with a
// mark that tells them apart.
COLORREF PagePixel(ShellIconKind kind, int u, int v)
{
    if (u < 2 || u > 13 || v < 1 || v > 14)
        return kTransparent;
    if (u == 2 || u == 13 || v == 1 || v == 14)
        return RGB(96, 96, 96);
    switch (kind) {
    case ShellIconKind::Picture:
        if (v >= 9)
            return u + v > 19 ? RGB(40, 140, 40) : RGB(90, 190, 90);   // hills
        // The sun is a disc around (9, 5): (10, 6) has squared distance 2 and is yellow, (11, 5)
        // has 4 and is sky.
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

COLORREF FolderPixel(int u, int v, bool bPaper)
{
    // The paper is tested first, so it covers the folder's upper edge and part of the tab.
    if (bPaper && u >= 4 && u <= 11 && v >= 2 && v <= 7)
        return u == 4 || u == 11 || v == 2 ? RGB(96, 96, 96) : RGB(255, 255, 255);
    if (v >= 3 && v <= 4 && u >= 1 && u <= 6)
        return RGB(200, 160, 40);   // the tab
    if (v >= 5 && v <= 13 && u >= 1 && u <= 14)
        return v == 5 || v == 13 || u == 1 || u == 14 ? RGB(160, 120, 20) : RGB(250, 210, 90);
    return kTransparent;
}

COLORREF DrivePixel(int u, int v)
{
    if (v < 5 || v > 11 || u < 1 || u > 14)
        return kTransparent;
    if (v == 5 || v == 11 || u == 1 || u == 14)
        return RGB(70, 70, 70);
    if (v == 9 && u >= 11 && u <= 12)
        return RGB(40, 200, 40);   // the light
    return RGB(190, 190, 190);
}

// A screen on a stand; the desktop's screen shows a task bar.
COLORREF ScreenPixel(int u, int v, bool bTaskBar)
{
    // The stand lies below the screen, so it must be tested before the bounds check that makes
    // what is under row 11 see-through; row 12 stays an empty gap.
    if (v >= 13 && v <= 14 && u >= 5 && u <= 10)
        return RGB(90, 90, 90);   // the stand
    if (v < 1 || v > 11 || u < 1 || u > 14)
        return kTransparent;
    if (v == 1 || v == 11 || u == 1 || u == 14)
        return RGB(70, 70, 70);
    if (bTaskBar && v == 10)
        return RGB(30, 60, 140);
    return bTaskBar ? RGB(60, 170, 170) : RGB(80, 140, 230);
}

// One drawn icon of size n.
COLORREF IconPixel(ShellIconKind kind, int x, int y, int n)
{
    // Pictures are painted on a 16 by 16 grid and enlarged by whole pixels: at size 32, x = 21
    // falls in column 10. n must be at least 16, or m is 0 and the divisions fail; the lists are
    // built with 16 and 32.
    const int m = n / 16;   // 1 for small icons, 2 for large ones
    const int u = x / m;
    const int v = y / m;
    switch (kind) {
    case ShellIconKind::Folder: return FolderPixel(u, v, false);
    case ShellIconKind::PersonalFolder: return FolderPixel(u, v, true);
    case ShellIconKind::Drive: return DrivePixel(u, v);
    case ShellIconKind::Computer: return ScreenPixel(u, v, false);
    case ShellIconKind::Desktop: return ScreenPixel(u, v, true);
    default: return PagePixel(kind, u, v);
    }
}

// The theme's picture of a kind at size n, rendered at build time; false when there is none.
bool LoadThemePicture(ShellIconKind kind, int n, DWORD* pPixels, int nStride)
{
    CString strPath;
    // The file name holds the kind's number, so reordering ShellIconKind changes which picture
    // belongs to which kind.
    strPath.Format(u"%s/Icons/Shell%d/%d.png", lumora::ProgramFolder().GetString(), n, static_cast<int>(kind));
    CImageData picture;
    // These checks come before the first write, so on false the strip is untouched and DrawPicture
    // can fill the cell.
    if (LoadImageFromFile(Utf16ToUtf8(strPath), picture) != ImageError::None || picture.m_nWidth != n ||
        picture.m_nHeight != n)
        return false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const DWORD dw = picture.GetPixel(x, y);
            pPixels[y * nStride + x] = picture.m_bHasAlpha ? dw : (0xFF000000 | dw);
        }
    return true;
}

void DrawPicture(ShellIconKind kind, int n, DWORD* pPixels, int nStride)
{
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const COLORREF cr = IconPixel(kind, x, y, n);
            // A COLORREF keeps red in the low byte while the bitmap wants it in bits 16 to 23, so
            // the channels are reordered: RGB(200, 160, 40) becomes 0xFFC8A028.
            pPixels[y * nStride + x] =
                cr == kTransparent ? 0 : 0xFF000000 | (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
        }
}

// Lays the pictures side by side in one strip, in enum order, so that a kind's number is its image
// index. If the strip cannot be made, the list is still returned, without pictures.
HIMAGELIST BuildList(int n)
{
    HIMAGELIST hList = ImageList_Create(n, n, ILC_COLOR32 | ILC_MASK, kKindCount, 4);
    if (hList == nullptr)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = n * kKindCount;
    // A negative height makes the bitmap top-down, so row 0 in memory is the top row the painters
    // count from.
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
        const auto kind = static_cast<ShellIconKind>(k);
        // A cell starts k * n pixels into each row, and rows are n * kKindCount pixels apart: at
        // size 16, kind 2 begins at column 32.
        if (!LoadThemePicture(kind, n, pPixels + k * n, n * kKindCount))
            DrawPicture(kind, n, pPixels + k * n, n * kKindCount);
    }
    // The pictures blend by their alpha; the mask, for drawing without it, keeps what is
    // mostly see-through.
    void* pMaskBits = nullptr;
    HBITMAP hMask = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pMaskBits, nullptr, 0);
    if (hMask != nullptr && pMaskBits != nullptr) {
        auto* pMask = static_cast<DWORD*>(pMaskBits);
        // White marks see-through pixels: alpha 127 gives 0xFFFFFF, alpha 128 gives 0. Both
        // bitmaps share one header, so index i is the same pixel in each.
        for (size_t i = 0; i < static_cast<size_t>(n) * n * kKindCount; ++i)
            pMask[i] = (pPixels[i] >> 24) < kSeeThroughAlpha ? 0xFFFFFF : 0;
    }
    // ImageList_Add copies the pictures, so both bitmaps can be deleted right after.
    ImageList_Add(hList, hStrip, hMask);
    DeleteObject(hStrip);
    if (hMask != nullptr)
        DeleteObject(hMask);
    return hList;
}

HIMAGELIST SystemList(BOOL bSmall)
{
    // Both sizes are built at the first call, whichever is asked for. Later calls return the same
    // handles, so a caller of SHGetFileInfoW must not destroy the list it gets.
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
    // A name without a dot, or ending in one, has no extension and gets the plain text; "a.txt"
    // gives "TXT 文件".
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
    // Taking the file name first keeps dots in folder names out of the search, and the last dot
    // wins: "v1.2/a.tar.png" is a png, while "v1.2/readme" has no extension.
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

namespace shell_file_info {

void CopyText(const CString& str, WCHAR* pszOut, int nRoom)
{
    // nRoom counts characters including the ending zero and must be at least 1; with room for 80,
    // a longer text is cut to 79.
    const int nLength = std::min(str.GetLength(), nRoom - 1);
    std::memcpy(pszOut, str.GetString(), static_cast<size_t>(nLength) * sizeof(WCHAR));
    pszOut[nLength] = 0;
}

// The name the shell shows: the last part of the path; the root keeps its own.
CString DisplayName(LPCWSTR pszPath)
{
    CString strPath(pszPath);
    // A trailing slash is not part of the name: "/a/b/" becomes "/a/b" and shows as "b", while "/"
    // is kept whole.
    while (strPath.GetLength() > 1 && strPath[strPath.GetLength() - 1] == u'/')
        strPath = strPath.Left(strPath.GetLength() - 1);
    const CString strName(PathFindFileNameW(strPath));
    return strName.IsEmpty() ? strPath : strName;
}

HICON IconOf(ShellIconKind kind, BOOL bSmall)
{
    // Each call makes a new icon, which the receiver must release with DestroyIcon.
    return ImageList_GetIcon(SystemList(bSmall), static_cast<int>(kind), ILD_NORMAL);
}

struct ShellIndexKind {
    int nIndex;
    ShellIconKind kind;
};
// The shell library's icons that have a kind here.
const ShellIndexKind kShellIcons[] = {
    {0, ShellIconKind::File}, {3, ShellIconKind::Folder}, {8, ShellIconKind::Drive},
    {15, ShellIconKind::Computer}, {34, ShellIconKind::Desktop},
};

bool ShellKindOf(int nIndex, ShellIconKind* pKind)
{
    for (const auto& entry : kShellIcons)
        if (entry.nIndex == nIndex) {
            *pKind = entry.kind;
            return true;
        }
    return false;
}

} // namespace shell_file_info

// Returns 0 on failure, the shared image list when SHGFI_SYSICONINDEX is set, and 1 otherwise.
// With SHGFI_USEFILEATTRIBUTES the path's own attributes are not read and it need not exist: the
// given attributes decide between file and folder.
DWORD_PTR SHGetFileInfoW(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFOW* psfi, UINT cbFileInfo, UINT uFlags)
{
    using namespace shell_file_info;
    if (pszPath == nullptr || (psfi != nullptr && cbFileInfo < sizeof(SHFILEINFOW)))
        return 0;
    BOOL bFolder = (dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TRUE : FALSE;
    const BOOL bLookedAt = (uFlags & SHGFI_USEFILEATTRIBUTES) == 0 ? TRUE : FALSE;
    if (bLookedAt) {
        const DWORD dwActual = GetFileAttributesW(pszPath);
        if (dwActual == INVALID_FILE_ATTRIBUTES)
            return 0;
        bFolder = (dwActual & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TRUE : FALSE;
    }
    const BOOL bSmall = (uFlags & SHGFI_SMALLICON) != 0 ? TRUE : FALSE;
    if (psfi != nullptr) {
        std::memset(psfi, 0, sizeof(SHFILEINFOW));
        // Only a folder that is looked at can be told by where it is.
        const ShellIconKind kind = bFolder && bLookedAt ? GetShellFolderKind(pszPath) : GetShellIconKind(pszPath, bFolder);
        psfi->iIcon = static_cast<int>(kind);
        psfi->dwAttributes = bFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        if ((uFlags & SHGFI_DISPLAYNAME) != 0)
            CopyText(DisplayName(pszPath), psfi->szDisplayName, MAX_PATH);
        if ((uFlags & SHGFI_TYPENAME) != 0)
            CopyText(TypeName(pszPath, bFolder), psfi->szTypeName, static_cast<int>(std::size(psfi->szTypeName)));
        if ((uFlags & SHGFI_ICON) != 0)
            psfi->hIcon = IconOf(kind, bSmall);
    }
    if ((uFlags & SHGFI_SYSICONINDEX) != 0)
        return reinterpret_cast<DWORD_PTR>(SystemList(bSmall));
    return 1;
}

UINT ExtractIconExW(LPCWSTR lpszFile, int nIconIndex, HICON* phiconLarge, HICON* phiconSmall, UINT nIcons)
{
    using namespace shell_file_info;
    if (lpszFile == nullptr || CString(PathFindFileNameW(lpszFile)).CompareNoCase(u"shell32.dll") != 0)
        return 0;
    UINT nMade = 0;
    for (UINT i = 0; i < nIcons; ++i) {
        ShellIconKind kind = ShellIconKind::File;
        // Indexes run on from nIconIndex, and the first one without a kind ends the run: starting
        // at 3 with nIcons 2 gives a count of 1, as 4 is not in the table.
        if (!ShellKindOf(nIconIndex + static_cast<int>(i), &kind))
            break;
        if (phiconLarge != nullptr)
            phiconLarge[i] = IconOf(kind, FALSE);
        if (phiconSmall != nullptr)
            phiconSmall[i] = IconOf(kind, TRUE);
        ++nMade;
    }
    return nMade;
}
