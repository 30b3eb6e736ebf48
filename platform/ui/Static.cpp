#include "platform/ui/Static.h"

#include "platform/base/Module.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Icon.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace lumora::staticctl {
namespace {

using lumora::ctl::CControlBase;

class CStaticImpl : public CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;
    int OnCreate(const CREATESTRUCTW& cs) override;

private:
    DWORD Type() const { return Style() & SS_TYPEMASK; }
    bool IsTextType() const
    {
        const DWORD t = Type();
        return t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT || t == SS_SIMPLE || t == SS_LEFTNOWORDWRAP;
    }
    LRESULT SetImage(UINT nType, HANDLE hImage);
    void PaintText(HDC hDC, const CRect& rc);
    void PaintBitmap(HDC hDC, const CRect& rc);
    void PaintIcon(HDC hDC, const CRect& rc);
    void FitToImage(int cx, int cy);
    void PaintOwnerDraw(HDC hDC, const CRect& rc);
    UINT TextFormat() const;

    HBITMAP m_hBitmap = nullptr;
    HICON m_hIcon = nullptr;
};

LRESULT CStaticImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_NCHITTEST:
        // A static control lets clicks through to its parent unless it reports them.
        return (Style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;  // Paint covers the whole client area
    case WM_LBUTTONDOWN:
        if (Style() & SS_NOTIFY)
            NotifyCommand(STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Style() & SS_NOTIFY)
            NotifyCommand(STN_DBLCLK);
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam);
        Redraw();
        return r;
    }
    case WM_ENABLE:
        Redraw();
        return 0;
    case STM_SETIMAGE:
        return SetImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(m_hBitmap)
               : wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_hIcon)
                                      : 0;
    case STM_SETICON:
        return SetImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(m_hIcon);
    default:
        return CControlBase::Handle(nMsg, wParam, lParam);
    }
}

LRESULT CStaticImpl::SetImage(UINT nType, HANDLE hImage)
{
    HANDLE hOld = nullptr;
    if (nType == IMAGE_BITMAP) {
        hOld = m_hBitmap;
        m_hBitmap = static_cast<HBITMAP>(hImage);
        BITMAP bm{};
        if (m_hBitmap && Type() == SS_BITMAP && ::GetObject(m_hBitmap, sizeof(bm), &bm))
            FitToImage(bm.bmWidth, bm.bmHeight);
    } else if (nType == IMAGE_ICON || nType == IMAGE_CURSOR) {
        hOld = m_hIcon;
        m_hIcon = static_cast<HICON>(hImage);
        LumoraCursorInfo info;
        if (m_hIcon && Type() == SS_ICON && LumoraGetCursorData(m_hIcon, &info))
            FitToImage(info.size.cx, info.size.cy);
    } else {
        return 0;
    }
    Redraw();
    return reinterpret_cast<LRESULT>(hOld);
}

