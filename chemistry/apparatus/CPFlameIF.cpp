/*
 * Draws four small pictures chosen by the variant: a flame of five layers, a flame of three, the
 * cone of a burner flame and a water drop. Constant outline tables go through EmitPoints with the
 * upright frame, and the same tables serve the body figure, the drag outline and the final
 * drawing. DrawnLayers decides which flame layers take part and in what order; it is empty for the
 * cone and the drop, which each routine handles beside the layer loop. The kinds share one outline
 * style, one polish style and five layer fills, so the defaults and the property sheet choose
 * among them by variant.
 */
#include "chemistry/apparatus/CPFlameIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

IMPLEMENT_DYNCREATE(CCPFlameIF, CCPFramedIF)

namespace cp_flame {

constexpr COLORREF kFlameRed = RGB(255, 0, 0);
constexpr COLORREF kDropBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The layers, from the inside out; each closes where it began.
constexpr CPOutlinePoint kLayers[5][7] = {
    {{0.51, 0.89, kCPMoveTo}, {0.5, 0.89, kCPBezierTo}, {0.48, 1, kCPBezierTo}, {0.51, 1.03, kCPBezierTo},
     {0.582, 1, kCPBezierTo}, {0.556, 0.89, kCPBezierTo}, {0.51, 0.89, kCPBezierTo}},
    {{0.52, 0.61, kCPMoveTo}, {0.48, 0.61, kCPBezierTo}, {0.398, 1, kCPBezierTo}, {0.51, 1.03, kCPBezierTo},
     {0.684, 1.03, kCPBezierTo}, {0.571, 0.61, kCPBezierTo}, {0.52, 0.61, kCPBezierTo}},
    {{0.51, 0.13, kCPMoveTo}, {0.48, 0.13, kCPBezierTo}, {0.245, 0.98, kCPBezierTo}, {0.51, 1.03, kCPBezierTo},
     {0.847, 1.02, kCPBezierTo}, {0.561, 0.13, kCPBezierTo}, {0.51, 0.13, kCPBezierTo}},
    {{0.28, 0, kCPMoveTo}, {0.5, 0.05, kCPBezierTo}, {0.184, 1, kCPBezierTo}, {0.52, 1.03, kCPBezierTo},
     {0.898, 1.03, kCPBezierTo}, {0.561, 0.04, kCPBezierTo}, {0.796, 0, kCPBezierTo}},
    {{0.071, 0, kCPMoveTo}, {0.643, 0, kCPBezierTo}, {0, 1, kCPBezierTo}, {0.52, 1.03, kCPBezierTo},
     {1.102, 1, kCPBezierTo}, {0.48, 0, kCPBezierTo}, {1, 0, kCPBezierTo}},
};
// The outermost layer's region is closed by a line back to its start.
constexpr CPOutlinePoint kOutermostClose[] = {{0.071, 0, kCPLineTo}};

// The last point repeats the first, so the cone is a closed path fit for filling. Its visible
// lines come from kConeStrokes instead.
constexpr CPOutlinePoint kCone[] = {
    {0, 0, kCPMoveTo}, {1, 0, kCPLineTo}, {0.647, 1, kCPLineTo}, {0.38, 1, kCPLineTo}, {0, 0, kCPLineTo},
};
// Twelve separate strokes; the top edge of the cone is not stroked.
constexpr CPOutlinePoint kConeStrokes[] = {
    {0, 0, kCPMoveTo},         {0.38, 1, kCPLineTo},     {0.427, 0.92, kCPMoveTo},  {0.3, 0.53, kCPLineTo},
    {0.3, 0.44, kCPMoveTo},    {0.16, 0.09, kCPLineTo},  {0.3, 0.09, kCPMoveTo},    {0.413, 0.555, kCPLineTo},
    {0.5, 0.935, kCPMoveTo},   {0.5, 0.065, kCPLineTo},  {0.667, 0.02, kCPMoveTo},  {0.593, 0.35, kCPLineTo},
    {0.62, 0.52, kCPMoveTo},   {0.573, 0.725, kCPLineTo}, {0.567, 0.98, kCPMoveTo}, {0.72, 0.5, kCPLineTo},
    {0.747, 0.18, kCPMoveTo},  {0.667, 0.43, kCPLineTo}, {0.773, 0.265, kCPMoveTo}, {0.853, 0.01, kCPLineTo},
    {0.893, 0.1, kCPMoveTo},   {0.833, 0.265, kCPLineTo}, {1, 0, kCPMoveTo},        {0.647, 1, kCPLineTo},
};

// Three Bezier segments of three points each follow the start: down the left, round the bottom, up
// the right. The bottom segment starts and ends at y 0.752 with both controls at 1, so the curve
// reaches only 0.25 * 0.752 + 0.75 * 1 = 0.938.
constexpr CPOutlinePoint kDrop[] = {
    {0.5, 0, kCPMoveTo},   {0.5, 0, kCPBezierTo},   {0, 0.429, kCPBezierTo}, {0, 0.752, kCPBezierTo},
    {0, 1, kCPBezierTo},   {1, 1, kCPBezierTo},     {1, 0.752, kCPBezierTo}, {1, 0.429, kCPBezierTo},
    {0.5, 0, kCPBezierTo}, {0.5, 0, kCPBezierTo},
};
// One open curve in the lower left of the drop. It encloses no figure, so it is stroked and not
// filled.
constexpr CPOutlinePoint kDropPolish[] = {
    {0.159, 0.638, kCPMoveTo}, {0.159, 0.695, kCPBezierTo}, {0.114, 0.857, kCPBezierTo}, {0.5, 0.857, kCPBezierTo},
};

// Indexed by the variant, so the order must stay that of the Kind enum.
constexpr SIZE kDefaultSizes[4] = {{1000, 700}, {1000, 700}, {700, 1100}, {300, 600}};

// Caption ids handed to AddLinePage and AddFillPage. 1324, 1325 and 1327 have the same values in
// the flume and frame vessel code.
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsOutermostPage = 1344;
constexpr UINT kIdsSecondOuterPage = 1345;
constexpr UINT kIdsInnerPage = 1346;
constexpr UINT kIdsMiddlePage = 1347;
constexpr UINT kIdsOuterPage = 1348;
constexpr UINT kIdsFlamePage = 1349;

} // namespace cp_flame

