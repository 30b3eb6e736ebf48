/*
 * Hands out the site that show preparation writes to, with a static record as the fallback, and
 * filters page numbers against a page count.
 */
#include "slides/ShowOrderSite.h"

#include <algorithm>

namespace {

CShowOrderSite* g_pShowOrderSite = nullptr;

} // namespace

void CShowOrderRecord::RemoveInvalid(int nPageCount)
{
    // With a count of 3, the entries 0, 3, -1, 2 become 0, 2; the order of the rest is kept.
    m_arrPages.erase(std::remove_if(m_arrPages.begin(), m_arrPages.end(),
                                    [nPageCount](int nPage) { return nPage < 0 || nPage >= nPageCount; }),
                     m_arrPages.end());
}

CShowOrderSite* GetShowOrderSite()
{
    static CShowOrderRecord s_record;
    return g_pShowOrderSite != nullptr ? g_pShowOrderSite : &s_record;
}

void SetShowOrderSite(CShowOrderSite* pSite)
{
    g_pShowOrderSite = pSite;
}
