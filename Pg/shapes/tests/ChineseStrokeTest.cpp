/*
 * Exercises loading, reordering, storing and drawing the strokes of a character. A typical case
 * writes a small dictionary into the fixture's folder, then constructs a stroke object and asks
 * for a character by its two-byte code, so the file has to be in place before the lookup. Drawing
 * is checked by sampling the middle of evenly spaced column strokes, which tells which stroke got
 * which colour. Damaged dictionary files answer 0, whereas damaged stream records throw.
 */
#include "Pg/shapes/ChineseStroke.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Pg/tests/PgTestSurface.h"
#include "Pg/shapes/tests/StrokeTestDictionary.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

using namespace stroketest;

namespace {

constexpr DWORD kWrittenPixel = 0x800000;     // COLORREF 0x000080 as 0x00RRGGBB
constexpr DWORD kUnwrittenPixel = 0xFF0000;   // COLORREF 0x0000FF
constexpr DWORD kBlackPixel = 0x000000;
constexpr RECT kBox = {0, 0, 256, 256};

class ChineseStrokeTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture while its test is already the current one, so
    // current_test_info() is not null here.
    ChineseStrokeTest() : m_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    // The colour in the middle of column stroke i of an n-column character drawn into kBox.
    static DWORD ColumnColour(pgtest::CPgTestSurface& surface, int i, int n)
    {
        // The columns share 240 units after a left margin of 8, each 8 narrower than its pitch.
        // For n = 2 the samples lie at x = 64 and 184; for n = 5 the pitch is 48 and they lie at
        // 28, 76, 124, 172 and 220.
        const int nWidth = 240 / n;
        return surface.At(8 + i * nWidth + (nWidth - 8) / 2, 128);
    }

    CStrokeDataFolder m_folder;
};

// Writes the stream record and reads it back into a fresh object.
std::unique_ptr<CChineseStroke> RoundTrip(const CChineseStroke& stroke, ULONGLONG* pnBytes)
{
    CMemFile mem;
    CEasyFile out(&mem);
    stroke.WriteTo(&out);
    *pnBytes = mem.GetLength();
    // Writing and reading share the file's one position; without the rewind ReadFrom would start
    // behind the record.
    mem.SeekToBegin();
    auto pRead = std::make_unique<CChineseStroke>();
    CEasyFile in(&mem);
    pRead->ReadFrom(&in);
    return pRead;
}

} // namespace

TEST(StrokeDictionary, CodesMapToTheirIndexInRowsOf94)
{
    // The index is (high byte - 0xB0) * 94 + (low byte - 0xA1): 0xCAAE gives 26 * 94 + 13 = 2457.
    // The -1 rows step just outside the grid, with low bytes 0xA0 and 0xFF and high bytes 0xAF and
    // 0xF8.
    const struct {
        WORD wCode;
        int nIndex;
    } kCases[] = {{0xB0A1, 0}, {0xF7FE, 6767}, {0xB1A1, 94}, {0xCAAE, 2457}, {0xB0A0, -1},
                  {0xAFA1, -1}, {0xF8A1, -1}, {0xB0FF, -1}, {0, -1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wCode);
        EXPECT_EQ(StrokeCodeIndex(c.wCode), c.nIndex);
        if (c.nIndex >= 0)
            EXPECT_EQ(StrokeCodeAt(c.nIndex), c.wCode);
    }
}

