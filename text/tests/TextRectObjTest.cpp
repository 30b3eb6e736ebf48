/*
 * Drives text frames the way the tools and the view do, and checks that a frame's four corners,
 * its bounds and its inner text stay in step. A frame from NewFrame gets its size from Drag or
 * SetBounds and then goes through a begin, track and end sequence, a message or a format record.
 * Corner grips depend on shared state: the frame must be the selected object of m_link, and
 * HitTestHandles remembers the corner that the next transform uses. In an upright frame the
 * corners run clockwise from the top left.
 */
#include "text/TextRectObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/FormatRecord.h"
#include "framework/UndoRedo.h"
#include "mathkit/RectHandles.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/tests/TextRectObjTestSupport.h"
#include "view/SelectTrackRecord.h"

namespace text_rect_test {
namespace {

// Edges 0-1 and 2-3 must be exactly level and edges 1-2 and 3-0 exactly upright, with no tolerance
// for rounding. A frame with a size fails after a quarter turn too, because its edge 0-1 then
// stands upright.
BOOL IsAxisParallel(const POINT* p)
{
    return p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x ? TRUE : FALSE;
}

TEST_F(TextRectObjTest, ANewFrameHasItsMarginsNoBorderAndAnInnerTextOfItsOwn)
{
    CTextRectObj* pFrame = NewFrame();
    ASSERT_NE(pFrame, nullptr);
    const LONG* pMargins = pFrame->GetMargins();
    // The first two entries are the horizontal margins and the last two the vertical ones. Their
    // sums, 162 and 80, are what later tests add to the content size.
    EXPECT_EQ(pMargins[0], 81);
    EXPECT_EQ(pMargins[1], 81);
    EXPECT_EQ(pMargins[2], 40);
    EXPECT_EQ(pMargins[3], 40);
    EXPECT_EQ(pFrame->GetLineAttr()->byDashType, kDashNone);
    EXPECT_EQ(pFrame->GetCapabilities(), 511u);
    EXPECT_NE(pFrame->GetStateFlags() & 0x10000u, 0u);
    EXPECT_TRUE(pFrame->IsEditing());
    EXPECT_EQ(pFrame->GetLayoutFlags(), 0u);
    CTextEditObj* pText = pFrame->GetInnerText();
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetParent(), pFrame);
    EXPECT_EQ(pFrame->GetActiveChild(), pText);
    CString strName;
    pFrame->GetDisplayName(strName);
    CString strExpected;
    strExpected.Format(u"文本框 %d", pFrame->GetObjectId());
    EXPECT_EQ(strName, strExpected);
}

struct DragCase {
    POINT ptEnd;
    SIZE sizeExpected;
    DWORD dwFlags;
};

TEST_F(TextRectObjTest, TheCreationDragKeepsTheMinimumAndChoosesTheWidthMode)
{
    // All drags start at (1000, 500). 150 by 100 is short on both sides and becomes 200 by 200,
    // while 250 by 100 stays because one long side is enough. A drag of no width selects the
    // automatic width.
    static const DragCase kCases[] = {
        {{1150, 600}, {200, 200}, kFrameFixedWidth},
        {{1250, 600}, {250, 100}, kFrameFixedWidth},
        // Off a page nothing fits the width: the taller side keeps the minimum from applying.
        {{1000, 900}, {0, 400}, kFrameAutoWidth},
    };
    for (const DragCase& c : kCases) {
        SCOPED_TRACE(c.ptEnd.x);
        CTextRectObj* pFrame = NewFrame();
        Drag(pFrame, 1000, 500, c.ptEnd.x, c.ptEnd.y);
        const RECT& rc = pFrame->GetBoundsRect();
        EXPECT_EQ(rc.left, 1000);
        EXPECT_EQ(rc.top, 500);
        EXPECT_EQ(Width(rc), c.sizeExpected.cx);
        EXPECT_EQ(Height(rc), c.sizeExpected.cy);
        EXPECT_EQ(pFrame->GetLayoutFlags(), c.dwFlags);
        EXPECT_EQ(pFrame->GetRotationCentre().x, rc.left + Width(rc) / 2);
        // The text lies in the margins.
        const RECT& rcText = pFrame->GetInnerText()->GetBoundsRect();
        EXPECT_EQ(rcText.top, rc.top + 40);
        // A frame no wider than both margins together (81 + 81) leaves no room for text, so the
        // left edge is checked only above that.
        if (Width(rc) > 162) {
            EXPECT_EQ(rcText.left, rc.left + 81);
        }
    }
}

TEST_F(TextRectObjTest, OnAPageTheHeightFollowsTheRowsAndInACellTheDraggedHeightStays)
{
    CTextRectObj* pOnPage = NewFrame(&m_page);
    CTextRectObj* pInCell = NewFrame(&m_cell);
    for (CTextRectObj* pFrame : {pOnPage, pInCell}) {
        Drag(pFrame, 0, 0, 3000, 2500);
        // Two \r characters split the text into three rows, the count asserted below.
        Type(pFrame, u"one\rtwo\rthree");
    }
    CTextEditObj* pText = pOnPage->GetInnerText();
    ASSERT_EQ(pText->GetRowCount(), 3);
    EXPECT_EQ(Height(pOnPage->GetBoundsRect()), pText->GetContentHeight() + 80);
    // The frame starts at y = 0, so the bottom corner's y equals the height. Corners and bounds
    // are held separately and both must follow the rows.
    EXPECT_EQ(pOnPage->GetCorners()[2].y, pText->GetContentHeight() + 80);
    EXPECT_EQ(Width(pOnPage->GetBoundsRect()), 3000);

    EXPECT_EQ(Height(pInCell->GetBoundsRect()), 2500);
    // The cell counts its OnTextSizeChanged calls: the host must hear of the typing even though
    // the frame's own height stays at 2500.
    EXPECT_GT(m_cell.m_nChanges, 0);
}

TEST_F(TextRectObjTest, AClickMadeFrameOnAPageWidensWithItsText)
{
    CTextRectObj* pFrame = NewFrame(&m_page);
    // Start and end share x = 500, so the drag has no width and the frame takes its width from the
    // text.
    Drag(pFrame, 500, 500, 500, 700);
    Type(pFrame, u"a wider line of text than the first");
    CTextEditObj* pText = pFrame->GetInnerText();
    EXPECT_EQ(pText->GetRowCount(), 1);
    EXPECT_EQ(Width(pFrame->GetBoundsRect()), pText->GetContentWidth() + 162);
    EXPECT_GT(Width(pFrame->GetBoundsRect()), 1000);
    // A new row that leaves the width as it was still puts the text back into the margins.
    Type(pFrame, u"\ra");
    EXPECT_EQ(pText->GetRowCount(), 2);
    const RECT& rcText = pText->GetBoundsRect();
    EXPECT_EQ(rcText.right, pFrame->GetBoundsRect().right - 81);
    EXPECT_EQ(Height(pFrame->GetBoundsRect()), pText->GetContentHeight() + 80);
}

TEST_F(TextRectObjTest, FitToTextTakesTheRowAndTheMarginsAndCanBeUndone)
{
    CTextRectObj* pFrame = NewFrame();
    Drag(pFrame, 100, 100, 5000, 3000);
    CTextEditObj* pText = pFrame->GetInnerText();
    // An object of known size makes the row width exact, whatever the font measures.
    CDrawableObj* pProbe = InsertProbe(pText, 0, 7);
    pProbe->SetBounds(0, 0, 1000, 300);
    // The text has to be told of the probe's new size before its content width is read.
    pText->OnContentChanged(pProbe);
    ASSERT_EQ(pText->GetContentWidth(), 1000);
    pFrame->FitToText();
    const RECT& rc = pFrame->GetBoundsRect();
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    // The probe's 1000 plus the two side margins of 81. The dragged width of 4900 no longer
    // counts, and the top left corner stays where it was.
    EXPECT_EQ(Width(rc), 1162);
    EXPECT_EQ(Height(rc), pText->GetContentHeight() + 80);
    EXPECT_TRUE(IsAxisParallel(pFrame->GetCorners()));
    EXPECT_TRUE(m_pDoc->Journal()->CanUndo());
}

TEST_F(TextRectObjTest, ACornerDragOfATurnedFrameGivesAnAxisParallelRectangle)
{
    CTextRectObj* pFrame = NewFrame();
    Drag(pFrame, 1000, 1000, 3000, 2000);
    const POINT ptCentre = pFrame->GetRotationCentre();
    // The centre travels by address inside the LPARAM, so the local point has to live through the
    // call.
    pFrame->RotateBy(3000, reinterpret_cast<LPARAM>(&ptCentre), 0);
    ASSERT_FALSE(IsAxisParallel(pFrame->GetCorners()));

    // Corner grips answer only for the selected object; without this line the hit test below would
    // return -1.
    m_link.m_pSelected = pFrame;
    const POINT ptCorner = pFrame->GetCorners()[2];
    ASSERT_EQ(pFrame->HitTestHandles(&ptCorner, 0), kHitFrameCorner);
    // The track record says only that a corner is dragged. Which one is known from this remembered
    // index, so the hit test has to come before the track.
    EXPECT_EQ(pFrame->m_nHitCorner, 2);
    SelectTrackRecord track;
    track.nKind = TrackKindFromHitCode(kHitFrameCorner);
    pFrame->BeginResizeTrack(reinterpret_cast<LPARAM>(&track));
    EXPECT_FALSE(pFrame->IsEditing());
    track.dxTotal = 300;
    track.dyTotal = 200;
    pFrame->TrackResize(reinterpret_cast<LPARAM>(&track));
    pFrame->EndResizeTrack(reinterpret_cast<LPARAM>(&track));
    const POINT* p = pFrame->GetCorners();
    EXPECT_TRUE(IsAxisParallel(p));
    // Besides being parallel to the axes, the rectangle must be the right way round: corner 0 lies
    // above and to the left of corner 2.
    EXPECT_LT(p[0].x, p[2].x);
    EXPECT_LT(p[0].y, p[2].y);
}

TEST_F(TextRectObjTest, AScaledResizeMovesEveryCornerAndSurvivesASideOfOneUnit)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(1000, 1000, 3000, 2000);
    SelectTrackRecord track;
    track.nKind = 8;   // the bottom-right handle
    pFrame->BeginResizeTrack(reinterpret_cast<LPARAM>(&track));
    // Totals count from the start of the track, so the end call alone carries the whole drag: the
    // right side goes from 3000 to 5000 and the bottom from 2000 to 3000.
    track.dxTotal = 2000;
    track.dyTotal = 1000;
    pFrame->EndResizeTrack(reinterpret_cast<LPARAM>(&track));
    EXPECT_EQ(pFrame->GetCorners()[2].x, 5000);
    EXPECT_EQ(pFrame->GetCorners()[2].y, 3000);
    EXPECT_EQ(pFrame->GetCorners()[0].x, 1000);

