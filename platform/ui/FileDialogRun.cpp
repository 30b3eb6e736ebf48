// The run of a file dialog: the record's checks, then either a window the user answers or,
// when the host answers by script, a hidden window pair (the explorer window and the hook's
// child) that answers the CDM_ requests; the record's results come from one writer.
#include <algorithm>
#include <vector>

#include "platform/ui/FileDialog.h"
#include "platform/ui/FileDialogSession.h"
#include "platform/ui/FileDialogWindow.h"

namespace lumora::filedlg {

using lumora::commdlg::Ask;
using lumora::commdlg::ResolveOwner;
using lumora::commdlg::SetExtendedError;
using lumora::commdlg::ShowsWindow;

namespace {

constexpr const WCHAR* kExplorerClass = u"LumoraFileDialog";
constexpr const WCHAR* kChildClass = u"LumoraFileDialogChild";
// Room in the child for the DWLP_ slots. Notify reads and writes DWLP_MSGRESULT on this window,
// and a plain window class has no such storage unless it reserves it.
constexpr int kChildExtraBytes = 4 * static_cast<int>(sizeof(LONG_PTR));

// Passes the CDM_ requests of a hook to the session stored in the window's user data. Messages
// that arrive while the window is being created, or after Close has cleared the pointer, find no
// session and get the default handling.
LRESULT ExplorerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pSession = reinterpret_cast<FileDialogSession*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (!pSession)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    if (IsFileDialogRequest(nMsg))
        return pSession->Request(nMsg, wParam, lParam);
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

void RegisterClasses()
{
    // Classes last for the whole process, so one registration serves all later runs. The flag is
    // set before the calls, and a failed registration is not tried again; it shows up as a failed
    // window creation in Open.
    static bool bRegistered = false;
    if (bRegistered)
        return;
    bRegistered = true;
    WNDCLASSW wc{};
    wc.lpfnWndProc = ExplorerProc;
    wc.lpszClassName = kExplorerClass;
    ::RegisterClassW(&wc);
    // The same record is reused, so the procedure, the extra bytes and the name must all be
    // replaced before the second registration.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.cbWndExtra = kChildExtraBytes;
    wc.lpszClassName = kChildClass;
    ::RegisterClassW(&wc);
}

} // namespace

// Creates the explorer window first because the child needs it as its parent: a hook gets the
// child and reaches the explorer window through GetParent. The top window is created without
// WS_VISIBLE, which keeps the child off the screen as well.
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
    // The hook may have destroyed the window already. Clearing the user data first keeps messages
    // sent during destruction away from the session; the child goes down with its parent.
    if (::IsWindow(hExplorer)) {
        ::SetWindowLongPtrW(hExplorer, GWLP_USERDATA, 0);
        ::DestroyWindow(hExplorer);
    }
    hExplorer = hChild = nullptr;
}

