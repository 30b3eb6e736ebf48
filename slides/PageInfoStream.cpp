// The stream forms of a page record.
#include "slides/PageInfo.h"

#include "framework/EasyFile.h"
#include "framework/PageSetupInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace page_info_stream {

// SaveToStream writes this size ahead of the page id, so a reader can step over a block longer or
// shorter than the four bytes it knows.
constexpr LONG kPageIdBytes = 4;
constexpr LONG kPresent = 1;
constexpr UINT kLegacySkippedValues = 3;
// The least a stored hyperlink takes: its object id and its text count.
constexpr ULONGLONG kHyperlinkMinBytes = 8;
// A lower bound for one stored association, used to test the count before an object is created:
// with 80 bytes left, a count of 11 is refused.
constexpr ULONGLONG kAssociationMinBytes = 8;

// Gives zero when the position is at or past the end, because the unsigned subtraction would
// otherwise wrap to a huge number and let any count through.
ULONGLONG BytesLeft(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nLength = pStream->GetLength(), nPosition = pStream->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

// A count that the data left cannot hold is damage.
LONG ReadCount(CEasyFile* pFile, ULONGLONG nMinBytesEach)
{
    const LONG nCount = ReadPageLong(pFile);
    // Dividing the bytes left, instead of multiplying the count, keeps the test free of overflow.
    // With 100 bytes left after the count and 8 bytes per entry the limit is 12, so 13 throws.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > BytesLeft(pFile) / nMinBytesEach)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    return nCount;
}

void SkipBytes(CEasyFile* pFile, ULONGLONG nCount)
{
    // The test comes before the seek, so a size reaching beyond the stream ends in the damage
    // exception and not in a position past the end.
    if (nCount > BytesLeft(pFile))
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    pFile->GetFile()->Seek(static_cast<LONGLONG>(nCount), CFile::current);
}

} // namespace page_info_stream

// Writes the part that the page record and the undo state share. The two optional parts are each
// preceded by a present flag, and LoadSettings reads the same sequence, so a change of order here
// has to be made there too.
void CPageInfo::SaveSettings(CEasyFile* pFile, CDocData* pDocData) const
{
    pFile->WriteLong(m_nMasterIndex);
    WriteColorScheme(pFile, m_colorScheme);
    pFile->WriteLong(m_pBackground != nullptr ? page_info_stream::kPresent : 0);
    if (m_pBackground != nullptr)
        m_pBackground->Save(pFile);
    pFile->WriteLong(m_pDesign != nullptr ? page_info_stream::kPresent : 0);
    if (m_pDesign != nullptr)
        WriteDesignRecord(pFile, *m_pDesign);
    WriteTransition(pFile, m_transition, pDocData);
}

// nDesignBytes is passed on to ReadDesignRecord and decides whether a protect flag is expected at
// the end of the design. LoadLegacy gives 1040, the other callers the full record size.
void CPageInfo::LoadSettings(CEasyFile* pFile, CDocData* pDocData, UINT nDesignBytes)
{
    m_nMasterIndex = ReadPageLong(pFile);
    ReadColorScheme(pFile, &m_colorScheme);
    if (ReadPageLong(pFile) != 0) {
        SFillEffect fill;
        fill.Load(pFile);
        SetBackgroundFill(&fill);
    } else {
        // Absence is applied as well as presence: null goes to the setter, so undoing to a state
        // without a fill does not keep the later one.
        SetBackgroundFill(nullptr);
    }
    if (ReadPageLong(pFile) != 0) {
        SXMASTERDESIGN design;
        design.Reset();
        ReadDesignRecord(pFile, &design, nDesignBytes);
        SetDesignRecord(&design);
    } else {
        SetDesignRecord(nullptr);
    }
    ReadTransition(pFile, &m_transition, pDocData);
}

void CPageInfo::SaveToStream(CEasyFile* pFile, CDocData* pDocData)
{
    // Both sections are written unconditionally below, and LoadFromStream looks for them only if
    // these bits are set. The flags therefore have to be updated before they are written, which is
    // why this method is not const.
    m_dwFlags |= kPageFlagHyperlinks | kPageFlagPageId;
    pFile->WriteLong(static_cast<LONG>(m_dwFlags));
    SaveSettings(pFile, pDocData);
    pFile->Write(&m_byGroupStart, sizeof(m_byGroupStart));
    pFile->WriteStringW(m_szGroupTitle);
    // The count must equal the number of entries the loop writes, since the loader takes it as its
    // loop limit.
    pFile->WriteLong(GetObjectHyperlinkCount());
    for (const SXOBJECTHYPERLINK& link : m_arrHyperlinks) {
        pFile->WriteLong(link.nObjectId);
        pFile->WriteStringW(link.szLink);
    }
    pFile->WriteLong(page_info_stream::kPageIdBytes);
    pFile->WriteLong(m_nPageId);
}

