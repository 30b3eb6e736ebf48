/*
 * Holds an electron shell diagram: a nucleus circle, up to seven shells, the texts around the
 * symbol, and a table that gives the shells of a known element. Its geometry is a centre, a
 * nucleus radius, a shell span and two angles in hundredths of a degree, counted clockwise on the
 * screen. A creation drag derives all of these from the dragged rectangle; later tracks move,
 * scale or reshape them directly. The extent and the hit test place the outermost shell from the
 * same values, counting at least one shell. Page data comes in through ApplyPageData, which takes
 * either the typed shells or those of the symbol.
 */
#include "chemistry/apparatus/CPNuclearOutElectronIF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "chemistry/structures/CDTextIF.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "physics/ApparatusDefaults.h"

IMPLEMENT_DYNCREATE(CCPNuclearOutElectronIF, CPgInterface)

namespace cp_nuclear {

constexpr double kPi = 3.14159265358979323846;
// Angles are kept in hundredths of a degree, so this is 360 degrees.
constexpr int kFullTurn = 36000;
constexpr int kHandleTolerance = 51;
constexpr int kNucleusTolerance = 43;
constexpr int kCreationNudge = 30;
constexpr int kLeastSize = 200;       // 1/100 mm, five of them
constexpr int kClickSize = 4000;      // 1/100 mm
constexpr int kDefaultFontHeight = -10;
constexpr BYTE kDefaultPitchAndFamily = 32;

// A row that lists fewer than seven numbers has zeros in the rest, and RowShellCount relies on
// them to find its end.
struct ElementRow {
    const char16_t* pszSymbol;
    BYTE shells[7];
};

// In order of atomic number; the count of nonzero numbers is the row's shell count, except
// that a shell of 0 electrons never follows (the last three rows have none).
const ElementRow kElements[CCPNuclearOutElectronIF::kElementCount] = {
    {u"H", {1}}, {u"He", {2}}, {u"Li", {2, 1}}, {u"Be", {2, 2}}, {u"B", {2, 3}}, {u"C", {2, 4}}, {u"N", {2, 5}},
    {u"O", {2, 6}}, {u"F", {2, 7}}, {u"Ne", {2, 8}}, {u"Na", {2, 8, 1}}, {u"Mg", {2, 8, 2}}, {u"Al", {2, 8, 3}},
    {u"Si", {2, 8, 4}}, {u"P", {2, 8, 5}}, {u"S", {2, 8, 6}}, {u"Cl", {2, 8, 7}}, {u"Ar", {2, 8, 8}},
    {u"K", {2, 8, 8, 1}}, {u"Ca", {2, 8, 8, 2}}, {u"Sc", {2, 8, 9, 2}}, {u"Ti", {2, 8, 10, 2}}, {u"V", {2, 8, 11, 2}},
    {u"Cr", {2, 8, 12, 2}}, {u"Mn", {2, 8, 13, 2}}, {u"Fe", {2, 8, 14, 2}}, {u"Co", {2, 8, 15, 2}},
    {u"Ni", {2, 8, 16, 2}}, {u"Cu", {2, 8, 18, 1}}, {u"Zn", {2, 8, 18, 2}}, {u"Ga", {2, 8, 18, 3}},
    {u"Ge", {2, 8, 18, 4}}, {u"As", {2, 8, 18, 5}}, {u"Se", {2, 8, 18, 6}}, {u"Br", {2, 8, 18, 7}},
    {u"Kr", {2, 8, 18, 8}}, {u"Rb", {2, 8, 18, 8, 1}}, {u"Sr", {2, 8, 18, 8, 2}}, {u"Y", {2, 8, 18, 9, 2}},
    {u"Zr", {2, 8, 18, 10, 2}}, {u"Nb", {2, 8, 18, 12, 1}}, {u"Mo", {2, 8, 18, 13, 1}}, {u"Tc", {2, 8, 18, 14, 1}},
    {u"Ru", {2, 8, 18, 15, 1}}, {u"Rh", {2, 8, 18, 16, 1}}, {u"Pd", {2, 8, 18, 18}}, {u"Ag", {2, 8, 18, 18, 1}},
    {u"Cd", {2, 8, 18, 18, 2}}, {u"In", {2, 8, 18, 18, 3}}, {u"Sn", {2, 8, 18, 18, 4}}, {u"Sb", {2, 8, 18, 18, 5}},
    {u"Te", {2, 8, 18, 18, 6}}, {u"I", {2, 8, 18, 18, 7}}, {u"Xe", {2, 8, 18, 18, 8}}, {u"Cs", {2, 8, 18, 18, 8, 1}},
    {u"Ba", {2, 8, 18, 18, 8, 2}}, {u"La", {2, 8, 18, 18, 9, 2}}, {u"Ce", {2, 8, 18, 20, 8, 2}},
    {u"Pr", {2, 8, 18, 21, 8, 2}}, {u"Nd", {2, 8, 18, 22, 8, 2}}, {u"Pm", {2, 8, 18, 23, 8, 2}},
    {u"Sm", {2, 8, 18, 24, 8, 2}}, {u"Eu", {2, 8, 18, 25, 8, 2}}, {u"Gd", {2, 8, 18, 25, 9, 2}},
    {u"Tb", {2, 8, 18, 27, 8, 2}}, {u"Dy", {2, 8, 18, 28, 8, 2}}, {u"Ho", {2, 8, 18, 29, 8, 2}},
    {u"Er", {2, 8, 18, 30, 8, 2}}, {u"Tm", {2, 8, 18, 31, 8, 2}}, {u"Yb", {2, 8, 18, 32, 8, 2}},
    {u"Lu", {2, 8, 18, 32, 9, 2}}, {u"Hf", {2, 8, 18, 32, 10, 2}}, {u"Ta", {2, 8, 18, 32, 11, 2}},
    {u"W", {2, 8, 18, 32, 12, 2}}, {u"Re", {2, 8, 18, 32, 13, 2}}, {u"Os", {2, 8, 18, 32, 14, 2}},
    {u"Ir", {2, 8, 18, 32, 15, 2}}, {u"Pt", {2, 8, 18, 32, 17, 1}}, {u"Au", {2, 8, 18, 32, 18, 1}},
    {u"Hg", {2, 8, 18, 32, 18, 2}}, {u"Tl", {2, 8, 18, 32, 18, 3}}, {u"Pb", {2, 8, 18, 32, 18, 4}},
    {u"Bi", {2, 8, 18, 32, 18, 5}}, {u"Po", {2, 8, 18, 32, 18, 6}}, {u"At", {2, 8, 18, 32, 18, 7}},
    {u"Rn", {2, 8, 18, 32, 18, 8}}, {u"Fr", {2, 8, 18, 32, 18, 8, 1}}, {u"Ra", {2, 8, 18, 32, 18, 8, 2}},
    {u"Ac", {2, 8, 18, 32, 18, 9, 2}}, {u"Th", {2, 8, 18, 32, 18, 10, 2}}, {u"Pa", {2, 8, 18, 32, 20, 9, 2}},
    {u"U", {2, 8, 18, 32, 21, 9, 2}}, {u"Np", {2, 8, 18, 32, 23, 8, 2}}, {u"Pu", {2, 8, 18, 32, 24, 8, 2}},
    {u"Am", {2, 8, 18, 32, 25, 8, 2}}, {u"Cm", {2, 8, 18, 32, 25, 9, 2}}, {u"Bk", {2, 8, 18, 32, 26, 9, 2}},
    {u"Cf", {2, 8, 18, 32, 28, 8, 2}}, {u"Es", {2, 8, 18, 32, 29, 8, 2}}, {u"Fm", {2, 8, 18, 32, 30, 8, 2}},
    {u"Md", {2, 8, 18, 32, 31, 8, 2}}, {u"No", {2, 8, 18, 32, 32, 8, 2}}, {u"Lr", {2, 8, 18, 32, 32, 9, 2}},
    {u"Rf", {2, 8, 18, 32, 32, 10, 2}}, {u"Db", {2, 8, 18, 32, 32, 11, 2}}, {u"Sg", {2, 8, 18, 32, 32, 12, 2}},
    {u"Bh", {2, 8, 18, 32, 32, 13, 2}}, {u"Hs", {2, 8, 18, 32, 32, 14, 2}}, {u"Mt", {2, 8, 18, 32, 32, 15, 2}},
    {u"Uun", {}}, {u"Uuu", {}}, {u"Uub", {}},
};

// Counts up to the first zero, or to seven when the row is full: iron's 2, 8, 14, 2 gives 4 and a
// row with an empty list gives 0.
int RowShellCount(const ElementRow& row)
{
    int n = 0;
    while (n < CCPNuclearOutElectronIF::kMostShells && row.shells[n] != 0)
        ++n;
    return n;
}

// Brings an angle into 0 to 35999. The remainder of a negative number is negative in C++, so a
// turn is added: -1404 becomes 34596, and 36000 becomes 0.
int ReducedAngle(long long n)
{
    n %= kFullTurn;
    return static_cast<int>(n < 0 ? n + kFullTurn : n);
}

// The point at the distance from the centre, turned clockwise on the screen by the angle.
POINT PointAtAngle(POINT ptCentre, double dDistance, int nAngle)
{
    // Starts from the point straight to the right of the centre, which is angle 0, and turns it.
    // The sum is made in 64 bits and saturated, so a far centre cannot overflow.
    const POINT pt = {PgSaturate(ptCentre.x + static_cast<long long>(TruncToInt(dDistance))), ptCentre.y};
    POINT turned;
    RotatePointInt(&turned, ptCentre, pt, ReducedAngle(nAngle) * kPi / 18000.0);
    return turned;
}

void InitFont(LOGFONTW* pFont)
{
    *pFont = LOGFONTW{};
    // A negative height asks Windows for the character height rather than the cell height.
    pFont->lfHeight = kDefaultFontHeight;
    pFont->lfPitchAndFamily = kDefaultPitchAndFamily;
    const char16_t kFace[] = u"Times New Roman";
    // The size covers the terminator, and the 16 characters fit the 32 that lfFaceName holds.
    std::memcpy(pFont->lfFaceName, kFace, sizeof(kFace));
}

} // namespace cp_nuclear

