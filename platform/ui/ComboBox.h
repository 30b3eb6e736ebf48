/*
 * Wraps the CB_ messages in typed calls: a method packs its arguments into WPARAM and LPARAM,
 * sends one message to its own window and casts the answer back. The object therefore keeps no
 * copy of the items or the selection, and failures arrive as the negative results of the messages,
 * which callers must test. Owner drawing runs the other way, from the parent through OnChildNotify
 * to virtual hooks that a derived class overrides.
 */
#pragma once
// Combo boxes: a drop-down list (CBS_DROPDOWNLIST), or an edit field with a list
// (CBS_DROPDOWN, CBS_SIMPLE; the field is the child edit 1001), with item data, sorting,
// search, the dropped list as a pop-up under the field and CBN_ notifications.
// CComboBox is the window object.

#include "platform/ui/Wnd.h"

constexpr int kComboEditId = 1001;

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    // The style picks the kind of combo, so one of the three CBS_ kinds belongs in dwStyle; the
    // window text starts out null.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(u"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Passing -1 clears the selection, and the message then answers CB_ERR although it worked.
    int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    // Returns the index where the string landed. With CBS_SORT that need not be the end, so use
    // the result, not the old count, for a following SetItemData.
    int AddString(LPCWSTR pszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszString))); }
    // Puts the string exactly at nIndex, or at the end for -1, without regard to CBS_SORT.
    int InsertString(int nIndex, LPCWSTR pszString)
    {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszString)));
    }
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // No buffer size is passed, so pszText must have room for GetLBTextLen(nIndex) + 1 characters:
    // a text of 5 needs 6.
    int GetLBText(int nIndex, LPWSTR pszText) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszText)));
    }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }
    // Matches the beginning of an item's text. The search starts after nStartAfter and wraps
    // round, so -1 looks through the list from the first item.
    int FindString(int nStartAfter, LPCWSTR pszString) const
    {
        return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(pszString)));
    }
    int FindStringExact(int nIndexStart, LPCWSTR pszFind) const
    {
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(pszFind)));
    }
    int SelectString(int nStartAfter, LPCWSTR pszString)
    {
        return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(pszString)));
    }
    // A failure comes back as CB_ERR with all bits set, so it can't be told from an item whose
    // data is -1.
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
    }
    int SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    // Index -1 means the selection field; 0 and above mean items of the list.
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
    }
    int GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
    BOOL LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }

    // Owner-drawn combos: the parent reflects these to the control.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    // An override that leaves itemHeight alone accepts the height the sender put there.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    // Zero means equal, so without an override the items have no order among themselves.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}

protected:
    BOOL OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
