/*
 * Runs a program on a virtual X server, feeds it mouse and keyboard input through XTest and reads
 * the screen back as pixels. CVirtualServer::Start comes first, as it learns the display name that
 * CXDisplayDriver::Open connects to and that the program needs in its environment. Input goes out
 * as fake events, each followed by a sync, while Capture turns part of the root window into a
 * Picture for the search and comparison functions. The waiting functions decide when the program
 * has reacted or come to rest, from repeated captures, from processor time and thread states in
 * /proc, or from both. Server and program are child processes, so whoever stops them must also
 * collect them with waitpid.
 */
#include "tests/display/XDisplayDriver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace xdisplay {

namespace {
// The processor time a program at rest may use between two looks: two clock ticks, what the
// caret's blink costs, against a tenth of a second and more for a real redraw; with half a tick
// to spare, as the two readings are rounded.
constexpr double kIdleCpuSeconds = 0.025;
} // namespace

// Reads the steady clock, so a change of the system time cannot stretch or cut a timeout. The
// value has meaning just as a difference between two calls.
double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepMs(int nMs) { std::this_thread::sleep_for(std::chrono::milliseconds(nMs)); }

// ---- Pictures ---------------------------------------------------------------------------------------

int ColourDistance(uint32_t a, uint32_t b)
{
    // The largest difference among the three channels, not their sum: 0x102030 against 0x122A30
    // differs by 2, 10 and 0, which gives 10. The top byte is left out, so alpha plays no part.
    int nMax = 0;
    for (int nShift : {0, 8, 16})
        nMax = std::max(nMax, std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)));
    return nMax;
}

namespace {

// The box (in the screen's pixels) of the picture's pixels in columns nLeft..nRight and rows
// nTop..nBottom of its own for which isMarked(x, y) holds; empty when none does.
template <typename Marked>
Rect MarkedBox(const Picture& picture, int nLeft, int nTop, int nRight, int nBottom, Marked isMarked)
{
    // Starts inside out, with left and top at the far edges and right and bottom at zero, so the
    // first marked pixel sets all four sides and a box without any stays empty.
    Rect rc{picture.nWidth, picture.nHeight, 0, 0};
    for (int y = nTop; y < nBottom; ++y) {
        for (int x = nLeft; x < nRight; ++x) {
            if (!isMarked(x, y))
                continue;
            // Right and bottom are exclusive, hence the + 1: a single marked pixel at (5, 7) gives
            // the box 5, 7, 6, 8.
            rc.left = std::min(rc.left, x);
            rc.top = std::min(rc.top, y);
            rc.right = std::max(rc.right, x + 1);
            rc.bottom = std::max(rc.bottom, y + 1);
        }
    }
    if (rc.IsEmpty())
        return Rect{};
    // The picture may be a cut-out of the screen, so its own corner is added back.
    return Rect{rc.left + picture.x, rc.top + picture.y, rc.right + picture.x, rc.bottom + picture.y};
}

} // namespace

Rect FindInk(const Picture& picture, uint32_t crInk, int nNear, const Rect& rcWithin)
{
    // Brings the screen rectangle into the picture's own columns and rows and clips it there: with
    // picture.x at 100, a left edge of 240 becomes column 140. Without an overlap the loops in
    // MarkedBox do not run and the result is empty.
    const int nLeft = std::max(0, rcWithin.left - picture.x);
    const int nTop = std::max(0, rcWithin.top - picture.y);
    const int nRight = std::min(picture.nWidth, rcWithin.right - picture.x);
    const int nBottom = std::min(picture.nHeight, rcWithin.bottom - picture.y);
    return MarkedBox(picture, nLeft, nTop, nRight, nBottom,
                     [&](int x, int y) { return ColourDistance(picture.At(x, y), crInk) <= nNear; });
}

