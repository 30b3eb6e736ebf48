// The paragraph page's preview: sample paragraphs laid out with the record's indents and
// spacing at one pixel per half millimetre.

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "textdialogs/FontPageSupport.h"
#include "textdialogs/YParagraphFormatSheet.h"

namespace paragraph_preview {
namespace {

constexpr int kMicrometresPerPixel = 500;
constexpr int kFontDecipoints = 90;
constexpr COLORREF kTextColour = RGB(0, 0, 128);
const WCHAR kSample[] =
    u"The quick brown fox jumps over the lazy dog.The quick brown fox jumps over the lazy dog.";

// Division truncates toward zero: 1250 micrometres give 2 pixels, 499 give none.
int ToPixels(int nMicrometres)
{
    return nMicrometres / kMicrometresPerPixel;
}

// The paragraph's lines from its top; returns the last line's bottom, or -1 when a line has
// no room for one character (the preview then ends).
int DrawParagraph(CDC* pDC, const PARAGRAPH_FORMAT& r, const CRect& rcArea, int yTop, CSize cell)
{
    const CString strSample(kSample);
    const int nRight = rcArea.right - ToPixels(r.nRightIndent);
    // Clamped at zero so that a negative gap cannot pull lines over each other.
    const int nGap = std::max(0, ToPixels(r.nLineGap));
    int y = yTop + std::max(0, ToPixels(r.nSpaceBefore));
    int nDone = 0;
    int yBottom = y;
    for (bool bFirst = true; nDone < strSample.GetLength(); bFirst = false) {
        const int xStart = rcArea.left + ToPixels(bFirst ? r.nFirstIndent : r.nHangingIndent);
        // One cell width serves for all characters because the font is monospaced. With 170 pixels
        // between start and right edge and cells of 7, a line takes 24 characters, cut without
        // regard to words.
        const int nChars = (nRight - xStart) / cell.cx;
        if (nChars <= 0)
            return -1;
        const CString strLine = strSample.Mid(nDone, nChars);
        const int cxLine = pDC->GetTextExtent(strLine).cx;
        int x = xStart;
        // 1 centres and 2 sets the line against the right indent; other values leave it at its
        // start.
        if (r.byAlignment == 1)
            x = xStart + (nRight - xStart - cxLine) / 2;
        else if (r.byAlignment == 2)
            x = nRight - cxLine;
        pDC->TextOut(x, y, strLine);
        nDone += nChars;
        yBottom = y + cell.cy;
        y = yBottom + nGap;
    }
    // The gap after the last line is left out, so the space after the paragraph counts from the
    // text itself.
    return yBottom;
}

} // namespace
} // namespace paragraph_preview

void CYParagraphFormatNormalPage::DrawPreview(CDC* pDC, const CRect& rcFrame)
{
    using namespace paragraph_preview;
    if (m_pRecord == nullptr)
        return;
    const PARAGRAPH_FORMAT& r = *m_pRecord;
    font_pages::DrawPreviewOffscreen(pDC, rcFrame, [&r](CDC* pMemory, const CRect& rcArea) {
        CFont font;
        if (!font.CreatePointFont(kFontDecipoints, u"Courier New", pMemory))
            return;
        CFont* pOld = pMemory->SelectObject(&font);
        pMemory->SetBkMode(TRANSPARENT);
        pMemory->SetTextColor(kTextColour);
        const CSize cell = pMemory->GetTextExtent(CString(u"M"));
        const int nBefore = std::max(0, ToPixels(r.nSpaceBefore));
        int yTop = rcArea.top;
        // Repeats the paragraph while its first line still fits; later lines may run past the
        // bottom. The test for a positive cell prevents a division by zero in DrawParagraph and,
        // as the spacings are clamped, ensures that yTop grows on each pass.
        while (cell.cx > 0 && cell.cy > 0 && yTop + nBefore + cell.cy <= rcArea.bottom) {
            const int yLast = DrawParagraph(pMemory, r, rcArea, yTop, cell);
            if (yLast < 0)
                break;
            yTop = yLast + std::max(0, ToPixels(r.nSpaceAfter));
        }
        // The old font goes back in before the CFont is destroyed at the end of the block.
        pMemory->SelectObject(pOld);
    });
}
