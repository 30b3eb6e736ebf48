// The board moved and resized by the select tool as a page object, its size information, a
// format applied to it, and the rotation unit byte of older documents.

#include <gtest/gtest.h>

#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/board/PgPtLineCrossIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ImportFormatVersion.h"
#include "framework/FormatRecord.h"
#include "platform/base/MemFile.h"
#include "view/SelectTrackRecord.h"

namespace pgcollecttracktest {

using namespace pgtest;

using PgCollectTrack = PgPoint;

// Compares the coordinates one by one, so a failure tells which of them is off.
void ExpectAt(POINT pt, int x, int y)
{
    EXPECT_EQ(pt.x, x);
    EXPECT_EQ(pt.y, y);
}

// Returns the record for the next pointer position. ptPrev has to take ptCur before ptCur changes.
// With the start at x 9000, going from 9100 to 9200 gives a step of 100 and a total of 200.
SelectTrackRecord Step(SelectTrackRecord record, int x, int y)
{
    record.ptPrev = record.ptCur;
    record.ptCur = POINT{x, y};
    record.dxStep = record.ptCur.x - record.ptPrev.x;
    record.dyStep = record.ptCur.y - record.ptPrev.y;
    record.dxTotal = record.ptCur.x - record.ptStart.x;
    record.dyTotal = record.ptCur.y - record.ptStart.y;
    return record;
}

TEST_F(PgCollectTrack, MovingTheBoardMovesItsFramePointsAndRecomputesTheirReflections)
{
    CPgBase* pMirror = AddPoint(POINT{5000, 4000});
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    // The source lies 1000 left of the mirror point, so its reflection stands 1000 to the right,
    // at (6000, 4000).
    CPgBase* pReflection = AddMirror(pSource, pMirror, 0);
    ASSERT_NE(pReflection, nullptr);
    // Brings the frame up to date before it is kept as the reference for the comparison at the
    // end.
    m_pBoard->UpdateBounds();
    const RECT rcCoord = m_pBoard->GetRect();

    SelectTrackRecord track;
    track.nKind = kTrackMove;
    track.ptStart = track.ptPrev = track.ptCur = POINT{9000, 7000};
    // The record travels as a pointer inside the LPARAM, so it must live through the call.
    // Assigning the result of Step to the same variable keeps its address.
    m_pBoard->BeginMoveTrack(reinterpret_cast<LPARAM>(&track));
    // Three moves with totals of 100, 200 and 300 in x. Each has to replace the one before: totals
    // added on top of each other would shift the points by 600 and not by 300.
    for (POINT pt : {POINT{9100, 7050}, POINT{9200, 7100}, POINT{9300, 7200}}) {
        track = Step(track, pt.x, pt.y);
        m_pBoard->TrackMove(reinterpret_cast<LPARAM>(&track));
    }
    m_pBoard->EndMoveTrack(reinterpret_cast<LPARAM>(&track));

    ExpectAt(PosOf(pSource), 4300, 4200);
    ExpectAt(PosOf(pMirror), 5300, 4200);
    // The reflection was not moved itself but computed anew: mirroring (4300, 4200) in (5300,
    // 4200) gives (6300, 4200).
    ExpectAt(PosOf(pReflection), 6300, 4200);
    EXPECT_EQ(m_pBoard->GetRect().left, rcCoord.left + 300);
    EXPECT_EQ(m_pBoard->GetRect().bottom, rcCoord.bottom + 200);
}

// A screen's resolution and a zoom that fits a slide to a window: a pixel is no whole number
// of document units, so a board moved by a drag's offset puts its points between pixels.
constexpr int kScreenDpi = 96;
constexpr int kFittedZoom = 1230;

TEST_F(PgCollectTrack, AMidLineKeepsHalfItsSideWhereverTheBoardIsMovedOnTheScreen)
{
    // Build creates elements by type id, so the kinds have to be registered before the first of
    // them is built.
    RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgDepend2PtLineIF), RUNTIME_CLASS(CPgPtLineCenterIF),
                                     RUNTIME_CLASS(CPgVarIF), RUNTIME_CLASS(CPgVarMeasureIF)});
    m_mapper.SetResolution(kScreenDpi, kScreenDpi);
    m_mapper.SetZoom(kFittedZoom);
    CPgBase* pA = AddPoint(POINT{4096, 3584});
    CPgBase* pB = AddPoint(POINT{3072, 6144});
    CPgBase* pC = AddPoint(POINT{6144, 6144});
    CPgBase* pAB = Build(CPgDepend2PtLineIF::kTypeId, {pA, pB});
    CPgBase* pBC = Build(CPgDepend2PtLineIF::kTypeId, {pB, pC});
    // One part of two: the same parameters put D halfway along AB and E halfway between A and C.
    PgCreateParams half;
    half.nThird = 1;
    half.nDenominator = 2;
    CPgBase* pD = Build(CPgPtLineCenterIF::kTypeId, {pAB}, half);
    CPgBase* pE = Build(CPgPtLineCenterIF::kTypeId, {pA, pC}, half);
    CPgBase* pDE = Build(CPgDepend2PtLineIF::kTypeId, {pD, pE});
    PgCreateParams ratioParams;
    ratioParams.nOption = kPgMeasureRatio;
    // The measure divides the first parent's length by the second's. D is (3584, 4864) and E is
    // (5120, 4864), so DE is 1536 long, BC is 3072, and the ratio is 0.5. In the other order it
    // would be 2.
    CPgBase* pRatio = Build(CPgVarMeasureIF::kTypeId, {pDE, pBC}, ratioParams);
    ASSERT_NE(pRatio, nullptr);
    ASSERT_TRUE(m_pBoard->IsShown());
    m_pBoard->UpdateMapping();
    m_pBoard->RecomputeAll();
    m_pBoard->UpdateBounds();
    // The tolerance is narrower than one document unit: DE off by 1 would change the ratio by 1 /
    // 3072, about 0.00033. Ends rounded to whole units would therefore be noticed.
    EXPECT_NEAR(PgVarOf(pRatio)->GetValue(), 0.5, 5e-5);

    // Drags by whole pixels, as the select tool reports them in document units.
    static const POINT kDrags[] = {{32, 11}, {107, -53}, {-245, 1003}, {1, 1}};
    // The drags add up, because the board is not put back between them; each round starts from the
    // position the last one left.
    for (const POINT& drag : kDrags) {
        SCOPED_TRACE(testing::Message() << drag.x << "," << drag.y);
        SelectTrackRecord track;
        track.nKind = kTrackMove;
        track.ptStart = track.ptPrev = track.ptCur = POINT{9000, 7000};
        m_pBoard->BeginMoveTrack(reinterpret_cast<LPARAM>(&track));
        // Half the way first, then the whole. The division drops fractions, so -53 goes by -26 and
        // then -27, and the drag of (1, 1) starts with a step of zero.
        track = Step(track, 9000 + drag.x / 2, 7000 + drag.y / 2);
        m_pBoard->TrackMove(reinterpret_cast<LPARAM>(&track));
        track = Step(track, 9000 + drag.x, 7000 + drag.y);
        m_pBoard->TrackMove(reinterpret_cast<LPARAM>(&track));
        m_pBoard->EndMoveTrack(reinterpret_cast<LPARAM>(&track));
        EXPECT_NEAR(PgVarOf(pRatio)->GetValue(), 0.5, 5e-5);
    }
}

TEST_F(PgCollectTrack, ResizingTheBoardScalesItsPointsAndFrameAndRefusesAnInvertedRectangle)
{
    CPgBase* pA = AddPoint(POINT{2000, 2000});
    CPgBase* pB = AddPoint(POINT{6000, 4000});
    // The handle's position is taken from the bounds, so they must be current before they are
    // read.
    m_pBoard->UpdateBounds();
    RECT rcBounds{};
    m_pBoard->GetBounds(&rcBounds);
    const LONG nUnit = m_pBoard->Settings().nXUnitLength;

    // The bottom-right handle dragged by the board's own size doubles it about the top-left.
    SelectTrackRecord track;
    // Kind 8 is the bottom-right handle; the opposite corner, top-left, stays fixed.
    track.nKind = 8;
    track.ptStart = track.ptPrev = track.ptCur = POINT{rcBounds.right, rcBounds.bottom};
    m_pBoard->BeginResizeTrack(reinterpret_cast<LPARAM>(&track));
    track = Step(track, rcBounds.right + (rcBounds.right - rcBounds.left), rcBounds.bottom + (rcBounds.bottom - rcBounds.top));
    m_pBoard->TrackResize(reinterpret_cast<LPARAM>(&track));
    const POINT ptScaled = PosOf(pB);
    // A coordinate keeps its place relative to the fixed corner: new = left + 2 * (old - left).
    // With left at 1000, for example, 6000 would go to 11000.
    EXPECT_EQ(ptScaled.x, rcBounds.left + 2 * (6000 - rcBounds.left));
    EXPECT_EQ(ptScaled.y, rcBounds.top + 2 * (4000 - rcBounds.top));
    // The axis unit grows with the frame, so the points keep their coordinates in the board's own
    // system.
    EXPECT_EQ(m_pBoard->Settings().nXUnitLength, 2 * nUnit);

    // Dragged past the opposite corner, the rectangle would invert: the points stay.
    track = Step(track, rcBounds.left - 5000, rcBounds.top - 5000);
    // A refused step leaves the last accepted size standing and does not return to the size at the
    // start of the drag.
    m_pBoard->TrackResize(reinterpret_cast<LPARAM>(&track));
    ExpectAt(PosOf(pB), ptScaled.x, ptScaled.y);
    m_pBoard->EndResizeTrack(reinterpret_cast<LPARAM>(&track));
    // Letting go at the refused position must still keep the doubled size, so pA is checked after
    // the end of the drag.
    EXPECT_EQ(PosOf(pA).x, rcBounds.left + 2 * (2000 - rcBounds.left));
}

