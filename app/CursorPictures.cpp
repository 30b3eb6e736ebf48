/*
 * Draws the program's cursors in code and registers them as PNG bytes with a hot spot, so they
 * need no picture files. A table gives each cursor id either a system cursor or a body and a mark.
 * For the drawn ones a canvas collects ink, adds a white rim, and the pixels are encoded and
 * registered once per run. SystemShapeOfCursor reads the same table to answer for the ids that
 * stand for a system cursor, which registration skips.
 */
#include "app/CursorPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/ui/Icon.h"

namespace {

constexpr int kCursorPictureSize = 32;
// Pixels are alpha, red, green, blue from the top byte down: opaque black here, opaque white for
// the rim, and 0 for clear.
constexpr DWORD kInkPixel = 0xFF000000u;
constexpr DWORD kEdgePixel = 0xFFFFFFFFu;
// The system cursors the table's own entries may stand for.
constexpr UINT kSystemCross = 32515;
constexpr UINT kSystemSizeNWSE = 32642;
constexpr UINT kSystemSizeNESW = 32643;
constexpr UINT kSystemSizeWE = 32644;
constexpr UINT kSystemSizeNS = 32645;
constexpr UINT kSystemSizeAll = 32646;
constexpr UINT kSystemHand = 32649;

// Ink drawn in black; every pixel next to the ink becomes white, so each cursor shows on light
// and dark pages alike.
class CCursorCanvas {
public:
    // Points off the grid are dropped. Without the test on x, a point past the right edge would
    // land in the next row.
    void Plot(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < kCursorPictureSize && y < kCursorPictureSize)
            m_arrInk[static_cast<size_t>(y) * kCursorPictureSize + x] = true;
    }
    // Steps along the longer axis, so no gap appears, and includes both ends. From (4, 13) to (7,
    // 19) n is 6: step 1 gives (4, 14), step 2 gives (5, 15), step 6 the end point. Equal ends
    // give n = 0, and the test on n avoids the division and plots one point.
    void Line(int x0, int y0, int x1, int y1)
    {
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= n; ++i)
            Plot(x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0));
    }
    // All four edges are inclusive. Dashing draws two pixels and skips the third, counted from the
    // left or top; a side from 18 to 30 skips offsets 2, 5, 8 and 11, so its corners stay drawn.
    void Frame(int l, int t, int r, int b, bool bDashed = false)
    {
        for (int x = l; x <= r; ++x)
            if (!bDashed || (x - l) % 3 != 2) {
                Plot(x, t);
                Plot(x, b);
            }
        for (int y = t; y <= b; ++y)
            if (!bDashed || (y - t) % 3 != 2) {
                Plot(l, y);
                Plot(r, y);
            }
    }
    // Both limits belong to the area: 22 to 26 each way fills 5 by 5 pixels.
    void Fill(int l, int t, int r, int b)
    {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                Plot(x, y);
    }
    // An arc of a circle from one angle to another, in degrees counter-clockwise from east.
    void Arc(int cx, int cy, int r, int nFrom, int nTo)
    {
        // Two degrees per step leave no gaps at the radii used here: at 11, the largest,
        // neighbouring points lie about 0.4 pixels apart. A much larger radius would need a finer
        // step. The sine is subtracted because y grows downwards.
        for (int a = nFrom; a <= nTo; a += 2) {
            const double d = a * 3.14159265358979 / 180.0;
            Plot(cx + static_cast<int>(std::lround(r * std::cos(d))), cy - static_cast<int>(std::lround(r * std::sin(d))));
        }
    }
    // The pointer with its tip at (0, 0).
    void Pointer()
    {
        // Each row is a run from x = 0. It widens to 10 at row 10, then narrows by two a row: row
        // 5 ends at 5, row 12 at 6, row 15 at 0.
        for (int y = 0; y < 16; ++y)
            Line(0, y, std::min(y, 10 - std::max(0, y - 10) * 2), y);
        // Two parallel strokes make the tail two pixels wide.
        Line(4, 13, 7, 19);
        Line(5, 13, 8, 19);
    }
    // A thin cross centred on (15, 15) with a gap at its centre.
    void Cross()
    {
        // The arms stop at 12 and start again at 18, leaving 13 to 17 free so that the spot
        // pointed at stays visible.
        Line(15, 4, 15, 12);
        Line(15, 18, 15, 26);
        Line(4, 15, 12, 15);
        Line(18, 15, 26, 15);
    }
    // Turns the ink into 32-bit pixels row by row. Ink is tested first, so the rim goes only where
    // nothing was drawn, and the rest stays transparent.
    std::vector<DWORD> Pixels() const
    {
        std::vector<DWORD> arr(static_cast<size_t>(kCursorPictureSize) * kCursorPictureSize, 0);
        for (int y = 0; y < kCursorPictureSize; ++y)
            for (int x = 0; x < kCursorPictureSize; ++x) {
                if (IsInk(x, y))
                    arr[static_cast<size_t>(y) * kCursorPictureSize + x] = kInkPixel;
                else if (NextToInk(x, y))
                    arr[static_cast<size_t>(y) * kCursorPictureSize + x] = kEdgePixel;
            }
        return arr;
    }

