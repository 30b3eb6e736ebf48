/*
 * Lays out, draws, edits and stores a ruler whose lengths are kept in hundredths of a millimetre
 * and turned into pixels for each drawing. GetScale builds one Scale from the corners, the margins
 * and the ratios; DrawTicks and DrawLabels place their points through it, and GetLabelTexts takes
 * its count from it, so that numbers and ticks share an index. A stored ruler is a leading block,
 * the attribute records and a tail of font and colour. LoadFromStream decides whether the colour
 * is there before any of these is read.
 */
#include "physics/GPRulerIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/DrawSight.h"
#include "mathkit/GeoMath.h"
#include "mathkit/ViewHitTest.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "physics/ScaleStyles.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/YFontPageEx.h"

IMPLEMENT_DYNCREATE(CGPRulerIF, CGPRotatedFrameIF)

namespace gp_ruler {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kOutlineWidth = 35;
constexpr DWORD kLongTickWidth = 30;
constexpr DWORD kMiddleTickWidth = 20;
constexpr DWORD kShortTickWidth = 15;
constexpr LONG kDefaultFontHeight = -150;
constexpr int kQuarterTurn = 9000;
// In pixels, taken off along the ruler, so a number starts slightly before its tick.
constexpr int kLabelShiftLeft = 3;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsLongTicks = 1367;
constexpr UINT kIdsMiddleTicks = 1368;
constexpr UINT kIdsShortTicks = 1369;
constexpr UINT kIdsBackground = 1327;
constexpr UINT kIdsLabelFont = 1370;
constexpr UINT kIdsRotation = 1329;
constexpr UINT kIdsCustom = 1263;
constexpr UINT kIdsStartValue = 34067;
constexpr UINT kPageTemplateFont = 304;
constexpr int kImageOther = 2;

} // namespace gp_ruler

// The strip in pixels: the upright frame at P0 and its turn, and what the ticks need.
struct CGPRulerIF::Scale {
    // p0 is the centre of the turn and q0 the same corner in the upright frame. Offsets are added
    // to q0 and the result is turned about p0.
    POINT p0 = {0, 0};
    POINT q0 = {0, 0};
    double dAngle = 0;
    int nWidth = 0;
    int nHeight = 0;
    double dSpacing = 0;
    double dLeftMargin = 0;
    int nLongTick = 0;
    int nShortTick = 0;
    // The last numbered tick (-1: none) and the last millimetre step.
    int nLastNumbered = -1;
    int nLastStep = 0;

    // u runs along the strip and v across it, both in pixels from corner 0. Fractions are cut
    // before the turn: with q0.x at 100, a u of 37.8 gives 137.
    POINT At(double u, double v) const
    {
        const POINT pt = {PgSaturate(std::llround(std::trunc(q0.x + u))), PgSaturate(std::llround(std::trunc(q0.y + v)))};
        POINT turned;
        RotatePointInt(&turned, p0, pt, dAngle);
        return turned;
    }
};

CGPRulerIF::CGPRulerIF()
{
    m_labelFont = ScaleLabelFont(gp_ruler::kDefaultFontHeight);
}

void CGPRulerIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace gp_ruler;
    CGPRotatedFrameIF::InitFromParams(pParams);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    // Only the outline and the background come from the document defaults, and the outline keeps
    // its own width. The tick styles are built from their widths alone.
    m_outline = defaults.outlineStyle;
    m_outline.nWidth = kOutlineWidth;
    m_longTickStyle = ScaleTickStyle(kLongTickWidth);
    m_middleTickStyle = ScaleTickStyle(kMiddleTickWidth);
    m_shortTickStyle = ScaleTickStyle(kShortTickWidth);
    m_background = defaults.backgroundFill;
    m_crLabel = 0;
}

void CGPRulerIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr},
                 {&m_longTickStyle, nullptr},
                 {&m_middleTickStyle, nullptr},
                 {&m_shortTickStyle, nullptr},
                 {nullptr, &m_background}};
}

std::vector<UINT> CGPRulerIF::GetPageCaptions() const
{
    using namespace gp_ruler;
    return {kIdsOutline, kIdsLongTicks, kIdsMiddleTicks, kIdsShortTicks, kIdsBackground};
}

int CGPRulerIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_ruler;
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    POINT ptEnd = {x, y};
    // A drag too small in either direction is replaced by a strip of 90 by 12 mm from the pressed
    // point. OnCreateDrag then sets the corners and the bound rectangle for both cases.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)
        ptEnd = POINT{PgSaturate(m_ptCorners[0].x + 0LL + HundredthsMmToDocUnits(9000)),
                      PgSaturate(m_ptCorners[0].y + 0LL + HundredthsMmToDocUnits(1200))};
    OnCreateDrag(ptEnd.x, ptEnd.y, 0);
    GetBoundRect(&rc);
    const BOOL bUpright = rc.bottom - rc.top > rc.right - rc.left;
    if (bUpright) {
        // Laid along the long side: turned a quarter back about the anchor, renumbered so that
        // the pressed point is the new lower left corner.
        POINT turned[4];
        // For a press at (0, 0) and a release at (100, 400), the quarter turn back gives (0, 0),
        // (0, -100), (400, -100), (400, 0). Starting the numbering at the second of these makes
        // corner 0 (0, -100) and corner 3 the pressed point: a lying strip 400 long and 100 high.
        RotatePointsInt(m_ptCorners[0], m_ptCorners, kQuarterTurn * kPi / -18000.0, turned, 4);
        for (int i = 0; i < 4; ++i)
            m_ptCorners[i] = turned[(i + 1) % 4];
        RecomputeBoundRect();
    }
    // This must come before RotateBy, while the edge from corner 0 to corner 3 is still vertical;
    // after a quarter turn its y difference would be 0. A height of 1000 at a ratio of 0.3 gives
    // -300 units, a negative height being the character height in a LOGFONT.
    const double dHeight = (m_ptCorners[3].y - 0.0 - m_ptCorners[0].y) * m_dLabelHeightRatio;
    m_labelFont.lfHeight = UnitsToDecipoints(-static_cast<int>(std::clamp(std::trunc(dHeight), -1e9, 1e9)));
    // Turning about corner 3, the pressed point, puts the lying strip back over the dragged
    // rectangle.
    if (bUpright)
        CPgInterface::RotateBy(kQuarterTurn, m_ptCorners[3].x, m_ptCorners[3].y);
    ResetRefPoint();
    return 1;
}

int CGPRulerIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    if (!IsNearBoundRect(pt))
        return 0;
    if (const int nHandle = HitTestCornerHandles(pt))
        return nHandle;
    // The body is the plain four-corner polygon in document units, so no pixel region is needed
    // and the ends of drags have none to rebuild.
    return PtInPolygon(pt, m_ptCorners, 4) ? kGPHitBody : 0;
}

// ---- Drawing

BOOL CGPRulerIF::GetScale(Scale* pScale) const
{
    // The layout is measured on a copy of the corners in pixels, turned back about corner 0 so
    // that width lies along x and height along y.
    POINT p[4];
    std::copy(m_ptCorners, m_ptCorners + 4, p);
    PgDocToDevice(p, 4, GetBoardViewContext());
    pScale->p0 = p[0];
    pScale->dAngle = ReducedAngle(GetRotation()) * gp_ruler::kPi / 18000.0;
    POINT q[4];
    RotatePointsInt(p[0], p, -pScale->dAngle, q, 4);
    pScale->q0 = q[0];
    pScale->nWidth = PgSaturate(q[1].x - 0LL - q[0].x);
    pScale->nHeight = PgSaturate(q[3].y - 0LL - q[0].y);
    // The horizontal scale serves for spacing and margins at any turn of the ruler.
    const auto toPixels = [](int nHundredths) {
        return static_cast<double>(PgDocLengthToDevice(HundredthsMmToDocUnits(nHundredths), kAxisX));
    };
    // A spacing below one pixel is drawn as one pixel.
    pScale->dSpacing = std::max(1.0, toPixels(m_nTickSpacing));
    pScale->dLeftMargin = toPixels(m_nLeftMargin);
    const double dRightMargin = toPixels(m_nRightMargin);
    // The ratios are stored doubles: a damaged one, not a number included, gives ticks held
    // within the int range.
    pScale->nLongTick = SaturatedTrunc(pScale->nHeight * m_dLongTickRatio);
    pScale->nShortTick = SaturatedTrunc(pScale->nHeight * m_dShortTickRatio);
    const double dLength = PointDistance(p[0], p[1]);
    // The default ruler is 9000 long with margins of 500 and a spacing of 1000, so the count is
    // (9000 - 1000) / 1000 = 8, apart from pixel rounding: ticks 0 to 8 are numbered and the fine
    // steps run to 80.
    const double dCount = (dLength - (pScale->dLeftMargin + dRightMargin)) / pScale->dSpacing;
    // The casts to int below need a finite number. On FALSE the callers draw no strip and return
    // no labels.
    if (!std::isfinite(dCount))
        return FALSE;
    const double n = std::trunc(dCount);
    // A part of a spacing gets no number but still gets fine ticks: a count of 8.75 ends the
    // numbers at 8 and the steps at 87. The cap applies to each of the two separately, before its
    // cast.
    pScale->nLastNumbered = n < 0 ? -1 : static_cast<int>(std::min<double>(n, kRulerMostTicks));
    const double m = dCount * 10;
    pScale->nLastStep = m < 1 ? 0 : static_cast<int>(std::min<double>(std::floor(m), kRulerMostTicks));
    return TRUE;
}

