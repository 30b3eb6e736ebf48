// Drag steps of free polygons of 256 and 8192 vertices: a vertex reshaped, the frame scaled from
// the bottom-right handle and the whole polygon rotated, each step placing the vertices from the
// positions saved at the start of the drag. A step must allocate nothing and an 8192-vertex step
// must fit within a show tick of 15 ms. No library holds this model, so the steps are printed as
// rates against their bound; before timing, each kind of step must put the vertices where they
// belong.

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numbers>
#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgPolygonIF.h"
#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"

namespace polygonbench {

std::atomic<bool> g_bCounting{false};
std::atomic<long> g_nAllocations{0};

void* Allocate(std::size_t nSize)
{
    if (g_bCounting.load(std::memory_order_relaxed))
        g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(nSize != 0 ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace polygonbench

void* operator new(std::size_t nSize) { return polygonbench::Allocate(nSize); }
void* operator new[](std::size_t nSize) { return polygonbench::Allocate(nSize); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace polygonbench {

constexpr double kStepBoundSeconds = 0.015;
constexpr POINT kCentre = {5000, 4000};
constexpr int kRadius = 3000;
constexpr int kCheckedSteps = 100;
constexpr int kBottomRightHandle = (8 + 1) << 20;

CPgCollect* NewBoard(CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return nullptr;
    pBoard->SetRect(RECT{0, 0, 10000, 8000});
    pBoard->SetShown(TRUE);
    return pBoard;
}

// A free polygon of n vertices evenly on a circle.
CPgPolygonIF* AddPolygon(CQLDoc& doc, CPgCollect* pBoard, int n)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPolygonIF::kTypeId);
    params.nClassWord = n;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    auto* pPolygon = static_cast<CPgPolygonIF*>(pHandle->GetImpl());
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        pPolygon->SetVertexPos(i, POINT{kCentre.x + static_cast<int>(std::lround(kRadius * std::cos(a))),
                                        kCentre.y + static_cast<int>(std::lround(kRadius * std::sin(a)))});
    }
    pPolygon->RecomputeBoundRect();
    pPolygon->ResetRefPoint();
    return pPolygon;
}

// One kind of drag on the polygon: begun once, then stepped; each step goes one unit further
// (a pixel of mouse travel, or a thousandth of a radian) and back again every 200 steps.
class CPolygonDrag {
public:
    enum Kind { kVertex, kFrame, kRotation };

    CPolygonDrag(CPgPolygonIF* pPolygon, Kind kind) : m_pPolygon(pPolygon), m_kind(kind)
    {
        m_record.ptCentre = kCentre;
        if (kind == kRotation) {
            m_pPolygon->BeginRotate(&m_record);
            return;
        }
        m_pPolygon->SetHitCode(kind == kVertex ? 0 : kBottomRightHandle);
        m_record.nHitCode = m_pPolygon->GetHitCode();
        m_pPolygon->BeginReshape(&m_record);
    }
    ~CPolygonDrag()
    {
        if (m_kind == kRotation)
            m_pPolygon->EndRotate(&m_record);
        else
            m_pPolygon->EndReshape(&m_record);
    }
    CPolygonDrag(const CPolygonDrag&) = delete;
    CPolygonDrag& operator=(const CPolygonDrag&) = delete;

    void Step()
    {
        const int nDirection = (m_nSteps++ / 200) % 2 == 0 ? 1 : -1;
        if (m_kind == kRotation) {
            m_record.dStepAngle = 0.001 * nDirection;
            m_record.dTotalAngle += m_record.dStepAngle;
            m_pPolygon->RotateStep(&m_record);
            return;
        }
        m_record.szStep = SIZE{nDirection, nDirection};
        m_record.szTotal = SIZE{m_record.szTotal.cx + nDirection, m_record.szTotal.cy + nDirection};
        m_pPolygon->ReshapeStep(&m_record);
    }

private:
    CPgPolygonIF* m_pPolygon;
    Kind m_kind;
    PgDragRecord m_record;
    int m_nSteps = 0;
};

const char* KindName(CPolygonDrag::Kind kind)
{
    switch (kind) {
    case CPolygonDrag::kVertex:
        return "reshape a vertex of";
    case CPolygonDrag::kFrame:
        return "scale by the frame";
    default:
        return "rotate";
    }
}

// Where the steps must have put the vertices: after 100 steps the vertex moved by (100, 100),
// the frame grew by 100 along x with the shape kept, or the polygon turned by 0.1 radian.
BOOL CheckedSteps(CPgPolygonIF* pPolygon, CPolygonDrag::Kind kind, long* pnAllocations)
{
    const int n = pPolygon->GetVertexCount();
    const POINT v0 = pPolygon->VertexPos(0), vQuarter = pPolygon->VertexPos(n / 4);
    RECT rcBefore;
    pPolygon->GetBoundRect(&rcBefore);
    {
        CPolygonDrag drag(pPolygon, kind);
        drag.Step();
        g_nAllocations = 0;
        g_bCounting = true;
        for (int i = 1; i < kCheckedSteps; ++i)
            drag.Step();
        g_bCounting = false;
        *pnAllocations = g_nAllocations.load();
    }
    const POINT a = pPolygon->VertexPos(0), q = pPolygon->VertexPos(n / 4);
    switch (kind) {
    case CPolygonDrag::kVertex:
        return a.x == v0.x + kCheckedSteps && a.y == v0.y + kCheckedSteps && q.x == vQuarter.x && q.y == vQuarter.y;
    case CPolygonDrag::kFrame: {
        RECT rcAfter;
        pPolygon->GetBoundRect(&rcAfter);
        const double s = static_cast<double>(rcAfter.right - rcAfter.left) / (rcBefore.right - rcBefore.left);
        return rcAfter.right - rcAfter.left > rcBefore.right - rcBefore.left && std::abs((q.y - rcAfter.top) - s * (vQuarter.y - rcBefore.top)) <= 2.0;
    }
    default: {
        const double c = std::cos(0.1), sn = std::sin(0.1);
        const double x = kCentre.x + c * (v0.x - kCentre.x) - sn * (v0.y - kCentre.y);
        const double y = kCentre.y + sn * (v0.x - kCentre.x) + c * (v0.y - kCentre.y);
        return std::abs(a.x - x) <= 1.0 && std::abs(a.y - y) <= 1.0;
    }
    }
}

} // namespace polygonbench

int main()
{
    using namespace polygonbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("polygon drag steps");
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    // The counter must see what the program allocates, or its zeros say nothing.
    {
        g_nAllocations = 0;
        g_bCounting = true;
        CPgCollect* pProbe = NewBoard(doc);
        g_bCounting = false;
        if (g_nAllocations.load() == 0)
            report.Fail("the allocation counter saw no allocation of a new board");
        DestroyDrawableObject(pProbe);
    }
    for (int n : {256, 8192}) {
        for (CPolygonDrag::Kind kind : {CPolygonDrag::kVertex, CPolygonDrag::kFrame, CPolygonDrag::kRotation}) {
            CPgCollect* pBoard = NewBoard(doc);
            CPgPolygonIF* pPolygon = pBoard != nullptr ? AddPolygon(doc, pBoard, n) : nullptr;
            if (pPolygon == nullptr) {
                report.Fail("no polygon of " + std::to_string(n) + " vertices could be made");
                return report.ExitStatus();
            }
            const std::string strWork = std::string(KindName(kind)) + " a polygon of " + std::to_string(n) + " vertices";
            long nAllocations = 0;
            if (!CheckedSteps(pPolygon, kind, &nAllocations))
                report.Fail(strWork + ": the vertices are not where the steps put them");
            if (nAllocations != 0)
                report.Fail(strWork + ": " + std::to_string(nAllocations) + " allocations in " +
                            std::to_string(kCheckedSteps - 1) + " steps");
            benchcompare::Work work;
            work.strWork = strWork + ", per step";
            work.fBound = 1.0 / kStepBoundSeconds;
            {
                CPolygonDrag drag(pPolygon, kind);
                const double fSteps = report.Throughput(work, [&] { drag.Step(); }, 1.0, "steps/s");
                std::printf("%-58s %.4f ms per step (bound %.1f ms), %ld allocations per step\n", work.strWork.c_str(),
                            1e3 / fSteps, kStepBoundSeconds * 1e3, nAllocations / (kCheckedSteps - 1));
                if (1.0 / fSteps > kStepBoundSeconds)
                    report.Fail(strWork + ": a step took longer than a show tick");
            }
            DestroyDrawableObject(pBoard);
        }
    }
    return report.ExitStatus();
}
