/*
 * Checks how a field code such as HYPERLINK "x" is split into a keyword and switches, and how
 * fields and tables of fields are stored and read back. Many tests build records byte by byte,
 * pass them through Load into a CFieldInfoEx or CFieldInfoArray, and compare what GetCode,
 * GetParser and Store then give. A record is a block length, the block (one value, then the flags
 * if it is long enough), a byte count and the code. The table tests take the single field as their
 * yardstick: a record read in a table must behave as it does alone. The tests at the end cover the
 * owner lookup and the index searches.
 */
#include "text/FieldInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/tests/TextTestSupport.h"

namespace field_info_test {

using text_test::ArchiveCause;
using text_test::CTestDocTables;
using text_test::Load;
using text_test::PutLong;
using text_test::Store;

// One lookup made after the parse. The keyword is itself a key, and its value is the text between
// it and the first switch.
struct SwitchValue {
    LPCWSTR pszKey;
    LPCWSTR pszValue;   // null: the key is absent
};

// The switches listed are the ones looked up, not a full account of what the parser holds, so a
// further part in the code would go unnoticed here.
struct ParseCase {
    LPCWSTR pszCode;
    LPCWSTR pszKeyword;
    std::vector<SwitchValue> arrSwitches;
};

TEST(FieldCodeParser, PartsSplitAtBackslashesOutsideQuotes)
{
    // Keys are stored in upper case and matched exactly: \l is found as \L, and "hyperlink" finds
    // nothing even when the code spelled it that way. Values keep their quotes and trailing blanks
    // ("value  "), blanks before the keyword are skipped, and of two \A switches the later value,
    // 2, is the one found. The two units of AB yield neither a keyword nor an entry.
    const ParseCase cases[] = {
        {u"HYPERLINK \"http://x.org/a\\b\"", u"HYPERLINK", {{u"HYPERLINK", u"\"http://x.org/a\\b\""}}},
        {u"HYPERLINK \\l \"x\"", u"HYPERLINK", {{u"HYPERLINK", u""}, {u"\\L", u"\"x\""}}},
        {u"hyperlink \\l \"NEXTPAGE\"", u"HYPERLINK", {{u"HYPERLINK", u""}, {u"\\L", u"\"NEXTPAGE\""}, {u"hyperlink", nullptr}}},
        {u"ANIMATION \"1A\"", u"ANIMATION", {{u"ANIMATION", u"\"1A\""}}},
        {u"  KEY   value  \\A 1 \\A 2", u"KEY", {{u"KEY", u"value  "}, {u"\\A", u"2"}}},
        {u"AB", u"", {{u"AB", nullptr}}},
        {u"", u"", {}},
    };
    for (const ParseCase& c : cases) {
        // The trace gives the code's length, which is enough to tell the failing case without
        // printing UTF-16 text.
        SCOPED_TRACE(testing::Message() << CString(c.pszCode).GetLength() << " units");
        CFieldCodeParser parser;
        parser.Parse(c.pszCode);
        EXPECT_EQ(parser.GetKeyword(), CString(c.pszKeyword));
        for (const SwitchValue& sw : c.arrSwitches) {
            CString strValue;
            const BOOL bFound = parser.LookupSwitch(sw.pszKey, strValue);
            // A null expected value turns the check round: the lookup must then fail, and strValue
            // is not compared.
            EXPECT_EQ(bFound != FALSE, sw.pszValue != nullptr);
            if (sw.pszValue != nullptr) {
                EXPECT_EQ(strValue, CString(sw.pszValue));
            }
        }
    }
}

TEST(FieldCodeParser, ANullCodeKeepsTheKeywordAndANewCodeReplacesIt)
{
    CFieldCodeParser parser;
    CString strValue;
    // A null key is answered with FALSE, also on a parser that has parsed nothing yet.
    EXPECT_FALSE(parser.LookupSwitch(nullptr, strValue));
    parser.Parse(u"ANIMATION \"2\"");
    // Parsing null drops the switches but leaves the keyword, so a keyword alone does not show
    // that the latest code had one.
    parser.Parse(nullptr);
    EXPECT_EQ(parser.GetKeyword(), CString(u"ANIMATION"));
    EXPECT_EQ(parser.GetSwitchCount(), 0);
    parser.Parse(u"HYPERLINK \"y\"");
    EXPECT_EQ(parser.GetKeyword(), CString(u"HYPERLINK"));
}

TEST(FieldInfoEx, KeywordArgumentsLoseTheirQuotes)
{
    CFieldInfoEx field;
    // A new field counts as UTF-16 before it has a code.
    EXPECT_EQ(field.GetFlags(), kFieldFlagUnicode);
    field.SetCode(u"ANIMATION \"1A\"");
    CString strArgument;
    EXPECT_TRUE(field.GetAnimationArgument(strArgument));
    EXPECT_EQ(strArgument, CString(u"1A"));
    std::string strHex;
    for (int i = 0; i < strArgument.GetLength(); ++i)
        strHex += static_cast<char>(strArgument[i]);
    // The argument is text holding a hexadecimal number: 1A is 1 * 16 + 10 = 26. Reading it as
    // decimal would stop at the A and give 1.
    EXPECT_EQ(std::stol(strHex, nullptr, 16), 26);

    // StartsWith ignores case, and a prefix longer than the code is simply no match.
    EXPECT_TRUE(field.StartsWith(u"animation"));
    EXPECT_FALSE(field.StartsWith(u"ANIMATION \"1A\" and more"));
    CString strUnchanged(u"kept");
    // A failed lookup leaves the caller's string as it was, so a default put there beforehand
    // survives.
    EXPECT_FALSE(field.GetKeywordArgument(u"HYPERLINK", strUnchanged));
    EXPECT_EQ(strUnchanged, CString(u"kept"));

    // The result and the string can disagree. StartsWith accepts the lower-case keyword, so the
    // call returns TRUE, while the exact search for the argument finds nothing and writes nothing.
    // A caller must set the string first to notice this.
    field.SetCode(u"animation \"7F\"");
    strUnchanged = u"kept";
    EXPECT_TRUE(field.GetAnimationArgument(strUnchanged)) << "the code starts with the keyword";
    EXPECT_EQ(strUnchanged, CString(u"kept")) << "but the exact keyword and blank are not found";
}

TEST(FieldInfoEx, ACodeIsCutToTheRecord)
{
    // The code has 11 + 2000 + 1 = 2012 units, and SetCode shortens it without reporting a
    // failure. The length checked below does not count the terminating zero.
    const std::u16string strLong = u"HYPERLINK \"" + std::u16string(2000, u'x') + u"\"";
    CFieldInfoEx field;
    field.SetCode(strLong.c_str());
    EXPECT_EQ(CString(field.GetCode()).GetLength(), kFieldCodeLength - 1);
}

TEST(FieldInfoEx, ArchiveRoundTripAndTheOldAnsiForm)
{
    CFieldInfoEx field;
    field.SetCode(u"HYPERLINK \"网页\"");
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { (void)field.Save(ar); });
    // A 4-byte block length, 8 bytes of block, a 4-byte byte count and 14 UTF-16 units: 9 for the
    // keyword, a blank, two quotes and two ideographs. That makes 44 bytes, with no terminating
    // zero stored.
    ASSERT_EQ(bytes.size(), 4u + 8 + 4 + 2 * 14);
    CFieldInfoEx back;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { (void)back.Load(ar); }), 0u);
    EXPECT_EQ(CString(back.GetCode()), CString(u"HYPERLINK \"网页\""));

    // An old field: a shorter header without the UTF-16 flag and the code in code page 936.
    std::vector<BYTE> old;
    // A block of 4 bytes has room for the first value but none for the flags, and a field without
    // the UTF-16 flag is read as code page 936.
    PutLong(old, 4);
    PutLong(old, 0);
    // The two ideographs take two bytes each here, so the count is 16 bytes for what becomes 14
    // units. The byte count therefore gives the number of units only in the UTF-16 form.
    const char szCode[] = "HYPERLINK \"\xCD\xF8\xD2\xB3\"";
    PutLong(old, static_cast<LONG>(std::strlen(szCode)));
    old.insert(old.end(), szCode, szCode + std::strlen(szCode));
    CFieldInfoEx ansi;
    EXPECT_EQ(Load(old, [&](CArchive& ar) { (void)ansi.Load(ar); }), 0u);
    EXPECT_EQ(CString(ansi.GetCode()), CString(u"HYPERLINK \"网页\""));
    // Loading converts the code and sets the flag with it. If the flag stayed clear, the next Load
    // of the saved bytes would take UTF-16 text for code page 936.
    EXPECT_EQ(ansi.GetFlags() & kFieldFlagUnicode, kFieldFlagUnicode);
    EXPECT_EQ(Store([&](CArchive& ar) { (void)ansi.Save(ar); }), bytes) << "written back as UTF-16";

    std::vector<BYTE> longer;
    // A block longer than the 8 bytes known here must be skipped by its stated length. The 99 is
    // the extra value: if the reader went on after the flags, it would take 99 for the byte count
    // and fail to find AB.
    PutLong(longer, 12);
    PutLong(longer, 0);
    PutLong(longer, kFieldFlagUnicode);
    PutLong(longer, 99);
    PutLong(longer, 4);
    longer.insert(longer.end(), {'A', 0, 'B', 0});
    CFieldInfoEx extended;
    EXPECT_EQ(Load(longer, [&](CArchive& ar) { (void)extended.Load(ar); }), 0u);
    EXPECT_EQ(CString(extended.GetCode()), CString(u"AB"));
}

