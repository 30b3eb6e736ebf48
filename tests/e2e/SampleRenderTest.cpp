// The sample deck end to end: written by the generator, opened by the program's headless
// render as a user runs it, every slide written as a picture and compared with its stored
// reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "samples/SampleDeck.h"
#include "samples/SampleDeckText.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eSupport.h"

namespace sample_render_test {

using e2e::ReadPicture;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// One page unit is this many pixels at 320 x 240: the page is 10240 units wide.
constexpr int kUnitsPerPixel = kDefaultPageWidth / kWidth;
// Anti-aliased text (FreeType) and cairo's gradients and picture scaling may round a channel
// a level or two differently; pixels that only our own rasterizer draws must match exactly.
constexpr int kSmoothingTolerance = 2;
// Text is anti-aliased up to a pixel or two outside its frame.
constexpr int kFrameSlack = 2;
// A title drew when at least this many pixels of its frame show its colour.
constexpr int kTitleInkPixels = 40;
constexpr int kInkDistance = 60;
// Anti-aliased small text on white is at least this far from the paper.
constexpr int kPaperDistance = 64;

std::string ReferencePath(int nSlide)
{
    return std::string(LUMORA_E2E_DATA) + "/e2e/Sample-" + std::to_string(nSlide + 1) + ".png";
}

RECT FramePixels(const RECT& rcUnits)
{
    return RECT{rcUnits.left / kUnitsPerPixel - kFrameSlack, rcUnits.top / kUnitsPerPixel - kFrameSlack,
                rcUnits.right / kUnitsPerPixel + kFrameSlack, rcUnits.bottom / kUnitsPerPixel + kFrameSlack};
}

bool Inside(const RECT& rc, int x, int y)
{
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

int ChannelDistance(DWORD a, DWORD b)
{
    int nMax = 0;
    for (int nShift : {0, 8, 16})
        nMax = std::max(nMax, std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)));
    return nMax;
}

DWORD PixelOf(COLORREF cr)
{
    return (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
}

// Pixels off the reference by more than their allowance, with the first one for the message.
struct Mismatch {
    int nCount = 0;
    int x = -1;
    int y = -1;
};

Mismatch CompareWithReference(const CImageData& rendered, const CImageData& reference, int nSlide)
{
    const bool bSmoothBackground = GetSampleSlide(nSlide).background != SampleBackground::Master;
    const RECT rcTitle = FramePixels(GetSampleTitleFrame());
    const RECT rcBody = FramePixels(GetSampleBodyFrame(nSlide));
    Mismatch mismatch;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool bSmooth = bSmoothBackground || Inside(rcTitle, x, y) || Inside(rcBody, x, y);
            const int nAllowed = bSmooth ? kSmoothingTolerance : 0;
            if (ChannelDistance(rendered.GetPixel(x, y), reference.GetPixel(x, y)) <= nAllowed)
                continue;
            if (mismatch.nCount++ == 0) {
                mismatch.x = x;
                mismatch.y = y;
            }
        }
    }
    return mismatch;
}

// The slide's title drew in its own colour inside its frame.
int TitleInkPixels(const CImageData& rendered, int nSlide)
{
    const SampleText& title = GetSampleSlide(nSlide).title;
    const DWORD dwInk = PixelOf(title.paragraphs.front().runs.front().color);
    const RECT rc = FramePixels(GetSampleTitleFrame());
    int nInk = 0;
    for (int y = std::max<int>(rc.top, 0); y < std::min<int>(rc.bottom, kHeight); ++y)
        for (int x = std::max<int>(rc.left, 0); x < std::min<int>(rc.right, kWidth); ++x)
            nInk += ChannelDistance(rendered.GetPixel(x, y), dwInk) <= kInkDistance ? 1 : 0;
    return nInk;
}

class SampleRender : public e2e::E2eTest {};

