#pragma once
// The update program's gzip module over zlib. Unpacking streams from the packed file to the
// output in blocks and stops with an error past a size limit, so that a small download cannot
// fill the disk; the whole-buffer forms serve small data.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fenwold {

inline constexpr uint64_t kMaxUnpackedBytes = 256ull * 1024 * 1024;

// Unpacks a gzip file (one or more members, nothing after them) into the output file, created
// or truncated (a link in its place is not followed). False when the packed file is missing or
// empty, is not gzip, is cut short, unpacks past nLimit, or the output cannot be written; the
// output is then removed.
bool GzipUnpackFile(const std::string& strPacked, const std::string& strOutput, uint64_t nLimit = kMaxUnpackedBytes);

// The same into memory, the packed file read whole first.
bool GzipUnpackToBuffer(const std::string& strPacked, std::vector<unsigned char>& arrOut, uint64_t nLimit = kMaxUnpackedBytes);

// Unpacks gzip bytes handed over whole.
bool GunzipBytes(std::string_view packed, std::vector<unsigned char>& arrOut, uint64_t nLimit = kMaxUnpackedBytes);

// Writes the file or buffer as a gzip file at zlib's default level; true when all was written.
bool GzipPackFile(const std::string& strPlain, const std::string& strPacked);
bool GzipPackBuffer(const std::string& strPacked, const void* pData, size_t nSize);

// A length-prefixed block: the little-endian int32 length, then the data in zlib's format.
bool PackBlock(const void* pData, size_t nSize, std::vector<unsigned char>& arrBlock);
// True only when zlib succeeds and the expanded length is the stored one.
bool UnpackBlock(const void* pBlock, size_t nSize, std::vector<unsigned char>& arrOut);

}  // namespace fenwold