namespace {

// The structure size tells which layout of the record the caller was built with; an unknown one is
// refused before other fields are read.
bool IsAcceptedSize(DWORD dwSize)
{
    return dwSize == OPENFILENAME_SIZE_VERSION_400 || dwSize == OPENFILENAME_SIZE_FULL_32 ||
           dwSize == sizeof(OPENFILENAMEW);
}

CString InitialText(const OPENFILENAMEW& ofn)
{
    if (ofn.lpstrFile && ofn.nMaxFile > 0) {
        int n = 0;
        // Stops at nMaxFile as well as at the NUL, so a buffer without a terminator is not read
        // past its end.
        while (static_cast<DWORD>(n) < ofn.nMaxFile && ofn.lpstrFile[n])
            ++n;
        return CString(ofn.lpstrFile, n);
    }
    return CString();
}

// Writes the result into the record: one path, or the folder and the names of a multiple
// selection, each closed by a NUL and the whole by another. False when the buffer is short;
// its first unit then holds the size needed.
bool WriteResult(OPENFILENAMEW& ofn, const std::vector<CString>& arrPaths)
{
    std::vector<WCHAR> arrOut;
    // One path in a multiple-selection dialog is still written as a single full path; the
    // folder-and-names form needs at least two.
    const bool bMulti = (ofn.Flags & OFN_ALLOWMULTISELECT) && arrPaths.size() > 1;
    auto append = [&](const CString& str) {
        arrOut.insert(arrOut.end(), str.GetString(), str.GetString() + str.GetLength());
        arrOut.push_back(0);
    };
    CString strFolder = FolderOf(arrPaths[0]);
    if (bMulti) {
        append(strFolder);
        // A path from another folder keeps its full form, because the reader joins bare names to
        // the first path's folder.
        for (const CString& strPath : arrPaths)
            append(FolderOf(strPath) == strFolder ? NameOf(strPath) : strPath);
    } else {
        append(arrPaths[0]);
    }
    arrOut.push_back(0);
    // A single path needs just its own NUL, so the closing one is not counted. "/d/a.txt" needs 9
    // units; "/d/a.txt" with "/d/b.txt" needs 3 + 6 + 6 + 1 = 16.
    const size_t nNeeded = bMulti ? arrOut.size() : arrOut.size() - 1;
    if (!ofn.lpstrFile || nNeeded > ofn.nMaxFile) {
        // The first unit is a 16-bit value, so larger needs are capped at 65535.
        if (ofn.lpstrFile && ofn.nMaxFile >= 1)
            ofn.lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(nNeeded, 0xFFFF));
        return false;
    }
    std::copy_n(arrOut.data(), nNeeded, ofn.lpstrFile);
    const CString& strFirst = arrPaths[0];
    // The offset of the first name: for "/d/a.txt" the last separator is at 2, giving 3; in the
    // multiple form the name follows "/d" and its NUL, also 3.
    ofn.nFileOffset = static_cast<WORD>(bMulti ? strFolder.GetLength() + 1 : LastSeparator(strFirst) + 1);
    const CString strName = NameOf(strFirst);
    const int nDot = strName.ReverseFind(u'.');
    // Points just past the dot: "/d/a.txt" has offset 3 and a dot at 1 in the name, giving 5. Zero
    // stands for no extension or several files.
    ofn.nFileExtension = static_cast<WORD>(bMulti || nDot < 0 ? 0 : ofn.nFileOffset + nDot + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        // The title is cut to fit, one unit being kept for the NUL; unlike the path, a short title
        // buffer is no failure.
        const int nCopy = std::min(strName.GetLength(), static_cast<int>(ofn.nMaxFileTitle) - 1);
        std::copy_n(strName.GetString(), nCopy, ofn.lpstrFileTitle);
        ofn.lpstrFileTitle[nCopy] = 0;
    }
    CString strDef = ofn.lpstrDefExt ? CString(ofn.lpstrDefExt) : CString();
    // The default may be given as "lmd", ".lmd" or "*.lmd"; only the bare letters can be compared
    // with the name's extension.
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
    // Without multiple selection only the first path counts, whatever else the host sent.
    if (!(s.pOfn->Flags & OFN_ALLOWMULTISELECT))
        arrPaths.resize(1);
    const CString strFolder = FolderOf(arrPaths[0]);
    // The folder is stored before the notification, so a hook that asks for CDM_GETFOLDERPATH
    // meanwhile gets the new one.
    if (strFolder != s.strFolder) {
        s.strFolder = strFolder;
        s.Notify(CDN_FOLDERCHANGE);
    }
    if (arrPaths.size() == 1) {
        s.strSpec = NameOf(arrPaths[0]);
    } else {
        s.strSpec.Empty();
        // Builds the quoted form that SpecNames takes apart again, such as "a.txt" "b.txt".
        for (const CString& strPath : arrPaths)
            s.strSpec += u"\"" + (FolderOf(strPath) == strFolder ? NameOf(strPath) : strPath) + u"\" ";
        s.strSpec.TrimRight();
    }
    s.Notify(CDN_SELCHANGE);
    // Zero means that the answer leaves the type alone, and repeating the current type sends no
    // notification.
    if (answer.dwValue != 0 && answer.dwValue != s.pOfn->nFilterIndex) {
        s.pOfn->nFilterIndex = answer.dwValue;
        s.Notify(CDN_TYPECHANGE);
    }
    return true;
}

