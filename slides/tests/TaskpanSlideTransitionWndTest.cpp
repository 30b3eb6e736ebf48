// The transition settings window: what it shows of the pane data's record and the record it
// sends after each change, the built-in and user sounds, and apply-to-all.

#include "slides/TaskpanSlideTransitionWnd.h"

#include <fstream>

#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"
#include "platform/ui/WinUser.h"
#include "slides/TaskSlideApplyAllWnd.h"
#include "slides/TaskpanSlideTransitionCtrl.h"
#include "slides/tests/TaskpanSlideTransitionFixture.h"

using namespace transition_page_test;

namespace transition_settings_test {

// Drives a settings window through control messages and compares the records it sends. A test
// loads a record into the pane data, changes a control the way a user would, and reads the outcome
// from the list of sent actions. That list grows across the steps of one test, so later assertions
// depend on the earlier steps. A sound travels as flags plus a number: list item n from 2 up goes
// out as -n, while a file picked from disk goes out as a store id of 0 or more.
constexpr int kChimes = 8;   // "风铃"
constexpr int kBomb = 19;    // "炸弹"

// Takes the fields in the record's own units: wDuration is 100, 75 or 50 for the three listed
// speeds, and dwAdvance counts tenths of a second, so 70 means 7 seconds. wReserved is not set
// here and keeps its default.
SlideTransitionRecord Record(WORD wEffect, WORD wFlags, WORD wDuration, DWORD dwAdvance, DWORD dwSound, LONG nSound)
{
    SlideTransitionRecord record;
    record.wEffect = wEffect;
    record.wFlags = wFlags;
    record.wDuration = wDuration;
    record.dwAdvanceTime = dwAdvance;
    record.dwSoundFlags = dwSound;
    record.nSoundFile = nSound;
    return record;
}

} // namespace transition_settings_test

using namespace transition_settings_test;

class TransitionSettingsTest : public CTransitionPageFixture {
protected:
    void SetUp() override
    {
        CTransitionPageFixture::SetUp();
        // The window is created under m_pane, so the base SetUp has to run first. Emptying the
        // sent list last lets the tests count from zero, whatever creation may have sent.
        ASSERT_TRUE(m_wnd.Create(CTaskpanSlideTransitionWnd::IDD, &m_pane));
        ClearSent();
    }
    void TearDown() override
    {
        // The window goes before the base fixture tears down, because m_pane is its parent.
        m_wnd.DestroyWindow();
        CTransitionPageFixture::TearDown();
    }

