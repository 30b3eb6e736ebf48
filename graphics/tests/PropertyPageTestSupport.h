#pragma once
// What the property page tests share: a fresh headless host, a plain dialog that hosts a page
// as its child, and helpers that act on controls as the user would.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"

namespace pagetest {

inline CHeadlessHost& Host() { return CHeadlessHost::Get(); }

class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        Host().Reset();
        LumoraResetInputState();
    }
    void TearDown() override
    {
        std::vector<HWND> arr;
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
            arr.push_back(h);
        for (HWND h : arr)
            DestroyWindow(h);
        LumoraResetInputState();
        Host().Reset();
        lumora::SetRealClock();
    }

    // A visible top-level dialog to put a page into.
    CDialog& MakeHost()
    {
        static const CDialogTemplate t(u"host", 320, 260, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        m_pHost = std::make_unique<CDialog>(&t);
        EXPECT_TRUE(m_pHost->CreateIndirect(&t, nullptr));
        return *m_pHost;
    }
    // Makes the page a child of a fresh host from its registered template.
    template <class TPage>
    void CreatePage(TPage& page, UINT nTemplateId)
    {
        CDialog& host = MakeHost();
        ASSERT_TRUE(page.Create(nTemplateId, &host));
        page.ShowWindow(SW_SHOW);
    }

    std::unique_ptr<CDialog> m_pHost;
};

// A 32-bit memory DC of cx x cy pixels that a page draws its preview into.
class CPreviewDC {
public:
    CPreviewDC(int cx, int cy)
    {
        m_bReady = m_dc.CreateCompatibleDC(nullptr) && m_bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
        if (m_bReady)
            m_pOld = m_dc.SelectObject(&m_bitmap);
    }
    ~CPreviewDC()
    {
        if (m_bReady)
            m_dc.SelectObject(m_pOld);
    }
    CPreviewDC(const CPreviewDC&) = delete;
    CPreviewDC& operator=(const CPreviewDC&) = delete;

    bool IsReady() const { return m_bReady; }
    CDC* DC() { return &m_dc; }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    bool m_bReady = false;
};

inline CString ItemText(HWND hDlg, UINT nID)
{
    WCHAR sz[256] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nID), sz, 256);
    return CString(sz);
}

// A control notification as the control sends it.
inline void Notify(HWND hDlg, UINT nID, UINT nCode)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, nCode),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, static_cast<int>(nID))));
}

// The user picks item nIndex of a combo.
inline void ChooseItem(HWND hDlg, UINT nID, int nIndex)
{
    ::SendDlgItemMessageW(hDlg, static_cast<int>(nID), CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    Notify(hDlg, nID, CBN_SELCHANGE);
}

// The user types into an edit (the edit reports the change itself).
inline void Type(HWND hDlg, UINT nID, LPCWSTR pszText) { ::SetDlgItemTextW(hDlg, static_cast<int>(nID), pszText); }

inline BOOL IsEnabled(HWND hDlg, UINT nID) { return ::IsWindowEnabled(::GetDlgItem(hDlg, static_cast<int>(nID))); }
inline BOOL IsShown(HWND hDlg, UINT nID)
{
    HWND h = ::GetDlgItem(hDlg, static_cast<int>(nID));
    return h && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

} // namespace pagetest
