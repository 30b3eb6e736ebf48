/*
 * Builds a board of ellipses by two routes: free ones are drawn out with simulated mouse drags and
 * reshaped by dragging their points, while dependent ones are created from parent handles. The top
 * row shows the reshaped forms and an ellipse on two points; the second group derives copies, a
 * mirror image and a turned image from one source. AddEllipsesBoard prepares the hidden-axes
 * board, fills it, recomputes it and then inserts it, destroying it if filling or insertion fails.
 */
#include "samples/SampleDeckEllipses.h"

#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/curves/PgEllipseBy2PtIF.h"
#include "Pg/curves/PgEllipseByRatioIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/PgEllipseMirrorIF.h"
#include "Pg/curves/PgEllipseRotateBySelPtIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "slides/RichTextObj.h"

namespace sample_ellipses {

constexpr COLORREF kSectorFill = RGB(248, 216, 160);
constexpr COLORREF kSourceFill = RGB(208, 224, 248);
constexpr COLORREF kArcColour = RGB(0, 96, 160);
constexpr COLORREF kDashedColour = RGB(160, 40, 40);
constexpr COLORREF kCopyColour = RGB(0, 128, 64);
constexpr DWORD kArcWidth = 50;   // 1/100 mm
constexpr LONG kInLine = 1;
// Both copies are made by the same class; this value in nOption decides which kind results.
constexpr LONG kCongruent = 1;
constexpr LONG kSimilar = 0;
constexpr BYTE kDegrees = 0;

CPgBase* Make(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, std::initializer_list<CPgBase*> parents,
              PgCreateParams params = {})
{
    // The array lives only for this call. Because params is the function's own copy, the caller's
    // record never keeps the array's address.
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = wClass;
    params.pParents = parents.size() != 0 ? &arrParents : nullptr;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

// Returns the handle and not the implementation, since parents are passed as handles.
CPgBase* MakePoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    CPgBase* pHandle = Make(doc, pBoard, static_cast<WORD>(CPgPointIF::kTypeId), {});
    if (auto* pPoint = dynamic_cast<CPgPointIF*>(PgImplOf(pHandle)))
        pPoint->SetPos(pt.x, pt.y);
    return pHandle;
}

// Drawn out as the mouse would: pressed on one corner of the box, released on the other.
CPgEllipseIF* MakeEllipse(CQLDoc& doc, CPgCollect* pBoard, RECT rc)
{
    // Returns the implementation, which the reshaping and styling need; a caller that wants the
    // ellipse as a parent asks it for its handle.
    auto* pEllipse = dynamic_cast<CPgEllipseIF*>(PgImplOf(Make(doc, pBoard, static_cast<WORD>(CPgEllipseIF::kTypeId), {})));
    if (pEllipse == nullptr)
        return nullptr;
    (void)pEllipse->OnCreateStart(rc.left, rc.top, 0);
    (void)pEllipse->OnCreateDrag(rc.right, rc.bottom, 0);
    (void)pEllipse->OnCreateEnd(rc.right, rc.bottom, 0);
    return pEllipse;
}

// A point of the ellipse dragged and let go where the mouse lets go of it.
void DragPoint(CPgEllipseIFBase* pEllipse, int nHitCode, POINT ptRelease)
{
    // One record serves all three calls. It already holds the release point, so a single step
    // carries the point the whole way. The hit code is set on the ellipse as well as in the
    // record, before the reshape begins.
    PgDragRecord record;
    record.nHitCode = nHitCode;
    record.ptCurrent = ptRelease;
    pEllipse->SetHitCode(nHitCode);
    pEllipse->BeginReshape(&record);
    pEllipse->ReshapeStep(&record);
    pEllipse->EndReshape(&record);
}

void Fill(CPgEllipseIFBase* pEllipse, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    // SetStyles takes line and fill together, so the present line style is passed back to keep it
    // while the fill changes. The copy avoids handing the setter a pointer to the ellipse's own
    // style.
    const LineAttr line = *pEllipse->GetLineStyle();
    pEllipse->SetStyles(&line, &fill);
}

BOOL AddTopRow(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgEllipseIF* pDashed = MakeEllipse(doc, pBoard, kSampleDashedEllipse);
    CPgEllipseIF* pSector = MakeEllipse(doc, pBoard, kSampleEllipseSector);
    CPgEllipseIF* pArc = MakeEllipse(doc, pBoard, kSampleEllipseArc);
    if (pDashed == nullptr || pSector == nullptr || pArc == nullptr)
        return FALSE;
    // The upper half in the main style, the lower in the dashed second style.
    DragPoint(pDashed, kPgEllipseHitSplit1, kSampleDashedSplitRelease);
    // The split point was released at (2100, 3250), the left edge of the frame at the height of
    // its centre, (2900 + 3600) / 2 = 3250, which is why the division falls between upper and
    // lower half.
    pDashed->GetSecondLineStyle()->crColor = kDashedColour;
    // The sector and the arc drag the same point of equally large ellipses, half-width 600; only
    // the release differs. The sector's is 300 right of its centre (4200, 3250), inside the
    // ellipse, while the arc's is 1000 right of (5700, 3250), outside it. Moving a release across
    // the outline would change the form.
    DragPoint(pSector, kPgEllipseHitArcStart, kSampleSectorStartRelease);
    Fill(pSector, kSectorFill);
    DragPoint(pArc, kPgEllipseHitArcStart, kSampleArcStartRelease);
    pArc->GetLineStyle()->crColor = kArcColour;
    pArc->GetLineStyle()->nWidth = kArcWidth;
    CPgBase* pFirst = MakePoint(doc, pBoard, kSampleEllipseAxisEnds[0]);
    CPgBase* pSecond = MakePoint(doc, pBoard, kSampleEllipseAxisEnds[1]);
    return pFirst != nullptr && pSecond != nullptr &&
           Make(doc, pBoard, static_cast<WORD>(CPgEllipseBy2PtIF::kTypeId), {pFirst, pSecond}) != nullptr;
}

BOOL AddCopiesAndImages(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgEllipseIF* pSource = MakeEllipse(doc, pBoard, kSampleEllipseSource);
    if (pSource == nullptr)
        return FALSE;
    Fill(pSource, kSourceFill);
    // The copies and images below all take this handle as their first parent.
    CPgBase* pSourceHandle = pSource->GetHandle();
    PgCreateParams congruent;
    congruent.nOption = kCongruent;
    PgCreateParams similar;
    similar.nOption = kSimilar;
    CPgBase* pCongruent = Make(doc, pBoard, static_cast<WORD>(CPgEllipseByRatioIF::kTypeId), {pSourceHandle}, congruent);
    CPgBase* pSimilar = Make(doc, pBoard, static_cast<WORD>(CPgEllipseByRatioIF::kTypeId), {pSourceHandle}, similar);
    if (pCongruent == nullptr || pSimilar == nullptr)
        return FALSE;
    for (CPgBase* pCopy : {pCongruent, pSimilar})
        pCopy->GetImpl()->GetLineStyle()->crColor = kCopyColour;
    // Moved 1100 to the right and, since heights grow downwards, 560 up, clear of the congruent
    // copy.
    pSimilar->GetImpl()->MoveBy(kSampleSimilarShift.cx, kSampleSimilarShift.cy);
    CPgBase* pTop = MakePoint(doc, pBoard, kSampleEllipseMirrorEnds[0]);
    CPgBase* pBottom = MakePoint(doc, pBoard, kSampleEllipseMirrorEnds[1]);
    CPgBase* pSegment = Make(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId), {pTop, pBottom});
    PgCreateParams inLine;
    inLine.nOption = kInLine;
    // The source comes first and the mirror second. The segment is vertical at x 4000, so the
    // source's x range 4300 to 5300 is reflected to 2700 to 3700 and its heights stay the same.
    if (pSegment == nullptr ||
        Make(doc, pBoard, static_cast<WORD>(CPgEllipseMirrorIF::kTypeId), {pSourceHandle, pSegment}, inLine) == nullptr)
        return FALSE;
    CPgBase* pCentre = MakePoint(doc, pBoard, kSampleEllipseTurnCentre);
    // The record holds only this object's address, so it must stay alive until Make has returned.
    CPgVarVal angle(kSampleEllipseTurnDegrees);
    PgCreateParams turn;
    turn.pVarValue = &angle;
    turn.byMode = kDegrees;
    return pCentre != nullptr &&
           Make(doc, pBoard, static_cast<WORD>(CPgEllipseRotateBySelPtIF::kTypeId), {pSourceHandle, pCentre}, turn) != nullptr;
}

} // namespace sample_ellipses

BOOL AddSampleEllipses(CQLDoc& doc, CPgCollect* pBoard)
{
    // The top row lists 6 elements and the second group 9, the sum in kSampleEllipseElements.
    return sample_ellipses::AddTopRow(doc, pBoard) && sample_ellipses::AddCopiesAndImages(doc, pBoard);
}

BOOL AddEllipsesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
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
    pBoard->SetShown(FALSE);
    // The frame is set before the mapping is updated, and both precede the simulated drags.
    pBoard->UpdateMapping();
    if (!AddSampleEllipses(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    // A board the slide did not take is still owned here and has to be destroyed.
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
