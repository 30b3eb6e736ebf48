#pragma once
// The grid behind the layout, design and colour-scheme pages of the task pane: one list of the
// task pane data shown as thumbnails under group headings, scrolled vertically. Hovering an
// item frames it and shows its drop-down strip; a click or the strip's menu sends the item's
// value to the main window as a slide action. The grid owns no data: it reads the list each
// time and asks the main window to draw every thumbnail. What the three pages do differently
// (their list, codes, menus and scrolling) comes from the derived class.

#include "platform/base/Array.h"
#include "platform/base/Rect.h"
#include "platform/ui/Wnd.h"
#include "slides/SlidePanData.h"

class CDC;

// Pixel geometry of the grids.
constexpr int kThumbnailSmallWidth = 76;
constexpr int kThumbnailSmallPitch = 62;
constexpr int kThumbnailLargeWidth = 148;
constexpr int kThumbnailLargePitch = 116;
constexpr int kThumbnailHeaderHeight = 20;
constexpr int kThumbnailHeaderPitch = 22;
constexpr int kThumbnailGridInset = 2;
constexpr int kThumbnailButtonWidth = 12;
constexpr int kThumbnailScrollLine = 20;

// The context menus and their commands.
constexpr UINT kIdrLayoutItemMenu = 462;
constexpr UINT kIdrDesignItemMenu = 464;
constexpr UINT kIdrMasterDesignItemMenu = 485;
constexpr UINT kCmdApplyToSelectedSlides = 35546;
constexpr UINT kCmdReapplyLayout = 35547;
constexpr UINT kCmdInsertSlideWithLayout = 35548;
constexpr UINT kCmdApplyToAllSlides = 35549;
constexpr UINT kCmdShowLargePreviews = 35550;
constexpr UINT kCmdApplyToMaster = 35658;
constexpr UINT kCmdReplaceAllDesigns = 35659;
constexpr UINT kCmdReplaceSelectedDesign = 35660;
constexpr UINT kCmdAddDesign = 35661;

// The slide action codes the grids send.
namespace taskpan_action {
constexpr int kApplyLayout = 0;
constexpr int kReapplyLayout = 1;
constexpr int kApplyDesignToMaster = 2;
constexpr int kReplaceAllDesigns = 3;
constexpr int kReplaceSelectedDesign = 4;
constexpr int kAddDesign = 5;
constexpr int kInsertSlideWithLayout = 6;
constexpr int kApplyDesign = 7;
constexpr int kApplyDesignToAll = 8;
constexpr int kApplyScheme = 9;
constexpr int kApplySchemeToAll = 10;
constexpr int kDrawLayout = 26;
constexpr int kDrawTemplate = 27;
constexpr int kDrawScheme = 28;
constexpr int kNone = -1;
} // namespace taskpan_action

// What distinguishes one page's grid from another's.
struct ThumbnailGridTraits {
    int nClickCode = taskpan_action::kApplyLayout;
    int nThumbnailCode = taskpan_action::kDrawLayout;
    // A click takes the keyboard focus.
    BOOL bTakesFocus = TRUE;
    // The items grow with the shared large-preview flag; the grid then gives up on a client
    // too small to hold anything and pulls its content down when it ends above the view.
    BOOL bFollowsLargePreview = FALSE;
    // An empty list is not laid out, and a scroll bar that is not needed shows disabled.
    BOOL bDisablesIdleScrollBar = FALSE;
};

class CTaskpanThumbnailGrid : public CWnd {
public:
    ~CTaskpanThumbnailGrid() override;
    CTaskpanThumbnailGrid(const CTaskpanThumbnailGrid&) = delete;
    CTaskpanThumbnailGrid& operator=(const CTaskpanThumbnailGrid&) = delete;

