// Writes the picture bullets of the BULLETS folder into the folder given on the command line:
// 32 x 32 pixel, 24-bit BMP files of simple shaded shapes on white, each edge smoothed by 4 x 4
// samples a pixel, so that every build gives the same pictures.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kSamples = 4;

struct Rgb {
    double r, g, b;
};

// Coverage of a point (in pixels, the picture's centre at 16, 16) and its colour there.
using Shape = std::function<bool(double x, double y)>;
using Shade = std::function<Rgb(double x, double y)>;

// The shape decides whether a sample is covered, and the shade is asked for a colour only where it
// is.
struct Picture {
    const char* pszName;
    Shape shape;
    Shade shade;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    // Clamping lets the shades pass positions beyond their range: below 0 gives a, above 1 gives
    // b, and no channel leaves the span between the two colours.
    t = std::fmin(1.0, std::fmax(0.0, t));
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A ball lit from the upper left.
Shade Ball(const Rgb& dark, const Rgb& light)
{
    return [=](double x, double y) {
        // The lightest point is (12, 11) and the darkest colour is reached 18 pixels away. The
        // centre (16, 16) lies about 6.4 pixels off, so it gets a mix of about 0.36.
        const double d = std::hypot(x - 12.0, y - 11.0) / 18.0;
        return Mix(light, dark, d);
    };
}

Shade Vertical(const Rgb& top, const Rgb& bottom)
{
    // The blend runs from y = 4 to y = 28, with an even mix at 16; rows outside that band take the
    // plain end colour.
    return [=](double, double y) { return Mix(top, bottom, (y - 4.0) / 24.0); };
}

bool InDisc(double x, double y, double r)
{
    return std::hypot(x - 16.0, y - 16.0) <= r;
}

bool InDiamond(double x, double y)
{
    // The sum of both offsets bounds the diamond: (22, 22) gives 6 + 6 = 12 and is still inside.
    return std::fabs(x - 16.0) + std::fabs(y - 16.0) <= 12.0;
}

bool InSquare(double x, double y)
{
    return std::fabs(x - 16.0) <= 10.0 && std::fabs(y - 16.0) <= 10.0;
}

// A five-pointed star by the even-odd rule over its outline.
bool InStar(double x, double y)
{
    constexpr double kPi = 3.14159265358979323846;
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        // Even corners are the outer tips and odd ones the notches, 36 degrees apart. Since y
        // grows downwards, the start at -90 degrees puts the first tip at the top, at y = 16.5 -
        // 14 = 2.5.
        const double r = i % 2 == 0 ? 14.0 : 5.6;
        const double a = -kPi / 2 + i * kPi / 5;
        px[i] = 16.0 + r * std::cos(a);
        py[i] = 16.5 + r * std::sin(a);
    }
    bool bInside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        // An edge counts only when its ends lie on different sides of y. That skips horizontal
        // edges, so the division never meets a zero height, and counts a corner shared by two
        // edges correctly.
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
            bInside = !bInside;
    }
    return bInside;
}

double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    // Clamping the projection to 0..1 measures from the nearer end point beyond the segment, which
    // gives strokes round ends. The two end points must differ, or the divisor is zero.
    const double t = std::fmin(1.0, std::fmax(0.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)));
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

bool InCheck(double x, double y)
{
    // Both strokes share the point (13, 24), so their round ends join without a notch.
    return SegmentDistance(x, y, 6, 17, 13, 24) <= 3.0 || SegmentDistance(x, y, 13, 24, 26, 8) <= 3.0;
}

bool InArrow(double x, double y)
{
    const bool bShaft = x >= 5.0 && x <= 18.0 && std::fabs(y - 16.0) <= 4.0;
    // The head narrows from a half-height of 10.2 at x = 16 to a tip at x = 28. It overlaps the
    // shaft between 16 and 18, which leaves no gap.
    const bool bHead = x >= 16.0 && x <= 28.0 && std::fabs(y - 16.0) <= (28.0 - x) * 0.85;
    return bShaft || bHead;
}

