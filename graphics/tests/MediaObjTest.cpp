/*
 * Checks a media object end to end: the bytes it saves and loads, how it finds its file, what it
 * draws and how it drives a player. Serialization tests pass objects through an in-memory file and
 * compare or damage the bytes after the drawable record. Drawing tests read pixels back from a
 * memory bitmap, and playback tests install a scripted fake player and read the calls it logged.
 * Much of the state is global (current document, player factory, view link, show site, thumbnail
 * window), so whatever a test installs has to be taken out again before the next one runs.
 */
#include "graphics/MediaObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "animation/ShowWindowSite.h"
#include "app/QLDoc.h"
#include "dibs/DibSection.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/tests/ViewWindowLink.h"
#include "graphics/DXGraph.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/ui/Wnd.h"
#include "view/PageView.h"
#include "view/SelectTrackRecord.h"

namespace media_obj_test {

constexpr DWORD kWhite = 0xFFFFFF;

// Tells damage reported as an archive exception from a normal return. Anything else that is thrown
// passes through and fails the calling test.
template <class Fn>
bool ThrowsArchiveError(Fn fn)
{
    try {
        fn();
    } catch (CArchiveException* e) {
        // The exception arrives as a pointer, MFC style, so the handler that ends its journey has
        // to release it.
        e->Delete();
        return true;
    }
    return false;
}

// Makes the selection test succeed for whatever object is asked about, so handle hit-testing can
// run without a real view.
class CSelectingLink : public CObjectViewLink {
public:
    BOOL IsObjectSelected(const CDrawableObj*) const override { return TRUE; }
};

// A white top-down 32-bit DIB section in a memory DC.
class CSurface {
public:
    CSurface(int nWidth, int nHeight) : m_nWidth(nWidth)
    {
        BITMAPINFO bmi{};
        // The negative height puts row 0 at the top of the picture, which lets At() index rows
        // downwards from the start of the buffer. At 32 bits a pixel the rows need no padding, so
        // the stride is just the width.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        // The DC's original bitmap is kept because it must be selected back before the DIB section
        // can be deleted.
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        std::fill(m_pBits, m_pBits + nWidth * nHeight, kWhite);
    }
    ~CSurface()
    {
        // Order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
        // one goes back first, then the DC goes, then the bitmap.
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        // Detaching hands the handle over, so the CDC member's own destructor finds nothing left
        // to delete.
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    CDC* DC() { return &m_dc; }
    // Drops the top byte, which carries no colour in a BI_RGB bitmap and may be changed by
    // drawing. The result reads 0xRRGGBB, the reverse byte order of a COLORREF.
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }

private:
    int m_nWidth;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

// Gives each test a scratch folder and a current document, and resets the shared hooks in its
// destructor, which runs even when a fatal assertion has ended the test body early.
class MediaObj : public ::testing::Test {
protected:
    MediaObj() { SetCurrentDocument(&m_doc); }
    ~MediaObj() override
    {
        // The installed factory captures this fixture, so it must be gone before the fixture is.
        LumoraSetMediaPlayerFactory({});
        SetObjectViewLink(nullptr);
        SetCurrentDocument(nullptr);
    }

