// The system's cursor and icon pictures, 32 by 32, drawn from a few shapes: a body in one
// colour and a one-pixel outline in the other, so that each shows on light and dark alike.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/ui/IconData.h"
#include "platform/ui/WinMessages.h"

namespace lumora::icon {
namespace {

constexpr int kPictureSize = 32;
constexpr DWORD kWhite = 0xFFFFFFFFu;
constexpr DWORD kBlack = 0xFF000000u;
// Fully transparent, and also the mark of an unpainted pixel: Outline looks for this value, and
// painting with it erases.
constexpr DWORD kClear = 0;

// Pixel n covers n to n + 1, so its centre lies at n + 0.5.
struct FPoint {
    double x;
    double y;
};

// The right and bottom edges are not part of the rectangle, as in a RECT.
struct IRect {
    int left;
    int top;
    int right;
    int bottom;
};

// A square of straight-alpha pixels that shapes are painted into, tested at pixel centres.
class CShapeCanvas {
public:
    CShapeCanvas() : m_arrPixels(size_t(kPictureSize) * kPictureSize, kClear) {}

    void FillRect(int left, int top, int right, int bottom, DWORD dwColor)
    {
        // Clipped to the canvas, so shapes may reach over its edge. FillRect(16, 4, 17, 29) paints
        // one column, rows 4 to 28.
        for (int y = std::max(top, 0); y < std::min(bottom, kPictureSize); ++y)
            for (int x = std::max(left, 0); x < std::min(right, kPictureSize); ++x)
                m_arrPixels[size_t(y) * kPictureSize + x] = dwColor;
    }

    // The rectangles moved by (dx, dy).
    void FillRects(std::initializer_list<IRect> arrRects, DWORD dwColor, int dx = 0, int dy = 0)
    {
        for (const IRect& rc : arrRects)
            FillRect(rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy, dwColor);
    }

    // Even-odd rule over the polygon's edges.
    void FillPolygon(const std::vector<FPoint>& arrPoints, DWORD dwColor)
    {
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x)
                if (Inside(arrPoints, x + 0.5, y + 0.5))
                    m_arrPixels[size_t(y) * kPictureSize + x] = dwColor;
    }

    void FillDisc(double xCentre, double yCentre, double dRadius, DWORD dwColor)
    {
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x) {
                // Measured from the pixel centre. With centre 16 and radius 14.5, row 16 is
                // painted from x = 2 to 29: pixel 29 is 13.5 away across and 0.5 down, while pixel
                // 30 at 14.5 across falls just outside.
                const double dx = x + 0.5 - xCentre, dy = y + 0.5 - yCentre;
                if (dx * dx + dy * dy <= dRadius * dRadius)
                    m_arrPixels[size_t(y) * kPictureSize + x] = dwColor;
            }
    }

    // Every clear pixel next to a painted one (diagonals too) takes the colour.
    void Outline(DWORD dwColor)
    {
        // Results go into a copy while the tests read the original. Written in place, new outline
        // pixels would count as painted neighbours and the outline would spread across the canvas.
        std::vector<DWORD> arr = m_arrPixels;
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x)
                if (At(x, y) == kClear && HasPaintedNeighbour(x, y))
                    arr[size_t(y) * kPictureSize + x] = dwColor;
        m_arrPixels = std::move(arr);
    }

    // Moves the pixels out, so this has to be the last call on a canvas.
    CIconPicture Picture() { return PictureFromPixels(kPictureSize, kPictureSize, std::move(m_arrPixels)); }

private:
    DWORD At(int x, int y) const
    {
        // Everything beyond the border counts as clear, so Outline can ask for the neighbours of
        // edge pixels without checks of its own.
        if (x < 0 || y < 0 || x >= kPictureSize || y >= kPictureSize)
            return kClear;
        return m_arrPixels[size_t(y) * kPictureSize + x];
    }
    bool HasPaintedNeighbour(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && At(x + dx, y + dy) != kClear)
                    return true;
        return false;
    }
    static bool Inside(const std::vector<FPoint>& arrPoints, double x, double y)
    {
        bool bInside = false;
        // j trails i and starts at the last point, which closes the polygon without repeating its
        // first point.
        for (size_t i = 0, j = arrPoints.size() - 1; i < arrPoints.size(); j = i++) {
            const FPoint& a = arrPoints[i];
            const FPoint& b = arrPoints[j];
            // Counts the edges crossed to the right of the point. For a square from (0, 0) to (4,
            // 4) and the point (2.5, 2.5), only the edge at x = 4 counts, so the point is inside.
            // Comparing the two ends this way also skips horizontal edges, which keeps the
            // division from having a zero divisor.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                bInside = !bInside;
        }
        return bInside;
    }

    std::vector<DWORD> m_arrPixels;
};

const FPoint kCentre{16.5, 16.5};  // the centre of pixel (16, 16), the hot spot of centred cursors

