/*
 * Writes and reads animation items as a flat sequence of 32-bit words with file references and an
 * optional path in between. SXBuild stores its target words and then hands the stream to its
 * AnimationEffect, which in turn calls SoundSetting and CAnimationPath. Save and Load must keep
 * the same order and the same conditions, since nothing in the stream names its fields. Copying
 * uses this form too: Assign saves the source to memory and loads it into the destination. File
 * references and font names are resolved against the active document.
 */
#include "animation/SXBuild.h"

#include <cstring>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/UniqueNameArray.h"
#include "graphics/FileReference.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"

namespace sx_build {

constexpr UINT kCopyGrowBytes = 64 * 1024;
constexpr DWORD kAmountMask = 0x0FFFFF00;
constexpr int kAmountShift = 8;
constexpr DWORD kOptionValueShift = 12;
constexpr DWORD kOptionFlagsMask = 0x00000FFF;
constexpr int kRepeatMax = 0xFFFF;

void WriteDword(CEasyFile* pFile, DWORD dw)
{
    pFile->Write(&dw, sizeof(dw));
}

DWORD ReadDword(CEasyFile* pFile)
{
    DWORD dw = 0;
    // A short read throws, so callers never continue with a partial value.
    if (pFile->Read(&dw, sizeof(dw)) != sizeof(dw))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return dw;
}

LONG ReadLong(CEasyFile* pFile)
{
    return static_cast<LONG>(ReadDword(pFile));
}

// Documents from before the colour option word was stored leave it as it was.
bool StreamHasColourWord()
{
    // With no active document the word is taken to be present.
    const CDocData* pDocData = GetActiveDocData();
    return pDocData == nullptr || pDocData->GetWriterVersion() > kEffectColourWordVersion;
}

} // namespace sx_build

// ---- SoundSetting

void SoundSetting::Save(CEasyFile* pFile) const
{
    // Kind none ends the record after these four bytes. Otherwise the index follows, and an index
    // of 0 or more brings a file reference with it. Load has to take the same branches, or it
    // misreads whatever comes next.
    sx_build::WriteDword(pFile, dwFlags);
    if (GetKind() == kSoundNone)
        return;
    sx_build::WriteDword(pFile, static_cast<DWORD>(nSound));
    if (nSound >= 0)
        WriteFileRef(pFile, GetActiveDocData(), nSound, kFileRefStore);
}

void SoundSetting::Load(CEasyFile* pFile)
{
    dwFlags = sx_build::ReadDword(pFile);
    if (GetKind() == kSoundNone)
        return;
    nSound = sx_build::ReadLong(pFile);
    if (nSound >= 0) {
        int nIndex = nSound;
        ReadFileRef(pFile, GetActiveDocData(), &nIndex, kFileRefStore);
        nSound = nIndex;
    }
}

// ---- AnimationEffect

AnimationEffect::AnimationEffect() = default;

AnimationEffect::~AnimationEffect() = default;

DWORD AnimationEffect::GetClass() const
{
    return EffectClassOf(dwEffect);
}

int AnimationEffect::GetIndex() const
{
    return EffectIndexOf(dwEffect);
}

int AnimationEffect::GetFontNameIndex()
{
    // Below the limit, bits 12-31 are the index: 0x00005003 gives index 5 and leaves 3 as flags.
    // From 0x10000000 on, the default font is registered and its index written into the word, so
    // 0xFFFFF003 with index 7 becomes 0x00007003.
    if (dwOption < kNoFontNameIndex)
        return static_cast<int>(dwOption >> sx_build::kOptionValueShift);
    CDocData* pDocData = GetActiveDocData();
    CUniqueNameArray* pNames = pDocData != nullptr ? pDocData->GetUniqueNames() : nullptr;
    // Without a document there is no name table: the empty name stands in and nothing is kept.
    if (pNames == nullptr)
        return 0;
    CString strFont;
    strFont.LoadString(kDefaultEffectFontId);
    int nIndex = 0;
    pNames->FindOrAdd(&nIndex, strFont, /*bAdd=*/TRUE);
    dwOption = (dwOption & sx_build::kOptionFlagsMask) | (static_cast<DWORD>(nIndex) << sx_build::kOptionValueShift);
    return nIndex;
}

