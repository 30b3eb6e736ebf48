/*
 * Supplies the scalar names, handle types and bit-packing helpers of the Win32 C interface on top
 * of standard C++ types. Widths do not follow the compiler's long: LONG and DWORD have 32 bits,
 * and WCHAR is a 16-bit UTF-16 unit, which is why wide literals are written with the u prefix. The
 * LPARAM, WPARAM and *_PTR types are as wide as a pointer. The packing functions and their readers
 * are constexpr and must agree on the bit layout, so a change to one side needs the same change on
 * the other.
 */
#pragma once
// Scalar types, handles and small macros of the platform's C interface.

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = int;
using BOOLEAN = BYTE;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = char16_t;
using TCHAR = WCHAR;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORDLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using COLORREF = DWORD;
using ATOM = WORD;
using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
// The cast turns the top bit into the sign, giving -2147467259, so a failure code tests as less
// than zero.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
using LCID = DWORD;
using LANGID = WORD;
using FLOAT = float;
using DOUBLE = double;

using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPWORD = WORD*;
using LPINT = int*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;

#ifndef TRUE
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
#endif

// Typed handles: distinct opaque types so that a pen is never passed for a window.
#define LUMORA_DECLARE_HANDLE(name) struct name##__; using name = name##__*
// Expands to an incomplete struct HWND__ and HWND as a pointer to it, so handles of different
// kinds do not convert to one another.
LUMORA_DECLARE_HANDLE(HWND);
LUMORA_DECLARE_HANDLE(HDC);
LUMORA_DECLARE_HANDLE(HPEN);
LUMORA_DECLARE_HANDLE(HBRUSH);
LUMORA_DECLARE_HANDLE(HFONT);
LUMORA_DECLARE_HANDLE(HBITMAP);
LUMORA_DECLARE_HANDLE(HRGN);
LUMORA_DECLARE_HANDLE(HPALETTE);
LUMORA_DECLARE_HANDLE(HINSTANCE);
LUMORA_DECLARE_HANDLE(HMENU);
LUMORA_DECLARE_HANDLE(HICON);
LUMORA_DECLARE_HANDLE(HKEY);
LUMORA_DECLARE_HANDLE(HACCEL);
LUMORA_DECLARE_HANDLE(HENHMETAFILE);
LUMORA_DECLARE_HANDLE(HIMC);
LUMORA_DECLARE_HANDLE(HMONITOR);
LUMORA_DECLARE_HANDLE(HRSRC);
LUMORA_DECLARE_HANDLE(HGLRC);
LUMORA_DECLARE_HANDLE(HIMAGELIST);
#undef LUMORA_DECLARE_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using HANDLE = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using POSITION = struct __POSITION*;

// Not constexpr, because a reinterpret_cast is not allowed in a constant expression. The value has
// all bits set, so a test for null does not catch it.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr int MAX_PATH = 260;

// For 0x12345678 LOWORD gives 0x5678 and HIWORD 0x1234; bits above the lower 32 are ignored.
constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// Each half is masked before it is joined, so a negative low part such as 0xFFFFFFFF cannot spill
// into the high word.
constexpr DWORD MAKELONG(DWORD lo, DWORD hi) { return (lo & 0xFFFF) | ((hi & 0xFFFF) << 16); }
constexpr WORD MAKEWORD(DWORD lo, DWORD hi) { return static_cast<WORD>((lo & 0xFF) | ((hi & 0xFF) << 8)); }
constexpr WPARAM MAKEWPARAM(DWORD lo, DWORD hi) { return MAKELONG(lo, hi); }
// The packed value is an unsigned 32-bit number, so in a 64-bit LPARAM the upper half is zero even
// when the high word holds a negative coordinate.
constexpr LPARAM MAKELPARAM(DWORD lo, DWORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr LRESULT MAKELRESULT(DWORD lo, DWORD hi) { return static_cast<LRESULT>(MAKELONG(lo, hi)); }
// Going through SHORT restores the sign: a low word of 0xFFF6 gives -10, not 65526.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }

// Colours are 0x00BBGGRR.
constexpr COLORREF RGB(int r, int g, int b)
{
    // RGB(255, 128, 0) gives 0x000080FF. Components are cut to eight bits, not clamped, so 256
    // becomes 0.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// The primary language fills the low 10 bits and the sublanguage those above: MAKELANGID(4, 2) is
// 0x0804. The primary part is not masked, so it must stay below 0x400.
constexpr LANGID MAKELANGID(int primary, int sub) { return static_cast<LANGID>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID id) { return static_cast<WORD>(id & 0x3FF); }
constexpr WORD SUBLANGID(LANGID id) { return static_cast<WORD>(id >> 10); }

// Accepts real arrays and refuses to compile for a pointer. The terminator of a string literal
// counts, so u"ab" gives 3.
template <typename T, std::size_t N>
constexpr std::size_t _countof(const T (&)[N]) { return N; }

// 64-bit product, rounded to nearest with halves away from zero; -1 when the
// divisor is 0 or the result does not fit in 32 bits.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
