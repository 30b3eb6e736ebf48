// Typing into A of the sine creation page over a board with its grid and five curves: each
// keystroke re-reads the fields and repaints the preview, which puts a temporary sine into the
// board, draws the whole board into the frame and takes the sine out again. No peer draws these
// pages: the rate is printed against the show tick of 15 ms for one repaint. Before timing, the
// preview's curve must equal the curve the sheet's record makes on OK.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/AgTrigonometricPages.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "app/QLDoc.h"
#include "bench/BenchBoard.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

namespace analyticpagebench {

constexpr int kRepaints = 200;
// The bound for one repaint in seconds; main turns it into a rate and also prints it in
// milliseconds.
constexpr double kTickBoundSeconds = 0.015;
constexpr UINT kIdAmplitude = 1060;
constexpr RECT kBoardFrame = {1000, 1000, 9000, 7000};

// Holds its own copy of a curve's path, because the previewed sine is taken out of the board
// before the comparison is made.
struct PathCopy {
    std::vector<DPOINT> arrPoints;
    std::vector<BYTE> arrTypes;
    // Coordinates are compared exactly, with no tolerance. Passing both end iterators makes paths
    // of different length unequal instead of reading past the shorter one.
    bool operator==(const PathCopy& other) const
    {
        return arrTypes == other.arrTypes &&
               std::equal(arrPoints.begin(), arrPoints.end(), other.arrPoints.begin(), other.arrPoints.end(),
                          [](const DPOINT& a, const DPOINT& b) { return a.x == b.x && a.y == b.y; });
    }
};

// Points and types are parallel arrays, so one count serves both.
PathCopy CopyOf(const CPgInterface* pCurve)
{
    PathCopy copy;
    copy.arrPoints.assign(pCurve->GetPathPoints(), pCurve->GetPathPoints() + pCurve->GetPathCount());
    copy.arrTypes.assign(pCurve->GetPathTypes(), pCurve->GetPathTypes() + pCurve->GetPathCount());
    return copy;
}

// Global because the renderer is installed as a plain function and has no parameter through which
// to return the path.
PathCopy g_previewed;

// The board drawn into the frame as the editing view's object image does: at the view's
// converter, the board's origin at the frame's centre.
void RenderBoard(CPgCollect* pBoard, CDC* pDC, int x, int y, int cx, int cy)
{
    // Shifts the viewport so the axis origin lands in the middle of the frame. With x = 0, cx =
    // 640 and an origin at device 400, the shift is 320 - 400 = -80, which puts it at 320.
    const POINT ptOrigin = pBoard->AxisToDevice(DPOINT{0, 0});
    const POINT ptOld = pDC->SetViewportOrg(x + cx / 2 - ptOrigin.x, y + cy / 2 - ptOrigin.y);
    pBoard->Draw(pDC, GetActiveViewUnitMapper(), 0);
    pDC->SetViewportOrg(ptOld.x, ptOld.y);
    // The temporary sine is the last object only while the preview is drawing, so its path must be
    // copied here.
    g_previewed = CopyOf(PgImplOf(pBoard->GetObjects().back()));
}

// The type of pBlock has to match wClass, since it travels as an untyped pointer. The new curve is
// appended at the end of the board's objects.
CPgBase* AddCurve(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, void* pBlock)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    params.pExtra = pBlock;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgCollect* BuildBoard(CQLDoc& doc)
{
    CPgCollect* pBoard = benchboard::NewBoard(doc);
    pBoard->SetRect(kBoardFrame);
    pBoard->Settings().byVerticalGrid = 1;
    pBoard->Settings().byHorizontalGrid = 1;
    pBoard->SetShown(TRUE);
    // The frame and the grid settings come first, so the mapping is worked out from their final
    // values.
    pBoard->UpdateMapping();
    for (const char16_t* pszFormula : {u"x*x*x/8-x", u"sin(3*x)*2", u"exp(x/3)-2"}) {
        AgGeneralParam block;
        block.range.dStart = -6;
        block.range.dEnd = 6;
        block.pszFormula = pszFormula;
        AddCurve(doc, pBoard, CPgAgGeneralIF::kTypeId, &block);
    }
    AgTrigonometricParam cosine;
    cosine.nTrigKind = kTrigCosine;
    // The limits count in units of pi, so the cosine runs from -2 pi to 2 pi.
    cosine.xRange = {kAgAngleUnitPi, {}, -2, 2};
    AddCurve(doc, pBoard, CPgAgTrigonometricIF::kTypeId, &cosine);
    AgPolarParam rose;
    // With nAngleInPi set, 0 to 1 means 0 to pi, which is enough to trace all three petals of
    // sin(3t) once.
    rose.range = {0, {}, 0, 1};
    rose.pszFormula = u"2*sin(3*t)";
    rose.nAngleInPi = 1;
    AddCurve(doc, pBoard, CPgAgPolarIF::kTypeId, &rose);
    pBoard->RecomputeAll();
    return pBoard;
}

} // namespace analyticpagebench

