#pragma once
// A push button that draws itself: an icon and a caption in normal and hot colours, an
// optional flat look that lights up under the mouse, and a checked (held-down) look. It is
// subclassed onto a dialog button; the table border page shows its border lines with eight.

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Button.h"

// Where the icon goes on the face.
constexpr int kIconLeftOfCaption = 0;
constexpr int kIconAboveCaption = 1;
constexpr int kIconCentred = 2;

class CButtonST : public CButton {
public:
    CButtonST();
    CButtonST(const CButtonST&) = delete;
    CButtonST& operator=(const CButtonST&) = delete;
    ~CButtonST() override;

    // Draws off screen into a bitmap of the target's clip box and copies it over when it goes;
    // on a printing context it draws straight into the target.
    class CMemDC : public CDC {
    public:
        explicit CMemDC(CDC* pDC);
        ~CMemDC() override;
        CMemDC(const CMemDC&) = delete;
        CMemDC& operator=(const CMemDC&) = delete;

    private:
        CDC* m_pDC;
        CRect m_rcBounds;
        CBitmap m_bitmap;
        CBitmap* m_pOldBitmap = nullptr;
        BOOL m_bMemDC;
    };

    // The icons belong to the button from here on; no repaint.
    void SetIcons(HICON hIconHot, HICON hIconNormal, BYTE cx, BYTE cy);
    void SetFlatMode(BOOL bFlat);
    // 0, 1 or 2; any other value keeps the placement. Repaints either way.
    void SetIconPlacement(int nPlacement);
    void SetShowCaption(BOOL bShow) { m_bShowCaption = bShow; }
    void SetDrawBorder(BOOL bDraw) { m_bDrawBorder = bDraw; }
    void SetFocusInFlatMode(BOOL bFocus) { m_bDrawFlatFocus = bFocus; }
    // The cursor belongs to the button from here on.
    void SetButtonCursor(HCURSOR hCursor);
    void SetDefaultNormalBackground(BOOL bRepaint = FALSE);
    void SetDefaultNormalText(BOOL bRepaint = FALSE);
    void SetDefaultHotBackground(BOOL bRepaint = FALSE);
    void SetDefaultHotText(BOOL bRepaint = FALSE);

    int GetIconPlacement() const { return m_nIconPlacement; }
    BOOL IsFlat() const { return m_bFlat; }
    BOOL IsHot() const { return m_bHot; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;

    // Drawn held down, set by the button's user and followed by a redraw.
    BOOL m_bChecked = FALSE;

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage);

    void DrawFaceBorder(CDC* pDC, const CRect& rc, BOOL bPressed) const;
    // The caption's area, after the icon took its part.
    CRect DrawIcon(CDC* pDC, const CRect& rcFace, BOOL bPressed, BOOL bDisabled, BOOL bHasCaption) const;
    void DrawCaption(CDC* pDC, CRect rcCaption, const CString& strCaption, BOOL bPressed, BOOL bDisabled) const;
    void Repaint();

    int m_nIconPlacement = kIconLeftOfCaption;
    BOOL m_bShowCaption = TRUE;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bFlat = TRUE;
    // The mouse is over the button; flat mode only.
    BOOL m_bHot = FALSE;
    BOOL m_bDrawFlatFocus = FALSE;
    HCURSOR m_hCursor = nullptr;
    HICON m_hIconHot = nullptr;
    HICON m_hIconNormal = nullptr;
    BYTE m_cyIcon = 0;
    BYTE m_cxIcon = 0;
    COLORREF m_crNormalBack = 0;
    COLORREF m_crNormalText = 0;
    COLORREF m_crHotBack = 0;
    COLORREF m_crHotText = 0;

    DECLARE_MESSAGE_MAP()
};
