/*
 * Keeps short names in heap blocks of one fixed size and stores those blocks unchanged in an
 * archive. FindOrAdd turns a name into an index and GetEntry turns the index back into text, so an
 * entry must keep its position as long as indexes to it exist. The array owns its blocks: NewBlock
 * or Read allocates them and RemoveAllNames frees them.
 */
#include "framework/UniqueNameArray.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/String.h"

namespace unique_name_array {
constexpr INT_PTR kNameGrowBy = 64;
constexpr UINT kBlockUnits = kUniqueNameBlockBytes / sizeof(WCHAR);
} // namespace unique_name_array

CUniqueNameArray::CUniqueNameArray()
{
    SetSize(0, unique_name_array::kNameGrowBy);
    Add(NewBlock(u""));
}

CUniqueNameArray::~CUniqueNameArray()
{
    RemoveAllNames();
}

void CUniqueNameArray::RemoveAllNames()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete[] GetAt(i);
    RemoveAll();
}

WCHAR* CUniqueNameArray::NewBlock(LPCWSTR pszName)
{
    // The parentheses zero the block. At most 31 of its 32 units are copied into, so a NUL always
    // follows the name, and Write puts no stray memory into the archive.
    WCHAR* pBlock = new WCHAR[unique_name_array::kBlockUnits]();
    const int nLength = std::min(static_cast<int>(CString::SafeLength(pszName)), kUniqueNameMaxUnits);
    if (nLength > 0)
        std::memcpy(pBlock, pszName, static_cast<size_t>(nLength) * sizeof(WCHAR));
    return pBlock;
}

int CUniqueNameArray::FindOrAdd(int* pnIndex, LPCWSTR pszName, BOOL bAdd)
{
    // Compare what the table can hold, so a long name finds the entry it was stored as.
    const CString strName = CString(pszName != nullptr ? pszName : u"").Left(kUniqueNameMaxUnits);
    // Remembers the first null slot for reuse, but the search goes on, since the name may still
    // turn up further along.
    INT_PTR nEmpty = -1;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const WCHAR* pEntry = GetAt(i);
        if (pEntry == nullptr) {
            if (nEmpty < 0)
                nEmpty = i;
            continue;
        }
        if (strName.CompareNoCase(pEntry) == 0) {
            *pnIndex = static_cast<int>(i);
            return *pnIndex;
        }
    }
    if (!bAdd) {
        *pnIndex = -1;
        return *pnIndex;
    }
    WCHAR* pBlock = NewBlock(strName);
    if (nEmpty >= 0)
        SetAt(nEmpty, pBlock);
    else
        nEmpty = Add(pBlock);
    *pnIndex = static_cast<int>(nEmpty);
    return *pnIndex;
}

LPCWSTR CUniqueNameArray::GetEntry(const int* pnIndex) const
{
    if (pnIndex == nullptr || *pnIndex < 0 || *pnIndex >= GetSize())
        return nullptr;
    return GetAt(*pnIndex);
}

void CUniqueNameArray::Write(CArchive& ar)
{
    // A null slot is stored as a zeroed block to keep later indexes in place. After a reload it is
    // an empty name and no longer null.
    static const WCHAR kEmptyBlock[unique_name_array::kBlockUnits] = {};
    const int nCount = static_cast<int>(GetSize());
    ar << nCount;
    for (int i = 0; i < nCount; ++i) {
        const WCHAR* pEntry = GetAt(i);
        ar.Write(pEntry != nullptr ? pEntry : kEmptyBlock, kUniqueNameBlockBytes);
    }
}

void CUniqueNameArray::Read(CArchive& ar)
{
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    std::vector<std::unique_ptr<WCHAR[]>> arrBlocks;
    for (int i = 0; i < nCount; ++i) {
        auto pBlock = std::make_unique<WCHAR[]>(unique_name_array::kBlockUnits);
        if (ar.Read(pBlock.get(), kUniqueNameBlockBytes) != kUniqueNameBlockBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        // Guarantees a terminator even when the stored block has none.
        pBlock[unique_name_array::kBlockUnits - 1] = 0;
        arrBlocks.push_back(std::move(pBlock));
    }
    // The old names are freed only now, after every block was read; an exception above leaves the
    // table untouched.
    RemoveAllNames();
    SetSize(0, unique_name_array::kNameGrowBy);
    for (auto& pBlock : arrBlocks)
        Add(pBlock.release());
    // A stored table without entries still gets its empty name at index 0.
    if (GetSize() == 0)
        Add(NewBlock(u""));
}
