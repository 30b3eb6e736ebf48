/*
 * Draws the rotation cursor pixel by pixel, encodes it as a PNG in memory and registers it with
 * its hot spot at the centre. IsInk decides the shape; DrawCursorPng asks it about each pixel and
 * its neighbours to add a white rim, and RegisterRotateCursor runs the work once.
 */
#include "graphics/RotateCursor.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "graphics/PropertyPageIds.h"
#include "platform/gdi/ImageData.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/Icon.h"

namespace rotate_cursor {
namespace {

constexpr int kCursorSize = 32;
constexpr int kHotSpot = 16;
constexpr DWORD kInk = 0xFF000000;
constexpr DWORD kHalo = 0xFFFFFFFF;
constexpr double kArcRadius = 9.0;
constexpr double kArcHalfWidth = 1.2;
constexpr double kCursorPi = 3.14159265358979323846;

// Three quarters of a ring, ending in an arrow head that points clockwise.
bool IsInk(double x, double y)
{
    const double dx = x - kHotSpot, dy = y - kHotSpot;
    const double r = std::sqrt(dx * dx + dy * dy);
    double a = std::atan2(dy, dx);
    // atan2 gives -pi to pi; the shift makes it 0 to 2 pi. As y grows downwards, angles run
    // clockwise from the right, so the ring leaves out the upper right quarter.
    if (a < 0)
        a += 2 * kCursorPi;
    if (std::fabs(r - kArcRadius) <= kArcHalfWidth && a <= 1.5 * kCursorPi)
        return true;
    // The head at the ring's end, the top of the dial.
    const double hx = x - kHotSpot, hy = y - (kHotSpot - kArcRadius);
    // The head narrows to the right: 5 pixels either way at hx = 0, and a single point at hx = 5,
    // pixel (21, 7).
    return hx >= -1 && hx <= 5 && std::fabs(hy) <= 5 - hx;
}

std::vector<BYTE> DrawCursorPng()
{
    CImageData image;
    if (!image.Create(kCursorSize, kCursorSize))
        return {};
    std::vector<DWORD>& pixels = image.m_arrFrames[0].m_arrPixels;
    for (int y = 0; y < kCursorSize; ++y)
        for (int x = 0; x < kCursorSize; ++x) {
            DWORD dw = 0;
            if (IsInk(x, y))
                dw = kInk;
            else if (IsInk(x - 1, y) || IsInk(x + 1, y) || IsInk(x, y - 1) || IsInk(x, y + 1))
                dw = kHalo;
            pixels[static_cast<size_t>(y) * kCursorSize + x] = dw;
        }
    // The dial's centre, where the cursor points.
    pixels[static_cast<size_t>(kHotSpot) * kCursorSize + kHotSpot] = kInk;
    std::vector<BYTE> bytes;
    if (EncodeImage(image, ImageFormat::Png, 0, bytes) != ImageError::None)
        bytes.clear();
    return bytes;
}

} // namespace
} // namespace rotate_cursor

void RegisterRotateCursor()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        static const std::vector<BYTE> s_bytes = rotate_cursor::DrawCursorPng();
        // After a failed encoding nothing is registered, and call_once does not try again.
        if (s_bytes.empty())
            return;
        static const CursorResourceEntry kEntry[] = {
            {IDC_ROTATE_CURSOR, s_bytes.data(), s_bytes.size(), rotate_cursor::kHotSpot, rotate_cursor::kHotSpot}};
        LumoraRegisterCursors(kEntry, 1);
    });
}