// A read code ends at its first zero unit wherever that stands, and runs to the record's end
// when it has none.
TEST(FieldInfoEx, AReadCodeEndsAtItsFirstZeroUnit)
{
    // The loop also runs with nZero equal to 11, which no index matches, so that pass has no zero
    // and the code is the full 11 units from A to K. With nZero 0 the code is empty.
    constexpr int kUnits = 11;
    for (int nZero = 0; nZero <= kUnits; ++nZero) {
        std::vector<BYTE> record;
        PutLong(record, 8);
        PutLong(record, 0);
        PutLong(record, kFieldFlagUnicode);
        PutLong(record, 2 * kUnits);
        for (int i = 0; i < kUnits; ++i)
            record.insert(record.end(), {static_cast<BYTE>(i == nZero ? 0 : 'A' + i), 0});
        CFieldInfoEx field;
        EXPECT_EQ(Load(record, [&](CArchive& ar) { (void)field.Load(ar); }), 0u);
        EXPECT_EQ(CString(field.GetCode()).GetLength(), nZero) << "zero at unit " << nZero;
    }
}

// A field read or set again keeps nothing of its longer code before, and a code with a zero
// inside ends there, in what it gives, what it parses and what it writes.
TEST(FieldInfoEx, ANewCodeReplacesALongerOneEntirely)
{
    CFieldInfoEx field;
    field.SetCode(u"HYPERLINK \"https://example.org/a/very/long/address\" \\o \"tip\"");
    // Asking for the parser before the load matters: a parse result kept from the old code would
    // show up in the keyword check after it.
    EXPECT_EQ(field.GetParser().GetKeyword(), CString(u"HYPERLINK"));
    std::vector<BYTE> record;
    PutLong(record, 8);
    PutLong(record, 0);
    PutLong(record, kFieldFlagUnicode);
    // The 14 bytes are seven units: A, B, C, D, zero, E, F. Reading consumes them all, though the
    // code stops after four units.
    PutLong(record, 14);
    record.insert(record.end(), {'A', 0, 'B', 0, 'C', 0, 'D', 0, 0, 0, 'E', 0, 'F', 0});
    EXPECT_EQ(Load(record, [&](CArchive& ar) { (void)field.Load(ar); }), 0u);
    EXPECT_EQ(CString(field.GetCode()), CString(u"ABCD"));
    EXPECT_EQ(field.GetParser().GetKeyword(), CString(u"ABCD"));
    CFieldInfoEx shortCode;
    shortCode.SetCode(u"ABCD");
    // Saving writes the code up to its zero, not the stored length. Both fields give 4 + 8 + 4 + 8
    // = 24 bytes, and E and F are gone.
    EXPECT_EQ(Store([&](CArchive& ar) { (void)field.Save(ar); }), Store([&](CArchive& ar) { (void)shortCode.Save(ar); }));
    // XYZ is one unit shorter than ABCD, so a missing terminator would leave XYZD.
    field.SetCode(u"XYZ");
    EXPECT_EQ(CString(field.GetCode()), CString(u"XYZ"));
    EXPECT_EQ(field.GetParser().GetKeyword(), CString(u"XYZ"));
}

