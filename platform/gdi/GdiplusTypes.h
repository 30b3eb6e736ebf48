/*
 * Holds the plain values that the drawing classes pass among themselves: packed colours, points,
 * sizes, rectangles, enumerations and exchange records. Almost everything is inline and owns no
 * memory; pointers in the records are bare, so copying a record shares what it points to.
 * Rectangles are kept as origin and size and treated as half open, and their edges are derived on
 * each call. Several enumerations share numbers on purpose or give two names to one number, so a
 * changed value can alter code that casts, masks or indexes with it. Only the identifiers at the
 * end need a definition elsewhere.
 */
#pragma once
// The value types, status codes and enumerations of the anti-aliased drawing interface
// (namespace Gdiplus): colours as 0xAARRGGBB, float and integer points, sizes and rectangles,
// and the records that images, encoders and start-up exchange.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#ifndef LUMORA_GUID_DEFINED
#define LUMORA_GUID_DEFINED
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
// 4 + 2 + 2 + 8 bytes leave no padding, so a GUID can be copied as one 16-byte block. A DWORD
// wider than 32 bits would stop the build here.
static_assert(sizeof(GUID) == 16);
using CLSID = GUID;
// Stands in the global namespace beside GUID, so argument-dependent lookup finds it from inside
// Gdiplus too. The guard covers it as well: a header that defines the macro first has to bring its
// own comparison.
inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
#endif

using PROPID = ULONG;
constexpr PROPID PropertyTagFrameDelay = 0x5100;
constexpr PROPID PropertyTagLoopCount = 0x5101;
constexpr WORD PropertyTagTypeShort = 3;
constexpr WORD PropertyTagTypeLong = 4;

namespace Gdiplus {
using PixelFormat = INT;
}  // namespace Gdiplus

// Pixel formats and property tags stand outside the namespace, as the system names them.

constexpr Gdiplus::PixelFormat PixelFormatIndexed = 0x00010000;
constexpr Gdiplus::PixelFormat PixelFormatGDI = 0x00020000;
constexpr Gdiplus::PixelFormat PixelFormatAlpha = 0x00040000;
constexpr Gdiplus::PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr Gdiplus::PixelFormat PixelFormatExtended = 0x00100000;
constexpr Gdiplus::PixelFormat PixelFormatCanonical = 0x00200000;
// Both names are zero, so code can't tell them apart, and a switch can't list both.
// GetPixelFormatSize gives 0 for them, which a row-size calculation must expect.
constexpr Gdiplus::PixelFormat PixelFormatUndefined = 0;
constexpr Gdiplus::PixelFormat PixelFormatDontCare = 0;
// The low byte is an index, bits 8 to 15 hold the bits per pixel, and the flags start at bit 16.
// Here 8 | 0x1800 | 0x20000 makes 0x21808.
constexpr Gdiplus::PixelFormat PixelFormat24bppRGB = (8 | (24 << 8) | PixelFormatGDI);
constexpr Gdiplus::PixelFormat PixelFormat32bppRGB = (9 | (32 << 8) | PixelFormatGDI);
constexpr Gdiplus::PixelFormat PixelFormat32bppARGB = (10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical);
constexpr Gdiplus::PixelFormat PixelFormat32bppPARGB = (11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI);

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using GraphicsState = UINT;
using GraphicsContainer = UINT;

// Success is zero, so a Status used as a condition is true on failure.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

// ---- Colours ----------------------------------------------------------------------------------

class Color {
public:
    // The ARGB base type keeps values such as 0xFF000000 unsigned; they do not fit a signed 32-bit
    // int. Being unscoped, the names convert to ARGB and so to Color without a cast.
    enum : ARGB {
        AlphaShift = 24,
        RedShift = 16,
        GreenShift = 8,
        BlueShift = 0,
        Black = 0xFF000000,
        White = 0xFFFFFFFF,
        Red = 0xFFFF0000,
        // Half intensity; the full green channel, 0xFF00FF00, is Lime.
        Green = 0xFF008000,
        Lime = 0xFF00FF00,
        Blue = 0xFF0000FF,
        Yellow = 0xFFFFFF00,
        Gray = 0xFF808080,
        // White with zero alpha, so code that drops the alpha byte gets white rather than black.
        Transparent = 0x00FFFFFF,
    };

