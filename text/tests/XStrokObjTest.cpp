/*
 * Exercises freehand strokes in three ways: how they paint and are hit, how drags change their
 * points, and how they come through storage and undo. Painting tests draw into a bitmap and read
 * single pixels. Drag tests fill a SelectTrackRecord and pass it to the Begin, Track and End calls
 * in that order, sometimes with one left out. The stored forms run through one table, so the round
 * trip and the damaged records are tried on each form alike. The last tests go through a whole
 * saved document and through the undo journal.
 */
#include "text/XStrokObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/ObselMemFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "slides/RectObj.h"
#include "plugins/layouts/LayoutDef.h"
#include "slides/RichTextObj.h"
#include "text/InkStrokeDrawing.h"
#include "text/XContentObj.h"
#include "text/tests/TextObjFixture.h"
#include "view/SelectTrackRecord.h"

namespace stroke_test {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kRed = 0xFF0000;      // as the DIB stores it
constexpr DWORD kYellow = 0xFFFF00;
// A COLORREF has red in its low byte and the DIB has it in bits 16 to 23, so the drawing colour
// and the expected pixel need separate constants.
constexpr COLORREF kRedColour = RGB(255, 0, 0);
constexpr COLORREF kYellowColour = RGB(255, 255, 0);

// A white top-down 32-bit DIB section in a memory DC.
class CSurface {
public:
    CSurface(int nWidth, int nHeight) : m_nWidth(nWidth)
    {
        BITMAPINFO bmi{};
        // A negative height stores the top row first, so that At can count rows downwards from
        // m_pBits.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        std::fill(m_pBits, m_pBits + nWidth * nHeight, kWhite);
        m_nCount = nWidth * nHeight;
    }
    ~CSurface()
    {
        // The old object goes back in first because a bitmap still selected into a DC cannot be
        // deleted.
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    CDC* DC() { return &m_dc; }
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }
    bool IsBlank() const
    {
        return std::all_of(m_pBits, m_pBits + m_nCount, [](DWORD d) { return (d & 0xFFFFFF) == kWhite; });
    }

private:
    int m_nWidth;
    int m_nCount = 0;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

// The view reports every object as selected.
class CSelectingLink : public CObjectViewLink {
public:
    BOOL IsObjectSelected(const CDrawableObj*) const override { return TRUE; }
};

// Runs fn and tells whether it threw a CArchiveException. These are thrown by pointer, so the
// cause is copied out before Delete ends the object's life. When nothing is thrown *pCause stays
// as the caller set it, and exceptions of other types pass through.
template <class Fn>
bool ThrowsArchiveError(Fn fn, int* pCause = nullptr)
{
    try {
        fn();
    } catch (CArchiveException* e) {
        if (pCause != nullptr)
            *pCause = e->m_cause;
        e->Delete();
        return true;
    }
    return false;
}

void MakeStroke(CXStrokObj& stroke, std::vector<POINT> arrPoints, COLORREF color = kRedColour, int nPen = kInkPenThin)
{
    stroke.SetPoints(arrPoints.data(), static_cast<int>(arrPoints.size()));
    stroke.SetPen(nPen, color);
}

// Returns a copy, so a result taken before an edit does not change with the stroke.
std::vector<POINT> PointsOf(const CXStrokObj& stroke)
{
    const CStrokePointArray& arr = stroke.GetPoints();
    return std::vector<POINT>(arr.GetData(), arr.GetData() + arr.GetSize());
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    // The sizes are compared first because std::equal with three iterators would read past the end
    // of a shorter b. POINT has no operator==, hence the lambda.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
}

class XStrokObj : public ::testing::Test {
protected:
    // The body of the destructor runs before m_selecting is destroyed, so the link is withdrawn
    // while it still exists.
    ~XStrokObj() override { SetObjectViewLink(nullptr); }
    CSelectingLink m_selecting;
};

// 1024 document units are 96 pixels on the screen mapper the tests draw through.
const std::vector<POINT> kAcross = {{100, 500}, {500, 500}, {900, 500}};

// The point asked about is the dot's own only point, so the miss comes from there being no segment
// and not from distance.
TEST_F(XStrokObj, AOnePointStrokeIsNeverHitAndDrawsNothing)
{
    CXStrokObj dot;
    MakeStroke(dot, {{500, 500}});
    POINT pt{500, 500};
    EXPECT_FALSE(dot.HitTestPoint(&pt, 0));
    EXPECT_EQ(dot.HitTestHandles(&pt, 0), kHitMiss);
    CSurface surface(100, 100);
    dot.Draw(surface.DC(), nullptr, 0);
    dot.DrawForOutput(surface.DC(), nullptr, 0);
    EXPECT_TRUE(surface.IsBlank());

    CXStrokObj line;
    MakeStroke(line, kAcross);
    EXPECT_TRUE(line.HitTestPoint(&pt, 0));
    // No selecting link is set here, so the stroke gives -1 although HitTestPoint finds it; the
    // next test gets 0x500000 for a hit on a selected one.
    EXPECT_EQ(line.HitTestHandles(&pt, 0), -1);
}

TEST_F(XStrokObj, ASelectedStrokeIsMovedFromNearItsSegmentsOnly)
{
    SetObjectViewLink(&m_selecting);
    CXStrokObj stroke;
    MakeStroke(stroke, {{1000, 1000}, {3000, 1000}, {3000, 3000}});
    struct HitCase {
        POINT pt;
        int nExpected;
    };
    // The first two points lie 30 units from a segment. (3030, 2000) is even outside the bounds,
    // which end at x = 3000, so a plain bounds test would lose it. (2000, 1100) is 100 units from
    // the first segment and 1000 from the second.
    const HitCase kCases[] = {
        {{2000, 1030}, 0x500000},   // within 34 units of the first segment
        {{3030, 2000}, 0x500000},   // beside the second
        {{2000, 1100}, kHitMiss},   // too far from either, inside the bounds
        {{1500, 2500}, kHitMiss},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(stroke.HitTestHandles(&c.pt, 0), c.nExpected);
    }
}

// Row 47 comes from y = 500: 500 * 96 / 1024 is 46.9. Thin ink then covers about rows 46 to 48, so
// row 51 must be clear, while thick ink reaches row 50 and has ended well before row 55.
TEST_F(XStrokObj, EachPenDrawsItsOwnWidthAndTheHighlighterKeepsWhatLiesUnder)
{
    // The stroke runs along pixel row 47; thin is 3 pixels wide, thick 8.
    CXStrokObj thin;
    MakeStroke(thin, kAcross, kRedColour, kInkPenThin);
    CSurface thinSurface(100, 100);
    thin.Draw(thinSurface.DC(), nullptr, 0);
    EXPECT_EQ(thinSurface.At(47, 47), kRed);
    EXPECT_EQ(thinSurface.At(47, 51), kWhite);

    CXStrokObj thick;
    MakeStroke(thick, kAcross, kRedColour, kInkPenThick);
    CSurface thickSurface(100, 100);
    thick.Draw(thickSurface.DC(), nullptr, 0);
    EXPECT_EQ(thickSurface.At(47, 50), kRed);
    EXPECT_EQ(thickSurface.At(47, 55), kWhite);

    // A highlighter over a black thin stroke: the stroke stays black, the band around it
    // takes the colour, and past 2 mm the page stays white.
    CXStrokObj highlighter;
    MakeStroke(highlighter, kAcross, kYellowColour, kInkPenHighlighter);
    CXStrokObj under;
    MakeStroke(under, kAcross, RGB(0, 0, 0), kInkPenThin);
    CSurface marked(100, 100);
    // The black stroke has to be there before the highlighter, since the result depends on what
    // lies beneath: yellow over white gives 0xFFFF00 and yellow over black stays 0. Rows 41 and 53
    // are 6 pixels either side of the line; row 60 is 13 away.
    under.Draw(marked.DC(), nullptr, 0);
    highlighter.Draw(marked.DC(), nullptr, 0);
    EXPECT_EQ(marked.At(47, 47), kBlack);
    EXPECT_EQ(marked.At(47, 53), kYellow);
    EXPECT_EQ(marked.At(47, 41), kYellow);
    EXPECT_EQ(marked.At(47, 60), kWhite);
    // The stroke ends at x = 900, which is pixel 84, so column 95 shows that the band does not run
    // on along the line.
    EXPECT_EQ(marked.At(95, 47), kWhite);
}

TEST_F(XStrokObj, EveryPenKeepsToTheClip)
{
    // The first clip ends at row 20, far above the ink on row 47, so nothing may show. The second
    // cuts the stroke itself at column 40: column 30 is painted and column 50 is not. Each clip
    // gets its own surface because IntersectClipRect can only narrow the region already set.
    for (int nPen : {kInkPenThin, kInkPenThick, kInkPenHighlighter}) {
        SCOPED_TRACE(nPen);
        CXStrokObj stroke;
        MakeStroke(stroke, kAcross, kRedColour, nPen);
        CSurface above(100, 100);
        above.DC()->IntersectClipRect(0, 0, 100, 20);
        stroke.Draw(above.DC(), nullptr, 0);
        EXPECT_TRUE(above.IsBlank());
        CSurface left(100, 100);
        left.DC()->IntersectClipRect(0, 0, 40, 100);
        stroke.Draw(left.DC(), nullptr, 0);
        EXPECT_EQ(left.At(30, 47), kRed);
        EXPECT_EQ(left.At(50, 47), kWhite);
    }
}

TEST_F(XStrokObj, OutputDrawingIsBlackWhateverTheColour)
{
    CXStrokObj stroke;
    MakeStroke(stroke, kAcross, kRedColour, kInkPenThick);
    CSurface surface(100, 100);
    // The black is used for this one drawing: the stroke's colour is unchanged afterwards, and
    // Draw then paints red over the same pixels.
    stroke.DrawForOutput(surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(47, 47), kBlack);
    EXPECT_EQ(stroke.GetColor(), kRedColour);
    stroke.Draw(surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(47, 47), kRed);
}

// The stroke has no width, so its x values cannot be scaled by a ratio of widths. Each point takes
// the new left edge instead: 1000 - 300 = 700 when the left handle moves.
TEST_F(XStrokObj, AStraightStrokeResizedAcrossItsLineKeepsItAtTheNewEdge)
{
    CXStrokObj vertical;
    MakeStroke(vertical, {{1000, 100}, {1000, 500}, {1000, 900}});
    SelectTrackRecord record;
    record.nKind = 3;   // the left side's handle
    record.dxTotal = -300;
    vertical.BeginResizeTrack(reinterpret_cast<LPARAM>(&record));
    vertical.TrackResize(reinterpret_cast<LPARAM>(&record));
    EXPECT_TRUE(SamePoints(PointsOf(vertical), {{700, 100}, {700, 500}, {700, 900}}));
    record.nKind = 5;   // the right side's handle: the left edge stays
    record.dxTotal = 400;
    // Totals count from the rectangle saved by BeginResizeTrack and not from the last step. That
    // rectangle had both sides at 1000, so +400 on the right leaves the left edge, and the points,
    // at 1000 and not at 700.
    vertical.EndResizeTrack(reinterpret_cast<LPARAM>(&record));
    EXPECT_TRUE(SamePoints(PointsOf(vertical), {{1000, 100}, {1000, 500}, {1000, 900}}));

    // A stroke with extent scales from the rectangle at the drag's start, rounding halves
    // away from zero.
    CXStrokObj diagonal;
    MakeStroke(diagonal, {{0, 0}, {3, 1000}, {1000, 2000}});
    record.nKind = 8;   // the bottom-right corner
    record.dxTotal = 1000;
    record.dyTotal = -1000;
    diagonal.BeginResizeTrack(reinterpret_cast<LPARAM>(&record));
    diagonal.TrackResize(reinterpret_cast<LPARAM>(&record));
    // The bounds go from 1000 by 2000 to 2000 by 1000, so x doubles and y halves: (3, 1000)
    // becomes (6, 500). Bounds and centre already follow in TrackResize, without waiting for
    // EndResizeTrack.
    EXPECT_TRUE(SamePoints(PointsOf(diagonal), {{0, 0}, {6, 500}, {2000, 1000}}));
    EXPECT_EQ(diagonal.GetBoundsRect().right, 2000);
    EXPECT_EQ(diagonal.GetRotationCentre().x, 1000);
}

TEST_F(XStrokObj, TurningAndSlantingWorkFromThePointsAtTheDragsStart)
{
    CXStrokObj stroke;
    MakeStroke(stroke, {{1000, 0}, {2000, 0}, {2000, 500}});
    SelectTrackRecord record;
    record.ptRotationCentre = POINT{0, 0};
    stroke.BeginRotateTrack(reinterpret_cast<LPARAM>(&record));
    // Each angle is the total since the start of the drag. Adding the steps up would turn the
    // stroke by about 2.77 instead of 1.57 radians.
    for (double dAngle : {0.3, 0.9, 1.5707963267948966}) {
        record.dTotalAngle = dAngle;
        stroke.TrackRotate(reinterpret_cast<LPARAM>(&record));
    }
    // A quarter turn about (0, 0) takes (x, y) to (-y, x), so (2000, 500) ends at (-500, 2000).
    stroke.EndRotateTrack(reinterpret_cast<LPARAM>(&record));
    // A quarter turn of the saved points, not of the previous step's.
    EXPECT_TRUE(SamePoints(PointsOf(stroke), {{0, 1000}, {0, 2000}, {-500, 2000}}));
    EXPECT_EQ(stroke.GetBoundsRect().left, -500);
    EXPECT_EQ(stroke.GetBoundsRect().top, 1000);
    struct AnchorCase {
        int nKind;
        POINT ptExpected;
    };
    // The turned stroke has bounds from (-500, 1000) to (0, 2000), and the expected anchors are
    // corners of it: bottom right for 10, top right for 12 and 16, bottom left for 14. Kind 11 has
    // no corner and must write (0, 0), which the starting value of (-1, -1) makes visible.
    const AnchorCase kAnchors[] = {
        {10, {0, 2000}}, {12, {0, 1000}}, {14, {-500, 2000}}, {16, {0, 1000}}, {11, {0, 0}},
    };
    for (const AnchorCase& c : kAnchors) {
        SCOPED_TRACE(c.nKind);
        POINT ptAnchor{-1, -1};
        stroke.GetShearAnchor(&ptAnchor, c.nKind);
        EXPECT_EQ(ptAnchor.x, c.ptExpected.x);
        EXPECT_EQ(ptAnchor.y, c.ptExpected.y);
    }

    CXStrokObj slanted;
    MakeStroke(slanted, {{0, 0}, {0, 1000}});
    record.ptShearAnchor = POINT{0, 0};
    record.nShearDirection = kShearHorizontal;
    // The shear is a plain factor on the distance from the anchor, not an angle: at y = 1000 the
    // point moves by 0.5 * 1000 = 500. No TrackShear call is made, so EndShearTrack has to apply
    // the slant by itself.
    record.dTotalShear = 0.5;
    slanted.BeginShearTrack(reinterpret_cast<LPARAM>(&record));
    slanted.EndShearTrack(reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(slanted.GetPoints()[1].x, 500);
    EXPECT_EQ(slanted.GetBoundsRect().right, 500);
}

TEST_F(XStrokObj, MovesCarryEveryPointAndTheCentreFollowsAtTheEnd)
{
    CXStrokObj stroke;
    MakeStroke(stroke, {{100, 100}, {300, 500}});
    stroke.OffsetBy(10, -20);
    EXPECT_TRUE(SamePoints(PointsOf(stroke), {{110, 80}, {310, 480}}));
    EXPECT_EQ(stroke.GetRotationCentre().x, 210);
    EXPECT_EQ(stroke.GetRotationCentre().y, 280);

    // The steps and totals are deliberately out of line, which shows who reads which. The points
    // take the step in TrackMove and again in EndMoveTrack, 5 + 5 = 10 in all. The centre ignores
    // the steps and moves once, at the end, by the totals: 210 + 40 = 250 and 280 + 30 = 310.
    SelectTrackRecord record;
    record.dxStep = 5;
    record.dyStep = 5;
    record.dxTotal = 40;
    record.dyTotal = 30;
    stroke.TrackMove(reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(stroke.GetRotationCentre().x, 210);
    stroke.EndMoveTrack(reinterpret_cast<LPARAM>(&record));
    EXPECT_TRUE(SamePoints(PointsOf(stroke), {{120, 90}, {320, 490}}));
    EXPECT_EQ(stroke.GetBoundsRect().left, 120);
    EXPECT_EQ(stroke.GetRotationCentre().x, 250);
    EXPECT_EQ(stroke.GetRotationCentre().y, 310);

    // A group's resize hands the handle and offset straight to the points.
    stroke.TransformPoints(8, 200, 0);
    // Handle 8 with an offset of 200 widens the bounds from 120..320 to 120..520. The left point
    // stays, the right one moves from 320 to 520, and y is untouched because its offset is 0.
    EXPECT_TRUE(SamePoints(PointsOf(stroke), {{120, 90}, {520, 490}}));
}

// ---- stored forms

struct StoredForm {
    // Names the form in the trace of a failing check, since the same checks run for each entry of
    // kForms.
    const char* pszName;
    std::function<void(CXStrokObj&, CMemFile&)> write;
    std::function<void(CXStrokObj&, CMemFile&)> read;
};

const StoredForm kForms[] = {
    {"archive",
     [](CXStrokObj& s, CMemFile& f) {
         CArchive ar(&f, CArchive::store);
         ASSERT_TRUE(s.Save(ar));
         // Close writes out what the archive still buffers, so that the file has its full length
         // when the caller measures it.
         ar.Close();
     },
     [](CXStrokObj& s, CMemFile& f) {
         CArchive ar(&f, CArchive::load);
         EXPECT_TRUE(s.Load(ar));
     }},
    {"stream",
     [](CXStrokObj& s, CMemFile& f) {
         CEasyFile stream(&f);
         ASSERT_TRUE(s.SaveToStream(&stream));
     },
     [](CXStrokObj& s, CMemFile& f) {
         CEasyFile stream(&f);
         EXPECT_TRUE(s.LoadFromStream(&stream));
     }},
    {"state",
     [](CXStrokObj& s, CMemFile& f) {
         CEasyFile stream(&f);
         // This form reports no success value, so the callers judge it by the bytes written and by
         // what ReadState brings back or throws.
         s.WriteState(&stream);
     },
     [](CXStrokObj& s, CMemFile& f) {
         CEasyFile stream(&f);
         s.ReadState(&stream, nullptr);
     }},
};

// Leaves the file positioned at its end. The seek is needed because writing left the position
// there as well.
std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> arr(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(arr.data(), static_cast<UINT>(arr.size()));
    return arr;
}

TEST_F(XStrokObj, EveryStoredFormKeepsEachPointTheColourAndThePen)
{
    // The list has negative values, values near the LONG limits and a repeated point, which must
    // not be merged. The extent still fits a LONG: 2147483000 - (-5) is 2147483005, below
    // 2147483647.
    const std::vector<POINT> arrPoints = {{-5, 7}, {400, 200}, {2147483000, -2147483000}, {400, 200}};
    for (const StoredForm& form : kForms) {
        SCOPED_TRACE(form.pszName);
        CXStrokObj stroke;
        stroke.SetObjectIdDirect(42);
        MakeStroke(stroke, arrPoints, RGB(12, 34, 56), kInkPenHighlighter);
        CMemFile file;
        form.write(stroke, file);
        // The 12 bytes are the pen type, the colour and the point count at 4 bytes each; every
        // point adds 8, so these four points make 44 bytes after the drawable record.
        EXPECT_EQ(file.GetLength(), kDrawableRecordSize + 12u + 8u * arrPoints.size());
        file.SeekToBegin();
        CXStrokObj copy;
        form.read(copy, file);
        // Reading must stop exactly at the end of the record, or whatever followed it in a larger
        // file would be read from the wrong place.
        EXPECT_EQ(file.GetPosition(), file.GetLength());
        EXPECT_TRUE(SamePoints(PointsOf(copy), arrPoints));
        EXPECT_EQ(copy.GetColor(), RGB(12, 34, 56));
        EXPECT_EQ(copy.GetPenType(), kInkPenHighlighter);
        EXPECT_EQ(copy.GetBoundsRect().right, 2147483000);
        EXPECT_EQ(copy.GetObjectId(), 42);
    }
}

// The point count sits after the drawable record, the pen type and the colour.
TEST_F(XStrokObj, AMalformedRecordFailsAsDamageAndLeavesTheStrokeAsItWas)
{
    CXStrokObj source;
    source.SetObjectIdDirect(7);
    MakeStroke(source, kAcross, RGB(1, 2, 3), kInkPenThick);
    struct DamageCase {
        const char* pszName;
        LONG nCount;        // written over the stored count; 0 keeps it
        size_t nCutBytes;   // bytes taken off the end
        int nCause;
    };
    // The three stored points take 24 bytes. A count that needs more than is left, such as 4
    // points or 32 bytes, is a bad index, and so is a cut that leaves 20 bytes. The last case
    // removes the points and half of the count, 26 bytes, so reading the count itself hits the end
    // of the file.
    const DamageCase kCases[] = {
        {"a count far beyond the data", 0x7FFFFFFF, 0, CArchiveException::badIndex},
        {"one point more than stored", 4, 0, CArchiveException::badIndex},
        {"a negative count", -1, 0, CArchiveException::badIndex},
        {"the last point cut short", 0, 4, CArchiveException::badIndex},
        {"the count cut off", 0, 8 * 3 + 2, CArchiveException::endOfFile},
    };
    for (const StoredForm& form : kForms) {
        CMemFile file;
        form.write(source, file);
        const std::vector<BYTE> arrGood = BytesOf(file);
        for (const DamageCase& c : kCases) {
            SCOPED_TRACE(testing::Message() << form.pszName << ": " << c.pszName);
            std::vector<BYTE> arrBad = arrGood;
            // The pen type and the colour take 4 bytes each, which puts the count 8 bytes after
            // the drawable record.
            if (c.nCount != 0)
                std::memcpy(arrBad.data() + kDrawableRecordSize + 8, &c.nCount, sizeof(c.nCount));
            arrBad.resize(arrBad.size() - c.nCutBytes);
            CMemFile bad;
            bad.Write(arrBad.data(), static_cast<UINT>(arrBad.size()));
            bad.SeekToBegin();
            // Differs from the source in each value checked below. The id comes from the drawable
            // record, which is read before the count, so seeing 99 afterwards means that nothing
            // is taken over until the whole record has proved good.
            CXStrokObj kept;
            kept.SetObjectIdDirect(99);
            MakeStroke(kept, {{1, 1}, {2, 2}}, RGB(9, 9, 9), kInkPenThin);
            int nCause = -1;
            EXPECT_TRUE(ThrowsArchiveError([&] { form.read(kept, bad); }, &nCause));
            EXPECT_EQ(nCause, c.nCause);
            EXPECT_TRUE(SamePoints(PointsOf(kept), {{1, 1}, {2, 2}}));
            EXPECT_EQ(kept.GetColor(), RGB(9, 9, 9));
            EXPECT_EQ(kept.GetPenType(), kInkPenThin);
            EXPECT_EQ(kept.GetObjectId(), 99);
            EXPECT_EQ(kept.GetBoundsRect().right, 2);
        }
    }
}

TEST_F(XStrokObj, ItsNameIsThePencilTrackAndItsId)
{
    CXStrokObj stroke;
    stroke.SetObjectIdDirect(12);
    CString strName;
    stroke.GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"铅笔轨迹 12"));
}

std::vector<BYTE> ReadFileBytes(const std::string& strPath)
{
    // Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
    // vector.
    std::ifstream file(strPath, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), {});
}

// Opens the image into a fresh document and gives the objects of its first slide.
std::vector<CDrawableObj*> OpenSlideObjects(CQLDoc& doc, const std::vector<BYTE>& arrImage)
{
    // These are EXPECT checks because the ASSERT macros return without a value and cannot be used
    // in a function that returns one. The objects stay with doc, so the pointers are not to be
    // deleted and must not be used once it is gone.
    EXPECT_TRUE(doc.GetDocData()->InitNewDocument());
    EXPECT_TRUE(OpenDocumentImage(*doc.GetDocData(), arrImage.data(), static_cast<UINT>(arrImage.size())));
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kContainerSlides));
    CPtrArray arrObjects;
    if (pSlides != nullptr)
        pSlides->GetPageObjects(0, &arrObjects);
    std::vector<CDrawableObj*> arrOut;
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i)
        arrOut.push_back(static_cast<CDrawableObj*>(arrObjects.GetAt(i)));
    return arrOut;
}

