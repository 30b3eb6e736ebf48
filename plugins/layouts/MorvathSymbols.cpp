// The symbol bitmaps 101-107 of the layout thumbnails, drawn once when the library loads and
// exported as its default bitmap resources (8 bits per pixel, BMP bytes).

#include <algorithm>
#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "plugins/layouts/MorvathExports.h"
#include "plugins/layouts/SymbolCanvas.h"

namespace morvath {

namespace {

// Content: a table, a picture, a chart and a cycle.
std::vector<std::uint8_t> ContentSymbol()
{
    // The drawing keeps to x 8 to 55 and y 2 to 43, inside the part that kSymbols cuts out for
    // this picture.
    CSymbolCanvas c(64, 46);
    c.Frame(8, 2, 30, 20, kInkBlack);
    c.Fill(9, 3, 29, 6, kInkLightBlue);
    for (int x : {15, 22})
        c.Line(x, 2, x, 20, kInkBlack);
    for (int y : {7, 11, 15})
        c.Line(8, y, 30, y, kInkBlack);
    c.Frame(33, 2, 55, 20, kInkBlack);
    c.Fill(34, 3, 54, 19, kInkLightBlue);
    c.Disc(49, 7, 3, kInkYellow);
    // The hill, one column at a time, rising 8 pixels for every 10 towards the middle: its top is
    // at y 19 for x 34, at 15 for x 39 and at 11 for x 44.
    for (int x = 34; x <= 54; ++x)
        c.Line(x, 19 - std::min(x - 34, 54 - x) * 8 / 10, x, 19, kInkGreen);
    c.Line(8, 43, 30, 43, kInkBlack);
    c.Line(8, 24, 8, 43, kInkBlack);
    c.Fill(11, 34, 14, 42, kInkBlue);
    c.Fill(17, 28, 20, 42, kInkRed);
    c.Fill(23, 31, 26, 42, kInkGreen);
    // Two rings a pixel apart in radius make one thicker line; the two squares sit on it at the
    // upper right and lower left.
    c.Ring(44, 33, 9, kInkBlue);
    c.Ring(44, 33, 8, kInkBlue);
    c.Fill(50, 24, 53, 27, kInkBlue);
    c.Fill(35, 39, 38, 42, kInkBlue);
    return c.ToBmp();
}

// An organisation chart: one box over three.
std::vector<std::uint8_t> DiagramSymbol()
{
    CSymbolCanvas c(63, 41);
    // The frame goes on after the fill, which would otherwise paint over its edge.
    auto box = [&](int x0, int y0, int x1, int y1) {
        c.Fill(x0, y0, x1, y1, kInkLightBlue);
        c.Frame(x0, y0, x1, y1, kInkBlack);
    };
    box(22, 2, 40, 12);
    // A stem down to a rail at y 18, then three drops that stop at 23, just above the lower boxes.
    // Their x values are the middles of those boxes, to within half a pixel, so they move
    // together.
    c.Line(31, 13, 31, 18, kInkBlack);
    c.Line(10, 18, 52, 18, kInkBlack);
    for (int x : {10, 31, 52})
        c.Line(x, 18, x, 23, kInkBlack);
    box(2, 24, 19, 34);
    box(22, 24, 40, 34);
    box(43, 24, 60, 34);
    return c.ToBmp();
}

// Clip art: a small standing figure.
std::vector<std::uint8_t> ClipArtSymbol()
{
    CSymbolCanvas c(31, 40);
    c.Disc(16, 7, 4, kInkYellow);
    c.Ring(16, 7, 4, kInkBrown);
    c.Fill(11, 13, 21, 26, kInkBlue);
    // The arms reach x 7 and 25; kSymbols cuts out columns 6 to 25, so wider ones would be
    // clipped.
    c.Line(11, 14, 7, 24, kInkBlue);
    c.Line(21, 14, 25, 24, kInkBlue);
    c.Fill(12, 27, 15, 37, kInkBrown);
    c.Fill(17, 27, 20, 37, kInkBrown);
    c.Fill(10, 37, 15, 38, kInkBlack);
    c.Fill(17, 37, 22, 38, kInkBlack);
    return c.ToBmp();
}

// Media clip: a film clapper.
std::vector<std::uint8_t> MediaSymbol()
{
    CSymbolCanvas c(31, 41);
    c.Fill(4, 15, 27, 38, kInkDarkGrey);
    c.Frame(4, 15, 27, 38, kInkBlack);
    c.Fill(4, 8, 27, 13, kInkWhite);
    c.Frame(4, 8, 27, 13, kInkBlack);
    // Slanted stripes: each row starts one pixel left of the row above, so the first covers x 9 to
    // 11 at y 9 and x 6 to 8 at y 12. The rows stay between the frame lines at 8 and 13.
    for (int x = 6; x < 27; x += 6)
        for (int y = 9; y <= 12; ++y)
            c.Line(x + (12 - y), y, x + 2 + (12 - y), y, kInkBlack);
    c.Line(4, 8, 26, 2, kInkBlack);
    c.Line(4, 7, 26, 1, kInkBlack);
    c.Fill(8, 22, 23, 23, kInkGrey);
    c.Fill(8, 28, 23, 29, kInkGrey);
    return c.ToBmp();
}

// A table: a grid with a heading row.
std::vector<std::uint8_t> TableSymbol()
{
    CSymbolCanvas c(64, 33);
    // Filled first so that the grid lines stay visible over the heading. The grid spans x 2 to 61
    // and y 1 to 31, exactly the part kSymbols cuts out.
    c.Fill(2, 1, 61, 7, kInkLightBlue);
    for (int x : {2, 17, 32, 47, 61})
        c.Line(x, 1, x, 31, kInkBlack);
    for (int y : {1, 7, 13, 19, 25, 31})
        c.Line(2, y, 61, y, kInkBlack);
    return c.ToBmp();
}

// Body text: four bulleted lines.
std::vector<std::uint8_t> BodySymbol()
{
    CSymbolCanvas c(64, 40);
    for (int y : {6, 14, 22, 30}) {
        c.Fill(9, y - 1, 11, y + 1, kInkBlack);
        // The last line is shorter, like the end of a paragraph.
        c.Fill(15, y, y == 30 ? 40 : 54, y + 1, kInkDarkGrey);
    }
    return c.ToBmp();
}

// Vertical body text: columns of text running down, each with its bullet on top.
std::vector<std::uint8_t> VerticalBodySymbol()
{
    CSymbolCanvas c(64, 42);
    // Steps of 7 from 10 land exactly on 52, which the test for the short last column relies on;
    // another start or step needs another test value.
    for (int x = 10; x <= 52; x += 7) {
        c.Fill(x - 1, 4, x + 1, 6, kInkBlack);
        c.Fill(x, 10, x + 1, x == 52 ? 22 : 35, kInkDarkGrey);
    }
    return c.ToBmp();
}

// These vectors own the BMP bytes. They must stay above kSymbolBitmaps: objects in one source file
// are initialised in order, and the table takes their data pointers. Being const, they never
// reallocate, so the pointers hold while the library is loaded.
const std::vector<std::uint8_t> kContent = ContentSymbol();
const std::vector<std::uint8_t> kDiagram = DiagramSymbol();
const std::vector<std::uint8_t> kClipArt = ClipArtSymbol();
const std::vector<std::uint8_t> kMedia = MediaSymbol();
const std::vector<std::uint8_t> kTable = TableSymbol();
const std::vector<std::uint8_t> kBody = BodySymbol();
const std::vector<std::uint8_t> kVerticalBody = VerticalBodySymbol();

// The ids are those kSymbols asks for by number, so a change here needs the same change there.
const BitmapResourceEntry kSymbolBitmaps[] = {
    {101, kContent.data(), kContent.size()}, {102, kDiagram.data(), kDiagram.size()},
    {103, kClipArt.data(), kClipArt.size()}, {104, kMedia.data(), kMedia.size()},
    {105, kTable.data(), kTable.size()},     {106, kBody.data(), kBody.size()},
    {107, kVerticalBody.data(), kVerticalBody.size()},
};

}  // namespace

}  // namespace morvath

// The entries get their pointers from initialisers run at load, so the table can be read only
// after those have finished.
extern "C" MORVATH_API const LUMORA_BITMAP_TABLE LumoraBitmapTable = {
    sizeof(morvath::kSymbolBitmaps) / sizeof(morvath::kSymbolBitmaps[0]), morvath::kSymbolBitmaps};
