/*
 * Draws a bent, pointed tube with a two-part stopper from constant point tables and connects it to
 * the framed-apparatus base class. EmitTube turns a table into absolute points, rotated with the
 * frame, and appends them to the caller's vectors; the hit-test body, the drag outline and the
 * final picture all pass through it. Two flag bits decide whether the polish line and the stopper
 * appear in the final picture. The defaults set these bits, and the property sheet works on copies
 * that ApplySheetFlags folds back.
 */
#include "chemistry/apparatus/CPPrickIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPPrickIF, CCPFramedIF)

namespace cp_prick {

// The horizontal fractions are of the tube's unit l = W / 1.356.
constexpr double kUnitsPerWidth = 1.356;

// The largest horizontal value is 1.367 against 1.356 units in the width. For a frame 2000 wide
// the unit is about 1474.9, and the point lands at 2016, 16 past the right side.
constexpr CPOutlinePoint kBody[] = {
    {0.159, 0, kCPMoveTo},       {0.215, 0.06, kCPLineTo},    {0.533, 0.06, kCPBezierTo},  {0.815, 0.06, kCPBezierTo},
    {1.067, 0.229, kCPBezierTo}, {1.156, 0.289, kCPBezierTo}, {1.367, 0.5, kCPBezierTo},   {1.367, 0.917, kCPBezierTo},
    {1.367, 0.917, kCPBezierTo}, {1.337, 1, kCPBezierTo},     {1.304, 0.917, kCPBezierTo}, {1.156, 0.633, kCPBezierTo},
    {1.067, 0.573, kCPBezierTo}, {1.067, 0.573, kCPBezierTo}, {0.963, 0.5, kCPBezierTo},   {0.53, 0.5, kCPBezierTo},
    {0.215, 0.5, kCPBezierTo},   {0.159, 0.56, kCPLineTo},    {0.159, 0, kCPLineTo},
};
constexpr CPOutlinePoint kPolish[] = {{0.207, 0.119, kCPMoveTo}, {0.207, 0.44, kCPLineTo}};
// The outer piece ends at 0.159 and the inner one starts at 0.215, so the strip of the glass mouth
// between them stays uncovered.
constexpr CPOutlinePoint kOuterPlug[] = {
    {0, 0.06, kCPMoveTo}, {0.159, 0.06, kCPLineTo}, {0.159, 0.495, kCPLineTo}, {0, 0.495, kCPLineTo}, {0, 0.06, kCPLineTo},
};
constexpr CPOutlinePoint kInnerPlug[] = {
    {0.215, 0.064, kCPMoveTo}, {0.341, 0.064, kCPLineTo}, {0.341, 0.491, kCPLineTo},
    {0.215, 0.491, kCPLineTo}, {0.215, 0.064, kCPLineTo},
};

// The value 4 is the stopper bit alone, and 6 adds the value 2 for the polish line. A new tube
// therefore has its stopper in either case.
constexpr BYTE kFlagsPlain = 4;
constexpr BYTE kFlagsPolished = 6;
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsPlugPage = 1332;
constexpr UINT kIdsPartsPage = 1331;
constexpr UINT kIdsPolishItem = 1322;

// Points at (P0.x + trunc(fx * l), P0.y + trunc(fy * H)) of the upright frame, turned back.
template <size_t N>
void EmitTube(const CPUprightFrame& frame, const CPOutlinePoint (&table)[N], std::vector<POINT>& points,
              std::vector<BYTE>& types)
{
    const double dUnit = frame.nWidth / kUnitsPerWidth;
    // The vectors may already hold other figures. Remembering where this one starts lets the
    // rotation below turn only the new points; otherwise EmitOutline would turn its first figures
    // several times.
    const size_t nFirst = points.size();
    for (const CPOutlinePoint& p : table) {
        points.push_back(POINT{frame.p0.x + static_cast<LONG>(p.f * dUnit), frame.p0.y + static_cast<LONG>(p.k * frame.nHeight)});
        types.push_back(p.byType);
    }
    // The rotation works in place and takes its pointers after the loop, since push_back may have
    // moved the storage.
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst, static_cast<int>(N));
}

} // namespace cp_prick

