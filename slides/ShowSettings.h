#pragma once
// The slide show settings of a page container: fifteen int32 values (show type, the slides to
// show, loop, animations, pen colour, ...) and the custom-show list that belongs to them. The
// container stores both in its record and reads them back; the show reads the settings.
//
// FIXME: the slides work gives the setup dialog, the custom shows and the refresh of the
// list's slide entries from the pages; until then the list is kept as it was read.

#include <vector>

#include "platform/base/WinTypes.h"

class CEasyFile;

constexpr int kShowSettingsWords = 15;
constexpr int kShowWordListPresent = 5;
constexpr UINT kCustomShowHeaderBytes = 28;
constexpr UINT kShowSlideEntryBytes = 516;
constexpr UINT kCustomShowEntryBytes = 524;

class CShowSettings {
public:
    CShowSettings();

    LONG GetWord(int nIndex) const { return m_anWords[nIndex]; }
    void SetWord(int nIndex, LONG nValue) { m_anWords[nIndex] = nValue; }

    // The record, then the list when the record's list word is not 0.
    void Save(CEasyFile* pFile) const;
    // Counts are checked against the data left; throws CArchiveException for damage.
    void Load(CEasyFile* pFile);

private:
    LONG m_anWords[kShowSettingsWords];
    // The custom-show list in its stream form: the header, the slide entries and the shows.
    std::vector<BYTE> m_arrList;
};
