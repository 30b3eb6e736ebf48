/*
 * Samples a surface's formulas on a grid and turns the results into integer offsets that the
 * drawing and hit-test code reads. Compute runs the chain: SamplePoint fills m_arrPoints, then
 * zoom, axis scales and rotation matrix are applied in that order, and ProjectSurfacePoints and
 * ComputeVisibility derive the rest. Rotate, Zoom and ScaleAxes change the stored points in place,
 * repeat those last two steps and record the change for the next Compute. AllocateGrid has to come
 * first, since Compute on an empty grid samples nothing; SampleIfDeferred makes both calls at the
 * first use of a deferred surface.
 */
#include "graph3d/Graphic3D.h"

#include <algorithm>
#include <cmath>

#include "graph3d/SurfaceFormula.h"

namespace graphic3d {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMinRotation = 0.01;
// Past this many turns an angle is reduced by a remainder rather than step by step.
constexpr double kStepwiseTurns = 64;

// The eye of the fixed perspective, in internal coordinates, and the constants of the view.
constexpr double kEyeX = 400000;
constexpr double kEyeY = 200000;
constexpr double kEyeZ = -250000;
// The eye's distance from the origin: the squares of kEyeX, kEyeY and kEyeZ are 1.6e11, 0.4e11 and
// 0.625e11. A change to the eye must be carried into this sum, into kScreenDistance (the X and Y
// squares alone, 2e11) and into the literals in ProjectSurfacePoints.
const double kEyeDistance = std::sqrt(262500000000.0);
const double kScreenDistance = std::sqrt(200000000000.0);

constexpr DWORD kSurfaceLineWidth = 1;
constexpr DWORD kSurfacePenFlags = 2;

// Each value from 0 of the row (or column) variable's range, both ends included.
double Sample(int nIndex, int nCount, double dMin, double dMax)
{
    // Five samples over -2 to 2 give a step of 4 / 4 = 1, so -2, -1, 0, 1 and 2. nCount must be at
    // least 2, or the division is by zero.
    return nIndex * (dMax - dMin) / (nCount - 1) + dMin;
}

// True for digits and points alone: "12.5" passes, "-1" and "u" do not. An empty string has
// nothing to reject and passes too.
bool IsPlainNumber(const CString& str)
{
    for (int i = 0; i < str.GetLength(); ++i)
        if ((str[i] < u'0' || str[i] > u'9') && str[i] != u'.')
            return false;
    return true;
}

// The coordinate letter and two spaces that lead a parametric formula's message.
void PrefixMessage(CString* pMessage, const char16_t* pszPrefix)
{
    if (pMessage != nullptr)
        *pMessage = CString(pszPrefix) + *pMessage;
}

int ClampGridSize(int n)
{
    // The lower limit of 5 holds for sizes set through SetGridSize; SetAttributes does not pass
    // here, so a stored grid of 2 to 4 rows keeps its size.
    return std::clamp(n, kMinSurfaceGridSize, kMaxSurfaceGridSize);
}

// Angles grow by the turn and are kept in 0 .. 2 pi.
double NormaliseAngle(double dAngle)
{
    // At a very large magnitude one turn is smaller than the spacing of doubles, so the loops
    // below would never end; the remainder comes first. It keeps its sign, which leaves negative
    // angles to the first loop.
    if (std::fabs(dAngle) > kStepwiseTurns * kTwoPi)
        dAngle = std::fmod(dAngle, kTwoPi);
    while (dAngle < 0)
        dAngle += kTwoPi;
    // 7 becomes about 0.717, while exactly one full turn stays as it is, because the comparison is
    // strict.
    while (dAngle > kTwoPi)
        dAngle -= kTwoPi;
    return dAngle;
}

} // namespace graphic3d

CGraphic3D::CGraphic3D(CGraphic3DOwner* pOwner) : m_pOwner(pOwner)
{
    m_line.nWidth = graphic3d::kSurfaceLineWidth;
    m_line.crColor = 0;
    m_line.dwPenFlags = graphic3d::kSurfacePenFlags;
}

CGraphic3D::~CGraphic3D() = default;

