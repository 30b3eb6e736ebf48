#pragma once
// The list box behind the "ListBox" class: items, selection, scrolling, drawing and input.
// Only the list box's own sources include this.

#include <vector>

#include "platform/ui/ControlBase.h"

namespace lumora::listbox {

struct ListBoxItem {
    CString str;
    ULONG_PTR dwData = 0;
    int nHeight = 0;  // variable owner-draw lists only
    bool bSelected = false;
};

class CListBoxImpl : public lumora::ctl::CControlBase {
protected:
    LRESULT Handle(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC hDC, const CRect& rcClient) override;
    int OnCreate(const CREATESTRUCTW& cs) override;

private:
    // ---- Content (ListBox.cpp)
    bool IsOwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool HasStrings() const { return !IsOwnerDraw() || (Style() & LBS_HASSTRINGS); }
    bool IsMultiple() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < Count(); }
    int Count() const { return static_cast<int>(m_arrItems.size()); }
    LRESULT Insert(int nIndex, LPARAM lParam, bool bSorted);
    int SortedPosition(const ListBoxItem& item, LPARAM lParam);
    LRESULT Delete(int nIndex);
    void Reset();
    void SendDeleteItem(int nIndex);
    int Find(int nStartAfter, LPCWSTR psz, bool bExact) const;
    LRESULT GetText(int nIndex, LPWSTR pszOut) const;
    LRESULT SetCurSel(int nIndex);
    LRESULT SetSel(bool bSelect, int nIndex);
    LRESULT SelectRange(bool bSelect, int nFirst, int nLast);
    LRESULT GetSelItems(int nMax, int* pnOut) const;
    int CurSel() const;
    void MeasureItem(int nIndex);
    LRESULT Content(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

    // ---- Geometry, drawing and input (ListBoxView.cpp)
    int ItemHeight(int nIndex) const;
    int ItemTop(int nIndex) const;  // relative to the client top
    CRect ItemRect(int nIndex) const;
    int VisibleCount() const;
    int ItemFromPoint(POINT pt, bool* pbOutside) const;
    void SetTop(int nTop);
    void EnsureVisible(int nIndex);
    void UpdateScrollBar();
    void DrawItem(HDC hDC, int nIndex, const CRect& rc, HBRUSH hbrBack);
    void SelectByUser(int nIndex, UINT nFlags);
    void MoveCaretByUser(int nIndex, UINT nFlags);
    void OnKey(UINT nVirtKey);
    void OnCharTyped(WCHAR ch);
    void OnVScroll(UINT nCode);
    LRESULT Input(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    void NotifySelChange() const;

    std::vector<ListBoxItem> m_arrItems;
    int m_nTop = 0;
    int m_nCaret = -1;
    int m_nAnchor = -1;
    int m_nSingleSel = -1;    // single-selection lists
    int m_nItemHeight = 13;   // fixed height (and the default of variable items)
    int m_nHorzExtent = 0;
    int m_nColumnWidth = 0;
    std::vector<int> m_arrTabStops;
    bool m_bVScroll = false;  // created with WS_VSCROLL: the bar comes and goes with the need
    bool m_bFocused = false;
    bool m_bTracking = false;
};

} // namespace lumora::listbox
