/*
 * Hands out the document unit site: the one last set, or the built-in one when that is null.
 */
#include "Pg/PgDocUnits.h"

namespace pg_doc_units {

CPgDocUnitSite g_fixedSite;
CPgDocUnitSite* g_pSite = nullptr;

} // namespace pg_doc_units

CPgDocUnitSite* GetPgDocUnitSite()
{
    return pg_doc_units::g_pSite != nullptr ? pg_doc_units::g_pSite : &pg_doc_units::g_fixedSite;
}

void SetPgDocUnitSite(CPgDocUnitSite* pSite)
{
    pg_doc_units::g_pSite = pSite;
}
