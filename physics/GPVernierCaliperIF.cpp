/*
 * Draws a vernier caliper from outline tables and computes the tick marks and numbers that show a
 * reading on it. The drawing methods take the upright frame, have BuildPart turn one table after
 * another into points, and pass the returned count on to a fill, stroke, drag or region helper.
 * Filling also renews the hit region, while stroking adds the two scales on top. Both scales
 * depend on the division count. The main scale also needs the whole millimetres from
 * RecomputeDerived, so that must have run after the reading changes. Loading and the property page
 * hold the division count in separate members until it is applied.
 */
#include "physics/GPVernierCaliperIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonRatioDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPVernierCaliperIF, CGPMeasureGaugeIF)

namespace gp_caliper {

constexpr int kDetailLines = 1;
constexpr int kLockingScrew = 2;
constexpr int kBeam = 3;
constexpr int kSliderTop = 4;
constexpr int kVernierPlate = 5;
constexpr int kThumbGrip = 6;
constexpr int kJaw = 7;
constexpr UINT kIdsChoicePage = 34057;
// Caption i belongs to entry i of m_arrChoiceValues, so the two arrays must keep the same order.
constexpr UINT kIdsChoices[3] = {34054, 34055, 34056};
constexpr int kImageOther = 2;
// The beam's last two control points stand this fraction of the height left and right.
constexpr double kBeamEndBulge = 0.05;
// Index into kBeamTable of the first control point of its closing curve. It must be changed when
// points are added or removed before it.
constexpr int kBeamBulgeFirst = 17;

// In all the tables the first number is a fraction of the frame's width and the second a fraction
// of its height. Some values lie above 1, so a shape can reach slightly past the frame. This table
// holds separate open strokes, each begun by a move.
constexpr CPOutlinePoint kDetail[] = {
    {0, 0.184, kCPMoveTo},     {0.3, 0.184, kCPLineTo},   {0.3, 0.223, kCPLineTo},   {0.874, 0.223, kCPLineTo},
    {0.874, 0.157, kCPLineTo}, {0.874, 0.184, kCPMoveTo}, {1.009, 0.184, kCPLineTo}, {0.3, 0.121, kCPMoveTo},
    {0.874, 0.121, kCPLineTo}, {0.874, 0.5, kCPMoveTo},   {0.874, 0.443, kCPLineTo}, {0.179, 0.443, kCPLineTo},
    {0.179, 0.5, kCPLineTo},   {0.01, 0.472, kCPMoveTo},  {0.179, 0.472, kCPLineTo}, {0.874, 0.472, kCPMoveTo},
    {1.005, 0.472, kCPLineTo}, {0.179, 0.548, kCPMoveTo}, {0.874, 0.548, kCPLineTo}, {0.681, 0.021, kCPMoveTo},
    {0.752, 0.021, kCPLineTo}, {0.702, 0.056, kCPMoveTo}, {0.73, 0.056, kCPLineTo}};
// Bezier points come in threes, two control points and an end point, so they can only be added or
// removed in whole groups.
constexpr CPOutlinePoint kScrew[] = {
    {0.681, 0.021, kCPMoveTo}, {0.681, 0.021, kCPBezierTo}, {0.69, 0, kCPBezierTo},    {0.716, 0, kCPBezierTo},
    {0.742, 0, kCPBezierTo},   {0.752, 0.021, kCPBezierTo}, {0.752, 0.021, kCPBezierTo}, {0.752, 0.056, kCPLineTo},
    {0.73, 0.056, kCPLineTo},  {0.73, 0.082, kCPLineTo},    {0.702, 0.082, kCPLineTo}, {0.702, 0.056, kCPLineTo},
    {0.681, 0.056, kCPLineTo}, {0.681, 0.021, kCPLineTo}};
constexpr CPOutlinePoint kBeamTable[] = {
    {0, 0.157, kCPMoveTo},      {0.3, 0.157, kCPLineTo},    {0.3, 0.223, kCPLineTo},    {0.874, 0.223, kCPLineTo},
    {0.874, 0.157, kCPLineTo},  {0.998, 0.157, kCPLineTo},  {1.019, 0.177, kCPBezierTo}, {1.023, 0.272, kCPBezierTo},
    {0.998, 0.331, kCPBezierTo}, {0.977, 0.387, kCPBezierTo}, {1.023, 0.472, kCPBezierTo}, {1, 0.5, kCPBezierTo},
    {0.874, 0.5, kCPLineTo},    {0.874, 0.443, kCPLineTo},  {0.179, 0.443, kCPLineTo},  {0.179, 0.5, kCPLineTo},
    {0, 0.5, kCPLineTo},        {0, 0.32, kCPBezierTo},     {0, 0.21, kCPBezierTo},     {0, 0.157, kCPBezierTo}};
constexpr CPOutlinePoint kSlider[] = {{0.3, 0.082, kCPMoveTo},
                                      {0.874, 0.082, kCPLineTo},
                                      {0.874, 0.223, kCPLineTo},
                                      {0.3, 0.223, kCPLineTo},
                                      {0.3, 0.082, kCPLineTo}};
// GetMainScale repeats this plate's left, right and top edges (0.179, 0.874 and 0.443) as
// literals, so a change here must be made there too.
constexpr CPOutlinePoint kPlate[] = {{0.179, 0.443, kCPMoveTo},
                                     {0.874, 0.443, kCPLineTo},
                                     {0.874, 0.587, kCPLineTo},
                                     {0.179, 0.587, kCPLineTo},
                                     {0.179, 0.443, kCPLineTo}};
constexpr CPOutlinePoint kGrip[] = {{0.803, 0.587, kCPMoveTo},
                                    {0.808, 0.626, kCPBezierTo},
                                    {0.844, 0.626, kCPBezierTo},
                                    {0.849, 0.587, kCPBezierTo},
                                    {0.803, 0.587, kCPLineTo}};
constexpr CPOutlinePoint kJawTable[] = {
    {0.419, 0.587, kCPMoveTo},  {0.326, 0.951, kCPLineTo},  {0.263, 0.99, kCPBezierTo}, {0.256, 0.961, kCPBezierTo},
    {0.228, 0.977, kCPBezierTo}, {0.158, 1.033, kCPBezierTo}, {0.179, 1.023, kCPBezierTo}, {0.151, 1, kCPBezierTo},
    {0.151, 0.79, kCPLineTo},   {0.179, 0.764, kCPLineTo},  {0.179, 0.587, kCPLineTo},  {0.419, 0.587, kCPLineTo}};

// Neither the open detail strokes nor the thumb grip add to the hit region.
constexpr int kRegionParts[] = {kBeam, kLockingScrew, kSliderTop, kVernierPlate, kJaw};
// The order is the painting order: a later part covers an earlier one where they overlap, and the
// beam has been painted before all of them.
constexpr int kExtraFillParts[] = {kDetailLines, kLockingScrew, kSliderTop, kVernierPlate, kJaw, kThumbGrip};
constexpr int kLineParts[] = {kDetailLines, kLockingScrew, kBeam, kSliderTop, kVernierPlate, kJaw, kThumbGrip};
constexpr int kDragParts[] = {kLockingScrew, kBeam, kSliderTop, kVernierPlate, kJaw, kThumbGrip};

} // namespace gp_caliper

