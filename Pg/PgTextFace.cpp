/*
 * Measures and draws the text faces of board elements, including lowered and raised parts written
 * in square brackets. SplitFaceMarkup cuts the text into segments, LayOutSegments places them, and
 * both MeasureFaceText and DrawFaceText use this pair, so the measured width follows the drawn
 * layout. Fonts are kept in document units and turned into pixels by ToPixels before any GDI work.
 * LayOutFace fits an element's box to its text, and the drawing and hit functions then work from
 * that box.
 */
#include "Pg/PgTextFace.h"

#include <algorithm>
#include <cstdlib>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgInterface.h"
#include "Pg/PgMarkIF.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WinUser.h"

namespace pg_text_face {

// The document's default text font: 12 points (document units are 1/1024 inch).
constexpr LONG kDefaultFontHeight = -(12 * 1024 / 72);
// An XOR pattern, not the colour seen: over white, 0xFFFFFF ^ 0x95DBF5 gives 0x6A240A, a dark
// blue.
constexpr COLORREF kSelectionInvert = 0x95DBF5;
constexpr int kNewFaceSize = 10;
constexpr int kNewFaceRise = 512;

// One laid-out segment: where it starts and ends on the running x.
struct Placed {
    int nLeft = 0;
    int nRight = 0;
};

LOGFONTW SmallFont(const LOGFONTW& font)
{
    LOGFONTW small = font;
    // Two thirds of the height with the sign kept, as the sign tells GDI how to read the height:
    // -30 becomes -20.
    small.lfHeight = font.lfHeight * 2 / 3;
    return small;
}

int TextWidth(CDC* pDC, const CString& str)
{
    return str.IsEmpty() ? 0 : pDC->GetTextExtent(str).cx;
}

// Lays the segments out from x0 with the two fonts selected in turn; gives each segment's span
// and the end of the layout.
int LayOutSegments(CDC* pDC, CFont* pFace, CFont* pSmall, const std::vector<CString>& arrText,
                   const std::vector<BYTE>& arrKinds, int x0, std::vector<Placed>* pPlaced)
{
    pPlaced->assign(arrText.size(), Placed{});
    int x = x0;
    for (size_t i = 0; i < arrText.size(); ++i) {
        const BOOL bSmall = arrKinds[i] != kPgFacePlain;
        CFont* pOld = pDC->SelectObject(bSmall ? pSmall : pFace);
        const int w = TextWidth(pDC, arrText[i]);
        pDC->SelectObject(pOld);
        (*pPlaced)[i] = Placed{x, x + w};
        // A superscript right after a subscript starts at the same x, and the layout goes on from
        // the wider of the two. From x = 100, a subscript 20 wide and a superscript 30 wide take
        // 100..120 and 100..130, and the next segment starts at 130.
        if (arrKinds[i] == kPgFaceSubscript) {
            const int xStart = x;
            x = std::max(x, x + w);
            if (i + 1 < arrText.size() && arrKinds[i + 1] == kPgFaceSuperscript) {
                pOld = pDC->SelectObject(pSmall);
                const int w2 = TextWidth(pDC, arrText[i + 1]);
                pDC->SelectObject(pOld);
                (*pPlaced)[i + 1] = Placed{xStart, xStart + w2};
                x = std::max(x, xStart + w2);
                // The superscript is already placed, so the loop must step over it.
                ++i;
            }
        } else {
            x += w;
        }
    }
    return x;
}

// The screen context, released when it goes.
class CScreenContext {
public:
    CScreenContext() : m_hDC(::GetDC(nullptr)) { m_dc.Attach(m_hDC); }
    ~CScreenContext()
    {
        // Detached first, so that m_dc no longer holds the handle when its own destructor runs
        // after this body.
        m_dc.Detach();
        ::ReleaseDC(nullptr, m_hDC);
    }
    CScreenContext(const CScreenContext&) = delete;
    CScreenContext& operator=(const CScreenContext&) = delete;
    CDC* DC() { return &m_dc; }

private:
    HDC m_hDC;
    CDC m_dc;
};

} // namespace pg_text_face

