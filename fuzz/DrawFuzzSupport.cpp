/*
 * Draws an object at two zooms on a small canvas in memory and then hit-tests it, throwing the
 * results away. DrawAndHitTest runs both steps for one object. Apart from that,
 * CFuzzProcessorLimit arms a process-wide timer whose signal handler traps, and its destructor
 * disarms it.
 */
#include "fuzz/DrawFuzzSupport.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>

#include "framework/DrawableObj.h"
#include "framework/UnitMapper.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SaturatedMath.h"

namespace draw_fuzz_support {

constexpr int kSurfaceWidth = 160;
constexpr int kSurfaceHeight = 120;
constexpr int kZooms[] = {1000, 250};
constexpr int kHitTolerance = 3;

void OnProcessorLimit(int /*nSignal*/)
{
    // Uses write because stdio may not be called from a signal handler; the count leaves out the
    // terminating NUL.
    static const char kMessage[] = "==fuzz== the input ran past its processor-time limit\n";
    (void)!write(2, kMessage, sizeof(kMessage) - 1);
    __builtin_trap();
}

void DrawAt(CDrawableObj* pObject, int nZoom)
{
    CFuzzCanvas canvas(kSurfaceWidth, kSurfaceHeight);
    if (!canvas.IsValid())
        return;
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    mapper.SetZoom(nZoom);
    RECT rc{};
    pObject->GetBounds(&rc);
    mapper.LogicalToDeviceRects(&rc, 1);
    CDC dc;
    dc.Attach(canvas.GetDC());
    // Bounds whose device corner is at (40, 25) get the origin (-40, -25), so the corner lands on
    // pixel (0, 0).
    dc.SetViewportOrg(-rc.left, -rc.top);
    pObject->Draw(&dc, &mapper, 0);
    // The device context came from the canvas, so the wrapper lets go of it before either is
    // destroyed.
    dc.Detach();
    (void)canvas.Checksum();
}

void HitTest(CDrawableObj* pObject)
{
    RECT rc{};
    pObject->GetBounds(&rc);
    // Adding 0LL widens the sums to 64 bits: two edges of 2000000000 would overflow a 32-bit LONG
    // before the halving.
    const POINT points[] = {{rc.left, rc.top},
                            {rc.right, rc.bottom},
                            {static_cast<LONG>((rc.left + 0LL + rc.right) / 2), static_cast<LONG>((rc.top + 0LL + rc.bottom) / 2)},
                            {SaturatedSum(rc.left, -1), SaturatedSum(rc.bottom, 1)}};
    for (const POINT& pt : points) {
        (void)pObject->HitTestPoint(&pt, kHitTolerance);
        (void)pObject->HitTestHandles(&pt, 0);
    }
}

} // namespace draw_fuzz_support

void DrawAndHitTest(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return;
    for (int nZoom : draw_fuzz_support::kZooms)
        draw_fuzz_support::DrawAt(pObject, nZoom);
    draw_fuzz_support::HitTest(pObject);
}

CFuzzProcessorLimit::CFuzzProcessorLimit(double dSeconds)
{
    if (const char* pszSeconds = std::getenv("LUMORA_FUZZ_INPUT_SECONDS"))
        dSeconds = std::atof(pszSeconds);
    // Written as a negation so that NaN also means no limit, like zero, a negative number or text
    // that atof reads as 0.
    if (!(dSeconds > 0))
        return;
    struct sigaction action {};
    action.sa_handler = draw_fuzz_support::OnProcessorLimit;
    sigaction(SIGPROF, &action, nullptr);
    itimerval limit{};
    limit.it_value.tv_sec = static_cast<time_t>(dSeconds);
    // The fraction becomes microseconds: 2.5 gives tv_sec 2 and tv_usec 500000. The interval stays
    // zero, so the timer fires once.
    limit.it_value.tv_usec = static_cast<suseconds_t>((dSeconds - static_cast<double>(limit.it_value.tv_sec)) * 1e6);
    setitimer(ITIMER_PROF, &limit, nullptr);
}

CFuzzProcessorLimit::~CFuzzProcessorLimit()
{
    // A zero value disarms the timer. A process has one such timer, so the end of a nested limit
    // would stop the outer one too.
    const itimerval off{};
    setitimer(ITIMER_PROF, &off, nullptr);
}
