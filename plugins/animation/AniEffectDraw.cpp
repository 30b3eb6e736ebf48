/*
 * Draws one frame of an animation effect onto a destination image. DrawEffectFrame is the way in:
 * it settles the empty and waiting cases, then passes the progress to the drawer for the effect's
 * kind. Entrances run from 0, away, to 1, at rest, and the drawers that support exits get the
 * progress reversed, so an exit is its entrance played backward. No state is kept between frames;
 * each is worked out from the memo and the scene alone. EndSizeOf and PathDisplacement tell
 * callers what size and offset an effect ends with.
 */
#include "plugins/animation/AniEffectDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "animation/AnimationPath.h"
#include "plugins/animation/AniEffectTable.h"

namespace animationlib {

namespace {

// There is no constant for side 1: SideVector and SideWipe treat it, like any value not listed, as
// the bottom.
constexpr int kSideLeft = 2;
constexpr int kSideRight = 3;
constexpr int kSideTop = 4;
constexpr int kSideBottomLeft = 5;
constexpr int kSideTopLeft = 6;
constexpr int kSideTopRight = 7;
constexpr int kSideBottomRight = 8;
// How far a pulse takes the look: half the level, a quarter more size.
constexpr double kPulseDim = 0.5;
constexpr double kPulseGrow = 0.25;
// nAmount counts in ten-thousandths, so 15000 means a ratio of 1.5 and 2500 a share of 0.25.
constexpr double kAmountOne = 10000.0;
// The two defaults apply when nAmount is zero or negative.
constexpr double kDefaultSizeRatio = 1.5;
constexpr double kDefaultTransparency = 0.5;
constexpr int kMaxEndSide = 16384;
// Scales and centres closer than this count as equal, so rounding noise does not send a resting
// image through the scaler.
constexpr double kScaleEpsilon = 1e-9;
constexpr long kMaxOffset = 1L << 29;
// Two coordinates within this limit add up to at most 2^30, which still fits a 32-bit LONG.
constexpr std::int64_t kFarLimit = std::int64_t(1) << 29;

// A rectangle in shares of the image's size, 0 to 1, so that one shape serves images of any size;
// PixelRect turns it into pixels.
struct CFraction {
    double l, t, r, b;
};

// A wipe: the rectangle lerps from a to b; the part that shows is the rectangle, or all but it.
struct CWipeShape {
    CFraction a;
    CFraction b;
    bool bInverted;
};

constexpr CFraction kWhole{0, 0, 1, 1};

// The clamp comes before the scaling, so a share outside 0 to 1 gives no level or the full one,
// never a value beyond the range.
int LevelOf(double dShare) { return int(std::lround(std::clamp(dShare, 0.0, 1.0) * kFullLevel)); }

// Entrances run their geometry forward, exits backward.
double GeometryProgress(const CAniFrameMemo& memo, double t) { return memo.bExit ? 1 - t : t; }

SIZE SizeOf(const CAniImage& image) { return SIZE{image.W, image.H}; }

void DrawStill(const CAniFrameScene& scene, int nLevel = kFullLevel)
{
    BlendImage(scene.dest, scene.start, scene.ptStart, nLevel);
}

// ---- Fly -------------------------------------------------------------------------------------
POINT SideVector(int nSide)
{
    switch (nSide) {
    case kSideLeft: return {-1, 0};
    case kSideRight: return {1, 0};
    case kSideTop: return {0, -1};
    case kSideBottomLeft: return {-1, 1};
    case kSideTopLeft: return {-1, -1};
    case kSideTopRight: return {1, -1};
    case kSideBottomRight: return {1, 1};
    default: return {0, 1};  // the bottom
    }
}

// Moves the image in a straight line from just outside the destination, at u = 0, to its resting
// place at u = 1. With a destination 800 wide, a resting x of 100 and the right side chosen, u =
// 0.25 gives 800 + (100 - 800) * 0.25 = 625.
void DrawFly(const CAniFrameMemo& memo, const CAniFrameScene& scene, double u)
{
    const POINT v = SideVector(memo.nSide);
    const SIZE size = SizeOf(scene.start.image);
    // Leaving to the left takes the image's own width, so that its right edge ends at 0; leaving
    // to the right takes the destination's width. Without a horizontal direction the start equals
    // the rest, and x never changes.
    const double xOff = v.x < 0 ? -size.cx : v.x > 0 ? scene.dest.W : scene.ptStart.x;
    const double yOff = v.y < 0 ? -size.cy : v.y > 0 ? scene.dest.H : scene.ptStart.y;
    const POINT pt{LONG(std::lround(xOff + (scene.ptStart.x - xOff) * u)),
                   LONG(std::lround(yOff + (scene.ptStart.y - yOff) * u))};
    BlendImage(scene.dest, scene.start, pt, kFullLevel);
}

// ---- Wipe ------------------------------------------------------------------------------------
CWipeShape SideWipe(int nSide)
{
    switch (nSide) {
    case kSideLeft: return {{0, 0, 0, 1}, kWhole, false};
    case kSideRight: return {{1, 0, 1, 1}, kWhole, false};
    case kSideTop: return {{0, 0, 1, 0}, kWhole, false};
    case kSideBottomLeft: return {{0, 1, 0, 1}, kWhole, false};
    case kSideTopLeft: return {{0, 0, 0, 0}, kWhole, false};
    case kSideTopRight: return {{1, 0, 1, 0}, kWhole, false};
    case kSideBottomRight: return {{1, 1, 1, 1}, kWhole, false};
    default: return {{0, 1, 1, 1}, kWhole, false};
    }
}

// Choices 1 and 3 open outward from the middle line, horizontal and vertical. Choice 2 and the
// default close in from the edges: there the rectangle is the hidden part and shrinks to the
// middle line, hence the inverted flag.
CWipeShape SplitWipe(int nChoice)
{
    switch (nChoice) {
    case 1: return {{0, 0.5, 1, 0.5}, kWhole, false};
    case 2: return {kWhole, {0.5, 0, 0.5, 1}, true};
    case 3: return {{0.5, 0, 0.5, 1}, kWhole, false};
    default: return {kWhole, {0, 0.5, 1, 0.5}, true};
    }
}

// The same pair of ideas in both directions: choice 1 grows from the centre point, anything else
// closes in on it from the four edges.
CWipeShape BoxWipe(int nChoice)
{
    if (nChoice == 1)
        return {{0.5, 0.5, 0.5, 0.5}, kWhole, false};
    return {kWhole, {0.5, 0.5, 0.5, 0.5}, true};
}

CWipeShape WipeShapeOf(const CAniFrameMemo& memo)
{
    // The mask below keeps the index within the four entries whatever the choice: 5, for example,
    // becomes 1, the top left.
    static constexpr int kCornerSides[] = {kSideTopRight, kSideTopLeft, kSideBottomRight, kSideBottomLeft};
    switch (AniOption(memo.nOption)) {
    // Bars and Across read the same choice the opposite way round: choice 1 wipes from the left
    // for Bars and from the top for Across.
    case AniOption::Bars: return SideWipe(memo.nChoice == 1 ? kSideLeft : kSideTop);
    case AniOption::Across: return SideWipe(memo.nChoice == 1 ? kSideTop : kSideLeft);
    case AniOption::Corner: return SideWipe(kCornerSides[memo.nChoice & 3]);
    case AniOption::Split: return SplitWipe(memo.nChoice);
    case AniOption::Box: return BoxWipe(memo.nChoice);
    // Choice 0 opens from the vertical middle line. Other choices are already side numbers and go
    // straight to SideWipe.
    case AniOption::Stretch: return memo.nChoice == 0 ? SplitWipe(3) : SideWipe(memo.nChoice);
    default: return SideWipe(memo.nSide);
    }
}

// Each edge is interpolated as a share and rounded on its own. For a wipe from the top of an image
// 200 high, u = 0.25 gives a bottom edge of 0.25 * 200 = 50 while the top stays at 0.
RECT PixelRect(const CFraction& a, const CFraction& b, double u, SIZE size)
{
    auto at = [u](double p, double q, LONG n) { return LONG(std::lround((p + (q - p) * u) * n)); };
    return RECT{at(a.l, b.l, size.cx), at(a.t, b.t, size.cy), at(a.r, b.r, size.cx), at(a.b, b.b, size.cy)};
}

void DrawWipe(const CAniFrameMemo& memo, const CAniFrameScene& scene, double u)
{
    const CWipeShape shape = WipeShapeOf(memo);
    const SIZE size = SizeOf(scene.start.image);
    const RECT r = PixelRect(shape.a, shape.b, u, size);
    if (!shape.bInverted) {
        BlendPart(scene.dest, scene.start, scene.ptStart, r, kFullLevel);
        return;
    }
    // All but the rectangle: the bands above and below it, and its two sides.
    const RECT arrParts[] = {{0, 0, size.cx, r.top},
                             {0, std::max(r.top, r.bottom), size.cx, size.cy},
                             {0, r.top, r.left, r.bottom},
                             {std::max(r.left, r.right), r.top, size.cx, r.bottom}};
    for (const RECT& rcPart : arrParts)
        BlendPart(scene.dest, scene.start, scene.ptStart, rcPart, kFullLevel);
}

// ---- Fade ------------------------------------------------------------------------------------
void DrawFade(const CAniFrameMemo& memo, const CAniFrameScene& scene, double t)
{
    switch (AniOption(memo.nOption)) {
    case AniOption::Pulse:
        // The sine is 0 at both ends and 1 in the middle, so the image starts and finishes at full
        // level and is at half level at t = 0.5.
        DrawStill(scene, LevelOf(1 - kPulseDim * std::sin(std::numbers::pi * t)));
        return;
    case AniOption::Hold: {
        // The amount is a transparency, so the level is what is left of it: 2500 gives 0.25 and a
        // level of 0.75.
        const double dAmount = memo.nAmount > 0 ? memo.nAmount / kAmountOne : kDefaultTransparency;
        // The dimmed level holds until the last frame, which returns to full. Of ten frames, 0 to
        // 8 are dimmed and 9 is not.
        DrawStill(scene, scene.nFrame >= scene.nFrameCount - 1 ? kFullLevel : LevelOf(1 - dAmount));
        return;
    }
    case AniOption::Cross:
        // With no second look to fade to, the first one stays at full level instead of fading out
        // to nothing.
        if (scene.end.image.IsEmpty()) {
            DrawStill(scene);
            return;
        }
        // The start look goes down first and the end look is blended over it, each at its own
        // position.
        DrawStill(scene, LevelOf(1 - t));
        BlendImage(scene.dest, scene.end, scene.ptEnd, LevelOf(t));
        return;
    default:
        DrawStill(scene, LevelOf(GeometryProgress(memo, t)));
        return;
    }
}

// ---- Zoom ------------------------------------------------------------------------------------
struct CZoomFrom {
    double dScale;
    double cx, cy;
};

// Where the entrance of a zoom starts; the image's own centre unless the choice says otherwise.
CZoomFrom ZoomStartOf(const CAniFrameMemo& memo, const CAniFrameScene& scene, double cx, double cy)
{
    if (AniOption(memo.nOption) != AniOption::Scale)
        return {0, cx, cy};
    switch (memo.nChoice) {
    case 1: return {0.5, cx, cy};
    case 2: return {2, cx, cy};
    case 3: return {1.5, cx, cy};
    case 4: return {0, scene.dest.W / 2.0, scene.dest.H / 2.0};
    // At scale 2 the image is twice its height, so with its centre one image height below the
    // destination its top edge lies exactly on the bottom edge: it starts just out of sight.
    case 5: return {2, scene.dest.W / 2.0, double(scene.dest.H + scene.start.image.H)};
    default: return {0, cx, cy};
    }
}

// Takes the centre the image is to have and turns it into the top left corner that the placement
// needs: a width of 50 at scale 2 about x = 100 starts at 100 - 50 = 50.
void DrawScaledAbout(const CAniFrameScene& scene, double cx, double cy, double sx, double sy)
{
    const CAniImage& image = scene.start.image;
    const bool bUnscaled = std::abs(sx - 1) < kScaleEpsilon && std::abs(sy - 1) < kScaleEpsilon;
    // At its own size and place the image goes through the plain blend, so a resting frame looks
    // just like a still one.
    if (bUnscaled && std::abs(cx - (scene.ptStart.x + image.W / 2.0)) < kScaleEpsilon &&
        std::abs(cy - (scene.ptStart.y + image.H / 2.0)) < kScaleEpsilon) {
        DrawStill(scene);
        return;
    }
    const CAniPlacement place{cx - image.W * sx / 2, cy - image.H * sy / 2, sx, sy};
    BlendScaled(scene.dest, scene.start, place, kFullLevel);
}

double SizeRatioOf(const CAniFrameMemo& memo)
{
    return memo.nAmount > 0 ? memo.nAmount / kAmountOne : kDefaultSizeRatio;
}

void DrawZoom(const CAniFrameMemo& memo, const CAniFrameScene& scene, double t)
{
    const CAniImage& image = scene.start.image;
    const double cx = scene.ptStart.x + image.W / 2.0, cy = scene.ptStart.y + image.H / 2.0;
    switch (AniOption(memo.nOption)) {
    case AniOption::Pulse: {
        // Grows to 1.25 at the halfway point and is back at 1 when t reaches 1.
        const double s = 1 + kPulseGrow * std::sin(std::numbers::pi * t);
        DrawScaledAbout(scene, cx, cy, s, s);
        return;
    }
    case AniOption::ToSize:
    case AniOption::Grow: {
        // The ratios come from the rounded pixel size, so the last frame has the size EndSizeOf
        // reports. A width of 100 going to 150 gives rx = 1.5 and a scale of 1.25 at t = 0.5.
        // DrawEffectFrame has already turned empty images away before this division.
        const SIZE end = EndSizeOf(memo, image.W, image.H);
        const double rx = double(end.cx) / image.W, ry = double(end.cy) / image.H;
        DrawScaledAbout(scene, cx, cy, 1 + (rx - 1) * t, 1 + (ry - 1) * t);
        return;
    }
    default: {
        const double u = GeometryProgress(memo, t);
        // Scale and centre move together along u, so a zoom that starts elsewhere travels to its
        // place while it changes size.
        const CZoomFrom from = ZoomStartOf(memo, scene, cx, cy);
        const double s = from.dScale + (1 - from.dScale) * u;
        DrawScaledAbout(scene, from.cx + (cx - from.cx) * u, from.cy + (cy - from.cy) * u, s, s);
        return;
    }
    }
}

// ---- Motion ----------------------------------------------------------------------------------
bool HasPoints(const MotionPolyline* pPath)
{
    return pPath != nullptr && pPath->pPoints != nullptr && pPath->nCount > 0;
}

// The offset from the first point of the point at share t of the path's length.
POINT PathOffsetAt(const MotionPolyline* pPath, double t)
{
    if (!HasPoints(pPath) || pPath->nCount < 2)
        return {0, 0};
    const POINT* p = pPath->pPoints;
    std::vector<double> arrLengths(std::size_t(pPath->nCount), 0.0);
    // Coordinates become double before the subtraction, so points far apart cannot overflow.
    for (int i = 1; i < pPath->nCount; ++i)
        arrLengths[std::size_t(i)] = arrLengths[std::size_t(i - 1)] + std::hypot(double(p[i].x) - p[i - 1].x,
                                                                                 double(p[i].y) - p[i - 1].y);
    const double dTotal = arrLengths.back();
    // Points that all coincide give no length to share out, so the image stays put.
    if (!(dTotal > 0))
        return {0, 0};
    const double d = std::clamp(t, 0.0, 1.0) * dTotal;
    const auto it = std::upper_bound(arrLengths.begin(), arrLengths.end(), d);
    // upper_bound finds the first point farther along than d, the end of the segment in question.
    // At t = 1 there is none, and the clamp picks the last segment.
    const int i = std::clamp(int(it - arrLengths.begin()), 1, pPath->nCount - 1);
    const double dSegment = arrLengths[std::size_t(i)] - arrLengths[std::size_t(i - 1)];
    // A zero-length segment comes up here when the path ends in repeated points and t is 1; a
    // share of 1 then gives the last point without a division by zero.
    const double f = dSegment > 0 ? (d - arrLengths[std::size_t(i - 1)]) / dSegment : 1;
    const double x = p[i - 1].x + (double(p[i].x) - p[i - 1].x) * f;
    const double y = p[i - 1].y + (double(p[i].y) - p[i - 1].y) * f;
    // The offset counts from the first point, so a path need not begin at the origin.
    return POINT{LONG(std::clamp(std::lround(x - p[0].x), -kMaxOffset, kMaxOffset)),
                 LONG(std::clamp(std::lround(y - p[0].y), -kMaxOffset, kMaxOffset))};
}

void DrawMotion(const CAniFrameScene& scene, double t)
{
    BlendImage(scene.dest, scene.start, OffsetPoint(scene.ptStart, PathOffsetAt(scene.pPath, t)), kFullLevel);
}

}  // namespace

// Only a zoom with ToSize or Grow ends at another size; other effects return the size they were
// given. Under ToSize, choice 0 scales the width alone, choice 1 the height alone, and others
// both. With an amount of 15000 and choice 0, 100 by 50 becomes 150 by 50.
SIZE EndSizeOf(const CAniFrameMemo& memo, int w, int h)
{
    const AniOption option = AniOption(memo.nOption);
    if (AniKind(memo.nKind) != AniKind::Zoom || (option != AniOption::ToSize && option != AniOption::Grow))
        return SIZE{w, h};
    const double r = SizeRatioOf(memo);
    const bool bAcross = option == AniOption::Grow || memo.nChoice != 1;
    const bool bAlong = option == AniOption::Grow || memo.nChoice != 0;
    auto scaled = [r](int n, bool bScaled) {
        // A scaled side stays between 1 and kMaxEndSide, so a tiny ratio cannot make the image
        // vanish; an unscaled side passes unchanged.
        return bScaled ? LONG(std::clamp(std::lround(n * r), 1L, long(kMaxEndSide))) : LONG(n);
    };
    return SIZE{scaled(w, bAcross), scaled(h, bAlong)};
}

// The last point relative to the first, the offset at which DrawMotion finishes. A path of one
// point gives zero, and so does a closed one.
POINT PathDisplacement(const MotionPolyline* pPath)
{
    if (!HasPoints(pPath))
        return {0, 0};
    const POINT& a = pPath->pPoints[0];
    const POINT& b = pPath->pPoints[pPath->nCount - 1];
    return OffsetPoint(b, POINT{-a.x, -a.y});
}

POINT OffsetPoint(POINT pt, POINT d)
{
    // Adds in 64 bits and clamps afterwards, so the sum cannot wrap round.
    auto sum = [](LONG a, LONG b) { return LONG(std::clamp(std::int64_t(a) + b, -kFarLimit, kFarLimit)); };
    return POINT{sum(pt.x, d.x), sum(pt.y, d.y)};
}

void DrawEffectFrame(const CAniFrameMemo& memo, const CAniFrameScene& scene)
{
    // Must stay ahead of the drawers, since DrawZoom divides by the image's width and height.
    if (scene.dest.IsEmpty() || scene.start.image.IsEmpty())
        return;
    if (scene.nFrame < 0) {
        // Waiting for its first frame: an entrance is not there yet, anything else stands still.
        if (!memo.bEmphasis && !memo.bExit && AniKind(memo.nKind) != AniKind::Motion)
            return;
        DrawStill(scene);
        return;
    }
    const double t = scene.dProgress;
    switch (AniKind(memo.nKind)) {
    case AniKind::Appear:
        // An exit of this kind is gone from its first frame on, while anything else is fully there
        // at once; the progress plays no part.
        if (!memo.bExit)
            DrawStill(scene);
        return;
    case AniKind::Fly: DrawFly(memo, scene, GeometryProgress(memo, t)); return;
    case AniKind::Fade: DrawFade(memo, scene, t); return;
    case AniKind::Wipe: DrawWipe(memo, scene, GeometryProgress(memo, t)); return;
    case AniKind::Zoom: DrawZoom(memo, scene, t); return;
    case AniKind::Motion: DrawMotion(scene, t); return;
    }
}

}  // namespace animationlib