    // The window reads its settings from the pane data, so the record has to be stored there
    // before LoadSettings runs. Loading only refreshes the controls: several tests rely on it
    // sending no action.
    void Load(const SlideTransitionRecord& record)
    {
        GetSlidePanData()->SetTransition(record);
        m_wnd.LoadSettings();
    }
    HWND Item(UINT nId) const { return ::GetDlgItem(m_wnd.m_hWnd, static_cast<int>(nId)); }
    // Builds the WM_COMMAND a child control would send its parent: the id in the low word, the
    // code in the high word and the control's handle in lParam.
    void Notify(UINT nId, UINT nCode)
    {
        ::SendMessageW(m_wnd.m_hWnd, WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(Item(nId)));
    }
    // CB_SETCURSEL changes the selection without notifying the parent, so CBN_SELCHANGE is sent by
    // hand. Without it the window would not react to the new choice.
    void Choose(UINT nCombo, int nItem)
    {
        ::SendMessageW(Item(nCombo), CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
        Notify(nCombo, CBN_SELCHANGE);
    }
    // BM_CLICK makes the button send its own BN_CLICKED, so no Notify call follows here.
    void Click(UINT nButton) { ::SendMessageW(Item(nButton), BM_CLICK, 0, 0); }
    // Setting the text stands for typing, and EN_KILLFOCUS for leaving the field, which is when
    // the window takes the value over.
    void TypeSeconds(LPCWSTR pszSeconds)
    {
        ::SetDlgItemTextW(m_wnd.m_hWnd, static_cast<int>(kIdcTransitionSeconds), pszSeconds);
        Notify(kIdcTransitionSeconds, EN_KILLFOCUS);
    }
    int Selection(UINT nCombo) const { return static_cast<int>(::SendMessageW(Item(nCombo), CB_GETCURSEL, 0, 0)); }
    int Count(UINT nCombo) const { return static_cast<int>(::SendMessageW(Item(nCombo), CB_GETCOUNT, 0, 0)); }
    CString Text(UINT nCombo, int nItem) const
    {
        // CB_GETLBTEXT is given no buffer size, so this array must be longer than the longest
        // item, file names included.
        WCHAR sz[300] = {};
        ::SendMessageW(Item(nCombo), CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(sz));
        return CString(sz);
    }
    CString SelectedText(UINT nCombo) const { return Text(nCombo, Selection(nCombo)); }
    CString Seconds() const
    {
        WCHAR sz[64] = {};
        ::GetDlgItemTextW(m_wnd.m_hWnd, static_cast<int>(kIdcTransitionSeconds), sz, 64);
        return CString(sz);
    }
    // Needs at least one sent action, since back() on an empty list is undefined. The reference
    // points into the growing list, so copy the record before triggering another send.
    const SentAction& Last() const { return Sent().back(); }
    // A small WAV file in the scratch folder.
    CString MakeSoundFile(const char* pszName)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is returned. Writing the name into the content makes files with
        // different names differ in their bytes too.
        std::ofstream(m_scratch.Native(pszName), std::ios::binary) << "RIFF....WAVEfmt " << pszName;
        return m_scratch.Wide(pszName);
    }
    // Must be called before the Browse item is chosen: the dialog opens inside that message and
    // takes its answer from the queue.
    void AnswerFileDialog(const CString& strPath)
    {
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(strPath);
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }
    // A default answer carries neither IDOK nor a path, which the window treats as a cancelled
    // dialog.
    void CancelFileDialog() { CHeadlessHost::Get().QueueCommonDialogAnswer(CommonDialogAnswer()); }
    // Browse stays the last item, so its index moves up by one when a user file is listed. Ask
    // again after each change instead of keeping the number.
    int BrowseItem() const { return Count(kIdcTransitionSound) - 1; }

    CTaskpanSlideTransitionWnd m_wnd;
};

TEST_F(TransitionSettingsTest, SevenSecondsAndLoopedChimesSendTheWholeRecord)
{
    // The loaded flags hold two bits that have no control on this page, to show what becomes of
    // them when the window builds its own record.
    Load(Record(30, kTransFlagAdvanceOnClick | kTransFlagHiddenSlide | 0x0004, 100, 0, 0, 0));
    Click(kIdcTransitionAfterTime);
    TypeSeconds(u"7");
    Choose(kIdcTransitionSound, kChimes);
    Click(kIdcTransitionLoop);

    // Four changes, four sends: the check box, the seconds, the sound and the loop box. Setting
    // the text does not send by itself, or there would be five.
    ASSERT_EQ(Sent().size(), 4u);
    for (const SentAction& sent : Sent())
        EXPECT_EQ(sent.nCode, 25u);
    const SlideTransitionRecord& record = Last().record;
    EXPECT_EQ(record.wEffect, 30);
    // The whole record replaces the slide's: the hidden bit and bit 2 are cleared.
    EXPECT_EQ(record.wFlags, kTransFlagAdvanceOnClick | kTransFlagAdvanceAfterTime);
    EXPECT_EQ(record.wDuration, 100);
    EXPECT_EQ(record.wReserved, 0);
    // 7 seconds times 10 tenths.
    EXPECT_EQ(record.dwAdvanceTime, 70u);
    // A literal here pins the stored value itself, so renumbering the kTransSound constants would
    // fail this line.
    EXPECT_EQ(record.dwSoundFlags, 0x16u);
    EXPECT_EQ(record.nSoundFile, -kChimes);
}

