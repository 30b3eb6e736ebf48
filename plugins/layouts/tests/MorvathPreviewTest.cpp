// Layout and colour-scheme thumbnails, checked at the pixels their geometry fixes and saved
// as PNG for a person to look at.

#include <string>
#include <vector>

#include "MorvathLibrary.h"

namespace {

constexpr COLORREF kThumbnailGrey = RGB(0x90, 0x90, 0x82);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSymbolBlue = RGB(150, 190, 235);

// Needs an exact colour match; right and bottom are exclusive, and the area must lie within the
// canvas because At does not check its coordinates.
bool AnyPixel(const CThumbnailCanvas& canvas, const RECT& rc, COLORREF cr)
{
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (canvas.At(x, y) == cr)
                return true;
    return false;
}

// Placeholder coordinates are ten-thousandths scaled to the canvas, here 100 by 75: 6000 and 6600
// down give 45 and 49.5, so row 46 crosses the subtitle bar, while row 20 is bare background.
TEST(MorvathPreview, TitleSlideThumbnailShowsTheTitleBar)
{
    CThumbnailCanvas canvas(100, 75);
    const RECT rc{0, 0, 100, 75};
    EXPECT_EQ(Morvath().DrawMorvathPreviewByIndex(canvas.DC(), &rc, 1), 1);
    EXPECT_EQ(canvas.At(50, 32), kThumbnailGrey);
    EXPECT_EQ(canvas.At(50, 46), kThumbnailGrey);  // the subtitle bar (2100, 6000)-(7900, 6600)
    EXPECT_EQ(canvas.At(50, 20), kWhite);
    EXPECT_EQ(canvas.At(0, 0), kBlack);
}

// The call still answers 1 for id 7. ASSERT stops at the first wrong pixel instead of reporting up
// to 1200 of them.
TEST(MorvathPreview, AnIdThatIsNoLayoutLeavesTheFramedWhiteRectangle)
{
    CThumbnailCanvas canvas(40, 30);
    const RECT rc{0, 0, 40, 30};
    EXPECT_EQ(Morvath().DrawMorvathPreviewByIndex(canvas.DC(), &rc, 7), 1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool bBorder = x == 0 || y == 0 || x == 39 || y == 29;
            ASSERT_EQ(canvas.At(x, y), bBorder ? kBlack : kWhite) << x << "," << y;
        }
}

TEST(MorvathPreview, SymbolsAndFiguresFillTheirPlaceholders)
{
    CThumbnailCanvas canvas(200, 150);
    const RECT rc{0, 0, 200, 150};
    Morvath().DrawMorvathPreviewByIndex(canvas.DC(), &rc, 102);  // title and table
    const RECT rcTable{10, 30, 190, 135};
    EXPECT_TRUE(AnyPixel(canvas, rcTable, kSymbolBlue));
    Morvath().DrawMorvathPreviewByIndex(canvas.DC(), &rc, 101);  // title and extended graphic
    EXPECT_TRUE(AnyPixel(canvas, rcTable, kThumbnailGrey));
    // The same canvas is drawn over, so blue left from the table symbol would show here if the
    // second call did not repaint the background.
    EXPECT_FALSE(AnyPixel(canvas, rcTable, kSymbolBlue));
    Morvath().DrawMorvathPreviewByIndex(canvas.DC(), &rc, 104);  // title and chart
    // The tallest bar: x from 200 * 34 / 80 = 85 to 115, from y = 30 + 105 * 3 / 17 = 48 down.
    EXPECT_EQ(canvas.At(100, 60), kWhite);
    EXPECT_EQ(canvas.At(85, 60), kThumbnailGrey);
}

TEST(MorvathPreview, ColourSchemeThumbnailPlacesEachPart)
{
    // Eight distinct colours let a sampled pixel tell which entry painted it.
    const COLORREF c[8] = {RGB(250, 250, 240), RGB(10, 20, 30),  RGB(120, 120, 120), RGB(200, 0, 0),
                           RGB(0, 120, 200),   RGB(0, 160, 60),  RGB(230, 180, 0),   RGB(130, 0, 160)};
    CThumbnailCanvas canvas(101, 52);
    const RECT rc{0, 0, 101, 52};
    EXPECT_EQ(Morvath().DrawColorScheme(canvas.DC(), &rc, c), 1);
    EXPECT_EQ(canvas.At(9, 20), c[1]);   // the bullet
    EXPECT_EQ(canvas.At(0, 0), kBlack);  // the frame
    EXPECT_EQ(canvas.At(97, 3), c[0]);
    EXPECT_EQ(canvas.At(55, 45), c[4]);
    EXPECT_EQ(canvas.At(65, 45), c[5]);
    EXPECT_EQ(canvas.At(75, 45), c[6]);
    EXPECT_EQ(canvas.At(85, 45), c[7]);
    EXPECT_EQ(canvas.At(50, 30), c[1]);  // the axis above the bars
    EXPECT_EQ(canvas.At(20, 37), c[4]);  // inside the arrow
    EXPECT_EQ(canvas.At(40, 42), c[2]);  // its shadow below the slanted edge
    // Glyph shapes depend on the font, so the title is searched for across a region rather than
    // tested at one point.
    EXPECT_TRUE(AnyPixel(canvas, RECT{35, 7, 100, 14}, c[3]));  // the title text
    EXPECT_TRUE(SaveBitmapToPng(canvas.Bitmap(), TestOutputPath("color-scheme-101x52.png").c_str()));
    CThumbnailCanvas large(404, 208);
    const RECT rcLarge{0, 0, 404, 208};
    Morvath().DrawColorScheme(large.DC(), &rcLarge, c);
    EXPECT_TRUE(SaveBitmapToPng(large.Bitmap(), TestOutputPath("color-scheme-404x208.png").c_str()));
}

TEST(MorvathPreview, NamesFollowTheModuleHandedOver)
{
    auto firstName = [] {
        std::u16string strName;
        Morvath().EnumMorvath(
            [](const LayoutDef*, int, int, const WCHAR* pszName, void* pUser) {
                auto* p = static_cast<std::u16string*>(pUser);
                // Answering 0 ends only the current group, so later groups still call back; the
                // empty check keeps the first name from being overwritten.
                if (p->empty())
                    *p = pszName;
                return 0;
            },
            &strName);
        return strName;
    };
    HMODULE hOther = LoadLibrary(u"Language\\LMRST2052.dll");
    ASSERT_NE(hOther, nullptr);
    EXPECT_EQ(Morvath().SetDLLUIRes(hOther), hOther);
    EXPECT_EQ(firstName(), u"无切换");  // string 1 of that module
    // The resource module is state of the library shared by the tests of this process, so its own
    // module is put back before the test ends.
    Morvath().SetDLLUIRes(Morvath().hModule);
    EXPECT_EQ(firstName(), u"文字版式");
}

TEST(MorvathPreview, TinyThumbnailsAndOverlongRecordsStayInside)
{
    CThumbnailCanvas canvas(12, 9);
    // An 8 by 5 target, drawn with ids that are layouts and ids that are not. Corner (0, 0) lies
    // two pixels outside it and must keep the magenta fill.
    const RECT rc{2, 2, 10, 7};
    for (int nId = 0; nId <= 105; ++nId)
        EXPECT_EQ(Morvath().DrawMorvathPreviewByIndex(canvas.DC(), &rc, nId), 1) << nId;
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 255));  // beyond the reach of the 2-pixel frames
    // A record claiming more than five entries draws its five.
    LayoutDef def{};
    def.count = 1000;
    // Each entry covers the whole slide, so the centre turns grey whichever of them is drawn last.
    for (LayoutPlaceholder& entry : def.placeholders)
        entry = {1, 0, 0, 10000, 10000};
    CThumbnailCanvas large(20, 20);
    const RECT rcLarge{0, 0, 20, 20};
    Morvath().DrawMorvathPreview(large.DC(), &rcLarge, &def);
    EXPECT_EQ(large.At(10, 10), kThumbnailGrey);
}

