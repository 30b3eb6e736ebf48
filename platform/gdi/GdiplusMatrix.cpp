/*
 * Builds, combines, inverts and applies affine transforms kept as six doubles. Translate, Scale,
 * Rotate and Shear each fill a small matrix and hand it to MultiplyD, which picks the operand
 * order and lets MultiplyAffine do the arithmetic. Points pass through the full transform and
 * vectors through its 2 x 2 part. A failed call stores its status, which later successes do not
 * erase; GetLastStatus returns it and resets it to Ok.
 */
#include "platform/gdi/GdiplusMatrix.h"

#include <cmath>

namespace Gdiplus {

namespace gdipmatrix {

constexpr double kPi = 3.14159265358979323846;

}  // namespace gdipmatrix

// The absolute value lets mirrored transforms, whose determinant is negative, give a real result.
// Scaling by 2 and 8 gives sqrt(16) = 4.
double AreaScale(const double* m) { return std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2])); }

void MultiplyAffine(const double* a, const double* b, double* r)
{
    // The results go to locals first, so r may be the same array as a or b.
    const double m11 = a[0] * b[0] + a[1] * b[2];
    const double m12 = a[0] * b[1] + a[1] * b[3];
    const double m21 = a[2] * b[0] + a[3] * b[2];
    const double m22 = a[2] * b[1] + a[3] * b[3];
    // The offset of a is itself carried through b: moving by 10 and then scaling by 2 gives dx =
    // 10 * 2 + 0 = 20.
    const double dx = a[4] * b[0] + a[5] * b[2] + b[4];
    const double dy = a[4] * b[1] + a[5] * b[3] + b[5];
    r[0] = m11;
    r[1] = m12;
    r[2] = m21;
    r[3] = m22;
    r[4] = dx;
    r[5] = dy;
}

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_a{m11, m12, m21, m22, dx, dy} {}

Matrix::Matrix(const RectF& rect, const PointF* dstplg)
{
    // The size is a divisor below, so zero is refused; the matrix then stays the identity and the
    // status reports the failure.
    if (!dstplg || rect.Width == 0 || rect.Height == 0) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // Unit square to the parallelogram, after the rectangle to the unit square.
    const double m11 = (dstplg[1].X - dstplg[0].X) / double(rect.Width);
    const double m12 = (dstplg[1].Y - dstplg[0].Y) / double(rect.Width);
    const double m21 = (dstplg[2].X - dstplg[0].X) / double(rect.Height);
    const double m22 = (dstplg[2].Y - dstplg[0].Y) / double(rect.Height);
    m_a[0] = m11;
    m_a[1] = m12;
    m_a[2] = m21;
    m_a[3] = m22;
    // Chosen so that the rectangle's corner lands on dstplg[0]. A rectangle at x = 10, 100 wide,
    // mapped to an upright one at x = 0, 200 wide, has m11 = 2 and dx = 0 - 10 * 2 = -20, which
    // takes 10 to 0.
    m_a[4] = dstplg[0].X - (rect.X * m11 + rect.Y * m21);
    m_a[5] = dstplg[0].Y - (rect.X * m12 + rect.Y * m22);
}

Matrix::Matrix(const Rect& rect, const Point* dstplg)
{
    if (!dstplg) {
        m_lastStatus = InvalidParameter;
        return;
    }
    const PointF pts[3] = {PointF(REAL(dstplg[0].X), REAL(dstplg[0].Y)), PointF(REAL(dstplg[1].X), REAL(dstplg[1].Y)),
                           PointF(REAL(dstplg[2].X), REAL(dstplg[2].Y))};
    Matrix m(RectF(rect), pts);
    SetElementsD(m.m_a);
    // An empty rectangle is detected inside the temporary, so its status has to be copied along
    // with its elements.
    m_lastStatus = m.m_lastStatus;
}

Status Matrix::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status Matrix::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

Matrix* Matrix::Clone() const
{
    // The caller owns the copy, which starts with status Ok even if this matrix has an error
    // pending.
    Matrix* pCopy = new Matrix;
    pCopy->SetElementsD(m_a);
    return pCopy;
}

Status Matrix::GetElements(REAL* m) const
{
    if (!m)
        return SetStatus(InvalidParameter);
    // Narrowing to REAL can lose precision; Elements() gives the full doubles.
    for (int i = 0; i < 6; ++i)
        m[i] = REAL(m_a[i]);
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    const double a[6] = {m11, m12, m21, m22, dx, dy};
    SetElementsD(a);
    return Ok;
}

void Matrix::SetElementsD(const double* a)
{
    for (int i = 0; i < 6; ++i)
        m_a[i] = a[i];
}

Status Matrix::Reset()
{
    const double a[6] = {1, 0, 0, 1, 0, 0};
    SetElementsD(a);
    return Ok;
}

