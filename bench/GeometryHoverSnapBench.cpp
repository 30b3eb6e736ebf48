// The point tool hovering over a board of 1000 points, segments and circles in the editing
// view: each mouse move snaps the pointer (the attach search, then the construction search)
// and draws its feedback (the marker, the highlighted element and the tooltip), which must
// fit within 4 ms, the time between two mouse moves a user notices: the median move, and all
// but the slowest hundredth of the moves timed one by one. No library snaps this
// model, so the rate is printed against that bound. Before timing, every one of the 10,000
// moves must snap to what a brute-force nearest search over all the elements finds there:
// the element the pointer lies on, or nothing when it stands clear of all of them.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgPointIF.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "mathkit/HitTest.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Array.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "slides/RichTextObj.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"

namespace geometryhoversnapbench {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kElements = kColumns * kRows;
// Each element stands in its own cell, clear of its neighbours.
constexpr int kCell = 240;
constexpr int kMargin = 200;
constexpr int kSegmentHalf = 100;
constexpr int kRadius = 100;
constexpr int kMoves = 10000;
constexpr double kMoveBoundSeconds = 0.004;
constexpr WORD kArmedPoint = 10101;

enum class Kind { Point, Segment, Circle };

struct Element {
    Kind kind;
    POINT c;
    CPgBase* pHandle;
};

POINT CellCentre(int i)
{
    return POINT{kMargin + (i % kColumns) * kCell + kCell / 2, kMargin + (i / kColumns) * kCell + kCell / 2};
}

CPgBase* Add(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params)
{
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* AddPoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    PgCreateParams params;
    params.wImplClass = CPgPointIF::kTypeId;
    CPgBase* pHandle = Add(doc, pBoard, params);
    static_cast<CPgPointIF*>(pHandle->GetImpl())->SetPos(pt.x, pt.y);
    return pHandle;
}

// A third of the cells hold a point, a third a horizontal segment between two hidden points,
// a third a circle with a hidden centre.
std::vector<Element> BuildBoard(CQLDoc& doc, CPgCollect* pBoard)
{
    std::vector<Element> elements;
    for (int i = 0; i < kElements; ++i) {
        const POINT c = CellCentre(i);
        const Kind kind = static_cast<Kind>(i % 3);
        if (kind == Kind::Point) {
            elements.push_back({kind, c, AddPoint(doc, pBoard, c)});
        } else if (kind == Kind::Segment) {
            CPgBase* pA = AddPoint(doc, pBoard, POINT{c.x - kSegmentHalf, c.y});
            CPgBase* pB = AddPoint(doc, pBoard, POINT{c.x + kSegmentHalf, c.y});
            pA->GetImpl()->SetHidden(TRUE);
            pB->GetImpl()->SetHidden(TRUE);
            CPtrArray parents;
            parents.Add(pA);
            parents.Add(pB);
            PgCreateParams params;
            params.wImplClass = CPgDepend2PtLineIF::kTypeId;
            params.pParents = &parents;
            elements.push_back({kind, c, Add(doc, pBoard, params)});
        } else {
            PgCreateParams params;
            params.wImplClass = CPgCircleIF::kTypeId;
            CPgBase* pHandle = Add(doc, pBoard, params);
            pHandle->GetImpl()->SetShapeRect(c.x - kRadius, c.y - kRadius, c.x + kRadius, c.y + kRadius);
            static_cast<CPgCircleIF*>(pHandle->GetImpl())->GetCentre()->GetImpl()->SetHidden(TRUE);
            elements.push_back({kind, c, pHandle});
        }
    }
    pBoard->RecomputeAll();
    // A circle's two radius handles are points on its rim that the pointer snaps to as well.
    const size_t nShapes = elements.size();
    for (size_t i = 0; i < nShapes; ++i) {
        const auto* pCircle = dynamic_cast<const CPgCircleIFBase*>(elements[i].pHandle->GetImpl());
        if (pCircle == nullptr)
            continue;
        POINT pt;
        elements.push_back({Kind::Point, *pCircle->GetFirstRadiusPoint(&pt), pCircle->GetFirstRadiusHandle()});
        elements.push_back({Kind::Point, *pCircle->GetSecondRadiusPoint(&pt), pCircle->GetSecondRadiusHandle()});
    }
    return elements;
}

double DistanceTo(const Element& e, POINT p)
{
    const double dx = double(p.x) - e.c.x;
    const double dy = double(p.y) - e.c.y;
    switch (e.kind) {
    case Kind::Point: return std::hypot(dx, dy);
    case Kind::Segment: return std::hypot(std::max(0.0, std::fabs(dx) - kSegmentHalf), dy);
    case Kind::Circle: return std::fabs(std::hypot(dx, dy) - kRadius);
    }
    return std::numeric_limits<double>::max();
}

// A point takes the pointer within a square of its hit tolerance around it.
BOOL InPointReach(const Element& e, POINT p)
{
    const long dx = long(p.x) - e.c.x;
    const long dy = long(p.y) - e.c.y;
    return dx >= -kHitPointTolerance && dx < kHitPointTolerance && dy >= -kHitPointTolerance && dy < kHitPointTolerance;
}

// What the pointer snaps to, by looking at every element: a point within its reach first (the
// nearest), else the line or circle it lies on (within dReach, a pixel of the view); null when
// it stands clear of all of them.
CPgBase* BruteForceNearest(const std::vector<Element>& elements, POINT p, double dReach)
{
    const Element* pPoint = nullptr;
    const Element* pCurve = nullptr;
    double dPoint = std::numeric_limits<double>::max();
    double dCurve = std::numeric_limits<double>::max();
    for (const Element& e : elements) {
        const double d = DistanceTo(e, p);
        if (e.kind == Kind::Point && InPointReach(e, p) && d < dPoint) {
            dPoint = d;
            pPoint = &e;
        } else if (e.kind != Kind::Point && d < dCurve) {
            dCurve = d;
            pCurve = &e;
        }
    }
    if (pPoint != nullptr)
        return pPoint->pHandle;
    return pCurve != nullptr && dCurve <= dReach ? pCurve->pHandle : nullptr;
}

// The pointer's path: on an element of each cell in turn (a point, a place on a segment off
// its special points, a place on a circle), every other move in the clear corner of a cell.
std::vector<POINT> MovePath()
{
    std::vector<POINT> path;
    path.reserve(kMoves);
    for (int i = 0; i < kMoves; ++i) {
        const int nCell = (i / 2 * 7) % kElements;
        const POINT c = CellCentre(nCell);
        if (i % 2 == 1) {
            path.push_back(POINT{c.x - kCell / 2 + 5, c.y - kCell / 2 + 5});
            continue;
        }
        switch (static_cast<Kind>(nCell % 3)) {
        case Kind::Point: path.push_back(c); break;
        case Kind::Segment: path.push_back(POINT{c.x - kSegmentHalf + 31, c.y}); break;
        case Kind::Circle: path.push_back(POINT{c.x, c.y + kRadius}); break;
        }
    }
    return path;
}

struct CEditingView {
    CQLDoc* pDoc = nullptr;
    CFrameWnd* pFrame = nullptr;
    CQLView* pView = nullptr;

    bool Open()
    {
        pDoc = new CQLDoc;
        pDoc->m_bAutoDelete = FALSE;
        if (!pDoc->GetDocData()->InitNewDocument())
            return false;
        pDoc->SetReady(TRUE);
        CCreateContext context{RUNTIME_CLASS(CQLView), pDoc};
        pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, u"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 960), nullptr, nullptr, 0,
                            &context))
            return false;
        pFrame->InitialUpdateFrame(pDoc, TRUE);
        pView = dynamic_cast<CQLView*>(pFrame->GetActiveView());
        if (pView == nullptr || Slides() == nullptr)
            return false;
        Slides()->InsertEmptyPage(-1);
        Slides()->SetCurPageIndex(0);
        return true;
    }
    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kContainerSlides)); }
    POINT Device(POINT pt) const
    {
        pView->LogicalToDevicePoints(&pt, 1);
        return pt;
    }
};

} // namespace geometryhoversnapbench

int main()
{
    using namespace geometryhoversnapbench;
    RegisterObjectTypes();
    CHeadlessHost::Get().Reset();
    benchcompare::CBenchReport report("geometry hover snap");
    CEditingView editing;
    if (!editing.Open()) {
        report.Fail("the editing view did not open");
        return report.ExitStatus();
    }
    CPgCollect* pBoard = benchboard::NewBoard(*editing.pDoc);
    pBoard->SetPageIndex(0);
    pBoard->SetRect(RECT{0, 0, kMargin * 2 + kColumns * kCell, kMargin * 2 + kRows * kCell});
    pBoard->SetShown(FALSE);
    const std::vector<Element> elements = BuildBoard(*editing.pDoc, pBoard);
    if (!editing.Slides()->InsertObject(pBoard))
        report.Fail("the board did not join the page");

    CQLView* pView = editing.pView;
    pView->ArmTool(kArmedPoint, -1, FALSE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    pTool->GetGeometryRecord().nKind = kPgCreateElement;
    pTool->GetGeometryRecord().nClass = kArmedPoint;

    // The device path, and each move's expected snap worked out beforehand.
    const std::vector<POINT> path = MovePath();
    std::vector<POINT> devicePath;
    std::vector<CPgBase*> expected;
    POINT pixel[2] = {{0, 0}, {1, 1}};
    pView->DeviceToLogicalPoints(pixel, 2);
    const double dPixel = std::hypot(double(pixel[1].x) - pixel[0].x, double(pixel[1].y) - pixel[0].y) + 1.0;
    for (POINT pt : path) {
        const POINT device = editing.Device(pt);
        devicePath.push_back(device);
        POINT back = device;
        pView->DeviceToLogicalPoints(&back, 1);
        expected.push_back(BruteForceNearest(elements, back, dPixel));
    }
    auto hover = [&](size_t i) {
        (void)pTool->OnMouseMove(0, devicePath[i].x, devicePath[i].y);
    };
    int nWrong = 0;
    int nHits = 0;
    double dSlowest = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        hover(i);
        dSlowest = std::max(dSlowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const CreationPoint& entry = pTool->GetCreationPoints().Entry(0);
        nHits += entry.pTarget != nullptr ? 1 : 0;
        if (entry.pTarget != expected[i] && ++nWrong <= 5)
            std::printf("move %zu at (%ld, %ld): snapped to %p (class %d), the nearest search found %p\n", i, long(path[i].x),
                        long(path[i].y), static_cast<void*>(entry.pTarget),
                        entry.pTarget != nullptr && entry.pTarget->GetImpl() != nullptr ? int(entry.pTarget->GetImpl()->GetTypeId()) : 0,
                        static_cast<void*>(expected[i]));
    }
    if (nWrong != 0)
        report.Fail("a snap differs from the brute-force nearest search");
    if (nHits == 0)
        report.Fail("no move snapped to anything");
    std::printf("%d of %d moves snapped, %d differ from the nearest search; slowest move %.3f ms\n", nHits, kMoves, nWrong,
                dSlowest * 1e3);

    benchcompare::Work work;
    work.strWork = "hover the point tool over 1000 elements, per move";
    work.fBound = 1.0 / kMoveBoundSeconds;
    work.nRounds = 5;
    const double fMoves = report.Throughput(work, [&] {
        for (size_t i = 0; i < devicePath.size(); ++i)
            hover(i);
    }, kMoves, "moves/s");
    std::printf("%-58s %.0f moves/s, %.3f ms per move (bound %.1f ms)\n", work.strWork.c_str(), fMoves, 1e3 / fMoves,
                kMoveBoundSeconds * 1e3);
    if (1.0 / fMoves > kMoveBoundSeconds)
        report.Fail("a move's snap and feedback took longer than 4 ms");
    // Each move on its own, warm: all but the slowest hundredth within the bound.
    std::vector<double> arrMove;
    arrMove.reserve(devicePath.size());
    for (size_t i = 0; i < devicePath.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        hover(i);
        arrMove.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(arrMove.begin(), arrMove.end());
    const double dP99 = arrMove[arrMove.size() * 99 / 100];
    std::printf("%-58s 99%% of moves within %.3f ms, slowest %.3f ms (bound %.1f ms)\n", work.strWork.c_str(), dP99 * 1e3,
                arrMove.back() * 1e3, kMoveBoundSeconds * 1e3);
    if (dP99 > kMoveBoundSeconds)
        report.Fail("more than one move in a hundred took longer than 4 ms");
    pView->ArmTool(kCreateTypeNone, -1, FALSE);
    editing.pFrame->DestroyWindow();
    return report.ExitStatus();
}