    Color() = default;
    // Takes the number as it stands, alpha included. A COLORREF passed here compiles but is
    // misread: RGB(255, 0, 0) is 0x000000FF, which becomes blue with zero alpha. SetFromCOLORREF
    // does the reordering.
    Color(ARGB argb) : m_argb(argb) {}
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}

    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        // Each byte is widened to ARGB before the shift, since a BYTE would be promoted to signed
        // int and 255 << 24 does not fit there. For example, (255, 0, 128, 0) gives 0xFF008000,
        // which is Green.
        return (ARGB(a) << AlphaShift) | (ARGB(r) << RedShift) | (ARGB(g) << GreenShift) | ARGB(b);
    }

    // The cast to BYTE discards the higher channels, so the getters need no mask: 0xFF008000 >> 8
    // is 0x00FF0080, and GetG keeps 0x80.
    BYTE GetA() const { return BYTE(m_argb >> AlphaShift); }
    BYTE GetAlpha() const { return GetA(); }
    BYTE GetR() const { return BYTE(m_argb >> RedShift); }
    BYTE GetRed() const { return GetR(); }
    BYTE GetG() const { return BYTE(m_argb >> GreenShift); }
    BYTE GetGreen() const { return GetG(); }
    BYTE GetB() const { return BYTE(m_argb); }
    BYTE GetBlue() const { return GetB(); }
    ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    // Alpha is lost here and SetFromCOLORREF puts 255 in its place, so a round trip turns
    // 0x80FF0000 into 0xFFFF0000.
    COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
    void SetFromCOLORREF(COLORREF cr) { m_argb = MakeARGB(255, GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

private:
    // A default Color is therefore opaque black, not transparent.
    ARGB m_argb = Black;
};

// ---- Geometry values --------------------------------------------------------------------------

class SizeF {
public:
    SizeF() = default;
    SizeF(REAL w, REAL h) : Width(w), Height(h) {}
    REAL Width = 0;
    REAL Height = 0;
};

class Size {
public:
    Size() = default;
    Size(INT w, INT h) : Width(w), Height(h) {}
    INT Width = 0;
    INT Height = 0;
};

class PointF {
public:
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    PointF operator+(const PointF& o) const { return PointF(X + o.X, Y + o.Y); }
    PointF operator-(const PointF& o) const { return PointF(X - o.X, Y - o.Y); }
    // An exact comparison: values that differ only by rounding are unequal, and a NaN coordinate
    // makes a point unequal even to itself.
    bool Equals(const PointF& o) const { return X == o.X && Y == o.Y; }
    REAL X = 0;
    REAL Y = 0;
};

// There is no conversion to PointF, unlike Rect to RectF; callers convert the coordinates
// themselves, as Region::IsVisible does.
class Point {
public:
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
    Point operator+(const Point& o) const { return Point(X + o.X, Y + o.Y); }
    Point operator-(const Point& o) const { return Point(X - o.X, Y - o.Y); }
    bool Equals(const Point& o) const { return X == o.X && Y == o.Y; }
    INT X = 0;
    INT Y = 0;
};

class RectF {
public:
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
    RectF(const PointF& pt, const SizeF& sz) : X(pt.X), Y(pt.Y), Width(sz.Width), Height(sz.Height) {}

    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    // The sum is rounded to REAL. Far from the origin a narrow rectangle can lose its width this
    // way: 16777216 + 1 rounds back to 16777216, so the right edge meets the left.
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    // Negative extents count as empty too, which is what lets Intersect report a miss from the
    // size it computed.
    bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    // Left and top edges are inside, right and bottom outside, so rectangles that share an edge
    // never both contain a point. (0, 0, 10, 10) contains (0, 0) but not (10, 5), and an empty
    // rectangle contains nothing.
    bool Contains(REAL x, REAL y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    bool Contains(const PointF& pt) const { return Contains(pt.X, pt.Y); }
    bool Equals(const RectF& o) const { return X == o.X && Y == o.Y && Width == o.Width && Height == o.Height; }
    // The origin moves by dx while the width grows by twice that, which keeps the centre in place.
    // Negative amounts shrink without a clamp: a width of 4 with dx = -3 ends at -2, which
    // IsEmptyArea reports as empty.
    void Inflate(REAL dx, REAL dy)
    {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    void Offset(REAL dx, REAL dy)
    {
        X += dx;
        Y += dy;
    }
    // Overwrites this rectangle even when the answer is false, so a caller that needs the old
    // value must keep a copy.
    bool Intersect(const RectF& o) { return Intersect(*this, *this, o); }
    static bool Intersect(RectF& out, const RectF& a, const RectF& b);
    static bool Union(RectF& out, const RectF& a, const RectF& b);

    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;
};

class Rect {
public:
    Rect() = default;
    Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}

    INT GetLeft() const { return X; }
    INT GetTop() const { return Y; }
    INT GetRight() const { return X + Width; }
    INT GetBottom() const { return Y + Height; }
    bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
    bool Contains(INT x, INT y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    bool Equals(const Rect& o) const { return X == o.X && Y == o.Y && Width == o.Width && Height == o.Height; }
    // Implicit, so a Rect can be passed where a RectF is expected. Coordinates beyond 16777216 in
    // magnitude may be rounded, as a REAL carries 24 significant bits.
    operator RectF() const { return RectF(REAL(X), REAL(Y), REAL(Width), REAL(Height)); }

    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
};

// Takes the larger of the near edges and the smaller of the far ones. For (0, 0, 10, 10) and (20,
// 0, 5, 5) that is left 20 and right 10, so the width is -10 and the answer false. Rectangles that
// only touch get a zero extent and also answer false.
inline bool RectF::Intersect(RectF& out, const RectF& a, const RectF& b)
{
    const REAL l = a.X > b.X ? a.X : b.X;
    const REAL t = a.Y > b.Y ? a.Y : b.Y;
    const REAL r = a.GetRight() < b.GetRight() ? a.GetRight() : b.GetRight();
    const REAL btm = a.GetBottom() < b.GetBottom() ? a.GetBottom() : b.GetBottom();
    // Written only after all four edges are known, because out may be the same object as a or b,
    // as in the member Intersect.
    out = RectF(l, t, r - l, btm - t);
    return !out.IsEmptyArea();
}

// Gives the box around both, and an empty input still counts: a default RectF joined with (10, 10,
// 5, 5) yields (0, 0, 15, 15). To gather bounds, start from the first real rectangle, not from a
// default one.
inline bool RectF::Union(RectF& out, const RectF& a, const RectF& b)
{
    const REAL l = a.X < b.X ? a.X : b.X;
    const REAL t = a.Y < b.Y ? a.Y : b.Y;
    const REAL r = a.GetRight() > b.GetRight() ? a.GetRight() : b.GetRight();
    const REAL btm = a.GetBottom() > b.GetBottom() ? a.GetBottom() : b.GetBottom();
    out = RectF(l, t, r - l, btm - t);
    return !out.IsEmptyArea();
}

// ---- Enumerations -----------------------------------------------------------------------------

enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

// The smoothing, pixel offset, interpolation and compositing quality enumerations reuse these four
// numbers, and their own values start at 3.
enum QualityMode { QualityModeInvalid = -1, QualityModeDefault = 0, QualityModeLow = 1, QualityModeHigh = 2 };

enum SmoothingMode {
    SmoothingModeInvalid = QualityModeInvalid,
    SmoothingModeDefault = QualityModeDefault,
    SmoothingModeHighSpeed = QualityModeLow,
    SmoothingModeHighQuality = QualityModeHigh,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    // The same number as SmoothingModeAntiAlias, so a switch can't list both.
    SmoothingModeAntiAlias8x4 = SmoothingModeAntiAlias,
    SmoothingModeAntiAlias8x8 = 5,
};

enum PixelOffsetMode {
    PixelOffsetModeInvalid = QualityModeInvalid,
    PixelOffsetModeDefault = QualityModeDefault,
    PixelOffsetModeHighSpeed = QualityModeLow,
    PixelOffsetModeHighQuality = QualityModeHigh,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4,
};

enum InterpolationMode {
    InterpolationModeInvalid = QualityModeInvalid,
    InterpolationModeDefault = QualityModeDefault,
    InterpolationModeLowQuality = QualityModeLow,
    InterpolationModeHighQuality = QualityModeHigh,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

enum CompositingQuality {
    CompositingQualityInvalid = QualityModeInvalid,
    CompositingQualityDefault = QualityModeDefault,
    CompositingQualityHighSpeed = QualityModeLow,
    CompositingQualityHighQuality = QualityModeHigh,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4,
};

enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

// Exclude and complement are mirror images. With this region covering 0 to 10 and the other 5 to
// 15, exclude leaves 0 to 5 and complement leaves 10 to 15.
enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};

enum DashStyle {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,
};

// The values agree with LineCap, and 1 is left out because there is no square dash cap.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };

enum LineCap {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xFF,
    // Tells anchors from plain caps: LineCapRoundAnchor & 0xF0 is 0x10, LineCapRound & 0xF0 is 0.
    // LineCapCustom also gives a nonzero result, so test for it first.
    LineCapAnchorMask = 0xF0,
};

// The stroke code treats the two miter joins alike: StrokeBox widens its reach by the miter limit
// for either, and ThinJoinOf maps both to ThinJoin::Miter.
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };

enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };

enum PenType {
    PenTypeSolidColor = 0,
    PenTypeHatchFill = 1,
    PenTypeTextureFill = 2,
    PenTypePathGradient = 3,
    PenTypeLinearGradient = 4,
    PenTypeUnknown = -1,
};

// These numbers match the first five of PenType; keep the two lists in step.
enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4,
};