    CTextRectObj* pThin = NewFrame();
    pThin->SetBounds(1000, 1000, 1001, 2000);
    // The record still holds the totals of the first drag here. They must not reach this frame,
    // since the corners are computed from the totals given to TrackResize.
    pThin->BeginResizeTrack(reinterpret_cast<LPARAM>(&track));
    // The width grows from 1 to 500, a scale of 500. Corner 1 lies 1 unit from the fixed left side
    // and so lands at 1000 + 500 = 1500.
    track.dxTotal = 499;
    track.dyTotal = 0;
    pThin->TrackResize(reinterpret_cast<LPARAM>(&track));
    EXPECT_EQ(pThin->GetCorners()[1].x, 1500);
    EXPECT_EQ(pThin->GetCorners()[0].x, 1000);
}

TEST_F(TextRectObjTest, AMoveTrackMovesCornersBoundsAndTextTogether)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(1000, 1000, 3000, 2000);
    SelectTrackRecord track;
    track.nKind = kTrackMove;
    pFrame->BeginMoveTrack(reinterpret_cast<LPARAM>(&track));
    EXPECT_FALSE(pFrame->IsEditing());
    // Moves use steps, not totals: TrackMove and EndMoveTrack each apply this one, so the frame
    // travels 200 across and 100 down.
    track.dxStep = 100;
    track.dyStep = 50;
    pFrame->TrackMove(reinterpret_cast<LPARAM>(&track));
    pFrame->EndMoveTrack(reinterpret_cast<LPARAM>(&track));
    EXPECT_EQ(pFrame->GetBoundsRect().left, 1200);
    EXPECT_EQ(pFrame->GetBoundsRect().top, 1100);
    EXPECT_EQ(pFrame->GetInnerText()->GetBoundsRect().left, 1200 + 81);
    // This takes back the whole distance moved, so the corners and the text return to their
    // starting places.
    pFrame->OffsetBy(-200, -100);
    EXPECT_EQ(pFrame->GetCorners()[3].x, 1000);
    EXPECT_EQ(pFrame->GetCorners()[3].y, 2000);
    EXPECT_EQ(pFrame->GetInnerText()->GetBoundsRect().top, 1000 + 40);
    // Ending a move has to leave caret following switched on for the document.
    EXPECT_TRUE(GetTextDocSite()->IsCaretFollowOn(m_pDoc.get()));
}

