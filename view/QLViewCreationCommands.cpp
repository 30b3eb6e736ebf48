// The insert commands of the editing view that arm the creation tool for plain objects,
// boards, geometry pictures, 3-D graphs and vertical arithmetic, and insert the 3-D solids.

#include "view/QLViewEditCommands.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/DrawableObj.h"
#include "framework/ModuleObjectMap.h"
#include "framework/UndoElementContainer.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/ui/CmdTarget.h"
#include "view/ArmedPrompt.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/QLViewGraphicLibrary.h"
#include "view/SelectTool.h"

namespace qlview_creation_commands {

// Whether the object kind a command arms is built; when it is not, the system's message.
BOOL RequireBuiltType(WORD wTypeId)
{
    if (GetClassForTypeId(wTypeId) != nullptr)
        return TRUE;
    ShowNotImplementedMessage();
    return FALSE;
}

void CopyPath(WCHAR* pszTarget, const CString& strPath)
{
    const size_t nLength = std::min<size_t>(static_cast<size_t>(strPath.GetLength()), MAX_PATH - 1);
    std::char_traits<WCHAR>::copy(pszTarget, strPath.GetString(), nLength);
    pszTarget[nLength] = 0;
}

BOOL FileExists(const CString& strPath)
{
    return std::ifstream(lumora::NativePath(strPath), std::ios::binary) ? TRUE : FALSE;
}

CDrawableObj* OnlySelected(CQLView* pView, WORD wTypeId)
{
    CSelectTool* pSelect = pView->GetSelectTool();
    if (pSelect->GetSelectedCount() != 1 || pSelect->GetPrimary()->GetTypeId() != wTypeId)
        return nullptr;
    return pSelect->GetPrimary();
}

// Asks until a picture that exists is chosen or the browser is cancelled.
void CreatePicture(CQLView* pView)
{
    if (!RequireBuiltType(kTypeIdPgPicture))
        return;
    pView->SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    CString strPath;
    for (;;) {
        strPath = GetEditCommandSite()->AskPictureFile(pView);
        if (strPath.IsEmpty())
            return;
        if (FileExists(strPath))
            break;
        AfxMessageBox(IDS_LIBRARY_FILE_MISSING);
    }
    pView->SelectCreationCommand(kTypeIdPgPicture, static_cast<int>(ID_CREATE_PICTURE), /*bToggle=*/TRUE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    pTool->SetTarget(nullptr);
    ObjCreateParams& record = pTool->GetGeometryRecord();
    record.nKind = kPgCreateElement;
    record.nClass = kTypeIdPgPicture;
    CopyPath(record.szItemPath, strPath);
}

void InsertSolid(CQLView* pView, UINT nID)
{
    const CString strFile = GetSolidFileName(nID);
    if (strFile.IsEmpty())
        return;
    CString strPath = lumora::ProgramFolder();
    strPath += u"\\";
    strPath += strFile;
    ImportFileByPath(pView, strPath);
}

// The new 3-D graph records its creation as one step of its own: an undo group opened here
// would stay open when the drag is abandoned.
void CreateGraph3D(CQLView* pView)
{
    if (!RequireBuiltType(kTypeIdGraph3DObject))
        return;
    pView->SelectCreationCommand(kTypeIdGraph3DObject, static_cast<int>(ID_CREATE_GRAPH3D), /*bToggle=*/TRUE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    pTool->SetTarget(nullptr);
    pTool->GetGeometryRecord().nKind = kPgCreatePlainObject;
    pTool->GetGeometryRecord().nClass = kTypeIdGraph3DObject;
}

void RunGeneralForm(CQLView* pView)
{
    CDrawableObj* pGraph = OnlySelected(pView, kTypeIdGraph3DObject);
    if (pGraph == nullptr)
        return;
    GetEditCommandSite()->RunGeneralForm(pGraph);
    pView->Invalidate(/*bErase=*/FALSE);
}

void CreateVerticalArithmetic(CQLView* pView)
{
    std::vector<BYTE> arrRecord(kVerticalArithmeticRecordSize, 0);
    if (!GetEditCommandSite()->EditVerticalArithmetic(pView, arrRecord.data()))
        return;
    pView->SelectCreationCommand(kTypeIdVerticalArithmetic, static_cast<int>(ID_CREATE_VERTICAL_ARITHMETIC),
                                 /*bToggle=*/TRUE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    pTool->SetTarget(nullptr);
    pTool->GetGeometryRecord().nKind = kPgCreatePlainObject;
    pTool->GetGeometryRecord().nClass = kTypeIdVerticalArithmetic;
    std::memcpy(pTool->GetParamBlock(), arrRecord.data(), arrRecord.size());
    ShowArmedPrompt(ID_CREATE_VERTICAL_ARITHMETIC);
}

} // namespace qlview_creation_commands

BOOL CViewEditCommands::RunInsertCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_creation_commands;
    // 35279 and 35294 lie in the solids' range but have no file.
    constexpr UINT kSolidRangeFirst = ID_CREATE_SOLID_FIRST - 1;
    constexpr UINT kSolidRangeLast = ID_CREATE_SOLID_LAST + 1;
    if (nID >= kSolidRangeFirst && nID <= kSolidRangeLast) {
        InsertSolid(pView, nID);
        return TRUE;
    }
    switch (nID) {
    case ID_CREATE_RECT_OBJECT:
        // The rectangle object is armed by a command of its own, which no menu item gives.
        pView->SelectCreationCommand(kTypeIdRectObject, -2, /*bToggle=*/TRUE);
        return TRUE;
    case ID_CREATE_COORDINATE_BOARD:
        pView->SelectCreationCommand(kTypeIdGeometryBoard, static_cast<int>(nID), /*bToggle=*/TRUE);
        pView->GetCreateTool()->SetTarget(nullptr);
        return TRUE;
    case ID_CREATE_PICTURE:
        CreatePicture(pView);
        return TRUE;
    case ID_CREATE_GRAPH3D:
        CreateGraph3D(pView);
        return TRUE;
    case ID_GRAPH3D_GENERAL_FORM:
        RunGeneralForm(pView);
        return TRUE;
    case ID_CREATE_VERTICAL_ARITHMETIC:
        CreateVerticalArithmetic(pView);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CViewEditCommands::UpdateInsertCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_creation_commands;
    WORD wTypeId = 0;
    switch (pCmdUI->m_nID) {
    case ID_CREATE_RECT_OBJECT:
        wTypeId = kTypeIdRectObject;
        break;
    case ID_CREATE_COORDINATE_BOARD:
        wTypeId = kTypeIdGeometryBoard;
        break;
    case ID_CREATE_PICTURE:
        wTypeId = kTypeIdPgPicture;
        break;
    case ID_CREATE_GRAPH3D:
        wTypeId = kTypeIdGraph3DObject;
        break;
    case ID_CREATE_VERTICAL_ARITHMETIC:
        wTypeId = kTypeIdVerticalArithmetic;
        break;
    case ID_GRAPH3D_GENERAL_FORM:
        pCmdUI->Enable(OnlySelected(pView, kTypeIdGraph3DObject) != nullptr);
        return TRUE;
    default:
        return FALSE;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pView->IsCreating(wTypeId) ? 1 : 0);
    return TRUE;
}
