// The popup against a message server on 127.0.0.1 (HTTPS with a certificate made by the test):
// where it shows, how it fades and closes, which pages it refuses, what it asks the server,
// and what a click on its page does.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "helpers/msgpopup/ADPopupDlg.h"
#include "helpers/msgpopup/InstallId.h"
#include "helpers/msgpopup/MessageUrl.h"
#include "helpers/msgpopup/PopupFetch.h"
#include "platform/base/Path.h"
#include "platform/base/Registry.h"
#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/tests/SdlSmokeSupport.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WinUser.h"
#include "tests/https/TestHttpsServer.h"

namespace message_popup_test {

using namespace halvex;

// The link names no port, so it means 443 and lies on another origin than the test server, yet it
// is absolute and needs no resolving. The close element comes last and has the text "X".
constexpr char kPage[] =
    "<html><body><p>新的课件已经发布</p><p><a href=\"https://127.0.0.1/notes\">查看说明</a></p>"
    "<span id=\"BtnClose\">X</span></body></html>";

// Gives each test its own folder, registry store, headless host and HTTPS server, and a fixed
// screen, so that positions can be checked as plain numbers. Tests advance the popup's time with
// Tick and do not wait for real timers.
class MessagePopup : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // mkdtemp replaces the six X's in place, so m_strRoot names the real folder afterwards.
        m_strRoot = std::string(pszRoot != nullptr && *pszRoot ? pszRoot : "/tmp") + "/popup-XXXXXX";
        ASSERT_NE(::mkdtemp(m_strRoot.data()), nullptr);
        ::setenv("XDG_CONFIG_HOME", (m_strRoot + "/config").c_str(), 1);
        ResetRegistryStore();
        CHeadlessHost::Get().Reset();
        LumoraSetScreenSize(1280, 1040);
        // The work area is 40 pixels shorter than the screen, which shows whether the popup is
        // placed by the one or the other. The pointer is parked at the origin, outside every place
        // where the popup appears, because a pointer resting on it would hold it open.
        RECT rcWork{0, 0, 1280, 1000};
        ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &rcWork, 0);
        ::SetCursorPos(0, 0);
        m_pServer = std::make_unique<testhttps::CTestHttpsServer>(m_strRoot);
        ASSERT_TRUE(m_pServer->IsRunning());
        m_hOwner = ::CreateWindowExW(0, u"STATIC", u"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Several tests end with the popup already closed by itself, so the handle is checked
        // first.
        if (::IsWindow(m_hPopup))
            ::DestroyWindow(m_hPopup);
        ::DestroyWindow(m_hOwner);
        // The server goes before the folder it was given is removed.
        m_pServer.reset();
        CHeadlessHost::Get().Reset();
        ResetRegistryStore();
        ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_strRoot, ignored);
    }

    std::u16string Url(const std::string& strPath) const
    {
        // The address is widened byte by byte, which is right for ASCII addresses only.
        const std::string str = m_pServer->Origin() + strPath;
        return std::u16string(str.begin(), str.end());
    }
    void ServeReply(const std::string& strReply, const std::string& strPagePath = "/P/m.html")
    {
        // The message address gets the reply and strPagePath gets kPage. A reply may name some
        // other page, and then the served one stays unasked.
        m_pServer->Serve("/P/msg.html", {200, strReply, {}, {}, false});
        m_pServer->Serve(strPagePath, {200, kPage, {"Content-Type: text/html; charset=utf-8"}, {}, false});
    }
    std::string StandardReply(int nShow, int cx, int cy, const std::string& strPage) const
    {
        // StandardReply(0, 320, 240, "x") gives the lines "0", "320,240" and "x", each ended by a
        // carriage return and a line feed.
        return std::to_string(nShow) + "\r\n" + std::to_string(cx) + "," + std::to_string(cy) + "\r\n" + strPage + "\r\n";
    }
    HttpsOptions Trusting() const
    {
        HttpsOptions options;
        // The test's certificate is known to no system authority, so the fetch is told to trust
        // its file. The time-out of 5 s is shorter than the 10 s that Show waits, so a stuck
        // transfer fails before the wait runs out.
        options.strCaFile = m_pServer->CertificateFile();
        options.nTimeoutMs = 5000;
        return options;
    }
    // Starts the popup and waits until its fetch has ended and what it posted was handled.
    void Show(const std::u16string& strUrl, const HttpsOptions& options)
    {
        bool bStarted = false;
        m_hPopup = ShowPopupMessage(strUrl, m_hOwner, options, &bStarted);
        ASSERT_NE(m_hPopup, nullptr);
        ASSERT_TRUE(bStarted);
        EXPECT_FALSE(::IsWindowVisible(m_hPopup)) << "hidden until a reply comes";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The thread counts itself as a post source once it runs; it is done when none is left.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // ShowPopupMessage counts the fetch as a source before it returns, so a slow thread start
        // cannot look like the end. The second condition covers a post that is still waiting after
        // its thread has finished. At the deadline the loop simply ends and the test's own checks
        // decide.
        while ((LumoraCountPostSources() > 0 || LumoraHasPostsFromOtherThreads()) &&
               std::chrono::steady_clock::now() < end) {
            (void)LumoraWaitForPostFromOtherThread(50);
            CHeadlessHost::Get().PumpMessages();
        }
        CHeadlessHost::Get().PumpMessages();
    }
    // Null when the handle's window object is not a CADPopupDlg, so callers assert on it before
    // use.
    CADPopupDlg* Popup() const { return dynamic_cast<CADPopupDlg*>(CWnd::FromHandle(m_hPopup)); }
    static BYTE Alpha(HWND hWnd)
    {
        BYTE bAlpha = 0;
        DWORD dwFlags = 0;
        EXPECT_TRUE(::GetLayeredWindowAttributes(hWnd, nullptr, &bAlpha, &dwFlags));
        return bAlpha;
    }
    // Sends the timer message straight to the window, so a step of the fade takes no real time.
    // The tests count one tick as 0.1 s.
    void Tick() { ::SendMessageW(m_hPopup, WM_TIMER, kFadeTimer, 0); }

    std::string m_strRoot;
    std::unique_ptr<testhttps::CTestHttpsServer> m_pServer;
    HWND m_hOwner = nullptr;
    HWND m_hPopup = nullptr;
};

