#pragma once
// The effects the author used lately, one list per effect class (entrance, emphasis, exit,
// motion path), kept for the whole run with their use counts, highest first. The custom
// animation page lists the first nine of each in its effect menu. Each list is read from the
// profile the first time it is asked for, or takes its defaults, and all four are written back
// when the page window goes.

#include <vector>

#include "platform/base/WinTypes.h"

class CWinAppProfile;

struct MENURECENT {
    int nIndex = 0;       // the effect index within its class
    DWORD nCount = 0;     // the use count
};
static_assert(sizeof(MENURECENT) == 8);

using MenuRecentList = std::vector<MENURECENT>;

// The list of an effect class (0x0000, 0x1000, 0x2000 or 0x3000); null for other classes.
// pProfile is read on the first call for that class only (null: the defaults).
MenuRecentList* GetRecentEffectList(DWORD dwClass, CWinAppProfile* pProfile);
// One more use of the effect: its count rises by one, or it joins the list with count 1; the
// list is sorted again.
void NoteRecentEffect(MenuRecentList& list, int nIndex);
// Sorts every list that has been loaded and writes it to the profile.
void SaveRecentEffectLists(CWinAppProfile* pProfile);
// Forgets every list, so the next request reads the profile again (tests, and the end of the
// run).
void ResetRecentEffectLists();
