// The function graphs slide's board, saved and opened again: every curve comes back recompiled
// with its path, the dots stand where y = 3 crosses the parabola, and saving the reopened deck
// again gives the same bytes; the show plays the slide and ends on it as it renders.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "Pg/PgAgCrossDotIF.h"
#include "Pg/PgAgGeneralIF.h"
#include "Pg/PgAgMultiLineIF.h"
#include "Pg/PgAgParamEquationIF.h"
#include "Pg/PgAgPolarIF.h"
#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckFunctionGraphs.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace function_graphs_round_trip_test {

class FunctionGraphsRoundTrip : public e2e::RenderAppTest {
protected:
    static CPgCollect* BoardOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kFunctionGraphsSlide) : nullptr;
        if (pPage == nullptr)
            return nullptr;
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                return pBoard;
        }
        return nullptr;
    }
    static std::string Bytes(const std::string& strPath)
    {
        std::ifstream file(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    BOOL SaveAs(CQLDoc* pDoc, const std::string& strPath)
    {
        pDoc->SetModifiedFlag(TRUE);
        return pDoc->DoSave(Utf8ToUtf16(strPath), TRUE);
    }
};

TEST_F(FunctionGraphsRoundTrip, TheCurvesComeBackRecompiledAndASecondSaveGivesTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::string strFirst = DocPath("graphs.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strFirst));
    pDoc->OnCloseDocument();

    pDoc = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = BoardOf(*pDoc);
    ASSERT_NE(pBoard, nullptr);
    int nCurves = 0;
    CPgAgCrossDotIF* pDots = nullptr;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        CPgInterface* pImpl = pElement->GetImpl();
        if (auto* pGeneral = dynamic_cast<CPgAgGeneralIF*>(pImpl))
            EXPECT_TRUE(pGeneral->Formula().IsCompiled());
        if (auto* pFound = dynamic_cast<CPgAgCrossDotIF*>(pImpl))
            pDots = pFound;
        if (dynamic_cast<CPgAgIFBase*>(pImpl) == nullptr || dynamic_cast<CPgAgMultiLineIF*>(pImpl) != nullptr)
            continue;
        ++nCurves;
        EXPECT_GT(pImpl->GetPathCount(), 1) << pImpl->GetTypeId();
    }
    EXPECT_EQ(nCurves, 8);
    ASSERT_NE(pDots, nullptr);
    ASSERT_EQ(pDots->GetDotCount(), 2);
    // The dots keep document positions; read back in axis units at the current view.
    pBoard->UpdateMapping();
    for (int i = 0; i < 2; ++i) {
        const DPOINT at = pBoard->DocToAxis(pDots->GetDotPos(i));
        // Crossings are found on whole device pixels.
        const double dPixels = pBoard->DeviceLengthXToAxis(2);
        EXPECT_NEAR(std::fabs(at.x), std::sqrt(3.0), dPixels);
        EXPECT_NEAR(at.y, 3.0, dPixels);
    }

    const std::string strSecond = DocPath("graphs-again.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strSecond));
    pDoc->OnCloseDocument();
    pDoc = OpenRenderDocument(*m_pApp, strSecond);
    ASSERT_NE(pDoc, nullptr);
    const std::string strThird = DocPath("graphs-third.lmd");
    ASSERT_TRUE(SaveAs(pDoc, strThird));
    pDoc->OnCloseDocument();
    EXPECT_EQ(Bytes(strSecond), Bytes(strThird));
}

TEST_F(FunctionGraphsRoundTrip, TheShowPlaysTheFunctionGraphsSlide)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    const std::string strShow = OutFolder() + "/show";
    const std::string strSlide = std::to_string(kFunctionGraphsSlide + 1);
    const e2e::ChildResult show =
        e2e::RunProgram({"--show", "--size", "640x480", "--slides", strSlide, "--out", strShow, strDeck});
    ASSERT_EQ(show.nExitCode, 0) << show.strErr;
    const std::string strRender = OutFolder() + "/render";
    const e2e::ChildResult render = e2e::RunProgram({"--render", "--size", "641x481", "--out", strRender, strDeck});
    ASSERT_EQ(render.nExitCode, 0) << render.strErr;
    const std::string strPrefix = "Sample-show-" + strSlide + "-";
    int nFrames = 0;
    for (const std::string& strName : e2e::FolderEntries(strShow))
        nFrames += strName.rfind(strPrefix, 0) == 0 ? 1 : 0;
    ASSERT_GT(nFrames, 1);
    char szLast[16];
    std::snprintf(szLast, sizeof(szLast), "%04d.png", nFrames);
    const CImageData last = e2e::ReadPicture(strShow + "/" + strPrefix + szLast);
    const CImageData still = e2e::ReadPicture(strRender + "/Sample-" + strSlide + ".png");
    ASSERT_FALSE(last.IsEmpty());
    ASSERT_FALSE(still.IsEmpty());
    int nOff = 0;
    int nCurvePixels = 0;
    for (int y = 0; y < last.m_nHeight && y < still.m_nHeight; ++y) {
        for (int x = 0; x < last.m_nWidth && x < still.m_nWidth; ++x) {
            const DWORD c = last.GetPixel(x, y);
            const DWORD s = still.GetPixel(x, y);
            int nDistance = 0;
            for (int nShift : {0, 8, 16})
                nDistance = std::max(nDistance, std::abs(int((c >> nShift) & 0xFF) - int((s >> nShift) & 0xFF)));
            nOff += nDistance > 2 ? 1 : 0;
            // The teal Lissajous figure and the magenta rose are the slide's own colours.
            const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            nCurvePixels += (r < 60 && g > 90 && b > 120) || (r > 180 && g < 60 && b > 100) ? 1 : 0;
        }
    }
    // The curves are sampled per device-pixel column of each zoom, and the show's zoom rounds
    // the page a pixel larger: a few curve pixels may stand one column apart.
    EXPECT_LT(nOff, 200) << "the last frame is the slide as it renders";
    EXPECT_GT(nCurvePixels, 50) << "the curves are drawn";
}

} // namespace function_graphs_round_trip_test
