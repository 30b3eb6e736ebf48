#pragma once
// The shared behaviour of the layer's own controls: the window handle, painting through one
// Paint call on a DC with the control's font selected, notifications to the parent, and a few
// drawing helpers in the plain classic look. Only control implementations include this.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/ui/WinUser.h"

namespace lumora::ctl {

class CControlBase : public CControlImpl {
public:
    LRESULT WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) final;

protected:
    // The control's own handling; the default passes the message to DefWindowProc.
    virtual LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // Draws the whole client area; the DC has the control's font selected.
    virtual void Paint(HDC hDC, const CRect& rcClient) {}
    // Called once the window exists (WM_CREATE); -1 refuses the creation.
    virtual int OnCreate(const CREATESTRUCTW&) { return 0; }

    HWND Parent() const { return ::GetParent(m_hWnd); }
    UINT Id() const { return static_cast<UINT>(::GetDlgCtrlID(m_hWnd)); }
    DWORD Style() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    CRect Client() const;
    HFONT Font() const;
    // The height of a line of the control's font.
    int LineHeight() const;
    void Redraw() const { ::InvalidateRect(m_hWnd, nullptr, TRUE); }
    // WM_COMMAND with the control's id and nCode, sent to the parent.
    void NotifyCommand(UINT nCode) const;
    // WM_NOTIFY to the parent; the header of *pHeader is filled in. Returns the parent's answer.
    LRESULT Notify(UINT nCode, NMHDR* pHeader) const;
    LRESULT Notify(UINT nCode) const;
    // Asks the parent for the colours of a control (WM_CTLCOLORSTATIC, ...): sets the DC's text
    // and background colours and returns the brush to fill with.
    HBRUSH ParentColours(HDC hDC, UINT nCtlColorMsg) const;

    HWND m_hWnd = nullptr;
};

// ---- Drawing helpers of the classic look
void FillSolid(HDC hDC, const RECT& rc, COLORREF cr);
void FrameSolid(HDC hDC, const RECT& rc, COLORREF cr);
// A sunken (or raised) two-pixel 3-D border; returns the rectangle inside it.
CRect Draw3DBorder(HDC hDC, const CRect& rc, bool bSunken);
// Text in the current font, transparent, in cr.
void DrawLabel(HDC hDC, const CString& str, CRect rc, UINT nFormat, COLORREF cr);
// Text width in the DC's font.
int TextWidth(HDC hDC, const CString& str);
// Installs a control class whose factory makes T.
template <typename T>
CControlImpl* MakeControl()
{
    return new T;
}

} // namespace lumora::ctl