// Takes the wanted size in m_nRows and m_nColumns over into m_nGridRows and m_nGridColumns, by
// which all indexing goes. Between a change of the wanted size and the next call here the two
// pairs may differ, so loops over the arrays must use the grid pair.
void CGraphic3D::AllocateGrid()
{
    // A size no record can hold is kept to what a stored grid may have.
    m_nGridRows = std::clamp(m_nRows, 0, kMaxSurfaceGridSize);
    m_nGridColumns = std::clamp(m_nColumns, 0, kMaxSurfaceGridSize);
    const size_t n = GridCount();
    // Nothing is sampled yet: every point is invalid until Compute reaches it.
    m_arrHidden.assign(n, 1);
    m_arrInvalid.assign(n, 1);
    m_arrProjected.assign(n, POINT{0, 0});
    m_arrRowCross.assign(n, POINT{0, 0});
    m_arrRowCrossFlag.assign(n, 0);
    m_arrColumnCross.assign(n, POINT{0, 0});
    m_arrColumnCrossFlag.assign(n, 0);
    m_arrPoints.assign(3 * n, 0.0);
    // A cell lies between four neighbouring points, so 24 by 24 points give at most 23 * 23 = 529
    // cells. The test keeps an empty grid from turning -1 into a huge size_t.
    const size_t nCells = m_nGridRows > 1 && m_nGridColumns > 1
                              ? static_cast<size_t>(m_nGridRows - 1) * static_cast<size_t>(m_nGridColumns - 1)
                              : 0;
    m_arrCells.assign(nCells, SurfaceCell{});
    m_arrCellBoxes.assign(nCells, SurfaceCellBox{});
    m_nCellCount = 0;
    std::fill(std::begin(m_nBounds), std::end(m_nBounds), 0);
}

void CGraphic3D::FreeGrid()
{
    // Swapping with an empty temporary gives the memory back; clear would keep the capacity.
    for (auto* pArray : {&m_arrHidden, &m_arrRowCrossFlag, &m_arrColumnCrossFlag, &m_arrInvalid})
        std::vector<int>().swap(*pArray);
    for (auto* pArray : {&m_arrProjected, &m_arrRowCross, &m_arrColumnCross})
        std::vector<POINT>().swap(*pArray);
    std::vector<double>().swap(m_arrPoints);
    std::vector<SurfaceCell>().swap(m_arrCells);
    std::vector<SurfaceCellBox>().swap(m_arrCellBoxes);
    m_nCellCount = 0;
    m_nGridRows = m_nGridColumns = 0;
}

void CGraphic3D::SetGridSize(int nRows, int nColumns)
{
    m_nRows = graphic3d::ClampGridSize(nRows);
    m_nColumns = graphic3d::ClampGridSize(nColumns);
}

namespace {

// The formulas of a surface's kind, each checked once for the whole grid.
CGraphic3D::SurfaceRunners MakeSurfaceRunners(const Fun3DDef& d)
{
    CGraphic3D::SurfaceRunners runners;
    switch (d.nKind) {
    // The variable letters stand in the order in which SamplePoint passes its row and column
    // values, so the two switches must change together. Slots a kind does not use stay null.
    case kSurfaceZOfXY: runners[0] = std::make_unique<CSurfaceFormulaRunner>(d.strZ, 'x', 'y'); break;
    case kSurfaceXOfYZ: runners[0] = std::make_unique<CSurfaceFormulaRunner>(d.strX, 'y', 'z'); break;
    case kSurfaceYOfXZ: runners[0] = std::make_unique<CSurfaceFormulaRunner>(d.strY, 'x', 'z'); break;
    case kSurfaceParametric:
        runners[0] = std::make_unique<CSurfaceFormulaRunner>(d.strX, 'u', 'v');
        runners[1] = std::make_unique<CSurfaceFormulaRunner>(d.strY, 'u', 'v');
        runners[2] = std::make_unique<CSurfaceFormulaRunner>(d.strZ, 'u', 'v');
        break;
    default: break;
    }
    return runners;
}

} // namespace