// Follows one popup through its whole life: placed, faded in, held and closed.
TEST_F(MessagePopup, AReplyPlacesThePopupInTheCornerFadesItInAndClosesItAfterItsHoldTime)
{
    ServeReply(StandardReply(1, 320, 240, m_pServer->Origin() + "/P/m.html"));
    Show(Url("/P/msg.html"), Trusting());
    ASSERT_TRUE(::IsWindow(m_hPopup));
    EXPECT_TRUE(::IsWindowVisible(m_hPopup));
    RECT rc{};
    ::GetWindowRect(m_hPopup, &rc);
    // The popup keeps 2 pixels from the work area's right and lower edges: 1280 - 320 - 2 = 958
    // and 1000 - 240 - 2 = 758.
    EXPECT_EQ(rc.left, 958);
    EXPECT_EQ(rc.top, 758);
    EXPECT_EQ(rc.right - rc.left, 320);
    EXPECT_EQ(rc.bottom - rc.top, 240);
    EXPECT_FALSE(::GetWindowLongW(m_hPopup, GWL_STYLE) & WS_DISABLED);
    EXPECT_EQ(Alpha(m_hPopup), 0);
    // The whole list is compared, so an extra request or another order would fail as well.
    EXPECT_EQ(m_pServer->Requests(), (std::vector<std::string>{"/P/msg.html", "/P/m.html"})) << "no query without consent";

    std::vector<int> arrAlphas;
    for (int i = 0; i < 6; ++i) {
        Tick();
        arrAlphas.push_back(Alpha(m_hPopup));
    }
    // Each tick adds 40, and the sixth is held at 220 where 240 would come next.
    EXPECT_EQ(arrAlphas, (std::vector<int>{40, 80, 120, 160, 200, 220}));
    // The hold lasts 39 ticks after the fade-in. Checking after 38 and again after one more pins
    // the exact tick.
    for (int i = 0; i < 38; ++i)
        Tick();
    EXPECT_TRUE(::IsWindow(m_hPopup)) << "held 3.8 s";
    Tick();
    EXPECT_FALSE(::IsWindow(m_hPopup)) << "closed 3.9 s after the fade-in";
}

