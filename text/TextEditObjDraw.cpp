// Drawing of editable texts: the rows in order, each row in pieces of one font, colour and
// range, with bullets, font effects, emphasis dots, underlines, embedded objects and marks.

#include "text/TextEditObj.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/DocData.h"
#include "framework/UnitMapper.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextEffectPainter.h"
#include "text/TextLayoutSupport.h"
#include "text/TextState.h"

namespace text_draw {

// Places and extents of rows that drawing handles; far beyond any page or zoom.
constexpr int kMostDrawnPlace = 1 << 28;

// The bound of 2^28 leaves room for sums: a place and a height both at the limit add up to 2^29,
// well inside a 32-bit int.
bool IsDrawablePlace(int n)
{
    return n >= -kMostDrawnPlace && n <= kMostDrawnPlace;
}

// Symbol fonts keep their glyphs in the private use area from 0xF000, so characters in this span
// are shifted there when drawn: 0x41 becomes 0xF041.
constexpr WCHAR kSymbolFirst = 0x0021;
constexpr WCHAR kSymbolLast = 0x00FF;
constexpr WCHAR kSymbolPrivateBase = 0xF000;
constexpr COLORREF kMarkColor = 0x808080;
constexpr WCHAR kEmptyParagraphMark = 0x000A;
constexpr int kParagraphMarkMinWidth = 6;
// A row whose vertical value is none of these three is aligned at its top.
constexpr int kVerticalCentre = 1;
constexpr int kVerticalBaseline = 2;
constexpr int kVerticalBottom = 3;

// No range array means no restriction, so every position counts as inside. An array with zero
// entries is different: it contains nothing.
BOOL InRanges(int nPos, const SEL* pRanges, int nRanges)
{
    if (pRanges == nullptr)
        return TRUE;
    for (int i = 0; i < nRanges; ++i) {
        int nStart = 0;
        int nLength = 0;
        if (!pRanges[i].Get(&nStart, &nLength))
            continue;
        // A range selected backwards has a negative length and is turned round first: start 10
        // with length -4 becomes start 6 with length 4, covering 6 to 9.
        if (nLength < 0) {
            nStart += nLength;
            nLength = -nLength;
        }
        if (nPos >= nStart && nPos < nStart + nLength)
            return TRUE;
    }
    return FALSE;
}

int ToDeviceX(const CUnitMapper* pMapper, int x)
{
    POINT pt = {x, 0};
    pMapper->LogicalToDevicePoints(&pt, 1);
    return pt.x;
}

int ToDeviceY(const CUnitMapper* pMapper, int y)
{
    POINT pt = {0, y};
    pMapper->LogicalToDevicePoints(&pt, 1);
    return pt.y;
}

class CRowBand {
public:
    CRowBand(CDC* pDC, const CUnitMapper* pMapper);
    bool IsAbove(const ROWGEOMETRY& geometry) const;
    // Whether an extent ending at y (document units) ends above the band.
    bool EndsAbove(long long y) const;
    bool IsBelow(const ROWGEOMETRY& geometry) const;

private:
    // Borrowed, not owned: the mapper has to outlive the band.
    const CUnitMapper* m_pMapper;
    // While this is false both tests answer no, so no row is skipped.
    bool m_bActive = false;
    int m_nTop = 0;
    int m_nBottom = 0;
};

// The band of a drawing's clip: rows wholly outside it, by more than their own height, leave no
// pixels inside it. Without a clip, or under a world transform or on a printer, every row is drawn.
CRowBand::CRowBand(CDC* pDC, const CUnitMapper* pMapper) : m_pMapper(pMapper)
{
    RECT rcClip = {};
    const int nKind = pDC->GetClipBox(&rcClip);
    // An empty clip or a failed GetClipBox also leaves the band inactive, and rows are then drawn
    // without being tested.
    m_bActive = (nKind == SIMPLEREGION || nKind == COMPLEXREGION) && pDC->GetGraphicsMode() != GM_ADVANCED &&
                !pDC->IsPrinting();
    m_nTop = rcClip.top;
    m_nBottom = rcClip.bottom;
}

bool CRowBand::IsAbove(const ROWGEOMETRY& geometry) const
{
    // The row's bottom plus one more height must lie above the clip, leaving room for ink outside
    // the row: y 100 and height 20 test 140. The sum is 64-bit, so that large values cannot wrap.
    return EndsAbove(static_cast<long long>(geometry.y) + 2LL * geometry.nHeight);
}

bool CRowBand::EndsAbove(long long y) const
{
    return m_bActive && ToDeviceY(m_pMapper, SaturatedInt(y)) < m_nTop;
}

bool CRowBand::IsBelow(const ROWGEOMETRY& geometry) const
{
    if (!m_bActive)
        return false;
    // The same margin on the other side: a row at y 500 with height 20 counts as below only when
    // 480 lies under the clip's bottom.
    const long long yTop = static_cast<long long>(geometry.y) - geometry.nHeight;
    return ToDeviceY(m_pMapper, SaturatedInt(yTop)) > m_nBottom;
}

} // namespace text_draw