// The flips act as bits, X = 1 and Y = 2, with both giving 3. Clamp is a separate value, not a
// further bit.
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };

enum LinearGradientMode {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};

enum HatchStyle {
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    HatchStyleDiagonalCross = 5,
    HatchStyle05Percent = 6,
    HatchStyle10Percent = 7,
    HatchStyle20Percent = 8,
    HatchStyle25Percent = 9,
    HatchStyle30Percent = 10,
    HatchStyle40Percent = 11,
    HatchStyle50Percent = 12,
    HatchStyle60Percent = 13,
    HatchStyle70Percent = 14,
    HatchStyle75Percent = 15,
    HatchStyle80Percent = 16,
    HatchStyle90Percent = 17,
    HatchStyleLightDownwardDiagonal = 18,
    HatchStyleLightUpwardDiagonal = 19,
    HatchStyleDarkDownwardDiagonal = 20,
    HatchStyleDarkUpwardDiagonal = 21,
    HatchStyleWideDownwardDiagonal = 22,
    HatchStyleWideUpwardDiagonal = 23,
    HatchStyleLightVertical = 24,
    HatchStyleLightHorizontal = 25,
    HatchStyleNarrowVertical = 26,
    HatchStyleNarrowHorizontal = 27,
    HatchStyleDarkVertical = 28,
    HatchStyleDarkHorizontal = 29,
    HatchStyleDashedDownwardDiagonal = 30,
    HatchStyleDashedUpwardDiagonal = 31,
    HatchStyleDashedHorizontal = 32,
    HatchStyleDashedVertical = 33,
    HatchStyleSmallConfetti = 34,
    HatchStyleLargeConfetti = 35,
    HatchStyleZigZag = 36,
    HatchStyleWave = 37,
    HatchStyleDiagonalBrick = 38,
    HatchStyleHorizontalBrick = 39,
    HatchStyleWeave = 40,
    HatchStylePlaid = 41,
    HatchStyleDivot = 42,
    HatchStyleDottedGrid = 43,
    HatchStyleDottedDiamond = 44,
    HatchStyleShingle = 45,
    HatchStyleTrellis = 46,
    HatchStyleSphere = 47,
    HatchStyleSmallGrid = 48,
    HatchStyleSmallCheckerBoard = 49,
    HatchStyleLargeCheckerBoard = 50,
    HatchStyleOutlinedDiamond = 51,
    HatchStyleSolidDiamond = 52,
    // The styles run from 0 to 52 without gaps, so this is also the length of a table indexed by
    // style. LargeGrid is another name for Cross and takes no entry.
    HatchStyleTotal = 53,
    HatchStyleLargeGrid = HatchStyleCross,
    HatchStyleMin = HatchStyleHorizontal,
    HatchStyleMax = HatchStyleTotal - 1,
};

