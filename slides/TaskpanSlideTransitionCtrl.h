#pragma once
// The effect list of the slide transition page: the transition effects of the pane data in one
// scrolling column of 20-pixel rows, the chosen one highlighted and the one under the mouse
// framed. A click on another effect asks the editing view to give it to the selected slides;
// the list never changes a slide itself and reads the effects afresh at every layout and paint.

#include "platform/base/Array.h"
#include "platform/base/Rect.h"
#include "platform/ui/Wnd.h"

class CScrollBar;

constexpr int kTransitionRowHeight = 20;
constexpr int kTransitionListInset = 2;
constexpr int kTransitionTextPadding = 5;

class CTaskpanSlideTransitionCtrl : public CWnd {
public:
    CTaskpanSlideTransitionCtrl() = default;
    ~CTaskpanSlideTransitionCtrl() override = default;
    CTaskpanSlideTransitionCtrl(const CTaskpanSlideTransitionCtrl&) = delete;
    CTaskpanSlideTransitionCtrl& operator=(const CTaskpanSlideTransitionCtrl&) = delete;

    // The window, in a class of its own with the arrow cursor.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Shows the effect of the pane data's transition as chosen; the choice stays when no row
    // holds that effect.
    void SelectCurrentEffect();
    // The rows and the scroll bar, for the client size and the scroll position.
    void RecalcLayout();

    int GetSelectedRow() const { return m_nSelectedRow; }
    int GetHotRow() const { return m_nHotRow; }
    const CArray<CRect, const CRect&>& GetRowRects() const { return m_arrRowRects; }
    // The effect id of the chosen row; the pane data's effect while the row holds none.
    int GetSelectedEffect() const;

protected:
    // The row a client point lies in: rows count from the top of the scrolled list.
    int RowAtPoint(CPoint point) const;
    BOOL IsSelectableRow(int nRow) const;
    void UpdateScrollBar(int nVisibleRows, int nCount);
    void PaintRows(CDC* pDC);
    void PaintRow(CDC* pDC, int nRow);

    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

    int m_nSelectedRow = 1;
    int m_nHotRow = 1;
    // One per effect, client coordinates after scrolling.
    CArray<CRect, const CRect&> m_arrRowRects;

    DECLARE_MESSAGE_MAP()
};
