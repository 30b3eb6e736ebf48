/*
 * Holds a decoded picture as straight ARGB frames and keeps a premultiplied cairo surface of the
 * active frame for drawing, bringing either copy up to date only when it is asked for. Surface()
 * fills the surface from the pixels. After drawing on it, MarkSurfaceChanged makes the next
 * Pixels() read the result back; after writing pixels, MarkPixelsChanged makes the next Surface()
 * rebuild. Code that copies, turns or saves the pixels, or changes frame, therefore calls Pixels()
 * first. Loading and saving translate codec errors into a status, which the image keeps until it
 * is read.
 */
#include "platform/gdi/GdiplusImage.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiplusImageStore.h"
#include "platform/gdi/ImageFile.h"

namespace Gdiplus {

// These ids are compared by value, for example by QualityFrom and GetFrameCount, so a changed
// digit would stop callers' ids from matching.
const GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
const GUID EncoderCompression = {0xe09d739d, 0xccd4, 0x44ee, {0x8e, 0xba, 0x3f, 0xbf, 0x8b, 0xe4, 0xfc, 0x58}};
const GUID FrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
const GUID FrameDimensionPage = {0x7462dc86, 0x6180, 0x4c7e, {0x8e, 0x3f, 0xee, 0x73, 0x33, 0xa7, 0xa4, 0x83}};
const GUID ImageFormatMemoryBMP = {0xb96b3caa, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatBMP = {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatJPEG = {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatPNG = {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatGIF = {0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const GUID ImageFormatIcon = {0xb96b3cb5, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

namespace gdipimage {

constexpr int kDefaultJpegQuality = 75;

// Reduces the codec's errors to the smaller set of statuses callers see. Several errors share one
// status, so the exact cause cannot be recovered from it.
Status StatusFromImageError(ImageError error)
{
    switch (error) {
    case ImageError::None: return Ok;
    case ImageError::CannotOpen: return FileNotFound;
    case ImageError::UnknownFormat:
    case ImageError::Unsupported: return UnknownImageFormat;
    case ImageError::Malformed:
    case ImageError::Truncated: return InvalidParameter;
    case ImageError::TooLarge: return OutOfMemory;
    case ImageError::WriteFailed: return Win32Error;
    }
    // Reached only by a value outside the cases above. With no default label, the compiler can
    // warn when a new error is left out.
    return GenericError;
}

// Pairs the public description handed to callers with the internal format that Save passes to the
// writer.
struct Codec {
    ImageCodecInfo info;
    ImageFormat format;
};

// Encoder class ids, one per format written.
const Codec kEncoders[] = {
    {{{0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}, ImageFormatBMP, u"BMP encoder", nullptr,
      u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp", 0x10007, 1, 0, 0, nullptr, nullptr},
     ImageFormat::Bmp},
    {{{0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}, ImageFormatJPEG, u"JPEG encoder",
      nullptr, u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg", 0x10007, 1, 0, 0, nullptr, nullptr},
     ImageFormat::Jpeg},
    {{{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}, ImageFormatPNG, u"PNG encoder", nullptr,
      u"PNG", u"*.PNG", u"image/png", 0x10007, 1, 0, 0, nullptr, nullptr},
     ImageFormat::Png},
};

// Formats that can also be written reuse their encoder entry. This table must stay below
// kEncoders, because objects in one source file are initialised in order of definition. The
// indexes must follow any reordering there.
const Codec kDecoders[] = {
    kEncoders[0],
    kEncoders[1],
    {{{0x557cf402, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}, ImageFormatGIF, u"GIF decoder", nullptr,
      u"GIF", u"*.GIF", u"image/gif", 0x10006, 1, 0, 0, nullptr, nullptr},
     ImageFormat::Gif},
    kEncoders[2],
    {{{0x557cf407, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}}, ImageFormatIcon, u"ICO decoder", nullptr,
      u"ICO", u"*.ICO", u"image/x-icon", 0x10006, 1, 0, 0, nullptr, nullptr},
     ImageFormat::Ico},
};

const GUID& RawFormatOf(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp: return ImageFormatBMP;
    case ImageFormat::Png: return ImageFormatPNG;
    case ImageFormat::Jpeg: return ImageFormatJPEG;
    case ImageFormat::Gif: return ImageFormatGIF;
    case ImageFormat::Ico: return ImageFormatIcon;
    default: return ImageFormatMemoryBMP;
    }
}

PixelFormat FormatAfterLoad(const CImageData& data)
{
    // GIF and icon pictures get an alpha format even when the decoder found no transparency. Other
    // formats get one only if alpha was found, and the rest are treated as opaque.
    return data.m_bHasAlpha || data.m_format == ImageFormat::Gif || data.m_format == ImageFormat::Ico
               ? PixelFormat32bppARGB
               : PixelFormat24bppRGB;
}

// Looks for the first usable quality entry; one with the wrong type, no values or a null pointer
// is passed over. Without any, the default applies.
int QualityFrom(const EncoderParameters* params)
{
    if (!params)
        return kDefaultJpegQuality;
    for (UINT i = 0; i < params->Count; ++i) {
        const EncoderParameter& p = params->Parameter[i];
        // The value is unsigned, so only the upper end needs a limit: 250 becomes 100, and 0 stays
        // 0.
        if (p.Guid == EncoderQuality && p.NumberOfValues >= 1 && p.Value && p.Type == EncoderParameterValueTypeLong)
            return int(std::min<ULONG>(*static_cast<const ULONG*>(p.Value), 100));
    }
    return kDefaultJpegQuality;
}

Status CopyCodecs(const Codec* pCodecs, UINT nCodecs, UINT numCodecs, UINT size, ImageCodecInfo* out)
{
    // The count must match exactly, as the matching size function reports it, while the buffer may
    // be larger than needed. Nothing is written if either check fails.
    if (!out || numCodecs != nCodecs || size < nCodecs * sizeof(ImageCodecInfo))
        return InvalidParameter;
    for (UINT i = 0; i < nCodecs; ++i)
        out[i] = pCodecs[i].info;
    return Ok;
}

}  // namespace gdipimage

bool IsSupportedPixelFormat(PixelFormat format)
{
    return format == PixelFormat24bppRGB || format == PixelFormat32bppRGB || format == PixelFormat32bppARGB ||
           format == PixelFormat32bppPARGB;
}

Status GetImageEncodersSize(UINT* numEncoders, UINT* size)
{
    if (!numEncoders || !size)
        return InvalidParameter;
    *numEncoders = UINT(std::size(gdipimage::kEncoders));
    *size = UINT(sizeof(ImageCodecInfo) * std::size(gdipimage::kEncoders));
    return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders)
{
    return gdipimage::CopyCodecs(gdipimage::kEncoders, UINT(std::size(gdipimage::kEncoders)), numEncoders, size, encoders);
}

Status GetImageDecodersSize(UINT* numDecoders, UINT* size)
{
    if (!numDecoders || !size)
        return InvalidParameter;
    *numDecoders = UINT(std::size(gdipimage::kDecoders));
    *size = UINT(sizeof(ImageCodecInfo) * std::size(gdipimage::kDecoders));
    return Ok;
}

Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders)
{
    return gdipimage::CopyCodecs(gdipimage::kDecoders, UINT(std::size(gdipimage::kDecoders)), numDecoders, size, decoders);
}

// ---- Image ------------------------------------------------------------------------------------

Image::Image() : m_pStore(std::make_unique<Store>()) {}

// Delegating to the default constructor makes sure the store exists even when loading fails. The
// object is then empty and carries the reason in its last status, since a constructor cannot
// return one.
Image::Image(const WCHAR* filename, BOOL) : Image()
{
    CImageData data;
    const Status status = gdipimage::StatusFromImageError(LoadImageFromFile(filename, data));
    if (status != Ok) {
        m_lastStatus = status;
        return;
    }
    const PixelFormat format = gdipimage::FormatAfterLoad(data);
    TakeImageData(std::move(data), format);
}

Image::Image(IStream* stream, BOOL) : Image()
{
    if (!stream) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // Reads the stream piece by piece because its length is not asked for. Each round grows the
    // buffer by one chunk and then trims it to what really arrived.
    constexpr ULONG kChunk = 64 * 1024;
    std::vector<BYTE> bytes;
    for (;;) {
        const std::size_t nOld = bytes.size();
        // Stops an endless or huge stream from using up memory. The check comes before each read,
        // so the buffer can pass the limit by at most one chunk.
        if (nOld > kMaxImagePixels * 4) {
            m_lastStatus = OutOfMemory;
            return;
        }
        bytes.resize(nOld + kChunk);
        ULONG nRead = 0;
        // A negative result is a failed HRESULT. A count above the chunk size is refused too, as
        // the resize below would otherwise keep bytes that were never read.
        if (stream->Read(bytes.data() + nOld, kChunk, &nRead) < 0 || nRead > kChunk) {
            m_lastStatus = Win32Error;
            return;
        }
        bytes.resize(nOld + nRead);
        // A short read is taken as the end. A stream of exactly 64 KB needs a second read, which
        // returns 0 bytes.
        if (nRead < kChunk)
            break;
    }
    CImageData data;
    const Status status = gdipimage::StatusFromImageError(LoadImageFromMemory(bytes.data(), bytes.size(), data));
    if (status != Ok) {
        m_lastStatus = status;
        return;
    }
    const PixelFormat format = gdipimage::FormatAfterLoad(data);
    TakeImageData(std::move(data), format);
}

Image::~Image() = default;

Image* Image::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement)
{
    // The caller owns the result and gets an object even when loading fails, so it has to check
    // the status, not the pointer.
    return new Image(filename, useEmbeddedColorManagement);
}

Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement)
{
    return new Image(stream, useEmbeddedColorManagement);
}

Status Image::SetStatus(Status status) const
{
    // Ok is not stored, so a later success does not hide an earlier failure. The method is const
    // so that plain queries can record errors too.
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status Image::GetLastStatus() const
{
    // Reading the status clears it, so a second call in a row returns Ok.
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

bool Image::IsValid() const { return !m_pStore->data.IsEmpty(); }

bool Image::HasAlphaChannel() const { return IsAlphaPixelFormat(m_pStore->format); }

// Replaces the whole content and starts again at frame 0. The old surface has to go because its
// size may not fit the new picture; Surface() makes another when needed. A surface pointer
// obtained earlier must not be used after this without a reference of its own.
void Image::TakeImageData(CImageData&& data, PixelFormat format)
{
    m_pStore->data = std::move(data);
    m_pStore->format = format;
    m_pStore->nActive = 0;
    m_pStore->bSurfaceValid = false;
    m_pStore->bPixelsStale = false;
    if (m_pStore->pSurface) {
        cairo_surface_destroy(m_pStore->pSurface);
        m_pStore->pSurface = nullptr;
    }
}

Status Image::CreatePixels(INT nWidth, INT nHeight, PixelFormat format)
{
    if (nWidth <= 0 || nHeight <= 0 || !IsSupportedPixelFormat(format))
        return SetStatus(InvalidParameter);
    // The sides are widened before multiplying, because the product of two large ints could
    // overflow and slip under the limit.
    if (std::size_t(nWidth) * std::size_t(nHeight) > kMaxImagePixels)
        return SetStatus(OutOfMemory);
    CImageData data;
    if (!data.Create(nWidth, nHeight))
        return SetStatus(OutOfMemory);
    // A format with alpha starts fully transparent, and one without starts as opaque black. Zero
    // in an opaque format would count as transparent once it is premultiplied for drawing.
    const DWORD dwInitial = IsAlphaPixelFormat(format) ? 0u : 0xFF000000u;
    std::fill(data.m_arrFrames[0].m_arrPixels.begin(), data.m_arrFrames[0].m_arrPixels.end(), dwInitial);
    data.m_bHasAlpha = IsAlphaPixelFormat(format);
    TakeImageData(std::move(data), format);
    return Ok;
}

Image* Image::Clone() const
{
    Image* pCopy = new Image;
    if (IsValid()) {
        // Brings drawing done on the surface into the pixels before they are copied. The surface
        // itself is not shared, so later drawing on one image does not show in the other.
        Pixels();
        pCopy->m_pStore->data = m_pStore->data;
        pCopy->m_pStore->format = m_pStore->format;
        pCopy->m_pStore->nActive = m_pStore->nActive;
    } else {
        // Cloning an empty image still returns an object, with the error on the copy and not on
        // the source.
        pCopy->m_lastStatus = InvalidParameter;
    }
    return pCopy;
}

ImageType Image::GetType() const { return IsValid() ? ImageTypeBitmap : ImageTypeUnknown; }

UINT Image::GetWidth() const { return IsValid() ? UINT(m_pStore->data.m_nWidth) : 0; }

UINT Image::GetHeight() const { return IsValid() ? UINT(m_pStore->data.m_nHeight) : 0; }

REAL Image::GetHorizontalResolution() const { return REAL(m_pStore->data.m_dDpiX); }

REAL Image::GetVerticalResolution() const { return REAL(m_pStore->data.m_dDpiY); }

Status Image::GetBounds(RectF* srcRect, Unit* srcUnit) const
{
    if (!srcRect || !srcUnit)
        return SetStatus(InvalidParameter);
    if (!IsValid())
        return SetStatus(InvalidParameter);
    *srcRect = RectF(0, 0, REAL(GetWidth()), REAL(GetHeight()));
    *srcUnit = UnitPixel;
    return Ok;
}

Status Image::GetPhysicalDimension(SizeF* size) const
{
    if (!size || !IsValid())
        return SetStatus(InvalidParameter);
    *size = SizeF(REAL(GetWidth()), REAL(GetHeight()));
    return Ok;
}

PixelFormat Image::GetPixelFormat() const { return IsValid() ? m_pStore->format : PixelFormatUndefined; }

Status Image::GetRawFormat(GUID* format) const
{
    if (!format)
        return SetStatus(InvalidParameter);
    *format = gdipimage::RawFormatOf(m_pStore->data.m_format);
    return Ok;
}

UINT Image::GetFlags() const
{
    constexpr UINT kImageFlagsHasAlpha = 0x2;
    return HasAlphaChannel() ? kImageFlagsHasAlpha : 0;
}

UINT Image::GetFrameDimensionsCount() const { return IsValid() ? 1 : 0; }

Status Image::GetFrameDimensionsList(GUID* dimensionIDs, UINT count) const
{
    if (!dimensionIDs || count < 1 || !IsValid())
        return SetStatus(InvalidParameter);
    // The single dimension is time for GIF frames and page for everything else. GetFrameCount
    // makes the same choice and refuses the other id.
    dimensionIDs[0] = m_pStore->data.m_format == ImageFormat::Gif ? FrameDimensionTime : FrameDimensionPage;
    return Ok;
}

UINT Image::GetFrameCount(const GUID* dimensionID) const
{
    if (!dimensionID || !IsValid())
        return 0;
    const GUID& own = m_pStore->data.m_format == ImageFormat::Gif ? FrameDimensionTime : FrameDimensionPage;
    if (*dimensionID != own) {
        // A wrong dimension records an error besides returning 0, while a null id or an empty
        // image only returns 0.
        SetStatus(InvalidParameter);
        return 0;
    }
    return UINT(m_pStore->data.GetFrameCount());
}

Status Image::SelectActiveFrame(const GUID* dimensionID, UINT frameIndex)
{
    if (!dimensionID || !IsValid() || frameIndex >= UINT(m_pStore->data.GetFrameCount()))
        return SetStatus(InvalidParameter);
    // Must run before nActive changes: pending drawing belongs to the frame being left, and
    // Pixels() writes it to whichever frame is active.
    Pixels();
    m_pStore->nActive = frameIndex;
    // The surface keeps its size but still shows the old frame, so the next Surface() refills it.
    m_pStore->bSurfaceValid = false;
    return Ok;
}

UINT Image::GetPropertyCount() const
{
    return IsValid() && m_pStore->data.m_format == ImageFormat::Gif ? 2 : 0;
}

Status Image::GetPropertyIdList(UINT numOfProperty, PROPID* list) const
{
    // The caller has to pass the exact count, which is 2 for a GIF and 0 otherwise. With 0 the
    // list stays untouched and the call succeeds.
    if (!list || numOfProperty != GetPropertyCount())
        return SetStatus(InvalidParameter);
    if (numOfProperty == 2) {
        list[0] = PropertyTagFrameDelay;
        list[1] = PropertyTagLoopCount;
    }
    return Ok;
}

UINT Image::GetPropertyItemSize(PROPID propId) const
{
    if (GetPropertyCount() == 0) {
        SetStatus(PropertyNotFound);
        return 0;
    }
    if (propId == PropertyTagFrameDelay)
        return UINT(sizeof(PropertyItem) + sizeof(ULONG) * m_pStore->data.m_arrFrames.size());
    if (propId == PropertyTagLoopCount)
        return UINT(sizeof(PropertyItem) + sizeof(USHORT));
    SetStatus(PropertyNotFound);
    return 0;
}

Status Image::GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer) const
{
    const UINT nNeeded = GetPropertyItemSize(propId);
    // A valid size includes the header and so is never 0, which leaves 0 free to mean that the
    // property is absent.
    if (nNeeded == 0)
        return SetStatus(PropertyNotFound);
    if (!buffer || propSize < nNeeded)
        return SetStatus(InvalidParameter);
    // The values sit in the caller's buffer right behind the header, and value points at them. The
    // item is therefore good only while that buffer lives, and a bytewise copy of it would still
    // point into the old one.
    BYTE* pValue = reinterpret_cast<BYTE*>(buffer) + sizeof(PropertyItem);
    buffer->id = propId;
    buffer->length = nNeeded - UINT(sizeof(PropertyItem));
    buffer->value = pValue;
    if (propId == PropertyTagFrameDelay) {
        buffer->type = PropertyTagTypeLong;
        for (std::size_t i = 0; i < m_pStore->data.m_arrFrames.size(); ++i) {
            const ULONG nDelay = m_pStore->data.m_arrFrames[i].m_nDelay;
            // memcpy is used because the bytes behind the header need not be aligned for the type
            // written.
            std::memcpy(pValue + i * sizeof(ULONG), &nDelay, sizeof(ULONG));
        }
    } else {
        buffer->type = PropertyTagTypeShort;
        // The property is 16 bits wide, so larger counts stop at 65535; a plain cast would turn
        // 65536 into 0.
        const USHORT nLoops = USHORT(std::min<UINT>(m_pStore->data.m_nLoopCount, 0xFFFF));
        std::memcpy(pValue, &nLoops, sizeof(USHORT));
    }
    return Ok;
}

Status Image::RotateFlip(RotateFlipType type)
{
    if (!IsValid())
        return SetStatus(InvalidParameter);
    if (type < RotateNoneFlipNone || type > Rotate270FlipX)
        return SetStatus(InvalidParameter);
    // Pending drawing must reach the pixels first, since the surface is thrown away below.
    Pixels();
    CImageData& data = m_pStore->data;
    const int w = data.m_nWidth, h = data.m_nHeight;
    // The low two bits of the type count clockwise quarter turns and values from 4 up add a
    // horizontal flip, so type 5 is one turn followed by a flip.
    const int nQuarterTurns = int(type) & 3;
    const bool bFlipX = int(type) >= 4;
    const bool bSwap = (nQuarterTurns & 1) != 0;
    const int nw = bSwap ? h : w, nh = bSwap ? w : h;
    // Every frame is turned, not just the active one, because they all share one width and height.
    for (ImageFrame& frame : data.m_arrFrames) {
        std::vector<DWORD> out(frame.m_arrPixels.size());
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                // Undo the flip, then the clockwise rotation, to find the source pixel.
                const int fx = bFlipX ? nw - 1 - x : x;
                int sx = fx, sy = y;
                switch (nQuarterTurns) {
                // For a picture 3 wide and 2 high turned once, the result is 2 by 3. Its pixel
                // (0,0) reads source (0,1), the bottom left corner, which a clockwise turn brings
                // to the top left.
                case 1: sx = y, sy = h - 1 - fx; break;
                case 2: sx = w - 1 - fx, sy = h - 1 - y; break;
                case 3: sx = w - 1 - y, sy = fx; break;
                default: break;
                }
                out[std::size_t(y) * nw + x] = frame.m_arrPixels[std::size_t(sy) * w + sx];
            }
        }
        frame.m_arrPixels.swap(out);
    }
    data.m_nWidth = nw;
    data.m_nHeight = nh;
    // A quarter turn exchanges the axes, so the resolutions change places too and the physical
    // size stays right.
    if (bSwap)
        std::swap(data.m_dDpiX, data.m_dDpiY);
    if (m_pStore->pSurface) {
        // The surface still has the old width and height. Keeping it would let Surface() write
        // rows of the new shape into it.
        cairo_surface_destroy(m_pStore->pSurface);
        m_pStore->pSurface = nullptr;
    }
    m_pStore->bSurfaceValid = false;
    return Ok;
}

// Writes the active frame only, in the format chosen by the encoder's class id. An id not in
// kEncoders, such as that of a decoder, gives FileNotFound.
Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams)
{
    if (!filename || !clsidEncoder || !IsValid())
        return SetStatus(InvalidParameter);
    const gdipimage::Codec* pCodec = nullptr;
    for (const gdipimage::Codec& codec : gdipimage::kEncoders)
        if (codec.info.Clsid == *clsidEncoder)
            pCodec = &codec;
    if (!pCodec)
        return SetStatus(FileNotFound);
    // Pixels() cannot return null here, as IsValid() was checked above, and it includes whatever
    // has been drawn on the surface.
    const std::vector<DWORD>& pixels = *Pixels();
    CImageData frame;
    frame.m_nWidth = m_pStore->data.m_nWidth;
    frame.m_nHeight = m_pStore->data.m_nHeight;
    frame.m_dDpiX = m_pStore->data.m_dDpiX;
    frame.m_dDpiY = m_pStore->data.m_dDpiY;
    frame.m_format = pCodec->format;
    frame.m_bHasAlpha = HasAlphaChannel();
    frame.m_arrFrames.resize(1);
    frame.m_arrFrames[0].m_arrPixels = pixels;
    return SetStatus(gdipimage::StatusFromImageError(
        SaveImageToFile(frame, filename, pCodec->format, gdipimage::QualityFrom(encoderParams))));
}

// ---- The drawing copy -------------------------------------------------------------------------

cairo_surface_t* Image::Surface() const
{
    if (!IsValid())
        return nullptr;
    Store& s = *m_pStore;
    const int w = s.data.m_nWidth, h = s.data.m_nHeight;
    if (!s.pSurface) {
        s.pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s.pSurface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s.pSurface);
            s.pSurface = nullptr;
            return nullptr;
        }
        s.bSurfaceValid = false;
    }
    if (!s.bSurfaceValid) {
        // cairo asks for a flush before its memory is touched directly and for mark_dirty
        // afterwards; otherwise it may go on using cached contents.
        cairo_surface_flush(s.pSurface);
        BYTE* pBase = cairo_image_surface_get_data(s.pSurface);
        const int nStride = cairo_image_surface_get_stride(s.pSurface);
        const DWORD* pSrc = s.data.m_arrFrames[s.nActive].m_arrPixels.data();
        for (int y = 0; y < h; ++y) {
            // The stride is in bytes and may exceed w * 4, so each row is found from the byte
            // pointer.
            DWORD* pRow = reinterpret_cast<DWORD*>(pBase + std::ptrdiff_t(y) * nStride);
            for (int x = 0; x < w; ++x)
                pRow[x] = PremultiplyArgb(pSrc[std::size_t(y) * w + x]);
        }
        cairo_surface_mark_dirty(s.pSurface);
        s.bSurfaceValid = true;
        // The surface has just been overwritten from the pixels, so it holds nothing left to read
        // back.
        s.bPixelsStale = false;
    }
    return s.pSurface;
}