TEST_F(TextRectObjTest, DirectTransformsMoveOnlyTheCornerUnderTheMouse)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(1000, 1000, 3000, 2000);
    m_link.m_pSelected = pFrame;
    // The top right corner, index 1. The hit test stores that index for the two direct transforms
    // that follow.
    const POINT ptCorner = {3000, 1000};
    ASSERT_EQ(pFrame->HitTestHandles(&ptCorner, 0), kHitFrameCorner);
    // Only corner 1 moves, to (3500, 800), so the frame stops being a rectangle and its bounds
    // stretch up to 800. A resize track on a corner gives an upright rectangle instead.
    pFrame->TransformPoints(kHitFrameCorner, 500, -200);
    EXPECT_EQ(pFrame->GetCorners()[1].x, 3500);
    EXPECT_EQ(pFrame->GetCorners()[1].y, 800);
    EXPECT_EQ(pFrame->GetCorners()[2].x, 3000);
    EXPECT_EQ(pFrame->GetBoundsRect().top, 800);
    // The step is taken from the present corner and undoes the one before. This call must also put
    // the text back inside the margins.
    pFrame->ResizeStepPlaced(kHitFrameCorner, -500, 200);
    EXPECT_EQ(pFrame->GetCorners()[1].x, 3000);
    EXPECT_EQ(pFrame->GetInnerText()->GetBoundsRect().top, 1000 + 40);
    // Through a handle of the bounds every corner scales.
    pFrame->TransformPoints(4 * kHandleCodeStep, -1000, 0);   // the left side
    // The left side goes from 1000 to 0 and takes corner 0 along, while corner 1 on the opposite
    // side keeps its x.
    EXPECT_EQ(pFrame->GetCorners()[0].x, 0);
    EXPECT_EQ(pFrame->GetCorners()[1].x, 3000);
}

