#pragma once
// The message a second start of the program hands to the first: "new" or "open" with a path.
// Framing, little-endian: the tag "LMHO", a u32 kind (1 new, 2 open), a u32 count of UTF-16
// units, the units and a terminating zero unit. A path has 1 to 259 units and no zero unit; a
// new request has none. Anything else is no message.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/String.h"

namespace lumora {

enum class HandOverKind : uint32_t { New = 1, Open = 2 };

struct HandOverRequest {
    HandOverKind kind = HandOverKind::New;
    CString strPath; // the path of an open request
};

constexpr int kHandOverPathChars = 260; // a path with its terminator fits this buffer
constexpr std::size_t kHandOverHeaderBytes = 12;
constexpr std::size_t kHandOverMaxBytes = kHandOverHeaderBytes + kHandOverPathChars * 2;

// False when the request cannot be framed (a path of 260 units or more, or an empty one).
[[nodiscard]] bool FormatHandOverMessage(const HandOverRequest& request, std::vector<unsigned char>& arrBytes);
// False for anything but one whole, well-formed message.
[[nodiscard]] bool ParseHandOverMessage(const unsigned char* pData, std::size_t nBytes, HandOverRequest& request);

} // namespace lumora