void CTextEditObj::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // Stands in when neither the caller nor the text supplies a mapper. It is declared at function
    // level because the band and the rows use it until the end.
    CUnitMapper screen;
    if (pMapper == nullptr)
        pMapper = GetUnitConverter(0) != nullptr ? GetUnitConverter(0) : &screen;
    (void)nFlags;
    const UINT nOldAlign = pDC->GetTextAlign();
    const COLORREF crOldText = pDC->GetTextColor();
    const COLORREF crOldBack = pDC->GetBkColor();
    const int nOldMode = pDC->GetBkMode();
    // Extra spacing is switched off because the pieces are output with their own advances, and GDI
    // would add to them. The old value is put back at the end with the other saved attributes.
    const int nOldExtra = pDC->SetTextCharacterExtra(0);
    // Inside a table cell cut into areas the row geometry already holds the cell's row origins.
    const text_draw::CRowBand band(pDC, pMapper);
    const BOOL bAreas = HasCellAreas();
    // Rows go down the page outside cut cells: the drawing starts at the last row mark whose
    // rows before it all lie above the band, or at the last row it found above the band when
    // that row is above it still and lies further down, and leaves the geometry's walk there.
    int nFirst = 0;
    ROWGEOMETRY geometry;
    // A negative answer, meaning no suitable mark, starts the drawing at row 0.
    if (!bAreas)
        nFirst = std::max(LastRowMarkWhollyAbove([&band](long long y) { return band.EndsAbove(y); }), 0);
    if (!bAreas && m_rowCursor.bSet && m_rowCursor.nRow < GetRowCount() && m_rowCursor.nRow > nFirst) {
        // The row number is copied first, since LocateRow works with the same cursor. The
        // remembered row is used only if it is still above the band in this view, which may have
        // scrolled.
        const int nAbove = m_rowCursor.nRow;
        LocateRow(nAbove, &geometry);
        if (band.IsAbove(geometry))
            nFirst = nAbove;
    }
    ROWCURSOR above;
    for (int i = nFirst; i < GetRowCount(); ++i) {
        LocateRow(i, &geometry);
        if (band.IsAbove(geometry)) {
            // Remembers the walk's place at the last row above the band, so that the next drawing
            // can start from there and need not walk all rows again.
            above = m_rowCursor;
            continue;
        }
        if (band.IsBelow(geometry)) {
            // Rows of a cut cell do not run steadily down the page, so a later one may still be
            // visible; elsewhere the first row below the band ends the loop.
            if (bAreas)
                continue;
            break;
        }
        GetRowGeometry(i, &geometry, nullptr);
        CParaInfo* pPara = GetParaOfPosition(geometry.nStart);
        const BOOL bParaStart = GetRow(i)->Has(ROW_PARA_START);
        const int nOffset = bParaStart ? text_layout::FirstLineOffset(pPara) : text_layout::ContinuationOffset(pPara);
        const int nRight = pPara != nullptr ? pPara->GetRightIndent() : 0;
        const int x = SaturatedSum(m_rcBounds.left, nOffset);
        const int nWidth = SaturatedInt(std::int64_t(m_rcBounds.right) - m_rcBounds.left - nOffset - nRight);
        DrawRow(pDC, pMapper, i, geometry.nStart, x, geometry.y, nWidth, pPara, nullptr, 0);
    }
    // The saved place is put back only if it does not lie beyond the first changed row, because a
    // cursor past that point would describe an outdated layout.
    if (above.bSet && above.nRow <= m_nRowsChangedFrom)
        m_rowCursor = above;
    pDC->SetTextCharacterExtra(nOldExtra);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
    pDC->SetTextAlign(nOldAlign);
}