TEST(FieldInfoEx, MalformedRecordsThrow)
{
    std::vector<BYTE> negative;
    PutLong(negative, 8);
    PutLong(negative, 0);
    PutLong(negative, 1);
    // A byte count below zero must be refused before it is used as a size.
    PutLong(negative, -4);
    std::vector<BYTE> truncated;
    PutLong(truncated, 8);
    PutLong(truncated, 0);
    PutLong(truncated, 1);
    // The record promises 100 bytes of code and holds 10.
    PutLong(truncated, 100);
    truncated.insert(truncated.end(), 10, 0x41);
    for (const auto& bytes : {negative, truncated}) {
        CFieldInfoEx field;
        // The two records may fail with different causes. The test asks just that an archive
        // exception comes out, shown by a cause other than -1.
        EXPECT_NE(ArchiveCause([&] { Load(bytes, [&](CArchive& ar) { (void)field.Load(ar); }); }), -1);
    }
}

TEST(FieldInfoArray, EqualCodesAreAppendedAndReadBackInOrder)
{
    CTestDocTables tables;
    // AddField returns the index of the new field. Equal codes get indexes of their own, so an
    // index held elsewhere in a document stays tied to one field.
    EXPECT_EQ(tables.AddField(u"HYPERLINK \"a\""), 0);
    EXPECT_EQ(tables.AddField(u"HYPERLINK \"a\""), 1) << "fields are never merged";
    EXPECT_EQ(tables.AddField(u"ANIMATION \"3\""), 2);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { tables.GetFieldTable().Serialize(ar); });
    CFieldInfoArray back;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(CString(back.GetAt(1)->GetCode()), CString(u"HYPERLINK \"a\""));
    EXPECT_EQ(back.GetAt(2)->GetParser().GetKeyword(), CString(u"ANIMATION"));
    // An index equal to the size gives null instead of throwing, so a caller has to test the
    // pointer.
    EXPECT_EQ(back.GetAt(3), nullptr);
    // A field added after a load sits beside the loaded ones; loading again replaces them all.
    CFieldInfoEx* pAdded = CreateFieldInfo();
    pAdded->SetCode(u"ANIMATION \"4\"");
    EXPECT_EQ(back.Add(pAdded), 3);
    EXPECT_EQ(back.GetAt(3)->GetParser().GetKeyword(), CString(u"ANIMATION"));
    // The array holds four fields at this point. A load that appended would leave seven, and one
    // that kept the added field would leave four.
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(CString(back.GetAt(0)->GetCode()), CString(u"HYPERLINK \"a\""));

    std::vector<BYTE> huge;
    // The count word promises 65534 fields and 64 zero bytes follow. The cause must be badIndex,
    // unlike the table cut short in its last record further down, which reports endOfFile.
    text_test::PutWord(huge, 0xFFFE);
    huge.resize(huge.size() + 64);
    EXPECT_EQ(ArchiveCause([&] { Load(huge, [&](CArchive& ar) { (void)back.Load(ar); }); }),
              CArchiveException::badIndex);
}

