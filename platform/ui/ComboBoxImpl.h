#pragma once
// The state behind a combo box window: its items, the selection, the field and the dropped
// list, and the owner-draw rules (CBS_OWNERDRAWFIXED asks the parent for one height,
// CBS_OWNERDRAWVARIABLE for each item's). The messages are handled in ComboBox.cpp, the
// drawing and item geometry in ComboBoxDraw.cpp.

#include <vector>

#include "platform/base/String.h"
#include "platform/ui/WinUser.h"

namespace lumora::combo {

struct ComboItem {
    CString strText;
    DWORD_PTR dwData = 0;
    int nHeight = 0;  // the item's own height in a variable owner-drawn list, else unused
};

class CComboImpl : public CControlImpl {
public:
    LRESULT WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PaintList(HWND hList, HDC hDC);
    void ListClicked(int y);
    // The dropped list's scroll bar (an SB_ code) and wheel (notches, up positive).
    void ListScrolled(int nCode);
    void ListWheel(int nNotches);

private:
    DWORD Style(HWND hWnd) const { return static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE)); }
    DWORD Kind(HWND hWnd) const { return Style(hWnd) & 3; }
    bool HasEdit(HWND hWnd) const { return Kind(hWnd) == CBS_DROPDOWN || Kind(hWnd) == CBS_SIMPLE; }
    bool IsOwnerDraw(HWND hWnd) const { return (Style(hWnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool IsVariable(HWND hWnd) const { return (Style(hWnd) & CBS_OWNERDRAWVARIABLE) != 0; }
    // An owner-drawn combo without CBS_HASSTRINGS keeps the value it is given as item data.
    bool HasStrings(HWND hWnd) const { return !IsOwnerDraw(hWnd) || (Style(hWnd) & CBS_HASSTRINGS); }
    int Count() const { return static_cast<int>(m_arrItems.size()); }
    bool IsValid(int n) const { return n >= 0 && n < Count(); }
    // The drop-down list is down; a simple combo's list, always shown, never is.
    bool IsDropped() const;

    int Find(int nStartAfter, LPCWSTR psz, bool bExact) const;
    int Insert(HWND hWnd, int nIndex, LPARAM lParam);
    // Where a new item goes in a CBS_SORT combo: after its equals, by text or, for an owner-drawn
    // combo without strings, by the owner's WM_COMPAREITEM; -1 when the combo went away meanwhile.
    int SortedIndex(HWND hWnd, const ComboItem& item);
    void Select(HWND hWnd, int n, bool bByUser);
    BOOL SetEditText(LPCWSTR pszText);
    void Drop(HWND hWnd, bool bShow);
    void Layout(HWND hWnd);
    void PlaceChildren(HWND hWnd);
    void SubclassEdit();
    void DroppedPress(HWND hWnd, POINT ptClient);
    void EditKilledFocus(HWND hWnd);
    // The user changed the field's text: it names no chosen item any more.
    void EditTyped();

    // Geometry and drawing (ComboBoxDraw.cpp).
    void MeasureFixed(HWND hWnd);
    void MeasureItem(HWND hWnd, int nIndex);
    int HeightOf(int nIndex) const;
    int ListHeight() const;
    // The largest top index that still fills the list, and the items shown from the top.
    int MaxTop() const;
    int PageCount() const;
    // Moves the list's top (clamped) and keeps the scroll bar in step.
    void ScrollListTo(int nTop);
    void EnsureVisible(int nIndex);
    void UpdateListScrollBar();
    int ItemAt(int y) const;
    void Paint(HWND hWnd, HDC hDC);
    void PaintButton(HWND hWnd, HDC hDC, const RECT& rc);
    void DrawOwnerItem(HWND hWnd, HDC hDC, int nIndex, UINT nState, const RECT& rc);
    LRESULT SetItemHeight(HWND hWnd, int nIndex, int cy);
    LRESULT GetItemHeight(int nIndex) const;

    HWND m_hWnd = nullptr;
    HWND m_hEdit = nullptr;
    HWND m_hList = nullptr;
    std::vector<ComboItem> m_arrItems;
    int m_nCurSel = -1;     // -1 while nothing is selected
    int m_nTop = 0;
    int m_nDroppedHeight = 100;
    int m_nDroppedWidth = 0;
    int m_nItemHeight = 16;   // the list items' height (all of them unless variable)
    int m_nFieldHeight = 16;  // the selection field's item height
    bool m_bFocus = false;
    // True while the combo itself or a caller's WM_SETTEXT puts text in the edit field, which is
    // no edit by the user: it notifies nothing and keeps the selection as it is.
    bool m_bSettingEdit = false;
};

} // namespace lumora::combo
