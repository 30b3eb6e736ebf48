/*
 * Draws, edits and stores a circle in a square frame, shown as a ball or as a sun with rays. Edits
 * change the frame, which is kept in document units, and then call RecomputeBoundRect; drawing
 * converts it to pixels and works out the inner circle afresh through GetPixelGeometry. HitTest
 * leaves behind the code of the corner it found, and ReshapeStep reads that code to know which
 * corner moves. BeginScale must save the frame before ScaleByRects runs.
 */
#include "physics/GPBallIF.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPBallIF, CGPPhysicsIF)

namespace gp_ball {

constexpr int kDefaultSide = 1000;   // 1/100 mm
constexpr int kLeastSide = 20;       // document units
constexpr int kHitTopLeft = 0x100;
constexpr int kHitTopRight = 0x300;
constexpr int kHitBottomLeft = 0x700;
constexpr int kHitBottomRight = 0x900;
constexpr int kCentreHandle = 2;
constexpr int kHandleHalf = 4;       // pixels
// A damaged count beyond this draws no rays rather than spinning for ever.
constexpr int kMostRays = 3600;
constexpr double kPi = 3.1415926;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsPolish = 1325;
constexpr UINT kIdsSunRays = 1381;
constexpr UINT kIdsBackground = 1327;

// Indexed like the points of GetHandlePoints, so the two orders must change together. The 0
// belongs to the centre, where HitTest answers with the body before it looks up a code.
const int kHandleCodes[5] = {kHitTopLeft, kHitTopRight, 0, kHitBottomLeft, kHitBottomRight};

} // namespace gp_ball

void CGPBallIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    m_byReserved = 0;
    // A record whose maker set no option gives a ball.
    m_byVariant = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF)
                                                                         : kGPBallVariantBall;
    // The first two are percentages: the inner circle has 70% of the frame's size, and a ray is
    // 80% of the inner radius long. Twenty rays stand 18 degrees apart.
    m_nInnerRatio = 70;
    m_nRayLength = 80;
    m_nRayCount = 20;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_outline = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_background = defaults.backgroundFill;
}

RECT* CGPBallIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_rcFrame;
    return pOut;
}

// A sun's rays stick out of the frame, so its extent grows on each side by the ray length, taken
// as a percentage of half the frame's width. A width of 1000 and a length of 80 add 400 a side.
// DrawPolish measures rays by the smaller inner circle, so at a ratio of 70 they end 875 from the
// centre, inside the extent's 900.
RECT* CGPBallIF::ComputeExtent(RECT* pOut)
{
    *pOut = m_rcFrame;
    if (m_byVariant != kGPBallVariantSun)
        return pOut;
    const long long nHalf = (static_cast<long long>(m_rcFrame.right) - m_rcFrame.left) / 2;
    const long long d = SaturatedTrunc(std::fabs(static_cast<double>(nHalf) * m_nRayLength / 100.0));
    *pOut = RECT{PgSaturate(pOut->left - 0LL - d), PgSaturate(pOut->top - 0LL - d), PgSaturate(pOut->right + 0LL + d),
                 PgSaturate(pOut->bottom + 0LL + d)};
    return pOut;
}

// Only y counts: the width is taken from the height, which keeps the frame square however far the
// pointer strays sideways. From a start at (100, 100), y = 400 puts the right edge at 400 too. A
// pointer above the start makes height and width equally negative.
int CGPBallIF::OnCreateDrag(int /*x*/, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    // The change has to sit between the two outline calls: the first still sees the old frame, the
    // second the new one.
    m_rcFrame.bottom = y;
    m_rcFrame.right = PgSaturate(m_rcFrame.left + (static_cast<long long>(y) - m_rcFrame.top));
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPBallIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    EndCreationDrag(POINT{m_rcFrame.left, m_rcFrame.top}, gp_ball::kDefaultSide, gp_ball::kDefaultSide, POINT{x, y});
    return 1;
}

int CGPBallIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_ball;
    // The captions follow the order of GetAttribRecords: outline, then inner line or rays, then
    // background.
    return RunAttribSheet({kIdsOutline, m_byVariant == kGPBallVariantSun ? kIdsSunRays : kIdsPolish, kIdsBackground});
}

void CGPBallIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const int nOldWidth = rcOld.right - rcOld.left;
    // A frame of no width gives no factor; the frame stays.
    if (nOldWidth == 0)
        return;
    // One factor, from the widths alone, serves both axes, so a square stays square even if the
    // new rectangle has other proportions. Each step starts from the saved frame, so rounding does
    // not build up during a drag. With k = 2, an edge saved 50 from the old rectangle's left lands
    // 100 from the new one's.
    const double k = static_cast<double>(rcNew.right - rcNew.left) / nOldWidth;
    const RECT& s = m_rcSaved;
    m_rcFrame = RECT{RoundToInt(rcNew.left + k * (s.left - rcOld.left)), RoundToInt(rcNew.top + k * (s.top - rcOld.top)),
                     RoundToInt(rcNew.left + k * (s.right - rcOld.left)),
                     RoundToInt(rcNew.top + k * (s.bottom - rcOld.top))};
    RecomputeBoundRect();
}

void CGPBallIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace gp_ball;
    const long long y = pRecord->ptCurrent.y;
    RECT& f = m_rcFrame;
    // The corner opposite the dragged one stays put and the pointer's x is ignored. With right and
    // bottom at 500, dragging the top left corner to y = 100 puts both top and left at 100.
    switch (GetHitCode()) {
    case kHitTopLeft:
    case kHitTopRight:
        if (y < f.bottom - 0LL - kLeastSide) {
            f.top = static_cast<LONG>(y);
            if (GetHitCode() == kHitTopLeft)
                f.left = PgSaturate(f.right - (f.bottom - y));
            else
                f.right = PgSaturate(f.left + (f.bottom - y));
        } else {
            f.top = PgSaturate(f.bottom - 0LL - kLeastSide);
        }
        break;
    case kHitBottomLeft:
    case kHitBottomRight:
        if (y > f.top + 0LL + kLeastSide) {
            f.bottom = static_cast<LONG>(y);
            if (GetHitCode() == kHitBottomLeft)
                f.left = PgSaturate(f.right - (y - f.top));
            else
                f.right = PgSaturate(f.left + (y - f.top));
        } else {
            f.bottom = PgSaturate(f.top + 0LL + kLeastSide);
        }
        break;
    default:
        break;
    }
    RecomputeBoundRect();
}

void CGPBallIF::GetHandlePoints(POINT pts[5]) const
{
    const RECT& f = m_rcFrame;
    pts[0] = POINT{f.left, f.top};
    pts[1] = POINT{f.right, f.top};
    // Adding in 64 bits keeps the sum of two large coordinates from overflowing before it is
    // halved.
    pts[2] = POINT{static_cast<LONG>((f.left + 0LL + f.right) / 2), static_cast<LONG>((f.top + 0LL + f.bottom) / 2)};
    pts[3] = POINT{f.left, f.bottom};
    pts[4] = POINT{f.right, f.bottom};
}

int CGPBallIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace gp_ball;
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    if (!IsNearBoundRect(pt))
        return 0;
    POINT pts[5];
    GetHandlePoints(pts);
    // The corners of the square lie outside the circle, so the disc test below would miss them.
    for (int i = 0; i < 5; ++i) {
        if (!IsPointNearPoint(pts[i], pt, 0, kGPHandleTolerance))
            continue;
        if (i == kCentreHandle)
            return kGPHitBody;
        SetHitCode(kHandleCodes[i]);
        return kGPHitHandle;
    }
    // Half the width without its sign, so a frame dragged out leftwards still has a disc to hit.
    // The parts of rays beyond the circle do not count as the body.
    const int nRadius = SaturatedTrunc(std::fabs((m_rcFrame.left - 0.0 - m_rcFrame.right) * 0.5));
    return IsPointInArcSector(pts[kCentreHandle], pt, nRadius, 0, 0) ? kGPHitBody : 0;
}

void CGPBallIF::GetPixelGeometry(RECT* pFrame, RECT* pInner, int* pWidth) const
{
    *pFrame = m_rcFrame;
    PgDocToDeviceRects(pFrame, 1, GetBoardViewContext());
    // The ratio is stored: a damaged one puts the inner circle anywhere, held within the range.
    const double k = m_nInnerRatio / 100.0;
    // The margin between frame and inner circle on each side: 1000 pixels at a ratio of 70 give
    // 150, which leaves an inner circle 700 wide.
    const long long s = SaturatedTrunc((pFrame->right - 0.0 - pFrame->left) * (1.0 - k) * 0.5);
    *pInner = RECT{PgSaturate(pFrame->left + s), PgSaturate(pFrame->top + s), PgSaturate(pFrame->right - s),
                   PgSaturate(pFrame->bottom - s)};
    *pWidth = PgDocLengthToDevice(PgSaturate(m_rcFrame.right - 0LL - m_rcFrame.left), kAxisX);
}

