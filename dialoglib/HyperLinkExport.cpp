// The hyperlink export: the insert-hyperlink dialog over its three pages, handing back the
// HYPERLINK field code and the display text.

#include <cstring>

#include "dialoglib/HyperLinkDlg.h"
#include "dialoglib/HyperLinkEmailDlg.h"
#include "dialoglib/HyperLinkFileDlg.h"
#include "dialoglib/HyperLinkTxtDlg.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"

namespace hyperlink_export {

// The text and its terminator into a buffer of kHyperLinkBufferUnits.
void CopyOut(const CString& str, WCHAR* pszBuffer)
{
    std::memcpy(pszBuffer, str.GetString(), static_cast<size_t>(str.GetLength()) * sizeof(WCHAR));
    pszBuffer[str.GetLength()] = 0;
}

} // namespace hyperlink_export

// fieldCode and displayText hold kHyperLinkBufferUnits (1024) units each, the terminator
// included; the dialog keeps both texts within that. Both stay untouched unless the answer is 1.
KRVDLG_EXPORT int KRVDLGGetHyperLinkURL(void* pDocument, WCHAR* pszFieldCode, WCHAR* pszDisplayText)
{
    if (pszFieldCode == nullptr || pszDisplayText == nullptr)
        return 0;
    CLocalResource resource;
    CHyperLinkDlg dlg;
    CHyperLinkFileDlg filePage;
    CHyperLinkTxtDlg placePage(pDocument);
    // Made last, so destroyed first: it stores the history of this run.
    CHyperLinkEmailDlg emailPage;
    dlg.m_pFilePage = &filePage;
    dlg.m_pPlacePage = &placePage;
    dlg.m_pEmailPage = &emailPage;
    if (dlg.DoModal() != IDOK)
        return 0;
    CString strCode;
    if (BuildHyperLinkFieldCode(dlg.m_result, strCode) != HyperLinkCodeError::None)
        return 0;
    hyperlink_export::CopyOut(strCode, pszFieldCode);
    hyperlink_export::CopyOut(dlg.m_result.strDisplay, pszDisplayText);
    return 1;
}