TEST_F(TextRectObjTest, RotateAndShearTracksStartFromTheSavedCorners)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(1000, 1000, 3000, 2000);
    SelectTrackRecord track;
    track.nKind = 9;
    track.ptRotationCentre = pFrame->GetRotationCentre();
    pFrame->BeginRotateTrack(reinterpret_cast<LPARAM>(&track));
    // Each angle is a total in radians from the start, not a further step. If the turns added up,
    // the frame would end beyond a quarter turn and the sizes below would not match.
    for (double dAngle : {0.2, 0.4, std::numbers::pi / 2}) {
        track.dTotalAngle = dAngle;
        pFrame->TrackRotate(reinterpret_cast<LPARAM>(&track));
    }
    pFrame->EndRotateTrack(reinterpret_cast<LPARAM>(&track));
    // A quarter turn about the centre: the bounds stand upright, 1000 wide and 2000 high.
    EXPECT_EQ(Width(pFrame->GetBoundsRect()), 1000);
    EXPECT_EQ(Height(pFrame->GetBoundsRect()), 2000);

    CTextRectObj* pSheared = NewFrame();
    pSheared->SetBounds(1000, 1000, 3000, 2000);
    track.nKind = 10;
    POINT ptAnchor{};
    // For this kind the anchor is the bottom right corner, (3000, 2000): the first of the two
    // lowest corners.
    pSheared->GetShearAnchor(&ptAnchor, 10);
    track.ptShearAnchor = ptAnchor;
    track.nShearDirection = kShearHorizontal;
    pSheared->BeginShearTrack(reinterpret_cast<LPARAM>(&track));
    // An infinite slope cannot be drawn, so the frame is expected to stay upright, and the next
    // total still starts from the saved corners.
    track.dTotalShear = kShearInfiniteSlope;
    pSheared->TrackShear(reinterpret_cast<LPARAM>(&track));
    EXPECT_TRUE(IsAxisParallel(pSheared->GetCorners()));
    track.dTotalShear = 0.5;
    pSheared->EndShearTrack(reinterpret_cast<LPARAM>(&track));
    EXPECT_EQ(pSheared->GetCorners()[2].x, 3000);
    // Corner 0 lies 1000 above the anchor, and a shear of 0.5 shifts it left by 500. The top edge
    // then runs from 500 to 2500 and the bottom from 1000 to 3000, which makes the bounds 2500
    // wide.
    EXPECT_EQ(pSheared->GetCorners()[0].x, 1000 - 500);
    EXPECT_EQ(Width(pSheared->GetBoundsRect()), 2500);
}