void CGPRulerIF::DrawTicks(CDC* pDC, const Scale& s) const
{
    // Only the ticks the clip can show: a ruler a damaged record made long has thousands, and
    // the stroke of a path grows faster than its segments.
    const DrawSight sight = SightOf(pDC, s.dAngle, s.p0);
    std::vector<POINT> longTicks, middleTicks, shortTicks;
    int nFirst = 0, nLast = -1;
    // The range is in tick indices. An end of -1 leaves the loop empty, and it is set again after
    // the second query because both share the variables.
    if (!sight.CellRange(s.q0.x + s.dLeftMargin, s.dSpacing, s.nLastNumbered, &nFirst, &nLast))
        nLast = -1;
    for (int i = nFirst; i <= nLast; ++i) {
        const double x = s.dLeftMargin + i * s.dSpacing;
        longTicks.push_back(s.At(x, 0));
        longTicks.push_back(s.At(x, s.nLongTick));
    }
    // Halfway between the two lengths: 30 and 15 pixels give 15 + 15 / 2 = 22. The long long
    // difference cannot overflow when the lengths are at the int limits.
    const int nMiddle = static_cast<int>(s.nShortTick + (s.nLongTick - 0LL - s.nShortTick) / 2);
    if (!sight.CellRange(s.q0.x + s.dLeftMargin, s.dSpacing / 10, s.nLastStep, &nFirst, &nLast))
        nLast = -1;
    // Step 0 is skipped because the numbered tick 0 stands there.
    for (int i = std::max(nFirst, 1); i <= nLast; ++i) {
        const double x = s.dLeftMargin + std::trunc(i * s.dSpacing / 10);
        // Steps 5, 15 and 25 are half ticks. Steps 10, 20 and 30 count as short ones and fall on
        // the numbered ticks; at a spacing of 38, step 10 lies at 38 and step 3 at 11.
        const BOOL bHalf = i % 5 == 0 && i % 10 != 0;
        std::vector<POINT>& ticks = bHalf ? middleTicks : shortTicks;
        ticks.push_back(s.At(x, 0));
        ticks.push_back(s.At(x, bHalf ? nMiddle : s.nShortTick));
    }
    const auto stroke = [pDC](const std::vector<POINT>& ends, const LineAttr* pStyle) {
        if (ends.empty())
            return;
        StyledDC styled(pDC);
        styled.SetLineStyle(pStyle, ViewScale::ByView);
        styled.DrawSegments(ends.data(), static_cast<int>(ends.size()));
    };
    // Each kind has its own line style, so each is stroked as one batch of point pairs. Where
    // ticks meet, the later batch lies on top.
    stroke(longTicks, &m_longTickStyle);
    stroke(shortTicks, &m_shortTickStyle);
    stroke(middleTicks, &m_middleTickStyle);
}

std::vector<CString> CGPRulerIF::GetLabelTexts() const
{
    Scale scale;
    std::vector<CString> texts;
    if (!GetScale(&scale))
        return texts;
    // Text i belongs to numbered tick i: a start value of 5 with a last tick of 8 gives "5" to
    // "13". A last tick of -1 gives an empty list.
    for (int i = 0; i <= scale.nLastNumbered; ++i) {
        CString str;
        str.Format(u"%d", static_cast<int>(m_nStartValue + 0LL + i));
        texts.push_back(str);
    }
    return texts;
}

