/*
 * Holds the state the measuring gauges share and carries it through creation, drawing, hit
 * testing, the property sheet and storage. The reading is the source value: whatever derives from
 * it is stale until the virtual RecomputeDerived runs, so the paths that set the reading call it
 * afterwards. A derived class fills a GaugeScale in upright pixels while a CLabelScope is open,
 * and DrawScale turns and draws it. Drawing and storage work from the same list of styles,
 * GetStyleRecords. The label height is kept in screen pixels and converted only for the sheet and
 * for printers.
 */
#include "physics/GPMeasureGaugeIF.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "physics/ScaleStyles.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/YFontPageEx.h"

IMPLEMENT_DYNAMIC(CGPMeasureGaugeIF, CCPIFBase2)

namespace gp_gauge {

constexpr DWORD kBigTickWidth = 30;
constexpr DWORD kSmallTickWidth = 15;
constexpr COLORREF kMainFillColour = RGB(240, 240, 240);
constexpr COLORREF kExtraFillColour = RGB(220, 220, 220);
constexpr LONG kLabelHeight = -10;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsBigTicks = 1367;
constexpr UINT kIdsSmallTicks = 1369;
constexpr UINT kIdsMainFill = 34049;
constexpr UINT kIdsExtraFill = 34050;
constexpr UINT kIdsLabelFont = 1370;
constexpr UINT kIdsCustom = 1263;
constexpr UINT kIdsReading = 34051;
constexpr UINT kIdsBigRatio = 34052;
constexpr UINT kIdsSmallRatio = 34053;
constexpr UINT kPageTemplateFont = 304;
constexpr int kImageOther = 2;
constexpr int kReadingScale = 10000;
constexpr int kRatioScale = 100;

// Takes the default fill by value, so the fields not set here keep the apparatus defaults.
SFillStyle PartFill(SFillStyle fill, COLORREF crColour)
{
    fill.nType = kFillSolid;
    fill.crColor = crColour;
    fill.nReserved = 0;
    return fill;
}

// Pixels of the screen at 100 % zoom and document units.
const CUnitMapper& ScreenMapper()
{
    static const CUnitMapper mapper;
    return mapper;
}

} // namespace gp_gauge

void CGPMeasureGaugeIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace gp_gauge;
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    m_nReading = kCreatedReading;
    m_nSmallTickRatio = 25;
    m_nBigTickRatio = 40;
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_outline = defaults.outlineStyle;
    m_bigTickStyle = ScaleTickStyle(kBigTickWidth);
    m_smallTickStyle = ScaleTickStyle(kSmallTickWidth);
    m_mainFill = PartFill(defaults.backgroundFill, kMainFillColour);
    m_extraFill = PartFill(defaults.backgroundFill, kExtraFillColour);
    m_labelFont = ScaleLabelFont(kLabelHeight);
    // The angle is widened before the minus sign so that negating the lowest int cannot overflow.
    // Dividing by ten gives lfEscapement its tenths of a degree.
    m_labelFont.lfEscapement = ReduceApparatusAngle(-static_cast<long long>(GetRotation())) / 10;
    m_crLabel = 0;
    // Runs last because it reads m_nReading; the virtual call also sets the derived class's own
    // numbers.
    RecomputeDerived();
}

void CGPMeasureGaugeIF::SetReading(int nReading)
{
    m_nReading = nReading;
    RecomputeDerived();
}

void CGPMeasureGaugeIF::RecomputeDerived()
{
    // Integer division drops the fraction: 123450 gives 12. Overrides call this first and build on
    // m_nWholeMm.
    m_nWholeMm = m_nReading / 10000;
}

int CGPMeasureGaugeIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    RecomputeBoundRect();
    RECT rc;
    GetBoundRect(&rc);
    const POINT* pFrame = GetFrame();
    POINT ptEnd = pFrame[2];
    // A box under 2 mm in either direction counts as a click, so a long but very thin drag also
    // gets the default size, measured from the frame's first corner.
    const int nLeast = HundredthsMmToDocUnits(200);
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast) {
        const SIZE size = GetDefaultSize();
        // The 0LL makes the sum 64 bits wide, so PgSaturate sees the true value instead of one
        // that has already overflowed.
        ptEnd = POINT{PgSaturate(pFrame[0].x + 0LL + HundredthsMmToDocUnits(size.cx)),
                      PgSaturate(pFrame[0].y + 0LL + HundredthsMmToDocUnits(size.cy))};
    }
    // The frame is dragged to the final corner before the base ends the creation, since that
    // corner may differ from where the mouse stopped.
    OnCreateDrag(ptEnd.x, ptEnd.y, nFlags);
    return CCPIFBase2::OnCreateEnd(ptEnd.x, ptEnd.y, nFlags);
}

void CGPMeasureGaugeIF::SetStyleItem(int nKind, const void* pValue)
{
    // Only the outline and the main fill are handed on; the tick styles and the extra fill are not
    // reached from here.
    ApplyApparatusStyleItem(&m_outline, &m_mainFill, nKind, pValue);
}

std::vector<CPStyleRecord> CGPMeasureGaugeIF::GetStyleRecords()
{
    using Kind = CPStyleRecord::Kind;
    // The records point at this object's members, so they must not outlive it. Writing and reading
    // both use this list, which makes its order part of the stored format.
    return {{Kind::Line, &m_outline},     {Kind::Line, &m_bigTickStyle}, {Kind::Line, &m_smallTickStyle},
            {Kind::Fill, &m_mainFill},    {Kind::Fill, &m_extraFill}};
}

void CGPMeasureGaugeIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    const COLORREF crLabel = m_crLabel;
    // CLabelScope takes its text colour from m_crLabel, so the numbers are drawn in colour 0,
    // black; the stored colour is put back afterwards for the sheet and the file.
    m_crLabel = 0;
    DrawWithMaskRecords(GetStyleRecords(), [&] { DrawShape(pDC, pMapper, nFlags); });
    m_crLabel = crLabel;
}

int CGPMeasureGaugeIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // The region is made on the view's tracking DC, or on a scratch DC of no mapping without
    // one: the point in that DC's own pixels.
    POINT ptDevice = pt;
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    if (CDC* pDC = PgTrackingDC())
        (void)::LPtoDP(pDC->m_hDC, &ptDevice, 1);
    // The limit leaves room for the + 1 that closes the one-pixel rectangle. The sight has to stay
    // alive until the base hit test returns.
    const LONG x = std::min<LONG>(ptDevice.x, INT_MAX - 1), y = std::min<LONG>(ptDevice.y, INT_MAX - 1);
    const CRegionSight sight(RECT{x, y, x + 1, y + 1});
    return CCPIFBase2::HitTest(pt, lFirst, lSecond);
}

// ---- Numbers

BOOL CGPMeasureGaugeIF::CreateLabelFont(CDC* pDC, CFont* pFont)
{
    // Refreshed at each use because the rotation may have changed since the font was stored.
    m_labelFont.lfEscapement = ReduceApparatusAngle(-static_cast<long long>(GetRotation())) / 10;
    // The printer height goes into a copy, so m_labelFont keeps its height in screen pixels. The
    // negative sign asks for character height rather than cell height.
    LOGFONTW lf = m_labelFont;
    if (pDC->IsPrinting()) {
        const int nUnits = gp_gauge::ScreenMapper().DeviceToLogicalLength(std::abs(lf.lfHeight), kAxisX);
        lf.lfHeight = -PgDocLengthToDevice(nUnits, kAxisY);
    }
    return pFont->CreateFontIndirect(&lf);
}

