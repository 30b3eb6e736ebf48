// The animation option sheet as a host shows it through Varnet's export: its kinds, the effect
// pages with the faked effects library beside Varnet.dll, the timing page's triggers and the
// media setup pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "legacydialogs/VarnetExports.h"
#include "legacydialogs/tests/VarnetTestLibrary.h"
#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/WinUser.h"

namespace ani_option_sheet_test {

// The values of these two are not used; their addresses serve as the identities of the objects
// that can trigger an animation.
int g_nFirstObject = 0, g_nSecondObject = 0;

// Passed to the sheet as the host's way of listing its objects: the sheet hands over pfnAdd and
// pUser, and each call offers one object with its name. Three calls are made but two entries are
// expected.
void EnumTriggers(PFNADDOBJECT pfnAdd, void* pUser, void*)
{
    pfnAdd(&g_nFirstObject, u"矩形 1", pUser);
    pfnAdd(&g_nSecondObject, u"椭圆 2", pUser);
    pfnAdd(&g_nSecondObject, nullptr, pUser);  // no name: not listed
}

// The sheet runs inside Show, so a test queues its steps first and Show returns after one of them
// has pressed a button. The steps may capture locals by reference because they run before Show
// returns. Results are then read from m_record and m_sound.
class AniOptionSheetTest : public VarnetSheetTest {
protected:
    void SetUp() override
    {
        VarnetSheetTest::SetUp();
        m_pfnShow = Bind<decltype(DLGShowAniOptionSheet)>("DLGShowAniOptionSheet");
        // The record only points at the sound block, so what the sheet stores about sound appears
        // in m_sound.
        m_record.pSound = &m_sound;
    }
    // Returns 1 when the sheet was left with OK and 0 when it was cancelled. The record is passed
    // by address and keeps its values from one call to the next within a test.
    int Show(int nKind, int nStartPage = 0)
    {
        return m_pfnShow(nKind, &m_record, EnumTriggers, nullptr, nStartPage, u"标题", nullptr);
    }