// Shows that the pointer suspends the hold time, and that the full time runs again once it has
// left.
TEST_F(MessagePopup, WhileThePointerRestsOnItThePopupIsOpaqueAndStays)
{
    ServeReply(StandardReply(1, 320, 240, m_pServer->Origin() + "/P/m.html"));
    Show(Url("/P/msg.html"), Trusting());
    ASSERT_TRUE(::IsWindowVisible(m_hPopup));
    // One tick brings the popup to 40 only, so the opacity of 255 found below comes from the
    // pointer and not from a finished fade. The point 1000, 800 lies inside the popup's 958 to
    // 1278 by 758 to 998.
    Tick();
    ::SetCursorPos(1000, 800);
    // A hundred ticks are well beyond the 45 (6 to fade in, 39 to hold) after which an untouched
    // popup closes.
    for (int i = 0; i < 100; ++i)
        Tick();
    ASSERT_TRUE(::IsWindow(m_hPopup));
    EXPECT_EQ(Alpha(m_hPopup), 255);
    ::SetCursorPos(0, 0);
    // The same 38 and 1 ticks as after a fade-in: the hold starts afresh, and ticks spent under
    // the pointer do not count.
    for (int i = 0; i < 38; ++i)
        Tick();
    EXPECT_TRUE(::IsWindow(m_hPopup));
    Tick();
    EXPECT_FALSE(::IsWindow(m_hPopup)) << "closed 3.9 s after the pointer left";
}

TEST_F(MessagePopup, ASizeBeyondTheWorkAreaIsClampedIntoIt)
{
    // Both sides are too large, so the popup fills the work area less 2 pixels at each edge, from
    // 2, 2 to 1278, 998.
    ServeReply(StandardReply(1, 5000, 5000, m_pServer->Origin() + "/P/m.html"));
    Show(Url("/P/msg.html"), Trusting());
    RECT rc{};
    ::GetWindowRect(m_hPopup, &rc);
    EXPECT_EQ(rc.left, 2);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.right, 1278);
    EXPECT_EQ(rc.bottom, 998);
}

// Each of these pages shows nothing: the popup stays hidden and the page is never asked for.
TEST_F(MessagePopup, PagesElsewhereThanTheMessageServerShowNothing)
{
    // The three pages fail in different ways: the http and javascript addresses have no https
    // origin at all, while this one has an origin that differs in its port. Nothing needs to
    // listen on that port, as the page is refused before any request.
    const std::string strOtherPort = "https://127.0.0.1:" + std::to_string(m_pServer->Port() + 1) + "/P/m.html";
    const std::string strHttp = "http://127.0.0.1:" + std::to_string(m_pServer->Port()) + "/P/m.html";
    for (const std::string& strPage : {strHttp, std::string("javascript:alert(1)"), strOtherPort}) {
        ServeReply(StandardReply(1, 320, 240, strPage));
        Show(Url("/P/msg.html"), Trusting());
        // A refused page posts nothing to the popup, so the window still exists, hidden. It is
        // destroyed by hand because the next round overwrites m_hPopup.
        EXPECT_TRUE(::IsWindow(m_hPopup)) << strPage;
        EXPECT_FALSE(::IsWindowVisible(m_hPopup)) << strPage;
        ::DestroyWindow(m_hPopup);
    }
    // The server's list covers all three rounds, so a page fetched in any of them would show up
    // here.
    for (const std::string& strTarget : m_pServer->Requests())
        EXPECT_EQ(strTarget, "/P/msg.html");
}