// Evaluates one grid point in unscaled formula units. The runners must have been made for the kind
// in m_def, since their slots are used without a null check. On failure the point's coordinates
// and invalid flag keep their former values.
BOOL CGraphic3D::SamplePoint(int r, int c, const SurfaceRunners& runners, CString* pMessage)
{
    using namespace graphic3d;
    const Fun3DDef& d = m_def;
    double* p = &m_arrPoints[3 * Index(r, c)];
    double v = 0;
    switch (d.nKind) {
    case kSurfaceZOfXY: {
        const double a = Sample(r, m_nGridRows, d.dXMin, d.dXMax), b = Sample(c, m_nGridColumns, d.dYMin, d.dYMax);
        if (!runners[0]->Evaluate(a, b, &v, pMessage))
            return FALSE;
        // Projected y grows with internal Z and towards the bottom of the page, so the sign change
        // makes a positive z point upwards: at scale 1000, (0, 0, 1) lands about 873 units above
        // the origin.
        p[0] = a, p[1] = b, p[2] = -v;
        break;
    }
    case kSurfaceXOfYZ: {
        const double a = Sample(r, m_nGridRows, d.dYMin, d.dYMax), b = Sample(c, m_nGridColumns, d.dZMin, d.dZMax);
        if (!runners[0]->Evaluate(a, b, &v, pMessage))
            return FALSE;
        p[0] = v, p[1] = a, p[2] = -b;
        break;
    }
    case kSurfaceYOfXZ: {
        const double a = Sample(r, m_nGridRows, d.dXMin, d.dXMax), b = Sample(c, m_nGridColumns, d.dZMin, d.dZMax);
        if (!runners[0]->Evaluate(a, b, &v, pMessage))
            return FALSE;
        p[0] = a, p[1] = v, p[2] = -b;
        break;
    }
    case kSurfaceParametric: {
        const double a = Sample(r, m_nGridRows, d.dUMin, d.dUMax), b = Sample(c, m_nGridColumns, d.dVMin, d.dVMax);
        double x = 0, y = 0, z = 0;
        if (!runners[0]->Evaluate(a, b, &x, pMessage))
            return PrefixMessage(pMessage, u"X  "), FALSE;
        if (!runners[1]->Evaluate(a, b, &y, pMessage))
            return PrefixMessage(pMessage, u"Y  "), FALSE;
        if (!runners[2]->Evaluate(a, b, &z, pMessage))
            return PrefixMessage(pMessage, u"Z  "), FALSE;
        p[0] = x, p[1] = y, p[2] = -z;
        break;
    }
    default: return FALSE;
    }
    // A value that is no number or infinite leaves its point out of the surface.
    m_arrInvalid[Index(r, c)] = std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) ? 0 : 1;
    return TRUE;
}

BOOL CGraphic3D::Compute(const Fun3DDef& def, int nClipLeft, int nClipTop, int nClipRight, int nClipBottom,
                         int nOriginX, int nOriginY, CString* pMessage)
{
    // Cleared before sampling, so that a deferred formula that fails is not tried again at every
    // draw.
    m_bSamplingDeferred = FALSE;
    // When SampleIfDeferred calls, def is m_def itself, so m_def must not be emptied before this
    // copy.
    m_def = def;
    SetClipRect(nClipLeft, nClipTop, nClipRight, nClipBottom);
    SetOrigin(nOriginX, nOriginY);
    // Three constant formulas, such as 1, 2 and 0.5, put every grid point in the same place; Draw
    // and HitTest leave such a surface out.
    if (def.nKind == kSurfaceParametric)
        m_bDegenerate = graphic3d::IsPlainNumber(def.strX) && graphic3d::IsPlainNumber(def.strY) &&
                        graphic3d::IsPlainNumber(def.strZ);
    const SurfaceRunners runners = MakeSurfaceRunners(def);
    for (int r = 0; r < m_nGridRows; ++r)
        for (int c = 0; c < m_nGridColumns; ++c)
            if (!SamplePoint(r, c, runners, pMessage))
                return FALSE;
    for (double& v : m_arrPoints)
        v *= m_dZoom;
    for (size_t i = 0; i < GridCount(); ++i) {
        if (m_arrInvalid[i])
            continue;
        for (int k = 0; k < 3; ++k)
            m_arrPoints[3 * i + k] *= m_nScale[k];
    }
    // The matrix holds the turns made so far, so freshly sampled points take the whole rotation at
    // once here, while Rotate adds only its own angle to points already turned.
    ApplyRotation();
    ProjectSurfacePoints();
    ComputeVisibility();
    return TRUE;
}

