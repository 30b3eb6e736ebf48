#pragma once
// The text form of registry changes that the registry editor writes ("Windows Registry Editor
// Version 5.00" in UTF-16 or UTF-8, or "REGEDIT4"), read whole into a list of changes before
// any of them is made. Only keys of the program's own, HKEY_CURRENT_USER\Software\Tavrel\Lumora
// and below, are taken: a file that names any other key, or that cannot be read, is refused
// whole with the line at fault.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace fontsetup {

enum class RegChangeKind {
    CreateKey,    // [key]
    DeleteKey,    // [-key], with all below it
    SetValue,     // "name"=... under the key before it
    DeleteValue,  // "name"=-
};

struct RegChange {
    RegChangeKind kind = RegChangeKind::CreateKey;
    std::u16string strKey;   // below HKEY_CURRENT_USER, as written
    std::u16string strName;  // empty for the key's default value (@)
    DWORD dwType = 0;
    std::vector<unsigned char> arrData;
    int nLine = 0;
};

struct RegFileError {
    int nLine = 0;  // 0: the file as a whole
    std::string strMessage;
};

// The key every change must lie in, without the root.
inline constexpr char16_t kOwnKey[] = u"Software\\Tavrel\\Lumora";
// A file larger than this is no settings file of ours.
inline constexpr size_t kMaxRegFileBytes = 1 << 20;

// Reads the bytes of a whole file: true with the changes in order, or false with the error
// (and no changes).
bool ReadRegFile(const unsigned char* pBytes, size_t nBytes, std::vector<RegChange>& arrChanges,
                 RegFileError& error);

}  // namespace fontsetup