TEST_F(MessagePopup, AFirstLineOtherThanOneClosesThePopupAtOnce)
{
    // The page itself would be acceptable, so the flag 0 alone decides. Unlike a refused page,
    // this reply is posted, and the window closes on receiving it.
    ServeReply(StandardReply(0, 320, 240, m_pServer->Origin() + "/P/m.html"));
    Show(Url("/P/msg.html"), Trusting());
    EXPECT_FALSE(::IsWindow(m_hPopup));
}

TEST_F(MessagePopup, ARedirectedPageOrAnUntrustedServerShowsNothing)
{
    m_pServer->Serve("/P/msg.html", {200, StandardReply(1, 320, 240, m_pServer->Origin() + "/P/moved.html"), {}, {}, false});
    m_pServer->Serve("/P/moved.html", {302, "", {"Location: /P/m.html"}, {}, false});
    // The redirect's target is served as a good page, so following the redirect would show the
    // popup and add a third request. As it is, the 302 counts as a failed fetch.
    m_pServer->Serve("/P/m.html", {200, kPage, {}, {}, false});
    Show(Url("/P/msg.html"), Trusting());
    EXPECT_FALSE(::IsWindowVisible(m_hPopup));
    EXPECT_EQ(m_pServer->Requests(), (std::vector<std::string>{"/P/msg.html", "/P/moved.html"}));
    ::DestroyWindow(m_hPopup);

    testhttps::CTestHttpsServer other(m_strRoot);  // its certificate is not the one trusted
    other.Serve("/P/msg.html", {200, StandardReply(1, 320, 240, other.Origin() + "/P/m.html"), {}, {}, false});
    const std::string strOther = other.Origin() + "/P/msg.html";
    // Trusting names the first server's certificate file, so the handshake fails and no request
    // line is ever sent.
    Show(std::u16string(strOther.begin(), strOther.end()), Trusting());
    EXPECT_FALSE(::IsWindowVisible(m_hPopup));
    EXPECT_TRUE(other.Requests().empty()) << "nothing is sent to a server whose certificate fails";
}

// Takes the id from consent to the request line. The first call comes before any consent is stored
// and has to give nothing.
TEST_F(MessagePopup, WithConsentTheRequestCarriesTheInstallIdAndNothingElse)
{
    EXPECT_TRUE(InstallIdToSend().empty()) << "no consent, no id";
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(kSettingsKey), 0, nullptr, 0, KEY_WRITE,
                             nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    // Consent must be a REG_DWORD of exactly 1; InstallIdToSend checks both the type and the
    // number.
    const DWORD dwOne = 1;
    RegSetValueEx(hKey, u"SendInstallId", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwOne), sizeof(dwOne));
    RegCloseKey(hKey);
    // This call makes the id and stores it, and the second one reads it back. Two fresh random ids
    // would not be equal.
    const std::u16string strId = InstallIdToSend();
    ASSERT_EQ(strId.size(), 32u);
    EXPECT_EQ(InstallIdToSend(), strId) << "made once and kept";
    // With the flag 0 the page address is not looked at, so "x" will do and a single request is
    // expected.
    ServeReply(StandardReply(0, 320, 240, "x"));
    Show(WithInstallId(Url("/P/msg.html"), strId), Trusting());
    ASSERT_EQ(m_pServer->Requests().size(), 1u);
    // The full request target is compared, so any further parameter would fail the test.
    EXPECT_EQ(m_pServer->Requests()[0], "/P/msg.html?InstallId=" + std::string(strId.begin(), strId.end()));
}

