// Text fragments: a range of a text with its attributes, for the clipboard, for undo and redo
// and for the plain-text exports.

#include "text/TextEditObj.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/DocData.h"
#include "framework/IObArray.h"
#include "framework/ILongArray.h"
#include "framework/ObjCreate.h"
#include "platform/base/Archive.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"
#include "text/ArchiveBlocks.h"
#include "text/MathStyle.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextState.h"
#include "text/TextStorage.h"

namespace text_fragment {

// Written between the main font list and the two script font lists. Both readers take the value
// out to keep their place and do not compare it.
constexpr LONG kFontBlockSeparator = 2;
// The state flags that a text with at most one character takes over from an inserted fragment; all
// other flag bits keep their present values.
constexpr UINT kAdoptedFlags = 0x311F3;
// The smallest sizes an entry can have in the archive, used to test a stored count before a loop
// relies on it. A group needs at least its two LONG values, 8 bytes.
constexpr UINT kMinLegacyGroupBytes = 8;
constexpr UINT kMinObjectEntryBytes = 6;

} // namespace text_fragment

// ---- writing

void CTextEditObj::WriteFragment(CArchive& ar, int nStart, int nCount)
{
    // Clamped before the header is written, so the count and start in it agree with the body.
    // InsertFragment begins at the part mask, so whoever reads this form has to take these two
    // values first.
    text_storage::ClampRange(GetLength(), &nStart, &nCount);
    ar << static_cast<LONG>(nCount) << static_cast<LONG>(nStart);
    WriteFragmentBody(ar, nStart, nCount, kFragFull);
}

void CTextEditObj::WriteFragmentBody(CArchive& ar, int nStart, int nCount, DWORD dwParts)
{
    // Clamped here as well, because the body can be written without WriteFragment's header.
    text_storage::ClampRange(GetLength(), &nStart, &nCount);
    // The mask goes first and tells the reader which parts follow. Their order is fixed and must
    // match ReadFragmentInsertBody and ReadFragmentAt, since the parts carry no names of their
    // own. The Unicode bit is set whatever the caller passed, as the characters are written as
    // WCHAR units.
    ar << (dwParts | kFragUnicode);
    if (dwParts & kFragFlags)
        ar << static_cast<LONG>(GetStateFlags());
    if (dwParts & kFragChars) {
        ar << static_cast<LONG>(nCount);
        if (nCount > 0)
            ar.Write(m_text.GetData() + nStart, static_cast<UINT>(nCount) * sizeof(WCHAR));
    }
    if (dwParts & kFragFonts) {
        m_listFont.SaveRange(ar, nStart, nCount);
        ar << text_fragment::kFontBlockSeparator;
        m_pLatinFonts->SaveRange(ar, nStart, nCount);
        m_pAsianFonts->SaveRange(ar, nStart, nCount);
    }
    if (dwParts & kFragColors)
        m_listColor.SaveRange(ar, nStart, nCount);
    if (dwParts & kFragSpacing)
        m_listSpacing.SaveRange(ar, nStart, nCount);
    if (dwParts & kFragTriples)
        m_listTriples.SaveRange(ar, nStart, nCount);
    if (dwParts & kFragParagraphs) {
        // The records of the marks inside the range only.
        CIObArray records;
        IObNode* pNode = nullptr;
        m_listParagraphs.FindNodeAtOrAfter(nStart, &pNode);
        for (; pNode != nullptr && pNode->nIndex < nStart + nCount; pNode = pNode->pNext)
            records.SetAtGrow(records.GetSize(), pNode->nIndex, pNode->pObject);
        // The record indexes are positions in the whole text, so the start goes along and the
        // reader can work out each offset from it.
        ar << static_cast<LONG>(nStart);
        (void)records.Save(ar);
        // An empty section of object groups: a start and a count of zero. ReadFragmentParagraphs
        // expects both values after the records.
        ar << static_cast<LONG>(nStart) << static_cast<LONG>(0);
    }
    if (dwParts & kFragObjects) {
        // The nodes are collected first because their number has to stand in the archive before
        // the entries.
        std::vector<IObNode*> nodes;
        IObNode* pNode = nullptr;
        m_listObjects.FindNodeAtOrAfter(nStart, &pNode);
        for (; pNode != nullptr && pNode->nIndex < nStart + nCount; pNode = pNode->pNext)
            nodes.push_back(pNode);
        ar << static_cast<LONG>(nStart) << static_cast<LONG>(nodes.size());
        for (IObNode* p : nodes) {
            ar << p->nIndex;
            text_storage::WriteEmbeddedObject(*this, ar, dynamic_cast<CDrawableObj*>(p->pObject));
        }
    }
}