TEST_F(PgCollectTrack, SizeInformationNeedsExactlyOneSelectedElement)
{
    CPgBase* pA = AddPoint(POINT{2000, 2000});
    CPgBase* pB = AddPoint(POINT{6000, 4000});
    OBJSIZEINFO info;
    m_pBoard->AddToSelection(pA);
    m_pBoard->AddToSelection(pB);
    // With two elements selected there is no single size to report, so all the values are zero.
    m_pBoard->GetSizeInfo(&info);
    EXPECT_EQ(info.cx, 0);
    EXPECT_EQ(info.cy, 0);
    EXPECT_EQ(info.nAngle, 0);

    // Leaves pA as the one selected element, which is the condition for getting its size and
    // angle.
    m_pBoard->KeepOnlySelected(pA);
    Point(pA)->SetRotation(9000);
    m_pBoard->GetSizeInfo(&info);
    const RECT& rc = Point(pA)->BoundRect();
    EXPECT_EQ(info.cx, LengthToHiMetric(rc.right - rc.left));
    // Without this the comparison above could pass with an empty rectangle, 0 against 0.
    EXPECT_GT(info.cx, 0);
    // Angles are in hundredths of a degree and reported in the opposite sense: 36000 - 9000 =
    // 27000.
    EXPECT_EQ(info.nAngle, 27000);
}

TEST_F(PgCollectTrack, AFormatWithNothingSelectedColoursTheAxesAndOtherwiseTheSelectedElements)
{
    CPgBase* pA = AddPoint(POINT{2000, 2000});
    FORMATRECORD red;
    red.nKind = kFormatLineColour;
    red.nValue = static_cast<LONG>(RGB(255, 0, 0));
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&red));
    // With nothing selected the colour goes to both axes and to their ticks, while the unselected
    // point keeps its own.
    for (int nStyle : {kCoordStyleXAxis, kCoordStyleYAxis, kCoordStyleXTicks, kCoordStyleYTicks})
        EXPECT_EQ(m_pBoard->Settings().arrStyles[nStyle].crColor, RGB(255, 0, 0));
    EXPECT_NE(Point(pA)->GetLineStyle()->crColor, RGB(255, 0, 0));

    // A wider axis line takes arrow heads of five times its width, never below 4 mm.
    FORMATRECORD width;
    width.nKind = kFormatLineWidth;
    // A line width travels in nValue2, whereas a colour uses nValue.
    width.nValue2 = 50;
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&width));
    // Five times 50 is 250, below the floor, so the head gets 400, which is 4 mm. Below, five
    // times 120 is 600 and is used as it is. The two checks read different axes because the format
    // reaches both.
    EXPECT_EQ(m_pBoard->Settings().xArrow.nLength, 400);
    width.nValue2 = 120;
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&width));
    EXPECT_EQ(m_pBoard->Settings().yArrow.nLength, 600);

    m_pBoard->AddToSelection(pA);
    red.nValue = static_cast<LONG>(RGB(0, 0, 255));
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&red));
    // As soon as something is selected the format goes to it alone, and the axes stay red from the
    // first call.
    EXPECT_EQ(Point(pA)->GetLineStyle()->crColor, RGB(0, 0, 255));
    EXPECT_EQ(m_pBoard->Settings().arrStyles[kCoordStyleXAxis].crColor, RGB(255, 0, 0));
}

