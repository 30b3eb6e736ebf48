#pragma once
// Cursor and icon pictures: resources compiled into the program by id, icons and cursors made
// from bitmaps, and drawing them (DrawIcon, DrawIconEx, DrawState).
//
// Each folder registers its own cursors and icons in its own file, as the bytes of a PNG file
// (or of an .ico / .cur file, which may hold several sizes):
//
//     static const CursorResourceEntry kFolderCursors[] = {{1321, kPenBytes, sizeof(kPenBytes), 2, 30}};
//     LUMORA_REGISTER_CURSORS(kFolderCursors);
//     static const IconResourceEntry kFolderIcons[] = {{128, kAppIconBytes, sizeof(kAppIconBytes)}};
//     LUMORA_REGISTER_ICONS(kFolderIcons);
//
// Like bitmaps, a language library may carry its own by exporting LumoraCursorTable and
// LumoraIconTable. LoadCursor and LoadIcon with a module look in that module's table, then in the
// program's own; the handles they give are shared: the same id gives the same handle, and
// DestroyCursor / DestroyIcon leave it.

#include <cstddef>

#include "platform/base/Module.h"
#include "platform/base/WinTypes.h"

struct CursorResourceEntry {
    UINT nID;
    const BYTE* pData;  // a PNG, .cur or .ico file's bytes, valid for the run
    size_t nSize;
    int xHotSpot;       // -1, -1 takes a .cur file's own hot spot
    int yHotSpot;
};

struct IconResourceEntry {
    UINT nID;
    const BYTE* pData;  // a PNG or .ico file's bytes, valid for the run
    size_t nSize;
};

struct LUMORA_CURSOR_TABLE {
    UINT nCount;
    const CursorResourceEntry* pEntries;
};
struct LUMORA_ICON_TABLE {
    UINT nCount;
    const IconResourceEntry* pEntries;
};
inline constexpr const char* kLumoraCursorTableSymbol = "LumoraCursorTable";
inline constexpr const char* kLumoraIconTableSymbol = "LumoraIconTable";

// Adds the program's own cursors and icons. An id registered twice keeps its first bytes.
void LumoraRegisterCursors(const CursorResourceEntry* pEntries, size_t nCount);
void LumoraRegisterIcons(const IconResourceEntry* pEntries, size_t nCount);

namespace lumora {
class CCursorTableRegistrar {
public:
    CCursorTableRegistrar(const CursorResourceEntry* pEntries, size_t nCount) { LumoraRegisterCursors(pEntries, nCount); }
};
class CIconTableRegistrar {
public:
    CIconTableRegistrar(const IconResourceEntry* pEntries, size_t nCount) { LumoraRegisterIcons(pEntries, nCount); }
};
} // namespace lumora

#define LUMORA_ICONS_CONCAT2(a, b) a##b
#define LUMORA_ICONS_CONCAT(a, b) LUMORA_ICONS_CONCAT2(a, b)
#define LUMORA_REGISTER_CURSORS(table)                                                                     \
    static const ::lumora::CCursorTableRegistrar LUMORA_ICONS_CONCAT(s_lumoraCursors, __COUNTER__)(         \
        (table), sizeof(table) / sizeof((table)[0]))
#define LUMORA_REGISTER_ICONS(table)                                                                       \
    static const ::lumora::CIconTableRegistrar LUMORA_ICONS_CONCAT(s_lumoraIcons, __COUNTER__)(             \
        (table), sizeof(table) / sizeof((table)[0]))

// System icon ids of LoadIcon(nullptr, ...), passed as resource names.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_WINLOGO MAKEINTRESOURCEW(32517)
#define IDI_SHIELD MAKEINTRESOURCEW(32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// LoadImage of IMAGE_ICON (1) and IMAGE_CURSOR (2): from a module's table or, with
// LR_LOADFROMFILE, from a PNG, .ico or .cur file. cx, cy of 0 take the picture's own size (the
// icon size with LR_DEFAULTSIZE); an .ico file gives the entry nearest that size, stretched to
// it. LR_SHARED gives the shared handle of the id. Null with ERROR_RESOURCE_NAME_NOT_FOUND.
HANDLE LumoraLoadIconImage(HINSTANCE hInstance, LPCWSTR pszName, UINT nType, int cx, int cy, UINT fuLoad);

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// An icon or cursor from a colour bitmap and a mask bitmap (non-black keeps the background),
// or from a mask alone of twice the height (AND half on top, XOR half below). A 32-bit colour
// bitmap with any alpha is drawn by its alpha. The bitmaps stay the caller's.
HICON CreateIconIndirect(PICONINFO piconinfo);
// New bitmaps the caller deletes: a monochrome mask and a 32-bit colour picture (none for a
// monochrome icon). An icon's hot spot is its centre.
BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo);
HICON CopyIcon(HICON hIcon);
inline HCURSOR CopyCursor(HCURSOR hCursor) { return CopyIcon(hCursor); }

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_COMPAT = 0x0004;
constexpr UINT DI_DEFAULTSIZE = 0x0008;
constexpr UINT DI_NOMIRROR = 0x0010;

// The icon at the system icon size (32 by 32), stretched when its picture is another size.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
// cx, cy of 0 take the icon's own size, or the system's with DI_DEFAULTSIZE. With a flicker-free
// brush the icon is drawn over that brush off screen, then copied. istepIfAniCur is ignored:
// cursors have one frame.
BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw,
                UINT diFlags);

// ---- DrawState ---------------------------------------------------------------------------------
using DRAWSTATEPROC = BOOL (*)(HDC hDC, LPARAM lData, WPARAM wData, int cx, int cy);
constexpr UINT DST_COMPLEX = 0x0000;
constexpr UINT DST_TEXT = 0x0001;
constexpr UINT DST_PREFIXTEXT = 0x0002;
constexpr UINT DST_ICON = 0x0003;
constexpr UINT DST_BITMAP = 0x0004;
constexpr UINT DSS_NORMAL = 0x0000;
constexpr UINT DSS_UNION = 0x0010;
constexpr UINT DSS_DISABLED = 0x0020;
constexpr UINT DSS_MONO = 0x0080;
constexpr UINT DSS_HIDEPREFIX = 0x0200;
constexpr UINT DSS_PREFIXONLY = 0x0400;
constexpr UINT DSS_RIGHT = 0x8000;

// An icon, bitmap, text or caller-drawn picture in a state: as it is, disabled (embossed in the
// highlight and shadow colours), a union (dithered with the highlight colour) or mono (its
// shape in hbr). cx, cy of 0 take the picture's own size (the text's extent); for text lData is
// the string and wData its length (0: up to the terminator).
BOOL DrawStateW(HDC hDC, HBRUSH hbr, DRAWSTATEPROC lpOutputFunc, LPARAM lData, WPARAM wData, int x, int y, int cx,
                int cy, UINT uFlags);
inline BOOL DrawState(HDC hDC, HBRUSH hbr, DRAWSTATEPROC lpOutputFunc, LPARAM lData, WPARAM wData, int x, int y,
                      int cx, int cy, UINT uFlags)
{
    return DrawStateW(hDC, hbr, lpOutputFunc, lData, wData, x, y, cx, cy, uFlags);
}
