// The tree view on screen: rows, drawing, hit tests, scrolling, mouse and keys, label editing
// and drag images.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ImageListData.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TreeCtrlImpl.h"

namespace lumora::treectrl {
namespace {

constexpr int kButtonSize = 9;
constexpr int kLabelPadding = 2;
constexpr int kImageGap = 2;
constexpr const WCHAR* kEditProp = u"LumoraTreeEdit";

} // namespace

int CTreeImpl::OnCreate(const CREATESTRUCTW& cs)
{
    m_bVScroll = (cs.style & WS_VSCROLL) != 0;
    return 0;
}

std::vector<TreeNode*> CTreeImpl::VisibleItems() const
{
    std::vector<TreeNode*> arr;
    if (m_arrRoots.empty())
        return arr;
    for (TreeNode* p = m_arrRoots.front(); p; p = NextVisible(p))
        arr.push_back(p);
    return arr;
}

int CTreeImpl::Depth(const TreeNode* p) const
{
    int n = 0;
    for (const TreeNode* q = p->pParent; q; q = q->pParent)
        ++n;
    return n;
}

int CTreeImpl::IndentOf(const TreeNode* p) const
{
    const int nLevel = Depth(p) + ((Style() & (TVS_LINESATROOT)) ? 1 : 0);
    return nLevel * m_nIndent;
}

CSize CTreeImpl::ImageSize() const
{
    int cx = 0;
    int cy = 0;
    if (m_hNormal)
        ImageList_GetIconSize(m_hNormal, &cx, &cy);
    return CSize(cx, cy);
}

int CTreeImpl::RowOf(const TreeNode* p) const
{
    const auto arr = VisibleItems();
    auto it = std::find(arr.begin(), arr.end(), p);
    return it == arr.end() ? -1 : static_cast<int>(it - arr.begin());
}

CRect CTreeImpl::RowRect(int nRow) const
{
    const int h = m_nItemHeight > 0 ? m_nItemHeight : std::max(LineHeight() + 2, static_cast<int>(ImageSize().cy));
    return CRect(0, (nRow - m_nTop) * h, Client().Width(), (nRow - m_nTop + 1) * h);
}

CRect CTreeImpl::LabelRect(TreeNode* p, int nRow)
{
    const CRect rcRow = RowRect(nRow);
    int x = IndentOf(p);
    if (m_hState && (p->nState & TVIS_STATEIMAGEMASK))
        x += ImageSize().cx + kImageGap;
    if (m_hNormal)
        x += ImageSize().cx + kImageGap;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::SelectObject(hDC, Font());
    const int cx = lumora::ctl::TextWidth(hDC, TextOf(p));
    ::DeleteDC(hDC);
    return CRect(x, rcRow.top, x + cx + 2 * kLabelPadding, rcRow.bottom);
}

HTREEITEM CTreeImpl::HitTest(POINT pt, UINT* pnFlags)
{
    UINT nFlags = 0;
    const CRect rcClient = Client();
    if (pt.y < 0)
        nFlags |= TVHT_ABOVE;
    if (pt.y >= rcClient.bottom)
        nFlags |= TVHT_BELOW;
    if (pt.x < 0)
        nFlags |= TVHT_TOLEFT;
    if (pt.x >= rcClient.right)
        nFlags |= TVHT_TORIGHT;
    TreeNode* pFound = nullptr;
    if (!nFlags) {
        const auto arr = VisibleItems();
        const int h = RowRect(0).Height();
        const int nRow = h > 0 ? m_nTop + pt.y / h : -1;
        if (nRow >= 0 && nRow < static_cast<int>(arr.size())) {
            pFound = arr[static_cast<size_t>(nRow)];
            const CRect rcLabel = LabelRect(pFound, nRow);
            const int xContent = IndentOf(pFound);
            if (pt.x >= rcLabel.right)
                nFlags = TVHT_ONITEMRIGHT;
            else if (pt.x >= rcLabel.left)
                nFlags = TVHT_ONITEMLABEL;
            else if (pt.x >= xContent)
                nFlags = TVHT_ONITEMICON;
            else if ((Style() & TVS_HASBUTTONS) && pt.x >= xContent - m_nIndent && HasChildren(pFound))
                nFlags = TVHT_ONITEMBUTTON;
            else
                nFlags = TVHT_ONITEMINDENT;
        } else {
            nFlags = TVHT_NOWHERE;
        }
    }
    if (pnFlags)
        *pnFlags = nFlags;
    return ToHandle(pFound);
}

void CTreeImpl::EnsureVisible(TreeNode* p)
{
    for (TreeNode* q = p->pParent; q; q = q->pParent)
        if (!(q->nState & TVIS_EXPANDED))
            Expand(q, TVE_EXPAND, true);
    const int nRow = RowOf(p);
    if (nRow < 0)
        return;
    const int h = std::max(1, RowRect(0).Height());
    const int nVisible = std::max(1, Client().Height() / h);
    if (nRow < m_nTop)
        m_nTop = nRow;
    else if (nRow >= m_nTop + nVisible)
        m_nTop = nRow - nVisible + 1;
    UpdateScrollBar();
    Redraw();
}

void CTreeImpl::UpdateScrollBar()
{
    const int nCount = static_cast<int>(VisibleItems().size());
    const int h = std::max(1, RowRect(0).Height());
    const int nVisible = std::max(1, Client().Height() / h);
    m_nTop = std::clamp(m_nTop, 0, std::max(0, nCount - nVisible));
    if (!m_bVScroll || (Style() & TVS_NOSCROLL))
        return;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, nCount - 1),
                  static_cast<UINT>(nVisible), m_nTop, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CTreeImpl::DrawNode(HDC hDC, TreeNode* p, int nRow)
{
    const CRect rcRow = RowRect(nRow);
    const int xContent = IndentOf(p);
    const int yMid = rcRow.top + rcRow.Height() / 2;
    const COLORREF crLine = ::GetSysColor(COLOR_GRAYTEXT);
    if ((Style() & TVS_HASLINES) && xContent > 0) {
        const int xLine = xContent - m_nIndent / 2;
        lumora::ctl::FillSolid(hDC, CRect(xLine, yMid, xContent, yMid + 1), crLine);
        const auto& arr = Siblings(p->pParent);
        const bool bLast = !arr.empty() && arr.back() == p;
        const bool bFirstRoot = !p->pParent && !arr.empty() && arr.front() == p;
        lumora::ctl::FillSolid(hDC, CRect(xLine, bFirstRoot ? yMid : rcRow.top, xLine + 1, bLast ? yMid : rcRow.bottom), crLine);
        // The lines of the parents that still have siblings below.
        int x = xLine - m_nIndent;
        for (const TreeNode* q = p->pParent; q && x >= 0; q = q->pParent, x -= m_nIndent) {
            const auto& arrQ = Siblings(q->pParent);
            if (!arrQ.empty() && arrQ.back() != q)
                lumora::ctl::FillSolid(hDC, CRect(x, rcRow.top, x + 1, rcRow.bottom), crLine);
        }
    }
    if ((Style() & TVS_HASBUTTONS) && xContent > 0 && HasChildren(p)) {
        const int xMid = xContent - m_nIndent / 2;
        const CRect rcBox(xMid - kButtonSize / 2, yMid - kButtonSize / 2, xMid - kButtonSize / 2 + kButtonSize,
                          yMid - kButtonSize / 2 + kButtonSize);
        lumora::ctl::FillSolid(hDC, rcBox, ::GetSysColor(COLOR_WINDOW));
        lumora::ctl::FrameSolid(hDC, rcBox, crLine);
        const COLORREF crSign = ::GetSysColor(COLOR_WINDOWTEXT);
        lumora::ctl::FillSolid(hDC, CRect(rcBox.left + 2, yMid, rcBox.right - 2, yMid + 1), crSign);
        if (!(p->nState & TVIS_EXPANDED))
            lumora::ctl::FillSolid(hDC, CRect(xMid, rcBox.top + 2, xMid + 1, rcBox.bottom - 2), crSign);
    }
    int x = xContent;
    const CSize szImage = ImageSize();
    const UINT nStateImage = (p->nState & TVIS_STATEIMAGEMASK) >> 12;
    if (m_hState && nStateImage) {
        ImageList_Draw(m_hState, static_cast<int>(nStateImage), hDC, x, rcRow.top + (rcRow.Height() - szImage.cy) / 2, ILD_TRANSPARENT);
        x += szImage.cx + kImageGap;
    }
    const bool bSelected = p == m_pSelected;
    const bool bHilite = p == m_pDropHilite || (bSelected && (m_bFocused || (Style() & TVS_SHOWSELALWAYS)) && !m_pDropHilite);
    if (m_hNormal) {
        const UINT nOverlay = p->nState & TVIS_OVERLAYMASK;
        ImageList_Draw(m_hNormal, ImageOf(p, bSelected), hDC, x, rcRow.top + (rcRow.Height() - szImage.cy) / 2,
                       ILD_TRANSPARENT | nOverlay | ((p->nState & TVIS_CUT) ? ILD_BLEND50 : 0));
    }
    CRect rcLabel = LabelRect(p, nRow);
    // Full-row selection (without lines) marks the row from the label to the right edge.
    CRect rcHilite = rcLabel;
    if ((Style() & TVS_FULLROWSELECT) && !(Style() & TVS_HASLINES))
        rcHilite.right = std::max(rcHilite.right, rcRow.right);
    COLORREF crText = m_crText == CLR_INVALID ? ::GetSysColor(COLOR_WINDOWTEXT) : m_crText;
    if (bHilite) {
        const bool bActive = m_bFocused || p == m_pDropHilite;
        lumora::ctl::FillSolid(hDC, rcHilite, ::GetSysColor(bActive ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        crText = ::GetSysColor(bActive ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    }
    CRect rcText = rcLabel;
    rcText.DeflateRect(kLabelPadding, 0);
    lumora::ctl::DrawLabel(hDC, TextOf(p), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, crText);
    if (bSelected && m_bFocused) {
        const RECT rFocus = rcHilite;
        ::DrawFocusRect(hDC, &rFocus);
    }
    if (p == m_pInsertMark) {
        const int y = m_bInsertAfter ? rcRow.bottom - 1 : rcRow.top;
        lumora::ctl::FillSolid(hDC, CRect(xContent, y - (m_bInsertAfter ? 1 : 0), rcRow.right, y + (m_bInsertAfter ? 1 : 2)),
                               m_crInsertMark);
    }
}

void CTreeImpl::Paint(HDC hDC, const CRect& rcClient)
{
    const COLORREF crBack = m_crBack == CLR_INVALID ? ::GetSysColor(COLOR_WINDOW) : m_crBack;
    lumora::ctl::FillSolid(hDC, rcClient, crBack);
    const auto arr = VisibleItems();
    for (int nRow = m_nTop; nRow < static_cast<int>(arr.size()); ++nRow) {
        if (RowRect(nRow).top >= rcClient.bottom)
            break;
        DrawNode(hDC, arr[static_cast<size_t>(nRow)], nRow);
    }
}

LRESULT CTreeImpl::EditProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pTree = static_cast<CTreeImpl*>(::GetPropW(hWnd, kEditProp));
    if (!pTree)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    const WNDPROC pfnSuper = pTree->m_pfnEditSuper;
    switch (nMsg) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            pTree->EndEdit(wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == u'\r' || wParam == 0x1B)
            return 0;
        break;
    case WM_KILLFOCUS: {
        const LRESULT r = ::CallWindowProcW(pfnSuper, hWnd, nMsg, wParam, lParam);
        pTree->EndEdit(false);
        return r;
    }
    default:
        break;
    }
    return ::CallWindowProcW(pfnSuper, hWnd, nMsg, wParam, lParam);
}

CEdit* CTreeImpl::StartEdit(TreeNode* p)
{
    if (!p || !(Style() & TVS_EDITLABELS))
        return nullptr;
    if (m_hEdit)
        EndEdit(true);
    HWND hWnd = m_hWnd;
    const UINT_PTR nId = p->nId;
    NMTVDISPINFOW di{};
    const CString strText = TextOf(p);
    FillItem(p, di.item, TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT);
    di.item.pszText = const_cast<LPWSTR>(strText.GetString());
    // The parent may refuse the edit.
    if (Notify(TVN_BEGINLABELEDITW, &di.hdr) != 0 || !::IsWindow(hWnd) || !Find(reinterpret_cast<HTREEITEM>(nId)))
        return nullptr;
    EnsureVisible(p);
    CRect rc = LabelRect(p, RowOf(p));
    rc.right = std::max(rc.right + 20, rc.left + 60);
    m_hEdit = ::CreateWindowExW(0, u"EDIT", strText, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc.left,
                                rc.top, rc.Width(), rc.Height(), m_hWnd, nullptr, nullptr, nullptr);
    if (!m_hEdit)
        return nullptr;
    m_pEditing = p;
    ::SendMessageW(m_hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    ::SetPropW(m_hEdit, kEditProp, this);
    m_pfnEditSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(m_hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTreeImpl::EditProc)));
    ::SendMessageW(m_hEdit, EM_SETSEL, 0, -1);
    ::SetFocus(m_hEdit);
    return static_cast<CEdit*>(CWnd::FromHandle(m_hEdit));
}

bool CTreeImpl::EndEdit(bool bCancel)
{
    if (!m_hEdit || m_bEnding)
        return false;
    m_bEnding = true;
    HWND hEdit = m_hEdit;
    HWND hWnd = m_hWnd;
    TreeNode* p = m_pEditing;
    const int nLength = ::GetWindowTextLengthW(hEdit);
    CString strText;
    ::GetWindowTextW(hEdit, strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer(nLength);
    m_hEdit = nullptr;
    m_pEditing = nullptr;
    if (p) {
        NMTVDISPINFOW di{};
        FillItem(p, di.item, TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT);
        // A cancelled edit reports no text.
        di.item.pszText = bCancel ? nullptr : const_cast<LPWSTR>(strText.GetString());
        di.item.cchTextMax = strText.GetLength();
        const UINT_PTR nId = p->nId;
        const LRESULT bAccept = Notify(TVN_ENDLABELEDITW, &di.hdr);
        if (::IsWindow(hWnd) && !bCancel && bAccept) {
            if (TreeNode* q = Find(reinterpret_cast<HTREEITEM>(nId))) {
                q->str = strText;
                q->bTextCallback = false;
            }
        }
    }
    if (::IsWindow(hEdit)) {
        ::RemovePropW(hEdit, kEditProp);
        ::DestroyWindow(hEdit);
    }
    if (::IsWindow(hWnd)) {
        m_bEnding = false;
        if (::GetFocus() == nullptr)
            ::SetFocus(hWnd);
        Redraw();
    }
    return true;
}

HIMAGELIST CTreeImpl::MakeDragImage(TreeNode* p)
{
    const int nRow = std::max(0, RowOf(p));
    const CRect rcLabel = LabelRect(p, nRow);
    const CSize szImage = ImageSize();
    const int cx = (m_hNormal ? szImage.cx + kImageGap : 0) + rcLabel.Width();
    const int cy = rcLabel.Height();
    constexpr COLORREF kKey = RGB(255, 0, 255);
    DWORD* pBits = nullptr;
    HBITMAP hbm = lumora::imagelist::CreateDib32(cx, cy, &pBits);
    if (!hbm)
        return nullptr;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hbm);
    ::SelectObject(hDC, Font());
    lumora::ctl::FillSolid(hDC, CRect(0, 0, cx, cy), kKey);
    int x = 0;
    if (m_hNormal) {
        ImageList_Draw(m_hNormal, ImageOf(p, false), hDC, 0, (cy - szImage.cy) / 2, ILD_TRANSPARENT);
        x = szImage.cx + kImageGap;
    }
    lumora::ctl::FillSolid(hDC, CRect(x, 0, cx, cy), ::GetSysColor(COLOR_WINDOW));
    lumora::ctl::DrawLabel(hDC, TextOf(p), CRect(x + kLabelPadding, 0, cx, cy), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                           ::GetSysColor(COLOR_WINDOWTEXT));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    HIMAGELIST himl = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, 1, 1);
    ImageList_AddMasked(himl, hbm, kKey);
    ::DeleteObject(hbm);
    return himl;
}

} // namespace lumora::treectrl
