/*
 * Builds the shared ground for the media tests: WAV images made in memory, files written under a
 * test folder, and a window whose procedure records messages. Before a test, set-up resets the
 * clock, the headless host, the sound output and the message log; afterwards tear-down destroys
 * the windows that are left. WriteWave passes the image from MakeTestWave to WriteBytes, which
 * takes its path from TestPath. The log is one static list for the whole process, so it holds only
 * what arrived since the last set-up.
 */
#include "platform/media/tests/MediaTestSupport.h"

#include <cstdlib>
#include <fstream>

#include "platform/base/Path.h"
#include "platform/base/System.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/MediaPlayer.h"

namespace {

void PutDword(std::vector<BYTE>& arr, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        arr.push_back(static_cast<BYTE>(dw >> (8 * i)));
}
void PutWord(std::vector<BYTE>& arr, WORD w)
{
    arr.push_back(static_cast<BYTE>(w));
    arr.push_back(static_cast<BYTE>(w >> 8));
}
void PutTag(std::vector<BYTE>& arr, const char* psz) { arr.insert(arr.end(), psz, psz + 4); }

LRESULT LogWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // WM_USER and up also takes in WM_APP and registered messages. Of the lower ones only two
    // input messages are kept, so creation, sizing and painting don't fill the log.
    if (nMsg >= WM_USER || nMsg == WM_LBUTTONDOWN || nMsg == WM_KEYDOWN)
        MediaTest::Messages().push_back({nMsg, wParam, lParam, GetCurrentThreadId()});
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

} // namespace

std::vector<BYTE> MakeTestWave(int nMilliseconds, DWORD nSamplesPerSec, WORD nChannels)
{
    // For 150 ms at 8000 Hz this gives 1200 frames, so 2400 data bytes in mono. The product is
    // formed in 32 bits before the division and must stay below 2^32.
    const DWORD nFrames = nSamplesPerSec * static_cast<DWORD>(nMilliseconds) / 1000;
    const DWORD nDataBytes = nFrames * nChannels * 2;
    std::vector<BYTE> arr;
    PutTag(arr, "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes less 8 is 36.
    PutDword(arr, 36 + nDataBytes);
    PutTag(arr, "WAVE");
    PutTag(arr, "fmt ");
    PutDword(arr, 16);
    PutWord(arr, 1);
    PutWord(arr, nChannels);
    PutDword(arr, nSamplesPerSec);
    PutDword(arr, nSamplesPerSec * nChannels * 2);
    PutWord(arr, static_cast<WORD>(nChannels * 2));
    PutWord(arr, 16);
    PutTag(arr, "data");
    PutDword(arr, nDataBytes);
    // The sign flips every 10 frames, so a period is 20 frames: 400 Hz at 8000 samples per second.
    for (DWORD i = 0; i < nFrames; ++i)
        for (WORD c = 0; c < nChannels; ++c)
            PutWord(arr, static_cast<WORD>((i / 10) % 2 ? 8000 : -8000));
    return arr;
}

std::vector<LoggedMessage>& MediaTest::Messages()
{
    static std::vector<LoggedMessage> arr;
    return arr;
}

void MediaTest::SetUp()
{
    lumora::SetRealClock();
    CHeadlessHost::Get().Reset();
    LumoraSetMediaOutput(MediaOutput::Fake);
    Messages().clear();
}

void MediaTest::TearDown()
{
    // The handles are gathered first because GetWindow can't step on from a window that has been
    // destroyed.
    std::vector<HWND> arr;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        arr.push_back(h);
    for (HWND h : arr)
        DestroyWindow(h);
    CHeadlessHost::Get().Reset();
    LumoraSetMediaOutput(MediaOutput::Automatic);
}

CString MediaTest::TestPath(const char* pszName) const
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strFolder = pszRoot ? pszRoot : "/tmp";
    // Null outside a running test, so paths can only be asked for from within one. The test's name
    // in the path keeps equal file names of different tests apart.
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    return lumora::PathFromNative(strFolder + "/" + pInfo->name() + "-" + pszName);
}

CString MediaTest::WriteBytes(const char* pszName, const std::vector<BYTE>& arr)
{
    const CString strPath = TestPath(pszName);
    std::ofstream file(lumora::NativePath(strPath), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(arr.data()), static_cast<std::streamsize>(arr.size()));
    return strPath;
}

CString MediaTest::WriteWave(const char* pszName, int nMilliseconds, DWORD nSamplesPerSec, WORD nChannels)
{
    return WriteBytes(pszName, MakeTestWave(nMilliseconds, nSamplesPerSec, nChannels));
}

HWND MediaTest::MakeLogWindow()
{
    static const bool bRegistered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = LogWindowProc;
        wc.lpszClassName = u"LumoraMediaTestWindow";
        RegisterClassW(&wc);
        return true;
    }();
    (void)bRegistered;
    return CreateWindowExW(0, u"LumoraMediaTestWindow", u"media", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 320,
                           240, nullptr, nullptr, nullptr, nullptr);
}
