// The stream, archive and run forms of CText.
#include "framework/Text.h"

#include <algorithm>
#include <cstring>

#include "framework/EasyFile.h"
#include "framework/HeapPool.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

namespace textstream {

// Units are read in pieces of this size, so a stored count larger than the data left never
// allocates more than the data that is really there.
constexpr size_t kReadPieceUnits = 0x8000;

enum class ReadOutcome { Complete, Short, NoMemory };

// Owns one text-heap block during a read, so that an early return or an exception from the archive
// still frees it. Copying is off because two owners would free the same block.
struct UnitBlock {
    LPWSTR pUnits = nullptr;

    UnitBlock() = default;
    UnitBlock(const UnitBlock&) = delete;
    UnitBlock& operator=(const UnitBlock&) = delete;
    ~UnitBlock() { Release(); }
    void Release()
    {
        void* pBlock = pUnits;
        if (pBlock != nullptr)
            (void)PoolFree(kHeapText, &pBlock);
        pUnits = nullptr;
    }
    // The caller owns the block from here on; the cleared member keeps the destructor from freeing
    // it.
    LPWSTR Detach()
    {
        LPWSTR p = pUnits;
        pUnits = nullptr;
        return p;
    }
};

// Reads nCount units into a fresh block of the text heap through pfnRead (bytes in, bytes
// read out).
template <typename ReadFn>
ReadOutcome ReadUnits(UnitBlock& block, size_t nCount, ReadFn&& pfnRead)
{
    // A count of 100000 is read as three pieces of 32768 units and one of 1696, the block growing
    // before each. A count of 0 returns Complete and leaves the block null.
    size_t nDone = 0;
    while (nDone < nCount) {
        const size_t nPiece = std::min(nCount - nDone, kReadPieceUnits);
        // The result stays in a local until tested, so a null return does not overwrite the
        // pointer to the pieces already read.
        void* pGrown = PoolRealloc(kHeapText, block.pUnits, (nDone + nPiece) * sizeof(WCHAR));
        if (pGrown == nullptr)
            return ReadOutcome::NoMemory;
        block.pUnits = static_cast<LPWSTR>(pGrown);
        const UINT nBytes = static_cast<UINT>(nPiece * sizeof(WCHAR));
        if (pfnRead(block.pUnits + nDone, nBytes) != nBytes)
            return ReadOutcome::Short;
        nDone += nPiece;
    }
    return ReadOutcome::Complete;
}

void RequireStoring(CArchive& ar)
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
}

void RequireLoading(CArchive& ar)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
}

} // namespace textstream

// Writes the marker, a LONG count of units and then the units, the layout ReadFrom takes apart; an
// empty text ends after the count.
int CText::WriteTo(CEasyFile* pFile)
{
    const WORD wMarker = kTextStreamMarker;
    const LONG nCount = m_nCount;
    pFile->Write(&wMarker, sizeof(wMarker));
    pFile->Write(&nCount, sizeof(nCount));
    if (m_nCount > 0)
        pFile->Write(m_pBuffer, static_cast<UINT>(m_nCount) * sizeof(WCHAR));
    return 1;
}

void CText::Store(CArchive& ar)
{
    textstream::RequireStoring(ar);
    ar << kTextStreamMarker << static_cast<LONG>(m_nCount);
    if (m_nCount > 0)
        ar.Write(m_pBuffer, static_cast<UINT>(m_nCount) * sizeof(WCHAR));
}

// The text changes only at Adopt, after every unit has arrived; an earlier return leaves it as it
// was. A stored count of 0 or less returns FALSE.
BOOL CText::ReadFrom(CEasyFile* pFile)
{
    WORD wMarker = 0;
    LONG nCount = 0;
    if (pFile->Read(&wMarker, sizeof(wMarker)) != sizeof(wMarker) || pFile->Read(&nCount, sizeof(nCount)) != sizeof(nCount))
        return FALSE;
    if (nCount <= 0)
        return FALSE;
    textstream::UnitBlock block;
    const auto outcome = textstream::ReadUnits(block, static_cast<size_t>(nCount),
                                               [pFile](void* p, UINT n) { return pFile->Read(p, n); });
    if (outcome != textstream::ReadOutcome::Complete)
        return FALSE;
    Adopt(block.Detach(), nCount);
    return TRUE;
}

// Differs from ReadFrom in how it fails: units that run out raise an archive exception, while a
// count of 0 or less or a failed allocation returns FALSE.
BOOL CText::Load(CArchive& ar)
{
    textstream::RequireLoading(ar);
    WORD wMarker = 0;
    LONG nCount = 0;
    ar >> wMarker >> nCount;
    if (nCount <= 0)
        return FALSE;
    textstream::UnitBlock block;
    const auto outcome = textstream::ReadUnits(block, static_cast<size_t>(nCount),
                                               [&ar](void* p, UINT n) { return ar.Read(p, n); });
    if (outcome == textstream::ReadOutcome::NoMemory)
        return FALSE;
    if (outcome == textstream::ReadOutcome::Short)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    Adopt(block.Detach(), nCount);
    return TRUE;
}

void CText::WriteRun(CArchive& ar, int nIndex, int n)
{
    textstream::RequireStoring(ar);
    // The index is clamped first, because the room left for n depends on it: in a text of 10
    // units, index 8 and n 5 store 2 units.
    nIndex = std::clamp(nIndex, 0, m_nCount);
    n = std::clamp(n, 0, m_nCount - nIndex);
    ar << static_cast<LONG>(n);
    if (n > 0)
        ar.Write(m_pBuffer + nIndex, static_cast<UINT>(n) * sizeof(WCHAR));
}

// Reads the form WriteRun stores, a count and units without a marker. A failed allocation throws
// here, as the method has no result to report it with.
void CText::ReadInsert(CArchive& ar, int nIndex, int nRemoveCount)
{
    textstream::RequireLoading(ar);
    LONG nCount = 0;
    ar >> nCount;
    if (nCount <= 0)
        return;
    textstream::UnitBlock block;
    const auto outcome = textstream::ReadUnits(block, static_cast<size_t>(nCount),
                                               [&ar](void* p, UINT n) { return ar.Read(p, n); });
    if (outcome == textstream::ReadOutcome::NoMemory)
        AfxThrowMemoryException();
    if (outcome == textstream::ReadOutcome::Short)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // The block is not detached, so its destructor frees the units once Replace has returned.
    Replace(nIndex, nRemoveCount, block.pUnits, nCount);
}