// ---- reading

int CTextEditObj::InsertFragment(int nPos, int nReplaced, int nInserted, CArchive& ar)
{
    // A null source says that the fragment's font and colour indexes already belong to this
    // document, so no remapping takes place.
    return ReadFragmentInsert(nPos, nReplaced, nInserted, ar, nullptr);
}

int CTextEditObj::InsertFragmentFromDocument(int nPos, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource)
{
    return ReadFragmentInsert(nPos, nReplaced, nInserted, ar, pSource);
}

int CTextEditObj::ReadFragmentInsert(int nPos, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource)
{
    try {
        return ReadFragmentInsertBody(nPos, nReplaced, nInserted, ar, pSource);
    } catch (...) {
        // A failure can come when the text is replaced but its attributes are half loaded. The
        // whole content is therefore reset, not just the range, and the same exception goes on to
        // the caller.
        ResetContent();
        throw;
    }
}

int CTextEditObj::ReadFragmentInsertBody(int nPos, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource)
{
    const int nLength = GetLength();
    // The last test subtracts instead of adding, so that a huge nReplaced cannot overflow. With
    // length 10 and nPos 8, at most 2 characters can be replaced.
    if (nPos < 0 || nReplaced < 0 || nInserted < 0 || nPos > nLength || nReplaced > nLength - nPos)
        text_storage::ThrowDamage();
    DWORD dwParts = 0;
    ar >> dwParts;
    if (dwParts & kFragFlags) {
        LONG nFlags = 0;
        ar >> nFlags;
        // The flags are read in any case to keep the place in the archive, but adopted just when
        // the text held at most one character before the insert.
        if (nLength <= 1)
            ModifyFlags(static_cast<UINT>(nFlags) & text_fragment::kAdoptedFlags, text_fragment::kAdoptedFlags);
    }
    std::u16string units;
    if (dwParts & kFragChars)
        text_storage::ReadUnits(ar, (dwParts & kFragUnicode) != 0, &units);
    // The caller's count has to match the characters in the archive. A fragment without a
    // character part leaves units empty, so it passes with nInserted 0 alone.
    if (static_cast<int>(units.size()) != nInserted)
        text_storage::ThrowDamage();
    // The characters go in first and the attribute lists are then shifted by the same amounts. The
    // parts read below fill the range that this makes, so both calls must come before any of them.
    m_text.Replace(nPos, nReplaced, units.data(), nInserted);
    ReplaceAttributeRange(nPos, nReplaced, units.data(), nInserted);
    CDocData* pData = GetDocData();
    if (dwParts & kFragFonts) {
        text_storage::LoadRunRangeAt(ar, m_listFont, nPos, nInserted);
        LONG nSeparator = 0;
        ar >> nSeparator;
        text_storage::LoadRunRangeAt(ar, *m_pLatinFonts, nPos, nInserted);
        RepairFontRuns(pData, nPos, nInserted, m_pLatinFonts.get());
        text_storage::LoadRunRangeAt(ar, *m_pAsianFonts, nPos, nInserted);
        RepairFontRuns(pData, nPos, nInserted, m_pAsianFonts.get());
        // The main font list is repaired after the symbol conversion has worked on it, unlike the
        // two script lists, which are repaired as soon as they are loaded.
        ConvertSymbolFontRuns(&m_text, &m_listFont, pData);
        RepairFontRuns(pData, nPos, nInserted, &m_listFont);
    }
    if (dwParts & kFragColors)
        text_storage::LoadRunRangeAt(ar, m_listColor, nPos, nInserted);
    if (dwParts & kFragSpacing)
        m_listSpacing.LoadRangeAt(ar, nPos);
    if (dwParts & kFragTriples)
        m_listTriples.LoadRangeAt(ar, nPos);
    // A foreign fragment's paragraph records already carry this document's indexes: the
    // copier read them in the source's context.
    if (dwParts & kFragParagraphs)
        ReadFragmentParagraphs(ar, nPos, nInserted, nullptr);
    if (dwParts & kFragLegacyBlock) {
        CIObArray legacy;
        // Loaded to move past its bytes and then thrown away; nothing from this block enters the
        // text.
        legacy.Load(ar, pSource);
        legacy.DeleteObjects();
    }
    if (dwParts & kFragObjects)
        ReadFragmentObjects(ar, nPos, nInserted, pSource, /*bInPlace=*/FALSE);
    // For a fragment from another document the runs hold that document's indexes until here, and
    // all three font lists and the colours are translated over the inserted range.
    if (pSource != nullptr && pData != nullptr) {
        text_storage::RemapFontRuns(&m_listFont, nPos, nInserted, pData, pSource);
        text_storage::RemapFontRuns(m_pLatinFonts.get(), nPos, nInserted, pData, pSource);
        text_storage::RemapFontRuns(m_pAsianFonts.get(), nPos, nInserted, pData, pSource);
        text_storage::RemapColorRuns(m_listColor, nPos, nInserted, pData, pSource);
    }
    // Comes after the remapping, which can give neighbouring runs the same value.
    MergeEqualRuns();
    // Checked before rows are adjusted and the change is reported. An exception from here still
    // leads to the reset in ReadFragmentInsert.
    text_storage::CheckInvariants(*this, nPos, nPos + nInserted);
    const int nRow = AdjustRowsForEdit(nPos, nReplaced, nInserted);
    NotifyTextChanged(nPos, nReplaced, nInserted);
    return nRow;
}

