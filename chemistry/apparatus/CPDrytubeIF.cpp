/*
 * Draws a drying tube from tables of fractions, measuring heights against the frame width so that
 * the bulb is never stretched. Each emitting method first replaces the frame height with this
 * derived one. The flags byte decides whether polish, stopper and desiccant are painted, and
 * DrawShape works from the background fill to the desiccant, which is cut to the body's region.
 * For the property sheet, AddPagesAfterRotation and ApplySheetFlags share slots 0 and 2 of the
 * flag copies.
 */
#include "chemistry/apparatus/CPDrytubeIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPDrytubeIF, CCPFramedIF)

namespace cp_drytube {

// The stem's end points carry kCPFrameBottom instead of a fraction, so they follow the real frame
// bottom while the rest scales with the width. At width 1000 the bulb ends near 0.48 x 2760 =
// 1324, whatever the frame height.
constexpr CPOutlinePoint kBody[] = {
    {0.42, kCPFrameBottom, kCPMoveTo}, {0.362, 0.48, kCPLineTo},     {0.25, 0.459, kCPBezierTo},
    {0, 0.435, kCPBezierTo},           {0, 0.324, kCPBezierTo},      {0, 0.216, kCPBezierTo},
    {0.16, 0.185, kCPBezierTo},        {0.223, 0.18, kCPBezierTo},   {0.16, 0.083, kCPLineTo},
    {0.128, 0.083, kCPBezierTo},       {0.128, 0.067, kCPBezierTo},  {0.16, 0.067, kCPBezierTo},
    {0.798, 0.067, kCPLineTo},         {0.835, 0.067, kCPBezierTo},  {0.835, 0.083, kCPBezierTo},
    {0.798, 0.083, kCPBezierTo},       {0.761, 0.18, kCPLineTo},     {0.835, 0.185, kCPBezierTo},
    {1, 0.216, kCPBezierTo},           {1, 0.324, kCPBezierTo},      {1, 0.435, kCPBezierTo},
    {0.729, 0.459, kCPBezierTo},       {0.622, 0.48, kCPBezierTo},   {0.569, kCPFrameBottom, kCPLineTo},
    {0.42, kCPFrameBottom, kCPLineTo},
};
constexpr CPOutlinePoint kPolish[] = {{0.17, 0.083, kCPMoveTo}, {0.798, 0.083, kCPLineTo}};
constexpr CPOutlinePoint kCap[] = {
    {0.128, 0, kCPMoveTo}, {0.835, 0, kCPLineTo}, {0.798, 0.067, kCPLineTo}, {0.16, 0.067, kCPLineTo}, {0.128, 0, kCPLineTo},
};
constexpr CPOutlinePoint kPlug[] = {
    {0.16, 0.083, kCPMoveTo},  {0.798, 0.083, kCPLineTo}, {0.782, 0.113, kCPLineTo},
    {0.181, 0.113, kCPLineTo}, {0.16, 0.083, kCPLineTo},
};
// A plain rectangle over the full width, from the bulb's shoulder at 0.18 to its foot at 0.48. It
// is wider than the glass in places and relies on DrawShape to clip it.
constexpr CPOutlinePoint kDesiccantBand[] = {
    {0, 0.18, kCPMoveTo}, {1, 0.18, kCPLineTo}, {1, 0.48, kCPLineTo}, {0, 0.48, kCPLineTo}, {0, 0.18, kCPLineTo},
};

constexpr int kBulbHeight = 519;
constexpr int kBulbWidth = 188;
// Both values contain 4, which is kCPFlagStopper, so a new tube starts with its stopper drawn; 7
// differs from 5 only by the bit 2.
constexpr int kFlagsPlain = 5;
constexpr int kFlagsPolished = 7;
constexpr UINT kDesiccantBitmap = 294;
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsDesiccantPage = 1342;
constexpr UINT kIdsPlugPage = 1332;
constexpr UINT kIdsPartsPage = 1331;

} // namespace cp_drytube

// The desiccant pattern is set here because ApplyDefaults leaves m_desiccantFill alone.
CCPDrytubeIF::CCPDrytubeIF()
{
    m_desiccantFill = SFillStyle(kFillHatched, 0, cp_drytube::kDesiccantBitmap, -1);
    m_desiccantFill.bPattern = 1;
}

CPUprightFrame CCPDrytubeIF::GetDrawingFrame() const
{
    CPUprightFrame frame = GetUprightFrame();
    // The product is taken in 64 bits, since a width above 4137733 times 519 no longer fits an
    // int. Width 1000 gives 519000 / 188, cut to 2760.
    frame.nHeight = static_cast<int>(static_cast<long long>(frame.nWidth) * cp_drytube::kBulbHeight / cp_drytube::kBulbWidth);
    return frame;
}

// The body, and the stopper cap above the mouth, which hits whether the stopper is drawn or not.
BOOL CCPDrytubeIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                            std::vector<BYTE>& types) const
{
    using namespace cp_drytube;
    CPUprightFrame drawing = frame;
    // Derived from the frame passed in, not from GetDrawingFrame(), so the figure fits whatever
    // frame the caller supplies.
    drawing.nHeight = static_cast<int>(static_cast<long long>(frame.nWidth) * kBulbHeight / kBulbWidth);
    if (nFigure == 0)
        EmitPoints(drawing, kBody, points, types);
    else if (nFigure == 1)
        EmitPoints(drawing, kCap, points, types);
    else
        return FALSE;
    return TRUE;
}

