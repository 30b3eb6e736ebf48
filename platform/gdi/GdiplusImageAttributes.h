#pragma once
// How DrawImage recolours a picture: a 5x5 colour matrix (the usual use is a constant alpha
// factor), a colour key whose range becomes transparent, and the wrap mode at the picture's edges.
// Settings for the bitmap (and default) category are the ones pictures use.

#include <optional>

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class ImageAttributes {
public:
    ImageAttributes() = default;
    ImageAttributes(const ImageAttributes&) = delete;
    ImageAttributes& operator=(const ImageAttributes&) = delete;

    ImageAttributes* Clone() const;
    Status GetLastStatus() const;
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = FALSE);

    // ---- For DrawImage
    bool HasColorMatrix() const { return m_matrix.has_value(); }
    bool HasColorKey() const { return m_bKey; }
    // The alpha factor when the matrix only scales alpha, else a negative value.
    double PureAlphaFactor() const;
    // Applies the key and the matrix to one straight 0xAARRGGBB pixel.
    DWORD Apply(DWORD argb) const;
    WrapMode GetWrapMode() const { return m_wrapMode; }

private:
    Status SetStatus(Status status) const;
    static bool Applies(ColorAdjustType type) { return type == ColorAdjustTypeDefault || type == ColorAdjustTypeBitmap; }

    std::optional<ColorMatrix> m_matrix;
    ColorMatrixFlags m_matrixFlags = ColorMatrixFlagsDefault;
    bool m_bKey = false;
    Color m_keyLow;
    Color m_keyHigh;
    WrapMode m_wrapMode = WrapModeClamp;
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus
