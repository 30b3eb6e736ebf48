#pragma once
// Items of the toolbar's drop-down line menus: line styles and arrow lines drawn from image
// strips, line widths drawn as bars of their thickness, the menus' rule and their
// "more ..." text item.

#include "platform/ui/MFCToolBarMenuButton.h"

class CImageList;

// Commands of the line menus.
constexpr UINT ID_LINE_STYLE_FIRST = 42000;   // 42000..42010 the styles, 42011 "空"
constexpr UINT ID_LINE_STYLE_LAST = 42011;
constexpr UINT ID_LINE_WIDTH_FIRST = 42020;   // 42020..42029, 0.25 mm steps
constexpr UINT ID_LINE_WIDTH_LAST = 42029;
constexpr UINT ID_LINE_MENU_SEPARATOR = 35263;
constexpr UINT ID_MORE_LINE_STYLES = 35368;
constexpr UINT ID_ARROW_LINE_FIRST = 35264;    // 35264..35277
constexpr UINT ID_ARROW_LINE_LAST = 35277;
constexpr UINT ID_MORE_ARROWS = 35278;

constexpr UINT IDB_LINE_STYLE_IMAGES = 166;   // 12 images of 90 x 16
constexpr UINT IDB_ARROW_LINE_IMAGES = 443;   // 14 images of 92 x 15

// The sunken frame of a checked item, the raised frame of the item under the mouse.
void DrawMenuItemFrame(CDC* pDC, const CRect& rect, BOOL bChecked, BOOL bHighlight);

class CLineStyleMenuItem : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CLineStyleMenuItem)
public:
    CLineStyleMenuItem() = default;
    CLineStyleMenuItem(int nImage, UINT nCommand, LPCWSTR pszText, BOOL bChecked);

    void CopyFrom(const CMFCToolBarButton& src) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;

    int m_nImageIndex = 0;

    // The shared strip of line style pictures; null when it cannot be made.
    static CImageList* GetImages();
};

class CLineArrowMenuItem : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CLineArrowMenuItem)
public:
    CLineArrowMenuItem() = default;
    CLineArrowMenuItem(int nImage, UINT nCommand, LPCWSTR pszText, BOOL bChecked);

    void CopyFrom(const CMFCToolBarButton& src) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;

    int m_nImageIndex = 0;

    static CImageList* GetImages();
};

class CLineWidthMenuItem : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CLineWidthMenuItem)
public:
    CLineWidthMenuItem() = default;
    CLineWidthMenuItem(int nThickness, UINT nCommand, LPCWSTR pszText, BOOL bChecked);

    void CopyFrom(const CMFCToolBarButton& src) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;

    int m_nThickness = 1;  // pixels

    // max(1, trunc(n x 0.25 x LOGPIXELSY / 25.4)) for the n-th width command.
    static int ThicknessForCommand(UINT nCommand, int nLogPixelsY);
};

// The drop-down menus that carry these items: line styles, line widths and arrow lines. Each
// is a menu with one pop-up that holds the commands.
constexpr UINT IDR_LINE_STYLE_MENU = 405;
constexpr UINT IDR_LINE_WIDTH_MENU = 406;
constexpr UINT IDR_ARROW_LINE_MENU = 377;

// The owner-drawn item for a command of these menus (the caller owns it); null for a command
// that is none of theirs. Width items take their thickness from the screen's LOGPIXELSY.
CMFCToolBarButton* CreateLineMenuItem(UINT nCommand, LPCWSTR pszText, BOOL bChecked, int nLogPixelsY);
