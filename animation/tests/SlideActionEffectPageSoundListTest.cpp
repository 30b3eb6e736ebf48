// The sound list of the "效果" page: built-in sounds, browsed files and the document's store.

#include "animation/SlideActionEffectPage1.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/tests/EffectOptionsSheetTestSupport.h"
#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"

using namespace effect_sheet_test;

// Opens the effect page on shape 3 and drives its sound list. A chosen sound ends up in
// effect.sound as flags plus a number, which is negative for a built-in sound and zero or more for
// a file copied into the document's store.
class SlideActionEffectPageSoundListTest : public EffectSheetTest {
protected:
    HWND OpenOn(SXBuild* pBuild)
    {
        // Assigning replaces the previous page object, so a test that opens twice destroys the
        // first window beforehand.
        m_pPage = std::make_unique<CSlideActionEffectPage1>(m_pShape, pBuild);
        return Open(*m_pPage, IDD_SLIDE_ACTION_EFFECT);
    }
    // An empty path stands for pressing Cancel. The answer is queued before the choice because
    // choosing 浏览... asks for the file at once, inside Choose.
    void Browse(HWND hPage, const CString& strPath)
    {
        CommonDialogAnswer answer;
        answer.nResult = strPath.IsEmpty() ? IDCANCEL : IDOK;
        if (!strPath.IsEmpty())
            answer.arrStrings = {strPath};
        Host().QueueCommonDialogAnswer(answer);
        Choose(hPage, IDC_EFFECT_SOUND, u"浏览...");
    }
    int StoreCount() const { return static_cast<int>(Data()->GetUniqueFiles()->GetSize()); }
    void SetUp() override
    {
        EffectSheetTest::SetUp();
        m_pShape = AddShape(3);
    }

    CShapeObj* m_pShape = nullptr;
    std::unique_ptr<CSlideActionEffectPage1> m_pPage;
};

// The 22 entries are none, stop, 19 built-in sounds at 2 to 20, and browse at 21. A built-in sound
// is stored as its entry number negated: 风铃 is -8 and 照相机, entry 20, is -20.
TEST_F(SlideActionEffectPageSoundListTest, TheListHoldsTheFixedEntriesAndSelectsTheSetting)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    pBuild->effect.sound = {kSoundFile, -8};  // 风铃
    HWND hPage = OpenOn(pBuild);
    ASSERT_EQ(ComboCount(hPage, IDC_EFFECT_SOUND), 22);
    EXPECT_EQ(ComboText(hPage, IDC_EFFECT_SOUND, 0), CString(u"[无声音]"));
    EXPECT_EQ(ComboText(hPage, IDC_EFFECT_SOUND, 1), CString(u"[停止前一声音]"));
    EXPECT_EQ(ComboText(hPage, IDC_EFFECT_SOUND, 2), CString(u"爆炸"));
    EXPECT_EQ(ComboText(hPage, IDC_EFFECT_SOUND, 20), CString(u"照相机"));
    EXPECT_EQ(ComboText(hPage, IDC_EFFECT_SOUND, 21), CString(u"浏览..."));
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_SOUND), CString(u"风铃"));
    EXPECT_TRUE(IsEnabled(hPage, IDC_EFFECT_VOLUME));

    Choose(hPage, IDC_EFFECT_SOUND, u"[停止前一声音]");
    EXPECT_EQ(pBuild->effect.sound.dwFlags, kSoundStopAll);
    EXPECT_EQ(pBuild->effect.sound.nSound, 0);
    // Stopping the previous sound plays nothing new, so there is no volume to set.
    EXPECT_FALSE(IsEnabled(hPage, IDC_EFFECT_VOLUME));
    Choose(hPage, IDC_EFFECT_SOUND, u"照相机");
    EXPECT_EQ(pBuild->effect.sound.dwFlags, kSoundFile);
    EXPECT_EQ(pBuild->effect.sound.nSound, -20);
    Choose(hPage, IDC_EFFECT_SOUND, u"[无声音]");
    EXPECT_EQ(pBuild->effect.sound.GetKind(), kSoundNone);
}

