/*
 * Holds the bullets of a document's lists, finds equal ones and moves them through an archive. A
 * format keeps its content in one buffer whose layout depends on the kind bits in its flags, so
 * the kind has to be set before the content, and a setter for another kind refuses. A bullet
 * record wraps one or nine such formats with their font indices, and the table gives each distinct
 * record a position that serves as its index. Reading and writing go from table to record to
 * format in the same field order, with the owner tables passed down for picture bullets.
 */
#include "text/BulletInfo.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "text/ArchiveBlocks.h"
#include "text/DocTextTables.h"

namespace bullet_info {

constexpr int kSymbolFaceOffset = 2;   // units: after the character and its character set

// Stops at nMax even when no zero was found, so text that fills its whole range can be measured;
// psz itself must not be null.
int BoundedLength(const WCHAR* psz, int nMax)
{
    int n = 0;
    while (n < nMax && psz[n] != 0)
        ++n;
    return n;
}

// Copies at most nMax units to pDest and zero-fills the content after them.
void StoreText(WCHAR* pDest, int nRoom, LPCWSTR pszText, int nMax)
{
    // Clearing the whole room first ends the text and wipes the tail of a longer earlier one; a
    // null text therefore leaves the content empty. This needs nMax below nRoom, as with 299 of
    // 300 units.
    std::memset(pDest, 0, static_cast<size_t>(nRoom) * sizeof(WCHAR));
    if (pszText == nullptr)
        return;
    const int n = BoundedLength(pszText, nMax);
    std::memcpy(pDest, pszText, static_cast<size_t>(n) * sizeof(WCHAR));
}

// Given tables win over the active document's; with neither it throws, so callers can use the
// result without a null check.
CDocTextTables* TablesOr(CDocTextTables* pTables)
{
    if (pTables != nullptr)
        return pTables;
    CDocTextTables* pActive = GetActiveDocTextTables();
    if (pActive == nullptr)
        AfxThrowNotSupportedException();
    return pActive;
}

} // namespace bullet_info

BULLETFORMAT::BULLETFORMAT()
{
    // All-zero flags mean kind 0, so a new format is a number bullet with an empty template, not a
    // kBulletKindNone one.
    std::memset(static_cast<void*>(this), 0, sizeof(BULLETFORMAT));
}

void BULLETFORMAT::SetKind(int nKind)
{
    // Kind 2 becomes 2 << 2 = 8, inside the mask 0xC. Masking after the shift keeps a larger value
    // out of the number style bits next to it. The content is not touched.
    dwFlags = (dwFlags & ~kBulletKindMask) | ((static_cast<DWORD>(nKind) << kBulletKindShift) & kBulletKindMask);
}

BOOL BULLETFORMAT::Equals(const BULLETFORMAT& other) const
{
    // The follower bits 0xC00 are left out, so two formats that differ only there count as equal
    // and FindOrAdd returns the entry already stored, with that entry's follower.
    if ((dwFlags & ~kBulletFollowerMask) != (other.dwFlags & ~kBulletFollowerMask))
        return FALSE;
    if (nTextIndent != other.nTextIndent || nFirstIndent != other.nFirstIndent ||
        nStartNumber != other.nStartNumber || nColorSetting != other.nColorSetting)
        return FALSE;
    // These two units are compared by themselves because a symbol's character set can be 0, which
    // would end a text comparison before it reached the face.
    if (content[0] != other.content[0] || content[1] != other.content[1])
        return FALSE;
    constexpr int kTextUnits = kBulletContentUnits - bullet_info::kSymbolFaceOffset;
    const WCHAR* a = content + bullet_info::kSymbolFaceOffset;
    const WCHAR* b = other.content + bullet_info::kSymbolFaceOffset;
    const int nA = bullet_info::BoundedLength(a, kTextUnits);
    const int nB = bullet_info::BoundedLength(b, kTextUnits);
    return nA == nB && std::memcmp(a, b, static_cast<size_t>(nA) * sizeof(WCHAR)) == 0;
}

