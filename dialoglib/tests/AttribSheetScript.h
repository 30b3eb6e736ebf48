#pragma once
// Steps the attribute exports' tests take inside a sheet's modal loop: the tree's item texts,
// a page chosen by its tree text, a control found anywhere below the sheet, typing into it.

#include <vector>

#include <gtest/gtest.h>

#include "graphics/AttribSheetDlg.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinUser.h"

namespace attrib_sheet_script {

inline CAttribSheetDlg* ActiveSheet() { return dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandle(::GetActiveWindow())); }

// Every item of the tree, depth first.
inline std::vector<CString> TreeTexts(CTreeCtrl& tree)
{
    std::vector<CString> arr;
    for (HTREEITEM hRoot = tree.GetRootItem(); hRoot; hRoot = tree.GetNextSiblingItem(hRoot)) {
        arr.push_back(tree.GetItemText(hRoot));
        for (HTREEITEM h = tree.GetChildItem(hRoot); h; h = tree.GetNextSiblingItem(h))
            arr.push_back(tree.GetItemText(h));
    }
    return arr;
}

// Selects the first leaf of that text, which shows its page.
inline bool ChoosePage(CTreeCtrl& tree, LPCWSTR pszText)
{
    for (HTREEITEM hRoot = tree.GetRootItem(); hRoot; hRoot = tree.GetNextSiblingItem(hRoot)) {
        HTREEITEM hChild = tree.GetChildItem(hRoot);
        if (hChild == nullptr && tree.GetItemText(hRoot) == pszText)
            return tree.SelectItem(hRoot) != FALSE;
        for (HTREEITEM h = hChild; h; h = tree.GetNextSiblingItem(h))
            if (tree.GetItemText(h) == pszText)
                return tree.SelectItem(h) != FALSE;
    }
    return false;
}

struct ControlSearch {
    int nID;
    HWND hFound;
};

// The visible control of that id below the window (pages share ids, only one page shows).
inline HWND FindControl(HWND hRoot, int nID)
{
    ControlSearch search{nID, nullptr};
    ::EnumChildWindows(
        hRoot,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* p = reinterpret_cast<ControlSearch*>(lParam);
            if (::GetDlgCtrlID(hWnd) == p->nID && ::IsWindowVisible(hWnd)) {
                p->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// The control of that id below the window, shown or not (a preview frame is hidden).
inline HWND FindControlAnyState(HWND hRoot, int nID)
{
    ControlSearch search{nID, nullptr};
    ::EnumChildWindows(
        hRoot,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* p = reinterpret_cast<ControlSearch*>(lParam);
            if (::GetDlgCtrlID(hWnd) != p->nID)
                return TRUE;
            p->hFound = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

inline CString ControlText(HWND hControl)
{
    WCHAR sz[256] = {};
    ::GetWindowTextW(hControl, sz, 256);
    return sz;
}

// Presses a button of the active dialog inside its modal loop.
inline void QueueCommand(CHeadlessHost& host, UINT nID)
{
    host.QueueStep([nID] { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nID, 0); });
}

// Types into a field of the active dialog and leaves it, which is when many pages read it.
inline void TypeAndLeave(int nID, LPCWSTR pszText)
{
    HWND hEdit = FindControl(::GetActiveWindow(), nID);
    ASSERT_NE(hEdit, nullptr) << nID;
    ::SetWindowTextW(hEdit, pszText);
    ::SendMessageW(::GetParent(hEdit), WM_COMMAND, MAKEWPARAM(nID, EN_KILLFOCUS), reinterpret_cast<LPARAM>(hEdit));
}

} // namespace attrib_sheet_script
