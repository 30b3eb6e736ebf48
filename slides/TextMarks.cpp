/*
 * Draws accents over a character box, signs for spaces and control characters, and a small marker
 * image. Signs go through DrawMarksInColour, which DrawFormattingMarks calls with the fixed grey
 * and PaintTextMark with the colour it is given. PaintTextMark is handed to the text engine by a
 * static object, so no start-up call is needed. The text functions build a font from a LOGFONT,
 * select it for a scope and put the DC's settings back before they return.
 */
#include "slides/TextMarks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/FontList.h"
#include "platform/gdi/FontTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ImageList.h"
#include "text/TextDocSite.h"

namespace text_marks {

constexpr WCHAR kControlMark = 0xFFC7;
constexpr WCHAR kSpaceMark = 0xFFA0;
// What the marks look like in a face that is not the program's symbol face.
constexpr WCHAR kControlMarkStandIn = 0x00B6;
constexpr WCHAR kSpaceMarkStandIn = 0x00B7;
constexpr WCHAR kVerticalTab = 11;
constexpr WCHAR kIdeographicSpace = 0x3000;
constexpr int kMarkerImageWidth = 8;
// In tenths of a degree, as LOGFONT has it: half a turn.
constexpr LONG kUpsideDown = -1800;

constexpr const WCHAR* kMarkFace = u"QX Extra";
constexpr const WCHAR* kAccentFace = u"Times New Roman";
constexpr const WCHAR* kMathFace = u"TVL Math";

void SetFace(LOGFONTW& lf, const WCHAR* pszFace)
{
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    // At most LF_FACESIZE - 1 characters are copied into the cleared array, so the name stays
    // terminated.
    const size_t n = std::min<size_t>(std::char_traits<WCHAR>::length(pszFace), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, pszFace, n * sizeof(WCHAR));
}

BOOL IsMarkFaceInstalled()
{
    return CFontList::Instance().HasFace(kMarkFace) ? TRUE : FALSE;
}

// Selects a font for a scope and deletes it afterwards.
class CScopedFont {
public:
    CScopedFont(CDC* pDC, const LOGFONTW& lf) : m_pDC(pDC), m_hFont(::CreateFontIndirectW(&lf))
    {
        // If the font cannot be made, the DC keeps its own font and the text is drawn with that.
        if (m_hFont != nullptr)
            m_hOld = m_pDC->SelectObject(static_cast<HGDIOBJ>(m_hFont));
    }
    ~CScopedFont()
    {
        if (m_hFont == nullptr)
            return;
        // The old font goes back first, because a font must not be deleted while a DC holds it.
        m_pDC->SelectObject(m_hOld);
        ::DeleteObject(m_hFont);
    }
    CScopedFont(const CScopedFont&) = delete;
    CScopedFont& operator=(const CScopedFont&) = delete;

private:
    CDC* m_pDC;
    HFONT m_hFont;
    HGDIOBJ m_hOld = nullptr;
};

const char16_t* AccentText(int nKind)
{
    // Kinds 2 and 3 share the breve; DrawAccentMark turns it upside down for kind 2. Kinds not
    // listed, 0 and 1 among them, give a tilde.
    switch (nKind) {
    case 2:
    case 3: return u"\u02D8";
    case 4: return u"\u20D1";
    case 5: return u"\u20D0";
    case 6: return u"_";
    case 7: return u"*";
    case 8: return u"\u02C6";
    case 9: return u"\u02C7";
    case 10: return u"\u00B7";
    case 11: return u"\u00B7\u00B7";
    case 12: return u"...";
    case 13: return u"+";
    default: return u"~";
    }
}

// The baseline, from the box top and the height of the mark.
int AccentBaseline(int nKind, int cy, int nTop)
{
    // The products are formed before the integer division to lose less. With a top of 100 and a
    // height of 24, kind 3 gives 100 + 120 / 12 = 110 and kind 6 gives 100 - 72 / 10 = 93. Kind 2
    // gives 100 - 48 / 3 = 84, above the box, because the turned glyph hangs down from its
    // baseline.
    switch (nKind) {
    case 2: return nTop - (2 * cy) / 3;
    case 3:
    case 8:
    case 9: return nTop + cy * 5 / 12;
    case 4:
    case 5: return nTop + cy / 2;
    case 6: return nTop - cy * 3 / 10;
    case 7: return nTop + cy / 4;
    case 12: return nTop - cy / 10;
    case 13: return nTop;
    default: return nTop + cy / 6;
    }
}

// The mark font: the current font as the symbol face, its height a character height.
LOGFONTW MarkFontOf(CDC* pDC, BOOL bSymbolFace)
{
    LOGFONTW lf{};
    CFont* pFont = pDC->GetCurrentFont();
    if (pFont != nullptr)
        pFont->GetLogFont(&lf);
    if (bSymbolFace) {
        // Set along with the face, since the font mapper weighs the character set heavily and
        // could pass over a symbol face asked for with a text one.
        lf.lfCharSet = SYMBOL_CHARSET;
        SetFace(lf, kMarkFace);
    }
    // In a LOGFONT a positive height means the cell and a negative one the character, so 20 and
    // -20 both become -20.
    lf.lfHeight = -std::abs(lf.lfHeight);
    return lf;
}

} // namespace text_marks

