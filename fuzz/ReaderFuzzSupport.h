#pragma once
// What the picture, metafile, icon and bitmap fuzz targets share: a small 32-bit memory DC to
// draw into, and a scratch file for readers that take a path.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// A memory DC with a top-down 32-bit DIB section selected, white; freed with the object.
class CFuzzCanvas {
public:
    CFuzzCanvas(int nWidth, int nHeight);
    ~CFuzzCanvas();
    CFuzzCanvas(const CFuzzCanvas&) = delete;
    CFuzzCanvas& operator=(const CFuzzCanvas&) = delete;

    HDC GetDC() const { return m_hDC; }
    bool IsValid() const { return m_hDC != nullptr && m_pBits != nullptr; }
    // Folds every pixel into one value, so that reads of the whole picture are not optimised away.
    DWORD Checksum() const;

private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
};

// Writes the bytes over the file at strPath (a native path); false when it cannot be written.
bool WriteFuzzFile(const std::string& strPath, const BYTE* pData, size_t nSize);
// A seed maker's whole run: with one argument, the output folder, writes each seed there as
// "seed-<i>"; answers the exit code (2 for a wrong command line, 1 when a seed is not written
// or there is none).
int WriteSeedFolder(int argc, char** argv, const char* pszMaker, const std::vector<std::vector<uint8_t>>& seeds);
// Writes the bytes over one file of the scratch tree, named by pszName, and returns its path
// in the program's form; empty when the file cannot be written.
std::u16string WriteScratchFile(const char* pszName, const BYTE* pData, size_t nSize);
