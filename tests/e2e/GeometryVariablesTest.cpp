// The sample's board variables after a save and a reopen: the ratio of the mid-line to its
// side stays one half while a vertex is dragged, and the point on BC follows the constant k
// as the plus key steps it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnLineDependVarIF.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleDeckVariables.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "view/SelectBoardSite.h"
#include "view/SelectTrackRecord.h"

namespace geometry_variables_test {

// A screen's resolution and a zoom that fits the slide to a window.
constexpr int kScreenDpi = 96;
constexpr int kFittedZoom = 1230;

class GeometryVariables : public e2e::RenderAppTest {
protected:
    static CPgCollect* BoardOf(CQLDoc& doc)
    {
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kGeometrySlide) : nullptr;
        for (CDrawableObj* pObject : pPage != nullptr ? pPage->GetObjects() : std::vector<CDrawableObj*>{}) {
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                return pBoard;
        }
        return nullptr;
    }
    template <typename T>
    static T* FindFirst(CPgCollect* pBoard)
    {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            if (auto* pImpl = dynamic_cast<T*>(pHandle->GetImpl()))
                return pImpl;
        }
        return nullptr;
    }
    static CString FaceOf(CPgVarIF* pVar)
    {
        CString str;
        pVar->GetFaceText(str);
        return str;
    }
};

TEST_F(GeometryVariables, TheRatioHoldsAndThePointOnBCFollowsK)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CPgCollect* pBoard = BoardOf(*pDoc);
    ASSERT_NE(pBoard, nullptr);
    auto* pRatio = FindFirst<CPgVarMeasureIF>(pBoard);
    auto* pK = FindFirst<CPgVarConstIF>(pBoard);
    ASSERT_TRUE(pRatio != nullptr && pK != nullptr);
    EXPECT_EQ(pRatio->GetMeasureKind(), kPgMeasureRatio);
    const CString strRatio = FaceOf(pRatio);
    EXPECT_EQ(strRatio.Right(9), CString(u" = 0.5000"));
    EXPECT_EQ(FaceOf(pK), CString(u"k = 0.25"));
    {
        // The whole board moved on a screen zoomed to fit, where a pixel is no whole number of
        // document units: the ratio still reads one half. It is moved back for the steps below.
        CUnitMapper fitted;
        fitted.SetResolution(kScreenDpi, kScreenDpi);
        fitted.SetZoom(kFittedZoom);
        CPgDrawMapperScope fittedScope(&fitted);
        const auto moveBoard = [pBoard](int dx, int dy) {
            SelectTrackRecord track;
            track.nKind = kTrackMove;
            track.ptStart = track.ptPrev = track.ptCur = POINT{9000, 7000};
            pBoard->BeginMoveTrack(reinterpret_cast<LPARAM>(&track));
            track.ptCur = POINT{9000 + dx, 7000 + dy};
            track.dxStep = track.dxTotal = dx;
            track.dyStep = track.dyTotal = dy;
            pBoard->TrackMove(reinterpret_cast<LPARAM>(&track));
            pBoard->EndMoveTrack(reinterpret_cast<LPARAM>(&track));
        };
        moveBoard(139, -42);
        EXPECT_EQ(FaceOf(pRatio).Right(9), CString(u" = 0.5000"));
        moveBoard(-139, 42);
    }
    auto* pOnBC = FindFirst<CPgPtOnLineDependVarIF>(pBoard);
    ASSERT_NE(pOnBC, nullptr);
    const POINT b = kSamplePoints[1];
    const POINT c = kSamplePoints[2];
    auto expectAtRatio = [&](double dRatio) {
        EXPECT_EQ(pOnBC->Pos().x, b.x + static_cast<LONG>(dRatio * (c.x - b.x)));
        EXPECT_EQ(pOnBC->Pos().y, b.y);
    };
    expectAtRatio(kSampleConstantValue);

    // With k the only selected element, the plus key steps it once.
    CPgSelectBoardSite site;
    CPgBase* pKHandle = pK->GetHandle();
    ASSERT_TRUE(site.IsConstantVariable(pKHandle));
    site.StepConstant(pKHandle, 1.0);
    site.RecomputeAll(pBoard);
    EXPECT_EQ(FaceOf(pK), CString(u"k = 0.50"));
    expectAtRatio(kSampleConstantValue + kSampleConstantStep);

    // A dragged vertex moves D, E and their mid-line; the ratio stays. Axis lengths are
    // measured through the view's pixels; one pixel per document unit keeps them exact.
    CUnitMapper mapper;
    mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
    CPgDrawMapperScope mapperScope(&mapper);
    pBoard->UpdateMapping();
    const POINT a = kSamplePoints[0];
    pBoard->SetSelected(TRUE);
    pBoard->ClearSelection();
    ASSERT_TRUE(pBoard->OnLButtonDown(0, a.x, a.y));
    ASSERT_TRUE(pBoard->OnMouseMove(0, a.x + 1024, a.y - 512));
    ASSERT_TRUE(pBoard->OnLButtonUp(0, a.x + 1024, a.y - 512));
    EXPECT_EQ(FaceOf(pRatio).Right(9), CString(u" = 0.5000"));

    pDoc->OnCloseDocument();
}

} // namespace geometry_variables_test