LPCWSTR BULLETFORMAT::GetNumberText() const
{
    // The pointer leads into this object's own buffer, so it lives no longer than the format and
    // shows later changes.
    return GetKind() == kBulletKindNumber ? content : nullptr;
}

BOOL BULLETFORMAT::SetNumberText(LPCWSTR pszText)
{
    if (GetKind() != kBulletKindNumber)
        return FALSE;
    bullet_info::StoreText(content, kBulletContentUnits, pszText, kBulletTextMaxLength);
    return TRUE;
}

WORD BULLETFORMAT::GetSymbolChar() const
{
    return GetKind() == kBulletKindSymbol ? static_cast<WORD>(content[0]) : 0;
}

BOOL BULLETFORMAT::SetSymbolChar(WORD wChar)
{
    if (GetKind() != kBulletKindSymbol)
        return FALSE;
    content[0] = static_cast<WCHAR>(wChar);
    return TRUE;
}

WORD BULLETFORMAT::GetSymbolCharset() const
{
    return GetKind() == kBulletKindSymbol ? static_cast<WORD>(content[1]) : 0;
}

BOOL BULLETFORMAT::SetSymbolCharset(WORD wCharset)
{
    if (GetKind() != kBulletKindSymbol)
        return FALSE;
    content[1] = static_cast<WCHAR>(wCharset);
    return TRUE;
}

LPCWSTR BULLETFORMAT::GetSymbolFace() const
{
    return GetKind() == kBulletKindSymbol ? content + bullet_info::kSymbolFaceOffset : nullptr;
}

BOOL BULLETFORMAT::SetSymbolFace(LPCWSTR pszFace)
{
    if (GetKind() != kBulletKindSymbol)
        return FALSE;
    // All 298 units after the character and its character set are cleared, but at most 31 are
    // filled; the first two units keep their values.
    bullet_info::StoreText(content + bullet_info::kSymbolFaceOffset,
                           kBulletContentUnits - bullet_info::kSymbolFaceOffset, pszFace,
                           kBulletSymbolFaceMaxLength);
    return TRUE;
}

LPCWSTR BULLETFORMAT::GetPicturePath() const
{
    return GetKind() == kBulletKindPicture ? content : nullptr;
}

BOOL BULLETFORMAT::SetPicturePath(LPCWSTR pszPath)
{
    if (GetKind() != kBulletKindPicture)
        return FALSE;
    bullet_info::StoreText(content, kBulletContentUnits, pszPath, kBulletTextMaxLength);
    return TRUE;
}

BOOL BULLETFORMAT::Write(CArchive& ar, CDocTextTables* pTables) const
{
    // Read takes these five values from offsets 0, 4, 8, 12 and 16 of the block, so their order
    // and 4-byte sizes must stay in step with it.
    ar << static_cast<LONG>(kBulletHeadBytes) << dwFlags << nTextIndent << nFirstIndent << nStartNumber
       << nColorSetting;
    switch (GetKind()) {
    case kBulletKindNumber: {
        // The closing zero is not stored. The longest template, 299 units, makes 598 bytes,
        // exactly the cap that Read applies.
        const int n = bullet_info::BoundedLength(content, kBulletTextMaxLength);
        WriteSizedBlock(ar, content, static_cast<UINT>(n) * sizeof(WCHAR));
        break;
    }
    case kBulletKindSymbol: {
        const WCHAR* pFace = content + bullet_info::kSymbolFaceOffset;
        // The face is measured apart from the two units before it, as either may be zero. A
        // five-letter face gives 5 + 2 = 7 units, or 14 bytes; the limit of 297 + 2 units again
        // meets the 598-byte cap.
        const int n = bullet_info::BoundedLength(pFace, kBulletTextMaxLength - bullet_info::kSymbolFaceOffset);
        WriteSizedBlock(ar, content, static_cast<UINT>(n + bullet_info::kSymbolFaceOffset) * sizeof(WCHAR));
        break;
    }
    case kBulletKindPicture:
        bullet_info::TablesOr(pTables)->SavePictureRef(ar, content);
        break;
    default:
        break;
    }
    return TRUE;
}

