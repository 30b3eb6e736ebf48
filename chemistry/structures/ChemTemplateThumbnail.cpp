/*
 * Turns a template's atom coordinates into device pixels and draws it with plain GDI calls. The
 * atoms' extents give one scale and one origin for both axes, and two small lambdas apply them to
 * bonds, circles and label dots alike. A bond's style decides how many parallel lines it gets.
 */
#include "chemistry/structures/ChemTemplateThumbnail.h"

#include <algorithm>
#include <cmath>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace chem_template_thumbnail {

// The lines a bond style is drawn with in the picture.
int LineCount(int nStyle)
{
    // The reversed bit is cleared first, so a reversed double bond still counts as two lines.
    switch (nStyle & ~kBondReversedBit) {
    case kBondDouble:
    case kBondBoldDouble:
    case kBondDoubleDashed:
    case kBondCrossedDouble:
        return 2;
    case kBondTriple:
        return 3;
    default:
        return 1;
    }
}

} // namespace chem_template_thumbnail

BOOL DrawChemTemplateThumbnail(CDC* pDC, const ChemTemplateDef& def, const RECT& rcBox, COLORREF crInk)
{
    using namespace chem_template_thumbnail;
    if (def.arrAtoms.empty())
        return FALSE;
    double xMin = def.arrAtoms[0].x, xMax = xMin, yMin = def.arrAtoms[0].y, yMax = yMin;
    for (const ChemTemplateAtom& atom : def.arrAtoms) {
        xMin = std::min(xMin, atom.x);
        xMax = std::max(xMax, atom.x);
        yMin = std::min(yMin, atom.y);
        yMax = std::max(yMax, atom.y);
    }
    constexpr double kMargin = 1.5;
    const double cxBox = (rcBox.right - rcBox.left) - 2 * kMargin;
    const double cyBox = (rcBox.bottom - rcBox.top) - 2 * kMargin;
    // The floor of 1.0 keeps a lone atom from dividing by zero. A template 2 units high in a 24
    // pixel square box gets (24 - 3) / 2 = 10.5 pixels per unit.
    const double fSpan = std::max({xMax - xMin, yMax - yMin, 1.0});
    const double fScale = std::min(cxBox, cyBox) / fSpan;
    const double xOrigin = rcBox.left + (rcBox.right - rcBox.left) / 2.0 - (xMin + xMax) / 2 * fScale;
    const double yOrigin = rcBox.top + (rcBox.bottom - rcBox.top) / 2.0 - (yMin + yMax) / 2 * fScale;
    const auto X = [&](double x) { return static_cast<int>(std::lround(xOrigin + x * fScale)); };
    const auto Y = [&](double y) { return static_cast<int>(std::lround(yOrigin + y * fScale)); };

    CPen pen(PS_SOLID, 1, crInk);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nAtoms = static_cast<int>(def.arrAtoms.size());
    for (const ChemTemplateBond& bond : def.arrBonds) {
        // A bond naming an atom outside the list is skipped and the rest is still drawn.
        if (bond.nFirst < 0 || bond.nFirst >= nAtoms || bond.nSecond < 0 || bond.nSecond >= nAtoms)
            continue;
        const ChemTemplateAtom& a = def.arrAtoms[static_cast<size_t>(bond.nFirst)];
        const ChemTemplateAtom& b = def.arrAtoms[static_cast<size_t>(bond.nSecond)];
        const double fLength = std::hypot(b.x - a.x, b.y - a.y);
        if (fLength <= 0)
            continue;
        // The lines of a multiple bond lie 1.5 pixels apart across it.
        const double nx = -(b.y - a.y) / fLength * 1.5 / fScale;
        // Dividing by fScale here cancels the multiplication in X and Y, so the spacing stays 1.5
        // pixels at any scale.
        const double ny = (b.x - a.x) / fLength * 1.5 / fScale;
        const int nLines = LineCount(bond.nStyle);
        for (int i = 0; i < nLines; ++i) {
            // Offsets centred on the axis: 0 for one line, -0.5 and 0.5 for two, -1, 0 and 1 for
            // three.
            const double k = i - (nLines - 1) / 2.0;
            pDC->MoveTo(X(a.x + k * nx), Y(a.y + k * ny));
            pDC->LineTo(X(b.x + k * nx), Y(b.y + k * ny));
        }
    }
    // With no brush the circles are outlines and leave the bonds under them visible. The + 1 below
    // is there because GDI leaves out the right and bottom edge.
    pDC->SelectStockObject(NULL_BRUSH);
    for (const ChemTemplateCircle& circle : def.arrCircles)
        pDC->Ellipse(X(circle.cx - circle.r), Y(circle.cy - circle.r), X(circle.cx + circle.r) + 1,
                     Y(circle.cy + circle.r) + 1);
    // The pen is a local object, so it has to leave the DC before it is destroyed.
    pDC->SelectObject(pOldPen);
    for (const ChemTemplateAtom& atom : def.arrAtoms) {
        if (!atom.strLabel.empty())
            pDC->FillSolidRect(X(atom.x) - 1, Y(atom.y) - 1, 2, 2, crInk);
    }
    return TRUE;
}
