/*
 * Draws two lens shapes from small tables of Bezier points given as fractions of the frame. The
 * shared base does the filling, stroking and drag outline, and asks the concrete class for its
 * points through GetOutline, which maps its table to pixels with MapOutline. Both classes set up
 * their element first and then call SetDefaultRecords, which replaces the flags, outline and fill.
 */
#include "physics/GPLensIF.h"

#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

// GetOutline is pure virtual here, so this class gets run-time type information without dynamic
// creation; only the two concrete lenses can be created.
IMPLEMENT_DYNAMIC(CGPLensIF, CGPRotatedFrameIF)
IMPLEMENT_DYNCREATE(CGPConcaveAoIF, CGPLensIF)
IMPLEMENT_DYNCREATE(CGPConcaveTuIF, CGPLensIF)

namespace gp_lens {

constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsLens = 1358;

// Two curved sides bending in to the middle line, joined by straight top and bottom edges.
constexpr double kConcave[13][2] = {{0, 0},     {0.5, 0.3}, {0.5, 0.7}, {0, 1},     {0.3, 1},   {0.7, 1}, {1, 1},
                                    {0.5, 0.7}, {0.5, 0.3}, {1, 0},     {0.7, 0},   {0.3, 0},   {0, 0}};
// Two arcs from the top middle to the bottom middle, bulging left and right.
constexpr double kConvex[7][2] = {{0.5, 0}, {0.2, 0.3}, {0.2, 0.7}, {0.5, 1}, {0.8, 0.7}, {0.8, 0.3}, {0.5, 0}};

} // namespace gp_lens

void CGPLensIF::SetDefaultRecords()
{
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_byFlags = static_cast<BYTE>((defaults.bHaveFill != 0 ? kFlagFill : 0) | (defaults.bDrawPolish != 0 ? kFlagPolish : 0));
    m_outline = defaults.outlineStyle;
    m_lensFill = defaults.backgroundFill;
    // Type, colour and value of the default background give way to the hatch; its remaining fields
    // are kept.
    m_lensFill.nType = kFillHatched;
    m_lensFill.crColor = 0;
    m_lensFill.nValue = kHatchBackward;
}

std::vector<UINT> CGPLensIF::GetPageCaptions() const
{
    return {gp_lens::kIdsOutline, gp_lens::kIdsLens};
}

void CGPLensIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {nullptr, &m_lensFill}};
}

std::vector<POINT> CGPLensIF::MapOutline(const double (*pPoints)[2], int nCount) const
{
    std::vector<POINT> points(static_cast<size_t>(nCount));
    GetPixelLayout().Map(pPoints, nCount, points.data());
    return points;
}

void CGPLensIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    UpdateHitRegionFromOutline(pDC);
    FillHitRegion(pDC, &m_lensFill);
    const std::vector<POINT> outline = GetOutline();
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_outline, ViewScale::ByView);
        styled.DrawBeziers(outline.data(), static_cast<int>(outline.size()));
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPLensIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const std::vector<POINT> outline = GetOutline();
    pDC->PolyBezier(outline.data(), static_cast<int>(outline.size()));
}

void CGPConcaveAoIF::InitFromParams(const PgCreateParams* pParams)
{
    CGPRotatedFrameIF::InitFromParams(pParams);
    SetDefaultRecords();
}

std::vector<POINT> CGPConcaveAoIF::GetOutline() const
{
    // One start point and four Beziers of three make 13. The sides' control points lie at half the
    // width, but the left curve reaches only (3 * 0.5 + 3 * 0.5) / 8 = 0.375 of it.
    return MapOutline(gp_lens::kConcave, 13);
}

void CGPConcaveTuIF::InitFromParams(const PgCreateParams* pParams)
{
    // The element defaults alone: this lens has no child points and no attachment.
    CPgInterface::InitFromParams(pParams);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    ClearAttachment();
    SetDefaultRecords();
}

std::vector<POINT> CGPConcaveTuIF::GetOutline() const
{
    // One start point and two Beziers make 7. The left arc reaches (0.5 + 3 * 0.2 + 3 * 0.2 + 0.5)
    // / 8 = 0.275 of the width, so the lens does not touch the frame's sides.
    return MapOutline(gp_lens::kConvex, 7);
}

void CGPConcaveTuIF::OnOwnDataRead()
{
    // Cleared first, so that the base handler already finds the element unattached.
    ClearAttachment();
    CGPRotatedFrameIF::OnOwnDataRead();
}
