// The chemistry commands of the editing view: bond, ring and polygon tools, labels and
// templates arm the creation tool for a chemical structure with the element it draws; the
// template files and the label scripts act on the one selected structure.

#include "view/QLViewEditCommands.h"

#include <cstdlib>
#include <string>

#include "framework/DrawableObj.h"
#include "framework/UndoElementContainer.h"
#include "platform/base/Exception.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/ui/CmdTarget.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_chemistry_commands {

// Routes chemistry commands to three kinds of work: arming the creation tool, loading or saving a
// template file, and switching a label's script. Arming goes through ArmStructure, which selects
// the structure class and then writes kind, style and value into the tool's geometry record, where
// the next drawing finds them. The update handler reads that same record and the arming command
// back to decide which button is checked. Script and save commands leave the tool alone and work
// on the current selection.
constexpr LONG kNoValue = -1;
// A label's area is redrawn this far around it when its script changes.
constexpr int kLabelRepaintMargin = 500;
constexpr LONG kTemplateStyle = 2;
constexpr int kScriptNormal = 1;

// Style and size of each tool; kNoValue leaves the record's field as arming set it.
struct ChemistryTool {
    UINT nCommand;
    LONG nStyle;
    LONG nSize;
};
// For example, 35036 writes style 1 and size 5, 35000 writes style 0 and leaves the size, and
// 35025 changes neither. An id inside the tool range but missing here gets the not-implemented
// message.
constexpr ChemistryTool kTools[] = {
    {35000, 0, kNoValue},  {35001, 1, kNoValue},        {35002, 2, kNoValue}, {35003, 4, kNoValue},
    {35004, 7, kNoValue},  {35005, 9, kNoValue},        {35006, 13, kNoValue}, {35025, kNoValue, kNoValue},
    {35030, 0, 3},         {35031, 0, 4},               {35032, 0, 5},         {35033, 0, 6},
    {35034, 0, 7},         {35035, 0, 8},               {35036, 1, 5},         {35037, 1, 6},
    {35038, 3, 6},         {ID_CHEM_POLYGON, 0, kNoValue},
};

const ChemistryTool* FindTool(UINT nID)
{
    for (const ChemistryTool& tool : kTools) {
        if (tool.nCommand == nID)
            return &tool;
    }
    return nullptr;
}

BOOL IsToolCommand(UINT nID)
{
    return nID >= ID_CHEM_TOOL_FIRST && nID <= ID_CHEM_TOOL_LAST;
}

BOOL IsLabelCommand(UINT nID)
{
    return nID >= ID_CHEM_LABEL_FIRST && nID <= ID_CHEM_LABEL_LAST;
}

BOOL IsScriptCommand(UINT nID)
{
    return nID >= ID_CHEM_SUBSCRIPT && nID <= ID_CHEM_DIGIT_SUBSCRIPT;
}

// Any script command other than subscript and superscript maps to mode 4, so a new id in the range
// needs its own case.
int ScriptModeOf(UINT nID)
{
    switch (nID) {
    case ID_CHEM_SUBSCRIPT:
        return 3;
    case ID_CHEM_SUPERSCRIPT:
        return 2;
    default:
        return 4;
    }
}

// Arms the structure with the element kind; FALSE when the same command disarmed the tool.
BOOL ArmStructure(CQLView* pView, UINT nID, LONG nKind, LONG nStyle, LONG nValue)
{
    pView->SelectCreationCommand(kTypeIdChemStructure, static_cast<int>(nID), /*bToggle=*/TRUE);
    if (!pView->IsCreating(kTypeIdChemStructure))
        return FALSE;
    // The record is filled only after the tool is armed, because fields passed as kNoValue must
    // keep what arming put there.
    ObjCreateParams& record = pView->GetCreateTool()->GetGeometryRecord();
    record.nKind = nKind;
    if (nStyle != kNoValue)
        record.nClass = nStyle;
    if (nValue != kNoValue)
        record.anOptions[0] = nValue;
    return TRUE;
}