// Draws the bullet, then the text in pieces and the objects between them, and last the end mark.
// The row's place is taken from GetRowGeometry, so it agrees with the widths used for the
// characters.
void CTextEditObj::DrawRow(CDC* pDC, CUnitMapper* pMapper, int nRow, int nStart, int x, int y, int nWidth, void* pParaArg,
                           const SEL* pRanges, int nRanges)
{
    (void)nStart;
    (void)x;
    (void)y;
    (void)nWidth;
    ROWGEOMETRY geometry;
    std::vector<int> widths;
    GetRowGeometry(nRow, &geometry, &widths);
    // A row a damaged record placed next to the end of the coordinate range lies where no view
    // can show it: it is not drawn, so that no sum over its place can overflow.
    if (!text_draw::IsDrawablePlace(geometry.x) || !text_draw::IsDrawablePlace(geometry.y) ||
        !text_draw::IsDrawablePlace(geometry.nHeight))
        return;
    auto* pPara = static_cast<CParaInfo*>(pParaArg);
    const CTextEditRow* pRow = GetRow(nRow);
    int nEnd = geometry.nStart + geometry.nCount;
    if (pRanges != nullptr) {
        // With ranges given, a row none of them touches is left out together with its bullet and
        // marks. An empty row has no position to test and is left out too.
        BOOL bAny = FALSE;
        for (int i = geometry.nStart; i < nEnd && !bAny; ++i)
            bAny = text_draw::InRanges(i, pRanges, nRanges);
        if (!bAny)
            return;
    }
    const int nVerticalOffset = RowVerticalOffset(pPara, geometry.nHeight);
    // The baseline lies below the row's top by the ascent and the paragraph's offset: y 100,
    // ascent 15 and offset 4 give 119. Bullets and baseline-aligned objects share it.
    const int nBaseline = SaturatedInt(std::int64_t(geometry.y) + geometry.nAscent + nVerticalOffset);
    // Only the first row of a paragraph carries the bullet, and a negative index means there is
    // none. It stands left of the text: with the row at 200 and a bullet width of 30 it starts at
    // 170.
    if (pRow->Has(ROW_PARA_START) && pPara != nullptr && pPara->m_nBulletIndex >= 0) {
        CTextParaHost host(this);
        pPara->DrawBullet(pDC, text_draw::ToDeviceX(pMapper, SaturatedSum(geometry.x, -std::int64_t(pPara->m_nBulletWidth))),
                          text_draw::ToDeviceY(pMapper, nBaseline), &host, pMapper);
    }
    CTextViewSite* pView = GetTextViewSite();
    const BOOL bShowMarks = m_bMarks && !pDC->IsPrinting() && pView->IsShowMarks();
    // A row without visible characters gets at most its mark. Returning here also guarantees that
    // the code below has at least one character to look at.
    if (geometry.nCount == 0 || (geometry.nCount == 1 && text_layout::IsParagraphEnd(m_text.GetAt(geometry.nStart)))) {
        CFontInfo* pFont = GetFontAt(geometry.nStart);
        const int nFontHeight = pFont != nullptr ? std::abs(pFont->GetHeight()) : 0;
        if (bShowMarks)
            pView->DrawMark(pDC, text_draw::ToDeviceX(pMapper, geometry.x),
                            text_draw::ToDeviceY(pMapper, SaturatedSum(geometry.y, nFontHeight)), text_draw::kEmptyParagraphMark,
                            text_draw::kMarkColor, bShowMarks);
        return;
    }
    const WCHAR chLast = m_text.GetAt(nEnd - 1);
    // The paragraph end is kept out of the text pieces, but its width stays in the edge table,
    // where the mark drawn at the end finds its place.
    if (text_layout::IsParagraphEnd(chLast))
        --nEnd;
    pDC->SetBkMode(TRANSPARENT);
    // The alignment and yText must change together, as GDI reads y according to it. For a row at
    // 100 with ascent 15, height 20 and no offset, y is 100 for top, 115 for baseline and 120 for
    // bottom.
    UINT nAlign = TA_TOP | TA_LEFT;
    // A damaged record may put a row next to the end of the range: the sums saturate.
    int yText = SaturatedSum(geometry.y, nVerticalOffset);
    if (geometry.nVertical == text_draw::kVerticalBaseline) {
        nAlign = TA_BASELINE | TA_LEFT;
        yText = SaturatedSum(yText, geometry.nAscent);
    } else if (geometry.nVertical == text_draw::kVerticalBottom) {
        nAlign = TA_BOTTOM | TA_LEFT;
        yText = SaturatedSum(yText, geometry.nHeight);
    }
    pDC->SetTextAlign(nAlign);
    // Left edges of every character in document units, so that device widths never drift.
    std::vector<int> arrLeft(static_cast<size_t>(geometry.nCount) + 1, geometry.x);
    // A running sum with one entry more than there are characters: x 50 and widths 10, 12, 8 give
    // 50, 60, 72, 80. The extra entry is the right edge of the last character.
    for (int k = 0; k < geometry.nCount; ++k)
        arrLeft[static_cast<size_t>(k) + 1] = SaturatedSum(arrLeft[static_cast<size_t>(k)], widths[static_cast<size_t>(k)]);
    CDocData* pData = GetDocData();
    int nPos = geometry.nStart;
    while (nPos < nEnd) {
        const LONG nFontIndex = m_listFont.GetValueAt(nPos);
        const LONG nColorIndex = m_listColor.GetValueAt(nPos);
        const BOOL bIn = text_draw::InRanges(nPos, pRanges, nRanges);
        const WCHAR ch = m_text.GetAt(nPos);
        // An object takes up one character position. It is drawn by itself, and the piece scan
        // below stops in front of it.
        if (text_layout::IsObjectChar(ch)) {
            DrawRowObject(pDC, pMapper, nPos, arrLeft[static_cast<size_t>(nPos - geometry.nStart)], geometry, nBaseline);
            ++nPos;
            continue;
        }
        // A piece holds at least one character, so the loop always advances. It grows while font,
        // colour and range membership stay the same: fonts 1, 1, 2 make a piece of two and a piece
        // of one.
        int nPieceEnd = nPos + 1;
        while (nPieceEnd < nEnd && m_listFont.GetValueAt(nPieceEnd) == nFontIndex &&
               m_listColor.GetValueAt(nPieceEnd) == nColorIndex &&
               text_draw::InRanges(nPieceEnd, pRanges, nRanges) == bIn &&
               !text_layout::IsObjectChar(m_text.GetAt(nPieceEnd)))
            ++nPieceEnd;
        if (bIn) {
            COLORREF color = IsMonochromeDrawing() || pData == nullptr ? RGB(0, 0, 0) : pData->GetColor(nColorIndex);
            // An index the colour table lacks draws in black.
            if (color == static_cast<COLORREF>(-1))
                color = RGB(0, 0, 0);
            DrawTextPiece(pDC, pMapper, nPos, nPieceEnd, arrLeft, geometry, yText, nAlign, color);
        }
        nPos = nPieceEnd;
    }
    if (bShowMarks && text_layout::IsParagraphEnd(chLast)) {
        const int nMarkWidth = widths.empty() ? 0 : widths.back();
        // The ordinary paragraph mark needs a width above 6 units, so a width of 6 shows nothing
        // and 7 shows the mark. Other end characters are marked at any width.
        if (chLast != kParagraphMark || nMarkWidth > text_draw::kParagraphMarkMinWidth)
            pView->DrawMark(pDC, text_draw::ToDeviceX(pMapper, arrLeft[static_cast<size_t>(geometry.nCount) - 1]),
                            text_draw::ToDeviceY(pMapper, geometry.y), chLast, text_draw::kMarkColor, bShowMarks);
    }
}