void CGraphic3D::DeferSampling(const Fun3DDef& def)
{
    m_def = def;
    m_bSamplingDeferred = TRUE;
}

void CGraphic3D::SampleIfDeferred()
{
    if (!m_bSamplingDeferred)
        return;
    // The size may have changed since DeferSampling, so the arrays are made only now, and before
    // Compute fills them.
    AllocateGrid();
    CString strIgnored;
    (void)Compute(m_def, m_rcClip.left, m_rcClip.top, m_rcClip.right, m_rcClip.bottom, m_ptOrigin.x, m_ptOrigin.y,
                  &strIgnored);
}

// Multiplies each point as a row vector by the matrix: (1, 0, 0) becomes (m[0], m[1], m[2]). Each
// matrix row is thus the place to which one unit axis has been turned.
void CGraphic3D::ApplyRotation()
{
    const double* m = m_dMatrix;
    for (size_t i = 0; i < GridCount(); ++i) {
        double* p = &m_arrPoints[3 * i];
        const double X = p[0], Y = p[1], Z = p[2];
        p[0] = m[0] * X + m[3] * Y + m[6] * Z;
        p[1] = m[1] * X + m[4] * Y + m[7] * Z;
        p[2] = m[2] * X + m[5] * Y + m[8] * Z;
    }
}

void CGraphic3D::Rotate(double dRadians, int nAxis)
{
    using namespace graphic3d;
    // Written as a negated comparison so that a NaN angle is refused too. Turns below 0.01 radian,
    // about 0.57 degrees, are dropped and not collected.
    if (!(std::fabs(dRadians) >= kMinRotation) || !std::isfinite(dRadians) || nAxis < 1 || nAxis > 3)
        return;
    // Must run before the matrix changes: sampling applies the matrix, and the loop below would
    // then turn the new points by the same angle a second time.
    SampleIfDeferred();
    m_dAngles[nAxis - 1] = NormaliseAngle(m_dAngles[nAxis - 1] + dRadians);
    const double c = std::cos(dRadians), s = std::sin(dRadians);
    // The same turn for the matrix rows and for the points: (i, j) are the coordinates it moves.
    const int i = nAxis == 1 ? 1 : 0;
    // Axis 1 moves Y and Z, axis 2 moves X and Z, axis 3 moves X and Y.
    const int j = nAxis == 3 ? 1 : 2;
    // Axis 2 turns the other way round in its plane.
    const double sij = nAxis == 2 ? -s : s;
    // A quarter turn about axis 3 has c = 0 and s = 1 and takes (1, 0, 0) to (0, 1, 0). Both old
    // values are read before either is written.
    auto turn = [&](double* v) {
        const double a = v[i], b = v[j];
        v[i] = c * a - sij * b;
        v[j] = sij * a + c * b;
    };
    // Turning the rows appends this turn to the earlier ones, so ApplyRotation later gives new
    // samples the orientation the present points have.
    for (int nRow = 0; nRow < 3; ++nRow)
        turn(&m_dMatrix[3 * nRow]);
    for (size_t n = 0; n < GridCount(); ++n)
        turn(&m_arrPoints[3 * n]);
    ProjectSurfacePoints();
    ComputeVisibility();
}

void CGraphic3D::Zoom(double dFactor)
{
    SampleIfDeferred();
    // The points already carry the old zoom, so only the factor is applied; two calls with 2 leave
    // m_dZoom four times as large.
    for (double& v : m_arrPoints)
        v *= dFactor;
    m_dZoom *= dFactor;
    ProjectSurfacePoints();
    ComputeVisibility();
}

