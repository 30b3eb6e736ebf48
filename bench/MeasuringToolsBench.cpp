// The measuring tools drawn at 1280 x 960, frame after frame as a show or a drag redraws them: a
// ruler turned through 360 one-degree steps, and a vernier caliper and a micrometer each shown at
// 1,000 readings. No library draws these instruments, so the rates are printed against the bound
// of one show tick (15 ms a frame). Before timing, one drawing of the three must equal its
// reference picture (bench/data/MeasuringToolsReference.png, written afresh when
// LUMORA_UPDATE_BENCH_REFERENCES is set) and each board must draw as its reloaded copy does.

#include <cstdio>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "framework/UnitMapper.h"
#include "physics/GPMicroMeterIF.h"
#include "physics/GPRulerIF.h"
#include "physics/GPVernierCaliperIF.h"

namespace measuringtoolsbench {

// The 4:3 size matches the 12000 x 9000 boards, so the scale that fits the width also fits the
// height: 9000 * 1280 / 12000 = 960.
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
// 12000 document units across 1280 pixels.
constexpr int kDpi = kWidth * kDocUnitsPerInch / 12000;
// Half the timed size each way; it has to go with the halved resolution that main sets around
// DrawReference, or the board would no longer fill the picture.
constexpr int kReferenceWidth = 640;
constexpr int kReferenceHeight = 480;
constexpr int kTurns = 360;
constexpr int kDegree = 100;   // 1/100 degree
constexpr int kReadings = 1000;
constexpr double kFrameBoundSeconds = 0.015;

CPgCollect* NewBoard(CQLDoc& doc)
{
    return benchboard::NewHiddenBoard(doc, RECT{0, 0, 12000, 9000});
}

// Makes a tool the way a user would: the object joins the board first, then a press at the frame's
// top left, a drag and a release at its bottom right give it its size. Returns null when the
// object cannot be made. Callers do not free the returned pointer; they destroy the board.
CPgInterface* AddTool(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, RECT rc)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle == nullptr)
        return nullptr;
    pBoard->AppendElement(pHandle);
    CPgInterface* pImpl = pHandle->GetImpl();
    (void)pImpl->OnCreateStart(rc.left, rc.top, 0);
    (void)pImpl->OnCreateDrag(rc.right, rc.bottom, 0);
    (void)pImpl->OnCreateEnd(rc.right, rc.bottom, 0);
    return pImpl;
}

// Document units, all inside the 12000 x 9000 board. Each timed tool has a board to itself, so it
// does not matter that these frames overlap.
const RECT kRulerFrame = {1500, 3900, 10500, 5100};
const RECT kCaliperFrame = {2000, 1500, 10000, 8300};
const RECT kMicrometerFrame = {1000, 2000, 11000, 7000};

// The three together, smaller, for the reference picture.
std::vector<DWORD> DrawReference(CQLDoc& doc)
{
    CPgCollect* pBoard = NewBoard(doc);
    auto* pRuler = AddTool(doc, pBoard, CGPRulerIF::kTypeId, RECT{500, 6800, 6500, 7800});
    // Thirty degrees about (3500, 7300), the centre of the frame given just above.
    if (pRuler != nullptr)
        pRuler->RotateBy(3000, 3500, 7300);
    auto* pCaliper =
        dynamic_cast<CGPVernierCaliperIF*>(AddTool(doc, pBoard, CGPVernierCaliperIF::kClassTypeId, RECT{500, 500, 6000, 5000}));
    if (pCaliper != nullptr) {
        pCaliper->SetReading(234500);
        pCaliper->SetDivisions(20);
    }
    (void)AddTool(doc, pBoard, CGPMicroMeterIF::kClassTypeId, RECT{6500, 1000, 11500, 3500});
    pBoard->RecomputeAll();
    benchboard::CBoardSurface surface(kReferenceWidth, kReferenceHeight);
    surface.Draw(pBoard);
    DestroyDrawableObject(pBoard);
    return surface.RgbPixels();
}