TEST_F(TransitionSettingsTest, ChoosingASpeedKeepsEverythingElseAsShown)
{
    Load(Record(20, kTransFlagAdvanceOnClick, 100, 0, kTransSoundPlay, -kBomb));
    EXPECT_EQ(SelectedText(kIdcTransitionSpeed), CString(u"慢"));
    // Speed item 1 stands for a duration of 75, between 100 at item 0 and 50 at item 2.
    Choose(kIdcTransitionSpeed, 1);
    ASSERT_EQ(Sent().size(), 1u);
    const SlideTransitionRecord& record = Last().record;
    EXPECT_EQ(record.wDuration, 75);
    EXPECT_EQ(record.wEffect, 20);
    EXPECT_EQ(record.wFlags, kTransFlagAdvanceOnClick);
    EXPECT_EQ(record.dwSoundFlags, kTransSoundPlay);
    EXPECT_EQ(record.nSoundFile, -kBomb);
}

TEST_F(TransitionSettingsTest, LoadingShowsSpeedFlagsAndTimeOfTheRecord)
{
    struct Case {
        WORD wDuration;
        int nSpeedShown;   // after "快" was shown first
        DWORD dwAdvance;
        const char16_t* pszSeconds;
    };
    const Case kCases[] = {
        {100, 0, 25, u"2.5"}, {75, 1, 20, u"2"}, {50, 2, 0, u"0"}, {60, 2, 123, u"12.3"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.wDuration);
        // Shows item 2 before each case. A duration of 60 matches none of the three speeds and
        // leaves the selection alone, so its expected 2 comes from this load.
        Load(Record(0, 0, kTransitionDurationFast, 0, 0, 0));
        // The time is shown in seconds without a needless decimal: 25 tenths give 2.5, 20 give 2
        // and 123 give 12.3.
        Load(Record(0, kTransFlagAdvanceAfterTime, c.wDuration, c.dwAdvance, 0, 0));
        EXPECT_EQ(Selection(kIdcTransitionSpeed), c.nSpeedShown);
        EXPECT_EQ(Seconds(), CString(c.pszSeconds));
        EXPECT_EQ(::SendMessageW(Item(kIdcTransitionOnClick), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(::SendMessageW(Item(kIdcTransitionAfterTime), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(::IsWindowEnabled(Item(kIdcTransitionSeconds)));
    }
    // Without the after-time flag the seconds field is disabled.
    Load(Record(0, kTransFlagAdvanceOnClick, 100, 0, 0, 0));
    EXPECT_FALSE(::IsWindowEnabled(Item(kIdcTransitionSeconds)));
    // Nine loads have run by now, two for each of the four cases and the last one, and none may
    // send.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TransitionSettingsTest, TenthsOfASecondSurviveAnotherApply)
{
    Load(Record(0, kTransFlagAdvanceAfterTime, 100, 25, 0, 0));
    // Sends what the controls show. The field reads 2.5, so parsing it as a whole number would
    // lose the half second and give 20.
    m_wnd.ApplySettings();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Last().record.dwAdvanceTime, 25u);

    struct Case {
        const char16_t* pszTyped;
        DWORD dwTenths;
    };
    // 3.25 seconds are 32.5 tenths and round up to 33. Negative input and text that is no number
    // give 0, and a value too large is held at kMaxAdvanceTenths.
    const Case kCases[] = {{u"3.25", 33}, {u"-4", 0}, {u"abc", 0}, {u"99999999999", kMaxAdvanceTenths}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszTyped));
        TypeSeconds(c.pszTyped);
        EXPECT_EQ(Last().record.dwAdvanceTime, c.dwTenths);
    }
}

TEST_F(TransitionSettingsTest, TheSoundListHoldsTheBuiltInSoundsThenBrowse)
{
    // kActionSoundCount already includes the two entries in brackets that are not sounds, and
    // Browse adds one more.
    ASSERT_EQ(Count(kIdcTransitionSound), kActionSoundCount + 1);
    EXPECT_EQ(Text(kIdcTransitionSound, 0), CString(u"[无声音]"));
    EXPECT_EQ(Text(kIdcTransitionSound, 1), CString(u"[停止前一声音]"));
    EXPECT_EQ(Text(kIdcTransitionSound, kBomb), CString(u"炸弹"));
    EXPECT_EQ(Text(kIdcTransitionSound, BrowseItem()), CString(u"浏览..."));
    EXPECT_EQ(Count(kIdcTransitionSpeed), 3);
    EXPECT_EQ(Text(kIdcTransitionSpeed, 2), CString(u"快"));
}

TEST_F(TransitionSettingsTest, BuiltInSoundsGoOutAndComeBackByIndex)
{
    struct Case {
        int nItem;
        DWORD dwSound;
        LONG nIndex;
    };
    // Items 0 and 1 differ in their flags alone, both with index 0. From item 2 on, the flag is
    // the same and the negated item number tells the sounds apart.
    const Case kCases[] = {{0, kTransSoundNone, 0}, {1, kTransSoundStopPrevious, 0}, {kBomb, kTransSoundPlay, -kBomb},
                           {2, kTransSoundPlay, -2}, {20, kTransSoundPlay, -20}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nItem);
        Choose(kIdcTransitionSound, c.nItem);
        // A copy, because the next Choose adds to the list that Last() refers into.
        const SlideTransitionRecord record = Last().record;
        EXPECT_EQ(record.dwSoundFlags, c.dwSound);
        EXPECT_EQ(record.nSoundFile, c.nIndex);
        // Moves the selection away, so that finding c.nItem again can only come from Load.
        Choose(kIdcTransitionSound, 5);
        Load(record);
        EXPECT_EQ(Selection(kIdcTransitionSound), c.nItem);
    }
}

TEST_F(TransitionSettingsTest, SoundsTheListCannotNameShowAsNoSound)
{
    // A built-in index outside the list, and a store id the document does not hold.
    for (LONG nIndex : {-9999L, 7L}) {
        SCOPED_TRACE(nIndex);
        // Starts from a real sound; otherwise item 0 could be left over from before the load.
        Choose(kIdcTransitionSound, 5);
        Load(Record(0, 1, 100, 0, kTransSoundPlay, nIndex));
        EXPECT_EQ(Selection(kIdcTransitionSound), 0);
    }
}

TEST_F(TransitionSettingsTest, ABrowsedFileIsListedStoredAndSentByItsStoreId)
{
    const CString strPath = MakeSoundFile("ring.wav");
    AnswerFileDialog(strPath);
    Choose(kIdcTransitionSound, BrowseItem());

    ASSERT_EQ(m_wnd.GetUserSoundFiles().GetSize(), 1);
    EXPECT_EQ(SelectedText(kIdcTransitionSound), CString(u"ring.wav"));
    // The built-in entries, the new file and Browse.
    EXPECT_EQ(Count(kIdcTransitionSound), kActionSoundCount + 2);
    EXPECT_EQ(Text(kIdcTransitionSound, BrowseItem()), CString(u"浏览..."));
    ASSERT_FALSE(Sent().empty());
    const SlideTransitionRecord record = Last().record;
    EXPECT_EQ(record.dwSoundFlags, kTransSoundPlay);
    // Store ids start at 0, so the sign separates them from built-in sounds. Id 0 also equals the
    // index sent for no sound, and the flags tell those two apart.
    ASSERT_GE(record.nSoundFile, 0);
    // GetEntry takes a pointer to int, hence the separate variable for the LONG field.
    int nIndex = record.nSoundFile;
    const SUniqueFileInfo* pEntry = m_doc.GetDocData()->GetUniqueFiles()->GetEntry(&nIndex);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(CString(pEntry->szName), CString(u"ring.wav"));

    // The slide's sound shows again from the store, and the same file keeps its entry.
    Choose(kIdcTransitionSound, 3);
    const size_t nSentBefore = Sent().size();
    Load(record);
    EXPECT_EQ(Sent().size(), nSentBefore);
    EXPECT_EQ(SelectedText(kIdcTransitionSound), CString(u"ring.wav"));
    AnswerFileDialog(strPath);
    Choose(kIdcTransitionSound, BrowseItem());
    // Browsing to the same path again gives the id of the first time, so no second entry is used
    // for it.
    EXPECT_EQ(Last().record.nSoundFile, record.nSoundFile);
}

TEST_F(TransitionSettingsTest, ACancelledBrowseSendsNothingAndKeepsTheSlidesSound)
{
    Load(Record(0, 1, 100, 0, kTransSoundPlay | kTransSoundLoop, -kBomb));
    CancelFileDialog();
    Choose(kIdcTransitionSound, BrowseItem());
    EXPECT_TRUE(Sent().empty());
    // The combo box stays on Browse, which names no sound. The next send therefore cannot take the
    // sound from the selection and must use the slide's own, as the speed change below checks.
    EXPECT_EQ(Selection(kIdcTransitionSound), BrowseItem());

    Choose(kIdcTransitionSpeed, 2);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Last().record.wDuration, kTransitionDurationFast);
    EXPECT_EQ(Last().record.dwSoundFlags, kTransSoundPlay | kTransSoundLoop);
    EXPECT_EQ(Last().record.nSoundFile, -kBomb);
}

