#pragma once
// The thumbnail grid of browse mode: every page of the slides or of the slide masters as a
// thumbnail in rows, drawn in the page view's own window with that window's scroll bars and
// caret. The user selects pages, moves or copies them by dragging and opens one for editing.
// The pages, their drawing and the page operations belong to the page container.
//
// Every item and every gap between items has a position code in page order: the gap before
// item i is 2i, item i is 2i + 1, the gap after the last item is 2 x count.

#include "framework/IntArray.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "view/CaretState.h"

class CCmdUI;
class CDC;
class CRichTextObj;
class CWnd;

// The grid's auto-scroll timer while a drag nears an edge.
constexpr UINT_PTR kPageBrowseScrollTimer = 309;
constexpr UINT kPageBrowseScrollInterval = 1000;

// Commands the grid sends and answers.
constexpr UINT kCmdPageNormalView = 35542;
constexpr UINT kCmdDeleteSlideMaster = 35654;
constexpr UINT kCmdDeleteSlide = 35655;

// The context menus of the slides and of the slide masters.
constexpr UINT kMenuSlidesContext = 477;
constexpr UINT kMenuSlideMastersContext = 484;

// The mark of a page with a transition or animation effects (11 x 9).
constexpr UINT kIdbPageAnimationMark = 486;

// Drag states.
constexpr int kBrowseDragIdle = 0;
constexpr int kBrowseDragBandArmed = 1;
constexpr int kBrowseDragBand = 2;
constexpr int kBrowseDragPressed = 3;
constexpr int kBrowseDragPages = 4;

class CPageBrowse {
public:
    CPageBrowse();
    virtual ~CPageBrowse() = default;
    CPageBrowse(const CPageBrowse&) = delete;
    CPageBrowse& operator=(const CPageBrowse&) = delete;

    // Conversions between the owner's client pixels and the grid; each returns the count.
    virtual int GridToClientRects(RECT* pRects, int nCount);
    virtual int GridToClientPoints(POINT* pPoints, int nCount);
    virtual int ClientToGridRects(RECT* pRects, int nCount);
    virtual int ClientToGridPoints(POINT* pPoints, int nCount);

    // ---- Set-up by the page view
    void SetOwner(CWnd* pOwner);
    CWnd* GetOwner() const { return m_pOwner; }
    void SetContainer(CRichTextObj* pContainer) { m_pContainer = pContainer; }
    CRichTextObj* GetContainer() const { return m_pContainer; }
    int GetLayoutKind() const { return m_nLayoutKind; }
    void SetLayoutKind(int nKind) { m_nLayoutKind = nKind; }