BOOL CGraphic3D::ProjectSurfacePoints()
{
    using namespace graphic3d;
    const double A = kEyeDistance, B = kScreenDistance;
    for (size_t i = 0; i < GridCount(); ++i) {
        const double X = m_arrPoints[3 * i], Y = m_arrPoints[3 * i + 1], Z = m_arrPoints[3 * i + 2];
        // Validity is decided afresh at each projection, so a point that was out of range returns
        // once a zoom or scale brings it back.
        m_arrInvalid[i] = 0;
        // Also true for a point that is no number.
        if (!(std::fabs(X) <= kSurfacePointLimit && std::fabs(Y) <= kSurfacePointLimit &&
              std::fabs(Z) <= kSurfacePointLimit)) {
            m_arrInvalid[i] = 1;
            continue;
        }
        // The depth from the eye along the line of sight. With each coordinate within
        // kSurfacePointLimit the quotient is at most 1.7e11 / A, about 331800, so L stays above
        // 180000 and the divisions below are defined.
        const double L = A - (kEyeX * X + kEyeY * Y + kEyeZ * Z) / A;
        const double x = A * (kEyeX * Y - kEyeY * X) / (B * L);
        // The two literals are kEyeX and kEyeY times 250000, the size of kEyeZ. For (1000, 0, 0) L
        // is about 511567, which gives x = -447.9 and y = 437.1, stored as -447 and 437.
        const double y = (B * Z + (100000000000.0 * X + 50000000000.0 * Y) / B) / L;
        POINT& pt = m_arrProjected[i];
        pt.x = static_cast<LONG>(x);
        pt.y = static_cast<LONG>(y);
        if (std::abs(pt.x) > kSurfaceOffsetLimit || std::abs(pt.y) > kSurfaceOffsetLimit)
            m_arrInvalid[i] = 1;
    }
    return TRUE;
}

void CGraphic3D::GetCoordinateRange(const double* pPoints, int nRows, int nColumns, int nCoordinate, double* pMin,
                                    double* pMax)
{
    // On this return the outputs keep whatever the caller put in them.
    if (pPoints == nullptr || !IsGridAllocated() || nCoordinate < 0 || nCoordinate > 2)
        return;
    // pPoints must have the grid's own row length, since Index steps by m_nGridColumns even when
    // fewer columns are asked for.
    nRows = std::min(nRows, m_nGridRows);
    nColumns = std::min(nColumns, m_nGridColumns);
    double dMin = pPoints[nCoordinate], dMax = dMin;
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns; ++c) {
            const size_t i = Index(r, c);
            if (m_arrInvalid[i])
                continue;
            const double v = pPoints[3 * i + nCoordinate];
            dMin = std::min(dMin, v);
            dMax = std::max(dMax, v);
        }
    if (pMin != nullptr)
        *pMin = dMin;
    if (pMax != nullptr)
        *pMax = dMax;
}

// Only stores the values: points already sampled do not move, and a new grid size waits for
// AllocateGrid. The matrix alone turns the points; the angles are kept beside it as a record and
// are not checked against it.
void CGraphic3D::SetAttributes(const Graphic3DAttr& attr)
{
    const double kToRadians = graphic3d::kPi / 180;
    m_line = attr.line;
    m_ptOrigin = {attr.x, attr.y};
    m_dAngles[0] = attr.dAngle1 * kToRadians;
    m_dAngles[1] = attr.dAngle2 * kToRadians;
    m_dAngles[2] = attr.dAngle3 * kToRadians;
    m_nRows = attr.nRows;
    m_nColumns = attr.nColumns;
    m_nFillMode = attr.nFillMode;
    m_crFill = attr.crFill;
    m_crPalette = attr.crPalette;
    m_dZoom = attr.dZoom;
    // A scale below 1 reads as 1, so that a new scale over the old never divides by 0.
    m_nScale[0] = std::max<LONG>(attr.nScaleX, 1);
    m_nScale[1] = std::max<LONG>(attr.nScaleY, 1);
    m_nScale[2] = std::max<LONG>(attr.nScaleZ, 1);
    std::copy(std::begin(attr.matrix), std::end(attr.matrix), m_dMatrix);
}

