// PlaySound: finds the sound, checks that it is a WAV image, and plays it on a media player
// of its own, one sound at a time.
#include "platform/media/PlaySound.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Path.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/SoundResource.h"
#include "platform/media/WaveFile.h"

namespace lumora::media {
namespace {

// Files larger than this are no sound for PlaySound.
constexpr std::streamoff kMaxSoundFileBytes = 256 * 1024 * 1024;

struct SystemSound {
    const char16_t* pszAlias;
    DWORD dwAliasId;
    double dFrequency;
};
constexpr int kSystemSoundMs = 200;
constexpr SystemSound kSystemSounds[] = {
    {u"SystemDefault", SND_ALIAS_SYSTEMDEFAULT, 880.0}, {u".Default", SND_ALIAS_SYSTEMDEFAULT, 880.0},
    {u"SystemAsterisk", SND_ALIAS_SYSTEMASTERISK, 1320.0}, {u"SystemExclamation", SND_ALIAS_SYSTEMEXCLAMATION, 660.0},
    {u"SystemHand", SND_ALIAS_SYSTEMHAND, 440.0},          {u"SystemQuestion", SND_ALIAS_SYSTEMQUESTION, 990.0},
    {u"SystemStart", SND_ALIAS_SYSTEMSTART, 523.0},        {u"SystemExit", SND_ALIAS_SYSTEMEXIT, 392.0},
};

// A sound found for a call: its bytes (owned or borrowed) and what to call it in the record.
struct FoundSound {
    std::vector<BYTE> arrOwned;
    const BYTE* pData = nullptr;
    size_t nSize = 0;
    CString strPlayed;
};

void Own(FoundSound& found, std::vector<BYTE> arr)
{
    found.arrOwned = std::move(arr);
    found.pData = found.arrOwned.data();
    found.nSize = found.arrOwned.size();
}

const SystemSound* FindSystemSound(LPCWSTR pszAlias, DWORD dwAliasId)
{
    for (const SystemSound& s : kSystemSounds) {
        if (pszAlias ? CString(s.pszAlias).CompareNoCase(pszAlias) == 0 : s.dwAliasId == dwAliasId)
            return &s;
    }
    return nullptr;
}

bool FindAlias(LPCWSTR pszAlias, DWORD dwAliasId, FoundSound& found)
{
    const SystemSound* p = FindSystemSound(pszAlias, dwAliasId);
    if (!p)
        return false;
    Own(found, MakeToneWave(p->dFrequency, kSystemSoundMs));
    found.strPlayed = p->pszAlias;
    return true;
}

bool FindFile(LPCWSTR pszPath, FoundSound& found)
{
    std::ifstream file(NativePath(pszPath), std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff nSize = file.tellg();
    if (nSize <= 0 || nSize > kMaxSoundFileBytes)
        return false;
    std::vector<BYTE> arr(static_cast<size_t>(nSize));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(arr.data()), nSize))
        return false;
    Own(found, std::move(arr));
    found.strPlayed = pszPath;
    return true;
}

bool FindResource(LPCWSTR pszName, HMODULE hModule, FoundSound& found)
{
    SoundResourceEntry entry{};
    if (!FindSoundResource(hModule, pszName, &entry))
        return false;
    found.pData = entry.pData;
    found.nSize = entry.nSize;
    found.strPlayed = IS_INTRESOURCE(pszName) ? CString(u"resource") : CString(u"resource ") + pszName;
    return true;
}

bool FindMemory(LPCWSTR pszSound, FoundSound& found)
{
    // The caller's image states its own size, as it does for the platform's call.
    const auto* pData = reinterpret_cast<const BYTE*>(pszSound);
    found.pData = pData;
    found.nSize = StatedWaveSize(pData);
    found.strPlayed = u"<memory>";
    return found.nSize > 0;
}

// Finds the sound the flags name; FALSE when there is none.
bool FindSound(LPCWSTR pszSound, HMODULE hModule, DWORD dwFlags, FoundSound& found)
{
    if ((dwFlags & SND_ALIAS_ID) == SND_ALIAS_ID)
        return FindAlias(nullptr, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pszSound)), found);
    if ((dwFlags & SND_RESOURCE) == SND_RESOURCE)
        return FindResource(pszSound, hModule, found);
    if (dwFlags & SND_MEMORY)
        return FindMemory(pszSound, found);
    if (IS_INTRESOURCE(pszSound))
        return false;
    if (dwFlags & SND_FILENAME)
        return FindFile(pszSound, found);
    if (dwFlags & SND_ALIAS)
        return FindAlias(pszSound, 0, found);
    // Neither said: an alias of that name, else a file.
    return FindAlias(pszSound, 0, found) || FindFile(pszSound, found);
}

CString RecordedName(LPCWSTR pszSound, DWORD dwFlags)
{
    if (!pszSound)
        return CString();
    if ((dwFlags & SND_MEMORY) && (dwFlags & SND_RESOURCE) != SND_RESOURCE)
        return u"<memory>";
    if (IS_INTRESOURCE(pszSound) || (dwFlags & SND_ALIAS_ID) == SND_ALIAS_ID) {
        CString str;
        str.Format(u"#%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(pszSound)));
        return str;
    }
    return pszSound;
}

// The end of a synchronous sound, signalled from the player's thread.
struct PlaybackEnd {
    std::mutex mutex;
    std::condition_variable cv;
    bool bEnded = false;
    std::atomic<bool> bFinished{false};  // bEnded, readable without the mutex
};

class CSoundService {
public:
    static CSoundService& Get()
    {
        static auto* pService = new CSoundService;
        return *pService;
    }

    void Play(LPCWSTR pszSound, HMODULE hModule, DWORD dwFlags, SoundCall& call);
    void StopAll();
    bool IsPlaying();

private:
    // A looping sound plays on across the moment it restarts, until it stops or fails to.
    bool IsPlayingLocked() const
    {
        if (!m_pPlayer)
            return false;
        return m_bLooping ? !m_pEnd->bFinished.load() : !m_pPlayer->IsComplete();
    }
    void Start(const FoundSound& found, const CString& strName, DWORD dwFlags, SoundCall& call);

    std::mutex m_mutex;
    std::unique_ptr<CMediaPlayer> m_pPlayer;
    std::shared_ptr<PlaybackEnd> m_pEnd;  // of m_pPlayer
    bool m_bLooping = false;
    CString m_strName;  // of the sound playing, for SND_PURGE with a name
};

void CSoundService::StopAll()
{
    std::unique_ptr<CMediaPlayer> pOld;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pOld = std::move(m_pPlayer);
        m_pEnd.reset();
        m_bLooping = false;
        m_strName.Empty();
    }
    // Closed outside the lock: a synchronous sound's waiter must not hold it up.
    pOld.reset();
}

