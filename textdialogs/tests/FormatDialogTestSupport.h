#pragma once
// What the formatting dialog tests share: a fresh headless host, a plain dialog that hosts a
// page as its child, and helpers that act on controls as the user would.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MessageLibrary.h"
#include "app/UiLanguage.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"

namespace format_dialog_test {

inline CHeadlessHost& Host() { return CHeadlessHost::Get(); }

class DialogTest : public ::testing::Test {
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
        if (GetUILanguage() != kProgramLanguageId)
            SetUiLanguage(kProgramLanguageId);
        LumoraResetInputState();
        Host().Reset();
        lumora::SetRealClock();
    }

    void SetUiLanguage(LANGID wLanguage) { LoadUiLanguageLibraries(wLanguage, &m_messageLibrary); }

    // Makes the page a child of a fresh visible host from its registered template.
    template <class TPage>
    void CreatePage(TPage& page, UINT nTemplateId)
    {
        static const CDialogTemplate t(u"host", 330, 260, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        m_pHost = std::make_unique<CDialog>(&t);
        ASSERT_TRUE(m_pHost->CreateIndirect(&t, nullptr));
        ASSERT_TRUE(page.Create(nTemplateId, m_pHost.get()));
        page.ShowWindow(SW_SHOW);
    }

    std::unique_ptr<CDialog> m_pHost;
    CMessageLibrary m_messageLibrary;
};

inline CString ItemText(HWND hDlg, UINT nID)
{
    WCHAR sz[512] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nID), sz, 512);
    return CString(sz);
}

inline void Notify(HWND hDlg, UINT nID, UINT nCode)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, nCode),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, static_cast<int>(nID))));
}

inline LRESULT SendItem(HWND hDlg, UINT nID, UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendDlgItemMessageW(hDlg, static_cast<int>(nID), nMessage, wParam, lParam);
}

// The user picks item nIndex of a combo.
inline void ChooseItem(HWND hDlg, UINT nID, int nIndex)
{
    SendItem(hDlg, nID, CB_SETCURSEL, static_cast<WPARAM>(nIndex));
    Notify(hDlg, nID, CBN_SELCHANGE);
}

// The user types into a box and leaves it.
inline void TypeAndLeave(HWND hDlg, UINT nID, LPCWSTR pszText, UINT nLeaveCode)
{
    ::SetDlgItemTextW(hDlg, static_cast<int>(nID), pszText);
    Notify(hDlg, nID, nLeaveCode);
}

inline CString ComboItem(HWND hDlg, UINT nID, int nIndex)
{
    WCHAR sz[256] = {};
    SendItem(hDlg, nID, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(sz));
    return CString(sz);
}

inline std::vector<CString> MessageBoxTexts()
{
    std::vector<CString> arr;
    for (const HeadlessMessageBox& box : Host().GetMessageBoxes())
        arr.push_back(box.strText);
    return arr;
}

} // namespace format_dialog_test
