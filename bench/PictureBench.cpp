// A picture object on a 1280 x 720 page: a 1600 x 1200 JPEG turned by 30 degrees, drawn from its
// file each time as the object draws it (read, decode, turn, stretch into its rectangle). The
// reference reads and decodes the same file with the same reader and paints the turned image
// straight with cairo. The two pictures are compared pixel by pixel: the image filters of the
// two paths may differ at edges and between source pixels, so they count as equal when the mean
// channel difference stays under 3 and under 2 % of the pixels differ by more than 48 in a channel.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "graphics/Picture.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"

namespace picturebench {

constexpr int kPageWidth = 1280;
constexpr int kPageHeight = 720;
constexpr int kImageWidth = 1600;
constexpr int kImageHeight = 1200;
constexpr int kAngle = 3000;   // 1/100 degree
// The picture's rectangle in page units (1/1024 inch; 96 pixels an inch on the screen mapper).
constexpr RECT kPictureRect = {2048, 1024, 2048 + 6400, 1024 + 4800};
constexpr double kMeanTolerance = 3.0;
constexpr double kFarShareTolerance = 0.02;
constexpr int kFarDifference = 48;

// A photograph-like test picture: smooth gradients with a few hard edges.
std::string WriteJpeg()
{
    const char* pszRoot = std::getenv("TMPDIR");
    const std::filesystem::path folder = std::filesystem::path(pszRoot ? pszRoot : "/tmp") / "picture-bench";
    std::filesystem::create_directories(folder);
    CImageData image;
    if (!image.Create(kImageWidth, kImageHeight))
        std::abort();
    std::vector<DWORD>& arr = image.m_arrFrames[0].m_arrPixels;
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x) {
            const DWORD r = static_cast<DWORD>(x * 255 / kImageWidth);
            const DWORD g = static_cast<DWORD>(y * 255 / kImageHeight);
            const DWORD b = ((x / 200 + y / 200) % 2) != 0 ? 200 : 40;
            arr[static_cast<size_t>(y) * kImageWidth + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    const std::string strPath = (folder / "photo.jpg").string();
    if (SaveImageToFile(image, strPath, ImageFormat::Jpeg) != ImageError::None)
        std::abort();
    return strPath;
}

// A white top-down 32-bit DIB section in a memory DC.
struct Page {
    HBITMAP hBitmap = nullptr;
    CDC dc;
    DWORD* pBits = nullptr;
    Page()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kPageWidth, -kPageHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
        dc.Attach(CreateCompatibleDC(nullptr));
        SelectObject(dc.GetSafeHdc(), hBitmap);
    }
    ~Page()
    {
        DeleteDC(dc.Detach());
        DeleteObject(hBitmap);
    }
    void Clear() { std::fill(pBits, pBits + kPageWidth * kPageHeight, 0x00FFFFFFu); }
};

// The picture's device rectangle, as the screen mapper turns it.
struct DeviceRect {
    double x, y, w, h;
};

void DrawReference(const std::string& strPath, const DeviceRect& rc, cairo_surface_t* pTarget)
{
    CImageData image;
    if (LoadImageFromFile(strPath, image) != ImageError::None)
        std::abort();
    const std::vector<DWORD>& arr = image.m_arrFrames[0].m_arrPixels;
    cairo_surface_t* pSource = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<DWORD*>(arr.data())), CAIRO_FORMAT_ARGB32, image.m_nWidth,
        image.m_nHeight, image.m_nWidth * 4);
    cairo_t* cr = cairo_create(pTarget);
    const double xCentre = rc.x + rc.w / 2;
    const double yCentre = rc.y + rc.h / 2;
    cairo_translate(cr, xCentre, yCentre);
    cairo_rotate(cr, kAngle / 100.0 * std::numbers::pi / 180.0);
    cairo_translate(cr, -xCentre, -yCentre);
    cairo_translate(cr, rc.x, rc.y);
    cairo_scale(cr, rc.w / image.m_nWidth, rc.h / image.m_nHeight);
    cairo_set_source_surface(cr, pSource, 0, 0);
    cairo_rectangle(cr, 0, 0, image.m_nWidth, image.m_nHeight);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(pSource);
}

bool Similar(const DWORD* pOurs, const DWORD* pTheirs)
{
    const size_t nCount = static_cast<size_t>(kPageWidth) * kPageHeight;
    double dSum = 0;
    size_t nFar = 0;
    for (size_t i = 0; i < nCount; ++i) {
        int nMax = 0;
        for (int nShift : {0, 8, 16}) {
            const int d = std::abs(static_cast<int>((pOurs[i] >> nShift) & 0xFF) - static_cast<int>((pTheirs[i] >> nShift) & 0xFF));
            dSum += d;
            nMax = std::max(nMax, d);
        }
        if (nMax > kFarDifference)
            ++nFar;
    }
    const double dMean = dSum / (3.0 * nCount);
    const double dFarShare = static_cast<double>(nFar) / nCount;
    std::printf("picture: mean channel difference %.3f, pixels far apart %.4f %%\n", dMean, 100.0 * dFarShare);
    return dMean < kMeanTolerance && dFarShare < kFarShareTolerance;
}

} // namespace picturebench

int main()
{
    using namespace picturebench;
    CQLDoc doc;
    SetCurrentDocument(&doc);
    const std::string strPath = WriteJpeg();
    CPicture picture;
    picture.SetFile(Utf8ToUtf16(strPath));
    const POINT corners[4] = {{kPictureRect.left, kPictureRect.top},
                              {kPictureRect.right, kPictureRect.top},
                              {kPictureRect.right, kPictureRect.bottom},
                              {kPictureRect.left, kPictureRect.bottom}};
    picture.SetCorners(corners);
    picture.RotateBy(kAngle, 0, 0);

    // The screen mapper: 96 pixels for 1024 units.
    const DeviceRect rc{kPictureRect.left * 96.0 / 1024, kPictureRect.top * 96.0 / 1024,
                        (kPictureRect.right - kPictureRect.left) * 96.0 / 1024,
                        (kPictureRect.bottom - kPictureRect.top) * 96.0 / 1024};
    Page ours;
    std::vector<DWORD> arrTheirs(static_cast<size_t>(kPageWidth) * kPageHeight);
    cairo_surface_t* pTheirs = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(arrTheirs.data()), CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight, kPageWidth * 4);

    benchcompare::CBenchReport report("picture");
    benchcompare::Work work;
    work.strWork = "picture object: 1600 x 1200 JPEG turned 30 degrees into a 1280 x 720 page, per draw";
    work.strReference = "cairo: same file decoded and painted turned";
    work.nRounds = 7;
    work.fMinBatchSeconds = 0.05;
    report.Compare(
        work,
        [&] {
            ours.Clear();
            picture.Draw(&ours.dc, nullptr, 0);
        },
        [&] {
            std::fill(arrTheirs.begin(), arrTheirs.end(), 0x00FFFFFFu);
            cairo_surface_mark_dirty(pTheirs);
            DrawReference(strPath, rc, pTheirs);
            cairo_surface_flush(pTheirs);
        },
        [&] { return Similar(ours.pBits, arrTheirs.data()); });
    cairo_surface_destroy(pTheirs);
    SetCurrentDocument(nullptr);
    return report.ExitStatus();
}