int DrawAccentMark(CDC* pDC, UINT nKind, const RECT* pCharBox, LOGFONTW baseFont)
{
    using namespace text_marks;
    if (pDC == nullptr || pCharBox == nullptr)
        return 1;
    // Only the low byte selects the accent: 0x0105 is drawn as kind 5.
    const int nAccent = static_cast<int>(nKind & 0xFF);
    const BOOL bMath = nAccent == 4 || nAccent == 5;
    LOGFONTW lf = baseFont;
    SetFace(lf, bMath ? kMathFace : kAccentFace);
    lf.lfCharSet = nAccent >= 2 && nAccent <= 6 ? DEFAULT_CHARSET : ANSI_CHARSET;
    if (nAccent == 2) {
        lf.lfEscapement = kUpsideDown;
        lf.lfOrientation = kUpsideDown;
    }
    CScopedFont font(pDC, lf);
    const UINT nOldAlign = pDC->SetTextAlign(TA_BASELINE | TA_LEFT);
    const int nBoxWidth = pCharBox->right - pCharBox->left;
    const std::u16string strText = AccentText(nAccent);
    const int nLength = static_cast<int>(strText.size());
    // Measured with the accent's font selected, so the width and height are those of the mark and
    // not of the base text.
    const CSize size = pDC->GetTextExtent(strText.c_str(), nLength);
    int x = pCharBox->left + (nBoxWidth - size.cx) / 2;
    // Turned text runs leftwards from its start, so kind 2 is placed from the right edge. In a box
    // from 100 to 120 a mark 8 wide starts at 106 normally and at 114 when turned, covering the
    // same pixels. The two math marks are combining characters, whose own advance need not tell
    // their width, so the underscore's width is used to centre them.
    if (nAccent == 2)
        x = pCharBox->right - (nBoxWidth - size.cx) / 2;
    else if (bMath)
        x = pCharBox->left + (nBoxWidth - pDC->GetTextExtent(u"_", 1).cx) / 2;
    pDC->TextOut(x, AccentBaseline(nAccent, size.cy, pCharBox->top), strText.c_str(), nLength);
    pDC->SetTextAlign(nOldAlign);
    return 1;
}