void CCPFlameIF::InitFromParams(const PgCreateParams* pParams)
{
    CCPFramedIF::InitFromParams(pParams);
    (*GetAttachRecord())[kGPAttachKindWord] = kGPAttachPoint;
}

// A variant of 4 or more takes the first size, which keeps the index inside the four-entry table.
SIZE CCPFlameIF::GetDefaultSize() const
{
    return GetVariant() < GetKindCount() ? cp_flame::kDefaultSizes[GetVariant()] : cp_flame::kDefaultSizes[0];
}

// The middle of the bottom edge, halves cut toward zero.
POINT* CCPFlameIF::GetAttachPoint(POINT* pOut) const
{
    // The corners f[2] and f[3] bound the bottom edge. The sum is made in long long so that two
    // large coordinates cannot overflow a LONG; for example 100 and 101 give 201 / 2 = 100, and
    // -100 and -101 give -100.
    const POINT* f = GetFrame();
    *pOut = POINT{static_cast<LONG>((static_cast<long long>(f[2].x) + f[3].x) / 2),
                  static_cast<LONG>((static_cast<long long>(f[2].y) + f[3].y) / 2)};
    return pOut;
}

// The base finishes the reshape first, so that Recompute, which calls FollowAttachTarget, works
// from the final frame.
void CCPFlameIF::EndReshape(PgDragRecord* pRecord)
{
    CCPFramedIF::EndReshape(pRecord);
    Recompute();
}

// Keeps the order of EndReshape: the turn is completed before the attachment is followed.
void CCPFlameIF::EndRotate(PgDragRecord* pRecord)
{
    CCPFramedIF::EndRotate(pRecord);
    Recompute();
}

// The order is also the painting order. The inner layers lie within the outer ones, so filling
// from the outside in leaves each smaller layer visible on top. The cone and the drop get an empty
// list, and the loops in EmitOutline and DrawShape then do nothing for them.
std::vector<int> CCPFlameIF::DrawnLayers() const
{
    if (GetVariant() == kFiveLayers)
        return {kOutermost, kSecondOuter, kOuterFlame, kMiddleFlame, kInnerFlame};
    if (GetVariant() == kThreeLayers)
        return {kOuterFlame, kMiddleFlame, kInnerFlame};
    return {};
}