CCPNuclearOutElectronIF::CCPNuclearOutElectronIF()
{
    cp_nuclear::InitFont(&m_symbolFont);
    m_indexFont = m_symbolFont;
    m_countFont = m_symbolFont;
}

void CCPNuclearOutElectronIF::SetTextColours(COLORREF crSymbol, COLORREF crIndex, COLORREF crCount)
{
    m_crSymbol = crSymbol;
    m_crIndex = crIndex;
    m_crCount = crCount;
}

double CCPNuclearOutElectronIF::ClockwiseAngleDegrees(double dy, double dx)
{
    using cp_nuclear::kPi;
    // Screen y grows downward, so dy is negated to get the usual counter-clockwise angle, and
    // taking that from a full turn makes it clockwise. A point straight below (dy 1, dx 0) gives
    // -90, then 270, then 90 degrees. A point straight to the right gives 360 rather than 0, so
    // angles go through ReducedAngle before they are compared or drawn.
    double t = std::atan2(-dy, dx);
    if (-dy < 0.0)
        t += 2.0 * kPi;
    return (2.0 * kPi - t) * 180.0 / kPi;
}

void CCPNuclearOutElectronIF::SetText(int nIndex, const char* psz)
{
    // nIndex has to be a valid slot, as it is not checked. Clearing the whole slot first drops the
    // old text and leaves the last byte as terminator; a null psz just empties the slot.
    std::array<char, 8>& text = m_elementTexts[static_cast<size_t>(nIndex)];
    text.fill(0);
    if (psz != nullptr)
        std::strncpy(text.data(), psz, kTextBytes);
}