BOOL CCPPrickIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                          std::vector<BYTE>& types) const
{
    // The tube has a single body figure, number 0. Any other number returns FALSE and leaves both
    // vectors untouched.
    if (nFigure != 0)
        return FALSE;
    cp_prick::EmitTube(frame, cp_prick::kBody, points, types);
    return TRUE;
}

// The drag outline shows the 3-D line and the stopper whatever the flags.
void CCPPrickIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_prick;
    EmitTube(frame, kBody, points, types);
    EmitTube(frame, kPolish, points, types);
    EmitTube(frame, kOuterPlug, points, types);
    EmitTube(frame, kInnerPlug, points, types);
}

// The bounding rectangle follows at the end of the track.
void CCPPrickIF::ReshapeStep(PgDragRecord* pRecord)
{
    ReshapeCornersOnly(pRecord);
}

void CCPPrickIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_prick;
    const CPUprightFrame frame = GetUprightFrame();
    // The hit region doubles as the fill area, so the glass is filled only if the region could be
    // built. The outline is stroked afterwards and lies on top of the fill.
    if (RebuildHitRegion(pDC))
        FillRegionStyled(pDC, const_cast<CRgn*>(&GetHitRegion()), &m_backgroundFill, nullptr);
    std::vector<POINT> points;
    std::vector<BYTE> types;
    EmitTube(frame, kBody, points, types);
    DrawFigure(pDC, points, types, &m_outlineStyle);
    if ((GetApparatusFlags() & kCPFlagPolish) != 0) {
        // EmitTube appends, so the vectors must be emptied or the body would be drawn again in the
        // polish style.
        points.clear();
        types.clear();
        EmitTube(frame, kPolish, points, types);
        DrawFigure(pDC, points, types, &m_polishStyle);
    }
    if ((GetApparatusFlags() & kCPFlagPlug) != 0) {
        for (int nPart = 0; nPart < 2; ++nPart) {
            points.clear();
            types.clear();
            if (nPart == 0)
                EmitTube(frame, kOuterPlug, points, types);
            else
                EmitTube(frame, kInnerPlug, points, types);
            // Each piece gets a fresh region, freed at the end of its pass. If no region can be
            // made the fill is skipped, but the outline is still drawn.
            CRgn region;
            if (FigureToRegion(pDC, points, types, &region))
                FillRegionStyled(pDC, &region, &m_plugFill, nullptr);
            DrawFigure(pDC, points, types, &m_outlineStyle);
        }
    }
    DrawShapeEnd(pDC, pMapper, nFlags);
}

std::vector<CPStyleRecord> CCPPrickIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    // The records point at the live members, so they are valid only while this object exists.
    return {{K::Line, &m_outlineStyle}, {K::Line, &m_polishStyle}, {K::Fill, &m_backgroundFill}, {K::Fill, &m_plugFill}};
}

void CCPPrickIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_prick;
    SetApparatusFlags(defaults.bDrawPolish != 0 ? kFlagsPolished : kFlagsPlain);
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_plugFill = defaults.plugFill;
}

void CCPPrickIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_prick;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    AddFillPage(sheet, pages, &m_plugFill, nullptr, kIdsPlugPage);
}

// One item, the stopper; the 3-D line's item is prepared beside it but not offered.
void CCPPrickIF::AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies])
{
    using namespace cp_prick;
    static const UINT kItems[2] = {kIdsPlugPage, kIdsPolishItem};
    // The targets run parallel to kItems: the stopper item writes copy 2, which ApplySheetFlags
    // reads. The final argument 1 limits the page to the first pair.
    int* targets[2] = {&flagCopies[2], &flagCopies[1]};
    AddCheckPage(sheet, pages, kItems, targets, kIdsPartsPage, 1);
}

// The 3-D line keeps its bit: the sheet cannot change it.
void CCPPrickIF::ApplySheetFlags(const int flagCopies[kCPFlagCopies])
{
    // The byte is built anew from these two bits, so any other bit that was set is dropped. With
    // copy 2 at zero only the polish bit can remain.
    SetApparatusFlags(static_cast<BYTE>((flagCopies[2] != 0 ? kCPFlagPlug : 0) | (GetApparatusFlags() & kCPFlagPolish)));
}
