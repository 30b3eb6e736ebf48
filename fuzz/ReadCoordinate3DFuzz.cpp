// Feeds arbitrary bytes to the 3-D coordinate system's two readers and to the 3-D graph's
// stream and journal readers (the first byte picks the form). A damaged record must end in the system's archive error, never in a crash, a read past
// the bytes or an allocation its counts did not earn; a record that reads must place and draw,
// and what it writes must read again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/DrawFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/Graph3DFuzzSupport.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graphic3D.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace read_coordinate3d_fuzz {

// Enough for a few surfaces (the seeds stay under 1400 bytes); every surface a record holds is
// sampled, and its hidden lines worked out, as it is read.
constexpr size_t kLargestInput = 1536;
// The hidden-line pass of a tangled surface of the largest grid takes some seconds under the
// sanitizers, and each input computes its surfaces several times.
constexpr double kInputSeconds = 30.0;
// Drawing is tried while the grids stay this small in all.
constexpr int kLargestDrawnPoints = 4096;
// What is written is read again while the grids hold no more than one largest grid in all: a
// record of several largest grids would cost each input seconds under the sanitizers, and the
// written form is the same for small and large grids.
constexpr int kLargestRereadPoints = kMaxSurfaceGridSize * kMaxSurfaceGridSize;

bool TryRead(CCoordinate3D& coordinate, BYTE byForm, const BYTE* pData, UINT nSize)
{
    try {
        ReadCoordinateForm(coordinate, byForm, pData, nSize);
        return true;
    } catch (CException* pError) {
        pError->Delete();
        return false;
    }
}

int GridPoints(CCoordinate3D& coordinate)
{
    int nPoints = 0;
    for (int i = 0; i < coordinate.GetCount(); ++i)
        nPoints += coordinate.GetAt(i)->GetGridRows() * coordinate.GetAt(i)->GetGridColumns();
    return nPoints;
}

void DrawSmall(CCoordinate3D& coordinate)
{
    if (GridPoints(coordinate) > kLargestDrawnPoints)
        return;
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -48, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = SelectObject(dc.GetSafeHdc(), hBitmap);
    // A small frame, so that the ticks of a stored giant cannot run for long.
    coordinate.SetFrameRect({0, 0, 680, 510});
    coordinate.Draw(&dc, nullptr);
    coordinate.DrawSelection(&dc, nullptr);
    POINT pt = {300, 200};
    (void)coordinate.HitTest(&pt);
    SelectObject(dc.GetSafeHdc(), hOld);
    DeleteDC(dc.Detach());
    DeleteObject(hBitmap);
}

bool TryReadGraph(CGPGraphic3DIF& graph, BYTE byForm, const std::vector<BYTE>& record)
{
    try {
        return ReadGraphForm(graph, byForm, record.data(), static_cast<UINT>(record.size())) != FALSE;
    } catch (CException* pError) {
        pError->Delete();
        return false;
    }
}

// A graph that reads keeps its bounds on its corners and writes what reads again; one that
// does not read is left as it was.
void FuzzGraph(BYTE byForm, const std::vector<BYTE>& record)
{
    CGPGraphic3DIF graph;
    const std::vector<BYTE> untouched = WriteGraphForm(graph, byForm);
    if (!TryReadGraph(graph, byForm, record)) {
        if (WriteGraphForm(graph, byForm) != untouched)
            __builtin_trap();
        return;
    }
    RECT rc{};
    graph.GetBounds(&rc);
    const RECT& rcBounds = graph.GetBoundsRect();
    if (rc.left != rcBounds.left || rc.top != rcBounds.top || rc.right != rcBounds.right || rc.bottom != rcBounds.bottom)
        __builtin_trap();
    if (GridPoints(*graph.GetCoordinate()) <= kLargestDrawnPoints)
        DrawAndHitTest(&graph);
    if (GridPoints(*graph.GetCoordinate()) > kLargestRereadPoints)
        return;
    const std::vector<BYTE> written = WriteGraphForm(graph, byForm);
    CGPGraphic3DIF again;
    if (!TryReadGraph(again, byForm, written) || again.GetCoordinate()->GetCount() != graph.GetCoordinate()->GetCount())
        __builtin_trap();
}

} // namespace read_coordinate3d_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const CFuzzProcessorLimit limit(read_coordinate3d_fuzz::kInputSeconds);
    using namespace read_coordinate3d_fuzz;
    if (nSize < 1 || nSize > kLargestInput)
        return 0;
    const BYTE byForm = static_cast<BYTE>(pData[0] % kGraph3DFuzzFormCount);
    // A copy of exactly the record's size, so that AddressSanitizer sees any read beyond it.
    const std::vector<BYTE> record(pData + 1, pData + nSize);
    if (byForm == kGraphFuzzStream || byForm == kGraphFuzzUndo) {
        FuzzGraph(byForm, record);
        return 0;
    }
    CCoordinate3D coordinate(nullptr);
    if (!TryRead(coordinate, byForm, record.data(), static_cast<UINT>(record.size())))
        return 0;
    for (int i = 0; i < coordinate.GetCount(); ++i)
        if (coordinate.GetAt(i) == nullptr || !IsStoredGridSizeValid([&] {
                Graphic3DAttr attr;
                coordinate.GetAt(i)->GetAttributes(&attr);
                return attr;
            }()))
            __builtin_trap();
    const std::vector<BYTE> written = WriteCoordinateForm(coordinate, byForm);
    if (GridPoints(coordinate) <= kLargestRereadPoints) {
        CCoordinate3D again(nullptr);
        if (!TryRead(again, byForm, written.data(), static_cast<UINT>(written.size())) ||
            again.GetCount() != coordinate.GetCount())
            __builtin_trap();
    }
    DrawSmall(coordinate);
    return 0;
}