// In a saved deck the stroke comes back whole; with its count made to run past its record the
// page keeps the record's bytes in an unreadable-object stand-in and no stroke is half made.
TEST(XStrokObjDocument, ASavedStrokeReopensWholeAndADamagedOneOnlyAsItsBytes)
{
    // The first block saves a deck with one stroke, the second reopens it intact, and the rest
    // reopens a damaged copy. Each part registers its own document as the current one and
    // withdraws it before that document is destroyed.
    CScratchFolder scratch;
    const std::string strPath = scratch.Native("ink.lmd");
    const std::vector<POINT> arrPoints = {{1000, 1000}, {2000, 1500}, {3000, 1000}};
    {
        CQLDoc doc;
        SetCurrentDocument(&doc);
        ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kContainerSlides));
        ASSERT_NE(pSlides, nullptr);
        pSlides->InsertEmptyPage(-1);
        auto* pStroke = new CXStrokObj;
        pStroke->SetDocument(&doc);
        pStroke->SetObjectIdDirect(doc.NewObjectId());
        MakeStroke(*pStroke, arrPoints, RGB(0, 128, 255), kInkPenHighlighter);
        ASSERT_TRUE(pSlides->InsertObject(pStroke));
        ASSERT_TRUE(SaveDocumentFile(*doc.GetDocData(), scratch.Wide("ink.lmd"), EmbeddedFileSave::Every));
        SetCurrentDocument(nullptr);
    }
    const std::vector<BYTE> arrImage = ReadFileBytes(strPath);
    {
        CQLDoc doc;
        SetCurrentDocument(&doc);
        const std::vector<CDrawableObj*> arrObjects = OpenSlideObjects(doc, arrImage);
        ASSERT_EQ(arrObjects.size(), 1u);
        auto* pStroke = dynamic_cast<CXStrokObj*>(arrObjects[0]);
        ASSERT_NE(pStroke, nullptr);
        EXPECT_TRUE(SamePoints(PointsOf(*pStroke), arrPoints));
        EXPECT_EQ(pStroke->GetColor(), RGB(0, 128, 255));
        EXPECT_EQ(pStroke->GetPenType(), kInkPenHighlighter);
        SetCurrentDocument(nullptr);
    }
    // These twelve bytes, pen type, colour and count, are searched for as a run to find the
    // stroke's record without knowing the layout of the file around it.
    const LONG fields[3] = {kInkPenHighlighter, static_cast<LONG>(RGB(0, 128, 255)), 3};
    const BYTE* pFields = reinterpret_cast<const BYTE*>(fields);
    auto it = std::search(arrImage.begin(), arrImage.end(), pFields, pFields + sizeof(fields));
    ASSERT_NE(it, arrImage.end());
    std::vector<BYTE> arrDamaged = arrImage;
    const LONG nHuge = 0x10000000;
    // Offset 8 skips the pen type and the colour. The new count would need 0x10000000 * 8 bytes, 2
    // GB, far more than the image holds.
    std::memcpy(arrDamaged.data() + (it - arrImage.begin()) + 8, &nHuge, sizeof(nHuge));
    CQLDoc doc;
    SetCurrentDocument(&doc);
    const std::vector<CDrawableObj*> arrObjects = OpenSlideObjects(doc, arrDamaged);
    ASSERT_EQ(arrObjects.size(), 1u);
    EXPECT_EQ(dynamic_cast<CXStrokObj*>(arrObjects[0]), nullptr);
    auto* pStandIn = dynamic_cast<CRectObj*>(arrObjects[0]);
    ASSERT_NE(pStandIn, nullptr);
    ASSERT_TRUE(pStandIn->HasRawRecord());
    EXPECT_EQ(pStandIn->GetRawRecord().wTypeId, CXStrokObj::kTypeId);
    const std::vector<BYTE>& arrKept = pStandIn->GetRawRecord().arrBytes;
    EXPECT_NE(std::search(arrKept.begin(), arrKept.end(), reinterpret_cast<const BYTE*>(&nHuge),
                          reinterpret_cast<const BYTE*>(&nHuge) + sizeof(nHuge)),
              arrKept.end());
    SetCurrentDocument(nullptr);
}