// A picture static takes its picture's size unless told to keep its own.
void CStaticImpl::FitToImage(int cx, int cy)
{
    if (Style() & (SS_CENTERIMAGE | SS_REALSIZECONTROL))
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An icon static whose text is "#id" shows that icon of the creating module (or the system's).
int CStaticImpl::OnCreate(const CREATESTRUCTW& cs)
{
    if (Type() != SS_ICON || !cs.lpszName || IS_INTRESOURCE(cs.lpszName) || cs.lpszName[0] != u'#')
        return 0;
    UINT nID = 0;
    LPCWSTR p = cs.lpszName + 1;
    for (; *p >= u'0' && *p <= u'9' && nID < 0x10000; ++p)
        nID = nID * 10 + UINT(*p - u'0');
    if (*p != 0 || p == cs.lpszName + 1 || nID == 0 || nID >= 0x10000)
        return 0;
    HICON hIcon = ::LoadIconW(cs.hInstance ? cs.hInstance : GetModuleHandle(nullptr), MAKEINTRESOURCEW(nID));
    if (!hIcon)
        hIcon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(nID));
    if (hIcon)
        SetImage(IMAGE_ICON, hIcon);
    return 0;
}

UINT CStaticImpl::TextFormat() const
{
    const DWORD dwStyle = Style();
    UINT nFormat = DT_EXPANDTABS;
    switch (Type()) {
    case SS_CENTER: nFormat |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: nFormat |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: nFormat = DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: nFormat |= DT_SINGLELINE; break;
    default: nFormat |= DT_WORDBREAK; break;
    }
    if (dwStyle & SS_NOPREFIX)
        nFormat |= DT_NOPREFIX;
    if (dwStyle & SS_CENTERIMAGE)
        nFormat = (nFormat & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (dwStyle & SS_ENDELLIPSIS)
        nFormat = (nFormat & ~DT_WORDBREAK) | DT_END_ELLIPSIS;
    return nFormat;
}

void CStaticImpl::PaintText(HDC hDC, const CRect& rc)
{
    HBRUSH hbr = ParentColours(hDC, WM_CTLCOLORSTATIC);
    const RECT r = rc;
    if (hbr && Type() != SS_SIMPLE)
        ::FillRect(hDC, &r, hbr);
    if (!::IsWindowEnabled(m_hWnd))
        ::SetTextColor(hDC, ::GetSysColor(COLOR_GRAYTEXT));
    CString str;
    const int nLength = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, str.GetBuffer(nLength + 1), nLength + 1);
    str.ReleaseBuffer(nLength);
    RECT rText = rc;
    ::DrawTextW(hDC, str.GetString(), str.GetLength(), &rText, TextFormat());
}

void CStaticImpl::PaintBitmap(HDC hDC, const CRect& rc)
{
    HBRUSH hbr = ParentColours(hDC, WM_CTLCOLORSTATIC);
    const RECT r = rc;
    ::FillRect(hDC, &r, hbr);
    BITMAP bm{};
    if (!m_hBitmap || !::GetObject(m_hBitmap, sizeof(bm), &bm))
        return;
    int x = 0;
    int y = 0;
    if (Style() & SS_CENTERIMAGE) {
        x = (rc.Width() - bm.bmWidth) / 2;
        y = (rc.Height() - bm.bmHeight) / 2;
    }
    HDC hMem = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, m_hBitmap);
    ::BitBlt(hDC, x, y, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
}

void CStaticImpl::PaintIcon(HDC hDC, const CRect& rc)
{
    const RECT r = rc;
    ::FillRect(hDC, &r, ParentColours(hDC, WM_CTLCOLORSTATIC));
    LumoraCursorInfo info;
    if (!m_hIcon || !LumoraGetCursorData(m_hIcon, &info))
        return;
    int x = rc.left;
    int y = rc.top;
    if (Style() & SS_CENTERIMAGE) {
        x += (rc.Width() - info.size.cx) / 2;
        y += (rc.Height() - info.size.cy) / 2;
    }
    ::DrawIconEx(hDC, x, y, m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

void CStaticImpl::PaintOwnerDraw(HDC hDC, const CRect& rc)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = Id();
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ::IsWindowEnabled(m_hWnd) ? 0 : ODS_DISABLED;
    dis.hwndItem = m_hWnd;
    dis.hDC = hDC;
    dis.rcItem = rc;
    ::SendMessageW(Parent(), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void CStaticImpl::Paint(HDC hDC, const CRect& rcClient)
{
    CRect rc = rcClient;
    if (Style() & SS_SUNKEN) {
        ::DrawEdge(hDC, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    using lumora::ctl::FillSolid;
    using lumora::ctl::FrameSolid;
    switch (Type()) {
    case SS_BLACKRECT: FillSolid(hDC, rc, ::GetSysColor(COLOR_3DDKSHADOW)); break;
    case SS_GRAYRECT: FillSolid(hDC, rc, ::GetSysColor(COLOR_3DSHADOW)); break;
    case SS_WHITERECT: FillSolid(hDC, rc, ::GetSysColor(COLOR_3DHIGHLIGHT)); break;
    case SS_BLACKFRAME: FrameSolid(hDC, rc, ::GetSysColor(COLOR_3DDKSHADOW)); break;
    case SS_GRAYFRAME: FrameSolid(hDC, rc, ::GetSysColor(COLOR_3DSHADOW)); break;
    case SS_WHITEFRAME: FrameSolid(hDC, rc, ::GetSysColor(COLOR_3DHIGHLIGHT)); break;
    case SS_ETCHEDFRAME: ::DrawEdge(hDC, &rc, EDGE_ETCHED, BF_RECT); break;
    case SS_ETCHEDHORZ: ::DrawEdge(hDC, &rc, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: ::DrawEdge(hDC, &rc, EDGE_ETCHED, BF_LEFT); break;
    case SS_BITMAP: PaintBitmap(hDC, rc); break;
    case SS_OWNERDRAW: PaintOwnerDraw(hDC, rc); break;
    case SS_ICON: PaintIcon(hDC, rc); break;
    case SS_ENHMETAFILE: {
        // FIXME: metafiles have no pixels in the layer yet; the area shows the control's
        // background.
        const RECT r = rc;
        ::FillRect(hDC, &r, ParentColours(hDC, WM_CTLCOLORSTATIC));
        break;
    }
    default:
        if (IsTextType())
            PaintText(hDC, rc);
        break;
    }
}

} // namespace
} // namespace lumora::staticctl

BOOL CStatic::Create(LPCWSTR pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LumoraRegisterStandardControls();
    return CWnd::Create(WC_STATIC, pszText, dwStyle, rect, pParentWnd, nID);
}

void LumoraRegisterStaticClass()
{
    LumoraRegisterControlClass(WC_STATIC, CS_DBLCLKS | CS_PARENTDC, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::staticctl::CStaticImpl>);
}