TEST_F(TransitionSettingsTest, AFileNamedLikeABuiltInSoundSelectsThatSound)
{
    // The file is never created, so the match rests on its name: Explode.wav leads to list item 2.
    AnswerFileDialog(m_scratch.Wide("Explode.wav"));
    Choose(kIdcTransitionSound, BrowseItem());
    EXPECT_EQ(Selection(kIdcTransitionSound), 2);
    EXPECT_TRUE(m_wnd.GetUserSoundFiles().IsEmpty());
    EXPECT_EQ(Last().record.nSoundFile, -2);
}

TEST_F(TransitionSettingsTest, TheRecordCarriesTheEffectListsChoice)
{
    CTaskpanSlideTransitionCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 200, 200, 400), &m_pane, 100));
    // From here on the window asks the list for the effect, and keeps a pointer to it.
    m_wnd.SetEffectList(&list);
    Load(Record(40, 1, 100, 0, 0, 0));
    list.SelectCurrentEffect();
    m_wnd.ApplySettings();
    EXPECT_EQ(Last().record.wEffect, 40);
    ::SendMessageW(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 2 + 20 * 2 + 5));
    // The click at y = 2 + 40 + 5 = 47 falls in the third row of 20 pixels, and the list sends its
    // own action, code 21. ApplySettings then picks up 20 in place of the loaded 40.
    EXPECT_EQ(Sent().back().nCode, 21u);
    m_wnd.ApplySettings();
    EXPECT_EQ(Last().record.wEffect, 20);
    // Unbinds the list before it is destroyed, so that the window holds no pointer to a dead
    // control.
    m_wnd.SetEffectList(nullptr);
    list.DestroyWindow();
}

