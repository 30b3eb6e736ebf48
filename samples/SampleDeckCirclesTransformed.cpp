/*
 * Builds a chain of elements that depend on one another: a source sector and a line give a mirror
 * image, and that image and a vector give a shifted circle. Parents have to exist before what is
 * made from them, so the order of the calls follows the chain and null results are caught before
 * they can serve as parents. On failure the elements already listed stay on the board, which
 * AddCirclesBoard then destroys.
 */
#include "samples/SampleDeckCirclesTransformed.h"

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleMirrorIF.h"
#include "Pg/curves/PgCircleShiftByVectorIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgVectorIF.h"
#include "app/QLDoc.h"
#include "graphics/FillStyle.h"
#include "samples/SampleBoardElements.h"

namespace sample_transformed_circles {

constexpr COLORREF kSourceFill = RGB(200, 232, 200);
constexpr COLORREF kVectorColour = RGB(160, 0, 0);
// A line through the mirror image: the option of a reflection in a line.
constexpr LONG kInLine = 1;

// The source: a filled sector, its first radius point let go inside the circle.
CPgBase* MakeSource(CQLDoc& doc, CPgCollect* pBoard)
{
    // Made without parents, so it is a free circle, and sized by its bounding square instead of a
    // creation drag.
    CPgBase* pHandle = AddSampleElement(doc, pBoard, static_cast<WORD>(CPgCircleIF::kTypeId), {});
    auto* pCircle = dynamic_cast<CPgCircleIF*>(PgImplOf(pHandle));
    if (pCircle == nullptr)
        return nullptr;
    const POINT c = kSampleMirrorSourceCentre;
    const int r = kSampleMirrorSourceRadius;
    // Centre {5600, 3200} and radius 350 give the square from {5250, 2850} to {5950, 3550}. It has
    // to be set before the reshape below, whose release point, 200 from the centre, is inside the
    // circle only at this size.
    pCircle->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
    PgDragRecord record;
    record.nHitCode = kPgCircleHitFirstRadius;
    record.ptCurrent = kSampleMirrorSourceRelease;
    pCircle->SetHitCode(kPgCircleHitFirstRadius);
    pCircle->BeginReshape(&record);
    pCircle->ReshapeStep(&record);
    pCircle->EndReshape(&record);
    const SFillStyle fill(kFillSolid, kSourceFill, 0, -1);
    // The line is read back and passed on unchanged, because SetStyles sets both styles at once.
    const LineAttr line = *pCircle->GetLineStyle();
    pCircle->SetStyles(&line, &fill);
    return pHandle;
}

} // namespace sample_transformed_circles

BOOL AddSampleTransformedCircles(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_transformed_circles;
    CPgBase* pSource = MakeSource(doc, pBoard);
    CPgBase* pLineStart = AddSamplePoint(doc, pBoard, kSampleMirrorLineEnds[0]);
    CPgBase* pLineEnd = AddSamplePoint(doc, pBoard, kSampleMirrorLineEnds[1]);
    if (pSource == nullptr || pLineStart == nullptr || pLineEnd == nullptr)
        return FALSE;
    CPgBase* pLine =
        AddSampleElement(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId), {pLineStart, pLineEnd});
    // A missing line makes the image null as well, so the check on the image below covers both.
    // The circle is the first parent and the line it is mirrored in the second.
    CPgBase* pImage =
        pLine != nullptr
            ? AddSampleElement(doc, pBoard, static_cast<WORD>(CPgCircleMirrorIF::kTypeId), {pSource, pLine}, kInLine)
            : nullptr;
    CPgBase* pTail = AddSamplePoint(doc, pBoard, kSampleShiftVectorEnds[0]);
    CPgBase* pHead = AddSamplePoint(doc, pBoard, kSampleShiftVectorEnds[1]);
    if (pImage == nullptr || pTail == nullptr || pHead == nullptr)
        return FALSE;
    CPgBase* pVector =
        AddSampleElement(doc, pBoard, static_cast<WORD>(CPgVectorBy2PtIF::kTypeId), {pTail, pHead});
    // A vector shows only as its name; an arrow from its tail to its head shows the shift.
    CPgBase* pArrow =
        AddSampleElement(doc, pBoard, static_cast<WORD>(CPgDepend2PtLineIF::kTypeId), {pTail, pHead});
    // The arrow has the same two end points as parents as the vector, so both run from tail to
    // head.
    auto* pArrowLine = dynamic_cast<CPgLineIFBase*>(PgImplOf(pArrow));
    if (pVector == nullptr || pArrowLine == nullptr)
        return FALSE;
    pArrowLine->StartArrow().byKind = kArrowNone;
    pArrowLine->EndArrow().byKind = kArrowDefault;
    pArrowLine->GetLineStyle()->crColor = kVectorColour;
    // Its face would carry a name the sample does not give it: hidden on the arrow's tail.
    const POINT ptTail = kSampleShiftVectorEnds[0];
    pVector->GetImpl()->SetBoundRect(ptTail.x, ptTail.y, ptTail.x, ptTail.y);
    pVector->GetImpl()->SetHidden(TRUE);
    const WORD wShifted = static_cast<WORD>(CPgCircleShiftByVectorIF::kTypeId);
    // The mirror line stands at x 6300, so the source centre at 5600 has its image at 7000; the
    // vector from {7000, 3700} to {7900, 3700} then moves that to 7900. The vector serves as a
    // parent here even though it is hidden.
    return AddSampleElement(doc, pBoard, wShifted, {pImage, pVector}) != nullptr ? TRUE : FALSE;
}
