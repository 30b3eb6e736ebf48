// The thumbnail of a colour scheme: a title and a bulleted line of text, an arrow with its
// shadow and a small bar chart, each in the scheme's colours.

#include "plugins/layouts/MorvathExports.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Resource.h"
#include "plugins/layouts/GdiGuards.h"
#include "plugins/layouts/MorvathResources.h"

namespace morvath {

namespace {

constexpr int kUnitsAcross = 101;
constexpr int kUnitsDown = 52;
constexpr int kFaceNameLength = 32;

// The order is the contract with the caller: each value indexes the array of 8 colours given to
// DrawColorScheme, so moving an enumerator changes which of them is read.
enum SchemeColor { kBackground, kText, kShadow, kTitle, kFill, kAccent1, kAccent2, kAccent3 };

// Positions in 1/101 of the width and 1/52 of the height of the thumbnail.
class CSchemeGrid {
public:
    explicit CSchemeGrid(const RECT& rc) : m_rc(rc), m_nWidth(rc.right - rc.left), m_nHeight(rc.bottom - rc.top) {}
    // Multiplies before it divides, so the fraction is dropped once, at the end: in a rectangle
    // 202 wide starting at 0, unit 35 gives 202 * 35 / 101 = 70. Shapes that name the same unit
    // therefore meet on the same pixel.
    int X(int nUnits) const { return m_rc.left + m_nWidth * nUnits / kUnitsAcross; }
    int Y(int nUnits) const { return m_rc.top + m_nHeight * nUnits / kUnitsDown; }
    POINT At(int x, int y) const { return {X(x), Y(y)}; }
    int Smaller() const { return std::min(m_nWidth, m_nHeight); }

private:
    RECT m_rc;
    int m_nWidth;
    int m_nHeight;
};

// The caller owns the returned font; DrawSchemeText hands it to a guard that deletes it. The face
// name comes from the UI resources, or from the stock GUI font when there is no module or the
// string fails to load.
HFONT CreateSchemeFont(int nHeight)
{
    LOGFONTW font{};
    font.lfHeight = nHeight;
    font.lfCharSet = DEFAULT_CHARSET;
    WCHAR szFace[kFaceNameLength] = {};
    HMODULE hModule = UIResource();
    if (hModule == nullptr || LoadString(hModule, kSchemeFontString, szFace, kFaceNameLength) == 0) {
        LOGFONTW guiFont{};
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(guiFont), &guiFont);
        std::memcpy(szFace, guiFont.lfFaceName, sizeof(szFace));
        szFace[kFaceNameLength - 1] = 0;
    }
    std::memcpy(font.lfFaceName, szFace, sizeof(szFace));
    return CreateFontIndirect(&font);
}

// Leaves its two colours set in the DC, since DrawTexts saves and restores them around both calls.
// An id without a string gives length 0, and nothing is drawn.
void DrawSchemeText(HDC hDC, int nId, int nHeight, COLORREF crText, COLORREF crBack, POINT pt)
{
    WCHAR szText[kNameBufferSize];
    const int nLength = LookUpName(nId, szText);
    CSelectedObject font(hDC, CreateSchemeFont(nHeight));
    SetBkColor(hDC, crBack);
    SetTextColor(hDC, crText);
    TextOut(hDC, pt.x, pt.y, szText, nLength);
}

// Polygon joins the last point to the first itself, so callers list each corner once.
void DrawPolygon(HDC hDC, const POINT* pPoints, int nCount, COLORREF crPen, COLORREF crBrush)
{
    CSelectedObject pen(hDC, CreatePen(PS_SOLID, 1, crPen));
    CSelectedObject brush(hDC, CreateSolidBrush(crBrush));
    Polygon(hDC, pPoints, nCount);
}

void DrawTexts(HDC hDC, const CSchemeGrid& grid, const COLORREF* c)
{
    // Opaque mode makes crBack fill the cells behind the letters. The mode and both colours are
    // the caller's DC state and are put back at the end.
    const int nOldMode = SetBkMode(hDC, OPAQUE);
    const COLORREF crOldBack = GetBkColor(hDC), crOldText = GetTextColor(hDC);
    DrawSchemeText(hDC, kSchemeTitleId, grid.Smaller() * 6 / kUnitsDown, c[kTitle], c[kBackground], grid.At(35, 7));
    // FillRect leaves out the right and bottom edges: at 202 by 104 this is x 16 to 20 and y 38 to
    // 42, a square of 4 pixels.
    const RECT rcBullet{grid.X(8), grid.Y(19), grid.X(10), grid.Y(21)};
    HBRUSH hBullet = CreateSolidBrush(c[kText]);
    FillRect(hDC, &rcBullet, hBullet);
    DeleteObject(hBullet);
    DrawSchemeText(hDC, kSchemeBodyId, grid.Smaller() * 4 / kUnitsDown, c[kText], c[kBackground], grid.At(15, 18));
    SetBkMode(hDC, nOldMode);
    SetBkColor(hDC, crOldBack);
    SetTextColor(hDC, crOldText);
}

void DrawArrows(HDC hDC, const CSchemeGrid& grid, const COLORREF* c)
{
    // The same outline as the arrow, one unit further right and down. It must be drawn first, so
    // that the arrow covers all but a strip on those two sides.
    const POINT shadow[] = {grid.At(11, 31), grid.At(11, 45), grid.At(36, 45), grid.At(46, 39), grid.At(36, 31)};
    DrawPolygon(hDC, shadow, 5, c[kShadow], c[kShadow]);
    const POINT arrow[] = {grid.At(10, 30), grid.At(10, 44), grid.At(35, 44), grid.At(45, 38), grid.At(35, 30)};
    DrawPolygon(hDC, arrow, 5, c[kText], c[kFill]);
}

void DrawBars(HDC hDC, const CSchemeGrid& grid, const COLORREF* c)
{
    struct {
        int nLeft, nTop;
        SchemeColor color;
    } const bars[] = {{50, 40, kFill}, {60, 35, kAccent1}, {70, 30, kAccent2}, {80, 33, kAccent3}};
    for (const auto& bar : bars) {
        const POINT points[] = {grid.At(bar.nLeft, bar.nTop), grid.At(bar.nLeft + 10, bar.nTop),
                                grid.At(bar.nLeft + 10, 50), grid.At(bar.nLeft, 50)};
        DrawPolygon(hDC, points, 4, c[kText], c[bar.color]);
    }
    // The axes come after the bars, to lie over their left and bottom edges. Both LineTo calls go
    // on from the current position, so their order matters: down from y 27, above the tallest bar
    // at 30, then right to 95, past the last bar's edge at 90.
    CSelectedObject pen(hDC, CreatePen(PS_SOLID, 1, c[kText]));
    MoveToEx(hDC, grid.X(50), grid.Y(27), nullptr);
    LineTo(hDC, grid.X(50), grid.Y(50));
    LineTo(hDC, grid.X(95), grid.Y(50));
}

}  // namespace

}  // namespace morvath

using namespace morvath;

int DrawColorScheme(HDC hDC, const RECT* prc, const COLORREF* pColors)
{
    const CSchemeGrid grid(*prc);
    {
        // The block ends both guards before the other steps start. Rectangle fills the whole area
        // with the background colour, so it has to come before them.
        CSelectedObject pen(hDC, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        CSelectedObject brush(hDC, CreateSolidBrush(pColors[kBackground]));
        Rectangle(hDC, prc->left, prc->top, prc->right, prc->bottom);
    }
    DrawTexts(hDC, grid, pColors);
    DrawArrows(hDC, grid, pColors);
    DrawBars(hDC, grid, pColors);
    return 1;
}
