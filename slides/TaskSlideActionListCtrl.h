#pragma once
// The grid of the all-effects dialog: every effect of one class, two to a row under their group
// headers, in the order of the effect picker list. A click or an arrow key focuses an effect;
// with the dialog's preview box checked, focusing one previews it in the editing view.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/ui/Wnd.h"

class CTaskSlideActionListCtrl : public CWnd {
public:
    static constexpr int kRowHeight = 20;
    // The space between the left and the right cell of a row.
    static constexpr int kCellGap = 3;
    static constexpr int kTextInset = 5;
    // The dialog's preview box, which the grid asks before it previews.
    static constexpr UINT kIdcPreview = 44150;

    explicit CTaskSlideActionListCtrl(DWORD dwEffectClass);
    CTaskSlideActionListCtrl(const CTaskSlideActionListCtrl&) = delete;
    CTaskSlideActionListCtrl& operator=(const CTaskSlideActionListCtrl&) = delete;

    // A visible child over rect, with a client edge, border and vertical scroll bar.
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Rebuilds the cells and the scroll range from the client size.
    void RecalcLayout();
    // Focuses a cell (-1 none), scrolls it into view and previews its effect.
    void FocusCell(int nCell);

    DWORD GetEffectClass() const { return m_dwClass; }
    int GetFocusedCell() const { return m_nFocusCell; }
    int GetCellCount() const { return static_cast<int>(m_arrCells.size()); }
    // In content coordinates: pixels from the top of the content.
    CRect GetCellRect(int nCell) const { return m_arrCells[static_cast<size_t>(nCell)]; }
    BOOL IsHeaderCell(int nCell) const;
    // The effect index of an effect cell; 0 for a header or no cell.
    int GetCellEffectIndex(int nCell) const;
    int GetContentHeight() const { return m_nContentHeight; }
    int GetScrollPosition() const { return m_nScrollPos; }
    // The cell under a client point; -1 over a header or outside every cell.
    int HitTestCell(POINT ptClient) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void PaintCells(CDC* pDC, const CRect& rcClient);
    void PaintCell(CDC* pDC, int nCell, const CRect& rcCell);
    void SetScrollPosition(int nPos);
    int ScrollLimit() const;
    BOOL MoveFocusByKey(UINT nKey);
    int NextCellSideways(int nStep) const;
    int NextCellInColumn(int nStep) const;
    void SendPreview(int nCell);

    DWORD m_dwClass;
    // -1 none.
    int m_nFocusCell = -1;
    int m_nHotCell = -1;
    std::vector<CRect> m_arrCells;
    // The picker list row of each cell.
    std::vector<int> m_arrEntries;
    int m_nContentHeight = 0;
    int m_nScrollPos = 0;
    int m_nClientHeight = 0;
};
