/*
 * Builds a docking pane around one page group list and keeps that list one pixel inside the client
 * area. OnCreate makes the list, AdjustLayout places it again after a size change through
 * PlaceChildInset, and DrawChildOutline paints the pixel left free. PreTranslateMessage sends the
 * arrow, backspace and return keys straight to the list. The placing and drawing helpers accept a
 * missing child, so a size or paint message may come before the list exists.
 */
#include "view/BriefBar.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "view/PageGroupCtrl.h"

namespace brief_bar {

// Only a start size: AdjustLayout places the list right after its creation.
constexpr RECT kInitialContentRect = {0, 0, 300, 300};

// The keys the list needs even where the frame's accelerators would take them.
BOOL IsListKey(WPARAM wKey)
{
    switch (wKey) {
    case VK_BACK:
    case VK_RETURN:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return TRUE;
    default:
        return FALSE;
    }
}

LPCWSTR RegisterContentClass()
{
    LPCWSTR pszClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                           static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)),
                                           ::LoadIconW(nullptr, IDI_APPLICATION));
    if (pszClass == nullptr || pszClass[0] == 0) {
        AfxMessageBox(u"Couldn't register class! (Already registered?)");
        return u"";
    }
    return pszClass;
}

} // namespace brief_bar

void PlaceChildInset(CWnd* pPane, CWnd* pChild)
{
    if (pPane == nullptr || pChild == nullptr || pChild->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pPane->GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    pChild->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
}

void DrawChildOutline(CWnd* pPane, CWnd* pChild)
{
    // The paint DC is made before the child is tested, since it validates the pane; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(pPane);
    if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pChild->GetWindowRect(&rc);
    pPane->ScreenToClient(&rc);
    // The counterpart of DeflateRect in PlaceChildInset: a child at 1,1 to 99,99 gets its outline
    // at 0,0 to 100,100.
    rc.InflateRect(1, 1);
    CBrush brShadow(::GetSysColor(COLOR_BTNSHADOW));
    dc.FrameRect(&rc, &brShadow);
}

IMPLEMENT_DYNAMIC(CBriefBar, CDockablePane)

BEGIN_MESSAGE_MAP(CBriefBar, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBriefBar::CBriefBar() = default;

CBriefBar::~CBriefBar()
{
    // The window goes while its CPageGroupCtrl object still exists; the unique_ptr deletes the
    // object after this body.
    if (m_pContent && m_pContent->GetSafeHwnd() != nullptr)
        m_pContent->DestroyWindow();
}

int CBriefBar::OnCreate(LPCREATESTRUCT pcs)
{
    using namespace brief_bar;
    if (CDockablePane::OnCreate(pcs) == -1)
        return -1;
    m_pContent = std::make_unique<CPageGroupCtrl>();
    LPCWSTR pszClass = RegisterContentClass();
    if (!m_pContent->Create(pszClass, u"", kPageGroupCtrlStyle, kInitialContentRect, this, kIdPageGroupCtrl)) {
        m_pContent.reset();
        return -1;
    }
    AdjustLayout();
    return 0;
}

void CBriefBar::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CBriefBar::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    PlaceChildInset(this, m_pContent.get());
}

void CBriefBar::OnPaint()
{
    DrawChildOutline(this, m_pContent.get());
}

BOOL CBriefBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // List and outline together cover the client area, so erasing it first would only flicker.
    return TRUE;
}

BOOL CBriefBar::PreTranslateMessage(MSG* pMsg)
{
    using namespace brief_bar;
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && IsListKey(pMsg->wParam) && m_pContent
        && m_pContent->GetSafeHwnd() != nullptr) {
        m_pContent->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        // TRUE ends the message here, so it is neither translated nor dispatched again.
        return TRUE;
    }
    return CDockablePane::PreTranslateMessage(pMsg);
}
