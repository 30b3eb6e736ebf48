#pragma once
// Bitmap resources: pictures compiled into the program by id, and the calls that load them as
// DIB sections (LoadBitmap, LoadImage).
//
// Each folder registers its own bitmaps in its own file, as the bytes of a PNG file:
//
//     static const BYTE kStripBytes[] = {0x89, 0x50, ...};
//     static const BitmapResourceEntry kFolderBitmaps[] = {{466, kStripBytes, sizeof(kStripBytes)}};
//     LUMORA_REGISTER_BITMAPS(kFolderBitmaps);
//
// Like strings, registration works from static initialisers and lasts for the run. A language
// library may replace bitmaps by exporting
//
//     extern "C" const LUMORA_BITMAP_TABLE LumoraBitmapTable = {_countof(kBitmaps), kBitmaps};
//
// CBitmap::LoadBitmap then looks in the resource handle's table first and in the program's
// own after it; LoadBitmap and LoadImage look only in the module they are given.

#include <cstddef>

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"

struct BitmapResourceEntry {
    UINT nID;
    const BYTE* pData;  // a PNG (or BMP) file's bytes, valid for the run
    size_t nSize;
};

struct LUMORA_BITMAP_TABLE {
    UINT nCount;
    const BitmapResourceEntry* pEntries;
};
inline constexpr const char* kLumoraBitmapTableSymbol = "LumoraBitmapTable";

// Adds the program's own bitmaps. An id registered twice keeps its first bytes.
void LumoraRegisterBitmaps(const BitmapResourceEntry* pEntries, size_t nCount);

namespace lumora {
class CBitmapTableRegistrar {
public:
    CBitmapTableRegistrar(const BitmapResourceEntry* pEntries, size_t nCount) { LumoraRegisterBitmaps(pEntries, nCount); }
};
} // namespace lumora

#define LUMORA_BITMAPS_CONCAT2(a, b) a##b
#define LUMORA_BITMAPS_CONCAT(a, b) LUMORA_BITMAPS_CONCAT2(a, b)
#define LUMORA_REGISTER_BITMAPS(table)                                                                     \
    static const ::lumora::CBitmapTableRegistrar LUMORA_BITMAPS_CONCAT(s_lumoraBitmaps, __COUNTER__)(       \
        (table), sizeof(table) / sizeof((table)[0]))

// The stored bytes of a bitmap id in one module (the program's tables for the executable's
// handle or null, the exported table for a library); false when the module has no such id.
[[nodiscard]] bool LumoraFindBitmapResource(HINSTANCE hInstance, UINT nID, const BYTE** ppData, size_t* pnSize);

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT IMAGE_ENHMETAFILE = 3;

constexpr UINT LR_DEFAULTCOLOR = 0x00000000;
constexpr UINT LR_MONOCHROME = 0x00000001;
constexpr UINT LR_LOADFROMFILE = 0x00000010;
constexpr UINT LR_LOADTRANSPARENT = 0x00000020;
constexpr UINT LR_DEFAULTSIZE = 0x00000040;
constexpr UINT LR_LOADMAP3DCOLORS = 0x00001000;
constexpr UINT LR_CREATEDIBSECTION = 0x00002000;
constexpr UINT LR_SHARED = 0x00008000;

// A bitmap resource as a DIB section: 24 bits for an opaque picture, 32 bits with its alpha
// channel (not premultiplied) for one that has transparency. Null, with
// ERROR_RESOURCE_NAME_NOT_FOUND, when the module has no such bitmap; only ids are names here.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCWSTR pszBitmapName);
inline HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR pszBitmapName) { return LoadBitmap(hInstance, pszBitmapName); }

// Bitmaps are loaded here, from a file with LR_LOADFROMFILE; icons and cursors by the loader
// the window layer sets for their type (null with ERROR_INVALID_PARAMETER when none is set). cx and cy other than 0
// stretch the picture to that size. LR_LOADMAP3DCOLORS replaces the greys 0x808080, 0xC0C0C0
// and 0xDFDFDF by the 3-D shadow, face and light colours; LR_LOADTRANSPARENT replaces the
// colour of the first pixel by the window colour. Every bitmap is a DIB section.
HANDLE LoadImage(HINSTANCE hInstance, LPCWSTR pszName, UINT nType, int cx, int cy, UINT fuLoad);
inline HANDLE LoadImageW(HINSTANCE hInstance, LPCWSTR pszName, UINT nType, int cx, int cy, UINT fuLoad)
{
    return LoadImage(hInstance, pszName, nType, cx, cy, fuLoad);
}
using LumoraImageLoader = HANDLE (*)(HINSTANCE hInstance, LPCWSTR pszName, UINT nType, int cx, int cy, UINT fuLoad);
// Sets the loader of IMAGE_ICON or IMAGE_CURSOR pictures; FALSE for another type.
BOOL LumoraSetImageLoader(UINT nType, LumoraImageLoader pfnLoader);