void CGPRulerIF::DrawLabels(CDC* pDC, const Scale& s)
{
    // GDI counts escapement in tenths of a degree counterclockwise, hence the changed sign and the
    // division by 10. It is kept in m_labelFont, so drawing alters the object and the stored font
    // carries the angle.
    m_labelFont.lfEscapement = ReducedAngle(-static_cast<long long>(GetRotation())) / 10;
    LOGFONTW lf = m_labelFont;
    // The stored height is in decipoints and goes through document units to pixels. The sign is
    // forced to negative because m_labelFont may hold either one.
    lf.lfHeight = -std::abs(PgDocLengthToDevice(DecipointsToUnits(m_labelFont.lfHeight), kAxisY));
    CFont font;
    // Nothing on the device context has changed yet, so this exit has nothing to restore.
    if (!font.CreateFontIndirect(&lf))
        return;
    const COLORREF crOld = pDC->SetTextColor(m_crLabel);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    CFont* pOldFont = pDC->SelectObject(&font);
    const std::vector<CString> texts = GetLabelTexts();
    // The labels the clip can show: a label runs on from its tick along the ruler by up to the
    // width of the widest of them, which is one at an end.
    int nWidest = 0;
    if (!texts.empty())
        nWidest = std::max(pDC->GetTextExtent(texts.front()).cx, pDC->GetTextExtent(texts.back()).cx);
    const DrawSight sight = SightOf(pDC, s.dAngle, s.p0);
    const double xStart = s.q0.x + s.dLeftMargin - gp_ruler::kLabelShiftLeft;
    const int nLastLabel = static_cast<int>(texts.size()) - 1;
    // The range starts out inverted, so it stays empty if neither query finds anything. One query
    // finds labels whose start is in sight, the other those whose far end is; joining them keeps a
    // number whose tick is clipped away while its digits still show.
    int nFirst = nLastLabel + 1, nLast = -1;
    for (double xEnd : {xStart, xStart + nWidest}) {
        int nFrom = 0, nTo = -1;
        if (sight.CellRange(xEnd, s.dSpacing, nLastLabel, &nFrom, &nTo)) {
            nFirst = std::min(nFirst, nFrom);
            nLast = std::max(nLast, nTo);
        }
    }
    for (int i = nFirst; i <= nLast; ++i) {
        const POINT pt = s.At(s.dLeftMargin + i * s.dSpacing - gp_ruler::kLabelShiftLeft, s.nLongTick);
        pDC->TextOut(pt.x, pt.y, texts[static_cast<size_t>(i)]);
    }
    // The old font goes back before the local CFont is destroyed, since GDI should not delete an
    // object that is still selected.
    pDC->SelectObject(pOldFont);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOld);
}

void CGPRulerIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    Scale s;
    if (GetScale(&s)) {
        // The fill takes the first four points; the fifth repeats the first so that the outline
        // closes. Fill, outline, ticks and labels follow in this order because each covers what
        // lies under it.
        const POINT strip[5] = {s.At(0, 0), s.At(s.nWidth, 0), s.At(s.nWidth, s.nHeight), s.At(0, s.nHeight),
                                s.At(0, 0)};
        FillPolygonStyled(pDC, strip, 4, &m_background, nullptr);
        {
            StyledDC styled(pDC);
            styled.SetLineStyle(&m_outline, ViewScale::ByView);
            styled.MoveTo(strip[0]);
            styled.PolylineTo(strip + 1, 4);
        }
        DrawTicks(pDC, s);
        DrawLabels(pDC, s);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPRulerIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    const COLORREF crLabel = m_crLabel;
    // Colour 0 is black and holds only while the base class draws. DrawShape called outside Draw
    // uses the stored colour.
    m_crLabel = 0;
    CGPPhysicsIF::Draw(pDC, pMapper, nFlags);
    m_crLabel = crLabel;
}

void CGPRulerIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    POINT body[4];
    // Works from the corners and the rotation without a Scale, so the outline needs no tick layout
    // during a drag.
    GetBodyCorners(m_ptCorners, GetRotation(), body);
    PgDocToDevice(body, 4, GetBoardViewContext());
    pDC->MoveTo(body[0]);
    for (int i = 1; i <= 4; ++i)
        pDC->LineTo(body[i % 4]);
}

// ---- Sheet

int CGPRulerIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_ruler;
    std::vector<GPAttribRecord> records;
    GetAttribRecords(&records);
    CAttribSheetDlg sheet;
    CGPAttribPages pages;
    pages.Add(&sheet, records, GetPageCaptions());
    // Font and angle are edited as copies and reach the ruler only after IDOK. The records, the
    // label colour and the start value are handed over by pointer to the members themselves.
    LOGFONTW font = m_labelFont;
    // The font page gets a positive height, and it is stored that way after IDOK. DrawLabels works
    // with the absolute value, so both signs draw alike.
    font.lfHeight = std::abs(font.lfHeight);
    CYFontPageEx fontPage(0, 1);
    fontPage.SetFontData(&font, &m_crLabel);
    sheet.AddPage(&fontPage, kAttribPageOther, kPageTemplateFont, kIdsLabelFont, kImageOther, 0u);
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotation, kImageOther, 0u);
    EDIT_ITEM item;
    item.strCaption.LoadString(kIdsStartValue);
    item.strFormat = u"%2.0f";
    item.nDivisor = 1;
    item.pValue = &m_nStartValue;
    CPageCommonEditDlg editPage;
    editPage.SetItems(&item, 1);
    sheet.AddPage(&editPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsCustom, kImageOther, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    m_labelFont = font;
    ApplyRotationPage(nAngle);
    return 1;
}

