// A slide of 50 filled shapes on a picture background (a preset texture) drawn into a 1280 x 960
// 32-bit page through the page container's DrawPage, with the background cache cold (emptied
// before every draw) and warm, against the same picture painted with cairo doing the same work:
// cold, the texture (loaded once and kept, as our brush is) repeated over the page rectangle on
// white, then the 50 rectangles filled at the same pixels; warm, the background painted once
// and kept as a picture of the page, copied onto the page each time before the rectangles.
// Pictures are compared before timing; pages per second are recorded for both cache states.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchPage.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "graphics/FillEffect.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

namespace pagedrawbench {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kTexture = 4;
constexpr int kColumns = 10;
constexpr int kRows = 5;
constexpr int kSampledTolerance = 2;
// Like work on both sides: warm at most cairo's time, cold at most a fifth more.
constexpr double kWarmBound = 1.0;
constexpr double kColdBound = 1.2;

// Stands for a filled shape: its bounds filled with one colour.
class CShapeObj : public CDrawableObj {
public:
    explicit CShapeObj(COLORREF cr) : m_cr(cr) {}
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        RECT rc = GetBoundsRect();
        pMapper->LogicalToDeviceRects(&rc, 1);
        pDC->FillSolidRect(&rc, m_cr);
    }
    COLORREF m_cr;
};

struct Shape {
    RECT rcPixels;
    COLORREF cr;
};

// The slide and what the reference paints: the page rectangle and the shapes in pixels.
struct Scene {
    CQLDoc doc;
    std::unique_ptr<CDocData> pData;
    CRichTextObj* pSlides = nullptr;
    RECT rcPage = {0, 0, 0, 0};
    POINT ptOffset = {0, 0};
    std::vector<Shape> arrShapes;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BuildScene()
{
    Scene& scene = TheScene();
    scene.pData = std::make_unique<CDocData>(&scene.doc);
    if (!scene.pData->InitNewDocument())
        std::abort();
    scene.pSlides = dynamic_cast<CRichTextObj*>(scene.pData->GetContainer(kContainerSlides));
    if (scene.pSlides->GetPageCount() == 0)
        scene.pSlides->InsertEmptyPage(-1);
    SFillEffect texture;
    texture.dwKind = MakeFillEffectKind(kFillEffectTexture);
    texture.nItem = kTexture;
    scene.pSlides->GetPage(0)->SetBackgroundFill(&texture);

    // The fitted mapper DrawPage will use, to know where the reference paints.
    CUnitMapper mapper;
    mapper.Copy(*GetUnitConverter(0));
    mapper.SetZoom(kDefaultZoom);
    POINT ptPage = {kDefaultPageWidth, kDefaultPageHeight};
    mapper.LogicalToDevicePoints(&ptPage, 1);
    mapper.SetZoom(std::min(kWidth * kDefaultZoom / ptPage.x, kHeight * kDefaultZoom / ptPage.y));
    scene.rcPage = RECT{0, 0, kDefaultPageWidth, kDefaultPageHeight};
    mapper.LogicalToDeviceRects(&scene.rcPage, 1);
    scene.ptOffset = POINT{(kWidth - scene.rcPage.right) / 2, (kHeight - scene.rcPage.bottom) / 2};

    const int nCellWidth = kDefaultPageWidth / kColumns;
    const int nCellHeight = kDefaultPageHeight / kRows;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const COLORREF cr = RGB(40 + 4 * i, 200 - 3 * i, (60 * i) & 0xFF);
        auto* pShape = new CShapeObj(cr);
        const int x = (i % kColumns) * nCellWidth + nCellWidth / 8;
        const int y = (i / kColumns) * nCellHeight + nCellHeight / 8;
        pShape->SetObjectIdDirect(i + 1);
        pShape->SetPageIndex(0);
        pShape->SetBounds(x, y, x + nCellWidth / 2 + (i % 3) * 40, y + nCellHeight / 2);
        if (!scene.pSlides->InsertObject(pShape))
            std::abort();
        RECT rc = pShape->GetBoundsRect();
        mapper.LogicalToDeviceRects(&rc, 1);
        OffsetRect(&rc, scene.ptOffset.x, scene.ptOffset.y);
        scene.arrShapes.push_back(Shape{rc, cr});
    }
}