    using CWnd::Create;
    // Makes the grid's window in a class of its own with the arrow cursor.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Lays the items of the list out again for the client size and the scroll position, and
    // sets the scroll bar.
    void RecalcItemLayout();
    // Sets the hovered item and button from a client point and repaints when they changed;
    // TRUE when the point is over the hovered item's drop-down strip.
    BOOL HitTestItem(CPoint point);
    // The context menu for the hovered item; nothing without one.
    void ShowItemMenu();

    // The list the grid shows.
    virtual const TaskPaneItemArray& GetItems() const = 0;
    // The item's rectangle widened by the gap at both sides and 2 pixels above and below.
    CRect GetHoverArea(int nItem) const;
    // The drop-down strip of an item: 12 pixels wide, 2 pixels in from its hover area's right.
    CRect GetButtonRect(int nItem) const;
    // The size of an item and its row pitch for the current preview size.
    CSize GetItemSize() const;
    int GetRowPitch() const;
    // What a request about an item carries: its value, or the data the value stands for.
    virtual LPARAM GetRequestData(int nValue) const { return nValue; }

    const CArray<CRect, const CRect&>& GetItemRects() const { return m_arrItemRects; }
    int GetHoverItem() const { return m_nHoverItem; }
    BOOL IsHoverButton() const { return m_bHoverButton; }
    int GetItemGap() const { return m_nItemGap; }
    BOOL IsMenuOpen() const { return m_bMenuOpen; }

protected:
    explicit CTaskpanThumbnailGrid(const ThumbnailGridTraits& traits);

    // The menu for the hovered item, loaded on first use and kept; null when it cannot be
    // loaded.
    virtual HMENU GetItemMenu() = 0;
    // The slide action of a menu command, taskpan_action::kNone for none.
    virtual int GetCommandCode(UINT nCommand) const = 0;
    // A click on an item's row, off its drop-down strip.
    virtual void OnItemClicked(int nItem);
    // The page works in selection mode: clicks select, and no strip or menu shows.
    virtual BOOL IsSelectionMode() const { return FALSE; }
    // The menu carries the large-preview entry.
    BOOL HasLargePreviewEntry() const { return m_traits.bFollowsLargePreview; }
    BOOL IsLargePreview() const;
    // The value of an item of the list; 0 out of range.
    int GetItemValue(int nItem) const;
    BOOL IsGroupHeader(int nItem) const;
    // Sends a slide action to the main window; 0 without one.
    static LRESULT SendSlideAction(int nCode, LPARAM lParam);
    HMENU LoadMenuOnce(HMENU& hMenu, UINT nMenuId);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

public:
    // Used in selection mode only, and read by the page that embeds the grid; -1 while nothing
    // is selected.
    int m_nSelectedItem = -1;

protected:
    // One rectangle per item of the list, client coordinates after scrolling.
    CArray<CRect, const CRect&> m_arrItemRects;
    // -1 while the mouse is over no item.
    int m_nHoverItem = -1;
    BOOL m_bHoverButton = FALSE;
    // The margin at each side of an item; at least 1.
    int m_nItemGap = 1;
    HMENU m_hMenu = nullptr;   // owned: loaded on first use
    BOOL m_bMenuOpen = FALSE;

private:
    // Places the items for a scroll position; FALSE when the client is too small to hold any.
    BOOL PlaceItems(int nScrollPos);
    CRect GetInsetClient() const;
    int GetContentBottom() const;
    void SetScrollBar(int nScrollPos, int nContentBottom);
    void ActOnMenuCommand(UINT nCommand, int nValue);
    // Painting (TaskpanThumbnailGridDraw.cpp).
    void DrawGrid(CDC* pDC);
    void DrawHeader(CDC* pDC, int nItem);
    void DrawItem(CDC* pDC, int nItem);
    void DrawHoverFrame(CDC* pDC, int nItem);
    void DrawDropDownButton(CDC* pDC, int nItem);

    ThumbnailGridTraits m_traits;

    DECLARE_MESSAGE_MAP()
};
