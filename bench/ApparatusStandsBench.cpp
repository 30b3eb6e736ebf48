// A geometry board of 20 iron stands, each carrying three clamps on its rod, and 20 alcohol
// lamps with their flames attached to the wick, drawn at 1280 x 960. Each step drags the rod-top
// handle of one stand as the board's reshape track does: the rod grows, the stand's dependents
// (its clamps) are recomputed in dependency order, and the whole board is redrawn. No library
// does this, so the rate is printed against the bound: a step within one show tick of 15 ms.
// Before timing, the dragged board must save the same bytes as a reloaded copy recomputed, and
// draw the same pixels as that copy.

#include <cstdio>
#include <cstring>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "chemistry/apparatus/CPClampIF.h"
#include "chemistry/apparatus/CPFlameIF.h"
#include "chemistry/apparatus/CPLampIF.h"
#include "chemistry/apparatus/CPPlatformIF.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "samples/SampleDrawnApparatus.h"

namespace apparatusstandsbench {

constexpr int kStands = 20;
constexpr int kColumns = 5;
constexpr int kClampsPerStand = 3;
constexpr SIZE kCell = {2400, 2250};         // document units
constexpr SIZE kStandSize = {1400, 2000};
constexpr SIZE kClampSize = {806, 161};
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kBoardWidth = kColumns * kCell.cx;
constexpr int kBoardHeight = kStands / kColumns * kCell.cy;
constexpr int kDpi = kWidth * kDocUnitsPerInch / kBoardWidth;
constexpr int kStepsPerStand = 8;
constexpr int kStepLength = 20;
constexpr double kStepBoundSeconds = 0.015;

CPgCollect* NewBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, kBoardWidth, kBoardHeight});
    pBoard->SetShown(FALSE);
    return pBoard;
}

// The fitting's knob dropped on the rod at the fraction, as the user drops it there.
bool HangOnRod(CCPPlatformIF* pStand, CCPClampIF* pClamp, double dAlong)
{
    const POINT ptTop = pStand->GetRodTop();
    const POINT ptDrop = {ptTop.x, ptTop.y + static_cast<LONG>((pStand->GetRodFoot().y - ptTop.y) * dAlong)};
    GPAttachRecord record = *pClamp->GetAttachRecord();
    CPgBase* pTarget = pStand->FindAttachTarget(kGPAttachRod, ptDrop, &record);
    if (pTarget == nullptr)
        return false;
    pClamp->AttachTo(pTarget, record);
    pClamp->Recompute();
    return pClamp->IsAttached() != FALSE;
}

bool LightLamp(CCPLampIF* pLamp, CCPFlameIF* pFlame)
{
    GPAttachRecord record = *pFlame->GetAttachRecord();
    CPgBase* pTarget = pLamp->FindAttachTarget(kGPAttachPoint, pLamp->GetFlamePoint(), &record);
    if (pTarget == nullptr)
        return false;
    pFlame->AttachTo(pTarget, record);
    pFlame->Recompute();
    return pFlame->IsAttached() != FALSE;
}

// The stands with their clamps and the lamps with their flames; null when one would not hang.
CPgCollect* BuildBoard(CQLDoc& doc, std::vector<CCPPlatformIF*>* pStands)
{
    CPgCollect* pBoard = NewBoard(doc);
    for (int i = 0; i < kStands; ++i) {
        const POINT at = {(i % kColumns) * kCell.cx + 100, (i / kColumns) * kCell.cy + 150};
        auto* pStand = DrawSampleApparatus<CCPPlatformIF>(doc, pBoard, at, POINT{at.x + kStandSize.cx, at.y + kStandSize.cy});
        if (pStand == nullptr)
            return pBoard;
        pStands->push_back(pStand);
        for (int k = 0; k < kClampsPerStand; ++k) {
            const POINT ptClamp = {pStand->GetRodTop().x - kClampSize.cx / 5, at.y + 300 + 400 * k};
            auto* pClamp = DrawSampleApparatus<CCPClampIF>(doc, pBoard, ptClamp,
                                                           POINT{ptClamp.x + kClampSize.cx, ptClamp.y + kClampSize.cy},
                                                           k == 2 ? CCPClampIF::kRing : CCPClampIF::kClamp);
            if (pClamp == nullptr || !HangOnRod(pStand, pClamp, 0.2 + 0.25 * k))
                return pBoard;
        }
        const POINT ptLamp = {at.x + kStandSize.cx / 2, at.y + kStandSize.cy - 600};
        auto* pLamp = DrawSampleApparatus<CCPLampIF>(doc, pBoard, ptLamp, ptLamp, CCPLampIF::kAlcoholLamp);
        const POINT ptFlame = {ptLamp.x + 100, ptLamp.y - 400};
        auto* pFlame = DrawSampleApparatus<CCPFlameIF>(doc, pBoard, ptFlame, ptFlame, CCPFlameIF::kFiveLayers);
        if (pLamp == nullptr || pFlame == nullptr || !LightLamp(pLamp, pFlame))
            return pBoard;
    }
    pBoard->RecomputeAll();
    return pBoard;
}


