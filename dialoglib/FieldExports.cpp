// The field exports a host engine calls: bookmarks, the INDEX and TOC codes and the modeless
// index-entry dialog.

#include <algorithm>

#include "dialoglib/FieldBookMarkDlg.h"
#include "dialoglib/FieldIndexPage.h"
#include "dialoglib/FieldTocPage.h"
#include "dialoglib/FieldXEDlg.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/SinglePageSheet.h"
#include "platform/ui/WinUser.h"

namespace field_exports {

constexpr UINT IDS_INSERT_INDEX = 5194;
constexpr UINT IDS_INSERT_TOC = 5195;

void CopyCode(const CString& strCode, WCHAR* pszBuffer)
{
    std::copy_n(strCode.GetString(), strCode.GetLength(), pszBuffer);
    pszBuffer[strCode.GetLength()] = 0;
}

} // namespace field_exports

KRVDLG_EXPORT int KRVDLGGetInsertBookmarkDlg(void* pDocument)
{
    CLocalResource resource;
    CFieldBookMarkDlg dlg(pDocument);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

// The buffer holds at least 23 units: the longest code the page builds and its terminator.
KRVDLG_EXPORT int KRVDLGGetIndexFieldCode(WCHAR* pszCode)
{
    if (pszCode == nullptr)
        return 0;
    CLocalResource resource;
    CFieldIndexPage page;
    if (!RunSinglePageSheet(field_exports::IDS_INSERT_INDEX, page))
        return 0;
    field_exports::CopyCode(page.m_strCode, pszCode);
    return 1;
}

// The buffer holds at least 31 units: the longest code the page builds and its terminator.
KRVDLG_EXPORT int KRVDLGGetTocFieldCode(WCHAR* pszCode)
{
    if (pszCode == nullptr)
        return 0;
    CLocalResource resource;
    CFieldTocPage page;
    page.m_strCode = u"TOC \\u \\h";
    if (!RunSinglePageSheet(field_exports::IDS_INSERT_TOC, page))
        return 0;
    field_exports::CopyCode(page.m_strCode, pszCode);
    return 1;
}

// Made on the first call (a window that cannot be made leaves nothing behind), shown and
// focused on every call.
KRVDLG_EXPORT int KRVDLGShowFieldXEDlg(void* pDocument)
{
    CLocalResource resource;
    (void)CFieldXEDlg::ShowInstance(pDocument);
    return 1;
}

KRVDLG_EXPORT int KRVDLGDestroyFieldXEDlg()
{
    CFieldXEDlg::DestroyInstance();
    return 1;
}
