// The thirty geometry command flags: which construction commands the selected geometry
// elements allow. The view's update handlers read them by number.

#include "view/SelectTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
#include "view/SelectToolSites.h"

namespace select_tool_flags {

// Flag numbers.
enum Flag {
    // The position is the meaning, since the flags are read by number: kOne is 0, kFourPoints 5,
    // kOneMotionCapable 29. Inserting or moving a name shifts the flags after it for their
    // readers.
    kOne = 0, kOnePoint, kTwoPoints, kThreePoints, kTwoLinesSharingAnEnd, kFourPoints, kManyPoints,
    kPointAndLine, kPointOutsideCircle, kPointOnItsCircle, kOneLine, kTwoLines, kOneTriangle,
    kOneRegularPolygon, kOneCircle, kOneEllipse, kTwoCircles, kCircleAndLine, kEllipseAndItsCopy,
    kAllClosed, kMirrorSourceAndAxis, kOneFigure, kOneNotConnector, kOneStrokeScript, kOnePolygon,
    kOneLabelTaker, kOneLabelled, kSomeNotMark, kNotFormula, kOneMotionCapable, kFlagCount
};
// This catches a changed count but not a changed order. Compute writes entries 0 to 29, so
// m_arrGeometryFlags must hold at least that many.
static_assert(kFlagCount == 30);

constexpr int kClassPointOnCircle = 10104;
constexpr int kClassRegularPolygon = 10410;
constexpr int kClassEllipseByRatio = 10598;
constexpr int kClassCurvedTube = 17100;
constexpr int kClassMarks[] = {10030, 10040, 10050};
// A point counts as outside a circle only beyond its radius by this much.
constexpr double kOutsideMargin = 10.0;
constexpr int kFirstFormulaType = 31000;
constexpr int kLastFormulaType = 34000;

// Both ends belong to the range: {10109, 10111} covers 10109, 10110 and 10111.
struct ClassRange {
    int nFirst;
    int nLast;
};
// The rotated, shifted, resized, moving, tracking, variable and vector classes.
constexpr ClassRange kMotionCapableClasses[] = {
    {10109, 10111}, {10196, 10197}, {10296, 10298}, {10395, 10397}, {10495, 10497}, {10594, 10596},
    {10720, 10720}, {10730, 10730}, {10735, 10735}, {10740, 10740}, {10800, 10803}, {10820, 10822}};
// Elements a plain-object command cannot take when one is selected alone: variables, vectors,
// motion, series and hide/show buttons (families), and axes (class).
constexpr int kNotPlainFamilies[] = {10800, 10820, 10720, 10735, 10730};
constexpr int kClassAxis = 10217;

// A short-lived description of one selected element, made afresh for each computation. The
// pointers are not owned. Without an implementation both numbers stay 0, and the tests that need
// pImpl fail.
struct Element {
    CPgBase* pHandle = nullptr;
    CPgInterface* pImpl = nullptr;
    int nFamily = 0;
    int nClass = 0;
};

Element Describe(CDrawableObj* pObject)
{
    Element e;
    e.pHandle = dynamic_cast<CPgBase*>(pObject);
    e.pImpl = PgImplOf(e.pHandle);
    if (e.pImpl != nullptr) {
        e.nFamily = e.pImpl->GetFamilyId();
        e.nClass = e.pImpl->GetTypeId();
    }
    return e;
}

BOOL IsPoint(const Element& e) { return e.nFamily == kPgFamilyPoint; }
BOOL IsLine(const Element& e) { return e.nFamily == kPgFamilyLine; }
BOOL IsCircle(const Element& e) { return e.nFamily == kPgFamilyCircle; }
BOOL IsEllipse(const Element& e) { return e.nFamily == kPgFamilyEllipse; }
BOOL IsTriangle(const Element& e) { return e.nFamily == kPgFamilyTriangle; }
BOOL IsPolygon(const Element& e) { return e.nFamily == kPgFamilyPolygon; }

template <class Test>
BOOL All(const std::vector<Element>& elements, Test test)
{
    // An empty list would give TRUE, so callers check the count themselves or rely on the early
    // return in ComputeGeometryCommandFlags.
    return std::all_of(elements.begin(), elements.end(), test) ? TRUE : FALSE;
}

// One of each kind, in either order.
template <class First, class Second>
BOOL Pair(const std::vector<Element>& elements, First pFirst, Second pSecond)
{
    if (elements.size() != 2)
        return FALSE;
    // The two tests must be met by different elements, so a circle and a line pass in either order
    // but two lines do not.
    return (pFirst(elements[0]) && pSecond(elements[1])) || (pFirst(elements[1]) && pSecond(elements[0])) ? TRUE : FALSE;
}

// Ends are compared as point objects, not as positions. Two lines that meet at the same
// coordinates through two separate points do not share an end.
BOOL ShareAnEnd(const Element& a, const Element& b)
{
    auto* pA = dynamic_cast<CPgLineIFBase*>(a.pImpl);
    auto* pB = dynamic_cast<CPgLineIFBase*>(b.pImpl);
    if (pA == nullptr || pB == nullptr)
        return FALSE;
    for (CPgBase* pEnd : {pA->GetStartPoint(), pA->GetEndPoint()}) {
        // The null test matters because two missing ends would otherwise compare as equal.
        if (pEnd != nullptr && (pEnd == pB->GetStartPoint() || pEnd == pB->GetEndPoint()))
            return TRUE;
    }
    return FALSE;
}

// Whether the point lies farther than the circle's radius (or outside the ellipse) plus the
// margin.
BOOL IsOutside(const Element& point, const Element& curve)
{
    const CPgPointIFBase* pPoint = PgPointOf(point.pHandle);
    if (pPoint == nullptr)
        return FALSE;
    const POINT pt = pPoint->Pos();
    if (const auto* pCircle = dynamic_cast<const CPgCircleSite*>(curve.pImpl)) {
        const POINT c = pCircle->GetCircleCentre();
        // The comparison is strict: with radius 50 a point 60 units from the centre is not
        // outside, one at 61 is. The coordinates become double before the subtraction, which keeps
        // large values from overflowing.
        return std::hypot(double(pt.x) - c.x, double(pt.y) - c.y) > pCircle->GetCircleRadius() + kOutsideMargin ? TRUE : FALSE;
    }
    const auto* pEllipse = dynamic_cast<const CPgEllipseSite*>(curve.pImpl);
    if (pEllipse == nullptr)
        return FALSE;
    const RECT rc = pEllipse->GetEllipseShapeRect();
    // The margin widens both half axes: a shape 200 wide gives a = 110. fabs accepts a rectangle
    // with swapped edges, and the margin also keeps the divisors below from being zero.
    const double a = std::fabs(double(rc.right) - rc.left) / 2.0 + kOutsideMargin;
    const double b = std::fabs(double(rc.bottom) - rc.top) / 2.0 + kOutsideMargin;
    // The drawing angle turns with y up, in hundredths of a degree.
    const double dAngle = pEllipse->GetEllipseDrawingAngle() / 100.0 * std::numbers::pi / 180.0;
    // The offset is taken from the centre of the rectangle. dy is reversed so that it grows
    // upwards, as the angle expects.
    const double dx = pt.x - (double(rc.left) + rc.right) / 2.0;
    const double dy = (double(rc.top) + rc.bottom) / 2.0 - pt.y;
    // Turns the offset back into the ellipse's own axes. At an angle of 9000, a quarter turn, a
    // point 30 above the centre has dx = 0 and dy = 30, which gives u = 30 and v = 0: it lies
    // along the axis measured by a.
    const double u = dx * std::cos(dAngle) + dy * std::sin(dAngle);
    const double v = -dx * std::sin(dAngle) + dy * std::cos(dAngle);
    // The sum is 1 on the widened ellipse itself, so a point exactly there does not count as
    // outside.
    return (u / a) * (u / a) + (v / b) * (v / b) > 1.0 ? TRUE : FALSE;
}

BOOL PointOutsideCurve(const std::vector<Element>& elements)
{
    if (!Pair(elements, IsPoint, [](const Element& e) { return IsCircle(e) || IsEllipse(e); }))
        return FALSE;
    // Pair has made sure that one element is a point and the other a curve, so if the first is not
    // the point, the second is.
    return IsPoint(elements[0]) ? IsOutside(elements[0], elements[1]) : IsOutside(elements[1], elements[0]);
}

// The relation has a direction: the child is asked about the parent's object id. If either side is
// missing, the answer is FALSE.
BOOL DependsOn(const Element& child, const Element& parent)
{
    return child.pImpl != nullptr && parent.pHandle != nullptr && child.pImpl->DependsOn(parent.pHandle->GetObjectId());
}

BOOL PointOnItsCircle(const std::vector<Element>& elements)
{
    if (elements.size() != 2)
        return FALSE;
    // Both orders are tried: with the circle selected first and its point second, the match comes
    // at i = 1.
    for (int i = 0; i < 2; ++i) {
        const Element& point = elements[static_cast<size_t>(i)];
        const Element& circle = elements[static_cast<size_t>(1 - i)];
        if (point.nClass == kClassPointOnCircle && IsCircle(circle) && DependsOn(point, circle))
            return TRUE;
    }
    return FALSE;
}

BOOL EllipseAndItsCopy(const std::vector<Element>& elements)
{
    if (elements.size() != 2 || !All(elements, IsEllipse))
        return FALSE;
    for (int i = 0; i < 2; ++i) {
        const Element& copy = elements[static_cast<size_t>(i)];
        // Being two ellipses is not enough; one must be of the ratio class and depend on the
        // other, in whichever order they were selected.
        if (copy.nClass == kClassEllipseByRatio && DependsOn(copy, elements[static_cast<size_t>(1 - i)]))
            return TRUE;
    }
    return FALSE;
}

BOOL IsMark(const Element& e)
{
    return std::find(std::begin(kClassMarks), std::end(kClassMarks), e.nClass) != std::end(kClassMarks) ? TRUE : FALSE;
}

BOOL IsMotionCapable(const Element& e)
{
    return std::any_of(std::begin(kMotionCapableClasses), std::end(kMotionCapableClasses),
                       [&e](const ClassRange& r) { return e.nClass >= r.nFirst && e.nClass <= r.nLast; })
               ? TRUE
               : FALSE;
}

// A text mark of the element's board labels it.
BOOL IsLabelled(const Element& e)
{
    CPgCollect* pBoard = e.pHandle != nullptr ? FindPgCollect(e.pHandle) : nullptr;
    if (pBoard == nullptr)
        return FALSE;
    // The link is kept on the mark's side, so the board's objects are searched for a mark that
    // targets this element. An element without a board has been answered with FALSE above.
    return std::any_of(pBoard->GetObjects().begin(), pBoard->GetObjects().end(), [&e](CPgBase* p) {
               const auto* pMark = dynamic_cast<const CPgMarkSite*>(PgImplOf(p));
               return pMark != nullptr && pMark->GetMarkTarget() == e.pHandle;
           })
               ? TRUE
               : FALSE;
}

// One object selected that is the matrix template, or no formula with anything but one of the
// elements that plain-object commands leave alone.
BOOL IsNotFormula(const std::vector<CDrawableObj*>& selection, const std::vector<Element>& elements)
{
    // This rule counts the selected drawing objects, not the geometry elements, and holds only for
    // exactly one.
    if (selection.size() != 1)
        return FALSE;
    const int nType = selection.front()->GetTypeId();
    // Tested before the range of formula types, so that this type is accepted even if its number
    // lies within that range.
    if (nType == kTypeIdFormulaPlain)
        return TRUE;
    if (nType >= kFirstFormulaType && nType <= kLastFormulaType)
        return FALSE;
    // With several elements chosen, the exclusions below do not apply, because they concern an
    // element selected alone.
    if (elements.size() != 1)
        return TRUE;
    const Element& e = elements.front();
    const BOOL bNotPlain = e.nClass == kClassAxis ||
                           std::find(std::begin(kNotPlainFamilies), std::end(kNotPlainFamilies), e.nFamily) !=
                               std::end(kNotPlainFamilies);
    return bNotPlain ? FALSE : TRUE;
}

// The element list must not be empty, since its front is read at once; ComputeGeometryCommandFlags
// returns before the call in that case. Several flags can be set together, so they are not
// alternatives.
void Compute(const std::vector<Element>& els, const std::vector<CDrawableObj*>& selection, BOOL* pFlags)
{
    const size_t n = els.size();
    const BOOL bOne = n == 1 ? TRUE : FALSE;
    const Element& first = els.front();
    pFlags[kOne] = bOne;
    pFlags[kOnePoint] = bOne && IsPoint(first);
    pFlags[kTwoPoints] = n == 2 && All(els, IsPoint);
    pFlags[kThreePoints] = n == 3 && All(els, IsPoint);
    // The count is tested first because els[1] may be read only when there are two elements.
    pFlags[kTwoLinesSharingAnEnd] = n == 2 && All(els, IsLine) && ShareAnEnd(els[0], els[1]);
    pFlags[kFourPoints] = n == 4 && All(els, IsPoint);
    // Overlaps with the exact counts: three points set both kThreePoints and this flag, and four
    // points set kFourPoints and this flag.
    pFlags[kManyPoints] = n > 2 && All(els, IsPoint);
    pFlags[kPointAndLine] = Pair(els, IsPoint, IsLine);
    pFlags[kPointOutsideCircle] = PointOutsideCurve(els);
    pFlags[kPointOnItsCircle] = PointOnItsCircle(els);
    pFlags[kOneLine] = bOne && IsLine(first);
    pFlags[kTwoLines] = n == 2 && All(els, IsLine);
    pFlags[kOneTriangle] = bOne && IsTriangle(first);
    pFlags[kOneRegularPolygon] = bOne && first.nClass == kClassRegularPolygon;
    pFlags[kOneCircle] = bOne && IsCircle(first);
    pFlags[kOneEllipse] = bOne && IsEllipse(first);
    pFlags[kTwoCircles] = n == 2 && All(els, IsCircle);
    pFlags[kCircleAndLine] = Pair(els, IsCircle, IsLine);
    pFlags[kEllipseAndItsCopy] = EllipseAndItsCopy(els);
    pFlags[kAllClosed] = All(els, [](const Element& e) { return e.pImpl != nullptr && e.pImpl->IsAreaFigure(); });
    // Unlike the Pair flags this one depends on the order of selection: the source comes first,
    // and the point or line to mirror in comes second.
    pFlags[kMirrorSourceAndAxis] = n == 2 && first.pImpl != nullptr && first.pImpl->IsTransformSource() &&
                                   (IsPoint(els[1]) || IsLine(els[1]));
    // A circle is not tested for here; it has kOneCircle for itself.
    pFlags[kOneFigure] = bOne && (IsPolygon(first) || IsEllipse(first) || IsTriangle(first));
    pFlags[kOneNotConnector] = bOne && first.nClass != kPgClassLinkLine && first.nClass != kClassCurvedTube;
    pFlags[kOneStrokeScript] = bOne && first.nClass == kPgClassStrokeScript;
    pFlags[kOnePolygon] = bOne && (IsPolygon(first) || IsTriangle(first));
    pFlags[kOneLabelTaker] = bOne && first.pImpl != nullptr && first.pImpl->IsGeometricFigure();
    pFlags[kOneLabelled] = bOne && IsLabelled(first);
    // One element that is not a mark is enough. An element without an implementation has class 0
    // and counts as such.
    pFlags[kSomeNotMark] = std::any_of(els.begin(), els.end(), [](const Element& e) { return !IsMark(e); });
    pFlags[kNotFormula] = IsNotFormula(selection, els);
    pFlags[kOneMotionCapable] = bOne && IsMotionCapable(first);
}

} // namespace select_tool_flags

void CSelectTool::ComputeGeometryCommandFlags()
{
    using namespace select_tool_flags;
    // Everything is cleared before the early return, so an empty element selection leaves no flag
    // from the previous one.
    std::fill(std::begin(m_arrGeometryFlags), std::end(m_arrGeometryFlags), FALSE);
    if (m_arrSelectedElements.empty())
        return;
    std::vector<Element> elements;
    // The descriptions keep the order of m_arrSelectedElements, which kMirrorSourceAndAxis relies
    // on.
    elements.reserve(m_arrSelectedElements.size());
    for (CDrawableObj* pElement : m_arrSelectedElements)
        elements.push_back(Describe(pElement));
    // The object selection goes along for kNotFormula alone; the other flags are worked out from
    // the elements.
    Compute(elements, m_arrSelection, m_arrGeometryFlags);
}