int CountDifferences(const Picture& a, const Picture& b, int nNear)
{
    // Pictures of different pixel counts count as wholly different, so a caller waiting for a
    // minimum of changed pixels sees a change of size as a change.
    if (a.arrPixels.size() != b.arrPixels.size())
        return static_cast<int>(std::max(a.arrPixels.size(), b.arrPixels.size()));
    int nCount = 0;
    for (size_t i = 0; i < a.arrPixels.size(); ++i)
        nCount += ColourDistance(a.arrPixels[i], b.arrPixels[i]) > nNear ? 1 : 0;
    return nCount;
}

Rect DifferenceBox(const Picture& a, const Picture& b, int nNear)
{
    // Pixels can be paired just when both dimensions agree; otherwise the whole area of a is
    // reported. The box is placed by a's corner, and b's is not looked at.
    if (a.nWidth != b.nWidth || a.nHeight != b.nHeight)
        return Rect{a.x, a.y, a.x + a.nWidth, a.y + a.nHeight};
    return MarkedBox(a, 0, 0, a.nWidth, a.nHeight,
                     [&](int x, int y) { return ColourDistance(a.At(x, y), b.At(x, y)) > nNear; });
}

bool SavePng(const Picture& picture, const std::string& strPath)
{
    if (picture.IsEmpty())
        return false;
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        return false;
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pInfo = pPng ? png_create_info_struct(pPng) : nullptr;
    bool bOk = pPng && pInfo;
    // Made before setjmp, so that an error jump out of libpng does not pass over the vector's
    // construction and its memory is still released on return.
    std::vector<png_byte> arrRow(static_cast<size_t>(picture.nWidth) * 3);
    // libpng reports an error by jumping back here with a nonzero value, which leads to the else
    // branch and then to the shared cleanup below.
    if (bOk && setjmp(png_jmpbuf(pPng)) == 0) {
        png_init_io(pPng, pFile);
        png_set_IHDR(pPng, pInfo, picture.nWidth, picture.nHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(pPng, pInfo);
        for (int y = 0; y < picture.nHeight; ++y) {
            for (int x = 0; x < picture.nWidth; ++x) {
                const uint32_t px = picture.At(x, y);
                // The casts keep the low eight bits of each shifted value: 0x12AB34 is written as
                // the bytes 12, AB, 34.
                arrRow[x * 3] = static_cast<png_byte>(px >> 16);
                arrRow[x * 3 + 1] = static_cast<png_byte>(px >> 8);
                arrRow[x * 3 + 2] = static_cast<png_byte>(px);
            }
            png_write_row(pPng, arrRow.data());
        }
        png_write_end(pPng, nullptr);
    } else {
        bOk = false;
    }
    // Reached on success and on failure alike; libpng accepts pointers that are still null here,
    // as after a failed create call.
    png_destroy_write_struct(&pPng, &pInfo);
    std::fclose(pFile);
    return bOk;
}

namespace {

// Uses libpng's simplified interface, which converts whatever the file holds to eight bits a
// channel. A file that cannot be opened or decoded gives an empty picture.
Picture ReadPng(const std::string& strPath, bool bAlpha)
{
    png_image image{};
    // libpng checks the version before it reads anything, and the rest of the structure has to be
    // zero at that point.
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, strPath.c_str()))
        return picture;
    // Reading the header has filled in the file's own format; overwriting it asks for a
    // conversion. This must come before PNG_IMAGE_SIZE, which works out the buffer size from the
    // format.
    image.format = bAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const size_t nChannels = bAlpha ? 4 : 3;
    std::vector<png_byte> arrBytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, arrBytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.nWidth = static_cast<int>(image.width);
    picture.nHeight = static_cast<int>(image.height);
    picture.arrPixels.resize(static_cast<size_t>(picture.nWidth) * picture.nHeight);
    for (size_t i = 0; i < picture.arrPixels.size(); ++i) {
        const png_byte* p = &arrBytes[i * nChannels];
        // Packs the bytes as 0xAARRGGBB: 12, AB, 34 with alpha FF becomes 0xFF12AB34. Without
        // alpha the top byte is zero, as in a captured picture.
        picture.arrPixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2] | (bAlpha ? uint32_t{p[3]} << 24 : 0);
    }
    return picture;
}

} // namespace

Picture LoadPng(const std::string& strPath) { return ReadPng(strPath, false); }

