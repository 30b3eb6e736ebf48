/*
 * Checks builds mainly through their saved bytes: a build is saved to memory, its size or content
 * compared, and the bytes loaded into another build. Saving and loading use the current document
 * for the writer version and the font names, so the Build fixture makes its own document current
 * during each test. Cut short or altered, the same bytes serve as damaged input. The sound test
 * reads the calls logged by the headless host, and the effect code predicates run without a
 * document.
 */
#include "animation/SXBuild.h"

#include <gtest/gtest.h>

#include <vector>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/UniqueNameArray.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/PlaySound.h"

namespace sx_build_test {

class Build : public ::testing::Test {
protected:
    Build() { SetCurrentDocument(&m_doc); }
    // This body runs before m_doc is destroyed, so the current document is cleared while it still
    // exists.
    ~Build() override { SetCurrentDocument(nullptr); }

    CDocData* DocData() { return m_doc.GetDocData(); }
    std::vector<BYTE> Saved(SXBuild& build)
    {
        // The build is taken by non-const reference because saving can change it: a change-font
        // build gets its font index here. The rewind is needed since Save leaves the file position
        // at the end.
        CMemFile file;
        CEasyFile stream(&file);
        build.Save(&stream);
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    static void LoadFrom(SXBuild& build, const std::vector<BYTE>& bytes)
    {
        CMemFile file;
        CEasyFile stream(&file);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        build.Load(&stream);
    }
    static std::unique_ptr<CAnimationPath> SmallPath()
    {
        auto pPath = std::make_unique<CAnimationPath>();
        // Vertex 0 stays as created and vertex 1 goes to (40, 30), its two control points given
        // the same values. The arrays are written directly, so the path is told of the edit before
        // Recompute.
        pPath->SetVertexCount(2);
        pPath->GetViewAnchors()[1] = POINT{40, 30};
        pPath->GetViewInControls()[1] = pPath->GetViewOutControls()[1] = POINT{40, 30};
        pPath->MarkViewEdited();
        pPath->Recompute();
        return pPath;
    }

    CQLDoc m_doc;
};

TEST_F(Build, ConstructionZeroesEverythingButTheParagraph)
{
    SXBuild build;
    EXPECT_EQ(build.nParagraphId, -1);
    EXPECT_EQ(build.effect.dwEffect, 0u);
    EXPECT_EQ(build.effect.pPath, nullptr);
    // Header, nine effect words, the sound flags (no sound), the path presence word, the colour.
    EXPECT_EQ(Saved(build).size(), 16u + 36u + 4u + 4u + 4u);
}

TEST_F(Build, TheRepeatSetterClampsAndTheAmountFillsBitsEightToTwentySeven)
{
    static const struct {
        int nCount;
        DWORD dwRepeat;
    } kCases[] = {{0, 1}, {-7, 1}, {3, 3}, {0xFFFE, 0xFFFE}, {0xFFFF, 0xFFFF}, {70000, 0xFFFF}};
    // The count lives in the low 16 bits and is held to 1..0xFFFF: -7 gives 1 and 70000 gives
    // 0xFFFF. The 0xABCD in the upper half must survive, which a plain assignment would lose.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nCount);
        AnimationEffect effect;
        effect.dwRepeat = 0xABCD0000;
        effect.SetRepeat(c.nCount);
        EXPECT_EQ(effect.dwRepeat, 0xABCD0000 | c.dwRepeat);
    }
    AnimationEffect effect;
    effect.dwAfterEffect = 0xF0000012;
    // The amount is divided by ten and the remainder dropped: 12345 becomes 1234, or 0x4D2, so the
    // word goes from 0xF0000012 to 0xF004D212.
    effect.SetAmount(12345);
    EXPECT_EQ((effect.dwAfterEffect >> 8) & 0xFFFFF, 1234u);
    EXPECT_EQ(effect.dwAfterEffect & 0xF00000FF, 0xF0000012u);
}

TEST_F(Build, AChangeFontBuildWithoutAFontStoresTheDefaultFontAndOthersWriteNoReference)
{
    SXBuild font;
    font.effect.dwEffect = MakeEffectCode(kEffectEmphasis, kEmphasisChangeFont);
    font.effect.dwOption = kNoFontNameIndex | 0x5;
    SXBuild other;
    other.effect.dwEffect = MakeEffectCode(kEffectEmphasis, kEmphasisFontStyle);
    other.effect.dwOption = kNoFontNameIndex;
    // Saving has to come before the checks on dwOption: it adds the default font to the document's
    // unique names and writes the index into bits 12 and up, keeping the low 12 bits. The 4 extra
    // bytes are the font reference.
    const std::vector<BYTE> fontBytes = Saved(font);
    EXPECT_EQ(fontBytes.size(), Saved(other).size() + 4u);
    EXPECT_EQ(other.effect.dwOption, kNoFontNameIndex);

    const int nIndex = static_cast<int>(font.effect.dwOption >> 12);
    EXPECT_EQ(font.effect.dwOption & 0xFFF, 0x5u);
    EXPECT_LT(font.effect.dwOption, kNoFontNameIndex);
    EXPECT_EQ(CString(DocData()->GetUniqueNames()->GetEntry(&nIndex)), CString(u"黑体"));
    EXPECT_EQ(font.effect.GetFontNameIndex(), nIndex);

    SXBuild back;
    LoadFrom(back, fontBytes);
    EXPECT_EQ(back.effect.dwOption, font.effect.dwOption);
}

TEST_F(Build, ACopyOwnsItsOwnPathAndKeepsEveryField)
{
    SXBuild source;
    source.SetTargetKind(kTargetObject);
    source.dwTargetOptions = 0x00C00005;
    source.nObjectId = 77;
    source.nParagraphId = -2;
    source.effect.dwEffect = MakeEffectCode(kEffectMotionPath, 8);
    source.effect.dwColorOption = 0x123456;
    source.effect.nDelay = 15;
    source.effect.nSpeed = 200;
    source.effect.nStart = kStartAfterPrevious;
    source.effect.sound.dwFlags = kSoundFile | kSoundLoop;
    source.effect.sound.nSound = -6;
    source.effect.pPath = SmallPath();

    std::unique_ptr<SXBuild> pCopy = SXBuild::Clone(&source);
    // Equal bytes compare the saved fields at once; the pointer check and the move below cover
    // what bytes can't show. If the two builds shared one path, moving the copy's by 1000 would
    // shift the source's corner as well.
    EXPECT_EQ(Saved(*pCopy), Saved(source));
    ASSERT_NE(pCopy->effect.pPath, nullptr);
    EXPECT_NE(pCopy->effect.pPath.get(), source.effect.pPath.get());
    pCopy->effect.pPath->OffsetBy(1000, 0);
    EXPECT_EQ(source.effect.pPath->GetCorners()[0].x, 0);
    EXPECT_EQ(pCopy->effect.sound.nSound, -6);
    EXPECT_EQ(pCopy->effect.dwColorOption, 0x123456u);

    SXBuild assigned;
    assigned = source;
    EXPECT_EQ(Saved(assigned), Saved(source));
}

TEST_F(Build, APresenceWordOfZeroDropsThePathAndOldDocumentsKeepTheColourWord)
{
    SXBuild plain;
    plain.effect.dwColorOption = 0xAA;
    const std::vector<BYTE> bytes = Saved(plain);

    SXBuild target;
    target.effect.pPath = SmallPath();
    target.effect.dwColorOption = 0x55;
    LoadFrom(target, bytes);
    EXPECT_EQ(target.effect.pPath, nullptr);
    EXPECT_EQ(target.effect.dwColorOption, 0xAAu);

    // The version is state of the document, so it affects the loads from here on. At exactly this
    // version the stream has no colour word, hence the 4 bytes cut from the end, and Load leaves
    // the 0x55 already there.
    DocData()->SetWriterVersion(kEffectColourWordVersion);
    SXBuild old;
    old.effect.dwColorOption = 0x55;
    std::vector<BYTE> oldBytes(bytes.begin(), bytes.end() - 4);
    LoadFrom(old, oldBytes);
    EXPECT_EQ(old.effect.dwColorOption, 0x55u);

    // A copy made inside such a document keeps the word all the same.
    std::unique_ptr<SXBuild> pCopy = SXBuild::Clone(&plain);
    EXPECT_EQ(pCopy->effect.dwColorOption, 0xAAu);
}

TEST_F(Build, ADamagedRecordIsAnArchiveErrorAndTheBuildStaysAsItWas)
{
    SXBuild source;
    source.effect.dwEffect = MakeEffectCode(kEffectMotionPath, 2);
    source.effect.pPath = SmallPath();
    std::vector<BYTE> bytes = Saved(source);
    // The vertex count of the path, at its stream offset 36, claims far more than follows.
    const size_t nCountAt = 16 + 36 + 4 + 4 + 36;
    bytes[nCountAt] = 0xFF;
    bytes[nCountAt + 1] = 0xFF;
    // Three places to fail: the full length meets the false vertex count, 20 bytes end inside the
    // effect words (16 + 4), and 60 end right after the presence word (16 + 36 + 4 + 4), where the
    // path should begin. The header is readable in all three, yet the target must keep its values,
    // so Load can't store fields as it reads them.
    for (size_t nLength : {bytes.size(), size_t(20), size_t(60)}) {
        SCOPED_TRACE(nLength);
        SXBuild target;
        target.nObjectId = 5;
        target.effect.dwEffect = 0x2001;
        bool bThrown = false;
        try {
            LoadFrom(target, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(nLength)));
        } catch (CArchiveException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(target.nObjectId, 5);
        EXPECT_EQ(target.effect.dwEffect, 0x2001u);
        EXPECT_EQ(target.effect.pPath, nullptr);
    }
}

TEST_F(Build, SoundsPlayThroughTheSoundService)
{
    CHeadlessHost& host = CHeadlessHost::Get();
    // The host is shared and keeps its log, so it is cleared before the test and again after it.
    host.ClearSoundCalls();
    SoundSetting none;
    none.Play();
    EXPECT_TRUE(host.GetSoundCalls().empty());

    SoundSetting stop{kSoundStopAll, 0};
    stop.Play();
    SoundSetting builtIn{0x100 | 0x0F | kSoundLoop, -6};
    builtIn.Play();
    EXPECT_EQ(builtIn.GetKind(), kSoundFile);
    EXPECT_EQ(builtIn.dwFlags & ~kSoundKindMask, 0x100u | kSoundLoop);
    // Negative numbers pick built-in sounds, as -6 does for CLICK.WAV, and 3 would be an entry of
    // this empty document. Neither of these two is found, so the log holds just the stop and the
    // click.
    SoundSetting unknown{kSoundFile, -9999};
    unknown.Play();
    SoundSetting missingEntry{kSoundFile, 3};
    missingEntry.Play();

    const std::vector<SoundCall> calls = host.GetSoundCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].strSound.IsEmpty());
    EXPECT_EQ(calls[0].outcome, SoundOutcome::Stopped);
    EXPECT_EQ(calls[1].dwFlags, SND_ASYNC | SND_FILENAME | SND_LOOP);
    EXPECT_EQ(calls[1].strSound.Right(16), CString(u"\\MEDIA\\CLICK.WAV"));
    LumoraStopAllSounds();
    host.ClearSoundCalls();
}