TEST_F(TextRectObjTest, TheShearAnchorIsTheFirstCornerWithTheExtremeCoordinate)
{
    const POINT corners[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    struct AnchorCase {
        int nKind;
        POINT pt;
    };
    // Ties go to the lower index. Kind 10 wants the greatest y, shared by corners 2 and 3, and
    // gets corner 2; kind 12 wants the greatest x, shared by corners 1 and 2, and gets corner 1.
    // The odd kind 11 gets corner 0.
    static const AnchorCase kCases[] = {{10, {100, 50}}, {12, {100, 0}}, {14, {0, 0}}, {16, {0, 0}}, {11, {0, 0}}};
    for (const AnchorCase& c : kCases) {
        SCOPED_TRACE(c.nKind);
        const POINT pt = CTextRectObj::ShearAnchorOfCorners(corners, c.nKind);
        EXPECT_EQ(pt.x, c.pt.x);
        EXPECT_EQ(pt.y, c.pt.y);
    }
}

TEST_F(TextRectObjTest, HitCodesOfTheSelectedAndTheUnselectedFrame)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(1000, 1000, 3000, 2000);
    struct HitCase {
        POINT pt;
        int nSelected;
        int nUnselected;
        int nCorner;
    };
    // On the frame but on no grip the answer is -1, while a point outside it gives kHitMiss
    // whether or not the frame is selected.
    static const HitCase kCases[] = {
        {{1000, 1000}, kHitFrameCorner, -1, 0},
        {{3000, 2000}, kHitFrameCorner, -1, 2},
        {{2000, 1020}, kHitCentreHandle, -1, -1},
        {{2000, 1500}, -1, -1, -1},
        {{5000, 5000}, kHitMiss, kHitMiss, -1},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(c.pt.x * 10000 + c.pt.y);
        m_link.m_pSelected = nullptr;
        EXPECT_EQ(pFrame->HitTestHandles(&c.pt, 0), c.nUnselected);
        m_link.m_pSelected = pFrame;
        EXPECT_EQ(pFrame->HitTestHandles(&c.pt, 0), c.nSelected);
        // This reads the result of the selected call just above. The third case follows a hit on
        // corner 2, so a test that finds no corner must set the index back to -1.
        EXPECT_EQ(pFrame->m_nHitCorner, c.nCorner);
    }
    // The last pass of the loop left the frame selected, and this point lies inside it away from
    // the grips.
    EXPECT_EQ(pFrame->GetCursorForPoint(POINT{2000, 1500}), 24);
}

TEST_F(TextRectObjTest, ClicksKeysAndDragsDecideWhetherTheTextIsEdited)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(0, 0, 3000, 1000);
    // A new frame starts out being edited, so this checks that a double click ends that state.
    pFrame->OnLButtonDblClk(0, 100, 100);
    EXPECT_FALSE(pFrame->IsEditing());
    pFrame->OnLButtonDown(0, 100, 100);
    EXPECT_TRUE(pFrame->IsEditing());
    // Beginning a track ends editing even when no record is passed.
    pFrame->BeginShearTrack(0);
    EXPECT_FALSE(pFrame->IsEditing());
    pFrame->OnChar(u'x');
    EXPECT_TRUE(pFrame->IsEditing());
    EXPECT_EQ(pFrame->GetInnerText()->GetCharAt(0), u'x');
    pFrame->OnLButtonDblClk(0, 100, 100);
    // The double click before this has ended editing again, so it is the caret message that
    // resumes it.
    pFrame->SendObjectMessage(kMsgCaretToEnd, 0, 0);
    EXPECT_TRUE(pFrame->IsEditing());
}

