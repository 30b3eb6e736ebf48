/*
 * Runs the open and save dialogs for documents and graphic library items, and builds the filter
 * lists they show. Each Browse function assembles a filter list and its flags, then passes them to
 * one shared routine that fills the dialog record and copies the answer back. While the dialog is
 * up, its hook gets the notifications and, when saving, rewrites the typed name's extension after
 * a change of file type. The Append functions only add pairs; whoever builds the list must close
 * it with one more NUL.
 */
#include "app/FileDialogs.h"

#include <algorithm>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace {

const StringTableEntry kFileDialogStrings[] = {
    {kIdsDocumentFilter, u"Lumora 文件(*.lmd)"},
    {kIdsTemplateFilter, u"Lumora 模板文件(*.lmt)"},
    {kIdsAllFilesFilter, u"所有文件(*.*)"},
    {kIdsGraphicLibraryFilter, u"扩展图形 (*.lqh)"},
};
LUMORA_REGISTER_STRINGS(kFileDialogStrings);

constexpr DWORD kDocumentDialogFlags = 0x00801006;
constexpr DWORD kLibraryOpenFlags = 0x1227;

CString LoadFilterText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The dialog's buffer for a path: the given path, cut to the buffer.
std::vector<WCHAR> PathBuffer(const CString& strPath)
{
    std::vector<WCHAR> arrBuffer(kFileDialogPathChars, 0);
    // One element is held back for the terminator: of a path of 300 characters 259 are copied, and
    // the last of the 260 elements stays 0.
    const int nCopy = std::min(strPath.GetLength(), kFileDialogPathChars - 1);
    std::copy(strPath.GetString(), strPath.GetString() + nCopy, arrBuffer.begin());
    return arrBuffer;
}

// The record only borrows the filter, title and buffers, so they must live until the dialog call
// returns. On cancel or failure strPath and *pstrFileTitle keep their old values.
BOOL RunHookedDialog(BOOL bOpen, CString& strPath, CString* pstrFileTitle, LPCWSTR pszTitle, const CString& strFilter,
                     DWORD dwFlags, LPCWSTR pszDefaultExt)
{
    std::vector<WCHAR> arrFile = PathBuffer(strPath);
    WCHAR szFileTitle[kFileDialogPathChars] = {};
    OPENFILENAMEW ofn{};
    SetFileDialogStructSize(ofn);
    CWnd* pMain = AfxGetMainWnd();
    ofn.hwndOwner = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = strFilter.GetString();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = arrFile.data();
    ofn.nMaxFile = kFileDialogPathChars;
    ofn.lpstrFileTitle = szFileTitle;
    ofn.nMaxFileTitle = kFileDialogPathChars;
    ofn.lpstrTitle = pszTitle;
    ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    ofn.lpstrDefExt = pszDefaultExt;
    // Tells the hook which dialog it serves: 1 for open, 0 for save. The hook changes the typed
    // name only when it finds 0.
    ofn.lCustData = bOpen ? 1 : 0;
    ofn.lpfnHook = FileDialogHook;
    const BOOL bOk = bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    if (!bOk)
        return FALSE;
    strPath = arrFile.data();
    if (pstrFileTitle != nullptr)
        *pstrFileTitle = szFileTitle;
    return TRUE;
}

// The pattern of the 1-based filter, empty when the list has no such filter.
CString FilterPattern(LPCWSTR pszFilter, DWORD nIndex)
{
    if (pszFilter == nullptr || nIndex == 0)
        return CString();
    const std::vector<std::pair<CString, CString>> arrPairs = LumoraParseFilter(pszFilter);
    // The index counts from 1, the vector from 0: filter 2 is arrPairs[1].
    return nIndex <= arrPairs.size() ? arrPairs[nIndex - 1].second : CString();
}

// Swaps the typed name's extension for that of the chosen filter. With "plan.lmd" typed and
// "*.lmt" chosen, the name is cut to "plan", the pattern gives ".lmt", and the edit box receives
// "plan.lmt".
void TakeTypeChange(HWND hWnd, const OPENFILENAMEW& ofn)
{
    // An Explorer-style hook gets the handle of a child window; the dialog that answers the CDM
    // messages is its parent.
    HWND hDialog = ::GetParent(hWnd);
    WCHAR szName[kFileDialogPathChars] = {};
    if (::SendMessageW(hDialog, CDM_GETSPEC, kFileDialogPathChars, reinterpret_cast<LPARAM>(szName)) < 0)
        return;
    szName[kFileDialogPathChars - 1] = 0;
    CString strName(szName);
    // Only the part after the last dot goes, so "a.b.lmd" keeps "a.b".
    const int nDot = strName.ReverseFind(u'.');
    if (nDot >= 0)
        strName = strName.Left(nDot);
    const CString strPattern = FilterPattern(ofn.lpstrFilter, ofn.nFilterIndex);
    const int nPatternDot = strPattern.Find(u'.');
    if (nPatternDot < 0)
        return;
    // The dot stays in the extension, so the two parts can simply be joined below.
    CString strExtension = strPattern.Mid(nPatternDot);
    // A pattern list ("*.kvh;*.qvh") gives its first extension.
    const int nSemicolon = strExtension.Find(u';');
    if (nSemicolon >= 0)
        strExtension = strExtension.Left(nSemicolon);
    const CString strNew = strName + strExtension;
    ::SendMessageW(hDialog, CDM_SETCONTROLTEXT, kFileDialogFileNameEdit, reinterpret_cast<LPARAM>(strNew.GetString()));
}

} // namespace

