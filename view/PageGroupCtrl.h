#pragma once
// The slide navigation list of the side pane: one column of page thumbnails, split into the
// titled groups of consecutive slides that the page records mark. The user selects pages,
// opens one in the editing view, drags pages (also into another group), inserts and renames
// groups and opens the page menus. Groups are not kept here: the list derives them from the
// pages' group-start marks and writes the marks back after a drag.

#include <vector>

#include "platform/ui/ImageList.h"
#include "platform/ui/Wnd.h"
#include "view/CaretState.h"

class CRichTextObj;

// The list's own messages; lparam is a page index.
constexpr UINT kMsgPageGroupRebuild = WM_USER + 2001;       // lay out again and select the page (-1: current)
constexpr UINT kMsgPageGroupRefreshPage = WM_USER + 2002;   // redraw the page's row (-1: everything)
constexpr UINT kMsgPageGroupSelectPage = WM_USER + 2003;    // the container's current page changed
constexpr UINT kMsgPageGroupPagesChanged = WM_USER + 2004;  // accepted; nothing to do

constexpr int kPageGroupTitleUnits = 128;
// The group icon strip and the group header menu.
constexpr UINT kIdbPageGroupIcons = 494;
constexpr UINT kIdrPageGroupMenu = 492;
constexpr UINT kIdsUnnamedGroup = 1798;
// The group header menu's commands.
constexpr UINT kCmdInsertGroupBefore = 35662;
constexpr UINT kCmdInsertGroupAfter = 35663;
constexpr UINT kCmdDeleteGroup = 35664;
constexpr UINT kCmdGroupProperties = 35665;

class CPageGroupCtrl : public CWnd {
public:
    // One row of the list: a group header (page -1) or a page.
    struct ITEM {
        RECT rect;        // client coordinates
        int nPage;        // -1 for a header
        WCHAR szTitle[kPageGroupTitleUnits];   // headers only, zero-terminated
        int nGroup;
        int nNumber;      // the page's number within its group from 1; 0 for a header
    };
    // A group while a drag is written back: the pages before the first header form an untitled
    // group 0.
    struct GROUP {
        WCHAR szTitle[kPageGroupTitleUnits];
        BYTE byTitled;
        int nCount;
    };

    // Drag states of one button press.
    static constexpr int kDragIdle = 0;
    static constexpr int kDragBandArmed = 1;
    static constexpr int kDragBand = 2;
    static constexpr int kDragPressed = 3;
    static constexpr int kDragPages = 4;

    CPageGroupCtrl();
    ~CPageGroupCtrl() override;
    CPageGroupCtrl(const CPageGroupCtrl&) = delete;
    CPageGroupCtrl& operator=(const CPageGroupCtrl&) = delete;

    void SetContainer(CRichTextObj* pContainer) { m_pContainer = pContainer; }
    CRichTextObj* GetContainer() const { return m_pContainer; }

    // ---- Queries
    // The first selected page, else the page of the caret code's item.
    int CurrentPage() const;
    // A header answers the page of the next item minus 1.
    int PageOfItem(int nItem) const;
    // -1 when no item shows the page.
    int ItemOfPage(int nPage) const;
    int HitTestItem(POINT pt) const;
    int HitTestCode(POINT pt) const;

    // ---- Selection (page indexes)
    void SelectPage(int nPage);
    void DeselectPage(int nPage);
    void SelectOnlyPage(int nPage);
    void SelectItemRange(int nItemA, int nItemB);
    BOOL IsPageSelected(int nPage) const;
    const std::vector<int>& GetSelection() const { return m_arrSelection; }
    // Tells the container to make the page current, then scrolls its item into view.
    void SelectAndShowPage(int nPage);

    // ---- Layout (PageGroupCtrlLayout.cpp)
    void RebuildItems();
    void RecalcLayout();
    void ScrollIntoView(const RECT& rc);

    const std::vector<ITEM>& GetItems() const { return m_arrItems; }
    const std::vector<GROUP>& GetGroups() const { return m_arrGroups; }
    int GetCaretCode() const { return m_nCaretCode; }
    int GetDragState() const { return m_nDragState; }
    int GetThumbZoom() const { return m_nThumbZoom; }
    int GetNumberFontHeight() const { return m_nNumberFontHeight; }
    BOOL IsMenuOpen() const { return m_nMenuOpen != 0; }

    // ---- Writing a drag back (PageGroupCtrlMouse.cpp)
    void CollectGroups(BOOL bCopy);
    void MovePagesToGroup(int nTarget, BOOL bCopy);
    void WriteGroups();

    // ---- Drawing (PageGroupCtrlDraw.cpp)
    void RedrawAllItems();
    void UpdateCaret();

protected:
    // Messages of the list.
    LRESULT OnRebuild(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectPageMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPagesChanged(WPARAM wParam, LPARAM lParam);

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

private:
    // The container whose pages the items list: the slides for notes pages.
    CRichTextObj* GetListedContainer() const;
    BOOL IsSlideMasters() const;
    int ItemOfCode(int nCode) const { return (nCode - 1) / 2; }
    const ITEM& ItemAt(int nItem) const;
    BOOL IsValidItem(int nItem) const { return nItem >= 0 && nItem < static_cast<int>(m_arrItems.size()); }
    void ShowPageStep(int nStep);
    void WriteScrollPos(int nPos);
    // Layout parts.
    int ContentHeight(int nThumbHeight) const;
    void PlaceItems(int nThumbWidth, int nThumbHeight, int nScrollPos);
    // Drawing parts.
    void PaintItems(CDC* pDC, const RECT& rcArea);
    void DrawHeader(CDC* pDC, const ITEM& item);
    void DrawPageItem(CDC* pDC, const ITEM& item, int nItem, const RECT& rcArea);
    void DrawItem(CDC* pDC, int nItem, const RECT& rcArea);
    void DrawItemBackground(CDC* pDC, int nItem);
    void DrawTreeLine(CDC* pDC, int nItem);
    void DrawMasterBracket(CDC* pDC, int nItem);
    void DrawInsertLine(int nCode);
    // Mouse parts.
    void PressOnItem(UINT nFlags, int nItem, int nCode);
    void DropPages(UINT nFlags, CPoint point);
    // Group menu (PageGroupCtrlMenu.cpp).
    void ShowPageMenu(CPoint point);
    void ShowGroupMenu(int nItem, CPoint point);
    void InsertGroupAt(int nAfterPage);
    void EditGroupTitle(int nItem);
    // The last page item of the header's group; -1 when the group has no page.
    int LastPageOfGroup(int nHeaderItem) const;

    CImageList m_imageList;
    CRichTextObj* m_pContainer = nullptr;   // link: the document data owns it
    CaretState m_caret;
    POINT m_ptButtonDown = {0, 0};
    POINT m_ptLast = {0, 0};
    int m_nDragState = kDragIdle;
    int m_nThumbZoom = 0;
    int m_nNumberFontHeight = 0;
    std::vector<GROUP> m_arrGroups;
    int m_nCaretCode = 0;
    HMENU m_hContextMenu = nullptr;   // owned: loaded on first use
    int m_nMenuOpen = 0;
    std::vector<ITEM> m_arrItems;
    std::vector<int> m_arrSelection;

    DECLARE_MESSAGE_MAP()
};
