#pragma once
// The steps a sheet test queues to act as the user inside a modal sheet: the sheet that is open
// now, one of its pages by class, a control's notice, and a press of OK or Cancel.

#include "graphics/AttribSheetDlg.h"
#include "platform/ui/WinUser.h"

namespace phystest {

inline CAttribSheetDlg* ActiveSheet()
{
    return dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

template <class TPage>
TPage* PageOf(CAttribSheetDlg* pSheet)
{
    for (int i = 0; pSheet != nullptr && i < pSheet->GetPageCount(); ++i)
        if (auto* p = dynamic_cast<TPage*>(pSheet->GetPageEntry(i).pPage))
            return p;
    return nullptr;
}

inline void NotifyControl(HWND hPage, UINT nID, WORD wCode)
{
    ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(nID, wCode), reinterpret_cast<LPARAM>(::GetDlgItem(hPage, nID)));
}

inline void PressSheetButton(UINT nButton)
{
    ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nButton, 0);
}

} // namespace phystest