// Stores the symbol and, when the table knows it, that element's shells. Returns the table index,
// which is the atomic number less one, or -1 for an empty or unknown symbol.
int CCPNuclearOutElectronIF::SetElementBySymbol(const CString& strSymbol)
{
    using namespace cp_nuclear;
    const CStringA strAnsi = LabelTextToAnsi(strSymbol);
    SetText(kSymbol, strAnsi.GetString());
    // An empty symbol leaves one shell and does not touch the electron numbers.
    if (strSymbol.IsEmpty()) {
        m_nShellCount = 1;
        return -1;
    }
    // Cleared before the search, so a shorter element keeps nothing of a longer one. An unknown
    // symbol ends with zero electrons but with the shell count it had before.
    std::fill(m_shellElectrons.begin(), m_shellElectrons.begin() + kMostShells, 0);
    for (int i = 0; i < kElementCount; ++i) {
        // The whole string is compared, case included, so "fe" does not find iron.
        if (strSymbol != CString(kElements[i].pszSymbol))
            continue;
        m_nShellCount = RowShellCount(kElements[i]);
        for (int k = 0; k < m_nShellCount; ++k)
            m_shellElectrons[static_cast<size_t>(k)] = kElements[i].shells[k];
        return i;
    }
    return -1;
}

// Each text up to its terminator, cut to 7 bytes; a count typed on the page stays within 0..7.
void CCPNuclearOutElectronIF::ApplyPageData(const NuclearPageData& data)
{
    const auto Terminated = [](const char (&text)[8]) {
        std::array<char, 8> copy = {};
        // Only the first 7 bytes are taken and the eighth stays 0, so the copy is terminated even
        // if the record's text is not.
        std::memcpy(copy.data(), text, kTextBytes);
        return copy;
    };
    SetText(kSymbol, Terminated(data.symbol).data());
    SetText(kUpperLeft, Terminated(data.upperLeft).data());
    SetText(kLowerLeft, Terminated(data.lowerLeft).data());
    SetText(kUpperRight, Terminated(data.upperRight).data());
    m_nCustomShells = data.customFlag;
    // Without the custom flag the symbol decides, and the count and numbers in the record are
    // ignored.
    if (m_nCustomShells == 0) {
        (void)SetElementBySymbol(CString(m_elementTexts[kSymbol].data()));
        return;
    }
    // The clamp also bounds the loop below, which would otherwise run past the record's seven
    // numbers. Shells beyond the count keep their old numbers.
    m_nShellCount = std::clamp(data.shellCount, 0, kMostShells);
    for (int k = 0; k < m_nShellCount; ++k)
        m_shellElectrons[static_cast<size_t>(k)] = data.shellElectrons[k];
}