TEST_F(ChineseStrokeTest, ACharacterLoadsFromTheWorkingCopyAndItsRecordRoundTrips)
{
    m_folder.Write({ShiEntry()});
    CChineseStroke stroke;
    EXPECT_EQ(stroke.GetCharacter(), 0);   // 0xB0A1 has no record here
    ASSERT_EQ(stroke.LoadCharStrokes(kShi), 1);
    EXPECT_EQ(stroke.GetCharacter(), kShi);
    EXPECT_EQ(stroke.GetStrokeCount(), 2);
    EXPECT_EQ(stroke.GetPointCount(), 26);
    EXPECT_EQ(stroke.GetStroke(1).nFirst, 13);
    EXPECT_EQ(stroke.GetStroke(1).nCount, 13);
    EXPECT_EQ(stroke.GetPoint(13).x, 112);

    stroke.SetDisplayMode(kStrokeModeRange);
    stroke.SetRange(0, 1);
    stroke.SetFlashes(5);
    stroke.SetFrequency(7);
    stroke.StartAnimation();
    ULONGLONG nBytes = 0;
    auto pRead = RoundTrip(stroke, &nBytes);
    EXPECT_EQ(nBytes, 192u);
    EXPECT_EQ(stroke.GetRecordSize(), 192u);
    EXPECT_EQ(pRead->GetCharacter(), kShi);
    EXPECT_EQ(pRead->GetStrokeCount(), 2);
    EXPECT_EQ(std::memcmp(&pRead->GetPoint(0), &stroke.GetPoint(0), 26 * sizeof(StrokePoint)), 0);
    EXPECT_EQ(pRead->GetDisplayMode(), kStrokeModeRange);
    EXPECT_EQ(pRead->GetRangeEnd(), 1);
    EXPECT_EQ(pRead->GetFlashes(), 5);
    EXPECT_EQ(pRead->GetFrequency(), 7);
    EXPECT_EQ(pRead->WrittenColour().crColor, 0x000080u);
    EXPECT_EQ(pRead->Outline().nWidth, 25u);
    // The frame is not stored.
    EXPECT_EQ(pRead->GetFrame(), kStrokeNoFrame);
}

TEST_F(ChineseStrokeTest, AnUnreadableRecordAnswersZeroAndLeavesTheObjectAsItWas)
{
    const auto good = BuildStrokeDictionary({ShiEntry()});
    // An index entry takes 6 bytes: the code in the first two, then the record's offset from
    // StrokeRecordBase, low byte first. Entry 2457 starts at 256 + 14742 = 14998.
    const size_t nShiEntry = kStrokeIndexOffset + 6 * 2457;
    const size_t nShiRecord = static_cast<size_t>(StrokeRecordBase(kStrokeCodeCount)) +
                              (good[nShiEntry + 2] | (good[nShiEntry + 3] << 8));
    struct Damage {
        const char* pszName;
        void (*pfnApply)(std::vector<std::uint8_t>&, size_t nRecord);
    };
    // In the record, r + 2 and r + 3 hold the point count, low byte first, and r + 4 the stroke
    // count. Bytes 0x01, 0x04 make 1025, and 27 is one more than the 26 points present. 0x7F in
    // the entry's last byte pushes the offset to about 2 GB.
    const Damage kDamages[] = {
        {"signature", [](std::vector<std::uint8_t>& b, size_t) { b[0] = 'X'; }},
        {"second version 0x03010001", [](std::vector<std::uint8_t>& b, size_t) { b[84] = 0x01; }},
        {"count text", [](std::vector<std::uint8_t>& b, size_t) { b[128] = 'c'; }},
        {"info list", [](std::vector<std::uint8_t>& b, size_t) { b[192] = 0; }},
        {"index entry of another code", [](std::vector<std::uint8_t>& b, size_t) { b[256 + 6 * 2457] = 0; }},
        {"31 strokes", [](std::vector<std::uint8_t>& b, size_t r) { b[r + 4] = 31; }},
        {"1025 points", [](std::vector<std::uint8_t>& b, size_t r) { b[r + 2] = 0x01, b[r + 3] = 0x04; }},
        {"points beyond the end", [](std::vector<std::uint8_t>& b, size_t r) { b[r + 2] = 27; }},
        {"record beyond the end", [](std::vector<std::uint8_t>& b, size_t) { b[256 + 6 * 2457 + 5] = 0x7F; }},
        {"cut header", [](std::vector<std::uint8_t>& b, size_t) { b.resize(150); }},
    };
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.pszName);
        // The object keeps the other character it holds.
        m_folder.Write({ColumnsEntry(0xB0A2, 3), ShiEntry()});
        CChineseStroke stroke;
        ASSERT_EQ(stroke.LoadCharStrokes(0xB0A2), 1);
        auto bytes = good;
        damage.pfnApply(bytes, nShiRecord);
        m_folder.Write(bytes);
        // The two calls fail differently: LoadCharStrokes keeps the old character with its 3
        // strokes, whereas SetCharacter empties the object. LoadCharStrokes has to be checked
        // first, while there is still something to keep.
        EXPECT_EQ(stroke.LoadCharStrokes(kShi), 0);
        EXPECT_EQ(stroke.GetCharacter(), 0xB0A2);
        EXPECT_EQ(stroke.GetStrokeCount(), 3);
        EXPECT_EQ(stroke.SetCharacter(kShi), 0);
        EXPECT_EQ(stroke.GetCharacter(), 0);
        EXPECT_EQ(stroke.GetStrokeCount(), 0);
        EXPECT_EQ(stroke.GetPointCount(), 0);
    }
    std::filesystem::remove(m_folder.WorkingCopy());
    CChineseStroke stroke;
    EXPECT_EQ(stroke.LoadCharStrokes(kShi), 0);
    EXPECT_EQ(stroke.LoadCharStrokes(0x4141), 0);
}