// The scripted run: a hidden window pair, and one answer of the host per round; a refused
// choice sends the user back for the next answer.
int RunScripted(FileDialogSession& s, HWND hOwner, const CString& strTitle)
{
    OPENFILENAMEW& ofn = *s.pOfn;
    if (!s.Open(hOwner)) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    if (s.pObject)
        s.pObject->Attach(s.hChild);
    // The hook sees WM_INITDIALOG before CDN_INITDONE and the first CDN_FOLDERCHANGE, the order a
    // real explorer-style dialog uses.
    s.Send(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&ofn));
    s.Notify(CDN_INITDONE);
    s.Notify(CDN_FOLDERCHANGE);
    int nResult = IDCANCEL;
    for (;;) {
        const CommonDialogAnswer answer = Ask(s.bSave ? u"save" : u"open", hOwner, strTitle, s.FullPath(s.strSpec));
        // The notifications in TakeAnswer run hook code that may destroy the child; the run then
        // ends as a cancel.
        if (!TakeAnswer(s, answer) || !::IsWindow(s.hChild))
            break;
        // The paths are read back from the field rather than from the answer, so text a hook set
        // through CDM_SETCONTROLTEXT counts.
        const std::vector<CString> arrPaths = s.ChosenPaths();
        if (!s.Accept(arrPaths))
            continue;
        if (!WriteResult(ofn, arrPaths)) {
            SetExtendedError(FNERR_BUFFERTOOSMALL);
            break;
        }
        nResult = IDOK;
        break;
    }
    // Detach comes before Close so that the object no longer holds the handle when the window is
    // destroyed.
    if (s.pObject)
        s.pObject->Detach();
    s.Close();
    return nResult;
}

// The run in a window the user answers. Cancel leaves the record as it was, the type the
// user chose meanwhile included.
int RunShown(FileDialogSession& s, HWND hOwner, const CString& strTitle)
{
    OPENFILENAMEW& ofn = *s.pOfn;
    // Saved before the window runs, because the record itself is changed while the user works in
    // it.
    const DWORD dwFlags = ofn.Flags;
    const DWORD nFilterIndex = ofn.nFilterIndex;
    CFileDialogWindow wnd(s, strTitle);
    const INT_PTR nResult = wnd.Run(hOwner);
    if (s.pObject && s.pObject->m_hWnd)
        s.pObject->Detach();
    if (nResult != IDOK) {
        ofn.Flags = dwFlags;
        ofn.nFilterIndex = nFilterIndex;
        // Only a window that never came up is an error; a plain cancel leaves the extended error
        // at zero.
        if (!wnd.WasCreated())
            SetExtendedError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    if (!WriteResult(ofn, s.arrAccepted)) {
        SetExtendedError(FNERR_BUFFERTOOSMALL);
        return IDCANCEL;
    }
    return IDOK;
}

} // namespace

// Checks the record, fills the session and picks the kind of run. The folder and the name must be
// set before FullPath builds the path handed to ShowsWindow.
int RunFileDialog(OPENFILENAMEW& ofn, bool bSave, CFileDialog* pObject)
{
    // Clears the error of an earlier call, so a caller can tell a cancel (zero) from a failure.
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
    const CString strInitial = InitialText(ofn);
    s.strFolder = StartFolder(ofn, strInitial);
    s.strSpec = NameOf(strInitial);
    const CString strTitle = ofn.lpstrTitle ? CString(ofn.lpstrTitle) : CString(bSave ? u"另存为" : u"打开");
    const int nResult = ShowsWindow(bSave ? u"save" : u"open", hOwner, strTitle, s.FullPath(s.strSpec))
                            ? RunShown(s, hOwner, strTitle)
                            : RunScripted(s, hOwner, strTitle);
    if (nResult == IDOK)
        RememberFolder(s.arrAccepted);
    return nResult;
}

} // namespace lumora::filedlg

BOOL GetOpenFileNameW(LPOPENFILENAMEW pOfn)
{
    // There is no record to check here, so the error is set directly and RunFileDialog is not
    // entered.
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
