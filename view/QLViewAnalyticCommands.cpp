// The analytic menu's insert commands (32820..32838): each opens its creation sheet on the
// board whose coordinate system the new element will use, and on OK arms the creation tool
// with the element's class and the record the sheet filled; a click then makes the element.
// The point (32820), line (32821) and conic (32824) sheets are bound through
// SetAnalyticCreationSheet (view/QLViewAnalyticSheets.cpp). The point, the line and the
// trigonometric curve need no click in a board: they are built at once in it, at the sheet's
// coordinates, along its equation or from its record, as constructions from the selection are
// (one undo step).

#include "view/QLViewAnalyticCommands.h"

#include <iterator>

#include "Pg/curves/AgCurveSheets.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "Pg/curves/PgAgPowerLogIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgLineIFBase.h"
#include "platform/ui/CmdTarget.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "view/GeometryCommandDispatch.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/QLViewConstructions.h"
#include "view/QLViewEditCommands.h"
#include "view/SelectTool.h"

namespace qlview_analytic_commands {

constexpr UINT kPointCommand = 32820;
constexpr UINT kLineCommand = 32821;
constexpr UINT kTrigCommand = 32822;
constexpr UINT kConicCommand = 32824;
constexpr UINT kPowerLogCommand = 32826;
constexpr UINT kGeneralCommand = 32828;
constexpr UINT kPolarCommand = 32830;
constexpr UINT kParamCommand = 32838;
constexpr WORD kFreeEllipseClass = 10501;
constexpr LONG kFreeEllipseFromEquation = 99;
constexpr WORD kParabolaClass = 25131;
constexpr WORD kHyperbolaClass = 25140;
constexpr LONG kConicEllipseKind = 2;
constexpr LONG kConicParabolaKinds = 10;
constexpr LONG kConicHyperbolaKinds = 100;
// The free line's option word for a line made from its equation.
constexpr LONG kLineFromEquation = 100;

// The records of the last sheet that answered OK; the armed tool points at one of them until
// the next command arms it again.
struct ArmedRecords {
    AgTrigonometricParam trig;
    AGPL_PARAM powerLog;
    AgGeneralParam general;
    AgPolarParam polar;
    AgParamEquationParam param;
    PgEquationRecord equation;
    // The free line reads its equation from the record's transform slot.
    PgLineEquation lineEquation;
    CString strFormula;
    CString strFormulaY;
};
ArmedRecords g_records;

AnalyticCreationSheet g_pfnSheets[3] = {};

int SheetSlot(UINT nID)
{
    return nID == kPointCommand ? 0 : nID == kLineCommand ? 1 : nID == kConicCommand ? 2 : -1;
}

// The board whose coordinate system the new curve uses: the selected one, else the first board
// of the page that shows its axes.
CPgCollect* TargetBoard(CQLView* pView)
{
    for (CDrawableObj* pObject : pView->GetSelectTool()->GetSelection()) {
        if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
            return pBoard;
    }
    CRichTextObj* pPages = pView->GetPageContainer();
    CPageInfo* pPage = pPages != nullptr ? pPages->GetPage(pView->GetCurrentPageIndex()) : nullptr;
    if (pPage == nullptr)
        return nullptr;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
        if (pBoard != nullptr && pBoard->IsShown())
            return pBoard;
    }
    return nullptr;
}

