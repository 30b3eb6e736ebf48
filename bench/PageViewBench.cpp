// A 1280 x 800 page view repainted whole: the background, the framed page and its shadow drawn
// into a bitmap of the clip box and blitted to the window, against the same picture painted
// straight with cairo into a surface of the same size and composited onto a window-sized
// surface (what a view written on cairo would do). Both end with the same window pixels.

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"

namespace pageviewbench {

constexpr int kClientWidth = 1280;
constexpr int kClientHeight = 800;
constexpr int kSlides = 3;
// Serves as both the offset of the shadow from the frame's corner and its thickness, in pixels.
constexpr int kShadow = 4;

class CBenchPageView : public CPageView {
    DECLARE_DYNCREATE(CBenchPageView)
public:
    // The active page view is a pointer kept outside the object, so it is cleared here if it still
    // names this view; otherwise it would point at a destroyed one.
    ~CBenchPageView() override
    {
        if (GetActivePageView() == this)
            SetActivePageView(nullptr);
    }
};
IMPLEMENT_DYNCREATE(CBenchPageView, CPageView)

// The view's frame, sized so that the view's client is exactly 1280 x 800.
struct CViewWindow {
    // Owned here, and released only after the destructor's body has destroyed the frame, so the
    // view never outlives its document.
    std::unique_ptr<CQLDoc> pDoc;
    CFrameWnd* pFrame = nullptr;
    CBenchPageView* pView = nullptr;

    bool Create()
    {
        pDoc = std::make_unique<CQLDoc>();
        if (!pDoc->OnNewDocument())
            return false;
        auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(1)->GetContainerDrawable());
        // Adds each page after the last one until there are three; with one page the index passed
        // is 0, then 1. A document without a slide container skips the loop.
        while (pSlides != nullptr && pSlides->GetPageCount() < kSlides)
            pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
        pFrame = new CFrameWnd;
        // The frame makes the view from this runtime class, which is why the view class is
        // declared for dynamic creation.
        CCreateContext context{RUNTIME_CLASS(CBenchPageView), pDoc.get()};
        if (!pFrame->Create(nullptr, u"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, kClientWidth, kClientHeight),
                            nullptr, nullptr, 0, &context))
            return false;
        pView = dynamic_cast<CBenchPageView*>(pFrame->GetActiveView());
        if (pView == nullptr)
            return false;
        CRect rcClient;
        pView->GetClientRect(&rcClient);
        // The first size was the outer one, so the client came out smaller by the borders. Adding
        // that shortfall to the outer size corrects it: a client 1264 wide gives 2 * 1280 - 1264 =
        // 1296, and the same 16 of border then leave 1280.
        pFrame->SetWindowPos(nullptr, 0, 0, 2 * kClientWidth - rcClient.Width(), 2 * kClientHeight - rcClient.Height(),
                             SWP_NOZORDER | SWP_NOMOVE);
        pView->GetClientRect(&rcClient);
        // The pixel comparison walks exactly this area on both sides, so any other client size
        // ends the run.
        if (rcClient.Width() != kClientWidth || rcClient.Height() != kClientHeight)
            return false;
        pView->UpdateScrollLayout();
        pView->UpdateScrollLayout();
        CHeadlessHost::Get().PumpMessages();
        return true;
    }
    ~CViewWindow()
    {
        if (pFrame != nullptr)
            pFrame->DestroyWindow();
    }
    void Repaint()
    {
        // Invalidating marks the whole client and UpdateWindow paints it at once, so the work is
        // done inside the measured call and not left to a later message.
        pView->Invalidate(/*bErase=*/FALSE);
        pView->UpdateWindow();
    }
    // The view's client pixels as the window shows them.
    DWORD Pixel(int x, int y)
    {
        // Pixels are read relative to the frame window's corner, so the client point goes to
        // screen coordinates and the frame's position is taken off.
        CPoint pt(x, y);
        pView->ClientToScreen(&pt);
        CRect rcFrame;
        pFrame->GetWindowRect(&rcFrame);
        return LumoraGetWindowPixel(pFrame->m_hWnd, pt.x - rcFrame.left, pt.y - rcFrame.top) & 0xFFFFFF;
    }
};