// The first bracket group is a subscript and one directly behind it a superscript: "A[1][2]B"
// gives A, 1, 2, B as plain, subscript, superscript, plain. An unclosed bracket returns FALSE; the
// lists are then incomplete and must not be used.
BOOL SplitFaceMarkup(const CString& strText, std::vector<CString>* pSegments, std::vector<BYTE>* pKinds)
{
    pSegments->clear();
    pKinds->clear();
    const int n = strText.GetLength();
    int p = 0;
    while (p < n) {
        const int nOpen = strText.Find(u'[', p);
        if (nOpen < 0)
            break;
        const int nClose = strText.Find(u']', nOpen + 1);
        if (nClose < 0)
            return FALSE;
        // A text that opens with a bracket gets an empty plain segment first, which takes no
        // width.
        pSegments->push_back(strText.Mid(p, nOpen - p));
        pKinds->push_back(kPgFacePlain);
        pSegments->push_back(strText.Mid(nOpen + 1, nClose - nOpen - 1));
        pKinds->push_back(kPgFaceSubscript);
        p = nClose + 1;
        if (p < n && strText[p] == u'[') {
            const int nSuperClose = strText.Find(u']', p + 1);
            if (nSuperClose < 0)
                return FALSE;
            pSegments->push_back(strText.Mid(p + 1, nSuperClose - p - 1));
            pKinds->push_back(kPgFaceSuperscript);
            p = nSuperClose + 1;
        }
    }
    // An empty text still yields one empty segment, while a text that ends with a bracket group
    // gets no extra one.
    if (p < n || pSegments->empty()) {
        pSegments->push_back(strText.Mid(p));
        pKinds->push_back(kPgFacePlain);
    }
    return TRUE;
}

// Settings are laid over each other in order: defaults, then the label's mark if there is one,
// then black on white for mask rendering, which must come last to win.
void GetFaceStyle(const CPgInterface* pImpl, PgFaceStyle* pStyle)
{
    *pStyle = PgFaceStyle{};
    pStyle->font.lfHeight = pg_text_face::kDefaultFontHeight;
    pStyle->font.lfWeight = 400;
    pStyle->font.lfCharSet = 134;
    const WCHAR* pszFace = u"宋体";
    // Stopping at 31 characters leaves the last place of the zeroed name as its terminator.
    for (int i = 0; pszFace[i] != 0 && i < 31; ++i)
        pStyle->font.lfFaceName[i] = pszFace[i];
    CString strLabel;
    const auto* pMark = dynamic_cast<const CPgMarkIF*>(PgImplOf(pImpl->GetLabelText(strLabel)));
    if (pMark != nullptr) {
        pStyle->font = pMark->GetLabel().font;
        if (pStyle->font.lfHeight == 0)
            pStyle->font.lfHeight = pg_text_face::kDefaultFontHeight;
        pStyle->crText = pMark->GetLineStyle()->crColor & 0xFFFFFF;
        // A fill value with its top byte set names no colour: the face stays white.
        const DWORD dwBack = static_cast<DWORD>(pMark->GetFillStyle()->nReserved);
        pStyle->crBack = (dwBack & 0xFF000000) != 0 ? 0xFFFFFF : dwBack;
    }
    if (PgIsMaskRenderDrawing()) {
        pStyle->crText = 0;
        pStyle->crBack = 0xFFFFFF;
    }
}

namespace pg_text_face {

LOGFONTW ToPixels(const LOGFONTW* pFont)
{
    LOGFONTW font = *pFont;
    // The size is converted without its sign, which is put back after. At least one pixel is kept,
    // because GDI takes a height of 0 as a request for its default size.
    const int nPixels = PgDocLengthToDevice(std::abs(pFont->lfHeight), kAxisY);
    font.lfHeight = pFont->lfHeight < 0 ? -std::max(nPixels, 1) : std::max(nPixels, 1);
    return font;
}

} // namespace pg_text_face

