/*
 * Draws the underline and over-decoration strips pixel by pixel in memory and hands them out as
 * BMP bytes. StripBytes creates a CStripCanvas, lets one drawing function fill its cells and
 * encodes the result. FormatDialogBitmapBytes keeps both results in static storage, and
 * RegisterFormatDialogBitmaps registers pointers into them. A cell's index is the kind or mark
 * number, so the drawing order must match those numbers.
 */
#include "textdialogs/FormatDialogBitmaps.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/gdi/GdiObject.h"
#include "textdialogs/FormatDialogIds.h"

namespace format_dialog_bitmaps {
namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr int kLineY = 8;
constexpr int kLabelHeight = 12;
constexpr double kPi = 3.14159265358979323846;

// A strip of 64 x 16 cells drawn on a memory DC and read back as BMP bytes.
class CStripCanvas {
public:
    explicit CStripCanvas(int nCells) : m_nWidth(nCells * kDecorationCellWidth)
    {
        // The bitmap is attempted only once the DC exists. If either fails the canvas stays
        // unready, and callers must check IsReady before drawing.
        m_bReady = m_dc.CreateCompatibleDC(nullptr) &&
                   m_bitmap.CreateBitmap(m_nWidth, kDecorationCellHeight, 1, 32, nullptr);
        if (!m_bReady)
            return;
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, m_nWidth, kDecorationCellHeight, kPaper);
    }
    ~CStripCanvas()
    {
        // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap has to
        // be deselected here. Without readiness there is no old bitmap to restore.
        if (m_bReady)
            m_dc.SelectObject(m_pOld);
    }
    // A copy would own the same GDI objects and restore the old bitmap twice.
    CStripCanvas(const CStripCanvas&) = delete;
    CStripCanvas& operator=(const CStripCanvas&) = delete;

