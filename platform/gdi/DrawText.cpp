// DrawText: lines broken at line ends (and at words when asked), aligned in the rectangle,
// prefix characters, tabs and end ellipsis; DT_CALCRECT measures without drawing.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace drawtext {

// Tab stops lie eight average character widths apart, so an average width of 7 puts a stop every
// 56 units.
constexpr int kTabColumns = 8;

struct Line {
    std::u16string strText;
    int nPrefix = -1;  // index of the character a prefix '&' underlines, or -1
};

// Measures with the font currently selected in hDC. The size starts at zero, so a call that leaves
// it untouched counts as no width.
int Width(HDC hDC, const std::u16string& str)
{
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hDC, str.data(), int(str.size()), &sz);
    return sz.cx;
}

// Removes prefix '&' ("&&" stands for one '&') and expands tabs.
Line Prepare(HDC hDC, const std::u16string& strIn, UINT nFormat, int nAveChar)
{
    // The result is built up in strText while nPrefix records a position in that output, not in
    // the input. "A&&B &File" becomes "A&B File" with nPrefix 4. With several prefixes the last
    // one wins, and a single '&' at the very end is dropped without marking anything.
    Line line;
    for (std::size_t i = 0; i < strIn.size(); ++i) {
        const char16_t c = strIn[i];
        if (c == u'&' && !(nFormat & DT_NOPREFIX)) {
            if (i + 1 < strIn.size() && strIn[i + 1] == u'&') {
                line.strText += u'&';
                ++i;
            } else if (i + 1 < strIn.size()) {
                line.nPrefix = int(line.strText.size());
            }
            continue;
        }
        if (c == u'\t' && (nFormat & DT_EXPANDTABS)) {
            // The lower bound of 1 keeps the division below from dividing by zero when the font
            // reports no average width.
            const int nTab = std::max(1, kTabColumns * nAveChar);
            const int nNow = Width(hDC, line.strText);
            // At least one space goes in, then more until the text reaches the next stop. With
            // nTab 56 and text 60 wide, the target is (60 / 56 + 1) * 56 = 112. The nAveChar test
            // ends the loop after one space when no stop can be computed.
            do
                line.strText += u' ';
            while (Width(hDC, line.strText) < (nNow / nTab + 1) * nTab && nAveChar > 0);
            continue;
        }
        line.strText += c;
    }
    return line;
}

// Breaks a paragraph at spaces (or anywhere when a word does not fit) to lines within nWidth.
void BreakWords(HDC hDC, const std::u16string& strPara, int nWidth, std::vector<std::u16string>& out)
{
    // Each pass of the outer loop emits one line, filled as far as it goes. With room for nine
    // equal characters, "one two three" stops at index 9 with the last space at 7, giving "one
    // two", and the next line starts at 8.
    std::size_t nStart = 0;
    while (nStart < strPara.size()) {
        std::size_t nEnd = nStart, nLastBreak = std::u16string::npos;
        while (nEnd < strPara.size()) {
            // The nEnd > nStart test accepts the first character even when it alone is wider than
            // nWidth. Without it a very narrow box would never advance.
            if (Width(hDC, strPara.substr(nStart, nEnd - nStart + 1)) > nWidth && nEnd > nStart)
                break;
            // Spaces, and any place next to a wide (CJK) character, allow a break.
            if (strPara[nEnd] == u' ' || strPara[nEnd] >= 0x2E80)
                nLastBreak = nEnd;
            ++nEnd;
        }
        if (nEnd < strPara.size() && nLastBreak != std::u16string::npos && nLastBreak >= nStart) {
            const bool bSpace = strPara[nLastBreak] == u' ';
            // A space is swallowed by the break, while a wide character moves to the next line.
            // The maximum keeps at least one character on this line when the wide character is its
            // first, so nStart still moves on.
            const std::size_t nCut = bSpace ? nLastBreak : std::max(nLastBreak, nStart + 1);
            out.push_back(strPara.substr(nStart, (bSpace ? nCut : nCut) - nStart));
            nStart = bSpace ? nCut + 1 : nCut;
        } else {
            out.push_back(strPara.substr(nStart, nEnd - nStart));
            nStart = nEnd;
        }
    }
    // The loop above does not run for an empty paragraph, but it must still take up a line:
    // "a\n\nb" has three lines.
    if (strPara.empty())
        out.push_back(std::u16string());
}

// Drops characters from the end until the rest plus the dots fits. Text that already fits is left
// alone, and when nothing fits the result is the three dots by themselves.
void ApplyEllipsis(HDC hDC, std::u16string& str, int nWidth)
{
    if (Width(hDC, str) <= nWidth)
        return;
    static const std::u16string kEllipsis = u"...";
    while (!str.empty() && Width(hDC, str + kEllipsis) > nWidth)
        str.pop_back();
    str += kEllipsis;
}

}  // namespace drawtext