Picture LoadPngWithAlpha(const std::string& strPath) { return ReadPng(strPath, true); }

// ---- The virtual server -----------------------------------------------------------------------------

CVirtualServer::~CVirtualServer() { Stop(); }

// Lets the server choose a free display number and report it through a pipe, so several servers
// can run side by side. Reading the number doubles as the wait for the server to be ready.
bool CVirtualServer::Start(int cx, int cy)
{
    int arrPipe[2];
    if (::pipe(arrPipe) != 0)
        return false;
    const std::string strScreen = std::to_string(cx) + "x" + std::to_string(cy) + "x24";
    // The write end of the pipe stays open across exec, so its number is still valid in the server
    // when it is passed as an argument.
    const std::string strFd = std::to_string(arrPipe[1]);
    m_nPid = ::fork();
    // If exec fails, the child leaves through _exit, which runs none of the parent's exit handlers
    // and closes the pipe.
    if (m_nPid == 0) {
        ::close(arrPipe[0]);
        const int nNull = ::open("/dev/null", O_WRONLY);
        if (nNull >= 0) {
            ::dup2(nNull, STDOUT_FILENO);
            ::dup2(nNull, STDERR_FILENO);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", strFd.c_str(), "-screen", "0", strScreen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(arrPipe[1]);
    // After a failed fork m_nPid is -1, which Stop treats as nothing to do.
    if (m_nPid < 0) {
        ::close(arrPipe[0]);
        return false;
    }
    // The server writes its display number once it takes clients.
    std::string strNumber;
    // The parent has closed its own copy of the write end by now. If the server dies early, the
    // pipe therefore reports a hang-up and the read ends the loop, instead of waiting out the full
    // time.
    pollfd poll{arrPipe[0], POLLIN, 0};
    // Ten seconds in all, polled in slices of 200 ms so that the deadline is looked at even while
    // nothing arrives.
    const double fEnd = NowMs() + 10000;
    while (NowMs() < fEnd && ::poll(&poll, 1, 200) >= 0) {
        char ch = 0;
        if (!(poll.revents & (POLLIN | POLLHUP)))
            continue;
        // Reads byte by byte up to the newline: "12" and a newline leave "12" in strNumber.
        if (::read(arrPipe[0], &ch, 1) != 1 || ch == '\n')
            break;
        strNumber += ch;
    }
    ::close(arrPipe[0]);
    // Without a number there is no display to name, but the child still has to be ended and
    // collected.
    if (strNumber.empty()) {
        Stop();
        return false;
    }
    m_strDisplay = ":" + strNumber;
    return true;
}

void CVirtualServer::Stop()
{
    // The guard matters beyond saving work: kill with -1 or 0 would signal whole groups of
    // processes. It also makes a second Stop, such as the destructor's, harmless.
    if (m_nPid <= 0)
        return;
    ::kill(m_nPid, SIGTERM);
    int nStatus = 0;
    ::waitpid(m_nPid, &nStatus, 0);
    m_nPid = -1;
}

// ---- The program ------------------------------------------------------------------------------------

CProgram::~CProgram()
{
    // Keeps the program from outliving its object; SIGKILL cannot be caught, so no cooperation is
    // needed.
    if (m_nPid > 0)
        (void)Stop(SIGKILL, 2000);
}

// The first argument is the path to run, without a search through PATH. True means that the fork
// worked; a failed exec shows later, as exit code 127.
bool CProgram::Start(const std::vector<std::string>& arrArguments, const std::vector<std::string>& arrEnvironment)
{
    if (arrArguments.empty())
        return false;
    m_nPid = ::fork();
    if (m_nPid == 0) {
        for (const std::string& str : arrEnvironment) {
            // Splits at the first equals sign, so "A=b=c" sets A to "b=c". The entries are laid
            // over the inherited environment and replace variables of the same name.
            const size_t nEqual = str.find('=');
            if (nEqual != std::string::npos)
                ::setenv(str.substr(0, nEqual).c_str(), str.substr(nEqual + 1).c_str(), 1);
        }
        std::vector<char*> arr;
        for (const std::string& str : arrArguments)
            arr.push_back(const_cast<char*>(str.c_str()));
        // execv finds the end of the argument list by this null pointer.
        arr.push_back(nullptr);
        ::execv(arr[0], arr.data());
        ::_exit(127);
    }
    return m_nPid > 0;
}

// Polls for the child's end and returns its exit code, or -1 while it still runs. A child can be
// collected just once, so the code is kept in m_nExitCode and m_nPid is cleared for later calls.
int CProgram::Reap(int nTimeoutMs)
{
    if (m_nPid <= 0)
        return m_nExitCode;
    const double fEnd = NowMs() + nTimeoutMs;
    // The test stands at the end so that a timeout of zero still looks once, which IsRunning
    // relies on.
    do {
        int nStatus = 0;
        const pid_t n = ::waitpid(m_nPid, &nStatus, WNOHANG);
        if (n == m_nPid) {
            m_nPid = -1;
            // A program ended by a signal gets 128 plus the signal's number, as in a shell:
            // SIGKILL, 9, gives 137.
            m_nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
            return m_nExitCode;
        }
        if (n < 0)
            return -1;
        SleepMs(5);
    } while (NowMs() < fEnd);
    return -1;
}

// Not a pure query: if the program has ended, this call collects it and stores its exit code.
bool CProgram::IsRunning() { return m_nPid > 0 && Reap(0) == -1 && m_nPid > 0; }

int CProgram::WaitForExit(int nTimeoutMs) { return Reap(nTimeoutMs); }

int CProgram::Stop(int nSignal, int nTimeoutMs)
{
    if (m_nPid <= 0)
        return m_nExitCode;
    ::kill(m_nPid, nSignal);
    const int nCode = Reap(nTimeoutMs);
    // The program ignored the signal for the whole timeout, so it is killed. The caller gets -1 to
    // tell this from an end in time, even though Reap stores the real code for later calls.
    if (nCode == -1 && m_nPid > 0) {
        ::kill(m_nPid, SIGKILL);
        (void)Reap(2000);
        return -1;
    }
    return nCode;
}

// ---- Processes --------------------------------------------------------------------------------------

namespace {

// The fields of a /proc stat file after the command name (which is in parentheses and may hold
// spaces), from the state, the third field, on; empty when the file cannot be read.
std::vector<std::string> StatFieldsFromState(const std::string& strPath)
{
    std::ifstream file(strPath);
    const std::string strStat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searches from the end, as the name may itself hold a parenthesis: in "12 (a) b) S 1" the
    // last one is the true end, and the fields start at "S", two characters on.
    const size_t nClose = strStat.rfind(')');
    std::vector<std::string> arrFields;
    if (nClose == std::string::npos || nClose + 2 > strStat.size())
        return arrFields;
    std::istringstream fields(strStat.substr(nClose + 2));
    for (std::string strField; fields >> strField;)
        arrFields.push_back(std::move(strField));
    return arrFields;
}

// The third field, the state, stands first in StatFieldsFromState.
constexpr size_t kStateField = 3;
// Counted from 1, as the fields of /proc stat are. Less kStateField they become indexes: 14 - 3 =
// 11 for user time and 12 for system time.
constexpr size_t kUserTimeField = 14;
constexpr size_t kSystemTimeField = 15;

double CpuSecondsOf(const std::vector<pid_t>& arrPids)
{
    double fSeconds = 0;
    for (pid_t nPid : arrPids)
        fSeconds += ProcessCpuSeconds(nPid);
    return fSeconds;
}

bool HasBusyThreadIn(const std::vector<pid_t>& arrPids)
{
    return std::any_of(arrPids.begin(), arrPids.end(), ProcessHasBusyThread);
}

} // namespace

// Gives the user and system time used since the process started, or zero when its stat cannot be
// read.
double ProcessCpuSeconds(pid_t nPid)
{
    if (nPid <= 0)
        return 0;
    // The process's stat counts the time of all its threads.
    const std::vector<std::string> arrFields = StatFieldsFromState("/proc/" + std::to_string(nPid) + "/stat");
    if (arrFields.size() <= kSystemTimeField - kStateField)
        return 0;
    const double fTicks = std::strtod(arrFields[kUserTimeField - kStateField].c_str(), nullptr)
                          + std::strtod(arrFields[kSystemTimeField - kStateField].c_str(), nullptr);
    // The kernel counts in clock ticks; at 100 a second, 150 user and 50 system ticks make 2
    // seconds.
    return fTicks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double ProcessResidentMiB(pid_t nPid)
{
    if (nPid <= 0)
        return 0;
    // The VmRSS line is in units of 1024 bytes, so 204800 becomes 200 MiB. strtod skips the blanks
    // before the number and stops at the unit after it.
    std::ifstream status("/proc/" + std::to_string(nPid) + "/status");
    for (std::string strLine; std::getline(status, strLine);)
        if (strLine.rfind("VmRSS:", 0) == 0)
            return std::strtod(strLine.c_str() + std::strlen("VmRSS:"), nullptr) / 1024.0;
    return 0;
}

bool ProcessHasBusyThread(pid_t nPid)
{
    if (nPid <= 0)
        return false;
    std::error_code error;
    // With the error code, a process that is already gone gives an empty listing instead of an
    // exception. A thread that ends between listing and reading yields no fields and is passed
    // over.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(nPid) + "/task", error)) {
        const std::vector<std::string> arrFields = StatFieldsFromState(entry.path().string() + "/stat");
        // R is running or ready to run, D is an uninterruptible wait, mostly for a disk; either
        // means that work is still under way.
        if (!arrFields.empty() && (arrFields[0] == "R" || arrFields[0] == "D"))
            return true;
    }
    return false;
}

bool WaitForIdle(const std::vector<pid_t>& arrPids, int nMinMs, int nWindowMs, int nTimeoutMs)
{
    const double fEnd = NowMs() + nTimeoutMs;
    // The measuring window counts towards the minimum: for 200 and 100 this sleeps 100 ms, and the
    // earliest return comes after about 200.
    if (nMinMs > nWindowMs)
        SleepMs(nMinMs - nWindowMs);
    for (;;) {
        const double fCpuBefore = CpuSecondsOf(arrPids);
        SleepMs(nWindowMs);
        // Processor time covers the window just past, the thread states the present moment, so
        // work that has just begun is seen too. A process that has ended reads as zero time
        // without busy threads and so counts as idle.
        if (CpuSecondsOf(arrPids) - fCpuBefore <= kIdleCpuSeconds && !HasBusyThreadIn(arrPids))
            return true;
        // Checked after the measurement, so even a timeout already used up gets one full window.
        if (NowMs() >= fEnd)
            return false;
    }
}

// ---- The driver -------------------------------------------------------------------------------------

CXDisplayDriver::~CXDisplayDriver()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}

// Has to succeed before the other methods are used, as they hand m_pDisplay straight to Xlib.
bool CXDisplayDriver::Open(const char* pszDisplay)
{
    m_pDisplay = XOpenDisplay(pszDisplay);
    if (!m_pDisplay)
        return false;
    int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
    return XTestQueryExtension(m_pDisplay, &nEvent, &nError, &nMajor, &nMinor) != 0;
}

int CXDisplayDriver::ScreenWidth() const { return DisplayWidth(m_pDisplay, DefaultScreen(m_pDisplay)); }
int CXDisplayDriver::ScreenHeight() const { return DisplayHeight(m_pDisplay, DefaultScreen(m_pDisplay)); }

// Xlib buffers requests. XSync sends them and waits until the server has handled them, so the
// pauses between events are real ones; False keeps events already queued.
void CXDisplayDriver::Sync() { XSync(m_pDisplay, False); }

void CXDisplayDriver::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    Sync();
}

