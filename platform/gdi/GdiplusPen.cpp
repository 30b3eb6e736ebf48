/*
 * Checks and stores the settings a line is stroked with; nothing is drawn here. A colour and a
 * brush both end up as one owned brush, so the pen type and colour are read back from that brush.
 * A refused argument is reported twice, as the return value and as a remembered status. That
 * status survives later successful calls and is cleared when GetLastStatus reads it. Renderers get
 * their dash lengths from EffectiveDashes, which turns the style and the stored pattern into one
 * list.
 */
#include "platform/gdi/GdiplusPen.h"

#include <algorithm>

#include "platform/gdi/GdiplusBrush.h"

namespace Gdiplus {

namespace gdippen {

// Membership goes by this list, so the cap setters refuse a new LineCap value until it is added
// here.
bool IsKnownCap(LineCap cap)
{
    switch (cap) {
    case LineCapFlat:
    case LineCapSquare:
    case LineCapRound:
    case LineCapTriangle:
    case LineCapNoAnchor:
    case LineCapSquareAnchor:
    case LineCapRoundAnchor:
    case LineCapDiamondAnchor:
    case LineCapArrowAnchor: return true;
    default: return false;
    }
}

}  // namespace gdippen

// A constructor returns nothing, so a negative width is reported through m_lastStatus. Zero is
// accepted.
Pen::Pen(const Color& color, REAL width) : m_pBrush(std::make_unique<SolidBrush>(color)), m_fWidth(width)
{
    if (width < 0)
        m_lastStatus = InvalidParameter;
}

Pen::Pen(const Brush* brush, REAL width) : m_fWidth(width)
{
    // A null brush still gives the pen a black solid brush, because GetColor and GetPenType use
    // m_pBrush without a null check.
    if (!brush) {
        m_pBrush = std::make_unique<SolidBrush>(Color(Color::Black));
        m_lastStatus = InvalidParameter;
        return;
    }
    // The pen keeps its own clone, so the caller remains the owner of the brush passed in.
    m_pBrush.reset(brush->Clone());
}

// Defined here because the header only forward-declares Brush, and unique_ptr needs the complete
// type to delete it.
Pen::~Pen() = default;

// Ok passes through without wiping an earlier failure. It is const, with a mutable field behind
// it, so that const getters can record failures too.
Status Pen::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

// Reading clears the status: after SetWidth(-1) the first call gives InvalidParameter and the
// second gives Ok.
Status Pen::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

// The constructor clones the brush and the lines below copy the remaining settings one by one, so
// a new field must be added here as well. The remembered status is not copied. The caller owns the
// returned pen.
Pen* Pen::Clone() const
{
    Pen* pCopy = new Pen(m_pBrush.get(), m_fWidth);
    pCopy->m_startCap = m_startCap;
    pCopy->m_endCap = m_endCap;
    pCopy->m_dashCap = m_dashCap;
    pCopy->m_lineJoin = m_lineJoin;
    pCopy->m_fMiterLimit = m_fMiterLimit;
    pCopy->m_dashStyle = m_dashStyle;
    pCopy->m_arrDash = m_arrDash;
    pCopy->m_fDashOffset = m_fDashOffset;
    pCopy->m_arrCompound = m_arrCompound;
    pCopy->m_alignment = m_alignment;
    pCopy->m_transform.SetElementsD(m_transform.Elements());
    return pCopy;
}

Status Pen::SetWidth(REAL width)
{
    if (width < 0)
        return SetStatus(InvalidParameter);
    m_fWidth = width;
    return Ok;
}

Status Pen::SetColor(const Color& color)
{
    // This replaces a brush of whatever type, so a hatch pen becomes a solid one. A pointer
    // obtained earlier from GetBrush dangles afterwards.
    m_pBrush = std::make_unique<SolidBrush>(color);
    return Ok;
}

Status Pen::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    // Only a solid brush has a single colour, and this test is also what makes the downcast below
    // valid.
    if (m_pBrush->GetType() != BrushTypeSolidColor)
        return SetStatus(InvalidParameter);
    return static_cast<const SolidBrush*>(m_pBrush.get())->GetColor(color);
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush)
        return SetStatus(InvalidParameter);
    // Clone runs before reset deletes the old brush, so passing the pen's own GetBrush() works.
    m_pBrush.reset(brush->Clone());
    return Ok;
}

PenType Pen::GetPenType() const
{
    switch (m_pBrush->GetType()) {
    case BrushTypeSolidColor: return PenTypeSolidColor;
    case BrushTypeHatchFill: return PenTypeHatchFill;
    case BrushTypeTextureFill: return PenTypeTextureFill;
    case BrushTypePathGradient: return PenTypePathGradient;
    case BrushTypeLinearGradient: return PenTypeLinearGradient;
    }
    return PenTypeUnknown;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    // Both caps are checked before either is stored, so a bad end cap leaves the start cap
    // unchanged.
    if (!gdippen::IsKnownCap(startCap) || !gdippen::IsKnownCap(endCap))
        return SetStatus(InvalidParameter);
    m_startCap = startCap;
    m_endCap = endCap;
    return SetDashCap(dashCap);
}

Status Pen::SetStartCap(LineCap startCap)
{
    if (!gdippen::IsKnownCap(startCap))
        return SetStatus(InvalidParameter);
    m_startCap = startCap;
    return Ok;
}

