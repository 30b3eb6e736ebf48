// The arc through three points: the side of the chord it takes, its extent and length, the
// segment it becomes on one line, its pixels, its hits, the arc-length measure, and its records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "Pg/curves/PgArcIF.h"
#include "Pg/shapes/PgVarIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillStyle.h"
#include "platform/base/MemFile.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinUser.h"

namespace pgarctest {

using namespace pgtest;

constexpr int kWidth = 420;
constexpr int kHeight = 320;

class PgArc : public PgPoint {
protected:
    PgArc()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgArcIF), CPgArcIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarIF), CPgVarIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVarMeasureIF), CPgVarMeasureIF::kTypeId);
        m_pBoard->SetShown(FALSE);
        m_pStart = AddPoint(POINT{100, 100});
        m_pThrough = AddPoint(POINT{200, 200});
        m_pEnd = AddPoint(POINT{300, 100});
        m_pArc = ImplOf<CPgArcIF>(Build(CPgArcIF::kTypeId, {m_pThrough, m_pStart, m_pEnd}));
    }
    void MoveThrough(POINT pt)
    {
        Point(m_pThrough)->SetPos(pt.x, pt.y);
        m_pArc->Recompute();
    }
    // The arc drawn on white; each pixel is TRUE where it is inked.
    std::vector<BOOL> Drawn()
    {
        CDC dc;
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        EXPECT_TRUE(bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        const RECT rcAll = {0, 0, kWidth, kHeight};
        dc.FillSolidRect(&rcAll, 0xFFFFFF);
        m_pArc->DrawShape(&dc, &m_mapper, 0);
        std::vector<BOOL> ink(static_cast<size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                ink[static_cast<size_t>(y * kWidth + x)] = (dc.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        }
        dc.SelectObject(pOld);
        return ink;
    }
    static int InkIn(const std::vector<BOOL>& ink, RECT rc)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x)
                n += ink[static_cast<size_t>(y * kWidth + x)] ? 1 : 0;
        }
        return n;
    }
    static void ExpectBound(const CPgInterface* pImpl, RECT rcExpected)
    {
        RECT rc;
        pImpl->GetBoundRect(&rc);
        EXPECT_EQ(rc.left, rcExpected.left);
        EXPECT_EQ(rc.top, rcExpected.top);
        EXPECT_EQ(rc.right, rcExpected.right);
        EXPECT_EQ(rc.bottom, rcExpected.bottom);
    }

    CPgBase* m_pStart = nullptr;
    CPgBase* m_pThrough = nullptr;
    CPgBase* m_pEnd = nullptr;
    CPgArcIF* m_pArc = nullptr;
};

TEST_F(PgArc, ThroughAPointBelowTheChordItIsTheLowerHalfWithItsLengthInMillimetres)
{
    ASSERT_NE(m_pArc, nullptr);
    // Centre (200, 100), radius 100: the diameter of 200 units is 4.96 mm.
    ExpectBound(m_pArc, RECT{100, 100, 300, 200});
    EXPECT_NEAR(m_pArc->GetArcLength(), 2.48 * std::numbers::pi, 1e-9);
    EXPECT_TRUE(m_pArc->DependsOn(m_pStart->GetObjectId()));
    EXPECT_TRUE(m_pArc->DependsOn(m_pThrough->GetObjectId()));
    EXPECT_TRUE(m_pArc->DependsOn(m_pEnd->GetObjectId()));
    EXPECT_FALSE(m_pArc->DependsOn(AddPoint(POINT{1, 1})->GetObjectId()));
    CString strName;
    m_pArc->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"过三点的圆弧"));

    std::vector<BOOL> ink = Drawn();
    EXPECT_GT(InkIn(ink, RECT{195, 195, 205, 205}), 0) << "the lowest point of the arc";
    EXPECT_EQ(InkIn(ink, RECT{0, 0, kWidth, 97}), 0) << "nothing above the chord";
    EXPECT_EQ(InkIn(ink, RECT{150, 110, 250, 180}), 0) << "no fill without one";
    // With a fill the sector between the arc and the centre is painted.
    const SFillStyle fill(kFillSolid, RGB(0, 0, 255), 0, -1);
    const LineAttr line = *m_pArc->GetLineStyle();
    m_pArc->SetStyles(&line, &fill);
    ink = Drawn();
    EXPECT_EQ(InkIn(ink, RECT{150, 110, 250, 180}), 100 * 70);
    EXPECT_EQ(InkIn(ink, RECT{0, 0, kWidth, 97}), 0);

    // The arc-length measure of the arc reads the arc's own length.
    PgCreateParams measure;
    measure.nOption = kPgMeasureArcLength;
    CPgBase* pMeasure = Build(CPgVarMeasureIF::kTypeId, {m_pArc->GetHandle()}, measure);
    ASSERT_NE(pMeasure, nullptr);
    EXPECT_NEAR(PgVarOf(pMeasure)->GetValue(), 2.48 * std::numbers::pi, 1e-9);
    MoveThrough(POINT{200, 0});
    m_pBoard->RecomputeAll();
    EXPECT_NEAR(PgVarOf(pMeasure)->GetValue(), 2.48 * std::numbers::pi, 1e-9) << "the upper half is as long";
    MoveThrough(POINT{200, 100 - 41});
    m_pBoard->RecomputeAll();
    EXPECT_LT(PgVarOf(pMeasure)->GetValue(), 2.48 * std::numbers::pi);
    EXPECT_NEAR(PgVarOf(pMeasure)->GetValue(), m_pArc->GetArcLength(), 1e-12);
}

