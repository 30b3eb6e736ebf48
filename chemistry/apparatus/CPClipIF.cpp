/*
 * Draws two kinds of clip from tables of points given as fractions of the frame, and supplies
 * their regions, styles and attachment. The variant picks the tables, and the same tables serve
 * the body regions, the full outline and the painted shape, so a change to one shows in all three.
 * EmitBody hands out the closed figures one by one, while EmitOutline appends the whole drawing at
 * once. Only the tube holder takes part in attachment: after a reshape or a rotation the base
 * class finishes first, and then Recompute lets the holder follow its target.
 */
#include "chemistry/apparatus/CPClipIF.h"

#include <iterator>

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPClipIF, CCPFramedIF)

namespace cp_clip {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The test-tube holder: the jaws, the handle bar (reaching just below the frame) and the two
// highlights.
constexpr CPOutlinePoint kJaws[] = {
    {0, 0.614, kCPMoveTo},        {0, 0.313, kCPLineTo},        {0.211, 0.313, kCPLineTo},
    {0, 0.097, kCPBezierTo},      {0.18, 0.045, kCPBezierTo},   {0.18, 0.045, kCPBezierTo},
    {0.367, 0, kCPBezierTo},      {0.367, 0.267, kCPBezierTo},  {0.367, 0.267, kCPBezierTo},
    {0.641, 0.267, kCPLineTo},    {0.641, 0, kCPBezierTo},      {0.828, 0.045, kCPBezierTo},
    {0.828, 0.045, kCPBezierTo},  {1, 0.097, kCPBezierTo},      {0.797, 0.313, kCPBezierTo},
    {0.797, 0.313, kCPBezierTo},  {1, 0.313, kCPLineTo},        {1, 0.614, kCPLineTo},
    {0, 0.614, kCPLineTo},
};
constexpr CPOutlinePoint kHandleBar[] = {
    {0, 0.727, kCPMoveTo}, {1, 0.727, kCPLineTo}, {1, 1.006, kCPLineTo}, {0, 1.006, kCPLineTo}, {0, 0.727, kCPLineTo},
};
// The flat top from 0.367 to 0.641 at height 0.267 lies on the same stretch of the jaws' edge. If
// that edge moves in kJaws, these points have to move with it.
constexpr CPOutlinePoint kUpperPolish[] = {
    {0.109, 0.432, kCPMoveTo},   {0.156, 0.352, kCPBezierTo}, {0.211, 0.313, kCPBezierTo},
    {0.211, 0.313, kCPBezierTo}, {0.234, 0.284, kCPBezierTo}, {0.297, 0.267, kCPBezierTo},
    {0.367, 0.267, kCPBezierTo}, {0.641, 0.267, kCPLineTo},   {0.711, 0.267, kCPBezierTo},
    {0.766, 0.284, kCPBezierTo}, {0.797, 0.313, kCPBezierTo}, {0.852, 0.352, kCPBezierTo},
    {0.891, 0.432, kCPBezierTo}, {0.891, 0.432, kCPBezierTo}, {0.109, 0.432, kCPLineTo},
};
// An open stroke of two points. At 0.96 it runs inside the handle bar, which spans 0.727 to 1.006.
constexpr CPOutlinePoint kLowerPolish[] = {{0.055, 0.96, kCPMoveTo}, {0.922, 0.96, kCPLineTo}};

// The hose clamp: the spring ring, the two finger pads, and the stem with the crossbar, which
// belongs to no region.
constexpr CPOutlinePoint kRing[] = {
    {0.507, 0, kCPMoveTo},       {0.681, 0, kCPBezierTo},     {0.681, 0.353, kCPBezierTo}, {0.507, 0.353, kCPBezierTo},
    {0.333, 0.353, kCPBezierTo}, {0.333, 0, kCPBezierTo},     {0.507, 0, kCPBezierTo},
};
// Like the ring and the other pad, this has one start point and two Bezier curves of three points
// each, seven in all. EmitBody relies on that count.
constexpr CPOutlinePoint kLeftPad[] = {
    {0.217, 0.614, kCPMoveTo}, {0.42, 0.614, kCPBezierTo}, {0.42, 1, kCPBezierTo},    {0.217, 1, kCPBezierTo},
    {0, 1, kCPBezierTo},       {0, 0.614, kCPBezierTo},    {0.217, 0.614, kCPBezierTo},
};
constexpr CPOutlinePoint kRightPad[] = {
    {0.797, 0.614, kCPMoveTo}, {1, 0.614, kCPBezierTo},     {1, 1, kCPBezierTo},         {0.797, 1, kCPBezierTo},
    {0.587, 1, kCPBezierTo},   {0.587, 0.614, kCPBezierTo}, {0.797, 0.614, kCPBezierTo},
};
// Two strokes share this table. The first drops from the bottom of the ring at 0.353 to the
// crossbar at 0.556, and the second MoveTo starts the crossbar, which bends down at both ends to
// meet the tops of the pads at 0.614.
constexpr CPOutlinePoint kStem[] = {
    {0.507, 0.353, kCPMoveTo},   {0.507, 0.556, kCPLineTo},   {0.217, 0.614, kCPMoveTo},
    {0.217, 0.614, kCPBezierTo}, {0.239, 0.556, kCPBezierTo}, {0.297, 0.556, kCPBezierTo},
    {0.725, 0.556, kCPLineTo},   {0.725, 0.556, kCPBezierTo}, {0.768, 0.556, kCPBezierTo},
    {0.797, 0.614, kCPBezierTo},
};

// Sizes are in hundredths of a millimetre: 10 mm by 8 mm for the holder, 5 mm by 11 mm for the
// hose clamp.
constexpr SIZE kHolderSize = {1000, 800};
constexpr SIZE kHoseClampSize = {500, 1100};

constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;

} // namespace cp_clip