void RunTool(CQLView* pView, UINT nID)
{
    WORD wElementType = 0;
    // The lookup comes before arming, so an unregistered command reports itself and leaves the
    // current tool as it was.
    if (!LookupCommandTypeId(static_cast<int>(nID), &wElementType, /*bShowMessage=*/TRUE))
        return;
    const ChemistryTool* pTool = FindTool(nID);
    if (pTool == nullptr) {
        ShowNotImplementedMessage();
        return;
    }
    // Every tool but the polygon is complete once armed. When a second click on the polygon
    // disarmed the tool, the question about sides is skipped too.
    if (!ArmStructure(pView, nID, wElementType, pTool->nStyle, pTool->nSize) || nID != ID_CHEM_POLYGON)
        return;
    int nSides = 0;
    if (!GetEditCommandSite()->AskPolygonSides(pView, &nSides)) {
        // The tool is already armed at this point, so cancelling has to disarm it; otherwise a
        // polygon without a chosen side count could be drawn.
        pView->SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
        return;
    }
    pView->GetCreateTool()->GetGeometryRecord().anOptions[0] = nSides;
}

void RunLabel(CQLView* pView, UINT nID)
{
    WORD wElementType = 0;
    if (!LookupCommandTypeId(static_cast<int>(nID), &wElementType, /*bShowMessage=*/TRUE))
        return;
    // The preset goes to the structure as the drawing style and stays in the record's options.
    const auto nPreset = static_cast<LONG>(nID - ID_CHEM_LABEL_FIRST);
    // The third label command, for instance, gives preset 2, written to both nClass and
    // anOptions[0]. Presets start at 0, so none is mistaken for kNoValue.
    ArmStructure(pView, nID, kTypeIdChemLabel, nPreset, nPreset);
}

void OpenTemplate(CQLView* pView)
{
    CString strPath;
    // The file is asked for before arming, so Cancel keeps the tool that was active.
    if (!GetEditCommandSite()->AskAnyFile(pView, /*bOpen=*/TRUE, &strPath))
        return;
    if (!ArmStructure(pView, ID_CHEM_TEMPLATE_OPEN, kTypeIdChemRing, kTemplateStyle, kChemTemplateFromFile))
        return;
    WCHAR* pszPath = pView->GetCreateTool()->GetGeometryRecord().szItemPath;
    const size_t nLength = std::min<size_t>(static_cast<size_t>(strPath.GetLength()), MAX_PATH - 1);
    std::char_traits<WCHAR>::copy(pszPath, strPath.GetString(), nLength);
    // The copy moves characters only, so the terminator is added here; the limit of MAX_PATH - 1
    // characters leaves room for it.
    pszPath[nLength] = 0;
}

// The template is written whole in memory first and then moved over the chosen file, so that
// a failed write leaves the file that was there.
void SaveTemplate(CQLView* pView)
{
    CSelectTool* pSelect = pView->GetSelectTool();
    // The count is tested first, so the primary object is dereferenced only when one object is
    // selected.
    if (pSelect->GetSelectedCount() != 1 || pSelect->GetPrimary()->GetClassTypeId() != kTypeIdChemStructure)
        return;
    CDrawableObj* pStructure = pSelect->GetPrimary();
    CString strPath;
    if (!GetEditCommandSite()->AskAnyFile(pView, /*bOpen=*/FALSE, &strPath))
        return;
    CMemFile image;
    if (!GetEditCommandSite()->WriteStructureTemplate(pStructure, &image))
        return;
    const auto nBytes = static_cast<size_t>(image.GetLength());
    // Detach hands the buffer over to this function, which must free it. The length is read
    // beforehand because the memory file no longer holds the data afterwards.
    BYTE* pData = image.Detach();
    int nError = 0;
    const bool bWritten = lumora::WriteFileAtomically(lumora::NativePath(strPath), pData, nBytes, &nError);
    free(pData);
    if (!bWritten) {
        CFileException error(CFileException::ErrnoToException(nError), -1, strPath);
        error.ReportError();
    }
}

