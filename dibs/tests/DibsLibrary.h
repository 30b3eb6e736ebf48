/*
 * Gives the tests a table of function pointers and small helpers for building pictures and reading
 * their pixels. One macro list drives both the declaration of the pointers and their lookup, and
 * Dibs() fills the table on first use. MakeDib creates a record that DibPtr hands back to the
 * library when it goes out of scope. The pixel helpers rest on RowFromTop, which maps a row
 * counted from the top to the bottom-up storage, and on StrideOf, which gives the padded row
 * length.
 */
#pragma once
// Dibs.dll as its callers see it: loaded by name from the program folder, every export
// resolved by name. Tests reach the library only through this.

#include <cstdint>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "dibs/DibsExports.h"
#include "platform/base/Module.h"

// A name added here gets its pointer and its lookup together; it must be declared at global scope,
// because the pointer's type is taken from that declaration.
#define DIBS_TEST_EXPORTS(X)                                                                                    \
    X(DsCoordDdb2Dib) X(DsValidDdbRECT2DibRECT) X(DsCreate) X(DsCreateRefDC) X(DsCreateRefDDB) X(DsCreateRefDIB) \
    X(DsCloneFromBitmap) X(DsLoadFromBMPFile) X(DsCreateFromRectOnDC) X(DsCreateFromRectOnBitmap)              \
    X(DsAttachToDIBSection) X(DsDetachFromDIBSection) X(DsDeleteDIBS) X(DsCreateBITMAPINFO)                     \
    X(DsDeleteBITMAPINFO) X(DsColorTableSize) X(DsImageBitsSize) X(DsTotalBytesSize) X(BmIsDIBSection)          \
    X(BmBitmapSize) X(DsIsSameColorFormat) X(DsCreateSpectrumPalette) X(DsCreatePalette)                        \
    X(DsGetPointerToImageBits) X(DsStoreInBMPFile) X(BmStoreInBMPFile) X(DsCreateMonoClrMaskBmpUseBgClr)        \
    X(DsCreateMonoClrMaskBmpUseBgBmp) X(DsCreateMonoClrMaskBmpUseBgWBBmp) X(DsCreateMonoClrMaskBmpUseBgWB)      \
    X(DsResizeBitmap) X(DsResizeBitmapToNewSize) X(DsRotateBitmap) X(DsSkewBitmap) X(BmDrawBitmapOnDC)          \
    X(DsBitBlt) X(DsMaskBlt) X(DsMaskDstToColor) X(DsInvertMask) X(BmBitBlt) X(BmMaskBlt) X(BmMaskDstToColor)  \
    X(DsCreateAlphaUseBlackOnWhite) X(DsSpecialAlphaBlend) X(DsSpecialAlphaBlendDimToColor) X(DsSpecialBlend)    \
    X(DsSpecialBlendDimToColor) X(BmCountBits) X(DsCountBlankLines) X(BmDeleteTopBottomBlankLines)              \
    X(BmDeleteTopBottomBlankLinesBMP)

struct CDibsLibrary {
    HMODULE hModule = nullptr;
// The :: is needed because the member has the function's own name and hides it inside the struct.
#define DIBS_TEST_MEMBER(name) decltype(&::name) name = nullptr;
    DIBS_TEST_EXPORTS(DIBS_TEST_MEMBER)
#undef DIBS_TEST_MEMBER

    CDibsLibrary()
    {
        hModule = LoadLibrary(u"Dibs.dll");
        if (!hModule)
            return;
// A name the module does not export leaves a null pointer here, and calling it would crash the
// test.
#define DIBS_TEST_RESOLVE(name) name = reinterpret_cast<decltype(&::name)>(GetProcAddress(hModule, #name));
        DIBS_TEST_EXPORTS(DIBS_TEST_RESOLVE)
#undef DIBS_TEST_RESOLVE
    }
};

// Loaded once for the whole test program; a missing library fails the test that asks.
inline const CDibsLibrary& Dibs()
{
    static const CDibsLibrary s_library;
    if (!s_library.hModule)
        ADD_FAILURE() << "Dibs.dll did not load";
    return s_library;
}

struct DibDeleter {
    // unique_ptr skips this call for a null pointer, so a failed create needs no check before
    // cleanup.
    void operator()(DibSection* p) const { Dibs().DsDeleteDIBS(p); }
};
using DibPtr = std::unique_ptr<DibSection, DibDeleter>;

inline DibPtr MakeDib(int nWidth, int nHeight, int nBitCount)
{
    return DibPtr(Dibs().DsCreate(nWidth, nHeight, WORD(nBitCount)));
}

inline int StrideOf(const DibSection* p)
{
    const BITMAPINFOHEADER& h = p->info->bmiHeader;
    // Rows are padded to whole 32-bit units: 9 pixels at 24 bits are 216 bits, (216 + 31) / 32 = 7
    // units, 28 bytes.
    return ((h.biBitCount * h.biWidth + 31) / 32) * 4;
}

// Line y counted from the top of the picture.
inline BYTE* RowFromTop(const DibSection* p, int y)
{
    // With 4 rows, y = 1 is stored row 4 - 1 - 1 = 2; this needs a positive biHeight.
    return p->bits + std::ptrdiff_t(p->info->bmiHeader.biHeight - 1 - y) * StrideOf(p);
}

inline DWORD& Pixel32(const DibSection* p, int x, int y)
{
    return reinterpret_cast<DWORD*>(RowFromTop(p, y))[x];
}

inline std::uint16_t Pixel16(const DibSection* p, int x, int y)
{
    std::uint16_t v;
    std::memcpy(&v, RowFromTop(p, y) + 2 * x, 2);
    return v;
}

inline void SetPixel16(const DibSection* p, int x, int y, std::uint16_t v)
{
    std::memcpy(RowFromTop(p, y) + 2 * x, &v, 2);
}

inline void Fill32(const DibSection* p, DWORD v)
{
    const BITMAPINFOHEADER& h = p->info->bmiHeader;
    for (int y = 0; y < h.biHeight; ++y)
        for (int x = 0; x < h.biWidth; ++x)
            Pixel32(p, x, y) = v;
}

inline DWORD ImageBytes(const DibSection* p)
{
    return DWORD(StrideOf(p) * p->info->bmiHeader.biHeight);
}
