// A 200 x 150 mm field of crosses at 400 % zoom, a dial of a whole circle and a sound wave, each
// drawn as the view draws them at 1280 x 960. No library draws these, so each rate is printed against the bound
// of one show tick of 15 ms. Before timing, each drawing must equal its reference picture
// (bench/data/FieldDial-*.png, written afresh when LUMORA_UPDATE_BENCH_REFERENCES is set).

#include <cstdio>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "physics/GPDialPlateIF.h"
#include "physics/GPMagneticFieldIF.h"
#include "samples/SampleDrawnApparatus.h"

namespace fielddialbench {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kScreenDpi = 96;
constexpr int kFieldZoom = 4;
constexpr double kTickSeconds = 0.015;
// 200 x 150 mm in document units.
constexpr int kFieldWidth = 8063;
constexpr int kFieldHeight = 6047;
// A dial and a wave of 110 mm radius, their squares from (300, 300).
constexpr int kDialSide = 8661;

struct Scene {
    const char* pszName;
    const char* pszWork;
    int nDpi;
};

const Scene kScenes[] = {
    {"field", "draw a 200 x 150 mm field of crosses at 400 % (1280 x 960)", kScreenDpi * kFieldZoom},
    {"dial", "draw a dial of a whole circle, 120 ticks (1280 x 960)", kScreenDpi},
    {"wave", "draw a sound wave of 37 arcs (1280 x 960)", kScreenDpi},
};

CPgCollect* BuildScene(CQLDoc& doc, int nScene)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(RECT{0, 0, 20000, 20000});
    pBoard->SetShown(FALSE);
    if (nScene == 0) {
        (void)DrawSampleApparatus<CGPMagneticFieldIF>(doc, pBoard, POINT{0, 0}, POINT{kFieldWidth, kFieldHeight},
                                                      kFieldInto);
    } else {
        auto* pDial = DrawSampleApparatus<CGPDialPlateIF>(doc, pBoard, POINT{300, 300},
                                                          POINT{300 + kDialSide, 300 + kDialSide},
                                                          nScene == 1 ? kDialKindPlate : kDialKindWave);
        if (pDial != nullptr && nScene == 1) {
            pDial->GetRecord()->nEndAngle = pDial->GetRecord()->nStartAngle;
            pDial->UpdateHandlePoints();
        }
    }
    pBoard->RecomputeAll();
    return pBoard;
}

} // namespace fielddialbench

int main()
{
    using namespace fielddialbench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("fields and dials");
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    for (int i = 0; i < static_cast<int>(std::size(kScenes)); ++i) {
        const Scene& scene = kScenes[i];
        CUnitMapper mapper;
        mapper.SetResolution(scene.nDpi, scene.nDpi);
        CPgDrawMapperScope mapperScope(&mapper);
        CPgCollect* pBoard = BuildScene(doc, i);
        benchboard::CBoardSurface surface(kWidth, kHeight);
        surface.Draw(pBoard);
        const std::string strReference = std::string(LUMORA_FIELD_DIAL_REFERENCES) + "/FieldDial-" + scene.pszName + ".png";
        if (surface.Ink() == 0 || !benchboard::MatchesReferencePicture(strReference, surface.RgbPixels(), kWidth, kHeight))
            report.Fail(std::string("the ") + scene.pszName + " differs from its reference picture");
        benchcompare::Work work;
        work.strWork = scene.pszWork;
        work.fBound = 1.0 / kTickSeconds;
        const double fFrames = report.Throughput(work, [&] { surface.Draw(pBoard); }, 1, "frames/s");
        std::printf("%-62s %.1f frames/s, %.3f ms a frame (bound %.1f ms)\n", work.strWork.c_str(), fFrames,
                    1e3 / fFrames, kTickSeconds * 1e3);
        if (1.0 / fFrames > kTickSeconds)
            report.Fail(std::string("the ") + scene.pszName + " took longer than a show tick");
        DestroyDrawableObject(pBoard);
    }
    return report.ExitStatus();
}
