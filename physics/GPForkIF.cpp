/*
 * Draws a tuning fork as one closed path of 89 points, held as fractions of the element's frame.
 * The points and their GDI path types are built once at start-up and shared by all forks.
 * GetOutline maps the points to pixels through the frame's layout for each drawing. DrawShape
 * brings the hit region up to date, fills it and strokes the path over it, while DrawDragOutline
 * draws the bare path.
 */
#include "physics/GPForkIF.h"

#include <array>

#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPForkIF, CGPRotatedFrameIF)

namespace gp_fork {

constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsFork = 1366;
constexpr int kHalfPoints = 45;
constexpr int kLast = CGPForkIF::kOutlinePoints - 1;
// The one point that is no mirror image: the top of the right prong's outer side.
constexpr int kUnmirroredPoint = 63;
constexpr double kUnmirrored[2] = {1, 0.027};

// The left half, from the middle of the stem's foot up the bow and the left prong and along
// the inside of the bow to its middle.
constexpr double kLeftHalf[kHalfPoints][2] = {
    {0.5, 1},        {0.413, 1},     {0.413, 1},     {0.384, 0.996}, {0.36, 0.991},  {0.349, 0.985},
    {0.349, 0.979},  {0.378, 0.817}, {0.398, 0.73},  {0.378, 0.711}, {0.338, 0.701}, {0.316, 0.691},
    {0.279, 0.681},  {0.209, 0.667}, {0.212, 0.666}, {0.18, 0.661},  {0.167, 0.66},  {0.149, 0.656},
    {0.12, 0.651},   {0.084, 0.644}, {0.0517, 0.635}, {0.0372, 0.625}, {0.0145, 0.612}, {0, 0.592},
    {0, 0.576},      {0, 0.0272},    {0, 0.021},     {0, 0.017},     {0.015, 0.012}, {0.037, 0.005},
    {0.077, 0},      {0.122, 0},     {0.166, 0},     {0.21, 0.005},  {0.23, 0.012},  {0.246, 0.017},
    {0.246, 0.021},  {0.246, 0.027}, {0.246, 0.576}, {0.246, 0.588}, {0.246, 0.6},   {0.293, 0.61},
    {0.349, 0.621},  {0.413, 0.63},  {0.5, 0.63}};

struct Outline {
    double pts[CGPForkIF::kOutlinePoints][2];
};

// The whole outline: the left half, then the mirror images of its points taken backwards.
Outline MakeOutline()
{
    Outline outline{};
    auto set = [&outline](int i, double a, double b) {
        outline.pts[i][0] = a;
        outline.pts[i][1] = b;
    };
    for (int i = 0; i < kHalfPoints; ++i)
        set(i, kLeftHalf[i][0], kLeftHalf[i][1]);
    // Point 44, the middle of the bow, has no twin, so i = 45 mirrors point 43: (0.413, 0.63)
    // becomes (0.587, 0.63). The last, i = 88, mirrors point 0 and lands back on the start, (0.5,
    // 1).
    for (int i = kHalfPoints; i <= kLast; ++i)
        set(i, 1.0 - kLeftHalf[kLast - i][0], kLeftHalf[kLast - i][1]);
    set(kUnmirroredPoint, kUnmirrored[0], kUnmirrored[1]);
    return outline;
}

std::array<BYTE, CGPForkIF::kOutlinePoints> MakeTypes()
{
    std::array<BYTE, CGPForkIF::kOutlinePoints> types{};
    types.fill(PT_BEZIERTO);
    types[0] = PT_MOVETO;
    // The runs between these line ends must hold whole Beziers of three points: 1 to 6, 8 to 37,
    // 39 to 50, 52 to 63 and 65 to 88. Adding or removing an outline point shifts these indices.
    for (int i : {7, 38, 51, 64})
        types[static_cast<size_t>(i)] = PT_LINETO;
    // Or-ed in, because the last point still has to end a Bezier.
    types[kLast] |= PT_CLOSEFIGURE;
    return types;
}

const auto kOutline = MakeOutline();
const auto kTypes = MakeTypes();

} // namespace gp_fork

void CGPForkIF::InitFromParams(const PgCreateParams* pParams)
{
    CGPRotatedFrameIF::InitFromParams(pParams);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_byFlags = defaults.bHaveFill != 0 ? kGPForkInnerFill : 0;
    m_outline = defaults.outlineStyle;
    m_fill = defaults.backgroundFill;
}

std::vector<UINT> CGPForkIF::GetPageCaptions() const
{
    return {gp_fork::kIdsOutline, gp_fork::kIdsFork};
}

void CGPForkIF::GetOutline(POINT pts[kOutlinePoints]) const
{
    GetPixelLayout().Map(gp_fork::kOutline.pts, kOutlinePoints, pts);
}

void CGPForkIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // The fill paints the hit region, so the region must follow the current frame first; the
    // stroke comes after it to lie on top.
    UpdateHitRegionFromOutline(pDC);
    FillHitRegion(pDC, &m_fill);
    POINT pts[kOutlinePoints];
    GetOutline(pts);
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outline, ViewScale::ByView);
        styled.PolyDraw(pts, gp_fork::kTypes.data(), kOutlinePoints);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPForkIF::DrawDragOutline(CDC* pDC)
{
    POINT pts[kOutlinePoints];
    GetOutline(pts);
    (void)PolyDrawCompat(pDC, pts, gp_fork::kTypes.data(), kOutlinePoints);
}

void CGPForkIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {nullptr, &m_fill}};
}