TEST_F(ChineseStrokeTest, ASavedOrderIsWhatTheNextReadGivesWithTheSamePoints)
{
    m_folder.Write({ColumnsEntry(0xB0A2, 3)});
    const auto before = std::filesystem::file_size(m_folder.WorkingCopy());
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(0xB0A2), 1);
    const StrokeSpan third = stroke.GetStroke(2);
    // The order lists old stroke indexes by new position: the third stroke comes first, then the
    // first and the second.
    const LONG kOrder[] = {2, 0, 1};
    ASSERT_EQ(stroke.SaveCharStrokes(kOrder), 1);
    CChineseStroke reread;
    ASSERT_EQ(reread.SetCharacter(0xB0A2), 1);
    // The saving object still holds its strokes in the old order, so its stroke 0 is the expected
    // value for new position 1. The spans alone are rearranged; the 3 * 13 = 39 points stay where
    // they were.
    EXPECT_EQ(reread.GetStroke(0).nFirst, third.nFirst);
    EXPECT_EQ(reread.GetStroke(1).nFirst, stroke.GetStroke(0).nFirst);
    EXPECT_EQ(reread.GetStroke(2).nFirst, stroke.GetStroke(1).nFirst);
    EXPECT_EQ(std::memcmp(&reread.GetPoint(0), &stroke.GetPoint(0), 39 * sizeof(StrokePoint)), 0);
    EXPECT_EQ(std::filesystem::file_size(m_folder.WorkingCopy()), before);

    // An order naming a stroke the character lacks, or an empty character, writes nothing.
    const LONG kBad[] = {0, 3, 1};
    EXPECT_EQ(stroke.SaveCharStrokes(kBad), 0);
    CChineseStroke empty;
    EXPECT_EQ(empty.SaveCharStrokes(kOrder), 0);
}

TEST_F(ChineseStrokeTest, AWorkingCopyIsNeverReplacedByTheShippedOne)
{
    m_folder.Write({ColumnsEntry(0xB0A2, 4)});
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(0xB0A2), 1);
    EXPECT_EQ(stroke.GetStrokeCount(), 4);
    EXPECT_EQ(CString(StrokeDictionaryPath()), lumora::PathFromNative(m_folder.WorkingCopy().string()));
}

