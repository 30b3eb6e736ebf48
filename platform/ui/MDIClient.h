#pragma once
// The MDI client: the window inside an MDI frame that holds the document windows (MDI
// children). It keeps which child is active (the top one), the order the children came in
// (for the window list), and arranges them: next and previous, tile, cascade, maximise and
// restore. It answers the WM_MDI* messages.

#include <vector>

#include "platform/ui/Wnd.h"

constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_MDIREFRESHMENU = 0x0234;
constexpr UINT MDITILE_VERTICAL = 0x0000;
constexpr UINT MDITILE_HORIZONTAL = 0x0001;
constexpr UINT MDITILE_SKIPDISABLED = 0x0002;

namespace lumora::ui {

class CMDIClient : public CWnd {
public:
    CMDIClient() = default;
    void PostNcDestroy() override { delete this; }

    // Children in the order they came; the window list numbers them so.
    const std::vector<HWND>& Children() const { return m_arrChildren; }
    HWND GetActive() const { return m_hActive; }
    BOOL IsActiveMaximized() const;
    // A new child joins the list (called once it exists).
    void AddChild(HWND hChild);
    // A child being destroyed leaves the list; the next one in z-order becomes active.
    void RemoveChild(HWND hChild);
    void Activate(HWND hChild);
    void Tile(UINT nType);
    void Cascade();
    void Maximize(HWND hChild);
    void Restore(HWND hChild);
    void Next(HWND hChild, BOOL bPrevious);
    // Who paints the empty area (FALSE: the workspace colour does); the feature-pack frame
    // gives it to the look.
    using BackgroundPainter = BOOL (*)(HDC hDC, const RECT& rcClient);
    void SetBackgroundPainter(BackgroundPainter pfnPaint) { m_pfnPaintBackground = pfnPaint; }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    // The children that take part in arranging: visible and not minimised.
    std::vector<HWND> ArrangedChildren() const;
    // The window rectangle whose client area fills the MDI client: a maximised child.
    CRect MaximizedRect(HWND hChild) const;
    void TellFrame();

    std::vector<HWND> m_arrChildren;
    HWND m_hActive = nullptr;
    BackgroundPainter m_pfnPaintBackground = nullptr;
    bool m_bMaximized = false;  // the children show maximised
};

} // namespace lumora::ui