private:
    bool IsInk(int x, int y) const
    {
        // The bounds test is needed because NextToInk also asks for neighbours outside the grid
        // when it looks at border pixels.
        return x >= 0 && y >= 0 && x < kCursorPictureSize && y < kCursorPictureSize && m_arrInk[static_cast<size_t>(y) * kCursorPictureSize + x];
    }
    bool NextToInk(int x, int y) const
    {
        // All eight neighbours count, so the rim closes around diagonal strokes too. The centre is
        // included as well, but Pixels calls this just for pixels without ink.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsInk(x + dx, y + dy))
                    return true;
        return false;
    }
    // Row by row, y * 32 + x, and empty at the start, so each cursor needs a fresh canvas.
    std::array<bool, kCursorPictureSize * kCursorPictureSize> m_arrInk{};
};

// Marks drawn in the lower right corner, beside a pointer or a cross.
enum class Mark {
    None, Segment, Dot, Circle, Square, Question, Line, Triangle, Star, Letter, Plus, Box, DashedBox, DashedBoxPlus,
    VerticalBar, Arc, HorizontalBar, Diamond, Zigzag, ArrowHead, Play, SmallSquare, FilledSquare, Curve, Rotate, Minus, Times,
};

void DrawMark(CCursorCanvas& c, Mark mark)
{
    // The marks are laid out around a box from 18 to 30 with its centre at (24, 24). That keeps
    // them clear of the pointer, which reaches x = 10, and of the cross, whose arms lie on row and
    // column 15.
    constexpr int l = 18;
    constexpr int t = 18;
    constexpr int r = 30;
    constexpr int b = 30;
    constexpr int cx = (l + r) / 2;
    constexpr int cy = (t + b) / 2;
    switch (mark) {
    case Mark::None: break;
    case Mark::Segment: c.Line(l, b, r, t); c.Fill(l - 1, b - 1, l + 1, b + 1); c.Fill(r - 1, t - 1, r + 1, t + 1); break;
    case Mark::Dot: c.Fill(cx - 2, cy - 2, cx + 2, cy + 2); break;
    case Mark::Circle: c.Arc(cx, cy, 5, 0, 360); break;
    case Mark::Square: c.Frame(l + 1, t + 1, r - 1, b - 1); break;
    // The arc runs from the bottom through east and top to the west side, (21, 22). The stem
    // continues at (24, 25), and the single dot sits at row 30.
    case Mark::Question: c.Arc(cx, t + 4, 3, -90, 180); c.Line(cx, t + 7, cx, t + 9); c.Plot(cx, b); break;
    case Mark::Line: c.Line(l, cy, r, cy); c.Line(l, cy + 1, r, cy + 1); break;
    case Mark::Triangle: c.Line(l, b, cx, t); c.Line(cx, t, r, b); c.Line(l, b, r, b); break;
    case Mark::Star: c.Line(cx, t, cx, b); c.Line(l, cy, r, cy); c.Line(l + 2, t + 2, r - 2, b - 2); c.Line(l + 2, b - 2, r - 2, t + 2); break;
    case Mark::Letter: c.Line(l + 1, t, r - 1, t); c.Line(cx, t, cx, b); break;
    case Mark::Plus: c.Fill(cx - 1, t + 1, cx, b - 1); c.Fill(l + 1, cy - 1, r - 1, cy); break;
    case Mark::Box: c.Frame(l, t, r, b); c.Frame(l + 3, t + 3, r - 3, b - 3); break;
    case Mark::DashedBox: c.Frame(l, t, r, b, true); break;
    case Mark::DashedBoxPlus: c.Frame(l, t, r, b, true); c.Line(cx, t + 3, cx, b - 3); c.Line(l + 3, cy, r - 3, cy); break;
    case Mark::VerticalBar: c.Fill(cx - 1, t - 2, cx, b); break;
    case Mark::Arc: c.Arc(l, b, 11, 0, 90); break;
    case Mark::HorizontalBar: c.Fill(l, cy - 1, r, cy); break;
    case Mark::Diamond: c.Line(cx, t, r, cy); c.Line(r, cy, cx, b); c.Line(cx, b, l, cy); c.Line(l, cy, cx, t); break;
    // Three strokes of equal width, with corners at x = 18, 22, 26 and 30.
    case Mark::Zigzag: c.Line(l, b, l + 4, t); c.Line(l + 4, t, l + 8, b); c.Line(l + 8, b, r, t); break;
    case Mark::ArrowHead: c.Line(l, b, r, t); c.Line(r, t, r - 5, t); c.Line(r, t, r, t + 5); break;
    // Vertical strokes that shrink by one pixel at both ends form a solid triangle: x = 20 spans
    // 18 to 30, and x = 26 is the single pixel at 24.
    case Mark::Play: for (int i = 0; i <= 6; ++i) c.Line(l + 2 + i, t + i, l + 2 + i, b - i); break;
    case Mark::SmallSquare: c.Frame(cx - 3, cy - 3, cx + 3, cy + 3); break;
    case Mark::FilledSquare: c.Fill(cx - 3, cy - 3, cx + 3, cy + 3); break;
    // Two arcs whose centres lie below and above the box, so their bulges face each other across
    // its middle.
    case Mark::Curve: c.Arc(cx, b + 2, 7, 20, 160); c.Arc(cx, t - 4, 7, 200, 340); break;
    // The ring stays open for 60 degrees around east, and the arrow head sits at the end of that
    // gap.
    case Mark::Rotate: c.Arc(cx, cy, 5, 30, 330); c.Line(cx + 5, cy - 3, cx + 5, cy - 7); c.Line(cx + 5, cy - 3, cx + 9, cy - 3); break;
    case Mark::Minus: c.Fill(l + 1, cy - 1, r - 1, cy); break;
    case Mark::Times: c.Line(l + 1, t + 1, r - 1, b - 1); c.Line(l + 1, b - 1, r - 1, t + 1); break;
    }
}

// Shapes that are the whole cursor.
enum class Body { Pointer, Cross, Pencil, RotateArrows, ShearHorizontal, ShearVertical, Target, Nib, Magnifier };

// Each body is tied to the hot spot that HotSpotOf gives it, so moving a shape here means changing
// the point there.
void DrawBody(CCursorCanvas& c, Body body)
{
    switch (body) {
    case Body::Pointer: c.Pointer(); break;
    case Body::Cross: c.Cross(); break;
    case Body::Pencil:
        // Three neighbouring diagonals make the shaft; the short line after them joins it to the
        // tip at (0, 0).
        for (int i = 0; i < 3; ++i)
            c.Line(2 + i, 0, 22 + i, 20 - i + 1);
        c.Line(0, 0, 4, 1);
        break;
    case Body::RotateArrows:
        // Two arcs of 140 degrees leave gaps at east and west, where the arrow heads are drawn.
        c.Arc(15, 15, 10, 20, 160);
        c.Arc(15, 15, 10, 200, 340);
        c.Line(24, 11, 24, 5);
        c.Line(24, 11, 18, 11);
        c.Line(6, 19, 6, 25);
        c.Line(6, 19, 12, 19);
        break;
    case Body::ShearHorizontal:
        c.Line(4, 15, 26, 15);
        c.Line(4, 15, 8, 11);
        c.Line(4, 15, 8, 19);
        c.Line(26, 15, 22, 11);
        c.Line(26, 15, 22, 19);
        c.Line(8, 22, 24, 22);
        c.Line(6, 26, 22, 26);
        break;
    case Body::ShearVertical:
        c.Line(15, 4, 15, 26);
        c.Line(15, 4, 11, 8);
        c.Line(15, 4, 19, 8);
        c.Line(15, 26, 11, 22);
        c.Line(15, 26, 19, 22);
        c.Line(22, 8, 22, 24);
        c.Line(26, 6, 26, 22);
        break;
    case Body::Target:
        c.Arc(15, 15, 7, 0, 360);
        c.Line(15, 3, 15, 27);
        c.Line(3, 15, 27, 15);
        break;
    case Body::Nib:
        c.Line(0, 0, 10, 4);
        c.Line(0, 0, 4, 10);
        c.Line(10, 4, 20, 20);
        c.Line(4, 10, 20, 20);
        c.Line(2, 2, 9, 9);
        break;
    case Body::Magnifier:
        // The ring is centred on (11, 11), which is also the hot spot, so the cursor acts at the
        // middle of the ring and not at the handle.
        c.Arc(11, 11, 8, 0, 360);
        c.Line(17, 17, 27, 27);
        c.Line(18, 17, 28, 27);
        break;
    }
}

