// A slide whose sound plays before the show goes on, played headless: the sound runs on the
// show's own clock, so the show ends once that clock has passed the sound's length.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/ActionBits.h"
#include "animation/BuildDefaultsSource.h"
#include "animation/EffectCode.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/MediaObj.h"
#include "platform/base/String.h"
#include "program/HeadlessRender.h"
#include "samples/SampleDeck.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace show_media_test {

// Builds a silent sound four seconds long, puts it on the first slide of a copied deck as a timed
// step, and hands the saved result to a separate run of the program. The steps up to the save work
// on the document's objects in this process. The child process sees just the files on disk, so the
// save has to come before it starts. The verdict rests on the child's exit code and its error
// text.
constexpr int kSampleRate = 8000;
constexpr int kSoundSeconds = 4;

// Emits the lowest byte first, so 8000 (0x1F40) in four bytes becomes 40 1F 00 00. The count must
// not exceed four, since a fifth byte would shift the 32-bit value by its full width, which is
// undefined.
void PutLittleEndian(std::vector<BYTE>& bytes, std::uint32_t nValue, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        bytes.push_back(static_cast<BYTE>(nValue >> (8 * i)));
}

// A silent 16-bit mono wave file of the length.
std::vector<BYTE> SilentWave(int nSeconds)
{
    // Two bytes a sample, so four seconds take 8000 * 2 * 4 = 64000 bytes.
    const std::uint32_t nData = static_cast<std::uint32_t>(kSampleRate * 2 * nSeconds);
    std::vector<BYTE> bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 4 bytes of WAVE tag, 24 of format chunk and 8
    // of data header make 36, so four seconds store 64036.
    PutLittleEndian(bytes, 36 + nData, 4);
    for (char ch : std::string("WAVEfmt "))
        bytes.push_back(static_cast<BYTE>(ch));
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);                // PCM
    PutLittleEndian(bytes, 1, 2);                // mono
    PutLittleEndian(bytes, kSampleRate, 4);
    PutLittleEndian(bytes, kSampleRate * 2, 4);  // bytes a second
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    for (char ch : std::string("data"))
        bytes.push_back(static_cast<BYTE>(ch));
    PutLittleEndian(bytes, nData, 4);
    // Zero is silence in signed 16-bit samples.
    bytes.resize(bytes.size() + nData, 0);
    return bytes;
}

class ShowMedia : public e2e::RenderAppTest {};

TEST_F(ShowMedia, AHeadlessShowWaitsForItsSoundOnTheShowsClockAndEnds)
{
    const std::string strSound = DocPath("Silence.wav");
    ASSERT_TRUE(e2e::WriteBytes(strSound, SilentWave(kSoundSeconds)));
    const std::string strDeck = DocPath("Sound.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = CMediaObj::kTypeId;
    auto* pMedia = dynamic_cast<CMediaObj*>(CreateDrawableObject(pDoc, &create));
    ASSERT_NE(pMedia, nullptr);
    pMedia->SetPageIndex(0);
    pMedia->SetBounds(500, 500, 1500, 1500);
    pMedia->SetMedia(Utf8ToUtf16(strSound), kMediaSound);
    ASSERT_TRUE(pSlides->InsertObject(pMedia));
    // The sound plays by itself, and the click that moves on waits for it.
    std::unique_ptr<PageBuild> pPlay = NewPageBuild();
    GetBuildDefaultsSource()->FillBuildDefaults(pPlay.get(), pMedia, -1, kEffectMedia, kMediaPlay, FALSE, nullptr);
    // The defaults are filled in first so that these two settings have the last word.
    pPlay->effect.nStart = kStartAfterPrevious;
    pPlay->effect.nMediaStop = 0;
    CPageInfo* pPage = pSlides->GetPage(0);
    pPage->RemoveAnimationItem(nullptr);
    // After release() the unique_ptr no longer deletes the item handed to the page.
    pPage->AddAnimationItem(pPlay.release());
    pDoc->SetModifiedFlag(TRUE);
    const std::string strSaved = DocPath("Sound-saved.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    pDoc->OnCloseDocument();

    const std::string strFolder = OutFolder() + "/show";
    const e2e::ChildResult show = e2e::RunProgram({"--show", "--size", "320x240", "--slides", "1", "--out", strFolder, strSaved});
    EXPECT_EQ(show.nExitCode, 0) << show.strErr;
    EXPECT_EQ(show.strErr.find("did not play to its end"), std::string::npos) << show.strErr;
}

} // namespace show_media_test
