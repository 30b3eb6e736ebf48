/*
 * Builds a board of plane constructions, each made from a creation record that names its class,
 * its parents and its options. Points and circles come first, because the lines and tangents take
 * them as parents. The helpers pass null or FALSE upwards, and the groups are chained so that the
 * first failure stops the rest. AddConstructionsBoard prepares the board before filling it,
 * inserts it on the slide, and only then adds the user's constructions.
 */
#include "samples/SampleDeckConstructions.h"

#include <initializer_list>

#include "Pg/board/Pg2SegmentLineIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCircleLines.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgLinkLineIF.h"
#include "Pg/board/PgPerpendicularLines.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgTangentLines.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckUserConstructions.h"
#include "slides/RichTextObj.h"

namespace sample_constructions {

constexpr COLORREF kConstructionColour = RGB(0, 96, 160);
constexpr COLORREF kTangentColour = RGB(192, 64, 0);
constexpr COLORREF kLinkColour = RGB(0, 128, 64);
constexpr DWORD kLinkWidth = 50;   // 1/100 mm
constexpr LONG kMiddleArrows = 2;

// An element of the class made from its creation record and listed on the board; null when
// it could not be made.
CPgBase* Add(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, std::initializer_list<CPgBase*> parents,
             PgCreateParams params = {})
{
    // The record will point at this local array, so it is valid only during the creation call.
    // Taking params by value keeps that pointer out of the caller's record.
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = wClass;
    // An element without parents gets a null pointer, not an empty array.
    params.pParents = parents.size() != 0 ? &arrParents : nullptr;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    // Only a created element is listed, so a failed creation leaves no null entry on the board.
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* Point(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    CPgBase* pHandle = Add(doc, pBoard, static_cast<WORD>(CPgPointIF::kTypeId), {});
    if (auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIF*>(pHandle->GetImpl()) : nullptr) {
        pPoint->SetPos(pt.x, pt.y);
        pPoint->SetSelectState(0, FALSE);
    }
    return pHandle;
}

// The radius comes from the distance of the drag: centre (5000, 3600) with r 600 is pressed there
// and released at (5600, 3600). The element is created and listed first, then given its size by
// the three mouse steps in order.
CPgBase* Circle(CQLDoc& doc, CPgCollect* pBoard, POINT c, int r)
{
    CPgBase* pHandle = Add(doc, pBoard, static_cast<WORD>(CPgCircleIF::kTypeId), {});
    auto* pCircle = pHandle != nullptr ? dynamic_cast<CPgCircleIF*>(pHandle->GetImpl()) : nullptr;
    if (pCircle == nullptr)
        return nullptr;
    // Drawn out as the mouse would: pressed on the centre, released on the circle.
    (void)pCircle->OnCreateStart(c.x, c.y, 0);
    (void)pCircle->OnCreateDrag(c.x + r, c.y, 0);
    (void)pCircle->OnCreateEnd(c.x + r, c.y, 0);
    return pHandle;
}

// Accepts the result of Add directly, null included, so creation and colouring form one condition
// in the callers' chains.
BOOL Colour(CPgBase* pHandle, COLORREF cr)
{
    if (pHandle == nullptr || pHandle->GetImpl() == nullptr)
        return FALSE;
    pHandle->GetImpl()->GetLineStyle()->crColor = cr;
    return TRUE;
}

BOOL AddLines(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* pA = Point(doc, pBoard, kSampleSegmentStart);
    CPgBase* pB = Point(doc, pBoard, kSampleSegmentEnd);
    CPgBase* pP = Point(doc, pBoard, kSampleOffPoint);
    // The ends are tested before the call because Add puts its parents into the array unchecked.
    CPgBase* pAB = pA != nullptr && pB != nullptr ? Add(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId), {pA, pB}) : nullptr;
    if (pAB == nullptr || pP == nullptr)
        return FALSE;
    PgCreateParams byCommand;
    byCommand.nOption = 0;
    // Both lines take the point first and the segment second. The point (3000, 3000) lies above
    // the middle of the segment at y 3700, so the perpendicular meets it at (3000, 3700), 700
    // below the point.
    return Colour(Add(doc, pBoard, static_cast<WORD>(CPgPtLineHeightIF::kTypeId), {pP, pAB}, byCommand), kConstructionColour) &&
           Colour(Add(doc, pBoard, static_cast<WORD>(CPgParallelLineIF::kTypeId), {pP, pAB}), kConstructionColour);
}

BOOL AddCircleLines(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* pCircle = Circle(doc, pBoard, kSampleChordCircleCentre, kSampleChordCircleRadius);
    if (pCircle == nullptr)
        return FALSE;
    // The clicks lie on the circle in two directions: (5600, 3600) to the right for the diameter
    // and (5000, 3000) for the radius. Heights grow downwards, so subtracting the radius goes up.
    // The chord uses the record's default click.
    PgCreateParams across;
    across.ptClick = POINT{kSampleChordCircleCentre.x + kSampleChordCircleRadius, kSampleChordCircleCentre.y};
    PgCreateParams up;
    up.ptClick = POINT{kSampleChordCircleCentre.x, kSampleChordCircleCentre.y - kSampleChordCircleRadius};
    return Colour(Add(doc, pBoard, static_cast<WORD>(CPgCircleChordIF::kTypeId), {pCircle}), kConstructionColour) &&
           Colour(Add(doc, pBoard, static_cast<WORD>(CPgCircleDiaIF::kTypeId), {pCircle}, across), kConstructionColour) &&
           Colour(Add(doc, pBoard, static_cast<WORD>(CPgCircleRadiusIF::kTypeId), {pCircle}, up), kTangentColour);
}

BOOL AddTangents(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* pCircle = Circle(doc, pBoard, kSampleTangentCircleCentre, kSampleTangentCircleRadius);
    CPgBase* pFrom = Point(doc, pBoard, kSampleTangentFrom);
    if (pCircle == nullptr || pFrom == nullptr)
        return FALSE;
    // Two tangents exist only from a point outside the circle, and nSecond selects one of them per
    // pass. Here the point is 1200 from the centre and the radius is 500, so the inequality holds
    // with room to spare; keep it when moving either.
    for (LONG nWhich : {1L, 0L}) {
        PgCreateParams which;
        which.nSecond = nWhich;
        if (!Colour(Add(doc, pBoard, static_cast<WORD>(CPgPtTangentLineIF::kTypeId), {pFrom, pCircle}, which), kTangentColour))
            return FALSE;
    }
    PgCreateParams onCircle;
    onCircle.nOption = 0;
    // The click is 700 below the centre while the radius is 500, so it is not itself on the
    // circle; the nearest point of the circle is (6900, 4100).
    onCircle.ptClick = kSampleTangentAtClick;
    CPgBase* pAt = Add(doc, pBoard, static_cast<WORD>(CPgPtOnCircleIF::kTypeId), {pCircle}, onCircle);
    PgCreateParams byCommand;
    byCommand.nOption = 0;
    // The parents are circle first, then point, the reverse of the order for the tangents from an
    // outside point.
    return pAt != nullptr &&
           Colour(Add(doc, pBoard, static_cast<WORD>(CPgPtTangentLine2IF::kTypeId), {pCircle, pAt}, byCommand), kTangentColour);
}

BOOL AddCommonTangents(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* p1 = Circle(doc, pBoard, kSampleCommonCentre1, kSampleCommonRadius1);
    CPgBase* p2 = Circle(doc, pBoard, kSampleCommonCentre2, kSampleCommonRadius2);
    if (p1 == nullptr || p2 == nullptr)
        return FALSE;
    // One pass for each side of the outer pair. The centres are 1500 apart and the radii add up to
    // 800, so the circles are separate and both tangents exist.
    for (LONG nSide : {0L, 1L}) {
        PgCreateParams outer;
        outer.nOption = 0;
        outer.nSecond = nSide;
        if (!Colour(Add(doc, pBoard, static_cast<WORD>(CPg2CircleTangentLineIF::kTypeId), {p1, p2}, outer), kTangentColour))
            return FALSE;
    }
    return TRUE;
}

BOOL AddDividedAndLinks(CQLDoc& doc, CPgCollect* pBoard)
{
    // This segment has no parent points; both of its ends travel in the record.
    PgCreateParams divided;
    divided.ptClick = kSampleDividedStart;
    divided.ptSecond = kSampleDividedEnd;
    divided.nClassWord = kMiddleArrows;
    if (Add(doc, pBoard, static_cast<WORD>(CPg2SegmentLineIF::kTypeId), {}, divided) == nullptr)
        return FALSE;
    const struct {
        BYTE byKind;
        POINT a, b;
    } links[] = {{kLinkOrthogonal, kSampleLink1Start, kSampleLink1End}, {kLinkSmoothed, kSampleLink2Start, kSampleLink2End}};
    for (const auto& link : links) {
        PgCreateParams params;
        // The kind of link is chosen in the record at creation, while the ends are given
        // afterwards by the drag.
        params.nOption = link.byKind;
        CPgBase* pHandle = Add(doc, pBoard, static_cast<WORD>(CPgLinkLineIF::kTypeId), {}, params);
        auto* pLink = pHandle != nullptr ? dynamic_cast<CPgLinkLineIF*>(pHandle->GetImpl()) : nullptr;
        if (pLink == nullptr)
            return FALSE;
        (void)pLink->OnCreateStart(link.a.x, link.a.y, 0);
        (void)pLink->OnCreateDrag(link.b.x, link.b.y, 0);
        (void)pLink->OnCreateEnd(link.b.x, link.b.y, 0);
        // This is a copy, so the colour and width reach the link only through SetStyleItem below,
        // unlike Colour, which writes through the style pointer.
        LineAttr style = pLink->GetLinkStyle();
        style.crColor = kLinkColour;
        style.nWidth = kLinkWidth;
        pLink->SetStyleItem(kPgStyleWholeLine, &style);
    }
    return TRUE;
}

} // namespace sample_constructions

BOOL AddSampleConstructions(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_constructions;
    // The groups list 6, 4, 6, 4 and 3 elements, 23 together, the number in
    // kSampleConstructionElements. An element added to a group must be counted there too.
    return AddLines(doc, pBoard) && AddCircleLines(doc, pBoard) && AddTangents(doc, pBoard) && AddCommonTangents(doc, pBoard) &&
           AddDividedAndLinks(doc, pBoard);
}

BOOL AddConstructionsBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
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
    // The mapping is updated once the frame is set and before any element is created on the board.
    pBoard->UpdateMapping();
    if (!AddSampleConstructions(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    // Until the insertion succeeds the board belongs to this function, so both failures up to here
    // destroy it. Afterwards it stands on the slide and a later failure only returns FALSE.
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    // The user's constructions are made in the board where it stands on its slide.
    if (!AddUserConstructions(doc, pBoard))
        return FALSE;
    // The first recompute ran before the user's constructions existed, so it is repeated along
    // with the bounds.
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    return TRUE;
}