void AnimationEffect::SetAmount(int nValue)
{
    // The amount is kept in tenths in bits 8-27: 250 becomes 25, stored as 0x1900, and 255 gives
    // the same because the division drops the remainder. The mask protects the after-effect bits
    // on both sides.
    const DWORD dwAmount = static_cast<DWORD>(nValue / 10) << sx_build::kAmountShift;
    dwAfterEffect = (dwAfterEffect & ~sx_build::kAmountMask) | (dwAmount & sx_build::kAmountMask);
}

void AnimationEffect::SetRepeat(int nCount)
{
    if (nCount < 1)
        nCount = 1;
    // Clamping keeps the count inside the low 16 bits. 0xFFFE and 0xFFFF pass unchanged, so the
    // repeat words can be set through here as well.
    if (nCount > sx_build::kRepeatMax)
        nCount = sx_build::kRepeatMax;
    dwRepeat = (dwRepeat & 0xFFFF0000u) | static_cast<DWORD>(nCount);
}

void AnimationEffect::Save(CEasyFile* pFile)
{
    using sx_build::WriteDword;
    WriteDword(pFile, dwEffect);
    WriteDword(pFile, dwOption);
    WriteDword(pFile, static_cast<DWORD>(nMediaStop));
    WriteDword(pFile, crDim);
    WriteDword(pFile, dwAfterEffect);
    WriteDword(pFile, static_cast<DWORD>(nDelay));
    WriteDword(pFile, static_cast<DWORD>(nSpeed));
    WriteDword(pFile, dwRepeat);
    WriteDword(pFile, static_cast<DWORD>(nStart));
    sound.Save(pFile);
    // GetFontNameIndex may write a default index into dwOption, which is why Save is not const.
    if (GetClass() == kEffectEmphasis && GetIndex() == kEmphasisChangeFont)
        WriteFileRef(pFile, GetActiveDocData(), GetFontNameIndex(), kFileRefName);
    WriteDword(pFile, pPath != nullptr ? 1 : 0);
    if (pPath != nullptr)
        pPath->Write(pFile);
    // Last in the record, so that a stream without this word can be read by stopping just before
    // it.
    WriteDword(pFile, dwColorOption);
}

void AnimationEffect::Load(CEasyFile* pFile)
{
    Load(pFile, sx_build::StreamHasColourWord() ? TRUE : FALSE);
}

void AnimationEffect::Load(CEasyFile* pFile, BOOL bColourWord)
{
    using sx_build::ReadDword;
    using sx_build::ReadLong;
    dwEffect = ReadDword(pFile);
    dwOption = ReadDword(pFile);
    nMediaStop = ReadLong(pFile);
    crDim = ReadDword(pFile);
    dwAfterEffect = ReadDword(pFile);
    nDelay = ReadLong(pFile);
    nSpeed = ReadLong(pFile);
    dwRepeat = ReadDword(pFile);
    nStart = ReadLong(pFile);
    sound.Load(pFile);
    if (GetClass() == kEffectEmphasis && GetIndex() == kEmphasisChangeFont) {
        // ReadFileRef gets the stored index by address; the value it leaves there replaces bits
        // 12-31, while the low 12 flag bits stay.
        int nIndex = static_cast<int>(dwOption >> sx_build::kOptionValueShift);
        ReadFileRef(pFile, GetActiveDocData(), &nIndex, kFileRefName);
        dwOption = (dwOption & sx_build::kOptionFlagsMask) | (static_cast<DWORD>(nIndex) << sx_build::kOptionValueShift);
    }
    // Dropped first, so an effect stored without a path does not keep the old one. The new path is
    // attached only after its Read has returned; a throw leaves pPath empty.
    pPath.reset();
    if (ReadDword(pFile) != 0) {
        auto pNew = std::make_unique<CAnimationPath>();
        pNew->Read(pFile);
        pPath = std::move(pNew);
    }
    if (bColourWord)
        dwColorOption = ReadDword(pFile);
}

// ---- SXBuild

SXBuild::SXBuild() = default;

SXBuild::~SXBuild() = default;

SXBuild& SXBuild::operator=(const SXBuild& other)
{
    if (this != &other)
        Assign(this, &other);
    return *this;
}