// Unlike DrawShape, this emits the cap and plug without looking at the stopper flag; only the
// polish line depends on its bit.
void CCPDrytubeIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_drytube;
    CPUprightFrame drawing = frame;
    drawing.nHeight = static_cast<int>(static_cast<long long>(frame.nWidth) * kBulbHeight / kBulbWidth);
    EmitPoints(drawing, kBody, points, types);
    if ((GetApparatusFlags() & kCPFlagPolish) != 0)
        EmitPoints(drawing, kPolish, points, types);
    EmitPoints(drawing, kCap, points, types);
    EmitPoints(drawing, kPlug, points, types);
}

std::vector<CPStyleRecord> CCPDrytubeIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    // The records point at this object's own members, so they are valid only while the tube
    // exists, and writing through them changes the tube.
    return {{K::Line, &m_outlineStyle}, {K::Line, &m_polishStyle}, {K::Fill, &m_backgroundFill},
            {K::Fill, &m_desiccantFill}, {K::Fill, &m_plugFill}};
}

void CCPDrytubeIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_drytube;
    // Replaces the whole flags byte; no earlier bit survives.
    SetApparatusFlags(static_cast<BYTE>(defaults.bDrawPolish != 0 ? kFlagsPolished : kFlagsPlain));
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_plugFill = defaults.plugFill;
}

// The bounding rectangle follows at the end of the track.
void CCPDrytubeIF::ReshapeStep(PgDragRecord* pRecord)
{
    ReshapeCornersOnly(pRecord);
}

void CCPDrytubeIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_drytube;
    const CPUprightFrame frame = GetDrawingFrame();
    const BYTE byFlags = GetApparatusFlags();
    std::vector<POINT> body;
    std::vector<BYTE> bodyTypes;
    EmitPoints(frame, kBody, body, bodyTypes);
    CRgn bodyRegion;
    // The result is kept because the region is needed twice: for the background now and for
    // clipping the desiccant at the end. The outline is drawn even if no region could be made.
    const BOOL bBody = FigureToRegion(pDC, body, bodyTypes, &bodyRegion);
    if (bBody)
        FillRegionStyled(pDC, &bodyRegion, &m_backgroundFill, nullptr);
    DrawFigure(pDC, body, bodyTypes, &m_outlineStyle);
    if ((byFlags & kCPFlagPolish) != 0) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitPoints(frame, kPolish, points, types);
        DrawFigure(pDC, points, types, &m_outlineStyle);
    }
    if ((byFlags & kCPFlagStopper) != 0) {
        for (const auto* pTable : {kCap, kPlug}) {
            std::vector<POINT> points;
            std::vector<BYTE> types;
            // Looping over the two tables reduces them to pointers and loses their length, so the
            // count is spelled out. kCap and kPlug must both keep exactly five points.
            EmitPoints(frame, pTable, 5, points, types);
            CRgn region;
            if (FigureToRegion(pDC, points, types, &region))
                FillRegionStyled(pDC, &region, &m_plugFill, nullptr);
            DrawFigure(pDC, points, types, &m_outlineStyle);
        }
    }
    // Without a body region there is nothing to clip the band to, so the desiccant is skipped
    // rather than painted as a bare rectangle.
    if ((byFlags & kCPFlagLiquid) != 0 && bBody) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        EmitPoints(frame, kDesiccantBand, points, types);
        CRgn band;
        if (FigureToRegion(pDC, points, types, &band)) {
            (void)band.CombineRgn(&band, &bodyRegion, RGN_AND);
            FillRegionStyled(pDC, &band, &m_desiccantFill, nullptr);
        }
    }
    (void)RebuildHitRegion(pDC);
    DrawShapeEnd(pDC, pMapper, nFlags);
}

// Adds only the line and fill pages. The part switches come later, in AddPagesAfterRotation, which
// is why the flag copies are unused here.
void CCPDrytubeIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_drytube;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    AddFillPage(sheet, pages, &m_desiccantFill, nullptr, kIdsDesiccantPage);
    AddFillPage(sheet, pages, &m_plugFill, nullptr, kIdsPlugPage);
}

void CCPDrytubeIF::AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages, int flagCopies[kCPFlagCopies])
{
    using namespace cp_drytube;
    static const UINT kItems[2] = {kIdsDesiccantPage, kIdsPlugPage};
    // Items and targets pair up by index: the desiccant check writes slot 0 and the plug check
    // slot 2. ApplySheetFlags reads the same slots, so change them together.
    int* targets[2] = {&flagCopies[0], &flagCopies[2]};
    AddCheckPage(sheet, pages, kItems, targets, kIdsPartsPage);
}

// The polish line is not offered in the sheet and keeps its bit.
void CCPDrytubeIF::ApplySheetFlags(const int flagCopies[kCPFlagCopies])
{
    // The byte is rebuilt from three bits, so any bit other than stopper, polish and liquid is
    // cleared.
    SetApparatusFlags(static_cast<BYTE>((flagCopies[2] != 0 ? kCPFlagStopper : 0) | (GetApparatusFlags() & kCPFlagPolish) |
                                        (flagCopies[0] != 0 ? kCPFlagLiquid : 0)));
}