    bool IsReady() const { return m_bReady; }
    void Dot(int x, int y) { m_dc.SetPixelV(x, y, kInk); }
    // A horizontal run across the cell's line area, dashes and gaps in pixels (empty: solid).
    void Row(int nCell, int y, int nThickness, const std::vector<int>& arrPattern)
    {
        // Four pixels stay free at each side: cell 2 runs from x = 132 up to, but not including,
        // 188.
        const int x0 = nCell * kDecorationCellWidth + 4;
        const int x1 = (nCell + 1) * kDecorationCellWidth - 4;
        size_t nPart = 0;
        for (int x = x0; x < x1;) {
            // Even entries are ink and odd ones gaps, so {4, 2} in cell 2 inks 132..135, skips 136
            // and 137 and goes on at 138. Lengths must be positive or the loop would not advance,
            // and their number even or ink and gap would not alternate across the wrap.
            const int nLength = arrPattern.empty() ? x1 - x0 : arrPattern[nPart];
            const bool bInk = arrPattern.empty() || nPart % 2 == 0;
            // The last dash is cut at x1, which keeps the right margin free.
            for (int i = 0; i < nLength && x + i < x1; ++i)
                for (int t = 0; t < nThickness && bInk; ++t)
                    Dot(x + i, y + t);
            x += nLength;
            if (!arrPattern.empty())
                nPart = (nPart + 1) % arrPattern.size();
        }
    }
    void Wave(int nCell, int y, int nThickness)
    {
        const int x0 = nCell * kDecorationCellWidth + 4;
        for (int i = 0; i < kDecorationCellWidth - 8; ++i) {
            // One wave takes 8 pixels, with offsets 0, 1, 2, 1, 0, -1, -2, -1. A wave therefore
            // needs two rows above y and two below, plus any extra thickness.
            const int dy = static_cast<int>(std::lround(1.5 * std::sin(i * kPi / 4)));
            for (int t = 0; t < nThickness; ++t)
                Dot(x0 + i, y + dy + t);
        }
    }
    void Line(int x0, int y0, int x1, int y1)
    {
        PlotLinePixels(x0, y0, x1, y1, [this](int x, int y) { Dot(x, y); });
    }
    void Label(int nCell, LPCWSTR pszText)
    {
        CFont font;
        // The negative height asks for 12-pixel characters rather than a 12-pixel cell. Without
        // the font the label is left out and the rest of the strip is still drawn.
        if (!font.CreateFont(-kLabelHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体"))
            return;
        CFont* pOld = m_dc.SelectObject(&font);
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.SetTextColor(kInk);
        const CString str(pszText);
        const CSize size = m_dc.GetTextExtent(str);
        // A text 48 pixels wide starts 8 pixels into its cell. One wider than 64 would spill into
        // the neighbouring cells.
        m_dc.TextOut(nCell * kDecorationCellWidth + (kDecorationCellWidth - size.cx) / 2, 1, str);
        // The font is a local and must be out of the DC before it is destroyed.
        m_dc.SelectObject(pOld);
    }

    std::vector<BYTE> ToBmp() const
    {
        std::vector<DWORD> arrPixels(static_cast<size_t>(m_nWidth) * kDecorationCellHeight);
        for (int y = 0; y < kDecorationCellHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x) {
                const COLORREF cr = m_dc.GetPixel(x, y);
                // COLORREF keeps red in the lowest byte, while these pixels carry it in bits
                // 16..23, so RGB(255, 0, 0) changes from 0x0000FF to 0xFF0000.
                arrPixels[static_cast<size_t>(y) * m_nWidth + x] =
                    static_cast<DWORD>(GetRValue(cr)) << 16 | static_cast<DWORD>(GetGValue(cr)) << 8 | GetBValue(cr);
            }
        return EncodeBmp24(m_nWidth, kDecorationCellHeight, arrPixels);
    }

private:
    int m_nWidth;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    bool m_bReady = false;
};

void DrawUnderlineKinds(CStripCanvas& canvas)
{
    canvas.Label(0, u"无下划线");
    canvas.Label(1, u"文字下划线");
    canvas.Row(1, 14, 1, {});
    struct Kind {
        int nThickness;
        std::vector<int> arrPattern;
    };
    // Kinds 2..14 in pairs of plain and thick after the single, double and thick lines.
    const Kind kKinds[] = {
        {1, {}}, {1, {}}, {2, {}},
        {1, {1, 1}}, {2, {2, 2}},
        {1, {4, 2}}, {2, {4, 2}},
        {1, {8, 3}}, {2, {8, 3}},
        {1, {6, 2, 1, 2}}, {2, {6, 2, 2, 2}},
        {1, {6, 2, 1, 2, 1, 2}}, {2, {6, 2, 2, 2, 2, 2}},
    };
    // The 13 entries fill cells 2..14; entry 0 is kind 2 and entry 12 is kind 14. Inserting an
    // entry would shift the later kinds and run into the waves at 15..17.
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        const int nKind = i + 2;
        canvas.Row(nKind, kLineY, kKinds[i].nThickness, kKinds[i].arrPattern);
    }
    // The double line has a second line below.
    canvas.Row(3, kLineY + 3, 1, {});
    canvas.Wave(15, kLineY, 1);
    canvas.Wave(16, kLineY, 2);
    // Rows 6 and 10 give the two waves the ranges 4..8 and 8..12.
    canvas.Wave(17, kLineY - 2, 1);
    canvas.Wave(17, kLineY + 2, 1);
}

// Each over-decoration is drawn above a short bar that stands for the characters.
void DrawOverMarks(CStripCanvas& canvas)
{
    canvas.Label(0, u"无");
    for (int nMark = 1; nMark < kOverMarkCount; ++nMark) {
        const int cx = nMark * kDecorationCellWidth + kDecorationCellWidth / 2;
        // The bar is 17 pixels wide on row 13; the marks stay within rows 2..8, clear of it.
        for (int x = cx - 8; x <= cx + 8; ++x)
            canvas.Dot(x, 13);
        switch (nMark) {
        case 1:   // tilde
            // One full period is subtracted because y grows downwards: the left half dips to row 7
            // and the right half rises to row 3.
            for (int i = -8; i <= 8; ++i)
                canvas.Dot(cx + i, 5 - static_cast<int>(std::lround(1.5 * std::sin(i * kPi / 8))));
            break;
        case 2:   // arc opening downwards
        case 3:   // arc opening upwards
            for (int i = -8; i <= 8; ++i) {
                // A parabola that is 3 in the middle, 2 at i = 4 and 0 at both ends. Mark 2 thus
                // peaks at row 4 and ends at row 7, while mark 3 runs from row 3 down to 6.
                const int dy = static_cast<int>(std::lround(3.0 * (1.0 - (i * i) / 64.0)));
                canvas.Dot(cx + i, nMark == 2 ? 7 - dy : 3 + dy);
            }
            break;
        case 4:   // arrow to the right
        case 5: { // arrow to the left
            canvas.Line(cx - 8, 5, cx + 8, 5);
            const int xTip = nMark == 4 ? cx + 8 : cx - 8;
            // The barbs point back from the tip: for mark 4, cx is 288, the tip is at x = 296 and
            // both barbs end at 293, on rows 2 and 8.
            const int nBack = nMark == 4 ? -3 : 3;
            canvas.Line(xTip, 5, xTip + nBack, 2);
            canvas.Line(xTip, 5, xTip + nBack, 8);
            break;
        }
        case 6:   // bar
            canvas.Line(cx - 8, 5, cx + 8, 5);
            break;
        case 7:   // star
            canvas.Line(cx - 3, 5, cx + 3, 5);
            canvas.Line(cx, 2, cx, 8);
            canvas.Line(cx - 2, 3, cx + 2, 7);
            canvas.Line(cx + 2, 3, cx - 2, 7);
            break;
        case 8:   // hat
            canvas.Line(cx - 4, 7, cx, 3);
            canvas.Line(cx, 3, cx + 4, 7);
            break;
        case 9:   // inverted hat
            canvas.Line(cx - 4, 3, cx, 7);
            canvas.Line(cx, 7, cx + 4, 3);
            break;
        case 10:
        case 11:
        case 12: {  // one, two or three dots
            const int nDots = nMark - 9;
            for (int d = 0; d < nDots; ++d) {
                // Dots are 2 x 2 pixels, 5 apart. Two start at cx - 2 and cx + 3, as the halving
                // drops the fraction; three start at cx - 5, cx and cx + 5.
                const int x = cx - (nDots - 1) * 5 / 2 + d * 5;
                canvas.Dot(x, 5);
                canvas.Dot(x + 1, 5);
                canvas.Dot(x, 6);
                canvas.Dot(x + 1, 6);
            }
            break;
        }
        case 13:  // plus
            canvas.Line(cx - 3, 5, cx + 3, 5);
            canvas.Line(cx, 2, cx, 8);
            break;
        default:
            break;
        }
    }
}

std::vector<BYTE> StripBytes(int nCells, void (*pfnDraw)(CStripCanvas&))
{
    CStripCanvas canvas(nCells);
    // The empty result marks a failure, which RegisterFormatDialogBitmaps tests for.
    if (!canvas.IsReady())
        return {};
    pfnDraw(canvas);
    return canvas.ToBmp();
}

} // namespace
} // namespace format_dialog_bitmaps

