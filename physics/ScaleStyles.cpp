/*
 * Fills a line record and a font record from one measure each, the other values being fixed, and
 * returns them by value.
 */
#include "physics/ScaleStyles.h"

#include <string>

namespace scale_styles {

constexpr BYTE kSwissPitchAndFamily = 0x20;

} // namespace scale_styles

LineAttr ScaleTickStyle(DWORD nWidth)
{
    LineAttr style;
    style.byDashType = kDashSolid;
    style.nWidth = nWidth;
    style.crColor = 0;
    return style;
}

LOGFONTW ScaleLabelFont(LONG nHeight)
{
    LOGFONTW font{};
    font.lfHeight = nHeight;
    font.lfPitchAndFamily = scale_styles::kSwissPitchAndFamily;
    // Sixteen units are the name's fifteen characters and its closing zero.
    std::char_traits<WCHAR>::copy(font.lfFaceName, u"Times New Roman", 16);
    return font;
}
