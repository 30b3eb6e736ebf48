#pragma once
// Flattening a cubic Bezier by halving it until each piece is flat enough, for any point type
// with x and y: the pieces' ends are appended depth first, the first half before the second, as
// halving it recursively would, with the second halves waiting on a stack as deep as the halving
// may go.

#include <vector>

namespace cubichalving {

// isFlat(p0, p1, p2, p3) says whether a piece may stand as its chord; no piece is halved more
// than nDeepest times.
template <typename Point, int nDeepest, typename IsFlat>
void FlattenByHalving(Point p0, Point p1, Point p2, Point p3, int nDepth, const IsFlat& isFlat, std::vector<Point>& out)
{
    struct Piece {
        Point p0, p1, p2, p3;
        int nDepth;
    };
    Piece waiting[nDeepest + 1];
    int nWaiting = 0;
    Piece c{p0, p1, p2, p3, nDepth};
    for (;;) {
        if (c.nDepth >= nDeepest || nWaiting == nDeepest + 1 || isFlat(c.p0, c.p1, c.p2, c.p3)) {
            out.push_back(c.p3);
            if (nWaiting == 0)
                return;
            c = waiting[--nWaiting];
            continue;
        }
        const Point p01{(c.p0.x + c.p1.x) / 2, (c.p0.y + c.p1.y) / 2};
        const Point p12{(c.p1.x + c.p2.x) / 2, (c.p1.y + c.p2.y) / 2};
        const Point p23{(c.p2.x + c.p3.x) / 2, (c.p2.y + c.p3.y) / 2};
        const Point p012{(p01.x + p12.x) / 2, (p01.y + p12.y) / 2};
        const Point p123{(p12.x + p23.x) / 2, (p12.y + p23.y) / 2};
        const Point mid{(p012.x + p123.x) / 2, (p012.y + p123.y) / 2};
        waiting[nWaiting++] = Piece{mid, p123, p23, c.p3, c.nDepth + 1};
        c = Piece{c.p0, p01, p012, mid, c.nDepth + 1};
    }
}

}  // namespace cubichalving
