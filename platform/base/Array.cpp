/*
 * Backs the collection templates with code that does not depend on the element type: string
 * hashing, raw memory for elements and nodes, and the archive forms of the plain arrays. Storing
 * writes a count and then the elements. Loading checks the count, fills a scratch array piece by
 * piece and swaps it in at the end, so an exception on the way leaves the target untouched.
 */
#include "platform/base/Array.h"

#include <bit>
#include <cstdint>

#include "platform/base/Archive.h"

static_assert(std::endian::native == std::endian::little, "array elements are stored in host order");

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNCREATE(CObArray, CObject)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CUIntArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

UINT HashStringKey(LPCWSTR key)
{
    // Unsigned arithmetic, so long keys wrap round without harm. The text "ab" gives 97 * 33 + 98
    // = 3299; a null key hashes like an empty one, to 0.
    UINT nHash = 0;
    if (key != nullptr) {
        for (; *key; ++key)
            nHash = nHash * 33 + static_cast<UINT>(*key);
    }
    return nHash;
}

UINT HashStringKey(LPCSTR key)
{
    // The step through unsigned char keeps a byte such as 0xE9 at 233 where char is signed. ASCII
    // text therefore hashes as its wide form does.
    UINT nHash = 0;
    if (key != nullptr) {
        for (; *key; ++key)
            nHash = nHash * 33 + static_cast<UINT>(static_cast<unsigned char>(*key));
    }
    return nHash;
}

namespace CollectionImpl {

void* AllocateElements(INT_PTR nCount, size_t nElementSize)
{
    // Tested by division because the product itself could wrap and pass as a small size.
    if (nCount < 0 || (nElementSize != 0 && static_cast<size_t>(nCount) > SIZE_MAX / nElementSize))
        AfxThrowMemoryException();
    size_t nBytes = static_cast<size_t>(nCount) * nElementSize;
    // malloc may return null for 0 bytes, which would look like a failure, so at least one byte is
    // asked for.
    void* p = std::malloc(nBytes != 0 ? nBytes : 1);
    if (p == nullptr)
        AfxThrowMemoryException();
    return p;
}

void FreeElements(void* p)
{
    std::free(p);
}

NodeBlock* NodeBlock::Create(NodeBlock*& pHead, INT_PTR nCount, size_t nNodeSize)
{
    // The header is taken off the limit first, so the sum passed to malloc cannot wrap. nNodeSize
    // is a divisor and must not be 0.
    if (nCount <= 0 || static_cast<size_t>(nCount) > (SIZE_MAX - sizeof(NodeBlock)) / nNodeSize)
        AfxThrowMemoryException();
    void* p = std::malloc(sizeof(NodeBlock) + static_cast<size_t>(nCount) * nNodeSize);
    if (p == nullptr)
        AfxThrowMemoryException();
    NodeBlock* pBlock = static_cast<NodeBlock*>(p);
    // The chain changes only after the allocation has succeeded. The node memory behind the header
    // is left uninitialised.
    pBlock->pNext = pHead;
    pHead = pBlock;
    return pBlock;
}

void NodeBlock::FreeChain(NodeBlock*& pHead)
{
    while (pHead != nullptr) {
        // Read before the block is freed. No element destructors run here, so whatever lives in
        // the nodes must be destroyed beforehand. pHead ends as null, which makes a second call
        // harmless.
        NodeBlock* pNext = pHead->pNext;
        std::free(pHead);
        pHead = pNext;
    }
}

} // namespace CollectionImpl

// ---- archive forms

namespace ArrayImpl {

// Elements are read in pieces, so a damaged count costs no more memory than
// the data that is really there before the end of the archive is met.
constexpr INT_PTR kReadPieceBytes = 64 * 1024;

INT_PTR ReadElementCount(CArchive& ar)
{
    DWORD_PTR nCount = ar.ReadCount();
    // The margin of 16 keeps the count times an element size of up to 16 bytes within INT_PTR.
    if (nCount > static_cast<DWORD_PTR>(INTPTR_MAX / 16))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return static_cast<INT_PTR>(nCount);
}

template <class TYPE, class TArray>
void StoreRaw(CArchive& ar, const TArray& arr)
{
    ar.WriteCount(static_cast<DWORD_PTR>(arr.GetSize()));
    const BYTE* pBytes = reinterpret_cast<const BYTE*>(arr.GetData());
    size_t nLeft = static_cast<size_t>(arr.GetSize()) * sizeof(TYPE);
    while (nLeft > 0) {
        // Write takes a UINT, so a large block has to be cut up; the pieces follow one another
        // without any marks between them.
        UINT nPiece = static_cast<UINT>(nLeft < static_cast<size_t>(kReadPieceBytes) ? nLeft : kReadPieceBytes);
        ar.Write(pBytes, nPiece);
        pBytes += nPiece;
        nLeft -= nPiece;
    }
}

template <class TYPE, class TArray>
void LoadRaw(CArchive& ar, TArray& arrOut)
{
    const INT_PTR nCount = ReadElementCount(ar);
    // 20000 DWORDs come in as 16384 and then 3616 elements, 64 KB being 16384 of them.
    constexpr INT_PTR kPieceCount = kReadPieceBytes / static_cast<INT_PTR>(sizeof(TYPE));
    INT_PTR nDone = 0;
    while (nDone < nCount) {
        INT_PTR nPiece = nCount - nDone < kPieceCount ? nCount - nDone : kPieceCount;
        arrOut.SetSize(nDone + nPiece);
        UINT nBytes = static_cast<UINT>(nPiece * static_cast<INT_PTR>(sizeof(TYPE)));
        // GetData is asked after SetSize, which may have moved the block.
        if (ar.Read(arrOut.GetData() + nDone, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        nDone += nPiece;
    }
}

} // namespace ArrayImpl

// Copies the elements as bytes, so it suits only types that hold no pointers or owned memory.
// After the swap, loaded holds the old elements and frees them.
#define LUMORA_IMPLEMENT_RAW_SERIALIZE(class_name, TYPE)                   \
    void class_name::Serialize(CArchive& ar)                               \
    {                                                                      \
        if (ar.IsStoring()) {                                              \
            ArrayImpl::StoreRaw<TYPE>(ar, *this);                          \
            return;                                                        \
        }                                                                  \
        class_name loaded;                                                 \
        ArrayImpl::LoadRaw<TYPE>(ar, loaded);                              \
        SwapContents(loaded);                                              \
    }

LUMORA_IMPLEMENT_RAW_SERIALIZE(CDWordArray, DWORD)
LUMORA_IMPLEMENT_RAW_SERIALIZE(CWordArray, WORD)
LUMORA_IMPLEMENT_RAW_SERIALIZE(CByteArray, BYTE)
LUMORA_IMPLEMENT_RAW_SERIALIZE(CUIntArray, UINT)

#undef LUMORA_IMPLEMENT_RAW_SERIALIZE

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        // Strings own their text, so they go one by one in the archive's string form instead of as
        // raw bytes.
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << m_pData[i];
        return;
    }
    const INT_PTR nCount = ArrayImpl::ReadElementCount(ar);
    CStringArray loaded;
    CString str;
    for (INT_PTR i = 0; i < nCount; ++i) {
        // Throws when the data ends early, so a damaged count adds no more strings than the
        // archive really holds.
        ar >> str;
        loaded.Add(str);
    }
    // Swaps the block, size and capacity but not m_nGrowBy, so the array keeps its own growth
    // step.
    SwapContents(loaded);
}

void CObArray::Serialize(CArchive&)
{
    // Thrown in both directions before the archive is touched, so no count is written or consumed.
    AfxThrowNotSupportedException();
}
