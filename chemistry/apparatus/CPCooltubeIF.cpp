/*
 * Paints, hit-tests, turns and attaches a condenser whose parts are tables of points given as
 * fractions of its frame. DrawShape, EmitOutline and EmitBody each pick their own tables and pass
 * them through EmitPoints, so a change of shape has to be carried through the tables for painting,
 * for the drag outline and for the hit region. The attachment record holds a position along the
 * axis; GetAttachPoint turns it into a point, from which ResetRefPoint and Recompute both work.
 * Recompute moves and turns an attached condenser onto its target, and EndReshape then refreshes
 * the region, the bounds and the reference point in that order.
 */
#include "chemistry/apparatus/CPCooltubeIF.h"

#include <cmath>
#include <cstdlib>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"

IMPLEMENT_DYNCREATE(CCPCooltubeIF, CCPFramedIF)

namespace cp_cooltube {

// Bezier entries must come in threes, two control points and an end point, counted from the entry
// before them. A doubled point such as 0.255, 0.463 puts the second control on the end itself.
// Adding or removing a single B entry shifts the meaning of those after it.
constexpr BYTE M = kCPMoveTo;
constexpr BYTE L = kCPLineTo;
constexpr BYTE B = kCPBezierTo;

// Drawn: the inner tube, the two jacket halves, the stopper's block and plug.
constexpr CPOutlinePoint kInnerTube[] = {{0.04, 0.169, M},  {0.054, 0.235, L}, {0.114, 0.243, B}, {0.255, 0.463, B},
                                         {0.255, 0.463, B}, {0.977, 0.463, L}, {1, 0.588, L},     {0.255, 0.588, L},
                                         {0.255, 0.588, B}, {0.114, 0.809, B}, {0.054, 0.809, B}, {0.04, 0.882, L},
                                         {0.04, 0.169, L}};
// The three Bezier points from 0.312 to 0.328 cut a notch where the upper nozzle joins. The
// controls lie at 0.316, but the curve covers only three quarters of that depth, so its bottom is
// at 0.235 + 0.75 * 0.081, about 0.296. The lower jacket has the same kind of notch at 0.612 to
// 0.625.
constexpr CPOutlinePoint kUpperJacket[] = {{0.27, 0.463, M},  {0.27, 0.235, B},  {0.312, 0.235, B}, {0.312, 0.235, B},
                                           {0.312, 0.316, B}, {0.328, 0.316, B}, {0.328, 0.235, B}, {0.632, 0.235, L},
                                           {0.691, 0.235, B}, {0.691, 0.463, B}, {0.691, 0.463, B}, {0.27, 0.463, L}};
constexpr CPOutlinePoint kLowerJacket[] = {{0.27, 0.588, M},  {0.27, 0.809, B},  {0.304, 0.809, B}, {0.304, 0.809, B},
                                           {0.612, 0.809, L}, {0.612, 0.743, B}, {0.625, 0.743, B}, {0.625, 0.809, B},
                                           {0.691, 0.809, B}, {0.691, 0.588, B}, {0.691, 0.588, B}, {0.27, 0.588, L}};
constexpr CPOutlinePoint kStopperBlock[] = {{0, 0.235, M}, {0.04, 0.235, L}, {0.04, 0.809, L}, {0, 0.809, L}, {0, 0.235, L}};
constexpr CPOutlinePoint kPlug[] = {{0.054, 0.235, M}, {0.075, 0.243, B}, {0.097, 0.257, B}, {0.097, 0.257, B},
                                    {0.097, 0.787, L}, {0.097, 0.787, B}, {0.075, 0.809, B}, {0.054, 0.809, B},
                                    {0.054, 0.235, L}, {0.054, 0.235, L}};
// Each row is one open curve, a start and a single Bezier, and two rows make the walls of one
// nozzle. The starts lie at the edges of the jacket notches, so the two sets of tables must be
// moved together. The lower nozzle leaves the frame: its outer wall ends at 1.037, which is 37
// units below a frame 1000 high.
constexpr CPOutlinePoint kNozzles[][4] = {{{0.313, 0.243, M}, {0.308, 0.096, B}, {0.304, 0.015, B}, {0.35, 0.015, B}},
                                          {{0.327, 0.243, M}, {0.32, 0.14, B}, {0.319, 0.081, B}, {0.356, 0.081, B}},
                                          {{0.612, 0.809, M}, {0.621, 0.949, B}, {0.631, 1.059, B}, {0.663, 1.037, B}},
                                          {{0.626, 0.809, M}, {0.628, 0.86, B}, {0.632, 0.985, B}, {0.663, 0.985, B}}};

// The drag outline's inner tube starts its flare a little lower, and its plug drops the
// repeated last point; the hit region uses that tube and simpler jackets.
constexpr CPOutlinePoint kInnerTubeOutline[] = {{0.04, 0.169, M},  {0.054, 0.243, L}, {0.114, 0.243, B}, {0.255, 0.463, B},
                                                {0.255, 0.463, B}, {0.977, 0.463, L}, {1, 0.588, L},     {0.255, 0.588, L},
                                                {0.255, 0.588, B}, {0.114, 0.809, B}, {0.054, 0.809, B}, {0.04, 0.882, L},
                                                {0.04, 0.169, L}};
constexpr CPOutlinePoint kUpperJacketRegion[] = {{0.269, 0.463, M}, {0.254, 0.243, B}, {0.313, 0.243, B}, {0.313, 0.243, B},
                                                 {0.313, 0.309, B}, {0.327, 0.309, B}, {0.327, 0.243, B}, {0.584, 0.243, B},
                                                 {0.678, 0.191, B}, {0.699, 0.463, B}, {0.269, 0.463, L}};
constexpr CPOutlinePoint kLowerJacketRegion[] = {{0.269, 0.588, M}, {0.304, 0.882, B}, {0.36, 0.809, B},  {0.612, 0.809, B},
                                                 {0.612, 0.743, B}, {0.626, 0.743, B}, {0.626, 0.809, B}, {0.699, 0.809, B},
                                                 {0.699, 0.588, B}, {0.699, 0.588, B}, {0.269, 0.588, L}};

constexpr DWORD kHatched = 2;
constexpr DWORD kHatchIndex = 3;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kHalfTurn = 18000;
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsSteamTubePage = 1337;
constexpr UINT kIdsPlugPage = 1332;
constexpr UINT kIdsPartsPage = 1331;

} // namespace cp_cooltube

