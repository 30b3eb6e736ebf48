/*
 * Runs the Open command for several files at once. OnFileOpen asks DoPromptFileNames for a list of
 * paths and opens them one by one, through the application object when there is one and through
 * this manager otherwise. The prompt builds its filter text, title and path buffer first and lends
 * them to the dialog by pointer, so they must stay alive until the chosen paths have been read.
 */
#include "app/MultiOpenDocManager.h"

#include <algorithm>

#include "app/FileDialogs.h"
#include "platform/base/Resource.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"

namespace {

const StringTableEntry kDocManagerStrings[] = {
    {kIdsOpenFileTitle, u"打开文件"},
};
LUMORA_REGISTER_STRINGS(kDocManagerStrings);

} // namespace

void CMultiOpenDocManager::OnFileOpen()
{
    std::vector<CString> arrNames;
    if (!DoPromptFileNames(arrNames, kIdsOpenFileCommandTitle, kMultiOpenFlags, TRUE, nullptr))
        return;
    CWinApp* pApp = AfxGetApp();
    for (const CString& strName : arrNames) {
        if (pApp != nullptr)
            pApp->OpenDocumentFile(strName);
        else
            OpenDocumentFile(strName);
    }
}

BOOL CMultiOpenDocManager::DoPromptFileNames(std::vector<CString>& arrNames, UINT nIDSTitle, DWORD lFlags,
                                             BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CFileDialog dlg(bOpenFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags, nullptr,
                    AfxGetMainWnd(), 0, TRUE);
    SetFileDialogStructSize(dlg.m_ofn);
    CString strTitle;
    strTitle.LoadString(nIDSTitle);
    strTitle.LoadString(kIdsOpenFileTitle);
    CString strFilter;
    CString strDefaultExt;
    dlg.m_ofn.nMaxCustFilter = 0;
    if (pTemplate != nullptr) {
        AppendTemplateFilter(strFilter, dlg.m_ofn, *pTemplate, &strDefaultExt);
    } else {
        // The first template in the list supplies the default extension; the later ones add just
        // their filters.
        BOOL bFirst = TRUE;
        for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
            CDocTemplate* pEach = GetNextDocTemplate(pos);
            AppendTemplateFilter(strFilter, dlg.m_ofn, *pEach, bFirst ? &strDefaultExt : nullptr);
            bFirst = FALSE;
        }
    }
    AppendTemplateAndAllFilters(strFilter);
    // A filter list ends with two nulls, so one is added on top of the string's own terminator.
    strFilter += WCHAR(0);
    // All the chosen paths of one selection share this buffer, and GetNextPathName still reads it
    // after DoModal returns.
    std::vector<WCHAR> arrBuffer(kMultiOpenBufferChars, 0);
    dlg.m_ofn.lpstrFilter = strFilter.GetString();
    dlg.m_ofn.lpstrTitle = strTitle.GetString();
    dlg.m_ofn.lpstrFile = arrBuffer.data();
    dlg.m_ofn.nMaxFile = kMultiOpenBufferChars;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        arrNames.push_back(dlg.GetNextPathName(pos));
    return !arrNames.empty();
}
