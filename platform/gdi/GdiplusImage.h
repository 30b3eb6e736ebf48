#pragma once
// Images of the anti-aliased drawing interface. An Image holds every frame of a picture as
// straight-alpha 0xAARRGGBB pixels (the picture files' readers and writers work in that form) and,
// for drawing, a premultiplied copy of the active frame that is brought up to date lazily in
// either direction: drawing into a bitmap changes the copy, reading pixels refreshes them from it.

#include <memory>
#include <vector>

#include "platform/gdi/GdiplusTypes.h"

typedef struct _cairo_surface cairo_surface_t;
class CImageData;

#ifndef LUMORA_ISTREAM_DEFINED
#define LUMORA_ISTREAM_DEFINED
// The byte source Image::FromStream reads: Read returns 0 (S_OK) and the count read, which is
// below the count asked for at the end of the data.
struct IStream {
    virtual ~IStream() = default;
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
};
#endif

namespace Gdiplus {

class Image {
public:
    Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Never null: a picture that cannot be read gives an image whose GetLastStatus is not Ok.
    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    Image* Clone() const;
    Status GetLastStatus() const;
    ImageType GetType() const;
    UINT GetWidth() const;
    UINT GetHeight() const;
    REAL GetHorizontalResolution() const;
    REAL GetVerticalResolution() const;
    Status GetBounds(RectF* srcRect, Unit* srcUnit) const;
    Status GetPhysicalDimension(SizeF* size) const;
    PixelFormat GetPixelFormat() const;
    Status GetRawFormat(GUID* format) const;
    UINT GetFlags() const;

    UINT GetFrameDimensionsCount() const;
    Status GetFrameDimensionsList(GUID* dimensionIDs, UINT count) const;
    UINT GetFrameCount(const GUID* dimensionID) const;
    Status SelectActiveFrame(const GUID* dimensionID, UINT frameIndex);

    UINT GetPropertyCount() const;
    Status GetPropertyIdList(UINT numOfProperty, PROPID* list) const;
    UINT GetPropertyItemSize(PROPID propId) const;
    // The value follows the record in the same buffer.
    Status GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer) const;

    Status RotateFlip(RotateFlipType rotateFlipType);
    Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr);

    // ---- For the drawing code
    // The active frame, premultiplied; null for an image that failed to load.
    cairo_surface_t* Surface() const;
    // Drawing changed Surface(); the pixels are refreshed from it when next read.
    void MarkSurfaceChanged();
    // The straight pixels of the active frame (width * height), up to date.
    std::vector<DWORD>* Pixels() const;
    void MarkPixelsChanged();

protected:
    Image();
    Status SetStatus(Status status) const;
    // Replaces the content by nWidth x nHeight pixels of the format, transparent black.
    Status CreatePixels(INT nWidth, INT nHeight, PixelFormat format);
    void TakeImageData(CImageData&& data, PixelFormat format);
    bool IsValid() const;
    bool HasAlphaChannel() const;

    struct Store;
    std::unique_ptr<Store> m_pStore;
    mutable Status m_lastStatus = Ok;
};

class Bitmap : public Image {
public:
    Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // A copy of a device-independent bitmap (any depth the drawing layer reads).
    Bitmap(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData);
    // A copy of a bitmap handle's pixels.
    Bitmap(HBITMAP hbm, HPALETTE hpal);
    ~Bitmap() override;

    static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromHBITMAP(HBITMAP hbm, HPALETTE hpal);
    static Bitmap* FromBITMAPINFO(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData);

    Bitmap* Clone(const Rect& rect, PixelFormat format) const;
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) const;
    Bitmap* Clone(const RectF& rect, PixelFormat format) const;

    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
    Status UnlockBits(BitmapData* lockedBitmapData);
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);
    // A new 32-bit DIB section of the active frame composed over the background colour.
    Status GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn) const;
    Status SetResolution(REAL xdpi, REAL ydpi);

private:
    Bitmap() = default;
    struct Lock;
    std::unique_ptr<Lock> m_pLock;
};

// Encoders of image/bmp, image/jpeg and image/png. Sizes in bytes; the strings the records point
// to live as long as the program.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
Status GetImageDecodersSize(UINT* numDecoders, UINT* size);
Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders);

}  // namespace Gdiplus
