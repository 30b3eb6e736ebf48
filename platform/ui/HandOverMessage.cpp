/*
 * Turns a request into one flat byte message and back. Formatting checks the request and then
 * writes tag, kind, count and units in that order; parsing checks size, tag, count and kind in
 * turn before it decodes a unit. A refused format leaves the output vector empty, while a refused
 * parse leaves the caller's request as it was.
 */
#include "platform/ui/HandOverMessage.h"

namespace lumora {

namespace {

constexpr unsigned char kHandOverTag[4] = {'L', 'M', 'H', 'O'};

void AppendHandOverU32(std::vector<unsigned char>& arr, uint32_t n)
{
    // Shifting makes the byte order independent of the machine: 260 (0x104) goes out as 04 01 00
    // 00.
    for (int i = 0; i < 4; ++i)
        arr.push_back(static_cast<unsigned char>(n >> (8 * i)));
}

uint32_t ReadHandOverU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

bool FormatHandOverMessage(const HandOverRequest& request, std::vector<unsigned char>& arrBytes)
{
    arrBytes.clear();
    const bool bOpen = request.kind == HandOverKind::Open;
    if (request.kind != HandOverKind::New && !bOpen)
        return false;
    // A new request counts 0 units even if strPath holds text, so that text is not sent.
    const int nUnits = bOpen ? request.strPath.GetLength() : 0;
    if (bOpen && (nUnits == 0 || nUnits >= kHandOverPathChars))
        return false;
    arrBytes.insert(arrBytes.end(), kHandOverTag, kHandOverTag + 4);
    AppendHandOverU32(arrBytes, static_cast<uint32_t>(request.kind));
    AppendHandOverU32(arrBytes, static_cast<uint32_t>(nUnits));
    // Runs one step past the path to add the zero unit: "ab" gives 3 units, 18 bytes with the
    // header.
    for (int i = 0; i <= nUnits; ++i) {
        const WCHAR ch = i < nUnits ? request.strPath[i] : 0;
        arrBytes.push_back(static_cast<unsigned char>(ch & 0xFF));
        arrBytes.push_back(static_cast<unsigned char>(ch >> 8));
    }
    return true;
}

bool ParseHandOverMessage(const unsigned char* pData, std::size_t nBytes, HandOverRequest& request)
{
    if (pData == nullptr || nBytes < kHandOverHeaderBytes + 2 || nBytes > kHandOverMaxBytes)
        return false;
    for (int i = 0; i < 4; ++i)
        if (pData[i] != kHandOverTag[i])
            return false;
    const uint32_t nKind = ReadHandOverU32(pData + 4);
    const uint32_t nUnits = ReadHandOverU32(pData + 8);
    // The count is bounded first, because 2 * (nUnits + 1) is 32-bit arithmetic and a huge count
    // would wrap to a small size.
    if (nUnits >= static_cast<uint32_t>(kHandOverPathChars) || nBytes != kHandOverHeaderBytes + 2 * (nUnits + 1))
        return false;
    if (!(nKind == static_cast<uint32_t>(HandOverKind::New) && nUnits == 0) &&
        !(nKind == static_cast<uint32_t>(HandOverKind::Open) && nUnits > 0))
        return false;
    const unsigned char* pUnits = pData + kHandOverHeaderBytes;
    CString strPath;
    for (uint32_t i = 0; i <= nUnits; ++i) {
        const WCHAR ch = static_cast<WCHAR>(pUnits[2 * i] | (pUnits[2 * i + 1] << 8));
        if ((ch == 0) != (i == nUnits))
            return false; // a zero inside the path, or no terminator
        if (i < nUnits)
            strPath += ch;
    }
    request.kind = static_cast<HandOverKind>(nKind);
    request.strPath = strPath;
    return true;
}

} // namespace lumora
