/*
 * Stores recolouring settings and applies them to one straight pixel at a time. The setters
 * replace the stored values, but a call for a colour category other than default or bitmap returns
 * Ok and changes nothing. Apply reads that state, colour key first and matrix second, while
 * PureAlphaFactor tells a caller whether the effect comes down to one alpha multiplier. A rejected
 * argument leaves the settings alone and is remembered until GetLastStatus collects it.
 */
#include "platform/gdi/GdiplusImageAttributes.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

ImageAttributes* ImageAttributes::Clone() const
{
    // The caller owns the copy. A pending error is not carried over, so the copy starts with Ok.
    auto* pCopy = new ImageAttributes;
    pCopy->m_matrix = m_matrix;
    pCopy->m_matrixFlags = m_matrixFlags;
    pCopy->m_bKey = m_bKey;
    pCopy->m_keyLow = m_keyLow;
    pCopy->m_keyHigh = m_keyHigh;
    pCopy->m_wrapMode = m_wrapMode;
    return pCopy;
}

Status ImageAttributes::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status ImageAttributes::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

Status ImageAttributes::Reset(ColorAdjustType type)
{
    if (Applies(type)) {
        // The flags may keep their old value, because Apply reads them only while a matrix is set
        // and SetColorMatrix stores both together.
        m_matrix.reset();
        m_bKey = false;
    }
    return Ok;
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode, ColorAdjustType type)
{
    if (!colorMatrix || mode < ColorMatrixFlagsDefault || mode > ColorMatrixFlagsAltGray)
        return SetStatus(InvalidParameter);
    if (Applies(type)) {
        m_matrix = *colorMatrix;
        m_matrixFlags = mode;
    }
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type)
{
    if (Applies(type))
        m_matrix.reset();
    return Ok;
}

Status ImageAttributes::SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type)
{
    if (Applies(type)) {
        m_bKey = true;
        m_keyLow = colorLow;
        m_keyHigh = colorHigh;
    }
    return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType type)
{
    if (Applies(type))
        m_bKey = false;
    return Ok;
}

Status ImageAttributes::SetWrapMode(WrapMode wrap, const Color&, BOOL)
{
    if (wrap < WrapModeTile || wrap > WrapModeClamp)
        return SetStatus(InvalidParameter);
    m_wrapMode = wrap;
    return Ok;
}

double ImageAttributes::PureAlphaFactor() const
{
    if (m_bKey)
        return -1;
    if (!m_matrix)
        return 1.0;
    const ColorMatrix& m = *m_matrix;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            if (i == 3 && j == 3)
                continue;
            const double expected = i == j ? 1.0 : 0.0;
            if (std::fabs(m.m[i][j] - expected) > 1e-6)
                return -1;
        }
    // Clamping also keeps the result apart from the -1 answer: an entry of -0.5 gives 0.
    return std::clamp(double(m.m[3][3]), 0.0, 1.0);
}

DWORD ImageAttributes::Apply(DWORD argb) const
{
    const BYTE a = BYTE(argb >> 24), r = BYTE(argb >> 16), g = BYTE(argb >> 8), b = BYTE(argb);
    // Both bounds are inclusive and alpha is not compared. Returning here keeps a matrix offset
    // from making a keyed pixel visible again.
    if (m_bKey && r >= m_keyLow.GetR() && r <= m_keyHigh.GetR() && g >= m_keyLow.GetG() && g <= m_keyHigh.GetG() &&
        b >= m_keyLow.GetB() && b <= m_keyHigh.GetB())
        return 0;
    if (!m_matrix)
        return argb;
    if (m_matrixFlags == ColorMatrixFlagsSkipGrays && r == g && g == b)
        return argb;
    const double in[4] = {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    const ColorMatrix& m = *m_matrix;
    DWORD out[4];
    for (int j = 0; j < 4; ++j) {
        // Row 4 is a constant added on the 0 to 1 scale. With alpha 128 and just an alpha scale of
        // 0.5, 128 / 255 * 0.5 * 255 gives 64.
        double v = m.m[4][j];
        for (int i = 0; i < 4; ++i)
            v += in[i] * m.m[i][j];
        out[j] = DWORD(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    }
    return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

}  // namespace Gdiplus