// Every layout's thumbnail on one sheet, in id order, six to a row.
TEST(MorvathPreview, SavesEveryLayoutThumbnail)
{
    std::vector<int> ids;
    // Probing ids finds layouts that EnumMorvath leaves out, such as 5 and 91, so the sheet holds
    // 34 where the listing names 22.
    for (int nId = -1; nId <= 110; ++nId) {
        LayoutDef def{};
        if (Morvath().GetMorvath(&def, nId))
            ids.push_back(nId);
    }
    ASSERT_EQ(ids.size(), 34u);
    constexpr int kCellWidth = 160, kCellHeight = 120, kGap = 10, kColumns = 6;
    // Rounds up: 34 layouts take (34 + 5) / 6 = 6 rows, the last with four cells filled.
    const int nRows = int(ids.size() + kColumns - 1) / kColumns;
    CThumbnailCanvas sheet(kColumns * (kCellWidth + kGap) + kGap, nRows * (kCellHeight + kGap) + kGap, 0x00D8D8D8);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int x = kGap + int(i % kColumns) * (kCellWidth + kGap), y = kGap + int(i / kColumns) * (kCellHeight + kGap);
        const RECT rc{x, y, x + kCellWidth, y + kCellHeight};
        Morvath().DrawMorvathPreviewByIndex(sheet.DC(), &rc, ids[i]);
    }
    EXPECT_TRUE(SaveBitmapToPng(sheet.Bitmap(), TestOutputPath("layout-thumbnails.png").c_str()));
}

}  // namespace