// The low three bits give the kind of point and the higher bits are flags, so mask before
// comparing. 0x83 is a Bezier point (0x83 & 0x07 = 3) that also closes its figure. FlattenInto
// reads the closing flag from the last of a curve's three points.
enum PathPointType : BYTE {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
    PathPointTypeBezier3 = 3,
};

enum RotateFlipType {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
    // From here on the names repeat the eight values above, because a half turn equals a flip on
    // both axes. A switch over the first eight covers everything, and adding one of these as a
    // case would not compile.
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    RotateNoneFlipXY = Rotate180FlipNone,
    Rotate90FlipXY = Rotate270FlipNone,
    Rotate180FlipXY = RotateNoneFlipNone,
    Rotate270FlipXY = Rotate90FlipNone,
};

enum ImageType { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };

// Separate bits, meant to be combined: read and write together are 3. In C++ the combination is an
// int, not an ImageLockMode.
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
    // Counts the five types before it, so an array of this length has no slot for
    // ColorAdjustTypeAny, which is 6.
    ColorAdjustTypeCount = 5,
    ColorAdjustTypeAny = 6,
};

enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0, ColorMatrixFlagsSkipGrays = 1, ColorMatrixFlagsAltGray = 2 };

enum EncoderParameterValueType {
    EncoderParameterValueTypeByte = 1,
    EncoderParameterValueTypeASCII = 2,
    EncoderParameterValueTypeShort = 3,
    EncoderParameterValueTypeLong = 4,
    EncoderParameterValueTypeRational = 5,
    EncoderParameterValueTypeLongRange = 6,
    EncoderParameterValueTypeUndefined = 7,
    EncoderParameterValueTypeRationalRange = 8,
};

