#pragma once
// A user at an X display, for the display session test and the display benchmark: it starts a
// virtual X server when asked, starts the program on it, moves the pointer, clicks, drags and
// types through the XTest extension (the same events a keyboard and a mouse give), and reads
// the screen back with XGetImage. It knows nothing of the program's windows: what it finds, it
// finds in the screen's pixels.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace xdisplay {

// Pixels of a part of the screen, 0x00RRGGBB, row after row.
struct Picture {
    int x = 0;
    int y = 0;
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint32_t> arrPixels;

    uint32_t At(int px, int py) const { return arrPixels[static_cast<size_t>(py) * nWidth + px]; }
    bool IsEmpty() const { return arrPixels.empty(); }
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// The largest difference of the three channels.
int ColourDistance(uint32_t a, uint32_t b);
// The box of the pixels within nNear of crInk, inside rcWithin; empty when none.
Rect FindInk(const Picture& picture, uint32_t crInk, int nNear, const Rect& rcWithin);
// How many pixels of the two pictures (of one size) differ by more than nNear.
int CountDifferences(const Picture& a, const Picture& b, int nNear);
// The box of the pixels that differ by more than nNear; empty when none.
Rect DifferenceBox(const Picture& a, const Picture& b, int nNear);
// Writes the picture as an 8-bit RGB PNG file.
bool SavePng(const Picture& picture, const std::string& strPath);
// An 8-bit PNG file's pixels (alpha dropped); empty when the file cannot be read.
Picture LoadPng(const std::string& strPath);
// The same with each pixel's alpha kept in its top byte (0xAARRGGBB).
Picture LoadPngWithAlpha(const std::string& strPath);

// The processor time a process used so far, in seconds (user and system, all its threads); 0
// when it cannot be read.
double ProcessCpuSeconds(pid_t nPid);
// The process's resident memory in MiB (0 when it cannot be read).
double ProcessResidentMiB(pid_t nPid);
// Whether one of the process's threads is running, waiting for a processor or waiting for the
// disk (as a save's flush does): the process is busy then, though it may not use any processor
// time for a while.
bool ProcessHasBusyThread(pid_t nPid);
// Sleeps nMinMs and on until the processes used next to no processor time over the last
// nWindowMs and have no busy thread, at most nTimeoutMs; whether they came to rest.
bool WaitForIdle(const std::vector<pid_t>& arrPids, int nMinMs, int nWindowMs, int nTimeoutMs);

// An X server of our own (Xvfb) on a free display number; stopped by the destructor.
class CVirtualServer {
public:
    CVirtualServer() = default;
    ~CVirtualServer();
    CVirtualServer(const CVirtualServer&) = delete;
    CVirtualServer& operator=(const CVirtualServer&) = delete;

    // Starts Xvfb with one screen of this size (24-bit) and waits until it takes clients.
    bool Start(int cx, int cy);
    void Stop();
    const std::string& Name() const { return m_strDisplay; }
    pid_t Pid() const { return m_nPid; }

private:
    pid_t m_nPid = -1;
    std::string m_strDisplay;
};

// A program started on the display, with the environment given; ended by the destructor.
class CProgram {
public:
    CProgram() = default;
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    bool Start(const std::vector<std::string>& arrArguments, const std::vector<std::string>& arrEnvironment);
    bool IsRunning();
    // Sends the signal and waits up to nTimeoutMs for the program to end; its exit code, or
    // -1 when it did not end (it is then killed).
    int Stop(int nSignal, int nTimeoutMs);
    // Waits up to nTimeoutMs for the program to end by itself; its exit code, or -1.
    int WaitForExit(int nTimeoutMs);
    // The processor time the program used so far, in seconds (user and system, all threads).
    double CpuSeconds() const { return ProcessCpuSeconds(m_nPid); }
    double ResidentMiB() const { return ProcessResidentMiB(m_nPid); }
    bool HasBusyThread() const { return ProcessHasBusyThread(m_nPid); }
    pid_t Pid() const { return m_nPid; }

private:
    int Reap(int nTimeoutMs);
    pid_t m_nPid = -1;
    int m_nExitCode = -1;
};

class CXDisplayDriver {
public:
    CXDisplayDriver() = default;
    ~CXDisplayDriver();
    CXDisplayDriver(const CXDisplayDriver&) = delete;
    CXDisplayDriver& operator=(const CXDisplayDriver&) = delete;

    // Opens the display (null: $DISPLAY); FALSE without one or without the XTest extension.
    bool Open(const char* pszDisplay = nullptr);
    int ScreenWidth() const;
    int ScreenHeight() const;

    void MoveTo(int x, int y);
    void Click(int x, int y, int nButton = 1);
    void DoubleClick(int x, int y);
    // A left click with Shift held, as a click that adds to a selection.
    void ShiftClick(int x, int y);
    // Presses the left button at the start, moves in steps and lets go at the end.
    void Drag(int x0, int y0, int x1, int y1);

    // A key by its X name ("Return", "F5", "Escape", "a"), with modifiers held: "ctrl",
    // "shift", "alt" in any mix, as in Key("z", {"ctrl"}).
    void Key(const std::string& strKeyName, const std::vector<std::string>& arrModifiers = {});
    // The two halves of a key stroke, with no pause: what a timing of the press alone needs.
    void PressKey(const std::string& strKeyName) { SendKeyCode(KeyCodeOf(strKeyName), true); }
    void ReleaseKey(const std::string& strKeyName) { SendKeyCode(KeyCodeOf(strKeyName), false); }
    // Types UTF-8 text: characters the keyboard has go through their keys (with Shift as
    // needed); any other character through a spare key given its symbol for the moment, which
    // the program reads through its text input as it reads an input method's.
    void Type(const std::string& strUtf8);
    // Waits until the server has taken every event sent.
    void Sync();

    Picture Capture(const Rect& rc) const;
    Picture CaptureScreen() const;
    // Captures rc until it differs from before by more than nNear in nMinPixels pixels, or
    // nTimeoutMs pass; the milliseconds waited, -1 on timeout.
    double WaitForChange(const Rect& rc, const Picture& before, int nNear, int nMinPixels, int nTimeoutMs,
                         Picture* pAfter = nullptr) const;
    // Captures rc until two captures nStableMs apart agree, at most nTimeoutMs; the last capture.
    Picture WaitForStill(const Rect& rc, int nStableMs, int nTimeoutMs) const;
    // As WaitForStill, and the program used next to no processor time between the two captures
    // and has no busy thread after them: the screen is still because the program has done its
    // work, not because it has not been given a processor or the disk to do it. *pSettled (when
    // asked) tells whether that came before nTimeoutMs.
    Picture WaitForSettled(const Rect& rc, const CProgram& program, int nStableMs, int nTimeoutMs,
                           bool* pSettled = nullptr) const;

private:
    void SendKeyCode(unsigned int nKeyCode, bool bDown);
    unsigned int KeyCodeOf(const std::string& strKeyName) const;
    void TypeCodePoint(uint32_t nCodePoint);
    unsigned int SpareKeyCode();
    Display* m_pDisplay = nullptr;
    unsigned int m_nSpareKeyCode = 0;
};

// Milliseconds on a monotonic clock.
double NowMs();
void SleepMs(int nMs);

} // namespace xdisplay
