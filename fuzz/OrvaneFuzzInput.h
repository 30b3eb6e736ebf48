#pragma once
// The input of the dialog library's fuzz targets after the byte that picks the part: values
// and UTF-16 texts taken from its front; what is missing reads as zero.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/String.h"

namespace orvane_fuzz {

struct CInput {
    const uint8_t* pData;
    size_t nSize;
    template <typename T>
    T Take()
    {
        T value{};
        const size_t n = std::min(nSize, sizeof(T));
        std::memcpy(&value, pData, n);
        pData += n;
        nSize -= n;
        return value;
    }
    // At most nMostUnits units of what is left.
    CString TakeText(size_t nMostUnits)
    {
        const size_t nUnits = std::min(nSize / 2, nMostUnits);
        std::vector<char16_t> arr(nUnits);
        if (nUnits > 0)
            std::memcpy(arr.data(), pData, nUnits * 2);
        pData += nUnits * 2;
        nSize -= nUnits * 2;
        return CString(arr.data(), static_cast<int>(nUnits));
    }
};

} // namespace orvane_fuzz
