/*
 * Holds one process-wide binding for each site interface and hands callers either the bound site
 * or a built-in default, so the getters never return null. The setters only store the pointer and
 * take no ownership, and setting null brings the default back.
 */
#include "view/ObjCreateToolSites.h"

#include "view/CreateBoardSite.h"

namespace obj_create_sites {

class CIdleStructureSite : public CCreateStructureSite {};
class CIdleTableSite : public CCreateTableSite {};

template <class Site>
Site*& Bound()
{
    // Each Site type gets its own static, so binding one interface leaves the others alone.
    static Site* s_pSite = nullptr;
    return s_pSite;
}

} // namespace obj_create_sites

CCreateBoardSite* GetCreateBoardSite()
{
    // Unlike the structure and table fallbacks, this default is a site of its own from
    // view/CreateBoardSite.h.
    static CPgCreateBoardSite s_boards;
    CCreateBoardSite* pSite = obj_create_sites::Bound<CCreateBoardSite>();
    return pSite != nullptr ? pSite : &s_boards;
}

void SetCreateBoardSite(CCreateBoardSite* pSite)
{
    obj_create_sites::Bound<CCreateBoardSite>() = pSite;
}

CCreateStructureSite* GetCreateStructureSite()
{
    static obj_create_sites::CIdleStructureSite s_idle;
    CCreateStructureSite* pSite = obj_create_sites::Bound<CCreateStructureSite>();
    return pSite != nullptr ? pSite : &s_idle;
}

void SetCreateStructureSite(CCreateStructureSite* pSite)
{
    obj_create_sites::Bound<CCreateStructureSite>() = pSite;
}

CCreateTableSite* GetCreateTableSite()
{
    static obj_create_sites::CIdleTableSite s_idle;
    CCreateTableSite* pSite = obj_create_sites::Bound<CCreateTableSite>();
    return pSite != nullptr ? pSite : &s_idle;
}

void SetCreateTableSite(CCreateTableSite* pSite)
{
    obj_create_sites::Bound<CCreateTableSite>() = pSite;
}
