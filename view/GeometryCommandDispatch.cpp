/*
 * Routes a command id to the handlers of registered row tables. AnyRowOf walks the tables in
 * registration order and the rows in array order, calls the visitor for rows whose range holds the
 * id, and stops at the first TRUE. The query, run and update calls differ in their visitor.
 */
#include "view/GeometryCommandDispatch.h"

#include <algorithm>
#include <vector>

#include "platform/ui/CmdTarget.h"

namespace geometry_command_dispatch {

struct Table {
    // The rows are not copied, so the caller's array must stay in place while it is registered.
    const GeometryCommandRow* pRows;
    int nCount;
};

// Filled by static registrations, so it is made on first use.
std::vector<Table>& Tables()
{
    static std::vector<Table> s_tables;
    return s_tables;
}

// Both ends of a range count: a row of 100 to 105 takes 100 and 105. A visitor must not add or
// remove tables and then answer FALSE, because the loop is still walking the vector.
template <typename Visit>
BOOL AnyRowOf(UINT nID, Visit visit)
{
    for (const Table& table : Tables()) {
        for (int i = 0; i < table.nCount; ++i) {
            const GeometryCommandRow& row = table.pRows[i];
            if (nID >= row.nFirst && nID <= row.nLast && visit(row))
                return TRUE;
        }
    }
    return FALSE;
}

} // namespace geometry_command_dispatch

void CGeometryCommandDispatch::AddRows(const GeometryCommandRow* pRows, int nCount)
{
    if (pRows == nullptr || nCount <= 0)
        return;
    // Registering a table again replaces its entry and moves it to the end of the order.
    RemoveRows(pRows);
    geometry_command_dispatch::Tables().push_back({pRows, nCount});
}

void CGeometryCommandDispatch::RemoveRows(const GeometryCommandRow* pRows)
{
    auto& tables = geometry_command_dispatch::Tables();
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [pRows](const geometry_command_dispatch::Table& t) { return t.pRows == pRows; }),
                 tables.end());
}

BOOL CGeometryCommandDispatch::HasCommand(UINT nID)
{
    return geometry_command_dispatch::AnyRowOf(nID, [](const GeometryCommandRow& row) {
        // TRUE means that a handler exists for the id; it may still decline when run.
        return row.pfnRun != nullptr ? TRUE : FALSE;
    });
}

BOOL CGeometryCommandDispatch::RunCommand(CQLView* pView, UINT nID)
{
    if (pView == nullptr)
        return FALSE;
    return geometry_command_dispatch::AnyRowOf(nID, [&](const GeometryCommandRow& row) {
        return row.pfnRun != nullptr && row.pfnRun(pView, nID) ? TRUE : FALSE;
    });
}

BOOL CGeometryCommandDispatch::RunUpdate(CQLView* pView, CCmdUI* pCmdUI)
{
    if (pView == nullptr || pCmdUI == nullptr)
        return FALSE;
    return geometry_command_dispatch::AnyRowOf(pCmdUI->m_nID, [&](const GeometryCommandRow& row) {
        return row.pfnUpdate != nullptr && row.pfnUpdate(pView, pCmdUI) ? TRUE : FALSE;
    });
}
