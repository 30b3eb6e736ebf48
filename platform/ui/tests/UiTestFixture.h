#pragma once
// What every window test starts from: a fresh headless host, a manual clock at 0, no key
// down, and every top-level window the test made destroyed at the end.

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
    }
    void TearDown() override
    {
        std::vector<HWND> arr;
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
            arr.push_back(h);
        for (HWND h : arr)
            DestroyWindow(h);
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }
    void Pump() { CHeadlessHost::Get().PumpMessages(); }
};

// A window class whose procedure records the messages it is sent, for order checks.
struct MessageLog {
    struct Entry {
        HWND hWnd;
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Entry> arr;
    std::vector<UINT> Messages(HWND hWnd, std::initializer_list<UINT> filter) const
    {
        std::vector<UINT> out;
        for (const Entry& e : arr) {
            if (hWnd && e.hWnd != hWnd)
                continue;
            for (UINT n : filter)
                if (e.nMsg == n)
                    out.push_back(e.nMsg);
        }
        return out;
    }
};
MessageLog& TestLog();
// Registers "LumoraTestWindow" (CS_DBLCLKS, white background), whose procedure logs into TestLog().
LPCWSTR TestWindowClass();
HWND MakeTestWindow(DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND hParent = nullptr, int x = 100, int y = 100,
                    int cx = 200, int cy = 150, UINT nID = 0);