    CString WriteFile(const std::string& strName, const std::string& strContent = "media")
    {
        std::ofstream(m_scratch.Native(strName), std::ios::binary) << strContent;
        return m_scratch.Wide(strName);
    }
    void UseFakePlayers(const FakeMediaScript& script)
    {
        // The caller owns the player and the fixture keeps a bare pointer to the latest one made.
        // That pointer is good for as long as the media object holds on to its player, and a
        // second creation replaces it.
        LumoraSetMediaPlayerFactory([this, script] {
            auto pPlayer = std::make_unique<CFakeMediaPlayer>(script);
            m_pFake = pPlayer.get();
            return pPlayer;
        });
    }
    static std::vector<BYTE> SaveBytes(CMediaObj& media)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(media.SaveToStream(&stream));
        std::vector<BYTE> arr(static_cast<size_t>(file.GetLength()));
        // Saving leaves the position at the end, so without the rewind the read would return
        // nothing.
        file.SeekToBegin();
        file.Read(arr.data(), static_cast<UINT>(arr.size()));
        return arr;
    }
    static void LoadBytes(CMediaObj& media, const std::vector<BYTE>& arr)
    {
        // Lets archive exceptions out to the caller, which is what the malformed-record test
        // catches.
        CMemFile file;
        file.Write(arr.data(), static_cast<UINT>(arr.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        (void)media.LoadFromStream(&stream);
    }
    static void PutDword(std::vector<BYTE>& arr, DWORD n)
    {
        // Appends the four bytes in memory order, which is little-endian on Windows and matches
        // the byte counts the saved records start with.
        const BYTE* p = reinterpret_cast<const BYTE*>(&n);
        arr.insert(arr.end(), p, p + 4);
    }

    CScratchFolder m_scratch;
    CQLDoc m_doc;
    CFakeMediaPlayer* m_pFake = nullptr;
};

// The tail is 22 bytes: a 4-byte count, 10 bytes of UTF-16 text, a 4-byte type and 4-byte flags.
// The count is in bytes, not characters, so the five characters of x.wav give 0x0A, and no
// terminator is written.
TEST_F(MediaObj, ALinkedSoundWritesItsPathTypeAndFlagsAfterItsRecord)
{
    CMediaObj media;
    media.SetFlags(0);
    media.SetMedia(u"x.wav", kMediaSound);
    const std::vector<BYTE> arr = SaveBytes(media);
    ASSERT_EQ(arr.size(), kDrawableRecordSize + 22u);
    const std::vector<BYTE> arrExpected = {0x0A, 0, 0, 0, 'x', 0, '.', 0, 'w', 0, 'a', 0, 'v', 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<BYTE>(arr.begin() + kDrawableRecordSize, arr.end()), arrExpected);
}

// The flags are left at their default here, which embeds the file. The copy must come back with
// the same store index and resolve to a playable path other than the original one.
TEST_F(MediaObj, AnEmbeddedVideoTravelsWithItsStoreEntry)
{
    CMediaObj media;
    media.SetMedia(WriteFile("clip.avi"), kMediaVideo);
    ASSERT_GE(media.GetFileIndex(), 0);
    CMediaObj copy;
    LoadBytes(copy, SaveBytes(media));
    EXPECT_TRUE(copy.GetPath() == media.GetPath());
    EXPECT_EQ(copy.GetMediaType(), kMediaVideo);
    EXPECT_EQ(copy.GetFlags(), kMediaFlagEmbedded);
    EXPECT_EQ(copy.GetFileIndex(), media.GetFileIndex());
    CString strPlayable;
    EXPECT_TRUE(copy.ResolveMediaPath(strPlayable));
    EXPECT_FALSE(strPlayable == media.GetPath());   // the store's own copy
}

TEST_F(MediaObj, AMalformedRecordIsRefusedAndLeavesTheFieldsAsTheyWere)
{
    CMediaObj source;
    source.SetFlags(0);
    source.SetMedia(u"ab.wav", kMediaSound);
    const std::vector<BYTE> arrGood = SaveBytes(source);
    std::vector<BYTE> arrOdd = arrGood;
    // The true count is 12 bytes for the six characters of ab.wav. 11 is odd and cannot be a whole
    // number of UTF-16 units.
    arrOdd[kDrawableRecordSize] = 0x0B;
    std::vector<BYTE> arrBeyond = arrGood;
    // Setting the second byte turns the count 0x000C into 0x100C, or 4108 bytes, far more than the
    // stream holds.
    arrBeyond[kDrawableRecordSize + 1] = 0x10;
    // Two bytes short, the path and type are still complete and the flags are cut in half, so the
    // failure comes at the very last field.
    std::vector<BYTE> arrShort(arrGood.begin(), arrGood.end() - 2);
    for (const std::vector<BYTE>* pBytes : {&arrOdd, &arrBeyond, &arrShort}) {
        CMediaObj media;
        media.SetFlags(0);
        // Path and type both differ from those in the damaged record, so a loader that stored
        // fields before it had read them all would be noticed.
        media.SetMedia(u"keep.mp3", kMediaVideo);
        EXPECT_TRUE(ThrowsArchiveError([&] { LoadBytes(media, *pBytes); })) << pBytes->size() << " " << Utf16ToUtf8(media.GetPath());
        EXPECT_TRUE(media.GetPath() == u"keep.mp3");
        EXPECT_EQ(media.GetMediaType(), kMediaVideo);
    }
}

TEST_F(MediaObj, OverlongPathsAreCutToTheirFieldsAndTheRestOfTheRecordStillReads)
{
    CMediaObj source;
    const std::vector<BYTE> arrSource = SaveBytes(source);
    // Keeps just the leading drawable record of a default object, so that hand-made media fields
    // can follow it.
    std::vector<BYTE> arr(arrSource.begin(), arrSource.begin() + kDrawableRecordSize);
    const std::u16string strLong(300, u'a');
    // 300 characters make a count of 600 bytes. The reader has to consume all 600 even though it
    // keeps fewer, or the type and flags after them would be read from the middle of the path.
    PutDword(arr, static_cast<DWORD>(strLong.size() * 2));
    const BYTE* p = reinterpret_cast<const BYTE*>(strLong.data());
    arr.insert(arr.end(), p, p + strLong.size() * 2);
    PutDword(arr, kMediaVideo);
    PutDword(arr, 0);
    CMediaObj media;
    LoadBytes(media, arr);
    EXPECT_EQ(media.GetPath().GetLength(), kMediaPathChars);
    EXPECT_EQ(media.GetMediaType(), kMediaVideo);
    EXPECT_EQ(media.GetFlags(), 0u);

    // The raw state cuts the path at 259 and the second text at 519.
    CMemFile file;
    CEasyFile stream(&file);
    source.WriteState(&stream);
    const ULONGLONG nRecord = kDrawableRecordSize;
    // Cuts away the media fields WriteState has just written and leaves the drawable record, which
    // ReadState needs in front of the replacement fields.
    file.SetLength(nRecord);
    file.SeekToEnd();
    const std::u16string strSecond(600, u'b');
    stream.WriteStringW(strLong.c_str());
    stream.WriteStringW(strSecond.c_str());
    stream.WriteLong(kMediaSound);
    stream.WriteLong(0);
    file.SeekToBegin();
    CMediaObj state;
    state.ReadState(&stream, nullptr);
    EXPECT_EQ(state.GetPath().GetLength(), kMediaPathChars);
    EXPECT_EQ(state.GetSecondPath().GetLength(), kMediaSecondPathChars);
    EXPECT_EQ(state.GetMediaType(), kMediaSound);

    // A count beyond the data left is damage.
    file.SetLength(nRecord);
    file.SeekToEnd();
    // Announces a long string with no data behind it.
    stream.WriteLong(100000);
    file.SeekToBegin();
    CMediaObj damaged;
    EXPECT_TRUE(ThrowsArchiveError([&] { damaged.ReadState(&stream, nullptr); }));
}

// Playback of a file that does not exist must not hold anything up: the object counts as finished,
// and a request to play returns 0 yet leaves it stopped.
TEST_F(MediaObj, AMissingSoundDrawsTheSpeakerFinishesAndStaysStopped)
{
    CMediaObj media;
    media.SetMedia(m_scratch.Wide("gone.wav"), kMediaSound);
    media.SetBounds(0, 0, 512, 512);   // 48 x 48 pixels on the screen mapper
    CSurface surface(64, 64);
    media.Draw(surface.DC(), nullptr, 0);
    // The speaker's magnet box lies at (3..7, 9..14) of its 24 x 24 square, stretched twice.
    EXPECT_EQ(surface.At(10, 22), 0x303030u);
    // Inside the bounds but outside the speaker's shape, so the picture leaves its background
    // alone.
    EXPECT_EQ(surface.At(1, 1), kWhite);
    EXPECT_EQ(surface.At(56, 22), kWhite);   // outside the bounds
    EXPECT_TRUE(media.IsFinished());
    EXPECT_EQ(media.SetPlayState(kMediaPlaying), 0);
    EXPECT_EQ(media.GetPlayState(), kMediaStopped);
    EXPECT_TRUE(media.IsMissing());
    EXPECT_EQ(media.GetSnapshot(), nullptr);
}

TEST_F(MediaObj, AVideoShowsItsFrameAndPlaysPausesAndStopsItsPlayer)
{
    FakeMediaScript script;
    // Three and a half seconds, so that GetLength() has a fraction to drop: it reports 3.
    script.llDuration = 3 * kMediaUnitsPerSecond + kMediaUnitsPerSecond / 2;
    script.nVideoWidth = 64;
    script.nVideoHeight = 48;
    script.dwFrameColor = 0x00336699;
    UseFakePlayers(script);
    CMediaObj media;
    media.SetFlags(0);
    media.SetBounds(0, 0, 512, 512);
    media.SetMedia(WriteFile("clip.avi"), kMediaVideo);
    // The still is already there once the path is set, before playback has been started.
    ASSERT_NE(media.GetSnapshot(), nullptr);
    EXPECT_EQ(media.GetSnapshot()->info->bmiHeader.biWidth, 64);
    CSurface surface(64, 64);
    media.Draw(surface.DC(), nullptr, 0);
    // The centre of the 48 x 48 pixel area shows the frame colour. Both values are 0xRRGGBB, so
    // they compare directly.
    EXPECT_EQ(surface.At(24, 24), 0x336699u);
    EXPECT_EQ(surface.At(56, 24), kWhite);

    media.StartPlayback(nullptr);
    EXPECT_EQ(media.GetPlayState(), 0);
    ASSERT_NE(m_pFake, nullptr);
    static const struct {
        int nState;
        const char16_t* pszCall;
    } kSteps[] = {{kMediaPlaying, u"Run"}, {kMediaPaused, u"Pause"}, {kMediaStopped, u"Stop"}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.nState);
        EXPECT_EQ(media.SetPlayState(step.nState), 0);
        EXPECT_EQ(media.GetPlayState(), step.nState);
        EXPECT_EQ(media.GetRequestedState(), step.nState);
        // Looks at the latest logged call, so each state change must end with its matching command
        // to the player.
        EXPECT_TRUE(m_pFake->GetCalls().back() == step.pszCall);
    }
    EXPECT_EQ(media.GetLength(), 3);
    EXPECT_EQ(media.SetPlayState(kMediaPlaying), 0);
    EXPECT_FALSE(media.IsFinished());
    // Plays the part of the media reaching its end, which turns IsFinished() true without any
    // waiting.
    m_pFake->Complete();
    EXPECT_TRUE(media.IsFinished());
    media.Rewind();
    EXPECT_FALSE(media.IsAtEnd());
}

// A show window that the test says is up or down.
class CShowSite : public CShowWindowSite {
public:
    CWnd* GetFullFrameWnd() override { return m_pWnd; }
    BOOL IsShowWindowVisible() override { return m_bVisible; }
    CWnd* m_pWnd = nullptr;
    BOOL m_bVisible = FALSE;
};

// Counts log entries that begin with SetVideoWindow, whatever arguments follow. Taking a still
// adds one such entry, so the difference between two counts tells how many stills were taken.
int VideoWindowCalls(const CFakeMediaPlayer& player)
{
    return static_cast<int>(std::count_if(player.GetCalls().begin(), player.GetCalls().end(),
                                          [](const CString& str) { return str.Find(u"SetVideoWindow") == 0; }));
}

TEST_F(MediaObj, AVideosStillIsTakenInTheThumbnailOrShowWindowAndKeptWhileTheShowRuns)
{
    FakeMediaScript script;
    script.nVideoWidth = 64;
    script.nVideoHeight = 48;
    UseFakePlayers(script);
    CWnd show, thumbnail;
    ASSERT_TRUE(show.CreateEx(0, AfxRegisterWndClass(0), u"show", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(thumbnail.CreateEx(0, AfxRegisterWndClass(0), u"thumb", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
    CShowSite site;
    site.m_pWnd = &show;
    site.m_bVisible = TRUE;
    // The site is a local object registered by address, so the registration must be cleared before
    // it goes out of scope.
    SetShowWindowSite(&site);

    // Far larger than the 64 x 48 frame, so that outside the show a new still is taken.
    CMediaObj media;
    media.SetFlags(0);
    media.SetBounds(0, 0, 4096, 4096);
    media.SetMedia(WriteFile("clip.avi"), kMediaVideo);
    ASSERT_NE(m_pFake, nullptr);
    ASSERT_NE(media.GetSnapshot(), nullptr);
    EXPECT_EQ(m_pFake->GetVideoOwner(), show.GetSafeHwnd());
    // A baseline rather than a fixed number, since setting the media has already placed the video
    // once or more.
    const int nTaken = VideoWindowCalls(*m_pFake);
    media.PrepareSnapshot(FALSE);
    EXPECT_EQ(VideoWindowCalls(*m_pFake), nTaken) << "the still stays while the show runs";

    // With the show hidden the same call does take a new still, now in the thumbnail window.
    site.m_bVisible = FALSE;
    SetThumbnailDrawWnd(&thumbnail);
    media.PrepareSnapshot(FALSE);
    SetThumbnailDrawWnd(nullptr);
    SetShowWindowSite(nullptr);
    EXPECT_EQ(VideoWindowCalls(*m_pFake), nTaken + 1);
    EXPECT_EQ(m_pFake->GetVideoOwner(), thumbnail.GetSafeHwnd());
    ASSERT_NE(media.GetSnapshot(), nullptr);
    show.DestroyWindow();
    thumbnail.DestroyWindow();
}

// The still's window lies elsewhere on screen than the view: the video goes to the bounds as
// the view shows them, carried into that window's client coordinates.
TEST_F(MediaObj, AVideosStillIsPlacedInTheThumbnailsOwnClientCoordinates)
{
    FakeMediaScript script;
    script.nVideoWidth = 64;
    script.nVideoHeight = 48;
    UseFakePlayers(script);
    CWnd view, thumbnail;
    // The two popups have no borders, so their client origins are their window corners: (100, 50)
    // here and (300, 200) for the thumbnail.
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, CRect(100, 50, 900, 650), nullptr, 0));
    ASSERT_TRUE(thumbnail.CreateEx(0, AfxRegisterWndClass(0), u"thumb", WS_POPUP, CRect(300, 200, 380, 260), nullptr, 0));
    CViewWindowLink link;
    link.m_hWnd = view.GetSafeHwnd();
    SetObjectViewLink(&link);

    CMediaObj media;
    media.SetFlags(0);
    media.SetBounds(1024, 2048, 3072, 4096);
    media.SetMedia(WriteFile("clip.avi"), kMediaVideo);
    SetThumbnailDrawWnd(&thumbnail);
    media.PrepareSnapshot(FALSE);
    SetThumbnailDrawWnd(nullptr);
    ASSERT_NE(m_pFake, nullptr);
    RECT rcInView{1024, 2048, 3072, 4096};
    // Converts the rectangle in place from page units to the view's pixels, giving the expected
    // position before the shift to the other window.
    link.PageToDeviceRects(&rcInView, 1, 0);
    EXPECT_EQ(m_pFake->GetVideoOwner(), thumbnail.GetSafeHwnd());
    const RECT rcVideo = m_pFake->GetVideoRect();
    // The thumbnail's origin lies 300 - 100 = 200 pixels right of the view's and 200 - 50 = 150
    // below it, so the same screen spot has coordinates smaller by those amounts. The size stays
    // as it was.
    EXPECT_EQ(rcVideo.left, rcInView.left - 200);
    EXPECT_EQ(rcVideo.top, rcInView.top - 150);
    EXPECT_EQ(rcVideo.right - rcVideo.left, rcInView.right - rcInView.left);
    EXPECT_EQ(rcVideo.bottom - rcVideo.top, rcInView.bottom - rcInView.top);
    SetObjectViewLink(nullptr);
    view.DestroyWindow();
    thumbnail.DestroyWindow();
}

TEST_F(MediaObj, AFlashMovieNeverPlaysAndShowsItsGreyRectangle)
{
    CMediaObj media;
    media.SetFlags(0);
    media.SetBounds(0, 0, 512, 512);
    media.SetMedia(WriteFile("movie.swf"), kMediaFlash);
    CSurface surface(64, 64);
    media.Draw(surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.At(24, 24), kMediaGrey);
    media.StartPlayback(nullptr);
    EXPECT_TRUE(media.GetFlash().IsCreated());
    EXPECT_EQ(media.GetLength(), 0);
    // The state is recorded as playing, yet with a length of 0 the object reports itself finished
    // and at its end.
    media.SetPlayState(kMediaPlaying);
    EXPECT_EQ(media.GetPlayState(), kMediaPlaying);
    EXPECT_TRUE(media.IsFinished());
    EXPECT_TRUE(media.IsAtEnd());
}

TEST_F(MediaObj, ALinkedFileThatTravelledWithItsDocumentIsFoundBesideIt)
{
    const CString strBeside = WriteFile("x.wav");
    // The document's path supplies the folder to look in. The test does not write lesson.lmd
    // itself, just the sound next to it.
    m_doc.SetPathName(m_scratch.Wide("lesson.lmd"), /*bAddToMRU=*/FALSE);
    CMediaObj media;
    media.SetDocument(&m_doc);
    media.SetFlags(0);
    // The stored folder does not hold the file, so it can be found by its name alone in the
    // document's folder.
    media.SetMedia(u"/elsewhere/old/x.wav", kMediaSound);
    CString strPath;
    EXPECT_TRUE(media.ResolveMediaPath(strPath));
    EXPECT_TRUE(strPath == strBeside);

    CMediaObj lost;
    lost.SetDocument(&m_doc);
    lost.SetFlags(0);
    // No file of this name was written beside the document, so the same search fails and the
    // object is missing.
    lost.SetMedia(u"/elsewhere/old/y.wav", kMediaSound);
    EXPECT_FALSE(lost.ResolveMediaPath(strPath));
    EXPECT_TRUE(lost.IsMissing());
}

TEST_F(MediaObj, TheSizingHandlesMoveTheirSidesAndTheEdgesMove)
{
    CSelectingLink link;
    SetObjectViewLink(&link);
    CMediaObj media;
    media.SetFlags(0);
    media.SetBounds(1000, 1000, 2000, 1600);
    const POINT ptTopLeft{1000, 1000};
    EXPECT_EQ(media.HitTestHandles(&ptTopLeft, 0), kHitMediaHandle);
    EXPECT_EQ(media.GetPressedHandle(), 0);
    // Saves the current bounds as the base for the tracking that follows, with handle 0, the top
    // left corner.
    media.BeginResizeTrack(0);
    SelectTrackRecord record;
    record.nKind = kHitMediaHandle;
    // Totals since the press, not steps: left becomes 1000 - 100 = 900 and top 1000 + 50 = 1050,
    // while the right side stays.
    record.dxTotal = -100;
    record.dyTotal = 50;
    media.TrackResize(reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(media.GetBoundsRect().left, 900);
    EXPECT_EQ(media.GetBoundsRect().top, 1050);
    EXPECT_EQ(media.GetBoundsRect().right, 2000);
    record.nKind = 8;   // any other code keeps the saved bounds
    media.TrackResize(reinterpret_cast<LPARAM>(&record));
    // Back at 1000 rather than 900, which shows that tracking starts from the saved bounds each
    // time.
    EXPECT_EQ(media.GetBoundsRect().left, 1000);

    // One unit below the bottom edge at 1600 and far from the corners: close enough to count as
    // the edge, which moves the object and presses no handle.
    const POINT ptEdge{1250, 1601};
    const POINT ptFar{5000, 5000};
    EXPECT_EQ(media.HitTestHandles(&ptEdge, 0), kHitMediaMove);
    EXPECT_EQ(media.GetPressedHandle(), -1);
    EXPECT_EQ(media.HitTestHandles(&ptFar, 0), kHitMiss);
    SetObjectViewLink(nullptr);
    const POINT ptInside{1500, 1300};
    // Without a view link there is no selection to ask about, and the result is -1 rather than
    // kHitMiss, even for a point inside.
    EXPECT_EQ(media.HitTestHandles(&ptInside, 0), -1);
}

TEST_F(MediaObj, ItsNameIsMediaObjectAndItsId)
{
    CMediaObj media;
    media.SetObjectIdDirect(12);
    CString strName;
    media.GetDisplayName(strName);
    EXPECT_TRUE(strName == u"媒体对象 12");
    // 511 is 0x1FF, the nine lowest capability bits all set.
    EXPECT_EQ(media.GetCapabilities(), 511u);
    // The extension is matched without regard to case.
    EXPECT_TRUE(IsMediaFileType(u"C:\\a\\B.WAV"));
    EXPECT_FALSE(IsMediaFileType(u"notes.txt"));
}

} // namespace media_obj_test
