/*
 * Keeps one running total and one damage flag per thread, which the outermost scope resets and the
 * charges and marks then update. The verdict must be asked for while that scope still lives,
 * because afterwards the answer is FALSE.
 */
#include "framework/DocLoadBudget.h"

#include "platform/base/Exception.h"

namespace doc_load_budget {

thread_local BOOL g_bActive = FALSE;
thread_local ULONGLONG g_nGridPoints = 0;
thread_local BOOL g_bOver = FALSE;

} // namespace doc_load_budget

CDocLoadBudgetScope::CDocLoadBudgetScope() : m_bOuter(!doc_load_budget::g_bActive)
{
    if (m_bOuter) {
        doc_load_budget::g_bActive = TRUE;
        doc_load_budget::g_nGridPoints = 0;
        doc_load_budget::g_bOver = FALSE;
    }
}

CDocLoadBudgetScope::~CDocLoadBudgetScope()
{
    if (m_bOuter)
        doc_load_budget::g_bActive = FALSE;
}

void ChargeDocumentGridPoints(ULONGLONG nPoints)
{
    using namespace doc_load_budget;
    if (!g_bActive)
        return;
    g_nGridPoints += nPoints;
    if (g_nGridPoints <= kMostDocumentGridPoints)
        return;
    // Set before the throw, so the verdict survives a reader that catches the exception. A total
    // of exactly 1048576 points still passes.
    g_bOver = TRUE;
    AfxThrowArchiveException(CArchiveException::badIndex);
}

void MarkDocumentLoadDamaged()
{
    if (doc_load_budget::g_bActive)
        doc_load_budget::g_bOver = TRUE;
}

BOOL IsDocumentLoadOverBudget()
{
    return doc_load_budget::g_bActive && doc_load_budget::g_bOver;
}
