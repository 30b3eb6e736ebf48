/*
 * Draws one closed outline and an optional highlight, both from tables of fractions of an upright
 * frame. Drawing rebuilds the hit region, fills it, strokes the outline and adds the highlight
 * when the polish flag is set, so the fill and the hit region share one shape. Undo and redo
 * rebuild that region too, once the base has restored its state.
 */
#include "chemistry/apparatus/CPScoopIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPScoopIF, CCPFramedIF)

namespace cp_scoop {

constexpr CPOutlinePoint M(double f, double k) { return {f, k, kCPMoveTo}; }
constexpr CPOutlinePoint B(double f, double k) { return {f, k, kCPBezierTo}; }

// One start point and eighteen Bezier points, which make six curves of two controls and an end.
// The last point equals the first, (0.06, 0.729), which closes the shape for filling.
constexpr CPOutlinePoint kOutline[] = {
    M(0.06, 0.729),  B(0, 0.637),     B(0.167, 0.594), B(0.221, 0.558), B(0.336, 0.477), B(0.451, 0.302),
    B(0.466, 0.281), B(0.641, 0.063), B(0.766, 0),     B(0.787, 0.048), B(0.808, 0.094), B(0.695, 0.065),
    B(0.494, 0.302), B(0.476, 0.317), B(0.378, 0.458), B(0.332, 0.567), B(0.265, 0.738), B(0.111, 0.808),
    B(0.06, 0.729)};
// Three curves that also return to their start, but the figure is stroked and not filled.
constexpr CPOutlinePoint kHighlight[] = {M(0.111, 0.723), B(0.083, 0.715), B(0.046, 0.669), B(0.131, 0.638),
                                         B(0.194, 0.617), B(0.242, 0.554), B(0.255, 0.573), B(0.273, 0.594),
                                         B(0.202, 0.744), B(0.111, 0.723)};

constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;

} // namespace cp_scoop

CCPScoopIF::CCPScoopIF()
{
    m_backgroundFill = SFillStyle(kFillSolid, 0, 0, -1);
}

BOOL CCPScoopIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                          std::vector<BYTE>& types) const
{
    // There is one body figure, number 0; for another number the arrays stay as they were and
    // FALSE tells the caller so.
    if (nFigure != 0)
        return FALSE;
    EmitPoints(frame, cp_scoop::kOutline, points, types);
    return TRUE;
}

void CCPScoopIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    EmitPoints(frame, cp_scoop::kOutline, points, types);
    // Appended to the same arrays; its leading move point keeps a line from being drawn across
    // from the outline.
    EmitPoints(frame, cp_scoop::kHighlight, points, types);
}

void CCPScoopIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_scoop;
    const CPUprightFrame frame = GetUprightFrame();
    // Without a region the fill is skipped, yet the outline is still stroked from the table.
    if (RebuildHitRegion(pDC))
        FillRegionStyled(pDC, const_cast<CRgn*>(&GetHitRegion()), &m_backgroundFill, nullptr);
    std::vector<POINT> points;
    std::vector<BYTE> types;
    EmitPoints(frame, kOutline, points, types);
    DrawFigure(pDC, points, types, &m_outlineStyle);
    if ((GetApparatusFlags() & kCPFlagPolish) != 0) {
        // EmitPoints appends, so without clearing the outline would be stroked a second time in
        // the polish style.
        points.clear();
        types.clear();
        EmitPoints(frame, kHighlight, points, types);
        DrawFigure(pDC, points, types, &m_polishStyle);
    }
    DrawShapeEnd(pDC, pMapper, nFlags);
}

// Whatever the kind, the region follows the restored frame.
void CCPScoopIF::RestoreUndoState(int nRecordKind)
{
    // The base goes first because it brings the frame back; a region built before it would keep
    // the shape of the state being left. No drawing DC is at hand here, hence the null.
    CCPFramedIF::RestoreUndoState(nRecordKind);
    (void)RebuildHitRegion(nullptr);
}

void CCPScoopIF::RestoreRedoState(int nRecordKind)
{
    CCPFramedIF::RestoreRedoState(nRecordKind);
    (void)RebuildHitRegion(nullptr);
}

std::vector<CPStyleRecord> CCPScoopIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    return {{K::Line, &m_outlineStyle}, {K::Line, &m_polishStyle}, {K::Fill, &m_backgroundFill}};
}

void CCPScoopIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    // Whatever nonzero value the defaults hold becomes the single polish bit.
    SetApparatusFlags(defaults.bDrawPolish != 0 ? kCPFlagPolish : 0);
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
}

void CCPScoopIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_scoop;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
}

// The check page of the 3-D line is prepared but not offered: OK keeps bit 1 and clears the
// others, the unused liquid bit too.
void CCPScoopIF::ApplySheetFlags(const int flagCopies[kCPFlagCopies])
{
    // Entry 1 alone counts: copies of 1 in entries 0 and 1 still give just kCPFlagPolish.
    SetApparatusFlags(flagCopies[1] != 0 ? kCPFlagPolish : 0);
}
