// Writing records and bitmaps to ".bmp" files. A file is written under a temporary name next to
// the target and renamed over it once complete, so a failed write never costs the old file.

#include <cstring>
#include <string>
#include <vector>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"
#include "platform/gdi/Gdi.h"

namespace dsbmpwrite {

constexpr int kFileHeaderSize = 14;
constexpr WORD kBmpSignature = 0x4D42;  // "BM"

void PutWord(BYTE* p, WORD v)
{
    p[0] = BYTE(v), p[1] = BYTE(v >> 8);
}

void PutDword(BYTE* p, DWORD v)
{
    p[0] = BYTE(v), p[1] = BYTE(v >> 8), p[2] = BYTE(v >> 16), p[3] = BYTE(v >> 24);
}

bool WriteBmp(LPCWSTR pszPath, const BITMAPINFO* pInfo, const BYTE* pBits)
{
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    const DWORD nTable = DsColorTableSize(&h);
    if (!pszPath || !pBits || nTable > kDibsInfoBlockSize - sizeof(BITMAPINFOHEADER))
        return false;
    BYTE fileHeader[kFileHeaderSize] = {};
    PutWord(fileHeader, kBmpSignature);
    PutDword(fileHeader + 2, kFileHeaderSize + DsTotalBytesSize(&h));
    PutDword(fileHeader + 10, kFileHeaderSize + h.biSize + nTable);
    lumora::CAtomicFile file(lumora::NativePath(pszPath));
    return file.Open() && file.Write(fileHeader, sizeof(fileHeader)) &&
           file.Write(pInfo, sizeof(BITMAPINFOHEADER) + nTable) && file.Write(pBits, DsImageBitsSize(&h)) &&
           file.Commit();
}

}  // namespace dsbmpwrite

BOOL DsStoreInBMPFile(LPCWSTR pszPath, const DibSection* pDib)
{
    if (!pDib || !pDib->info || !pDib->bits)
        return FALSE;
    return dsbmpwrite::WriteBmp(pszPath, pDib->info, pDib->bits) ? TRUE : FALSE;
}

BOOL BmStoreInBMPFile(LPCWSTR pszPath, HBITMAP hBitmap, HDC hRefDC)
{
    BITMAPINFO* pInfo = DsCreateBITMAPINFO(hBitmap, hRefDC);
    if (!pInfo)
        return FALSE;
    bool bWritten = false;
    if (const void* pBits = BmIsDIBSection(hBitmap)) {
        bWritten = dsbmpwrite::WriteBmp(pszPath, pInfo, static_cast<const BYTE*>(pBits));
    } else if (BITMAPINFO* pProbe = dibs::AllocInfo()) {
        // A device bitmap's pixels are read through the platform into a temporary buffer.
        std::memcpy(pProbe, pInfo, kDibsInfoBlockSize);
        std::vector<BYTE> arrBits(DsImageBitsSize(&pInfo->bmiHeader));
        dibs::CRefDC ref(hRefDC);
        const int nLines = pInfo->bmiHeader.biHeight;
        if (!arrBits.empty() &&
            GetDIBits(ref.Get(), hBitmap, 0, UINT(nLines), arrBits.data(), pProbe, DIB_RGB_COLORS) == nLines)
            bWritten = dsbmpwrite::WriteBmp(pszPath, pInfo, arrBits.data());
        dibs::FreeInfo(pProbe);
    }
    dibs::FreeInfo(pInfo);
    return bWritten ? TRUE : FALSE;
}