TEST_F(ChineseStrokeTest, FramesWriteTheStrokesInOrderWithTheirFlashes)
{
    m_folder.Write({ColumnsEntry(0xB0A2, 2)});
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(0xB0A2), 1);
    // Each stroke takes 2 * flashes frames, the odd ones showing it in the unwritten colour and
    // the even ones in the base colour. With 3 flashes, frames 1 to 6 belong to stroke 0 and 7 to
    // 12 to stroke 1. Frame 13 shows both written; 14 lies past the end, answers 0 and leaves the
    // green untouched.
    stroke.SetFlashes(3);
    stroke.SetFlags(0);
    pgtest::CPgTestSurface surface;
    // Frame: expected answer, colours of strokes 0 and 1 (white: the base colour).
    const struct {
        WORD wFrame;
        int nResult;
        DWORD crFirst;
        DWORD crSecond;
    } kFrames[] = {
        {0, 1, 0xFFFFFF, 0xFFFFFF},
        {1, 1, kUnwrittenPixel, 0xFFFFFF},
        {2, 1, 0xFFFFFF, 0xFFFFFF},
        {6, 1, 0xFFFFFF, 0xFFFFFF},
        {7, 1, kWrittenPixel, kUnwrittenPixel},
        {12, 1, kWrittenPixel, 0xFFFFFF},
        {13, 1, kWrittenPixel, kWrittenPixel},
        {14, 0, 0x00FF00, 0x00FF00},
    };
    for (const auto& f : kFrames) {
        SCOPED_TRACE(f.wFrame);
        surface.Clear();
        // Green differs from the white base colour, so a stroke painted white can be told from one
        // not painted at all.
        CBrush green;
        green.CreateSolidBrush(0x00FF00);
        surface.DC().FillRect(&kBox, &green);
        EXPECT_EQ(stroke.DrawFrame(&surface.DC(), kBox, f.wFrame), f.nResult);
        EXPECT_EQ(ColumnColour(surface, 0, 2), f.crFirst);
        EXPECT_EQ(ColumnColour(surface, 1, 2), f.crSecond);
        // What lies outside the strokes is kept.
        EXPECT_EQ(surface.At(2, 2), 0x00FF00u);
    }
    stroke.StartAnimation();
    EXPECT_EQ(stroke.DrawNextFrame(&surface.DC(), kBox), 1);
    EXPECT_EQ(stroke.GetFrame(), 1);
    EXPECT_EQ(stroke.GetLastFrame(), 13);
}

TEST_F(ChineseStrokeTest, TheTimerIntervalIsAThousandMillisecondsOverTheFrequencyRounded)
{
    CChineseStroke stroke;
    // 1000 / 7 = 142.86 rounds up to 143, while 1000 / 9 = 111.1 rounds down to 111. Frequency 0
    // must not reach the division; it gives the same 1000 as frequency 1.
    const struct {
        BYTE byFrequency;
        UINT nInterval;
    } kCases[] = {{4, 250}, {7, 143}, {9, 111}, {1, 1000}, {3, 333}, {0, 1000}};
    for (const auto& c : kCases) {
        stroke.SetFrequency(c.byFrequency);
        EXPECT_EQ(stroke.GetTimerInterval(), c.nInterval) << int(c.byFrequency);
    }
}

TEST_F(ChineseStrokeTest, EachDisplayModeShowsItsStrokes)
{
    m_folder.Write({ColumnsEntry(0xB0A2, 5)});
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(0xB0A2), 1);
    stroke.SetFlags(0);
    constexpr DWORD W = kWrittenPixel, B = kBlackPixel, N = 0xFFFFFF;
    // Start and end are zero-based and inclusive. The One and UpToCurrent modes go by the start
    // alone, so their end of 3 has no effect. A range such as 3..1 selects no stroke. The value 5
    // matches none of the modes and shows nothing, yet DrawStatic still answers 1.
    const struct {
        WORD wMode;
        BYTE byStart, byEnd;
        DWORD expected[5];
    } kModes[] = {
        {kStrokeModeWhole, 2, 3, {B, B, B, B, B}},
        {kStrokeModeWholeAndOne, 2, 3, {B, B, W, B, B}},
        {kStrokeModeWholeUpToCurrent, 2, 3, {W, W, W, B, B}},
        {kStrokeModeWholeAndRange, 2, 3, {B, B, W, W, B}},
        {kStrokeModeWholeAndRange, 3, 1, {B, B, B, B, B}},
        {kStrokeModeOne, 2, 3, {N, N, W, N, N}},
        {kStrokeModeUpToCurrent, 2, 3, {W, W, W, N, N}},
        {kStrokeModeRange, 1, 3, {N, W, W, W, N}},
        {kStrokeModeRange, 3, 1, {N, N, N, N, N}},
        {5, 0, 4, {N, N, N, N, N}},
    };
    pgtest::CPgTestSurface surface;
    for (const auto& m : kModes) {
        SCOPED_TRACE(testing::Message() << m.wMode << " " << int(m.byStart) << ".." << int(m.byEnd));
        stroke.SetDisplayMode(m.wMode);
        stroke.SetRange(m.byStart, m.byEnd);
        surface.Clear();
        EXPECT_EQ(stroke.DrawStatic(&surface.DC(), kBox), 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ColumnColour(surface, i, 5), m.expected[i]) << "stroke " << i;
    }
}

