// The snap menu of the creation tool: a free point, a point snapped onto a line, a circle or an
// ellipse, a midpoint (reusing one the line already has), division points and intersections,
// each made through the board or the view's construction commands.

#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/PgBoardSites.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgView.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"

namespace pg_tool_command {

constexpr WORD kClassFreePoint = 10101;
constexpr int kToolStateDone = 4;
constexpr double kMidpointRatio = 0.5;
constexpr double kMidpointTolerance = 0.00001;
// A midpoint on a line element; any other mode is the midpoint of two points.
constexpr int kModeOnLine = 0;

CPgToolCommandSite g_fallbackToolSite;
CPgToolCommandSite* g_pToolSite = nullptr;
CPgAnalyticSheetSite g_fallbackSheetSite;
CPgAnalyticSheetSite* g_pSheetSite = nullptr;

CPgCollect* BoardOf(CPgBase* pHandle)
{
    return pHandle != nullptr ? FindPgCollect(pHandle) : nullptr;
}

void MarkDocumentModified(CPgBase* pHandle)
{
    CPgCollect* pBoard = BoardOf(pHandle);
    CUndoRedo* pJournal = pBoard != nullptr ? GetUndoRedo(pBoard->GetDocument()) : nullptr;
    if (pJournal != nullptr && pJournal->GetSite() != nullptr)
        pJournal->GetSite()->SetModifiedFlag();
}

// The point of class 10103 in edit mode 4 at ratio 0.5 that halves the line, either on the line
// itself or between its two end points in either order.
BOOL IsMidpointOf(CPgBase* pCandidate, CPgBase* pLine)
{
    auto* pMid = dynamic_cast<CPgPtLineCenterIF*>(pCandidate->GetImpl());
    if (pMid == nullptr || !pMid->IsEditMode4() ||
        std::fabs(pMid->GetRatio() - kMidpointRatio) > kMidpointTolerance)
        return FALSE;
    auto* pLineImpl = dynamic_cast<CPgLineIFBase*>(pLine->GetImpl());
    if (pMid->GetMode() == kModeOnLine)
        return pMid->LineParent() == pLine ? TRUE : FALSE;
    if (pLineImpl == nullptr)
        return FALSE;
    CPgBase* pA = pMid->FirstParent();
    CPgBase* pB = pMid->SecondParent();
    CPgBase* pStart = pLineImpl->GetStartPoint();
    CPgBase* pEnd = pLineImpl->GetEndPoint();
    return pStart != nullptr && pEnd != nullptr &&
                   ((pA == pStart && pB == pEnd) || (pA == pEnd && pB == pStart))
               ? TRUE
               : FALSE;
}

CPgBase* FindMidpoint(CPgBase* pLine)
{
    CPgCollect* pBoard = BoardOf(pLine);
    if (pBoard == nullptr)
        return nullptr;
    for (CPgBase* pCandidate : pBoard->GetObjects())
        if (IsMidpointOf(pCandidate, pLine))
            return pCandidate;
    return nullptr;
}

// The creation tool's board makes a free point at the document point, as a click there does.
CPgBase* MakeFreePoint(POINT pt, UINT nFlags)
{
    CPgToolCommandSite* pSite = GetPgToolCommandSite();
    pSite->ArmCreationTool(kClassFreePoint);
    CPgCollect* pBoard = pSite->GetCreationBoard();
    if (pBoard == nullptr)
        return nullptr;
    PgCreateParams& record = pBoard->GetCreationRecord();
    record = PgCreateParams{};
    record.wImplClass = kClassFreePoint;
    pBoard->SetCreationClass(kClassFreePoint);
    (void)pBoard->BeginCreation(&record);
    (void)pBoard->BeginDrawing(nFlags, pt.x, pt.y);
    (void)pBoard->TrackDrawing(nFlags, pt.x, pt.y);
    (void)pBoard->EndDrawing(nFlags, pt.x, pt.y);
    pSite->SetCreationToolState(kToolStateDone);
    return pBoard->GetObjects().empty() ? nullptr : pBoard->GetObjects().back();
}

struct Construction {
    UINT nCommand;
    int nVariant;
    BOOL bTwoOperands;
};

// The construction a snap command runs on its operands; FALSE for the others.
BOOL ConstructionOf(UINT nCommand, Construction* pOut)
{
    switch (nCommand) {
    case kPgSnapDivision: *pOut = {kPgConstructDivision, 0, FALSE}; return TRUE;
    case kPgSnapSegmentsCross: *pOut = {kPgConstructLinesCross, 0, TRUE}; return TRUE;
    case kPgSnapSegmentCircleFirst: *pOut = {kPgConstructLineCircleCross, 0, TRUE}; return TRUE;
    case kPgSnapSegmentCircleSecond: *pOut = {kPgConstructLineCircleCross, 1, TRUE}; return TRUE;
    case kPgSnapCirclesFirst: *pOut = {kPgConstructCirclesCross, 1, TRUE}; return TRUE;
    case kPgSnapCirclesSecond: *pOut = {kPgConstructCirclesCross, 0, TRUE}; return TRUE;
    default: return FALSE;
    }
}

// What the construction made: the last element of E's board, added to its selection; E's
// board becomes the creation tool's.
CPgBase* TakeConstructed(CPgBase* pElement)
{
    CPgCollect* pBoard = BoardOf(pElement);
    if (pBoard == nullptr)
        return nullptr;
    GetPgToolCommandSite()->SetCreationBoard(pBoard);
    if (pBoard->GetObjects().empty())
        return nullptr;
    CPgBase* pLast = pBoard->GetObjects().back();
    (void)pBoard->AddToSelection(pLast);
    return pLast;
}

} // namespace pg_tool_command

