// The graphic library commands of the editing view: add, import and manage.

#include "view/QLViewGraphicLibrary.h"

#include <cstring>
#include <fstream>
#include <string>

#include "graphics/DlgLibrary.h"
#include "graphics/GraphicLibraryFolder.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "view/ObjCreateTool.h"
#include "view/ObjCreateToolLibrary.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_graphic_library {

// Turns the graphic library command IDs into actions on the editing view and prepares the view's
// creation tool for a chosen picture or item file. A registrar object hands the command handler to
// the view during static initialization; from then on the handler runs the commands and sets their
// menu state. Import goes from the file dialog through the extension tests to one of two arming
// functions, which leave the path in the creation record and place nothing themselves. Add asks
// for a path here and leaves the writing to AddObjectToGraphicLibrary. The dialogs sit behind a
// replaceable pointer, so the commands can run with others.
constexpr UINT IDS_LIBRARY_FILTER = 405;
constexpr UINT IDS_OPEN_TITLE = 1818;
constexpr UINT IDS_SAVE_TITLE = 33955;

// Entries must be lower case and without the dot, because they are compared with what ExtensionOf
// returns.
const WCHAR* const kPictureExtensions[] = {u"bmp", u"jpg", u"jpeg", u"gif", u"png", u"ico",
                                           u"tiff", u"tif", u"tga", u"pcx", u"emf"};
const WCHAR* const kItemExtensions[] = {u"qvh", u"lqh", u"kvh"};

// Takes the text after the last dot in lower case: "a.b.GIF" gives "gif". A name without a dot
// comes back whole, so a bare "PNG" gives "png". Null gives an empty string, which matches no
// table entry.
CString ExtensionOf(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return CString();
    const CString strPath(pszPath);
    const int nDot = strPath.ReverseFind(u'.');
    CString strExtension = nDot < 0 ? strPath : strPath.Mid(nDot + 1);
    strExtension.MakeLower();
    return strExtension;
}

// The array is taken by reference so that N is deduced, and tables of different lengths share the
// test without a separate count.
template <size_t N>
BOOL IsOneOf(LPCWSTR pszPath, const WCHAR* const (&arrExtensions)[N])
{
    const CString strExtension = ExtensionOf(pszPath);
    for (const WCHAR* pszExtension : arrExtensions) {
        if (strExtension == pszExtension)
            return TRUE;
    }
    return FALSE;
}

// The file is read and checked before the tool is touched, so a rejected file leaves the current
// tool in place. The parsed parts serve only these checks; what stays behind is the path.
BOOL ArmLibraryItem(CQLView* pView, LPCWSTR pszPath)
{
    std::vector<BYTE> arrFile;
    LIBRARYITEMPARTS parts;
    if (!ReadLibraryItemBytes(pszPath, &arrFile) || !ParseLibraryItem(arrFile.data(), arrFile.size(), &parts)) {
        AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
        return FALSE;
    }
    // Zero means the version is accepted; another value is itself the ID of the message to show.
    if (const UINT nMessage = CheckLibraryItemVersion(parts)) {
        AfxMessageBox(nMessage);
        return FALSE;
    }
    CObjCreateTool* pTool = pView->GetCreateTool();
    pView->SetCurrentTool(pTool, 0);
    // Mode and path are set after the reset, so it cannot undo them.
    pTool->Reset();
    pTool->SetMode(kCreateModeLibraryItem);
    WCHAR* pszItem = pTool->GetGeometryRecord().szItemPath;
    // The path is cut to MAX_PATH - 1 characters to leave room for the terminator: with a MAX_PATH
    // of 260, at most 259 are copied and the zero goes to index 259 at the latest.
    const size_t nLength = std::min<size_t>(std::char_traits<WCHAR>::length(pszPath), MAX_PATH - 1);
    std::char_traits<WCHAR>::copy(pszItem, pszPath, nLength);
    pszItem[nLength] = 0;
    return TRUE;
}