// A print-preview page draws on the page's pixels while its attributes answer for the printer,
// whose origin is not the page's: the strokes' fills still stand where a plain page puts them.
TEST_F(ChineseStrokeTest, APrintPreviewPageFillsTheStrokesWhereThePageDrawsThem)
{
    m_folder.Write({ColumnsEntry(0xB0A2, 5)});
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(0xB0A2), 1);
    stroke.SetFlags(0);
    stroke.SetDisplayMode(kStrokeModeRange);
    stroke.SetRange(1, 3);
    constexpr POINT kPageOrigin = {40, 30};
    pgtest::CPgTestSurface plain;
    plain.DC().SetViewportOrg(kPageOrigin.x, kPageOrigin.y);
    ASSERT_EQ(stroke.DrawStatic(&plain.DC(), kBox), 1);
    // The reference must contain strokes; if both pages stayed blank, the comparisons below would
    // pass without proving anything.
    ASSERT_GT(plain.Count(kWrittenPixel), 1000);

    pgtest::CPgTestSurface page;
    ::SetViewportOrgEx(page.DC().m_hDC, kPageOrigin.x, kPageOrigin.y, nullptr);
    const HDC hPrinter = ::CreateCompatibleDC(nullptr);
    CDC preview;
    // Output goes to the page's DC while queries go to the other one, whose viewport origin is (0,
    // 0) against the page's (40, 30). Fills placed by the queried origin would land off by that
    // difference.
    preview.SetOutputDC(page.DC().m_hDC);
    preview.SetAttribDC(hPrinter);
    SetPrintPreview(TRUE);
    const int nResult = stroke.DrawStatic(&preview, kBox);
    // The preview switch outlives this test, so it is reset before the result is checked; a failed
    // assertion then cannot leave it on.
    SetPrintPreview(FALSE);
    // A CDC deletes the output DC it still holds when it is destroyed, but this one belongs to the
    // page surface, whose pixels are read below. Both handles are therefore released first.
    preview.ReleaseAttribDC();
    preview.ReleaseOutputDC();
    ::DeleteDC(hPrinter);
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(page.Count(kWrittenPixel), plain.Count(kWrittenPixel));
    for (int x = 0; x < pgtest::CPgTestSurface::kWidth; x += 3)
        for (int y = 0; y < pgtest::CPgTestSurface::kHeight; y += 3)
            ASSERT_EQ(page.At(x, y), plain.At(x, y)) << x << ", " << y;
}

TEST_F(ChineseStrokeTest, AnEmptyCharacterDrawsNothingInAnyModeOrFrame)
{
    m_folder.Write({ShiEntry()});
    CChineseStroke stroke;   // 0xB0A1 has no record: the character is empty
    ASSERT_EQ(stroke.GetStrokeCount(), 0);
    pgtest::CPgTestSurface surface;
    for (WORD wMode : {1, 2, 3, 4, 32, 48, 64}) {
        stroke.SetDisplayMode(wMode);
        (void)stroke.DrawStatic(&surface.DC(), kBox);
    }
    // With no strokes the count 2 * flashes * strokes + 1 makes frame 1 the last, so 2 and 0xFFFF
    // lie past the end. The surface is not cleared between calls, so one check at the end covers
    // them all.
    for (WORD wFrame : {0, 1, 2, 0xFFFF})
        (void)stroke.DrawFrame(&surface.DC(), kBox, wFrame);
    EXPECT_EQ(surface.CountInk(), 0);
}