CPgToolCommandSite* GetPgToolCommandSite()
{
    using namespace pg_tool_command;
    return g_pToolSite != nullptr ? g_pToolSite : &g_fallbackToolSite;
}

void SetPgToolCommandSite(CPgToolCommandSite* pSite)
{
    pg_tool_command::g_pToolSite = pSite;
}

CPgAnalyticSheetSite* GetPgAnalyticSheetSite()
{
    using namespace pg_tool_command;
    return g_pSheetSite != nullptr ? g_pSheetSite : &g_fallbackSheetSite;
}

void SetPgAnalyticSheetSite(CPgAnalyticSheetSite* pSite)
{
    pg_tool_command::g_pSheetSite = pSite;
}

CPgBase* OnPgToolCommand(CPgBase* pDefault, CPgBase* pElement, CPgBase* pSecond, POINT pt, UINT nCommand, UINT nFlags)
{
    using namespace pg_tool_command;
    MarkDocumentModified(pElement != nullptr ? pElement : pDefault);
    POINT ptDevice = pt;
    PgDocToDevice(&ptDevice, 1, 0);
    CPgToolCommandSite* pSite = GetPgToolCommandSite();
    switch (nCommand) {
    case 0:
    case kPgSnapFreePoint:
        return MakeFreePoint(pt, nFlags);
    case kPgSnapToPoint:
        pSite->ReleaseMouseCapture();
        pSite->SetCreationToolState(kToolStateDone);
        return pDefault;
    case kPgSnapToSegment:
    case kPgSnapToCircle:
    case kPgSnapToEllipse:
        pSite->SetOperands({pElement});
        pSite->ArmConstructionAt(nCommand == kPgSnapToSegment ? kPgConstructPointOnLine : kPgConstructPointOnCircle,
                                 ptDevice);
        return TakeConstructed(pElement);
    case kPgSnapMidpoint:
        if (pElement == nullptr)
            return nullptr;
        if (CPgBase* pFound = FindMidpoint(pElement))
            return pFound;
        pSite->SetOperands({pElement});
        pSite->RunConstruction(kPgConstructMidpoint, 0);
        return TakeConstructed(pElement);
    default:
        break;
    }
    Construction construction;
    if (!ConstructionOf(nCommand, &construction))
        return nullptr;
    if (construction.bTwoOperands)
        pSite->SetOperands({pElement, pSecond});
    else
        pSite->SetOperands({pElement});
    pSite->RunConstruction(construction.nCommand, construction.nVariant);
    return TakeConstructed(pElement);
}