// Times the run, which must draw exactly nFrames frames, since the rate and the time per frame are
// worked out from that count.
void ReportFrames(benchcompare::CBenchReport& report, const char* pszWork, int nFrames, const std::function<void()>& run)
{
    benchcompare::Work work;
    work.strWork = pszWork;
    // The bound is kept as a time but handed over as a rate: 1 / 0.015 is about 66.7 frames a
    // second.
    work.fBound = 1.0 / kFrameBoundSeconds;
    const double fFrames = report.Throughput(work, run, nFrames, "frames/s");
    std::printf("%-58s %.3f ms per frame (bound %.1f ms)\n", pszWork, 1e3 / fFrames, kFrameBoundSeconds * 1e3);
    // The rate is turned back into a time, so 50 frames/s (20 ms) fails and 100 frames/s (10 ms)
    // passes.
    if (1.0 / fFrames > kFrameBoundSeconds)
        report.Fail(std::string(pszWork) + ": a frame took longer than a show tick");
}

} // namespace measuringtoolsbench

int main()
{
    using namespace measuringtoolsbench;
    benchboard::CBenchBoardSetup bench(kDpi);
    CQLDoc& doc = bench.Doc();
    benchcompare::CBenchReport report("measuring tools");
    {
        // The mapper is declared before the scope that points to it, so it outlives the scope. The
        // block closes before the timed surface is made, which keeps the halved resolution out of
        // the timings.
        CUnitMapper half;
        half.SetResolution(kDpi / 2, kDpi / 2);
        CPgDrawMapperScope scope(&half);
        if (!benchboard::MatchesReferencePicture(LUMORA_MEASURING_TOOLS_REFERENCE, DrawReference(doc), kReferenceWidth,
                                                 kReferenceHeight))
            report.Fail("the three tools draw otherwise than their reference picture");
    }
    benchboard::CBoardSurface surface(kWidth, kHeight);

    CPgCollect* pRulerBoard = NewBoard(doc);
    CPgInterface* pRuler = AddTool(doc, pRulerBoard, CGPRulerIF::kTypeId, kRulerFrame);
    CPgCollect* pCaliperBoard = NewBoard(doc);
    // A dynamic_cast of null gives null, so the check below catches both a tool that was not made
    // and one of another type.
    auto* pCaliper =
        dynamic_cast<CGPVernierCaliperIF*>(AddTool(doc, pCaliperBoard, CGPVernierCaliperIF::kClassTypeId, kCaliperFrame));
    CPgCollect* pMicrometerBoard = NewBoard(doc);
    auto* pMicrometer =
        dynamic_cast<CGPMicroMeterIF*>(AddTool(doc, pMicrometerBoard, CGPMicroMeterIF::kClassTypeId, kMicrometerFrame));
    if (pRuler == nullptr || pCaliper == nullptr || pMicrometer == nullptr) {
        report.Fail("a tool could not be made");
        return report.ExitStatus();
    }
    // Done before the timed loops change any angle or reading, so the boards are compared as they
    // were created.
    for (CPgCollect* pBoard : {pRulerBoard, pCaliperBoard, pMicrometerBoard})
        benchboard::CheckDrawsAsReloadedCopy(report, surface, pBoard, NewBoard(doc), false);

    // This is (6000, 4500), the centre of the board too; turned upright, the ruler's 9000 units of
    // length just span the board's height.
    const POINT ptCentre = {(kRulerFrame.left + kRulerFrame.right) / 2, (kRulerFrame.top + kRulerFrame.bottom) / 2};
    ReportFrames(report, "turn a ruler through 360 one-degree steps", kTurns, [&] {
        for (int i = 0; i < kTurns; ++i) {
            pRuler->RotateBy(kDegree, ptCentre.x, ptCentre.y);
            surface.Draw(pRulerBoard);
        }
    });
    // One run adds 360 * 100 = 36000, a whole turn, so the remainder is zero however many times
    // the run was repeated. A step that lost or rounded part of its angle would show here.
    if (pRuler->GetRotation() % 36000 != 0)
        report.Fail("whole turns left the ruler turned");
    ReportFrames(report, "show a 10-division caliper at 1,000 readings", kReadings, [&] {
        for (int i = 0; i < kReadings; ++i) {
            // Readings go from 10000 to 10000 + 137 * 999 = 146863, a new one for every frame, so
            // no frame repeats the one before it.
            pCaliper->SetReading(10000 + 137 * i);
            surface.Draw(pCaliperBoard);
        }
    });
    ReportFrames(report, "show a micrometer at 1,000 readings", kReadings, [&] {
        for (int i = 0; i < kReadings; ++i) {
            pMicrometer->SetReading(10000 + 137 * i);
            surface.Draw(pMicrometerBoard);
        }
    });
    for (CPgCollect* pBoard : {pRulerBoard, pCaliperBoard, pMicrometerBoard})
        DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