void CCPCooltubeIF::InitFromParams(const PgCreateParams* pParams)
{
    CCPFramedIF::InitFromParams(pParams);
    // The record is cleared before the position is written, since clearing it afterwards would
    // wipe the 0.5 that puts the attachment at the middle of the axis. A new condenser starts with
    // its stopper, flags 0x02 | 0x04 = 0x06.
    GPAttachRecord& record = *GetAttachRecord();
    record = {};
    SetAttachPosition(record, 0.5);
    SetApparatusFlags(kFlagSet | kFlagStopper);
}

void CCPCooltubeIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_cooltube;
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    // The default fill is copied whole and then three of its fields are overwritten, so whatever
    // else it carries still comes from the defaults. The type, colour and value of the user's
    // default background therefore have no effect on the jacket.
    m_backgroundFill = defaults.backgroundFill;
    m_backgroundFill.nType = kHatched;
    m_backgroundFill.crColor = 0;
    m_backgroundFill.nValue = kHatchIndex;
    m_steamTubeFill = SFillStyle(kFillNone, kWhite, 0, -1);
    m_plugFill = defaults.plugFill;
}

std::vector<CPStyleRecord> CCPCooltubeIF::GetStyleRecords()
{
    using Kind = CPStyleRecord::Kind;
    // The records point at this object's own members, so they must not be used after it is gone,
    // and a write through one of them changes the condenser itself.
    return {{Kind::Line, &m_outlineStyle},
            {Kind::Line, &m_polishStyle},
            {Kind::Fill, &m_backgroundFill},
            {Kind::Fill, &m_steamTubeFill},
            {Kind::Fill, &m_plugFill}};
}

// ---- The axis and the target

