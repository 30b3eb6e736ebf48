// One show frame at 1280 x 720, from the runner's Step to the picture in the show window: the
// middle frame of a wipe between two slides drawn by Rizivazaro.dll, and the middle frame of a
// fade entrance drawn by Animation.dll over the slide composed from its draw list. The
// reference does the same work with cairo: it composes the frame in a buffer of the window's
// size (for the wipe the two slide pictures side by side at the wipe's edge, for the fade the
// slide under the fading block, painted once and kept as the runner keeps its still layer,
// with the block painted over it at the frame's alpha) and then copies it into the window's
// buffer, as the runner composes off screen and presents. Both results are compared
// before timing; the rates say how many frames a second a step can give, beside the 15 ms
// timer's 66.7.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "animation/XAnimationAct.h"
#include "app/DLLManager.h"
#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "dibs/DibSection.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/Path.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/Wnd.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"

namespace showframebench {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr WORD kWipeRight = 57;
constexpr WORD kWipeDuration = 100;        // 1 s
constexpr DWORD kHalfWayMs = 500;
constexpr int kFadeIndex = 20;
constexpr LONG kFadeSpeed = 100;           // 1 s
constexpr int kTolerance = 2;
constexpr double kTimerFramesPerSecond = 1000.0 / kShowTimerIntervalMs;
constexpr LONG kFadedId = 9;
constexpr double kFrameBound = 1.0;

class CShapeObj : public CDrawableObj {
public:
    explicit CShapeObj(COLORREF cr) : m_cr(cr) {}
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        RECT rc = GetBoundsRect();
        pMapper->LogicalToDeviceRects(&rc, 1);
        pDC->FillSolidRect(&rc, m_cr);
    }
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
    COLORREF m_cr;
};

struct Shape {
    RECT rcPixels;
    COLORREF cr;
};

struct Scene {
    CQLDoc doc;
    CRichTextObj* pSlides = nullptr;
    std::vector<Shape> arrShapes[2];   // per slide, in drawing order, the faded one last on slide 1
    CWnd wnd;
    CXAnimationAct runner;
};

Scene& TheScene()
{
    static Scene* pScene = new Scene;   // kept to the end: the windows outlive main's locals
    return *pScene;
}

void AddShape(int nSlide, LONG nId, RECT rc, COLORREF cr, CUnitMapper* pMapper)
{
    Scene& scene = TheScene();
    auto* pShape = new CShapeObj(cr);
    pShape->SetDocument(&scene.doc);
    pShape->SetObjectIdDirect(nId);
    pShape->SetPageIndex(nSlide);
    pShape->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    if (!scene.pSlides->InsertObject(pShape))
        std::abort();
    RECT rcPixels = pShape->GetBoundsRect();
    pMapper->LogicalToDeviceRects(&rcPixels, 1);
    scene.arrShapes[nSlide].push_back(Shape{rcPixels, cr});
}

