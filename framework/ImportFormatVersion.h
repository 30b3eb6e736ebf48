#pragma once
// The format version of the clipboard or graphic-library data being read now: objects that
// load pasted or library data compare it with the versions whose fields they know. -1 while
// the data comes from the document itself (readers compare unsigned, so -1 is the newest).

#include "platform/base/WinTypes.h"

int GetImportFormatVersion();
// Returns the version it replaces, so that a caller can put it back.
int SetImportFormatVersion(int nVersion);

// Sets the import format version for a scope and puts the previous one back, also on an
// exception.
class CImportFormatVersionScope {
public:
    explicit CImportFormatVersionScope(int nVersion) : m_nPrevious(SetImportFormatVersion(nVersion)) {}
    ~CImportFormatVersionScope() { SetImportFormatVersion(m_nPrevious); }
    CImportFormatVersionScope(const CImportFormatVersionScope&) = delete;
    CImportFormatVersionScope& operator=(const CImportFormatVersionScope&) = delete;

private:
    int m_nPrevious;
};