void SXBuild::Assign(SXBuild* pDestination, const SXBuild* pSource)
{
    if (pDestination == pSource)
        return;
    CMemFile file(sx_build::kCopyGrowBytes);
    CEasyFile stream(&file);
    // Saving a change-font build without a font name registers the default font and keeps its
    // index in the source: the copy then refers to the same entry.
    const_cast<SXBuild*>(pSource)->Save(&stream);
    // Saving leaves the position at the end of the data, so loading without this step would find
    // nothing to read.
    file.SeekToBegin();
    // The copy is in this program's own form whatever the document's file was.
    pDestination->Load(&stream, /*bColourWord=*/TRUE);
}

std::unique_ptr<SXBuild> SXBuild::Clone(const SXBuild* pSource)
{
    // pSource must not be null: Assign saves from it without a check.
    auto pCopy = std::make_unique<SXBuild>();
    Assign(pCopy.get(), pSource);
    return pCopy;
}

void SXBuild::Save(CEasyFile* pFile)
{
    sx_build::WriteDword(pFile, dwTarget);
    sx_build::WriteDword(pFile, dwTargetOptions);
    sx_build::WriteDword(pFile, static_cast<DWORD>(nObjectId));
    sx_build::WriteDword(pFile, static_cast<DWORD>(nParagraphId));
    effect.Save(pFile);
}

void SXBuild::Load(CEasyFile* pFile)
{
    Load(pFile, sx_build::StreamHasColourWord() ? TRUE : FALSE);
}

void SXBuild::Load(CEasyFile* pFile, BOOL bColourWord)
{
    // Read whole into a scratch record first, so that damage leaves this build as it was.
    SXBuild loaded;
    // Effect loading skips the colour word for older streams. Seeding the scratch record with the
    // present value lets the copy below keep it instead of resetting it to 0.
    loaded.effect.dwColorOption = effect.dwColorOption;
    loaded.dwTarget = sx_build::ReadDword(pFile);
    loaded.dwTargetOptions = sx_build::ReadDword(pFile);
    loaded.nObjectId = sx_build::ReadLong(pFile);
    loaded.nParagraphId = sx_build::ReadLong(pFile);
    loaded.effect.Load(pFile, bColourWord);
    dwTarget = loaded.dwTarget;
    dwTargetOptions = loaded.dwTargetOptions;
    nObjectId = loaded.nObjectId;
    nParagraphId = loaded.nParagraphId;
    // Copied field by field because AnimationEffect cannot be assigned; the path changes owner by
    // move. A new field has to be added here as well as to Save and Load, or loading a build would
    // lose it.
    AnimationEffect& e = loaded.effect;
    effect.dwEffect = e.dwEffect;
    effect.dwColorOption = e.dwColorOption;
    effect.dwOption = e.dwOption;
    effect.nMediaStop = e.nMediaStop;
    effect.crDim = e.crDim;
    effect.sound = e.sound;
    effect.dwAfterEffect = e.dwAfterEffect;
    effect.nDelay = e.nDelay;
    effect.nSpeed = e.nSpeed;
    effect.dwRepeat = e.dwRepeat;
    effect.nStart = e.nStart;
    effect.pPath = std::move(e.pPath);
}

BOOL IsMediaBuild(const SXBuild* pBuild)
{
    const int nKind = pBuild->GetTargetKind();
    return nKind == kTargetSound || nKind == kTargetVideo || nKind == kTargetFlash;
}

BOOL IsSameBuildTarget(const SXBuild* a, const SXBuild* b)
{
    // Effects and the other target bits are not compared, so two different effects on the same
    // paragraph count as one target.
    return a->nObjectId == b->nObjectId && a->nParagraphId == b->nParagraphId && a->GetTargetKind() == b->GetTargetKind();
}

BOOL CompareWords32(const void* a, const void* b)
{
    DWORD wordsA[8];
    DWORD wordsB[8];
    // Copying into local arrays makes any alignment acceptable, but both pointers must have 32
    // readable bytes.
    std::memcpy(wordsA, a, sizeof(wordsA));
    std::memcpy(wordsB, b, sizeof(wordsB));
    for (int i = 0; i < 8; ++i) {
        if (wordsA[i] != wordsB[i])
            return FALSE;
    }
    return TRUE;
}
