/*
 * Gathers paths into two lists and hands them to SHFileOperationW in Run, so owner, flags and
 * paths have to be set before that.
 */
#include "graphics/ShellFileOp.h"

#include <string>

#include "platform/ui/Wnd.h"

CShellFileOp::CShellFileOp()
{
    m_arrSources.push_back(0);
    m_arrTargets.push_back(0);
}

void CShellFileOp::SetOwner(CWnd* pOwner)
{
    m_op.hwnd = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
}

void CShellFileOp::AddPath(BOOL bTarget, LPCWSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == 0)
        return;
    std::vector<WCHAR>& arrList = bTarget ? m_arrTargets : m_arrSources;
    const size_t nLength = std::char_traits<WCHAR>::length(pszPath);
    arrList.pop_back();   // the closing NUL
    arrList.insert(arrList.end(), pszPath, pszPath + nLength);
    // The first NUL ends the path, the second the list.
    arrList.push_back(0);
    arrList.push_back(0);
}

int CShellFileOp::Run(UINT wFunc)
{
    m_op.fAnyOperationsAborted = FALSE;
    m_op.wFunc = wFunc;
    m_op.pFrom = m_arrSources.data();
    // A size of 1 is the closing NUL alone, so no target is passed.
    m_op.pTo = m_arrTargets.size() > 1 ? m_arrTargets.data() : nullptr;
    return SHFileOperationW(&m_op);
}
