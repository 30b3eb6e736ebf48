/*
 * Drives the media graph through real GStreamer playback and through a scripted fake player. The
 * sound and video files are built byte by byte in memory and written to a scratch folder, so the
 * expected duration, size and colour are known exactly. Tests that need GStreamer elements skip
 * themselves when one is missing. End-of-play messages go to a test window whose procedure
 * collects them in a shared list, which the fixture clears before each test. The last test checks
 * the conversion of packed bitmaps on its own.
 */
#include "graphics/DXGraph.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dibs/DibSection.h"
#include "mathkit/DibsLink.h"
#include "platform/base/Path.h"
#include "platform/base/Time.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/media/GstSupport.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/WinUser.h"

namespace dx_graph_test {

constexpr double kSecondTolerance = 0.05;
constexpr DWORD kFrameColour = 0x20C040;   // 0xRRGGBB of every frame of the test video
// A row takes 64 * 3 = 192 bytes, a multiple of four, so the frames need no row padding. A width
// that is not a multiple of four would need it in MakeVideo.
constexpr int kVideoWidth = 64;
constexpr int kVideoHeight = 48;

void PutDword(std::vector<BYTE>& arr, DWORD n)
{
    // Low byte first, the order RIFF files use, whatever the machine's own order is.
    for (int i = 0; i < 4; ++i)
        arr.push_back(static_cast<BYTE>(n >> (8 * i)));
}
void PutWord(std::vector<BYTE>& arr, WORD n)
{
    arr.push_back(static_cast<BYTE>(n));
    arr.push_back(static_cast<BYTE>(n >> 8));
}
void PutTag(std::vector<BYTE>& arr, const char* psz)
{
    // Copies exactly four characters, so a tag must be that long; DIB therefore has a trailing
    // blank.
    arr.insert(arr.end(), psz, psz + 4);
}
// Writes the size of the chunk whose size field sits at nAt.
void PatchSize(std::vector<BYTE>& arr, size_t nAt)
{
    // Everything from behind the size field to the present end counts, so this must be called when
    // the chunk is complete and before the next one is begun. The value is copied in the machine's
    // byte order, which matches PutDword on a little-endian machine.
    const DWORD n = static_cast<DWORD>(arr.size() - nAt - 4);
    std::memcpy(&arr[nAt], &n, 4);
}

// A 16-bit mono PCM WAV of a square tone.
std::vector<BYTE> MakeWave(int nMilliseconds)
{
    constexpr DWORD kRate = 8000;
    // Multiplied before it is divided, so fractions of a second are kept; 1000 ms give 8000
    // samples. The product would overflow 32 bits above about 536 seconds.
    const DWORD nFrames = kRate * static_cast<DWORD>(nMilliseconds) / 1000;
    std::vector<BYTE> arr;
    PutTag(arr, "RIFF");
    // The 36 bytes are the WAVE tag (4), the fmt chunk with its header (8 + 16) and the header of
    // the data chunk (8). One second of sound gives 36 + 16000 = 16036.
    PutDword(arr, 36 + nFrames * 2);
    PutTag(arr, "WAVE");
    PutTag(arr, "fmt ");
    PutDword(arr, 16);
    PutWord(arr, 1);
    PutWord(arr, 1);
    PutDword(arr, kRate);
    PutDword(arr, kRate * 2);
    PutWord(arr, 2);
    PutWord(arr, 16);
    PutTag(arr, "data");
    PutDword(arr, nFrames * 2);
    // Ten samples low and ten high make a period of 20 samples, a tone of 400 Hz at 8000 samples a
    // second.
    for (DWORD i = 0; i < nFrames; ++i)
        PutWord(arr, static_cast<WORD>((i / 10) % 2 ? 6000 : -6000));
    return arr;
}

// An AVI of uncompressed 24-bit frames of one colour, ten a second.
std::vector<BYTE> MakeVideo(int nFrames)
{
    const DWORD nFrameBytes = kVideoWidth * kVideoHeight * 3;
    std::vector<BYTE> arr;
    PutTag(arr, "RIFF");
    const size_t nRiff = arr.size();
    // A placeholder; the real size is known only at the end and is written by PatchSize.
    PutDword(arr, 0);
    PutTag(arr, "AVI ");
    PutTag(arr, "LIST");
    const size_t nHeaders = arr.size();
    PutDword(arr, 0);
    PutTag(arr, "hdrl");
    PutTag(arr, "avih");
    PutDword(arr, 56);
    // Fourteen values of four bytes fill the 56 bytes announced. The first is the time per frame
    // in microseconds: 100000 is ten frames a second, which the 1 and 10 in the stream header must
    // agree with.
    for (DWORD n : {100000u, nFrameBytes * 10, 0u, 0x10u, static_cast<DWORD>(nFrames), 0u, 1u, nFrameBytes,
                    static_cast<DWORD>(kVideoWidth), static_cast<DWORD>(kVideoHeight), 0u, 0u, 0u, 0u})
        PutDword(arr, n);
    PutTag(arr, "LIST");
    const size_t nStream = arr.size();
    PutDword(arr, 0);
    PutTag(arr, "strl");
    PutTag(arr, "strh");
    PutDword(arr, 56);
    PutTag(arr, "vids");
    PutTag(arr, "DIB ");
    // Two tags, ten values of four bytes and four of two make 8 + 40 + 8 = 56 bytes.
    for (DWORD n : {0u, 0u, 0u, 1u, 10u, 0u, static_cast<DWORD>(nFrames), nFrameBytes, 0xFFFFFFFFu, 0u})
        PutDword(arr, n);
    for (WORD n : {WORD{0}, WORD{0}, WORD{kVideoWidth}, WORD{kVideoHeight}})
        PutWord(arr, n);
    PutTag(arr, "strf");
    PutDword(arr, 40);
    for (DWORD n : {40u, static_cast<DWORD>(kVideoWidth), static_cast<DWORD>(kVideoHeight)})
        PutDword(arr, n);
    PutWord(arr, 1);
    PutWord(arr, 24);
    for (DWORD n : {0u, nFrameBytes, 0u, 0u, 0u, 0u})
        PutDword(arr, n);
    // The stream list is the last thing in the header list, so both end here and can be patched
    // one after the other.
    PatchSize(arr, nStream);
    PatchSize(arr, nHeaders);
    PutTag(arr, "LIST");
    const size_t nMovi = arr.size();
    PutDword(arr, 0);
    const size_t nMoviTag = arr.size();
    PutTag(arr, "movi");
    std::vector<DWORD> arrOffsets;
    for (int f = 0; f < nFrames; ++f) {
        // Index offsets count from the movi tag, not from the start of the file: the first frame
        // is at 4, the next at 4 + 8 + 9216 = 9228.
        arrOffsets.push_back(static_cast<DWORD>(arr.size() - nMoviTag));
        PutTag(arr, "00db");
        PutDword(arr, nFrameBytes);
        for (DWORD p = 0; p < nFrameBytes / 3; ++p) {
            // Blue, green, red: the low byte of the colour comes first, here 0x40, 0xC0, 0x20.
            arr.push_back(static_cast<BYTE>(kFrameColour & 0xFF));
            arr.push_back(static_cast<BYTE>((kFrameColour >> 8) & 0xFF));
            arr.push_back(static_cast<BYTE>((kFrameColour >> 16) & 0xFF));
        }
    }
    PatchSize(arr, nMovi);
    PutTag(arr, "idx1");
    PutDword(arr, static_cast<DWORD>(16 * nFrames));
    for (DWORD nOffset : arrOffsets) {
        PutTag(arr, "00db");
        PutDword(arr, 0x10);
        PutDword(arr, nOffset);
        PutDword(arr, nFrameBytes);
    }
    PatchSize(arr, nRiff);
    return arr;
}

// The GStreamer elements the players use, asked of the library the program already loaded.
bool HasElements(std::initializer_list<const char*> names)
{
    // Has to come first, as the lookups below find symbols only in libraries that are already
    // loaded. Looking them up by name spares the test a link to GStreamer.
    if (!lumora::media::EnsureGstreamer())
        return false;
    using PfnFind = void* (*)(const char*);
    using PfnUnref = void (*)(void*);
    auto pfnFind = reinterpret_cast<PfnFind>(dlsym(RTLD_DEFAULT, "gst_element_factory_find"));
    auto pfnUnref = reinterpret_cast<PfnUnref>(dlsym(RTLD_DEFAULT, "gst_object_unref"));
    if (pfnFind == nullptr || pfnUnref == nullptr)
        return false;
    for (const char* pszName : names) {
        void* pFactory = pfnFind(pszName);
        if (pFactory == nullptr)
            return false;
        // A factory that is found comes with a reference of its own, which has to be given back.
        pfnUnref(pFactory);
    }
    return true;
}

std::vector<MSG>& Notifications()
{
    // One list for the whole process, because the window procedure is a plain function without
    // access to the fixture.
    static std::vector<MSG> arr;
    return arr;
}

LRESULT NotifyWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_GRAPHNOTIFY)
        Notifications().push_back(MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}});
    return DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

class DXGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Playback and its timing run in real time, so a clock left controlled by another test
        // must not stay in force.
        lumora::SetRealClock();
        CHeadlessHost::Get().Reset();
        LumoraSetMediaOutput(MediaOutput::Fake);
        Notifications().clear();
    }
    void TearDown() override
    {
        // The graph is a local of the test body and is already gone here, so it cannot post to a
        // destroyed window. The player factory and the output are global and are put back for the
        // tests that follow.
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        LumoraSetMediaPlayerFactory({});
        LumoraSetMediaOutput(MediaOutput::Automatic);
        CHeadlessHost::Get().Reset();
    }
    CString Write(const std::string& strName, const std::vector<BYTE>& arr)
    {
        std::ofstream file(m_scratch.Native(strName), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(arr.data()), static_cast<std::streamsize>(arr.size()));
        // The stream is closed as this function returns, so the whole file is on disk when the
        // caller opens it.
        return m_scratch.Wide(strName);
    }
    HWND MakeNotifyWindow()
    {
        // A window class can be registered once under its name, so the static runs this only for
        // the first test that needs it.
        static const bool bRegistered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = NotifyWindowProc;
            wc.lpszClassName = u"LumoraGraphTestWindow";
            RegisterClassW(&wc);
            return true;
        }();
        (void)bRegistered;
        m_hWnd = CreateWindowExW(0, u"LumoraGraphTestWindow", u"graph", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 320,
                                 240, nullptr, nullptr, nullptr, nullptr);
        return m_hWnd;
    }
    // Runs the loop until the graph's message arrives; the loop ends by itself once nothing
    // more can come, so the wait is bounded.
    static BOOL WaitForNotify()
    {
        MSG msg{};
        while (GetMessageW(&msg, nullptr, 0, 0)) {
            // Dispatched before the check, so the window procedure has recorded the message by the
            // time TRUE is returned.
            DispatchMessageW(&msg);
            if (msg.message == WM_GRAPHNOTIFY)
                return TRUE;
        }
        return FALSE;
    }

    CScratchFolder m_scratch;
    HWND m_hWnd = nullptr;
};

