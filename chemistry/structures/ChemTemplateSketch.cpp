/*
 * Turns directions and ring sizes into atom coordinates, bonds and circles collected in a single
 * template definition. Atoms are known by their index in that definition, which ring and branch
 * calls return and later calls take, so an atom has to exist before anything refers to it. The
 * ring builders work from a side of one bond length, and Take moves the finished definition out,
 * which ends the sketch's use.
 */
#include "chemistry/structures/ChemTemplateSketch.h"

#include <cmath>
#include <numbers>

namespace chem_template_sketch {

constexpr double kDegreesPerHalfTurn = 180.0;
// The circle of an aromatic ring takes this share of the ring's apothem.
constexpr double kCircleShare = 0.6;

double Radians(double dDegrees)
{
    return dDegrees * std::numbers::pi / kDegreesPerHalfTurn;
}

} // namespace chem_template_sketch

double ChemStepX(double dDegrees)
{
    return std::cos(chem_template_sketch::Radians(dDegrees));
}

double ChemStepY(double dDegrees)
{
    // Negated because y grows down the page: 90 degrees gives -1, one step up.
    return -std::sin(chem_template_sketch::Radians(dDegrees));
}

int CChemTemplateSketch::Atom(double x, double y, const char16_t* pszLabel)
{
    m_def.arrAtoms.push_back(ChemTemplateAtom{x, y, std::u16string(pszLabel)});
    return static_cast<int>(m_def.arrAtoms.size()) - 1;
}

void CChemTemplateSketch::Bond(int nFirst, int nSecond, int nStyle)
{
    m_def.arrBonds.push_back(ChemTemplateBond{nFirst, nSecond, nStyle});
}

int CChemTemplateSketch::Branch(int nFrom, double dDegrees, const char16_t* pszLabel, int nStyle, double dLength)
{
    const int n = Atom(X(nFrom) + dLength * ChemStepX(dDegrees), Y(nFrom) + dLength * ChemStepY(dDegrees), pszLabel);
    Bond(nFrom, n, nStyle);
    return n;
}

int CChemTemplateSketch::Zigzag(int nFrom, double dFirstDegrees, double dSecondDegrees,
                                const std::vector<const char16_t*>& arrLabels)
{
    int nLast = nFrom;
    for (size_t i = 0; i < arrLabels.size(); ++i)
        nLast = Branch(nLast, i % 2 == 0 ? dFirstDegrees : dSecondDegrees, arrLabels[i]);
    return nLast;
}

std::vector<int> CChemTemplateSketch::Ring(double cx, double cy, int n, double dFirstDegrees, double dSquash)
{
    // Circumradius for a side of length 1; a hexagon's is exactly 1. n is expected to be at least
    // 3.
    const double dRadius = 0.5 / std::sin(std::numbers::pi / n);
    std::vector<int> arr;
    for (int i = 0; i < n; ++i) {
        // Subtracting the step makes the corners run clockwise on the page. dSquash scales only
        // the heights, so the sides of a squashed ring are no longer one bond long.
        const double dAngle = dFirstDegrees - 360.0 * i / n;
        arr.push_back(Atom(cx + dRadius * ChemStepX(dAngle), cy + dSquash * dRadius * ChemStepY(dAngle)));
    }
    for (int i = 0; i < n; ++i)
        Bond(arr[static_cast<size_t>(i)], arr[static_cast<size_t>((i + 1) % n)]);
    return arr;
}

std::vector<int> CChemTemplateSketch::RingFrom(int nFrom, double dDegrees, int n)
{
    const double dRadius = 0.5 / std::sin(std::numbers::pi / n);
    // The centre lies one bond plus one radius out, and the ring starts at the opposite angle, so
    // its first atom faces nFrom exactly one bond away.
    const double cx = X(nFrom) + (1 + dRadius) * ChemStepX(dDegrees);
    const double cy = Y(nFrom) + (1 + dRadius) * ChemStepY(dDegrees);
    std::vector<int> arr = Ring(cx, cy, n, dDegrees + 180);
    Bond(nFrom, arr.front());
    return arr;
}

