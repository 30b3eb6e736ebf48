/*
 * Builds library item files byte by byte and checks how their description is read, replaced and
 * refused. A file leads to its description from the end: an offset near the end points to a tag,
 * and the info block after the tag holds the text, a wide or ANSI flag and the data length. The
 * calls answer 0 for success, 1 for a missing or malformed file and 2 for a buffer that is too
 * small. Message boxes are captured by the headless host, so tests can read their text.
 */
#include "graphics/LibraryItemInfo.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"

namespace library_item_info_test {

// The tag follows a 40-byte start and one gap. These offsets hold for the files built here; the
// reader has to find the tag through the stored offset.
constexpr size_t kTagAt = 40 + kLibraryItemGapSize;
constexpr size_t kBlockAt = kTagAt + 4;
constexpr size_t kDataBytes = 10;

// Copies the value's bytes as they are, so nAt need not be aligned. T sets the width in the file:
// Put<WORD> writes two bytes and Put<LONG> four, which is why callers name the type. The bytes
// must already exist, as nothing is resized.
template <class T>
void Put(std::vector<BYTE>& bytes, size_t nAt, T value)
{
    std::memcpy(bytes.data() + nAt, &value, sizeof(value));
}

// An item with a wide description and ten bytes of data.
std::vector<BYTE> Item(const std::u16string& strText)
{
    std::vector<BYTE> bytes(kBlockAt + kLibraryItemInfoSize + kDataBytes + kLibraryItemGapSize + 4 + kLibraryItemGapSize, 0);
    std::memcpy(bytes.data() + kTagAt, kLibraryItemTag, 4);
    Put<WORD>(bytes, kBlockAt, static_cast<WORD>(kLibraryItemInfoSize));
    // No terminator is copied; the zero-filled buffer supplies it. The text must therefore be
    // shorter than the name field.
    std::memcpy(bytes.data() + kBlockAt + kLibraryItemNameOffset, strText.data(), strText.size() * sizeof(char16_t));
    bytes[kBlockAt + kLibraryItemWideNameFlag] = 1;
    Put<LONG>(bytes, kBlockAt + kLibraryItemDataLengthAt, static_cast<LONG>(kDataBytes));
    // The offset of the tag, counted from the start of the file; the malformed cases below
    // overwrite this same spot.
    Put<LONG>(bytes, bytes.size() - kLibraryItemTrailerSize, static_cast<LONG>(kTagAt));
    return bytes;
}

// Writes and reads items in a scratch folder of its own. The headless host is shared by the whole
// process, so its boxes are cleared before each test, or LastBox could return a message left by an
// earlier one.
class LibraryItemInfoTest : public ::testing::Test {
protected:
    void SetUp() override { CHeadlessHost::Get().ClearMessageBoxes(); }
    CString Write(const char* pszName, const std::vector<BYTE>& bytes)
    {
        // The stream closes when the function returns, so the caller finds the complete file on
        // disk.
        std::ofstream out(m_scratch.Native(pszName), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return m_scratch.Wide(pszName);
    }
    std::vector<BYTE> Read(const CString& strPath)
    {
        std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static CString LastBox()
    {
        const auto& boxes = CHeadlessHost::Get().GetMessageBoxes();
        return boxes.empty() ? CString() : boxes.back().strText;
    }
    CScratchFolder m_scratch;
};

} // namespace library_item_info_test

using library_item_info_test::LibraryItemInfoTest;

TEST_F(LibraryItemInfoTest, ADescriptionIsCopiedOnlyWhenItFitsWithItsTerminator)
{
    const CString strItem = Write("five.lqh", library_item_info_test::Item(u"五个字描述"));
    WCHAR szSmall[3] = {u'x', u'y', u'z'};
    // Five characters need six places with the terminator. Sizes 3 and 5 both answer 2, and the
    // buffer keeps its old contents instead of a shortened text; only 6 succeeds. Being too small
    // is not an error shown to the user, so no box appears.
    EXPECT_EQ(GetLibraryItemDescription(strItem, szSmall, 3), 2);
    EXPECT_EQ(szSmall[0], u'x');
    EXPECT_EQ(szSmall[2], u'z');
    WCHAR szExact[5] = {};
    EXPECT_EQ(GetLibraryItemDescription(strItem, szExact, 5), 2);
    WCHAR szFits[6] = {};
    ASSERT_EQ(GetLibraryItemDescription(strItem, szFits, 6), 0);
    EXPECT_EQ(CString(szFits), u"五个字描述");
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(LibraryItemInfoTest, AnAnsiDescriptionReadsWideAndIsWrittenBackAsUtf16InPlace)
{
    std::vector<BYTE> bytes = library_item_info_test::Item(u"");
    const char szGbk[] = "\xCD\xBC\xBF\xE2";   // 图库 in the ANSI code page
    // Only the four text bytes are copied, two for each character; the zeros already in the field
    // end the string.
    std::memcpy(bytes.data() + library_item_info_test::kBlockAt + kLibraryItemNameOffset, szGbk, 4);
    bytes[library_item_info_test::kBlockAt + kLibraryItemWideNameFlag] = 0;
    const CString strItem = Write("ansi.lqh", bytes);
    WCHAR szText[kLibraryItemMaxDescription + 1] = {};
    ASSERT_EQ(GetLibraryItemDescription(strItem, szText, 1000), 0);
    EXPECT_EQ(CString(szText), u"图库");
    EXPECT_EQ(Read(strItem), bytes);   // reading changes nothing on disk

    ASSERT_EQ(SetLibraryItemDescription(strItem, u"新的描述"), 0);
    const std::vector<BYTE> written = Read(strItem);
    ASSERT_EQ(written.size(), bytes.size());
    EXPECT_EQ(written[library_item_info_test::kBlockAt + kLibraryItemWideNameFlag], 1);
    EXPECT_EQ(CString(reinterpret_cast<const WCHAR*>(written.data() + library_item_info_test::kBlockAt +
                                                     kLibraryItemNameOffset)),
              u"新的描述");
    // Everything but the text field and its flag stays as it was.
    std::vector<BYTE> expected = bytes;
    // Takes the whole info block from the written file, so the comparison covers what lies outside
    // it: the start, the tag, the data, the gaps and the stored offset.
    std::memcpy(expected.data() + library_item_info_test::kBlockAt, written.data() + library_item_info_test::kBlockAt,
                kLibraryItemInfoSize);
    EXPECT_EQ(written, expected);
}

TEST_F(LibraryItemInfoTest, ALongDescriptionIsCutToTheFieldAndStaysTerminated)
{
    const CString strItem = Write("long.lqh", library_item_info_test::Item(u"a"));
    const CString strLong(u'字', 700);
    ASSERT_EQ(SetLibraryItemDescription(strItem, strLong), 0);
    // Large enough for all 700 characters, so the shorter result comes from the cut made on
    // writing, not from the size of this buffer.
    WCHAR szText[1000] = {};
    ASSERT_EQ(GetLibraryItemDescription(strItem, szText, 1000), 0);
    EXPECT_EQ(CString(szText), CString(u'字', kLibraryItemMaxDescription));
}

TEST_F(LibraryItemInfoTest, MissingAndMalformedItemsAnswerOneAfterTheirMessage)
{
    using namespace library_item_info_test;
    struct Case {
        const char* pszName;
        void (*pfnSpoil)(std::vector<BYTE>&);
    };
    // Each entry breaks one thing in an otherwise valid item, so a failure points to one check.
    // The length 0x7FFFFFFF is the largest LONG: adding any offset to it in 32 bits would
    // overflow, so a bounds check must not do that. The last entry fills the name field with 'A',
    // leaving no terminator inside it.
    const Case kCases[] = {
        {"shorter than the trailer", [](std::vector<BYTE>& b) { b.resize(30); }},
        {"offset leaves no room for the block",
         [](std::vector<BYTE>& b) { Put<LONG>(b, b.size() - kLibraryItemTrailerSize, static_cast<LONG>(b.size() - 200)); }},
        {"negative offset", [](std::vector<BYTE>& b) { Put<LONG>(b, b.size() - kLibraryItemTrailerSize, -1); }},
        {"wrong tag", [](std::vector<BYTE>& b) { b[kTagAt] = 'q'; }},
        {"wrong block size", [](std::vector<BYTE>& b) { Put<WORD>(b, kBlockAt, 1167); }},
        {"data longer than the file",
         [](std::vector<BYTE>& b) { Put<LONG>(b, kBlockAt + kLibraryItemDataLengthAt, 0x7FFFFFFF); }},
        {"name without an end",
         [](std::vector<BYTE>& b) { std::memset(b.data() + kBlockAt + kLibraryItemNameOffset, 'A', kLibraryItemNameBytes); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Without this, the message of the previous round would satisfy the check on LastBox.
        CHeadlessHost::Get().ClearMessageBoxes();
        std::vector<BYTE> bytes = Item(u"描述");
        c.pfnSpoil(bytes);
        const CString strItem = Write("bad.lqh", bytes);
        // The 'k' is a marker: it must survive, because a refused read leaves the caller's buffer
        // alone.
        WCHAR szText[100] = {u'k'};
        EXPECT_EQ(GetLibraryItemDescription(strItem, szText, 100), 1);
        EXPECT_EQ(szText[0], u'k');
        EXPECT_EQ(LastBox(), u"所选文件不是Lumora图形文件或者文件被破坏！");
        EXPECT_EQ(SetLibraryItemDescription(strItem, u"x"), 1);
        // A refused write must leave even a damaged file byte for byte as it was.
        EXPECT_EQ(Read(strItem), bytes);
    }
    CHeadlessHost::Get().ClearMessageBoxes();
    WCHAR szText[10] = {};
    EXPECT_EQ(GetLibraryItemDescription(m_scratch.Wide("none.lqh"), szText, 10), 1);
    EXPECT_EQ(LastBox(), u"文件不存在!");
    EXPECT_EQ(SetLibraryItemDescription(m_scratch.Wide("none.lqh"), u"x"), 1);
    // Setting a description must not create the missing file.
    EXPECT_FALSE(std::ifstream(m_scratch.Native("none.lqh")).good());
}