void SetLabelScript(CQLView* pView, UINT nID)
{
    CDrawableObj* pStructure = pView->GetSelectTool()->GetActiveChemStructure();
    if (pStructure == nullptr)
        return;
    const int nMode = ScriptModeOf(nID);
    CEditCommandSite* pSite = GetEditCommandSite();
    // Choosing the active mode again returns the label to normal: with mode 3 set, the subscript
    // command writes 1, while from mode 2 it writes 3.
    pSite->SetLabelScriptMode(pStructure, pSite->GetLabelScriptMode(pStructure) == nMode ? kScriptNormal : nMode);
    if (pView->m_hWnd == nullptr)
        return;
    RECT rc = {0, 0, 0, 0};
    pStructure->GetBounds(&rc);
    ::InflateRect(&rc, kLabelRepaintMargin, kLabelRepaintMargin);
    // The margin was added in logical units, so it scales with the zoom. The rectangle then goes
    // from logical to device and from there to client coordinates, the order InvalidateRect needs.
    pView->LogicalToDeviceRects(&rc, 1);
    pView->PageToClientRects(&rc, 1);
    pView->InvalidateRect(&rc, /*bErase=*/FALSE);
}

} // namespace qlview_chemistry_commands

BOOL CViewEditCommands::RunChemistryCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_chemistry_commands;
    // Selects no creation class but still passes its own command id, and repeating it does not
    // toggle.
    if (nID == ID_CHEM_MARK)
        pView->SelectCreationCommand(kCreateTypeNone, static_cast<int>(nID), /*bToggle=*/FALSE);
    else if (IsToolCommand(nID))
        RunTool(pView, nID);
    else if (IsLabelCommand(nID))
        RunLabel(pView, nID);
    else if (nID >= ID_CHEM_TEMPLATE_FIRST && nID <= ID_CHEM_TEMPLATE_LAST)
        ArmStructure(pView, nID, kTypeIdChemRing, kTemplateStyle, static_cast<LONG>(nID - ID_CHEM_TEMPLATE_FIRST));
    else if (nID == ID_CHEM_TEMPLATE_OPEN)
        OpenTemplate(pView);
    else if (nID == ID_CHEM_TEMPLATE_SAVE)
        SaveTemplate(pView);
    else if (IsScriptCommand(nID))
        SetLabelScript(pView, nID);
    else
        return FALSE;
    return TRUE;
}

BOOL CViewEditCommands::UpdateChemistryCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_chemistry_commands;
    const UINT nID = pCmdUI->m_nID;
    if (IsScriptCommand(nID)) {
        CDrawableObj* pStructure = pView->GetSelectTool()->GetActiveChemStructure();
        pCmdUI->Enable(pStructure != nullptr);
        pCmdUI->SetCheck(pStructure != nullptr && GetEditCommandSite()->GetLabelScriptMode(pStructure) == ScriptModeOf(nID)
                             ? 1
                             : 0);
        return TRUE;
    }
    if (!IsToolCommand(nID) && !IsLabelCommand(nID))
        return FALSE;
    WORD wElementType = 0;
    // Menu updating runs often and unasked, so a failed lookup must stay silent here.
    const BOOL bRegistered = LookupCommandTypeId(static_cast<int>(nID), &wElementType, /*bShowMessage=*/FALSE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    // Unregistered commands stay enabled as well; running one shows the message that the lookup
    // above suppresses.
    pCmdUI->Enable(TRUE);
    // The record is read only while a structure is being created. Comparing the element kind alone
    // would check several buttons at once when commands share a kind, so the arming command must
    // match too.
    pCmdUI->SetCheck(bRegistered && pView->IsCreating(kTypeIdChemStructure) &&
                             static_cast<WORD>(pTool->GetGeometryRecord().nKind) == wElementType &&
                             pTool->GetArmingCommand() == static_cast<int>(nID)
                         ? 1
                         : 0);
    return TRUE;
}