TEST_F(MessagePopup, ThePageShowsItsTextALinkGoesToTheDesktopOpenerAndTheCloseElementCloses)
{
    ServeReply(StandardReply(1, 320, 240, m_pServer->Origin() + "/P/m.html"));
    Show(Url("/P/msg.html"), Trusting());
    ASSERT_TRUE(::IsWindowVisible(m_hPopup));
    ::UpdateWindow(m_hPopup);
    const std::string strPng = m_strRoot + "/popup.png";
    ASSERT_TRUE(LumoraSaveWindowPng(m_hPopup, strPng.c_str()));
    int nInk = 0;
    // Counts dark pixels, with each channel below 96, in the upper half of the popup. This proves
    // that text was drawn without depending on the exact shapes of a font.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x) {
            const COLORREF cr = LumoraGetWindowPixel(m_hPopup, x, y);
            nInk += GetRValue(cr) < 96 && GetGValue(cr) < 96 && GetBValue(cr) < 96 ? 1 : 0;
        }
    EXPECT_GT(nInk, 100) << "the page's text shows, see " << strPng;

    CADPopupDlg* pPopup = Popup();
    ASSERT_NE(pPopup, nullptr);
    const auto& arrHot = pPopup->GetHotAreas();
    // A hot area with a link is a piece of a link; one with an empty link is the close element.
    // The second search below relies on the same rule.
    auto link = std::find_if(arrHot.begin(), arrHot.end(), [](const auto& hot) { return !hot.strLink.empty(); });
    ASSERT_NE(link, arrHot.end());
    const CPoint ptLink = link->rc.CenterPoint();
    ::SendMessageW(m_hPopup, WM_LBUTTONUP, 0, MAKELPARAM(ptLink.x, ptLink.y));
    const auto arrOpens = CHeadlessHost::Get().GetDesktopOpens();
    ASSERT_EQ(arrOpens.size(), 1u);
    // The headless host records what would be opened as an argument list, so no browser starts.
    // The absolute link arrives unchanged.
    EXPECT_EQ(arrOpens[0], (std::vector<std::string>{"xdg-open", "https://127.0.0.1/notes"}));

    auto close = std::find_if(arrHot.begin(), arrHot.end(), [](const auto& hot) { return hot.strLink.empty(); });
    ASSERT_NE(close, arrHot.end());
    const CPoint ptClose = close->rc.CenterPoint();
    ::SendMessageW(m_hPopup, WM_LBUTTONUP, 0, MAKELPARAM(ptClose.x, ptClose.y));
    // The click alone leaves the window standing; the next timer tick closes it.
    EXPECT_TRUE(::IsWindow(m_hPopup));
    Tick();
    EXPECT_FALSE(::IsWindow(m_hPopup)) << "closed at the tick after the close element's click";
}

TEST_F(MessagePopup, ARelativeLinkOpensResolvedAgainstThePageOnlyWhileItStaysOnTheMessageServer)
{
    // The page lies two folders deep so that both kinds of relative link can be told apart:
    // "notes.html" stays in "/P/news/", and "../../up.html?x=1" climbs to the root and keeps its
    // query.
    m_pServer->Serve("/P/msg.html", {200, StandardReply(1, 320, 240, m_pServer->Origin() + "/P/news/m.html"), {}, {}, false});
    m_pServer->Serve("/P/news/m.html",
                     {200,
                      "<p><a href=\"notes.html\">说明</a></p><p><a href=\"../../up.html?x=1\">上级</a></p>"
                      "<p><a href=\"//elsewhere.example/x\">别处</a></p>",
                      {},
                      {},
                      false});
    Show(Url("/P/msg.html"), Trusting());
    ASSERT_TRUE(::IsWindowVisible(m_hPopup));
    ::UpdateWindow(m_hPopup);
    CADPopupDlg* pPopup = Popup();
    ASSERT_NE(pPopup, nullptr);
    // One click on each link (a link may lie in several pieces).
    std::vector<std::u16string> arrSeen;
    std::vector<CPoint> arrLinks;
    for (const auto& hot : pPopup->GetHotAreas()) {
        // A link may have several hot areas, and clicking each would record it more than once, so
        // the first piece stands for the link.
        if (hot.strLink.empty() || std::find(arrSeen.begin(), arrSeen.end(), hot.strLink) != arrSeen.end())
            continue;
        arrSeen.push_back(hot.strLink);
        arrLinks.push_back(hot.rc.CenterPoint());
    }
    // The link to the other server is among the three that are clicked, so its absence from the
    // opens below means that it was refused and not that it was missed.
    ASSERT_EQ(arrLinks.size(), 3u);
    for (const CPoint& pt : arrLinks)
        ::SendMessageW(m_hPopup, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    const auto arrOpens = CHeadlessHost::Get().GetDesktopOpens();
    EXPECT_EQ(arrOpens, (std::vector<std::vector<std::string>>{{"xdg-open", m_pServer->Origin() + "/P/news/notes.html"},
                                                               {"xdg-open", m_pServer->Origin() + "/up.html?x=1"}}))
        << "the link to another server opens nothing";
}

// A server that takes a connection and never answers: a fetch to it waits in its handshake.
class CSilentServer {
public:
    // Port 0 lets the system choose a free port, and getsockname tells which. If any step fails,
    // m_nPort stays 0, which the caller takes for a failed start.
    CSilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLength = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_fd, 4) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
            return;
        m_nPort = ntohs(address.sin_port);
    }
    ~CSilentServer()
    {
        if (m_fdClient >= 0)
            ::close(m_fdClient);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Port() const { return m_nPort; }
    bool Accept(int nTimeoutMs)
    {
        // Waiting with poll turns a client that does not come into a false result, where a plain
        // accept would block without end.
        pollfd wait{m_fd, POLLIN, 0};
        if (::poll(&wait, 1, nTimeoutMs) != 1)
            return false;
        m_fdClient = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        return m_fdClient >= 0;
    }
    // True when the client closed the connection within the time.
    bool ClientLeft(int nTimeoutMs)
    {
        char buffer[4096];
        // What the client has sent, such as the start of its handshake, is read and thrown away
        // until recv gives 0 for a closed connection or an error for a broken one. Slices of 50 ms
        // keep the deadline in view.
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
             std::chrono::steady_clock::now() < end;) {
            pollfd wait{m_fdClient, POLLIN, 0};
            if (::poll(&wait, 1, 50) == 1 && ::recv(m_fdClient, buffer, sizeof buffer, 0) <= 0)
                return true;
        }
        return false;
    }