// On the axis from the middle of the left edge to the middle of the right one, at the
// attachment's position along it.
POINT* CCPCooltubeIF::GetAttachPoint(POINT* pOut) const
{
    const POINT* f = GetFrame();
    POINT ptLeft;
    POINT ptRight;
    MidpointRounded(&ptLeft, f[0], f[3]);
    MidpointRounded(&ptRight, f[1], f[2]);
    // A position that is not finite falls back to the middle, because a NaN would otherwise run
    // through the interpolation into the rounding to integers. With corners (0,0), (3200,0),
    // (3200,1000) and (0,1000) the axis runs from (0,500) to (3200,500), and 0.5 gives (1600,500).
    double t = GetAttachPosition(AttachRecord());
    if (!std::isfinite(t))
        t = 0.5;
    DPOINT pt;
    InterpolatePoint(&pt, DPOINT{static_cast<double>(ptLeft.x), static_cast<double>(ptLeft.y)},
                     DPOINT{static_cast<double>(ptRight.x), static_cast<double>(ptRight.y)}, t);
    *pOut = POINT{RoundToInt(pt.x), RoundToInt(pt.y)};
    return pOut;
}

void CCPCooltubeIF::ResetRefPoint()
{
    // The reference point has to follow each change of the frame that moves the axis, or it would
    // stay at the place the attachment point had before.
    POINT pt;
    GetAttachPoint(&pt);
    SetRefPoint(pt.x, pt.y);
}

// It moves onto the target's position and turns to the target's direction or the opposite
// one, whichever is nearer the rotation it has.
void CCPCooltubeIF::Recompute()
{
    using cp_cooltube::kHalfTurn;
    // A condenser that is not attached, or whose target has no implementation object, stays where
    // it is; callers can therefore call this without asking first.
    CPgBase* pTarget = IsAttached() ? GetAttachedPoint() : nullptr;
    if (pTarget == nullptr || pTarget->GetImpl() == nullptr)
        return;
    // The target writes into a copy of the condenser's own record, so words it leaves alone keep
    // their present values. The axis point is read while the element still holds its old record,
    // because GetAttachPoint takes the position along the axis from there.
    GPAttachRecord record = AttachRecord();
    pTarget->GetImpl()->GetAttachDirection(&record);
    POINT ptAttach;
    GetAttachPoint(&ptAttach);
    const POINT pt = {record[kGPAttachXWord], record[kGPAttachYWord]};
    // The differences are formed in long long and then saturated, so points at opposite ends of
    // the coordinate range cannot overflow the subtraction.
    MoveBy(PgSaturate(static_cast<long long>(pt.x) - ptAttach.x), PgSaturate(static_cast<long long>(pt.y) - ptAttach.y));
    *GetAttachRecord() = record;
    SetRefPoint(pt.x, pt.y);
    const long long d = NormalizeAngle100(GetRotation());
    const long long e = record[kGPAttachDirectionWord];
    const int nTurnTo = std::llabs(d - e) < std::llabs(d - e - kHalfTurn)
                            ? static_cast<int>(e)
                            : NormalizeAngle100(static_cast<int>(PgSaturate(e - kHalfTurn)));
    // The turn is about the target's position, which the move has just made the condenser's
    // attachment point, so turning does not pull the two apart. That is why the move comes first.
    RotateBy(nTurnTo - GetRotation(), pt.x, pt.y);
}

void CCPCooltubeIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    // The region and the bounds must be taken after Recompute, which may still move and turn the
    // frame. The reference point is set again at the end because Recompute returns early for a
    // free condenser, whose axis middle the reshape may have shifted.
    Recompute();
    (void)RebuildHitRegion(nullptr);
    RecomputeBoundRect();
    ResetRefPoint();
}

void CCPCooltubeIF::EndRotate(PgDragRecord* pRecord)
{
    CCPFramedIF::EndRotate(pRecord);
    // After a rotation whose record is not marked 1, an attached condenser is brought back onto
    // its target's line. A marked one keeps the angle it was given.
    if (pRecord->nProgrammatic != 1)
        Recompute();
}

// ---- Figures

BOOL CCPCooltubeIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                             std::vector<BYTE>& types) const
{
    using namespace cp_cooltube;
    // One figure is appended for each call, numbered from 0 without a gap; other numbers return
    // FALSE and leave both vectors untouched. The nozzles and the plug have no figure of their own
    // here.
    switch (nFigure) {
    case 0:
        EmitPoints(frame, kInnerTubeOutline, points, types);
        return TRUE;
    case 1:
        EmitPoints(frame, kUpperJacketRegion, points, types);
        return TRUE;
    case 2:
        EmitPoints(frame, kLowerJacketRegion, points, types);
        return TRUE;
    case 3:
        // The stopper's block is hit whether or not the stopper is drawn.
        EmitPoints(frame, kStopperBlock, points, types);
        return TRUE;
    default:
        return FALSE;
    }
}

void CCPCooltubeIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_cooltube;
    // The calls append to the same vectors, and each table opens with a move, so the parts stay
    // separate figures in one path. The stopper's two parts are left out when its flag is clear,
    // unlike in EmitBody.
    EmitPoints(frame, kInnerTubeOutline, points, types);
    EmitPoints(frame, kUpperJacket, points, types);
    EmitPoints(frame, kLowerJacket, points, types);
    if (HasStopper()) {
        EmitPoints(frame, kStopperBlock, points, types);
        EmitPoints(frame, kPlug, static_cast<int>(std::size(kPlug)) - 1, points, types);
    }
    for (const auto& nozzle : kNozzles)
        EmitPoints(frame, nozzle, points, types);
}

void CCPCooltubeIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_cooltube;
    (void)RebuildHitRegion(pDC);
    const CPUprightFrame frame = GetUprightFrame();
    std::vector<POINT> points;
    std::vector<BYTE> types;
    // Fills and outlines one closed part. The vectors are shared between calls and EmitPoints
    // appends, so they are emptied first. If no region can be made the fill is skipped, but the
    // outline is still drawn.
    auto drawClosed = [&](const CPOutlinePoint* pTable, int nCount, const SFillStyle* pFill) {
        points.clear();
        types.clear();
        EmitPoints(frame, pTable, nCount, points, types);
        CRgn region;
        if (FigureToRegion(pDC, points, types, &region))
            FillRegionStyled(pDC, &region, pFill, nullptr);
        DrawFigure(pDC, points, types, &m_outlineStyle);
    };
    // The order sets what covers what: the plug lies inside the tube's flared mouth and must be
    // filled after it, and the nozzles come last so that no jacket fill paints over their roots.
    drawClosed(kInnerTube, static_cast<int>(std::size(kInnerTube)), &m_steamTubeFill);
    drawClosed(kUpperJacket, static_cast<int>(std::size(kUpperJacket)), &m_backgroundFill);
    drawClosed(kLowerJacket, static_cast<int>(std::size(kLowerJacket)), &m_backgroundFill);
    if (HasStopper()) {
        drawClosed(kStopperBlock, static_cast<int>(std::size(kStopperBlock)), &m_plugFill);
        drawClosed(kPlug, static_cast<int>(std::size(kPlug)), &m_plugFill);
    }
    points.clear();
    types.clear();
    for (const auto& nozzle : kNozzles)
        EmitPoints(frame, nozzle, points, types);
    // The four nozzle curves go out as one path and are only stroked; being open, they have no
    // inside to fill.
    DrawFigure(pDC, points, types, &m_outlineStyle);
    DrawShapeEnd(pDC, pMapper, nFlags);
}

// ---- The sheet

void CCPCooltubeIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_cooltube;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    AddFillPage(sheet, pages, &m_steamTubeFill, nullptr, kIdsSteamTubePage);
    AddFillPage(sheet, pages, &m_plugFill, nullptr, kIdsPlugPage);
}

void CCPCooltubeIF::AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies])
{
    using namespace cp_cooltube;
    // Both slots hold the same string and the same flag copy, so the second entry also points at
    // real storage although the page has one item. Copy 2 is the one ApplySheetFlags reads back.
    const UINT items[2] = {kIdsPlugPage, kIdsPlugPage};
    int* targets[2] = {&flagCopies[2], &flagCopies[2]};
    AddCheckPage(sheet, pages, items, targets, kIdsPartsPage, 1);
}

void CCPCooltubeIF::ApplySheetFlags(const int flagCopies[kCPFlagCopies])
{
    // The flags are built afresh, 0x06 with the stopper and 0x02 without it, so no other bit of
    // the old value is carried over.
    SetApparatusFlags(flagCopies[2] != 0 ? kFlagSet | kFlagStopper : kFlagSet);
}
