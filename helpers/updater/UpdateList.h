#pragma once
// The update list "updatelist.csv": UTF-16 little-endian text after a byte order mark, one file
// a line, seven comma-separated fields: server name, local name, packed size, server subfolder,
// digest, local subfolder, and a field that is not read. An empty line ends the list.
//
// Every entry must be safe to act on before anything is fetched: its names and subfolders stay
// below their folders (no "..", no root, drive or ":" part, no control character), the server
// name is the local name and a four-character suffix, and the digest is a SHA-256 digest.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fenwold {

inline constexpr size_t kMaxListLine = 1023;   // characters of a line
inline constexpr size_t kMaxListField = 259;   // characters of a text field

struct UpdateEntry {
    std::u16string strServerName;       // field 1: the packed file on the server
    std::u16string strLocalName;        // field 2: the installed file
    std::u16string strServerSubfolder;  // field 4: below the server folder, empty or ending "/"
    std::u16string strDigest;           // field 5: SHA-256 of the unpacked file, hex
    std::u16string strLocalSubfolder;   // field 6: below the destination, empty or ending "\"
    int32_t nDownloadSize = 0;          // the download's Content-Length once accepted
    int32_t nListedSize = 0;            // field 3: the packed file's size in bytes
    uint32_t nReceived = 0;
    uint32_t nRate = 0;                 // bytes per second
    int64_t nStartTime = 0;             // seconds since 1970 (UTC) when the download began
    uint32_t nRemaining = 0;            // estimated seconds left
};

enum class ListError { None, NoByteOrderMark, UnsafeEntry };

struct ListResult {
    ListError error = ListError::None;
    int nLine = 0;  // the line of an unsafe entry (1-based)
    std::vector<UpdateEntry> arrEntries;
};

// Reads the list's bytes. Lines with fewer than six commas are skipped; an unsafe entry makes
// the whole list unusable (no entries).
ListResult ReadUpdateList(std::string_view bytes);

// The reasons above, for one entry.
bool IsSafeEntry(const UpdateEntry& entry);

// The size field: leading blanks, a sign, digits up to the first other character; 0 without.
int32_t ParseListedSize(std::u16string_view field);

// The local subfolder as a relative native path ("a\b\" -> "a/b/").
std::string NativeSubfolder(const std::u16string& strSubfolder);

}  // namespace fenwold
