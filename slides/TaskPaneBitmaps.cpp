// The task pane's pictures, drawn here at start-up as 24-bit BMPs: bitmap 407, the task icons
// (16 x 16 on magenta: 0 open, 1 new document, 2 web site, 3 design template, 4 colour
// scheme), and bitmap 441, the show buttons' marks (12 x 12 on pure blue: 0 checked,
// 1 clear).

#include <string_view>
#include <vector>

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DrawnBitmap.h"
#include "slides/TaskPane.h"
#include "slides/TaskpanShowButton.h"

namespace task_pane_bitmaps {
namespace {

constexpr int kIcon = 16;
constexpr int kMark = kShowButtonMarkSize;

// One picture per string block: rows of characters, each mapped to a colour below.
DWORD Colour(char ch, DWORD dwMask)
{
    switch (ch) {
    case '#': return 0x000000;
    case 'w': return 0xFFFFFF;
    case 'g': return 0x808080;
    case 'y': return 0xF0C040;   // folder
    case 'o': return 0xC08020;   // folder edge
    case 'b': return 0x3070D0;   // globe, slide title
    case 'l': return 0x90C8F0;   // globe light
    case 'n': return 0x30A040;   // land
    case 'r': return 0xD04040;
    case 'v': return 0x8040C0;
    default: return dwMask;
    }
}

constexpr std::string_view kIcons[] = {
    // 0: open (a folder)
    "................"
    "................"
    "..oooo.........."
    ".oyyyyo........."
    ".oyyyyoooooooo.."
    ".oyyyyyyyyyyyo.."
    ".oyoooooooooooo."
    ".oyowwwwwwwwwwo."
    ".oyowwwwwwwwwo.."
    ".ooywwwwwwwwwo.."
    ".ooywwwwwwwwo..."
    ".oowwwwwwwwwo..."
    ".ooooooooooo...."
    "................"
    "................"
    "................",
    // 1: new document (a sheet with a folded corner)
    "................"
    "...########....."
    "...#wwwwww##...."
    "...#wwwwww#w#..."
    "...#wwwwww####.."
    "...#wwwwwwwww#.."
    "...#wggggggww#.."
    "...#wwwwwwwww#.."
    "...#wggggggww#.."
    "...#wwwwwwwww#.."
    "...#wggggggww#.."
    "...#wwwwwwwww#.."
    "...#wwwwwwwww#.."
    "...###########.."
    "................"
    "................",
    // 2: web site (a globe)
    "................"
    ".....######....."
    "...##llbbbb##..."
    "..#llnnbbbbbb#.."
    "..#lnnnnbbnnb#.."
    ".#lbnnnbbbnnnb#."
    ".#bbbnnbbbnnnb#."
    ".#bbbbnbbbbnbb#."
    ".#bbbbbbbbbbbb#."
    ".#bbbbbnnbbbbb#."
    ".#bbbbnnnnbbbb#."
    "..#bbbbnnbbbb#.."
    "..#bbbbbnbbbb#.."
    "...##bbbbbb##..."
    ".....######....."
    "................",
    // 3: design template (a slide with a title bar and a coloured band)
    "................"
    "................"
    ".##############."
    ".#bbbbbbbbbbbb#."
    ".#bbbbbbbbbbbb#."
    ".#wwwwwwwwwwww#."
    ".#wggggggggwww#."
    ".#wwwwwwwwwwww#."
    ".#wggggggwwwww#."
    ".#wwwwwwwwwwww#."
    ".#rrrrrrrrrrrr#."
    ".#rrrrrrrrrrrr#."
    ".##############."
    "................"
    "................"
    "................",
    // 4: colour scheme (four swatches)
    "................"
    "................"
    ".######.######.."
    ".#bbbb#.#rrrr#.."
    ".#bbbb#.#rrrr#.."
    ".#bbbb#.#rrrr#.."
    ".#bbbb#.#rrrr#.."
    ".######.######.."
    "................"
    ".######.######.."
    ".#nnnn#.#vvvv#.."
    ".#nnnn#.#vvvv#.."
    ".#nnnn#.#vvvv#.."
    ".#nnnn#.#vvvv#.."
    ".######.######.."
    "................",
};

constexpr std::string_view kMarks[] = {
    // 0: checked
    "............"
    ".##########."
    ".#wwwwwwww#."
    ".#wwwwww#w#."
    ".#wwwww##w#."
    ".#w#ww###w#."
    ".#w######w#."
    ".#ww####ww#."
    ".#www##www#."
    ".#wwwwwwww#."
    ".##########."
    "............",
    // 1: clear
    "............"
    ".##########."
    ".#wwwwwwww#."
    ".#wwwwwwww#."
    ".#wwwwwwww#."
    ".#wwwwwwww#."
    ".#wwwwwwww#."
    ".#wwwwwwww#."
    ".#wwwwwwww#."
    ".#wwwwwwww#."
    ".##########."
    "............",
};

template <size_t N>
std::vector<BYTE> DrawStrip(const std::string_view (&arrPictures)[N], int nSize, DWORD dwMask)
{
    const int cx = nSize * static_cast<int>(N);
    std::vector<DWORD> arrPixels(static_cast<size_t>(cx) * nSize, dwMask);
    for (size_t n = 0; n < N; ++n)
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x)
                arrPixels[static_cast<size_t>(y) * cx + n * nSize + static_cast<size_t>(x)] =
                    Colour(arrPictures[n][static_cast<size_t>(y * nSize + x)], dwMask);
    return EncodeBmp24(cx, nSize, arrPixels);
}

template <size_t N>
constexpr bool AllOfSize(const std::string_view (&arrPictures)[N], size_t nSize)
{
    for (const std::string_view& picture : arrPictures)
        if (picture.size() != nSize * nSize)
            return false;
    return true;
}
static_assert(AllOfSize(kIcons, kIcon) && AllOfSize(kMarks, kMark));

const std::vector<BYTE> kIconsBmp = DrawStrip(kIcons, kIcon, 0xFF00FF);
const std::vector<BYTE> kMarksBmp = DrawStrip(kMarks, kMark, 0x0000FF);
const BitmapResourceEntry kTaskPaneBitmaps[] = {
    {kIdbTaskPaneIcons, kIconsBmp.data(), kIconsBmp.size()},
    {kIdbShowButtonMarks, kMarksBmp.data(), kMarksBmp.size()},
};
LUMORA_REGISTER_BITMAPS(kTaskPaneBitmaps);

} // namespace
} // namespace task_pane_bitmaps
