/*
 * Draws a trough from fixed outline tables that EmitPoints places in the upright frame. The
 * background is filled first through the hit region, and the lines are then stroked over it figure
 * by figure in the outline or the polish style. The polish flag decides whether the inner wall,
 * the highlights and the side walls appear in the drawing, while the drag outline includes them
 * regardless. The defaults set that flag together with the three styles, and the property sheet
 * edits the styles but leaves the flag as it was.
 */
#include "chemistry/apparatus/CPFlumeIF.h"

#include <iterator>

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPFlumeIF, CCPFramedIF)

namespace cp_flume {

constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;

constexpr CPOutlinePoint kBackRim[] = {
    {0.015, 0.245, kCPMoveTo}, {0.059, 0.042, kCPBezierTo}, {0.941, 0.042, kCPBezierTo}, {0.983, 0.245, kCPBezierTo}};
// Down the right wall, one Bezier segment along the bottom, up the left wall. The table has no
// line back along the top, where the path is open between the ends of the back rim.
constexpr CPOutlinePoint kInnerWall[] = {{0.983, 0.245, kCPMoveTo},  {0.983, 0.769, kCPLineTo},
                                         {0.941, 0.958, kCPBezierTo}, {0.061, 0.958, kCPBezierTo},
                                         {0.015, 0.769, kCPBezierTo}, {0.015, 0.245, kCPLineTo}};
constexpr CPOutlinePoint kBottomHighlight[] = {
    {0.015, 0.772, kCPMoveTo}, {0.037, 0.566, kCPBezierTo}, {0.983, 0.566, kCPBezierTo}, {0.983, 0.772, kCPBezierTo}};
// Shares its end points with kBackRim, so the two curves together form the inner ellipse of the
// rim.
constexpr CPOutlinePoint kFrontRim[] = {
    {0.015, 0.245, kCPMoveTo}, {0.015, 0.442, kCPBezierTo}, {0.983, 0.442, kCPBezierTo}, {0.983, 0.245, kCPBezierTo}};
// Two Bezier segments, the back half and then the front half, return to the start and make a full
// loop around the inner rim.
constexpr CPOutlinePoint kLip[] = {{0, 0.245, kCPMoveTo}, {0, 0, kCPBezierTo},    {1, 0, kCPBezierTo},
                                   {1, 0.245, kCPBezierTo}, {1, 0.49, kCPBezierTo}, {0, 0.49, kCPBezierTo},
                                   {0, 0.245, kCPBezierTo}};
// Its ends at y 0.772 are where the lines of kSideWalls stop, so the two tables must be changed
// together. The curve's lowest point is 0.25 * 0.772 + 0.75 * 1 = 0.943.
constexpr CPOutlinePoint kBottom[] = {{0, 0.772, kCPMoveTo}, {0, 1, kCPBezierTo}, {1, 1, kCPBezierTo}, {1, 0.772, kCPBezierTo}};
constexpr CPOutlinePoint kSideWalls[] = {{1, 0.245, kCPMoveTo}, {1, 0.772, kCPLineTo}, {0, 0.245, kCPMoveTo}, {0, 0.772, kCPLineTo}};
// Eight separate vertical strokes, six towards the right and two at the left. Each move and line
// pair keeps one x.
constexpr CPOutlinePoint kWallHighlights[] = {
    {0.953, 0.397, kCPMoveTo}, {0.953, 0.69, kCPLineTo},  {0.907, 0.406, kCPMoveTo}, {0.907, 0.656, kCPLineTo},
    {0.847, 0.425, kCPMoveTo}, {0.847, 0.628, kCPLineTo}, {0.817, 0.439, kCPMoveTo}, {0.817, 0.6, kCPLineTo},
    {0.781, 0.459, kCPMoveTo}, {0.781, 0.575, kCPLineTo}, {0.739, 0.459, kCPMoveTo}, {0.739, 0.575, kCPLineTo},
    {0.085, 0.397, kCPMoveTo}, {0.085, 0.69, kCPLineTo},  {0.041, 0.377, kCPMoveTo}, {0.041, 0.769, kCPLineTo}};

} // namespace cp_flume

