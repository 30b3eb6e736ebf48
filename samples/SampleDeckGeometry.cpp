/*
 * Builds the geometry slide as a chain of dependent constructions: free points, a reflected and a
 * turned point, a triangle with mid-line and medians, and the centroid shifted by a vector. Each
 * construction takes earlier elements as parents, so the order of creation follows the
 * dependencies. Letters and labels are attached once their points exist, and the letters are
 * matched to the points by position in a list. Creating a free point, making a board with hidden
 * axes and placing a finished board are also offered to other slides. A board that fails before it
 * is inserted is destroyed here.
 */
#include "samples/SampleDeckGeometry.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPtLineCrossIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/board/PgPointShiftByVectorIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "Pg/shapes/PgVectorIF.h"
#include "platform/base/Array.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "samples/SampleDeckPolygons.h"
#include "samples/SampleDeckVariables.h"
#include "slides/RichTextObj.h"

namespace {

// A point built on the source and the centre point: its reflection, or its turn by an angle.
BOOL AddTransformedPoint(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, CPgBase* pSource, CPgBase* pCentre,
                         CPgVarVal* pAngle = nullptr)
{
    CPtrArray parents;
    // The order carries meaning: the point to transform first, the centre second.
    parents.Add(pSource);
    parents.Add(pCentre);
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = 0;
    params.pParents = &parents;
    // Null for the reflection, which needs no angle; the turn passes one.
    params.pVarValue = pAngle;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle == nullptr)
        return FALSE;
    pBoard->AppendElement(pHandle);
    return TRUE;
}

// An element built on its parents; the record's ratio fields serve the division points.
CPgBase* AddConstruction(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, std::initializer_list<CPgBase*> parents)
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    PgCreateParams params;
    params.wImplClass = wClass;
    // One part to one part, over two: the ratio of a midpoint. The fields are filled for every
    // class built here, also for segments, crossings and vectors.
    params.nSecond = 1;
    params.nThird = 1;
    params.nDenominator = 2;
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    // Null means nothing was listed, so callers must test the result before using it as a parent.
    return pHandle;
}

// A letter beside the point.
BOOL AddLetter(CPgCollect* pBoard, CPgBase* pPoint, const char16_t* pszLetter)
{
    CPgBase* pMark = pBoard->CreateMarkFor(pPoint, /*bWithLabel=*/FALSE);
    auto* pImpl = pMark != nullptr ? dynamic_cast<CPgMarkIF*>(pMark->GetImpl()) : nullptr;
    if (pImpl == nullptr) {
        // The mark is not on the board until AppendElement below, so destroying the board would
        // not reach it.
        DestroyDrawableObject(pMark);
        return FALSE;
    }
    CPgCollect::SetMarkName(CString(pszLetter), &pImpl->Label());
    pBoard->AppendElement(pMark);
    // Recomputed after the name is set, as the letter's size depends on its text.
    pImpl->Recompute();
    return TRUE;
}

// The rich-text label of the mid-line, above it.
BOOL AddMidLineLabel(CPgCollect* pBoard, CPgBase* pMidLine)
{
    CPgBase* pMark = pBoard->CreateRichTextMarkFor(pMidLine, CString(kSampleMidLineLabel));
    auto* pImpl = pMark != nullptr ? dynamic_cast<CPgMarkIF*>(pMark->GetImpl()) : nullptr;
    if (pImpl == nullptr || pImpl->GetTextObject() == nullptr) {
        DestroyDrawableObject(pMark);
        return FALSE;
    }
    pBoard->AppendElement(pMark);
    PgDragRecord drag;
    // The label makes its whole way in one move, so the step and the total are equal.
    drag.szStep = drag.szTotal = kSampleMidLineLabelShift;
    pImpl->MoveStep(&drag);
    pImpl->Recompute();
    return TRUE;
}

