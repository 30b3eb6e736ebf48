// What the creation tool asks of a new table, answered by the table itself.

#include "table/TableCollect.h"
#include "view/ObjCreateToolSites.h"

namespace table_sites {

class CTableCreationSite : public CCreateTableSite {
public:
    void BuildTable(CDrawableObj* pTable, const CREATETABLESTRUCT& create, int nWidth) override
    {
        // A null pointer or a drawable of another class fails the cast, and the call then does
        // nothing.
        if (auto* pCollect = dynamic_cast<CTableCollect*>(pTable))
            pCollect->CreateFromRecord(&create, nWidth);
    }
    void Relayout(CDrawableObj* pTable) override
    {
        if (auto* pCollect = dynamic_cast<CTableCollect*>(pTable))
            pCollect->RecalcLayout();
    }
    void EditCurrentCell(CDrawableObj* pTable) override
    {
        if (auto* pCollect = dynamic_cast<CTableCollect*>(pTable))
            pCollect->ActivateCurrentCell();
    }
};

CTableCreationSite g_creationSite;

struct CSiteInstaller {
    CSiteInstaller() { SetCreateTableSite(&g_creationSite); }
};
// Its constructor registers the site during static initialisation. It stands below g_creationSite
// so that the site, initialised in file order, is there before its address is handed out.
const CSiteInstaller g_installer;

} // namespace table_sites