CGPMeasureGaugeIF::CLabelScope::CLabelScope(CGPMeasureGaugeIF* pGauge, CDC* pDC, BOOL bTransparent)
    : m_pDC(pDC), m_bTransparent(bTransparent)
{
    // Measured before the label font is selected, so the layout uses the cell of the DC's previous
    // font. Both sizes stay 0 if the call fails.
    TEXTMETRICW tm{};
    if (pDC->GetTextMetrics(&tm)) {
        nCharWidth = tm.tmAveCharWidth;
        nCharHeight = tm.tmHeight;
    }
    (void)pGauge->CreateLabelFont(pDC, &m_font);
    m_crOld = pDC->SetTextColor(pGauge->m_crLabel);
    m_nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    if (bTransparent)
        m_nOldMode = pDC->SetBkMode(TRANSPARENT);
    // If the font could not be created, the DC keeps its own font and the destructor has none to
    // put back.
    if (m_font.GetSafeHandle() != nullptr)
        m_pOldFont = pDC->SelectObject(&m_font);
}

CGPMeasureGaugeIF::CLabelScope::~CLabelScope()
{
    // The old font returns to the DC here, before the member m_font is destroyed, so the font is
    // no longer selected when it is deleted.
    if (m_pOldFont != nullptr)
        m_pDC->SelectObject(m_pOldFont);
    if (m_bTransparent)
        m_pDC->SetBkMode(m_nOldMode);
    m_pDC->SetTextAlign(m_nOldAlign);
    m_pDC->SetTextColor(m_crOld);
}

// The points are taken in pairs, each pair one separate segment, so the vector must hold an even
// number of them.
void CGPMeasureGaugeIF::StrokeSegments(CDC* pDC, const std::vector<POINT>& ends, const LineAttr* pStyle) const
{
    if (ends.empty())
        return;
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.DrawSegments(ends.data(), static_cast<int>(ends.size()));
}

void CGPMeasureGaugeIF::DrawScale(CDC* pDC, const CPUprightFrame& frame, const GaugeScale& scale) const
{
    // Works on a copy, so the caller's scale stays upright.
    const auto turned = [&frame](std::vector<POINT> points) {
        if (frame.dAngle != 0.0 && !points.empty())
            RotatePointsInt(frame.p0, points.data(), frame.dAngle, points.data(), static_cast<int>(points.size()));
        return points;
    };
    // Big ticks go on top of the small ones, as a scale may list the same position in both.
    StrokeSegments(pDC, turned(scale.arrSmallTicks), &m_smallTickStyle);
    StrokeSegments(pDC, turned(scale.arrBigTicks), &m_bigTickStyle);
    for (const GaugeScale::Label& label : scale.arrLabels) {
        POINT pt = label.pt;
        // Only the corner of the text is turned here; the slant of the digits comes from the
        // font's escapement.
        if (frame.dAngle != 0.0)
            RotatePointInt(&pt, frame.p0, label.pt, frame.dAngle);
        pDC->TextOut(pt.x, pt.y, label.strText);
    }
}

// nCount refers to the points last built into the outline buffer, so a call must follow the
// building of its own part before another part replaces it.
void CGPMeasureGaugeIF::FillOutlinePath(CDC* pDC, int nCount, const SFillStyle* pFill) const
{
    CDC* pPathDC = PathDC(pDC);
    // The fill's region covers only what the DC can show.
    const CRegionSight sight(pPathDC);
    pPathDC->BeginPath();
    PolyDrawOutline(pPathDC, nCount);
    pPathDC->EndPath();
    FillPathStyled(pDC, pFill, nullptr, pPathDC);
}

// ---- Sheet

int CGPMeasureGaugeIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_gauge;
    // The sheet works with the addresses of the pages and the data below, so all of them must live
    // until DoModal has returned.
    CAttribSheetDlg sheet;
    CCPFramedIF::CPSheetPages pages;
    CCPFramedIF::AddLinePage(sheet, pages, &m_outline, kIdsOutline);
    CCPFramedIF::AddLinePage(sheet, pages, &m_bigTickStyle, kIdsBigTicks);
    CCPFramedIF::AddLinePage(sheet, pages, &m_smallTickStyle, kIdsSmallTicks);
    CCPFramedIF::AddFillPage(sheet, pages, &m_mainFill, nullptr, kIdsMainFill);
    CCPFramedIF::AddFillPage(sheet, pages, &m_extraFill, nullptr, kIdsExtraFill);
    // The page edits the height in tenths of a point; the gauge keeps pixels at 100 %.
    LOGFONTW font = m_labelFont;
    // The page gets a copy with a positive height; after OK it is converted back to pixels and
    // made negative again.
    font.lfHeight = UnitsToDecipoints(ScreenMapper().DeviceToLogicalLength(std::abs(font.lfHeight), kAxisY));
    CYFontPageEx fontPage(0, 1);
    fontPage.SetFontData(&font, &m_crLabel);
    sheet.AddPage(&fontPage, kAttribPageOther, kPageTemplateFont, kIdsLabelFont, kImageOther, 0u);
    EDIT_ITEM items[3];
    const struct {
        UINT nCaption;
        const char16_t* pszFormat;
        int nDivisor;
        int* pValue;
    } kItems[3] = {{kIdsReading, u"%.3f ", kReadingScale, &m_nReading},
                   {kIdsBigRatio, u"%.2f ", kRatioScale, &m_nBigTickRatio},
                   {kIdsSmallRatio, u"%.2f ", kRatioScale, &m_nSmallTickRatio}};
    for (int i = 0; i < 3; ++i) {
        items[i].strCaption.LoadString(kItems[i].nCaption);
        items[i].strFormat = kItems[i].pszFormat;
        items[i].nDivisor = kItems[i].nDivisor;
        items[i].pValue = kItems[i].pValue;
    }
    CPageCommonEditDlg editPage;
    editPage.SetItems(items, 3);
    sheet.AddPage(&editPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsCustom, kImageOther, 0u);
    AddClassPages(sheet);
    if (sheet.DoModal() != IDOK) {
        RecomputeDerived();
        return 0;
    }
    // Class pages are applied before RecomputeDerived, so that the derived numbers can take their
    // values into account.
    ApplyClassPages();
    font.lfHeight = -ScreenMapper().LogicalToDeviceLength(DecipointsToUnits(font.lfHeight), kAxisY);
    m_labelFont = font;
    RecomputeDerived();
    RecomputeBoundRect();
    return 1;
}

// ---- Records: reading, ratios, class fields, the five style records, the font, the colour.

void CGPMeasureGaugeIF::WriteOwnBlock(CEasyFile* pFile)
{
    // The order and width of these fields must match ReadOwnBlock: the three numbers written one
    // by one here are read there as a single array.
    pFile->WriteLong(m_nReading);
    pFile->WriteLong(m_nSmallTickRatio);
    pFile->WriteLong(m_nBigTickRatio);
    WriteClassFields(pFile);
    WriteStyleRecords(pFile, GetStyleRecords());
    pFile->WriteLogFont(&m_labelFont);
    pFile->WriteLong(static_cast<LONG>(m_crLabel));
}

void CGPMeasureGaugeIF::ReadOwnBlock(CEasyFile* pFile)
{
    // Everything is read into locals first. A block that ends early throws before the assignments
    // below, so these members keep their old values.
    LONG values[3] = {};
    if (pFile->Read(values, sizeof(values)) != sizeof(values))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ReadClassFields(pFile);
    const std::vector<CPStyleRecord> records = GetStyleRecords();
    std::vector<LineAttr> lines;
    std::vector<SFillBorder> fills;
    ReadStyleRecords(pFile, records, lines, fills);
    LOGFONTW font{};
    pFile->ReadLogFont(&font);
    COLORREF crLabel = 0;
    if (pFile->Read(&crLabel, sizeof(crLabel)) != sizeof(crLabel))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_nReading = values[0];
    m_nSmallTickRatio = values[1];
    m_nBigTickRatio = values[2];
    ApplyClassFields();
    PutStyleRecordCopies(records, lines, fills);
    m_labelFont = font;
    m_crLabel = crLabel;
    RecomputeDerived();
}
