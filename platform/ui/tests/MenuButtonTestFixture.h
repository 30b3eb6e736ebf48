#pragma once
// A frame with one docked toolbar of resource A, for the tests of the buttons that drop menus.

#include <memory>

#include "platform/ui/MFCToolBar.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {

class MenuButtonTest : public BarsTest {
protected:
    CMFCToolBar* MakeBar(CBarsTestFrame* pFrame)
    {
        m_pBar = std::make_unique<CMFCToolBar>();
        EXPECT_TRUE(m_pBar->Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 107));
        EXPECT_TRUE(m_pBar->LoadToolBar(kBarA));
        m_pBar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->m_dockManager.DockPane(m_pBar.get());
        return m_pBar.get();
    }
    // Clicks the drop arrow of a button.
    void ClickArrow(CMFCToolBar* pBar, int iIndex)
    {
        const CRect rc = pBar->GetButton(iIndex)->m_rect;
        CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, rc.right - 3, rc.CenterPoint().y);
        RunScript();
    }
    std::unique_ptr<CMFCToolBar> m_pBar;
};


} // namespace barstest