// The division count is set first, so the base class initialises with 10 divisions already in
// place.
void CGPVernierCaliperIF::InitFromParams(const PgCreateParams* pParams)
{
    m_byDivisions = kCreatedDivisions;
    CGPMeasureGaugeIF::InitFromParams(pParams);
}

// The reading is held in ten-thousandths of a millimetre: 234500 gives 23 here, and GetMainScale
// takes the remaining 0.45 from the reading itself. A stale value would put numbers on the scale
// that disagree with that fraction.
void CGPVernierCaliperIF::RecomputeDerived()
{
    // A negative reading counts no whole millimetres.
    m_nWholeMm = std::max(0, m_nReading / 10000);
}

// The small excess over 1 makes the two scales drift apart tick by tick, so the place where their
// ticks nearly meet shows the fraction. With 10 divisions, a vernier step of 62.8 goes with a main
// step of 69.08. For any other count both scales get the same step.
double CGPVernierCaliperIF::MainMillimetreInDivisions(int nDivisions)
{
    switch (nDivisions) {
    case 10:
        return 1.1;
    case 20:
        return 1.05;
    case 50:
        return 1.02;
    default:
        return 1.0;
    }
}

// Only the point count is returned; the points themselves are in the shared outline buffer, so
// callers use each part before building the next. A number outside the named parts yields the jaw.
int CGPVernierCaliperIF::BuildPart(const CPUprightFrame& frame, int nPart)
{
    using namespace gp_caliper;
    switch (nPart) {
    case kDetailLines:
        return BuildOutline(frame, kDetail);
    case kLockingScrew:
        return BuildOutline(frame, kScrew);
    case kBeam: {
        // The rounded left end bulges by a fraction of the height, not of the width.
        CPOutlinePoint table[std::size(kBeamTable)];
        // The shared table is constant, so the two curve points are altered in a local copy.
        std::copy(std::begin(kBeamTable), std::end(kBeamTable), table);
        // BuildOutline scales this value by the width, so dividing by the width here leaves a
        // bulge of 0.05 of the height. A frame 7000 by 6000 gives about 0.0429, which becomes 300
        // units, or 0.05 * 6000. A zero width gives no bulge instead of a division by zero.
        const double dBulge = frame.nWidth != 0 ? kBeamEndBulge * frame.nHeight / frame.nWidth : 0.0;
        table[kBeamBulgeFirst].f = dBulge;
        table[kBeamBulgeFirst + 1].f = -dBulge;
        return BuildOutline(frame, table);
    }
    case kSliderTop:
        return BuildOutline(frame, kSlider);
    case kVernierPlate:
        return BuildOutline(frame, kPlate);
    case kThumbGrip:
        return BuildOutline(frame, kGrip);
    default:
        return BuildOutline(frame, kJawTable);
    }
}