BOOL BULLETFORMAT::Read(CArchive& ar, CDocTextTables* pTables)
{
    // Starts as zeros, so a field the stored block does not fill reads as 0.
    BYTE head[kBulletHeadBytes] = {};
    ReadSizedBlock(ar, head, sizeof(head));
    std::memcpy(&dwFlags, head, 4);
    std::memcpy(&nTextIndent, head + 4, 4);
    std::memcpy(&nFirstIndent, head + 8, 4);
    std::memcpy(&nStartNumber, head + 12, 4);
    std::memcpy(&nColorSetting, head + 16, 4);
    // The stored text has no closing zero, so without this clearing the end of an earlier, longer
    // content would show behind it.
    std::memset(content, 0, sizeof(content));
    switch (GetKind()) {
    case kBulletKindNumber:
    case kBulletKindSymbol:
        // The cap leaves the last unit zero, so the content always ends.
        ReadSizedBlock(ar, content, kBulletContentReadCap);
        break;
    case kBulletKindPicture: {
        const CString strPath = bullet_info::TablesOr(pTables)->LoadPictureRef(ar);
        bullet_info::StoreText(content, kBulletContentUnits, strPath, kBulletTextMaxLength);
        break;
    }
    default:
        break;
    }
    return TRUE;
}

// Both arrays must hold nine entries for a multi-level bullet and one otherwise. They must not lie
// inside this record, because Clear wipes it before they are read.
BOOL CBulletInfo::Set(BOOL bMultiLevel, const BULLETFORMAT* pFormats, const int* pFonts)
{
    Clear();
    m_bMultiLevel = bMultiLevel ? 1 : 0;
    const int nLevels = GetLevelCount();
    for (int i = 0; i < nLevels; ++i) {
        m_arrFormats[i] = pFormats[i];
        m_arrFonts[i] = pFonts[i];
    }
    return TRUE;
}

// Copies all nine levels even for a single-level bullet but leaves m_arrChange alone, unlike the
// assignment operator; the copies FindOrAdd puts in the table thus keep it zero.
void CBulletInfo::CopyFrom(const CBulletInfo& other)
{
    m_bMultiLevel = other.m_bMultiLevel;
    std::copy(std::begin(other.m_arrFonts), std::end(other.m_arrFonts), m_arrFonts);
    std::copy(std::begin(other.m_arrFormats), std::end(other.m_arrFormats), m_arrFormats);
}

void CBulletInfo::Clear()
{
    m_bMultiLevel = 0;
    std::fill(std::begin(m_arrFonts), std::end(m_arrFonts), 0);
    std::fill(std::begin(m_arrFormats), std::end(m_arrFormats), BULLETFORMAT());
    std::fill(std::begin(m_arrChange), std::end(m_arrChange), 0u);
}

BOOL CBulletInfo::Equals(const CBulletInfo& other) const
{
    if (IsMultiLevel() != other.IsMultiLevel())
        return FALSE;
    // Only levels in use count: leftovers in levels 1 to 8 of a single-level bullet do not make it
    // different, nor does m_arrChange.
    const int nLevels = GetLevelCount();
    for (int i = 0; i < nLevels; ++i) {
        if (m_arrFonts[i] != other.m_arrFonts[i] || !m_arrFormats[i].Equals(other.m_arrFormats[i]))
            return FALSE;
    }
    return TRUE;
}

const BULLETFORMAT* CBulletInfo::GetFormat(int nLevel) const
{
    if (nLevel < 0 || nLevel >= kBulletLevels)
        return nullptr;
    // A single-level bullet answers for levels 0 to 8 with the same entry, so level 5 gives entry
    // 0.
    return &m_arrFormats[IsMultiLevel() ? nLevel : 0];
}

BULLETFORMAT* CBulletInfo::GetFormat(int nLevel)
{
    return const_cast<BULLETFORMAT*>(static_cast<const CBulletInfo*>(this)->GetFormat(nLevel));
}

