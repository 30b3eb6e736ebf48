/*
 * Relocates the graphics library on disk and then tells the engine its new path.
 * RelocateGraphicsLibrary asks for the mode, then for a folder, derives the new path with the
 * libpath functions and does the file work before it calls the engine. The browser is refilled
 * only when the engine accepts the path. The path functions work on text alone and never touch the
 * disk.
 */
#include "dialoglib/LibraryRelocation.h"

#include "app/TreeCtrlLib.h"
#include "dialoglib/DirDialog.h"
#include "dialoglib/KrvEngineBinding.h"
#include "graphics/ShellFileOp.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinUser.h"

namespace library_relocation {

constexpr UINT kIdsPickerTitle = 5261;

const CDialogTemplate& SelectMoveTemplate()
{
    // Built on the first call and kept, because the dialog is given the template's address.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"更改图形库", 230, 104);
        d.AddLabel(u"请选择创建新图形库的方式。\n\n复制：将当前图形库中的文件复制到新文件夹中。\n"
                   u"移动：移动当前图形库中的文件到新文件夹中。\n创建新库：创建一个空的新图形库文件夹。",
                   IDC_STATIC, 7, 7, 216, 64);
        d.AddPushButton(u"复制(&C)", IDC_RELOCATE_COPY, 7, 82, 48, 14);
        d.AddDefPushButton(u"移动(&M)", IDC_RELOCATE_MOVE, 63, 82, 48, 14);
        d.AddPushButton(u"选择新库(&R)", IDC_RELOCATE_NEW, 119, 82, 52, 14);
        d.AddPushButton(u"取消", IDC_RELOCATE_CANCEL, 179, 82, 44, 14);
        return d;
    }();
    return t;
}

// C:\lib gives a backslash and /home/lib a slash; a name with no separator at all also gives a
// slash.
LPCWSTR SeparatorOf(const CString& strPath) { return strPath.Find(u'\\') >= 0 ? u"\\" : u"/"; }

bool IsSeparator(WCHAR ch) { return ch == u'\\' || ch == u'/'; }

// Copies or moves the library folder itself into the folder.
BOOL RunShellOperation(CWnd* pOwner, int nMode, const CString& strFrom, const CString& strTo)
{
    CShellFileOp op;
    op.SetOwner(pOwner);
    op.SetFlags(FOF_NOCONFIRMMKDIR | FOF_ALLOWUNDO);
    op.AddPath(FALSE, strFrom);
    op.AddPath(TRUE, strTo);
    // A zero result does not rule out that the user stopped the operation part of the way, so the
    // abort flag is tested as well.
    return (nMode == kRelocateCopy ? op.Copy() : op.Move()) == 0 && !op.WasAborted();
}

// The folder that holds the library.
CString HolderOf(const CString& strLibrary)
{
    const LPCWSTR pszSeparator = SeparatorOf(strLibrary);
    const CString strRoot = libpath::StripTrailingSeparator(strLibrary, pszSeparator);
    const CString strName = libpath::LastComponent(strLibrary);
    return libpath::StripTrailingSeparator(strRoot.Left(strRoot.GetLength() - strName.GetLength()), pszSeparator);
}

void TellFailure(CWnd* pOwner) { ::MessageBox(pOwner != nullptr ? pOwner->m_hWnd : nullptr, u"Error", u"", MB_OK); }

} // namespace library_relocation

CSelectMoveLibTypeDlg::CSelectMoveLibTypeDlg(CWnd* pParent)
    : CDialog(&library_relocation::SelectMoveTemplate(), pParent)
{
    m_nIDTemplate = IDD_SELECT_MOVE_LIB_TYPE;
}

BOOL CSelectMoveLibTypeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_RELOCATE_COPY: m_nChoice = kRelocateCopy; break;
    case IDC_RELOCATE_MOVE: m_nChoice = kRelocateMove; break;
    case IDC_RELOCATE_NEW: m_nChoice = kRelocateNew; break;
    case IDC_RELOCATE_CANCEL: m_nChoice = kRelocateCancelled; break;
    // Any other command, the dialog's standard OK and Cancel among them, goes to the base class
    // and leaves the choice untouched.
    default: return CDialog::OnCommand(wParam, lParam);
    }
    EndDialog(IDOK);
    return TRUE;
}

int SelectMoveLibType(CWnd* pParent)
{
    // The result of DoModal cannot tell the answers apart, because the Cancel button ends the
    // dialog with IDOK too; m_nChoice alone counts.
    CSelectMoveLibTypeDlg dlg(pParent);
    (void)dlg.DoModal();
    return dlg.m_nChoice;
}

CString BrowseForFolder(CWnd* pParent, const CString& strStart, const CString& strTitle)
{
    CDirDialog dlg;
    dlg.m_strSelDir = strStart;
    dlg.m_strTitle = strTitle;
    return dlg.DoBrowse(pParent) ? dlg.m_strPath : CString();
}