void CTextEditObj::DrawTextPiece(CDC* pDC, CUnitMapper* pMapper, int nFrom, int nTo, const std::vector<int>& arrLeft,
                                 const ROWGEOMETRY& geometry, int yText, UINT nAlign, COLORREF color)
{
    CFontInfo* pFont = GetFontAt(nFrom);
    if (pFont == nullptr)
        return;
    pFont->Realize();
    // The GDI font exists only for this piece. Both early returns come before it is selected, so
    // they leave the device context's font untouched.
    std::unique_ptr<CFont> pGdiFont(pFont->CreateFont(pMapper));
    if (pGdiFont == nullptr)
        return;
    CFont* pOldFont = pDC->SelectObject(pGdiFont.get());
    pDC->SetTextColor(color);
    int yDraw = yText;
    // Centring is done per piece, as fonts in a row differ in height: a line of 24 in a row of 40
    // moves down by 8. It is computed in document units, before the conversion.
    if (geometry.nVertical == text_draw::kVerticalCentre)
        yDraw += (geometry.nHeight - pFont->GetLineHeight()) / 2;
    const int yDevice = text_draw::ToDeviceY(pMapper, yDraw);
    const BOOL bSymbol = text_layout::IsSymbolFace(pFont->GetFaceName());
    const auto left = [&](int nPos) { return arrLeft[static_cast<size_t>(nPos - geometry.nStart)]; };
    // Tabs split the output: each part starts at its own laid-out place.
    int nPart = nFrom;
    while (nPart < nTo) {
        // A tab draws nothing. Its width is already in the edge table, so the part after it starts
        // at the right place.
        if (m_text.GetAt(nPart) == 0x0009) {
            ++nPart;
            continue;
        }
        int nPartEnd = nPart;
        std::vector<WCHAR> chars;
        std::vector<int> dx;
        while (nPartEnd < nTo && m_text.GetAt(nPartEnd) != 0x0009) {
            WCHAR ch = m_text.GetAt(nPartEnd);
            if (bSymbol && ch >= text_draw::kSymbolFirst && ch <= text_draw::kSymbolLast)
                ch = static_cast<WCHAR>(ch + text_draw::kSymbolPrivateBase);
            chars.push_back(ch);
            // Each advance is the difference of two converted edges, not a converted width, so
            // rounding errors do not add up: device edges 10, 17, 25 give advances 7 and 8, which
            // end exactly at 25.
            dx.push_back(text_draw::ToDeviceX(pMapper, left(nPartEnd + 1)) - text_draw::ToDeviceX(pMapper, left(nPartEnd)));
            ++nPartEnd;
        }
        const int xDevice = text_draw::ToDeviceX(pMapper, left(nPart));
        // Text with an over mark is painted by the effect routine in place of ExtTextOut, with the
        // same origin and advances, so both ways occupy the same space.
        if (pFont->GetOverMark() != 0)
            DrawTextEffectPath(pDC, xDevice, yDevice, chars.data(), static_cast<int>(chars.size()), dx.data(),
                               pFont->GetOverMark(), color);
        else
            pDC->ExtTextOut(xDevice, yDevice, 0, nullptr, chars.data(), static_cast<UINT>(chars.size()), dx.data());
        nPart = nPartEnd;
    }
    const int nRowBottom = text_draw::ToDeviceY(pMapper, SaturatedSum(geometry.y, geometry.nHeight));
    if (pFont->HasUnderMark()) {
        // The dot measures a tenth of the font height, converted to device units and kept at 1 or
        // more so that it does not vanish at small zoom.
        const int nDiameter = std::max(pMapper->LogicalToDeviceLength(std::abs(pFont->GetRealizedHeight()) / 10, kAxisY), 1);
        for (int i = nFrom; i < nTo; ++i) {
            if (text_layout::IsSpaceChar(m_text.GetAt(i)) || m_text.GetAt(i) == 0x0009)
                continue;
            // The dot is centred between the character's edges: 40 and 52 give 46. Vertically it
            // stays just inside the row: a bottom of 200 and a diameter of 6 put its centre at
            // 196.
            const int cx = (text_draw::ToDeviceX(pMapper, left(i)) + text_draw::ToDeviceX(pMapper, left(i + 1))) / 2;
            DrawFilledDot(pDC, POINT{cx, nRowBottom - nDiameter / 2 - 1}, std::max(nDiameter / 2, 1), TRUE);
        }
    }
    // Values below 2 draw no line. The rectangle runs over the whole piece, tabs included, so the
    // underline continues across gaps that the text output skipped.
    if (pFont->GetUnderline() >= 2) {
        const int nTop = text_draw::ToDeviceY(pMapper, geometry.y);
        const RECT rcRun = {text_draw::ToDeviceX(pMapper, left(nFrom)), nTop, text_draw::ToDeviceX(pMapper, left(nTo)),
                            text_draw::ToDeviceY(pMapper, geometry.y + geometry.nAscent + pFont->GetDescent())};
        DrawTextUnderline(pDC, pMapper->LogicalToDeviceLength(pFont->GetLineHeight(), kAxisY),
                          static_cast<int>(pFont->GetStyle()), pMapper, &rcRun, nAlign != (TA_BOTTOM | TA_LEFT));
    }
    // The font has to leave the device context before the unique_ptr destroys it, since GDI cannot
    // properly delete a selected font.
    pDC->SelectObject(pOldFont);
}

