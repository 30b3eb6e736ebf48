// The binding of the tables' cell operations for the editing view.

#include "view/TableCellSite.h"

namespace table_cell_site {

CTableCellSite g_fallback;
CTableCellSite* g_pSite = &g_fallback;

} // namespace table_cell_site

CTableCellSite* GetTableCellSite()
{
    return table_cell_site::g_pSite;
}

void SetTableCellSite(CTableCellSite* pSite)
{
    table_cell_site::g_pSite = pSite != nullptr ? pSite : &table_cell_site::g_fallback;
}
