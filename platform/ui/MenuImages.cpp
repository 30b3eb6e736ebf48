/*
 * Draws small arrows as four strips one pixel thick and 7, 5, 3 and 1 pixels long, filled in a
 * single colour. The overload that takes a rectangle works out the corner and hands over to the
 * one that takes a point, which does the drawing. Nothing is kept between calls, and a null device
 * context makes them do nothing.
 */
#include "platform/ui/MenuImages.h"

#include "platform/gdi/DC.h"

namespace {

constexpr int kImageSize = 9;
// The arrows are triangles of 4 rows, 7, 5, 3 and 1 pixels long, centred in the image.
constexpr int kArrowRows = 4;
constexpr int kArrowBase = 7;
// (9 - 4) / 2 gives 2, so the strips take places 2 to 5 of 0 to 8 and one more pixel is left free
// after them than before.
constexpr int kArrowOffset = (kImageSize - kArrowRows) / 2;
constexpr int kArrowMargin = (kImageSize - kArrowBase) / 2;

} // namespace

CSize CMenuImages::Size() { return CSize(kImageSize, kImageSize); }

COLORREF CMenuImages::ColorOf(IMAGE_STATE state)
{
    switch (state) {
    case ImageGray: return RGB(128, 128, 128);
    case ImageLtGray: return RGB(192, 192, 192);
    case ImageWhite: return RGB(255, 255, 255);
    case ImageDkGray: return RGB(64, 64, 64);
    default: return RGB(0, 0, 0);
    }
}

void CMenuImages::Draw(CDC* pDC, IMAGES_IDS id, const CPoint& ptImage, IMAGE_STATE state)
{
    if (pDC == nullptr)
        return;
    const COLORREF clr = ColorOf(state);
    for (int nRow = 0; nRow < kArrowRows; ++nRow) {
        // Row 0 is the base of the triangle; each row is one pixel shorter at both ends.
        const int nFrom = kArrowMargin + nRow;
        const int nLength = kArrowBase - 2 * nRow;
        switch (id) {
        case IdArrowDown:
            pDC->FillSolidRect(ptImage.x + nFrom, ptImage.y + kArrowOffset + nRow, nLength, 1, clr);
            break;
        case IdArrowUp:
            // The base goes lowest here, at ptImage.y + 5, and the tip ends at ptImage.y + 2.
            pDC->FillSolidRect(ptImage.x + nFrom, ptImage.y + kArrowOffset + kArrowRows - 1 - nRow, nLength, 1, clr);
            break;
        case IdArrowRight:
            pDC->FillSolidRect(ptImage.x + kArrowOffset + nRow, ptImage.y + nFrom, 1, nLength, clr);
            break;
        case IdArrowLeft:
            pDC->FillSolidRect(ptImage.x + kArrowOffset + kArrowRows - 1 - nRow, ptImage.y + nFrom, 1, nLength, clr);
            break;
        }
    }
}

void CMenuImages::Draw(CDC* pDC, IMAGES_IDS id, const CRect& rectImage, IMAGE_STATE state)
{
    const CPoint pt(rectImage.left + (rectImage.Width() - kImageSize) / 2,
                    rectImage.top + (rectImage.Height() - kImageSize) / 2);
    Draw(pDC, id, pt, state);
}