namespace libpath {

CString StripTrailingSeparator(const CString& strPath, LPCWSTR pszSeparator)
{
    // The empty test must come first, since the last index of an empty text would be -1. One
    // separator goes at most: a path ending in two keeps one.
    if (strPath.IsEmpty() || pszSeparator == nullptr || strPath[strPath.GetLength() - 1] != pszSeparator[0])
        return strPath;
    return strPath.Left(strPath.GetLength() - 1);
}

CString EnsureTrailingSeparator(const CString& strPath, LPCWSTR pszSeparator)
{
    if (strPath.IsEmpty() || pszSeparator == nullptr || strPath[strPath.GetLength() - 1] == pszSeparator[0])
        return strPath;
    return strPath + pszSeparator;
}

CString LastComponent(const CString& strPath)
{
    const CString strStripped = StripTrailingSeparator(strPath, library_relocation::SeparatorOf(strPath));
    for (int n = strStripped.GetLength() - 1; n >= 0; --n)
        if (library_relocation::IsSeparator(strStripped[n]))
            return strStripped.Mid(n + 1);
    return CString();
}

BOOL IsInsideLibrary(const CString& strFolder, const CString& strLibrary)
{
    const LPCWSTR pszSeparator = library_relocation::SeparatorOf(strLibrary);
    const CString strRoot = StripTrailingSeparator(strLibrary, pszSeparator);
    const CString strChosen = StripTrailingSeparator(strFolder, pszSeparator);
    // An empty root would be a prefix of every path, so it is turned away before the comparison,
    // as is a folder shorter than the library's path.
    if (strRoot.IsEmpty() || strChosen.GetLength() < strRoot.GetLength())
        return FALSE;
    if (strChosen.Left(strRoot.GetLength()).CompareNoCase(strRoot) != 0)
        return FALSE;
    // C:\lib\pictures2 begins with C:\lib\pictures but is not inside it.
    return strChosen.GetLength() == strRoot.GetLength() || library_relocation::IsSeparator(strChosen[strRoot.GetLength()]);
}

CString RelocatedPath(const CString& strFolder, const CString& strLibrary)
{
    // D:\new and C:\docs\lib give D:\new\lib: the library keeps its own folder name.
    return EnsureTrailingSeparator(strFolder, library_relocation::SeparatorOf(strFolder)) + LastComponent(strLibrary);
}

} // namespace libpath

void RelocateGraphicsLibrary(CGraphicsLibraryBrowserSite& browser)
{
    using namespace library_relocation;
    // The entry is looked up before any dialog opens, so the user is not asked for choices that
    // could not be carried out.
    const KRVSETQVHLIBPATH pfnSetLibraryPath = KrvDlgEngine().pfnSetQVHLibPath;
    if (pfnSetLibraryPath == nullptr)
        return;
    CWnd* pOwner = browser.GetOwnerWindow();
    const int nMode = SelectMoveLibType(pOwner);
    if (nMode != kRelocateCopy && nMode != kRelocateMove && nMode != kRelocateNew)
        return;
    const CString strLibrary = browser.GetLibraryPath();
    CString strTitle;
    strTitle.LoadString(kIdsPickerTitle);
    const CString strFolder = BrowseForFolder(pOwner, strLibrary, strTitle);
    // An empty folder means the picker gave none. A folder within the library is refused without a
    // message, because a folder cannot be copied or moved into itself.
    if (strFolder.IsEmpty() || libpath::IsInsideLibrary(strFolder, strLibrary))
        return;
    const CString strNewPath = libpath::RelocatedPath(strFolder, strLibrary);
    // A new library needs its full path created. Copy and move get the chosen folder instead, as
    // the shell puts the library folder into it under its own name, which ends at the same
    // strNewPath.
    const BOOL bDone = nMode == kRelocateNew ? CTreeCtrlLib::CreateFolderPath(strNewPath)
                                             : RunShellOperation(pOwner, nMode, libpath::StripTrailingSeparator(strLibrary, SeparatorOf(strLibrary)), strFolder);
    if (!bDone) {
        TellFailure(pOwner);
        return;
    }
    // Non-zero means that the engine took the path. The files are already in place by now, so the
    // engine is never pointed at a folder still to be made.
    if (pfnSetLibraryPath(strNewPath) != 0) {
        browser.ShowLibrary(strNewPath);
        return;
    }
    // The engine kept its old library: a moved library goes back where the engine looks for
    // it, and the user hears that nothing changed.
    if (nMode == kRelocateMove)
        (void)RunShellOperation(pOwner, kRelocateMove, strNewPath, HolderOf(strLibrary));
    TellFailure(pOwner);
}