TEST_F(TransitionSettingsTest, ApplyToAllSendsTheSameRecordForEverySlide)
{
    CTaskSlideApplyAllWnd applyAll;
    ASSERT_TRUE(applyAll.Create(CTaskSlideApplyAllWnd::IDD, &m_pane));
    // Unbound, the button has no settings to send.
    ::SendMessageW(::GetDlgItem(applyAll.m_hWnd, kIdcApplyToAllSlides), BM_CLICK, 0, 0);
    EXPECT_TRUE(Sent().empty());

    applyAll.SetTransitionSettings(&m_wnd);
    Load(Record(10, kTransFlagAdvanceOnClick, 50, 0, kTransSoundStopPrevious, 0));
    ::SendMessageW(Item(kIdcTransitionSpeed), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageW(::GetDlgItem(applyAll.m_hWnd, kIdcApplyToAllSlides), BM_CLICK, 0, 0);
    // Clearing the speed selection above sent nothing, as no notification followed it. The one
    // action comes from the button.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Last().nCode, 22u);
    // With no speed selected the record falls back to 100, not to the 50 that was loaded.
    EXPECT_EQ(Last().record.wDuration, 100);
    EXPECT_EQ(Last().record.wEffect, 10);
    EXPECT_EQ(Last().record.dwSoundFlags, kTransSoundStopPrevious);
    applyAll.DestroyWindow();
}

TEST_F(TransitionSettingsTest, EnterAndEscapeLeaveThePageOpen)
{
    ::SendMessageW(m_wnd.m_hWnd, WM_COMMAND, IDOK, 0);
    ::SendMessageW(m_wnd.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    // A dialog's default handling of these two commands closes it, so the page has to override
    // both.
    EXPECT_TRUE(::IsWindow(m_wnd.m_hWnd));
}
