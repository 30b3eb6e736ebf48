#pragma once
// The document's name table: short names (sound names, for example) that objects refer to by
// index. Each entry is a 64-byte block holding at most 31 UTF-16 units and a NUL; entry 0 is
// the empty name.

#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"

class CArchive;

constexpr UINT kUniqueNameBlockBytes = 64;
constexpr int kUniqueNameMaxUnits = kUniqueNameBlockBytes / sizeof(WCHAR) - 1;

class CUniqueNameArray : public CTypedPtrArray<CPtrArray, WCHAR*> {
public:
    // Holds the empty name at index 0.
    CUniqueNameArray();
    ~CUniqueNameArray() override;
    CUniqueNameArray(const CUniqueNameArray&) = delete;
    CUniqueNameArray& operator=(const CUniqueNameArray&) = delete;

    // Compared without case. A name longer than kUniqueNameMaxUnits is stored cut to that
    // length. *pnIndex is -1 when the name is missing and bAdd is not set.
    int FindOrAdd(int* pnIndex, LPCWSTR pszName, BOOL bAdd);
    LPCWSTR GetEntry(const int* pnIndex) const;

    void Write(CArchive& ar);
    // Replaces the table only when every entry was read.
    void Read(CArchive& ar);

private:
    void RemoveAllNames();
    static WCHAR* NewBlock(LPCWSTR pszName);
};
