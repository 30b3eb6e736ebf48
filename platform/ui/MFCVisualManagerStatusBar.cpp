// How the looks paint the status bar's panes.
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/MFCVisualManager.h"

void CMFCVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CBasePane*, CRect rectPane, UINT, UINT nStyle)
{
    if (nStyle & SBPS_NOBORDERS)
        return;
    const bool bOut = (nStyle & SBPS_POPOUT) != 0;
    if (m_bGradientBars) {
        // The gradient looks part the panes with one etched line at the right.
        pDC->FillSolidRect(rectPane.right - 2, rectPane.top + 1, 1, rectPane.Height() - 2, m_clrSeparator);
        pDC->FillSolidRect(rectPane.right - 1, rectPane.top + 1, 1, rectPane.Height() - 2, m_clrBarHilite);
        if (bOut)
            pDC->Draw3dRect(&rectPane, m_clrBarHilite, m_clrBarShadow);
        return;
    }
    pDC->Draw3dRect(&rectPane, bOut ? m_clrBarHilite : m_clrBarShadow, bOut ? m_clrBarShadow : m_clrBarHilite);
}

COLORREF CMFCVisualManager::GetStatusBarPaneTextColor(CBasePane*, UINT) const { return m_clrBarText; }