int main()
{
    using namespace analyticpagebench;
    // Registration comes before the document and the curves, which are created by type id.
    RegisterObjectTypes();
    benchcompare::CBenchReport report("analytic page");
    CQLDoc doc;
    // The document lives on the stack, so the framework must not delete it.
    doc.m_bAutoDelete = FALSE;
    (void)doc.GetDocData()->InitNewDocument();
    CPgCollect* pBoard = BuildBoard(doc);
    SetAgBoardImageRenderer(&RenderBoard);

    static const CDialogTemplate t(u"host", 300, 230, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
    CDialog host(&t);
    if (!host.CreateIndirect(&t, nullptr)) {
        report.Fail("the page's host window");
        return report.ExitStatus();
    }
    CAgSinDlg page(pBoard);
    if (!page.Create(GetTrigPageTemplateId(kTrigSine), &host)) {
        report.Fail("the sine page");
        return report.ExitStatus();
    }
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(640, 480, 1, 32, nullptr)) {
        report.Fail("the paint surface");
        return report.ExitStatus();
    }
    CGdiObject* pOld = dc.SelectObject(&bitmap);
    // The baseline for both later checks that a preview leaves nothing behind in the board.
    const size_t nElements = pBoard->GetObjects().size();

    // The preview's sine against the one the record makes.
    page.SetDlgItemText(kIdAmplitude, u"2.5");
    page.DrawPreview(&dc);
    AgTrigonometricParam record;
    // Reads the same fields the preview has just used, so both curves start from the amplitude
    // 2.5.
    page.CopyShownFieldsInto(&record);
    CPgBase* pMade = AddCurve(doc, pBoard, CPgAgTrigonometricIF::kTypeId, &record);
    pBoard->UpdateMapping();
    pMade->GetImpl()->ComputePath();
    // The check for an empty path is needed because two empty copies would compare equal and hide
    // a preview that drew nothing.
    if (g_previewed.arrPoints.empty() || !(CopyOf(pMade->GetImpl()) == g_previewed))
        report.Fail("the preview's sine differs from the one made on OK");
    // Taken out of the lists before it is destroyed, so the board never holds a dead object; the
    // timed board then has its five curves again.
    pBoard->RemoveFromLists(pMade);
    DestroyDrawableObject(pMade);
    if (pBoard->GetObjects().size() != nElements)
        report.Fail("the preview left the board's lists longer");

    benchcompare::Work work;
    work.strWork = "sine page: a keystroke in A and its preview repaint, grid and 5 curves";
    // The bound is a rate: 1 / 0.015 is about 66.7 repaints per second.
    work.fBound = 1.0 / kTickBoundSeconds;
    int nKey = 0;
    const double fRate = report.Throughput(
        work,
        [&] {
            for (int i = 0; i < kRepaints; ++i) {
                // The text changes with every pass. The field holds 2.5 from the check above, the
                // first key writes 3, the next 2.5; as 200 is even, each batch starts with 3
                // again.
                page.SetDlgItemText(kIdAmplitude, (nKey++ & 1) != 0 ? u"2.5" : u"3");
                page.DrawPreview(&dc);
            }
        },
        kRepaints, "repaints/s");
    // A rate of zero prints as 0.0 instead of dividing by zero.
    std::printf("%-58s %.3f ms a repaint (bound %.1f ms)\n", work.strWork.c_str(), fRate > 0 ? 1e3 / fRate : 0.0,
                kTickBoundSeconds * 1e3);
    if (fRate > 0 && 1.0 / fRate > kTickBoundSeconds)
        report.Fail("a repaint takes longer than the tick");
    if (pBoard->GetObjects().size() != nElements)
        report.Fail("the repaints left the board's lists longer");
    // The bitmap must leave the context before either is destroyed. The page and its host go next,
    // then the renderer, and the board last because the page was built on it.
    dc.SelectObject(pOld);
    page.DestroyWindow();
    host.DestroyWindow();
    SetAgBoardImageRenderer(nullptr);
    DestroyDrawableObject(pBoard);
    return report.ExitStatus();
}
