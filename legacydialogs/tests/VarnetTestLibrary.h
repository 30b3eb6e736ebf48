#pragma once
// What Varnet's tests share: Varnet.dll loaded by name as a host loads it, with its UI
// resources set to its own module, and a fixture that gives each test a fresh headless host
// on a manual clock.

#include <gtest/gtest.h>

#include <vector>

#include "legacydialogs/VarnetExports.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

class CVarnetLibrary {
public:
    CVarnetLibrary() = default;
    CVarnetLibrary(const CVarnetLibrary&) = delete;
    CVarnetLibrary& operator=(const CVarnetLibrary&) = delete;
    ~CVarnetLibrary() { Unload(); }

    bool Load()
    {
        m_hVarnet = LoadLibrary(u"Varnet");
        if (m_hVarnet == nullptr)
            return false;
        Bind<decltype(SetDLLUIRes)>("SetDLLUIRes")(m_hVarnet);
        return true;
    }
    void Unload()
    {
        if (m_hVarnet == nullptr)
            return;
        Bind<decltype(SetDLLUIRes)>("SetDLLUIRes")(nullptr);
        FreeLibrary(m_hVarnet);
        m_hVarnet = nullptr;
    }
    template <typename Function>
    Function* Bind(const char* pszName) const
    {
        return reinterpret_cast<Function*>(GetProcAddress(m_hVarnet, pszName));
    }
    HMODULE Handle() const { return m_hVarnet; }

private:
    HMODULE m_hVarnet = nullptr;
};

class VarnetHeadlessTest : public testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        Host().Reset();
        LumoraResetInputState();
        ASSERT_TRUE(m_library.Load());
    }
    void TearDown() override
    {
        Host().Reset();
        LumoraResetInputState();
        lumora::SetRealClock();
        m_library.Unload();
    }
    template <typename Function>
    Function* Bind(const char* pszName) const
    {
        return m_library.Bind<Function>(pszName);
    }
    static CHeadlessHost& Host() { return CHeadlessHost::Get(); }

    CVarnetLibrary m_library;
};

// A test of one of Varnet's sheets: acts on the sheet that is open and its active page.
class VarnetSheetTest : public VarnetHeadlessTest {
protected:
    static CPropertySheet* Sheet() { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
    static HWND Page() { return Sheet()->GetActivePage()->GetSafeHwnd(); }
    static HWND Item(UINT nID) { return ::GetDlgItem(Page(), static_cast<int>(nID)); }
    static CString Text(UINT nID)
    {
        WCHAR sz[300] = {};
        ::GetWindowTextW(Item(nID), sz, 300);
        return CString(sz);
    }
    static void SetText(UINT nID, const char16_t* pszText) { ::SetWindowTextW(Item(nID), pszText); }
    static void Notify(UINT nID, UINT nCode)
    {
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(Item(nID)));
    }
    // Types into edit nID and leaves it.
    static void Enter(UINT nID, const char16_t* pszText)
    {
        SetText(nID, pszText);
        Notify(nID, EN_KILLFOCUS);
    }
    static std::vector<CString> PageCaptions()
    {
        std::vector<CString> arr;
        for (int i = 0; i < Sheet()->GetPageCount(); ++i)
            arr.push_back(Sheet()->GetPage(i)->GetCaption());
        return arr;
    }
    static CString SheetTitle()
    {
        WCHAR sz[100] = {};
        ::GetWindowTextW(Sheet()->GetSafeHwnd(), sz, 100);
        return CString(sz);
    }
};
