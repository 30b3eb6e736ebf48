#pragma once
// The custom-show list that hangs from a container's show settings: the slides of the
// presentation as (id, title) entries, the named custom shows with the slide ids they play,
// the show the settings select and the counter that numbers new shows. The slide entries are
// rebuilt from the pages before they are shown or written; the shows are the user's.

#include <vector>

#include "platform/base/WinTypes.h"

class CEasyFile;

constexpr int kShowNameUnits = 256;
// A name holds at most this many characters besides its terminator.
constexpr int kShowNameMaxChars = kShowNameUnits - 1;
// Titles taken from a slide are cut to this length.
constexpr int kSlideTitleMaxChars = 254;
constexpr UINT kCustomShowHeaderBytes = 28;
constexpr UINT kShowSlideEntryBytes = 516;
constexpr UINT kCustomShowEntryBytes = 524;
// Far above any real deck; a stored count beyond these is damage.
constexpr LONG kMaxShowSlideEntries = 0x100000;
constexpr LONG kMaxCustomShows = 0x10000;

// A slide of the presentation as the custom-show dialogs list it.
struct SLIDEINFO {
    LONG nSlideId = -1;
    // Zero-terminated and zero-padded.
    WCHAR szTitle[kShowNameUnits] = {};
};
static_assert(sizeof(SLIDEINFO) == kShowSlideEntryBytes);

// A named custom show. A negative id stands for a slide that no longer exists: it keeps its
// place and plays nothing.
struct SCUSTOMSHOWINFO {
    LONG nNumber = -1;
    WCHAR szName[kShowNameUnits] = {};
    std::vector<LONG> arrSlideIds;
};

// Copies the text into a name field, cut to kShowNameMaxChars, zero-padded.
void SetShowName(WCHAR (&szName)[kShowNameUnits], const WCHAR* pszText);

class CCustomShowList {
public:
    LONG m_nPlayNow = 0;
    // -1 while no show is selected.
    LONG m_nSelectedNumber = -1;
    // The number the next new show takes; it only rises.
    LONG m_nNextNumber = 1;
    std::vector<SLIDEINFO> m_arrSlides;
    std::vector<SCUSTOMSHOWINFO> m_arrShows;

    // Null when no show has the number.
    const SCUSTOMSHOWINFO* FindShow(LONG nNumber) const;
    int FindShowIndex(LONG nNumber) const;
    // Ids that match no slide entry become negative, those that match become positive again;
    // the stored value is compared as it is, so an id once negated stays negated.
    void MarkMissingSlides();

    // The 28-byte header, the slide entries, then each show's 524-byte entry and its ids.
    void Save(CEasyFile* pFile) const;
    // Every count is checked against the data left and the caps before anything is allocated;
    // throws CArchiveException for damage and then leaves this list as it was.
    void Load(CEasyFile* pFile);
};