private:
    int m_fd = -1;
    int m_fdClient = -1;
    int m_nPort = 0;
};

// What the child that loads and unloads the library found.
enum UnloadResult { kUnloaded = 0, kNoLibrary, kNotStarted, kNoConnection, kSlowUnload, kStillLoaded, kTransferGoesOn };

// In a child of its own, so that nothing the library registered outlives it in this process.
int LoadAndUnloadDuringAFetch()
{
    // Made before the library is loaded and alive until the function returns, so the connection
    // can end only from the client's side.
    CSilentServer server;
    const std::string strLibrary = Utf16ToUtf8(lumora::ProgramFolder()) + "/Halvex.dll";
    void* hLibrary = ::dlopen(strLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (hLibrary == nullptr || server.Port() == 0)
        return kNoLibrary;
    using PopupFunction = int (*)(LPCWSTR, CWnd*);
    auto pfnPopup = reinterpret_cast<PopupFunction>(::dlsym(hLibrary, "HALVEXPopupMsgWindow"));
    const std::string strUrl = "https://127.0.0.1:" + std::to_string(server.Port()) + "/P/msg.html";
    const std::u16string strWide(strUrl.begin(), strUrl.end());
    // The export returns 1 only when the fetch thread has started, so from here on a thread is
    // running the library's code.
    if (pfnPopup == nullptr || pfnPopup(strWide.c_str(), nullptr) != 1)
        return kNotStarted;
    // Once the connection is accepted the fetch waits in its handshake. The unload therefore meets
    // a transfer under way and not one still to begin.
    if (!server.Accept(5000))
        return kNoConnection;
    const auto start = std::chrono::steady_clock::now();
    ::dlclose(hLibrary);
    // The default time-outs are 10 s to connect and 20 s in all, and the stop flag is looked at
    // about once a second. An unload within 3 s thus shows that the flag ended the transfer and
    // not a time-out.
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(3))
        return kSlowUnload;
    // RTLD_NOLOAD gives a handle only for a library that is still in memory, so null is the wanted
    // answer.
    if (::dlopen(strLibrary.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr)
        return kStillLoaded;
    // The closed connection is the outside proof that the transfer ended, seen without asking the
    // library.
    return server.ClientLeft(1000) ? kUnloaded : kTransferGoesOn;
}

TEST(MessageLibrary, UnloadingItDuringASlowFetchStopsTheTransferAndWaitsForItsThread)
{
    const pid_t nChild = ::fork();
    ASSERT_GE(nChild, 0);
    // The alarm kills a child that hangs in the unload, which the parent reports as a signal.
    // _exit leaves without running the exit handlers and buffers inherited from the test program.
    if (nChild == 0) {
        ::alarm(20);
        ::_exit(LoadAndUnloadDuringAFetch());
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    ASSERT_TRUE(WIFEXITED(nStatus)) << "the child ended by signal " << (WIFSIGNALED(nStatus) ? WTERMSIG(nStatus) : 0);
    // Each stage has its own exit code, so the number in a failure tells how far the child came.
    EXPECT_EQ(WEXITSTATUS(nStatus), kUnloaded);
}

// On the display: the popup's window fades to the display's opacity, shows the page's text in
// SDL's own pixels, and a click on its close element closes it.
class SdlSmoke : public MessagePopup {};

// Repeats the main path on a real SDL window, where opacity, pixels and the click pass through the
// display. It is skipped unless it is asked for.
TEST_F(SdlSmoke, ThePopupShowsItsPageFadedOnTheDisplayAndItsCloseElementTakesAClick)
{
    if (!sdlsmoke::IsWanted())
        GTEST_SKIP() << sdlsmoke::kSkipReason;
    CSdlHost* pHost = nullptr;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::InstallHost(pHost));
    ServeReply(StandardReply(1, 320, 240, m_pServer->Origin() + "/P/m.html"));
    Show(Url("/P/msg.html"), Trusting());
    ASSERT_TRUE(::IsWindowVisible(m_hPopup));
    // Six ticks finish the fade at 220, so the display should show 220 / 255, about 0.86. The
    // small tolerance allows for rounding on the way.
    for (int i = 0; i < 6; ++i)
        Tick();
    pHost->Present();
    const Uint32 nId = pHost->GetSdlWindowId(m_hPopup);
    ASSERT_NE(nId, 0u);
    float fOpacity = 0.0f;
    ASSERT_EQ(SDL_GetWindowOpacity(SDL_GetWindowFromID(nId), &fOpacity), 0);
    EXPECT_NEAR(fOpacity, 220.0f / 255.0f, 0.01f);

    CImageData shot;
    ASSERT_NO_FATAL_FAILURE(sdlsmoke::TakeScreenshot(pHost, m_hPopup, "popup-sdl.png", shot));
    ASSERT_EQ(shot.m_nWidth, 320);
    int nInk = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x) {
            // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight,
            // and each must be below 96 to count as ink.
            const DWORD px = shot.GetPixel(x, y);
            nInk += ((px >> 16) & 0xFF) < 96 && ((px >> 8) & 0xFF) < 96 && (px & 0xFF) < 96 ? 1 : 0;
        }
    EXPECT_GT(nInk, 100) << "the page's text shows on the display";
    CADPopupDlg* pPopup = Popup();
    ASSERT_NE(pPopup, nullptr);
    const auto& arrHot = pPopup->GetHotAreas();
    auto close = std::find_if(arrHot.begin(), arrHot.end(), [](const auto& hot) { return hot.strLink.empty(); });
    ASSERT_NE(close, arrHot.end());
    const CPoint ptClose = close->rc.CenterPoint();
    sdlsmoke::ExpectShows(shot, m_hPopup, ptClose);

    sdlsmoke::PushClick(nId, ptClose.x, ptClose.y);
    // The click travels through SDL's queue, so each round waits for input, handles the messages
    // and only then ticks, because the popup closes at a tick. The bound of 100 rounds keeps a
    // lost click from looping forever.
    for (int i = 0; i < 100 && ::IsWindow(m_hPopup); ++i) {
        pHost->WaitForInput();
        CHeadlessHost::Get().PumpMessages();
        Tick();
    }
    EXPECT_FALSE(::IsWindow(m_hPopup)) << "the click on the close element closed the popup";
    LumoraUninstallSdlHost();
}

}  // namespace message_popup_test
