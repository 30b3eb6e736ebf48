#pragma once
// What a queued step does to the property sheet that runs modally: find it and its active page,
// type into a field of the page, press one of the sheet's buttons, paint a page's preview.

#include <gtest/gtest.h>

#include "Pg/curves/AgCurvePage.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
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

// The page's preview painted into a memory DC, the given number of times.
inline void PaintPreview(CAgCurvePage& page, int nTimes = 1)
{
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr) && bitmap.CreateBitmap(600, 500, 1, 32, nullptr));
    CGdiObject* pOld = dc.SelectObject(&bitmap);
    for (int i = 0; i < nTimes; ++i)
        page.DrawPreview(&dc);
    dc.SelectObject(pOld);
}

} // namespace pgtest