int CBulletInfo::GetFontIndex(int nLevel) const
{
    if (nLevel < 0 || nLevel >= kBulletLevels)
        return -1;
    return m_arrFonts[IsMultiLevel() ? nLevel : 0];
}

void CBulletInfo::SetFontIndex(int nLevel, int nFont)
{
    if (nLevel >= 0 && nLevel < kBulletLevels)
        m_arrFonts[nLevel] = nFont;
}

BOOL CBulletInfo::Write(CArchive& ar, CDocTextTables* pTables)
{
    ar << m_bMultiLevel;
    const int nLevels = GetLevelCount();
    for (int i = 0; i < nLevels; ++i) {
        ar << static_cast<LONG>(m_arrFonts[i]);
        m_arrFormats[i].Write(ar, pTables);
    }
    return TRUE;
}

BOOL CBulletInfo::Read(CArchive& ar, CDocTextTables* pTables)
{
    // The flag has to come first, since GetLevelCount uses it to decide whether one or nine font
    // and format pairs follow.
    ar >> m_bMultiLevel;
    std::fill(std::begin(m_arrFonts), std::end(m_arrFonts), 0);
    const int nLevels = GetLevelCount();
    for (int i = 0; i < nLevels; ++i) {
        LONG nFont = 0;
        ar >> nFont;
        m_arrFonts[i] = nFont;
        m_arrFormats[i].Read(ar, pTables);
    }
    return TRUE;
}

IMPLEMENT_DYNCREATE(CBulletInfoArray, CObjectEx)

CBulletInfoArray::~CBulletInfoArray()
{
    RemoveAll();
}

void CBulletInfoArray::Serialize(CArchive& ar)
{
    LoadTableFromArchive(*this, ar);
}

CBulletInfo* CBulletInfoArray::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return nullptr;
    return m_arrBullets[nIndex];
}

// The table takes ownership of pBullet and deletes it in RemoveAll; the returned index is its
// position.
int CBulletInfoArray::Add(CBulletInfo* pBullet)
{
    return static_cast<int>(m_arrBullets.Add(pBullet));
}

// Returns the first equal entry, or -1 when there is none and bAdd is false. A new entry is a
// copy, so the caller keeps its own record.
int CBulletInfoArray::FindOrAdd(const CBulletInfo& bullet, BOOL bAdd)
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_arrBullets[i]->Equals(bullet))
            return i;
    }
    if (!bAdd)
        return -1;
    auto pCopy = std::make_unique<CBulletInfo>();
    pCopy->CopyFrom(bullet);
    const int nIndex = Add(pCopy.get());
    // Given up only once the array holds the pointer, so a throw while the array grows still frees
    // the copy.
    pCopy.release();
    return nIndex;
}

void CBulletInfoArray::RemoveAll()
{
    // Pointers handed out by GetAt end here.
    for (INT_PTR i = 0; i < m_arrBullets.GetSize(); ++i)
        delete m_arrBullets[i];
    m_arrBullets.RemoveAll();
}

BOOL CBulletInfoArray::Save(CArchive& ar)
{
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (int i = 0; i < GetSize(); ++i)
        m_arrBullets[i]->Write(ar, m_pOwnerTables);
    return TRUE;
}

BOOL CBulletInfoArray::Load(CArchive& ar)
{
    RemoveAll();
    const DWORD_PTR nCount = ar.ReadCount();
    // The smallest record: the flag, one font index and an empty format head block.
    constexpr UINT kMinBulletBytes = 1 + 4 + 4;
    // Checked before any record is made: at 9 bytes each, a count of 1000 calls for at least 9000
    // bytes.
    RequireArchiveRecords(ar, nCount, kMinBulletBytes);
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        auto pBullet = std::make_unique<CBulletInfo>();
        pBullet->Read(ar, m_pOwnerTables);
        Add(pBullet.get());
        pBullet.release();
    }
    return TRUE;
}
