#include "slides/ShowSettings.h"

#include <cstring>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "slides/PageRecords.h"

namespace show_settings {

constexpr LONG kDefaultWords[kShowSettingsWords] = {0, 0, 0, 0, 0, 1, 0, 1, 0, 0x0000FF, 0, 0, 0, 1, 3};
// Header words: slide entry count, entries present, play now, selected show, show count,
// shows present, next show number.
constexpr LONG kDefaultHeader[kCustomShowHeaderBytes / 4] = {0, 0, 0, -1, 0, 0, 1};
constexpr UINT kHeaderSlideCount = 0;
constexpr UINT kHeaderSlidesPresent = 1;
constexpr UINT kHeaderShowCount = 4;
constexpr UINT kHeaderShowsPresent = 5;
// In a show entry: the slide count and the ids-present word after the number and the name.
constexpr UINT kEntrySlideCountAt = 4 + 512;
constexpr UINT kEntryIdsPresentAt = kEntrySlideCountAt + 4;

ULONGLONG BytesLeft(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    return pStream->GetLength() - pStream->GetPosition();
}

LONG WordAt(const std::vector<BYTE>& arr, size_t nOffset)
{
    LONG n = 0;
    std::memcpy(&n, arr.data() + nOffset, sizeof(n));
    return n;
}

// Appends nCount entries of nEntryBytes each, checked against the data left.
void AppendEntries(CEasyFile* pFile, std::vector<BYTE>& arr, LONG nCount, UINT nEntryBytes)
{
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > BytesLeft(pFile) / nEntryBytes)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    const size_t nAt = arr.size();
    arr.resize(nAt + static_cast<size_t>(nCount) * nEntryBytes);
    ReadPageBytes(pFile, arr.data() + nAt, static_cast<UINT>(arr.size() - nAt));
}

} // namespace show_settings

CShowSettings::CShowSettings()
{
    std::memcpy(m_anWords, show_settings::kDefaultWords, sizeof(m_anWords));
    m_arrList.resize(kCustomShowHeaderBytes);
    std::memcpy(m_arrList.data(), show_settings::kDefaultHeader, kCustomShowHeaderBytes);
}

void CShowSettings::Save(CEasyFile* pFile) const
{
    for (LONG nWord : m_anWords)
        pFile->WriteLong(nWord);
    if (m_anWords[kShowWordListPresent] != 0)
        pFile->Write(m_arrList.data(), static_cast<UINT>(m_arrList.size()));
}

void CShowSettings::Load(CEasyFile* pFile)
{
    using namespace show_settings;
    LONG anWords[kShowSettingsWords];
    for (LONG& nWord : anWords)
        nWord = ReadPageLong(pFile);
    std::vector<BYTE> arrList(kCustomShowHeaderBytes);
    if (anWords[kShowWordListPresent] != 0) {
        ReadPageBytes(pFile, arrList.data(), kCustomShowHeaderBytes);
        if (WordAt(arrList, 4 * kHeaderSlidesPresent) != 0)
            AppendEntries(pFile, arrList, WordAt(arrList, 4 * kHeaderSlideCount), kShowSlideEntryBytes);
        if (WordAt(arrList, 4 * kHeaderShowsPresent) != 0) {
            const LONG nShows = WordAt(arrList, 4 * kHeaderShowCount);
            if (nShows < 0 || static_cast<ULONGLONG>(nShows) > BytesLeft(pFile) / kCustomShowEntryBytes)
                ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
            for (LONG i = 0; i < nShows; ++i) {
                const size_t nEntryAt = arrList.size();
                AppendEntries(pFile, arrList, 1, kCustomShowEntryBytes);
                if (WordAt(arrList, nEntryAt + kEntryIdsPresentAt) != 0)
                    AppendEntries(pFile, arrList, WordAt(arrList, nEntryAt + kEntrySlideCountAt), sizeof(LONG));
            }
        }
    } else {
        std::memcpy(arrList.data(), kDefaultHeader, kCustomShowHeaderBytes);
    }
    std::memcpy(m_anWords, anWords, sizeof(m_anWords));
    m_arrList = std::move(arrList);
}
