#pragma once
// What the media tests share: a fresh headless host, fake sinks, WAV files written by the test
// into its own folder, and a window that logs the messages it is sent with the thread that
// handled them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/ui/WinUser.h"

struct LoggedMessage {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD dwThread;
};

class MediaTest : public ::testing::Test {
public:
    static std::vector<LoggedMessage>& Messages();

protected:
    void SetUp() override;
    void TearDown() override;

    // A 16-bit PCM WAV of a tone, written to the test folder; the path as the system's string.
    CString WriteWave(const char* pszName, int nMilliseconds, DWORD nSamplesPerSec = 8000, WORD nChannels = 1);
    CString WriteBytes(const char* pszName, const std::vector<BYTE>& arr);
    CString TestPath(const char* pszName) const;
    // A visible top-level window whose procedure logs into Messages().
    HWND MakeLogWindow();
};

// The bytes of a 16-bit PCM WAV of a square tone.
std::vector<BYTE> MakeTestWave(int nMilliseconds, DWORD nSamplesPerSec = 8000, WORD nChannels = 1);
