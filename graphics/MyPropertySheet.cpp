/*
 * Remembers the active page by storing its index in the sheet's own header structure as the window
 * goes, so a later DoModal on the same object starts there.
 */
#include "graphics/MyPropertySheet.h"

#include "platform/ui/MessageMap.h"

BEGIN_MESSAGE_MAP(CMyPropertySheet, CPropertySheet)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMyPropertySheet::CMyPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

CMyPropertySheet::CMyPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

INT_PTR CMyPropertySheet::DoModal() { return CPropertySheet::DoModal(); }

void CMyPropertySheet::OnDestroy()
{
    // The sheet shown again opens on the page last used.
    const int nActive = GetActiveIndex();
    // A negative index means no active page, and the earlier start page stands.
    if (nActive >= 0)
        m_psh.nStartPage = static_cast<UINT>(nActive);
    CPropertySheet::OnDestroy();
}
