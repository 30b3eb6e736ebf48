// A region fill over eight overlapping circles, rebuilt as every draw rebuilds it (each
// circle's outline closed into a region, the regions combined in order), in each of the four
// combinations, beside pixman's region operations combining the same circle regions built
// from their rectangles. pixman has no exclusive or: it is the union less the intersection.
// Before timing, the two results must cover the same pixels.

#include <pixman.h>

#include <cstdio>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgElementRegion.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/shapes/QLFill.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Array.h"
#include "platform/gdi/Gdi.h"

namespace regionfillbench {

constexpr int kCircles = 8;
// Neighbouring centres are 500 apart across and 300 down, about 583 in all, well under two radii
// (1800), so they overlap. Circles 0 and 4 are 2000 apart and do not, so the intersection of all
// eight has no pixels.
constexpr int kRadius = 900;
constexpr int kStep = 500;
constexpr int kModes = 4;
// Indexed by mode less one, so the order must follow the mode numbers tested in CombineWithPixman:
// 1 intersection, 2 union, 3 exclusive or, 4 difference.
const char* const kModeNames[kModes] = {"intersection", "union", "exclusive or", "difference"};

// Circle i is centred 500 further right than the one before, and odd ones sit 300 lower. The row
// spans x 600 to 5900 and y 1100 to 3200, inside the 9000 x 6000 board.
CPgBase* AddCircle(CQLDoc& doc, CPgCollect* pBoard, int i)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgCircleIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    const int cx = 1500 + kStep * i, cy = 2000 + (i % 2) * 300;
    static_cast<CPgCircleIF*>(pHandle->GetImpl())->SetShapeRect(cx - kRadius, cy - kRadius, cx + kRadius, cy + kRadius);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// The order of the circles matters for the difference, which takes the later ones away from the
// first. The style and border are locals passed by address, so they must outlive the creation
// call.
CPgFillIF* AddFill(CQLDoc& doc, CPgCollect* pBoard, const CPtrArray& circles, int nMode)
{
    SFillStyle fill(kFillSolid, RGB(240, 160, 192), 0, -1);
    SFillBorder border;
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgRgnCombineFillIF::kTypeId);
    params.nOption = nMode;
    params.pExtra = &fill;
    params.pEndSnap = &border;
    params.pParents = const_cast<CPtrArray*>(&circles);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return static_cast<CPgFillIF*>(pHandle->GetImpl());
}

// The region's rectangles as pixman boxes.
std::vector<pixman_box32_t> BoxesOf(const CRgn& region)
{
    // A call without a buffer returns the byte count needed, which covers the header and the
    // rectangles after it.
    const int nBytes = region.GetRegionData(nullptr, 0);
    std::vector<char> data(static_cast<size_t>(nBytes));
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    (void)region.GetRegionData(pData, nBytes);
    const auto* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    std::vector<pixman_box32_t> boxes;
    // Both rectangle types leave out their right and bottom edges, so the coordinates carry over
    // unchanged.
    for (DWORD i = 0; i < pData->rdh.nCount; ++i)
        boxes.push_back(pixman_box32_t{pRects[i].left, pRects[i].top, pRects[i].right, pRects[i].bottom});
    return boxes;
}

// pixman's combination of the circle regions, each built from its rectangles.
void CombineWithPixman(const std::vector<std::vector<pixman_box32_t>>& circles, int nMode, pixman_region32_t* pOut)
{
    // The output must already be initialised, since the result of the previous round is released
    // here before it is built anew. At least one circle is required.
    pixman_region32_fini(pOut);
    pixman_region32_init_rects(pOut, circles[0].data(), static_cast<int>(circles[0].size()));
    for (size_t i = 1; i < circles.size(); ++i) {
        pixman_region32_t next;
        pixman_region32_init_rects(&next, circles[i].data(), static_cast<int>(circles[i].size()));
        if (nMode == 1) {
            pixman_region32_intersect(pOut, pOut, &next);
        } else if (nMode == 2) {
            pixman_region32_union(pOut, pOut, &next);
        } else if (nMode == 3) {
            pixman_region32_t both;
            // The overlap has to be taken before the union overwrites the output. Applied circle
            // by circle, this keeps the pixels covered by an odd number of circles: one under
            // three circles stays, one under two goes.
            pixman_region32_init(&both);
            pixman_region32_intersect(&both, pOut, &next);
            pixman_region32_union(pOut, pOut, &next);
            pixman_region32_subtract(pOut, pOut, &both);
            pixman_region32_fini(&both);
        } else {
            pixman_region32_subtract(pOut, pOut, &next);
        }
        pixman_region32_fini(&next);
    }
}

// Every pixel of the box around both is inside both or outside both.
bool SamePixels(CPgFillIF* pFill, pixman_region32_t* pReference)
{
    CRgn ours;
    // A fill that yields no region counts as empty, so it matches only an empty reference, as the
    // intersection gives.
    if (!pFill->GetRegion(&ours))
        return pixman_region32_not_empty(pReference) == 0;
    RECT rc;
    (void)ours.GetRgnBox(&rc);
    const pixman_box32_t* pExtents = pixman_region32_extents(pReference);
    const int left = std::min<int>(rc.left, pExtents->x1), right = std::max<int>(rc.right, pExtents->x2);
    const int top = std::min<int>(rc.top, pExtents->y1), bottom = std::max<int>(rc.bottom, pExtents->y2);
    // The scan runs over the joint box and one pixel beyond it on each side, so a pixel held by
    // just one of the two regions is still met.
    for (int y = top - 1; y <= bottom; ++y) {
        for (int x = left - 1; x <= right; ++x) {
            const bool bOurs = ours.PtInRegion(x, y) != FALSE;
            const bool bReference = pixman_region32_contains_point(pReference, x, y, nullptr) != 0;
            if (bOurs != bReference)
                return false;
        }
    }
    return true;
}

} // namespace regionfillbench

int main()
{
    using namespace regionfillbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("region fill");
    CQLDoc doc;
    // The document is a local of main, so it must not be deleted through a pointer.
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 9000, 6000});
    CPtrArray circles;
    for (int i = 0; i < kCircles; ++i)
        circles.Add(AddCircle(doc, pBoard, i));
    std::vector<std::vector<pixman_box32_t>> circleBoxes;
    // The reference starts from the regions of these same circle objects, so a mismatch points to
    // the combining and not to how a circle is rasterised. They are gathered once, outside the
    // timed work.
    for (INT_PTR i = 0; i < circles.GetSize(); ++i) {
        CRgn region;
        if (!PgGetElementRegion(pBoard, static_cast<CPgBase*>(circles[i])->GetObjectId(), &region)) {
            report.Fail("a circle gave no region");
            return report.ExitStatus();
        }
        circleBoxes.push_back(BoxesOf(region));
    }
    for (int nMode = 1; nMode <= kModes; ++nMode) {
        CPgFillIF* pFill = AddFill(doc, pBoard, circles, nMode);
        pixman_region32_t reference;
        // CombineWithPixman releases its output first, so it needs a valid empty region for the
        // first round.
        pixman_region32_init(&reference);
        benchcompare::Work work;
        work.strWork = std::string("region fill of 8 circles, ") + kModeNames[nMode - 1];
        work.strReference = "pixman regions";
        (void)report.Compare(
            work, [&] { pFill->GetPainter()->Recompute(); }, [&] { CombineWithPixman(circleBoxes, nMode, &reference); },
            [&] { return SamePixels(pFill, &reference); });
        pixman_region32_fini(&reference);
    }
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