TEST_F(DXGraph, ASoundRunsPausesSeeksStopsAndPostsItsEndToTheNotifyWindow)
{
    if (!HasElements({"playbin", "wavparse", "audioconvert", "fakesink"}))
        GTEST_SKIP() << "GStreamer's playbin, wavparse, audioconvert or fakesink is not installed";
    const CString strPath = Write("tone.wav", MakeWave(1000));
    CDXGraph graph;
    EXPECT_FALSE(graph.Run());   // no player yet
    ASSERT_TRUE(graph.Create());
    EXPECT_FALSE(graph.Create());
    ASSERT_TRUE(graph.RenderFile(strPath));
    double dDuration = 0;
    ASSERT_TRUE(graph.GetDuration(&dDuration));
    EXPECT_NEAR(dDuration, 1.0, kSecondTolerance);
    EXPECT_TRUE(graph.SetVolume(-1000));
    // The value lies below the range the graph accepts and is refused.
    EXPECT_FALSE(graph.SetVolume(-20000));

    ASSERT_TRUE(graph.Run());
    EXPECT_TRUE(graph.IsRunning());
    EXPECT_TRUE(graph.Run());
    ASSERT_TRUE(graph.Pause());
    EXPECT_TRUE(graph.IsPaused());
    // Seeking while paused keeps the position from running on before it is read back.
    ASSERT_TRUE(graph.SetCurrentPosition(0.5));
    double dPosition = 0;
    ASSERT_TRUE(graph.GetCurrentPosition(&dPosition));
    EXPECT_GE(dPosition, 0.5 - 0.001);
    ASSERT_TRUE(graph.Stop());
    EXPECT_FALSE(graph.IsRunning());
    EXPECT_FALSE(graph.IsPaused());
    // Stop counts as complete although the sound was cut short; the next Run clears this again.
    EXPECT_TRUE(graph.IsComplete());

    // Set only now, so the earlier run and stop cannot add to the messages, and exactly one is
    // expected after a full play.
    ASSERT_TRUE(graph.SetNotifyWindow(MakeNotifyWindow()));
    ASSERT_TRUE(graph.Run());
    EXPECT_FALSE(graph.IsComplete());
    ASSERT_TRUE(WaitForNotify());
    ASSERT_EQ(Notifications().size(), 1u);
    EXPECT_EQ(Notifications()[0].wParam, static_cast<WPARAM>(EC_COMPLETE));
    EXPECT_TRUE(graph.IsComplete());
    EXPECT_EQ(graph.GrabFrame(), nullptr);   // a sound has no frame
}

