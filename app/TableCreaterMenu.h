#pragma once
// The size picker of the insert-table button: a popup whose bar is a grid of squares the user
// sweeps over to pick rows and columns. The bar is the popup's window: it paints itself, holds
// the mouse while open and grows while the button is held. A release over the grid arms the
// active editing view to draw a table of the picked size.

#include "platform/gdi/GdiObject.h"
#include "platform/ui/MFCPopupMenu.h"

constexpr UINT kIdsTableCreaterCaption = 35301;  // "%d × %d 表格"
constexpr UINT kIdsTableCreaterCancel = 35302;   // "取消"

class CTableCreaterMenu;

class CTableCreaterBar : public CMFCPopupMenuBar {
    DECLARE_DYNCREATE(CTableCreaterBar)
public:
    static constexpr int kSquareStep = 28;
    static constexpr int kSquareSide = 26;
    static constexpr int kMargin = 4;

    // Opens the bar as a popup at the screen point, owned by pOwner's frame.
    BOOL CreatePopup(CWnd* pOwner, CPoint ptScreen);
    // Width and height of the bar for the squares shown.
    CSize GetBarSize() const;
    // The squares' area of the client rectangle.
    CRect GetGridRect() const;
    int GetShownRows() const { return m_nShownRows; }
    int GetShownColumns() const { return m_nShownColumns; }
    int GetPickedRows() const { return m_nPickedRows; }
    int GetPickedColumns() const { return m_nPickedColumns; }
    const CRect& GetLabelRect() const { return m_rcLabel; }
    // The label under the squares: the picked size, or the cancel text while nothing is picked.
    CString GetLabelText() const;
    // Ends the popup without a pick.
    void ClosePopup();

protected:
    void PostNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCaptureChanged(CWnd* pWnd);
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void PickWhileDragging(CPoint point);
    void PickWhileHovering(CPoint point);
    // Resizes the popup to the squares shown.
    void RelayoutPopup();
    void DrawSquares(CDC& dc) const;
    void DrawLabel(CDC& dc);
    void ReturnFocusToView() const;

    CFont m_fontMenu;
    int m_nLabelHeight = 0;
    int m_nShownRows = 4;
    int m_nShownColumns = 5;
    int m_nPickedColumns = 0;
    int m_nPickedRows = 0;
    CRect m_rcLabel;
    // The button is held: the grid follows the mouse and grows.
    BOOL m_bDragging = FALSE;
    // Set while the bar itself lets the mouse go, so the loss of capture does not close it.
    BOOL m_bClosing = FALSE;
};

// The picker's popup: it lives as long as its bar's window and deletes itself with it.
class CTableCreaterMenu : public CMFCPopupMenu {
    DECLARE_DYNCREATE(CTableCreaterMenu)
public:
    CTableCreaterMenu();
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE) override;
    CTableCreaterBar* GetCreaterBar() { return &m_wndCreaterBar; }
    // The picker open now, if any.
    static CTableCreaterMenu* GetOpenPicker() { return m_pOpenPicker; }

    ~CTableCreaterMenu() override;

private:
    CTableCreaterBar m_wndCreaterBar;
    static inline CTableCreaterMenu* m_pOpenPicker = nullptr;
};