// The new region is gathered in a local object and replaces the old one only at the end. A null DC
// is replaced by the tracking DC.
void CGPVernierCaliperIF::RebuildHitRegion(CDC* pDC)
{
    if (pDC == nullptr)
        pDC = PgTrackingDC();
    // Only what the DC can show: a frame far larger than the view costs no more than the view.
    const CRegionSight sight(pDC);
    const CPUprightFrame frame = GetUprightFrame();
    CRgn region;
    for (int nPart : gp_caliper::kRegionParts)
        AddOutlineToRegion(pDC, BuildPart(frame, nPart), &region);
    // The old handle has to go before Attach, which expects an empty object. Detach hands over
    // ownership, so the local region does not delete the handle on leaving. If no part produced a
    // region, the hit region stays empty.
    HitRegion().DeleteObject();
    if (HRGN(region) != nullptr)
        HitRegion().Attach(region.Detach());
}

// The hit region is renewed with each fill, so it follows the frame that is being painted. The
// beam goes first because the slider parts lie over it.
void CGPVernierCaliperIF::DrawFilledParts(CDC* pDC)
{
    RebuildHitRegion(PathDC(pDC));
    const CPUprightFrame frame = GetUprightFrame();
    FillOutlinePath(pDC, BuildPart(frame, gp_caliper::kBeam), &m_mainFill);
    for (int nPart : gp_caliper::kExtraFillParts)
        FillOutlinePath(pDC, BuildPart(frame, nPart), &m_extraFill);
}

void CGPVernierCaliperIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const CPUprightFrame frame = GetUprightFrame();
    for (int nPart : gp_caliper::kDragParts)
        PolyDrawOutline(pDC, BuildPart(frame, nPart));
}

// Spreads N + 1 ticks over 0.628 of the width, starting at 0.209. Every fifth position also gets a
// big tick, and a number if the count is 10, 20 or 50.
GaugeScale CGPVernierCaliperIF::GetVernierScale(const CPUprightFrame& frame, int aw) const
{
    GaugeScale scale;
    const int N = m_byDivisions;
    if (N == 0)
        return scale;
    const int W = frame.nWidth;
    const int H = frame.nHeight;
    const int x0 = frame.p0.x + Fraction(0.209, W);
    const double vstep = 0.628 * W / N;
    const int y0 = frame.p0.y + Fraction(0.443, H);
    const int s1 = TickLength(H, m_nSmallTickRatio);
    const int s2 = TickLength(H, m_nBigTickRatio);
    for (int i = 0; i <= N; ++i) {
        // Each position is computed from the start rather than from the previous tick, so
        // truncation errors do not add up. With x0 = 209 and a step of 62.8, tick 3 falls at 397.
        const int x = static_cast<int>(std::trunc(i * vstep + x0));
        scale.arrSmallTicks.push_back(POINT{x, y0});
        scale.arrSmallTicks.push_back(POINT{x, y0 + s1});
    }
    const BOOL bNumbered = N == 10 || N == 20 || N == 50;
    for (int i = 0; i <= N; i += 5) {
        const int x = static_cast<int>(std::trunc(i * vstep + x0));
        scale.arrBigTicks.push_back(POINT{x, y0});
        scale.arrBigTicks.push_back(POINT{x, y0 + s2});
        if (!bNumbered)
            continue;
        CString str;
        // With 50 divisions the numbers run from 0 to 10, one for each group of five; otherwise
        // the number is the tick's own index.
        str.Format(u" %d", N == 50 ? i / 5 : i);
        scale.arrLabels.push_back({str, POINT{x - aw, y0 + s2}});
    }
    return scale;
}

// Tick 0 stands for the last whole millimetre, moved left of the vernier's zero by the fraction of
// the reading. For 23.3 mm, 10 divisions, x0 = 209 and a main step of 69.08, the shift is 20 and
// main tick 3 falls at 396, next to vernier tick 3 at 397.
GaugeScale CGPVernierCaliperIF::GetMainScale(const CPUprightFrame& frame, int aw, int th) const
{
    GaugeScale scale;
    const int N = m_byDivisions;
    if (N == 0)
        return scale;
    const int W = frame.nWidth;
    const int H = frame.nHeight;
    const int x0 = frame.p0.x + Fraction(0.209, W);
    const double mstep = 0.628 * W / N * MainMillimetreInDivisions(N);
    const int s1 = TickLength(H, m_nSmallTickRatio);
    const int s2 = TickLength(H, m_nBigTickRatio);
    const double R = m_nReading / 10000.0;
    const double f = R - std::trunc(R);
    const int ym = frame.p0.y + Fraction(0.455, H);
    const int yPlate = frame.p0.y + Fraction(0.443, H);
    const double X = x0 - std::trunc(f * mstep);
    const int xLeft = frame.p0.x + Fraction(0.01, W);
    const int xRight = frame.p0.x + W;
    const int xPlateLeft = frame.p0.x + Fraction(0.179, W);
    const int xPlateRight = frame.p0.x + Fraction(0.874, W);
    // The loops below run past the beam on purpose, and this test drops whatever is not strictly
    // between its two limits.
    const auto visible = [&](int x) { return xLeft < x && x < xRight; };
    const auto tick = [&](std::vector<POINT>& ticks, int j, int nLength) {
        const int x = static_cast<int>(std::trunc(j * mstep + X));
        if (!visible(x))
            return;
        // Over the vernier plate a tick starts at the plate's top edge.
        const int yStart = xPlateLeft < x && x < xPlateRight ? yPlate : ym;
        ticks.push_back(POINT{x, yStart});
        ticks.push_back(POINT{x, ym - nLength});
    };
    // Distance from the whole millimetre back to the previous multiple of five. For 23 it is 3, so
    // the big tick for 20 sits at step -3 and the one for 25 at step 2. It lies between 0 and 4
    // because the whole millimetres are never negative.
    const int nShift = m_nWholeMm % 5;
    for (int i = -2 * N; i <= 2 * N; ++i) {
        tick(scale.arrSmallTicks, i, s1);
        if (i % 5 == 0)
            tick(scale.arrBigTicks, i - nShift, s2);
    }
    for (int i = -N; i <= N; ++i) {
        if (i % 5 != 0)
            continue;
        const int x = static_cast<int>(std::trunc((i - nShift) * mstep + X));
        if (!visible(x))
            continue;
        CString str;
        str.Format(u" %d", 5 * (m_nWholeMm / 5) + i);
        // The number is raised by 1.1 big tick lengths plus one character height, which keeps it
        // clear of the tick below.
        scale.arrLabels.push_back({str, POINT{x - aw, static_cast<int>(std::trunc(ym - 1.1 * s2)) - th}});
    }
    return scale;
}

