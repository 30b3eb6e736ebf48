// The analytic-curve parameter exports through the loaded library: the page active at OK
// decides the kind, only its fields reach the host's record, and a formula passes when its
// blank-free text compiles, through the engine's entries or the program's evaluator.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgExpressionPage.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/curves/AgTrigonometricPages.h"
#include "Pg/curves/tests/AgSheetSteps.h"
#include "dialoglib/AgParamRecords.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/ui/PropertySheet.h"

namespace ag_param_exports_test {

using pgtest::ActivePage;
using pgtest::ActiveSheet;
using pgtest::Press;
// Sends the page the notice of a click without changing the button's mark, so the mark must be set
// first. SendMessage returns after the handler has run, so its effects can be read at once.
void Click(UINT nID)
{
    HWND hButton = ::GetDlgItem(ActivePage(), static_cast<int>(nID));
    ::SendMessageW(ActivePage(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}
// The text is cut at 63 characters and copied into the CString before the buffer goes.
CString Text(UINT nID)
{
    WCHAR sz[64] = {};
    ::GetDlgItemTextW(ActivePage(), static_cast<int>(nID), sz, 64);
    return sz;
}

class AgParamExportsTest : public OrvaneEngineTest {};

TEST_F(AgParamExportsTest, TheTangentTabWritesItsKindRangesAndPiFlagAndLeavesTheCoefficients)
{
    auto pfn = Export<int (*)(void*, AgTrigonometricParam&)>("KRVDLGGetAgTrigonmetricParam");
    ASSERT_NE(pfn, nullptr);
    AgTrigonometricParam param;
    // These four numbers are set apart from the page's own values so that an overwritten
    // coefficient would show.
    param.dAmplitude = 7, param.dAngularFrequency = 8, param.dPhase = 9, param.dVerticalShift = 10;
    CString strCaption, strSineEnd;
    Host().QueueStep([&] {
        WCHAR sz[32] = {};
        ::GetWindowTextW(ActiveSheet()->m_hWnd, sz, 32);
        strCaption = sz;
        // The sine page: clearing the box turns the end of x into radians.
        ::CheckDlgButton(ActivePage(), IDC_AG_ANGLE_IN_PI, BST_UNCHECKED);
        Click(IDC_AG_ANGLE_IN_PI);
        // The end of x was 2 in units of pi, and clearing the box turns it into 2 * 3.14159... =
        // 6.283185.
        strSineEnd = Text(1064);
        // The active page's index becomes the kind, so confirming on page 4 gives kind 4, although
        // the sine page was edited before.
        ActiveSheet()->SetActivePage(4);
        Press(IDOK);
    });
    EXPECT_EQ(pfn(nullptr, param), 1);
    EXPECT_EQ(strCaption, CString(u"三角函数"));
    EXPECT_EQ(strSineEnd.Left(8), CString(u"6.283185"));
    EXPECT_EQ(param.nTrigKind, 4);
    EXPECT_EQ(param.xRange.nFlag, 2);
    // Nothing was typed on the tangent page, so these are its starting values.
    EXPECT_EQ(param.xRange.dStart, -0.6);
    EXPECT_EQ(param.xRange.dEnd, 0.6);
    EXPECT_EQ(param.yRange.dStart, -6);
    EXPECT_EQ(param.yRange.dEnd, 6);
    EXPECT_EQ(param.dAmplitude, 7);
    EXPECT_EQ(param.dVerticalShift, 10);

    Host().QueueStep([] { Press(IDCANCEL); });
    // A kind that no page has shows whether Cancel writes: it must still be 99 afterwards.
    param.nTrigKind = 99;
    EXPECT_EQ(pfn(nullptr, param), 0);
    EXPECT_EQ(param.nTrigKind, 99);
}

TEST_F(AgParamExportsTest, TheLinesGeneralTabWithTheYRangeWritesAxisOneAndAHyperbolaItsKind)
{
    auto pfnLine = Export<int (*)(void*, AGLINE_PARAM*)>("KRVDLGGetAgLineParam");
    ASSERT_NE(pfnLine, nullptr);
    AGLINE_PARAM line;
    Host().QueueStep([] {
        ActiveSheet()->SetActivePage(2);
        ::CheckRadioButton(ActivePage(), IDC_AG_ABC_XRANGE, IDC_AG_ABC_YRANGE, IDC_AG_ABC_YRANGE);
        // The click comes before the limits are typed, so the page has already switched to the y
        // range when they arrive.
        Click(IDC_AG_ABC_YRANGE);
        ::SetDlgItemTextW(ActivePage(), IDC_AG_ABC_YS, u"-2");
        ::SetDlgItemTextW(ActivePage(), IDC_AG_ABC_YE, u"3");
        Press(IDOK);
    });
    EXPECT_EQ(pfnLine(nullptr, &line), 1);
    EXPECT_EQ(line.nKind, 2);
    EXPECT_EQ(line.nRangeAxis, 1);
    EXPECT_EQ(line.dRangeStart, -2);
    EXPECT_EQ(line.dRangeEnd, 3);

    auto pfnConic = Export<int (*)(void*, AGCONE_PARAM&)>("KRVDLGGetAg2XParam");
    ASSERT_NE(pfnConic, nullptr);
    // The hyperbola's kind is 100 plus its form, so the two radio buttons must give 100 and 101.
    // Each pass uses a fresh record, so the first result cannot carry over.
    for (const int nForm : {0, 1}) {
        SCOPED_TRACE(nForm);
        AGCONE_PARAM conic;
        Host().QueueStep([nForm] {
            ActiveSheet()->SetActivePage(2);
            const UINT nRadio = nForm == 0 ? IDC_AG_FORM_FIRST : IDC_AG_FORM_SECOND;
            ::CheckRadioButton(ActivePage(), IDC_AG_FORM_FIRST, IDC_AG_FORM_SECOND, nRadio);
            Click(nRadio);
            Press(IDOK);
        });
        EXPECT_EQ(pfnConic(nullptr, conic), 1);
        EXPECT_EQ(conic.nKind, 100 + nForm);
    }
}

// A test engine whose image is the blank-free formula's length; it answers 6 to a small buffer.
std::vector<int> g_arrSizesAsked;
std::vector<std::string> g_arrCompiled;
// A buffer under 24 bytes gets the needed size in its first four bytes, so it must hold at least
// those. The caller can then ask again with 24, which succeeds. The image is left unfilled, since
// Value does not look at it.
int MakeImage(void* pImage, int nSize, const char* pszFormula, char*, int*, const char*)
{
    g_arrSizesAsked.push_back(nSize);
    g_arrCompiled.push_back(pszFormula);
    constexpr std::int32_t kNeeded = 24;
    if (nSize < kNeeded) {
        std::memcpy(pImage, &kNeeded, sizeof kNeeded);
        return kKrvImageTooSmall;
    }
    return 0;
}
// Answers x for whatever was compiled, so the result depends only on the compile step.
int Value(const void*, double* pdResult, char*, int, double x)
{
    *pdResult = x;
    return 0;
}

// The run without an engine has to come first, as the interface set later takes over the compiling
// for the library.
TEST_F(AgParamExportsTest, AGeneralFormulaWithABlankInsidePassesThroughTheEngineAndThroughTheProgram)
{
    auto pfn = Export<int (*)(void*, krvdlg::AgGeneralParam&)>("KRVDLGGetAgGeneralParam");
    ASSERT_NE(pfn, nullptr);
    auto typeAndConfirm = [] {
        ::SetDlgItemTextW(ActivePage(), IDC_AG_FORMULA, u"x + sin (x)");
        Press(IDOK);
    };
    krvdlg::AgGeneralParam param;
    Host().QueueStep(typeAndConfirm);
    EXPECT_EQ(pfn(nullptr, param), 1);
    EXPECT_EQ(param.nKind, 0);
    EXPECT_EQ(param.strFormula, CString(u"x + sin (x)"));
    EXPECT_EQ(param.dStart, -6);

    KrvEngineInterface engine{};
    engine.pfnEEMakeImage = MakeImage;
    engine.pfnEEValue = Value;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&engine), 1);
    // Emptied just before the second run so that the calls counted below belong to it alone.
    g_arrSizesAsked.clear();
    g_arrCompiled.clear();
    krvdlg::AgGeneralParam viaEngine;
    Host().QueueStep(typeAndConfirm);
    EXPECT_EQ(pfn(nullptr, viaEngine), 1);
    EXPECT_EQ(viaEngine.strFormula, CString(u"x + sin (x)"));
    // The first try with 4 bytes is refused and the second uses the size reported back, so these
    // two calls are the whole exchange.
    EXPECT_EQ(g_arrSizesAsked, (std::vector<int>{4, 24}));
    ASSERT_FALSE(g_arrCompiled.empty());
    // The engine gets the text without blanks, while the record above keeps the formula as typed.
    EXPECT_EQ(g_arrCompiled.back(), "x+sin(x)");
}

} // namespace ag_param_exports_test
