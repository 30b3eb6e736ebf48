/*
 * Exercises CText first as an in-memory UTF-16 buffer (insert, replace, delete, copy, search) and
 * then in its saved forms. The archive and stream tests write to a CMemFile, rewind it and read
 * back through the same file, so each read depends on the write before it. Failure cases start
 * from a text with known content and check that a refused or broken load leaves that content
 * alone.
 */
#include "framework/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace texttest {

std::u16string Units(const CText& text)
{
    // GetData() is null for a text emptied with SetLength(0), so an empty text becomes an empty
    // string without its pointer being used.
    return text.GetLength() == 0 ? std::u16string() : std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
}

TEST(Text, InsertedControlCharactersBecomeSpacesButTabsAndParagraphEndsStay)
{
    CText text;
    // The count is passed explicitly because a zero unit sits among the characters. 0x0011 is kept
    // along with the tab and the paragraph end, while 0x0007, 0x0000, 0x0012 and 0x001F turn into
    // spaces.
    WCHAR chars[] = {0x0007, 0x0009, 0x000D, 0x0000, 0x0011, 0x0012, 0x001F, u'a'};
    EXPECT_EQ(text.Insert(0, chars, 8), 8);
    EXPECT_EQ(Units(text), std::u16string(u" \t\r \x11  a"));
    // The caller's array is changed too.
    EXPECT_EQ(chars[0], u' ');
}

TEST(Text, InsertReplaceAndDeleteMoveTheTail)
{
    CText text(u"abcdefghij");
    static const struct {
        int nIndex;
        int nCount;
        int nRemoved;
        const char16_t* pszAfter;
    } kDeletes[] = {
        {8, 5, 2, u"abcdefgh"},
        {8, 1, 0, u"abcdefgh"},
        {-1, 1, 0, u"abcdefgh"},
        {0, 2, 2, u"cdefgh"},
        {2, 0, 0, u"cdefgh"},
    };
    // The cases run in order on one text, so each expected string depends on the deletions before
    // it. Deleting 5 units at index 8 of 10 removes just the 2 that are there.
    for (const auto& del : kDeletes) {
        SCOPED_TRACE(del.nIndex);
        EXPECT_EQ(text.Delete(del.nIndex, del.nCount), del.nRemoved);
        EXPECT_EQ(Units(text), std::u16string(del.pszAfter));
    }
    WCHAR xy[] = u"XY";
    text.Insert(2, xy, 2);
    EXPECT_EQ(Units(text), u"cdXYefgh");
    WCHAR z[] = u"Z";
    // Four units from index 1, "dXYe", give way to one, so "cdXYefgh" shrinks to "cZfgh".
    text.Replace(1, 4, z, 1);
    EXPECT_EQ(Units(text), u"cZfgh");
    text.SetLength(0);
    EXPECT_EQ(text.GetData(), nullptr);
    EXPECT_EQ(text.GetLength(), 0);
}

TEST(Text, MidGetTextAndClamping)
{
    const CText text(u"abcdefgh");
    // A negative count takes the units before the index: 5 with -3 covers indices 2 to 4, "cde".
    // The caller owns the returned text, hence the unique_ptr.
    std::unique_ptr<CText> pBefore(text.Mid(5, -3));
    ASSERT_NE(pBefore, nullptr);
    EXPECT_EQ(Units(*pBefore), u"cde");
    std::unique_ptr<CText> pAfter(text.Mid(5, 2));
    EXPECT_EQ(Units(*pAfter), u"fg");
    EXPECT_EQ(text.Mid(3, 0), nullptr);

    // With no buffer the call just reports the length needed.
    EXPECT_EQ(text.GetText(0, -1, nullptr, 0), 8);
    WCHAR out[8] = {};
    static const struct {
        int nIndex;
        int n;
        UINT nCapacity;
        const char16_t* pszCopied;
    } kCopies[] = {
        {0, -1, 8, u"abcdefgh"},
        {0, -1, 3, u"abc"},
        {6, -2, 8, u"ef"},
        {6, 10, 8, u"gh"},
        {20, 1, 8, u"h"},   // an index past the end is the last unit
        {-5, 2, 8, u"ab"},
    };
    for (const auto& copy : kCopies) {
        SCOPED_TRACE(copy.nIndex);
        const int nCopied = text.GetText(copy.nIndex, copy.n, out, copy.nCapacity);
        EXPECT_EQ(std::u16string(out, static_cast<size_t>(nCopied)), std::u16string(copy.pszCopied));
    }
}

