// The state of one file dialog run that both the scripted run and the window share: the
// folder and the file-name field, the CDM_ requests, the notifications to the hook and to
// CFileDialog, the default extension and the checks of a choice.
#include "platform/ui/FileDialogSession.h"

#include <algorithm>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

namespace lumora::filedlg {
namespace {

// Copies str into a caller buffer of nMax units; returns the units the whole text needs (with
// its NUL), as the CDM_ requests do.
LRESULT CopyRequestText(const CString& str, WPARAM nMax, LPARAM lParam)
{
    auto* psz = reinterpret_cast<LPWSTR>(lParam);
    // The count includes the NUL and ignores the buffer size. "abc" with room for 3 units copies
    // "ab" and a NUL but still returns 4, so the caller can see the cut. A null buffer or zero
    // room just asks for the size.
    const int nNeed = str.GetLength() + 1;
    if (psz && nMax > 0) {
        const int nCopy = std::min(str.GetLength(), static_cast<int>(nMax) - 1);
        std::copy_n(str.GetString(), nCopy, psz);
        psz[nCopy] = 0;
    }
    return nNeed;
}

} // namespace

bool IsFileDialogRequest(UINT nMsg) { return nMsg >= CDM_GETSPEC && nMsg <= CDM_SETDEFEXT; }

bool IsAbsolutePath(const CString& str)
{
    // Either slash at the start or a colon in second place is enough, so "C:a.txt" counts as
    // absolute too.
    return !str.IsEmpty() && (str[0] == u'/' || str[0] == u'\\' || (str.GetLength() > 1 && str[1] == u':'));
}

// Takes the later of the two kinds of separator; the result is -1 when there is none, which NameOf
// and FolderOf rely on.
int LastSeparator(const CString& str) { return std::max(str.ReverseFind(u'/'), str.ReverseFind(u'\\')); }

// True for files only: a folder of that name gives false.
bool FileExists(const CString& strPath)
{
    const DWORD dw = ::GetFileAttributesW(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && !(dw & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const CString& strPath)
{
    // A path without a folder part has nothing to look up, so it passes.
    if (strPath.IsEmpty())
        return true;
    const DWORD dw = ::GetFileAttributesW(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}

CString FolderOf(const CString& strPath)
{
    const int nSep = LastSeparator(strPath);
    // The root keeps its slash: "/a.txt" gives "/", "/d/a.txt" gives "/d", and a bare "a.txt"
    // gives an empty string.
    return nSep > 0 ? strPath.Left(nSep) : (nSep == 0 ? strPath.Left(1) : CString());
}

// Without a separator the start is -1 + 1 = 0, the whole text; a path that ends in a separator
// gives an empty name.
CString NameOf(const CString& strPath) { return strPath.Mid(LastSeparator(strPath) + 1); }

LRESULT FileDialogSession::Request(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case CDM_GETSPEC: return CopyRequestText(strSpec, wParam, lParam);
    case CDM_GETFILEPATH: return CopyRequestText(FullPath(strSpec), wParam, lParam);
    case CDM_GETFOLDERPATH: return CopyRequestText(strFolder, wParam, lParam);
    case CDM_SETCONTROLTEXT:
        // Both the edit and the combo identifier reach the same field, and text for another
        // control is ignored. A null pointer empties the field.
        if (static_cast<int>(wParam) == kFileDialogFileNameEdit || static_cast<int>(wParam) == kFileDialogFileNameCombo)
            strSpec = lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
        return 0;
    case CDM_HIDECONTROL: arrHidden.push_back(static_cast<int>(wParam)); return 0;
    case CDM_SETDEFEXT:
        strDefExt = lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
        // The flag is kept apart from the text, so an empty extension set by a hook still replaces
        // the one in the record.
        bDefExtSet = true;
        return 0;
    default:
        return 0;
    }
}

CString FileDialogSession::FullPath(const CString& strName) const
{
    // An absolute name ignores the folder, and without a folder the name is returned as typed.
    if (IsAbsolutePath(strName) || strFolder.IsEmpty())
        return strName;
    // Follows the folder's own style: a backslash is used only when the folder has backslashes and
    // no forward slash.
    const WCHAR chSep = strFolder.Find(u'\\') >= 0 && strFolder.Find(u'/') < 0 ? u'\\' : u'/';
    CString str = strFolder;
    // A folder such as "/" already ends in the separator, and a second one would give "//a.txt".
    if (str[str.GetLength() - 1] != chSep)
        str += chSep;
    return str + strName;
}

// The names of the file-name field: quoted names of a multiple selection, or the one name.
std::vector<CString> FileDialogSession::SpecNames() const
{
    std::vector<CString> arr;
    // Without quotes the whole field is one name, inner spaces included: my file.txt stays a
    // single name.
    if (strSpec.Find(u'"') < 0) {
        CString str = strSpec;
        str.Trim();
        if (!str.IsEmpty())
            arr.push_back(str);
        return arr;
    }
    // nStart is -1 outside quotes and the index after the opening quote inside them. Text between
    // quoted names, an empty pair and a last quote without its partner add nothing.
    int nStart = -1;
    for (int i = 0; i < strSpec.GetLength(); ++i) {
        if (strSpec[i] != u'"')
            continue;
        if (nStart < 0) {
            nStart = i + 1;
        } else {
            if (i > nStart)
                arr.push_back(strSpec.Mid(nStart, i - nStart));
            nStart = -1;
        }
    }
    return arr;
}

std::vector<CString> FileDialogSession::ChosenPaths() const
{
    std::vector<CString> arrPaths;
    for (const CString& strName : SpecNames())
        arrPaths.push_back(FullPath(strName));
    // Only a single name gets the extension; the names of a multiple selection are used as they
    // stand.
    if (arrPaths.size() == 1)
        arrPaths[0] = WithExtension(arrPaths[0]);
    return arrPaths;
}

UINT_PTR FileDialogSession::Send(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    UINT_PTR r = 0;
    // Without OFN_ENABLEHOOK the result is 0, which Notify reads as no objection.
    if ((pOfn->Flags & OFN_ENABLEHOOK) && pOfn->lpfnHook)
        r = pOfn->lpfnHook(hChild, nMsg, wParam, lParam);
    return r;
}

// Asks the hook first and then the object, and combines their answers, so either one can refuse.
// The window is tested again after each call because that code may destroy it; a vanished window
// counts as no refusal.
bool FileDialogSession::Notify(UINT nCode)
{
    if (!::IsWindow(hChild))
        return false;
    ::SetWindowLongPtrW(hChild, DWLP_MSGRESULT, 0);
    // Built for this one call on the stack, so the receiver may use it only until it returns.
    OFNOTIFYW notify{{hChild, 0, nCode}, pOfn, nullptr};
    UINT_PTR r = Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    if (pObject && ::IsWindow(hChild))
        r |= pObject->HandleNotify(hChild, &notify);
    if (!::IsWindow(hChild))
        return false;
    // A hook refuses CDN_FILEOK by a non-zero result, in its return value or DWLP_MSGRESULT.
    return r != 0 || ::GetWindowLongPtrW(hChild, DWLP_MSGRESULT) != 0;
}

// The extension a name without one gets: the chosen filter's first pattern when it names
// one ("*.lmd"), else the default extension (given as "lmd", ".lmd" or "*.lmd").
CString FileDialogSession::ExtensionFor() const
{
    // With no default extension from either the record or a request, names stay as typed even if
    // the filter has an extension.
    if (!bDefExtSet && pOfn->lpstrDefExt == nullptr)
        return CString();
    const CString strDef = bDefExtSet ? strDefExt : CString(pOfn->lpstrDefExt);
    const auto arrFilters = LumoraParseFilter(pOfn->lpstrFilter);
    CString strPattern = strDef;
    // nFilterIndex counts from 1, so 0 or an index past the list leaves the default in place.
    if (pOfn->nFilterIndex >= 1 && pOfn->nFilterIndex <= arrFilters.size()) {
        CString strFirst = arrFilters[pOfn->nFilterIndex - 1].second;
        const int nSemi = strFirst.Find(u';');
        if (nSemi >= 0)
            strFirst = strFirst.Left(nSemi);
        const int nDot = strFirst.ReverseFind(u'.');
        // The filter wins only with a definite ending. "*.lmd;*.txt" is cut to "*.lmd" and used,
        // while "*.*", "*.l?d" and "*." keep the default.
        if (nDot >= 0 && strFirst.Mid(nDot + 1).FindOneOf(u"*?") < 0 && nDot + 1 < strFirst.GetLength())
            strPattern = strFirst;
    }
    const int nDot = strPattern.ReverseFind(u'.');
    CString strExt = nDot >= 0 ? strPattern.Mid(nDot + 1) : strPattern;
    // A default that itself holds a wildcard cannot be part of a file name, so nothing is added.
    if (strExt.FindOneOf(u"*?") >= 0)
        return CString();
    return strExt;
}

CString FileDialogSession::WithExtension(const CString& strPath) const
{
    const int nSep = LastSeparator(strPath);
    // A dot counts only after the last separator, so "/my.dir/a" still gets an extension. One
    // anywhere in the name, as in "a.", leaves it alone.
    if (strPath.Find(u'.', nSep + 1) >= 0)
        return strPath;
    const CString strExt = ExtensionFor();
    if (strExt.IsEmpty())
        return strPath;
    const CString strWith = strPath + u"." + strExt;
    // Opening keeps a name that exists as it was typed.
    if (!bSave && FileExists(strPath) && !FileExists(strWith))
        return strPath;
    return strWith;
}

// The checks of the chosen paths; false when the user is sent back to the dialog.
bool FileDialogSession::Validate(const std::vector<CString>& arrPaths) const
{
    HWND hOwner = hPromptOwner ? hPromptOwner : pOfn->hwndOwner;
    const LPCWSTR pszCaption = pOfn->lpstrTitle ? pOfn->lpstrTitle : (bSave ? u"另存为" : u"打开");
    for (const CString& strPath : arrPaths) {
        const int nSep = LastSeparator(strPath);
        // nSep > 0 leaves out bare names and names directly under the root, where there is no
        // folder to look for.
        if ((pOfn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && nSep > 0 && !FolderExists(strPath.Left(nSep))) {
            CString strText;
            strText.Format(u"%s\n路径不存在。\n请检查路径是否正确。", strPath.GetString());
            ::MessageBoxW(hOwner, strText, pszCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        const bool bExists = FileExists(strPath);
        if (!bSave && (pOfn->Flags & OFN_FILEMUSTEXIST) && !bExists) {
            CString strText;
            strText.Format(u"%s\n找不到文件。\n请检查文件名是否正确。", strPath.GetString());
            ::MessageBoxW(hOwner, strText, pszCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        // In an open dialog with OFN_FILEMUSTEXIST a missing file was already turned away above,
        // so this question comes up only without that flag or when saving.
        if ((pOfn->Flags & OFN_CREATEPROMPT) && !bExists) {
            CString strText;
            strText.Format(u"%s\n此文件不存在。\n要创建该文件吗？", strPath.GetString());
            if (::MessageBoxW(hOwner, strText, pszCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
        }
        if (bSave && (pOfn->Flags & OFN_OVERWRITEPROMPT) && bExists) {
            CString strText;
            strText.Format(u"%s 已存在。\n要替换它吗？", strPath.GetString());
            // "No" is the default button, so pressing Enter out of habit does not replace the
            // file.
            if (::MessageBoxW(hOwner, strText, pszCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
        }
    }
    return true;
}

bool FileDialogSession::Accept(const std::vector<CString>& arrPaths)
{
    // An empty field sends the user back without a message.
    if (arrPaths.empty())
        return false;
    // OFN_NOVALIDATE skips the prompts only. CDN_FILEOK goes out last, after the checks have
    // passed, so the hook has the final say.
    if (!(pOfn->Flags & OFN_NOVALIDATE) && !Validate(arrPaths))
        return false;
    return !Notify(CDN_FILEOK);
}

} // namespace lumora::filedlg