void CXDisplayDriver::Click(int x, int y, int nButton)
{
    // A fake button event carries no position and acts wherever the pointer is.
    MoveTo(x, y);
    SleepMs(20);
    XTestFakeButtonEvent(m_pDisplay, nButton, True, CurrentTime);
    Sync();
    SleepMs(20);
    XTestFakeButtonEvent(m_pDisplay, nButton, False, CurrentTime);
    Sync();
}

void CXDisplayDriver::ShiftClick(int x, int y)
{
    const unsigned int nShift = XKeysymToKeycode(m_pDisplay, XStringToKeysym("Shift_L"));
    MoveTo(x, y);
    // Shift goes down before the button and comes up after it, so both press and release carry the
    // modifier.
    SendKeyCode(nShift, true);
    SleepMs(20);
    Click(x, y);
    SendKeyCode(nShift, false);
    SleepMs(10);
}

void CXDisplayDriver::DoubleClick(int x, int y)
{
    MoveTo(x, y);
    SleepMs(20);
    // The presses follow each other by about 50 ms with the pointer still, close enough to be
    // taken as one double click.
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        Sync();
        SleepMs(10);
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
        Sync();
        SleepMs(40);
    }
}

void CXDisplayDriver::Drag(int x0, int y0, int x1, int y1)
{
    constexpr int kSteps = 12;
    MoveTo(x0, y0);
    SleepMs(20);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    Sync();
    for (int i = 1; i <= kSteps; ++i) {
        SleepMs(15);
        // Multiplying before dividing makes the last step land exactly on the target: from 100 to
        // 160 the first stop is 105 and the twelfth 160.
        MoveTo(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
    }
    SleepMs(20);
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    Sync();
}

// Sends half a keystroke. The server holds a key until its release, so a missing up event would
// alter later input.
void CXDisplayDriver::SendKeyCode(unsigned int nKeyCode, bool bDown)
{
    XTestFakeKeyEvent(m_pDisplay, nKeyCode, bDown ? True : False, CurrentTime);
    Sync();
}

unsigned int CXDisplayDriver::KeyCodeOf(const std::string& strKeyName) const
{
    return XKeysymToKeycode(m_pDisplay, XStringToKeysym(strKeyName.c_str()));
}

void CXDisplayDriver::Key(const std::string& strKeyName, const std::vector<std::string>& arrModifiers)
{
    std::vector<unsigned int> arrHeld;
    for (const std::string& strModifier : arrModifiers) {
        // Any name other than "ctrl" and "shift" is taken as Alt.
        const char* pszName = strModifier == "ctrl" ? "Control_L" : strModifier == "shift" ? "Shift_L" : "Alt_L";
        arrHeld.push_back(XKeysymToKeycode(m_pDisplay, XStringToKeysym(pszName)));
    }
    const unsigned int nCode = KeyCodeOf(strKeyName);
    for (unsigned int n : arrHeld)
        SendKeyCode(n, true);
    // A name without a key leaves out the stroke, while the modifiers are still pressed and
    // released.
    if (nCode) {
        SendKeyCode(nCode, true);
        SleepMs(10);
        SendKeyCode(nCode, false);
    }
    // Releases in reverse order, so that the modifiers nest as they do by hand: ctrl down, shift
    // down, key, shift up, ctrl up.
    for (auto it = arrHeld.rbegin(); it != arrHeld.rend(); ++it)
        SendKeyCode(*it, false);
    SleepMs(10);
}

// Finds a key code that TypeCodePoint can lend to characters the keyboard lacks, and remembers it;
// zero means there is none.
unsigned int CXDisplayDriver::SpareKeyCode()
{
    if (m_nSpareKeyCode)
        return m_nSpareKeyCode;
    int nMin = 0, nMax = 0, nPerCode = 0;
    XDisplayKeycodes(m_pDisplay, &nMin, &nMax);
    KeySym* pMap = XGetKeyboardMapping(m_pDisplay, static_cast<KeyCode>(nMin), nMax - nMin + 1, &nPerCode);
    // The highest key code without any symbol is one no keyboard sends.
    for (int nCode = nMax; pMap && nCode >= nMin && !m_nSpareKeyCode; --nCode) {
        // The table has nPerCode symbols for each code, starting at nMin: with nMin 8 and 7
        // symbols a code, code 10 starts at entry 14.
        bool bEmpty = true;
        for (int i = 0; i < nPerCode; ++i)
            bEmpty = bEmpty && pMap[(nCode - nMin) * nPerCode + i] == NoSymbol;
        if (bEmpty)
            m_nSpareKeyCode = static_cast<unsigned int>(nCode);
    }
    if (pMap)
        XFree(pMap);
    return m_nSpareKeyCode;
}

void CXDisplayDriver::TypeCodePoint(uint32_t nCodePoint)
{
    // Latin-1 characters have their code as key symbol; the others 0x01000000 + the code.
    const KeySym nSym = nCodePoint < 0x100 ? static_cast<KeySym>(nCodePoint) : 0x01000000 + nCodePoint;
    // Just ASCII is looked up on the keyboard; é, 0xE9, takes the spare key even though its symbol
    // is its own code.
    const unsigned int nCode = nCodePoint < 0x80 ? XKeysymToKeycode(m_pDisplay, nSym) : 0;
    if (nCode) {
        // Shift is needed when the key's plain symbol is another one: the key for "A" gives "a"
        // without it.
        const bool bShift = XkbKeycodeToKeysym(m_pDisplay, static_cast<KeyCode>(nCode), 0, 0) != nSym;
        const unsigned int nShift = XKeysymToKeycode(m_pDisplay, XK_Shift_L);
        if (bShift)
            SendKeyCode(nShift, true);
        SendKeyCode(nCode, true);
        SleepMs(5);
        SendKeyCode(nCode, false);
        if (bShift)
            SendKeyCode(nShift, false);
        SleepMs(15);
        return;
    }
    const unsigned int nSpare = SpareKeyCode();
    if (!nSpare)
        return;
    // The same symbol in the plain and the shifted place, so the state of Shift does not change
    // the result.
    KeySym arrSyms[2] = {nSym, nSym};
    XChangeKeyboardMapping(m_pDisplay, static_cast<int>(nSpare), 2, arrSyms, 1);
    Sync();
    // The program reads the new mapping before the key comes; the key goes before it is undone.
    SleepMs(60);
    SendKeyCode(nSpare, true);
    SleepMs(5);
    SendKeyCode(nSpare, false);
    SleepMs(60);
    // Makes the key code empty again, ready for the next character.
    KeySym arrNone[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(m_pDisplay, static_cast<int>(nSpare), 2, arrNone, 1);
    Sync();
    SleepMs(20);
}

void CXDisplayDriver::Type(const std::string& strUtf8)
{
    for (size_t i = 0; i < strUtf8.size();) {
        const auto c = static_cast<unsigned char>(strUtf8[i]);
        // The first byte tells the length of the UTF-8 sequence, and the mask below strips its
        // length bits. For é, C3 A9, C3 & 1F is 3, and 3 << 6 with the low six bits of A9, 29,
        // gives E9.
        const int nLength = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t nCodePoint = nLength == 1 ? c : c & (0x7F >> nLength);
        for (int k = 1; k < nLength && i + k < strUtf8.size(); ++k)
            nCodePoint = (nCodePoint << 6) | (static_cast<unsigned char>(strUtf8[i + k]) & 0x3F);
        TypeCodePoint(nCodePoint);
        i += static_cast<size_t>(nLength);
    }
}

Picture CXDisplayDriver::Capture(const Rect& rcAsked) const
{
    Picture picture;
    // XGetImage fails with a protocol error for an area that reaches outside the root window, so
    // the rectangle is clipped first; the picture's corner is the clipped one.
    const Rect rc{std::max(0, rcAsked.left), std::max(0, rcAsked.top), std::min(ScreenWidth(), rcAsked.right),
                  std::min(ScreenHeight(), rcAsked.bottom)};
    if (rc.IsEmpty())
        return picture;
    XImage* pImage = XGetImage(m_pDisplay, DefaultRootWindow(m_pDisplay), rc.left, rc.top, static_cast<unsigned>(rc.Width()),
                               static_cast<unsigned>(rc.Height()), AllPlanes, ZPixmap);
    if (!pImage)
        return picture;
    picture.x = rc.left;
    picture.y = rc.top;
    picture.nWidth = rc.Width();
    picture.nHeight = rc.Height();
    picture.arrPixels.resize(static_cast<size_t>(rc.Width()) * rc.Height());
    // When the server's pixels already lie in memory as 0x00RRGGBB words, rows can be copied
    // whole; any other layout goes through XGetPixel.
    const bool bDirect = pImage->bits_per_pixel == 32 && pImage->red_mask == 0xFF0000 && pImage->green_mask == 0xFF00 &&
                         pImage->blue_mask == 0xFF && pImage->byte_order == LSBFirst;
    for (int y = 0; y < rc.Height(); ++y) {
        uint32_t* pRow = &picture.arrPixels[static_cast<size_t>(y) * rc.Width()];
        if (bDirect) {
            // Copied row by row, because bytes_per_line may include padding after the last pixel.
            std::memcpy(pRow, pImage->data + static_cast<ptrdiff_t>(y) * pImage->bytes_per_line, static_cast<size_t>(rc.Width()) * 4);
            // The fourth byte has no defined content at a depth of 24, so it is cleared.
            for (int x = 0; x < rc.Width(); ++x)
                pRow[x] &= 0xFFFFFF;
        } else {
            for (int x = 0; x < rc.Width(); ++x)
                pRow[x] = static_cast<uint32_t>(XGetPixel(pImage, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(pImage);
    return picture;
}

Picture CXDisplayDriver::CaptureScreen() const { return Capture(Rect{0, 0, ScreenWidth(), ScreenHeight()}); }

// Returns the milliseconds from the call to the first capture that differs enough, or -1 on
// timeout, when pAfter is left untouched. The picture before should cover the same clipped area,
// since another size counts as a change.
double CXDisplayDriver::WaitForChange(const Rect& rc, const Picture& before, int nNear, int nMinPixels, int nTimeoutMs,
                                      Picture* pAfter) const
{
    const double fStart = NowMs();
    for (;;) {
        Picture now = Capture(rc);
        // Taken before the comparison, so that its cost does not enter the measured time.
        const double fNow = NowMs();
        if (CountDifferences(before, now, nNear) >= nMinPixels) {
            if (pAfter)
                *pAfter = std::move(now);
            return fNow - fStart;
        }
        if (fNow - fStart > nTimeoutMs)
            return -1;
        SleepMs(1);
    }
}

// Compares captures nStableMs apart until two match exactly. On timeout the latest capture comes
// back without a sign that it was still changing.
Picture CXDisplayDriver::WaitForStill(const Rect& rc, int nStableMs, int nTimeoutMs) const
{
    const double fEnd = NowMs() + nTimeoutMs;
    Picture last = Capture(rc);
    while (NowMs() < fEnd) {
        SleepMs(nStableMs);
        Picture now = Capture(rc);
        if (CountDifferences(last, now, 0) == 0)
            return now;
        last = std::move(now);
    }
    return last;
}

// Asks for more than a still picture, as a program may compute for a while before it draws: it
// must also have used almost no processor time and have no busy thread.
Picture CXDisplayDriver::WaitForSettled(const Rect& rc, const CProgram& program, int nStableMs, int nTimeoutMs,
                                        bool* pSettled) const
{
    const double fEnd = NowMs() + nTimeoutMs;
    double fCpuBefore = program.CpuSeconds();
    Picture last = Capture(rc);
    bool bSettled = false;
    while (!bSettled && NowMs() < fEnd) {
        SleepMs(nStableMs);
        Picture now = Capture(rc);
        const double fCpuNow = program.CpuSeconds();
        bSettled = CountDifferences(last, now, 0) == 0 && fCpuNow - fCpuBefore <= kIdleCpuSeconds
                   && !program.HasBusyThread();
        // Both readings move on together, so the limit applies to one round and not to the time
        // added up since the call.
        fCpuBefore = fCpuNow;
        last = std::move(now);
    }
    if (pSettled)
        *pSettled = bSettled;
    return last;
}

} // namespace xdisplay