SIZE MeasureFaceText(const CString& strText, const LOGFONTW* pFont)
{
    using namespace pg_text_face;
    const LOGFONTW face = ToPixels(pFont);
    const LOGFONTW small = SmallFont(face);
    CScreenContext screen;
    CDC* pDC = screen.DC();
    CFont font;
    CFont smallFont;
    (void)font.CreateFontIndirect(&face);
    (void)smallFont.CreateFontIndirect(&small);
    CFont* pOld = pDC->SelectObject(&font);
    // A space stands in for an empty text so that the face still gets the height of a line.
    const CSize extent = pDC->GetTextExtent(strText.IsEmpty() ? CString(u" ") : strText);
    // Half a line more leaves room for lowered and raised parts. The width set here lasts only if
    // the markup does not parse; otherwise the layout replaces it.
    SIZE size = {extent.cx + 4, extent.cy * 3 / 2};
    pDC->SelectObject(pOld);
    std::vector<CString> arrText;
    std::vector<BYTE> arrKinds;
    if (SplitFaceMarkup(strText, &arrText, &arrKinds)) {
        std::vector<Placed> arrPlaced;
        size.cx = LayOutSegments(pDC, &font, &smallFont, arrText, arrKinds, 0, &arrPlaced);
    }
    // Drawing starts a quarter of the font height inside the box, so half a height leaves the same
    // margin on the right: a height of 40 adds 20, and the text starts at 10.
    size.cx += std::abs(face.lfHeight) / 2;
    return SIZE{PgDeviceLengthToDoc(size.cx, kAxisX), PgDeviceLengthToDoc(size.cy, kAxisY)};
}

