/*
 * Gives fuzz targets a bitmap to draw into and files to read from. Drawing through the canvas's DC
 * lands in the pixel memory that the checksum later walks. Seed and scratch files share one binary
 * writer, whose failure becomes exit code 1 or an empty path.
 */
#include "fuzz/ReaderFuzzSupport.h"

#include <cstdio>

#include "fuzz/FuzzSetup.h"
#include "platform/base/String.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"

CFuzzCanvas::CFuzzCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
{
    DWORD* pBits = nullptr;
    m_hBitmap = lumora::gdi::CreateDib32(nWidth, nHeight, &pBits);
    m_hDC = CreateCompatibleDC(nullptr);
    // Returning here leaves m_pBits null, so IsValid answers false; the destructor still frees
    // whichever handle was made.
    if (!m_hBitmap || !m_hDC || !pBits)
        return;
    m_pBits = pBits;
    for (int i = 0; i < nWidth * nHeight; ++i)
        m_pBits[i] = 0x00FFFFFF;
    m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
}

CFuzzCanvas::~CFuzzCanvas()
{
    // GDI does not delete a bitmap still selected into a DC, so the old one goes back first.
    if (m_hDC && m_hOldBitmap)
        SelectObject(m_hDC, m_hOldBitmap);
    if (m_hDC)
        DeleteDC(m_hDC);
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}

DWORD CFuzzCanvas::Checksum() const
{
    // Pixel order counts: 1 then 2 gives 33, 2 then 1 gives 63; overflow simply wraps.
    DWORD dwSum = 0;
    for (int i = 0; m_pBits && i < m_nWidth * m_nHeight; ++i)
        dwSum = dwSum * 31 + m_pBits[i];
    return dwSum;
}

bool WriteFuzzFile(const std::string& strPath, const BYTE* pData, size_t nSize)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        return false;
    const bool bWritten = nSize == 0 || std::fwrite(pData, 1, nSize, pFile) == nSize;
    // fclose comes first so that the file is closed even after a short write; its result also
    // catches a failed flush.
    return std::fclose(pFile) == 0 && bWritten;
}

int WriteSeedFolder(int argc, char** argv, const char* pszMaker, const std::vector<std::vector<uint8_t>>& seeds)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", pszMaker);
        return 2;
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seeds were made\n", pszMaker);
        return 1;
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string strPath = std::string(argv[1]) + "/seed-" + std::to_string(i);
        // The first failure ends the run, leaving earlier seeds on disk.
        if (!WriteFuzzFile(strPath, seeds[i].data(), seeds[i].size())) {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            return 1;
        }
    }
    return 0;
}

std::u16string WriteScratchFile(const char* pszName, const BYTE* pData, size_t nSize)
{
    const std::string strPath = PrepareFuzzEnvironment() + "/" + pszName;
    if (!WriteFuzzFile(strPath, pData, nSize))
        return {};
    return std::u16string(Utf8ToUtf16(strPath.c_str()).GetString());
}