int DrawTextW(HDC hDC, LPCWSTR pszString, int nCount, LPRECT prc, UINT nFormat)
{
    if (!pszString || !prc)
        return 0;
    // A negative count means a zero-terminated string. Otherwise exactly nCount characters are
    // read, so the buffer must hold that many.
    std::u16string strAll = nCount < 0 ? std::u16string(pszString) : std::u16string(pszString, std::size_t(nCount));
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(hDC, &tm))
        return 0;
    const int nLineHeight = tm.tmHeight + ((nFormat & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int nBoxWidth = prc->right - prc->left;
    // Paragraphs, then lines.
    std::vector<std::u16string> arrLines;
    if (nFormat & DT_SINGLELINE) {
        std::u16string str;
        for (char16_t c : strAll)
            if (c != u'\r' && c != u'\n')
                str += c;
        arrLines.push_back(str);
    } else {
        std::size_t nAt = 0;
        while (true) {
            std::size_t nEnd = strAll.find_first_of(u"\r\n", nAt);
            const std::u16string strPara = strAll.substr(nAt, nEnd == std::u16string::npos ? std::u16string::npos : nEnd - nAt);
            if (nFormat & DT_WORDBREAK)
                drawtext::BreakWords(hDC, strPara, nBoxWidth, arrLines);
            else
                arrLines.push_back(strPara);
            if (nEnd == std::u16string::npos)
                break;
            // A CR LF pair counts as one line end, while a lone CR or LF also counts as one. Text
            // that finishes with a line end yields a last empty paragraph, which adds a line to
            // the height.
            nAt = nEnd + (strAll[nEnd] == u'\r' && nEnd + 1 < strAll.size() && strAll[nEnd + 1] == u'\n' ? 2 : 1);
        }
    }
    std::vector<drawtext::Line> arrPrepared;
    int nMaxWidth = 0;
    for (const std::u16string& s : arrLines) {
        drawtext::Line line = drawtext::Prepare(hDC, s, nFormat, tm.tmAveCharWidth);
        if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
            drawtext::ApplyEllipsis(hDC, line.strText, nBoxWidth);
        // Measured after prefixes, tabs and ellipsis are dealt with, so DT_CALCRECT reports the
        // width that would be drawn.
        nMaxWidth = std::max(nMaxWidth, drawtext::Width(hDC, line.strText));
        arrPrepared.push_back(std::move(line));
    }
    const int nTextHeight = int(arrPrepared.size()) * nLineHeight;
    // Leaves before the DC is changed. Only right and bottom are written; the caller's left and
    // top stay as the anchor.
    if (nFormat & DT_CALCRECT) {
        prc->right = prc->left + nMaxWidth;
        prc->bottom = prc->top + nTextHeight;
        return nTextHeight;
    }
    int y = prc->top;
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            y = prc->top + (prc->bottom - prc->top - nLineHeight) / 2;
        else if (nFormat & DT_BOTTOM)
            y = prc->bottom - nLineHeight;
    }
    // The positions below are top left corners, so the DC's own alignment has to be set aside
    // until the end of the function.
    const UINT nOldAlign = SetTextAlign(hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const UINT nOptions = (nFormat & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const drawtext::Line& line : arrPrepared) {
        const int nWidth = drawtext::Width(hDC, line.strText);
        int x = prc->left;
        if (nFormat & DT_CENTER)
            x = prc->left + (nBoxWidth - nWidth) / 2;
        else if (nFormat & DT_RIGHT)
            x = prc->right - nWidth;
        if (!(nFormat & DT_PREFIXONLY))
            ExtTextOutW(hDC, x, y, nOptions, prc, line.strText.data(), UINT(line.strText.size()), nullptr);
        // ApplyEllipsis may have shortened the text after nPrefix was set, so the index is checked
        // against the present length.
        if (line.nPrefix >= 0 && !(nFormat & DT_HIDEPREFIX) && line.nPrefix < int(line.strText.size())) {
            // The prefixed character is underlined across its advance.
            const int x0 = x + drawtext::Width(hDC, line.strText.substr(0, std::size_t(line.nPrefix)));
            const int x1 = x + drawtext::Width(hDC, line.strText.substr(0, std::size_t(line.nPrefix) + 1));
            // The rectangle is one unit high and begins one unit below the baseline, which lies
            // tmAscent under the top of the line.
            const RECT rcLine{x0, y + tm.tmAscent + 1, x1, y + tm.tmAscent + 2};
            HBRUSH hBrush = CreateSolidBrush(GetTextColor(hDC));
            FillRect(hDC, &rcLine, hBrush);
            DeleteObject(hBrush);
        }
        y += nLineHeight;
    }
    SetTextAlign(hDC, nOldAlign);
    return nTextHeight;
}

int DrawText(HDC hDC, LPCWSTR pszString, int nCount, LPRECT prc, UINT nFormat)
{
    return DrawTextW(hDC, pszString, nCount, prc, nFormat);
}
