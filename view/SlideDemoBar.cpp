/*
 * Keeps one edit box filling a docking pane: creation makes the box and sets its font, and each
 * change of size places it again. Painting draws only the outline around it.
 */
#include "view/SlideDemoBar.h"

#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "view/BriefBar.h"
#include "view/UiResources.h"

namespace slide_demo_bar {
// Only a starting size; OnCreate ends by laying the box out to fit the pane.
constexpr RECT kInitialEditRect = {0, 0, 300, 300};
} // namespace slide_demo_bar

IMPLEMENT_DYNAMIC(CSlideDemoBar, CDockablePane)

BEGIN_MESSAGE_MAP(CSlideDemoBar, CDockablePane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CSlideDemoBar::OnCreate(LPCREATESTRUCT pcs)
{
    using namespace slide_demo_bar;
    // Returning -1 from the create handler makes Windows abandon the pane's creation.
    if (CDockablePane::OnCreate(pcs) == -1)
        return -1;
    if (!m_wndEdit.Create(kSlideDemoEditStyle, kInitialEditRect, this, kIdSlideDemoEdit))
        return -1;
    HFONT hFont = GetUiResources().m_hInterfaceFont;
    // The fallback is a stock font, which nobody has to delete.
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_wndEdit.SetFont(CFont::FromHandle(hFont));
    AdjustLayout();
    return 0;
}

void CSlideDemoBar::OnSize(UINT nType, int cx, int cy)
{
    CDockablePane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CSlideDemoBar::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    PlaceChildInset(this, &m_wndEdit);
}

void CSlideDemoBar::OnPaint()
{
    DrawChildOutline(this, &m_wndEdit);
}

BOOL CSlideDemoBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the background as erased, so Windows does not clear it before painting.
    return TRUE;
}

BOOL CSlideDemoBar::PreTranslateMessage(MSG* pMsg)
{
    return m_wndEdit.GetSafeHwnd() != nullptr ? m_wndEdit.PreTranslateMessage(pMsg) : FALSE;
}
