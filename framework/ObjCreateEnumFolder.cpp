// Walks the entries of a folder for the template browsers.
#include "framework/ObjCreate.h"

#include "platform/base/FileSystem.h"
#include "platform/base/String.h"

// Each level of recursion has its own find handle and data, so the outer walk continues
// undisturbed after a subfolder.
void EnumFolder(LPCWSTR pszFolder, BOOL bRecurse, ENUMFOLDERPROC pfnCallback, void* pUser)
{
    if (pszFolder == nullptr || pfnCallback == nullptr)
        return;
    const CString strFolder(pszFolder);
    WIN32_FIND_DATAW found{};
    HANDLE hFind = ::FindFirstFileW(strFolder + u"\\*.*", &found);
    // A folder that cannot be searched is passed over silently, without a call.
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString strName(found.cFileName);
        // Following these two would recurse without end. In a do-while loop, continue still runs
        // the FindNextFileW condition, so the walk moves on.
        if (strName == u"." || strName == u"..")
            continue;
        const CString strPath = strFolder + u"\\" + strName;
        if (bRecurse && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            EnumFolder(strPath, bRecurse, pfnCallback, pUser);
        pfnCallback(strPath, pUser);
    } while (::FindNextFileW(hFind, &found));
    ::FindClose(hFind);
}
