#pragma once
// The fixture of the dialog exports that call a host engine: the loaded library, a test
// engine's entries handed over for the test and taken back after it, and the steps the tests
// queue inside the dialogs' modal loops.

#include <functional>

#include "dialoglib/KrvEngine.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/ui/WinUser.h"

class OrvaneHostEngineTest : public OrvaneEngineTest {
protected:
    void UseEngine(const KrvEngineInterface& engine)
    {
        auto pfnSet = Export<int (*)(const KrvEngineInterface*)>("KRVDLGSetEngineInterface");
        ASSERT_NE(pfnSet, nullptr);
        ASSERT_EQ(pfnSet(&engine), 1);
    }
    void QueueTyping(UINT nID, LPCWSTR pszText)
    {
        Host().QueueStep([=] {
            ::SetWindowTextW(attrib_sheet_script::FindControl(::GetActiveWindow(), static_cast<int>(nID)), pszText);
        });
    }
    // The call's answer is 0 and no dialog took the step queued for it.
    void ExpectShowsNothing(const std::function<int()>& call)
    {
        Host().QueueStep([] {});
        EXPECT_EQ(call(), 0);
        EXPECT_EQ(Host().PendingSteps(), 1u);
        Host().ClearSteps();
    }
};
