#pragma once
// Morvath.dll as the program sees it: loaded by name from the program folder, every export
// resolved by name; and a 32-bit picture with a DC to draw thumbnails into.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Module.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "plugins/layouts/MorvathExports.h"

struct CMorvathLibrary {
    HMODULE hModule = LoadLibrary(u"Morvath.dll");
#define MORVATH_EXPORT(name) decltype(&::name) name = Resolve<decltype(&::name)>(#name);
    MORVATH_EXPORT(GetDLLName)
    MORVATH_EXPORT(GetDLLVersion)
    MORVATH_EXPORT(SetDLLUIRes)
    MORVATH_EXPORT(EnumMorvath)
    MORVATH_EXPORT(GetMorvath)
    MORVATH_EXPORT(DrawMorvathPreview)
    MORVATH_EXPORT(DrawMorvathPreviewByIndex)
    MORVATH_EXPORT(DrawColorScheme)
#undef MORVATH_EXPORT

    template <typename F>
    F Resolve(const char* pszName) const
    {
        return hModule ? reinterpret_cast<F>(GetProcAddress(hModule, pszName)) : nullptr;
    }
    bool IsComplete() const
    {
        return hModule && GetDLLName && GetDLLVersion && SetDLLUIRes && EnumMorvath && GetMorvath &&
               DrawMorvathPreview && DrawMorvathPreviewByIndex && DrawColorScheme;
    }
};

inline const CMorvathLibrary& Morvath()
{
    static const CMorvathLibrary s_library;
    if (!s_library.IsComplete())
        ADD_FAILURE() << "Morvath.dll did not load with all its exports";
    return s_library;
}

// A picture filled with one colour and a DC drawing into it.
class CThumbnailCanvas {
public:
    CThumbnailCanvas(int nWidth, int nHeight, DWORD dwFill = 0x00FF00FF) : m_nWidth(nWidth)
    {
        m_hBitmap = lumora::gdi::CreateDib32(nWidth, nHeight, &m_pBits);
        m_hDC = CreateCompatibleDC(nullptr);
        m_hPrevious = SelectObject(m_hDC, m_hBitmap);
        for (int i = 0; i < nWidth * nHeight; ++i)
            m_pBits[i] = dwFill;
    }
    ~CThumbnailCanvas()
    {
        SelectObject(m_hDC, m_hPrevious);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }
    CThumbnailCanvas(const CThumbnailCanvas&) = delete;
    CThumbnailCanvas& operator=(const CThumbnailCanvas&) = delete;

    HDC DC() const { return m_hDC; }
    HBITMAP Bitmap() const { return m_hBitmap; }
    // The pixel as a COLORREF.
    COLORREF At(int x, int y) const
    {
        const DWORD v = m_pBits[y * m_nWidth + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

private:
    int m_nWidth = 0;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hPrevious = nullptr;
};

// Where a test writes pictures for a person to look at.
inline std::string TestOutputPath(const char* pszFile)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    if (pszRoot == nullptr)
        pszRoot = std::getenv("TMPDIR");
    return std::string(pszRoot ? pszRoot : "/tmp") + "/" + pszFile;
}