namespace text_marks {

void DrawMarksInColour(CDC* pDC, int x, int y, const WCHAR* pszText, int nCount, const int* pAdvances, COLORREF color)
{
    if (pDC == nullptr || pszText == nullptr || pAdvances == nullptr || nCount <= 0)
        return;
    const BOOL bSymbolFace = IsMarkFaceInstalled();
    const WCHAR chControl = bSymbolFace ? kControlMark : kControlMarkStandIn;
    const WCHAR chSpace = bSymbolFace ? kSpaceMark : kSpaceMarkStandIn;
    TEXTMETRICW tm{};
    // The metrics and the mark font are both taken here, while the run's own font is still
    // selected; the scoped fonts below replace it.
    pDC->GetTextMetrics(&tm);
    LOGFONTW lf = MarkFontOf(pDC, bSymbolFace);
    const int nFontHeight = std::abs(static_cast<int>(lf.lfHeight));

    const COLORREF oldText = pDC->SetTextColor(color);
    const COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    std::vector<int> arrControlX;
    int xPen = x;
    for (int i = 0; i < nCount; ++i) {
        const WCHAR ch = pszText[i];
        const int nAdvance = pAdvances[i];
        if (ch < 32 && ch != kVerticalTab) {
            // Control characters are only noted here and drawn together after the loop; spaces are
            // drawn at once, because each needs a font width of its own.
            arrControlX.push_back(xPen);
        } else if (ch == kVerticalTab || ch == u' ' || ch == kIdeographicSpace) {
            LOGFONTW lfSpace = lf;
            // The sign is fitted to the space but made no wider than the font height: at height
            // 20, an advance of 6 gives 6 and one of 30 gives 20.
            lfSpace.lfWidth = std::min(nAdvance, nFontHeight);
            CScopedFont font(pDC, lfSpace);
            // Clips to the space's own width, so a zero advance shows nothing. Two font heights
            // either way leave room for the sign whether the DC aligns text by its top or its
            // baseline.
            const RECT rcClip{xPen, y - 2 * nFontHeight, xPen + nAdvance, y + 2 * nFontHeight};
            pDC->ExtTextOut(xPen, y, ETO_CLIPPED, &rcClip, &chSpace, 1, nullptr);
        }
        xPen += nAdvance;
    }
    if (!arrControlX.empty()) {
        LOGFONTW lfControl = lf;
        lfControl.lfWidth = tm.tmAveCharWidth;
        CScopedFont font(pDC, lfControl);
        const std::u16string strMarks(arrControlX.size(), chControl);
        std::vector<int> arrDx(arrControlX.size(), 0);
        // Each entry is the distance to the next mark, so one call places them all: marks at 10,
        // 26 and 50 give 16, 24 and 0. The last stays 0 as nothing follows it.
        for (size_t k = 0; k + 1 < arrControlX.size(); ++k)
            arrDx[k] = arrControlX[k + 1] - arrControlX[k];
        pDC->ExtTextOut(arrControlX.front(), y, 0, nullptr, strMarks.c_str(), static_cast<UINT>(strMarks.size()),
                        arrDx.data());
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

} // namespace text_marks

int DrawFormattingMarks(CDC* pDC, int x, int y, const WCHAR* pszText, int nCount, const int* pAdvances)
{
    text_marks::DrawMarksInColour(pDC, x, y, pszText, nCount, pAdvances, kFormattingMarkColor);
    return 1;
}

void DrawMarkerGlyph(CDC* pDC, const POINT* pPoint)
{
    if (pDC == nullptr || pPoint == nullptr)
        return;
    // Loaded at the first draw and kept for later ones; if loading fails, the next draw tries
    // again.
    static CImageList s_markers;
    if (s_markers.GetSafeHandle() == nullptr &&
        !s_markers.Create(kIdbMarkerGlyphs, text_marks::kMarkerImageWidth, 0, RGB(255, 255, 255)))
        return;
    s_markers.Draw(pDC, 0, *pPoint, ILD_TRANSPARENT);
}

namespace text_marks {

// The text engine's marks of paragraph ends and empty paragraphs, with their top-left at (x, y).
void PaintTextMark(CDC* pDC, int x, int y, WCHAR ch, COLORREF color)
{
    // DrawMarksInColour uses whatever alignment the DC has, so it is set here for a top-left
    // position and then put back.
    const UINT nOldAlign = pDC->SetTextAlign(TA_TOP | TA_LEFT);
    // Enough for a control character, whose sign is not clipped; a space would be clipped away
    // entirely.
    const int nAdvance = 0;
    DrawMarksInColour(pDC, x, y, &ch, 1, &nAdvance, color);
    pDC->SetTextAlign(nOldAlign);
}

struct MarkPainterBinding {
    // Runs during static initialisation, in no fixed order against other source files, so the
    // setter must not depend on objects constructed there.
    MarkPainterBinding() { SetTextMarkPainter(&PaintTextMark); }
};
const MarkPainterBinding g_markPainterBinding;

} // namespace text_marks