TEST_F(SlideActionEffectPageSoundListTest, BrowsingABuiltInFileSelectsItsEntryWithoutCopyingIt)
{
    // The bytes are only a stub, so it is the file name that ties this to 爆炸, entry 2.
    const CString strPath = WriteFile("EXPLODE.WAV", "RIFF....WAVE");
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    HWND hPage = OpenOn(pBuild);
    const int nStored = StoreCount();
    Browse(hPage, strPath);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_SOUND), CString(u"爆炸"));
    EXPECT_EQ(pBuild->effect.sound.dwFlags, kSoundFile);
    EXPECT_EQ(pBuild->effect.sound.nSound, -2);
    EXPECT_EQ(StoreCount(), nStored);
    EXPECT_EQ(ComboCount(hPage, IDC_EFFECT_SOUND), 22);
}

// The store index identifies the file: browsing again, reopening the page and choosing by name
// have to lead back to nIndex, with the store just one file larger than at the start.
TEST_F(SlideActionEffectPageSoundListTest, AnotherFileIsCopiedOnceAndFoundAgainOnTheNextOpening)
{
    const CString strPath = WriteFile("ding.wav", "RIFF-ding-WAVE");
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    HWND hPage = OpenOn(pBuild);
    const int nStored = StoreCount();
    Browse(hPage, strPath);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_SOUND), CString(u"ding.wav"));
    // The new file gets an entry of its own, 22 + 1.
    EXPECT_EQ(ComboCount(hPage, IDC_EFFECT_SOUND), 23);
    EXPECT_EQ(StoreCount(), nStored + 1);
    const LONG nIndex = pBuild->effect.sound.nSound;
    EXPECT_GE(nIndex, 0);
    EXPECT_EQ(pBuild->effect.sound.dwFlags, kSoundFile);
    // The same file again keeps the entry.
    Browse(hPage, strPath);
    EXPECT_EQ(ComboCount(hPage, IDC_EFFECT_SOUND), 23);
    EXPECT_EQ(pBuild->effect.sound.nSound, nIndex);

    // A later opening shows the stored file and reuses its entry.
    m_pPage->DestroyWindow();
    HWND hAgain = OpenOn(pBuild);
    EXPECT_EQ(SelectedText(hAgain, IDC_EFFECT_SOUND), CString(u"ding.wav"));
    // Moving to 鼓掌 and back shows that the entry still carries its store index after reopening.
    Choose(hAgain, IDC_EFFECT_SOUND, u"鼓掌");
    Choose(hAgain, IDC_EFFECT_SOUND, u"ding.wav");
    EXPECT_EQ(pBuild->effect.sound.nSound, nIndex);
    Choose(hAgain, IDC_EFFECT_SOUND, u"鼓掌");
    // With another sound selected, browsing has to find the stored copy again and cannot simply
    // keep the selection.
    Browse(hAgain, strPath);
    EXPECT_EQ(pBuild->effect.sound.nSound, nIndex);
    EXPECT_EQ(StoreCount(), nStored + 1);
}

// Cancel and failure end differently: Cancel goes back to the earlier choice, -5, while an
// unreadable file drops it and falls back to no sound.
TEST_F(SlideActionEffectPageSoundListTest, ACancelledOrUnreadableBrowseLeavesNoFileSound)
{
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    pBuild->effect.sound = {kSoundFile, -5};
    HWND hPage = OpenOn(pBuild);
    Browse(hPage, CString());
    EXPECT_EQ(pBuild->effect.sound.dwFlags, kSoundFile);
    EXPECT_EQ(pBuild->effect.sound.nSound, -5);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_SOUND), CString(u"打字机"));

    // A file that cannot be read is not taken for a sound.
    Browse(hPage, m_scratch.Wide("missing.wav"));
    EXPECT_EQ(pBuild->effect.sound.GetKind(), kSoundNone);
    EXPECT_EQ(SelectedText(hPage, IDC_EFFECT_SOUND), CString(u"[无声音]"));
}