// A null style draws plain strokes with the pen already in the DC, as DrawDragOutline wants;
// otherwise StyledDC strokes with the given style.
void CGPBallIF::DrawPolish(CDC* pDC, const RECT& rcInner, int nWidth, const LineAttr* pStyle) const
{
    using namespace gp_ball;
    const double k = m_nInnerRatio / 100.0;
    if (m_byVariant != kGPBallVariantSun) {
        // This is the inner radius, so the arc runs from the bottom middle to the right middle.
        // GDI draws arcs anticlockwise by default, which gives the lower right quarter; swapping
        // the points would give the other three.
        const long long d = SaturatedTrunc(0.5 * nWidth * k);
        const POINT ptStart = {PgSaturate(rcInner.left + d), rcInner.bottom};
        const POINT ptEnd = {rcInner.right, PgSaturate(rcInner.bottom - d)};
        if (pStyle == nullptr) {
            pDC->Arc(&rcInner, ptStart, ptEnd);
            return;
        }
        StyledDC styled(pDC);
        styled.SetLineStyle(pStyle, ViewScale::ByView);
        styled.Arc(&rcInner, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
        return;
    }
    // A count of zero would divide by zero in the step below, and a negative one would turn into a
    // huge size in reserve.
    if (m_nRayCount <= 0 || m_nRayCount > kMostRays)
        return;
    const int r = static_cast<int>((rcInner.right - 0LL - rcInner.left) / 2);
    const double dStep = 360.0 / m_nRayCount * kPi / 180.0;
    const int nLength = SaturatedTrunc(r * static_cast<double>(m_nRayLength) / 100.0);
    // Rays start clear of the outline. For a frame 1000 wide at the default settings, r is 350, r1
    // is 595 and r2 is 875, while the circle itself has a radius of 500.
    const double r1 = (k + 1.0) * r;
    const double r2 = r1 + nLength;
    std::vector<POINT> rays;
    rays.reserve(static_cast<size_t>(m_nRayCount) * 2);
    for (int i = 0; i < m_nRayCount; ++i) {
        const double a = i * dStep;
        rays.push_back(POINT{SaturatedTrunc(rcInner.left + 0.0 + r + std::cos(a) * r1),
                             SaturatedTrunc(rcInner.top + 0.0 + r + std::sin(a) * r1)});
        rays.push_back(POINT{SaturatedTrunc(rcInner.left + 0.0 + r + std::cos(a) * r2),
                             SaturatedTrunc(rcInner.top + 0.0 + r + std::sin(a) * r2)});
    }
    if (pStyle == nullptr) {
        // The points come in pairs, the inner end of a ray and then its outer end.
        for (size_t i = 0; i + 1 < rays.size(); i += 2) {
            pDC->MoveTo(rays[i]);
            pDC->LineTo(rays[i + 1]);
        }
        return;
    }
    // All rays in one stroke.
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.DrawSegments(rays.data(), static_cast<int>(rays.size()));
}

void CGPBallIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    RECT rcFrame, rcInner;
    int nWidth = 0;
    GetPixelGeometry(&rcFrame, &rcInner, &nWidth);
    // The fill goes first, or it would cover the outline and the inner line.
    m_fillRegion.FillEllipse(pDC, rcFrame, &m_background);
    StrokeEllipse(pDC, rcFrame, &m_outline);
    DrawPolish(pDC, rcInner, nWidth, &m_polishStyle);
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPBallIF::DrawDragOutline(CDC* pDC)
{
    RECT rcFrame, rcInner;
    int nWidth = 0;
    GetPixelGeometry(&rcFrame, &rcInner, &nWidth);
    // With equal start and end points GDI draws the whole ellipse.
    pDC->Arc(&rcFrame, POINT{0, 0}, POINT{0, 0});
    DrawPolish(pDC, rcInner, nWidth, nullptr);
}

void CGPBallIF::DrawControlPoints(CDC* pDC)
{
    using namespace gp_ball;
    POINT pts[5];
    GetHandlePoints(pts);
    // Converting before the squares are drawn keeps the handles the same pixel size at any zoom.
    PgDocToDevice(pts, 5, GetBoardViewContext());
    for (const POINT& pt : pts)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

// ---- Records

void CGPBallIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Four bytes and seven longs make up the 32 of kLeadingBlockSize. ReadLeadingBlock must take
    // them in the same order.
    const BYTE head[4] = {m_byReserved, m_byVariant, 0, 0};
    pFile->Write(head, sizeof(head));
    for (LONG n : {m_rcFrame.left, m_rcFrame.top, m_rcFrame.right, m_rcFrame.bottom, static_cast<LONG>(m_nInnerRatio),
                   static_cast<LONG>(m_nRayLength), static_cast<LONG>(m_nRayCount)})
        pFile->WriteLong(n);
}

void CGPBallIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Zeroed first, so bytes that a short read does not fill count as 0. The last two are dropped.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byReserved = head[0];
    m_byVariant = head[1];
    m_rcFrame.left = pFile->ReadLong();
    m_rcFrame.top = pFile->ReadLong();
    m_rcFrame.right = pFile->ReadLong();
    m_rcFrame.bottom = pFile->ReadLong();
    m_nInnerRatio = pFile->ReadLong();
    m_nRayLength = pFile->ReadLong();
    m_nRayCount = pFile->ReadLong();
}

void CGPBallIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {&m_polishStyle, nullptr}, {nullptr, &m_background}};
}