// The fields of a loaded table keep their codes together: each gives, parses and writes what
// the same record read alone gives, whatever its form, and a new code leaves the table's block.
TEST(FieldInfoArray, LoadedFieldsAreTheFieldsTheirRecordsMakeAlone)
{
    // Builds a record with an 8-byte block. The byte count is passed apart from the code bytes, so
    // the caller must keep the two equal: a mismatch would shift the records that follow in the
    // table.
    const auto Record = [](DWORD dwFlags, const std::vector<BYTE>& code, LONG nBytes) {
        std::vector<BYTE> record;
        PutLong(record, 8);
        PutLong(record, 0);
        PutLong(record, static_cast<LONG>(dwFlags));
        PutLong(record, nBytes);
        record.insert(record.end(), code.begin(), code.end());
        return record;
    };
    std::vector<BYTE> longCode;
    // The code is ten units longer than the kFieldCodeLength - 1 a field can keep. The reader must
    // still pass over the surplus bytes, or the next record would start in the middle of this one.
    for (int i = 0; i < kFieldCodeLength + 9; ++i)
        longCode.insert(longCode.end(), {static_cast<BYTE>('a' + i % 26), 0});
    // In order: a plain code, a zero inside, an odd byte count, an empty code, the one-byte form
    // with no UTF-16 flag, and a code too long for the field. Being neighbours in one table, they
    // also show that no record disturbs the next.
    const std::vector<std::vector<BYTE>> records = {
        Record(kFieldFlagUnicode, {'H', 0, 'Y', 0, 'P', 0, 'E', 0, 'R', 0, 'L', 0, 'I', 0, 'N', 0, 'K', 0, ' ', 0, 'x', 0},
               22),
        Record(kFieldFlagUnicode, {'A', 0, 'B', 0, 0, 0, 'C', 0}, 8),
        Record(kFieldFlagUnicode, {'A', 0, 'B', 0, 'C'}, 5),
        Record(kFieldFlagUnicode, {}, 0),
        Record(0, {'A', 'N', 'I', 'M', 'A', 'T', 'I', 'O', 'N', ' ', '7'}, 11),
        Record(kFieldFlagUnicode, longCode, static_cast<LONG>(longCode.size())),
    };
    std::vector<BYTE> table;
    text_test::PutWord(table, static_cast<WORD>(records.size()));
    for (const std::vector<BYTE>& record : records)
        table.insert(table.end(), record.begin(), record.end());
    CFieldInfoArray loaded;
    EXPECT_EQ(Load(table, [&](CArchive& ar) { (void)loaded.Load(ar); }), 0u);
    ASSERT_EQ(loaded.GetSize(), static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        // The yardstick is loaded from the same bytes outside the table, so the loop states no
        // expected texts of its own and new records can be added to the list freely.
        CFieldInfoEx alone;
        EXPECT_EQ(Load(records[i], [&](CArchive& ar) { (void)alone.Load(ar); }), 0u);
        CFieldInfoEx* pField = loaded.GetAt(static_cast<int>(i));
        EXPECT_EQ(CString(pField->GetCode()), CString(alone.GetCode()));
        EXPECT_EQ(pField->GetParser().GetKeyword(), alone.GetParser().GetKeyword());
        EXPECT_EQ(pField->StartsWith(u"hyperlink"), alone.StartsWith(u"hyperlink"));
        EXPECT_EQ(Store([&](CArchive& ar) { (void)pField->Save(ar); }),
                  Store([&](CArchive& ar) { (void)alone.Save(ar); }));
    }
    CString strArgument;
    EXPECT_TRUE(loaded.GetAt(0)->GetKeywordArgument(u"HYPERLINK", strArgument));
    EXPECT_EQ(strArgument, CString(u"x"));
    // The new code has 13 units where the record had room for four. Field 2 is checked afterwards
    // because writing the longer code over the old place would run into its neighbour. Its ABC
    // also shows that a lone last byte becomes a unit with a zero high byte.
    loaded.GetAt(1)->SetCode(u"ANIMATION \"2\"");
    EXPECT_EQ(CString(loaded.GetAt(1)->GetCode()), CString(u"ANIMATION \"2\""));
    EXPECT_EQ(CString(loaded.GetAt(2)->GetCode()), CString(u"ABC"));
}

