/*
 * Gives framed vessels their shared record block, style list, property pages and drawing steps for
 * glass, liquid and stopper. Drawing runs from a figure's points to a region kept per slot, then
 * to a fill and a stroke on top; the liquid is cut from the body region at the level row. Kept
 * regions are keyed by the upright frame and the path DC, so a slot must stand for one figure that
 * follows from the frame. The level ratio is stored here, while derived classes turn it into a
 * device point.
 */
#include "chemistry/apparatus/CPStopperedVesselIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/PgView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CCPStopperedVesselIF, CCPFramedIF)

namespace cp_stoppered_vessel {

constexpr int kHandleHalf = 4;
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsLiquidPage = 1328;
constexpr UINT kIdsPlugPage = 1332;
constexpr UINT kIdsPartsPage = 1331;

} // namespace cp_stoppered_vessel

CCPStopperedVesselIF::CCPStopperedVesselIF()
{
    m_backgroundFill = SFillStyle(kFillSolid, 0, 0, -1);
    m_liquidFill = SFillStyle(kFillSolid, 0, 0, -1);
    // The cast assigns only the fill part of the border record; the members SFillBorder adds keep
    // the values of their own construction.
    static_cast<SFillStyle&>(m_liquidBorder) = SFillStyle(kFillSolid, 0, 0, -1);
    m_plugFill = SFillStyle(kFillSolid, 0, 0, -1);
}

std::vector<CPStyleRecord> CCPStopperedVesselIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    // The entries point at this object's live members, so the list must not outlive the object.
    // The order is part of the record form: moving an entry would make stored styles land in the
    // wrong member.
    return {{K::Line, &m_outlineStyle}, {K::Line, &m_polishStyle},   {K::Fill, &m_backgroundFill},
            {K::Fill, &m_liquidFill},   {K::Border, &m_liquidBorder}, {K::Fill, &m_plugFill}};
}

void CCPStopperedVesselIF::ApplyVesselDefaults(const ApparatusDefaults& defaults)
{
    // The stopper bit is set whatever the defaults say. With the 3-D line on and the fill off the
    // result is 4 + 2 + 0 = 6.
    SetApparatusFlags(static_cast<BYTE>(kCPFlagVesselStopper | (defaults.bDrawPolish != 0 ? kCPFlagPolish : 0) |
                                        (defaults.bHaveFill != 0 ? kCPFlagLiquid : 0)));
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_liquidFill = defaults.liquidFill;
    m_liquidBorder = defaults.liquidBorder;
    m_plugFill = defaults.plugFill;
}

void CCPStopperedVesselIF::WriteClassFields(CEasyFile* pFile) const
{
    // The member stays empty until a record is read, so a copy is padded with zeros to the class's
    // size. The block thus has the same length for new and loaded elements.
    std::vector<BYTE> reserved = m_arrReserved;
    reserved.resize(GetReservedSize(), 0);
    pFile->Write(reserved.data(), static_cast<UINT>(reserved.size()));
    pFile->Write(&m_dLevelRatio, sizeof(m_dLevelRatio));
}

void CCPStopperedVesselIF::ReadClassFields(CEasyFile* pFile)
{
    // Both values are read into locals first, so a short read throws before either member has
    // changed.
    std::vector<BYTE> reserved(GetReservedSize(), 0);
    double dLevel = 0.0;
    if (pFile->Read(reserved.data(), static_cast<UINT>(reserved.size())) != reserved.size() ||
        pFile->Read(&dLevel, sizeof(dLevel)) != sizeof(dLevel))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_arrReserved = std::move(reserved);
    m_dLevelRatio = dLevel;
}