// The journals: the state written before an edit comes back on undo; record kind 2 keeps the
// page the object stands on now.
class XStrokObjJournal : public text_obj_test::TextObjTest {};

// The ordinary case to set against kUndoKindKeepPage2: restoring with this kind brings the saved
// page index back as well.
constexpr int kUndoKindTrack = 12;

TEST_F(XStrokObjJournal, TheUndoStateGivesBackStrokesAndPlaceholdersAndKindTwoKeepsThePage)
{
    CXStrokObj stroke;
    stroke.SetDocument(m_pDoc.get());
    stroke.SetPageIndex(1);
    MakeStroke(stroke, kAcross, RGB(1, 2, 3), kInkPenThick);
    CXContentObj placeholder;
    placeholder.SetDocument(m_pDoc.get());
    placeholder.SetLayoutPlaceholder(LayoutPlaceholder{kContentKindAll, 1, 2, 3, 4});
    placeholder.SetBounds(100, 200, 300, 400);
    CUndoRedo* pJournal = m_pDoc->Journal();
    for (int nKind : {kUndoKindTrack, kUndoKindKeepPage2}) {
        SCOPED_TRACE(nKind);
        pJournal->BeginRecord(nKind);
        CObselMemFile* pUndo = pJournal->GetCurrentStream();
        // Taken after BeginRecord, because the second round of the loop need not start at the
        // beginning of the stream.
        const ULONGLONG nStart = pUndo->GetPosition();
        stroke.SaveUndoState(nKind);
        // Both objects write one after the other into the same stream, so the restores below must
        // run in the same order and with the same kind.
        placeholder.SaveUndoState(nKind);

        // The temporary vector lives until the end of this statement, long enough for SetPoints to
        // read from it.
        stroke.SetPoints(std::vector<POINT>{{7, 7}, {8, 8}}.data(), 2);
        stroke.SetPen(kInkPenThin, RGB(9, 9, 9));
        stroke.SetPageIndex(4);
        placeholder.SetLayoutPlaceholder(LayoutPlaceholder{11, 0, 0, 0, 0});
        placeholder.SetBounds(0, 0, 10, 10);
        pUndo->SeekTo(nStart);
        stroke.RestoreUndoState(nKind);
        placeholder.RestoreUndoState(nKind);
        pJournal->CommitRecord();

        EXPECT_TRUE(SamePoints(PointsOf(stroke), kAcross));
        EXPECT_EQ(stroke.GetColor(), RGB(1, 2, 3));
        EXPECT_EQ(stroke.GetPenType(), kInkPenThick);
        // The index was 1 when saved and 4 after the edit, so 1 means it was restored and 4 means
        // it was left alone.
        EXPECT_EQ(stroke.GetPageIndex(), nKind == kUndoKindKeepPage2 ? 4 : 1);
        EXPECT_EQ(placeholder.GetKind(), kContentKindAll);
        EXPECT_EQ(placeholder.GetRecord().nBottom, 4);
        EXPECT_EQ(placeholder.GetBoundsRect().right, 300);
        // Kind 2 leaves the stroke on page 4, so the page is put back for the next round of the
        // loop.
        stroke.SetPageIndex(1);
    }
}

} // namespace stroke_test