// A polygon given in a frame along the unit direction (dx, dy), around the centre.
std::vector<FPoint> AlongDirection(std::initializer_list<FPoint> local, double dx, double dy)
{
    // The direction is scaled to length 1, so callers can pass (1, 1) for a diagonal; (0, 0) is
    // not allowed. A local point (12, 0) along (1, 1) lands near (24.99, 24.99), because each axis
    // gets 12 * 0.7071 = 8.49.
    const double dLength = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / dLength, uy = dy / dLength;
    std::vector<FPoint> arr;
    for (const FPoint& p : local)
        arr.push_back(FPoint{kCentre.x + p.x * ux - p.y * uy, kCentre.y + p.x * uy + p.y * ux});
    return arr;
}

// An arrow with a head at both ends, half-length dHalf.
std::vector<FPoint> DoubleArrow(double dx, double dy, double dHalf)
{
    // Where the heads meet the shaft. A half-length of 14 along (1, 0) puts the tips at x = 2.5
    // and 30.5 and the shaft between 7.5 and 25.5. Half-lengths need to exceed 5, or no shaft
    // remains.
    const double h = dHalf - 5;
    return AlongDirection({{dHalf, 0}, {h, 5}, {h, 1.5}, {-h, 1.5}, {-h, 5}, {-dHalf, 0}, {-h, -5}, {-h, -1.5}, {h, -1.5}, {h, -5}},
                          dx, dy);
}

void PaintArrow(CShapeCanvas& canvas)
{
    // The topmost painted pixel is (1, 1). The outline then adds (0, 0), which is the hot spot
    // SystemCursorHotSpot gives for the arrow.
    canvas.FillPolygon({{0.8, 0.2}, {0.8, 17.5}, {4.8, 13.8}, {7.6, 20}, {10, 19}, {7.3, 12.8}, {12.5, 12.8}}, kWhite);
}

// Drawn on a grid of 16 by 24 units, where nScale counts quarter pixels per unit: 4 gives 16 by 24
// pixels, 2 gives 8 by 12.
void PaintHourglass(CShapeCanvas& canvas, int x, int y, int nScale)
{
    auto px = [&](double v) { return x + v * nScale / 4.0; };
    auto py = [&](double v) { return y + v * nScale / 4.0; };
    canvas.FillRect(int(px(0)), int(py(0)), int(px(16)), int(py(2)), kBlack);
    canvas.FillRect(int(px(0)), int(py(22)), int(px(16)), int(py(24)), kBlack);
    canvas.FillPolygon({{px(2), py(2)}, {px(14), py(2)}, {px(14), py(5)}, {px(9), py(12)}, {px(14), py(19)}, {px(14), py(22)},
                        {px(2), py(22)}, {px(2), py(19)}, {px(7), py(12)}, {px(2), py(5)}},
                       kWhite);
    // The sand in the lower half, painted after the white glass because later shapes cover earlier
    // ones.
    canvas.FillPolygon({{px(4), py(21)}, {px(12), py(21)}, {px(8), py(16)}}, kBlack);
}

void PaintQuestionMark(CShapeCanvas& canvas, int x, int y, DWORD dwColor)
{
    // The last rectangle starts one pixel left of x, so the sign spans x - 1 to x + 7 and is 15
    // rows high.
    canvas.FillRects({{0, 0, 7, 2}, {6, 1, 8, 6}, {3, 6, 7, 8}, {3, 8, 5, 11}, {3, 13, 5, 15}, {-1, 1, 1, 3}}, dwColor, x, y);
}