// The outlines are drawn even with a division count of 0; only the scales are left out. The label
// scope has to come before the scale calls, since it supplies the character cell that places the
// numbers.
void CGPVernierCaliperIF::DrawFrameLines(CDC* pDC)
{
    const CPUprightFrame frame = GetUprightFrame();
    for (int nPart : gp_caliper::kLineParts)
        StrokeOutline(pDC, BuildPart(frame, nPart), &m_outline);
    if (m_byDivisions == 0)
        return;
    CLabelScope labels(this, pDC, /*bTransparent=*/FALSE);
    DrawScale(pDC, frame, GetVernierScale(frame, labels.nCharWidth));
    DrawScale(pDC, frame, GetMainScale(frame, labels.nCharWidth, labels.nCharHeight));
}

// ---- Records and sheet

void CGPVernierCaliperIF::WriteClassFields(CEasyFile* pFile)
{
    pFile->Write(&m_byDivisions, 1);
}

// The byte goes into a holding member and reaches m_byDivisions only through ApplyClassFields, so
// a record that ends early throws and leaves the current count unchanged.
void CGPVernierCaliperIF::ReadClassFields(CEasyFile* pFile)
{
    if (pFile->Read(&m_byDivisionsRead, 1) != 1)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The page receives pointers to this object's captions, values and choice, so the object must
// outlive the sheet's use of them. The sheet gets a plain pointer, and ownership moves to
// m_pChoicePage, which keeps the page alive after this method returns.
void CGPVernierCaliperIF::AddClassPages(CAttribSheetDlg& sheet)
{
    using namespace gp_caliper;
    for (int i = 0; i < 3; ++i)
        m_arrChoiceCaptions[i].LoadString(kIdsChoices[i]);
    m_nDivisionsChoice = m_byDivisions;
    auto pPage = std::make_unique<CPageCommonRatioDlg>();
    pPage->SetChoices(m_arrChoiceCaptions, m_arrChoiceValues, &m_nDivisionsChoice, 3);
    sheet.AddPage(pPage.get(), kAttribPageOther, IDD_PAGE_COMMON_RATIO, kIdsChoicePage, kImageOther, 0u);
    m_pChoicePage = std::move(pPage);
}

// The page edits an int copy, so the caliper changes only here. The offered values 10, 20 and 50
// all fit in the byte.
void CGPVernierCaliperIF::ApplyClassPages()
{
    m_byDivisions = static_cast<BYTE>(m_nDivisionsChoice);
}
