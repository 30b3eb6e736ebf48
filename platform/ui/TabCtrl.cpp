#include "platform/ui/TabCtrl.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace lumora::tabctrl {
namespace {

constexpr int kEdge = 2;          // the panel's border and the raise of the selected tab
constexpr int kImageGap = 3;

struct TabItem {
    CString str;
    int nImage = -1;
    LPARAM lParam = 0;
    DWORD dwState = 0;
};

struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

class CTabImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;

private:
    int Count() const { return static_cast<int>(m_arrItems.size()); }
    bool IsValid(int n) const { return n >= 0 && n < Count(); }
    int TabHeight() const;
    int TabWidth(HDC hDC, const TabItem& item) const;
    // Tab rectangles (rows from the top) and the number of rows.
    void Layout(std::vector<CRect>& arrRects, int& nRows) const;
    CRect ItemRect(int n) const;
    int Rows() const;
    int HitTest(POINT pt, UINT* pnFlags) const;
    void SelectByUser(int n);
    LRESULT Insert(int n, const TCITEMW* p);
    LRESULT Get(int n, TCITEMW* p) const;
    LRESULT Set(int n, const TCITEMW* p);
    void Adjust(bool bLarger, RECT* prc) const;

    std::vector<TabItem> m_arrItems;
    int m_nCur = -1;
    int m_nFocus = -1;
    HIMAGELIST m_hImages = nullptr;
    CSize m_szFixed{0, 0};
    CSize m_szPadding{6, 3};
    int m_nMinWidth = 0;
};

int CTabImpl::TabHeight() const
{
    if (m_szFixed.cy > 0)
        return m_szFixed.cy;
    int cyImage = 0;
    int cxImage = 0;
    if (m_hImages)
        ImageList_GetIconSize(m_hImages, &cxImage, &cyImage);
    return std::max(LineHeight(), cyImage) + 2 * m_szPadding.cy + 1;
}

int CTabImpl::TabWidth(HDC hDC, const TabItem& item) const
{
    if ((Style() & TCS_FIXEDWIDTH) && m_szFixed.cx > 0)
        return m_szFixed.cx;
    int cx = lumora::ctl::TextWidth(hDC, item.str) + 2 * m_szPadding.cx;
    int cxImage = 0;
    int cyImage = 0;
    if (m_hImages && item.nImage >= 0 && ImageList_GetIconSize(m_hImages, &cxImage, &cyImage))
        cx += cxImage + kImageGap;
    return std::max(cx, m_nMinWidth);
}

void CTabImpl::Layout(std::vector<CRect>& arrRects, int& nRows) const
{
    arrRects.clear();
    nRows = Count() ? 1 : 0;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::SelectObject(hDC, Font());
    const int cyTab = TabHeight();
    const int cxAvailable = Client().Width() - 2 * kEdge;
    int x = kEdge;
    int nRow = 0;
    for (const TabItem& item : m_arrItems) {
        const int cx = TabWidth(hDC, item);
        if ((Style() & TCS_MULTILINE) && x > kEdge && x + cx > kEdge + cxAvailable) {
            x = kEdge;
            ++nRow;
        }
        arrRects.emplace_back(x, kEdge + nRow * cyTab, x + cx, kEdge + (nRow + 1) * cyTab);
        x += cx;
    }
    ::DeleteDC(hDC);
    nRows = Count() ? nRow + 1 : 0;
}

CRect CTabImpl::ItemRect(int n) const
{
    std::vector<CRect> arr;
    int nRows = 0;
    Layout(arr, nRows);
    return IsValid(n) ? arr[static_cast<size_t>(n)] : CRect();
}

int CTabImpl::Rows() const
{
    std::vector<CRect> arr;
    int nRows = 0;
    Layout(arr, nRows);
    return nRows;
}

int CTabImpl::HitTest(POINT pt, UINT* pnFlags) const
{
    std::vector<CRect> arr;
    int nRows = 0;
    Layout(arr, nRows);
    for (size_t i = 0; i < arr.size(); ++i) {
        if (arr[i].PtInRect(pt)) {
            if (pnFlags)
                *pnFlags = TCHT_ONITEMLABEL;
            return static_cast<int>(i);
        }
    }
    if (pnFlags)
        *pnFlags = TCHT_NOWHERE;
    return -1;
}

void CTabImpl::SelectByUser(int n)
{
    if (!IsValid(n) || n == m_nCur)
        return;
    HWND hWnd = m_hWnd;
    // The parent may refuse to leave the current tab (a page that fails its check).
    if (Notify(TCN_SELCHANGING) != 0 || !::IsWindow(hWnd))
        return;
    m_nCur = m_nFocus = n;
    Redraw();
    Notify(TCN_SELCHANGE);
}

