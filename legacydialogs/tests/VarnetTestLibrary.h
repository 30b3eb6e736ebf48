#pragma once
// What Varnet's tests share: Varnet.dll loaded by name as a host loads it, with its UI
// resources set to its own module, and a fixture that gives each test a fresh headless host
// on a manual clock.

#include <gtest/gtest.h>

#include "legacydialogs/VarnetExports.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"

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
