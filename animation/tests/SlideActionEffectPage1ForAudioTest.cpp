// The "效果" page for sound, video and Flash items.

#include "animation/SlideActionEffectPage1ForAudio.h"

#include "animation/ActionBits.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/tests/EffectOptionsSheetTestSupport.h"

using namespace effect_sheet_test;

// Drives the effect page of sound, video and Flash items through its controls and checks both what
// they show and what is written to the build's effect record. A test fills the build before
// OpenOn, because the page takes its first state from it, and then clicks, types or spins. For a
// play action dwOption holds the start and nMediaStop the stop; negative values there serve as
// markers for choices that carry no number.
class SlideActionEffectPage1ForAudioTest : public EffectSheetTest {
protected:
    // The fixture owns the page, so the window stays usable after this returns. A second call
    // replaces the page object of the first.
    HWND OpenOn(CDrawableObj* pObject, SXBuild* pBuild)
    {
        m_pPage = std::make_unique<CSlideActionEffectPage1ForAudio>(pObject, pBuild);
        return Open(*m_pPage, IDD_SLIDE_ACTION_MEDIA_EFFECT);
    }
    std::unique_ptr<CSlideActionEffectPage1ForAudio> m_pPage;
};

TEST_F(SlideActionEffectPage1ForAudioTest, APlayActionShowsWhereItStartsAndStops)
{
    CMediaObj* pMedia = AddMedia(5, kMediaSound, u"clip.wav");
    SXBuild* pBuild = Build(kTargetSound, 5, kEffectMedia, kMediaPlay);
    // The marker -1 selects the start from the beginning, which leaves the time field without a
    // use and so disabled.
    pBuild->effect.dwOption = static_cast<DWORD>(-1);
    pBuild->effect.nMediaStop = 3;
    HWND hPage = OpenOn(pMedia, pBuild);
    EXPECT_TRUE(IsChecked(hPage, IDC_MEDIA_FROM_BEGINNING));
    EXPECT_FALSE(IsEnabled(hPage, IDC_MEDIA_START_TIME));
    EXPECT_TRUE(IsChecked(hPage, IDC_MEDIA_STOP_AFTER_SLIDES));
    EXPECT_TRUE(IsEnabled(hPage, IDC_MEDIA_STOP_SLIDES));
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_STOP_SLIDES), CString(u"3"));
    // A play action carries no effect sound; the after-animation choice is always open.
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_SOUND));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_VOLUME));
    EXPECT_TRUE(IsEnabled(hPage, IDC_EFFECT_AFTER));
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_TEXT_SENDING));

    // Continuing from the last position is the marker -2, not a time.
    Click(hPage, IDC_MEDIA_FROM_LAST);
    EXPECT_EQ(static_cast<LONG>(pBuild->effect.dwOption), -2);
    ::SetDlgItemTextW(hPage, IDC_MEDIA_START_TIME, u"-5");
    // The field already holds -5 when this choice is clicked. The start is stored as 0, so a typed
    // negative time cannot be mistaken for the markers -1 and -2.
    Click(hPage, IDC_MEDIA_FROM_TIME);
    EXPECT_TRUE(IsEnabled(hPage, IDC_MEDIA_START_TIME));
    EXPECT_EQ(pBuild->effect.dwOption, 0u);
    TypeAndLeave(hPage, IDC_MEDIA_START_TIME, u"42", EN_KILLFOCUS);
    EXPECT_EQ(pBuild->effect.dwOption, 42u);
    PressSpin(hPage, IDC_MEDIA_START_TIME_SPIN, /*bUp=*/true);
    EXPECT_EQ(pBuild->effect.dwOption, 43u);
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_START_TIME), CString(u"43"));

    // A stop count is at least 1: the typed 0 is stored as 1 and the field is rewritten to match.
    TypeAndLeave(hPage, IDC_MEDIA_STOP_SLIDES, u"0", EN_KILLFOCUS);
    EXPECT_EQ(pBuild->effect.nMediaStop, 1);
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_STOP_SLIDES), CString(u"1"));
    PressSpin(hPage, IDC_MEDIA_STOP_SLIDES_SPIN, /*bUp=*/true);
    EXPECT_EQ(pBuild->effect.nMediaStop, 2);
    // Stopping on a click shares nMediaStop with the slide count, as -1.
    Click(hPage, IDC_MEDIA_STOP_ON_CLICK);
    EXPECT_EQ(pBuild->effect.nMediaStop, -1);
    EXPECT_FALSE(IsEnabled(hPage, IDC_MEDIA_STOP_SLIDES));
}

TEST_F(SlideActionEffectPage1ForAudioTest, AStartTimeShowsAsAWholeNumberAndNegativeOnesAsZero)
{
    CMediaObj* pMedia = AddMedia(5, kMediaVideo, u"film.avi");
    SXBuild* pBuild = Build(kTargetVideo, 5, kEffectMedia, kMediaPlay);
    // -7 is neither marker, so the page treats it as a time and shows it as 0.
    pBuild->effect.dwOption = static_cast<DWORD>(-7);
    pBuild->effect.nMediaStop = -1;
    HWND hPage = OpenOn(pMedia, pBuild);
    EXPECT_TRUE(IsChecked(hPage, IDC_MEDIA_FROM_TIME));
    EXPECT_EQ(ItemText(hPage, IDC_MEDIA_START_TIME), CString(u"0"));
    EXPECT_TRUE(IsChecked(hPage, IDC_MEDIA_STOP_ON_CLICK));
    // Nothing is written until the user acts.
    EXPECT_EQ(static_cast<LONG>(pBuild->effect.dwOption), -7);
}

TEST_F(SlideActionEffectPage1ForAudioTest, PauseActionsAndFlashLeaveTheStartAndStopGroupsDisabled)
{
    struct Case {
        int nKind;
        int nMediaType;
        int nIndex;
        bool bSoundEnabled;
    };
    static const Case kCases[] = {
        {kTargetSound, kMediaSound, kMediaPause, true},
        {kTargetFlash, kMediaFlash, kMediaPlay, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nKind);
        // Both cases add to the same document, so the kind is added to 5 to give the two objects
        // different ids.
        CMediaObj* pMedia = AddMedia(5 + c.nKind, c.nMediaType, u"m.swf");
        SXBuild* pBuild = Build(c.nKind, pMedia->GetObjectId(), kEffectMedia, c.nIndex);
        HWND hPage = OpenOn(pMedia, pBuild);
        for (UINT nId : {IDC_MEDIA_FROM_BEGINNING, IDC_MEDIA_FROM_LAST, IDC_MEDIA_FROM_TIME, IDC_MEDIA_STOP_ON_CLICK,
                         IDC_MEDIA_STOP_AFTER_SLIDE, IDC_MEDIA_STOP_AFTER_SLIDES, IDC_MEDIA_START_TIME, IDC_MEDIA_STOP_SLIDES}) {
            SCOPED_TRACE(nId);
            EXPECT_FALSE(IsEnabled(hPage, nId));
        }
        EXPECT_EQ(IsEnabled(hPage, IDC_EFFECT_SOUND), c.bSoundEnabled);
        // The window is closed before the next OpenOn replaces the page object it belongs to.
        m_pPage->DestroyWindow();
    }
}