LRESULT CTabImpl::Insert(int n, const TCITEMW* p)
{
    if (!p || n < 0)
        return -1;
    n = std::min(n, Count());
    TabItem item;
    if ((p->mask & TCIF_TEXT) && p->pszText)
        item.str = p->pszText;
    if (p->mask & TCIF_IMAGE)
        item.nImage = p->iImage;
    if (p->mask & TCIF_PARAM)
        item.lParam = p->lParam;
    if (p->mask & TCIF_STATE)
        item.dwState = p->dwState & p->dwStateMask;
    m_arrItems.insert(m_arrItems.begin() + n, item);
    if (m_nCur >= n)
        ++m_nCur;
    if (m_nFocus >= n)
        ++m_nFocus;
    Redraw();
    return n;
}

LRESULT CTabImpl::Get(int n, TCITEMW* p) const
{
    if (!IsValid(n) || !p)
        return FALSE;
    const TabItem& item = m_arrItems[static_cast<size_t>(n)];
    if ((p->mask & TCIF_TEXT) && p->pszText && p->cchTextMax > 0) {
        const int nCopy = std::min(item.str.GetLength(), p->cchTextMax - 1);
        std::copy_n(item.str.GetString(), nCopy, p->pszText);
        p->pszText[nCopy] = 0;
    }
    if (p->mask & TCIF_IMAGE)
        p->iImage = item.nImage;
    if (p->mask & TCIF_PARAM)
        p->lParam = item.lParam;
    if (p->mask & TCIF_STATE)
        p->dwState = item.dwState & p->dwStateMask;
    return TRUE;
}

LRESULT CTabImpl::Set(int n, const TCITEMW* p)
{
    if (!IsValid(n) || !p)
        return FALSE;
    TabItem& item = m_arrItems[static_cast<size_t>(n)];
    if (p->mask & TCIF_TEXT)
        item.str = p->pszText ? CString(p->pszText) : CString();
    if (p->mask & TCIF_IMAGE)
        item.nImage = p->iImage;
    if (p->mask & TCIF_PARAM)
        item.lParam = p->lParam;
    if (p->mask & TCIF_STATE)
        item.dwState = (item.dwState & ~p->dwStateMask) | (p->dwState & p->dwStateMask);
    Redraw();
    return TRUE;
}

// The display area inside the control from its window rectangle (or the reverse).
void CTabImpl::Adjust(bool bLarger, RECT* prc) const
{
    if (!prc)
        return;
    const int nTabs = kEdge + Rows() * TabHeight();
    const int n = bLarger ? -1 : 1;
    prc->left += n * 2 * kEdge;
    prc->right -= n * 2 * kEdge;
    prc->top += n * (nTabs + kEdge);
    prc->bottom -= n * 2 * kEdge;
}

LRESULT CTabImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const int n = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (nMsg) {
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_hImages);
    case TCM_SETIMAGELIST: {
        HIMAGELIST hOld = m_hImages;
        m_hImages = reinterpret_cast<HIMAGELIST>(lParam);
        Redraw();
        return reinterpret_cast<LRESULT>(hOld);
    }
    case TCM_GETITEMCOUNT: return Count();
    case TCM_INSERTITEMW: return Insert(n, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMW: return Get(n, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW: return Set(n, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM:
        if (!IsValid(n))
            return FALSE;
        m_arrItems.erase(m_arrItems.begin() + n);
        m_nCur = m_nCur == n ? -1 : (m_nCur > n ? m_nCur - 1 : m_nCur);
        m_nFocus = m_nFocus == n ? -1 : (m_nFocus > n ? m_nFocus - 1 : m_nFocus);
        Redraw();
        return TRUE;
    case TCM_DELETEALLITEMS: m_arrItems.clear(); m_nCur = m_nFocus = -1; Redraw(); return TRUE;
    case TCM_GETITEMRECT:
        if (!IsValid(n) || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(n);
        return TRUE;
    case TCM_GETCURSEL: return m_nCur;
    case TCM_SETCURSEL: {
        if (!IsValid(n))
            return -1;
        const int nOld = m_nCur;
        m_nCur = m_nFocus = n;
        Redraw();
        return nOld;
    }
    case TCM_GETCURFOCUS: return m_nFocus;
    case TCM_SETCURFOCUS: if (IsValid(n)) { m_nFocus = m_nCur = n; Redraw(); } return 0;
    case TCM_HITTEST: {
        auto* p = reinterpret_cast<TCHITTESTINFO*>(lParam);
        return p ? HitTest(p->pt, &p->flags) : -1;
    }
    case TCM_ADJUSTRECT: Adjust(wParam != 0, reinterpret_cast<RECT*>(lParam)); return 0;
    case TCM_SETITEMSIZE: {
        const LRESULT r = MAKELRESULT(m_szFixed.cx, m_szFixed.cy);
        m_szFixed = CSize(LOWORD(lParam), HIWORD(lParam));
        Redraw();
        return r;
    }
    case TCM_SETPADDING: m_szPadding = CSize(LOWORD(lParam), HIWORD(lParam)); Redraw(); return 0;
    case TCM_GETROWCOUNT: return Rows();
    case TCM_SETMINTABWIDTH: { const int nOld = m_nMinWidth; m_nMinWidth = static_cast<int>(lParam); return nOld; }
    case TCM_SETITEMEXTRA: return TRUE;
    case TCM_DESELECTALL: return 0;
    case TCM_GETTOOLTIPS: return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        HWND hWnd = m_hWnd;
        if (!(Style() & TCS_FOCUSNEVER))
            ::SetFocus(hWnd);
        if (!::IsWindow(hWnd))
            return 0;
        SelectByUser(HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, nullptr));
        return 0;
    }
    case WM_KEYDOWN: {
        NMTCKEYDOWN key{};
        key.wVKey = static_cast<WORD>(wParam);
        key.flags = static_cast<UINT>(lParam >> 16);
        HWND hWnd = m_hWnd;
        Notify(TCN_KEYDOWN, &key.hdr);
        if (!::IsWindow(hWnd))
            return 0;
        if (wParam == VK_LEFT && m_nCur > 0)
            SelectByUser(m_nCur - 1);
        else if (wParam == VK_RIGHT && m_nCur + 1 < Count())
            SelectByUser(m_nCur + 1);
        return 0;
    }
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_SIZE: Redraw(); return 0;
    case WM_ERASEBKGND: return 1;
    default: return CControlBase::Handle(nMsg, wParam, lParam);
    }
}