void CCPNuclearOutElectronIF::FillPageData(NuclearPageData* pData) const
{
    *pData = NuclearPageData{};
    std::memcpy(pData->symbol, m_elementTexts[kSymbol].data(), 8);
    std::memcpy(pData->upperLeft, m_elementTexts[kUpperLeft].data(), 8);
    std::memcpy(pData->lowerLeft, m_elementTexts[kLowerLeft].data(), 8);
    std::memcpy(pData->upperRight, m_elementTexts[kUpperRight].data(), 8);
    // All seven numbers go to the page, not just those within the count, so raising the count
    // there brings back what the diagram still holds.
    for (int k = 0; k < kMostShells; ++k)
        pData->shellElectrons[k] = m_shellElectrons[static_cast<size_t>(k)];
    pData->shellCount = m_nShellCount;
    pData->customFlag = m_nCustomShells;
}

// ---- Creation

void CCPNuclearOutElectronIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    NuclearPageData iron;
    // Three bytes, to take in the terminator. Iron's row gives four shells: 2, 8, 14 and 2.
    std::memcpy(iron.symbol, "Fe", 3);
    ApplyPageData(iron);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    // The nucleus circle and the shells start from the same outline default but are separate
    // records from here on.
    m_circleStyle = defaults.outlineStyle;
    m_shellStyle = defaults.outlineStyle;
    m_fillStyle = defaults.backgroundFill;
    cp_nuclear::InitFont(&m_symbolFont);
    m_indexFont = m_symbolFont;
    m_countFont = m_symbolFont;
    SetTextColours(0, 0, 0);
}