// Bits, not bytes: 0x21808 >> 8 is 0x218, and the mask removes the flag bits to leave 0x18, or 24.
constexpr UINT GetPixelFormatSize(PixelFormat format) { return UINT((format >> 8) & 0xFF); }
// True for both straight and premultiplied alpha; PixelFormatPAlpha tells them apart.
constexpr bool IsAlphaPixelFormat(PixelFormat format) { return (format & PixelFormatAlpha) != 0; }

// ---- Records ----------------------------------------------------------------------------------

// What LockBits hands out: Scan0 is the first row of the locked rectangle, Stride the byte
// distance to the next row.
class BitmapData {
public:
    UINT Width = 0;
    UINT Height = 0;
    // Signed, since rows may run upwards in memory. Step by this value rather than by Width times
    // the pixel size, as rows can carry padding.
    INT Stride = 0;
    ::Gdiplus::PixelFormat PixelFormat = PixelFormatUndefined;
    void* Scan0 = nullptr;
    UINT_PTR Reserved = 0;
};

// A 5x5 colour transform on (r, g, b, a, 1) row vectors, components in 0..1.
struct ColorMatrix {
    // With row vectors, output column j sums input i times m[i][j], so the last row holds offsets:
    // m[4][0] = 0.1 adds 0.1 to red, and m[3][3] = 0.5 halves alpha. There is no initializer, so
    // set all 25 entries.
    REAL m[5][5];
};

class EncoderParameter {
public:
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};

class EncoderParameters {
public:
    UINT Count;
    // Has room for one entry. A list of n needs a block larger by n - 1 further EncoderParameter
    // records, with Count set to match, as neither class initializes its members.
    EncoderParameter Parameter[1];
};

class ImageCodecInfo {
public:
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

class PropertyItem {
public:
    PROPID id;
    // A size in bytes, not a number of elements: 12 bytes of PropertyTagTypeLong are three values.
    ULONG length;  // bytes of value
    WORD type;
    void* value;
};


using DebugEventProc = void (*)(int level, char* message);

struct GdiplusStartupInput {
    // GdiplusStartup accepts only 1 and answers UnsupportedGdiplusVersion for anything else. The
    // constructor with a callback leaves this default in place.
    UINT GdiplusVersion = 1;
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
    GdiplusStartupInput() = default;
    GdiplusStartupInput(DebugEventProc callback, BOOL bSuppressBackgroundThread = FALSE,
                        BOOL bSuppressExternalCodecs = FALSE)
        : DebugEventCallback(callback), SuppressBackgroundThread(bSuppressBackgroundThread),
          SuppressExternalCodecs(bSuppressExternalCodecs)
    {
    }
};

// GdiplusStartup resets a supplied record to these nulls, so test the hooks before calling them.
struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

using DrawImageAbort = BOOL (*)(void* pData);
using GetThumbnailImageAbort = DrawImageAbort;

// ---- Well-known identifiers -----------------------------------------------------------------

extern const GUID EncoderQuality;
// Declared extern because a namespace-scope const would otherwise be private to each source file.
// Compare these by value with the GUID operators.
extern const GUID EncoderCompression;
extern const GUID FrameDimensionTime;
extern const GUID FrameDimensionPage;
extern const GUID ImageFormatBMP;
extern const GUID ImageFormatPNG;
extern const GUID ImageFormatJPEG;
extern const GUID ImageFormatGIF;
extern const GUID ImageFormatIcon;
extern const GUID ImageFormatMemoryBMP;

}  // namespace Gdiplus