// When nSystem is set, body and mark are not drawn, though the table still fills them in.
struct CursorPicture {
    UINT nID;
    UINT nSystem;  // the system cursor it stands for, or 0 when drawn
    Body body;
    Mark mark;
};

// Ids must stay unique: SystemShapeOfCursor stops at the first match, while registration would
// pass on every drawn entry.
constexpr CursorPicture kCursorPictures[] = {
    {1321, kSystemSizeAll, Body::Pointer, Mark::None},
    {1430, kSystemSizeWE, Body::Pointer, Mark::None},
    {1431, kSystemSizeNS, Body::Pointer, Mark::None},
    {1428, kSystemSizeNWSE, Body::Pointer, Mark::None},
    {1429, kSystemSizeNESW, Body::Pointer, Mark::None},
    {1141, kSystemCross, Body::Cross, Mark::None},
    {1140, 0, Body::Pointer, Mark::Segment},
    {1139, 0, Body::Pointer, Mark::Dot},
    {1152, 0, Body::Cross, Mark::Circle},
    {1153, 0, Body::Cross, Mark::Square},
    {1306, 0, Body::Pointer, Mark::Question},
    {1393, 0, Body::Pencil, Mark::None},
    {1427, 0, Body::Cross, Mark::Line},
    {1435, 0, Body::Cross, Mark::Triangle},
    {1154, 0, Body::Pointer, Mark::Star},
    {1413, 0, Body::RotateArrows, Mark::None},
    {1425, 0, Body::ShearHorizontal, Mark::None},
    {1426, 0, Body::ShearVertical, Mark::None},
    {1144, 0, Body::Pointer, Mark::Letter},
    {1325, 0, Body::Cross, Mark::Plus},
    {1322, 0, Body::Pointer, Mark::Box},
    {1323, 0, Body::Target, Mark::None},
    {1324, 0, Body::Pointer, Mark::DashedBox},
    {1133, 0, Body::Pointer, Mark::DashedBoxPlus},
    {1268, 0, Body::Pointer, Mark::VerticalBar},
    {1454, 0, Body::Pointer, Mark::Arc},
    {1397, 0, Body::Nib, Mark::None},
    {1267, 0, Body::Pointer, Mark::HorizontalBar},
    {1453, 0, Body::Pointer, Mark::Diamond},
    {1424, 0, Body::Cross, Mark::Diamond},
    {1095, 0, Body::Magnifier, Mark::None},
    {418, 0, Body::Cross, Mark::Box},
    {413, 0, Body::Cross, Mark::Arc},
    {415, 0, Body::Cross, Mark::Zigzag},
    {417, 0, Body::Cross, Mark::ArrowHead},
    {416, 0, Body::Cross, Mark::Dot},
    {435, kSystemHand, Body::Pointer, Mark::None},
    {436, 0, Body::Pointer, Mark::Play},
    {483, 0, Body::Pointer, Mark::None},
    {1455, 0, Body::Pointer, Mark::SmallSquare},
    {514, 0, Body::Pointer, Mark::FilledSquare},
    {1456, 0, Body::Pointer, Mark::Curve},
    {515, kSystemSizeAll, Body::Pointer, Mark::None},
    {516, 0, Body::Pointer, Mark::Rotate},
    {1457, 0, Body::RotateArrows, Mark::Dot},
    {518, 0, Body::Pointer, Mark::Minus},
    {534, 0, Body::Pointer, Mark::Plus},
    {535, 0, Body::Pointer, Mark::Times},
};

