#pragma once
// The small glyphs the bars draw on menu buttons and drop-down strips: arrows pointing down,
// up, left and right, 9 x 9 pixels, in black, grey, light grey, white or dark grey. They are
// drawn pixel by pixel, so they look the same in every visual style and on every surface.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

class CMenuImages {
public:
    enum IMAGES_IDS { IdArrowDown, IdArrowUp, IdArrowLeft, IdArrowRight };
    enum IMAGE_STATE { ImageBlack, ImageGray, ImageLtGray, ImageWhite, ImageDkGray };

    // Every image is this size.
    static CSize Size();
    static COLORREF ColorOf(IMAGE_STATE state);
    // Draws the image with its top-left corner at ptImage.
    static void Draw(CDC* pDC, IMAGES_IDS id, const CPoint& ptImage, IMAGE_STATE state = ImageBlack);
    // Draws the image centred in rectImage (halves rounded towards the top left).
    static void Draw(CDC* pDC, IMAGES_IDS id, const CRect& rectImage, IMAGE_STATE state = ImageBlack);
};