void CTextEditObj::ReadFragmentParagraphs(CArchive& ar, int nPos, int nCount, CDocTables* pSource)
{
    LONG nStored = 0;
    ar >> nStored;
    CIObArray records;
    records.Load(ar, pSource);
    for (int i = 0; i < records.GetSize(); ++i) {
        // Moves a stored index to its new place: a record at 25 in a fragment that started at 20
        // lands at 105 when inserted at 100. It is worked out in 64 bits, as both stored values
        // may be anything.
        const long long nAt = static_cast<long long>(records[i].nIndex) - nStored + nPos;
        auto* pPara = dynamic_cast<CParaInfo*>(records[i].pObject);
        // A paragraph record must lie inside the range and on a paragraph mark. Until SetEntries
        // the local array still holds the objects, so they are deleted before the exception
        // leaves.
        if (pPara == nullptr || nAt < nPos || nAt >= nPos + nCount || m_text.GetAt(static_cast<int>(nAt)) != kParagraphMark) {
            records.DeleteObjects();
            text_storage::ThrowDamage();
        }
        records[i].nIndex = static_cast<LONG>(nAt);
    }
    m_listParagraphs.SetEntries(&records);
    // A section of object groups that older writers kept: read, and dropped.
    LONG nStart = 0;
    LONG nGroups = 0;
    ar >> nStart >> nGroups;
    if (nGroups < 0)
        text_storage::ThrowDamage();
    // The count is tested against the smallest possible size before the loop, so a damaged count
    // fails here instead of driving a long run of reads.
    RequireArchiveRecords(ar, static_cast<ULONGLONG>(nGroups), text_fragment::kMinLegacyGroupBytes);
    for (LONG g = 0; g < nGroups; ++g) {
        LONG nValue = 0;
        LONG nObjects = 0;
        ar >> nValue >> nObjects;
        if (nObjects < 0)
            text_storage::ThrowDamage();
        RequireArchiveRecords(ar, static_cast<ULONGLONG>(nObjects), 2);
        // Each object has to be read in full, as that is how the archive gets past it, and is then
        // destroyed.
        for (LONG k = 0; k < nObjects; ++k)
            DestroyDrawableObject(text_storage::ReadEmbeddedObject(*this, ar, pSource));
    }
}

void CTextEditObj::ReadFragmentObjects(CArchive& ar, int nPos, int nCount, CDocTables* pSource, BOOL bInPlace)
{
    LONG nStored = 0;
    LONG nObjects = 0;
    ar >> nStored >> nObjects;
    // Each object stands on a character of its own, so there cannot be more objects than
    // characters in the range.
    if (nObjects < 0 || nObjects > nCount)
        text_storage::ThrowDamage();
    RequireArchiveRecords(ar, static_cast<ULONGLONG>(nObjects), text_fragment::kMinObjectEntryBytes);
    for (LONG i = 0; i < nObjects; ++i) {
        LONG nIndex = 0;
        ar >> nIndex;
        const long long nAt = static_cast<long long>(nIndex) - nStored + nPos;
        CDrawableObj* pObject = text_storage::ReadEmbeddedObject(*this, ar, pSource);
        if (pObject == nullptr)
            continue;
        // An object must sit inside the range on an object mark. For an insert the place must also
        // be free, so two entries with the same index count as damage; when a range is read back
        // in place, an object may already stand there.
        if (nAt < nPos || nAt >= nPos + nCount || m_text.GetAt(static_cast<int>(nAt)) != kObjectMark ||
            (!bInPlace && GetObjectAt(static_cast<int>(nAt)) != nullptr)) {
            DestroyDrawableObject(pObject);
            text_storage::ThrowDamage();
        }
        const int nObjectPos = static_cast<int>(nAt);
        // A table stays just when the fragment comes from another document and this text keeps
        // foreign tables. The replacement is one character for one, so later positions in the loop
        // still hold.
        if (pObject->GetTypeId() == kTypeIdTable && (pSource == nullptr || !KeepsForeignTables())) {
            // A table is never embedded: its place becomes a space in the first font.
            DestroyDrawableObject(pObject);
            WCHAR chSpace = u' ';
            m_text.Replace(nObjectPos, 1, &chSpace, 1);
            m_listFont.SetValue(nObjectPos, 1, 0);
            continue;
        }
        SetObjectAt(nObjectPos, pObject);
    }
}