// Slide 0: a white page with blue bars; slide 1: a white page with red and green blocks, the
// wipe that enters it and a fade entrance on its last block.
void BuildScene()
{
    Scene& scene = TheScene();
    if (!scene.doc.GetDocData()->InitNewDocument())
        std::abort();
    SetCurrentDocument(&scene.doc);
    scene.pSlides = dynamic_cast<CRichTextObj*>(scene.doc.GetDocData()->GetContainer(kPageKindSlides));
    while (scene.pSlides->GetPageCount() < 2)
        scene.pSlides->InsertEmptyPage(scene.pSlides->GetPageCount() - 1);
    page_rendering::CFittedMapper mapper;
    if (!mapper.FitTo(page_rendering::PageSizeOf(scene.pSlides), kWidth, kHeight))
        std::abort();
    const RECT rcAll{0, 0, 40000, 40000};
    for (int nSlide = 0; nSlide < 2; ++nSlide)
        AddShape(nSlide, 1 + nSlide, rcAll, RGB(255, 255, 255), mapper.Get());
    for (int i = 0; i < 4; ++i)
        AddShape(0, 3 + i, RECT{500 + 2400 * i, 1000, 1800 + 2400 * i, 6500}, RGB(30, 60, 200), mapper.Get());
    AddShape(1, 7, RECT{800, 800, 4800, 3800}, RGB(220, 30, 30), mapper.Get());
    AddShape(1, 8, RECT{5200, 800, 9200, 3800}, RGB(30, 180, 60), mapper.Get());
    AddShape(1, kFadedId, RECT{2000, 4200, 8000, 7000}, RGB(240, 160, 0), mapper.Get());
    for (int nSlide = 0; nSlide < 2; ++nSlide) {
        SlideTransitionRecord& record = scene.pSlides->GetPage(nSlide)->GetTransition();
        record.wEffect = nSlide == 1 ? kWipeRight : 0;
        record.wDuration = kWipeDuration;
        record.wFlags = kTransFlagAdvanceOnClick;
    }
    PageBuild* pFade = NewPageBuild().release();
    pFade->SetTargetKind(kTargetObject);
    SetBuildObjectId(*pFade, kFadedId);
    pFade->effect.dwEffect = MakeEffectCode(kEffectEntrance, kFadeIndex);
    pFade->effect.nStart = kStartOnClick;
    pFade->effect.nSpeed = kFadeSpeed;
    pFade->effect.dwRepeat = 1;
    scene.pSlides->GetPage(1)->AddAnimationItem(pFade);
    if (!scene.wnd.CreateEx(0, AfxRegisterWndClass(0), u"show", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                            nullptr, 0))
        std::abort();
}

void Send(UINT nKey)
{
    MSG msg{};
    msg.hwnd = TheScene().wnd.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = nKey;
    (void)TheScene().runner.TranslateShowInput(&msg);
}

// The reference's buffer, as the window holds the presented picture.
class CBuffer {
public:
    CBuffer() : m_arrPixels(static_cast<size_t>(kWidth) * kHeight) {}
    cairo_surface_t* Surface()
    {
        return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_arrPixels.data()),
                                                   CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
    }
    DWORD At(int x, int y) const { return m_arrPixels[static_cast<size_t>(y) * kWidth + x] & 0x00FFFFFF; }
    std::vector<DWORD> m_arrPixels;
};

// A copy of a picture of the runner, top row first.
std::vector<DWORD> Rows(const DibSection* pDib)
{
    std::vector<DWORD> arr(static_cast<size_t>(kWidth) * kHeight);
    const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
    for (int y = 0; y < kHeight; ++y) {
        const int nRow = header.biHeight > 0 ? kHeight - 1 - y : y;
        std::memcpy(&arr[static_cast<size_t>(y) * kWidth], pDib->bits + static_cast<size_t>(nRow) * kWidth * 4, kWidth * 4);
    }
    return arr;
}

// The composed frame copied into the window's buffer, as a present does.
void Present(cairo_surface_t* pComposed, CBuffer& window)
{
    cairo_surface_t* pWindow = window.Surface();
    cairo_t* cr = cairo_create(pWindow);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, pComposed, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(pWindow);
}

int LargestDifference(const std::vector<DWORD>& a, const CBuffer& b)
{
    int nWorst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8)
            nWorst = std::max(nWorst, std::abs(int((a[i] >> shift) & 0xFF) - int((b.m_arrPixels[i] >> shift) & 0xFF)));
    }
    return nWorst;
}

void PaintShapes(cairo_t* cr, const std::vector<Shape>& arrShapes, size_t nCount)
{
    for (size_t i = 0; i < nCount && i < arrShapes.size(); ++i) {
        const Shape& shape = arrShapes[i];
        const RECT rc = shape.rcPixels;
        cairo_set_source_rgb(cr, GetRValue(shape.cr) / 255.0, GetGValue(shape.cr) / 255.0, GetBValue(shape.cr) / 255.0);
        cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_fill(cr);
    }
}

// The runner's step during the wipe, half way through.
void StepWipe()
{
    CXAnimationAct& runner = TheScene().runner;
    const DWORD dwStart = GetTickCount() - kHalfWayMs;
    std::memcpy(runner.m_trans.runnerData + 8, &dwStart, sizeof(dwStart));
    runner.m_trans.nCurrentFrame = -1;
    (void)runner.Step();
}