// Arms the tool with the class and the block: into the board when there is one, else a new
// board drawn for it.
void Arm(CQLView* pView, UINT nID, WORD wClass, void* pBlock, LONG nOption = kPgNoOption)
{
    CPgCollect* pBoard = TargetBoard(pView);
    pView->SelectCreationCommand(wClass, static_cast<int>(nID), /*bToggle=*/FALSE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    pTool->SetTarget(pBoard);
    ObjCreateParams& record = pTool->GetGeometryRecord();
    record.nKind = pBoard != nullptr ? kPgCreateInBoard : kPgCreateElement;
    record.nClass = wClass;
    record.anOptions[0] = nOption;
    record.pExtra = pBlock;
    // A click into the board makes the element from the board's own record.
    if (pBoard != nullptr) {
        PgCreateParams& boardRecord = pBoard->GetCreationRecord();
        boardRecord = PgCreateParams{};
        boardRecord.wImplClass = wClass;
        boardRecord.nOption = nOption;
    }
}

// The conic record's class: a free ellipse made from its equation, a parabola or a hyperbola.
void ArmConic(CQLView* pView, UINT nID)
{
    PgEquationRecord& r = g_records.equation;
    if (r.nKind == kConicEllipseKind)
        Arm(pView, nID, kFreeEllipseClass, &r, kFreeEllipseFromEquation);
    else if (r.nKind >= kConicHyperbolaKinds)
        Arm(pView, nID, kHyperbolaClass, &r, r.nKind - kConicHyperbolaKinds);
    else if (r.nKind >= kConicParabolaKinds)
        Arm(pView, nID, kParabolaClass, &r, r.nKind - kConicParabolaKinds);
}

// The point and the line are built at once in their board: the board becomes the only
// selected object and the construction asks the sheet (FillCoordinateElementRecord).
BOOL BuildInTargetBoard(CQLView* pView, UINT nID)
{
    CPgCollect* pBoard = TargetBoard(pView);
    // Without a board there are no coordinates to place them by.
    if (pBoard == nullptr)
        return TRUE;
    CSelectTool* pSelect = pView->GetSelectTool();
    if (pSelect->GetSelectedCount() != 1 || pSelect->GetPrimary() != pBoard) {
        pSelect->DeselectAll();
        (void)pSelect->Select(pBoard);
    }
    pView->ConstructFromSelection(static_cast<int>(nID), -1);
    return TRUE;
}

BOOL RunBoundSheet(CQLView* pView, UINT nID)
{
    if (nID == kPointCommand || nID == kLineCommand)
        return BuildInTargetBoard(pView, nID);
    const int nSlot = SheetSlot(nID);
    AnalyticCreationSheet pfnSheet = nSlot >= 0 ? g_pfnSheets[nSlot] : nullptr;
    if (pfnSheet == nullptr)
        return FALSE;
    g_records.equation = PgEquationRecord{};
    if (pfnSheet(TargetBoard(pView), &g_records.equation) != 1)
        return TRUE;
    ArmConic(pView, nID);
    return TRUE;
}

BOOL RunAnalyticCommand(CQLView* pView, UINT nID)
{
    CPgCollect* pBoard = TargetBoard(pView);
    ArmedRecords& r = g_records;
    switch (nID) {
    case kTrigCommand:
        // Into a board the curve is built at once, as the line is.
        if (pBoard != nullptr)
            return BuildInTargetBoard(pView, nID);
        r.trig = AgTrigonometricParam{};
        if (ShowTrigCurveCreateSheet(pBoard, &r.trig) == 1)
            Arm(pView, nID, CPgAgTrigonometricIF::kTypeId, &r.trig);
        return TRUE;
    case kPowerLogCommand:
        r.powerLog = AGPL_PARAM{};
        if (ShowPowerLogCreateSheet(pBoard, &r.powerLog) == 1)
            Arm(pView, nID, CPgAgPowerLogIF::kTypeId, &r.powerLog);
        return TRUE;
    case kGeneralCommand:
        r.general = AgGeneralParam{};
        if (ShowGeneralCurveCreateSheet(pBoard, &r.general, &r.strFormula) == 1)
            Arm(pView, nID, CPgAgGeneralIF::kTypeId, &r.general);
        return TRUE;
    case kPolarCommand:
        r.polar = AgPolarParam{};
        if (ShowPolarCurveCreateSheet(pBoard, &r.polar, &r.strFormula) == 1)
            Arm(pView, nID, CPgAgPolarIF::kTypeId, &r.polar);
        return TRUE;
    case kParamCommand:
        r.param = AgParamEquationParam{};
        if (ShowParamCurveCreateSheet(pBoard, &r.param, &r.strFormula, &r.strFormulaY) == 1)
            Arm(pView, nID, CPgAgParamEquationIF::kTypeId, &r.param);
        return TRUE;
    default:
        return RunBoundSheet(pView, nID);
    }
}

// The trigonometric sheet's record for the curve built at once in the target board.
BOOL FillTrigCurveRecord(CQLView* pView, PgCreateParams* pRecord)
{
    CPgCollect* pBoard = TargetBoard(pView);
    if (pBoard == nullptr)
        return FALSE;
    g_records.trig = AgTrigonometricParam{};
    if (ShowTrigCurveCreateSheet(pBoard, &g_records.trig) != 1)
        return FALSE;
    // The curve has no parents: the board's selected elements stay out of it.
    pBoard->ClearSelection();
    pRecord->pExtra = &g_records.trig;
    return TRUE;
}

const GeometryCommandRow kAnalyticRows[] = {
    {kPointCommand, kPolarCommand, &RunAnalyticCommand, nullptr},
    {kParamCommand, kParamCommand, &RunAnalyticCommand, nullptr},
};

GEOMETRY_COMMAND_ROWS(kAnalyticRows);

} // namespace qlview_analytic_commands

BOOL FillCoordinateElementRecord(CQLView* pView, UINT nCommand, PgCreateParams* pRecord)
{
    using namespace qlview_analytic_commands;
    if (nCommand == kTrigCommand)
        return FillTrigCurveRecord(pView, pRecord);
    if (nCommand != kPointCommand && nCommand != kLineCommand)
        return FALSE;
    AnalyticCreationSheet pfnSheet = g_pfnSheets[SheetSlot(nCommand)];
    CPgCollect* pBoard = TargetBoard(pView);
    if (pfnSheet == nullptr || pBoard == nullptr)
        return FALSE;
    ArmedRecords& r = g_records;
    r.equation = PgEquationRecord{};
    if (pfnSheet(pBoard, &r.equation) != 1)
        return FALSE;
    // A free element has no parents: the board's selected elements stay out of it.
    pBoard->ClearSelection();
    if (nCommand == kPointCommand) {
        // The two axis coordinates, the record's first and second.
        pRecord->pExtra = &r.equation.first;
        return TRUE;
    }
    r.lineEquation = LineEquationOf(r.equation);
    pRecord->nOption = kLineFromEquation;
    pRecord->pTransformParents = &r.lineEquation;
    return TRUE;
}

void SetAnalyticCreationSheet(UINT nCommand, AnalyticCreationSheet pfnSheet)
{
    const int nSlot = qlview_analytic_commands::SheetSlot(nCommand);
    if (nSlot >= 0)
        qlview_analytic_commands::g_pfnSheets[nSlot] = pfnSheet;
}
