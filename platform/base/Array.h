#pragma once
// Growable arrays. CArray keeps its elements in one block; a bad index throws
// CInvalidArgException rather than touching memory outside the block.
//
// Also the element helpers shared by the lists and maps: CompareElements and
// HashKey may be specialised for a key type of the program.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/base/Exception.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// ---- element helpers

template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2 ? TRUE : FALSE;
}

// Strings: h = h * 33 + unit over the code units, from 0.
UINT HashStringKey(LPCWSTR key);
UINT HashStringKey(LPCSTR key);

// Integers and pointers: the low four bits are dropped (pointers are aligned).
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<std::remove_reference_t<ARG_KEY>>)
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<UINT_PTR>(key) >> 4);
}

template <>
inline UINT HashKey<LPCWSTR>(LPCWSTR key) { return HashStringKey(key); }
template <>
inline UINT HashKey<LPCSTR>(LPCSTR key) { return HashStringKey(key); }
template <>
inline UINT HashKey<const CString&>(const CString& key) { return HashStringKey(key.GetString()); }
template <>
inline UINT HashKey<CString>(CString key) { return HashStringKey(key.GetString()); }

namespace CollectionImpl {

template <class TYPE>
constexpr bool kIsRaw = std::is_trivially_copyable_v<TYPE> && std::is_trivially_destructible_v<TYPE>;

// Elements are value-initialised, so plain numbers and pointers start at zero.
template <class TYPE>
void ConstructElements(TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    if constexpr (kIsRaw<TYPE> && std::is_trivially_default_constructible_v<TYPE>) {
        std::memset(static_cast<void*>(pElements), 0, static_cast<size_t>(nCount) * sizeof(TYPE));
    } else {
        for (INT_PTR i = 0; i < nCount; ++i)
            ::new (static_cast<void*>(pElements + i)) TYPE();
    }
}

template <class TYPE>
void DestructElements(TYPE* pElements, INT_PTR nCount)
{
    if constexpr (!std::is_trivially_destructible_v<TYPE>) {
        for (INT_PTR i = 0; i < nCount; ++i)
            pElements[i].~TYPE();
    }
}

// Moves nCount elements from pSrc into raw storage at pDest (the ranges may
// overlap); the source slots are left raw.
template <class TYPE>
void RelocateElements(TYPE* pDest, TYPE* pSrc, INT_PTR nCount)
{
    if (nCount <= 0 || pDest == pSrc)
        return;
    if constexpr (kIsRaw<TYPE>) {
        std::memmove(static_cast<void*>(pDest), static_cast<const void*>(pSrc), static_cast<size_t>(nCount) * sizeof(TYPE));
    } else if (pDest < pSrc) {
        for (INT_PTR i = 0; i < nCount; ++i) {
            ::new (static_cast<void*>(pDest + i)) TYPE(std::move(pSrc[i]));
            pSrc[i].~TYPE();
        }
    } else {
        for (INT_PTR i = nCount - 1; i >= 0; --i) {
            ::new (static_cast<void*>(pDest + i)) TYPE(std::move(pSrc[i]));
            pSrc[i].~TYPE();
        }
    }
}

template <class TYPE>
void CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    if constexpr (kIsRaw<TYPE>) {
        if (nCount > 0)
            std::memmove(static_cast<void*>(pDest), static_cast<const void*>(pSrc), static_cast<size_t>(nCount) * sizeof(TYPE));
    } else {
        for (INT_PTR i = 0; i < nCount; ++i)
            pDest[i] = pSrc[i];
    }
}

// Raw storage for nCount elements; throws CMemoryException when it cannot.
void* AllocateElements(INT_PTR nCount, size_t nElementSize);
void FreeElements(void* p);

// The blocks that list and map nodes come from: a chain of raw blocks, each
// holding a fixed number of nodes, freed all at once.
struct alignas(std::max_align_t) NodeBlock
{
    NodeBlock* pNext;

    void* Data() { return this + 1; }
    // Links a new block of nCount nodes of nNodeSize bytes at the chain's head.
    static NodeBlock* Create(NodeBlock*& pHead, INT_PTR nCount, size_t nNodeSize);
    static void FreeChain(NodeBlock*& pHead);
};

} // namespace CollectionImpl