// Moves an object to its place in the row without changing its size, and returns the new
// rectangle. Drawing and layout both go through here, so they use the same alignment rules.
RECT CTextEditObj::PlaceObjectInRow(CDrawableObj* pObject, int nPos, int xLeft, const ROWGEOMETRY& geometry,
                                    int nBaseline)
{
    // This refers to the object's own rectangle, so the size is worked out before PlaceInRect,
    // which may change it.
    const RECT& rcOld = pObject->GetBoundsRect();
    const int nWidth = SaturatedInt(std::int64_t(rcOld.right) - rcOld.left);
    const int nHeight = SaturatedInt(std::int64_t(rcOld.bottom) - rcOld.top);
    int nTop = geometry.y;
    switch (geometry.nVertical) {
    case text_draw::kVerticalCentre:
        // An object of height 30 in a row at 100 with height 40 starts at 105. One taller than the
        // row sticks out evenly on both sides: height 60 starts at 90.
        nTop = SaturatedInt(geometry.y + (std::int64_t(geometry.nHeight) - nHeight) / 2);
        break;
    case text_draw::kVerticalBaseline:
        // The object's own baseline, measured up from its bottom, is laid on the row's: baseline
        // 119, height 30, offset 8 and no shift give a top of 97, so 22 units stand above the
        // line.
        nTop = SaturatedInt(std::int64_t(nBaseline) + FormulaBaselineShift(pObject, nPos) -
                            (std::int64_t(nHeight) - pObject->GetBaselineOffset()));
        break;
    case text_draw::kVerticalBottom:
        nTop = SaturatedInt(std::int64_t(geometry.y) + geometry.nHeight - nHeight);
        break;
    default:
        break;
    }
    const RECT rcNew = {xLeft, nTop, SaturatedSum(xLeft, nWidth), SaturatedSum(nTop, nHeight)};
    // An object already in place is left alone, which spares repeated drawings a new layout of its
    // contents.
    if (rcNew.left != rcOld.left || rcNew.top != rcOld.top) {
        pObject->PlaceInRect(rcNew);
        pObject->RecalcLayout();
    }
    return rcNew;
}

