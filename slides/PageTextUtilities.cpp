/*
 * Computes the bounds of a DC's path, writes a slide number as text into a caller's buffer and
 * answers whether the system language is Greek. The three functions are independent of each other
 * and share no state.
 */
#include "slides/PageTextUtilities.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"

namespace page_text_utilities {

constexpr LANGID kLangGreek = 1032;
constexpr WCHAR kCarriageReturn = 0x000D;

} // namespace page_text_utilities

BOOL GetPathBounds(CDC* pDC, RECT* pOut)
{
    if (pDC == nullptr || pOut == nullptr)
        return FALSE;
    // The first call, without buffers, asks for the number of points; the second fills arrays of
    // that size. The bounds use the count the second call returns.
    const int nCount = pDC->GetPath(nullptr, nullptr, 0);
    if (nCount <= 0)
        return FALSE;
    std::vector<POINT> arrPoints(static_cast<size_t>(nCount));
    std::vector<BYTE> arrTypes(static_cast<size_t>(nCount));
    const int nGot = pDC->GetPath(arrPoints.data(), arrTypes.data(), nCount);
    if (nGot <= 0)
        return FALSE;
    // Starting from the first point rather than from zero keeps the origin out of the bounds of a
    // path that lies away from it.
    RECT rc{arrPoints[0].x, arrPoints[0].y, arrPoints[0].x, arrPoints[0].y};
    for (int i = 1; i < nGot; ++i) {
        const POINT& pt = arrPoints[static_cast<size_t>(i)];
        rc.left = std::min(rc.left, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.right = std::max(rc.right, pt.x);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    *pOut = rc;
    return TRUE;
}

void FormatSlideNumberText(WCHAR* pOut, int nCapacity, const WCHAR* /*pszNumberText*/, int nNumber)
{
    if (pOut == nullptr || nCapacity <= 0)
        return;
    // Clearing the whole buffer also supplies the terminating zero, as at most nCapacity - 1 units
    // are copied. For 12, a capacity of 8 gives "12", the carriage return and five zeros; a
    // capacity of 3 drops the carriage return, and 1 leaves just the zero.
    std::fill(pOut, pOut + nCapacity, WCHAR(0));
    std::u16string strText;
    for (char ch : std::to_string(nNumber))
        strText.push_back(static_cast<WCHAR>(ch));
    strText.push_back(page_text_utilities::kCarriageReturn);
    const size_t nFit = std::min(strText.size(), static_cast<size_t>(nCapacity - 1));
    std::copy_n(strText.begin(), nFit, pOut);
}

BOOL IsGreekSystemLanguage()
{
    // Read once, as the start-up flag of the system's language.
    static const BOOL s_bGreek = ::GetSystemDefaultLangID() == page_text_utilities::kLangGreek ? TRUE : FALSE;
    return s_bGreek;
}
