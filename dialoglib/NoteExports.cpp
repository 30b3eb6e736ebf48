// The footnote, document password and file properties exports a host engine calls.

#include <cstring>

#include "dialoglib/FootNoteDlg.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PassWordDlg.h"
#include "dialoglib/SinglePageSheet.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/FilePropertiesSheet.h"

namespace note_exports {

constexpr UINT IDS_SET_PASSWORD = 5231;
constexpr UINT IDS_FILE_PROPERTIES = 5274;

} // namespace note_exports

// The dialog edits a copy; all 548 bytes go back only after Insert or Apply.
KRVDLG_EXPORT int KRVDLGGetFootNoteAttr(KRVDLG_FOOTNOTEATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CLocalResource resource;
    KRVDLG_FOOTNOTEATTR copy;
    std::memcpy(&copy, pAttr, sizeof(copy));
    CFootNoteDlg dlg;
    dlg.m_pAttr = &copy;
    if (dlg.DoModal() != IDOK)
        return 0;
    std::memcpy(pAttr, &copy, sizeof(copy));
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetFootNoteConvertAttr(KRVDLG_FOOTNOTECONVERTATTR* pAttr)
{
    if (pAttr == nullptr)
        return 0;
    CLocalResource resource;
    KRVDLG_FOOTNOTECONVERTATTR copy = *pAttr;
    CFootNoteConvertDlg dlg;
    dlg.m_pAttr = &copy;
    if (dlg.DoModal() != IDOK)
        return 0;
    *pAttr = copy;
    return 1;
}

// A password that does not fit the caller's buffer with its terminator leaves the buffer as
// it was and answers 0, as Cancel does.
KRVDLG_EXPORT int KRVDLGGetPassWord(char* pszBuffer, int nSize)
{
    if (pszBuffer == nullptr || nSize <= 0)
        return 0;
    CLocalResource resource;
    CPassWordDlg dlg;
    if (dlg.DoModal() != IDOK)
        return 0;
    const int nBytes = dlg.m_password.GetLength() + 1;
    if (nBytes > nSize)
        return 0;
    std::memcpy(pszBuffer, dlg.m_password.Get(), static_cast<size_t>(nBytes));
    return 1;
}

// 1 only when the engine was handed the password: Cancel, and OK with the engine's entry
// unbound, answer 0.
KRVDLG_EXPORT int KRVDLGSetDocPassword(void* pDocument)
{
    CLocalResource resource;
    CPassWordPage page(pDocument);
    return RunSinglePageSheet(note_exports::IDS_SET_PASSWORD, page) && page.HasHandedOn() ? 1 : 0;
}

KRVDLG_EXPORT int KRVDLGGetFilePropertiesDlg(void* pDocument, FILE_PROPERTIES* pRecord)
{
    if (pRecord == nullptr)
        return 0;
    CLocalResource resource;
    return RunFilePropertiesSheet(LoadText(note_exports::IDS_FILE_PROPERTIES), pDocument, pRecord, nullptr);
}
