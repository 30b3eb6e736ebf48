#pragma once
// The growable array of plain records behind the program's own arrays (CIntArray,
// CILongArray, CRLongArray, CIObArray, CRectArray, CPointArray). Growing past the allocation
// adds the growth step (0: a size/8 limited to 4 .. 1024), or exactly what is asked when that
// is more; new elements are zero.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/base/Exception.h"
#include "platform/base/Object.h"

class CArchive;

template <typename T>
class CPlainArray : public CObject {
public:
    static_assert(std::is_trivially_copyable_v<T>, "elements move by copy");

    CPlainArray() = default;
    ~CPlainArray() override { std::free(m_pData); }
    CPlainArray(const CPlainArray&) = delete;
    CPlainArray& operator=(const CPlainArray&) = delete;

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    BOOL IsEmpty() const { return m_nSize == 0 ? TRUE : FALSE; }
    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }
    T& ElementAt(int nIndex) { return m_pData[nIndex]; }
    const T& GetAt(int nIndex) const { return m_pData[nIndex]; }
    T& operator[](int nIndex) { return m_pData[nIndex]; }
    const T& operator[](int nIndex) const { return m_pData[nIndex]; }
    int GetGrowBy() const { return m_nGrowBy; }
    int GetAllocatedSize() const { return m_nMaxSize; }

    // Throws CMemoryException when the elements cannot be had.
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        if (nGrowBy != -1)
            m_nGrowBy = nGrowBy;
        if (nNewSize <= 0) {
            std::free(m_pData);
            m_pData = nullptr;
            m_nSize = m_nMaxSize = 0;
            return;
        }
        if (nNewSize > m_nMaxSize)
            Reallocate(std::max(nNewSize, GrownAllocation()));
        if (nNewSize > m_nSize)
            std::memset(static_cast<void*>(m_pData + m_nSize), 0, sizeof(T) * static_cast<size_t>(nNewSize - m_nSize));
        m_nSize = nNewSize;
    }

    void RemoveAll() { SetSize(0); }

    void SetAtGrow(int nIndex, const T& value)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex >= m_nSize)
            SetSize(nIndex + 1);
        m_pData[nIndex] = value;
    }

    int Add(const T& value)
    {
        const int nIndex = m_nSize;
        SetAtGrow(nIndex, value);
        return nIndex;
    }

    // Slots past the end are ignored.
    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (nIndex < 0 || nIndex >= m_nSize || nCount <= 0)
            return;
        nCount = std::min(nCount, m_nSize - nIndex);
        std::memmove(static_cast<void*>(m_pData + nIndex), m_pData + nIndex + nCount,
                     sizeof(T) * static_cast<size_t>(m_nSize - nIndex - nCount));
        m_nSize -= nCount;
    }

    // At or past the end the array grows to nIndex + nCount; otherwise the tail moves up.
    void InsertAt(int nIndex, const T& value, int nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            return;
        if (nIndex >= m_nSize) {
            SetSize(nIndex + nCount);
        } else {
            const int nOldSize = m_nSize;
            SetSize(m_nSize + nCount);
            std::memmove(static_cast<void*>(m_pData + nIndex + nCount), m_pData + nIndex,
                         sizeof(T) * static_cast<size_t>(nOldSize - nIndex));
        }
        for (int i = 0; i < nCount; ++i)
            m_pData[nIndex + i] = value;
    }

    // Returns the former size.
    int Append(const CPlainArray& other)
    {
        const int nOldSize = m_nSize;
        const int nOther = other.m_nSize;
        if (nOther > 0) {
            SetSize(m_nSize + nOther);
            std::memmove(static_cast<void*>(m_pData + nOldSize), other.m_pData, sizeof(T) * static_cast<size_t>(nOther));
        }
        return nOldSize;
    }

    void Copy(const CPlainArray& other)
    {
        if (this == &other)
            return;
        SetSize(other.m_nSize);
        if (m_nSize > 0)
            std::memcpy(static_cast<void*>(m_pData), other.m_pData, sizeof(T) * static_cast<size_t>(m_nSize));
    }

protected:
    // The count form and the raw elements. Loading grows the array as the elements arrive, so
    // a stored count larger than the data left fails at the end of the data rather than
    // allocating for the count: CArchiveException::endOfFile, the array left empty.
    void LoadRaw(CArchive& ar);
    void StoreRaw(CArchive& ar) const;

private:
    int GrownAllocation() const
    {
        int nStep = m_nGrowBy;
        if (nStep == 0)
            nStep = std::clamp(m_nSize / 8, 4, 1024);
        const long long nGrown = static_cast<long long>(m_nMaxSize) + nStep;
        return static_cast<int>(std::min<long long>(nGrown, INT_MAX));
    }

    void Reallocate(int nNewMax)
    {
        if (static_cast<size_t>(nNewMax) > SIZE_MAX / sizeof(T))
            AfxThrowMemoryException();
        T* pNew = static_cast<T*>(std::realloc(static_cast<void*>(m_pData), sizeof(T) * static_cast<size_t>(nNewMax)));
        if (pNew == nullptr)
            AfxThrowMemoryException();
        m_pData = pNew;
        m_nMaxSize = nNewMax;
    }

    T* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    // 0: automatic.
    int m_nGrowBy = 0;
};
