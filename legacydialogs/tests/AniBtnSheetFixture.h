/*
 * Runs the sheet through the library's exported function, as a host would, and gives the tests a
 * zeroed record, an optional host window and helpers to drive the controls. A test fills
 * m_pRecord, queues steps on the headless host and then calls Show, which returns only once the
 * sheet has ended. The steps therefore have to be queued before Show, and they work on the sheet
 * while it runs. What the sheet copied back is then read from m_pRecord.
 */
#pragma once
// The animation-button sheet as a host shows it: Varnet.dll loaded by name, its export called
// with the host's record and callbacks, the sheet driven by script steps while it runs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "legacydialogs/VarnetExports.h"
#include "legacydialogs/tests/VarnetTestLibrary.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_sheet_test {

using ShowSheetFn = decltype(DLGShowAniBtnShowSheet);

// copy returns the number of units written, at most 255, so the terminator lands right behind the
// text. The target needs room for the text and that terminator; for a shorter field such as a
// font's face name the caller must pass a short text.
inline void CopyText(WCHAR* pDest, const char16_t* pszText) { pDest[std::u16string(pszText).copy(pDest, 255)] = 0; }

class AniBtnSheetTest : public VarnetSheetTest {
protected:
    void SetUp() override
    {
        VarnetSheetTest::SetUp();
        m_pfnShow = Bind<ShowSheetFn>("DLGShowAniBtnShowSheet");
        m_pfnSetEEFunc = Bind<decltype(SetEEFunc)>("SetEEFunc");
        ASSERT_NE(m_pfnShow, nullptr);
        m_pRecord = std::make_unique<ANIBTNSHEETPARAM>();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at its assertion, hence the null checks. Clearing
        // the evaluator keeps one test's callback from reaching the next.
        if (m_pfnSetEEFunc != nullptr)
            m_pfnSetEEFunc(nullptr);
        if (m_hHost != nullptr)
            ::DestroyWindow(m_hHost);
        VarnetSheetTest::TearDown();
    }

    int Show(PFNSELECTOBJECT pfnSelect = nullptr, PFNENUMOBJECTS pfnParents = nullptr,
             PFNENUMOBJECTS pfnChildren = nullptr, PFNENUMVARIABLES pfnVariables = nullptr, int nStartPage = 0)
    {
        // The sheet gets a parent only after MakeHostWindow; otherwise the parent is null.
        return m_pfnShow(m_pRecord.get(), pfnParents, pfnChildren, pfnVariables, nullptr, nullptr, nStartPage, u"标题",
                         m_hostWnd.GetSafeHwnd() ? &m_hostWnd : nullptr, pfnSelect);
    }
    void MakeHostWindow(WNDPROC pfnProc)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = pfnProc;
        wc.lpszClassName = u"VarnetTestHost";
        RegisterClassW(&wc);
        m_hHost = CreateWindowExW(0, wc.lpszClassName, u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        m_hostWnd.Attach(m_hHost);
    }

    static void Click(UINT nID) { Host().QueueClickCenter(Item(nID)); }
    static void Press(int nButton) { Sheet()->PressButton(nButton); }
    static std::vector<CString> ComboEntries(UINT nID)
    {
        std::vector<CString> arr;
        const int n = static_cast<int>(::SendMessageW(Item(nID), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // Entries must stay below 100 units, since CB_GETLBTEXT is given no buffer size.
            WCHAR sz[100] = {};
            ::SendMessageW(Item(nID), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            arr.push_back(CString(sz));
        }
        return arr;
    }

    ShowSheetFn* m_pfnShow = nullptr;
    decltype(SetEEFunc)* m_pfnSetEEFunc = nullptr;
    std::unique_ptr<ANIBTNSHEETPARAM> m_pRecord;
    HWND m_hHost = nullptr;
    CWnd m_hostWnd;
};

} // namespace ani_btn_sheet_test
