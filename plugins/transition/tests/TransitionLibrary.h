#pragma once
// Rizivazaro.dll as the show runner sees it: loaded by name from the program folder, every
// export resolved by name; pictures made with Dibs, which the tests link.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "dibs/DibsExports.h"
#include "platform/base/Module.h"
#include "plugins/transition/RizivazaroExports.h"

struct CTransitionLibrary {
    HMODULE hModule = LoadLibrary(u"Rizivazaro.dll");
#define TRANS_EXPORT(name) decltype(&::name) name = Resolve<decltype(&::name)>(#name);
    TRANS_EXPORT(SetDLLUIRes)
    TRANS_EXPORT(EnumTrans)
    TRANS_EXPORT(BeginTrans)
    TRANS_EXPORT(CalcCurrentTransFrame)
    TRANS_EXPORT(DrawTransFrame)
    TRANS_EXPORT(EndTrans)
#undef TRANS_EXPORT

    template <typename F>
    F Resolve(const char* pszName) const
    {
        return hModule ? reinterpret_cast<F>(GetProcAddress(hModule, pszName)) : nullptr;
    }
    bool IsComplete() const
    {
        return hModule && SetDLLUIRes && EnumTrans && BeginTrans && CalcCurrentTransFrame && DrawTransFrame &&
               EndTrans;
    }
};

inline const CTransitionLibrary& Trans()
{
    static const CTransitionLibrary s_library;
    if (!s_library.IsComplete())
        ADD_FAILURE() << "Rizivazaro.dll did not load with all its exports";
    return s_library;
}

struct DibDeleter {
    void operator()(DibSection* p) const { DsDeleteDIBS(p); }
};
using DibPtr = std::unique_ptr<DibSection, DibDeleter>;

inline int StrideOf(const DibSection* p)
{
    const BITMAPINFOHEADER& h = p->info->bmiHeader;
    return ((h.biBitCount * h.biWidth + 31) / 32) * 4;
}
inline int WidthOf(const DibSection* p) { return int(p->info->bmiHeader.biWidth); }
inline int HeightOf(const DibSection* p) { return int(p->info->bmiHeader.biHeight); }

// Line y counted from the top of the picture.
inline BYTE* RowFromTop(const DibSection* p, int y)
{
    return p->bits + std::ptrdiff_t(HeightOf(p) - 1 - y) * StrideOf(p);
}

inline DWORD Pixel32(const DibSection* p, int x, int y) { return reinterpret_cast<DWORD*>(RowFromTop(p, y))[x]; }

// The bytes of one pixel, whatever the depth.
inline std::vector<BYTE> PixelBytes(const DibSection* p, int x, int y)
{
    const int nBytes = p->info->bmiHeader.biBitCount / 8;
    const BYTE* pPixel = RowFromTop(p, y) + x * nBytes;
    return std::vector<BYTE>(pPixel, pPixel + nBytes);
}

// The pixels of each row, not the padding at its end.
inline bool SamePixels(const DibSection* a, const DibSection* b)
{
    const std::size_t nRowBytes = std::size_t(WidthOf(a)) * a->info->bmiHeader.biBitCount / 8;
    for (int y = 0; y < HeightOf(a); ++y)
        if (std::memcmp(RowFromTop(a, y), RowFromTop(b, y), nRowBytes) != 0)
            return false;
    return true;
}

// Every byte of a picture from a seed, so that two pictures differ in every pixel. Bits that
// hold no colour (the alpha byte, the top bit of 16-bit pixels) stay 0.
inline void FillBytes(const DibSection* p, BYTE nSeed)
{
    const int nBitCount = p->info->bmiHeader.biBitCount;
    const std::size_t nSize = std::size_t(StrideOf(p)) * HeightOf(p);
    for (std::size_t i = 0; i < nSize; ++i)
        p->bits[i] = BYTE((i * 7 + nSeed) % 251 + 1) ^ nSeed;
    for (std::size_t i = 0; i < nSize; ++i) {
        if (nBitCount == 32 && i % 4 == 3)
            p->bits[i] = 0;
        if (nBitCount == 16 && i % 2 == 1)
            p->bits[i] &= 0x7F;
    }
}

// Three pictures of one size and depth: old and new differ everywhere, the destination is zero.
struct CTransPictures {
    DibPtr pDest, pOld, pNew;
    TransState state;

    CTransPictures(int nWidth, int nHeight, int nBitCount = 32)
        : pDest(DsCreate(nWidth, nHeight, WORD(nBitCount))),
          pOld(DsCreate(nWidth, nHeight, WORD(nBitCount))),
          pNew(DsCreate(nWidth, nHeight, WORD(nBitCount)))
    {
        FillBytes(pOld.get(), 0x11);
        FillBytes(pNew.get(), 0x5A);
        state.pDestination = pDest.get();
        state.pOld = pOld.get();
        state.pNew = pNew.get();
    }
    int Begin(int nEffect, int nDuration = 100)
    {
        state.transition.wEffect = std::uint16_t(nEffect);
        state.transition.wDuration = std::uint16_t(nDuration);
        return Trans().BeginTrans(&state);
    }
    int Draw(int nFrame)
    {
        state.nCurrentFrame = nFrame;
        return Trans().DrawTransFrame(&state);
    }
    bool ShowsNew() const { return SamePixels(pDest.get(), pNew.get()); }
    bool ShowsOld() const { return SamePixels(pDest.get(), pOld.get()); }
    bool IsNewAt(int x, int y) const { return PixelBytes(pDest.get(), x, y) == PixelBytes(pNew.get(), x, y); }
    bool IsOldAt(int x, int y) const { return PixelBytes(pDest.get(), x, y) == PixelBytes(pOld.get(), x, y); }
};