// The runner's step during the fade, its frame drawn again.
void StepFade()
{
    CXAnimationAct& runner = TheScene().runner;
    for (int i = 0; i < runner.GetActionCount(); ++i) {
        SXAnimationParam* pAction = runner.GetAction(i);
        for (LONG f = 0; f < pAction->nFrameCount; ++f)
            pAction->pFrames[f].nLastDrawn = -1;
    }
    (void)runner.Step();
}

} // namespace showframebench

int main()
{
    using namespace showframebench;
    RegisterObjectTypes();
    GetDLLManager()->SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
    lumora::CManualClockScope clock(1000000);
    BuildScene();
    Scene& scene = TheScene();
    benchcompare::CBenchReport report("show frame");
    CXAnimationAct& runner = scene.runner;
    CDWordArray arrOrder;
    arrOrder.Add(0);
    arrOrder.Add(1);
    runner.GetShowBehavior().SetOrder(arrOrder);
    runner.GetShowBehavior().SetPosition(0);
    if (!runner.StartShow(&scene.wnd, RECT{0, 0, kWidth, kHeight}, kShowFullScreen, scene.pSlides, nullptr, FALSE)) {
        report.Fail("the show did not start");
        return report.ExitStatus();
    }
    for (int i = 0; i < 10 && runner.GetTransitionPhase() != kTransNone; ++i) {
        lumora::AdvanceManualClock(kShowTimerIntervalMs);
        (void)runner.Step();
    }
    Send(VK_RIGHT);
    lumora::AdvanceManualClock(kShowTimerIntervalMs);
    (void)runner.Step();
    if (runner.GetCurrentSlide() != 1 || runner.GetTransitionPhase() != kTransRunning) {
        report.Fail("the wipe did not start");
        return report.ExitStatus();
    }
    const std::vector<DWORD> arrFrom = Rows(runner.m_pFrom);

    // The wipe: the to picture left of its edge, the from picture right of it.
    CBuffer wipe;
    CBuffer window;
    const std::vector<DWORD>* pTo = nullptr;
    std::vector<DWORD> arrTo;
    int nEdge = 0;
    auto ourWipe = [&] { StepWipe(); };
    auto theirWipe = [&] {
        cairo_surface_t* pSurface = wipe.Surface();
        cairo_t* cr = cairo_create(pSurface);
        cairo_surface_t* pLeft = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<DWORD*>(pTo->data())), CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
        cairo_surface_t* pRight = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<DWORD*>(arrFrom.data())), CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
        cairo_set_source_surface(cr, pLeft, 0, 0);
        cairo_rectangle(cr, 0, 0, nEdge, kHeight);
        cairo_fill(cr);
        cairo_set_source_surface(cr, pRight, 0, 0);
        cairo_rectangle(cr, nEdge, 0, kWidth - nEdge, kHeight);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(pLeft);
        cairo_surface_destroy(pRight);
        cairo_surface_flush(pSurface);
        Present(pSurface, window);
        cairo_surface_destroy(pSurface);
    };
    StepWipe();
    {
        // The edge of the half-way frame: the first column that is not yet the to picture's.
        arrTo = Rows(runner.m_pTo);
        pTo = &arrTo;
        const std::vector<DWORD> arrNow = Rows(runner.GetComposition());
        auto isColumnOfTo = [&](int x) {
            for (int y = 0; y < kHeight; ++y) {
                const size_t i = static_cast<size_t>(y) * kWidth + x;
                if (arrNow[i] != arrTo[i])
                    return false;
            }
            return true;
        };
        while (nEdge < kWidth && isColumnOfTo(nEdge))
            ++nEdge;
    }
    benchcompare::Work wipeWork;
    wipeWork.strWork = "wipe frame 1280x720, Step to the window";
    wipeWork.strReference = "cairo, two pictures at the edge, presented";
    wipeWork.fBound = kFrameBound;
    report.Compare(wipeWork, ourWipe, theirWipe, [&] {
        const int nDifference = std::max(LargestDifference(Rows(runner.GetComposition()), wipe),
                                         LargestDifference(Rows(runner.GetComposition()), window));
        std::printf("%-58s edge at %d, largest channel difference %d\n", wipeWork.strWork.c_str(), nEdge, nDifference);
        return nEdge > 0 && nEdge < kWidth && nDifference == 0;
    });
    benchcompare::Work wipeRate = wipeWork;
    wipeRate.strWork += ", frames";
    const double fWipeRate = report.Throughput(wipeRate, ourWipe, 1.0, "frames/s");

    // The fade: the slide's shapes, the faded block at the frame's alpha.
    Send(VK_SPACE);   // ends the wipe
    lumora::AdvanceManualClock(kShowTimerIntervalMs);
    (void)runner.Step();
    Send(VK_SPACE);   // starts the fade
    lumora::AdvanceManualClock(kShowTimerIntervalMs);
    (void)runner.Step();
    lumora::AdvanceManualClock(kHalfWayMs);
    (void)runner.Step();
    if (runner.GetRunningCount() != 1 || runner.GetRunningState(0) != kRunRunning) {
        report.Fail("the fade is not running");
        return report.ExitStatus();
    }
    StepFade();
    const std::vector<Shape>& arrShapes = scene.arrShapes[1];
    const Shape& faded = arrShapes.back();
    const POINT ptInside{(faded.rcPixels.left + faded.rcPixels.right) / 2, (faded.rcPixels.top + faded.rcPixels.bottom) / 2};
    const DWORD dwMixed = Rows(runner.GetComposition())[static_cast<size_t>(ptInside.y) * kWidth + ptInside.x];
    // The frame's alpha, read back from the green channel of the block over white.
    const double fAlpha = (255.0 - ((dwMixed >> 8) & 0xFF)) / (255.0 - GetGValue(faded.cr));
    // The slide under the fading block, painted once and kept, as the runner keeps its still
    // layer; each frame copies it and lays the block over it at the frame's alpha.
    CBuffer still;
    {
        cairo_surface_t* pSurface = still.Surface();
        cairo_t* cr = cairo_create(pSurface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        PaintShapes(cr, arrShapes, arrShapes.size() - 1);
        cairo_destroy(cr);
        cairo_surface_flush(pSurface);
        cairo_surface_destroy(pSurface);
    }
    CBuffer fade;
    auto ourFade = [&] { StepFade(); };
    auto theirFade = [&] {
        cairo_surface_t* pSurface = fade.Surface();
        cairo_surface_t* pStill = still.Surface();
        cairo_t* cr = cairo_create(pSurface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, pStill, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        const RECT rc = faded.rcPixels;
        cairo_set_source_rgba(cr, GetRValue(faded.cr) / 255.0, GetGValue(faded.cr) / 255.0, GetBValue(faded.cr) / 255.0, fAlpha);
        cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(pStill);
        cairo_surface_flush(pSurface);
        Present(pSurface, window);
        cairo_surface_destroy(pSurface);
    };
    benchcompare::Work fadeWork;
    fadeWork.strWork = "fade frame 1280x720, Step to the window";
    fadeWork.strReference = "cairo, kept slide and the block at its alpha, presented";
    fadeWork.fBound = kFrameBound;
    report.Compare(fadeWork, ourFade, theirFade, [&] {
        const int nDifference = std::max(LargestDifference(Rows(runner.GetComposition()), fade),
                                         LargestDifference(Rows(runner.GetComposition()), window));
        std::printf("%-58s alpha %.3f, largest channel difference %d (allowed %d)\n", fadeWork.strWork.c_str(), fAlpha,
                    nDifference, kTolerance);
        return fAlpha > 0.05 && fAlpha < 0.95 && nDifference <= kTolerance;
    });
    benchcompare::Work fadeRate = fadeWork;
    fadeRate.strWork += ", frames";
    const double fFadeRate = report.Throughput(fadeRate, ourFade, 1.0, "frames/s");

    benchcompare::Work held;
    held.strWork = "frames a 15 ms timer holds, wipe";
    report.Record(held, std::min(kTimerFramesPerSecond, fWipeRate), "frames/s");
    held.strWork = "frames a 15 ms timer holds, fade";
    report.Record(held, std::min(kTimerFramesPerSecond, fFadeRate), "frames/s");
    runner.EndShow();
    SetCurrentDocument(nullptr);
    return report.ExitStatus();
}