TEST_F(PgArc, ThroughAPointOnTheChordItIsTheSegmentFromStartToEnd)
{
    // The other side of the chord: the upper half.
    MoveThrough(POINT{200, 0});
    ExpectBound(m_pArc, RECT{100, 0, 300, 100});
    std::vector<BOOL> ink = Drawn();
    EXPECT_GT(InkIn(ink, RECT{195, 0, 205, 5}), 0);
    EXPECT_EQ(InkIn(ink, RECT{0, 103, kWidth, kHeight}), 0);

    // Within 1.1 units of the chord: the segment, and the length stays what it was.
    const double dLength = m_pArc->GetArcLength();
    MoveThrough(POINT{200, 101});
    ExpectBound(m_pArc, RECT{100, 100, 300, 100});
    EXPECT_EQ(m_pArc->GetArcLength(), dLength);
    ink = Drawn();
    EXPECT_GT(InkIn(ink, RECT{100, 98, 300, 103}), 150);
    EXPECT_EQ(InkIn(ink, RECT{0, 0, kWidth, 97}) + InkIn(ink, RECT{0, 104, kWidth, kHeight}), 0);
    // On the line but beyond the end: still only the segment from start to end.
    MoveThrough(POINT{400, 100});
    ink = Drawn();
    EXPECT_EQ(InkIn(ink, RECT{305, 0, kWidth, kHeight}), 0);
    EXPECT_GT(InkIn(ink, RECT{100, 98, 300, 103}), 150);
    EXPECT_TRUE(std::isfinite(m_pArc->GetArcLength()));
    // Start and end on one spot give no circle: a dot at most, never a number that is none.
    Point(m_pEnd)->SetPos(100, 100);
    MoveThrough(POINT{200, 200});
    ExpectBound(m_pArc, RECT{100, 100, 100, 100});
    EXPECT_TRUE(std::isfinite(m_pArc->GetArcLength()));
    (void)Drawn();
}

TEST_F(PgArc, TheWholeCircleAnswersHitsAndTheSweepTestHoldsItsEnds)
{
    EXPECT_EQ(m_pArc->HitTest(POINT{200, 0}, 0, 0), -1) << "the part not drawn";
    EXPECT_EQ(m_pArc->HitTest(POINT{300, 100}, 0, 0), -1);
    EXPECT_EQ(m_pArc->HitTest(POINT{200, 100}, 0, 0), 0) << "the centre";
    EXPECT_EQ(m_pArc->GetHitCode(), 0);
    // Three points on one line: the segment answers.
    MoveThrough(POINT{200, 100});
    EXPECT_EQ(m_pArc->HitTest(POINT{250, 110}, 0, 0), -1);
    EXPECT_EQ(m_pArc->HitTest(POINT{250, 300}, 0, 0), 0);

    struct SweepCase {
        int nStart, nEnd, nAngle;
        BOOL bIn;
    };
    static const SweepCase kSweeps[] = {{500, 500, 20000, TRUE}, {0, 9000, 4500, TRUE},   {0, 9000, 9000, TRUE},
                                        {0, 9000, 9001, FALSE},  {35000, 1000, 0, TRUE}, {35000, 1000, 2000, FALSE}};
    for (const SweepCase& test : kSweeps) {
        SCOPED_TRACE(testing::Message() << test.nStart << " " << test.nEnd << " " << test.nAngle);
        EXPECT_EQ(CPgArcIF::IsAngleInSweep(test.nStart, test.nEnd, test.nAngle), test.bIn);
    }
}

