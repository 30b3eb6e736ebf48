#pragma once
// Varnet's slide show setup sheet and custom shows dialogs: the program's own dialogs on
// Varnet's templates, control ids and texts, over the host's records. The records turn into
// the program's show settings and custom show list and back.

#include "legacydialogs/VarnetRecords.h"
#include "slides/CustomShowsLayout.h"
#include "slides/ShowSettings.h"
#include "slides/SlideShowSetupSheet.h"

class CWnd;

constexpr UINT kVarnetShowSetupTemplate = 206;
constexpr UINT kVarnetCustomShowsTemplate = 210;
constexpr UINT kVarnetShowDefinitionTemplate = 211;

const SShowSetupLayout& VarnetShowSetupLayout();
const SCustomShowsLayout& VarnetCustomShowsLayout();

// The host's list as the program's; counts that are negative or beyond what the list
// allocated take nothing more, names and titles are cut to their field.
CCustomShowList CustomShowListFromRecord(const CUSTOMSHOWLIST& record);
// A new host list that FreeCustomShowList frees; null when memory runs out.
CUSTOMSHOWLIST* NewCustomShowRecord(const CCustomShowList& list);
CShowSettings ShowSettingsFromRecord(const SLIDESHOWPARAM& record);
// Writes the settings into the record; its list is freed and replaced by a new copy (it is
// kept when no copy can be made).
void StoreShowSettings(const CShowSettings& settings, SLIDESHOWPARAM* pRecord);

// The sheet over the record: 1 after OK with the record updated, else 0.
int RunVarnetShowSetup(SLIDESHOWPARAM* pRecord, int nStartPage, const WCHAR* pszCaption, CWnd* pParent);
// The dialog over a copy of the lists: after OK a new list the caller owns, else null.
CUSTOMSHOWLIST* RunVarnetCustomShows(const CUSTOMSHOWLIST* pLists, CWnd* pParent);