// The picture is placed by the geometry board's picture element, which takes its file from
// the creation record's item path where the user clicks.
void ArmPicture(CQLView* pView, LPCWSTR pszPath)
{
    // The tool is armed first and the record filled afterwards, so arming cannot overwrite the
    // kind, class and path set here.
    pView->ArmTool(kTypeIdPgPicture, static_cast<int>(ID_CREATE_PICTURE), /*bToggle=*/FALSE);
    ObjCreateParams& record = pView->GetCreateTool()->GetGeometryRecord();
    record.nKind = kPgCreateElement;
    record.nClass = kTypeIdPgPicture;
    const size_t nLength = std::min<size_t>(std::char_traits<WCHAR>::length(pszPath), MAX_PATH - 1);
    std::char_traits<WCHAR>::copy(record.szItemPath, pszPath, nLength);
    record.szItemPath[nLength] = 0;
}

// Null stands for no view, no selection and several selected objects alike. CanAddToGraphicLibrary
// accepts that null and answers FALSE, so callers need no test of their own.
CDrawableObj* SingleSelection(CQLView* pView)
{
    CSelectTool* pSelect = pView != nullptr ? pView->GetSelectTool() : nullptr;
    return pSelect != nullptr && pSelect->GetSelectedCount() == 1 ? pSelect->GetPrimary() : nullptr;
}

void RunAdd(CQLView* pView)
{
    CDrawableObj* pObject = SingleSelection(pView);
    // The same test that enables the menu entry is repeated, so the command does nothing if it
    // arrives with an unsuitable selection.
    if (!CanAddToGraphicLibrary(pObject))
        return;
    CString strPath;
    if (!GetGraphicLibraryDialogs()->AskItemPath(pView, /*bOpen=*/FALSE, &strPath))
        return;
    (void)AddObjectToGraphicLibrary(pView, pObject, strPath);
}

void RunImport(CQLView* pView)
{
    CString strPath;
    if (!GetGraphicLibraryDialogs()->AskItemPath(pView, /*bOpen=*/TRUE, &strPath))
        return;
    // The default open dialog already demands an existing file, so the existence check is left
    // out.
    ImportLibraryFile(pView, strPath, /*bCancelFirst=*/FALSE, /*bCheckExists=*/FALSE);
}

class CGraphicLibraryCommands : public CViewCommandFamilyHandler {
public:
    // The range test relies on manage being the lowest ID and add the highest, 34034 to 34036,
    // with import between them.
    BOOL HasCommand(UINT nID) override { return nID >= ID_LIBRARY_MANAGE && nID <= ID_LIBRARY_ADD ? TRUE : FALSE; }
    BOOL OnCommand(CQLView* pView, UINT nID) override
    {
        if (pView == nullptr || !HasCommand(nID))
            return FALSE;
        if (nID == ID_LIBRARY_ADD)
            RunAdd(pView);
        else if (nID == ID_LIBRARY_IMPORT)
            RunImport(pView);
        else
            GetGraphicLibraryDialogs()->RunManager(pView);
        // The command counts as handled even when the user cancelled the dialog or nothing
        // suitable was selected.
        return TRUE;
    }
    BOOL OnUpdate(CQLView* pView, CCmdUI* pCmdUI) override
    {
        if (pCmdUI == nullptr || !HasCommand(pCmdUI->m_nID))
            return FALSE;
        if (pCmdUI->m_nID == ID_LIBRARY_ADD) {
            pCmdUI->Enable(CanAddToGraphicLibrary(SingleSelection(pView)));
        } else if (pCmdUI->m_nID == ID_LIBRARY_IMPORT) {
            // The mode alone is not enough for the check mark: the creation tool must also be the
            // view's current tool.
            const BOOL bPlacing = pView != nullptr && pView->GetCurrentTool() == pView->GetCreateTool() &&
                                  pView->GetCreateTool()->GetMode() == kCreateModeLibraryItem;
            pCmdUI->SetCheck(bPlacing ? 1 : 0);
        } else {
            pCmdUI->Enable(TRUE);
        }
        return TRUE;
    }
};

// Objects in one source file are initialized in order of definition, so this one must stay above
// g_registrar, whose constructor passes on its address.
CGraphicLibraryCommands g_commands;
CGraphicLibraryDialogs g_defaultDialogs;
// Not owned: nothing here deletes it, so whoever sets it must keep the object alive until it is
// replaced or set back to null.
CGraphicLibraryDialogs* g_pDialogs = nullptr;