// The inner vessel: the back rim's sliver above its chord and the inner wall below it.
BOOL CCPFlumeIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                          std::vector<BYTE>& types) const
{
    using namespace cp_flume;
    // The figures are numbered 0 and 1; any other index gives FALSE and leaves the vectors as they
    // were.
    if (nFigure == 0)
        EmitPoints(frame, kBackRim, points, types);
    else if (nFigure == 1)
        EmitPoints(frame, kInnerWall, points, types);
    else
        return FALSE;
    return TRUE;
}

// The drag outline shows every part, whatever the flags say.
void CCPFlumeIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_flume;
    EmitPoints(frame, kBackRim, points, types);
    EmitPoints(frame, kInnerWall, points, types);
    EmitPoints(frame, kBottomHighlight, points, types);
    EmitPoints(frame, kFrontRim, points, types);
    EmitPoints(frame, kLip, points, types);
    EmitPoints(frame, kBottom, points, types);
    EmitPoints(frame, kSideWalls, points, types);
    EmitPoints(frame, kWallHighlights, points, types);
}

void CCPFlumeIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_flume;
    // The fill comes before every stroke, or it would cover the lines of the inner wall. It is
    // skipped when the region cannot be rebuilt for this DC, and the lines are drawn all the same.
    // The cast is needed because GetHitRegion returns a const region while the fill takes a plain
    // pointer.
    if (RebuildHitRegion(pDC))
        FillRegionStyled(pDC, const_cast<CRgn*>(&GetHitRegion()), &m_backgroundFill, nullptr);
    const CPUprightFrame frame = GetUprightFrame();
    const BOOL bPolish = (GetApparatusFlags() & kCPFlagPolish) != 0;
    // Fresh vectors for each call keep the figures apart, so that each can have its own line
    // style. The count is passed along because the table decays to a pointer.
    const auto Stroke = [&](const CPOutlinePoint* pTable, int nCount, const LineAttr* pStyle) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitPoints(frame, pTable, nCount, points, types);
        DrawFigure(pDC, points, types, pStyle);
    };
    Stroke(kBackRim, static_cast<int>(std::size(kBackRim)), &m_outlineStyle);
    // These come before the front rim and the lip, so the outline lies over the polish lines where
    // they meet.
    if (bPolish) {
        Stroke(kInnerWall, static_cast<int>(std::size(kInnerWall)), &m_polishStyle);
        Stroke(kBottomHighlight, static_cast<int>(std::size(kBottomHighlight)), &m_polishStyle);
    }
    Stroke(kFrontRim, static_cast<int>(std::size(kFrontRim)), &m_outlineStyle);
    Stroke(kLip, static_cast<int>(std::size(kLip)), &m_outlineStyle);
    Stroke(kBottom, static_cast<int>(std::size(kBottom)), &m_outlineStyle);
    if (bPolish) {
        // The side walls depend on the polish flag but use the outline style, like the lip and the
        // bottom they join.
        Stroke(kSideWalls, static_cast<int>(std::size(kSideWalls)), &m_outlineStyle);
        Stroke(kWallHighlights, static_cast<int>(std::size(kWallHighlights)), &m_polishStyle);
    }
    DrawShapeEnd(pDC, pMapper, nFlags);
}

// The records point at the members themselves, so they are valid only as long as this object.
std::vector<CPStyleRecord> CCPFlumeIF::GetStyleRecords()
{
    return {{CPStyleRecord::Kind::Line, &m_outlineStyle},
            {CPStyleRecord::Kind::Line, &m_polishStyle},
            {CPStyleRecord::Kind::Fill, &m_backgroundFill}};
}

// Only the document's 3-D line switch reaches the flags: the trough holds no liquid.
void CCPFlumeIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    // The flags are replaced as a whole, so any bit set earlier is lost.
    SetApparatusFlags(defaults.bDrawPolish != 0 ? kCPFlagPolish : 0);
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
}

// The pages receive the addresses of the three members that DrawShape reads. The flag copies are
// not used.
void CCPFlumeIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_flume;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
}

// The sheet offers no check page: OK keeps the 3-D line bit and clears the rest.
void CCPFlumeIF::ApplySheetFlags(const int /*flagCopies*/[kCPFlagCopies])
{
    // With both the liquid and the polish bit set, 3 & 2 leaves 2.
    SetApparatusFlags(static_cast<BYTE>(GetApparatusFlags() & kCPFlagPolish));
}
