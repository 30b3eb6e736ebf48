#pragma once
// Scroll bar controls ("SCROLLBAR"): a bar of its own, horizontal (SBS_HORZ) or vertical
// (SBS_VERT), whose range, page and position are set with the SBM_ messages. A press on an
// arrow, on the page area or a drag of the thumb, and the arrow, page, Home and End keys, send
// the parent WM_HSCROLL or WM_VSCROLL with the SB_ code and the control as lParam, ending with
// SB_ENDSCROLL; the parent moves the position. CScrollBar is the window object.

#include "platform/ui/Wnd.h"

inline constexpr const WCHAR* SCROLLBAR_CLASS = u"SCROLLBAR";

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(SCROLLBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetScrollPos() const { return static_cast<int>(SendMessage(SBM_GETPOS)); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw)); }
    void GetScrollRange(LPINT pnMinPos, LPINT pnMaxPos) const
    {
        SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(pnMinPos), reinterpret_cast<LPARAM>(pnMaxPos));
    }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        SendMessage(bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
    }
    BOOL SetScrollInfo(LPSCROLLINFO psi, BOOL bRedraw = TRUE)
    {
        SendMessage(SBM_SETSCROLLINFO, bRedraw, reinterpret_cast<LPARAM>(psi));
        return TRUE;
    }
    BOOL GetScrollInfo(LPSCROLLINFO psi, UINT nMask = SIF_ALL)
    {
        psi->fMask = nMask;
        return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(psi)));
    }
    void ShowScrollBar(BOOL bShow = TRUE) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
};

void LumoraRegisterScrollBarClass();