std::vector<uint8_t> Render(const Picture& picture)
{
    // BMP rows are padded to a multiple of four bytes. At 32 pixels a row is 96 bytes and needs no
    // padding, but another kSize might.
    const int nStride = (kSize * 3 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<size_t>(nStride) * kSize, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel.
                    const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
                    const Rgb c = picture.shape(px, py) ? picture.shade(px, py) : Rgb{255, 255, 255};
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            constexpr double kCount = kSamples * kSamples;
            // Rows are stored bottom-up.
            uint8_t* p = &pixels[static_cast<size_t>(kSize - 1 - y) * nStride + x * 3];
            // Bytes go out in blue, green, red order. A channel with 8 white samples and 8 at zero
            // averages 127.5 and is stored as 128.
            p[0] = static_cast<uint8_t>(std::lround(sum.b / kCount));
            p[1] = static_cast<uint8_t>(std::lround(sum.g / kCount));
            p[2] = static_cast<uint8_t>(std::lround(sum.r / kCount));
        }
    }
    return pixels;
}

// The lowest byte goes first whatever the machine's byte order: 0x4D42 in two bytes gives 0x42,
// 0x4D, the letters "BM".
void PutLe(std::vector<uint8_t>& out, uint32_t n, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        out.push_back(static_cast<uint8_t>((n >> (8 * i)) & 0xFF));
}

bool WriteBmp(const std::string& strPath, const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> file;
    // The 14-byte file header and 40-byte info header are written field by field, so the order and
    // widths of the calls below are the file layout. With 3072 pixel bytes the file size comes to
    // 3126.
    const uint32_t nHeaders = 14 + 40;
    PutLe(file, 0x4D42, 2);
    PutLe(file, nHeaders + static_cast<uint32_t>(pixels.size()), 4);
    PutLe(file, 0, 4);
    PutLe(file, nHeaders, 4);
    PutLe(file, 40, 4);
    PutLe(file, kSize, 4);
    // A positive height declares the rows bottom-up, which must match the order Render stores them
    // in.
    PutLe(file, kSize, 4);
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    PutLe(file, 0, 4);
    PutLe(file, static_cast<uint32_t>(pixels.size()), 4);
    PutLe(file, 3780, 4);   // 96 dpi
    PutLe(file, 3780, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    file.insert(file.end(), pixels.begin(), pixels.end());
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    const bool bWritten = std::fwrite(file.data(), 1, file.size(), pFile) == file.size();
    // The file is closed even after a short write, and a failing close counts as failure because
    // buffered data may only reach the disk then.
    return std::fclose(pFile) == 0 && bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const Picture pictures[] = {
        {"BallBlue.bmp", [](double x, double y) { return InDisc(x, y, 12.0); }, Ball({20, 50, 140}, {170, 210, 255})},
        {"BallGreen.bmp", [](double x, double y) { return InDisc(x, y, 12.0); }, Ball({20, 100, 40}, {180, 240, 170})},
        {"BallRed.bmp", [](double x, double y) { return InDisc(x, y, 12.0); }, Ball({150, 20, 20}, {255, 180, 170})},
        {"DiamondOrange.bmp", InDiamond, Vertical({255, 200, 90}, {210, 100, 10})},
        {"SquarePurple.bmp", InSquare, Vertical({200, 160, 230}, {90, 40, 140})},
        {"StarGold.bmp", InStar, Vertical({255, 230, 120}, {200, 140, 0})},
        {"CheckGreen.bmp", InCheck, Vertical({90, 200, 90}, {20, 120, 40})},
        {"ArrowTeal.bmp", InArrow, Vertical({100, 210, 210}, {10, 110, 120})},
    };
    // The first file that cannot be written ends the run with code 1, and those already written
    // stay. The folder must exist, as fopen does not create it.
    for (const Picture& picture : pictures) {
        const std::string strPath = std::string(argv[1]) + "/" + picture.pszName;
        if (!WriteBmp(strPath, Render(picture))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], strPath.c_str());
            return 1;
        }
    }
    return 0;
}