// A class-version table that records the board at the given version, as an opened file has.
void SetStoredBoardVersion(CDocData* pData, DWORD dwVersion)
{
    CMemFile file;
    CEasyFile stream(&file);
    // The table has one entry: the count, the board's class word, then the same version for both
    // version fields. It stays in force until the next table is read or ClearFileClassVersions is
    // called.
    stream.WriteLong(1);
    const WORD wBoard = 10000;
    file.Write(&wBoard, sizeof(wBoard));
    file.Write(&dwVersion, sizeof(dwVersion));
    file.Write(&dwVersion, sizeof(dwVersion));
    file.SeekToBegin();
    pData->ReadClassVersions(&stream);
}

TEST_F(PgCollectTrack, ARotationOfAnOlderDocumentOrCopyHasNoUnitByteAndTurnsInDegrees)
{
    m_registry.RegisterObject(RUNTIME_CLASS(CPgPointRotateBySelPtIF), CPgPointRotateBySelPtIF::kTypeId);
    CPgBase* pSource = AddPoint(POINT{6000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    CPgBase* pRotated = CreatePgObject(CPgPointRotateBySelPtIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pRotated, nullptr);
    m_pBoard->AppendElement(pRotated);

    // Version 0x321: centre id, source id, then at once the angle's value and variable id.
    CMemFile file;
    CEasyFile stream(&file);
    // The qualified call writes just the point's base part. The rest of the rotation is written by
    // hand below, which is how a record without the unit byte comes about.
    ASSERT_TRUE(Point(pSource)->CPgPointIFBase::SaveToStream(&stream));
    stream.WriteLong(pCentre->GetObjectId());
    stream.WriteLong(pSource->GetObjectId());
    const double dAngle = 30.0;
    file.Write(&dAngle, sizeof(dAngle));
    stream.WriteLong(-1);
    // The version must be in place before the load, since it decides whether a unit byte is
    // expected.
    SetStoredBoardVersion(m_doc.Doc().GetDocData(), 0x321);
    file.SeekToBegin();
    auto* pImpl = ImplOf<CPgPointRotateBySelPtIF>(pRotated);
    ASSERT_TRUE(pImpl->LoadFromStream(&stream));
    // The load has to use up the record exactly; a position short of the end or a read beyond it
    // would mean another layout.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_EQ(pImpl->GetAngleUnit(), 0);
    // The load leaves the centre and the source as ids. They have to become elements before
    // Recompute can use them.
    ASSERT_TRUE(pImpl->ResolveParents());
    pImpl->Recompute();
    // The source lies 1000 to the right of the centre. Turned by 30 degrees it is at 1000 * cos 30
    // = 866 across and 1000 * sin 30 = 500 up; y grows downward, so the result is (5866, 3500).
    ExpectAt(PosOf(pRotated), 5866, 3500);

    // Version 0x322 reads the unit byte: the same bytes now fall one short.
    SetStoredBoardVersion(m_doc.Doc().GetDocData(), 0x322);
    file.SeekToBegin();
    // One byte taken for the unit shifts the angle and the variable id, so the last read runs past
    // the end and throws.
    EXPECT_TRUE(ThrowsException([&] { pImpl->LoadFromStream(&stream); }));
    // The file's table must be gone before the copied data is tried, where the import version
    // decides.
    m_doc.Doc().GetDocData()->ClearFileClassVersions();

    // Copied data: only versions above 0x321 carry the unit byte; the document's own is newest.
    CMemFile copy;
    CEasyFile copyStream(&copy);
    Point(pSource)->CPgPointIFBase::SaveForCopy(&copyStream);
    copyStream.WriteLong(pCentre->GetObjectId());
    copyStream.WriteLong(pSource->GetObjectId());
    copy.Write(&dAngle, sizeof(dAngle));
    copyStream.WriteLong(-1);
    {
        // The version holds for this block alone; the scope's end takes it back before the next
        // versions are tried.
        CImportFormatVersionScope version(0x321);
        copy.SeekToBegin();
        pImpl->LoadForPaste(&copyStream, 0);
        EXPECT_EQ(copy.GetPosition(), copy.GetLength());
        EXPECT_EQ(pImpl->GetAngleUnit(), 0);
    }
    for (int nVersion : {0x322, -1}) {
        SCOPED_TRACE(nVersion);
        CImportFormatVersionScope version(nVersion);
        // The load before left the position at or near the end. Without going back, the exception
        // would come from an empty stream and prove nothing about the version.
        copy.SeekToBegin();
        EXPECT_TRUE(ThrowsException([&] { pImpl->LoadForPaste(&copyStream, 0); }));
    }
}

// A selected axis element gives a format to its own direction's axis; the axis names and the
// origin's name take the axis colours, whatever was selected.
TEST_F(PgCollectTrack, ASelectedAxisFormatsItsDirectionAndTheAxisNamesTakeTheAxisColours)
{
    // Gives the bare board its axes, origin and names; without it the search below would find
    // nothing and the assertion would stop the test.
    m_pBoard->FurnishNewBoard();
    CPgBase* pXAxis = nullptr;
    CPgBase* pYAxis = nullptr;
    CPgBase* pOrigin = nullptr;
    for (CPgBase* pElement : m_pBoard->GetObjects()) {
        // The conditional chooses the variable to assign to: an axis whose selector is y goes into
        // pYAxis, otherwise the element goes into pXAxis.
        if (auto* pAxis = dynamic_cast<CPgCoordAxisIF*>(pElement->GetImpl()))
            (pAxis->GetAxisSelector() == kPgAxisY ? pYAxis : pXAxis) = pElement;
        if (dynamic_cast<CPgPtLineCrossIF*>(pElement->GetImpl()) != nullptr)
            pOrigin = pElement;
    }
    ASSERT_TRUE(pXAxis != nullptr && pYAxis != nullptr && pOrigin != nullptr);
    // Returns the colour of the name attached to an element. Without a name it returns all bits
    // set, which no RGB value equals, so a missing name fails the comparison.
    auto nameColour = [&](CPgBase* pTarget) {
        CPgInterface* pMark = m_pBoard->FindMarkOf(pTarget);
        return pMark != nullptr ? pMark->GetLineStyle()->crColor : static_cast<COLORREF>(-1);
    };
    // An axis's name belongs to its end point and not to the axis itself, so the colour has to be
    // looked up there.
    auto endOf = [](CPgBase* pAxis) { return dynamic_cast<CPgLineIFBase*>(pAxis->GetImpl())->GetEndPoint(); };
    const COLORREF crYBefore = m_pBoard->Settings().arrStyles[kCoordStyleYAxis].crColor;

    m_pBoard->AddToSelection(pYAxis);
    FORMATRECORD format;
    format.nKind = kFormatLineColour;
    format.nValue = static_cast<LONG>(RGB(0, 0, 200));
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    // The selected y axis passes the colour to its line and its ticks; the x axis must stay as it
    // was.
    for (int nStyle : {kCoordStyleYAxis, kCoordStyleYTicks})
        EXPECT_EQ(m_pBoard->Settings().arrStyles[nStyle].crColor, RGB(0, 0, 200));
    EXPECT_NE(m_pBoard->Settings().arrStyles[kCoordStyleXAxis].crColor, RGB(0, 0, 200));
    EXPECT_EQ(nameColour(endOf(pYAxis)), RGB(0, 0, 200)) << "y takes the y axis colour";
    format.nKind = kFormatLineWidth;
    format.nValue2 = 100;
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(m_pBoard->Settings().arrStyles[kCoordStyleYAxis].nWidth, 100u);
    // The arrow follows the new width: 5 * 100 = 500, above the floor of 400.
    EXPECT_EQ(m_pBoard->Settings().yArrow.nLength, 500);

    // With the selection empty the next colour goes to both axes again, and the names must follow,
    // the y name giving up the blue it has just taken.
    m_pBoard->ClearSelection();
    format.nKind = kFormatLineColour;
    format.nValue = static_cast<LONG>(RGB(255, 0, 0));
    m_pBoard->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(nameColour(endOf(pXAxis)), RGB(255, 0, 0));
    EXPECT_EQ(nameColour(endOf(pYAxis)), RGB(255, 0, 0));
    EXPECT_EQ(nameColour(pOrigin), RGB(255, 0, 0)) << "O takes the x axis colour";
    EXPECT_NE(crYBefore, RGB(255, 0, 0));
}

} // namespace pgcollecttracktest
