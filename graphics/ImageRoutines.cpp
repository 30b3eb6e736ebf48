#include "graphics/ImageRoutines.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/UnitMapper.h"
#include "graphics/DrawImageFile.h"
#include "graphics/PictureConvert.h"
#include "mathkit/DibsLink.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Memory.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/ui/WinUser.h"

namespace image_routines {

constexpr double kMinimumInches = 0.001;
constexpr double kEmptyPictureInches = 2.0;
constexpr int kHundredthsPerInch = 100;
constexpr double kMmPerInch = 25.4;
constexpr int kJpegQuality = 100;
constexpr ULONG kJpegCompression = 6;
constexpr WORD kBmpSignature = 0x4D42;  // "BM"
// Larger packed DIBs are refused before anything is allocated.
constexpr ULONGLONG kMaxDibBytes = ULONGLONG(1) << 31;

bool IsMetafilePath(const CString& strPath)
{
    if (strPath.GetLength() <= 4)
        return false;
    CString strEnd = strPath.Right(4);
    strEnd.MakeLower();
    return strEnd == u".emf";
}

// A metafile's resolution from its reference device; 0 when the header does not give one.
void MetafileDpi(LPCWSTR pszPath, int* pnDpiX, int* pnDpiY)
{
    *pnDpiX = *pnDpiY = 0;
    const HENHMETAFILE hEmf = GetEnhMetaFileW(pszPath);
    if (hEmf == nullptr)
        return;
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(hEmf, sizeof(header), &header) >= kEnhMetaHeaderMinSize) {
        if (header.szlMillimeters.cx > 0)
            *pnDpiX = static_cast<int>(header.szlDevice.cx * kMmPerInch / header.szlMillimeters.cx);
        if (header.szlMillimeters.cy > 0)
            *pnDpiY = static_cast<int>(header.szlDevice.cy * kMmPerInch / header.szlMillimeters.cy);
    }
    DeleteEnhMetaFile(hEmf);
}

double ToInches(int nPixels, int nDpi)
{
    const double dInches = nDpi != 0 ? static_cast<double>(nPixels) / nDpi : 0.0;
    return std::fabs(dInches) < kMinimumInches ? kEmptyPictureInches : dInches;
}

int ColoursUsed(int nBitCount)
{
    return nBitCount <= 8 ? 1 << nBitCount : 0;
}

} // namespace image_routines

BOOL GetImageNaturalSize(LPCWSTR pszPath, int* pnWidth, int* pnHeight)
{
    using namespace image_routines;
    if (pszPath == nullptr || pnWidth == nullptr || pnHeight == nullptr)
        return FALSE;
    std::unique_ptr<Gdiplus::Image> pImage(Gdiplus::Image::FromFile(pszPath));
    int w = 0, h = 0;
    if (pImage->GetLastStatus() == Gdiplus::Ok) {
        Gdiplus::RectF bounds;
        Gdiplus::Unit unit = Gdiplus::UnitPixel;
        pImage->GetBounds(&bounds, &unit);
        w = static_cast<int>(bounds.Width);
        h = static_cast<int>(bounds.Height);
    }
    int nDpiX = 0, nDpiY = 0;
    if (IsMetafilePath(CString(pszPath)))
        MetafileDpi(pszPath, &nDpiX, &nDpiY);
    if (nDpiX == 0 || nDpiY == 0) {
        int nScreenWidth = 0, nScreenHeight = 0, nLogPixels = 0;
        GetScreenMetrics(&nScreenWidth, &nScreenHeight, &nLogPixels);
        nDpiX = nDpiY = nLogPixels;
    }
    CUnitMapper mapper;
    mapper.SetUnit(kUnitHundredthInch);
    *pnWidth = mapper.UnitToLogical(static_cast<int>(ToInches(w, nDpiX) * kHundredthsPerInch));
    *pnHeight = mapper.UnitToLogical(static_cast<int>(ToInches(h, nDpiY) * kHundredthsPerInch));
    return TRUE;
}

BOOL DrawImageFileInRect(CDC* pDC, LPCWSTR pszPath, const RECT& rc, double dAngle)
{
    return pDC != nullptr && DrawImageFileTransformed(pDC->m_hDC, pszPath, rc, dAngle, 0);
}

