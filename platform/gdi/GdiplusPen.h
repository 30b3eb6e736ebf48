#pragma once
// A pen of the anti-aliased drawing interface: a colour or a brush, a float width, dashes
// (standard or custom, with an offset and a dash cap), compound strips across the width, start
// and end caps (plain and anchor caps), joins with a miter limit, an alignment and a transform.

#include <memory>
#include <vector>

#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class Brush;

class Pen {
public:
    Pen(const Color& color, REAL width = 1.0f);
    Pen(const Brush* brush, REAL width = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Pen* Clone() const;
    Status GetLastStatus() const;

    Status SetWidth(REAL width);
    REAL GetWidth() const { return m_fWidth; }
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetBrush(const Brush* brush);
    // The pen's brush (a solid brush of its colour for colour pens); owned by the pen.
    Brush* GetBrush() const { return m_pBrush.get(); }
    PenType GetPenType() const;

    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap startCap);
    Status SetEndCap(LineCap endCap);
    Status SetDashCap(DashCap dashCap);
    LineCap GetStartCap() const { return m_startCap; }
    LineCap GetEndCap() const { return m_endCap; }
    DashCap GetDashCap() const { return m_dashCap; }
    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin() const { return m_lineJoin; }
    Status SetMiterLimit(REAL miterLimit);
    REAL GetMiterLimit() const { return m_fMiterLimit; }

    Status SetDashStyle(DashStyle dashStyle);
    DashStyle GetDashStyle() const { return m_dashStyle; }
    // Dash and gap lengths in multiples of the pen width; the style becomes custom.
    Status SetDashPattern(const REAL* dashArray, INT count);
    INT GetDashPatternCount() const { return INT(m_arrDash.size()); }
    Status GetDashPattern(REAL* dashArray, INT count) const;
    Status SetDashOffset(REAL dashOffset);
    REAL GetDashOffset() const { return m_fDashOffset; }
    // Pairs of increasing fractions 0..1 of the width; each pair is a painted strip.
    Status SetCompoundArray(const REAL* compoundArray, INT count);
    INT GetCompoundArrayCount() const { return INT(m_arrCompound.size()); }
    Status GetCompoundArray(REAL* compoundArray, INT count) const;
    Status SetAlignment(PenAlignment penAlignment);
    PenAlignment GetAlignment() const { return m_alignment; }

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    // The effective dash lengths (multiples of the width) of the current style; empty for solid.
    std::vector<REAL> EffectiveDashes() const;
    const std::vector<REAL>& Compound() const { return m_arrCompound; }
    const Matrix& Transform() const { return m_transform; }

private:
    Status SetStatus(Status status) const;

    std::unique_ptr<Brush> m_pBrush;
    REAL m_fWidth = 1.0f;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    DashCap m_dashCap = DashCapFlat;
    LineJoin m_lineJoin = LineJoinMiter;
    REAL m_fMiterLimit = 10.0f;
    DashStyle m_dashStyle = DashStyleSolid;
    std::vector<REAL> m_arrDash;  // custom pattern
    REAL m_fDashOffset = 0;
    std::vector<REAL> m_arrCompound;
    PenAlignment m_alignment = PenAlignmentCenter;
    Matrix m_transform;
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus
