// Writes the 24 preset fill textures, Texture_1.bmp .. Texture_24.bmp, into the folder given on
// the command line. Each texture is 128 x 128 pixels, 24 bits, drawn from seeded value noise in
// one of six looks (wood, marble, canvas, granite, paper, weave) and one of four colourings,
// so the same build always gives the same pictures. Tiled, each one repeats without a seam.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 128;
constexpr int kTextureCount = 24;
constexpr int kLooks = 6;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// The four colourings: each look runs from the dark colour to the light one.
constexpr Rgb kPalettes[4][2] = {
    {{96, 58, 30}, {214, 168, 112}},    // brown
    {{40, 70, 120}, {190, 214, 240}},   // blue
    {{60, 96, 48}, {200, 226, 170}},    // green
    {{90, 90, 90}, {236, 232, 224}},    // stone
};

// A hash of a lattice point, wrapped so that the noise tiles every `period` cells.
double Lattice(int x, int y, int period, uint32_t seed)
{
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double Smooth(double t)
{
    return t * t * (3 - 2 * t);
}

// Value noise at (x, y) in pixels with `cells` cells across the texture.
double Noise(double x, double y, int cells, uint32_t seed)
{
    const double fx = x * cells / kSize, fy = y * cells / kSize;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    const double a = Lattice(ix, iy, cells, seed), b = Lattice(ix + 1, iy, cells, seed);
    const double c = Lattice(ix, iy + 1, cells, seed), d = Lattice(ix + 1, iy + 1, cells, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Turbulence(double x, double y, uint32_t seed)
{
    double sum = 0, weight = 0.5;
    for (int cells = 4; cells <= 32; cells *= 2, weight *= 0.5)
        sum += weight * Noise(x, y, cells, seed + static_cast<uint32_t>(cells));
    return sum / 0.9375;
}

// The light level 0..1 of a look at a pixel.
double Level(int look, int x, int y, uint32_t seed)
{
    const double t = Turbulence(x, y, seed);
    switch (look) {
    case 0:  // wood: rings along y, bent by the noise
        return 0.5 + 0.5 * std::sin(2 * kPi * (4.0 * y / kSize + 2.0 * t));
    case 1:  // marble: veins across the diagonal
        return std::pow(std::fabs(std::sin(2 * kPi * ((x + y) / double(kSize) + 1.5 * t))), 0.4);
    case 2:  // canvas: fine threads both ways
        return 0.55 + 0.2 * std::sin(2 * kPi * x * 16.0 / kSize) * std::sin(2 * kPi * y * 16.0 / kSize) + 0.25 * t;
    case 3:  // granite: speckles
        return Noise(x, y, 64, seed) > 0.7 ? 0.1 : 0.4 + 0.6 * t;
    case 4:  // paper: soft and light
        return 0.75 + 0.25 * t;
    default: {  // weave: alternating bands of eight threads
        const bool across = ((x / 16) + (y / 16)) % 2 == 0;
        const double thread = std::sin(2 * kPi * (across ? x : y) * 8.0 / kSize);
        return 0.45 + 0.3 * thread * thread + 0.25 * t;
    }
    }
}

void PutLittle(std::vector<unsigned char>& bytes, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<unsigned char> MakeTexture(int number)
{
    const int index = number - 1;
    const int look = index % kLooks;
    const Rgb* palette = kPalettes[index / kLooks];
    const uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(number);
    const int row = kSize * 3;  // a multiple of 4: no padding
    std::vector<unsigned char> bytes(54 + static_cast<size_t>(row) * kSize);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 10, 54, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, kSize, 4);
    PutLittle(bytes, 22, kSize, 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, 24, 2);
    PutLittle(bytes, 34, static_cast<uint32_t>(row * kSize), 4);
    PutLittle(bytes, 38, 3780, 4);  // 96 dpi
    PutLittle(bytes, 42, 3780, 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double level = Level(look, x, y, seed);
            level = level < 0 ? 0 : level > 1 ? 1 : level;
            const Rgb& dark = palette[0];
            const Rgb& light = palette[1];
            // Rows are stored bottom up, blue first.
            unsigned char* p = &bytes[54 + static_cast<size_t>(kSize - 1 - y) * row + x * 3];
            p[0] = static_cast<unsigned char>(dark.b + (light.b - dark.b) * level);
            p[1] = static_cast<unsigned char>(dark.g + (light.g - dark.g) * level);
            p[2] = static_cast<unsigned char>(dark.r + (light.r - dark.r) * level);
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    for (int number = 1; number <= kTextureCount; ++number) {
        const std::string path = std::string(argv[1]) + "/Texture_" + std::to_string(number) + ".bmp";
        const std::vector<unsigned char> bytes = MakeTexture(number);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            if (file != nullptr)
                std::fclose(file);
            return 1;
        }
        if (std::fclose(file) != 0)
            return 1;
    }
    return 0;
}
