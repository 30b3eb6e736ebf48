/*
 * Keeps one global pointer: each set overwrites the last, with no stacking.
 */
#include "Pg/board/PgSnapSite.h"

namespace pg_snap_site {

CPgSnapSite* g_pSite = nullptr;

} // namespace pg_snap_site

void SetPgSnapSite(CPgSnapSite* pSite)
{
    pg_snap_site::g_pSite = pSite;
}

CPgSnapSite* GetPgSnapSite()
{
    return pg_snap_site::g_pSite;
}
