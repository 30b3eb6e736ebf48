/*
 * Draws a wooden block from tables of fractions and stores its flags and corners. Each drawing
 * method takes the current pixel layout, turns a table into device points through Layout, and
 * hands the list to Stroke for a styled line or to Plain for the DC's own pen. The body table also
 * serves as the hit path, so the drawn edge and the hit edge come from the same points. The
 * leading block is written and read in one fixed order.
 */
#include "chemistry/apparatus/CPWoodIF.h"

#include <iterator>
#include <vector>

#include "framework/EasyFile.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPWoodIF, CGPPolishedFrameIF)

namespace cp_wood {

// These are GDI's PT_MOVETO, PT_LINETO and PT_BEZIERTO, passed on to PolyDraw unchanged.
constexpr BYTE M = 6;
constexpr BYTE L = 2;
constexpr BYTE B = 4;

// The position is given as fractions of the frame, (0, 0) and (1, 1) being opposite corners, so
// one table fits any size or rotation.
struct GrainPoint {
    double a;
    double b;
    BYTE byType;
};

constexpr GrainPoint kBody[] = {{0, 0, M}, {1, 0, L}, {1, 1, L}, {0, 1, L}, {0, 0, L}};
// Grain lines 1 to 5, then 6 and 7: a move and one or two Bezier groups each.
constexpr GrainPoint kFirstGrain[] = {
    {0.14, 0, M},      {0.025, 0.105, B}, {0, 0.185, B},     {0, 0.185, B},
    {0.335, 0, M},     {0.12, 0.075, B},  {0, 0.295, B},     {0, 0.295, B},
    {0, 0.435, M},     {0.355, 0, B},     {0.465, 0, B},     {0.485, 0.005, B},
    {0.59, 0.025, B},  {0.325, 0.825, B}, {0.525, 1, B},     {0, 0.675, M},
    {0.1, 0.415, B},   {0.45, 0.165, B},  {0.38, 0.39, B},   {0.265, 0.79, B},
    {0.17, 0.815, B},  {0.235, 1, B},     {0.625, 0, M},     {0.64, 0.4, B},
    {0.46, 0.75, B},   {0.61, 0.765, B},  {0.765, 0.73, B},  {0.715, 0.57, B},
    {1, 0.5, B},
};
constexpr GrainPoint kSecondGrain[] = {
    {0.815, 0, M},   {0.73, 0.14, B},  {0.685, 0.485, B}, {0.75, 0.385, B}, {0.815, 0.285, B}, {0.87, 0.19, B},
    {1, 0.16, B},    {0.9, 0, M},      {0.79, 0.125, B},  {0.685, 0.375, B}, {1, 0.085, B},
};
// The first table is five moves and eight Bezier groups, 5 + 8 * 3 = 29; the second is two moves
// and three groups, 2 + 3 * 3 = 11. A dropped point would shift every later group.
static_assert(std::size(kFirstGrain) == 29 && std::size(kSecondGrain) == 11);

struct PointList {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

template <size_t N>
PointList Layout(const CGPFrameLayout& layout, const GrainPoint (&table)[N])
{
    PointList list;
    for (const GrainPoint& p : table) {
        list.points.push_back(layout.At(p.a, p.b));
        list.types.push_back(p.byType);
    }
    return list;
}

void Stroke(CDC* pDC, const PointList& list, const LineAttr* pStyle)
{
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.PolyDraw(list.points.data(), list.types.data(), static_cast<int>(list.points.size()));
}

void Plain(CDC* pDC, const PointList& list)
{
    (void)PolyDrawCompat(pDC, list.points.data(), list.types.data(), static_cast<int>(list.points.size()));
}

} // namespace cp_wood

void CCPWoodIF::DrawHitPath(CDC* pDC)
{
    cp_wood::Plain(pDC, cp_wood::Layout(GetPixelLayout(), cp_wood::kBody));
}

// The grain, and the child points after it, only when the 3-D flag is set.
void CCPWoodIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_wood;
    if (pDC == nullptr)
        return;
    // The region has to be brought up to date before the next call fills it, and the outline comes
    // afterwards so that the fill does not cover it.
    UpdateHitRegionFromOutline(pDC);
    FillHitRegion(pDC, &m_background);
    const CGPFrameLayout layout = GetPixelLayout();
    Stroke(pDC, Layout(layout, kBody), &m_outline);
    if ((m_byFlags & kGrainFlag) == 0)
        return;
    Stroke(pDC, Layout(layout, kFirstGrain), &m_polishStyle);
    Stroke(pDC, Layout(layout, kSecondGrain), &m_polishStyle);
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

// Draws the body and both grain tables whatever the flags hold.
void CCPWoodIF::DrawDragOutline(CDC* pDC)
{
    using namespace cp_wood;
    if (pDC == nullptr)
        return;
    const CGPFrameLayout layout = GetPixelLayout();
    Plain(pDC, Layout(layout, kBody));
    Plain(pDC, Layout(layout, kFirstGrain));
    Plain(pDC, Layout(layout, kSecondGrain));
}

// The sheet keeps the grain bit and clears the others.
int CCPWoodIF::ShowProperties(int x, int y, UINT nFlags)
{
    // A zero result from the base sheet leaves here before the flags are masked.
    if (CGPPolishedFrameIF::ShowProperties(x, y, nFlags) == 0)
        return 0;
    m_byFlags &= kGrainFlag;
    return 1;
}

void CCPWoodIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Four bytes, the flags first, then the corners; ReadLeadingBlock must keep the same order and
    // sizes.
    const BYTE head[4] = {m_byFlags, m_arrReserved[0], m_arrReserved[1], m_arrReserved[2]};
    pFile->Write(head, sizeof(head));
    WriteCorners(pFile, m_ptCorners);
}

void CCPWoodIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Zeroed because the result of Read is ignored: bytes that a short read does not deliver count
    // as 0, which leaves the grain flag clear.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byFlags = head[0];
    m_arrReserved = {head[1], head[2], head[3]};
    ReadCorners(pFile, m_ptCorners);
}
