#pragma once
// One symbol palette of the task pane: a scrolling grid of 20 x 20 command cells under group
// headings (formula templates, mathematical symbols or science drawings). A click on a cell
// sends the cell's command to the main window, as a toolbar button would; the commands belong
// to the subsystems that own those objects. The cells show the toolbars' image of their command.

#include "platform/base/Array.h"
#include "platform/base/Rect.h"
#include "platform/ui/Wnd.h"
#include "slides/TaskMathbarsData.h"

class CDC;

constexpr int kMathbarCellSize = 20;
constexpr int kMathbarInset = 2;
constexpr int kMathbarLineStep = 20;

class CTaskMathbars : public CWnd {
    DECLARE_DYNAMIC(CTaskMathbars)
public:
    explicit CTaskMathbars(int nKind);
    CTaskMathbars(const CTaskMathbars&) = delete;
    CTaskMathbars& operator=(const CTaskMathbars&) = delete;

    // A visible child with the arrow cursor; the task pane gives the styles.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Lays the item rectangles out and sets the scroll bar (on size and after scrolling).
    void RecalcLayout();

    int GetKind() const { return m_nKind; }
    int GetHotItem() const { return m_nHotItem; }
    int GetCellGap() const { return m_nCellGap; }
    int GetColumnCount() const { return m_nColumns; }
    int GetItemCount() const { return static_cast<int>(m_arrItemRects.GetSize()); }
    // Client coordinates after scrolling.
    CRect GetItemRect(int nItem) const { return m_arrItemRects[nItem]; }
    const std::vector<MATHBARITEM>& GetItems() const { return GetMathbarTable(m_nKind); }
    // The item whose area (the rectangle widened by the gap and 2 pixels) holds the point; -1.
    int HitTest(CPoint point) const;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    // The item's area as the hot item's highlight covers it.
    CRect GetHotArea(int nItem) const;
    void InvalidateItem(int nItem);
    // Sets the hot item from a point; returns it.
    int TrackHotItem(CPoint point);
    void DrawItems(CDC* pDC, const CRect& rcUpdate);
    void DrawHeading(CDC* pDC, const MATHBARITEM& item, const CRect& rc);
    void DrawCell(CDC* pDC, int nItem, const MATHBARITEM& item, const CRect& rc);

    int m_nKind;
    int m_nHotItem = -1;   // -1 while no item is under the mouse
    int m_nCellGap = 1;    // horizontal margin on each side of a cell, never below 0
    int m_nColumns = 1;
    CArray<CRect, const CRect&> m_arrItemRects;

    DECLARE_MESSAGE_MAP()
};

// Fills the images of a kind's table from the toolbars' command-to-image registry (-1 for a
// command without one); the palette images are put into the registry first when missing.
void ResolvePaletteImages(int nKind);
