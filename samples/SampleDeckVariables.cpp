/*
 * Adds a ratio measure, a constant and a dependent point to a board that already holds the
 * triangle. The existing points are found by class and by their place in the board's list, and the
 * segments by their end points, so this relies on the order in which the triangle's elements were
 * listed. The constant must be made before the point, which refers to it.
 */
#include "samples/SampleDeckVariables.h"

#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPtOnLineDependVarIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"

namespace {

// The segment from one point to another, or null.
CPgBase* FindSegment(const CPgCollect* pBoard, const CPgBase* pStart, const CPgBase* pEnd)
{
    // The ends are compared as objects and in direction: a segment running from C to B does not
    // match a search from B to C.
    for (CPgBase* pHandle : pBoard->GetObjects()) {
        const auto* pSegment = dynamic_cast<const CPgDepend2PtLineIF*>(pHandle->GetImpl());
        if (pSegment != nullptr && pSegment->GetStartPoint() == pStart && pSegment->GetEndPoint() == pEnd)
            return pHandle;
    }
    return nullptr;
}

// The n-th element of the class, or null.
CPgBase* FindOfClass(const CPgCollect* pBoard, int nClass, int n)
{
    for (CPgBase* pHandle : pBoard->GetObjects()) {
        // n counts from zero and drops only when the class matches. With n = 1, the first match
        // compares 1 with 0 and lowers n, and the second compares 0 with 0 and is returned.
        if (pHandle->GetClassTypeId() == nClass && n-- == 0)
            return pHandle;
    }
    return nullptr;
}

CPgBase* AddElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams& params, std::initializer_list<CPgBase*> parents)
{
    // The array lives only as long as this call, and params.pParents points at it, so each element
    // gets a params object of its own.
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

// The face moved to where the author put it on the page.
void PlaceFace(CPgBase* pHandle, POINT pt)
{
    // The offset is the target less the present upper left corner, so the face's size plays no
    // part in where that corner lands.
    const RECT& rc = pHandle->GetImpl()->BoundRect();
    pHandle->GetImpl()->MoveBy(pt.x - rc.left, pt.y - rc.top);
    pHandle->GetImpl()->Recompute();
}

// Gives the element a label mark with the name; FALSE when no mark could be made.
BOOL Name(CPgCollect* pBoard, CPgBase* pElement, const WCHAR* pszName)
{
    auto* pMark = dynamic_cast<CPgMarkIF*>(pBoard->EnsureMarkFor(pElement));
    if (pMark == nullptr)
        return FALSE;
    CPgCollect::SetMarkName(pszName, &pMark->Label());
    return TRUE;
}

} // namespace

BOOL AddSampleVariables(CQLDoc& doc, CPgCollect* pBoard)
{
    const int nFreePoint = CPgPointIF::kTypeId;
    CPgBase* pB = FindOfClass(pBoard, nFreePoint, 1);
    CPgBase* pC = FindOfClass(pBoard, nFreePoint, 2);
    CPgBase* pD = FindOfClass(pBoard, CPgPtLineCenterIF::kTypeId, 0);
    CPgBase* pE = FindOfClass(pBoard, CPgPtLineCenterIF::kTypeId, 1);
    CPgBase* pBC = FindSegment(pBoard, pB, pC);
    CPgBase* pDE = FindSegment(pBoard, pD, pE);
    if (pBC == nullptr || pDE == nullptr)
        return FALSE;

    PgCreateParams ratioParams;
    ratioParams.wImplClass = static_cast<WORD>(CPgVarMeasureIF::kTypeId);
    ratioParams.nOption = kPgMeasureRatio;
    // The order of the parents matches the name DE:BC. A triangle's mid-line is half the side it
    // runs along, which makes this ratio 0.5.
    CPgBase* pRatio = AddElement(doc, pBoard, ratioParams, {pDE, pBC});

    // Starting at 0.25 with a step of 0.25, k is one step above its minimum and three below its
    // maximum.
    PgConstParams constant;
    constant.dKeyStep = kSampleConstantStep;
    constant.dMinimum = 0.0;
    constant.dMaximum = 1.0;
    PgCreateParams constParams;
    constParams.wImplClass = static_cast<WORD>(CPgVarConstIF::kTypeId);
    constParams.dValue = kSampleConstantValue;
    constParams.pExtra = &constant;
    CPgBase* pK = AddElement(doc, pBoard, constParams, {});
    // Both handles are tested before naming and placing, as PlaceFace uses them unchecked.
    if (pRatio == nullptr || pK == nullptr)
        return FALSE;
    if (!Name(pBoard, pRatio, u"DE:BC") || !Name(pBoard, pK, u"k"))
        return FALSE;
    PlaceFace(pRatio, kSampleRatioFace);
    PlaceFace(pK, kSampleConstantFace);

    CPgVarVal ratio;
    // The ratio is tied to the element pK instead of a copy of its number, which lets the point
    // follow k.
    ratio.Set(pK, 0.0);
    PgCreateParams pointParams;
    pointParams.wImplClass = static_cast<WORD>(CPgPtOnLineDependVarIF::kTypeId);
    pointParams.nOption = 0;
    pointParams.nSecond = 1;
    pointParams.pVarValue = &ratio;
    return AddElement(doc, pBoard, pointParams, {pBC}) != nullptr;
}
