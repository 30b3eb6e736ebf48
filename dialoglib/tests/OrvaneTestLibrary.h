#pragma once
// What the dialog library's tests share: Orvane.dll loaded by name as the program loads it, on
// a fresh headless host with a manual clock.

#include <gtest/gtest.h>

#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"

class OrvaneHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        Host().Reset();
        LumoraResetInputState();
        m_hOrvane = LoadLibrary(u"Orvane");
        ASSERT_NE(m_hOrvane, nullptr);
    }
    void TearDown() override
    {
        Host().Reset();
        LumoraResetInputState();
        lumora::SetRealClock();
        if (m_hOrvane != nullptr)
            FreeLibrary(m_hOrvane);
    }
    template <typename Function>
    Function Export(const char* pszName) const
    {
        return reinterpret_cast<Function>(GetProcAddress(m_hOrvane, pszName));
    }
    static CHeadlessHost& Host() { return CHeadlessHost::Get(); }

    HMODULE m_hOrvane = nullptr;
};