TEST_F(SampleRender, EverySlideOfTheSavedSampleRendersAsItsReference)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    const e2e::ChildResult result =
        e2e::RunProgram({"--render", "--size", "320x240", "--out", OutFolder(), strDeck});
    ASSERT_EQ(result.nExitCode, 0) << result.strErr;

    std::ostringstream expected;
    for (int i = 0; i < kSampleSlideCount; ++i)
        expected << OutFolder() << "/Sample-" << (i + 1) << ".png\n";
    EXPECT_EQ(result.strOut, expected.str()) << "each picture written is named, one a line";
    EXPECT_EQ(e2e::FolderEntries(OutFolder()).size(), static_cast<size_t>(kSampleSlideCount));
    // The render leaves the user's recent files alone.
    const std::vector<BYTE> arrStore = e2e::ReadBytes(m_strRoot + "/config/Lumora/Registry/CurrentUser.store");
    const std::string strStore(arrStore.begin(), arrStore.end());
    const std::u16string strName = u"Sample.lmd";
    const std::string strStoredName(reinterpret_cast<const char*>(strName.data()), strName.size() * sizeof(char16_t));
    EXPECT_FALSE(arrStore.empty());
    EXPECT_EQ(strStore.find(strStoredName), std::string::npos) << "no recent file";

    const bool bUpdate = std::getenv("LUMORA_UPDATE_E2E_REFERENCES") != nullptr;
    for (int i = 0; i < kSampleSlideCount; ++i) {
        SCOPED_TRACE("slide " + std::to_string(i + 1));
        const std::string strRendered = OutFolder() + "/Sample-" + std::to_string(i + 1) + ".png";
        const CImageData rendered = ReadPicture(strRendered);
        ASSERT_EQ(rendered.m_nWidth, kWidth);
        ASSERT_EQ(rendered.m_nHeight, kHeight);
        EXPECT_GE(TitleInkPixels(rendered, i), kTitleInkPixels) << "the title shows in its colour";
        if (bUpdate) {
            ASSERT_TRUE(e2e::WriteBytes(ReferencePath(i), e2e::ReadBytes(strRendered)));
            continue;
        }
        const CImageData reference = ReadPicture(ReferencePath(i));
        ASSERT_EQ(reference.m_nWidth, kWidth) << ReferencePath(i);
        ASSERT_EQ(reference.m_nHeight, kHeight);
        const Mismatch mismatch = CompareWithReference(rendered, reference, i);
        EXPECT_EQ(mismatch.nCount, 0) << "first at (" << mismatch.x << ", " << mismatch.y << ")";
    }
    if (bUpdate)
        GTEST_SKIP() << "the references were written anew; look at them before keeping them";
}

// Rows of the picture holding ink (text) on the white page, top to bottom.
std::vector<int> InkRows(const CImageData& image)
{
    std::vector<int> arrRows;
    for (int y = 0; y < image.m_nHeight; ++y) {
        for (int x = 0; x < image.m_nWidth; ++x) {
            if (ChannelDistance(image.GetPixel(x, y), 0xFFFFFF) > kPaperDistance) {
                arrRows.push_back(y);
                break;
            }
        }
    }
    return arrRows;
}

TEST_F(SampleRender, AskedForNotesTheNotesPagesFollowTheSlidesWithTheirPictureAboveTheirText)
{
    const std::string strDeck = DocPath("Notes.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck, 2));
    const e2e::ChildResult result =
        e2e::RunProgram({"--render", "--notes", "--masters", "--size", "240x240", "--out", OutFolder(), strDeck});
    ASSERT_EQ(result.nExitCode, 0) << result.strErr;
    // The sample keeps a new document's master pair: the slide master and the title master.
    const std::string strOut = OutFolder() + "/Notes-";
    EXPECT_EQ(result.strOut, strOut + "1.png\n" + strOut + "2.png\n" + strOut + "notes-1.png\n" + strOut +
                                 "notes-2.png\n" + strOut + "master-1.png\n" + strOut + "master-2.png\n");
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE("notes page " + std::to_string(i));
        const CImageData notes = ReadPicture(strOut + "notes-" + std::to_string(i) + ".png");
        ASSERT_EQ(notes.m_nWidth, 240);
        const std::vector<int> arrRows = InkRows(notes);
        ASSERT_FALSE(arrRows.empty()) << "the notes page drew";
        EXPECT_LT(arrRows.front(), notes.m_nHeight / 2) << "the slide's picture stands in the upper half";
        EXPECT_GT(arrRows.back(), notes.m_nHeight / 2) << "the notes stand in the lower half";
    }
}

} // namespace sample_render_test