void SetFileDialogStructSize(OPENFILENAMEW& ofn)
{
    // The version word of this system never has the top bit of the older systems.
    ofn.lStructSize = OPENFILENAME_SIZE_FULL_32;
}

// The NULs become part of the counted string. One call with "A" and "*.a" adds six characters: A,
// NUL, *, ., a, NUL.
void AppendFilterPair(CString& strFilter, const CString& strName, const CString& strPattern)
{
    strFilter += strName;
    strFilter += WCHAR(0);
    strFilter += strPattern;
    strFilter += WCHAR(0);
}

// Uses nMaxCustFilter as a running count of the pairs added so far. If two are already in, a
// template given pstrDefaultExt gets filter index 3 and the count becomes 3. A template without a
// filter name or extension adds nothing and leaves the count alone.
void AppendTemplateFilter(CString& strFilter, OPENFILENAMEW& ofn, CDocTemplate& docTemplate, CString* pstrDefaultExt)
{
    CString strName;
    CString strExtension;
    if (!docTemplate.GetDocString(strName, CDocTemplate::filterName) || strName.IsEmpty() ||
        !docTemplate.GetDocString(strExtension, CDocTemplate::filterExt) || strExtension.IsEmpty())
        return;
    if (pstrDefaultExt != nullptr) {
        *pstrDefaultExt = strExtension.Left(1) == u"." ? strExtension.Mid(1) : strExtension;
        // The record points into *pstrDefaultExt, so that string must stay alive and unchanged
        // until the dialog has run.
        ofn.lpstrDefExt = pstrDefaultExt->GetString();
        ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
    }
    AppendFilterPair(strFilter, strName, u"*" + strExtension);
    ++ofn.nMaxCustFilter;
}

void AppendTemplateAndAllFilters(CString& strFilter)
{
    AppendFilterPair(strFilter, LoadFilterText(kIdsTemplateFilter), u"*.lmt");
    AppendFilterPair(strFilter, LoadFilterText(kIdsAllFilesFilter), u"*.*");
}

BOOL BrowseDocumentFile(BOOL bOpen, CString& strPath, CString* pstrFileTitle, LPCWSTR pszTitle)
{
    CString strFilter;
    AppendFilterPair(strFilter, LoadFilterText(kIdsDocumentFilter), u"*.lmd");
    AppendFilterPair(strFilter, LoadFilterText(kIdsTemplateFilter), u"*.lmt");
    strFilter += WCHAR(0);
    // A save dialog must take a name that does not exist yet.
    const DWORD dwFlags = bOpen ? kDocumentDialogFlags : kDocumentDialogFlags & ~OFN_FILEMUSTEXIST;
    return RunHookedDialog(bOpen, strPath, pstrFileTitle, pszTitle, strFilter, dwFlags, u"*.lmd");
}

BOOL BrowseGraphicLibraryFile(BOOL bOpen, CString& strPath, CString* pstrFileTitle, LPCWSTR pszTitle)
{
    CString strFilter;
    // Opening accepts three library formats, saving offers just "*.lqh", so a type change while
    // saving can only give that extension.
    AppendFilterPair(strFilter, LoadFilterText(kIdsGraphicLibraryFilter), bOpen ? u"*.kvh;*.qvh;*.lqh" : u"*.lqh");
    strFilter += WCHAR(0);
    return RunHookedDialog(bOpen, strPath, pstrFileTitle, pszTitle, strFilter, bOpen ? kLibraryOpenFlags : 0, u"*.lqh");
}

UINT_PTR FileDialogHook(HWND hWnd, UINT nMessage, WPARAM /*wParam*/, LPARAM lParam)
{
    if (nMessage != WM_NOTIFY || lParam == 0)
        return 0;
    const auto* pNotify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    // lpOFN is the record filled before the call, with nFilterIndex already updated to the new
    // choice. Returning 0 leaves the default handling in place.
    if (pNotify->hdr.code == CDN_TYPECHANGE && pNotify->lpOFN != nullptr && pNotify->lpOFN->lCustData == 0) {
        TakeTypeChange(hWnd, *pNotify->lpOFN);
    } else if (pNotify->hdr.code == CDN_INITDONE) {
        if (CWnd* pDialog = CWnd::FromHandle(::GetParent(hWnd)))
            pDialog->CenterWindow();
    }
    return 0;
}
