#pragma once
// The rotation page: an angle field and a dial that the mouse turns. The target holds the
// angle clockwise on screen in 1/100 degree; the page shows it counter-clockwise. Without a
// target the page's controls are disabled and it writes nothing.

#include "platform/ui/PropertySheet.h"

class CPageRotateDlg : public CPropertyPage {
public:
    CPageRotateDlg();

    void Attach(int* pAngle);

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The remainder modulo 36000, made non-negative.
    static int NormaliseAngle(long long nAngle);
    // The dial's square in client coordinates: control 1416 made as high as it is wide.
    CRect GetDialRect() const;
    BOOL IsTracking() const { return m_bTracking; }

protected:
    void ShowAngle();
    void DrawDial(CDC* pDC, const CRect& rcSquare);
    void TrackTo(CPoint point);
    BOOL IsOverDial(CPoint point) const;

    void OnPaint();
    void OnAngleChanged();
    void OnAngleLeft();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    int* m_pAngle = nullptr;
    int m_nKept = 0;
    BOOL m_bTracking = FALSE;
    BOOL m_bUpdatingField = FALSE;

    DECLARE_MESSAGE_MAP()
};