// The vector from D to E with its face above the grid, and G shifted by it: G1 lies as far
// right of G as E of D.
BOOL AddShiftedCentroid(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pD, CPgBase* pE, CPgBase* pG)
{
    CPgBase* pVector = AddConstruction(doc, pBoard, static_cast<WORD>(CPgVectorBy2PtIF::kTypeId), {pD, pE});
    if (pVector == nullptr)
        return FALSE;
    const RECT& rcFace = pVector->GetImpl()->BoundRect();
    // Shifts the face so that its upper left corner lands on kSampleVectorFace: with left at 300
    // and the target at 500 the step is +200. Both differences are worked out before the call, so
    // the reference to the rectangle is still read at its old values.
    pVector->GetImpl()->MoveBy(kSampleVectorFace.x - rcFace.left, kSampleVectorFace.y - rcFace.top);
    pVector->GetImpl()->Recompute();
    CPgBase* pShifted = AddConstruction(doc, pBoard, static_cast<WORD>(CPgPointShiftByVectorIF::kTypeId), {pG, pVector});
    if (pShifted == nullptr || !AddLetter(pBoard, pShifted, kSampleShiftedLetter))
        return FALSE;
    // AddLetter returns only success, so its mark is fetched as the last object on the board.
    // Nothing may be appended between the two calls, or the subscript would go to another element.
    auto* pMark = dynamic_cast<CPgMarkIF*>(pBoard->GetObjects().back()->GetImpl());
    if (pMark == nullptr)
        return FALSE;
    // The + 1 copies the terminating zero too; the subscript with its zero must fit the array.
    std::char_traits<WCHAR>::copy(pMark->Label().szSubscript, kSampleShiftedSubscript,
                                  std::char_traits<WCHAR>::length(kSampleShiftedSubscript) + 1);
    // AddLetter recomputed the mark before it had a subscript, so it is done again.
    pMark->Recompute();
    return TRUE;
}

// The triangle ABC, the mid-line DE of AB and AC, and the medians BE and CD meeting at G.
BOOL AddSampleTriangle(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pA, CPgBase* pB, CPgBase* pC,
                       std::vector<CPgBase*>* pLettered, CPgBase** ppMidLine)
{
    constexpr WORD kSegment = static_cast<WORD>(CPgDepend2PtLineIF::kTypeId);
    CPgBase* pAB = AddConstruction(doc, pBoard, kSegment, {pA, pB});
    CPgBase* pBC = AddConstruction(doc, pBoard, kSegment, {pB, pC});
    CPgBase* pCA = AddConstruction(doc, pBoard, kSegment, {pC, pA});
    if (pAB == nullptr || pBC == nullptr || pCA == nullptr)
        return FALSE;
    // D is built on the segment AB, while E is built on the two end points A and C; the class is
    // given either kind of parent.
    CPgBase* pD = AddConstruction(doc, pBoard, static_cast<WORD>(CPgPtLineCenterIF::kTypeId), {pAB});
    CPgBase* pE = AddConstruction(doc, pBoard, static_cast<WORD>(CPgPtLineCenterIF::kTypeId), {pA, pC});
    *ppMidLine = pD != nullptr && pE != nullptr ? AddConstruction(doc, pBoard, kSegment, {pD, pE}) : nullptr;
    if (*ppMidLine == nullptr)
        return FALSE;
    CPgBase* pBE = AddConstruction(doc, pBoard, kSegment, {pB, pE});
    CPgBase* pCD = AddConstruction(doc, pBoard, kSegment, {pC, pD});
    // Two medians are enough to find the centroid. With A (0,0), B (6,0) and C (0,6), D is (3,0),
    // E is (0,3), and BE and CD cross at G (2,2).
    CPgBase* pG = pBE != nullptr && pCD != nullptr
                      ? AddConstruction(doc, pBoard, static_cast<WORD>(CPgPtLineCrossIF::kTypeId), {pBE, pCD})
                      : nullptr;
    if (pG == nullptr)
        return FALSE;
    // Keep this order: the letters are assigned by index, and AddSamplePoints takes D, E and G
    // from the end of the list.
    pLettered->insert(pLettered->end(), {pD, pE, pG});
    return TRUE;
}

