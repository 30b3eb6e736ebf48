// Writes the seed corpora of the picture, metafile, icon and bitmap fuzz targets: small valid
// files made by our own writers or built byte by byte, each checked to load, and a few damaged
// copies; and compiled formula images for the evaluator. Usage: MakeReaderSeeds <output
// folder>; the corpora go to its image/, metafile/, icon/, dib/, wave/ and formula/ folders.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dibs/DibsExports.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "fuzz/ReaderSeedBytes.h"
#include "mathkit/Formula.h"
#include "platform/base/String.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "platform/media/WaveFile.h"
#include "platform/ui/Icon.h"
#include "platform/ui/WinUser.h"

namespace reader_seed_maker {

using reader_seeds::Bytes;
using reader_seeds::Seed;

// The seed and whether it must load; damaged seeds may or may not.
struct CheckedSeed {
    Seed seed;
    // True by default, so a seed pushed without a flag has to pass its loader; AddDamaged passes
    // false.
    bool bLoads = true;
};

// A file that cannot be opened gives no bytes, which WriteCorpus later reports as a seed that
// could not be made.
Bytes ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A picture made by our own writer, through a file as the program saves one.
Bytes Saved(ImageFormat format, bool bAlpha)
{
    CImageData image;
    if (!image.Create(9, 6))
        return {};
    // Colours step with the position so that no two pixels match: at x = 3, y = 2 red is 75, green
    // 80 and blue 0x30. With alpha, opacity climbs from 0 in the left column to 224 in the right
    // one; without it every pixel is opaque.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            image.m_arrFrames[0].m_arrPixels[size_t(y) * 9 + x] =
                DWORD(bAlpha ? (x * 28) << 24 : 0xFF000000u) | DWORD(x * 25) << 16 | DWORD(y * 40) << 8 | 0x30;
    image.m_bHasAlpha = bAlpha;
    // Each call overwrites the same scratch file, so the bytes are read back before the next
    // picture is saved.
    const std::string strPath = PrepareFuzzEnvironment() + "/seed.picture";
    if (SaveImageToFile(image, strPath, format, 80) != ImageError::None)
        return {};
    return ReadAll(strPath);
}

// The bytes are a copy: they may be one of the seeds the list is about to outgrow.
void AddDamaged(std::vector<CheckedSeed>& seeds, const std::string& strName, const Bytes bytes, size_t nHeaderByte)
{
    // Makes two damaged copies, one cut short and one with the byte at nHeaderByte set to 0xFF.
    // The caller picks an offset inside a header field of its format, so that the damage hits a
    // size or count rather than pixels.
    seeds.push_back({{"bad-cut-" + strName, reader_seeds::Truncated(bytes, 2, 3)}, false});
    seeds.push_back({{"bad-byte-" + strName, reader_seeds::WithByte(bytes, nHeaderByte, 0xFF)}, false});
}

std::vector<CheckedSeed> ImageSeeds()
{
    std::vector<CheckedSeed> seeds;
    for (const Seed& seed : reader_seeds::MakeBmpSeeds())
        seeds.push_back({seed});
    for (const Seed& seed : reader_seeds::MakeGifSeeds())
        seeds.push_back({seed});
    seeds.push_back({{"saved.bmp", Saved(ImageFormat::Bmp, false)}});
    seeds.push_back({{"saved-alpha.bmp", Saved(ImageFormat::Bmp, true)}});
    seeds.push_back({{"saved.png", Saved(ImageFormat::Png, false)}});
    seeds.push_back({{"saved-alpha.png", Saved(ImageFormat::Png, true)}});
    seeds.push_back({{"saved.jpg", Saved(ImageFormat::Jpeg, false)}});
    seeds.push_back({{"dib32.ico", reader_seeds::MakeIcoFile(1, {{8, reader_seeds::MakeIconDib(8, 32)}}, 32)}});
    // Four from the end is saved.png, after which came saved-alpha.png, saved.jpg and dib32.ico. A
    // seed added between them shifts the index. Byte 20 is the high byte of the PNG height.
    AddDamaged(seeds, "saved.png", seeds[seeds.size() - 4].seed.bytes, 20);
    // Here and on the next line the source is picked by its place in the maker's list, so the name
    // given holds only while that order does.
    AddDamaged(seeds, "anim.gif", reader_seeds::MakeGifSeeds()[1].bytes, 7);
    AddDamaged(seeds, "rle8.bmp", reader_seeds::MakeBmpSeeds()[8].bytes, 22);
    return seeds;
}

std::vector<CheckedSeed> IconSeeds()
{
    using reader_seeds::MakeIconDib;
    using reader_seeds::MakeIcoFile;
    // The same 9 by 6 picture serves twice, as the PNG entry inside sizes.ico and as a bare file
    // given to the icon loader.
    const Bytes png = Saved(ImageFormat::Png, true);
    std::vector<CheckedSeed> seeds = {
        {{"sizes.ico", MakeIcoFile(1, {{16, MakeIconDib(16, 32)}, {32, MakeIconDib(32, 4)}, {9, png}}, 32)}},
        {{"mono.ico", MakeIcoFile(1, {{8, MakeIconDib(8, 1)}}, 1)}},
        {{"pal8.cur", MakeIcoFile(2, {{12, MakeIconDib(12, 8)}}, 8)}},
        {{"rgb24.ico", MakeIcoFile(1, {{6, MakeIconDib(6, 24)}}, 24)}},
        {{"picture.png", png}},
    };
    // Byte 4 is the low byte of the icon count, so the damaged copy claims 255 entries where the
    // file has three.
    AddDamaged(seeds, "sizes.ico", seeds[0].seed.bytes, 4);
    return seeds;
}

std::vector<CheckedSeed> MetafileSeeds()
{
    // Both images are kept in variables because the damaged copies below are made from them as
    // well.
    const Bytes emf = reader_seeds::MakeEnhMetaFile();
    const Bytes wmf = reader_seeds::MakeWinMetaFile(/*bPlaceable=*/true);
    std::vector<CheckedSeed> seeds = {
        {{"shapes.emf", emf}},
        {{"placeable.wmf", wmf}},
        {{"plain.wmf", reader_seeds::MakeWinMetaFile(/*bPlaceable=*/false)}},
    };
    AddDamaged(seeds, "shapes.emf", emf, 53);
    AddDamaged(seeds, "placeable.wmf", wmf, 29);
    return seeds;
}

std::vector<CheckedSeed> DibSeeds()
{
    std::vector<CheckedSeed> seeds;
    for (const Seed& seed : reader_seeds::MakeBmpSeeds())
        seeds.push_back({seed});
    seeds.push_back({{"saved.bmp", Saved(ImageFormat::Bmp, false)}});
    // Index 2 must be the four-bit bitmap, the third that MakeBmpSeeds returns. Byte 18 is the low
    // byte of the width in the BMP header.
    AddDamaged(seeds, "pal4.bmp", seeds[2].seed.bytes, 18);
    return seeds;
}

std::vector<CheckedSeed> WaveSeeds()
{
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the data
    // chunk starts at 36 and the list chunk can go in just there.
    const Bytes tone = lumora::media::MakeToneWave(440.0, 20, 8000);
    // A list chunk of odd size before the data: the reader must step over its pad byte.
    Bytes listed(tone.begin(), tone.begin() + 36);
    // The size field says 3 and leaves out the final zero, the pad byte that brings the chunk to
    // an even length; 12 bytes are added in all.
    const BYTE kList[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    listed.insert(listed.end(), std::begin(kList), std::end(kList));
    listed.insert(listed.end(), tone.begin() + 36, tone.end());
    // The RIFF size leaves out its own eight-byte header. It has to be rewritten, low byte first,
    // or it would still describe the file without the added 12 bytes.
    const DWORD nRiff = DWORD(listed.size() - 8);
    for (int i = 0; i < 4; ++i)
        listed[4 + i] = BYTE(nRiff >> (8 * i));
    std::vector<CheckedSeed> seeds = {
        {{"tone.wav", tone}},
        {{"listed.wav", listed}},
    };
    AddDamaged(seeds, "tone.wav", tone, 16);
    return seeds;
}

// Only the format is asked for here, so a wave seed counts as loading once that call accepts it.
bool WaveLoads(const Bytes& bytes)
{
    lumora::media::WaveFormat format;
    return lumora::media::ReadWaveFormat(bytes.data(), bytes.size(), &format);
}

// Takes over the handle: it is deleted whether or not it played, and a null handle simply counts
// as not played. This lets MetafileLoads pass a freshly made handle straight in.
bool PlaysInto(HENHMETAFILE hEmf)
{
    CFuzzCanvas canvas(40, 40);
    const RECT rc{0, 0, 40, 40};
    const bool bPlayed = hEmf && canvas.IsValid() && PlayEnhMetaFile(canvas.GetDC(), hEmf, &rc);
    if (hEmf)
        DeleteEnhMetaFile(hEmf);
    return bPlayed;
}

// Tries the bytes as an enhanced metafile first and as a Windows metafile only if that does not
// load and play, so one check serves both kinds of seed.
bool MetafileLoads(const Bytes& bytes)
{
    const UINT nSize = UINT(bytes.size());
    return PlaysInto(SetEnhMetaFileBits(nSize, bytes.data())) ||
           PlaysInto(SetWinMetaFileBits(nSize, bytes.data(), nullptr, nullptr));
}

// The loader takes a path, so the bytes go through a scratch file. It is named seed.ico whatever
// the seed is called, so the cursor and the bare PNG have to be told by their contents.
bool IconLoads(const Bytes& bytes)
{
    const std::u16string strPath = WriteScratchFile("seed.ico", bytes.data(), bytes.size());
    HANDLE h = LumoraLoadIconImage(nullptr, strPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    if (!h)
        return false;
    DestroyIcon(static_cast<HICON>(h));
    return true;
}

bool DibLoads(const Bytes& bytes)
{
    const std::u16string strPath = WriteScratchFile("seed.bmp", bytes.data(), bytes.size());
    DibSection* pDib = DsLoadFromBMPFile(strPath.c_str(), nullptr);
    DsDeleteDIBS(pDib);
    // The pointer is only compared with null here; the bitmap itself has already been deleted.
    return pDib != nullptr;
}

bool ImageLoads(const Bytes& bytes)
{
    CImageData image;
    return LoadImageFromMemory(bytes.data(), bytes.size(), image) == ImageError::None;
}

// A compiled image behind the variable-count byte the evaluator's target reads first.
Bytes CompiledFormula(const char* pszText, const char* pszNames, BYTE nCount)
{
    // The first call gets a buffer of four bytes, meant to be too small, and leaves the size
    // needed in nProbe. Any other outcome, such as a syntax error, yields no bytes and so stops
    // the corpus.
    std::int32_t nProbe = 0;
    char szMessage[kFormulaMessageSize];
    int nOffset = 0;
    if (CompileFormula(&nProbe, sizeof nProbe, pszText, szMessage, &nOffset, pszNames) != kFormulaImageTooSmall)
        return {};
    // Doubles give the image its alignment, and the extra one covers a remainder: 100 bytes need
    // 100 / 8 + 1 = 13 of them. Only nProbe bytes are copied out.
    std::vector<double> arrImage(static_cast<size_t>(nProbe) / sizeof(double) + 1);
    if (CompileFormula(arrImage.data(), static_cast<unsigned>(nProbe), pszText, szMessage, &nOffset, pszNames) != kFormulaOk)
        return {};
    Bytes bytes{nCount};
    const auto* pImage = reinterpret_cast<const BYTE*>(arrImage.data());
    bytes.insert(bytes.end(), pImage, pImage + nProbe);
    return bytes;
}

std::vector<CheckedSeed> FormulaSeeds()
{
    // Grows to x*y+x*y+x and so on, 2401 characters, to make a long image out of a plain formula.
    std::string strLong = "x";
    for (int i = 0; i < 1200; ++i)
        strLong += i % 2 ? "+x" : "*y";
    std::vector<CheckedSeed> seeds = {
        {{"sum.formula", CompiledFormula("x+y*2", "x y", 3)}},
        {{"functions.formula", CompiledFormula("sin(x)^2+cos(y)/exp(z)-atan2(x,y)", "x y z", 4)}},
        {{"deep.formula", CompiledFormula("((((x+1)*(y-2))/((x+3)*(y+4)))^2)", "x y", 3)}},
        {{"division.formula", CompiledFormula("1/(x-0.5)+log(y)", "x y", 3)}},
        {{"long.formula", CompiledFormula(strLong.c_str(), "x y", 3)}},
    };
    // The leading 1 steps over the count byte, so the byte changed is number 24 of the image
    // itself.
    seeds.push_back({{"bad-byte-sum.formula", reader_seeds::WithByte(seeds[0].seed.bytes, 1 + 16 + 8, 0x7F)}, false});
    return seeds;
}

bool FormulaLoads(const Bytes& bytes)
{
    // The count byte alone is no image. It is skipped below, since the check passes three values
    // whatever it says.
    if (bytes.size() <= 1)
        return false;
    // Images live in buffers aligned for their numbers.
    std::vector<double> arrImage((bytes.size() - 1 + sizeof(double) - 1) / sizeof(double));
    std::memcpy(arrImage.data(), bytes.data() + 1, bytes.size() - 1);
    double dResult = 0;
    // None of these is 0.5 or below zero, so 1/(x-0.5)+log(y) has a finite result and the sound
    // seeds can evaluate without error.
    const double arrValues[3] = {0.25, 2.0, 1.5};
    return EvaluateFormula(arrImage.data(), &dResult, nullptr, 3, arrValues) == kFormulaOk;
}

// Stops at the first seed that is empty, fails a load it must pass or cannot be written; files
// written before it stay. Damaged seeds are written without calling pLoads, as either outcome is
// allowed for them.
bool WriteCorpus(const std::string& strFolder, const std::vector<CheckedSeed>& seeds, bool (*pLoads)(const Bytes&))
{
    std::filesystem::create_directories(strFolder);
    for (const CheckedSeed& checked : seeds) {
        const Seed& seed = checked.seed;
        if (seed.bytes.empty() || (checked.bLoads && !pLoads(seed.bytes))) {
            std::fprintf(stderr, "seed %s could not be made or does not load\n", seed.strName.c_str());
            return false;
        }
        std::ofstream out(strFolder + "/" + seed.strName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
        if (!out)
            return false;
        std::printf("%s/%s: %zu bytes\n", strFolder.c_str(), seed.strName.c_str(), seed.bytes.size());
    }
    return true;
}

int Run(const std::string& strOut)
{
    PrepareFuzzEnvironment();
    // Each list is built only when its turn comes, so a failed corpus also spares the making of
    // the later ones.
    const bool bWritten = WriteCorpus(strOut + "/image", ImageSeeds(), ImageLoads) &&
                          WriteCorpus(strOut + "/icon", IconSeeds(), IconLoads) &&
                          WriteCorpus(strOut + "/metafile", MetafileSeeds(), MetafileLoads) &&
                          WriteCorpus(strOut + "/dib", DibSeeds(), DibLoads) &&
                          WriteCorpus(strOut + "/wave", WaveSeeds(), WaveLoads) &&
                          WriteCorpus(strOut + "/formula", FormulaSeeds(), FormulaLoads);
    return bWritten ? 0 : 1;
}

}  // namespace reader_seed_maker

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    return reader_seed_maker::Run(argv[1]);
}