TEST(Text, FindCharAndFindOneOf)
{
    const CText text(u"a,b;c,d");
    int nPos = 2;
    EXPECT_TRUE(text.FindChar(u',', &nPos));
    EXPECT_EQ(nPos, 5);
    nPos = 6;
    EXPECT_FALSE(text.FindChar(u',', &nPos));

    // nLimit counts units from the start position, and -1 means no limit. The ';' is at index 3,
    // so a limit of 3 looks at indices 0 to 2 and misses it, while 4 finds it. On failure the
    // position must stay at the start value.
    static const struct {
        const char16_t* pszSet;
        int nStart;
        int nLimit;
        BOOL bFound;
        int nAt;
    } kSearches[] = {
        {u";,", 0, -1, TRUE, 1},
        {u";", 0, 3, FALSE, 0},
        {u";", 0, 4, TRUE, 3},
        {u";", 4, 4, FALSE, 4},   // more than the units left: no search
        {u",", 2, 0, FALSE, 2},
        {u"", 0, -1, FALSE, 0},
        {nullptr, 0, -1, FALSE, 0},
    };
    for (const auto& search : kSearches) {
        SCOPED_TRACE(search.nStart);
        int n = search.nStart;
        EXPECT_EQ(text.FindOneOf(search.pszSet, &n, search.nLimit), search.bFound);
        EXPECT_EQ(n, search.bFound ? search.nAt : search.nStart);
    }
}

TEST(Text, ConvertsDoubleByteUnitsOfEarlyWriters)
{
    // 0xA1B0 holds the bytes B0 A1, which the ANSI code page reads as one character.
    const WCHAR stored[] = {u'x', 0xA1B0, u'y'};
    CText text(stored, 3);
    EXPECT_EQ(text.ConvertDoubleByte(936), 1);
    EXPECT_EQ(Units(text), u"x啊y");
}

TEST(Text, ArchiveFormRoundTripsAndRefusesBadCounts)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CText(u"数学").Store(ar);
        CText(u"abcdef").WriteRun(ar, 2, 3);
    }
    // The first text takes a 2-byte marker, a 4-byte count and 4 bytes for two units. The run has
    // no marker: a 4-byte count and 6 bytes for "cde". The writing archive is destroyed before
    // this check, which flushes its buffer into the file.
    ASSERT_EQ(file.GetLength(), 2u + 4u + 4u + (4u + 6u));
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        CText text;
        EXPECT_TRUE(text.Load(ar));
        EXPECT_EQ(Units(text), u"数学");
        text.ReadInsert(ar, 1, 0);
        EXPECT_EQ(Units(text), u"数cde学");
    }

    // A count of 0 leaves the text as it was.
    CMemFile zero;
    {
        CArchive ar(&zero, CArchive::store);
        ar << kTextStreamMarker << static_cast<LONG>(0);
    }
    zero.SeekToBegin();
    {
        CArchive ar(&zero, CArchive::load);
        CText text(u"abc");
        EXPECT_FALSE(text.Load(ar));
        EXPECT_EQ(Units(text), u"abc");
    }

    // A count far beyond the data ends in the archive's end-of-file error, with the text kept.
    CMemFile huge;
    {
        CArchive ar(&huge, CArchive::store);
        ar << kTextStreamMarker << static_cast<LONG>(0x7FFFFFFF) << static_cast<WORD>(u'q');
    }
    huge.SeekToBegin();
    {
        CArchive ar(&huge, CArchive::load);
        CText text(u"abc");
        bool bEnded = false;
        try {
            (void)text.Load(ar);
        } catch (CArchiveException* e) {
            // The cause is read before Delete(), which frees the exception object.
            bEnded = e->m_cause == CArchiveException::endOfFile;
            e->Delete();
        }
        EXPECT_TRUE(bEnded);
        EXPECT_EQ(Units(text), u"abc");
    }
}

TEST(Text, StoringIntoALoadingArchiveIsRefused)
{
    CMemFile file;
    CArchive ar(&file, CArchive::load);
    bool bRefused = false;
    try {
        CText(u"a").Store(ar);
    } catch (CArchiveException* e) {
        bRefused = e->m_cause == CArchiveException::readOnly;
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
}

TEST(Text, StreamFormRoundTripsAndShortDataFails)
{
    CMemFile file;
    CEasyFile stream(&file);
    EXPECT_EQ(CText(u"流").WriteTo(&stream), 1);
    EXPECT_EQ(file.GetLength(), 8u);
    file.SeekToBegin();
    CText text;
    EXPECT_TRUE(text.ReadFrom(&stream));
    EXPECT_EQ(Units(text), u"流");

    // One byte less than the 8 just written makes the stored text incomplete, so the read has to
    // fail.
    file.SetLength(7);
    file.SeekToBegin();
    CText kept(u"kept");
    EXPECT_FALSE(kept.ReadFrom(&stream));
    EXPECT_EQ(Units(kept), u"kept");
}

} // namespace texttest
