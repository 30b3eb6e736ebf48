/*
 * Keeps the presentation's slides and its named custom shows, and moves them to and from a stream
 * in a fixed layout. Save and Load mirror each other: seven header numbers, the slide entries,
 * then one block per show, so a change to one needs the same change in the other. Load reads
 * through the helpers below, which test a stored count against a cap and the data left before a
 * vector grows to it. MarkMissingSlides works on the lists in memory and tells lost slides by the
 * sign of their ids.
 */
#include "slides/CustomShowList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "slides/PageRecords.h"

namespace custom_show_list {

constexpr UINT kNameBytes = kShowNameUnits * sizeof(WCHAR);

ULONGLONG BytesLeft(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nLength = pStream->GetLength();
    const ULONGLONG nPosition = pStream->GetPosition();
    // A position past the end counts as nothing left; the plain unsigned subtraction would wrap to
    // a huge number there.
    return nLength > nPosition ? nLength - nPosition : 0;
}

// A stored count: not negative, within the cap, and not more entries than the data left holds.
LONG ReadCheckedCount(CEasyFile* pFile, LONG nCount, LONG nCap, UINT nEntryBytes)
{
    // The division rounds down, so a partial entry does not count: with 1000 bytes left and
    // 516-byte entries, 1000 / 516 = 1, and a stored count of 2 is damage.
    if (nCount < 0 || nCount > nCap || static_cast<ULONGLONG>(nCount) > BytesLeft(pFile) / nEntryBytes)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    return nCount;
}

void ReadName(CEasyFile* pFile, WCHAR (&szName)[kShowNameUnits])
{
    ReadPageBytes(pFile, szName, kNameBytes);
    // The stored name may fill its 256 units without a zero, so the last one is overwritten to end
    // the string.
    szName[kShowNameUnits - 1] = 0;
}

LONG PresenceWord(size_t nCount) { return nCount != 0 ? 1 : 0; }

void ReadSlideEntries(CEasyFile* pFile, LONG nCount, std::vector<SLIDEINFO>* pSlides)
{
    nCount = ReadCheckedCount(pFile, nCount, kMaxShowSlideEntries, kShowSlideEntryBytes);
    pSlides->resize(static_cast<size_t>(nCount));
    for (SLIDEINFO& slide : *pSlides) {
        slide.nSlideId = ReadPageLong(pFile);
        ReadName(pFile, slide.szTitle);
    }
}

void ReadShow(CEasyFile* pFile, SCUSTOMSHOWINFO* pShow)
{
    pShow->nNumber = ReadPageLong(pFile);
    ReadName(pFile, pShow->szName);
    const LONG nIds = ReadPageLong(pFile);
    // An absent id list leaves the vector empty whatever count was stored. The count is checked
    // after this word is read, so the data left is measured from the first id.
    if (ReadPageLong(pFile) == 0)
        return;
    pShow->arrSlideIds.resize(
        static_cast<size_t>(ReadCheckedCount(pFile, nIds, kMaxShowSlideEntries, sizeof(LONG))));
    for (LONG& nId : pShow->arrSlideIds)
        nId = ReadPageLong(pFile);
}

} // namespace custom_show_list

void SetShowName(WCHAR (&szName)[kShowNameUnits], const WCHAR* pszText)
{
    std::memset(szName, 0, sizeof(szName));
    // Stopping at 255 characters leaves the last unit at the zero set above; a null text gives an
    // empty name.
    for (int i = 0; pszText != nullptr && i < kShowNameMaxChars && pszText[i] != 0; ++i)
        szName[i] = pszText[i];
}

const SCUSTOMSHOWINFO* CCustomShowList::FindShow(LONG nNumber) const
{
    const int nIndex = FindShowIndex(nNumber);
    return nIndex >= 0 ? &m_arrShows[static_cast<size_t>(nIndex)] : nullptr;
}

int CCustomShowList::FindShowIndex(LONG nNumber) const
{
    for (size_t i = 0; i < m_arrShows.size(); ++i) {
        if (m_arrShows[i].nNumber == nNumber)
            return static_cast<int>(i);
    }
    return -1;
}

void CCustomShowList::MarkMissingSlides()
{
    for (SCUSTOMSHOWINFO& show : m_arrShows) {
        for (LONG& nId : show.arrSlideIds) {
            const bool bFound = std::any_of(m_arrSlides.begin(), m_arrSlides.end(),
                                            [nId](const SLIDEINFO& slide) { return slide.nSlideId == nId; });
            // Taking labs before negating lets this run again without flipping the sign: an
            // unmatched -7 becomes -7, not 7.
            nId = bFound ? std::labs(nId) : -std::labs(nId);
        }
    }
}

void CCustomShowList::Save(CEasyFile* pFile) const
{
    using namespace custom_show_list;
    pFile->WriteLong(static_cast<LONG>(m_arrSlides.size()));
    pFile->WriteLong(PresenceWord(m_arrSlides.size()));
    pFile->WriteLong(m_nPlayNow);
    pFile->WriteLong(m_nSelectedNumber);
    pFile->WriteLong(static_cast<LONG>(m_arrShows.size()));
    pFile->WriteLong(PresenceWord(m_arrShows.size()));
    pFile->WriteLong(m_nNextNumber);
    for (const SLIDEINFO& slide : m_arrSlides) {
        pFile->WriteLong(slide.nSlideId);
        pFile->Write(slide.szTitle, kNameBytes);
    }
    for (const SCUSTOMSHOWINFO& show : m_arrShows) {
        pFile->WriteLong(show.nNumber);
        pFile->Write(show.szName, kNameBytes);
        pFile->WriteLong(static_cast<LONG>(show.arrSlideIds.size()));
        pFile->WriteLong(PresenceWord(show.arrSlideIds.size()));
        for (LONG nId : show.arrSlideIds)
            pFile->WriteLong(nId);
    }
}

void CCustomShowList::Load(CEasyFile* pFile)
{
    using namespace custom_show_list;
    // Reading into a local list is what keeps this one unchanged when a read throws; the move at
    // the end replaces it in one go.
    CCustomShowList loaded;
    const LONG nSlides = ReadPageLong(pFile);
    const LONG nSlidesPresent = ReadPageLong(pFile);
    loaded.m_nPlayNow = ReadPageLong(pFile);
    loaded.m_nSelectedNumber = ReadPageLong(pFile);
    const LONG nShows = ReadPageLong(pFile);
    const LONG nShowsPresent = ReadPageLong(pFile);
    loaded.m_nNextNumber = ReadPageLong(pFile);
    if (nSlidesPresent != 0)
        ReadSlideEntries(pFile, nSlides, &loaded.m_arrSlides);
    if (nShowsPresent != 0) {
        loaded.m_arrShows.resize(
            static_cast<size_t>(ReadCheckedCount(pFile, nShows, kMaxCustomShows, kCustomShowEntryBytes)));
        for (SCUSTOMSHOWINFO& show : loaded.m_arrShows)
            ReadShow(pFile, &show);
    }
    *this = std::move(loaded);
}
