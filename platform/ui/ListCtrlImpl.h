#pragma once
// The list view behind "SysListView32". Only the list view's sources include this.

#include <vector>

#include "platform/ui/ControlBase.h"
#include "platform/ui/ListCtrl.h"

namespace lumora::listctrl {

struct ListItem {
    std::vector<CString> arrTexts;  // the item's text, then the sub-items'
    bool bTextCallback = false;
    int nImage = 0;
    UINT nState = 0;
    LPARAM lParam = 0;
    int nIndent = 0;
};

struct ListColumn {
    CString str;
    int nFormat = LVCFMT_LEFT;
    int cx = 60;
    int nSubItem = 0;
    int nImage = -1;
};

class CListImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;
    int OnCreate(const CREATESTRUCTW& cs) override;

private:
    // ---- Items (ListCtrlModel.cpp)
    bool IsOwnerData() const { return (Style() & LVS_OWNERDATA) != 0; }
    int Count() const { return IsOwnerData() ? m_nOwnerCount : static_cast<int>(m_arrItems.size()); }
    bool IsValid(int n) const { return n >= 0 && n < Count(); }
    UINT StateOf(int n) const;
    CString TextOf(int nItem, int nSubItem);
    int ImageOf(int nItem);
    LPARAM ParamOf(int nItem) const { return !IsOwnerData() && IsValid(nItem) ? m_arrItems[static_cast<size_t>(nItem)].lParam : 0; }
    int Insert(const LVITEMW* p);
    bool Delete(int n);
    bool DeleteAll();
    bool GetItem(LVITEMW* p);
    bool SetItem(const LVITEMW* p);
    // Changes the state of one item (or all with -1), with LVN_ITEMCHANGING and LVN_ITEMCHANGED.
    bool SetState(int n, UINT nState, UINT nMask);
    bool SetStateOne(int n, UINT nState, UINT nMask);
    int NextItem(int nStart, UINT nFlags) const;
    int Find(int nStart, const LVFINDINFOW* p);
    bool Sort(PFNLVCOMPARE pfn, LPARAM lParamSort, bool bByIndex);
    LRESULT NotifyList(UINT nCode, int nItem, int nSubItem, UINT uNew, UINT uOld, UINT uChanged, POINT pt = POINT{0, 0});
    LRESULT ItemMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

    // ---- Screen and input (ListCtrlView.cpp)
    DWORD View() const { return Style() & LVS_TYPEMASK; }
    int RowHeight() const;
    int HeaderHeight() const;
    CSize CellSize() const;
    int PerColumn() const;  // rows of a list column (list and small-icon modes)
    int PerRow() const;     // cells of an icon row
    CRect Bounds(int n) const;
    CRect IconRect(int n) const;
    CRect LabelRect(int n);
    int TotalWidth() const;
    int HitTest(POINT pt, UINT* pnFlags, int* pnSubItem);
    int ColumnAt(int x) const;
    void EnsureVisible(int n);
    int PageCount() const;
    void UpdateScrollBar();
    void DrawItem(HDC hDC, int n);
    void DrawHeader(HDC hDC, const CRect& rcClient);
    void SelectByUser(int n, UINT nFlags);
    void OnButtonDown(POINT pt, UINT nFlags, bool bRight, bool bDouble);
    void OnKey(UINT nVirtKey);
    LRESULT ViewMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

    std::vector<ListItem> m_arrItems;
    std::vector<ListColumn> m_arrColumns;
    std::vector<UINT> m_arrOwnerStates;  // owner-data lists keep only the states
    int m_nOwnerCount = 0;
    int m_nTop = 0;  // first row (report, list) or first icon row in view
    int m_nSelectionMark = -1;
    int m_nListColumnWidth = 120;
    DWORD m_dwExStyle = 0;
    HIMAGELIST m_hNormal = nullptr;
    HIMAGELIST m_hSmall = nullptr;
    HIMAGELIST m_hState = nullptr;
    COLORREF m_crBack = CLR_INVALID;
    COLORREF m_crText = CLR_INVALID;
    COLORREF m_crTextBack = CLR_INVALID;
    bool m_bVScroll = false;
    bool m_bFocused = false;
    int m_nPressed = -1;
    POINT m_ptPressed{0, 0};
    bool m_bRightPressed = false;
};

} // namespace lumora::listctrl