BOOL AddSamplePoints(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* arrPoints[std::size(kSamplePoints)] = {};
    for (size_t i = 0; i < std::size(kSamplePoints); ++i) {
        arrPoints[i] = AddSampleFreePoint(doc, pBoard, kSamplePoints[i]);
        if (arrPoints[i] == nullptr)
            return FALSE;
    }
    CPgBase* pP = AddSampleFreePoint(doc, pBoard, kSampleMirroredPoint);
    CPgVarVal angle(kSampleTurnDegrees);
    // Starts as A, B, C and P, and the triangle adds D, E and G, so kSampleLetters has to follow
    // that order. P may still be null here; the condition below tests it before any use.
    std::vector<CPgBase*> arrLettered = {arrPoints[0], arrPoints[1], arrPoints[2], pP};
    CPgBase* pMidLine = nullptr;
    if (pP == nullptr || !AddTransformedPoint(doc, pBoard, CPgPointMirrorIF::kTypeId, pP, arrPoints[0]) ||
        !AddTransformedPoint(doc, pBoard, CPgPointRotateBySelPtIF::kTypeId, pP, arrPoints[1], &angle) ||
        !AddSampleTriangle(doc, pBoard, arrPoints[0], arrPoints[1], arrPoints[2], &arrLettered, &pMidLine))
        return FALSE;
    // Ends with the shorter of the two lists, so a point without a letter stays unmarked.
    for (size_t i = 0; i < arrLettered.size() && i < std::size(kSampleLetters); ++i) {
        if (!AddLetter(pBoard, arrLettered[i], kSampleLetters[i]))
            return FALSE;
    }
    if (!AddMidLineLabel(pBoard, pMidLine))
        return FALSE;
    // D, E and G are the last three lettered points.
    const size_t n = arrLettered.size();
    // Of the seven points these are indices 4, 5 and 6. The list cannot be shorter here, because
    // AddSampleTriangle has succeeded.
    return AddShiftedCentroid(doc, pBoard, arrLettered[n - 3], arrLettered[n - 2], arrLettered[n - 1]);
}

} // namespace

CPgBase* AddSampleFreePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPointIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIF*>(pHandle->GetImpl()) : nullptr;
    if (pPoint == nullptr) {
        // Also reached when the object exists but its implementation is not a point.
        DestroyDrawableObject(pHandle);
        return nullptr;
    }
    pPoint->SetPos(pt.x, pt.y);
    pPoint->SetSelectState(0, FALSE);
    // Listed only after it has its position, so the board does not hold a half-made point.
    pBoard->AppendElement(pHandle);
    return pHandle;
}

BOOL AddGeometryBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetPageIndex(nPage);
    pBoard->SetRect(kSampleBoardFrame);
    PgCoordSettings& settings = pBoard->Settings();
    settings.byVerticalGrid = 1;
    settings.byHorizontalGrid = 1;
    settings.byXMinorTicks = 1;
    settings.byYMinorTicks = 1;
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    pBoard->FurnishNewBoard();
    // The count is compared before any sample element is added. If FurnishNewBoard comes to add
    // more or fewer elements, kSampleFurnishedElements must change with it, or this slide fails.
    if (pBoard->GetObjects().size() != kSampleFurnishedElements || !AddSamplePoints(doc, pBoard) ||
        !AddSamplePolygons(doc, pBoard) ||
        !AddSampleVariables(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}

CPgCollect* NewHiddenAxesBoard(CQLDoc& doc, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return nullptr;
    pBoard->SetPageIndex(nPage);
    pBoard->SetRect(kSampleBoardFrame);
    // Unlike the geometry board, this one is neither given a grid nor furnished, so the caller
    // starts without the standard elements. The caller owns it and must either destroy it or pass
    // it to PlaceSampleBoard.
    pBoard->SetShown(FALSE);
    pBoard->UpdateMapping();
    return pBoard;
}

BOOL PlaceSampleBoard(CRichTextObj& slides, CPgCollect* pBoard)
{
    // The elements are recomputed before the bounds that depend on them, and both before the
    // slides take the board.
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    if (!slides.InsertObject(pBoard)) {
        // On failure the board is gone when this returns, so callers only pass the result on and
        // must not destroy it again.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
