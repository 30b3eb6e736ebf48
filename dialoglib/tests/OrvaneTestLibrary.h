#pragma once
// What the dialog library's tests share: Orvane.dll loaded by name as the program loads it, on
// a fresh headless host with a manual clock.

#include <gtest/gtest.h>

#include "dialoglib/KrvEngine.h"
#include "dialoglib/VariableDialogs.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"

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
    // A press of button nID in whichever dialog is active when the step runs.
    void QueueButton(UINT nID)
    {
        Host().QueueStep([nID] { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, nID, 0); });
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

// The same for tests that hand the library engine entries: the next test finds none bound.
class OrvaneEngineTest : public OrvaneHeadlessTest {
protected:
    void TearDown() override
    {
        if (m_hOrvane != nullptr) {
            const KrvEngineInterface none{};
            (void)Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&none);
        }
        OrvaneHeadlessTest::TearDown();
    }
};

// A constant's settings with the range upside down and the steps and period below their least:
// value 20, range 10 .. -10, precision 100, step 0.001, least step 0, period 0.01.
inline CONSTVARPARAM UnorderedConstSettings()
{
    CONSTVARPARAM settings;
    settings.dMinimum = 10.0;
    settings.dMaximum = -10.0;
    settings.nPrecision = 100;
    settings.dChange = 0.001;
    settings.dKeyStep = 0.0;
    settings.dPeriod = 0.01;
    return settings;
}

// What OK makes of them: the range ordered, the value just inside it, steps and period raised.
inline void ExpectConstSettingsMended(double dValue, const CONSTVARPARAM& settings)
{
    EXPECT_EQ(settings.dMinimum, -10.0);
    EXPECT_EQ(settings.dMaximum, 10.0);
    EXPECT_EQ(dValue, 10.0 - 1e-200);
    EXPECT_DOUBLE_EQ(settings.dChange, 0.01);
    EXPECT_DOUBLE_EQ(settings.dKeyStep, 0.01);
    EXPECT_EQ(settings.dPeriod, 0.02);
}