// Shapes laid out around (15, 15) act at that point. Pointer, Pencil and Nib fall to the default,
// as their tips are drawn at (0, 0).
POINT HotSpotOf(Body body)
{
    switch (body) {
    case Body::Cross:
    case Body::RotateArrows:
    case Body::ShearHorizontal:
    case Body::ShearVertical:
    case Body::Target: return POINT{15, 15};
    case Body::Magnifier: return POINT{11, 11};
    default: return POINT{0, 0};
    }
}

// Body and mark add to the same ink, so the rim is worked out over both together and they may
// overlap. A failed image or encoding gives an empty vector.
std::vector<BYTE> EncodePicture(const CursorPicture& picture)
{
    CCursorCanvas canvas;
    DrawBody(canvas, picture.body);
    DrawMark(canvas, picture.mark);
    CImageData image;
    if (!image.Create(kCursorPictureSize, kCursorPictureSize))
        return {};
    // Marks the alpha bytes as meaningful, since the untouched pixels rely on alpha 0 to be clear.
    image.m_bHasAlpha = true;
    image.m_arrFrames[0].m_arrPixels = canvas.Pixels();
    std::vector<BYTE> bytes;
    return WritePng(image, bytes) == ImageError::None ? bytes : std::vector<BYTE>();
}

} // namespace

// Gives 0 both for a drawn cursor and for an id not in the table: 1321 gives 32646, while 1140
// gives 0.
UINT SystemShapeOfCursor(UINT nID)
{
    for (const CursorPicture& picture : kCursorPictures)
        if (picture.nID == nID)
            return picture.nSystem;
    return 0;
}

void RegisterProgramCursors()
{
    // The initialiser of a local static runs once, so further calls register nothing again.
    static const bool s_bDone = [] {
        // The bytes must outlive the registration: they are kept for the run.
        static std::vector<std::vector<BYTE>> s_arrBytes;
        static std::vector<CursorResourceEntry> s_arrEntries;
        // Room for the whole table, more than the drawn entries need, keeps the vectors from being
        // moved while the entries hold pointers to their bytes.
        s_arrBytes.reserve(std::size(kCursorPictures));
        for (const CursorPicture& picture : kCursorPictures) {
            if (picture.nSystem != 0)
                continue;
            s_arrBytes.push_back(EncodePicture(picture));
            // Derived from the body alone; a mark does not shift the point the cursor acts on.
            const POINT ptHot = HotSpotOf(picture.body);
            s_arrEntries.push_back({picture.nID, s_arrBytes.back().data(), s_arrBytes.back().size(),
                                    static_cast<int>(ptHot.x), static_cast<int>(ptHot.y)});
        }
        // Called after the loop, because s_arrEntries may move its storage while it grows and its
        // data pointer is final only now.
        LumoraRegisterCursors(s_arrEntries.data(), s_arrEntries.size());
        return true;
    }();
    (void)s_bDone;
}
