#pragma once
// An exact-area anti-aliased rasterizer for thin solid strokes. The stroke's outline (both sides
// of each figure, joined and capped as the pen says) is built as polygons that never overlap one
// another, so the area each pixel has inside them is the sum of the signed areas their edges
// sweep through it, computed exactly. It takes only the strokes whose outline it can build so:
// Build answers false where a figure turns back on itself within the pen's reach, where two
// pieces of the path come that close to one another, or where a figure is a single point, and
// the general stroker draws those. It knows nothing of DCs or colours: it hands out coverage.

#include <vector>

#include "platform/gdi/CellRows.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusGeometry.h"

namespace Gdiplus {

// Butt: two flat ends meeting without a join, where an open figure ends at its start.
enum class ThinJoin { Miter, Bevel, Round, Butt };
enum class ThinCap { Flat, Square, Round };

struct ThinStrokeStyle {
    double dHalfWidth = 0.5;  // device pixels
    ThinJoin join = ThinJoin::Miter;
    double dMiterLimit = 10;  // as the pen has it, at least 1
    ThinCap cap = ThinCap::Flat;
};

class CThinStrokeRaster {
public:
    // Builds the outline of figures given in device pixels; false (nothing built) where the
    // stroke is not one this rasterizer draws exactly.
    [[nodiscard]] bool Build(const std::vector<GpFigure>& figures, const ThinStrokeStyle& style)
    {
        return Build(figures.data(), figures.size(), style);
    }
    [[nodiscard]] bool Build(const GpFigure* pFigures, std::size_t nFigures, const ThinStrokeStyle& style);
    // Computes the coverage of the pixels within rcClip and hands it out row by row, as
    // fn(y, x0, nCount, pCoverage): the coverage (0..255) of pixels x0..x0+nCount-1 of row y.
    template <typename Fn>
    void Rasterize(const RECT& rcClip, const Fn& fn) const
    {
        if (AccumulateCells(rcClip))
            m_cells.EmitRows(fn);
    }

private:
    struct Edge {
        double xTop, yTop, xBottom, yBottom;
        float fDir;  // +1 or -1: the winding the edge adds to its right
    };
    struct Segment {
        GpPoint a, b;
        double dReach;  // how far from the segment its piece of outline reaches
        double dTurned;  // how far the figure has turned before it, at least (radians, every turn counted)
        int nFigure;
        int nIndex;
    };
    struct Figure {
        std::vector<GpPoint> pts;
        bool bClosed;
        ThinJoin startJoin;  // at the first point of a closed figure
    };

    bool AddSegments(const Figure& fig, int nFigure);
    bool AddOutline(const Figure& fig);
    void JoinPoints(GpPoint v, GpPoint u1, GpPoint u2, ThinJoin join, std::vector<GpPoint>& left,
                    std::vector<GpPoint>& right) const;
    void OuterCorner(GpPoint v, GpPoint n1, GpPoint n2, double side, double cross, double dot, ThinJoin join,
                     GpPoint miter, std::vector<GpPoint>& out) const;
    void CapPoints(GpPoint end, GpPoint u, std::vector<GpPoint>& out) const;
    void AddArc(GpPoint centre, double a0, double a1, std::vector<GpPoint>& out) const;
    void AddContour(const std::vector<GpPoint>& contour, float fDir);
    bool PiecesOverlap(int nFigures);
    // Leaves the edges' areas in the cells of the pixels within rcClip; false when none lie there.
    bool AccumulateCells(const RECT& rcClip) const;
    bool IsJoinedByTheOutline(const Segment& s, const Segment& t) const;

    struct SegmentBox {
        double x0, x1, y0, y1;  // the segment's box grown by its reach
        std::size_t nSegment;
    };
    // Working space kept from one stroke to the next.
    struct Work {
        std::vector<SegmentBox> arrBoxes;
        std::vector<Figure> arrFigures;
        std::vector<GpPoint> arrDirections, arrForward, arrBackward;
        std::vector<double> arrLengths, arrSetbacks, arrReaches, arrTurns;
    };

    ThinStrokeStyle m_style;
    Work m_work;
    mutable CCellRows m_cells;  // working space of Rasterize, zero between calls
    std::vector<Edge> m_arrEdges;
    std::vector<Segment> m_arrSegments;
    std::vector<int> m_arrFigureSegments;  // segments of each figure; closed figures wrap round
    std::vector<bool> m_arrFigureClosed;
    std::vector<double> m_arrFigureTurning;  // the whole turn of each figure
    double m_dLeft = 0, m_dTop = 0, m_dRight = 0, m_dBottom = 0;
};

}  // namespace Gdiplus