// A code in a loaded table ends at its first zero unit wherever that stands (in the first
// units, in the last few, or nowhere), for codes of every length up to a few dozen units and
// an odd last byte: the table gives what each record gives alone.
TEST(FieldInfoArray, ATableCodeEndsAtItsFirstZeroUnitWhateverItsLength)
{
    std::vector<std::vector<BYTE>> records;
    for (int nBytes = 1; nBytes <= 45; ++nBytes) {
        // Rounds up so that an odd last byte counts as a unit: 5 bytes make 3 units, the third
        // with a low byte only. With nZero equal to nUnits the code has no zero at all.
        const int nUnits = (nBytes + 1) / 2;
        for (int nZero = 0; nZero <= nUnits; ++nZero) {
            std::vector<BYTE> record;
            PutLong(record, 8);
            PutLong(record, 0);
            PutLong(record, kFieldFlagUnicode);
            PutLong(record, nBytes);
            // Even positions are low bytes and odd ones high bytes. The high bytes are zero in
            // every letter, so a search for a single zero byte, or for a zero pair at an odd
            // offset, would end the code too early.
            for (int i = 0; i < nBytes; ++i)
                record.push_back(i % 2 == 1 ? 0 : static_cast<BYTE>(i / 2 == nZero ? 0 : 'A' + i / 2 % 26));
            records.push_back(record);
        }
    }
    std::vector<BYTE> table;
    // The loops make 574 records, well inside what the count word can hold. Much larger bounds
    // would need another form of count.
    text_test::PutWord(table, static_cast<WORD>(records.size()));
    for (const std::vector<BYTE>& record : records)
        table.insert(table.end(), record.begin(), record.end());
    CFieldInfoArray loaded;
    EXPECT_EQ(Load(table, [&](CArchive& ar) { (void)loaded.Load(ar); }), 0u);
    ASSERT_EQ(loaded.GetSize(), static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        CFieldInfoEx alone;
        EXPECT_EQ(Load(records[i], [&](CArchive& ar) { (void)alone.Load(ar); }), 0u);
        CFieldInfoEx* pField = loaded.GetAt(static_cast<int>(i));
        EXPECT_EQ(CString(pField->GetCode()), CString(alone.GetCode())) << "record " << i;
        EXPECT_EQ(Store([&](CArchive& ar) { (void)pField->Save(ar); }), Store([&](CArchive& ar) { (void)alone.Save(ar); }))
            << "record " << i;
    }
}

