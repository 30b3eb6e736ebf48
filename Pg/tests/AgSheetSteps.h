#pragma once
// What a queued step does to the property sheet that runs modally: find it and its active page,
// type into a field of the page, press one of the sheet's buttons.

#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace pgtest {

inline CPropertySheet* ActiveSheet()
{
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}
inline HWND ActivePage() { return ActiveSheet()->GetActivePage()->m_hWnd; }
inline void Press(UINT nID) { ::SendMessageW(ActiveSheet()->m_hWnd, WM_COMMAND, nID, 0); }
inline void TypeInto(UINT nField, LPCWSTR pszText) { ::SetDlgItemTextW(ActivePage(), static_cast<int>(nField), pszText); }

} // namespace pgtest