// The same frame painted with cairo: the picture into a clip-sized surface, then onto the
// window-sized one.
class CCairoView {
public:
    CCairoView()
        : m_pWindow(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kClientWidth, kClientHeight)),
          m_pBuffer(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kClientWidth, kClientHeight))
    {
    }
    ~CCairoView()
    {
        cairo_surface_destroy(m_pBuffer);
        cairo_surface_destroy(m_pWindow);
    }
    // A copy would destroy the same two surfaces a second time.
    CCairoView(const CCairoView&) = delete;
    CCairoView& operator=(const CCairoView&) = delete;

    // ptOrigin is the corner of the white page, inside its one-pixel frame. For origin (100, 50)
    // and a page of 400 x 300, the black rectangle starts at (99, 49) and measures 402 x 302, and
    // the white one covers the page itself.
    void Repaint(POINT ptOrigin, SIZE szPage, COLORREF crBackground)
    {
        cairo_t* cr = cairo_create(m_pBuffer);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        SetColour(cr, crBackground);
        cairo_paint(cr);
        const double x = ptOrigin.x - 1, y = ptOrigin.y - 1;
        const double w = szPage.cx + 2, h = szPage.cy + 2;
        SetColour(cr, RGB(0, 0, 0));
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        SetColour(cr, RGB(255, 255, 255));
        cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
        cairo_fill(cr);
        SetColour(cr, RGB(0, 0, 0));
        // With those numbers the bottom strip starts at (103, 351), 398 x 4, and the right one at
        // (501, 53), 4 x 302; they meet at x = 501 without overlapping.
        cairo_rectangle(cr, x + kShadow, y + h, w - kShadow, kShadow);
        cairo_rectangle(cr, x + w, y + kShadow, kShadow, h);
        cairo_fill(cr);
        cairo_destroy(cr);

        cairo_t* crWindow = cairo_create(m_pWindow);
        cairo_set_source_surface(crWindow, m_pBuffer, 0, 0);
        // Copies the pixels instead of blending them, like a plain blit.
        cairo_set_operator(crWindow, CAIRO_OPERATOR_SOURCE);
        cairo_paint(crWindow);
        cairo_destroy(crWindow);
        // Pixel() reads the surface's memory directly, so pending drawing must be finished first.
        cairo_surface_flush(m_pWindow);
    }
    DWORD Pixel(int x, int y) const
    {
        const unsigned char* pData = cairo_image_surface_get_data(m_pWindow);
        const int nStride = cairo_image_surface_get_stride(m_pWindow);
        // The stride counts bytes, so the row is found before the cast to 32-bit pixels. The mask
        // drops the top byte, which RGB24 leaves unused.
        return reinterpret_cast<const std::uint32_t*>(pData + static_cast<std::ptrdiff_t>(y) * nStride)[x] & 0xFFFFFF;
    }

private:
    // COLORREF is 0x00BBGGRR; cairo takes channels.
    static void SetColour(cairo_t* cr, COLORREF cr32)
    {
        cairo_set_source_rgb(cr, GetRValue(cr32) / 255.0, GetGValue(cr32) / 255.0, GetBValue(cr32) / 255.0);
    }

    cairo_surface_t* m_pWindow;
    cairo_surface_t* m_pBuffer;
};

// Our window pixels are 0x00RRGGBB, as are cairo's RGB24.
bool SamePixels(CViewWindow& view, const CCairoView& reference)
{
    // Equality is exact, with no tolerance, and the walk stops at the first difference.
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x)
            if (view.Pixel(x, y) != reference.Pixel(x, y)) {
                std::printf("first difference at (%d, %d): %06x against %06x\n", x, y, unsigned(view.Pixel(x, y)),
                            unsigned(reference.Pixel(x, y)));
                return false;
            }
    return true;
}

} // namespace pageviewbench

int main()
{
    using namespace pageviewbench;
    benchcompare::CBenchReport report("page view");
    CHeadlessHost::Get().Reset();
    RegisterObjectTypes();
    CViewWindow view;
    if (!view.Create()) {
        report.Fail("the page view window could not be made 1280 x 800");
        return report.ExitStatus();
    }
    CCairoView reference;
    SIZE szPage;
    // Size and origin are taken once, after Create() has settled the layout, and handed to the
    // reference so that it paints the page at the same pixels.
    view.pView->GetPageSize(&szPage, /*bDevice=*/TRUE);
    const POINT ptOrigin = view.pView->GetPageOrigin();
    const COLORREF crBackground = GetSysColor(COLOR_BTNSHADOW);

    benchcompare::Work work;
    work.strWork = "page view repaint 1280x800 (clip-box bitmap + blit)";
    work.strReference = "cairo paint into a surface + composite";
    report.Compare(
        work, [&] { view.Repaint(); }, [&] { reference.Repaint(ptOrigin, szPage, crBackground); },
        [&] {
            // Brings the window's picture up to date before its pixels are read, apart from the
            // two measured calls.
            LumoraRenderWindow(view.pFrame->m_hWnd);
            return SamePixels(view, reference);
        });
    benchcompare::Work rate;
    rate.strWork = "page view repaints 1280x800";
    // One call is one repaint, hence the count of 1.0.
    report.Throughput(rate, [&] { view.Repaint(); }, 1.0, "repaints/s");
    return report.ExitStatus();
}
