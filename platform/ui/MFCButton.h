#pragma once
// CMFCButton: a push button that paints itself through the look (flat, semi-flat, 3-D or no
// border), with an optional image beside its text and a tooltip. CMFCMenuButton drops a popup
// menu when pressed and keeps the chosen command in m_nMenuResult before the parent hears
// the click.

#include "platform/ui/Button.h"

class CToolTipCtrl;

class CMFCButton : public CButton {
    DECLARE_DYNCREATE(CMFCButton)
public:
    enum FlatStyle { BUTTONSTYLE_3D, BUTTONSTYLE_FLAT, BUTTONSTYLE_SEMIFLAT, BUTTONSTYLE_NOBORDERS };

    CMFCButton() = default;
    ~CMFCButton() override;

    void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE);
    // The image shown normally, while the pointer is over the button (null: the normal one) and
    // while the button is disabled (null: the normal one); bAutoDestroy frees all three.
    void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot, HBITMAP hBitmapDisabled);
    // Pixels of this colour in the images are not drawn; CLR_NONE draws every pixel.
    void SetImageTransparentColor(COLORREF clr) { m_clrImageTransparent = clr; }
    void SetTooltip(LPCWSTR lpszToolTipText);
    CString GetTooltip() const { return m_strTooltip; }
    void SetFaceColor(COLORREF crFace, BOOL bRedraw = TRUE);
    void SetTextColor(COLORREF clrText) { m_clrText = clrText; }
    void SizeToContent(BOOL bVCenter = FALSE);
    virtual CSize GetContentSize();
    void EnableWindowsTheming(BOOL bEnable = TRUE) { m_bWindowsTheming = bEnable; }

    int m_nFlatStyle = BUTTONSTYLE_3D;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bRightImage = FALSE;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    // Draws the face, image and text; the menu button adds its arrow.
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    // The image of the button's present state.
    HBITMAP GetStateImage() const;
    void FreeImages();

    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hBitmapHot = nullptr;
    HBITMAP m_hBitmapDisabled = nullptr;
    COLORREF m_clrImageTransparent = static_cast<COLORREF>(-1);
    BOOL m_bAutoDestroyImage = TRUE;
    CString m_strTooltip;
    CToolTipCtrl* m_pToolTip = nullptr;  // owned
    COLORREF m_clrFace = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    BOOL m_bHighlighted = FALSE;
    BOOL m_bWindowsTheming = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CMFCMenuButton : public CMFCButton {
    DECLARE_DYNCREATE(CMFCMenuButton)
public:
    CMFCMenuButton() = default;

    HMENU m_hMenu = nullptr;       // the caller's menu; the button does not own it
    int m_nMenuResult = 0;         // the command chosen at the last press (0: none)
    BOOL m_bRightArrow = FALSE;
    BOOL m_bStayPressed = FALSE;
    BOOL m_bOSMenu = TRUE;
    // A press on the face (not the arrow) is a plain click without the menu.
    BOOL m_bDefaultClick = FALSE;

    CSize GetContentSize() override;

protected:
    BOOL OnClicked();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    CRect GetArrowRect() const;

    CPoint m_ptPressed{-1, -1};

    DECLARE_MESSAGE_MAP()
};
