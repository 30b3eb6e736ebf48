#pragma once
// The e-mail links used before, kept per user as one binary value: a 32-bit count and the
// links in the archive string form (0xFF 0xFFFE and UTF-16 as written; 8-bit text in code
// page 936 read too).

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Not inline: a unique symbol would keep the library from ever unloading.
constexpr WCHAR kEmailLinkHistoryKey[] = u"Software\\RegSerializeEmail";
constexpr WCHAR kEmailLinkHistoryValue[] = u"Email";
// Only the newest are kept.
constexpr size_t kEmailHistoryMaxEntries = 100;

// The links of a stored value, oldest first, at most the newest kEmailHistoryMaxEntries; none
// when the count or a length runs past the data. Bytes after the last link are ignored.
std::optional<std::vector<CString>> ParseEmailHistory(const BYTE* pData, size_t nSize);
// The value that holds the links (every link in the UTF-16 form).
std::vector<BYTE> SerializeEmailHistory(const std::vector<CString>& arrLinks);

// The history under HKEY_CURRENT_USER; a missing key or value, another type or a value that
// does not parse reads as empty.
std::vector<CString> ReadEmailHistory();
// Replaces the stored value; a key that is missing is created volatile. FALSE when nothing
// could be stored.
BOOL WriteEmailHistory(const std::vector<CString>& arrLinks);