void Image::MarkSurfaceChanged()
{
    // To be called after drawing on the surface. If the surface is missing or out of date, the
    // pixels stay the master copy and nothing is marked.
    if (m_pStore->pSurface && m_pStore->bSurfaceValid)
        m_pStore->bPixelsStale = true;
}

// Returns the active frame's straight ARGB pixels, first reading back any drawing done on the
// surface. The vector belongs to the image, and whoever writes to it must call MarkPixelsChanged
// afterwards.
std::vector<DWORD>* Image::Pixels() const
{
    if (!IsValid())
        return nullptr;
    Store& s = *m_pStore;
    std::vector<DWORD>& pixels = s.data.m_arrFrames[s.nActive].m_arrPixels;
    if (s.bPixelsStale && s.pSurface) {
        cairo_surface_flush(s.pSurface);
        const BYTE* pBase = cairo_image_surface_get_data(s.pSurface);
        const int nStride = cairo_image_surface_get_stride(s.pSurface);
        const int w = s.data.m_nWidth, h = s.data.m_nHeight;
        const bool bOpaque = !IsAlphaPixelFormat(s.format);
        for (int y = 0; y < h; ++y) {
            const DWORD* pRow = reinterpret_cast<const DWORD*>(pBase + std::ptrdiff_t(y) * nStride);
            for (int x = 0; x < w; ++x) {
                const DWORD p = UnpremultiplyArgb(pRow[x]);
                // Drawing can leave partly transparent pixels on the surface; for a format without
                // alpha the top byte is forced back to opaque.
                pixels[std::size_t(y) * w + x] = bOpaque ? (p | 0xFF000000u) : p;
            }
        }
        s.bPixelsStale = false;
    }
    return &pixels;
}

// Call this after writing through Pixels(), not in place of it. The next Surface() overwrites the
// surface, so drawing not yet read back would be lost.
void Image::MarkPixelsChanged() { m_pStore->bSurfaceValid = false; }

}  // namespace Gdiplus
