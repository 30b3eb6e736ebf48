/*
 * Saves, loads and draws fill effects: solid colours, gradients, patterns, textures and pictures.
 * Fill() builds a record, Saved() and Loaded() pass it through memory, and DrawFillEffect() paints
 * it on a test surface whose pixels are then read or counted. A picture fill holds only an index
 * into a document's file store, and neither loading nor drawing is given a document, so those
 * tests first make one current. Records outside the known tables must survive saving but draw
 * nothing.
 */
#include "graphics/FillEffect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/UniqueFileArray.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/MemFile.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/ImageFile.h"

namespace fill_effect_test {

// 0xRRGGBB values as the surface returns them. The records take COLORREF, where red is 0x0000FF,
// so the same number means a different colour on each side.
constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;

// A document that is current for the test's duration.
class CCurrentDocument {
public:
    CCurrentDocument() { SetCurrentDocument(&m_doc); }
    // The pointer is cleared before m_doc is destroyed, so it never outlives the document. It
    // becomes null and not the previous document, so two of these objects must not overlap.
    ~CCurrentDocument() { SetCurrentDocument(nullptr); }
    CDocData* Data() { return m_doc.GetDocData(); }

private:
    CQLDoc m_doc;
};

std::vector<BYTE> Saved(const SFillEffect& fill)
{
    CMemFile file;
    CEasyFile stream(&file);
    fill.Save(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // The position is at the end after saving and has to go back before the bytes are read.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The bytes come by value because CMemFile works on a writable buffer.
SFillEffect Loaded(std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CEasyFile stream(&file);
    SFillEffect fill;
    fill.Load(&stream);
    return fill;
}

// The item defaults to -1, which stands for no item. Fields that are not set here keep the values
// of a default record.
SFillEffect Fill(DWORD dwKind, COLORREF cr1 = 0, COLORREF cr2 = 0, LONG nItem = -1, BYTE byShade = 0)
{
    SFillEffect fill;
    fill.dwKind = dwKind;
    fill.crColor1 = cr1;
    fill.crColor2 = cr2;
    fill.nItem = nItem;
    fill.byShade = byShade;
    return fill;
}

// A 40 x 30 picture, blue with a red top-left pixel, written into the scratch folder.
CString WriteTilePicture(const CScratchFolder& scratch)
{
    CImageData image;
    EXPECT_TRUE(image.Create(40, 30));
    for (DWORD& px : image.m_arrFrames[0].m_arrPixels)
        px = 0xFF000000u | kBlue;
    // The single red pixel marks the origin of each tile, so counting red pixels later counts
    // tiles.
    image.m_arrFrames[0].m_arrPixels[0] = 0xFF000000u | kRed;
    EXPECT_EQ(SaveImageToFile(image, scratch.Native("tile.png"), ImageFormat::Png), ImageError::None);
    return scratch.Wide("tile.png");
}

} // namespace fill_effect_test

using fill_effect_test::Fill;

TEST(FillEffect, RecordsSaveTheirItemAsAnIntegerOrAFileReference)
{
    const std::vector<BYTE> defaults = fill_effect_test::Saved(SFillEffect());
    // The numbers are little-endian. Sixteen bytes come before the item, whose last four bytes of
    // 0xFF are -1.
    const std::vector<BYTE> kDefault = {0, 0, 0, 0x70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(defaults, kDefault);

    const std::vector<BYTE> texture = fill_effect_test::Saved(Fill(MakeFillEffectKind(kFillEffectTexture), 0, 0, 5));
    ASSERT_EQ(texture.size(), 20u);
    EXPECT_EQ(std::vector<BYTE>(texture.begin() + 16, texture.end()), (std::vector<BYTE>{5, 0, 0, 0}));

    // A gradient outside the tables loads as it was saved.
    const SFillEffect odd = Fill(MakeGradientKind(kGradientFromCentre, 3, kGradientOneColour), 1, 2, 7, 9);
    const SFillEffect back = fill_effect_test::Loaded(fill_effect_test::Saved(odd));
    EXPECT_EQ(std::memcmp(&odd, &back, sizeof(odd)), 0);
}

TEST(FillEffect, APictureFillCopiedInlineNamesAnEntryOfTheOtherDocument)
{
    CScratchFolder scratch;
    std::ofstream(scratch.Native("back.png"), std::ios::binary) << "picture bytes";
    std::vector<BYTE> bytes;
    {
        // The inner block destroys the source before the target exists. Otherwise the source's
        // destructor could clear the current document while the target is in use. It also shows
        // that the saved bytes are enough without the source.
        fill_effect_test::CCurrentDocument source;
        int nIndex = -1;
        source.Data()->GetUniqueFiles()->AddFile(&nIndex, scratch.Wide("back.png"), 0, TRUE);
        source.Data()->SetSaveFlag(kSaveFlagIndex, 0);
        source.Data()->SetSaveFlag(kSaveFlagInline, 1);
        bytes = fill_effect_test::Saved(Fill(MakeFillEffectKind(kFillEffectPicture), 0, 0, nIndex));
    }
    // 16 bytes of fields, then the inline reference in place of the integer: 1048 bytes ahead of
    // the content and the 13 bytes of "picture bytes".
    EXPECT_EQ(bytes.size(), 16u + 1048u + 13u);
    fill_effect_test::CCurrentDocument target;
    // Nothing in the bytes tells which form was used, so the target needs the same flags as the
    // source.
    target.Data()->SetSaveFlag(kSaveFlagIndex, 0);
    target.Data()->SetSaveFlag(kSaveFlagInline, 1);
    const SFillEffect first = fill_effect_test::Loaded(bytes);
    const SFillEffect second = fill_effect_test::Loaded(bytes);
    ASSERT_GE(first.nItem, 0);
    // The content is already in the store at the second load, so both records name one entry.
    EXPECT_EQ(second.nItem, first.nItem);
    const int nIndex = static_cast<int>(first.nItem);
    ASSERT_NE(target.Data()->GetUniqueFiles()->GetEntry(&nIndex), nullptr);
    EXPECT_EQ(target.Data()->GetUniqueFiles()->GetSize(), 1);
}

TEST(FillEffect, APatternColoursWhiteAndLeavesBlack)
{
    // As COLORREF these are red and green. Pattern 1 alternates them from pixel to pixel, so
    // neighbours differ and diagonals match.
    const SFillEffect pattern = Fill(MakeFillEffectKind(kFillEffectPattern), 0x0000FF, 0x00FF00, 1);
    CStyledSurface white(8, 8);
    const RECT rc = {0, 0, 8, 8};
    DrawFillEffect(white.DC(), &pattern, &rc);
    EXPECT_EQ(white.At(0, 0), fill_effect_test::kRed);
    EXPECT_EQ(white.At(1, 1), fill_effect_test::kRed);
    EXPECT_EQ(white.At(1, 0), fill_effect_test::kGreen);
    EXPECT_EQ(white.At(0, 1), fill_effect_test::kGreen);
    // The pattern is combined with what lies beneath and does not replace it: white takes the
    // pattern's colour, while black stays 0. The black pixels count as inked, which gives 8 * 8 =
    // 64.
    CStyledSurface black(8, 8, 0);
    DrawFillEffect(black.DC(), &pattern, &rc);
    EXPECT_EQ(black.CountInked(), 64);
    EXPECT_EQ(black.At(0, 0), 0u);
    EXPECT_EQ(black.At(1, 0), 0u);
}

TEST(FillEffect, SolidFillsAndFillsOutsideTheTablesDrawOnlyWhatTheyName)
{
    const RECT rc = {2, 2, 10, 10};
    CStyledSurface solid(12, 12);
    // A solid fill takes its colour from crColor2, so the blue is passed second.
    const SFillEffect fill = Fill(MakeFillEffectKind(kFillEffectSolid), 0, RGB(0, 0, 255));
    DrawFillEffect(solid.DC(), &fill, &rc);
    EXPECT_EQ(solid.At(2, 2), fill_effect_test::kBlue);
    EXPECT_EQ(solid.At(9, 9), fill_effect_test::kBlue);
    EXPECT_FALSE(solid.IsInked(10, 10));  // right and bottom edges are left out

    // Each record fails one lookup: no fill chosen, a variant, direction or colour mode outside
    // the tables, an item index or an unknown kind. Items count from 0, so an index equal to the
    // table's count is the first one past its end.
    const SFillEffect kNothing[] = {
        SFillEffect(),
        Fill(MakeGradientKind(kGradientFromCentre, 2, kGradientOneColour), RGB(255, 0, 0)),
        Fill(MakeGradientKind(6, 0, kGradientOneColour), RGB(255, 0, 0)),
        Fill(MakeGradientKind(kGradientHorizontal, 0, 0), RGB(255, 0, 0)),
        Fill(MakeFillEffectKind(kFillEffectTexture), 0, 0, kPresetTextureCount),
        Fill(MakeFillEffectKind(kFillEffectPattern), 0, 0, kFillPatternCount),
        Fill(MakeFillEffectKind(kFillEffectPicture), 0, 0, -1),
        Fill(MakeFillEffectKind(9)),
    };
    for (const SFillEffect& nothing : kNothing) {
        SCOPED_TRACE(nothing.dwKind);
        CStyledSurface surface(12, 12);
        DrawFillEffect(surface.DC(), &nothing, &rc);
        EXPECT_EQ(surface.CountInked(), 0);
    }
}

TEST(FillEffect, GradientsRunBetweenTheirTwoColours)
{
    const RECT rc = {0, 0, 20, 40};
    struct GradientCase {
        const char* pszName;
        SFillEffect fill;
        POINT ptA;
        DWORD crA;
        POINT ptB;
        DWORD crB;
    };
    // With one colour the shade sets the far end: 255 runs to white and 0 to black. Variant 2 runs
    // from the first colour to the second and back, so the second lies at y 20, halfway down the
    // 40 rows.
    const GradientCase kCases[] = {
        {"one colour to white", Fill(MakeGradientKind(kGradientHorizontal, 0, 1), RGB(255, 0, 0), 0, -1, 255),
         {10, 0}, 0xFF0000, {10, 39}, 0xFFFFFF},
        {"one colour to black", Fill(MakeGradientKind(kGradientHorizontal, 0, 1), RGB(255, 0, 0), 0, -1, 0),
         {10, 0}, 0xFF0000, {10, 39}, 0x000000},
        {"two colours ignore the shade",
         Fill(MakeGradientKind(kGradientVertical, 0, 2), RGB(255, 0, 0), RGB(0, 0, 255), -1, 128), {0, 20}, 0xFF0000,
         {19, 20}, 0x0000FF},
        {"three stops end in the first colour",
         Fill(MakeGradientKind(kGradientHorizontal, 2, 2), RGB(255, 0, 0), RGB(0, 0, 255)), {10, 0}, 0xFF0000,
         {10, 20}, 0x0000FF},
        {"the centre colour of a centre gradient",
         Fill(MakeGradientKind(kGradientFromCentre, 0, 2), RGB(255, 0, 0), RGB(0, 0, 255)), {10, 20}, 0xFF0000,
         {0, 0}, 0x0000FF},
    };
    // The pixels at the ends need not have the exact end colours, so each channel may differ by up
    // to 24. For red 0xFF, 0xE7 passes and 0xE6 does not.
    const auto near = [](DWORD a, DWORD b) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (d > 24 || d < -24)
                return false;
        }
        return true;
    };
    for (const GradientCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CStyledSurface surface(20, 40);
        DrawFillEffect(surface.DC(), &c.fill, &rc);
        EXPECT_PRED2(near, surface.At(c.ptA.x, c.ptA.y), c.crA) << std::hex << surface.At(c.ptA.x, c.ptA.y);
        EXPECT_PRED2(near, surface.At(c.ptB.x, c.ptB.y), c.crB) << std::hex << surface.At(c.ptB.x, c.ptB.y);
    }
}

TEST(FillEffect, ACornerGradientKeepsToItsRectangleAndTheCallersClip)
{
    CStyledSurface surface(40, 40);
    CRgn clip;
    // The clip covers x 0..14 and the fill starts at x 5, so only x 5..14 can be painted. (20, 20)
    // is in the rectangle but beyond the clip.
    clip.CreateRectRgn(0, 0, 15, 40);
    surface.DC()->SelectClipRgn(&clip);
    const RECT rc = {5, 5, 30, 30};
    const SFillEffect fill = Fill(MakeGradientKind(kGradientFromCorner, 0, 2), RGB(255, 0, 0), RGB(0, 0, 255));
    DrawFillEffect(surface.DC(), &fill, &rc);
    EXPECT_TRUE(surface.IsInked(6, 6));
    EXPECT_FALSE(surface.IsInked(20, 20));  // outside the caller's clip
    EXPECT_FALSE(surface.IsInked(2, 2));    // outside the rectangle
    CRgn after;
    // GetClipRgn copies into a region that already exists, so an empty one is made first. It
    // returns 1 when the context has a clip and 0 when it has none.
    after.CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(surface.DC()->GetClipRgn(&after), 1);
    // Any clip set while drawing has to be undone, leaving the caller's region exactly as it was.
    EXPECT_TRUE(after.EqualRgn(&clip));

    // Without a clip of the caller's, the context ends without one.
    CStyledSurface open(40, 40);
    const SFillEffect corner = Fill(MakeGradientKind(kGradientFromCorner, 3, 2), RGB(255, 0, 0), RGB(0, 0, 255));
    DrawFillEffect(open.DC(), &corner, &rc);
    // A clip left over from the drawing would return 1 here and cut off whatever the caller draws
    // next.
    EXPECT_EQ(open.DC()->GetClipRgn(&after), 0);
    EXPECT_TRUE(open.IsInked(20, 20));
    EXPECT_FALSE(open.IsInked(35, 35));
}

TEST(FillEffect, ATiledPictureRepeatsInsideItsRectangleOnly)
{
    CScratchFolder scratch;
    fill_effect_test::CCurrentDocument document;
    int nIndex = -1;
    // The document must already be current and hold the picture, because the fill passes on
    // nothing but this index.
    document.Data()->GetUniqueFiles()->AddFile(&nIndex, fill_effect_test::WriteTilePicture(scratch), 0, TRUE);
    ASSERT_GE(nIndex, 0);
    CStyledSurface surface(140, 100);
    const RECT rc = {10, 10, 110, 80};
    const SFillEffect tiled = Fill(MakeFillEffectKind(kFillEffectPictureTiled), 0, 0, nIndex);
    DrawFillEffect(surface.DC(), &tiled, &rc);
    int nCorners = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 140; ++x)
            nCorners += surface.At(x, y) == fill_effect_test::kRed;
    // Tiles of 40 x 30 start at x 10, 50, 90 and y 10, 40, 70, which makes 3 * 3 = 9 red corners.
    // The last column and row are cut off by the rectangle.
    EXPECT_EQ(nCorners, 9);
    EXPECT_EQ(surface.At(90, 70), fill_effect_test::kRed);
    // The count runs over the whole surface, so 7000 proves both that the rectangle is full and
    // that nothing lies outside it.
    EXPECT_EQ(surface.CountInked(0, 0, 140, 100), 100 * 70);

