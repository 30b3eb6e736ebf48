#pragma once
// SHA-256 digests as the update list writes them: 64 hexadecimal digits, compared without
// regard to case.

#include <string>
#include <string_view>

namespace fenwold {

// The digest of a file's contents, read in blocks; empty when the file cannot be opened (a
// link is not followed), is not a regular file, is empty or cannot be read whole.
std::string Sha256FileHex(const std::string& strNativePath);
std::string Sha256BufferHex(const void* pData, size_t nSize);

bool DigestsEqual(std::string_view a, std::u16string_view b);

}  // namespace fenwold
