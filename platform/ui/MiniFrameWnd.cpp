/*
 * Splits one combined style word into mini-frame bits and window styles at creation, and keeps an
 * owner frame and its pop-ups looking active or inactive together. Creation stores the mini bits
 * in the object, and the pop-up test later reads them back to decide whether a window belongs to
 * the group. The activation sync gathers the owner and such pop-ups from the top-level windows and
 * sends them all the same caption state.
 */
#include "platform/ui/MiniFrameWnd.h"

#include <vector>

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

namespace lumora::miniframe {
namespace {

constexpr DWORD kMiniStyles = MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME | MFS_BLOCKSYSMENU;

bool IsGroupMember(HWND hRoot, HWND hWnd)
{
    return hWnd && (hWnd == hRoot || (::GetWindow(hWnd, GW_OWNER) == hRoot && LumoraIsSyncActivePopup(hWnd)));
}

} // namespace
} // namespace lumora::miniframe

BOOL CMiniFrameWnd::Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                           UINT nID)
{
    return CreateEx(0, pszClassName, pszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                             CWnd* pParentWnd, UINT nID)
{
    // The MFS_ bits stay in the object and are masked out of the window's style below, so later
    // checks must ask GetMiniStyle for them.
    m_dwMiniStyle = dwStyle & lumora::miniframe::kMiniStyles;
    DWORD dwWindowStyle = dwStyle & ~(lumora::miniframe::kMiniStyles | FWS_ADDTOTITLE);
    if (!(dwWindowStyle & WS_CHILD))
        dwWindowStyle |= WS_POPUP;
    if (m_dwMiniStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        dwWindowStyle |= WS_THICKFRAME;
    // A caption of a mini frame is the small one.
    if (dwWindowStyle & WS_CAPTION)
        dwExStyle |= WS_EX_TOOLWINDOW;
    m_strTitle = pszWindowName ? pszWindowName : u"";
    (void)nID;  // pop-ups have no control id
    return CWnd::CreateEx(dwExStyle, pszClassName, pszWindowName, dwWindowStyle, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, SafeHwnd(pParentWnd), nullptr, nullptr);
}

BOOL LumoraIsSyncActivePopup(HWND hWnd)
{
    const auto dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
    if (!(dwStyle & WS_POPUP) || !::GetWindow(hWnd, GW_OWNER))
        return FALSE;
    // Comes before the CFrameWnd test because a mini frame is a CFrameWnd too: without
    // MFS_SYNCACTIVE it must answer FALSE even when it has no caption.
    if (auto* pMini = dynamic_cast<CMiniFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
        return (pMini->GetMiniStyle() & MFS_SYNCACTIVE) != 0;
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd)) && (dwStyle & WS_CAPTION) != WS_CAPTION;
}

void LumoraSyncGroupActivation(HWND hRoot, HWND hNowActive)
{
    if (!hRoot || !::IsWindow(hRoot))
        return;
    std::vector<HWND> arrMembers{hRoot};
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (h != hRoot && lumora::miniframe::IsGroupMember(hRoot, h))
            arrMembers.push_back(h);
    if (arrMembers.size() < 2)
        return;  // a frame without synchronised pop-ups looks after itself
    const WPARAM bActive = lumora::miniframe::IsGroupMember(hRoot, hNowActive) ? TRUE : FALSE;
    // Calling DefWindowProcW directly bypasses the members' own window procedures, so their
    // WM_NCACTIVATE handlers do not run.
    for (HWND h : arrMembers)
        ::DefWindowProcW(h, WM_NCACTIVATE, bActive, 0);
}