// Derives the whole geometry from the first corner and the pointer. For a drag of 400 by 200 from
// the origin, the centre is at (80, 100), the span is 400 - 2 * 20 = 360, the radius is 36, and
// the angles are 34596 and 1403, so the arcs run clockwise from above the horizontal, through 0,
// to below it.
void CCPNuclearOutElectronIF::LayOutFromDrag(LONG x, LONG y)
{
    const POINT p0 = m_dragCorners[0];
    // Corner 0 stays put. Corner 1 takes only the new x and corner 3 only the new y, which works
    // because OnCreateStart set all four to the starting point.
    m_dragCorners[1].x = x;
    m_dragCorners[2] = POINT{x, y};
    m_dragCorners[3].y = y;
    const long long w = static_cast<long long>(x) - p0.x;
    const long long h = static_cast<long long>(y) - p0.y;
    m_ptCentre = POINT{PgSaturate(p0.x + static_cast<long long>(TruncToInt(0.2 * static_cast<double>(w)))),
                       PgSaturate(p0.y + static_cast<long long>(TruncToInt(0.5 * static_cast<double>(h))))};
    // Multiplied before dividing, since -10 / 100 alone would be 0 in integers.
    m_nShellSpan = PgClampCoordinate(PgSaturate(w + 2 * (-10 * h / 100)));
    m_nNucleusRadius = PgClampCoordinate(PgSaturate(static_cast<long long>(m_nShellSpan) * 10 / 100));
    m_nStartAngle = TruncToInt(ClockwiseAngleDegrees(-static_cast<double>(h) / 2, static_cast<double>(w)) * 100);
    m_nEndAngle = TruncToInt(ClockwiseAngleDegrees(static_cast<double>(h) / 2, static_cast<double>(w)) * 100);
}

int CCPNuclearOutElectronIF::OnCreateStart(int x, int y, UINT nFlags)
{
    // All corners start at the pointer. The outline drawn next is the one OnCreateDrag draws again
    // before it changes the geometry, so the two calls pair up.
    m_dragCorners.fill(POINT{x, y});
    DrawDragOutline(PgTrackingDC());
    return OnCreateDrag(PgSaturate(x + 0LL + cp_nuclear::kCreationNudge), PgSaturate(y + 0LL + cp_nuclear::kCreationNudge),
                        nFlags);
}

int CCPNuclearOutElectronIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    // Has to come before LayOutFromDrag, because it draws the outline still held from the previous
    // step.
    DrawDragOutline(pTracking);
    LayOutFromDrag(x, y);
    DrawDragOutline(pTracking);
    return 1;
}

int CCPNuclearOutElectronIF::OnCreateEnd(int /*x*/, int /*y*/, UINT nFlags)
{
    using namespace cp_nuclear;
    RecomputeBoundRect();
    const RECT& rc = BoundRect();
    // Five times 2 mm, so 10 mm. The bounds of the laid-out diagram are tested, not the dragged
    // rectangle; if either side is smaller, a click or a tiny drag gets a 40 mm square from the
    // first corner instead.
    const long long nLeast = 5LL * HundredthsMmToDocUnits(kLeastSize);
    if (rc.right - 0LL - rc.left < nLeast || rc.bottom - 0LL - rc.top < nLeast)
        OnCreateDrag(PgSaturate(m_dragCorners[0].x + 0LL + HundredthsMmToDocUnits(kClickSize)),
                     PgSaturate(m_dragCorners[0].y + 0LL + HundredthsMmToDocUnits(kClickSize)), nFlags);
    // Works from the stored corners, so it serves both the user's drag and the replacement size.
    LayOutFromDrag(m_dragCorners[1].x, m_dragCorners[3].y);
    RecomputeBoundRect();
    return 1;
}

// ---- Tracks

