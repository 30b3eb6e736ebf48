// Feeds the dialog library's attribute exports' own logic with any input: the first byte picks
// the part, the rest is its input. A formula (any UTF-16 text over any range) through the
// program's evaluator and through a stand-in engine; the triangle solvers (any three values);
// the library path rules (any two paths); the axis-label bytes (any three, stored over any
// three). Nothing may crash or hang, a solved triangle is a triangle, and storing the label
// bytes changes only the bits the page owns.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Pg/curves/AxisTextPropertyDlg.h"
#include "app/TriangleAttribDlg.h"
#include "dialoglib/KrvFormulaCheck.h"
#include "dialoglib/LibraryRelocation.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/OrvaneFuzzInput.h"

namespace orvane_attrib_fuzz {

constexpr int kMostUnits = 4096;

using orvane_fuzz::CInput;

// A stand-in engine: asks for a sized image and evaluates the formula's length times x.
int MakeImage(void* pImage, int nSize, const char* pszFormula, char*, int* pnErrorPos, const char*)
{
    const std::int32_t nNeeded = 16;
    if (nSize < nNeeded) {
        std::memcpy(pImage, &nNeeded, sizeof nNeeded);
        return kKrvImageTooSmall;
    }
    const size_t nLength = std::strlen(pszFormula);
    std::memcpy(pImage, &nLength, sizeof nLength);
    if (nLength % 7 == 3) {
        *pnErrorPos = static_cast<int>(nLength / 2);
        return 1;
    }
    return 0;
}

int Value(const void* pImage, double* pdResult, char* pszError, int, double x)
{
    size_t nLength = 0;
    std::memcpy(&nLength, pImage, sizeof nLength);
    *pdResult = static_cast<double>(nLength) * x;
    if (std::isfinite(*pdResult))
        return 0;
    std::strcpy(pszError, "overflow");
    return 1;
}

void CheckFormula(CInput& input)
{
    double dStart = input.Take<double>(), dEnd = input.Take<double>();
    const CString strFormula = input.TakeText(kMostUnits);
    CKrvFormulaCheck check;
    CString strMessage, strLocal = strFormula;
    double dLocalStart = dStart, dLocalEnd = dEnd;
    (void)check.Test(strLocal, dLocalStart, dLocalEnd, "x", AgFunctionFormulaTexts(), strMessage);
    KrvEngineInterface engine{};
    engine.pfnEEMakeImage = MakeImage;
    engine.pfnEEValue = Value;
    const BOOL bPassed =
        check.TestWithEngine(engine, strFormula, dStart, dEnd, "x", AgFunctionFormulaTextsWithBlank(), strMessage);
    // Every outcome has its message; a formula that passed was tested over its range in order.
    if (strMessage.IsEmpty() || (bPassed && dStart > dEnd))
        __builtin_trap();
}

void CheckTriangle(CInput& input)
{
    const int a = input.Take<int>(), b = input.Take<int>(), c = input.Take<int>();
    CTriangleStruct triangle;
    for (int (CTriangleStruct::*pfnSolve)(int, int, int) :
         {&CTriangleStruct::SolveSSS, &CTriangleStruct::SolveSAS, &CTriangleStruct::SolveASA}) {
        if ((triangle.*pfnSolve)(a, b, c) == 0)
            continue;
        if (triangle.a <= 0 || triangle.b <= 0 || triangle.c <= 0 || triangle.A <= 0 || triangle.B <= 0 ||
            triangle.C <= 0 || triangle.A >= 18000 || triangle.B >= 18000 || triangle.C >= 18000)
            __builtin_trap();
    }
}

void CheckPaths(CInput& input)
{
    const size_t nHalf = input.nSize / 4;
    // Paths come from text fields, which end at their first NUL.
    const CString strFolder = CString(input.TakeText(nHalf).GetString());
    const CString strLibrary = CString(input.TakeText(kMostUnits).GetString());
    const CString strRelocated = libpath::RelocatedPath(strFolder, strLibrary);
    if (strRelocated.GetLength() < strFolder.GetLength())
        __builtin_trap();
    (void)libpath::IsInsideLibrary(strFolder, strLibrary);
    if (!strLibrary.IsEmpty() && strLibrary != u"\\" && strLibrary != u"/" && !libpath::IsInsideLibrary(strLibrary, strLibrary))
        __builtin_trap();
    (void)libpath::LastComponent(strLibrary);
    (void)libpath::EnsureTrailingSeparator(strLibrary, u"\\");
}

void CheckAxisLabels(CInput& input)
{
    BYTE arrIn[3], arrOut[3];
    for (BYTE& by : arrIn)
        by = input.Take<BYTE>();
    for (BYTE& by : arrOut)
        by = input.Take<BYTE>();
    CAxisTextPropertyDlg page;
    page.LoadFromBytes(arrIn[0], arrIn[1], arrIn[2]);
    BYTE arrSame[3] = {arrIn[0], arrIn[1], arrIn[2]};
    page.StoreIntoBytes(&arrSame[0], &arrSame[1], &arrSame[2]);
    if (std::memcmp(arrSame, arrIn, sizeof arrIn) != 0)
        __builtin_trap();
    BYTE arrStored[3] = {arrOut[0], arrOut[1], arrOut[2]};
    page.StoreIntoBytes(&arrStored[0], &arrStored[1], &arrStored[2]);
    // The X and Y bytes own bits 0, 3 and 4-7, the common byte bits 2-7.
    const BYTE kOwned[3] = {0xF9, 0xF9, 0xFC};
    for (int n = 0; n < 3; ++n)
        if (((arrStored[n] ^ arrOut[n]) & ~kOwned[n]) != 0)
            __builtin_trap();
}

} // namespace orvane_attrib_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    using namespace orvane_attrib_fuzz;
    const CFuzzInputScope inputScope;
    if (nSize < 1)
        return 0;
    CInput input{pData + 1, nSize - 1};
    switch (pData[0] % 4) {
    case 0: CheckFormula(input); break;
    case 1: CheckTriangle(input); break;
    case 2: CheckPaths(input); break;
    default: CheckAxisLabels(input); break;
    }
    return 0;
}
