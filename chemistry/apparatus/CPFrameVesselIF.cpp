#include "chemistry/apparatus/CPFrameVesselIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CCPFrameVesselIF, CCPIFBase2)

namespace cp_frame_vessel {

constexpr double kPi = 3.14159265358979323846;
constexpr int kLeastCreationSize = 200;   // 1/100 mm
constexpr int kHandleHalf = 4;
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsLiquidPage = 1328;
constexpr UINT kIdsRotationPage = 1329;

double ReducedRadians(int nRotation)
{
    return ReduceApparatusAngle(nRotation) * kPi / 18000.0;
}

} // namespace cp_frame_vessel

// Three zero words, the index -1: the empty fill of a new vessel before its defaults.
CCPFrameVesselIF::CCPFrameVesselIF()
{
    m_backgroundFill = SFillStyle(kFillSolid, 0, 0, -1);
    m_liquidFill = SFillStyle(kFillSolid, 0, 0, -1);
    static_cast<SFillStyle&>(m_liquidBorder) = SFillStyle(kFillSolid, 0, 0, -1);
}

void CCPFrameVesselIF::InitFromParams(const PgCreateParams* pParams)
{
    CCPIFBase2::InitFromParams(pParams);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    m_dLevelRatio = kDefaultLevel;
    // Set, where the vessels' own records left it unset.
    SetApparatusFlags(0);
    ApparatusDefaults defaults;
    if (auto* pSite = dynamic_cast<CApparatusDefaultsSite*>(GetDocument()))
        pSite->GetApparatusDefaults(&defaults);
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_liquidFill = defaults.liquidFill;
    m_liquidBorder = defaults.liquidBorder;
    ApplyClassDefaults(defaults);
}

// ---- Creation: the pointer's x is not used, the width follows the height.

int CCPFrameVesselIF::OnCreateDrag(int /*x*/, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    DrawDragOutline(pTracking);
    POINT frame[4] = {GetFrame()[0], GetFrame()[1], GetFrame()[2], GetFrame()[3]};
    const LONG nWidth = WidthForHeight(PgSaturate(static_cast<long long>(y) - frame[0].y));
    frame[2].y = y;
    frame[3].y = y;
    frame[1].x = PgSaturate(static_cast<long long>(frame[0].x) + nWidth);
    frame[2].x = frame[1].x;
    SetFrameOnly(frame);
    DrawDragOutline(pTracking);
    return 1;
}

int CCPFrameVesselIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_frame_vessel;
    RecomputeBoundRect();
    RECT rc;
    ComputeExtent(&rc);
    const int nLeast = HundredthsMmToDocUnits(kLeastCreationSize);
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast) {
        const SIZE size = GetDefaultSize();
        OnCreateDrag(GetFrame()[0].x + HundredthsMmToDocUnits(size.cx),
                     GetFrame()[0].y + HundredthsMmToDocUnits(size.cy), nFlags);
    } else {
        OnCreateDrag(x, y, nFlags);
    }
    RecomputeBoundRect();
    RebuildHitRegion(nullptr);
    ResetRefPoint();
    SetRotation(0);
    return 1;
}

// ---- The level

double CCPFrameVesselIF::DrawnLevel() const
{
    return std::isfinite(m_dLevelRatio) ? std::clamp(m_dLevelRatio, 0.0, 1.0) : kDefaultLevel;
}

POINT CCPFrameVesselIF::GetLevelPoint() const
{
    return FramePointOf(GetFrame(), GetRotation(), 0.5, DrawnLevel());
}

POINT CCPFrameVesselIF::GetDeviceLevelPoint() const
{
    const CPUprightFrame frame = GetUprightFrame();
    const POINT pt = {frame.p0.x + frame.nWidth / 2, frame.p0.y + static_cast<LONG>(frame.nHeight * DrawnLevel())};
    POINT ptTurned = pt;
    if (frame.dAngle != 0.0)
        RotatePointInt(&ptTurned, frame.p0, pt, frame.dAngle);
    return ptTurned;
}

void CCPFrameVesselIF::BeginReshape(PgDragRecord* pRecord)
{
    if (GetHitCode() != kLevelHitCode)
        CCPIFBase2::BeginReshape(pRecord);
}

// The pointer turned upright about P0 gives the level; a frame of zero height keeps it.
void CCPFrameVesselIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (GetHitCode() != kLevelHitCode) {
        CCPIFBase2::ReshapeStep(pRecord);
        return;
    }
    const double dAngle = cp_frame_vessel::ReducedRadians(GetRotation());
    const POINT* f = GetFrame();
    POINT ptPointer = pRecord->ptCurrent;
    POINT ptBottom = f[3];
    RotatePointInt(&ptPointer, f[0], pRecord->ptCurrent, -dAngle);
    RotatePointInt(&ptBottom, f[0], f[3], -dAngle);
    const double dHeight = static_cast<double>(ptBottom.y) - f[0].y;
    if (dHeight == 0.0)
        return;
    m_dLevelRatio = std::clamp((static_cast<double>(ptPointer.y) - f[0].y) / dHeight, kLeastLevel, kMostLevel);
}

void CCPFrameVesselIF::EndReshape(PgDragRecord* pRecord)
{
    if (GetHitCode() != kLevelHitCode)
        CCPIFBase2::EndReshape(pRecord);
}

// The level handle comes before everything, so it wins over a frame handle it covers.
int CCPFrameVesselIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    if (IsPointNearPoint(GetLevelPoint(), pt, 0, kHitPointTolerance)) {
        SetHitCode(kLevelHitCode);
        return kPgHitHandle;
    }
    return CCPIFBase2::HitTest(pt, lFirst, lSecond);
}

