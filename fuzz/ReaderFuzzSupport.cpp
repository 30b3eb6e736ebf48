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
    if (!m_hBitmap || !m_hDC || !pBits)
        return;
    m_pBits = pBits;
    for (int i = 0; i < nWidth * nHeight; ++i)
        m_pBits[i] = 0x00FFFFFF;
    m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
}

CFuzzCanvas::~CFuzzCanvas()
{
    if (m_hDC && m_hOldBitmap)
        SelectObject(m_hDC, m_hOldBitmap);
    if (m_hDC)
        DeleteDC(m_hDC);
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}

DWORD CFuzzCanvas::Checksum() const
{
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
    return std::fclose(pFile) == 0 && bWritten;
}

std::u16string WriteScratchFile(const char* pszName, const BYTE* pData, size_t nSize)
{
    const std::string strPath = PrepareFuzzEnvironment() + "/" + pszName;
    if (!WriteFuzzFile(strPath, pData, nSize))
        return {};
    return std::u16string(Utf8ToUtf16(strPath.c_str()).GetString());
}
