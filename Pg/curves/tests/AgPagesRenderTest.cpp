// Every conic, line, point and coordinate page, in its creation and its editing form, rendered
// without a display to a PNG in the test's temporary folder for a person to look at; each shows
// its controls (dark text on the page) and the preview frame where it has one.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/curves/tests/PgAgCurveFixture.h"
#include "Pg/tests/PgSheetFixture.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/WindowRender.h"

namespace agpagesrendertest {

using namespace pgtest;
using pagetest::Host;

// Each Render call queues a step and opens a modal sheet; the step saves the sheet's pages, adds a
// dark pixel count for each to s_arrInk and cancels the sheet, which lets the call return.
class AgPagesRender : public PgSheetFixture<PgAgCurveBoard> {
protected:
    AgPagesRender()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgEllipseIFBase), RUNTIME_CLASS(CPgEllipseIF),
                                         RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgLineIF)});
    }
    static std::string Folder()
    {
        const std::string strFolder = ::testing::TempDir() + "analytic-pages/";
        // Does nothing when the folder already exists, so it can run for every picture.
        std::filesystem::create_directories(strFolder);
        return strFolder;
    }
    // The active window, its pages shown one after the other, each saved as <name>-<page>.png;
    // the dark pixels of each picture.
    static void SavePages(const std::string& strName, int nPages)
    {
        HWND hSheet = ::GetActiveWindow();
        // Null when the active window is not a property sheet; the window is then saved as it
        // stands, without switching pages.
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hSheet));
        for (int i = 0; i < nPages; ++i) {
            if (pSheet != nullptr)
                pSheet->SetActivePage(i);
            // File names count pages from 1 while SetActivePage counts from 0: page 0 of
            // conic-create is saved as conic-create-1.png.
            const std::string strPath = Folder() + strName + "-" + std::to_string(i + 1) + ".png";
            // A failed save is only noted and the loop goes on, because leaving early would skip
            // the cancel below and the modal sheet would stay open.
            EXPECT_TRUE(LumoraSaveWindowPng(hSheet, strPath.c_str())) << strPath;
            s_arrInk.push_back(DarkPixels(hSheet));
        }
        ::SendMessageW(hSheet, WM_COMMAND, IDCANCEL, 0);
    }
    static int DarkPixels(HWND hWnd)
    {
        // Without a buffer the count stays 0, which the ink check at the end of the test reports.
        const CPixelBuffer* pBuffer = LumoraRenderWindow(hWnd);
        int n = 0;
        for (int y = 0; pBuffer != nullptr && y < pBuffer->Height(); ++y) {
            for (int x = 0; x < pBuffer->Width(); ++x)
                n += (pBuffer->GetPixel(x, y) & 0xFFFFFF) < 0x404040 ? 1 : 0;
        }
        return n;
    }
    void Render(const std::string& strName, int nPages, const std::function<void()>& run)
    {
        // Queued before run, which blocks until the sheet closes; the name and page count are
        // captured by value for the later call.
        Host().QueueStep([strName, nPages] { SavePages(strName, nPages); });
        run();
    }
    // Grows over all Render calls in their order, so an index identifies a picture.
    static inline std::vector<int> s_arrInk;
};

TEST_F(AgPagesRender, EveryPageRendersInItsCreationAndEditingForm)
{
    PgEquationRecord record;
    double x = 0, y = 0;
    Render("conic-create", 3, [&] { (void)ShowConicCreateSheet(m_pBoard, &record); });
    Render("line-create", 3, [&] { (void)ShowLineCreateSheet(m_pBoard, &record); });
    Render("point-create", 1, [&] { (void)ShowPointCreateSheet(m_pBoard, &x, &y); });

    PgEquationRecord parabola;
    parabola.first = 0.5;
    parabola.dRangeStart = -3;
    parabola.dRangeEnd = 3;
    auto* pParabola = AddCurve<CPgAgParabolaIF>(&parabola);
    PgAgHyperbolaBlock hyperbola;
    hyperbola.nOrientation = 1;
    auto* pHyperbola = AddCurve<CPgAgHyperbolaIF>(&hyperbola);
    PgEquationRecord ellipse;
    ellipse.nKind = kAgEquationEllipse;
    ellipse.first = 3;
    ellipse.second = 2;
    PgCreateParams ellipseParams;
    ellipseParams.nClassWord = kPgEllipseEquationMarker;
    // Only the address is stored, so the record has to live until Build has made the ellipse.
    ellipseParams.pExtra = &ellipse;
    auto* pEllipse = ImplOf<CPgEllipseIF>(Build(CPgEllipseIF::kTypeId, {}, ellipseParams));
    CPgCircleIF* pCircle = AddFreeCircle(DocOf(1, 1), 600);
    auto* pLine = ImplOf<CPgLineIF>(Build(CPgLineIF::kTypeId, {}));
    auto* pPoint = ImplOf<CPgPointIF>(Build(CPgPointIF::kTypeId, {}));
    // The sheets below receive these pointers, so the test stops here if one element could not be
    // made.
    ASSERT_TRUE(pParabola && pHyperbola && pEllipse && pCircle && pLine && pPoint);
    Render("parabola-edit", 3, [&] { (void)ShowConicCurveEditSheet(m_pBoard, pParabola); });
    Render("hyperbola-edit", 3, [&] { (void)ShowConicCurveEditSheet(m_pBoard, pHyperbola); });
    Render("ellipse-equation", 1, [&] { (void)ShowEllipseEquationSheet(pEllipse); });
    Render("circle-equation", 1, [&] { (void)ShowCircleEquationSheet(pCircle); });
    Render("line-equation", 1, [&] { (void)ShowLineEquationSheet(pLine); });
    Render("point-equation", 1, [&] { (void)ShowPointEquationSheet(pPoint); });
    // The coordinate sheet shows its first page, the coordinate page.
    Render("coordinate-sheet", 1, [&] { (void)m_pBoard->EditProperties(); });

    // 3 + 3 + 1 pictures from the creation sheets, 3 + 3 from the two curve sheets, four equation
    // sheets and the coordinate sheet make 18; a sheet that never opened would leave fewer.
    ASSERT_EQ(s_arrInk.size(), 18u);
    for (size_t i = 0; i < s_arrInk.size(); ++i) {
        // The index names the picture: 0 to 6 are the creation pages, and 7 is
        // parabola-edit-1.png.
        SCOPED_TRACE(i);
        EXPECT_GT(s_arrInk[i], 400) << "the page's texts and frames show";
    }
}

} // namespace agpagesrendertest
