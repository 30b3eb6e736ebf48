/*
 * Converts between LOGFONTW and its stored record, where bit 31 of the weight tells which of two
 * face sizes follows. Writers store a marked copy; readers load the head, take the face size, read
 * that many bytes and pass them to SetFontRecordFace, in that order.
 */
#include "framework/FontRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/base/String.h"
#include "platform/gdi/FontTypes.h"

// The structure is written and read as raw bytes, so its layout must match the record.
static_assert(offsetof(LOGFONTW, lfFaceName) == kLogFontHeadSize, "the font record's numeric head is 28 bytes");
static_assert(sizeof(LOGFONTW) == kLogFontHeadSize + kLogFontFaceBytesW);

LOGFONTW MarkFontRecord(const LOGFONTW& font)
{
    LOGFONTW record = font;
    // Weight 400 (0x190) becomes 0x80000190.
    record.lfWeight = static_cast<LONG>(static_cast<DWORD>(record.lfWeight) | kLogFontUnicodeBit);
    return record;
}

UINT TakeFontRecordFaceSize(LOGFONTW& font)
{
    const DWORD dwWeight = static_cast<DWORD>(font.lfWeight);
    if ((dwWeight & kLogFontUnicodeBit) == 0)
        return kLogFontFaceBytesA;
    font.lfWeight = static_cast<LONG>(dwWeight & ~kLogFontUnicodeBit);
    return kLogFontFaceBytesW;
}

void SetFontRecordFace(LOGFONTW& font, const void* pFace, UINT nBytes)
{
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    if (nBytes == kLogFontFaceBytesW) {
        WCHAR szFace[LF_FACESIZE] = {};
        std::memcpy(szFace, pFace, kLogFontFaceBytesW);
        size_t nLength = 0;
        // Stops at 31 units, so the zero fill above leaves a terminator.
        while (nLength < LF_FACESIZE - 1 && szFace[nLength] != 0)
            ++nLength;
        std::memcpy(font.lfFaceName, szFace, nLength * sizeof(WCHAR));
        return;
    }
    // The older form: bytes in the ANSI code page, up to the first NUL.
    const char* pBytes = static_cast<const char*>(pFace);
    const UINT nAnsi = std::min(nBytes, kLogFontFaceBytesA);
    const void* pNul = std::memchr(pBytes, 0, nAnsi);
    const int nLength = pNul != nullptr ? static_cast<int>(static_cast<const char*>(pNul) - pBytes) : static_cast<int>(nAnsi);
    const CString strFace(pBytes, nLength);
    // A face of 32 bytes without a NUL is cut to 31 units for the same reason.
    const size_t nUnits = std::min<size_t>(static_cast<size_t>(strFace.GetLength()), LF_FACESIZE - 1);
    std::memcpy(font.lfFaceName, strFace.GetString(), nUnits * sizeof(WCHAR));
}