    // Gives the text of the chosen entry, or an empty string when nothing is chosen, as
    // CB_GETCURSEL is then negative. CB_GETLBTEXT takes no buffer size, so the 300 units must
    // exceed the longest entry; direction names reach 255.
    static CString Selected(UINT nID)
    {
        const LRESULT n = ::SendMessageW(Item(nID), CB_GETCURSEL, 0, 0);
        WCHAR sz[300] = {};
        if (n >= 0)
            ::SendMessageW(Item(nID), CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
        return CString(sz);
    }
    // Setting the selection from code notifies nobody, so the loss of focus is sent by hand, and
    // that is when the page takes the choice over.
    static void Choose(UINT nID, int nEntry)
    {
        ::SendMessageW(Item(nID), CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
        Notify(nID, CBN_KILLFOCUS);
    }
    static BOOL Checked(UINT nID) { return ::IsDlgButtonChecked(Page(), static_cast<int>(nID)) == BST_CHECKED; }
    static BOOL Enabled(UINT nID) { return ::IsWindowEnabled(Item(nID)); }
    static void Ok() { Sheet()->PressButton(PSBTN_OK); }

    decltype(DLGShowAniOptionSheet)* m_pfnShow = nullptr;
    ANISOUNDBLOCK m_sound{};
    ANIOPTIONPARAM m_record{};
};

TEST_F(AniOptionSheetTest, TheKindChoosesThePagesAndTheTitle)
{
    const struct {
        int nKind;
        std::vector<CString> arrPages;
        const char16_t* pszTitle;
    } kCases[] = {
        {0, {u"效果", u"计时"}, u"效果选项"},
        {1, {u"效果", u"计时", u"声音设置"}, u"声音设置"},
        {2, {u"效果", u"计时", u"影片设置"}, u"影片设置"},
        {3, {u"效果", u"计时", u"影片设置"}, u"影片设置"},
        {7, {}, u""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nKind);
        std::vector<CString> arrPages;
        // The question mark proves that the step ran: for kind 7 the expected title is empty, and
        // a step that was skipped would leave the mark in place.
        CString strTitle = u"?";
        Host().QueueStep([&] {
            arrPages = PageCaptions();
            strTitle = SheetTitle();
            Sheet()->PressButton(PSBTN_CANCEL);
        });
        EXPECT_EQ(Show(c.nKind), 0);
        EXPECT_EQ(arrPages, c.arrPages);
        EXPECT_EQ(strTitle, CString(c.pszTitle));
    }
}

TEST_F(AniOptionSheetTest, TheObjectEffectPageShowsAndStoresTheSound)
{
    m_sound.nKind = 6;
    // copy writes no terminator; the zero after the text comes from the block having been cleared
    // at construction. The folder is not the program's MEDIA folder, yet the entry is still
    // expected to be found.
    std::u16string(u"C:\\Sounds\\chimes.wav").copy(m_sound.szPath, 259);
    CString strShown;
    Host().QueueStep([&] {
        strShown = Selected(1301);
        // The sheet is expected to replace the old path with one below the program folder while
        // the kind stays 6.
        Choose(1301, 11);  // "鼓掌"
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_EQ(strShown, CString(u"风铃"));
    EXPECT_EQ(m_sound.nKind, 6);
    EXPECT_EQ(CString(m_sound.szPath), lumora::ProgramFolder() + u"/MEDIA/APPLAUSE.WAV");
    // Stopping the previous sound keeps the path text.
    Host().QueueStep([&] {
        strShown = Selected(1301);
        // Entry 1 changes the kind to 1 and leaves the path of the previous choice untouched.
        Choose(1301, 1);
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_EQ(strShown, CString(u"鼓掌"));
    EXPECT_EQ(m_sound.nKind, 1);
    EXPECT_EQ(CString(m_sound.szPath), lumora::ProgramFolder() + u"/MEDIA/APPLAUSE.WAV");
    // A name the table does not hold shows no sound; a record without a block receives none.
    std::u16string(u"/x/other.wav").copy(m_sound.szPath, 259);
    // The new text is 12 units long and shorter than the path stored before, so its end must be
    // marked or the rest of the old path would follow it.
    m_sound.szPath[12] = 0;
    m_sound.nKind = 6;
    m_record.pSound = nullptr;
    Host().QueueStep([&] {
        strShown = Selected(1301);
        Choose(1301, 2);
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_EQ(strShown, CString(u"[无声音]"));
    EXPECT_EQ(m_record.pSound, nullptr);
}

TEST_F(AniOptionSheetTest, DirectionsComeFromTheEffectsLibraryWithinTheirBounds)
{
    m_record.nEffect = 7;
    // The direction is a code and not an entry index: 8 selects entry 1 of the list, and choosing
    // entry 2 stores the code 1.
    m_record.nDirection = 8;
    std::vector<CString> arrNames;
    CString strSelected;
    Host().QueueStep([&] {
        for (int i = 0; i < ::SendMessageW(Item(1304), CB_GETCOUNT, 0, 0); ++i) {
            WCHAR sz[300] = {};
            ::SendMessageW(Item(1304), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            arrNames.push_back(CString(sz));
        }
        strSelected = Selected(1304);
        Choose(1304, 2);
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_EQ(arrNames, (std::vector<CString>{u"自左侧", u"自右侧", u"自顶部"}));
    EXPECT_EQ(strSelected, CString(u"自右侧"));
    EXPECT_EQ(m_record.nDirection, 1);
    // Ten thousand unterminated names: 64 of them, each within its buffer.
    m_record.nEffect = 99;
    int nCount = 0, nLength = 0;
    Host().QueueStep([&] {
        nCount = static_cast<int>(::SendMessageW(Item(1304), CB_GETCOUNT, 0, 0));
        // Index 63 is the last of the 64 entries. Its length of 255 leaves one unit of a 256-unit
        // buffer for the terminator.
        nLength = static_cast<int>(::SendMessageW(Item(1304), CB_GETLBTEXTLEN, 63, 0));
        // Cancelling keeps the direction at 1, which the last part of this test relies on.
        Sheet()->PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(Show(0), 0);
    EXPECT_EQ(nCount, 64);
    EXPECT_EQ(nLength, 255);
    // No directions: the box is disabled and the direction stays.
    m_record.nEffect = 1;
    BOOL bEnabled = TRUE;
    Host().QueueStep([&] {
        bEnabled = Enabled(1304);
        // Leaving a box without entries must not write a direction, so this notification is sent
        // although the box is disabled.
        Notify(1304, CBN_KILLFOCUS);
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_FALSE(bEnabled);
    EXPECT_EQ(m_record.nDirection, 1);
}

TEST_F(AniOptionSheetTest, TheAfterAnimationBoxDimsToItsColourOrHides)
{
    // Entry numbers and stored values differ: value 1 shows entry 0, entry 2 stores 0 and entry 4
    // stores 3. Choosing not to dim keeps the colour in the record.
    m_record.nAfter = 1;
    m_record.crDim = 0x0000FF;
    int nEntry = -1;
    Host().QueueStep([&] {
        nEntry = static_cast<int>(::SendMessageW(Item(1302), CB_GETCURSEL, 0, 0));
        Choose(1302, 2);  // "不变暗(&D)"
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_EQ(nEntry, 0);
    EXPECT_EQ(m_record.nAfter, 0);
    EXPECT_EQ(m_record.crDim, 0x0000FFu);
    Host().QueueStep([&] {
        Choose(1302, 4);
        Ok();
    });
    EXPECT_EQ(Show(1), 1);
    EXPECT_EQ(m_record.nAfter, 3);
}

TEST_F(AniOptionSheetTest, TheSoundPageStartsAndStopsPlayingWhereTold)
{
    // Of the negative starts, -1 and -2 have radio buttons of their own. Any other value tested
    // selects 1603 and is shown as a number, with -5 raised to 0.
    const struct {
        int nStart;
        UINT nRadio;
        const char16_t* pszShown;
    } kStarts[] = {{-1, 1601, nullptr}, {-2, 1602, nullptr}, {0, 1603, u"0"}, {37, 1603, u"37"}, {-5, 1603, u"0"}};
    for (const auto& c : kStarts) {
        SCOPED_TRACE(c.nStart);
        m_record.nStartPlay = c.nStart;
        BOOL bChecked = FALSE;
        BOOL bEditable = FALSE;
        CString strShown;
        Host().QueueStep([&] {
            bChecked = Checked(c.nRadio);
            bEditable = ::IsWindowEnabled(Item(1201));
            strShown = Text(1201);
            // Cancel keeps the sheet from writing to the record, so each case starts from just the
            // value set above.
            Sheet()->PressButton(PSBTN_CANCEL);
        });
        EXPECT_EQ(Show(1), 0);
        EXPECT_TRUE(bChecked);
        // The number box is only open for a chosen offset; otherwise it keeps whatever it held.
        EXPECT_EQ(bEditable, c.pszShown != nullptr);
        if (c.pszShown) {
            EXPECT_EQ(strShown, CString(c.pszShown));
        }
    }
    // A stop count of 0 is shown as 1 and comes back as 1 after OK. The start is still -5 from the
    // last case, so 1603 is chosen and the number box is open for typing.
    m_record.nStopPlay = 0;
    CString strStop;
    Host().QueueStep([&] {
        strStop = Text(1202);
        Notify(1606, BN_CLICKED);
        // Reading stops at the first character that is not a digit, so this text gives 12.
        Enter(1201, u"12abc");
        Ok();
    });
    EXPECT_EQ(Show(1), 1);
    EXPECT_EQ(strStop, CString(u"1"));
    EXPECT_EQ(m_record.nStopPlay, 1);
    EXPECT_EQ(m_record.nStartPlay, 12);
}

TEST_F(AniOptionSheetTest, TheTimingPageShowsSecondsRepeatsAndTriggers)
{
    // The record counts milliseconds and the box shows seconds with one decimal, so 1200 appears
    // as 1.2.
    m_record.nDelay = 1200;
    // The low part, 0x0A, is the count of 10 that the box shows. Entry 7 replaces the whole value
    // by 0x03000000, which has no count.
    m_record.nRepeat = 0x0100000A;
    m_record.nTrigger = reinterpret_cast<ULONG_PTR>(&g_nSecondObject);
    CString strDelay, strStored, strRepeat, strTrigger;
    BOOL bObjectTrigger = FALSE;
    int nTriggers = 0;
    Host().QueueStep([&] {
        // The page has to be active before its controls are looked up, because the pages share
        // numbers: 1304 is the direction box on the first page and the trigger box here.
        Sheet()->SetActivePage(1);
        strDelay = Text(1201);
        strRepeat = Selected(1303);
        strTrigger = Selected(1304);
        bObjectTrigger = Checked(1602);
        nTriggers = static_cast<int>(::SendMessageW(Item(1304), CB_GETCOUNT, 0, 0));
        // 0.26 is shown rounded as 0.3, but the record receives the exact 260 milliseconds, so the
        // stored value does not come from the rounded text.
        Enter(1201, u"0.26");
        strStored = Text(1201);
        Choose(1303, 7);
        ::CheckDlgButton(Page(), 1601, BST_CHECKED);
        // Checking a button from code sends no click, so it is sent here; it is what clears the
        // trigger to 0.
        Notify(1601, BN_CLICKED);
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_EQ(strDelay, CString(u"1.2"));
    EXPECT_EQ(strRepeat, CString(u"10"));
    EXPECT_EQ(strTrigger, CString(u"椭圆 2"));
    EXPECT_TRUE(bObjectTrigger);
    EXPECT_EQ(nTriggers, 2);
    EXPECT_EQ(strStored, CString(u"0.3"));
    EXPECT_EQ(m_record.nDelay, 260);
    EXPECT_EQ(m_record.nRepeat, 0x03000000);
    EXPECT_EQ(m_record.nTrigger, 0u);
    Host().QueueStep([&] {
        Sheet()->SetActivePage(1);
        strRepeat = Selected(1303);
        Enter(1201, u"3");
        Ok();
    });
    EXPECT_EQ(Show(0), 1);
    EXPECT_EQ(strRepeat, CString(u"直到幻灯片末尾"));
    EXPECT_EQ(m_record.nDelay, 3000);
}

TEST_F(AniOptionSheetTest, TheSetupPageShowsTheMediaAndTakesTheVolumeWhenTheMouseLetsGo)
{
    // 86399 is 23 * 3600 + 59 * 60 + 59, the last second of a day, so each field of the time shows
    // its highest value.
    m_record.nTotalTime = 86399;
    m_record.nVolume = 37;
    std::u16string(u"片头.avi").copy(m_record.szMediaFile, 259);
    CString strTime, strFile, strHide;
    int nAfterKey = 0;
    Host().QueueStep([&] {
        Sheet()->SetActivePage(2);
        strTime = Text(1501);
        strFile = Text(1502);
        strHide = Text(1102);
        const HWND hSlider = Item(1801);
        ::SetFocus(hSlider);
        // The key is only queued here. The position is read in the next step, after the sheet's
        // message loop has delivered it.
        Host().QueueKey(VK_RIGHT);
    });
    Host().QueueStep([&] {
        nAfterKey = static_cast<int>(::SendMessageW(Item(1801), TBM_GETPOS, 0, 0));
        // The key moved the slider; only a release of the mouse stores it.
        ::SendMessageW(Item(1801), TBM_SETPOS, TRUE, 37);
        // The click goes to the middle of the thumb, so that the press itself does not move the
        // slider away from 37 and the release stores just that.
        RECT rcThumb{};
        ::SendMessageW(Item(1801), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
        Host().QueueClickIn(Item(1801), (rcThumb.left + rcThumb.right) / 2, (rcThumb.top + rcThumb.bottom) / 2);
    });
    // OK waits for a step of its own, since the click queued before it must be handled first.
    Host().QueueStep([&] { Ok(); });
    // This replaces the 37 set above before the sheet opens. The slider starts at 50, the key
    // takes it to 51, and the 37 found at the end can only have come from the mouse release.
    m_record.nVolume = 50;
    EXPECT_EQ(Show(2), 1);
    EXPECT_EQ(strTime, CString(u"23:59:59"));
    EXPECT_EQ(strFile, CString(u"片头.avi"));
    EXPECT_EQ(strHide, CString(u"不播放时隐藏(&H)"));
    EXPECT_EQ(nAfterKey, 51);
    EXPECT_EQ(m_record.nVolume, 37);
    // A key press alone moves the slider and stores nothing.
    Host().QueueStep([&] {
        Sheet()->SetActivePage(2);
        ::SetFocus(Item(1801));
        Host().QueueKey(VK_RIGHT);
    });
    Host().QueueStep([&] {
        // The slider opens at the stored 37 and the key moves it to 38; after OK the record must
        // still hold 37.
        nAfterKey = static_cast<int>(::SendMessageW(Item(1801), TBM_GETPOS, 0, 0));
        Ok();
    });
    EXPECT_EQ(Show(2), 1);
    EXPECT_EQ(nAfterKey, 38);
    EXPECT_EQ(m_record.nVolume, 37);
}

// Nothing compares the pictures; the test fails only if one could not be written.
TEST_F(AniOptionSheetTest, TheObjectSheetIsSavedForAPersonToLookAt)
{
    m_record.nEffect = 7;
    m_record.nDirection = 4;
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    // The pictures go to the folder named by the environment variable, or to /tmp when it is not
    // set.
    const std::string strRoot = pszRoot != nullptr ? pszRoot : "/tmp";
    BOOL bSaved = FALSE, bTiming = FALSE;
    Host().QueueStep([&] {
        bSaved = Host().SaveWindowPng(Sheet()->GetSafeHwnd(), (strRoot + "/varnet-option-object.png").c_str());
        Sheet()->SetActivePage(1);
        bTiming = Host().SaveWindowPng(Sheet()->GetSafeHwnd(), (strRoot + "/varnet-option-timing.png").c_str());
        Sheet()->PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(Show(0), 0);
    EXPECT_TRUE(bSaved);
    EXPECT_TRUE(bTiming);
}

} // namespace ani_option_sheet_test