bool CSoundService::IsPlaying()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return IsPlayingLocked();
}

void CSoundService::Play(LPCWSTR pszSound, HMODULE hModule, DWORD dwFlags, SoundCall& call)
{
    if (!pszSound) {
        StopAll();
        call.outcome = SoundOutcome::Stopped;
        call.bResult = TRUE;
        return;
    }
    if (dwFlags & SND_PURGE) {
        bool bSame = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            bSame = m_strName.CompareNoCase(call.strSound) == 0;
        }
        if (bSame)
            StopAll();
        call.outcome = SoundOutcome::Stopped;
        call.bResult = TRUE;
        return;
    }
    // A loop would never end a synchronous call.
    if (((dwFlags & SND_LOOP) && !(dwFlags & SND_ASYNC)) || ((dwFlags & SND_NOSTOP) && IsPlaying())) {
        call.outcome = SoundOutcome::Refused;
        return;
    }
    FoundSound found;
    WaveFormat format;
    if (FindSound(pszSound, hModule, dwFlags, found) && ReadWaveFormat(found.pData, found.nSize, &format)) {
        found.nSize = format.nImageSize;
        Start(found, call.strSound, dwFlags, call);
        return;
    }
    if (dwFlags & SND_NODEFAULT) {
        call.outcome = SoundOutcome::NotFound;
        return;
    }
    FoundSound fallback;
    FindAlias(nullptr, SND_ALIAS_SYSTEMDEFAULT, fallback);
    Start(fallback, fallback.strPlayed, dwFlags & ~SND_LOOP, call);
    if (call.outcome == SoundOutcome::Played)
        call.outcome = SoundOutcome::PlayedDefault;
}

void CSoundService::Start(const FoundSound& found, const CString& strName, DWORD dwFlags, SoundCall& call)
{
    StopAll();
    std::unique_ptr<CMediaPlayer> pPlayer = CreateMediaPlayer();
    if (!pPlayer->OpenMemory(found.pData, found.nSize)) {
        call.outcome = SoundOutcome::Failed;
        return;
    }
    auto pEnd = std::make_shared<PlaybackEnd>();
    const bool bLoop = (dwFlags & SND_LOOP) != 0;
    CMediaPlayer* pRaw = pPlayer.get();
    pPlayer->SetEventCallback([pEnd, bLoop, pRaw](const MediaEvent& event) {
        if (bLoop && event.nCode == EC_COMPLETE && pRaw->SetPosition(0))
            return;
        std::lock_guard<std::mutex> lock(pEnd->mutex);
        pEnd->bEnded = true;
        pEnd->bFinished = true;
        pEnd->cv.notify_all();
    });
    if (!pPlayer->Run()) {
        call.outcome = SoundOutcome::Failed;
        return;
    }
    std::unique_ptr<CMediaPlayer> pOld;  // a sound another thread started meanwhile
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pOld = std::move(m_pPlayer);
        m_pPlayer = std::move(pPlayer);
        m_pEnd = pEnd;
        m_bLooping = bLoop;
        m_strName = strName;
    }
    pOld.reset();
    call.outcome = SoundOutcome::Played;
    call.strPlayed = found.strPlayed;
    call.bResult = TRUE;
    if (dwFlags & SND_ASYNC)
        return;
    // Synchronous: the call returns when the sound ends, or when another thread stops it.
    // A stop closes the player without an event, so the wait looks again now and then.
    constexpr auto kStopCheck = std::chrono::milliseconds(50);
    std::unique_lock<std::mutex> lock(pEnd->mutex);
    while (!pEnd->bEnded) {
        pEnd->cv.wait_for(lock, kStopCheck);
        std::lock_guard<std::mutex> lockService(m_mutex);
        if (m_pPlayer.get() != pRaw)
            break;
    }
}

} // namespace
} // namespace lumora::media

BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hModule, DWORD fdwSound)
{
    SoundCall call;
    call.strSound = lumora::media::RecordedName(pszSound, fdwSound);
    call.hModule = hModule;
    call.dwFlags = fdwSound;
    lumora::media::CSoundService::Get().Play(pszSound, hModule, fdwSound, call);
    LumoraDefaultSoundRecorder().RecordSoundCall(call);
    return call.bResult;
}

BOOL sndPlaySoundW(LPCWSTR pszSound, UINT fuSound)
{
    // Its flags are PlaySound's; a name is an alias or a file, as PlaySound takes it unqualified.
    return PlaySoundW(pszSound, nullptr, fuSound & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP));
}

BOOL LumoraIsSoundPlaying() { return lumora::media::CSoundService::Get().IsPlaying() ? TRUE : FALSE; }

void LumoraStopAllSounds() { lumora::media::CSoundService::Get().StopAll(); }
