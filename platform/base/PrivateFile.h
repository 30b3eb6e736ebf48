#pragma once
// Files only their owner may read or write (mode 0600): created exclusively, never through a
// symbolic link, and rewritten by moving a complete new file over the old one.

#include <cstddef>
#include <string>
#include <vector>

namespace lumora {

// Creates an empty file that did not exist. False when the name is taken or the folder refuses.
[[nodiscard]] bool CreatePrivateFileExclusive(const std::string& strPath);
// Writes a new file beside strTarget under the save-file rule of platform/base/AtomicFile.h,
// syncs it and renames it over the target, so that a failure leaves the previous file whole.
// The file has mode 0600 from its creation. pnError, when given, receives the errno value of a
// failure.
[[nodiscard]] bool WritePrivateFileAtomically(const std::string& strTarget, const void* pData, std::size_t nBytes,
                                              int* pnError = nullptr);
// The whole file, at most nMaxBytes of it; false when it cannot be opened or read.
[[nodiscard]] bool ReadFileBytes(const std::string& strPath, std::size_t nMaxBytes, std::vector<unsigned char>& arrBytes);

}  // namespace lumora