    CStyledSurface stretched(140, 100);
    const SFillEffect picture = Fill(MakeFillEffectKind(kFillEffectPicture), 0, 0, nIndex);
    DrawFillEffect(stretched.DC(), &picture, &rc);
    // Stretched, the picture appears once and its red pixel stays near the top-left corner, so the
    // middle of the rectangle is blue.
    EXPECT_EQ(stretched.At(60, 50), fill_effect_test::kBlue);
    EXPECT_FALSE(stretched.IsInked(5, 5));
}

TEST(FillEffect, PresetTexturesAreReadFromTheProgramFolder)
{
    for (int nTexture : {0, 23}) {
        SCOPED_TRACE(nTexture);
        CStyledSurface surface(30, 30);
        const RECT rc = {5, 5, 25, 25};
        const SFillEffect texture = Fill(MakeFillEffectKind(kFillEffectTexture), 0, 0, nTexture);
        DrawFillEffect(surface.DC(), &texture, &rc);
        // 20 * 20 = 400 pixels, so the texture leaves no gap in the rectangle.
        EXPECT_EQ(surface.CountInked(5, 5, 25, 25), 400);
        EXPECT_EQ(surface.CountInked(0, 0, 30, 5), 0);
    }
}

// A texture drawn again, with others in between, lies where it did the first time.
TEST(FillEffect, ATextureDrawnAgainTilesAlike)
{
    const RECT rc = {3, 2, 57, 41};
    const SFillEffect texture = Fill(MakeFillEffectKind(kFillEffectTexture), 0, 0, 7);
    const SFillEffect other = Fill(MakeFillEffectKind(kFillEffectTexture), 0, 0, 8);
    CStyledSurface first(60, 44), between(60, 44), second(60, 44);
    DrawFillEffect(first.DC(), &texture, &rc);
    // Another texture is drawn in between, so anything kept from the first drawing has been
    // followed by a different one before the texture returns.
    DrawFillEffect(between.DC(), &other, &rc);
    DrawFillEffect(second.DC(), &texture, &rc);
    int nDifferent = 0;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 60; ++x)
            nDifferent += first.At(x, y) != second.At(x, y) ? 1 : 0;
    EXPECT_EQ(nDifferent, 0);
    // Two empty surfaces would also compare equal, so the first must be filled completely: (57 -
    // 3) * (41 - 2) pixels.
    EXPECT_EQ(first.CountInked(3, 2, 57, 41), 54 * 39);
}