Status Pen::SetEndCap(LineCap endCap)
{
    if (!gdippen::IsKnownCap(endCap))
        return SetStatus(InvalidParameter);
    m_endCap = endCap;
    return Ok;
}

Status Pen::SetDashCap(DashCap dashCap)
{
    // GDI+ numbers the dash caps 0, 2 and 3, so a plain range test would let 1 through.
    if (dashCap != DashCapFlat && dashCap != DashCapRound && dashCap != DashCapTriangle)
        return SetStatus(InvalidParameter);
    m_dashCap = dashCap;
    return Ok;
}

Status Pen::SetLineJoin(LineJoin lineJoin)
{
    // The range test relies on the join values being consecutive from LineJoinMiter to
    // LineJoinMiterClipped.
    if (lineJoin < LineJoinMiter || lineJoin > LineJoinMiterClipped)
        return SetStatus(InvalidParameter);
    m_lineJoin = lineJoin;
    return Ok;
}

Status Pen::SetMiterLimit(REAL miterLimit)
{
    // Low limits are raised rather than refused: 0.5 is stored as 1, since a miter is never
    // shorter than the line is wide.
    m_fMiterLimit = miterLimit < 1.0f ? 1.0f : miterLimit;
    return Ok;
}

Status Pen::SetDashStyle(DashStyle dashStyle)
{
    if (dashStyle < DashStyleSolid || dashStyle > DashStyleCustom)
        return SetStatus(InvalidParameter);
    // Without a pattern, EffectiveDashes would return an empty list, which means solid. A pattern
    // set earlier is kept and used again.
    if (dashStyle == DashStyleCustom && m_arrDash.empty())
        m_arrDash = {1.0f, 1.0f};
    m_dashStyle = dashStyle;
    return Ok;
}

Status Pen::SetDashPattern(const REAL* dashArray, INT count)
{
    if (!dashArray || count <= 0)
        return SetStatus(InvalidParameter);
    // The negated comparison refuses NaN as well as zero and negative lengths. The whole array is
    // checked before the old pattern is overwritten.
    for (INT i = 0; i < count; ++i)
        if (!(dashArray[i] > 0))
            return SetStatus(InvalidParameter);
    m_arrDash.assign(dashArray, dashArray + count);
    m_dashStyle = DashStyleCustom;
    return Ok;
}

Status Pen::GetDashPattern(REAL* dashArray, INT count) const
{
    // This reads the stored custom pattern, not the lengths of a standard style. A larger buffer
    // is fine; entries past the pattern are left untouched.
    if (!dashArray || count < INT(m_arrDash.size()))
        return SetStatus(InvalidParameter);
    std::copy(m_arrDash.begin(), m_arrDash.end(), dashArray);
    return Ok;
}

Status Pen::SetDashOffset(REAL dashOffset)
{
    m_fDashOffset = dashOffset;
    return Ok;
}

Status Pen::SetCompoundArray(const REAL* compoundArray, INT count)
{
    // Entries come in start and end pairs, so the count must be even. {0, 0.25, 0.75, 1} paints
    // two strips, each a quarter of the width, with the middle half left open.
    if (!compoundArray || count < 2 || count % 2 != 0)
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        if (compoundArray[i] < 0 || compoundArray[i] > 1)
            return SetStatus(InvalidParameter);
        // Equal neighbours pass; only a step backwards is refused.
        if (i > 0 && compoundArray[i] < compoundArray[i - 1])
            return SetStatus(InvalidParameter);
    }
    m_arrCompound.assign(compoundArray, compoundArray + count);
    return Ok;
}

Status Pen::GetCompoundArray(REAL* compoundArray, INT count) const
{
    if (!compoundArray || count < INT(m_arrCompound.size()))
        return SetStatus(InvalidParameter);
    std::copy(m_arrCompound.begin(), m_arrCompound.end(), compoundArray);
    return Ok;
}

Status Pen::SetAlignment(PenAlignment penAlignment)
{
    if (penAlignment != PenAlignmentCenter && penAlignment != PenAlignmentInset)
        return SetStatus(InvalidParameter);
    m_alignment = penAlignment;
    return Ok;
}

Status Pen::SetTransform(const Matrix* matrix)
{
    // A matrix without an inverse is refused and the current transform stays in force.
    if (!matrix || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    m_transform.SetElementsD(matrix->Elements());
    return Ok;
}

Status Pen::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    matrix->SetElementsD(m_transform.Elements());
    return Ok;
}

Status Pen::ResetTransform() { return m_transform.Reset(); }

Status Pen::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    return m_transform.Multiply(matrix, order);
}

Status Pen::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) { return m_transform.Translate(dx, dy, order); }

Status Pen::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_transform.Scale(sx, sy, order); }

Status Pen::RotateTransform(REAL angle, MatrixOrder order) { return m_transform.Rotate(angle, order); }

std::vector<REAL> Pen::EffectiveDashes() const
{
    // Lengths alternate dash and gap in pen widths. DashStyleDashDot at width 2 gives a dash of 6,
    // a gap of 2, a dot of 2 and a gap of 2. Solid takes the default branch.
    switch (m_dashStyle) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: return m_arrDash;
    default: return {};
    }
}

}  // namespace Gdiplus
