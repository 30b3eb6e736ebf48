// A motion on a geometry board: a point runs round a circle while 500 midpoints of it and of
// fixed points follow, 1000 ticks of the motion list, each a step of the point and a recompute
// of its dependents. No library steps this model: the rate is printed against the show tick of
// 15 ms, with the slowest tick. Before timing, the midpoints after the ticks must stand where a
// fresh recompute of the whole board at the same angle puts them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgMotion.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Array.h"

namespace geometrymotionbench {

constexpr int kDependents = 500;
constexpr int kTicks = 1000;
constexpr double kTickBoundSeconds = 0.015;
constexpr POINT kCentre = {5000, 5000};
// Around the centre (5000, 5000) the rim runs from 3000 to 7000 on both axes, well inside the
// 10000 by 10000 board.
constexpr int kRadius = 2000;

// The parent array lives only for this call, and params comes by value, so a caller can pass the
// same filled-in block again, as BuildBoard does for each midpoint. Parents must already exist, so
// elements are built before their dependents.
CPgBase* Build(CQLDoc& doc, CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents, PgCreateParams params = {})
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = static_cast<WORD>(nClass);
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// Plain pointers to elements of the board; copying the struct copies no element. They are valid
// until main destroys the board.
struct MotionBoard {
    CPgCollect* pBoard = nullptr;
    CPgBase* pPoint = nullptr;
    std::vector<CPgBase*> arrMidpoints;
};

MotionBoard BuildBoard(CQLDoc& doc)
{
    MotionBoard board;
    board.pBoard = benchboard::NewBoard(doc);
    board.pBoard->SetRect(RECT{0, 0, 10000, 10000});
    board.pBoard->SetShown(FALSE);
    CPgBase* pCircle = Build(doc, board.pBoard, CPgCircleIF::kTypeId, {});
    // The circle is made as a mouse would make it: pressed at the centre (5000, 5000), released at
    // (7000, 5000), which gives the radius of 2000.
    auto* pCircleImpl = static_cast<CPgCircleIF*>(pCircle->GetImpl());
    (void)pCircleImpl->OnCreateStart(kCentre.x, kCentre.y, 0);
    (void)pCircleImpl->OnCreateEnd(kCentre.x + kRadius, kCentre.y, 0);
    PgCreateParams onCircle;
    onCircle.nOption = 0;
    // The click lies on the rim, at the place where the circle's drag ended.
    onCircle.ptClick = POINT{kCentre.x + kRadius, kCentre.y};
    board.pPoint = Build(doc, board.pBoard, CPgPtOnCircleIF::kTypeId, {pCircle}, onCircle);
    PgCreateParams half;
    half.nThird = 1;
    half.nDenominator = 2;
    for (int i = 0; i < kDependents; ++i) {
        CPgBase* pFixed = CreatePgObject(CPgPointIF::kTypeId, 0, &doc, board.pBoard);
        // A grid of 25 columns and 20 rows: i = 26 gives column 1, row 1, at (580, 680), and the
        // last, i = 499, stands at (9320, 9320), still on the board.
        static_cast<CPgPointIF*>(pFixed->GetImpl())->SetPos(200 + (i % 25) * 380, 200 + (i / 25) * 480);
        board.pBoard->AppendElement(pFixed);
        board.arrMidpoints.push_back(Build(doc, board.pBoard, CPgPtLineCenterIF::kTypeId, {board.pPoint, pFixed}, half));
    }
    board.pBoard->RecomputeAll();
    return board;
}

// Copies the positions in creation order, so two snapshots can be compared entry by entry.
std::vector<POINT> Positions(const MotionBoard& board)
{
    std::vector<POINT> arrPositions;
    for (CPgBase* pMidpoint : board.arrMidpoints)
        arrPositions.push_back(static_cast<CPgPointIFBase*>(pMidpoint->GetImpl())->Pos());
    return arrPositions;
}

// The stepped positions must be copied first, because the recompute overwrites them in place. The
// match is exact, with no tolerance, and the board is left in its recomputed state. Both snapshots
// walk the same midpoints, so they have equal length.
BOOL SameAsFreshRecompute(const MotionBoard& board)
{
    const std::vector<POINT> arrStepped = Positions(board);
    board.pBoard->RecomputeAll();
    const std::vector<POINT> arrFresh = Positions(board);
    return std::equal(arrStepped.begin(), arrStepped.end(), arrFresh.begin(),
                      [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; })
               ? TRUE
               : FALSE;
}

} // namespace geometrymotionbench

int main()
{
    using namespace geometrymotionbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("geometry motion");
    CQLDoc doc;
    // The document lives on the stack, so it must not delete itself.
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    MotionBoard board = BuildBoard(doc);
    MotionList& list = GetMotionList();
    list.AddMotionFor(board.pPoint);
    // The motion is looked up again after being added, and reset before the starting angle is
    // read.
    list.FindMotionOf(board.pPoint)->Reset();
    const double dStart = static_cast<CPgPtOnCircleIF*>(board.pPoint->GetImpl())->GetAngle();
    for (int i = 0; i < 10; ++i)
        list.Step();
    // Without this check a list that moves nothing would pass the comparison below, since unmoved
    // midpoints match a recompute too.
    if (static_cast<CPgPtOnCircleIF*>(board.pPoint->GetImpl())->GetAngle() == dStart)
        report.Fail("the point did not move");
    if (!SameAsFreshRecompute(board))
        report.Fail("the stepped midpoints differ from a fresh recompute");

    // Kept outside the lambda so that it holds the worst tick over every run of it.
    double dSlowest = 0.0;
    benchcompare::Work work;
    work.strWork = "motion list tick, point on a circle with 500 dependents";
    // The bound is a rate: 1 / 0.015 is about 66.7 ticks a second.
    work.fBound = 1.0 / kTickBoundSeconds;
    const double fTicks = report.Throughput(
        work,
        [&] {
            for (int i = 0; i < kTicks; ++i) {
                // Each tick is timed by itself, since an average would hide a single slow one.
                const auto t0 = std::chrono::steady_clock::now();
                list.Step();
                const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
                dSlowest = std::max(dSlowest, d.count());
            }
        },
        kTicks, "ticks/s");
    std::printf("%-58s slowest tick %.3f ms (bound %.1f ms)\n", work.strWork.c_str(), dSlowest * 1e3,
                kTickBoundSeconds * 1e3);
    (void)fTicks;
    // The slowest tick decides, not the average rate.
    if (dSlowest > kTickBoundSeconds)
        report.Fail("a motion tick took longer than a show tick");
    if (!SameAsFreshRecompute(board))
        report.Fail("the stepped midpoints differ from a fresh recompute");
    // The list was given the board's point, so it is emptied while that point still exists.
    list.RemoveAll();
    DestroyDrawableObject(board.pBoard);
    return report.ExitStatus();
}
