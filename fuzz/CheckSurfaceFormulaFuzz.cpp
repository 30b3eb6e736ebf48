// Feeds arbitrary text to the surface formula language: the checker must report a fault or give
// tokens, the evaluator must agree with it on every fault of the text, and a formula that checks
// must sample into a small surface of each kind, all without a crash or a read past the text.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSetup.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/SurfaceFormula.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"

namespace check_surface_formula_fuzz {

constexpr size_t kLongestText = 2048;
constexpr int kGrid = 5;

void SampleEveryKind(const CString& strFormula)
{
    for (int nKind = kSurfaceZOfXY; nKind <= kSurfaceParametric; ++nKind) {
        Fun3DDef def;
        def.nKind = nKind;
        def.strX = def.strY = def.strZ = strFormula;
        def.dXMin = def.dYMin = def.dZMin = def.dUMin = def.dVMin = -2;
        def.dXMax = def.dYMax = def.dZMax = def.dUMax = def.dVMax = 3;
        CGraphic3D surface(nullptr);
        surface.SetGridSize(kGrid, kGrid);
        surface.AllocateGrid();
        CString strMessage;
        (void)surface.Compute(def, 0, 0, 100, 100, 50, 50, &strMessage);
        (void)surface.HitTest(50, 50);
    }
}

} // namespace check_surface_formula_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    using namespace check_surface_formula_fuzz;
    if (nSize > kLongestText)
        return 0;
    // The text as UTF-8 where it is, so that seeds stay readable; other bytes become units.
    const CString strFormula = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    CStringArray tokens;
    CString strCheck, strEvaluate;
    const BOOL bChecks = CheckSurfaceFormula(strFormula, 'x', 'y', &tokens, &strCheck);
    double dResult = 0;
    const BOOL bEvaluates = EvaluateSurfaceFormula(strFormula, 'x', 'y', 0.5, -1.25, &dResult, &strEvaluate);
    if (!bChecks && (bEvaluates || strEvaluate != strCheck || strCheck.IsEmpty()))
        __builtin_trap();
    if (bChecks && tokens.GetSize() == 0)
        __builtin_trap();
    if (bChecks)
        SampleEveryKind(strFormula);
    return 0;
}