TEST_F(ChineseStrokeTest, AStoredRecordWithCountsItCannotHoldFailsItsLoad)
{
    m_folder.Write({ShiEntry()});
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(kShi), 1);
    CMemFile mem;
    CEasyFile out(&mem);
    stroke.WriteTo(&out);
    const ULONGLONG nLength = mem.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    mem.SeekToBegin();
    mem.Read(bytes.data(), static_cast<UINT>(nLength));
    // Both counts are WORDs, strokes at 128 and points at 130. The character has 26 points, so a
    // count of 27 asks for one more than the record holds.
    constexpr size_t kStrokeCountAt = 128;
    const struct {
        const char* pszName;
        size_t nAt;
        WORD wValue;
        size_t nKeep;
    } kDamages[] = {
        {"31 strokes", kStrokeCountAt, 31, bytes.size()},
        {"1025 points", kStrokeCountAt + 2, 1025, bytes.size()},
        {"points beyond the bytes left", kStrokeCountAt + 2, 27, bytes.size()},
        {"cut in the fills", 0, kShi, 30},
    };
    for (const auto& d : kDamages) {
        SCOPED_TRACE(d.pszName);
        std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + static_cast<long>(d.nKeep));
        if (d.nAt + 2 <= damaged.size())
            std::memcpy(damaged.data() + d.nAt, &d.wValue, 2);
        CMemFile in;
        in.Write(damaged.data(), static_cast<UINT>(damaged.size()));
        in.SeekToBegin();
        CEasyFile reader(&in);
        CChineseStroke target;
        try {
            target.ReadFrom(&reader);
            ADD_FAILURE() << "the record loaded";
        } catch (CArchiveException* pError) {
            // The exception arrives as a pointer, and Delete() is the call that frees it correctly
            // however it was allocated.
            pError->Delete();
        }
    }
}

// The dictionary the build converts, where it was built: copied once into the working copy.
TEST_F(ChineseStrokeTest, TheShippedDictionaryIsCopiedOnceAndHoldsYongWithFiveStrokes)
{
    const std::filesystem::path shipped = lumora::NativePath(CString(GetProgramFolder()) + u"/CStroke.dic");
    if (!std::filesystem::exists(shipped))
        GTEST_SKIP() << "no stroke dictionary was built";
    std::filesystem::remove(m_folder.WorkingCopy());
    CChineseStroke stroke;
    ASSERT_EQ(stroke.LoadCharStrokes(kYong), 1);
    EXPECT_EQ(stroke.GetStrokeCount(), 5);
    EXPECT_EQ(std::filesystem::file_size(m_folder.WorkingCopy()), std::filesystem::file_size(shipped));
    ASSERT_EQ(stroke.LoadCharStrokes(kShi), 1);
    EXPECT_EQ(stroke.GetStrokeCount(), 2);
    // 0xD7FA .. 0xD7FE are no characters: their entries match no code.
    EXPECT_EQ(stroke.LoadCharStrokes(0xD7FA), 0);
    // 0xD7FA maps to index 39 * 94 + 89 = 3755, inside the table, so its entry refuses it and not
    // the index check. The last code still loads, so the gap does not end the table.
    EXPECT_EQ(stroke.LoadCharStrokes(kStrokeLastCode), 1);
    pgtest::CPgTestSurface surface;
    ASSERT_EQ(stroke.SetCharacter(kYong), 1);
    (void)stroke.DrawStatic(&surface.DC(), kBox);
    EXPECT_GT(surface.Count(kBlackPixel), 5000);
}
