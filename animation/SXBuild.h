#pragma once
// The animation item of a slide: one SXBuild per animated object, paragraph or board element,
// kept in order by the slide's page record. Its AnimationEffect says what plays, with what
// options, timing and sound; a motion-path effect owns its CAnimationPath. The stream form is
// byte-exact; in memory the path is a pointer.

#include <memory>

#include "platform/base/WinTypes.h"

class CAnimationPath;
class CEasyFile;

// Sound kinds, bits 0-3 of the sound flags.
constexpr DWORD kSoundKindMask = 0x0F;
constexpr DWORD kSoundNone = 0;
constexpr DWORD kSoundStopAll = 1;
constexpr DWORD kSoundResource = 5;
constexpr DWORD kSoundFile = 6;
constexpr DWORD kSoundLoopMask = 0xF0;
constexpr DWORD kSoundLoop = 0x10;
// The option word holds no font-name index from this value on.
constexpr DWORD kNoFontNameIndex = 0x10000000;
// The last effect word is stored by writers above this version.
constexpr DWORD kEffectColourWordVersion = 0x08070101;
// String id of the default font of a change-font effect.
constexpr UINT kDefaultEffectFontId = 7142;
// Repeat words.
constexpr DWORD kRepeatUntilClick = 0xFFFE;
constexpr DWORD kRepeatUntilSlideEnd = 0xFFFF;
// Durations of the duration emphases, in the speed word.
constexpr LONG kDurationUntilClick = 0xFFFFFFE;
constexpr LONG kDurationUntilSlideEnd = 0xFFFFFFF;
// Starts.
constexpr LONG kStartOnClick = -1;
constexpr LONG kStartWithPrevious = -2;
constexpr LONG kStartAfterPrevious = -3;

struct SoundSetting {
    DWORD dwFlags = 0;
    // 0 or more: an entry of the document's embedded-file store; below -1: built-in sound -n.
    LONG nSound = 0;

    DWORD GetKind() const { return dwFlags & kSoundKindMask; }
    BOOL IsLooping() const { return (dwFlags & kSoundLoopMask) == kSoundLoop; }
    void Save(CEasyFile* pFile) const;
    void Load(CEasyFile* pFile);
    // Asynchronous; a built-in sound is stored back as a file sound.
    void Play();
};
static_assert(sizeof(SoundSetting) == 8);

struct AnimationEffect {
    DWORD dwEffect = 0;          // the effect code
    DWORD dwColorOption = 0;     // the colour that colour blend and style emphasis apply
    DWORD dwOption = 0;          // option flags and choice, bits 12-31 a numeric value
    LONG nMediaStop = 0;         // media play: -1 on a click, N after N slides
    COLORREF crDim = 0;          // the colour of the dim after-effect
    SoundSetting sound;          // played when the effect starts
    DWORD dwAfterEffect = 0;     // after-effect, text sending, amount between words
    LONG nDelay = 0;             // tenths of a second
    LONG nSpeed = 0;             // hundredths of a second, or a duration word
    DWORD dwRepeat = 0;          // count in the low 16 bits, or a repeat word
    LONG nStart = 0;             // a start, or the id of the triggering object
    std::unique_ptr<CAnimationPath> pPath;   // motion paths only

    AnimationEffect();
    ~AnimationEffect();
    AnimationEffect(const AnimationEffect&) = delete;
    AnimationEffect& operator=(const AnimationEffect&) = delete;

    DWORD GetClass() const;
    int GetIndex() const;
    // Registers the default font in the document's name table when the option word holds none.
    int GetFontNameIndex();
    void SetAmount(int nValue);
    void SetRepeat(int nCount);
    void Save(CEasyFile* pFile);
    // Throws CArchiveException for damage.
    void Load(CEasyFile* pFile);
    // The colour word is read when the stream has it: always for a copy, for a document only
    // above the writer version that added it.
    void Load(CEasyFile* pFile, BOOL bColourWord);
};

struct SXBuild {
    DWORD dwTarget = 0;          // bits 28-31 the target kind
    DWORD dwTargetOptions = 0;
    LONG nObjectId = 0;
    LONG nParagraphId = -1;      // -1 the whole object, -2 a text box's frame
    AnimationEffect effect;

    SXBuild();
    ~SXBuild();
    SXBuild(const SXBuild&) = delete;
    // A deep copy through the stream form.
    SXBuild& operator=(const SXBuild& other);
    static void Assign(SXBuild* pDestination, const SXBuild* pSource);
    static std::unique_ptr<SXBuild> Clone(const SXBuild* pSource);

    int GetTargetKind() const { return static_cast<int>(dwTarget >> 28); }
    void SetTargetKind(int nKind) { dwTarget = (dwTarget & 0x0FFFFFFF) | (static_cast<DWORD>(nKind) << 28); }
    void Save(CEasyFile* pFile);
    // Throws CArchiveException for damage.
    void Load(CEasyFile* pFile);

private:
    void Load(CEasyFile* pFile, BOOL bColourWord);
};

BOOL IsMediaBuild(const SXBuild* pBuild);
BOOL IsSameBuildTarget(const SXBuild* a, const SXBuild* b);
// Two 32-byte records compared as eight 32-bit words.
BOOL CompareWords32(const void* a, const void* b);