CIconPicture CursorPictureOf(UINT_PTR nID)
{
    CShapeCanvas canvas;
    // Suits the white bodies; the cases that paint in black switch it to white, since an outline
    // in the body's colour would not stand out.
    DWORD dwOutline = kBlack;
    switch (nID) {
    case kIdcIbeam:
        canvas.FillRects({{12, 7, 15, 9}, {18, 7, 21, 9}, {15, 9, 18, 24}, {12, 24, 15, 26}, {18, 24, 21, 26}}, kBlack);
        dwOutline = kWhite;
        break;
    case kIdcWait:
        PaintHourglass(canvas, 8, 4, 4);
        break;
    case kIdcCross:
        // Both bars are one pixel wide and meet at pixel (16, 16), the hot spot.
        canvas.FillRect(16, 4, 17, 29, kBlack);
        canvas.FillRect(4, 16, 29, 17, kBlack);
        dwOutline = kWhite;
        break;
    case kIdcUpArrow:
        // The tip paints pixel (16, 1) and the outline adds (16, 0), where the hot spot lies.
        canvas.FillPolygon({{16.5, 1}, {23.5, 8}, {19, 8}, {19, 26}, {14, 26}, {14, 8}, {9.5, 8}}, kWhite);
        break;
    case kIdcSizeNwse: canvas.FillPolygon(DoubleArrow(1, 1, 12), kWhite); break;
    case kIdcSizeNesw: canvas.FillPolygon(DoubleArrow(1, -1, 12), kWhite); break;
    case kIdcSizeWe: canvas.FillPolygon(DoubleArrow(1, 0, 14), kWhite); break;
    case kIdcSizeNs: canvas.FillPolygon(DoubleArrow(0, 1, 14), kWhite); break;
    case kIdcSizeAll:
        canvas.FillPolygon(DoubleArrow(1, 0, 14), kWhite);
        canvas.FillPolygon(DoubleArrow(0, 1, 14), kWhite);
        break;
    case kIdcNo:
        canvas.FillDisc(kCentre.x, kCentre.y, 11, kBlack);
        // Clearing the inner disc leaves a ring three pixels wide, which Outline also edges on the
        // inside. The bar has to come afterwards, or this step would erase most of it.
        canvas.FillDisc(kCentre.x, kCentre.y, 8, kClear);
        canvas.FillPolygon(AlongDirection({{-9, -1.8}, {9, -1.8}, {9, 1.8}, {-9, 1.8}}, 1, 1), kBlack);
        dwOutline = kWhite;
        break;
    case kIdcHand:
        // The first rectangle is the raised finger. It starts in row 1, so the hot spot (5, 0)
        // falls on the outline just above it.
        canvas.FillRects({{4, 1, 8, 17}, {8, 8, 11, 17}, {11, 9, 14, 17}, {14, 10, 18, 17}, {4, 16, 18, 25}, {6, 25, 16, 28}},
                         kWhite);
        canvas.FillPolygon({{4.2, 15}, {1.5, 12.5}, {0.8, 14.5}, {4.2, 21}}, kWhite);
        break;
    case kIdcAppStarting:
        PaintArrow(canvas);
        PaintHourglass(canvas, 16, 14, 2);
        break;
    case kIdcHelp:
        PaintArrow(canvas);
        PaintQuestionMark(canvas, 17, 3, kWhite);
        break;
    default:
        PaintArrow(canvas);
        break;
    }
    canvas.Outline(dwOutline);
    return canvas.Picture();
}

// IDI_APPLICATION .. IDI_SHIELD.
CIconPicture IconPictureOf(UINT_PTR nID)
{
    constexpr DWORD kRed = 0xFFD82020u, kBlue = 0xFF2060D0u, kYellow = 0xFFFFD000u, kNavy = 0xFF000080u;
    CShapeCanvas canvas;
    switch (nID) {
    case 32513:  // error
        canvas.FillDisc(16, 16, 14.5, kRed);
        canvas.Outline(0xFF800000u);
        canvas.FillPolygon(AlongDirection({{-8, -2}, {8, -2}, {8, 2}, {-8, 2}}, 1, 1), kWhite);
        canvas.FillPolygon(AlongDirection({{-8, -2}, {8, -2}, {8, 2}, {-8, 2}}, 1, -1), kWhite);
        break;
    case 32514:  // question
        canvas.FillDisc(16, 16, 14.5, kBlue);
        canvas.Outline(kNavy);
        PaintQuestionMark(canvas, 12, 8, kWhite);
        break;
    case 32515:  // warning
        canvas.FillPolygon({{16, 1.5}, {30.5, 28.5}, {1.5, 28.5}}, kYellow);
        canvas.Outline(kBlack);
        canvas.FillRects({{15, 10, 18, 21}, {15, 23, 18, 26}}, kBlack);
        break;
    case 32516:  // information
        canvas.FillDisc(16, 16, 14.5, kBlue);
        canvas.Outline(kNavy);
        canvas.FillRects({{14, 7, 18, 11}, {14, 13, 18, 25}}, kWhite);
        break;
    case 32518:  // shield
        canvas.FillPolygon({{16, 2}, {28, 6}, {27, 17}, {16, 30}, {5, 17}, {4, 6}}, kBlue);
        canvas.Outline(kNavy);
        // Covers the right half only, from x = 16, which leaves the left half blue.
        canvas.FillPolygon({{16, 5}, {25, 8}, {24.5, 16}, {16, 26.5}}, kYellow);
        break;
    // Also serves 32517, an id that LoadIconW accepts but that has no case of its own.
    default:  // application
        canvas.FillRect(2, 4, 30, 28, kWhite);
        canvas.FillRect(2, 4, 30, 9, kNavy);
        canvas.Outline(kBlack);
        break;
    }
    return canvas.Picture();
}

} // namespace

// An id without a case of its own gets the arrow.
CIconPicture SystemCursorPicture(UINT_PTR nID) { return CursorPictureOf(nID); }
CIconPicture SystemIconPicture(UINT_PTR nID) { return IconPictureOf(nID); }

// These positions must follow the shapes in CursorPictureOf: moving a tip there without changing
// its entry here makes clicks land beside it.
POINT SystemCursorHotSpot(UINT_PTR nID)
{
    switch (nID) {
    case kIdcArrow: case kIdcAppStarting: case kIdcHelp: return POINT{0, 0};
    case kIdcHand: return POINT{5, 0};
    case kIdcUpArrow: return POINT{16, 0};
    default: return POINT{16, 16};
    }
}

} // namespace lumora::icon
