// The archive and stream forms of the paragraph record, and the move of its bullet between
// documents.

#include "text/ParaInfo.h"

#include <algorithm>
#include <cstring>

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "text/ArchiveBlocks.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"

namespace para_serialize {

// Copies bytes because a field inside a byte block needn't be aligned for a LONG. The order of the
// bytes is the machine's own.
void PutLong(BYTE* p, LONG n)
{
    std::memcpy(p, &n, 4);
}

LONG GetLong(const BYTE* p)
{
    LONG n = 0;
    std::memcpy(&n, p, 4);
    return n;
}

// Fills the kTabStopBytes record: alignment, leader, two zero bytes, then the position at offset
// 4. The reserved word isn't stored, so GetTab returns it as 0.
void PutTab(BYTE* p, const TABSTOP& tab)
{
    p[0] = tab.byAlignment;
    p[1] = tab.byLeader;
    p[2] = 0;
    p[3] = 0;
    PutLong(p + 4, tab.nPosition);
}

TABSTOP GetTab(const BYTE* p)
{
    TABSTOP tab = {};
    tab.byAlignment = p[0];
    tab.byLeader = p[1];
    tab.nPosition = GetLong(p + 4);
    return tab;
}

// Reads from a stream exactly or throws endOfFile.
void ReadStreamExact(CEasyFile& file, void* pBuffer, UINT nBytes)
{
    if (nBytes > 0 && file.Read(pBuffer, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

LONG ReadStreamLong(CEasyFile& file)
{
    LONG n = 0;
    ReadStreamExact(file, &n, 4);
    return n;
}

BYTE ReadStreamByte(CEasyFile& file)
{
    BYTE by = 0;
    ReadStreamExact(file, &by, 1);
    return by;
}

// Bounds the lengths and counts read from a stream before they are used. Without a CFile the
// answer is 0, so ReadFromStream then rejects a nonzero block length or tab count.
ULONGLONG StreamBytesLeft(CEasyFile& file)
{
    CFile* pFile = file.GetFile();
    if (pFile == nullptr)
        return 0;
    const ULONGLONG nLength = pFile->GetLength();
    const ULONGLONG nPosition = pFile->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

void WriteStreamLong(CEasyFile& file, LONG n)
{
    file.Write(&n, 4);
}

void WriteStreamByte(CEasyFile& file, BYTE by)
{
    file.Write(&by, 1);
}

} // namespace para_serialize

// Writes fields at fixed offsets, so the stored form doesn't depend on struct padding: seven LONGs
// take 28 bytes, two WORDs bring it to 32 and the colour to 36. UnpackDataEx must mirror each
// offset.
void CParaInfo::PackDataEx(BYTE (&block)[kParaDataExBytes]) const
{
    para_serialize::PutLong(block + 0, m_nReserved1);
    para_serialize::PutLong(block + 4, m_nReserved2);
    para_serialize::PutLong(block + 8, m_nLineRule);
    para_serialize::PutLong(block + 12, m_nLineMultiple);
    para_serialize::PutLong(block + 16, m_nLineAmount);
    para_serialize::PutLong(block + 20, m_nBulletIndex);
    para_serialize::PutLong(block + 24, m_nBulletFontIndex);
    std::memcpy(block + 28, &m_wListFlags, 2);
    std::memcpy(block + 30, &m_wReserved3, 2);
    std::memcpy(block + 32, &m_crBullet, 4);
}

void CParaInfo::UnpackDataEx(const BYTE (&block)[kParaDataExBytes])
{
    m_nReserved1 = para_serialize::GetLong(block + 0);
    m_nReserved2 = para_serialize::GetLong(block + 4);
    m_nLineRule = para_serialize::GetLong(block + 8);
    m_nLineMultiple = para_serialize::GetLong(block + 12);
    m_nLineAmount = para_serialize::GetLong(block + 16);
    m_nBulletIndex = para_serialize::GetLong(block + 20);
    m_nBulletFontIndex = para_serialize::GetLong(block + 24);
    std::memcpy(&m_wListFlags, block + 28, 2);
    std::memcpy(&m_wReserved3, block + 30, 2);
    std::memcpy(&m_crBullet, block + 32, 4);
}

// Restores the ascending order that AddTabStop keeps, whatever order the file had. The sort is
// stable, so stops at the same position stay in their stored order.
void CParaInfo::SortTabStops()
{
    std::stable_sort(m_arrTabs.begin(), m_arrTabs.end(),
                     [](const TABSTOP& a, const TABSTOP& b) { return a.nPosition < b.nPosition; });
}

// Returns 0 for the whole byte, block flag included, when the active tables name a writer older
// than outline levels or when bits 4 to 6 are set. So 0x83 passes as level 3 with a block, while
// 0x13 becomes 0. Without active tables only the bits are tested.
BYTE CParaInfo::ClearOutlineForVersion(BYTE byOutline) const
{
    const CDocTextTables* pTables = GetActiveDocTextTables();
    if (pTables != nullptr && pTables->GetWriterVersion() < kFirstOutlineWriterVersion)
        return 0;
    if (byOutline & kOutlineBadBits)
        return 0;
    return byOutline;
}

// The field order is the archive format and must match Load. The stream form puts the line gap
// before the attribute bytes, so the two forms can't be read by each other's reader.
BOOL CParaInfo::Save(CArchive& ar)
{
    // The marker tells Load that the sized block and the tab stops follow. It is held in the
    // member only while writing: alignment 3 goes out as 0x83 and is 3 again at the end.
    m_byAlignment |= kParaArchiveMarker;
    ar << m_nRightIndent << m_nFirstIndent << m_nHangingIndent << m_byAttribute << m_byAlignment << m_byVertical
       << m_byOutline;
    // Written only when bit 7 is set, the same bit the readers test to decide whether 32 bytes
    // follow.
    if (m_byOutline & kOutlineBlockFollows)
        ar.Write(m_abyOutlineBlock, sizeof(m_abyOutlineBlock));
    ar << m_byLineGapKind << m_nLineGap << m_nSpaceBefore << m_nSpaceAfter;
    BYTE block[kParaDataExBytes];
    PackDataEx(block);
    WriteSizedBlock(ar, block, sizeof(block));
    ar << m_nTabInterval << static_cast<LONG>(m_arrTabs.size());
    for (const TABSTOP& tab : m_arrTabs) {
        BYTE record[kTabStopBytes];
        para_serialize::PutTab(record, tab);
        ar.Write(record, sizeof(record));
    }
    m_byAlignment &= static_cast<BYTE>(~kParaArchiveMarker);
    return TRUE;
}

// Reads both forms of the record. Without the marker on the alignment byte the record ends after
// the spacing, and the extended fields and tab stops keep the values they had. The bullet index is
// left as stored, relative to the source document's tables.
BOOL CParaInfo::Load(CArchive& ar)
{
    ar >> m_nRightIndent >> m_nFirstIndent >> m_nHangingIndent >> m_byAttribute >> m_byAlignment >> m_byVertical;
    BYTE byStoredOutline = 0;
    ar >> byStoredOutline;
    // Whether the block follows is what the file says, even when the level is then dropped;
    // otherwise the rest of the record would be read out of step.
    std::memset(m_abyOutlineBlock, 0, sizeof(m_abyOutlineBlock));
    if (byStoredOutline & kOutlineBlockFollows)
        ReadArchiveExact(ar, m_abyOutlineBlock, sizeof(m_abyOutlineBlock));
    // Comes after the block has been read, since dropping the level also clears the flag. The
    // block is then zeroed again so that none remains without its flag.
    m_byOutline = ClearOutlineForVersion(byStoredOutline);
    if (!(m_byOutline & kOutlineBlockFollows))
        std::memset(m_abyOutlineBlock, 0, sizeof(m_abyOutlineBlock));
    ar >> m_byLineGapKind >> m_nLineGap >> m_nSpaceBefore >> m_nSpaceAfter;
    if (m_byAlignment & kParaArchiveMarker) {
        BYTE block[kParaDataExBytes];
        // The buffer starts with the current values, so bytes the read doesn't fill unpack to what
        // the fields already held.
        PackDataEx(block);
        ReadSizedBlock(ar, block, sizeof(block));
        UnpackDataEx(block);
        LONG nCount = 0;
        ar >> m_nTabInterval >> nCount;
        // Must come before the cast below, which would turn a negative count into a huge one.
        if (nCount < 0)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        // The count comes from the file and is checked against the record size before reserve asks
        // for memory.
        RequireArchiveRecords(ar, static_cast<ULONGLONG>(nCount), kTabStopBytes);
        m_arrTabs.clear();
        m_arrTabs.reserve(static_cast<size_t>(nCount));
        for (LONG i = 0; i < nCount; ++i) {
            BYTE record[kTabStopBytes];
            ReadArchiveExact(ar, record, sizeof(record));
            m_arrTabs.push_back(para_serialize::GetTab(record));
        }
        SortTabStops();
        // The marker belongs to the file form; left in place, GetAlignment would return 0x83 for
        // alignment 3.
        m_byAlignment &= static_cast<BYTE>(~kParaArchiveMarker);
    }
    return TRUE;
}

// The bullet can be moved only after Load has filled its indexes. A null context skips the move
// and keeps them as read.
BOOL CParaInfo::LoadWithContext(CArchive& ar, void* pContext)
{
    const BOOL bRead = Load(ar);
    if (pContext != nullptr)
        MoveBulletFrom(static_cast<const CDocTextTables*>(pContext));
    return bRead;
}

// Turns the bullet and font indexes of pSource into indexes of the active document's tables by
// finding equal entries there or adding copies. If the target, a font or the bullet is missing,
// the paragraph loses its bullet: the index becomes -1. Otherwise the number could point at an
// unrelated entry.
void CParaInfo::MoveBulletFrom(const CDocTextTables* pSource)
{
    if (m_nBulletIndex < 0)
        return;
    CDocTextTables* pTarget = GetActiveDocTextTables();
    // With the same tables on both sides the indexes are already right.
    if (pTarget == pSource)
        return;
    if (pTarget == nullptr) {
        m_nBulletIndex = -1;
        return;
    }
    // The paragraph has a font index of its own besides the fonts of the bullet's levels, and both
    // kinds need translating.
    const CFontInfo* pBulletFont = pSource->GetFontInfo(m_nBulletFontIndex);
    if (pBulletFont == nullptr) {
        m_nBulletIndex = -1;
        return;
    }
    m_nBulletFontIndex = pTarget->FindOrAddFontInfo(*pBulletFont, /*bAdd=*/TRUE);
    const CBulletInfo* pBullet = pSource->GetBulletInfo(m_nBulletIndex);
    if (pBullet == nullptr) {
        m_nBulletIndex = -1;
        return;
    }
    // Works on a copy because the font indexes are rewritten and the source's bullet must stay as
    // it is.
    CBulletInfo copy(*pBullet);
    const int nLevels = copy.GetLevelCount();
    // Every font of the bullet must exist in the source before anything is added.
    for (int i = 0; i < nLevels; ++i) {
        if (pSource->GetFontInfo(copy.m_arrFonts[i]) == nullptr) {
            m_nBulletIndex = -1;
            return;
        }
    }
    for (int i = 0; i < nLevels; ++i)
        copy.m_arrFonts[i] = pTarget->FindOrAddFontInfo(*pSource->GetFontInfo(copy.m_arrFonts[i]), /*bAdd=*/TRUE);
    // Looked up only after its fonts carry target indexes, so that the comparison with the
    // target's bullets uses the same numbering.
    m_nBulletIndex = pTarget->FindOrAddBulletInfo(copy, /*bAdd=*/TRUE);
}

// Writes the same data as Save in the stream's own order. The marker is added to the written byte
// alone, so the member doesn't change.
BOOL CParaInfo::WriteToStream(CEasyFile& file)
{
    para_serialize::WriteStreamLong(file, m_nRightIndent);
    para_serialize::WriteStreamLong(file, m_nFirstIndent);
    para_serialize::WriteStreamLong(file, m_nHangingIndent);
    para_serialize::WriteStreamByte(file, m_byLineGapKind);
    para_serialize::WriteStreamLong(file, m_nLineGap);
    para_serialize::WriteStreamLong(file, m_nSpaceBefore);
    para_serialize::WriteStreamLong(file, m_nSpaceAfter);
    para_serialize::WriteStreamByte(file, m_byAttribute);
    para_serialize::WriteStreamByte(file, static_cast<BYTE>(m_byAlignment | kParaArchiveMarker));
    para_serialize::WriteStreamByte(file, m_byVertical);
    para_serialize::WriteStreamByte(file, m_byOutline);
    if (m_byOutline & kOutlineBlockFollows)
        file.Write(m_abyOutlineBlock, sizeof(m_abyOutlineBlock));
    BYTE block[kParaDataExBytes];
    PackDataEx(block);
    // The length goes ahead of the block so that a reader can take a shorter block or skip the end
    // of a longer one.
    para_serialize::WriteStreamLong(file, static_cast<LONG>(sizeof(block)));
    file.Write(block, sizeof(block));
    para_serialize::WriteStreamLong(file, m_nTabInterval);
    para_serialize::WriteStreamLong(file, static_cast<LONG>(m_arrTabs.size()));
    for (const TABSTOP& tab : m_arrTabs) {
        BYTE record[kTabStopBytes];
        para_serialize::PutTab(record, tab);
        file.Write(record, sizeof(record));
    }
    return TRUE;
}

// Reads what WriteToStream writes, in the same order. A short read throws endOfFile, leaving the
// fields read so far already changed, so the object shouldn't be used after an exception.
BOOL CParaInfo::ReadFromStream(CEasyFile& file)
{
    m_nRightIndent = para_serialize::ReadStreamLong(file);
    m_nFirstIndent = para_serialize::ReadStreamLong(file);
    m_nHangingIndent = para_serialize::ReadStreamLong(file);
    m_byLineGapKind = para_serialize::ReadStreamByte(file);
    m_nLineGap = para_serialize::ReadStreamLong(file);
    m_nSpaceBefore = para_serialize::ReadStreamLong(file);
    m_nSpaceAfter = para_serialize::ReadStreamLong(file);
    m_byAttribute = para_serialize::ReadStreamByte(file);
    m_byAlignment = para_serialize::ReadStreamByte(file);
    m_byVertical = para_serialize::ReadStreamByte(file);
    const BYTE byStoredOutline = para_serialize::ReadStreamByte(file);
    std::memset(m_abyOutlineBlock, 0, sizeof(m_abyOutlineBlock));
    if (byStoredOutline & kOutlineBlockFollows)
        para_serialize::ReadStreamExact(file, m_abyOutlineBlock, sizeof(m_abyOutlineBlock));
    m_byOutline = ClearOutlineForVersion(byStoredOutline);
    if (!(m_byOutline & kOutlineBlockFollows))
        std::memset(m_abyOutlineBlock, 0, sizeof(m_abyOutlineBlock));
    // A record without the marker ends here; its extended fields and tab stops stay as they were.
    if (!(m_byAlignment & kParaArchiveMarker))
        return TRUE;
    const LONG nBlock = para_serialize::ReadStreamLong(file);
    // The sign is tested first because the cast would make a negative length huge. A length beyond
    // the rest of the stream is refused before any of the block is read.
    if (nBlock < 0 || static_cast<ULONGLONG>(nBlock) > para_serialize::StreamBytesLeft(file))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    BYTE block[kParaDataExBytes];
    // Prefilled so that a short block keeps the current values for its missing tail: a stored
    // length of 20 replaces the first five LONGs and leaves the bullet indexes, list flags and
    // colour alone.
    PackDataEx(block);
    const UINT nTake = std::min(static_cast<UINT>(nBlock), kParaDataExBytes);
    para_serialize::ReadStreamExact(file, block, nTake);
    UnpackDataEx(block);
    // Passes over bytes beyond the known 36 so that the tab interval is read from the right place.
    // A block of 300 leaves 264, skipped as 256 and then 8.
    for (LONG nSkip = nBlock - static_cast<LONG>(nTake); nSkip > 0;) {
        BYTE scratch[256];
        const UINT nPiece = static_cast<UINT>(std::min<LONG>(nSkip, sizeof(scratch)));
        para_serialize::ReadStreamExact(file, scratch, nPiece);
        nSkip -= static_cast<LONG>(nPiece);
    }
    m_nTabInterval = para_serialize::ReadStreamLong(file);
    const LONG nCount = para_serialize::ReadStreamLong(file);
    // Each stop needs 8 bytes, so with 20 bytes left a count above 2 is refused before memory is
    // reserved.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > para_serialize::StreamBytesLeft(file) / kTabStopBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_arrTabs.clear();
    m_arrTabs.reserve(static_cast<size_t>(nCount));
    for (LONG i = 0; i < nCount; ++i) {
        BYTE record[kTabStopBytes];
        para_serialize::ReadStreamExact(file, record, sizeof(record));
        m_arrTabs.push_back(para_serialize::GetTab(record));
    }
    SortTabStops();
    m_byAlignment &= static_cast<BYTE>(~kParaArchiveMarker);
    return TRUE;
}