const std::vector<BYTE>& FormatDialogBitmapBytes(UINT nID)
{
    using namespace format_dialog_bitmaps;
    // The first call draws both strips, whichever id it asks for. The results are kept for the
    // whole run, a failed empty one included.
    static const std::vector<BYTE> s_underlines = StripBytes(kUnderlineKindCount, DrawUnderlineKinds);
    static const std::vector<BYTE> s_overMarks = StripBytes(kOverMarkCount, DrawOverMarks);
    static const std::vector<BYTE> s_none;
    return nID == IDB_UNDERLINE_KINDS ? s_underlines : nID == IDB_OVER_MARKS ? s_overMarks : s_none;
}

void RegisterFormatDialogBitmaps()
{
    static const bool s_bRegistered = [] {
        const std::vector<BYTE>& underlines = FormatDialogBitmapBytes(IDB_UNDERLINE_KINDS);
        const std::vector<BYTE>& overMarks = FormatDialogBitmapBytes(IDB_OVER_MARKS);
        // Registration is all or nothing, and a failure is not retried, since the static flag is
        // already set.
        if (underlines.empty() || overMarks.empty())
            return false;
        // The table and the vectors it points into are static and unchanging, so these pointers
        // stay valid after the call.
        static const BitmapResourceEntry kEntries[] = {
            {IDB_UNDERLINE_KINDS, underlines.data(), underlines.size()},
            {IDB_OVER_MARKS, overMarks.data(), overMarks.size()},
        };
        LumoraRegisterBitmaps(kEntries, std::size(kEntries));
        return true;
    }();
    (void)s_bRegistered;
}
