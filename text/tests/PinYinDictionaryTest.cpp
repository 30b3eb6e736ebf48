/*
 * Checks the pinyin table that CPinYinDictionary holds in memory and on disk: sorted insertion,
 * change and deletion, bounded copying, saving, the first copy from the installed file, and the
 * parsing of damaged images. AppendEntry and Image build file bytes by hand, so reading is tested
 * without relying on Save. The fixture gives a new dictionary a fresh folder pair, and
 * EnsureLoaded must run before entries are read or edited; a file meant to be found has to be
 * written before that call. Indices are positions in the sorted table, so an insertion or deletion
 * shifts the entries behind it.
 */
#include "text/PinYinDictionary.h"

#include <gtest/gtest.h>

#include "platform/host/HeadlessHost.h"
#include "text/PinYinFileFormat.h"
#include "text/tests/PinYinTestFolder.h"

namespace pinyin_test {

using Bytes = std::vector<unsigned char>;

// One entry of a file image as the file stores it.
void AppendEntry(Bytes& image, int nIndex, char16_t ch, std::u16string_view pinyin)
{
    // Scrambles a unit with the index of its entry and stores the low byte first. The same text
    // therefore has different bytes at another index, and entries cannot be reordered in an image
    // by moving their bytes.
    auto word = [&](char16_t unit) {
        const std::uint16_t n = pinyin_file::Scramble(unit, static_cast<std::uint32_t>(nIndex));
        image.push_back(static_cast<unsigned char>(n & 0xFF));
        image.push_back(static_cast<unsigned char>(n >> 8));
    };
    word(ch);
    // The length is one plain byte that counts UTF-16 units, not bytes: "yī" stores 2 and is
    // followed by four scrambled bytes.
    image.push_back(static_cast<unsigned char>(pinyin.size()));
    for (char16_t unit : pinyin)
        word(unit);
}

// Takes the count apart from the entries, so that a test can write a header that disagrees with
// what follows it.
Bytes Image(std::initializer_list<std::pair<char16_t, std::u16string_view>> entries, std::uint32_t nCount)
{
    // The count is four bytes, lowest first, and is not scrambled: 0x10001 becomes 01 00 01 00.
    Bytes image = {static_cast<unsigned char>(nCount), static_cast<unsigned char>(nCount >> 8),
                   static_cast<unsigned char>(nCount >> 16), static_cast<unsigned char>(nCount >> 24)};
    int nIndex = 0;
    for (const auto& entry : entries)
        AppendEntry(image, nIndex++, entry.first, entry.second);
    return image;
}

// A failed lookup is reported without stopping the test. The zeroed buffer then yields an empty
// string instead of stray characters.
CString PinYinAt(const CPinYinDictionary& dictionary, int nIndex)
{
    WCHAR szPinYin[kPinYinUnits] = {};
    EXPECT_EQ(dictionary.GetEntry(nIndex, nullptr, szPinYin, kPinYinUnits), 1);
    return CString(szPinYin);
}

class PinYinDictionaryTest : public ::testing::Test {
protected:
    // The folders must be set before the first EnsureLoaded, which looks for the files there. The
    // message boxes belong to a host shared by the whole process, so old ones are dropped before a
    // test counts its own.
    void SetUp() override
    {
        m_folder.Attach(m_dictionary);
        CHeadlessHost::Get().ClearMessageBoxes();
    }