void CGraphic3D::GetAttributes(Graphic3DAttr* pAttr) const
{
    if (pAttr == nullptr)
        return;
    const double kToDegrees = 180 / graphic3d::kPi;
    // Starts from the defaults, so the reserved fields of the record are 0.
    Graphic3DAttr attr;
    attr.line = m_line;
    attr.x = m_ptOrigin.x;
    attr.y = m_ptOrigin.y;
    attr.dAngle1 = m_dAngles[0] * kToDegrees;
    attr.dAngle2 = m_dAngles[1] * kToDegrees;
    attr.dAngle3 = m_dAngles[2] * kToDegrees;
    attr.nRows = m_nRows;
    attr.nColumns = m_nColumns;
    attr.nFillMode = m_nFillMode;
    attr.crFill = m_crFill;
    attr.crPalette = m_crPalette;
    attr.dZoom = m_dZoom;
    attr.nScaleX = m_nScale[0];
    attr.nScaleY = m_nScale[1];
    attr.nScaleZ = m_nScale[2];
    std::copy(std::begin(m_dMatrix), std::end(m_dMatrix), attr.matrix);
    *pAttr = attr;
}

void CGraphic3D::SetClipRect(int nLeft, int nTop, int nRight, int nBottom)
{
    m_rcClip = {nLeft, nTop, nRight, nBottom};
}

void CGraphic3D::SetOrigin(int x, int y)
{
    // Projected points and cells are offsets from this origin, so a surface moves without a new
    // projection.
    m_ptOrigin = {x, y};
}

void CGraphic3D::ScaleAxes(int nScaleX, int nScaleY, int nScaleZ)
{
    SampleIfDeferred();
    const int nNew[3] = {std::max(nScaleX, 1), std::max(nScaleY, 1), std::max(nScaleZ, 1)};
    // Every point follows the new scales, those out of range too, so that they come back in
    // place when the scale brings them into range again.
    for (int k = 0; k < 3; ++k) {
        // The points already carry the old scale and need only the ratio: from 1000 to 1500 the
        // factor is 1.5, which integer division would cut to 1.
        const double dFactor = static_cast<double>(nNew[k]) / m_nScale[k];
        if (dFactor != 1.0)
            for (size_t i = 0; i < GridCount(); ++i)
                m_arrPoints[3 * i + k] *= dFactor;
        m_nScale[k] = nNew[k];
    }
    ProjectSurfacePoints();
    ComputeVisibility();
}

void CGraphic3D::SetAxisScales(int nScaleX, int nScaleY, int nScaleZ)
{
    ScaleAxes(nScaleX, nScaleY, nScaleZ);
}

void CGraphic3D::SetAxisScaleX(int nScale)
{
    ScaleAxes(nScale, m_nScale[1], m_nScale[2]);
}

void CGraphic3D::SetAxisScaleY(int nScale)
{
    ScaleAxes(m_nScale[0], nScale, m_nScale[2]);
}

void CGraphic3D::SetAxisScaleZ(int nScale)
{
    ScaleAxes(m_nScale[0], m_nScale[1], nScale);
}

BOOL CGraphic3D::GetRowCrossing(int r, int c, POINT* pPoint) const
{
    // The point is written even when the edge has no crossing, so the caller must look at the
    // returned flag first.
    const size_t i = Index(r, c);
    if (pPoint != nullptr)
        *pPoint = m_arrRowCross[i];
    return m_arrRowCrossFlag[i];
}

BOOL CGraphic3D::GetColumnCrossing(int r, int c, POINT* pPoint) const
{
    const size_t i = Index(r, c);
    if (pPoint != nullptr)
        *pPoint = m_arrColumnCross[i];
    return m_arrColumnCrossFlag[i];
}

CGraphic3D* CreateSurface(CGraphic3DOwner* pOwner, const Graphic3DAttr& attr, const Fun3DDef& def, int nClipLeft,
                          int nClipTop, int nClipRight, int nClipBottom, int nOriginX, int nOriginY)
{
    if (!IsStoredGridSizeValid(attr))
        return nullptr;
    auto* pSurface = new CGraphic3D(pOwner);
    pSurface->SetAttributes(attr);
    // Needs the grid size from SetAttributes. It also marks all points hidden and sets the cell
    // count to 0, so a surface whose formula then fails has no lines to draw and no cells to hit.
    pSurface->AllocateGrid();
    CString strIgnored;
    (void)pSurface->Compute(def, nClipLeft, nClipTop, nClipRight, nClipBottom, nOriginX, nOriginY, &strIgnored);
    // The caller owns the surface and has to delete it.
    return pSurface;
}
