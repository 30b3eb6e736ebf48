// Writing records and bitmaps to ".bmp" files. A file is written under a temporary name next to
// the target and renamed over it once complete, so a failed write never costs the old file.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "dibs/DibsExports.h"
#include "dibs/DibsInternal.h"
#include "platform/base/Path.h"
#include "platform/gdi/Gdi.h"

namespace dsbmpwrite {

constexpr int kFileHeaderSize = 14;
constexpr WORD kBmpSignature = 0x4D42;  // "BM"
constexpr int kCreateAttempts = 16;

void PutWord(BYTE* p, WORD v)
{
    p[0] = BYTE(v), p[1] = BYTE(v >> 8);
}

void PutDword(BYTE* p, DWORD v)
{
    p[0] = BYTE(v), p[1] = BYTE(v >> 8), p[2] = BYTE(v >> 16), p[3] = BYTE(v >> 24);
}

bool WriteAll(int fd, const void* pData, std::size_t nBytes)
{
    const BYTE* p = static_cast<const BYTE*>(pData);
    while (nBytes > 0) {
        const ssize_t n = ::write(fd, p, nBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nBytes -= std::size_t(n);
    }
    return true;
}

// A new file beside the target, created exclusively; -1 when none can be made.
int CreateTemporary(const std::string& strTarget, std::string& strTemporary)
{
    static std::atomic<unsigned> s_nCounter{0};
    for (int i = 0; i < kCreateAttempts; ++i) {
        strTemporary = strTarget + ".~" + std::to_string(::getpid()) + "-" + std::to_string(s_nCounter++);
        const int fd = ::open(strTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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
    const std::string strTarget = lumora::NativePath(pszPath);
    std::string strTemporary;
    const int fd = CreateTemporary(strTarget, strTemporary);
    if (fd < 0)
        return false;
    bool bWritten = WriteAll(fd, fileHeader, sizeof(fileHeader)) &&
                    WriteAll(fd, pInfo, sizeof(BITMAPINFOHEADER) + nTable) &&
                    WriteAll(fd, pBits, DsImageBitsSize(&h)) && ::fsync(fd) == 0;
    bWritten = ::close(fd) == 0 && bWritten;
    if (bWritten && ::rename(strTemporary.c_str(), strTarget.c_str()) == 0)
        return true;
    ::unlink(strTemporary.c_str());
    return false;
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
