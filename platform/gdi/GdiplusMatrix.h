#pragma once
// A 3x2 affine transform on row vectors: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
// Prepending an operation applies it before the transform, appending applies it after.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class Matrix {
public:
    Matrix() = default;
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    // The transform that maps rect onto the parallelogram of dstplg (upper-left, upper-right,
    // lower-left).
    Matrix(const RectF& rect, const PointF* dstplg);
    Matrix(const Rect& rect, const Point* dstplg);
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    Matrix* Clone() const;
    Status GetElements(REAL* m) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const { return REAL(m_a[4]); }
    REAL OffsetY() const { return REAL(m_a[5]); }
    Status Reset();
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();
    Status TransformPoints(PointF* pts, INT count = 1) const;
    Status TransformPoints(Point* pts, INT count = 1) const;
    Status TransformVectors(PointF* pts, INT count = 1) const;
    Status TransformVectors(Point* pts, INT count = 1) const;
    BOOL IsInvertible() const;
    BOOL IsIdentity() const;
    BOOL Equals(const Matrix* matrix) const;
    Status GetLastStatus() const;

    // Double-precision access for the drawing code: m11, m12, m21, m22, dx, dy.
    const double* Elements() const { return m_a; }
    void SetElementsD(const double* a);
    void MultiplyD(const double* b, MatrixOrder order);
    void TransformD(double& x, double& y) const
    {
        const double tx = m_a[0] * x + m_a[2] * y + m_a[4];
        y = m_a[1] * x + m_a[3] * y + m_a[5];
        x = tx;
    }

private:
    Status SetStatus(Status status) const;

    double m_a[6] = {1, 0, 0, 1, 0, 0};
    mutable Status m_lastStatus = Ok;
};

// r = a then b (a applied first), each m11, m12, m21, m22, dx, dy.
void MultiplyAffine(const double* a, const double* b, double* r);
// How much the 2 x 2 part of m scales lengths on the whole: the square root of how much it scales
// areas.
double AreaScale(const double* m);

}  // namespace Gdiplus