// Each kind has a single body figure, its outer contour, so any index but 0 gives FALSE, as does
// an unknown variant. Nothing is appended to the vectors in those cases.
BOOL CCPFlameIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                          std::vector<BYTE>& types) const
{
    using namespace cp_flame;
    if (nFigure != 0)
        return FALSE;
    switch (GetVariant()) {
    case kFiveLayers:
        EmitPoints(frame, kLayers[kOutermost], points, types);
        // The outermost curve ends at (1, 0) but starts at (0.071, 0), so the closing line along
        // the top is added here. The three-layer contour already ends on its start and needs none.
        EmitPoints(frame, kOutermostClose, points, types);
        return TRUE;
    case kThreeLayers:
        EmitPoints(frame, kLayers[kOuterFlame], points, types);
        return TRUE;
    case kBurnerFlame:
        EmitPoints(frame, kCone, points, types);
        return TRUE;
    case kWaterDrop:
        EmitPoints(frame, kDrop, points, types);
        return TRUE;
    default:
        return FALSE;
    }
}

// Appends all figures to one pair of vectors. Each table opens with a move, so the figures do not
// become joined to one another.
void CCPFlameIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_flame;
    for (int nLayer : DrawnLayers())
        EmitPoints(frame, kLayers[nLayer], points, types);
    if (GetVariant() == kBurnerFlame)
        EmitPoints(frame, kConeStrokes, points, types);
    if (GetVariant() == kWaterDrop) {
        EmitPoints(frame, kDrop, points, types);
        if ((GetApparatusFlags() & kCPFlagPolish) != 0)
            EmitPoints(frame, kDropPolish, points, types);
    }
}

// Each figure is filled as its own closed path when bit 0 is set, then stroked open.
void CCPFlameIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_flame;
    const CPUprightFrame frame = GetUprightFrame();
    const BOOL bFilled = (GetApparatusFlags() & kCPFlagLiquid) != 0;
    // Does nothing without a fill style or with the liquid bit clear, so callers can pass a null
    // fill for a figure that is only stroked.
    auto fill = [&](size_t nSlot, const std::vector<POINT>& points, const std::vector<BYTE>& types,
                    const SFillStyle* pFill) {
        if (pFill == nullptr || !bFilled)
            return;
        auto build = [&](const std::vector<POINT>& p, const std::vector<BYTE>& t, CRgn* pRegion) {
            return FigureToRegion(pDC, p, t, pRegion);
        };
        // The cache gets the slot, the points and the function that builds the region from them. A
        // null region skips the fill, and the stroke still follows.
        if (CRgn* pRegion = m_fillRegions.Region(nSlot, *pDC, points, types, build))
            FillRegionStyled(pDC, pRegion, pFill, nullptr);
    };
    // The table arrives as a pointer and loses its length, so nCount must match it: 7 for a layer,
    // 10 for the drop, 4 for its polish.
    auto drawFigure = [&](size_t nSlot, const CPOutlinePoint* pTable, int nCount, const SFillStyle* pFill,
                          const LineAttr* pLine) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitPoints(frame, pTable, nCount, points, types);
        fill(nSlot, points, types, pFill);
        DrawFigure(pDC, points, types, pLine);
    };
    // Layers take slots 0 to 4, the cone 5 and the drop 6, so no two filled figures share a cached
    // region.
    constexpr size_t kConeSlot = kLayerCount, kDropSlot = kLayerCount + 1;
    CPen pen(PS_SOLID, 1, kFlameRed);
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (int nLayer : DrawnLayers())
        drawFigure(static_cast<size_t>(nLayer), kLayers[nLayer], 7, &m_layerFills[static_cast<size_t>(nLayer)],
                   &m_outlineStyle);
    if (GetVariant() == kBurnerFlame) {
        // The cone cannot use drawFigure, because it fills one table and strokes another. The
        // vectors are cleared in between, or the closed contour would be stroked as well.
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitPoints(frame, kCone, points, types);
        fill(kConeSlot, points, types, &m_layerFills[kInnerFlame]);
        points.clear();
        types.clear();
        EmitPoints(frame, kConeStrokes, points, types);
        DrawFigure(pDC, points, types, &m_outlineStyle);
    } else if (GetVariant() == kWaterDrop) {
        drawFigure(kDropSlot, kDrop, 10, &m_layerFills[kInnerFlame], &m_outlineStyle);
        // The null fill returns before the cache is asked, so passing kDropSlot again leaves the
        // drop's region alone.
        if ((GetApparatusFlags() & kCPFlagPolish) != 0)
            drawFigure(kDropSlot, kDropPolish, 4, nullptr, &m_polishStyle);
    }
    // The old pen goes back before the local pen is destroyed, since a GDI object must not be
    // deleted while it is selected into a DC.
    pDC->SelectObject(pOldPen);
    DrawShapeEnd(pDC, pMapper, nFlags);
}

