#pragma once
// The program's own look for the blue, black and silver colour schemes of the 2007 style:
// menu bar, toolbars and their customise buttons flat in one light colour per scheme, no bar
// border, the caption text drawn from the left, and the empty MDI client in the caption
// colour. The aqua scheme keeps the platform's look except for the caption text.

#include "platform/ui/MFCVisualManager.h"

class CMFCVisualManagerOffice2007Ex : public CMFCVisualManagerOffice2007 {
    DECLARE_DYNCREATE(CMFCVisualManagerOffice2007Ex)
public:
    CMFCVisualManagerOffice2007Ex() = default;

    void OnUpdateSystemColors() override;
    BOOL OnEraseMDIClientArea(CDC* pDC, CRect rectClient) override;

    // The flat bar colour and the caption colour of a scheme; FALSE for a scheme the program
    // leaves as it is.
    static BOOL GetSchemeColors(Style style, COLORREF& clrBar, COLORREF& clrCaption);
    // The brush the MDI client is filled with (null for the aqua scheme).
    const CBrush& GetCaptionBrush() const { return m_brCaption; }

private:
    CBrush m_brCaption;
};
