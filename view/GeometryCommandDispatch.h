#pragma once
// The editing view's geometry commands: construction, variable, vector, motion and analytic
// page commands, each group in a file of its own that registers a table of rows here. A row
// names a range of command ids with the handler that runs them and the update that enables
// and checks them. The creation family asks the dispatch before its other handlers; a row whose
// handler or update answers FALSE leaves the id to the next row that names it, and then to the
// rest of the family.

#include "platform/base/WinTypes.h"

class CCmdUI;
class CQLView;

struct GeometryCommandRow {
    UINT nFirst;
    UINT nLast;
    // Runs the command; FALSE leaves it to the next row. Null: the row has no handler.
    BOOL (*pfnRun)(CQLView* pView, UINT nID);
    // Enables and checks the item; FALSE leaves it to the next row. Null: no update.
    BOOL (*pfnUpdate)(CQLView* pView, CCmdUI* pCmdUI);
};

class CGeometryCommandDispatch {
public:
    // Adds a table of rows; the table outlives the process's use of it (a static array).
    static void AddRows(const GeometryCommandRow* pRows, int nCount);
    static void RemoveRows(const GeometryCommandRow* pRows);
    static BOOL HasCommand(UINT nID);
    static BOOL RunCommand(CQLView* pView, UINT nID);
    static BOOL RunUpdate(CQLView* pView, CCmdUI* pCmdUI);
};

// Registers a static table of rows for the life of the program:
//     GEOMETRY_COMMAND_ROWS(kVariableCommandRows);
// at namespace scope in the file that holds the table.
class CGeometryCommandRegistration {
public:
    template <int N>
    explicit CGeometryCommandRegistration(const GeometryCommandRow (&rows)[N])
    {
        CGeometryCommandDispatch::AddRows(rows, N);
    }
};
#define GEOMETRY_COMMAND_ROWS(rows) static const CGeometryCommandRegistration s_registration_##rows(rows)