void CCPNuclearOutElectronIF::BeginScale()
{
    // ScaleByRects reads these values, so this has to run before the first scale step.
    m_savedGeometry = {m_nNucleusRadius, m_nShellSpan, m_ptCentre.x, m_ptCentre.y};
}

// The horizontal factor for everything.
void CCPNuclearOutElectronIF::ScaleByRects(const RECT& rcSource, const RECT& rcTarget)
{
    // Scales from the values saved by BeginScale, not from the current ones, so rounding does not
    // build up over a long drag. Halving the width turns a radius of 36 into 18 and brings a
    // centre 80 from the left edge to 40. The height does not enter the factor, so the diagram
    // keeps its proportions; the angles need no change.
    const long long nOldWidth = static_cast<long long>(rcSource.right) - rcSource.left;
    // A source without width gives no factor, and dividing by it would fail.
    if (nOldWidth == 0)
        return;
    const double s = static_cast<double>(static_cast<long long>(rcTarget.right) - rcTarget.left) / static_cast<double>(nOldWidth);
    m_nNucleusRadius = PgClampCoordinate(TruncToInt(s * m_savedGeometry[0]));
    m_nShellSpan = PgClampCoordinate(TruncToInt(s * m_savedGeometry[1]));
    m_ptCentre = POINT{PgSaturate(rcTarget.left + static_cast<long long>(RoundToInt(s * (m_savedGeometry[2] - 0.0 - rcSource.left)))),
                       PgSaturate(rcTarget.top + static_cast<long long>(RoundToInt(s * (m_savedGeometry[3] - 0.0 - rcSource.top))))};
    RecomputeBoundRect();
}

void CCPNuclearOutElectronIF::MoveStep(PgDragRecord* pRecord)
{
    // Adds one step to the current centre, so it must run once per pointer movement. The other
    // values are relative to the centre and stay.
    m_ptCentre = POINT{PgSaturate(m_ptCentre.x + 0LL + pRecord->szStep.cx), PgSaturate(m_ptCentre.y + 0LL + pRecord->szStep.cy)};
}

// A diagram without shells is drawn with one, so its handles count one.
void CCPNuclearOutElectronIF::ReshapeStep(PgDragRecord* pRecord)
{
    const POINT p = pRecord->ptCurrent;
    const double dx = static_cast<double>(p.x) - m_ptCentre.x;
    const double dy = static_cast<double>(p.y) - m_ptCentre.y;
    // Too small to alter a real distance; it only keeps the result from being exactly 0.
    const double dDistance = PointDistance(p, m_ptCentre) + 1e-300;
    const int n = std::max(1, m_nShellCount);
    // Either arc handle turns its own angle, but both set the one shell span, so dragging one also
    // moves the other in or out. Hit codes without a case here change nothing.
    switch (GetHitCode()) {
    case kHitStartHandle:
    case kHitEndHandle: {
        const int nAngle = TruncToInt(ClockwiseAngleDegrees(dy, dx) * 100);
        (GetHitCode() == kHitStartHandle ? m_nStartAngle : m_nEndAngle) = nAngle;
        m_nShellSpan = PgClampCoordinate(PgSaturate(TruncToInt(dDistance * (1.0 / n + 1)) - 0LL - m_nNucleusRadius));
        break;
    }
    case kHitRadiusHandle:
        m_nNucleusRadius = PgClampCoordinate(TruncToInt(dDistance));
        break;
    default:
        break;
    }
}

// ---- Extent and hits