// Each stand's rod-top handle dragged up and back down again in steps, as the board's reshape
// track runs it; every step recomputes the stand's clamps and redraws the board.
// bEveryStrokeNew drops the strokes' kept coverage before each redraw.
void DragEveryRodTop(CPgCollect* pBoard, const std::vector<CCPPlatformIF*>& stands, benchboard::CBoardSurface& surface,
                     bool bEveryStrokeNew = false)
{
    for (CCPPlatformIF* pStand : stands) {
        pBoard->ClearDependents();
        pBoard->CollectDependents(pStand->GetHandle());
        PgDragRecord record;
        pStand->SetHitCode(CCPPlatformIF::kHandleRodTop);
        pStand->BeginReshape(&record);
        const POINT ptTop = pStand->GetRodTop();
        for (int i = 1; i <= kStepsPerStand; ++i) {
            const int nRise = i <= kStepsPerStand / 2 ? i : kStepsPerStand - i;
            record.ptCurrent = POINT{ptTop.x, ptTop.y - nRise * kStepLength};
            pStand->ReshapeStep(&record);
            pBoard->RecomputeDependents();
            if (bEveryStrokeNew)
                Gdiplus::CStrokeCoverageCache::ForThisThread().Clear();
            surface.Draw(pBoard);
        }
        pStand->EndReshape(&record);
        pBoard->RecomputeDependents();
    }
    pBoard->ClearDependents();
}

} // namespace apparatusstandsbench

int main()
{
    using namespace apparatusstandsbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("iron stands");
    CUnitMapper mapper;
    mapper.SetResolution(kDpi, kDpi);
    CPgDrawMapperScope mapperScope(&mapper);
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    std::vector<CCPPlatformIF*> stands;
    CPgCollect* pBoard = BuildBoard(doc, &stands);
    if (stands.size() != static_cast<size_t>(kStands) ||
        pBoard->GetObjects().size() != static_cast<size_t>(kStands * (1 + kClampsPerStand + 2)))
        report.Fail("the stands, clamps, lamps and flames could not all be made and hung");

    benchboard::CBoardSurface surface(kWidth, kHeight);
    // One drag of every rod top first: the clamps must follow their rods as a reload puts them.
    const POINT ptClampBefore = dynamic_cast<CCPClampIF*>(pBoard->GetObjects()[1]->GetImpl())->GetKnobCentre();
    CCPPlatformIF* pFirst = stands.front();
    pFirst->SetHitCode(CCPPlatformIF::kHandleRodTop);
    PgDragRecord record;
    pBoard->ClearDependents();
    pBoard->CollectDependents(pFirst->GetHandle());
    pFirst->BeginReshape(&record);
    record.ptCurrent = POINT{pFirst->GetRodTop().x, pFirst->GetRodTop().y - 400};
    pFirst->ReshapeStep(&record);
    pFirst->EndReshape(&record);
    pBoard->RecomputeDependents();
    pBoard->ClearDependents();
    if (dynamic_cast<CCPClampIF*>(pBoard->GetObjects()[1]->GetImpl())->GetKnobCentre().y == ptClampBefore.y)
        report.Fail("a clamp stayed where it was while its rod grew");
    DragEveryRodTop(pBoard, stands, surface);
    if (!benchboard::EqualsReloadedCopy(pBoard, [&] { return NewBoard(doc); }))
        report.Fail("the dragged board saves otherwise than its reloaded copy recomputed");
    // What each element keeps from one drawing to the next must not outlive the drags.
    benchboard::CheckDrawsAsReloadedCopy(report, surface, pBoard, NewBoard(doc), /*bWhole=*/false);

    benchcompare::Work drag;
    drag.strWork = "drag a rod top: clamps recomputed, board redrawn at 1280 x 960";
    drag.fBound = 1.0 / kStepBoundSeconds;
    const double fSteps = report.Throughput(drag, [&] { DragEveryRodTop(pBoard, stands, surface); },
                                            kStands * kStepsPerStand, "steps/s");
    std::printf("%-66s %.3f ms per step (bound %.1f ms)\n", drag.strWork.c_str(), 1e3 / fSteps, kStepBoundSeconds * 1e3);
    if (1.0 / fSteps > kStepBoundSeconds)
        report.Fail("a step took longer than a show tick");
    const double fNewMs =
        benchboard::MsWithEveryStrokeNew([&] { DragEveryRodTop(pBoard, stands, surface, true); }, 2) /
        (kStands * kStepsPerStand);
    std::printf("%-66s %.3f ms per step (no bound)\n", (drag.strWork + ", every stroke new").c_str(), fNewMs);
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