// ---- CArray

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    ~CArray() override { FreeAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // nGrowBy -1 keeps the current step; 0 grows geometrically.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { CheckIndex(nIndex); m_pData[nIndex] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    TYPE& ElementAt(INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

protected:
    void CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }
    // Room for at least nMinCapacity elements, growing by the array's step.
    void Reserve(INT_PTR nMinCapacity);
    void Reallocate(INT_PTR nNewMax);
    void FreeAll();
    // Opens nCount raw slots at nIndex (nIndex <= m_nSize), moving the tail up.
    void OpenGap(INT_PTR nIndex, INT_PTR nCount);
    // Lets a reader fill a scratch array and take its elements only when the whole
    // form has been read.
    void SwapContents(CArray& other) noexcept
    {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nMaxSize, other.m_nMaxSize);
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeAll()
{
    CollectionImpl::DestructElements(m_pData, m_nSize);
    CollectionImpl::FreeElements(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    TYPE* pNewData = static_cast<TYPE*>(CollectionImpl::AllocateElements(nNewMax, sizeof(TYPE)));
    CollectionImpl::RelocateElements(pNewData, m_pData, m_nSize);
    CollectionImpl::FreeElements(m_pData);
    m_pData = pNewData;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reserve(INT_PTR nMinCapacity)
{
    if (nMinCapacity <= m_nMaxSize)
        return;
    INT_PTR nGrowBy = m_nGrowBy;
    if (nGrowBy == 0)
        nGrowBy = m_nSize / 2 < 4 ? 4 : m_nSize / 2;
    INT_PTR nNewMax = m_nMaxSize + nGrowBy;
    Reallocate(nNewMax < nMinCapacity ? nMinCapacity : nNewMax);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize == 0) {
        FreeAll();
        return;
    }
    if (m_pData == nullptr) {
        Reallocate(nNewSize);
    } else if (nNewSize > m_nMaxSize) {
        Reserve(nNewSize);
    }
    if (nNewSize > m_nSize)
        CollectionImpl::ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
    else
        CollectionImpl::DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    if (m_nSize == 0) {
        FreeAll();
        return;
    }
    Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex < m_nSize) {
        m_pData[nIndex] = newElement;
        return;
    }
    // The element may live in this array: copy it before the block moves.
    TYPE value(newElement);
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    INT_PTR nIndex = m_nSize;
    if (m_nSize < m_nMaxSize) {
        ::new (static_cast<void*>(m_pData + m_nSize)) TYPE(newElement);
    } else {
        TYPE value(newElement);
        Reserve(m_nSize + 1);
        ::new (static_cast<void*>(m_pData + m_nSize)) TYPE(std::move(value));
    }
    ++m_nSize;
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    INT_PTR nOldSize = m_nSize;
    INT_PTR nCount = src.m_nSize;
    if (nCount == 0)
        return nOldSize;
    SetSize(m_nSize + nCount, -1);
    // src may be this array: its data pointer is read after the resize.
    CollectionImpl::CopyElements(m_pData + nOldSize, src.m_pData, nCount);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize, -1);
    CollectionImpl::CopyElements(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::OpenGap(INT_PTR nIndex, INT_PTR nCount)
{
    Reserve(m_nSize + nCount);
    CollectionImpl::RelocateElements(m_pData + nIndex + nCount, m_pData + nIndex, m_nSize - nIndex);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    TYPE value(newElement);
    if (nIndex >= m_nSize) {
        // Past the end: the array grows to hold the new elements there.
        SetSize(nIndex + nCount, -1);
    } else {
        OpenGap(nIndex, nCount);
        CollectionImpl::ConstructElements(m_pData + nIndex, nCount);
        m_nSize += nCount;
    }
    for (INT_PTR i = nIndex; i < nIndex + nCount; ++i)
        m_pData[i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == nullptr || nStartIndex < 0)
        AfxThrowInvalidArgException();
    INT_PTR nCount = pNewArray->m_nSize;
    if (nCount == 0)
        return;
    if (pNewArray == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    InsertAt(nStartIndex, pNewArray->m_pData[0], nCount);
    CollectionImpl::CopyElements(m_pData + nStartIndex, pNewArray->m_pData, nCount);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    CollectionImpl::DestructElements(m_pData + nIndex, nCount);
    CollectionImpl::RelocateElements(m_pData + nIndex, m_pData + nIndex + nCount, m_nSize - nIndex - nCount);
    m_nSize -= nCount;
}

// ---- the arrays of plain types
// The serialisable ones store the count in the archive's count form, then the
// elements, little endian; a load that fails leaves the array as it was.

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

// Holds links: the array never deletes the objects it points to. It has no
// archive form, since archives carry no object form: Serialize throws
// CNotSupportedException rather than store nothing.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_DYNCREATE(CObArray)

public:
    void Serialize(CArchive& ar) override;
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)

public:
    void Serialize(CArchive& ar) override;
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)

public:
    void Serialize(CArchive& ar) override;
};

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)

public:
    void Serialize(CArchive& ar) override;
};

class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_SERIAL(CUIntArray)

public:
    void Serialize(CArchive& ar) override;
};

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)

public:
    void Serialize(CArchive& ar) override;
};

// A pointer array that hands out TYPE rather than void* or CObject*.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAtGrow(nIndex, ptr); }
    INT_PTR Add(TYPE ptr) { return BASE_CLASS::Add(ptr); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE ptr, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, ptr, nCount); }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
};
