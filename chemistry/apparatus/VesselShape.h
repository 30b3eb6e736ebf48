#pragma once
// The outline, decorations, region and stopper of one glass vessel on a frame, in the frame's
// units, before the vessel's rotation: what the vessel's drawing strokes and fills and what its
// outline hit test tests. Built by one routine per kind.

#include <vector>

#include "platform/base/Rect.h"

struct VesselStroke {
    enum class Kind { Beziers, Polyline, ClosedPolyline, FillPolygon };
    // Outline strokes draw always; polish strokes only with the 3-D lines switch; scale marks
    // always, with the polish line style.
    enum class Group { Outline, Polish, Scale };
    enum class Style { Outline, Polish, BackgroundFill, PlugFill };
    Kind kind = Kind::Polyline;
    Group group = Group::Outline;
    Style style = Style::Outline;
    // Whether the outline hit test tests this stroke.
    bool bHit = false;
    std::vector<POINT> points;
};

// One closed figure of the vessel region, as PolyDraw points (a move, then lines or Bezier
// points).
struct VesselFigure {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

struct VesselShape {
    std::vector<VesselStroke> strokes;
    std::vector<VesselFigure> region;
    // The outline strokes come before the 3-D lines (and the stopper) rather than after them.
    bool bOutlineFirst = false;
    bool bHasStopper = false;
    POINT ptStopperFrom = {0, 0};
    POINT ptStopperTo = {0, 0};
    int nStopperThickness = 0;

    // Every point of the shape, for the transforms.
    template <class Fn>
    void ForEachPoint(Fn fn)
    {
        for (VesselStroke& stroke : strokes)
            for (POINT& pt : stroke.points)
                fn(pt);
        for (VesselFigure& figure : region)
            for (POINT& pt : figure.points)
                fn(pt);
        fn(ptStopperFrom);
        fn(ptStopperTo);
    }
};

// The frame's size in the shape's units; the builders work on the upright, unmirrored frame
// with its top-left corner at (0, 0), and the caller mirrors, offsets and turns the result.
struct VesselFrameSize {
    long long W = 0;
    long long H = 0;
    int nNeckPercent = 0;
    // The measuring cylinder draws its scale from the other side in a mirrored frame.
    bool bMirrored = false;
};

// The straight-walled kinds.
void BuildTestTube(const VesselFrameSize& size, VesselShape* pShape);
void BuildBeaker(const VesselFrameSize& size, VesselShape* pShape);
void BuildWaterTrough(const VesselFrameSize& size, VesselShape* pShape);
void BuildConicalFlask(const VesselFrameSize& size, VesselShape* pShape);
void BuildGasJar(const VesselFrameSize& size, VesselShape* pShape);
void BuildMeasuringCylinder(const VesselFrameSize& size, VesselShape* pShape);
void BuildConnectingTube(const VesselFrameSize& size, VesselShape* pShape);
// The round-bodied kinds and the funnels.
void BuildRoundFlask(const VesselFrameSize& size, VesselShape* pShape);
void BuildFlatFlask(const VesselFrameSize& size, VesselShape* pShape);
void BuildDistillingFlask(const VesselFrameSize& size, VesselShape* pShape);
void BuildFunnel(const VesselFrameSize& size, VesselShape* pShape);
void BuildLongNeckFunnel(const VesselFrameSize& size, VesselShape* pShape);
void BuildBulbFunnel(const VesselFrameSize& size, VesselShape* pShape);

// ---- Pieces the builders share.
// A point of the shape, its coordinates held within the 32-bit range.
POINT VesselPoint(long long x, long long y);

// A chain of cubic pieces from a start point; straight pieces are cubic pieces whose control
// points are their ends.
class CVesselChain {
public:
    explicit CVesselChain(POINT ptStart) { m_points.push_back(ptStart); }
    CVesselChain& Line(POINT pt);
    CVesselChain& Curve(POINT c1, POINT c2, POINT pt);
    // The Bezier points of a circular arc about the centre from the current end to the point,
    // turning clockwise or counterclockwise on the screen.
    CVesselChain& Arc(double cx, double cy, double r, POINT pt, bool bClockwise);
    const std::vector<POINT>& Points() const { return m_points; }
    POINT Last() const { return m_points.back(); }

private:
    std::vector<POINT> m_points;
};

void AddChainStroke(VesselShape* pShape, const CVesselChain& chain, VesselStroke::Group group,
                    VesselStroke::Style style, bool bHit);
void AddLineStroke(VesselShape* pShape, POINT a, POINT b, VesselStroke::Group group, VesselStroke::Style style,
                   bool bHit);
void AddPolylineStroke(VesselShape* pShape, std::vector<POINT> points, bool bClosed, VesselStroke::Group group,
                       VesselStroke::Style style, bool bHit);
// A closed figure of the region from a chain, or from a polygon.
void AddChainFigure(VesselShape* pShape, const CVesselChain& chain);
void AddPolygonFigure(VesselShape* pShape, const std::vector<POINT>& points);
void SetStopper(VesselShape* pShape, POINT from, POINT to, int nThickness);
// The length of a segment, truncated.
int TruncatedLength(POINT a, POINT b);

// The builders' shorthand.
namespace vessel_units {
using ll = long long;
using G = VesselStroke::Group;
using S = VesselStroke::Style;
inline POINT P(ll x, ll y)
{
    return VesselPoint(x, y);
}
} // namespace vessel_units
