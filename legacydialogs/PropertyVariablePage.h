#pragma once
// The base of the sheet's pages that refer to the host's variables and vectors: a property
// page with its variable lists, filled through AddVariable while the sheet opens.

#include <type_traits>

#include "legacydialogs/VariableLists.h"
#include "legacydialogs/VarnetRecords.h"
#include "platform/ui/PropertySheet.h"

class CPropertyVariablePage : public CPropertyPage {
public:
    explicit CPropertyVariablePage(UINT nIDTemplate);
    ~CPropertyVariablePage() override;

    CVariableLists& GetLists() { return m_lists; }
    // The page that pUser names, when it is one of the variable pages alive now; null for any
    // other pointer, which is never used as a page.
    static CPropertyVariablePage* FromUser(void* pUser);

private:
    CVariableLists m_lists;
};

// The library's PFNADDVARIABLE: appends the name and handle to list nList of the page pUser
// names. 0 for a null user; 1 otherwise, with nothing added when the user is not a variable
// page.
int AddVariable(void* pVariable, const WCHAR* pszName, void* pUser, int nList);
static_assert(std::is_same_v<decltype(&AddVariable), PFNADDVARIABLE>);
