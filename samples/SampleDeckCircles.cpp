/*
 * Draws free circles by replaying mouse gestures on them, styles them, and puts the board that
 * holds them on a slide. AddCirclesBoard makes the board and passes it through four helpers in
 * turn; when one fails, the later ones are skipped and the whole board is destroyed, so the
 * helpers themselves only report FALSE and undo nothing. Creation hands back a handle, which the
 * board lists and dependent elements take as parent, while drags and styles go to the
 * implementation behind that handle.
 */
#include "samples/SampleDeckCircles.h"

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckPointCircles.h"
#include "samples/SampleDeckTangentArc.h"
#include "samples/SampleDeckTriangleCircles.h"
#include "slides/RichTextObj.h"

namespace sample_circles {

constexpr COLORREF kSectorFill = RGB(248, 200, 168);
constexpr COLORREF kFullFill = RGB(200, 224, 248);
constexpr COLORREF kArcColour = RGB(0, 96, 160);
constexpr DWORD kArcWidth = 50;   // 1/100 mm

// The radius is not set directly but comes from the drag: the sector is pressed at {3300, 4900}
// and released at {4400, 4900}, which makes it 1100.
CPgCircleIF* AddCircle(CQLDoc& doc, CPgCollect* pBoard, POINT ptCentre, int nRadius)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgCircleIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pCircle = dynamic_cast<CPgCircleIF*>(PgImplOf(pHandle));
    if (pCircle == nullptr)
        return nullptr;
    // Listed only once the cast has shown the implementation to be a circle, and before the drag
    // is replayed on it.
    pBoard->AppendElement(pHandle);
    // Drawn out as the mouse would: pressed on the centre, released on the circle.
    (void)pCircle->OnCreateStart(ptCentre.x, ptCentre.y, 0);
    (void)pCircle->OnCreateDrag(ptCentre.x + nRadius, ptCentre.y, 0);
    (void)pCircle->OnCreateEnd(ptCentre.x + nRadius, ptCentre.y, 0);
    return pCircle;
}

// The first radius point dragged and let go where the mouse lets go of it.
void DragFirstRadiusPoint(CPgCircleIF* pCircle, POINT ptRelease)
{
    // The hit code goes both into the record and onto the circle, so that the two name the same
    // grip. One record serves the three steps, so the point goes to the release position without
    // stops between.
    PgDragRecord record;
    record.nHitCode = kPgCircleHitFirstRadius;
    record.ptCurrent = ptRelease;
    pCircle->SetHitCode(kPgCircleHitFirstRadius);
    pCircle->BeginReshape(&record);
    pCircle->ReshapeStep(&record);
    pCircle->EndReshape(&record);
}

void Fill(CPgCircleIF* pCircle, COLORREF crFill)
{
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    // SetStyles takes line and fill together; handing back a copy of the current line changes the
    // fill alone.
    const LineAttr line = *pCircle->GetLineStyle();
    pCircle->SetStyles(&line, &fill);
}

BOOL AddPointOn(CQLDoc& doc, CPgCollect* pBoard, CPgCircleIF* pCircle, POINT ptClick)
{
    CPtrArray arrParents;
    // The parent is passed as a handle. The array is local and params holds only its address, so
    // it has to live until the creation call returns.
    arrParents.Add(pCircle->GetHandle());
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPtOnCircleIF::kTypeId);
    params.nOption = 0;
    params.ptClick = ptClick;
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle == nullptr)
        return FALSE;
    pBoard->AppendElement(pHandle);
    return TRUE;
}

} // namespace sample_circles

BOOL AddSampleCircles(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_circles;
    CPgCircleIF* pSector = AddCircle(doc, pBoard, kSampleSectorCentre, kSampleSectorRadius);
    CPgCircleIF* pArc = AddCircle(doc, pBoard, kSampleArcCentre, kSampleArcRadius);
    CPgCircleIF* pFull = AddCircle(doc, pBoard, kSampleFullCentre, kSampleFullRadius);
    if (pSector == nullptr || pArc == nullptr || pFull == nullptr)
        return FALSE;
    // The sector's point is let go 800 from the centre, inside its radius of 1100; the arc's is
    // let go 2200 from the centre, outside its radius of 1000.
    DragFirstRadiusPoint(pSector, kSampleSectorRelease);
    Fill(pSector, kSectorFill);
    DragFirstRadiusPoint(pArc, kSampleArcRelease);
    pArc->GetLineStyle()->crColor = kArcColour;
    pArc->GetLineStyle()->nWidth = kArcWidth;
    Fill(pFull, kFullFill);
    if (!AddPointOn(doc, pBoard, pFull, kSampleFullClick))
        return FALSE;
    return AddSampleTransformedCircles(doc, pBoard);
}

BOOL AddCirclesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleCircles(doc, pBoard) || !AddSampleTriangleCircles(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    if (!AddSampleTangentCirclesAndArc(doc, pBoard) || !AddSamplePointCircles(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
