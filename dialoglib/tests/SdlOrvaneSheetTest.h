#pragma once
// The fixture of Orvane's sheets on a real display: the SDL host under a virtual X server,
// Orvane loaded by name as a host engine loads it. Runs only with a display and
// LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke).

#include "platform/base/Module.h"
#include "platform/host/tests/SdlSheetScript.h"

class SdlSmokeOrvaneSheet : public sdlsmoke::CSheetSmokeTest {
protected:
    void SetUp() override
    {
        CSheetSmokeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_hOrvane = LoadLibrary(u"Orvane");
        ASSERT_NE(m_hOrvane, nullptr);
    }
    void TearDown() override
    {
        if (m_hOrvane != nullptr)
            FreeLibrary(m_hOrvane);
        CSheetSmokeTest::TearDown();
    }
    template <typename Function>
    Function Export(const char* pszName) const
    {
        return reinterpret_cast<Function>(GetProcAddress(m_hOrvane, pszName));
    }
    static CString ItemText(HWND hItem)
    {
        WCHAR sz[64] = {};
        ::GetWindowTextW(hItem, sz, 64);
        return sz;
    }

    HMODULE m_hOrvane = nullptr;
};
