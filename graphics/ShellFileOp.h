#pragma once
// The graphic library's wrapper of the shell's file operations: a list of sources and a list of
// targets, each a buffer of NUL-terminated paths closed by a second NUL, and one operation run
// over them with the flags set.

#include <vector>

#include "platform/base/ShellFileOperation.h"
#include "platform/base/WinTypes.h"

class CWnd;

// The flags of the library tree: no questions, into the trash where that applies.
constexpr FILEOP_FLAGS kLibraryCopyFlags = FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
constexpr FILEOP_FLAGS kLibraryRenameFlags = FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOCONFIRMMKDIR;

class CShellFileOp {
public:
    CShellFileOp();
    CShellFileOp(const CShellFileOp&) = delete;
    CShellFileOp& operator=(const CShellFileOp&) = delete;

    void SetOwner(CWnd* pOwner);
    FILEOP_FLAGS GetFlags() const { return m_op.fFlags; }
    void SetFlags(FILEOP_FLAGS fFlags) { m_op.fFlags = fFlags; }
    // Appends the path to the target list (bTarget) or to the source list.
    void AddPath(BOOL bTarget, LPCWSTR pszPath);
    // Each answers the shell's result: 0 on success.
    int Copy() { return Run(FO_COPY); }
    int Move() { return Run(FO_MOVE); }
    int Delete() { return Run(FO_DELETE); }
    BOOL WasAborted() const { return m_op.fAnyOperationsAborted; }
    // The list as it would be handed to the shell, without its closing NUL.
    const std::vector<WCHAR>& GetList(BOOL bTarget) const { return bTarget ? m_arrTargets : m_arrSources; }

private:
    int Run(UINT wFunc);

    // Each list holds its paths with their NULs and the closing NUL.
    std::vector<WCHAR> m_arrSources;
    std::vector<WCHAR> m_arrTargets;
    SHFILEOPSTRUCTW m_op{};
};