void Matrix::MultiplyD(const double* b, MatrixOrder order)
{
    double r[6];
    // With a matrix that scales by 2, prepending a move by 10 gives dx = 20, because the move is
    // scaled as well, while appending it gives dx = 10.
    if (order == MatrixOrderAppend)
        MultiplyAffine(m_a, b, r);
    else
        MultiplyAffine(b, m_a, r);
    SetElementsD(r);
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    MultiplyD(matrix->m_a, order);
    return Ok;
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order)
{
    const double t[6] = {1, 0, 0, 1, offsetX, offsetY};
    MultiplyD(t, order);
    return Ok;
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order)
{
    const double s[6] = {scaleX, 0, 0, scaleY, 0, 0};
    MultiplyD(s, order);
    return Ok;
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    // Degrees, clockwise on a y-down surface.
    const double rad = double(angle) * gdipmatrix::kPi / 180.0;
    double c = std::cos(rad), s = std::sin(rad);
    // In doubles the cosine of 90 degrees comes out near 6e-17. Snapping such residues to 0 keeps
    // right-angle turns exact, which matters to IsIdentity because it compares without a
    // tolerance.
    if (std::fabs(c) < 1e-15)
        c = 0;
    if (std::fabs(s) < 1e-15)
        s = 0;
    const double r[6] = {c, s, -s, c, 0, 0};
    MultiplyD(r, order);
    return Ok;
}

Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order)
{
    if (order == MatrixOrderAppend) {
        Translate(-center.X, -center.Y, MatrixOrderAppend);
        Rotate(angle, MatrixOrderAppend);
        return Translate(center.X, center.Y, MatrixOrderAppend);
    }
    // Each prepended step runs before those already there, so the calls come in reverse; points
    // still move to the origin, turn, and move back.
    Translate(center.X, center.Y, MatrixOrderPrepend);
    Rotate(angle, MatrixOrderPrepend);
    return Translate(-center.X, -center.Y, MatrixOrderPrepend);
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    // shearX sits in the m21 place, so it adds a share of y to x: with 0.5, the point (0, 10) goes
    // to (5, 10).
    const double s[6] = {1, shearY, shearX, 1, 0, 0};
    MultiplyD(s, order);
    return Ok;
}

BOOL Matrix::IsInvertible() const
{
    const double det = m_a[0] * m_a[3] - m_a[1] * m_a[2];
    // The finite test rejects infinite and NaN determinants. The limit is absolute, so a uniform
    // scale of 1e-7, with determinant 1e-14, counts as not invertible.
    return std::isfinite(det) && std::fabs(det) > 1e-12 ? TRUE : FALSE;
}

Status Matrix::Invert()
{
    const double det = m_a[0] * m_a[3] - m_a[1] * m_a[2];
    // Nothing has been divided or stored yet, so a refused matrix keeps its elements.
    if (!IsInvertible())
        return SetStatus(InvalidParameter);
    // For a scale of 2 with dx = 10 the determinant is 4, which gives m11 = 0.5 and dx = -2 * 10 /
    // 4 = -5; 3 maps to 16 and back to 3.
    const double r[6] = {m_a[3] / det,
                         -m_a[1] / det,
                         -m_a[2] / det,
                         m_a[0] / det,
                         (m_a[2] * m_a[5] - m_a[3] * m_a[4]) / det,
                         (m_a[1] * m_a[4] - m_a[0] * m_a[5]) / det};
    SetElementsD(r);
    return Ok;
}

Status Matrix::TransformPoints(PointF* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        TransformD(x, y);
        pts[i] = PointF(REAL(x), REAL(y));
    }
    return Ok;
}

Status Matrix::TransformPoints(Point* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        TransformD(x, y);
        // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        pts[i] = Point(INT(std::lround(x)), INT(std::lround(y)));
    }
    return Ok;
}

Status Matrix::TransformVectors(PointF* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        const double x = pts[i].X, y = pts[i].Y;
        // The offsets are left out because a vector is a difference between two points, where they
        // cancel.
        pts[i] = PointF(REAL(m_a[0] * x + m_a[2] * y), REAL(m_a[1] * x + m_a[3] * y));
    }
    return Ok;
}

Status Matrix::TransformVectors(Point* pts, INT count) const
{
    if (!pts || count <= 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        const double x = pts[i].X, y = pts[i].Y;
        pts[i] = Point(INT(std::lround(m_a[0] * x + m_a[2] * y)), INT(std::lround(m_a[1] * x + m_a[3] * y)));
    }
    return Ok;
}

BOOL Matrix::IsIdentity() const
{
    return m_a[0] == 1 && m_a[1] == 0 && m_a[2] == 0 && m_a[3] == 1 && m_a[4] == 0 && m_a[5] == 0 ? TRUE : FALSE;
}

BOOL Matrix::Equals(const Matrix* matrix) const
{
    if (!matrix)
        return FALSE;
    // The tolerance is absolute and applies to each element, offsets included, so small rounding
    // differences still count as equal.
    for (int i = 0; i < 6; ++i)
        if (std::fabs(m_a[i] - matrix->m_a[i]) > 1e-6)
            return FALSE;
    return TRUE;
}

}  // namespace Gdiplus