benchpage::CBenchPage& Ours()
{
    static benchpage::CBenchPage page(kWidth, kHeight);
    return page;
}

benchpage::CBenchPage& Theirs()
{
    static benchpage::CBenchPage page(kWidth, kHeight);
    return page;
}

void DrawOurs(BOOL bColdCache)
{
    Scene& scene = TheScene();
    if (bColdCache)
        scene.pSlides->GetBackgroundCache().Invalidate();
    const RECT rc = {0, 0, kWidth, kHeight};
    scene.pSlides->DrawPage(Ours().DC(), &rc, 0, /*bThumbnail=*/FALSE);
}

void PaintShapes(cairo_t* cr)
{
    for (const Shape& shape : TheScene().arrShapes) {
        cairo_set_source_rgb(cr, GetRValue(shape.cr) / 255.0, GetGValue(shape.cr) / 255.0, GetBValue(shape.cr) / 255.0);
        cairo_rectangle(cr, shape.rcPixels.left, shape.rcPixels.top, shape.rcPixels.right - shape.rcPixels.left,
                        shape.rcPixels.bottom - shape.rcPixels.top);
        cairo_fill(cr);
    }
}

// The background on white over the page rectangle, as a miss of our cache renders it.
void PaintBackground(cairo_t* cr, const benchpage::CBenchTexture& texture)
{
    const Scene& scene = TheScene();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const RECT& rcPage = scene.rcPage;
    if (texture.Surface() != nullptr)
        benchpage::FillWithTexture(cr, texture.Surface(), scene.ptOffset.x, scene.ptOffset.y, rcPage.right - rcPage.left,
                                   rcPage.bottom - rcPage.top);
}

// Cold: the background tiled again; warm: the kept background copied.
void PaintTheirs(const benchpage::CBenchTexture& texture, cairo_surface_t* pKeptBackground)
{
    cairo_surface_t* pSurface = Theirs().Surface();
    cairo_t* cr = cairo_create(pSurface);
    if (pKeptBackground != nullptr) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, pKeptBackground, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        PaintBackground(cr, texture);
    }
    PaintShapes(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pSurface);
    cairo_surface_destroy(pSurface);
}

int Difference()
{
    return benchpage::LargestChannelDifference(Ours(), Theirs());
}

} // namespace pagedrawbench

int main()
{
    using namespace pagedrawbench;
    RegisterObjectTypes();
    BuildScene();
    benchcompare::CBenchReport report("page drawing");
    const benchpage::CBenchTexture kept(kTexture);
    // The reference's own cache: the background painted once.
    cairo_surface_t* pBackground = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    {
        cairo_t* cr = cairo_create(pBackground);
        PaintBackground(cr, kept);
        cairo_destroy(cr);
        cairo_surface_flush(pBackground);
    }
    for (BOOL bCold : {TRUE, FALSE}) {
        benchcompare::Work work;
        work.strWork = bCold ? "slide of 50 shapes 1280x960, background cache cold"
                             : "slide of 50 shapes 1280x960, background cache warm";
        work.strReference = bCold ? "cairo, kept texture tiled each time" : "cairo, kept background copied";
        work.fBound = bCold ? kColdBound : kWarmBound;
        auto ours = [&] { DrawOurs(bCold); };
        auto theirs = [&] { PaintTheirs(kept, bCold ? nullptr : pBackground); };
        report.Compare(work, ours, theirs, [&] {
            const int nDifference = Difference();
            std::printf("%-58s largest channel difference %d (allowed %d)\n", work.strWork.c_str(), nDifference,
                        kSampledTolerance);
            return nDifference <= kSampledTolerance;
        });
        benchcompare::Work rate = work;
        rate.strWork += ", pages";
        report.Throughput(rate, ours, 1.0, "pages/s");
    }
    cairo_surface_destroy(pBackground);
    return report.ExitStatus();
}