    // ---- Operations (PageBrowse.cpp)
    void Layout();
    void SetThumbZoom(int nZoom);
    int GetThumbZoom() const { return m_nThumbZoom; }
    // The caret code's item, never below 0.
    int GetCurrentIndex() const;
    // The item as the only selection with the caret on it, scrolled into view; nothing for a
    // negative index.
    void SelectItem(int nIndex, BOOL bSelect);
    int GetCaretCode() const { return m_nCaretCode; }
    void SetSelectionByCode(const CIntArray* pItems, int nCode);
    void SetSelectionByIndex(const CIntArray* pItems, int nIndex);
    const CIntArray& GetSelection() const { return m_arrSelection; }
    int GetDragState() const { return m_nDragState; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetColumnGap() const { return m_nColumnGap; }
    int GetLeftMargin() const { return m_nLeftMargin; }
    SIZE GetThumbSize() const { return m_szThumb; }
    // The item's rectangle in grid coordinates.
    RECT GetItemRect(int nItem) const;
    // A client point to its position code, and to its item (-1 for a gap).
    int HitTest(POINT ptClient);
    int HitTestItem(POINT ptClient);

    // ---- Drawing (PageBrowseDraw.cpp)
    // The decorations and selection frames of the visible items, without the thumbnails.
    void RedrawItems();

    // ---- Window messages (PageBrowseInput.cpp, PageBrowseKeys.cpp)
    // The messages browse mode takes from the page view; FALSE leaves one to the view.
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void OnSetFocus();
    void OnKillFocus(CWnd* pNewFocus);
    void OnPaint();
    void OnSize(UINT nType);
    void OnKeyDown(UINT nChar);
    void OnKeyUp(UINT nChar);
    void OnMouseMove(UINT nFlags, POINT point);
    void OnLButtonDown(UINT nFlags, POINT point);
    void OnLButtonUp(UINT nFlags, POINT point);
    void OnLButtonDblClk(UINT nFlags, POINT point);
    void OnRButtonDown(UINT nFlags, POINT point);
    void OnHScroll(UINT nSBCode);
    void OnVScroll(UINT nSBCode);
    BOOL OnMouseWheel(UINT nFlags, short zDelta);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor();
    BOOL IsKeyHandled(UINT nChar) const;
    // Update requests while the view browses; FALSE for commands the grid does not answer.
    BOOL OnUpdateCmdUI(UINT nID, CCmdUI* pCmdUI);
    // The tool tips of the view buttons; FALSE for other controls.
    BOOL OnToolTip(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

private:
    int GetItemCount() const;
    BOOL IsMasters() const;
    BOOL IsSelected(int nItem) const;
    BOOL HasOwnerWindow() const;
    BOOL OwnerHasFocus() const;
    BOOL OwnerHasCapture() const;
    // Layout parts.
    void ComputeThumbSize();
    void ComputeColumns(int nClientWidth);
    void WriteScrollBars(int nClientWidth, int nClientHeight);
    void UpdateVisibleRange();
    // 1 when it scrolled.
    int EnsureVisible(int nItem);
    void UpdateCaret();
    // The insertion line of the gap before item nCode / 2, in grid coordinates.
    RECT GetInsertionLine(int nCode) const;
    // Scroll bar position for the bar, clamped and applied; FALSE when it did not move.
    BOOL ScrollTo(int nBar, int nPos);
    void AutoScroll(POINT ptClient);
    void KillScrollTimer();

    // Selection; nItem outside [0, count) is ignored.
    void Select(int nItem, BOOL bRedraw);
    void Deselect(int nItem, BOOL bRedraw);
    void SelectOnly(int nItem, BOOL bSelect, BOOL bRedraw);
    void DeselectAll(BOOL bRedraw);
    void SelectRange(int nCodeA, int nCodeB, BOOL bRedraw);
    void ExtendSelectionByKey(UINT nChar);
    void MoveSelectedPages(int nTarget, BOOL bCopy);

    // Drawing parts; a null DC draws on the owner's DC.
    void DrawItemFrame(int nItem, BOOL bHover, BOOL bErase, CDC* pDC);
    void DrawSelectionFrames(CDC* pDC);
    void DrawItemDecorations(CDC* pDC, int nItem);
    void DrawPageNumber(CDC* pDC, int nItem);
    void DrawAnimationMark(CDC* pDC, int nItem);
    void DrawMasterBracket(CDC* pDC, int nItem);
    void DrawInsertionMark(int nCode);
    void PaintItems(CDC* pDC, const RECT& rcClipGrid);
    void PrepareOwnerDC(CDC* pDC) const;
    COLORREF GetFocusColor() const;

    void ShowContextMenu(POINT ptClient);
    void SendToMainWindow(UINT nCommand);

    CRichTextObj* m_pContainer = nullptr;   // link: the page container shown
    int m_nLayoutKind = 1;
    int m_nThumbZoom = 1000;
    CaretState m_caret;
    // Items in the order they were selected.
    CIntArray m_arrSelection;
    int m_nAnchorItem = -1;
    int m_nHotItem = -1;
    POINT m_ptButtonDown = {0, 0};
    POINT m_ptLast = {0, 0};
    UINT m_nLastKeyFlags = 0;
    int m_nDragState = kBrowseDragIdle;
    // -1 while no timer runs.
    int m_nTimerId = -1;
    int m_nRows = 1;
    // At least 1.
    int m_nColumns = 1;
    int m_nLeftMargin = 8;
    // Even.
    int m_nColumnGap = 16;
    int m_nRowGap = 36;
    SIZE m_szThumb = {0, 0};
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    int m_nHorzPage = 0;
    int m_nVertPage = 0;
    int m_nHorzLine = 0;
    int m_nVertLine = 0;
    // Minus the two scroll positions.
    POINT m_ptScrollOffset = {0, 0};
    RECT m_rcVisible = {0, 0, 0, 0};
    int m_nFirstVisible = 1;
    int m_nLastVisible = 1;
    int m_nCaretCode = 0;
    // Whether the last layout found the document drawing; the scroll handlers redraw with it.
    BOOL m_bRedraw = TRUE;
    // Set while the auto-scroll replays the pointer's move.
    BOOL m_bAutoScrolling = FALSE;
    CWnd* m_pOwner = nullptr;   // link: the page view
};