void CPageInfo::LoadFromStream(CEasyFile* pFile, CDocData* pDocData)
{
    m_dwFlags = static_cast<DWORD>(ReadPageLong(pFile));
    LoadSettings(pFile, pDocData, sizeof(SXMASTERDESIGN));
    ReadPageBytes(pFile, &m_byGroupStart, sizeof(m_byGroupStart));
    ReadStringIntoField(pFile, m_szGroupTitle, kGroupTitleUnits);
    // Cleared before the flag is tested, so a record without a hyperlink section leaves the page
    // with no links.
    m_arrHyperlinks.clear();
    if ((m_dwFlags & kPageFlagHyperlinks) != 0) {
        const LONG nCount = page_info_stream::ReadCount(pFile, page_info_stream::kHyperlinkMinBytes);
        for (LONG i = 0; i < nCount; ++i) {
            SXOBJECTHYPERLINK link;
            link.nObjectId = ReadPageLong(pFile);
            ReadStringIntoField(pFile, link.szLink, kHyperlinkTextUnits);
            m_arrHyperlinks.push_back(link);
        }
    }
    // Stays -1 when the record has no id block or the block is too short to hold an id.
    m_nPageId = -1;
    if ((m_dwFlags & kPageFlagPageId) != 0) {
        const LONG nSize = ReadPageLong(pFile);
        if (nSize < 0)
            ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
        if (nSize >= page_info_stream::kPageIdBytes)
            m_nPageId = ReadPageLong(pFile);
        // Skips what remains of the block after the id. A size of 4 skips nothing, 10 reads the id
        // and skips 6, and 2 reads no id and skips both bytes.
        page_info_stream::SkipBytes(pFile,
                                    static_cast<ULONGLONG>(nSize) - std::min(nSize, page_info_stream::kPageIdBytes));
    }
}

void CPageInfo::SaveAnimationItems(CEasyFile* pFile) const
{
    pFile->WriteLong(GetAnimationItemCount());
    for (const PageBuild* pItem : m_arrBuilds)
        SaveBuild(*pItem, pFile);
}

void CPageInfo::LoadAnimationItems(CEasyFile* pFile)
{
    RemoveAnimationItem(nullptr);
    const LONG nCount = page_info_stream::ReadCount(pFile, kBuildStreamBytes);
    for (LONG i = 0; i < nCount; ++i) {
        // The smart pointer owns the item while LoadBuild may throw. Ownership passes to the raw
        // pointers of m_arrBuilds once the item has been read completely.
        std::unique_ptr<PageBuild> pItem = NewPageBuild();
        LoadBuild(*pItem, pFile);
        m_arrBuilds.push_back(pItem.release());
    }
}

void CPageInfo::SaveAssociations(CEasyFile* pFile) const
{
    pFile->WriteLong(GetAssociationCount());
    for (const auto& pAssociation : m_arrAssociations) {
        // The kind goes ahead of the data because LoadAssociations needs it to create the right
        // object before that object can read itself.
        pFile->WriteLong(pAssociation->GetKind());
        pAssociation->Save(*pFile);
    }
}

void CPageInfo::LoadAssociations(CEasyFile* pFile)
{
    RemoveAssociation(nullptr);
    const LONG nCount = page_info_stream::ReadCount(pFile, page_info_stream::kAssociationMinBytes);
    for (LONG i = 0; i < nCount; ++i) {
        // A kind this program does not know has no length of its own to be skipped by.
        std::unique_ptr<CXAssociateObj> pAssociation = CreateAssociation(ReadPageLong(pFile));
        if (pAssociation == nullptr)
            ThrowPageRecordDamaged(pFile, CArchiveException::badClass);
        pAssociation->Load(*pFile);
        AddAssociation(std::move(pAssociation));
    }
}

// Keeps the hidden state and the settings. Hyperlinks, group title and page id are left out, so
// undoing does not touch them.
void CPageInfo::SaveStateForUndo(CEasyFile* pFile, CDocData* pDocData) const
{
    pFile->WriteLong(IsHidden() ? kTransFlagHiddenSlide : 0);
    SaveSettings(pFile, pDocData);
}

void CPageInfo::LoadStateForUndo(CEasyFile* pFile, CDocData* pDocData)
{
    const LONG nHidden = ReadPageLong(pFile);
    LoadSettings(pFile, pDocData, sizeof(SXMASTERDESIGN));
    // Applied after LoadSettings so that the saved hidden state has the last word over anything
    // the settings bring in. Any non-zero value counts as hidden.
    SetHidden(nHidden != 0 ? TRUE : FALSE);
}

// The legacy form starts with a page setup and three values that are read just to reach the
// settings behind them. It has no flags, group title, hyperlinks or id, so the id becomes -1 and
// the others keep their values.
void CPageInfo::LoadLegacy(CEasyFile* pFile, CDocData* pDocData)
{
    PAGESETUPINFO discarded;
    discarded.Reset();
    if (!discarded.LoadLegacy(pFile))
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    for (UINT i = 0; i < page_info_stream::kLegacySkippedValues; ++i)
        ReadPageLong(pFile);
    LoadSettings(pFile, pDocData, kLegacyDesignBytes);
    LoadAnimationItems(pFile);
    m_nPageId = -1;
}