BOOL DrawImageFileWithAlpha(CDC* pDC, LPCWSTR pszPath, const RECT& rc, double dAngle, BYTE byAlpha)
{
    if (pDC == nullptr || pszPath == nullptr)
        return FALSE;
    std::unique_ptr<Gdiplus::Image> pImage(Gdiplus::Image::FromFile(pszPath));
    if (pImage->GetLastStatus() != Gdiplus::Ok)
        return FALSE;
    Gdiplus::Graphics graphics(pDC->m_hDC);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    TurnAboutRectCentre(graphics, rc, dAngle);
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = static_cast<Gdiplus::REAL>(byAlpha) / 255.0f;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    const Gdiplus::Rect target(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    const INT nWidth = static_cast<INT>(pImage->GetWidth());
    const INT nHeight = static_cast<INT>(pImage->GetHeight());
    return graphics.DrawImage(pImage.get(), target, 0, 0, nWidth, nHeight, Gdiplus::UnitPixel, &attributes) ==
           Gdiplus::Ok;
}

BOOL GetEncoderClsid(LPCWSTR pszMimeType, GUID* pClsid)
{
    if (pszMimeType == nullptr || pClsid == nullptr)
        return FALSE;
    UINT nCount = 0, nSize = 0;
    if (Gdiplus::GetImageEncodersSize(&nCount, &nSize) != Gdiplus::Ok || nSize == 0)
        return FALSE;
    std::vector<BYTE> buffer(nSize);
    auto* pCodecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(nCount, nSize, pCodecs) != Gdiplus::Ok)
        return FALSE;
    const CString strMime(pszMimeType);
    for (UINT i = 0; i < nCount; ++i) {
        if (pCodecs[i].MimeType != nullptr && strMime == pCodecs[i].MimeType) {
            *pClsid = pCodecs[i].Clsid;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL SaveImageFileAsJpeg(LPCWSTR pszSource, LPCWSTR pszTarget)
{
    GUID clsid{};
    if (!GetEncoderClsid(u"image/jpeg", &clsid) || pszSource == nullptr || pszTarget == nullptr)
        return FALSE;
    std::unique_ptr<Gdiplus::Image> pImage(Gdiplus::Image::FromFile(pszSource));
    if (pImage->GetLastStatus() != Gdiplus::Ok)
        return FALSE;
    ULONG nQuality = image_routines::kJpegQuality;
    ULONG nCompression = image_routines::kJpegCompression;
    // Two parameters: the record declares one, so the second follows in the same block.
    struct {
        UINT Count;
        Gdiplus::EncoderParameter Parameter[2];
    } params{};
    params.Count = 2;
    params.Parameter[0] = {Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &nQuality};
    params.Parameter[1] = {Gdiplus::EncoderCompression, 1, Gdiplus::EncoderParameterValueTypeLong, &nCompression};
    return pImage->Save(pszTarget, &clsid, reinterpret_cast<const Gdiplus::EncoderParameters*>(&params)) ==
           Gdiplus::Ok;
}

BOOL ConvertBitmapFileToJpeg(LPCWSTR pszSource, LPWSTR pszOut)
{
    if (pszSource == nullptr || pszOut == nullptr)
        return FALSE;
    WCHAR szPath[MAX_PATH] = {};
    const size_t nLength = std::char_traits<WCHAR>::length(pszSource);
    if (nLength >= MAX_PATH)
        return FALSE;
    std::memcpy(szPath, pszSource, nLength * sizeof(WCHAR));
    if (!ConvertPictureToJpegIfNeeded(szPath))
        return FALSE;
    std::memcpy(pszOut, szPath, sizeof(szPath));
    return TRUE;
}

BYTE* AllocDibBuffer(int nWidth, int nHeight, int nBitCount, BYTE** ppBuffer, BITMAPINFOHEADER* pHeader)
{
    if (ppBuffer == nullptr || pHeader == nullptr)
        return nullptr;
    FreeDibBuffer(*ppBuffer);
    *ppBuffer = nullptr;
    const int nDepth = nBitCount <= 1 ? 1 : nBitCount <= 4 ? 4 : nBitCount <= 8 ? 8 : 24;
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    const ULONGLONG nRow = 4 * ((static_cast<ULONGLONG>(nWidth) * nDepth + 31) / 32);
    const ULONGLONG nImage = nRow * static_cast<ULONGLONG>(nHeight);
    const int nColours = image_routines::ColoursUsed(nDepth);
    const ULONGLONG nTotal = sizeof(BITMAPINFOHEADER) + 4ull * nColours + nImage;
    if (nImage > image_routines::kMaxDibBytes)
        return nullptr;
    std::memset(pHeader, 0, sizeof(*pHeader));
    pHeader->biSize = sizeof(BITMAPINFOHEADER);
    pHeader->biWidth = nWidth;
    pHeader->biHeight = nHeight;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = static_cast<WORD>(nDepth);
    pHeader->biCompression = BI_RGB;
    pHeader->biSizeImage = static_cast<DWORD>(nImage);
    pHeader->biClrUsed = static_cast<DWORD>(nColours);
    BYTE* pBuffer = static_cast<BYTE*>(std::calloc(1, static_cast<size_t>(nTotal)));
    if (pBuffer == nullptr)
        return nullptr;
    std::memcpy(pBuffer, pHeader, sizeof(*pHeader));
    *ppBuffer = pBuffer;
    return pBuffer;
}

void FreeDibBuffer(BYTE* pBuffer)
{
    std::free(pBuffer);
}

BOOL WriteBitmapFile(const BITMAPINFOHEADER* pHeader, const BYTE* pPackedDib, LPCWSTR pszPath)
{
    if (pHeader == nullptr || pPackedDib == nullptr || pszPath == nullptr)
        return FALSE;
    const DWORD nBody = pHeader->biSize + 4 * pHeader->biClrUsed + pHeader->biSizeImage;
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = image_routines::kBmpSignature;
    fileHeader.bfSize = nBody + sizeof(BITMAPFILEHEADER);
    fileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + pHeader->biSize + 4 * pHeader->biClrUsed;
    std::vector<BYTE> bytes(sizeof(BITMAPFILEHEADER) + nBody);
    std::memcpy(bytes.data(), &fileHeader, sizeof(fileHeader));
    std::memcpy(bytes.data() + sizeof(fileHeader), pPackedDib, nBody);
    return lumora::WriteFileAtomically(lumora::NativePath(pszPath), bytes.data(), bytes.size()) ? TRUE : FALSE;
}

BOOL SaveBitmapAsBmpFile(HBITMAP hBitmap, LPCWSTR pszPath)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObject(hBitmap, sizeof(bm), &bm) == 0)
        return FALSE;
    BITMAPINFOHEADER header{};
    BYTE* pBuffer = nullptr;
    if (AllocDibBuffer(bm.bmWidth, bm.bmHeight, bm.bmBitsPixel * bm.bmPlanes, &pBuffer, &header) == nullptr)
        return FALSE;
    const HDC hScreen = ::GetDC(nullptr);
    BYTE* pBits = pBuffer + header.biSize + 4 * header.biClrUsed;
    const int nLines = ::GetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(bm.bmHeight), pBits,
                                   reinterpret_cast<BITMAPINFO*>(pBuffer), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    const BOOL bWritten = nLines != 0 && WriteBitmapFile(&header, pBuffer, pszPath);
    FreeDibBuffer(pBuffer);
    return bWritten;
}

BOOL SaveGlobalDibAsBmpFile(HGLOBAL hDib, LPCWSTR pszPath)
{
    const auto* pDib = static_cast<const BYTE*>(GlobalLock(hDib));
    if (pDib == nullptr)
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, pDib, sizeof(header));
    BOOL bWritten = FALSE;
    // The header's own sizes must fit in the block before it is written out.
    const ULONGLONG nBody = ULONGLONG(header.biSize) + 4ull * header.biClrUsed + header.biSizeImage;
    if (header.biSize >= sizeof(header) && nBody <= GlobalSize(hDib))
        bWritten = WriteBitmapFile(&header, pDib, pszPath);
    GlobalUnlock(hDib);
    return bWritten;
}

DibSection* SnapshotWindowClientArea(HWND hWnd)
{
    RECT rc{};
    if (!::IsWindow(hWnd) || !::GetClientRect(hWnd, &rc) || rc.right <= 0 || rc.bottom <= 0)
        return nullptr;
    const HDC hDC = ::GetDC(hWnd);
    if (hDC == nullptr)
        return nullptr;
    DibSection* pDib = DibsCreateFromRectOnDC(hDC, 0, 0, rc.right, rc.bottom);
    ::ReleaseDC(hWnd, hDC);
    return pDib;
}