void CTextEditObj::DrawRowObject(CDC* pDC, CUnitMapper* pMapper, int nPos, int xLeft, const ROWGEOMETRY& geometry,
                                 int nBaseline)
{
    // A position without an object draws nothing; the caller still steps over it, so the rest of
    // the row is unaffected.
    CDrawableObj* pObject = GetObjectAt(nPos);
    if (pObject == nullptr)
        return;
    // Placing comes before drawing, so the object appears where the current row geometry puts it,
    // even if the row has moved since it was last laid out.
    PlaceObjectInRow(pObject, nPos, xLeft, geometry, nBaseline);
    pObject->Draw(pDC, pMapper, 0);
}

int CTextEditObj::RowVerticalOffset(const CParaInfo* pPara, int nRowHeight) const
{
    return pPara != nullptr ? pPara->GetVerticalOffset(nRowHeight) : 0;
}

void CTextEditObj::PlaceRowObjects(int nRow)
{
    ROWGEOMETRY geometry;
    std::vector<int> widths;
    GetRowGeometry(nRow, &geometry, &widths);
    CParaInfo* pPara = GetParaOfPosition(geometry.nStart);
    // The same baseline as in DrawRow. The two must stay alike, or objects would shift between
    // layout and drawing.
    const int nBaseline = geometry.y + geometry.nAscent + RowVerticalOffset(pPara, geometry.nHeight);
    int x = geometry.x;
    for (int k = 0; k < geometry.nCount; ++k) {
        if (m_text.GetAt(geometry.nStart + k) == kObjectMark) {
            if (CDrawableObj* pObject = GetObjectAt(geometry.nStart + k))
                PlaceObjectInRow(pObject, geometry.nStart + k, x, geometry, nBaseline);
        }
        // Every character moves x on, not just objects, so an object's left edge is the row's
        // start plus all the widths before it.
        x += widths[static_cast<size_t>(k)];
    }
}

void CTextEditObj::LayoutEmbeddedObjects()
{
    // The rows are collected before anything is placed, so the object list is not being walked
    // while objects are moved and laid out.
    std::vector<int> arrRows;
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        const int nRow = GetRowOfPosition(pNode->nIndex, TRUE);
        // Neighbouring objects of one row enter it once: objects on rows 0, 0, 2 give 0, 2. Only
        // the last entry is compared, and a row that came up again later would merely be placed
        // twice.
        if (arrRows.empty() || arrRows.back() != nRow)
            arrRows.push_back(nRow);
    }
    for (int nRow : arrRows) {
        if (nRow < GetRowCount())
            PlaceRowObjects(nRow);
    }
}