SIZE CCPClipIF::GetDefaultSize() const
{
    return GetVariant() == kHoseClamp ? cp_clip::kHoseClampSize : cp_clip::kHolderSize;
}

// The holder's regions are the jaws and the bar; the hose clamp's the ring and the two pads.
BOOL CCPClipIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                         std::vector<BYTE>& types) const
{
    using namespace cp_clip;
    // Figure numbers count from 0 within a kind, so the holder answers to 0 and 1 and the hose
    // clamp to 0, 1 and 2. For a higher number the function returns FALSE and appends nothing.
    if (GetVariant() == kTubeHolder && nFigure < 2) {
        if (nFigure == 0)
            EmitPoints(frame, kJaws, points, types);
        else
            EmitPoints(frame, kHandleBar, points, types);
        return TRUE;
    }
    if (GetVariant() == kHoseClamp && nFigure < 3) {
        // An array of pointers loses the table lengths, so the count of 7 is written out below. A
        // point added to one of these three tables would be left out unless that count changes
        // too.
        const CPOutlinePoint* tables[3] = {kRing, kLeftPad, kRightPad};
        EmitPoints(frame, tables[nFigure], 7, points, types);
        return TRUE;
    }
    return FALSE;
}

void CCPClipIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_clip;
    // All figures go into the same two vectors. This works because each table begins with a
    // MoveTo, which keeps its figure apart from the one before. Unlike EmitBody, this includes the
    // open strokes as well.
    if (GetVariant() == kTubeHolder) {
        EmitPoints(frame, kJaws, points, types);
        EmitPoints(frame, kHandleBar, points, types);
        EmitPoints(frame, kUpperPolish, points, types);
        EmitPoints(frame, kLowerPolish, points, types);
    } else if (GetVariant() == kHoseClamp) {
        EmitPoints(frame, kRing, points, types);
        EmitPoints(frame, kLeftPad, points, types);
        EmitPoints(frame, kRightPad, points, types);
        EmitPoints(frame, kStem, points, types);
    }
}

void CCPClipIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_clip;
    (void)RebuildHitRegion(pDC);
    const CPUprightFrame frame = GetUprightFrame();
    // Fills before it strokes, so that the line lies on top of its own fill. When no region can be
    // made from the figure, the fill is skipped and the line is still drawn.
    auto draw = [&](const CPOutlinePoint* pTable, int nCount, BOOL bFilled, const LineAttr* pLine) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitPoints(frame, pTable, nCount, points, types);
        CRgn region;
        if (bFilled && FigureToRegion(pDC, points, types, &region))
            FillRegionStyled(pDC, &region, &m_backgroundFill, nullptr);
        DrawFigure(pDC, points, types, pLine);
    };
    if (GetVariant() == kTubeHolder) {
        draw(kJaws, std::size(kJaws), TRUE, &m_outlineStyle);
        draw(kHandleBar, std::size(kHandleBar), TRUE, &m_outlineStyle);
        // The highlights follow the jaws and the bar, whose fills would otherwise cover them.
        draw(kUpperPolish, std::size(kUpperPolish), FALSE, &m_polishStyle);
        draw(kLowerPolish, std::size(kLowerPolish), FALSE, &m_polishStyle);
    } else if (GetVariant() == kHoseClamp) {
        draw(kRing, std::size(kRing), TRUE, &m_outlineStyle);
        draw(kLeftPad, std::size(kLeftPad), TRUE, &m_outlineStyle);
        draw(kRightPad, std::size(kRightPad), TRUE, &m_outlineStyle);
        draw(kStem, std::size(kStem), FALSE, &m_outlineStyle);
    }
    DrawShapeEnd(pDC, pMapper, nFlags);
}

std::vector<CPStyleRecord> CCPClipIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    // Both kinds list the polish style, although the hose clamp draws nothing with it.
    return {{K::Line, &m_outlineStyle}, {K::Line, &m_polishStyle}, {K::Fill, &m_backgroundFill}};
}

void CCPClipIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    SetApparatusFlags(0);
    // The styles are copied whole first, and then the type, colour and value of the fill are
    // overwritten. In the reverse order the copy would undo the solid white.
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_backgroundFill.nType = kFillSolid;
    m_backgroundFill.crColor = cp_clip::kWhite;
    m_backgroundFill.nValue = 0;
}

void CCPClipIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_clip;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    // Only the holder draws highlights, so the hose clamp gets no page for them.
    if (GetVariant() == kTubeHolder)
        AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
}

// ---- Attachment: the holder's centre; the hose clamp has none.

POINT* CCPClipIF::GetAttachPoint(POINT* pOut) const
{
    // The caller's point is written here too, so a hose clamp yields (0, 0) and not an unset
    // value.
    if (GetVariant() != kTubeHolder) {
        *pOut = POINT{0, 0};
        return pOut;
    }
    // Corners 0 and 2 are opposite, so the midpoint of their diagonal is the centre even when the
    // frame is turned. Corners (0, 0) and (1000, 800) give (500, 400).
    return MidpointRounded(pOut, GetFrame()[0], GetFrame()[2]);
}

void CCPClipIF::GetAttachDirection(GPAttachRecord* pRecord) const
{
    // For a hose clamp the record is left as the caller passed it.
    if (GetVariant() != kTubeHolder)
        return;
    POINT centre;
    // The direction stored with the centre is that of the edge from corner 0 to corner 1, so it
    // turns with the frame.
    CentroidOfPoints(&centre, GetFrame(), 4);
    (*pRecord)[kGPAttachXWord] = centre.x;
    (*pRecord)[kGPAttachYWord] = centre.y;
    (*pRecord)[kGPAttachDirectionWord] = LineAngle100(GetFrame()[0], GetFrame()[1]);
}

void CCPClipIF::Recompute()
{
    if (GetVariant() == kTubeHolder)
        (void)FollowAttachTarget();
}

void CCPClipIF::EndReshape(PgDragRecord* pRecord)
{
    // The base class has to finish the reshape before the holder follows its target, since
    // following works from the final frame. EndRotate keeps the same order.
    CCPFramedIF::EndReshape(pRecord);
    Recompute();
}

void CCPClipIF::EndRotate(PgDragRecord* pRecord)
{
    CCPFramedIF::EndRotate(pRecord);
    Recompute();
}
