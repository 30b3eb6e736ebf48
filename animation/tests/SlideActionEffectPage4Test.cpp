// The "声音设置" and "影片设置" pages.

#include "animation/SlideActionEffectPage4.h"

#include "animation/ActionBits.h"
#include "animation/SlideActionEffectPage5.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/tests/EffectOptionsSheetTestSupport.h"
#include "platform/ui/SliderCtrl.h"

using namespace effect_sheet_test;

// Adds nothing to the base; it gives these tests, which cover two page classes, a suite name of
// their own.
class SlideActionEffectPage4Test : public EffectSheetTest {};

TEST_F(SlideActionEffectPage4Test, PlayingTimesReadAsHoursMinutesAndSeconds)
{
    struct Case {
        int nSeconds;
        LPCWSTR pszShown;
    };
    // 3725 is 1 x 3600 + 2 x 60 + 5. 65535, the most that 16 bits hold, is 18 x 3600 + 12 x 60 +
    // 15, so a time from the options word stays below a day.
    static const Case kCases[] = {{3725, u"01:02:05"}, {0, u"00:00:00"}, {59, u"00:00:59"}, {65535, u"18:12:15"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSeconds);
        EXPECT_EQ(CSlideActionEffectPage4::FormatPlayingTime(c.nSeconds), CString(c.pszShown));
    }
}

// The options word carries the playing time in its low 16 bits, the volume in a field above them
// and flag bits besides, so each write has to leave the rest alone. The last check reads the time
// again after the edits.
TEST_F(SlideActionEffectPage4Test, TheSoundPageShowsTheTimeAndFileAndWritesItsBits)
{
    CMediaObj* pMedia = AddMedia(5, kMediaSound, u"clip.wav");
    SXBuild* pBuild = Build(kTargetSound, 5, kEffectMedia, kMediaPlay);
    // Volume 40 and a playing time of 3725 s.
    pBuild->dwTargetOptions = (40u << 16) | 3725;
    CSlideActionEffectPage4 page(pMedia, pBuild);
    HWND hPage = Open(page, IDD_SLIDE_ACTION_SOUND_SETTINGS);
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_PLAYING_TIME), CString(u"01:02:05"));
    EXPECT_TRUE(IsShown(hPage, IDC_MEDIA_PLAYING_TIME_LABEL));
    EXPECT_FALSE(IsShown(hPage, IDC_MEDIA_FRAME_COUNT_LABEL));
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_FILE), pMedia->GetPath());
    HWND hVolume = ::GetDlgItem(hPage, IDC_MEDIA_VOLUME);
    EXPECT_EQ(::SendMessageW(hVolume, TBM_GETPOS, 0, 0), 40);

    Click(hPage, IDC_MEDIA_MUTE);
    EXPECT_EQ(pBuild->dwTargetOptions & kMediaOptionMute, kMediaOptionMute);
    Click(hPage, IDC_MEDIA_HIDE_ICON);
    EXPECT_EQ(pBuild->dwTargetOptions & kMediaOptionHiddenWhenIdle, kMediaOptionHiddenWhenIdle);
    // A move is taken when the thumb is let go.
    ::SendMessageW(hVolume, TBM_SETPOS, TRUE, 75);
    ::SendMessageW(hPage, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 75), reinterpret_cast<LPARAM>(hVolume));
    // The thumb already stands at 75, but tracking alone leaves the stored 40.
    EXPECT_EQ((pBuild->dwTargetOptions & kMediaVolumeMask) >> kMediaVolumeShift, 40u);
    ::SendMessageW(hPage, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(hVolume));
    // TB_ENDTRACK is sent with position 0, so the 75 has to come from the slider itself.
    EXPECT_EQ((pBuild->dwTargetOptions & kMediaVolumeMask) >> kMediaVolumeShift, 75u);
    EXPECT_EQ(pBuild->dwTargetOptions & 0xFFFF, 3725u);
}

// For Flash the low bits count frames instead of seconds, so 240 is shown as a plain number and
// the frame label replaces the time label.
TEST_F(SlideActionEffectPage4Test, AFlashBuildShowsItsFrameCountWithEveryControlDisabled)
{
    CMediaObj* pMedia = AddMedia(5, kMediaFlash, u"movie.swf");
    SXBuild* pBuild = Build(kTargetFlash, 5, kEffectMedia, kMediaPlay);
    pBuild->dwTargetOptions = 240;
    CSlideActionEffectPage5 page(pMedia, pBuild);
    HWND hPage = Open(page, IDD_SLIDE_ACTION_MOVIE_SETTINGS);
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_PLAYING_TIME), CString(u"240"));
    EXPECT_TRUE(IsShown(hPage, IDC_MEDIA_FRAME_COUNT_LABEL));
    EXPECT_FALSE(IsShown(hPage, IDC_MEDIA_PLAYING_TIME_LABEL));
    for (UINT nId : {IDC_MEDIA_VOLUME, IDC_MEDIA_MUTE, IDC_MEDIA_HIDE_ICON, IDC_MEDIA_FULL_SCREEN}) {
        SCOPED_TRACE(nId);
        EXPECT_FALSE(IsEnabled(hPage, nId));
    }
}

// A video on the same page class reads its value as seconds: 90 gives 00:01:30, and the frame
// label stays hidden.
TEST_F(SlideActionEffectPage4Test, TheMoviePageScalesToFullScreen)
{
    CMediaObj* pMedia = AddMedia(5, kMediaVideo, u"film.avi");
    SXBuild* pBuild = Build(kTargetVideo, 5, kEffectMedia, kMediaPlay);
    pBuild->dwTargetOptions = 90;
    CSlideActionEffectPage5 page(pMedia, pBuild);
    HWND hPage = Open(page, IDD_SLIDE_ACTION_MOVIE_SETTINGS);
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_PLAYING_TIME), CString(u"00:01:30"));
    EXPECT_FALSE(IsShown(hPage, IDC_MEDIA_FRAME_COUNT_LABEL));
    Click(hPage, IDC_MEDIA_FULL_SCREEN);
    EXPECT_EQ(pBuild->dwTargetOptions & kMediaOptionFullScreen, kMediaOptionFullScreen);
}
