#pragma once
// What the GStreamer players share: starting the library once per process, and writing bytes
// to a file descriptor.

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace lumora::media {

// Starts GStreamer the first time; FALSE when it cannot start (then no media plays).
BOOL EnsureGstreamer();
// Writes every byte; FALSE on an error.
BOOL WriteAll(int fd, const BYTE* pData, size_t nSize);

} // namespace lumora::media