// Gives seven records: the two lines, then the five fills from the inside out. They point into
// this object's members and are valid only while it lives.
std::vector<CPStyleRecord> CCPFlameIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    std::vector<CPStyleRecord> records = {{K::Line, &m_outlineStyle}, {K::Line, &m_polishStyle}};
    for (SFillStyle& fill : m_layerFills)
        records.push_back({K::Fill, &fill});
    return records;
}

// The flame is drawn white with red outlines, the drop with blue ones, until the user sets them.
void CCPFlameIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_flame;
    // The liquid bit is set whatever the defaults say, because DrawShape fills nothing without it.
    SetApparatusFlags(static_cast<BYTE>(kCPFlagLiquid | (defaults.bDrawPolish != 0 ? kCPFlagPolish : 0)));
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    // The colour is replaced after the whole style has been copied; in the other order the copy
    // would undo it. The polish colour changes only for the drop.
    m_outlineStyle.crColor = GetVariant() == kWaterDrop ? kDropBlue : kFlameRed;
    if (GetVariant() == kWaterDrop)
        m_polishStyle.crColor = kDropBlue;
    for (SFillStyle& fill : m_layerFills) {
        fill.nType = kFillSolid;
        fill.crColor = kWhite;
        fill.nValue = 0;
    }
}

// The pages follow the variant, outermost layer first. The cone and the drop have no layers of
// their own and edit the inner flame's fill, the one DrawShape uses for them.
void CCPFlameIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_flame;
    switch (GetVariant()) {
    case kFiveLayers:
        AddLinePage(sheet, pages, &m_outlineStyle, kIdsFlamePage);
        AddFillPage(sheet, pages, &m_layerFills[kOutermost], nullptr, kIdsOutermostPage);
        AddFillPage(sheet, pages, &m_layerFills[kSecondOuter], nullptr, kIdsSecondOuterPage);
        [[fallthrough]];
    case kThreeLayers:
        // Five layers fall through to here with their line page already added, so the test
        // prevents a second one. That makes six pages for five layers and four for three.
        if (GetVariant() == kThreeLayers)
            AddLinePage(sheet, pages, &m_outlineStyle, kIdsFlamePage);
        AddFillPage(sheet, pages, &m_layerFills[kOuterFlame], nullptr, kIdsOuterPage);
        AddFillPage(sheet, pages, &m_layerFills[kMiddleFlame], nullptr, kIdsMiddlePage);
        AddFillPage(sheet, pages, &m_layerFills[kInnerFlame], nullptr, kIdsInnerPage);
        break;
    case kBurnerFlame:
        AddLinePage(sheet, pages, &m_outlineStyle, kIdsFlamePage);
        AddFillPage(sheet, pages, &m_layerFills[kInnerFlame], nullptr, kIdsFlamePage);
        break;
    case kWaterDrop:
        AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
        AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
        AddFillPage(sheet, pages, &m_layerFills[kInnerFlame], nullptr, kIdsBackgroundPage);
        break;
    default:
        break;
    }
}

// Confirming the sheet fills the figures again; the drop's polish bit stays.
void CCPFlameIF::ApplySheetFlags(const int /*flagCopies*/[kCPFlagCopies])
{
    // Bits other than these two are cleared.
    SetApparatusFlags(static_cast<BYTE>(kCPFlagLiquid | (GetApparatusFlags() & kCPFlagPolish)));
}
