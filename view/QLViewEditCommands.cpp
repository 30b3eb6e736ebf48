// The creation family of the editing view's commands: which commands it answers, their
// dispatch, the registry road, the site's default dialogs and the small shared rules.

#include "view/QLViewEditCommands.h"

#include <algorithm>
#include <utility>

#include "Pg/shapes/DlgBiHuaManage.h"
#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgHanziScript.h"
#include "framework/ModuleObjectMap.h"
#include "graphics/GraphicServices.h"
#include "graphics/SmallObjectDialogs.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "view/GeometryCommandDispatch.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/RulerBar.h"
#include "view/SelectToolSites.h"

namespace qlview_edit_commands {

constexpr UINT IDS_NOT_IMPLEMENTED = 7990;
constexpr UINT IDS_ALL_FILES_FILTER = 7991;
constexpr UINT ID_MERGE = ID_MERGE_BOARDS;

// Commands of the family without a handler: always disabled.
constexpr UINT kDisabledCommands[] = {35723, 35725, 35250, 35453, 35455, 35466, 35471,
                                      35472, 35473, 35477, 35479, 35496};

const WCHAR* const kSolidFiles[] = {
    u"SolidQVH\\ball.qvh",    u"SolidQVH\\ballhat.qvh",  u"SolidQVH\\column.qvh",   u"SolidQVH\\cone.qvh",
    u"SolidQVH\\cplt.qvh",    u"SolidQVH\\cuboid.qvh",   u"SolidQVH\\lplt3.qvh",    u"SolidQVH\\lplt4.qvh",
    u"SolidQVH\\prism3.qvh",  u"SolidQVH\\prism4.qvh",   u"SolidQVH\\pyramid3.qvh", u"SolidQVH\\pyramid4.qvh",
    u"SolidQVH\\scuboid.qvh", u"SolidQVH\\semiball.qvh"};
static_assert(sizeof(kSolidFiles) / sizeof(kSolidFiles[0]) == ID_CREATE_SOLID_LAST - ID_CREATE_SOLID_FIRST + 1);

BOOL IsDisabledCommand(UINT nID)
{
    return std::find(std::begin(kDisabledCommands), std::end(kDisabledCommands), nID) != std::end(kDisabledCommands);
}

// Commands of the family's rows that the view's own message map answers.
BOOL IsViewOwnCommand(UINT nID)
{
    return nID == kRulerCmdParagraph || nID == kRulerCmdTabStops;
}

BOOL IsMotionFamilyCommand(UINT nID)
{
    switch (nID) {
    case ID_DRAWING_MODE:
    case ID_PLAY_STROKES:
    case ID_STROKE_ORDER_MANAGER:
    case ID_STROKE_ORDER_MANAGER2:
    case ID_CREATE_OBJECT_ANIMATION:
    case ID_ANIMATION_SETTINGS:
    case ID_SHOW_MOTION_CONSOLE:
    case ID_CLEAR_TRACES:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsElementFlagCommand(UINT nID)
{
    return nID == ID_HIDE_ELEMENTS || nID == ID_TRACE_ELEMENTS || nID == ID_SHOW_ALL_HIDDEN;
}

CEditCommandSite* g_pSite = nullptr;
VerticalArithmeticEditor g_pfnVerticalArithmeticEditor = nullptr;
Graph3DGeneralForm g_pfnGraph3DGeneralForm = nullptr;

} // namespace qlview_edit_commands

// ---- Shared rules

void ShowNotImplementedMessage()
{
    AfxMessageBox(qlview_edit_commands::IDS_NOT_IMPLEMENTED, MB_OK);
}

BOOL LookupCommandTypeId(int nCommandId, WORD* pwTypeId, BOOL bShowMessage)
{
    WORD wTypeId = 0;
    if (nCommandId < 0 || !LookupCommandTypeId(static_cast<DWORD>(nCommandId), &wTypeId)) {
        if (bShowMessage)
            ShowNotImplementedMessage();
        return FALSE;
    }
    if (pwTypeId != nullptr)
        *pwTypeId = wTypeId;
    return TRUE;
}

CString GetSolidFileName(UINT nCommand)
{
    if (nCommand < ID_CREATE_SOLID_FIRST || nCommand > ID_CREATE_SOLID_LAST)
        return CString();
    return CString(qlview_edit_commands::kSolidFiles[nCommand - ID_CREATE_SOLID_FIRST]);
}

UINT GetStrokeTimerInterval(int nSpeed)
{
    // A speed byte of 0 would divide by zero: the slowest speed plays instead.
    const int nSafeSpeed = std::max(nSpeed, 1);
    return static_cast<UINT>((nSafeSpeed / 2 + 1000) / nSafeSpeed);
}

// ---- The site

int CEditCommandSite::ResetStrokeItem(CDrawableObj* pElement)
{
    CPgHanziScript* pScript = PgHanziScriptOf(pElement);
    if (pScript == nullptr)
        return 1;
    pScript->Stroke().StartAnimation();
    return pScript->Stroke().GetFrequency();
}

void CEditCommandSite::FinishStrokeItem(CDrawableObj* pElement)
{
    if (CPgHanziScript* pScript = PgHanziScriptOf(pElement))
        pScript->Stroke().StopAnimation();
}

TIMERPROC CEditCommandSite::GetStrokeTimerProc()
{
    return &CPgHanziScript::AnimationTimerProc;
}

void CEditCommandSite::RunStrokeOrderManager(CQLView* /*pView*/)
{
    ::RunStrokeOrderManager();
}

CString CEditCommandSite::AskPictureFile(CQLView* /*pView*/)
{
    return BrowsePictureFile(CString());
}

BOOL CEditCommandSite::AskAnyFile(CQLView* /*pView*/, BOOL bOpen, CString* pstrPath)
{
    CString strFilter;
    strFilter.LoadString(qlview_edit_commands::IDS_ALL_FILES_FILTER);
    // A save over an existing file asks first.
    const DWORD dwFlags = bOpen ? OFN_HIDEREADONLY : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CFileDialog dlg(bOpen, nullptr, nullptr, dwFlags, strFilter, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    *pstrPath = dlg.GetPathName();
    return !pstrPath->IsEmpty();
}

BOOL CEditCommandSite::AskPolygonSides(CQLView* /*pView*/, int* pnSides)
{
    CPropertySheet sheet(u"正多边形", AfxGetMainWnd());
    CDlgNumOfRightPoly page;
    sheet.AddPage(&page);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    *pnSides = page.m_nSides;
    return TRUE;
}

BOOL CEditCommandSite::HasCoordinateSystem(CDrawableObj* pBoard)
{
    const auto* pPgBoard = dynamic_cast<const CPgCollect*>(pBoard);
    return pPgBoard != nullptr && pPgBoard->IsShown();
}

BOOL CEditCommandSite::CanDriveMotion(CDrawableObj* pElement)
{
    const auto* pHandle = dynamic_cast<const CPgBase*>(pElement);
    return pHandle != nullptr && pHandle->CanDriveMotion() ? TRUE : FALSE;
}

void CEditCommandSite::CreateSelectionAnimation(CQLView* /*pView*/)
{
    GetMotionList().StartSelected();
}

BOOL CEditCommandSite::EditAnimationSettings(CDrawableObj* pBoard, CDrawableObj* /*pElement*/)
{
    auto* pPgBoard = dynamic_cast<CPgCollect*>(pBoard);
    return pPgBoard != nullptr && pPgBoard->EditAnimationSettings() != 0 ? TRUE : FALSE;
}

BOOL CEditCommandSite::WriteStructureTemplate(CDrawableObj* pStructure, CFile* pFile)
{
    return GetSelectStructureSite()->WriteTemplate(pStructure, pFile);
}

BOOL CEditCommandSite::EditVerticalArithmetic(CQLView* pView, BYTE* pRecord)
{
    if (qlview_edit_commands::g_pfnVerticalArithmeticEditor == nullptr) {
        ShowNotImplementedMessage();
        return FALSE;
    }
    return qlview_edit_commands::g_pfnVerticalArithmeticEditor(pView, pRecord);
}

VerticalArithmeticEditor SetVerticalArithmeticEditor(VerticalArithmeticEditor pfnEditor)
{
    return std::exchange(qlview_edit_commands::g_pfnVerticalArithmeticEditor, pfnEditor);
}

void CEditCommandSite::RunGeneralForm(CDrawableObj* pGraph)
{
    if (qlview_edit_commands::g_pfnGraph3DGeneralForm == nullptr) {
        ShowNotImplementedMessage();
        return;
    }
    qlview_edit_commands::g_pfnGraph3DGeneralForm(pGraph);
}

Graph3DGeneralForm SetGraph3DGeneralForm(Graph3DGeneralForm pfnRunner)
{
    return std::exchange(qlview_edit_commands::g_pfnGraph3DGeneralForm, pfnRunner);
}

CEditCommandSite* GetEditCommandSite()
{
    static CEditCommandSite s_default;
    return qlview_edit_commands::g_pSite != nullptr ? qlview_edit_commands::g_pSite : &s_default;
}

int CEditCommandSite::GetLabelScriptMode(CDrawableObj* pStructure)
{
    return GetChemLabelSite()->GetLabelScript(pStructure);
}

void CEditCommandSite::SetLabelScriptMode(CDrawableObj* pStructure, int nMode)
{
    GetChemLabelSite()->SetLabelScript(pStructure, nMode);
}

void SetEditCommandSite(CEditCommandSite* pSite)
{
    qlview_edit_commands::g_pSite = pSite;
}

CViewEditCommands* GetViewEditCommands()
{
    static CViewEditCommands s_commands;
    return &s_commands;
}

// ---- The family

BOOL CViewEditCommands::HasCommand(UINT nID)
{
    return !qlview_edit_commands::IsViewOwnCommand(nID) && !qlview_edit_commands::IsDisabledCommand(nID);
}

BOOL CViewEditCommands::OnCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_edit_commands;
    if (pView == nullptr || !HasCommand(nID))
        return FALSE;
    if (CGeometryCommandDispatch::RunCommand(pView, nID))
        return TRUE;
    if (IsElementFlagCommand(nID))
        ToggleElementFlags(pView, nID);
    else if (nID == ID_MERGE)
        MergeSelection(pView);
    else if (IsMotionFamilyCommand(nID))
        RunMotionCommand(pView, nID);
    else if (RunBoardCommand(pView, nID))
        return TRUE;
    else if (!RunInsertCommand(pView, nID) && !RunChemistryCommand(pView, nID))
        ArmRegisteredType(pView, nID);
    return TRUE;
}

BOOL CViewEditCommands::OnUpdate(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_edit_commands;
    if (pView == nullptr || pCmdUI == nullptr || IsViewOwnCommand(pCmdUI->m_nID))
        return FALSE;
    const UINT nID = pCmdUI->m_nID;
    if (CGeometryCommandDispatch::RunUpdate(pView, pCmdUI))
        return TRUE;
    if (IsDisabledCommand(nID)) {
        pCmdUI->Enable(FALSE);
        return TRUE;
    }
    if (nID == ID_HIDE_ELEMENTS || nID == ID_TRACE_ELEMENTS) {
        UpdateElementFlags(pView, pCmdUI);
        return TRUE;
    }
    if (nID == ID_MERGE) {
        pCmdUI->Enable(CanMergeSelection(pView));
        return TRUE;
    }
    if (IsMotionFamilyCommand(nID))
        return UpdateMotionCommand(pView, pCmdUI);
    if (UpdateBoardCommand(pView, pCmdUI))
        return TRUE;
    if (UpdateInsertCommand(pView, pCmdUI) || UpdateChemistryCommand(pView, pCmdUI))
        return TRUE;
    // A registered insert command is checked while it is the one armed.
    WORD wTypeId = 0;
    if (!LookupCommandTypeId(static_cast<int>(nID), &wTypeId, /*bShowMessage=*/FALSE))
        return FALSE;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pView->IsCreating(wTypeId) && pView->GetCreateTool()->GetArmingCommand() == static_cast<int>(nID)
                         ? 1
                         : 0);
    return TRUE;
}

void CViewEditCommands::ArmRegisteredType(CQLView* pView, UINT nID)
{
    WORD wTypeId = 0;
    if (!LookupCommandTypeId(static_cast<int>(nID), &wTypeId, /*bShowMessage=*/TRUE))
        return;
    pView->SelectCreationCommand(wTypeId, static_cast<int>(nID), /*bToggle=*/TRUE);
    // A geometry element is drawn on a board of its own, which then joins the board drawn
    // before it.
    CObjCreateTool* pTool = pView->GetCreateTool();
    if (pTool->GetArmedType() == wTypeId && pTool->IsGeometryElementType(wTypeId)) {
        ObjCreateParams& record = pTool->GetGeometryRecord();
        record.nKind = kPgCreateElement;
        record.nClass = wTypeId;
    }
}
