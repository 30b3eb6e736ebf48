// The run of a file dialog: a hidden dialog window pair (the explorer window and the hook's
// child) that answers the CDM_ requests, the notifications to the hook and to CFileDialog,
// the host's answer, the checks (file must exist, overwrite prompt) and the record's results.
#include <algorithm>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FileDialogSession.h"

namespace lumora::filedlg {

using lumora::commdlg::Ask;
using lumora::commdlg::ResolveOwner;
using lumora::commdlg::SetExtendedError;

namespace {

constexpr const WCHAR* kExplorerClass = u"LumoraFileDialog";
constexpr const WCHAR* kChildClass = u"LumoraFileDialogChild";
constexpr int kChildExtraBytes = 4 * static_cast<int>(sizeof(LONG_PTR));

// Copies str into a caller buffer of nMax units; returns the units the whole text needs (with
// its NUL), as the CDM_ requests do.
LRESULT CopyOut(const CString& str, WPARAM nMax, LPARAM lParam)
{
    auto* psz = reinterpret_cast<LPWSTR>(lParam);
    const int nNeed = str.GetLength() + 1;
    if (psz && nMax > 0) {
        const int nCopy = std::min(str.GetLength(), static_cast<int>(nMax) - 1);
        std::copy_n(str.GetString(), nCopy, psz);
        psz[nCopy] = 0;
    }
    return nNeed;
}

LRESULT ExplorerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pSession = reinterpret_cast<FileDialogSession*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (!pSession)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    switch (nMsg) {
    case CDM_GETSPEC: return CopyOut(pSession->strSpec, wParam, lParam);
    case CDM_GETFILEPATH: return CopyOut(pSession->FullPath(pSession->strSpec), wParam, lParam);
    case CDM_GETFOLDERPATH: return CopyOut(pSession->strFolder, wParam, lParam);
    case CDM_SETCONTROLTEXT:
        if (static_cast<int>(wParam) == kFileDialogFileNameEdit || static_cast<int>(wParam) == kFileDialogFileNameCombo)
            pSession->strSpec = lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
        return 0;
    case CDM_HIDECONTROL: pSession->arrHidden.push_back(static_cast<int>(wParam)); return 0;
    case CDM_SETDEFEXT:
        pSession->strDefExt = lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
        pSession->bDefExtSet = true;
        return 0;
    default:
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

void RegisterClasses()
{
    static bool bRegistered = false;
    if (bRegistered)
        return;
    bRegistered = true;
    WNDCLASSW wc{};
    wc.lpfnWndProc = ExplorerProc;
    wc.lpszClassName = kExplorerClass;
    ::RegisterClassW(&wc);
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.cbWndExtra = kChildExtraBytes;
    wc.lpszClassName = kChildClass;
    ::RegisterClassW(&wc);
}

bool IsAbsolute(const CString& str)
{
    return !str.IsEmpty() && (str[0] == u'/' || str[0] == u'\\' || (str.GetLength() > 1 && str[1] == u':'));
}

int LastSeparator(const CString& str) { return std::max(str.ReverseFind(u'/'), str.ReverseFind(u'\\')); }

bool FileExists(const CString& strPath)
{
    const DWORD dw = ::GetFileAttributesW(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && !(dw & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const CString& strPath)
{
    if (strPath.IsEmpty())
        return true;
    const DWORD dw = ::GetFileAttributesW(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

CString FileDialogSession::FullPath(const CString& strName) const
{
    if (IsAbsolute(strName) || strFolder.IsEmpty())
        return strName;
    const WCHAR chSep = strFolder.Find(u'\\') >= 0 && strFolder.Find(u'/') < 0 ? u'\\' : u'/';
    CString str = strFolder;
    if (str[str.GetLength() - 1] != chSep)
        str += chSep;
    return str + strName;
}

// The names of the file-name field: quoted names of a multiple selection, or the one name.
std::vector<CString> FileDialogSession::SpecNames() const
{
    std::vector<CString> arr;
    if (strSpec.Find(u'"') < 0) {
        CString str = strSpec;
        str.Trim();
        if (!str.IsEmpty())
            arr.push_back(str);
        return arr;
    }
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

UINT_PTR FileDialogSession::Send(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    UINT_PTR r = 0;
    if ((pOfn->Flags & OFN_ENABLEHOOK) && pOfn->lpfnHook)
        r = pOfn->lpfnHook(hChild, nMsg, wParam, lParam);
    return r;
}

bool FileDialogSession::Notify(UINT nCode)
{
    ::SetWindowLongPtrW(hChild, DWLP_MSGRESULT, 0);
    OFNOTIFYW notify{{hChild, 0, nCode}, pOfn, nullptr};
    UINT_PTR r = Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    if (pObject && ::IsWindow(hChild))
        r |= pObject->HandleNotify(hChild, &notify);
    if (!::IsWindow(hChild))
        return false;
    // A hook refuses CDN_FILEOK by a non-zero result, in its return value or DWLP_MSGRESULT.
    return r != 0 || ::GetWindowLongPtrW(hChild, DWLP_MSGRESULT) != 0;
}

bool FileDialogSession::Open(HWND hWndOwner)
{
    RegisterClasses();
    hExplorer = ::CreateWindowExW(0, kExplorerClass, pOfn->lpstrTitle ? pOfn->lpstrTitle : u"", WS_POPUP | WS_CAPTION,
                                  0, 0, 560, 400, hWndOwner, nullptr, nullptr, nullptr);
    if (!hExplorer)
        return false;
    ::SetWindowLongPtrW(hExplorer, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    hChild = ::CreateWindowExW(0, kChildClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 560, 400, hExplorer, nullptr,
                               nullptr, nullptr);
    return hChild != nullptr;
}

void FileDialogSession::Close()
{
    if (::IsWindow(hExplorer)) {
        ::SetWindowLongPtrW(hExplorer, GWLP_USERDATA, 0);
        ::DestroyWindow(hExplorer);
    }
    hExplorer = hChild = nullptr;
}

// The extension a name without one gets: the chosen filter's first pattern when it names
// one ("*.lmd"), else the default extension (given as "lmd", ".lmd" or "*.lmd").
CString FileDialogSession::ExtensionFor() const
{
    const CString strDef = bDefExtSet ? strDefExt : CString(pOfn->lpstrDefExt ? pOfn->lpstrDefExt : u"");
    if (!bDefExtSet && pOfn->lpstrDefExt == nullptr)
        return CString();
    const auto arrFilters = LumoraParseFilter(pOfn->lpstrFilter);
    CString strPattern = strDef;
    if (pOfn->nFilterIndex >= 1 && pOfn->nFilterIndex <= arrFilters.size()) {
        CString strFirst = arrFilters[pOfn->nFilterIndex - 1].second;
        const int nSemi = strFirst.Find(u';');
        if (nSemi >= 0)
            strFirst = strFirst.Left(nSemi);
        const int nDot = strFirst.ReverseFind(u'.');
        if (nDot >= 0 && strFirst.Mid(nDot + 1).FindOneOf(u"*?") < 0 && nDot + 1 < strFirst.GetLength())
            strPattern = strFirst;
    }
    const int nDot = strPattern.ReverseFind(u'.');
    CString strExt = nDot >= 0 ? strPattern.Mid(nDot + 1) : strPattern;
    if (strExt.FindOneOf(u"*?") >= 0)
        return CString();
    return strExt;
}

CString FileDialogSession::WithExtension(const CString& strPath) const
{
    const int nSep = LastSeparator(strPath);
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
    HWND hOwner = pOfn->hwndOwner;
    const LPCWSTR pszCaption = pOfn->lpstrTitle ? pOfn->lpstrTitle : (bSave ? u"另存为" : u"打开");
    for (const CString& strPath : arrPaths) {
        const int nSep = LastSeparator(strPath);
        if ((pOfn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && nSep > 0 && !FolderExists(strPath.Left(nSep))) {
            CString strText;
            strText.Format(u"%s\n路径不存在。\n请检查路径是否正确。", strPath.GetString());
            ::MessageBoxW(hOwner, strText, pszCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!bSave && (pOfn->Flags & OFN_FILEMUSTEXIST) && !FileExists(strPath)) {
            CString strText;
            strText.Format(u"%s\n找不到文件。\n请检查文件名是否正确。", strPath.GetString());
            ::MessageBoxW(hOwner, strText, pszCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        if (bSave && (pOfn->Flags & OFN_OVERWRITEPROMPT) && FileExists(strPath)) {
            CString strText;
            strText.Format(u"%s 已存在。\n要替换它吗？", strPath.GetString());
            if (::MessageBoxW(hOwner, strText, pszCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
        }
    }
    return true;
}

} // namespace lumora::filedlg

namespace lumora::filedlg {
namespace {

bool IsAcceptedSize(DWORD dwSize)
{
    return dwSize == OPENFILENAME_SIZE_VERSION_400 || dwSize == OPENFILENAME_SIZE_FULL_32 ||
           dwSize == sizeof(OPENFILENAMEW);
}

CString InitialText(const OPENFILENAMEW& ofn)
{
    if (ofn.lpstrFile && ofn.nMaxFile > 0) {
        int n = 0;
        while (static_cast<DWORD>(n) < ofn.nMaxFile && ofn.lpstrFile[n])
            ++n;
        return CString(ofn.lpstrFile, n);
    }
    return CString();
}

CString Folder(const CString& strPath)
{
    const int nSep = LastSeparator(strPath);
    return nSep > 0 ? strPath.Left(nSep) : (nSep == 0 ? strPath.Left(1) : CString());
}

CString NameOf(const CString& strPath) { return strPath.Mid(LastSeparator(strPath) + 1); }

// Writes the result into the record: one path, or the folder and the names of a multiple
// selection, each closed by a NUL and the whole by another. False when the buffer is short;
// its first unit then holds the size needed.
bool WriteResult(OPENFILENAMEW& ofn, const std::vector<CString>& arrPaths)
{
    std::vector<WCHAR> arrOut;
    const bool bMulti = (ofn.Flags & OFN_ALLOWMULTISELECT) && arrPaths.size() > 1;
    auto append = [&](const CString& str) {
        arrOut.insert(arrOut.end(), str.GetString(), str.GetString() + str.GetLength());
        arrOut.push_back(0);
    };
    CString strFolder = Folder(arrPaths[0]);
    if (bMulti) {
        append(strFolder);
        for (const CString& strPath : arrPaths)
            append(Folder(strPath) == strFolder ? NameOf(strPath) : strPath);
    } else {
        append(arrPaths[0]);
    }
    arrOut.push_back(0);
    const size_t nNeeded = bMulti ? arrOut.size() : arrOut.size() - 1;
    if (!ofn.lpstrFile || nNeeded > ofn.nMaxFile) {
        if (ofn.lpstrFile && ofn.nMaxFile >= 1)
            ofn.lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(nNeeded, 0xFFFF));
        return false;
    }
    std::copy_n(arrOut.data(), nNeeded, ofn.lpstrFile);
    const CString& strFirst = arrPaths[0];
    ofn.nFileOffset = static_cast<WORD>(bMulti ? strFolder.GetLength() + 1 : LastSeparator(strFirst) + 1);
    const CString strName = NameOf(strFirst);
    const int nDot = strName.ReverseFind(u'.');
    ofn.nFileExtension = static_cast<WORD>(bMulti || nDot < 0 ? 0 : ofn.nFileOffset + nDot + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const int nCopy = std::min(strName.GetLength(), static_cast<int>(ofn.nMaxFileTitle) - 1);
        std::copy_n(strName.GetString(), nCopy, ofn.lpstrFileTitle);
        ofn.lpstrFileTitle[nCopy] = 0;
    }
    CString strDef = ofn.lpstrDefExt ? CString(ofn.lpstrDefExt) : CString();
    strDef.TrimLeft(u"*.");
    const CString strExt = nDot >= 0 ? strName.Mid(nDot + 1) : CString();
    if (ofn.lpstrDefExt && strExt.CompareNoCase(strDef) != 0)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    else
        ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
    if (ofn.Flags & OFN_HIDEREADONLY)
        ofn.Flags &= ~OFN_READONLY;
    return true;
}

// One answer of the host applied to the dialog: the field, the folder and the type, with
// their notifications. False when the user cancelled.
bool TakeAnswer(FileDialogSession& s, const CommonDialogAnswer& answer)
{
    std::vector<CString> arrPaths;
    for (const CString& str : answer.arrStrings)
        if (!str.IsEmpty())
            arrPaths.push_back(str);
    if (answer.nResult != IDOK || arrPaths.empty())
        return false;
    if (!(s.pOfn->Flags & OFN_ALLOWMULTISELECT))
        arrPaths.resize(1);
    const CString strFolder = Folder(arrPaths[0]);
    if (strFolder != s.strFolder) {
        s.strFolder = strFolder;
        s.Notify(CDN_FOLDERCHANGE);
    }
    if (arrPaths.size() == 1) {
        s.strSpec = NameOf(arrPaths[0]);
    } else {
        s.strSpec.Empty();
        for (const CString& strPath : arrPaths)
            s.strSpec += u"\"" + (Folder(strPath) == strFolder ? NameOf(strPath) : strPath) + u"\" ";
        s.strSpec.TrimRight();
    }
    s.Notify(CDN_SELCHANGE);
    if (answer.dwValue != 0 && answer.dwValue != s.pOfn->nFilterIndex) {
        s.pOfn->nFilterIndex = answer.dwValue;
        s.Notify(CDN_TYPECHANGE);
    }
    return true;
}

} // namespace

int RunFileDialog(OPENFILENAMEW& ofn, bool bSave, CFileDialog* pObject)
{
    SetExtendedError(0);
    if (!IsAcceptedSize(ofn.lStructSize)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return IDCANCEL;
    }
    if ((ofn.Flags & OFN_ENABLEHOOK) && !ofn.lpfnHook) {
        SetExtendedError(CDERR_NOHOOK);
        return IDCANCEL;
    }
    FileDialogSession s;
    s.pOfn = &ofn;
    s.bSave = bSave;
    s.pObject = pObject;
    const HWND hOwner = ResolveOwner(ofn.hwndOwner);
    if (!s.Open(hOwner)) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    const CString strInitial = InitialText(ofn);
    s.strFolder = ofn.lpstrInitialDir ? CString(ofn.lpstrInitialDir) : Folder(strInitial);
    s.strSpec = NameOf(strInitial);
    if (pObject)
        pObject->Attach(s.hChild);
    s.Send(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&ofn));
    s.Notify(CDN_INITDONE);
    s.Notify(CDN_FOLDERCHANGE);
    const CString strTitle = ofn.lpstrTitle ? CString(ofn.lpstrTitle) : CString(bSave ? u"另存为" : u"打开");
    int nResult = IDCANCEL;
    // Each round is one answer of the user; a refused choice sends the user back.
    for (;;) {
        const CommonDialogAnswer answer = Ask(bSave ? u"save" : u"open", hOwner, strTitle, s.FullPath(s.strSpec));
        if (!TakeAnswer(s, answer) || !::IsWindow(s.hChild))
            break;
        std::vector<CString> arrPaths;
        for (const CString& strName : s.SpecNames())
            arrPaths.push_back(s.FullPath(strName));
        if (arrPaths.empty())
            continue;
        if (arrPaths.size() == 1)
            arrPaths[0] = s.WithExtension(arrPaths[0]);
        if (!(ofn.Flags & OFN_NOVALIDATE) && !s.Validate(arrPaths))
            continue;
        if (s.Notify(CDN_FILEOK))
            continue;
        if (!WriteResult(ofn, arrPaths)) {
            SetExtendedError(FNERR_BUFFERTOOSMALL);
            break;
        }
        nResult = IDOK;
        break;
    }
    if (pObject)
        pObject->Detach();
    s.Close();
    return nResult;
}

} // namespace lumora::filedlg

BOOL GetOpenFileNameW(LPOPENFILENAMEW pOfn)
{
    if (!pOfn) {
        lumora::commdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return lumora::filedlg::RunFileDialog(*pOfn, false, nullptr) == IDOK;
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW pOfn)
{
    if (!pOfn) {
        lumora::commdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    return lumora::filedlg::RunFileDialog(*pOfn, true, nullptr) == IDOK;
}