TEST(EffectCodes, PredicatesAndTargets)
{
    EXPECT_TRUE(IsColourChangeEmphasis(kEffectEmphasis, 6));
    EXPECT_FALSE(IsColourChangeEmphasis(kEffectEntrance, 6));
    for (int i : {3, 4, 9, 28, 29})
        EXPECT_TRUE(IsDurationEmphasis(kEffectEmphasis, i)) << i;
    EXPECT_FALSE(IsDurationEmphasis(kEffectEmphasis, 7));
    EXPECT_TRUE(IsTextEmphasis(kEffectEmphasis, 8));
    EXPECT_TRUE(IsRunnerDrawnTextEmphasis(kTargetParagraph, 0x1007));
    EXPECT_FALSE(IsRunnerDrawnTextEmphasis(kTargetParagraph, 0x1008));
    EXPECT_FALSE(IsRunnerDrawnTextEmphasis(kTargetObject, 0x1007));
    EXPECT_TRUE(IsSpecialActionClass(kEffectMedia));
    EXPECT_FALSE(IsSpecialActionClass(kEffectMotionPath));
    EXPECT_EQ(GetEffectClassNameId(kEffectMotionPath), 2115u);

    SXBuild a;
    SXBuild b;
    a.SetTargetKind(kTargetVideo);
    // The kind is only part of dwTarget: bits set beside it change neither the kind read back nor
    // the comparison with b, which lacks them. A differing paragraph id does make another target.
    a.dwTarget |= 0x123;
    EXPECT_EQ(a.GetTargetKind(), kTargetVideo);
    EXPECT_TRUE(IsMediaBuild(&a));
    b.SetTargetKind(kTargetVideo);
    EXPECT_TRUE(IsSameBuildTarget(&a, &b));
    b.nParagraphId = 4;
    EXPECT_FALSE(IsSameBuildTarget(&a, &b));

    DWORD x[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    DWORD y[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(CompareWords32(x, y));
    // Changing the last of the 8 words shows that the comparison reaches the end of the 32 bytes.
    y[7] = 9;
    EXPECT_FALSE(CompareWords32(x, y));
}

} // namespace sx_build_test