    // Declared before the dictionary, so it is destroyed after it and the folders outlive their
    // user.
    CPinYinTestFolder m_folder{"dictionary"};
    CPinYinDictionary m_dictionary;
};

TEST_F(PinYinDictionaryTest, InsertionsKeepTheCharacterOrderAndReadingsInTheirOrder)
{
    m_dictionary.EnsureLoaded();
    ASSERT_TRUE(m_dictionary.IsLoaded());
    EXPECT_EQ(m_dictionary.GetCount(), 0) << "no file at all: an empty dictionary";
    // 行 (U+884C) starts at 0, then 一 (U+4E00) takes 0 and pushes it to 1, and 龙 (U+9F99) lands at
    // 2. The two further readings of 行 go in at 2 and 3, which moves 龙 to 4.
    EXPECT_EQ(m_dictionary.Insert(u'行', u"xíng"), 0);
    EXPECT_EQ(m_dictionary.Insert(u'一', u"yī"), 0);
    EXPECT_EQ(m_dictionary.Insert(u'龙', u"lóng"), 2) << "a greater character is appended";
    EXPECT_EQ(m_dictionary.Insert(u'行', u"háng"), 2) << "a second reading goes after the first";
    EXPECT_EQ(m_dictionary.Insert(u'行', u"hàngxyzabcdefg"), 3);
    EXPECT_EQ(m_dictionary.GetCount(), 5);
    EXPECT_TRUE(m_dictionary.IsChanged());

    int nCount = -1;
    EXPECT_EQ(m_dictionary.Find(u'行', &nCount), 1);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(PinYinAt(m_dictionary, 1), CString(u"xíng"));
    EXPECT_EQ(PinYinAt(m_dictionary, 2), CString(u"háng"));
    EXPECT_EQ(PinYinAt(m_dictionary, 3), CString(u"hàngxyzabc")) << "kept to ten characters";
    // A miss must also write the count: nCount still holds 3 from the search before, so the 0 can
    // only come from this call.
    EXPECT_EQ(m_dictionary.Find(u'二', &nCount), -1);
    EXPECT_EQ(nCount, 0);
    // The count pointer is optional.
    EXPECT_EQ(m_dictionary.Find(u'龙', nullptr), 4);
}

TEST_F(PinYinDictionaryTest, ModifyMovesAChangedCharacterToItsPlace)
{
    m_dictionary.EnsureLoaded();
    (void)m_dictionary.Insert(u'一', u"yī");
    (void)m_dictionary.Insert(u'三', u"sān");
    (void)m_dictionary.Insert(u'中', u"zhōng");
    (void)m_dictionary.Insert(u'中', u"zhòng");
    // The table is now 一, 三, 中, 中 at 0 to 3, ordered by code unit (U+4E00, U+4E09, U+4E2D).
    EXPECT_EQ(m_dictionary.Modify(3, u'中', u"zhong"), 1);
    EXPECT_EQ(PinYinAt(m_dictionary, 3), CString(u"zhong")) << "the same character keeps its place";
    // The old entry leaves and the new one is placed as an insertion would place it. Without 一, 三
    // moves to 0 and the two 中 to 1 and 2, so the changed entry ends at 3 and the total stays at
    // four.
    EXPECT_EQ(m_dictionary.Modify(0, u'中', u"zhōng2"), 1);
    WCHAR wChar = 0;
    int nCount = 0;
    EXPECT_EQ(m_dictionary.Find(u'中', &nCount), 1);
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(m_dictionary.GetEntry(3, &wChar, nullptr, 0), 1);
    EXPECT_EQ(wChar, u'中');
    EXPECT_EQ(PinYinAt(m_dictionary, 3), CString(u"zhōng2")) << "after the readings it already has";
    // With four entries the valid indices are 0 to 3, so both the index equal to the count and a
    // negative one are refused.
    EXPECT_EQ(m_dictionary.Modify(4, u'一', u"yi"), 0);
    EXPECT_EQ(m_dictionary.Modify(-1, u'一', u"yi"), 0);

    // An index outside the table is ignored. Index 0 then removes 三, which moved there when 一 was
    // changed above.
    m_dictionary.Delete(7);
    EXPECT_EQ(m_dictionary.GetCount(), 4);
    m_dictionary.Delete(0);
    EXPECT_EQ(m_dictionary.GetCount(), 3);
    EXPECT_EQ(m_dictionary.Find(u'三', nullptr), -1);
}

TEST_F(PinYinDictionaryTest, EntriesAreCopiedWithinTheirBuffers)
{
    m_dictionary.EnsureLoaded();
    (void)m_dictionary.Insert(u'长', u"zhǎng");
    // The length counts the closing zero, so three units hold "zh" and the end. The # filling
    // shows which units were written.
    WCHAR szShort[3] = {u'#', u'#', u'#'};
    EXPECT_EQ(m_dictionary.GetEntry(0, nullptr, szShort, 3), 1);
    EXPECT_EQ(CString(szShort), CString(u"zh"));
    WCHAR szUntouched[2] = {u'#', u'#'};
    // A length of 0 leaves no room even for the closing zero: the call still succeeds, but the
    // buffer is not touched.
    EXPECT_EQ(m_dictionary.GetEntry(0, nullptr, szUntouched, 0), 1);
    EXPECT_EQ(szUntouched[0], u'#');
    WCHAR wChar = u'#';
    // On a bad index the two outputs differ: the character keeps its old value, while the reading
    // buffer, which held "zh", is emptied.
    EXPECT_EQ(m_dictionary.GetEntry(1, &wChar, szShort, 3), 0) << "outside the table";
    EXPECT_EQ(wChar, u'#');
    EXPECT_EQ(szShort[0], 0);
}

TEST_F(PinYinDictionaryTest, AFullTableRefusesInsertion)
{
    m_dictionary.EnsureLoaded();
    // Rising characters are appended one after another, so the returned index equals the loop
    // counter until the table is full.
    for (int i = 0; i < kPinYinMaxEntries; ++i)
        ASSERT_EQ(m_dictionary.Insert(static_cast<WCHAR>(0x4E00 + i), u"a"), i);
    // 一 is U+4E00, the first character stored, so a further reading would belong at 1. The full
    // table returns -1 instead and its count does not move.
    EXPECT_EQ(m_dictionary.Insert(u'一', u"yī"), -1);
    EXPECT_EQ(m_dictionary.GetCount(), kPinYinMaxEntries);
}

// A vowel with a caron comes back with a breve after a save and a reload: U+01CE becomes U+0103
// and U+01D0 becomes U+012D. Other tone marks, such as the macron of "yī", come back as they were.
TEST_F(PinYinDictionaryTest, ASavedDictionaryReadsBackWithBreveTones)
{
    m_dictionary.EnsureLoaded();
    (void)m_dictionary.Insert(u'马', u"m\u01CE");
    (void)m_dictionary.Insert(u'你', u"n\u01D0");
    (void)m_dictionary.Insert(u'一', u"yī");
    // A successful save clears the changed flag and leaves no temporary file behind.
    EXPECT_EQ(m_dictionary.Save(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.UserTemp()));
    EXPECT_FALSE(m_dictionary.IsChanged());

    // A second object on the same folders has to take its entries from the file, not from the
    // memory of the first.
    CPinYinDictionary reread;
    m_folder.Attach(reread);
    reread.EnsureLoaded();
    ASSERT_EQ(reread.GetCount(), 3);
    EXPECT_EQ(PinYinAt(reread, reread.Find(u'马', nullptr)), CString(u"m\u0103"));
    EXPECT_EQ(PinYinAt(reread, reread.Find(u'你', nullptr)), CString(u"n\u012D"));
    EXPECT_EQ(PinYinAt(reread, reread.Find(u'一', nullptr)), CString(u"yī"));
    EXPECT_FALSE(reread.IsChanged());
}

TEST_F(PinYinDictionaryTest, AnUnchangedDictionaryIsNotWritten)
{
    // The file is there for the load and removed before the save. A save that wrote anything would
    // bring it back, so its absence proves that an unchanged table reports success without
    // writing.
    CPinYinTestFolder::WriteBytes(m_folder.User(), Image({{u'一', u"yī"}}, 1));
    m_dictionary.EnsureLoaded();
    std::filesystem::remove(m_folder.User());
    EXPECT_EQ(m_dictionary.Save(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.User())) << "nothing was written";
    EXPECT_FALSE(std::filesystem::exists(m_folder.UserTemp()));

    // This object has never been loaded, which Save reports as a failure, unlike a loaded table
    // without changes.
    CPinYinDictionary unloaded;
    EXPECT_EQ(unloaded.Save(), 0) << "no block, nothing to save";
}

TEST_F(PinYinDictionaryTest, TheInstalledCopyIsCopiedOnceAndNeverOverTheUsersCopy)
{
    // Only the installed file exists, so the load must both read two entries and leave a
    // byte-for-byte copy in the user folder.
    CPinYinTestFolder::WriteBytes(m_folder.Installed(), Image({{u'一', u"yī"}, {u'二', u"èr"}}, 2));
    m_dictionary.EnsureLoaded();
    EXPECT_EQ(m_dictionary.GetCount(), 2);
    EXPECT_EQ(CPinYinTestFolder::ReadBytes(m_folder.User()), CPinYinTestFolder::ReadBytes(m_folder.Installed()));

    // The installed file now holds one entry. A new dictionary that still counts two has read the
    // user's copy and has not replaced it.
    CPinYinTestFolder::WriteBytes(m_folder.Installed(), Image({{u'三', u"sān"}}, 1));
    CPinYinDictionary second;
    m_folder.Attach(second);
    second.EnsureLoaded();
    EXPECT_EQ(second.GetCount(), 2) << "the user's copy is kept";
}

TEST_F(PinYinDictionaryTest, AFailedRenameKeepsTheOldCopyAndSaysSo)
{
    m_dictionary.EnsureLoaded();
    (void)m_dictionary.Insert(u'一', u"yī");
    // A folder in the place of the user's copy cannot be replaced by a file.
    std::filesystem::create_directories(m_folder.User() / "kept");
    // The temporary file can be written here and only the last step, putting it in place of the
    // user's copy, fails. Save must then remove the temporary file, return 0 and show one error
    // box.
    EXPECT_EQ(m_dictionary.Save(), 0);
    EXPECT_TRUE(std::filesystem::exists(m_folder.User() / "kept"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.UserTemp()));
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"打开或读写拼音数据库文件失败！"));
    EXPECT_EQ(boxes[0].nType & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(PinYinDictionaryTest, AFailedWriteKeepsTheOldCopyQuietly)
{
    // Unlike a failed replacement, a failed write shows no message; the return value of 0 is the
    // only sign. The old bytes are kept for comparison after the save.
    const Bytes old = Image({{u'一', u"yī"}}, 1);
    CPinYinTestFolder::WriteBytes(m_folder.User(), old);
    m_dictionary.EnsureLoaded();
    (void)m_dictionary.Insert(u'二', u"èr");
    // A folder in the place of the temporary file makes the write fail.
    std::filesystem::create_directories(m_folder.UserTemp());
    EXPECT_EQ(m_dictionary.Save(), 0);
    EXPECT_EQ(CPinYinTestFolder::ReadBytes(m_folder.User()), old);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(PinYinDictionaryTest, MalformedImagesLeaveAnEmptyDictionary)
{
    const Bytes good = Image({{u'一', u"yī"}, {u'二', u"èr"}}, 2);
    struct ImageCase {
        const char* pszName;
        Bytes image;
        BOOL bRead;
        int nCount;
    };
    // The header announces one entry, which is then appended with 16 units of pinyin. The reader
    // must accept it and cut the reading to ten.
    Bytes longPinYin = Image({}, 1);
    AppendEntry(longPinYin, 0, u'一', u"abcdefghijklmnop");
    // Out of order on purpose: the reader has to sort by character and still keep "èr" before
    // "liǎng".
    Bytes unordered = Image({{u'二', u"èr"}, {u'一', u"yī"}, {u'二', u"liǎng"}}, 3);
    // An image that ends early is refused as a whole, even if its first entries are intact: the
    // cut one loses just the last byte of "èr" and leaves no entries. The count 0x10001 is
    // accepted as 1, its low 16 bits.
    const ImageCase cases[] = {
        {"empty", {}, FALSE, 0},
        {"short count", {1, 0}, FALSE, 0},
        {"count beyond the entries", Image({{u'一', u"yī"}}, 2), FALSE, 0},
        {"cut inside a pinyin", Bytes(good.begin(), good.end() - 1), FALSE, 0},
        {"count with high bits", Image({{u'一', u"yī"}}, 0x10001), TRUE, 1},
        {"good", good, TRUE, 2},
        {"long pinyin", longPinYin, TRUE, 1},
        {"unordered", unordered, TRUE, 3},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPinYinDictionary dictionary;
        m_folder.Attach(dictionary);
        dictionary.EnsureLoaded();
        // EnsureLoaded finds no file and gives an empty table first. Reading an image does not
        // mark the table as changed, whether it succeeds or fails.
        EXPECT_EQ(dictionary.ReadImage(c.image.data(), c.image.size()), c.bRead);
        EXPECT_EQ(dictionary.GetCount(), c.nCount);
        EXPECT_FALSE(dictionary.IsChanged());
    }
    CPinYinDictionary dictionary;
    m_folder.Attach(dictionary);
    dictionary.EnsureLoaded();
    ASSERT_TRUE(dictionary.ReadImage(longPinYin.data(), longPinYin.size()));
    EXPECT_EQ(PinYinAt(dictionary, 0), CString(u"abcdefghij"));
    // A second image replaces the table instead of adding to it. Had the earlier 一 stayed, 二 would
    // start at 2; sorted alone, the new entries are 一 at 0 and 二 at 1 and 2.
    ASSERT_TRUE(dictionary.ReadImage(unordered.data(), unordered.size()));
    int nCount = 0;
    EXPECT_EQ(dictionary.Find(u'二', &nCount), 1);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(PinYinAt(dictionary, 1), CString(u"èr")) << "readings keep their order";
}

} // namespace pinyin_test
