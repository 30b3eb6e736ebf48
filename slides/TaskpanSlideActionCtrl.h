#pragma once
// The numbered list of the current slide's animation items on the custom animation page: one
// 20-pixel row per item with its number, start icon and "class: effect" text. The list selects
// items (Shift or Ctrl toggles), moves the selection up and down in the slide's list, removes
// it through the slide action message, and hands the commands of its context menu to the page
// container. The items belong to the slide; the list reaches them through the task pane data.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Wnd.h"
#include "slides/PageBuild.h"
#include "slides/SlidePanData.h"

class CIntArray;
class CPageInfo;

// The page's own messages.
constexpr UINT WM_ANIMPANE_MENU = WM_USER + 100;      // the add button is about to drop its menu
constexpr UINT WM_ANIMPANE_REFRESH = WM_USER + 101;   // the list's selection changed
constexpr UINT kIdbActionListIcons = 521;
constexpr UINT kIdrActionItemMenu = 470;
constexpr UINT kCmdRemoveActionItem = 35636;

class CTaskpanSlideActionCtrl : public CWnd, public CSlideActionListLink {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kInset = 2;
    // Icons of the strip.
    static constexpr int kIconPlay = 0;
    static constexpr int kIconStartOnClick = 3;
    static constexpr int kIconStartAfterPrevious = 4;

    CTaskpanSlideActionCtrl();
    ~CTaskpanSlideActionCtrl() override;
    CTaskpanSlideActionCtrl(const CTaskpanSlideActionCtrl&) = delete;
    CTaskpanSlideActionCtrl& operator=(const CTaskpanSlideActionCtrl&) = delete;

    // A child in a window class with the arrow cursor.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // ---- What the pane data asks of the list
    void RecalcLayout() override;
    int GetAddMode() override;
    void GetSelection(CIntArray* pIndexes) override;
    int SelectItem(int nIndex, UINT nFlags) override;
    int SetSelection(const CIntArray* pIndexes) override;

    // ---- The page's operations
    const std::vector<int>& GetSelectedIndexes() const { return m_arrSelected; }
    // Drops indexes outside the list and sorts the rest.
    void ValidateSelection();
    void MoveSelectionUp();
    void MoveSelectionDown();
    void RemoveSelection();

    // The current slide's items; null while the pane data points at none.
    const std::vector<PageBuild*>* GetItems() const;
    int GetItemCount() const;
    PageBuild* GetItem(int nIndex) const;
    int GetHotItem() const { return m_nHotItem; }
    // The client rectangle of an item's row, scrolled.
    CRect GetRowRect(int nIndex) const;
    int HitTestRow(POINT ptClient) const;
    // The width of the number column for the present item count.
    int GetNumberColumnWidth(CDC* pDC) const;

    static CString GetItemText(const PageBuild* pItem);
    // -1 for no icon.
    static int GetItemIcon(const PageBuild* pItem);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void PaintRows(CDC* pDC, const CRect& rcClient);
    void PaintRow(CDC* pDC, int nIndex, int nNumberWidth);
    BOOL IsItemObjectSelected(const PageBuild* pItem) const;
    void NotifyPage();
    void SetFirstRow(int nRow);
    int PageRows() const;
    BOOL HandleKey(UINT nKey);
    void ShowItemMenu(CPoint point);
    // The page record whose list the pane data shows, for moving items.
    CPageInfo* FindItemsPage() const;
    void SelectOnly(int nIndex);

    HMENU m_hMenu = nullptr;        // owned: loaded on first use
    BOOL m_bMenuOpen = FALSE;
    int m_nHotItem = -1;
    int m_nFirstRow = 0;
    std::vector<CRect> m_arrRows;
    // Ascending, every index inside the list.
    std::vector<int> m_arrSelected;
    CImageList m_imageList;
};