int CTextEditObj::ReadFragmentAt(int nPos, int nCount, CArchive& ar)
{
    // Lays a fragment over a range that already exists, so the length of the text does not change.
    // Any failure resets the whole content, as in ReadFragmentInsert.
    try {
        const int nLength = GetLength();
        if (nPos < 0 || nCount < 0 || nCount > nLength - nPos)
            text_storage::ThrowDamage();
        DWORD dwParts = 0;
        ar >> dwParts;
        if (dwParts & kFragFlags) {
            // Read to keep the place in the archive; the text's own flags are left alone.
            LONG nFlags = 0;
            ar >> nFlags;
        }
        if (dwParts & kFragChars) {
            std::u16string units;
            text_storage::ReadUnits(ar, (dwParts & kFragUnicode) != 0, &units);
            if (static_cast<int>(units.size()) != nCount)
                text_storage::ThrowDamage();
            for (int i = 0; i < nCount; ++i) {
                // Just the units that differ are replaced, each one for one, so the positions of
                // all attributes stay valid.
                if (units[static_cast<size_t>(i)] != m_text.GetAt(nPos + i)) {
                    WCHAR ch = units[static_cast<size_t>(i)];
                    m_text.Replace(nPos + i, 1, &ch, 1);
                }
            }
        }
        if (dwParts & kFragFonts) {
            text_storage::LoadRunRangeAt(ar, m_listFont, nPos, nCount);
            LONG nSeparator = 0;
            ar >> nSeparator;
            text_storage::LoadRunRangeAt(ar, *m_pLatinFonts, nPos, nCount);
            text_storage::LoadRunRangeAt(ar, *m_pAsianFonts, nPos, nCount);
        }
        if (dwParts & kFragColors)
            text_storage::LoadRunRangeAt(ar, m_listColor, nPos, nCount);
        if (dwParts & kFragSpacing) {
            // The old entries are cleared before loading, here and for the triples below. The
            // insert path has no such step, because there the attribute range has just been
            // replaced.
            m_listSpacing.ClearRange(nPos, nCount);
            m_listSpacing.LoadRangeAt(ar, nPos);
        }
        if (dwParts & kFragTriples) {
            m_listTriples.RemoveEntries(nPos, nCount);
            m_listTriples.LoadRangeAt(ar, nPos);
        }
        if (dwParts & kFragParagraphs)
            ReadFragmentParagraphs(ar, nPos, nCount, nullptr);
        if (dwParts & kFragObjects)
            ReadFragmentObjects(ar, nPos, nCount, nullptr, /*bInPlace=*/TRUE);
        MergeEqualRuns();
        text_storage::CheckInvariants(*this, nPos, nPos + nCount);
    } catch (...) {
        ResetContent();
        throw;
    }
    int nFirst = GetRowOfPosition(nPos, TRUE);
    const int nLast = GetRowOfPosition(nPos + nCount, TRUE);
    // Every row that touches the range is marked for a new layout. The count test covers a text
    // without rows, where the lookup still answers 0.
    for (int i = nFirst; i <= nLast && i < GetRowCount(); ++i)
        GetRow(i)->Set(ROW_DIRTY);
    // The result is the first row of the paragraph that holds the change, so a caller can start
    // the layout there and not in the middle of a paragraph.
    while (nFirst > 0 && !GetRow(nFirst)->Has(ROW_PARA_START))
        --nFirst;
    NotifyRangeChanged(nPos, nCount);
    return nFirst;
}