void DrawFaceText(const CString& strText, CDC* pDC, const LOGFONTW* pFont, COLORREF crText, COLORREF crBack,
                  const RECT& rcDevice, BOOL bNoFill)
{
    using namespace pg_text_face;
    if (!bNoFill)
        pDC->FillSolidRect(&rcDevice, crBack);
    const LOGFONTW small = SmallFont(*pFont);
    CFont font;
    CFont smallFont;
    (void)font.CreateFontIndirect(pFont);
    (void)smallFont.CreateFontIndirect(&small);
    // With a transparent background the text cells do not paint over the fill or over each other,
    // as a subscript and a superscript share their x range.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crText);
    const int x0 = rcDevice.left + std::abs(pFont->lfHeight) / 4;
    auto drawAt = [&](const CString& str, CFont* pUse, int nLeft, UINT nAlign) {
        // The right edge is kept from falling left of the start when the text begins beyond the
        // box; DT_NOCLIP lets the text run past it.
        RECT rc = {nLeft, rcDevice.top, std::max(nLeft, static_cast<int>(rcDevice.right)), rcDevice.bottom};
        CFont* pOld = pDC->SelectObject(pUse);
        pDC->DrawText(str, &rc, DT_SINGLELINE | DT_NOCLIP | nAlign);
        pDC->SelectObject(pOld);
    };
    std::vector<CString> arrText;
    std::vector<BYTE> arrKinds;
    if (!SplitFaceMarkup(strText, &arrText, &arrKinds)) {
        // Text with an unclosed bracket is drawn whole, brackets included.
        drawAt(strText, &font, x0, DT_VCENTER);
    } else {
        std::vector<Placed> arrPlaced;
        (void)LayOutSegments(pDC, &font, &smallFont, arrText, arrKinds, x0, &arrPlaced);
        for (size_t i = 0; i < arrText.size(); ++i) {
            if (arrKinds[i] == kPgFacePlain)
                drawAt(arrText[i], &font, arrPlaced[i].nLeft, DT_VCENTER);
            else
                drawAt(arrText[i], &smallFont, arrPlaced[i].nLeft, arrKinds[i] == kPgFaceSubscript ? DT_BOTTOM : DT_TOP);
        }
    }
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

// Puts a new face above the last variable or button, or above the board's bounds if there is no
// other one. The small square is a starting size: LayOutFace keeps its left top corner and
// replaces the rest. A reference top of 2000 gives 2000 - 512 = 1488.
RECT PlaceNewFaceRect(const CPgInterface* pImpl)
{
    using namespace pg_text_face;
    RECT rcRef = {0, 0, 0, 0};
    CPgCollect* pBoard = pImpl->GetBoard();
    CPgBase* pLast = pBoard != nullptr ? pBoard->FindLastVariableOrButton() : nullptr;
    if (pLast != nullptr && pLast != pImpl->GetHandle())
        rcRef = pLast->GetImpl()->BoundRect();
    else if (pBoard != nullptr)
        pBoard->GetBounds(&rcRef);
    const int x = rcRef.left;
    const int y = rcRef.top - kNewFaceRise;
    return RECT{x, y, x + kNewFaceSize, y + kNewFaceSize};
}

// Resizes from the left top corner, so the face grows to the right and downward. The box is also
// handed back for DrawFaceDragOutline to compare with later.
void LayOutFace(CPgInterface* pImpl, const CString& strText, RECT* pLaidOut)
{
    PgFaceStyle style;
    GetFaceStyle(pImpl, &style);
    const SIZE size = MeasureFaceText(strText, &style.font);
    const RECT& rc = pImpl->BoundRect();
    pImpl->SetBoundRect(rc.left, rc.top, rc.left + size.cx, rc.top + size.cy);
    *pLaidOut = pImpl->BoundRect();
}

void DrawFace(const CPgInterface* pImpl, CDC* pDC, const CString& strText)
{
    PgFaceStyle style;
    GetFaceStyle(pImpl, &style);
    RECT rc = pImpl->BoundRect();
    PgDocToDeviceRects(&rc, 1, pImpl->GetBoardViewContext());
    const LOGFONTW font = pg_text_face::ToPixels(&style.font);
    DrawFaceText(strText, pDC, &font, style.crText, style.crBack, rc, FALSE);
}

void DrawFaceHandles(const CPgInterface* pImpl, CDC* pDC)
{
    RECT rc = pImpl->BoundRect();
    PgDocToDeviceRects(&rc, 1, pImpl->GetBoardViewContext());
    CBrush brush;
    (void)brush.CreateSolidBrush(pg_text_face::kSelectionInvert);
    CBrush* pOld = pDC->SelectObject(&brush);
    // PATINVERT combines by XOR, so a second call over the same box restores the pixels.
    pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATINVERT);
    pDC->SelectObject(pOld);
}

void DrawFaceDragOutline(CPgInterface* pImpl, CDC* pDC, const RECT& rcLaidOut, const CString& strText)
{
    // While the box is still the one laid out, the text is drawn in full; once it differs, an
    // outline stands for it.
    if (!RectsDiffer(rcLaidOut, pImpl->BoundRect())) {
        DrawFace(pImpl, pDC, strText);
        return;
    }
    RECT rc = pImpl->BoundRect();
    PgDocToDeviceRects(&rc, 1, pImpl->GetBoardViewContext());
    // The null brush keeps Rectangle from filling, so what lies beneath stays visible.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rc);
    pDC->SelectObject(static_cast<CBrush*>(pOldBrush));
}

int HitTestFace(const CPgInterface* pImpl, POINT pt)
{
    const RECT& rc = pImpl->BoundRect();
    // The right and bottom edges are outside: a box 0..10 is hit from 0 to 9, so two boxes sharing
    // an edge are not both hit there.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom ? kPgHitInside : kPgHitMiss;
}