TEST_F(DXGraph, AVideoHasItsSizeAndItsFrameIsGrabbedIntoADibSection)
{
    if (!HasElements({"playbin", "avidemux", "videoconvert", "appsink", "fakesink"}))
        GTEST_SKIP() << "GStreamer's playbin, avidemux, videoconvert, appsink or fakesink is not installed";
    const CString strPath = Write("colour.avi", MakeVideo(5));
    CDXGraph graph;
    ASSERT_TRUE(graph.Create());
    ASSERT_TRUE(graph.RenderFile(strPath)) << Utf16ToUtf8(graph.GetPlayer()->GetErrorText());
    long nWidth = 0;
    long nHeight = 0;
    ASSERT_TRUE(graph.GetVideoSize(&nWidth, &nHeight));
    EXPECT_EQ(nWidth, kVideoWidth);
    EXPECT_EQ(nHeight, kVideoHeight);
    DibSection* pDib = graph.GrabFrame();
    ASSERT_NE(pDib, nullptr);
    const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
    EXPECT_EQ(header.biWidth, kVideoWidth);
    // A bitmap's height is negative when its rows run from the top down, so only the size is
    // compared.
    EXPECT_EQ(std::abs(header.biHeight), kVideoHeight);
    ASSERT_EQ(header.biBitCount, 32);
    // The first pixel, one inside a row near the middle (1543) and the last (3071). The frame has
    // a single colour, so the row order does not matter; the tolerance of 3 allows for colour
    // conversion.
    for (int nPixel : {0, kVideoWidth * kVideoHeight / 2 + 7, kVideoWidth * kVideoHeight - 1}) {
        SCOPED_TRACE(nPixel);
        const BYTE* p = pDib->bits + 4 * nPixel;
        EXPECT_NEAR(p[0], kFrameColour & 0xFF, 3);
        EXPECT_NEAR(p[1], (kFrameColour >> 8) & 0xFF, 3);
        EXPECT_NEAR(p[2], (kFrameColour >> 16) & 0xFF, 3);
    }
    // The caller owns the grabbed section and has to delete it.
    DibsDeleteDibs(pDib);
}

TEST_F(DXGraph, WithoutAnOpenFileEveryCallAnswersFalse)
{
    CDXGraph graph;
    double d = 0;
    long n = 0;
    EXPECT_FALSE(graph.RenderFile(u"x.wav"));
    EXPECT_FALSE(graph.Pause());
    EXPECT_FALSE(graph.Stop());
    EXPECT_FALSE(graph.GetDuration(&d));
    EXPECT_FALSE(graph.SetCurrentPosition(1.0));
    EXPECT_FALSE(graph.GetVideoSize(&n, &n));
    EXPECT_FALSE(graph.SetNotifyWindow(nullptr));
    EXPECT_EQ(graph.GrabFrame(), nullptr);

    FakeMediaScript script;
    script.bOpenFails = TRUE;
    // The factory is in place before Create, which obtains the player. The script is captured by
    // value, so the factory keeps its own copy. Creation succeeds and only opening the file fails,
    // which leaves Run refused as well.
    LumoraSetMediaPlayerFactory([script] { return std::make_unique<CFakeMediaPlayer>(script); });
    ASSERT_TRUE(graph.Create());
    EXPECT_FALSE(graph.RenderFile(u"broken.avi"));
    EXPECT_FALSE(graph.Run());
    EXPECT_FALSE(graph.IsRunning());
}

TEST(DibFromPackedDib, ShortOrImpossibleBlocksGiveNoSection)
{
    // A header of 40 bytes and 2 * 2 pixels of 4 bytes: 56 bytes, the least this bitmap needs, so
    // one byte less is refused below.
    std::vector<BYTE> arr(sizeof(BITMAPINFOHEADER) + 4 * 4, 0xAB);
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(arr.data(), &header, sizeof(header));
    DibSection* pDib = CreateDibFromPackedDib(arr.data(), arr.size());
    ASSERT_NE(pDib, nullptr);
    // The pixels start right behind the header, as a 32-bit uncompressed bitmap has no colour
    // table here.
    EXPECT_EQ(pDib->bits[0], 0xAB);
    DibsDeleteDibs(pDib);
    EXPECT_EQ(CreateDibFromPackedDib(arr.data(), arr.size() - 1), nullptr);
    header.biWidth = -2;
    std::memcpy(arr.data(), &header, sizeof(header));
    EXPECT_EQ(CreateDibFromPackedDib(arr.data(), arr.size()), nullptr);
    // The width is made valid again, so the bit count of 7 is the sole reason for the refusal.
    header.biWidth = 2;
    header.biBitCount = 7;
    std::memcpy(arr.data(), &header, sizeof(header));
    EXPECT_EQ(CreateDibFromPackedDib(arr.data(), arr.size()), nullptr);
}

} // namespace dx_graph_test