// Whatever the table keeps in its stored form, it writes what its fields write one by one: for
// records of every form, read in place and through the archive's buffer (long codes across its
// end and across the table's chunks), with some fields asked for, one given a new code, and
// fields added both ways.
TEST(FieldInfoArray, ATableWritesWhatItsFieldsWriteOneByOne)
{
    // Like the builder above but with a block of any length from 8 up. Bytes past the flags are
    // filled with 0x11, so a reader that failed to skip them would see an absurd byte count.
    const auto Record = [](LONG nBlock, DWORD dwFlags, const std::u16string& strUnits, LONG nBytes) {
        std::vector<BYTE> record;
        PutLong(record, nBlock);
        PutLong(record, 7);
        PutLong(record, static_cast<LONG>(dwFlags));
        for (LONG i = 8; i < nBlock; ++i)
            record.push_back(0x11);
        PutLong(record, nBytes);
        for (char16_t ch : strUnits)
            record.insert(record.end(), {static_cast<BYTE>(ch & 0xFF), static_cast<BYTE>(ch >> 8)});
        // Fits the code to nBytes. ABC with 5 bytes loses its last byte, 6 - 5 = 1. The
        // subtraction is unsigned and wraps if nBytes is the larger, which makes the record grow
        // by zero bytes instead: two units with 8 bytes add four.
        record.resize(record.size() - (strUnits.size() * 2 - static_cast<size_t>(nBytes)));
        return record;
    };
    const auto Units = [](size_t nUnits) {
        std::u16string str;
        for (size_t i = 0; i < nUnits; ++i)
            str.push_back(static_cast<char16_t>(u'a' + i % 26));
        return str;
    };
    // One code is the longest that a field can hold, the other is four units longer and has to be
    // cut.
    const std::u16string strLongest = Units(kFieldCodeLength - 1);
    const std::u16string strTooLong = Units(kFieldCodeLength + 3);
    std::vector<std::vector<BYTE>> records = {
        Record(8, kFieldFlagUnicode, u"HYPERLINK \"x\"", 26),
        Record(8, kFieldFlagUnicode, u"ANIMATION \"1\"", 26),
        Record(8, kFieldFlagUnicode, u"", 0),
        Record(8, kFieldFlagUnicode | 0x40, u"AB\0C", 8),
        Record(12, kFieldFlagUnicode, u"HYPERLINK \"y\"", 26),
        Record(8, kFieldFlagUnicode, u"ABC", 5),
        Record(8, kFieldFlagUnicode, strTooLong, static_cast<LONG>(strTooLong.size() * 2)),
    };
    // A record without the UTF-16 flag cannot be written back as it was read: its four bytes
    // become four units, so the saved record is longer than the loaded one.
    std::vector<BYTE> narrow;
    PutLong(narrow, 8);
    PutLong(narrow, 0);
    PutLong(narrow, 0);
    PutLong(narrow, 4);
    narrow.insert(narrow.end(), {'S', 'K', 'I', 'P'});
    records.push_back(narrow);
    // Enough of the longest codes to fill the table's chunks of records several times over.
    for (int i = 0; i < 40; ++i)
        records.push_back(Record(8, kFieldFlagUnicode, strLongest, static_cast<LONG>(strLongest.size() * 2)));
    // A short record after the long ones shows that reading is still in step once the chunks have
    // been filled.
    records.push_back(Record(8, kFieldFlagUnicode, u"HYPERLINK \"z\"", 26));
    std::vector<BYTE> table;
    text_test::PutWord(table, static_cast<WORD>(records.size()));
    for (const std::vector<BYTE>& record : records)
        table.insert(table.end(), record.begin(), record.end());

    // Makes the same changes to both tables, which is what allows their output to be compared. Add
    // and AddCode return the new index, and Add(nullptr) returns -1 and appends nothing.
    const auto Edit = [](CFieldInfoArray& fields) {
        fields.GetAt(1)->SetCode(u"ANIMATION \"5\"");
        CFieldInfoEx* pAdded = CreateFieldInfo();
        pAdded->SetCode(u"HYPERLINK \"added\"");
        const int nSize = fields.GetSize();
        EXPECT_EQ(fields.Add(pAdded), nSize);
        EXPECT_EQ(fields.AddCode(u"HYPERLINK \"code\""), nSize + 1);
        EXPECT_EQ(fields.Add(nullptr), -1);
    };
    for (const UINT nMode : {UINT(CArchive::load), UINT(CArchive::load | CArchive::bInPlace)}) {
        SCOPED_TRACE(nMode);
        // Two tables are needed because saving one by one calls GetAt for every field. Doing that
        // on the table under test would ask for the fields whose untouched form Save is meant to
        // write.
        CFieldInfoArray fields, reference;
        EXPECT_EQ(Load(table, [&](CArchive& ar) { (void)fields.Load(ar); }, nMode), 0u);
        EXPECT_EQ(Load(table, [&](CArchive& ar) { (void)reference.Load(ar); }, nMode), 0u);
        ASSERT_EQ(fields.GetSize(), static_cast<int>(records.size()));
        // Asks for a field before the save, so the table is written with some fields already asked
        // for and others not.
        EXPECT_EQ(CString(fields.GetAt(0)->GetCode()), CString(u"HYPERLINK \"x\""));
        Edit(fields);
        Edit(reference);
        const std::vector<BYTE> saved = Store([&](CArchive& ar) { (void)fields.Save(ar); });
        const std::vector<BYTE> oneByOne = Store([&](CArchive& ar) {
            // The table's own form starts with the count, so the loop has to write it the same way
            // for the bytes to agree.
            ar.WriteCount(static_cast<DWORD_PTR>(reference.GetSize()));
            for (int i = 0; i < reference.GetSize(); ++i)
                (void)reference.GetAt(i)->Save(ar);
        });
        EXPECT_EQ(saved, oneByOne);
        CFieldInfoArray back;
        EXPECT_EQ(Load(saved, [&](CArchive& ar) { (void)back.Load(ar); }, nMode), 0u);
        ASSERT_EQ(back.GetSize(), reference.GetSize());
        for (int i = 0; i < back.GetSize(); ++i)
            EXPECT_EQ(CString(back.GetAt(i)->GetCode()), CString(reference.GetAt(i)->GetCode())) << "field " << i;
        EXPECT_EQ(CString(back.GetAt(1)->GetCode()), CString(u"ANIMATION \"5\""));
        // The code added last is at the last index, which also shows that the null passed to Add
        // left no entry.
        EXPECT_EQ(CString(back.GetAt(back.GetSize() - 1)->GetCode()), CString(u"HYPERLINK \"code\""));
    }
    // A table cut short keeps no field.
    std::vector<BYTE> cut(table.begin(), table.end() - 3);
    // Three bytes are missing from the last of 49 records. The 48 before it are whole, but the
    // load is all or nothing, and the array must be empty after the exception.
    CFieldInfoArray damaged;
    EXPECT_EQ(ArchiveCause([&] { Load(cut, [&](CArchive& ar) { (void)damaged.Load(ar); }, CArchive::load | CArchive::bInPlace); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(damaged.GetSize(), 0);
}

TEST(FieldInfoEx, AFieldWithoutATextBelongsToTheCurrentPageContainer)
{
    // The owner comes from the current document tables when a field has none. The field is never
    // handed this object, and the page can be reached only through the override, so the tables
    // must outlive the check.
    class CTablesWithPage : public CTestDocTables {
    public:
        CObjectEx* GetCurrentPageContainer() const override { return m_pPage; }
        CObjectEx* m_pPage = nullptr;
    };
    CTablesWithPage tables;
    // Any CObjectEx would do as the page, since the test compares nothing but its address.
    CFieldInfoEx page;
    tables.m_pPage = &page;
    CFieldInfoEx field;
    field.SetOwner(nullptr);
    EXPECT_EQ(field.GetOwner(), &page);
}

TEST(FieldInfo, IndexesOfTheExtremes)
{
    // Expected values are indexes, not the numbers found there.
    struct ExtremeCase {
        std::vector<int> arrValues;
        int nMin;
        int nSecondMin;
        int nMax;
        int nSecondMax;
    };
    // Ties go to the earlier index, and "second" means the next element in order, not the next
    // different value. In {4, 1, 7, 1, 9} the minimum is at 1 and the second minimum, an equal 1,
    // at 3; the maximum is at 4 and the second at 2. With a single element every search gives 0.
    const ExtremeCase cases[] = {
        {{5}, 0, 0, 0, 0},
        {{3, 3}, 0, 1, 0, 1},
        {{4, 1, 7, 1, 9}, 1, 3, 4, 2},
        {{9, 8, 7, 6}, 3, 2, 0, 1},
        {{2, 5, 1, 5}, 2, 0, 1, 3},
    };
    for (const ExtremeCase& c : cases) {
        const int* p = c.arrValues.data();
        const int n = static_cast<int>(c.arrValues.size());
        SCOPED_TRACE(n);
        EXPECT_EQ(IndexOfMinimum(p, n), c.nMin);
        EXPECT_EQ(IndexOfSecondMinimum(p, n), c.nSecondMin);
        EXPECT_EQ(IndexOfMaximum(p, n), c.nMax);
        EXPECT_EQ(IndexOfSecondMaximum(p, n), c.nSecondMax);
    }
}

} // namespace field_info_test
