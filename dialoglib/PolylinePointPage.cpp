/*
 * Keeps a typed point list within the room of the caller's array. OnApply parses the edit text
 * through FitPolylineText and lets the base page finish only when the result fits. After the sheet
 * has closed, CopyResult checks the count once more and copies the points out.
 */
#include "dialoglib/PolylinePointPage.h"

#include <algorithm>
#include <cstring>

#include "platform/base/MessageBox.h"

namespace polyline_point_page {

constexpr UINT kIdsTooManyPoints = 5962;

} // namespace polyline_point_page

PolylineFit FitPolylineText(const CString& strText, int nCapacity, std::vector<DPOINT>* pPoints)
{
    *pPoints = CDPointListDlg::ParsePoints(strText);
    if (pPoints->empty())
        return PolylineFit::NoPoint;
    return static_cast<int>(pPoints->size()) <= nCapacity ? PolylineFit::Fits : PolylineFit::TooMany;
}

// A negative capacity becomes 0, and then every list with a point in it is refused.
CPolylinePointPage::CPolylinePointPage(int nCapacity)
    : m_nCapacity(std::clamp(nCapacity, 0, kMaxPointListPoints))
{
}

BOOL CPolylinePointPage::OnApply()
{
    // Enter confirms without leaving the field: the text is read here too. A text without any
    // point keeps what the page held.
    CString strText;
    if (m_hWnd != nullptr)
        GetDlgItemText(IDC_POINT_LIST_EDIT, strText);
    std::vector<DPOINT> arrPoints;
    switch (FitPolylineText(strText, m_nCapacity, &arrPoints)) {
    case PolylineFit::Fits:
        m_arrParsed = std::move(arrPoints);
        return CDPointListDlg::OnApply();
    case PolylineFit::NoPoint:
        // The kept list is measured too: with 5 points held and room for 3, a text without points
        // ends in the same refusal.
        if (static_cast<int>(m_arrParsed.size()) <= m_nCapacity)
            return CDPointListDlg::OnApply();
        break;
    case PolylineFit::TooMany:
        break;
    }
    CString strFormat, strMessage;
    strFormat.LoadString(polyline_point_page::kIdsTooManyPoints);
    strMessage.Format(strFormat, m_nCapacity);
    AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
    return FALSE;
}

int CPolylinePointPage::CopyResult(DPOINT* pPoints)
{
    DPOINT* pParsed = nullptr;
    int nCount = 0;
    // memcpy has no bound of its own, so a count above the capacity gives 0 here instead of
    // running past the caller's array.
    if (!GetResult(&pParsed, &nCount) || nCount > m_nCapacity)
        return 0;
    std::memcpy(pPoints, pParsed, sizeof(DPOINT) * static_cast<size_t>(nCount));
    return nCount;
}
