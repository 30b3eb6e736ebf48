/*
 * Computes scaled integers and rectangle arithmetic. CRect's intersect, union and subtract methods
 * pass themselves as the destination to the free functions, while several free functions go the
 * other way and use CRect's inline methods. A null pointer yields FALSE and leaves the destination
 * untouched, except that IsRectEmpty counts null as empty. Results are worked out before the
 * destination is written, so the destination may also be one of the sources.
 */
#include "platform/base/Rect.h"

#include <algorithm>
#include <cstdlib>

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    // The result -1 also stands for a quotient outside the int range, so a caller cannot tell
    // either case from a true -1.
    if (nDenominator == 0)
        return -1;
    // The product of two 32-bit values fits in 64 bits; only the quotient can be too large.
    const long long product = static_cast<long long>(nNumber) * nNumerator;
    const bool negative = (product < 0) != (nDenominator < 0);
    const unsigned long long absProduct = product < 0 ? 0ULL - static_cast<unsigned long long>(product)
                                                      : static_cast<unsigned long long>(product);
    const unsigned long long absDivisor = nDenominator < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(nDenominator))
                                                           : static_cast<unsigned long long>(nDenominator);
    // Half the divisor is added to the magnitude, so halves round away from zero: 5 * 1 / 2 gives
    // (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3.
    const unsigned long long quotient = (absProduct + absDivisor / 2) / absDivisor;
    const long long result = negative ? -static_cast<long long>(quotient) : static_cast<long long>(quotient);
    if (result > 2147483647LL || result < -2147483648LL)
        return -1;
    return static_cast<int>(result);
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT prc1, LPCRECT prc2)
{
    return ::IntersectRect(this, prc1, prc2);
}

BOOL CRect::UnionRect(LPCRECT prc1, LPCRECT prc2)
{
    return ::UnionRect(this, prc1, prc2);
}

BOOL CRect::SubtractRect(LPCRECT prcSrc1, LPCRECT prcSrc2)
{
    return ::SubtractRect(this, prcSrc1, prcSrc2);
}

BOOL SetRect(LPRECT prc, int l, int t, int r, int b)
{
    if (!prc)
        return FALSE;
    *prc = RECT{l, t, r, b};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT prc)
{
    return SetRect(prc, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT prcDst, LPCRECT prcSrc)
{
    if (!prcDst || !prcSrc)
        return FALSE;
    *prcDst = *prcSrc;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT prc)
{
    return !prc || prc->left >= prc->right || prc->top >= prc->bottom;
}

BOOL PtInRect(LPCRECT prc, POINT pt)
{
    return prc && CRect(*prc).PtInRect(pt);
}

BOOL EqualRect(LPCRECT prc1, LPCRECT prc2)
{
    return prc1 && prc2 && CRect(*prc1).EqualRect(prc2);
}

BOOL OffsetRect(LPRECT prc, int dx, int dy)
{
    if (!prc)
        return FALSE;
    static_cast<CRect*>(prc)->OffsetRect(dx, dy);
    return TRUE;
}

BOOL InflateRect(LPRECT prc, int dx, int dy)
{
    if (!prc)
        return FALSE;
    static_cast<CRect*>(prc)->InflateRect(dx, dy);
    return TRUE;
}

BOOL IntersectRect(LPRECT prcDst, LPCRECT prc1, LPCRECT prc2)
{
    if (!prcDst || !prc1 || !prc2)
        return FALSE;
    // The larger of the near edges and the smaller of the far ones: 0..10 and 10..20 give 10..10,
    // which is empty.
    const RECT rc{std::max(prc1->left, prc2->left), std::max(prc1->top, prc2->top),
                  std::min(prc1->right, prc2->right), std::min(prc1->bottom, prc2->bottom)};
    if (IsRectEmpty(prc1) || IsRectEmpty(prc2) || IsRectEmpty(&rc)) {
        *prcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *prcDst = rc;
    return TRUE;
}

BOOL UnionRect(LPRECT prcDst, LPCRECT prc1, LPCRECT prc2)
{
    if (!prcDst || !prc1 || !prc2)
        return FALSE;
    const bool empty1 = IsRectEmpty(prc1);
    const bool empty2 = IsRectEmpty(prc2);
    if (empty1 && empty2) {
        *prcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    // An empty rectangle adds nothing, so its position must not stretch the union: (0,0,0,0) with
    // (10,10,20,20) gives the second, not (0,0,20,20).
    if (empty1) {
        *prcDst = *prc2;
        return TRUE;
    }
    if (empty2) {
        *prcDst = *prc1;
        return TRUE;
    }
    *prcDst = RECT{std::min(prc1->left, prc2->left), std::min(prc1->top, prc2->top),
                   std::max(prc1->right, prc2->right), std::max(prc1->bottom, prc2->bottom)};
    return TRUE;
}

// The first rectangle less the second, when the second covers one whole side of it;
// otherwise the first unchanged.
BOOL SubtractRect(LPRECT prcDst, LPCRECT prc1, LPCRECT prc2)
{
    if (!prcDst || !prc1 || !prc2)
        return FALSE;
    RECT rc = *prc1;
    RECT cut;
    // (0,0,10,10) less (0,0,10,4) leaves (0,4,10,10), but less the middle strip (0,3,10,6) it
    // stays whole, since two pieces would remain. A full cover takes the first branch, makes top
    // equal bottom and so ends as empty.
    if (IntersectRect(&cut, prc1, prc2)) {
        const bool fullWidth = cut.left == rc.left && cut.right == rc.right;
        const bool fullHeight = cut.top == rc.top && cut.bottom == rc.bottom;
        if (fullWidth && cut.top == rc.top)
            rc.top = cut.bottom;
        else if (fullWidth && cut.bottom == rc.bottom)
            rc.bottom = cut.top;
        else if (fullHeight && cut.left == rc.left)
            rc.left = cut.right;
        else if (fullHeight && cut.right == rc.right)
            rc.right = cut.left;
    }
    *prcDst = rc;
    if (IsRectEmpty(&rc)) {
        *prcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    return TRUE;
}