TEST_F(TextRectObjTest, ColourGoesToTheWholeTextOnlyWhileTheFrameIsSelectedAsAWhole)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->SetBounds(0, 0, 5000, 1000);
    Type(pFrame, u"red text");
    CTextEditObj* pText = pFrame->GetInnerText();
    CDocData* pData = m_pDoc->GetDocData();
    pText->SendObjectMessage(kMsgTextActivate, 0, 1);
    pText->MoveCaretTo(0, TRUE, 0);
    // Characters 0 to 2 are selected: index 0 lies inside the selection and index 5 outside it.
    // The list stores colour indices, which the document data turns into RGB values.
    pText->ExtendSelectionTo(3, FALSE, 0);
    EXPECT_NE(pFrame->SendObjectMessage(kMsgColorRequest, RGB(0, 0, 255), 0), 0);
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(0)), RGB(0, 0, 255));
    EXPECT_NE(pData->GetColor(pText->GetColorList().GetValueAt(5)), RGB(0, 0, 255));

    // Beginning a move ends editing, so the frame now counts as selected as a whole and the next
    // colour reaches both indices.
    pFrame->BeginMoveTrack(0);
    pFrame->SendObjectMessage(kMsgColorRequest, RGB(255, 0, 0), 0);
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(0)), RGB(255, 0, 0));
    EXPECT_EQ(pData->GetColor(pText->GetColorList().GetValueAt(5)), RGB(255, 0, 0));
}

TEST_F(TextRectObjTest, FindingTheInnerTextByItsIdAnswersWithoutAskingIt)
{
    CTextRectObj* pFrame = NewFrame();
    CTextEditObj* pText = pFrame->GetInnerText();
    // Slot 0 carries the id to look for and slot 1 receives the object's address, hence the
    // pointer-sized integers.
    LONG_PTR request[2] = {pText->GetObjectId(), 0};
    EXPECT_EQ(pFrame->SendObjectMessage(kMsgFindObjectById, 0, reinterpret_cast<LPARAM>(request)), TRUE);
    EXPECT_EQ(request[1], reinterpret_cast<LONG_PTR>(pText));
    LONG_PTR missing[2] = {pText->GetObjectId() + 1000, 0};
    EXPECT_EQ(pFrame->SendObjectMessage(kMsgFindObjectById, 0, reinterpret_cast<LPARAM>(missing)), FALSE);
    CTextState* pState = nullptr;
    EXPECT_NE(pFrame->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState)), 0);
    EXPECT_EQ(pState, pText->GetTextState());
}

TEST_F(TextRectObjTest, FormatRecordsChangeTheBorderAndTheFill)
{
    CTextRectObj* pFrame = NewFrame();
    FORMATRECORD format;
    format.nKind = kFormatLineColour;
    format.nValue = RGB(255, 0, 0);
    pFrame->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    format.nKind = kFormatLineWidth;
    // One record is reused and nKind decides which field is read. nValue still holds the colour
    // here, so the width has to come from nValue2.
    format.nValue2 = 100;
    pFrame->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    format.nKind = kFormatLineDash;
    format.nValue = 3;
    pFrame->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    format.nKind = kFormatFill;
    const DWORD fill[5] = {kFillSolid, RGB(255, 255, 0), 0, 7, 0};
    std::copy(std::begin(fill), std::end(fill), format.adwFill);
    pFrame->ApplyFormat(reinterpret_cast<LPARAM>(&format));
    // These checks wait until all four records are applied, so each one must also leave the
    // settings of the others alone.
    EXPECT_EQ(pFrame->GetLineAttr()->crColor, RGB(255, 0, 0));
    EXPECT_EQ(pFrame->GetLineAttr()->nWidth, 100u);
    EXPECT_EQ(pFrame->GetLineAttr()->byDashType, 3);
    EXPECT_EQ(pFrame->GetFillColor(), RGB(255, 255, 0));
    EXPECT_EQ(pFrame->GetFillStyle()->nReserved, 7);

    // A second record type goes through the same LPARAM. Only its line is filled in here, so its
    // default construction has to make it recognisable.
    FRAMELINEFORMAT whole;
    whole.line.byDashType = kDashSolid;
    whole.line.nWidth = 50;
    pFrame->ApplyFormat(reinterpret_cast<LPARAM>(&whole));
    EXPECT_EQ(pFrame->GetLineAttr()->nWidth, 50u);
    // A colour of -1 stands for no fill and is also what GetFillColor reports afterwards.
    pFrame->SetFillColor(static_cast<COLORREF>(-1));
    EXPECT_EQ(pFrame->GetFillStyle()->nType, kFillNone);
    EXPECT_EQ(pFrame->GetFillColor(), static_cast<COLORREF>(-1));
}

} // namespace
} // namespace text_rect_test