void CTabImpl::Paint(HDC hDC, const CRect& rcClient)
{
    const RECT r = rcClient;
    ::FillRect(hDC, &r, ParentColours(hDC, WM_CTLCOLORSTATIC));
    std::vector<CRect> arr;
    int nRows = 0;
    Layout(arr, nRows);
    const bool bButtons = (Style() & TCS_BUTTONS) != 0;
    const int yPanel = kEdge + nRows * TabHeight();
    if (!bButtons) {
        CRect rcPanel(rcClient.left, yPanel, rcClient.right, rcClient.bottom);
        ::DrawEdge(hDC, &rcPanel, EDGE_RAISED, BF_RECT);
    }
    const COLORREF crText = ::GetSysColor(::IsWindowEnabled(m_hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (size_t i = 0; i < arr.size(); ++i) {
        const TabItem& item = m_arrItems[i];
        const bool bSelected = static_cast<int>(i) == m_nCur;
        CRect rc = arr[i];
        if (bSelected && !bButtons) {
            // The selected tab stands out by the edge and joins the panel below it.
            rc.InflateRect(kEdge, kEdge, kEdge, 1);
        }
        lumora::ctl::FillSolid(hDC, rc, ::GetSysColor(COLOR_BTNFACE));
        CRect rcEdge = rc;
        if (bButtons)
            ::DrawEdge(hDC, &rcEdge, bSelected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        else
            ::DrawEdge(hDC, &rcEdge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        CRect rcText = arr[i];
        rcText.DeflateRect(m_szPadding.cx, 0);
        int cxImage = 0;
        int cyImage = 0;
        if (m_hImages && item.nImage >= 0 && ImageList_GetIconSize(m_hImages, &cxImage, &cyImage)) {
            ImageList_Draw(m_hImages, item.nImage, hDC, rcText.left, rcText.top + (rcText.Height() - cyImage) / 2,
                           ILD_TRANSPARENT);
            rcText.left += cxImage + kImageGap;
        }
        lumora::ctl::DrawLabel(hDC, item.str, rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT, crText);
        if (bSelected && ::GetFocus() == m_hWnd) {
            RECT rFocus = arr[i];
            ::InflateRect(&rFocus, -kEdge, -kEdge);
            ::DrawFocusRect(hDC, &rFocus);
        }
    }
}

} // namespace
} // namespace lumora::tabctrl

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LumoraRegisterStandardControls();
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}

LONG CTabCtrl::InsertItem(int nItem, LPCWSTR pszItem, int nImage)
{
    TCITEMW item{};
    item.mask = TCIF_TEXT | (nImage >= 0 ? TCIF_IMAGE : 0);
    item.pszText = const_cast<LPWSTR>(pszItem);
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    const LRESULT r = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(r), HIWORD(r));
}

void LumoraRegisterTabClass()
{
    LumoraRegisterControlClass(WC_TABCONTROL, CS_DBLCLKS | CS_PARENTDC, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::tabctrl::CTabImpl>);
}
