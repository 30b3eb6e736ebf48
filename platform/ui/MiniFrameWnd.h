#pragma once
// CMiniFrameWnd: a small floating frame (tool window caption) owned by a main frame, for
// palettes and floating bars. With MFS_SYNCACTIVE it belongs to its owner's activation: while
// either has the activation both captions show active, and both go inactive together.
// Borderless pop-up frames owned by a frame belong to it the same way.

#include "platform/ui/FrameWnd.h"

constexpr DWORD MFS_SYNCACTIVE = 0x00000100;
constexpr DWORD MFS_4THICKFRAME = 0x00000200;
constexpr DWORD MFS_THICKFRAME = 0x00000400;
constexpr DWORD MFS_MOVEFRAME = 0x00000800;
constexpr DWORD MFS_BLOCKSYSMENU = 0x00001000;

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;

    // dwStyle mixes the window styles with the MFS_ styles; pParentWnd is the owner.
    BOOL Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd = nullptr,
                UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd = nullptr, UINT nID = 0);
    DWORD GetMiniStyle() const { return m_dwMiniStyle; }

private:
    DWORD m_dwMiniStyle = 0;
};

// Whether hWnd shares the activation of its owner frame: a mini frame with MFS_SYNCACTIVE, or
// a borderless pop-up frame.
BOOL LumoraIsSyncActivePopup(HWND hWnd);
// After the activation moved to hNowActive, the captions of the frame hRoot and of its
// synchronised pop-ups all show whether hNowActive is one of them.
void LumoraSyncGroupActivation(HWND hRoot, HWND hNowActive);
