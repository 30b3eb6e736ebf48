/*
 * Picks dash names, changes single bit fields of a line style without touching their neighbours,
 * and rewrites lines and arrows for the mask render mode.
 */
#include "graphics/LineAttr.h"

#include "graphics/QLArrow.h"

UINT GetDashTypeNameId(int nDashType)
{
    // Type 5 gives 1283 + 4 = 1287; 0 and values outside 1..11 get the "none" name.
    if (nDashType >= kDashSolid && nDashType <= kDashLast)
        return IDS_DASH_FIRST + static_cast<UINT>(nDashType - kDashSolid);
    return IDS_DASH_NONE;
}

void LineAttr::SetSquareCap(bool bSquare)
{
    dwPenFlags = (dwPenFlags & ~kPenEndCapMask) | (bSquare ? kPenEndCapSquare : 0);
}

void LineAttr::SetHeadless(bool bHeadless)
{
    byStyle = bHeadless ? static_cast<BYTE>(byStyle | kLineHeadlessBit)
                        : static_cast<BYTE>(byStyle & ~kLineHeadlessBit);
}

void LineAttr::SetCompound(int nKind)
{
    byStyle = static_cast<BYTE>((byStyle & ~kLineCompoundMask) | (nKind & kLineCompoundMask));
}

void LineAttr::AdjustForMaskRender(LineAttr& line)
{
    const int nMode = GetMaskRenderMode();
    if (nMode == kMaskRenderWhiteLines) {
        // This mode makes even an invisible line solid, and returns before the fill is touched.
        line.byDashType = kDashSolid;
        line.crColor = GetWhiteColor();
        return;
    }
    // An invisible line stays invisible in a silhouette; only the outline pass makes it solid.
    if (nMode == kMaskRenderOutline)
        line.byDashType = kDashSolid;
    line.crColor = 0;
    SFillStyle::AdjustForMaskRender(line.fill);
}

void QLArrow::AdjustForMaskRender(QLArrow& arrow)
{
    // The outline follows the line rules, including their own fill; the arrow's separate fill
    // needs its own call.
    LineAttr::AdjustForMaskRender(arrow.outline);
    SFillStyle::AdjustForMaskRender(arrow.fill);
}
