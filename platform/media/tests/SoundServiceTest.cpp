/*
 * Drives PlaySoundW and sndPlaySoundW against the fake output and checks two things: what the call
 * returns, and what the headless host recorded about it. The fixture adds nothing to MediaTest,
 * whose set-up empties the host before each test, so counts and positions in the call list start
 * from zero. The tests on playing, stopping and looping run in real time, so the lengths of their
 * waves are chosen to outlast, or to fall short of, the checks that follow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/host/HeadlessHost.h"
#include "platform/media/PlaySound.h"
#include "platform/media/tests/MediaTestSupport.h"

namespace {

class SoundServiceTest : public MediaTest {};

constexpr UINT kClickSoundId = 30101;
// One static image serves both the registered resource and the SND_MEMORY case, so the address
// handed out stays valid until the process ends.
const std::vector<BYTE>& ClickWave()
{
    static const std::vector<BYTE> arr = MakeTestWave(150);
    return arr;
}

void RegisterClickSound()
{
    // Registration happens once per process, however many tests ask for it. The entry array is
    // static as well, so the pointer given to the registry doesn't dangle.
    static const bool bRegistered = [] {
        static const SoundResourceEntry kSounds[] = {{kClickSoundId, u"Click", ClickWave().data(), ClickWave().size()}};
        LumoraRegisterSounds(kSounds, 1);
        return true;
    }();
    (void)bRegistered;
}

SoundCall LastCall()
{
    const auto arr = CHeadlessHost::Get().GetSoundCalls();
    // With no call recorded, a default SoundCall comes back, so a missing record shows up as a
    // failed comparison and not as a read past the list.
    return arr.empty() ? SoundCall{} : arr.back();
}

TEST_F(SoundServiceTest, EachKindOfSoundIsFoundOrGivesItsOutcome)
{
    RegisterClickSound();
    const CString strWave = WriteWave("tone.wav", 200);
    // A hundred 'x' bytes: the file exists and can be read, but it has no RIFF tag, so the failure
    // comes from its content.
    const CString strText = WriteBytes("text.wav", std::vector<BYTE>(100, 'x'));
    const CString strMissing = TestPath("missing.wav");
    struct SoundCase {
        const char* pszWhat;
        LPCWSTR pszSound;
        DWORD dwFlags;
        BOOL bResult;
        SoundOutcome outcome;
        const char16_t* pszPlayed;
    };
    // Each row gives the call, its result and what the host should record as played. With
    // SND_NODEFAULT a sound that isn't found fails; without it the default sound plays and the
    // call succeeds. The name "click" finds the entry registered as "Click", so the lookup ignores
    // case. New rows belong after the resource-by-id row, or the index used at the end of the test
    // has to change.
    const SoundCase kCases[] = {
        {"a file", strWave, SND_ASYNC | SND_FILENAME, TRUE, SoundOutcome::Played, strWave},
        {"a file by an unqualified name", strWave, SND_ASYNC, TRUE, SoundOutcome::Played, strWave},
        {"a missing file", strMissing, SND_ASYNC | SND_FILENAME | SND_NODEFAULT, FALSE, SoundOutcome::NotFound, u""},
        {"a missing file, default allowed", strMissing, SND_ASYNC | SND_FILENAME, TRUE, SoundOutcome::PlayedDefault,
         u"SystemDefault"},
        {"a file that is no WAV", strText, SND_ASYNC | SND_FILENAME | SND_NODEFAULT, FALSE, SoundOutcome::NotFound, u""},
        {"a resource by id", MAKEINTRESOURCEW(kClickSoundId), SND_ASYNC | SND_RESOURCE, TRUE, SoundOutcome::Played,
         u"resource"},
        {"a resource by name", u"click", SND_ASYNC | SND_RESOURCE, TRUE, SoundOutcome::Played, u"resource click"},
        {"a missing resource", MAKEINTRESOURCEW(kClickSoundId + 1), SND_ASYNC | SND_RESOURCE | SND_NODEFAULT, FALSE,
         SoundOutcome::NotFound, u""},
        {"a wave in memory", reinterpret_cast<LPCWSTR>(ClickWave().data()), SND_ASYNC | SND_MEMORY, TRUE,
         SoundOutcome::Played, u"<memory>"},
        {"a system alias", u"SystemAsterisk", SND_ASYNC | SND_ALIAS, TRUE, SoundOutcome::Played, u"SystemAsterisk"},
        {"a system alias id", reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(SND_ALIAS_SYSTEMHAND)),
         SND_ASYNC | SND_ALIAS_ID, TRUE, SoundOutcome::Played, u"SystemHand"},
        {"an unknown alias", u"NoSuchSound", SND_ASYNC | SND_ALIAS | SND_NODEFAULT, FALSE, SoundOutcome::NotFound, u""},
        {"a loop that would never return", strWave, SND_LOOP | SND_FILENAME, FALSE, SoundOutcome::Refused, u""},
        {"null stops", nullptr, 0, TRUE, SoundOutcome::Stopped, u""},
    };
    // The rows run in order against one host, without a stop between them, so an asynchronous
    // sound may still be playing when the next row starts.
    for (const SoundCase& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(PlaySoundW(c.pszSound, nullptr, c.dwFlags), c.bResult);
        const SoundCall call = LastCall();
        EXPECT_EQ(call.dwFlags, c.dwFlags);
        EXPECT_EQ(call.bResult, c.bResult);
        EXPECT_EQ(call.outcome, c.outcome);
        EXPECT_EQ(call.strPlayed, CString(c.pszPlayed));
    }
    // One record per call, failed and refused ones included; a retry that logged twice would show
    // here.
    EXPECT_EQ(CHeadlessHost::Get().GetSoundCalls().size(), std::size(kCases));
    // Row 5, counted from zero, is the resource by id. An integer id is recorded as "#" and its
    // decimal number.
    EXPECT_EQ(CHeadlessHost::Get().GetSoundCalls()[5].strSound, CString(u"#30101"));
}

TEST_F(SoundServiceTest, AnAsyncSoundPlaysUntilANullSoundStopsIt)
{
    // Three seconds is far longer than the checks take, so the sound can't end by itself and pass
    // for a stopped one.
    const CString strWave = WriteWave("long.wav", 3000);
    ASSERT_TRUE(PlaySoundW(strWave, nullptr, SND_ASYNC | SND_FILENAME));
    EXPECT_TRUE(LumoraIsSoundPlaying());
    // SND_NOSTOP keeps what plays.
    EXPECT_FALSE(PlaySoundW(strWave, nullptr, SND_ASYNC | SND_FILENAME | SND_NOSTOP));
    EXPECT_EQ(LastCall().outcome, SoundOutcome::Refused);
    EXPECT_TRUE(LumoraIsSoundPlaying());
    ASSERT_TRUE(PlaySoundW(nullptr, nullptr, 0));
    EXPECT_FALSE(LumoraIsSoundPlaying());
}

TEST_F(SoundServiceTest, PurgeWithANameStopsOnlyThatSound)
{
    const CString strWave = WriteWave("long.wav", 3000);
    ASSERT_TRUE(PlaySoundW(strWave, nullptr, SND_ASYNC | SND_FILENAME));
    // Purging a name that isn't playing still succeeds; only the state of the playing sound tells
    // the two purges apart.
    EXPECT_TRUE(PlaySoundW(u"other.wav", nullptr, SND_PURGE));
    EXPECT_TRUE(LumoraIsSoundPlaying());
    EXPECT_TRUE(PlaySoundW(strWave, nullptr, SND_PURGE));
    EXPECT_FALSE(LumoraIsSoundPlaying());
}

TEST_F(SoundServiceTest, ASynchronousSoundReturnsWhenItHasPlayed)
{
    const CString strWave = WriteWave("short.wav", 200);
    // The call blocks for the 200 ms of the wave, so nothing is left playing once it returns.
    ASSERT_TRUE(PlaySoundW(strWave, nullptr, SND_SYNC | SND_FILENAME));
    EXPECT_FALSE(LumoraIsSoundPlaying());
    EXPECT_EQ(LastCall().outcome, SoundOutcome::Played);
}

TEST_F(SoundServiceTest, ALoopingSoundGoesOnPastItsEndAndANewSoundReplacesIt)
{
    const CString strLoop = WriteWave("loop.wav", 100);
    const CString strOther = WriteWave("other.wav", 3000);
    ASSERT_TRUE(PlaySoundW(strLoop, nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME));
    // 400 ms is four times the length of the wave, so a sound still playing at this point must
    // have started over.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(LumoraIsSoundPlaying());
    // The replacement needs no stop first: without SND_NOSTOP a new sound takes over from the
    // loop.
    ASSERT_TRUE(PlaySoundW(strOther, nullptr, SND_ASYNC | SND_FILENAME));
    EXPECT_TRUE(LumoraIsSoundPlaying());
    ASSERT_TRUE(PlaySoundW(nullptr, nullptr, SND_PURGE));
    EXPECT_FALSE(LumoraIsSoundPlaying());
}

TEST_F(SoundServiceTest, SndPlaySoundKeepsOnlyItsOwnFlags)
{
    const CString strWave = WriteWave("tone.wav", 100);
    // SND_FILENAME is passed on purpose: the recorded flags must lack it, and the path must still
    // be found without it.
    ASSERT_TRUE(sndPlaySoundW(strWave, SND_ASYNC | SND_NODEFAULT | SND_FILENAME));
    EXPECT_EQ(LastCall().dwFlags, SND_ASYNC | SND_NODEFAULT);
    EXPECT_EQ(LastCall().outcome, SoundOutcome::Played);
}

} // namespace