// ---- Records

void CGPRulerIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // The fields add up to kBlockSize: 4 for flags and reserved bytes, 32 for the corners, 4 + 8,
    // three doubles of 8, three longs of 4 and 4 more, 88 in all. ReadLeadingBlock must keep the
    // same order and sizes.
    pFile->Write(&m_byFlags, 1);
    pFile->Write(m_byReserved, sizeof(m_byReserved));
    WriteCorners(pFile, m_ptCorners);
    pFile->WriteLong(m_nTickSpacing);
    pFile->Write(m_byReserved2, sizeof(m_byReserved2));
    pFile->Write(&m_dLongTickRatio, sizeof(double));
    pFile->Write(&m_dShortTickRatio, sizeof(double));
    pFile->Write(&m_dLabelHeightRatio, sizeof(double));
    pFile->WriteLong(m_nStartValue);
    pFile->WriteLong(m_nLeftMargin);
    pFile->WriteLong(m_nRightMargin);
    pFile->Write(m_byReserved3, sizeof(m_byReserved3));
}

void CGPRulerIF::ReadLeadingBlock(CEasyFile* pFile)
{
    (void)pFile->Read(&m_byFlags, 1);
    (void)pFile->Read(m_byReserved, sizeof(m_byReserved));
    ReadCorners(pFile, m_ptCorners);
    // Taken as stored, even if 0 or negative; GetScale raises the pixel spacing to at least 1
    // before dividing by it.
    m_nTickSpacing = pFile->ReadLong();
    (void)pFile->Read(m_byReserved2, sizeof(m_byReserved2));
    (void)pFile->Read(&m_dLongTickRatio, sizeof(double));
    (void)pFile->Read(&m_dShortTickRatio, sizeof(double));
    (void)pFile->Read(&m_dLabelHeightRatio, sizeof(double));
    m_nStartValue = pFile->ReadLong();
    m_nLeftMargin = pFile->ReadLong();
    m_nRightMargin = pFile->ReadLong();
    (void)pFile->Read(m_byReserved3, sizeof(m_byReserved3));
}

UINT CGPRulerIF::GetStoredRecordsSize(const BYTE* /*pLeadingBlock*/)
{
    // This must equal what the attribute records and ReadOwnTail take from the file, so both
    // follow the same flag: 92 bytes of font, and 4 of colour if present.
    return GetAttribRecordsSize() + kFontSize + (m_bReadingWithoutColour ? 0 : sizeof(COLORREF));
}

void CGPRulerIF::WriteOwnTail(CEasyFile* pFile)
{
    // The 92 bytes are a whole LOGFONTW: five longs, eight single bytes and 32 UTF-16 units of
    // face name. The colour is written in every case.
    pFile->Write(&m_labelFont, kFontSize);
    pFile->WriteLong(static_cast<LONG>(m_crLabel));
}

void CGPRulerIF::ReadOwnTail(CEasyFile* pFile)
{
    LOGFONTW font{};
    (void)pFile->Read(&font, kFontSize);
    // A face name that fills the array would have no end, so the last unit is set to zero.
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    m_labelFont = font;
    // A record without a colour leaves m_crLabel as it was.
    if (!m_bReadingWithoutColour)
        m_crLabel = static_cast<COLORREF>(pFile->ReadLong());
}

BOOL CGPRulerIF::StreamHasColour() const
{
    const auto* pDoc = dynamic_cast<const CQLDoc*>(GetDocument());
    if (pDoc == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    DWORD dwVersion2 = 0;
    // With no document, or no version entry for this type, the colour is taken to be there. A
    // stored 0x300 gives FALSE and 0x301 gives TRUE.
    if (pDoc->GetStoredObjectVersion(kTypeId, &dwVersion, &dwVersion2) != 1)
        return TRUE;
    return dwVersion >= kRulerVersionWithColour ? TRUE : FALSE;
}

BOOL CGPRulerIF::LoadFromStream(CEasyFile* pFile)
{
    // Set before the base class loads, because GetStoredRecordsSize and ReadOwnTail consult it. It
    // is cleared on the exception path too, so a failed load does not change how the next record
    // is measured.
    m_bReadingWithoutColour = !StreamHasColour();
    try {
        CGPPhysicsIF::LoadFromStream(pFile);
    } catch (...) {
        m_bReadingWithoutColour = FALSE;
        throw;
    }
    m_bReadingWithoutColour = FALSE;
    return TRUE;
}