// Kind 0 sets the liquid, not the glass.
void CCPFrameVesselIF::SetStyleItem(int nKind, const void* pValue)
{
    ApplyApparatusStyleItem(&m_outlineStyle, &m_liquidFill, nKind, pValue);
}

void CCPFrameVesselIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawWithMaskRecords(GetStyleRecords(), [&] { DrawShape(pDC, pMapper, nFlags); });
}

void CCPFrameVesselIF::DrawControlPoints(CDC* pDC)
{
    using namespace cp_frame_vessel;
    DrawFrameHandleSquares(pDC, GetFrame(), GetBoardViewContext());
    const POINT pt = GetDeviceLevelPoint();
    pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

BOOL CCPFrameVesselIF::GetSurfaceEnds(POINT ptLevel, POINT* pLeft, POINT* pRight)
{
    return HRGN(HitRegion()) != nullptr && GetRegionRowExtent(ptLevel, &HitRegion(), pLeft, pRight);
}

// The surface line of the XOR outline shows the level a drag gives.
void CCPFrameVesselIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    DrawDragFigures(pDC);
    RebuildHitRegion(pDC);
    POINT ptLeft;
    POINT ptRight;
    if (GetSurfaceEnds(GetDeviceLevelPoint(), &ptLeft, &ptRight)) {
        pDC->MoveTo(ptLeft);
        pDC->LineTo(ptRight);
    }
}

// The rectangle below the surface reaches as far across and down as the region can, so the
// surface stays horizontal on the screen and passes through the level point.
void CCPFrameVesselIF::FillVesselLiquid(CDC* pDC)
{
    if (HRGN(HitRegion()) == nullptr)
        return;
    RECT rcBox = {0, 0, 0, 0};
    (void)HitRegion().GetRgnBox(&rcBox);
    const POINT ptLevel = GetDeviceLevelPoint();
    POINT ptLeft = ptLevel;
    POINT ptRight = ptLevel;
    POINT ptSurface = ptLevel;
    const BOOL bRow = GetSurfaceEnds(ptLevel, &ptLeft, &ptRight);
    if (bRow)
        MidpointRounded(&ptSurface, ptLeft, ptRight);
    const long long nWidth = static_cast<long long>(rcBox.right) - rcBox.left;
    const RECT rcCut = {PgSaturate(ptSurface.x - nWidth), ptSurface.y, PgSaturate(ptSurface.x + nWidth),
                        PgSaturate(static_cast<long long>(rcBox.bottom) + ptSurface.y - rcBox.top)};
    // Kept with the hit region it cuts, which the same frame and DC make again alike.
    CRgn* pLiquid = FrameRegions().Region(kLiquidRegionSlot, rcCut, [&](CRgn* pOut) {
        (void)pOut->CreateRectRgn(rcCut.left, rcCut.top, rcCut.right, rcCut.bottom);
        (void)pOut->CombineRgn(pOut, &HitRegion(), RGN_AND);
        return TRUE;
    });
    FillRegionStyled(pDC, pLiquid, &m_liquidFill, &m_liquidBorder);
    if (m_liquidFill.nType == kFillNone || !bRow)
        return;
    DrawLiquidSurface(pDC, ptLeft, ptRight, m_liquidFill.crColor);
}

// ---- Records: the style records in the class's order, then the level.

void CCPFrameVesselIF::WriteOwnBlock(CEasyFile* pFile)
{
    WriteStyleRecords(pFile, GetStyleRecords());
    pFile->Write(&m_dLevelRatio, sizeof(m_dLevelRatio));
}

void CCPFrameVesselIF::ReadOwnBlock(CEasyFile* pFile)
{
    const std::vector<CPStyleRecord> records = GetStyleRecords();
    std::vector<LineAttr> lines;
    std::vector<SFillBorder> fills;
    ReadStyleRecords(pFile, records, lines, fills);
    double dLevel = 0.0;
    if (pFile->Read(&dLevel, sizeof(dLevel)) != sizeof(dLevel))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    PutStyleRecordCopies(records, lines, fills);
    m_dLevelRatio = dLevel;
}

// ---- The property sheet: the two line pages, the glass and liquid, the class's fills, the
// rotation. The check page of the two flag bits is prepared but not offered, so OK keeps bits 0
// and 1 and clears the others.
int CCPFrameVesselIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_frame_vessel;
    CAttribSheetDlg sheet;
    CCPFramedIF::CPSheetPages pages;
    const int flagCopies[2] = {GetApparatusFlags() & kCPFlagLiquid, GetApparatusFlags() & kCPFlagPolish};
    CCPFramedIF::AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    CCPFramedIF::AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    CCPFramedIF::AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    CCPFramedIF::AddFillPage(sheet, pages, &m_liquidFill, &m_liquidBorder, kIdsLiquidPage);
    for (const auto& [pFill, nCaption] : GetClassFillPages())
        CCPFramedIF::AddFillPage(sheet, pages, pFill, nullptr, nCaption);
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    const int nTurn = CPageRotateDlg::NormaliseAngle(nAngle) - GetRotation();
    if (nTurn != 0)
        RotateBy(nTurn, m_ptRef.x, m_ptRef.y);
    SetApparatusFlags(static_cast<BYTE>((flagCopies[0] != 0 ? kCPFlagLiquid : 0) | (flagCopies[1] != 0 ? kCPFlagPolish : 0)));
    RecomputeBoundRect();
    return 1;
}