void CCPStopperedVesselIF::DrawControlPoints(CDC* pDC)
{
    using namespace cp_stoppered_vessel;
    // The frame's handles come first, so the level handle lies on top where they overlap.
    CCPFramedIF::DrawControlPoints(pDC);
    const POINT pt = GetDeviceLevelPoint();
    pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

CDC* CCPStopperedVesselIF::PathDC(CDC* pDC)
{
    // The attribute DC is used only when it exists and differs from the output DC; otherwise, null
    // included, the argument comes back as it was.
    if (pDC != nullptr && IsPrintPreview() && pDC->m_hAttribDC != nullptr && pDC->m_hAttribDC != pDC->m_hDC)
        return CDC::FromHandle(pDC->m_hAttribDC);
    return pDC;
}

CRgn* CCPStopperedVesselIF::PartRegion(CDC* pPathDC, size_t nSlot, const std::vector<POINT>& points,
                                       const std::vector<BYTE>& types)
{
    (void)m_partRegions.SetKey(FrameRegionKey::Of(GetUprightFrame(), pPathDC));
    // The points and types are not part of the key. Two different figures therefore need two
    // slots, or the second would be given the region of the first.
    return m_partRegions.Region(nSlot, [&](CRgn* pOut) { return FigureToRegion(pPathDC, points, types, pOut); });
}

void CCPStopperedVesselIF::FillAndStroke(CDC* pDC, size_t nSlot, const std::vector<POINT>& points,
                                         const std::vector<BYTE>& types, const SFillStyle* pFill, const LineAttr* pLine)
{
    // The region is built on the path DC but filled on the output DC. The stroke follows the fill,
    // so the fill does not cover the inner half of the line.
    FillRegionStyled(pDC, PartRegion(PathDC(pDC), nSlot, points, types), pFill, nullptr);
    DrawFigure(pDC, points, types, pLine);
}

void CCPStopperedVesselIF::DrawLiquid(CDC* pDC, CRgn* pBody, POINT ptLevel)
{
    RECT rcBound = BoundRect();
    // The bounding rectangle is in document units and the level in pixels, so a copy is converted
    // before the two are combined.
    PgDocToDeviceRects(&rcBound, 1, GetBoardViewContext());
    // With bounds from (100, 50) to (300, 450) and the level at row 200, the cut runs from (100,
    // 200) to (300, 450).
    const RECT rcCut = {rcBound.left, ptLevel.y, rcBound.right, rcBound.bottom};
    // The cut rectangle goes in beside the slot because the frame key does not contain the level,
    // which can be dragged while the frame stays still.
    CRgn* pLiquid = m_partRegions.Region(kLiquidRegionSlot, rcCut, [&](CRgn* pOut) {
        (void)pOut->CreateRectRgn(rcCut.left, rcCut.top, rcCut.right, rcCut.bottom);
        (void)pOut->CombineRgn(pOut, pBody, RGN_AND);
        return TRUE;
    });
    FillRegionStyled(pDC, pLiquid, &m_liquidFill, &m_liquidBorder);
    POINT ptLeft;
    POINT ptRight;
    // No surface line is drawn without a liquid fill, without a hit region, or when no extent is
    // found on the level's row.
    if (m_liquidFill.nType == kFillNone || HRGN(GetHitRegion()) == nullptr ||
        !GetRegionRowExtent(ptLevel, const_cast<CRgn*>(&GetHitRegion()), &ptLeft, &ptRight))
        return;
    DrawLiquidSurface(pDC, ptLeft, ptRight, m_liquidFill.crColor);
}

void CCPStopperedVesselIF::DrawSurfaceOnTracker(CDC* pDC, POINT ptLevel)
{
    POINT ptLeft;
    POINT ptRight;
    if (HRGN(GetHitRegion()) != nullptr &&
        GetRegionRowExtent(ptLevel, const_cast<CRgn*>(&GetHitRegion()), &ptLeft, &ptRight)) {
        pDC->MoveTo(ptLeft);
        pDC->LineTo(ptRight);
    }
}

void CCPStopperedVesselIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_stoppered_vessel;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    AddFillPage(sheet, pages, &m_liquidFill, &m_liquidBorder, kIdsLiquidPage);
    AddFillPage(sheet, pages, &m_plugFill, nullptr, kIdsPlugPage);
}

void CCPStopperedVesselIF::AddPagesAfterRotation(CAttribSheetDlg& sheet, CPSheetPages& pages,
                                                 int flagCopies[kCPFlagCopies])
{
    using namespace cp_stoppered_vessel;
    // Both entries name the same text and the same target, flagCopies[2], which ApplySheetFlags
    // reads back.
    static const UINT kItems[2] = {kIdsPlugPage, kIdsPlugPage};
    int* targets[2] = {&flagCopies[2], &flagCopies[2]};
    AddCheckPage(sheet, pages, kItems, targets, kIdsPartsPage, 1);
}

// The stopper takes the box's value; the liquid and 3-D line bits keep theirs.
void CCPStopperedVesselIF::ApplySheetFlags(const int flagCopies[kCPFlagCopies])
{
    // Index 2 of the copies stands for the bit of value 4. With flags 7 and the box cleared this
    // gives 0 | (7 & 3) = 3; bits outside these three are dropped.
    SetApparatusFlags(static_cast<BYTE>((flagCopies[2] != 0 ? kCPFlagVesselStopper : 0) |
                                        (GetApparatusFlags() & (kCPFlagLiquid | kCPFlagPolish))));
}