TEST_F(PgArc, ItsRecordNamesItsPointsAndAMissingPointDropsItFromTheBoard)
{
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgArcIF::kTypeId, {m_pThrough, m_pStart}); }));
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(m_pArc->SaveToStream(&stream));
    ASSERT_EQ(file.GetLength(), 88u + kPgArcRecordSize);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    LONG ids[4];
    std::memcpy(ids, &bytes[88], sizeof(ids));
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], m_pThrough->GetObjectId());
    EXPECT_EQ(ids[2], m_pStart->GetObjectId());
    EXPECT_EQ(ids[3], m_pEnd->GetObjectId());

    // The board saved and read back holds the same arc; with the start point's id gone from
    // its record the arc is dropped and the points stay.
    CMemFile boardFile;
    CEasyFile boardStream(&boardFile);
    ASSERT_TRUE(m_pBoard->SaveToStream(&boardStream));
    std::vector<BYTE> board(static_cast<size_t>(boardFile.GetLength()));
    boardFile.SeekToBegin();
    boardFile.Read(board.data(), static_cast<UINT>(board.size()));
    auto reload = [&](const std::vector<BYTE>& image) {
        CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        CMemFile in;
        in.Write(image.data(), static_cast<UINT>(image.size()));
        in.SeekToBegin();
        CEasyFile inStream(&in);
        EXPECT_TRUE(pBoard->LoadFromStream(&inStream));
        return pBoard;
    };
    CPgCollect* pLoaded = reload(board);
    ASSERT_EQ(pLoaded->GetObjects().size(), 4u);
    auto* pCopy = ImplOf<CPgArcIF>(pLoaded->GetObjects()[3]);
    ASSERT_NE(pCopy, nullptr);
    pLoaded->RecomputeAll();
    EXPECT_NEAR(pCopy->GetArcLength(), 2.48 * std::numbers::pi, 1e-9);
    EXPECT_EQ(PgPointOf(pLoaded->GetObjects()[1])->Pos().y, 200);
    DestroyDrawableObject(pLoaded);

    const auto at = std::search(board.begin(), board.end(), bytes.begin() + 88, bytes.end());
    ASSERT_NE(at, board.end());
    const LONG nMissing = 424242;
    std::memcpy(&*(at + 8), &nMissing, sizeof(nMissing));
    pLoaded = reload(board);
    EXPECT_EQ(pLoaded->GetObjects().size(), 3u);
    DestroyDrawableObject(pLoaded);
}

// The construction command on three points selected start, through, end puts the second one
// first, as the arc reads its parents.
TEST_F(PgArc, TheCommandOnThreeSelectedPointsTakesTheSecondAsTheThroughPoint)
{
    m_pBoard->ClearSelection();
    for (CPgBase* pPoint : {m_pStart, m_pThrough, m_pEnd})
        (void)m_pBoard->AddToSelection(pPoint);
    PgCreateParams params;
    params.wImplClass = CPgArcIF::kTypeId;
    const size_t nBefore = m_pBoard->GetObjects().size();
    ASSERT_EQ(m_pBoard->CreateFromSelection(&params, 0), 1);
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    auto* pMade = ImplOf<CPgArcIF>(m_pBoard->GetObjects().back());
    ASSERT_NE(pMade, nullptr);
    POINT triangle[3];
    POINT through, start, end;
    pMade->GetArcPoints(triangle, &through, &start, &end);
    EXPECT_EQ(through.y, 200);
    EXPECT_EQ(start.x, 100);
    EXPECT_EQ(end.x, 300);
    EXPECT_NEAR(pMade->GetArcLength(), 2.48 * std::numbers::pi, 1e-9);
}

// Its sheet holds the line and the fill pages; OK answers 1 and Cancel 0.
TEST_F(PgArc, ItsSheetHoldsTheLineAndFillPagesAndCancelAnswersNo)
{
    CHeadlessHost::Get().Reset();
    for (UINT nButton : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
        SCOPED_TRACE(nButton);
        int nPages = 0;
        CHeadlessHost::Get().QueueStep([&] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            nPages = pSheet->GetPageCount();
            CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, static_cast<int>(nButton)));
        });
        lumora::CManualClockScope clock;
        EXPECT_EQ(m_pArc->ShowProperties(0, 0, 0), nButton == IDOK ? 1 : 0);
        EXPECT_EQ(nPages, 2);
    }
    CHeadlessHost::Get().Reset();
}

} // namespace pgarctest
