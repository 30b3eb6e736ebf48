/*
 * Keeps a registry of the live variable pages, so that the untyped user value the host passes back
 * can be matched before it is used as a page. Construction enters a page and destruction takes it
 * out again. AddVariable looks the value up there and appends to the lists of the page it finds.
 */
#include "legacydialogs/PropertyVariablePage.h"

#include <algorithm>
#include <vector>

#include "legacydialogs/VarnetApp.h"

namespace property_variable_page {

// The pages alive now; the host hands a page back only as an opaque user value.
std::vector<CPropertyVariablePage*>& LivePages()
{
    // Built on the first call, so a page made during static initialisation finds it ready.
    static std::vector<CPropertyVariablePage*> s_pages;
    return s_pages;
}

} // namespace property_variable_page

CPropertyVariablePage::CPropertyVariablePage(UINT nIDTemplate) : CPropertyPage(nIDTemplate)
{
    // Read once, here: the application's resource instance must be set before a page is
    // constructed.
    m_hTemplateInstance = VarnetApp().m_hResourceInstance;
    property_variable_page::LivePages().push_back(this);
}

CPropertyVariablePage::~CPropertyVariablePage()
{
    auto& pages = property_variable_page::LivePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

CPropertyVariablePage* CPropertyVariablePage::FromUser(void* pUser)
{
    const auto& pages = property_variable_page::LivePages();
    const auto it = std::find(pages.begin(), pages.end(), static_cast<CPropertyVariablePage*>(pUser));
    return it == pages.end() ? nullptr : *it;
}

int AddVariable(void* pVariable, const WCHAR* pszName, void* pUser, int nList)
{
    if (pUser == nullptr)
        return 0;
    if (CPropertyVariablePage* pPage = CPropertyVariablePage::FromUser(pUser))
        pPage->GetLists().Add(nList, pVariable, pszName);
    return 1;
}
