/*
 * Measures, places, draws and hit-tests an element's text face, with the element's bounding
 * rectangle as the stored layout. GetFaceStyle supplies the font both to LayOutFace and to
 * DrawFace, so text is measured with the same pixel font it is drawn with. Rectangles stay in
 * document units and are converted on a local copy just before drawing. Drawing doesn't measure
 * again, so a changed text or font needs a new LayOutFace first.
 */
#include "Pg/shapes/PgTextFace.h"

#include <algorithm>
#include <cstdlib>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgFaceText.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WinUser.h"

namespace pg_text_face {

// The document's default text font: 12 points (document units are 1/1024 inch).
constexpr LONG kDefaultFontHeight = -(12 * 1024 / 72);
// XORed into the pixels by DrawFaceHandles: white 0xFFFFFF becomes 0x6A240A, a dark blue.
constexpr COLORREF kSelectionInvert = 0x95DBF5;
constexpr int kNewFaceSize = 10;
constexpr int kNewFaceRise = 512;

} // namespace pg_text_face

void GetFaceStyle(const CPgInterface* pImpl, PgFaceStyle* pStyle)
{
    *pStyle = PgFaceStyle{};
    pStyle->font.lfHeight = pg_text_face::kDefaultFontHeight;
    pStyle->font.lfWeight = 400;
    pStyle->font.lfCharSet = 134;
    const WCHAR* pszFace = u"宋体";
    // Stopping at 31 characters leaves the last place of the name zero, as PgFaceStyle{} set it,
    // so the name stays terminated.
    for (int i = 0; pszFace[i] != 0 && i < 31; ++i)
        pStyle->font.lfFaceName[i] = pszFace[i];
    CString strLabel;
    const auto* pMark = dynamic_cast<const CPgMarkIF*>(PgImplOf(pImpl->GetLabelText(strLabel)));
    if (pMark != nullptr) {
        pStyle->font = pMark->GetLabel().font;
        // ToPixels would raise a zero height to 1 pixel or more, so the default height of -170 is
        // put in before it.
        if (pStyle->font.lfHeight == 0)
            pStyle->font.lfHeight = pg_text_face::kDefaultFontHeight;
        pStyle->crText = pMark->GetLineStyle()->crColor & 0xFFFFFF;
        // A fill value with its top byte set names no colour: the face stays white.
        const DWORD dwBack = static_cast<DWORD>(pMark->GetFillStyle()->nReserved);
        pStyle->crBack = (dwBack & 0xFF000000) != 0 ? 0xFFFFFF : dwBack;
    }
    // Comes last so that black on white wins over the label's colours; the label's font is kept.
    if (PgIsMaskRenderDrawing()) {
        pStyle->crText = 0;
        pStyle->crBack = 0xFFFFFF;
    }
}

namespace pg_text_face {

// The sign is kept because GDI reads a negative height as character height and a positive one as
// cell height. The minimum of 1 matters because 0 would ask GDI for its default size.
LOGFONTW ToPixels(const LOGFONTW* pFont)
{
    LOGFONTW font = *pFont;
    const int nPixels = PgDocLengthToDevice(std::abs(pFont->lfHeight), kAxisY);
    font.lfHeight = pFont->lfHeight < 0 ? -std::max(nPixels, 1) : std::max(nPixels, 1);
    return font;
}

} // namespace pg_text_face

RECT PlaceNewFaceRect(const CPgInterface* pImpl)
{
    using namespace pg_text_face;
    RECT rcRef = {0, 0, 0, 0};
    CPgCollect* pBoard = pImpl->GetBoard();
    CPgBase* pLast = pBoard != nullptr ? pBoard->FindLastVariableOrButton() : nullptr;
    // The element may itself be the last one found; the board's bounds then serve instead. Without
    // a board the result is {0, -512, 10, -502}.
    if (pLast != nullptr && pLast != pImpl->GetHandle())
        rcRef = pLast->GetImpl()->BoundRect();
    else if (pBoard != nullptr)
        pBoard->GetBounds(&rcRef);
    const int x = rcRef.left;
    const int y = rcRef.top - kNewFaceRise;
    return RECT{x, y, x + kNewFaceSize, y + kNewFaceSize};
}

void LayOutFace(CPgInterface* pImpl, const CString& strText, RECT* pLaidOut)
{
    PgFaceStyle style;
    GetFaceStyle(pImpl, &style);
    const LOGFONTW font = pg_text_face::ToPixels(&style.font);
    SIZE size = {0, 0};
    MeasureFaceText(&size, strText, &font);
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
    // The XOR undoes itself: a second call on the same rectangle restores the pixels.
    pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATINVERT);
    pDC->SelectObject(pOld);
}

void DrawFaceDragOutline(CPgInterface* pImpl, CDC* pDC, const RECT& rcLaidOut, const CString& strText)
{
    if (!RectsDiffer(rcLaidOut, pImpl->BoundRect())) {
        DrawFace(pImpl, pDC, strText);
        return;
    }
    RECT rc = pImpl->BoundRect();
    PgDocToDeviceRects(&rc, 1, pImpl->GetBoardViewContext());
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rc);
    pDC->SelectObject(static_cast<CBrush*>(pOldBrush));
}

int HitTestFace(const CPgInterface* pImpl, POINT pt)
{
    const RECT& rc = pImpl->BoundRect();
    // The right and bottom edges lie outside, so a face of zero width or height is never hit.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom ? kPgHitInside : kPgHitMiss;
}