// The family answers from the start of the program.
const struct CCommandsRegistrar {
    CCommandsRegistrar() { SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, &g_commands); }
} g_registrar;

} // namespace qlview_graphic_library

BOOL IsLibraryPictureFile(LPCWSTR pszPath)
{
    return qlview_graphic_library::IsOneOf(pszPath, qlview_graphic_library::kPictureExtensions);
}

BOOL IsLibraryItemFile(LPCWSTR pszPath)
{
    return qlview_graphic_library::IsOneOf(pszPath, qlview_graphic_library::kItemExtensions);
}

void ImportLibraryFile(CQLView* pView, LPCWSTR pszPath, BOOL bCancelFirst, BOOL bCheckExists)
{
    using namespace qlview_graphic_library;
    if (pView == nullptr || pszPath == nullptr)
        return;
    // Cancelling comes before the checks, so a file that is then refused still ends the earlier
    // placement.
    if (bCancelFirst)
        pView->ArmTool(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    // Existence is tested by opening the file for reading, so one that exists but cannot be opened
    // gets the same message.
    if (bCheckExists && !std::ifstream(lumora::NativePath(pszPath), std::ios::binary)) {
        AfxMessageBox(IDS_LIBRARY_FILE_MISSING);
        return;
    }
    if (IsLibraryPictureFile(pszPath)) {
        ArmPicture(pView, pszPath);
        return;
    }
    if (IsLibraryItemFile(pszPath)) {
        (void)ArmLibraryItem(pView, pszPath);
        return;
    }
    AfxMessageBox(IDS_NOT_A_LIBRARY_ITEM);
}

CViewCommandFamilyHandler* GetGraphicLibraryCommands()
{
    return &qlview_graphic_library::g_commands;
}

BOOL CGraphicLibraryDialogs::AskItemPath(CQLView* pView, BOOL bOpen, CString* pstrPath)
{
    using namespace qlview_graphic_library;
    // The filter is a list of label and pattern pairs split by bars, with two bars at the end.
    const CString strFilter = bOpen ? CString(u"*.kvh;*.qvh;*.lqh|*.kvh;*.qvh;*.lqh||")
                                    : LoadText(IDS_LIBRARY_FILTER) + u"(*.lqh)|*.lqh||";
    const CString strTitle = LoadText(bOpen ? IDS_OPEN_TITLE : IDS_SAVE_TITLE);
    const CString strFolder = GetGraphicLibraryFolder(AfxGetApp());
    // When saving, "lqh" is the default extension, which the dialog adds to a name typed without
    // one.
    CFileDialog dlg(bOpen, bOpen ? nullptr : u"lqh", nullptr,
                    bOpen ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter,
                    pView);
    // The dialog structure keeps bare pointers, so strTitle and strFolder must stay alive as named
    // locals until DoModal returns.
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pstrPath = dlg.GetPathName();
    // An empty path counts as cancelled. After a real cancel the caller's string is left
    // untouched.
    return !pstrPath->IsEmpty();
}

void CGraphicLibraryDialogs::RunManager(CQLView* /*pView*/)
{
    CString strTitle = LoadText(ID_LIBRARY_MANAGE);
    // The command's text may hold several parts split by a line break, and the first one becomes
    // the title: "Manage\nLibrary" gives "Manage".
    const int nBreak = strTitle.Find(u'\n');
    if (nBreak >= 0)
        strTitle = strTitle.Left(nBreak);
    WCHAR szPath[MAX_PATH] = {};
    (void)OpenGraphicLibraryDialog(szPath, strTitle, kLibraryDialogManage);
}

CGraphicLibraryDialogs* GetGraphicLibraryDialogs()
{
    using namespace qlview_graphic_library;
    return g_pDialogs != nullptr ? g_pDialogs : &g_defaultDialogs;
}

void SetGraphicLibraryDialogs(CGraphicLibraryDialogs* pDialogs)
{
    qlview_graphic_library::g_pDialogs = pDialogs;
}