RECT* CCPNuclearOutElectronIF::ComputeExtent(RECT* pOut)
{
    using namespace cp_nuclear;
    const int n = std::max(1, m_nShellCount);
    // The radius of the outermost shell: the span is split into n + 1 gaps and n of them lie
    // outside the nucleus. With a span of 360, four shells and a radius of 36, that is 288 + 36 =
    // 324.
    const double e = std::trunc(static_cast<double>(m_nShellSpan) * n / (n + 1)) + m_nNucleusRadius;
    const int nStart = ReducedAngle(m_nStartAngle);
    const int nEnd = ReducedAngle(m_nEndAngle);
    std::vector<POINT> points;
    // The arc is sampled as points. When the start is not below the end, the arc passes angle 0
    // and is sampled in two parts: 34596 to 1403 visits 34596, 35096 and 35596, then 0 and 1000.
    // Equal angles also come this way and go round the full turn.
    if (nStart < nEnd) {
        for (int a = nStart; a <= nEnd; a += 500)
            points.push_back(PointAtAngle(m_ptCentre, e, a));
    } else {
        for (int a = nStart; a <= kFullTurn; a += 500)
            points.push_back(PointAtAngle(m_ptCentre, e, a));
        for (int a = 0; a <= nEnd + 500; a += 1000)
            points.push_back(PointAtAngle(m_ptCentre, e, a));
    }
    const long long r = m_nNucleusRadius;
    // The four corners of the square around the nucleus, so that the extent covers the circle on
    // the side away from the arcs too.
    for (const long long sx : {-1LL, 1LL}) {
        for (const long long sy : {-1LL, 1LL})
            points.push_back(POINT{PgSaturate(m_ptCentre.x + sx * r), PgSaturate(m_ptCentre.y + sy * r)});
    }
    return BoundingRectOfPoints(points.data(), static_cast<int>(points.size()), pOut);
}

// Tests the handles before the nucleus, because the radius handle lies on its edge and would
// otherwise be taken for a hit inside. The base class is asked last.
int CCPNuclearOutElectronIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace cp_nuclear;
    const int n = std::max(1, m_nShellCount);
    // The division is between integers, so the gap between shells is cut to a whole unit before it
    // is multiplied: a span of 360 with four shells gives 4 * 72 + 36 = 324.
    const double a = static_cast<double>(n) * (m_nShellSpan / (n + 1)) + m_nNucleusRadius;
    if (IsPointNearPoint(PointAtAngle(m_ptCentre, a, m_nStartAngle), pt, 0, kHandleTolerance)) {
        SetHitCode(kHitStartHandle);
        return kPgHitHandle;
    }
    if (IsPointNearPoint(PointAtAngle(m_ptCentre, a, m_nEndAngle), pt, 0, kHandleTolerance)) {
        SetHitCode(kHitEndHandle);
        return kPgHitHandle;
    }
    // The radius handle sits on the circle at 45 degrees, up and to the right. A radius of 36 puts
    // it 25 units from the centre each way.
    const int nDiagonal = TruncToInt(m_nNucleusRadius / std::sqrt(2.0));
    const POINT ptRadius = {PgSaturate(m_ptCentre.x + 0LL + nDiagonal), PgSaturate(m_ptCentre.y - 0LL - nDiagonal)};
    if (IsPointNearPoint(ptRadius, pt, 0, kHandleTolerance)) {
        SetHitCode(kHitRadiusHandle);
        return kPgHitHandle;
    }
    if (HitTestArc(m_ptCentre, pt, m_nNucleusRadius, FALSE, 0, 0, 0, kNucleusTolerance))
        return SetHitCode(kPgHitInside);
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    // A miss leaves the previous hit code in place, so callers have to go by the return value.
    if (nBase != 0)
        SetHitCode(nBase);
    return nBase;
}

void CCPNuclearOutElectronIF::SetStyleItem(int nKind, const void* pValue)
{
    // Only the circle's line and the fill are handed over; m_shellStyle keeps its value.
    ApplyApparatusStyleItem(&m_circleStyle, &m_fillStyle, nKind, pValue);
}

void CCPNuclearOutElectronIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The three records are passed along with the drawing itself, which runs as a callback, so a
    // new style used by the diagram has to be added to this list.
    DrawWithMaskRecords({{CPStyleRecord::Kind::Line, &m_circleStyle},
                         {CPStyleRecord::Kind::Line, &m_shellStyle},
                         {CPStyleRecord::Kind::Fill, &m_fillStyle}},
                        [&] { DrawShape(pDC, pMapper, nFlags); });
}

void CCPNuclearOutElectronIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    DrawDiagram(pDC);
}