// The new corners go on round the new centre in the turn that leads from the first atom to the
// second, so the ring closes on the shared bond.
std::vector<int> CChemTemplateSketch::FusedRing(int nFirst, int nSecond, int n, double dAwayX, double dAwayY)
{
    const double ax = X(nFirst), ay = Y(nFirst), bx = X(nSecond), by = Y(nSecond);
    // The two atoms must not coincide, since the normal below is divided by this length. The new
    // ring takes its size from the shared bond, not from the unit length.
    const double dSide = std::hypot(bx - ax, by - ay);
    const double dApothem = dSide / 2 / std::tan(std::numbers::pi / n);
    const double dRadius = dSide / 2 / std::sin(std::numbers::pi / n);
    double nx = -(by - ay) / dSide, ny = (bx - ax) / dSide;
    const double mx = (ax + bx) / 2, my = (ay + by) / 2;
    // The normal is flipped when it points toward the given point, so the new centre falls on the
    // other side of the bond.
    if (nx * (dAwayX - mx) + ny * (dAwayY - my) > 0) {
        nx = -nx;
        ny = -ny;
    }
    const double cx = mx + nx * dApothem, cy = my + ny * dApothem;
    // The difference of two atan2 angles can be off by a full turn; remainder brings it back to
    // the short way round. For a hexagon a raw 300 degrees becomes -60, and the corners go on in
    // steps of that size.
    const double dStep = std::remainder(std::atan2(by - cy, bx - cx) - std::atan2(ay - cy, ax - cx), 2 * std::numbers::pi);
    const double dFrom = std::atan2(by - cy, bx - cx);
    std::vector<int> arr = {nFirst, nSecond};
    for (int k = 1; k <= n - 2; ++k)
        arr.push_back(Atom(cx + dRadius * std::cos(dFrom + k * dStep), cy + dRadius * std::sin(dFrom + k * dStep)));
    // Begins at the second atom because the shared bond already exists. A fused hexagon adds 4
    // atoms and 5 bonds.
    for (size_t i = 1; i + 1 < arr.size(); ++i)
        Bond(arr[i], arr[i + 1]);
    Bond(arr.back(), nFirst);
    return arr;
}

std::vector<int> CChemTemplateSketch::FusedRingOn(const std::vector<int>& arrRing, int i, int n)
{
    // The mean of the corners is the ring's centre, and it serves as the point to build away from.
    double cx = 0, cy = 0;
    for (int nAtom : arrRing) {
        cx += X(nAtom);
        cy += Y(nAtom);
    }
    const auto nSize = static_cast<double>(arrRing.size());
    const size_t nFirst = static_cast<size_t>(i) % arrRing.size();
    return FusedRing(arrRing[nFirst], arrRing[(nFirst + 1) % arrRing.size()], n, cx / nSize, cy / nSize);
}

void CChemTemplateSketch::Alternate(const std::vector<int>& arrRing, int nStart)
{
    const size_t n = arrRing.size();
    // Six atoms from 0 double the bonds 0-1, 2-3 and 4-5. With an odd count from 0 the last bond
    // wraps round, and atom 0 gets two double bonds.
    for (size_t i = static_cast<size_t>(nStart); i < n; i += 2)
        SetBondStyle(arrRing[i], arrRing[(i + 1) % n], 1);
}

void CChemTemplateSketch::Circle(const std::vector<int>& arrRing)
{
    double cx = 0, cy = 0;
    for (int nAtom : arrRing) {
        cx += X(nAtom);
        cy += Y(nAtom);
    }
    cx /= static_cast<double>(arrRing.size());
    cy /= static_cast<double>(arrRing.size());
    // Computed for a side of 1 rather than measured, so it suits only unsquashed rings of unit
    // side. A hexagon gives 0.866, and a circle radius of about 0.52.
    const double dApothem = 0.5 / std::tan(std::numbers::pi / static_cast<double>(arrRing.size()));
    m_def.arrCircles.push_back(ChemTemplateCircle{cx, cy, chem_template_sketch::kCircleShare * dApothem});
}

void CChemTemplateSketch::SetLabel(int nAtom, const char16_t* pszLabel)
{
    m_def.arrAtoms[static_cast<size_t>(nAtom)].strLabel = pszLabel;
}

void CChemTemplateSketch::SetBondStyle(int nFirst, int nSecond, int nStyle)
{
    // The ends may be given in either order. When no bond joins the two atoms, nothing changes.
    for (ChemTemplateBond& bond : m_def.arrBonds) {
        if ((bond.nFirst == nFirst && bond.nSecond == nSecond) || (bond.nFirst == nSecond && bond.nSecond == nFirst))
            bond.nStyle = nStyle;
    }
}
