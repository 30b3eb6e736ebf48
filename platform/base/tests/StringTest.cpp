/*
 * Pins down the behaviour of CString and CStringA that callers rely on: positions outside the text
 * are clamped or answered with a fixed value instead of failing, and copies share a buffer until
 * one of them is written to. The tests go from construction and comparison through searching,
 * editing, case mapping and tokenizing to direct buffer access and conversion between encodings.
 * Each builds its own strings, so they can run in any order.
 */
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

TEST(String, BasicsAndComparison)
{
    CString s(u"Hello");
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(s[1], u'e');
    EXPECT_EQ(s.GetAt(5), 0); // the terminator is readable
    EXPECT_EQ(s.GetAt(99), 0);
    EXPECT_TRUE(s == u"Hello");
    EXPECT_TRUE(s != u"Hellp");
    EXPECT_TRUE(CString(u"abc") < CString(u"abd"));
    EXPECT_TRUE(CString(u"ab") < u"abc");
    EXPECT_LT(CString(u"a").Compare(u"b"), 0);
    EXPECT_EQ(CString(u"ABC").CompareNoCase(u"abc"), 0);
    // Folding is to lower case, so '_' sorts before letters.
    EXPECT_LT(CString(u"A_").CompareNoCase(u"AB"), 0);
    EXPECT_EQ(CString(u"ÄÖ").CompareNoCase(u"äö"), 0);
    EXPECT_EQ(CString(u"Ab") + u"c" + CString(u'd', 2), u"Abcdd");
    EXPECT_EQ(CString("ascii"), u"ascii");
    EXPECT_EQ(CString(u"x", 0), u"");
    // A null pointer makes an empty string.
    EXPECT_EQ(CString(static_cast<LPCWSTR>(nullptr)), u"");

    // The two containers need the ordering and the hash to agree with the text.
    std::map<CString, int> ordered{{u"b", 2}, {u"a", 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
    std::unordered_set<CString> set{u"x", u"y"};
    EXPECT_EQ(set.count(CString(u"y")), 1u);
}

TEST(String, CopiesAreIndependent)
{
    CString a(u"shared text");
    CString b = a;
    EXPECT_EQ(a.GetString(), b.GetString()); // one buffer until a write
    b.SetAt(0, u'S');
    b += u"!";
    EXPECT_EQ(a, u"shared text");
    EXPECT_EQ(b, u"Shared text!");

    CString c = a;
    c.MakeUpper();
    c.Replace(u'T', u'X');
    EXPECT_EQ(a, u"shared text");
    CString d = a;
    // The pointer allows writes the class cannot see, so d must have a buffer of its own before it
    // is handed out.
    LPWSTR p = d.GetBuffer(40);
    p[0] = u'Z';
    d.ReleaseBuffer();
    EXPECT_EQ(a, u"shared text");
    EXPECT_EQ(d, u"Zhared text");

    CString e = a;
    e.TrimRight(u"xt");
    EXPECT_EQ(e, u"shared te");
    EXPECT_EQ(a, u"shared text");

    CString self(u"ab");
    self += self;
    // The inserted text lies in the very buffer being changed. "abab" with itself put in at 1
    // gives a + abab + bab.
    self.Insert(1, self.GetString());
    EXPECT_EQ(self, u"aababbab");
}

TEST(String, MidLeftRightClamp)
{
    const CString s(u"abcdef");
    EXPECT_EQ(s.Mid(2), u"cdef");
    EXPECT_EQ(s.Mid(2, 2), u"cd");
    // A negative start becomes 0 and the count stays 2, so the result is "ab" and not shorter.
    EXPECT_EQ(s.Mid(-3, 2), u"ab");
    EXPECT_EQ(s.Mid(4, 100), u"ef");
    EXPECT_EQ(s.Mid(10), u"");
    EXPECT_EQ(s.Mid(1, -1), u"");
    EXPECT_EQ(s.Left(3), u"abc");
    EXPECT_EQ(s.Left(-1), u"");
    EXPECT_EQ(s.Left(99), u"abcdef");
    EXPECT_EQ(s.Right(2), u"ef");
    EXPECT_EQ(s.Right(99), u"abcdef");
    // Takes the leading run of characters that belong to the set; the order within the set does
    // not matter.
    EXPECT_EQ(s.SpanIncluding(u"cba"), u"abc");
    EXPECT_EQ(s.SpanExcluding(u"dx"), u"abc");
}

TEST(String, FindEdgeCases)
{
    const CString s(u"a.b.c");
    EXPECT_EQ(s.Find(u'.'), 1);
    EXPECT_EQ(s.Find(u'.', 2), 3);
    EXPECT_EQ(s.Find(u'.', 4), -1);
    EXPECT_EQ(s.Find(u'.', 50), -1);
    EXPECT_EQ(s.Find(u"b.c"), 2);
    EXPECT_EQ(s.Find(u"b.c", 3), -1);
    // An empty text is found at the start position itself as long as that is not past the length,
    // which is 5 here.
    EXPECT_EQ(s.Find(u"", 2), 2);
    EXPECT_EQ(s.Find(u"", 6), -1);
    EXPECT_EQ(s.Find(u"c", -5), 4);
    EXPECT_EQ(s.ReverseFind(u'.'), 3);
    EXPECT_EQ(s.ReverseFind(u'x'), -1);
    // The earliest match in the text counts, so b at 2 wins although c is listed first.
    EXPECT_EQ(s.FindOneOf(u"cb"), 2);
    EXPECT_EQ(s.FindOneOf(u""), -1);
    const CString empty;
    EXPECT_EQ(empty.Find(u'a'), -1);
    EXPECT_EQ(empty.Find(u""), 0);
    EXPECT_EQ(empty.ReverseFind(u'a'), -1);
}

TEST(String, ReplaceRemoveInsertDelete)
{
    CString s(u"one two one");
    EXPECT_EQ(s.Replace(u"one", u"three"), 2);
    EXPECT_EQ(s, u"three two three");
    EXPECT_EQ(s.Replace(u"three", u""), 2);
    EXPECT_EQ(s, u" two ");
    EXPECT_EQ(s.Replace(u"", u"x"), 0);
    EXPECT_EQ(s.Replace(u"missing", u"x"), 0);
    CString aa(u"aaa");
    EXPECT_EQ(aa.Replace(u"aa", u"b"), 1); // matches do not overlap
    EXPECT_EQ(aa, u"ba");
    CString path(u"a\\b\\c");
    EXPECT_EQ(path.Replace(u'\\', u'/'), 2);
    EXPECT_EQ(path, u"a/b/c");
    EXPECT_EQ(path.Remove(u'/'), 2);
    EXPECT_EQ(path, u"abc");
    // Insert and Delete return the new length. An insert position past the end appends.
    EXPECT_EQ(path.Insert(1, u"XY"), 5);
    EXPECT_EQ(path.Insert(99, u'!'), 6);
    EXPECT_EQ(path, u"aXYbc!");
    EXPECT_EQ(path.Delete(1, 2), 4);
    // A count past the end is cut to the rest, and a start past the end, as in the next call,
    // removes nothing.
    EXPECT_EQ(path.Delete(3, 99), 3);
    EXPECT_EQ(path.Delete(9), 3);
    EXPECT_EQ(path, u"abc");
}

TEST(String, CaseAndReverse)
{
    CString s(u"Straße ÀÉ Ωω Дд ＡＢ 对象");
    CString upper = s;
    upper.MakeUpper();
    // Mapping is one unit to one unit: ß stays as it is and does not become SS, so the length
    // never changes here.
    EXPECT_EQ(upper, u"STRAßE ÀÉ ΩΩ ДД ＡＢ 对象");
    CString lower = s;
    lower.MakeLower();
    EXPECT_EQ(lower, u"straße àé ωω дд ａｂ 对象");
    CString r(u"ab\U0001F600c");
    r.MakeReverse();
    EXPECT_EQ(r, u"c\U0001F600ba"); // the surrogate pair stays whole
}

TEST(String, Trim)
{
    struct TrimCase {
        const char16_t* pszIn;
        const char16_t* pszBoth;
        const char16_t* pszLeft;
        const char16_t* pszRight;
    };
    // The ideographic space U+3000 counts as white space like the ASCII ones. A text of nothing
    // but spaces becomes empty from either side.
    static const TrimCase kCases[] = {
        {u"  a b  ", u"a b", u"a b  ", u"  a b"},
        {u"\t\r\nx\u3000", u"x", u"x\u3000", u"\t\r\nx"},
        {u"   ", u"", u"", u""},
        {u"", u"", u"", u""},
        {u"x", u"x", u"x", u"x"},
    };
    for (const TrimCase& c : kCases) {
        SCOPED_TRACE(CStringA(c.pszIn).GetString());
        EXPECT_EQ(CString(c.pszIn).Trim(), c.pszBoth);
        EXPECT_EQ(CString(c.pszIn).TrimLeft(), c.pszLeft);
        EXPECT_EQ(CString(c.pszIn).TrimRight(), c.pszRight);
    }
    EXPECT_EQ(CString(u"xxaxx").Trim(u'x'), u"a");
    // Trimming stops at the first character outside the set, so the zero before the point is kept.
    EXPECT_EQ(CString(u"0.500").TrimRight(u'0'), u"0.5");
    EXPECT_EQ(CString(u"[-a-]").Trim(u"[]-"), u"a");
    EXPECT_EQ(CString(u"abc").Trim(u""), u"abc");
}

TEST(String, Tokenize)
{
    const CString s(u",,a,bc;;d,");
    int nPos = 0;
    std::vector<CString> tokens;
    // nPos becomes -1 only when a call finds no further token, not together with the last one.
    // Testing it before the push therefore keeps "d". Runs of delimiters count as one and give no
    // empty tokens.
    for (CString tok = s.Tokenize(u",;", nPos); nPos != -1; tok = s.Tokenize(u",;", nPos))
        tokens.push_back(tok);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], u"a");
    EXPECT_EQ(tokens[1], u"bc");
    EXPECT_EQ(tokens[2], u"d");
    EXPECT_EQ(nPos, -1);

    nPos = 0;
    EXPECT_EQ(CString(u",,,").Tokenize(u",", nPos), u"");
    EXPECT_EQ(nPos, -1);
    nPos = 99;
    EXPECT_EQ(s.Tokenize(u",", nPos), u"");
    EXPECT_EQ(nPos, -1);
    // Without delimiters the rest is one token, and the walk still ends.
    nPos = 2;
    EXPECT_EQ(s.Tokenize(u"", nPos), u"a,bc;;d,");
    EXPECT_EQ(s.Tokenize(u"", nPos), u"");
    EXPECT_EQ(nPos, -1);
}

TEST(String, GetBufferAndReleaseBuffer)
{
    CString s;
    LPWSTR p = s.GetBuffer(10);
    ASSERT_GE(s.GetAllocLength(), 10);
    const char16_t text[] = u"hello";
    // Six units are the five letters and the NUL, by which ReleaseBuffer without an argument finds
    // the new length.
    std::copy(text, text + 6, p);
    s.ReleaseBuffer();
    EXPECT_EQ(s, u"hello");
    EXPECT_EQ(s.GetLength(), 5);

    p = s.GetBuffer(3); // never shorter than the text
    EXPECT_EQ(p[4], u'o');
    // An explicit length cuts the text there without looking for a NUL.
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, u"he");

    // The length is 4 from here on: "he" is kept and the two units after it are filled in below.
    p = s.GetBufferSetLength(4);
    p[2] = u'y';
    p[3] = u'!';
    s.ReleaseBuffer(4);
    EXPECT_EQ(s, u"hey!");

    // A length past the buffer is cut to it; a buffer without NUL ends at its size.
    CString t;
    p = t.GetBuffer(3);
    p[0] = p[1] = p[2] = u'z';
    t.ReleaseBuffer(1000);
    EXPECT_EQ(t.GetLength(), t.GetAllocLength());
    EXPECT_EQ(t.Left(3), u"zzz");
}

TEST(String, NarrowStringsAndUtf8)
{
    CStringA a("abc");
    a += "def";
    EXPECT_EQ(a.GetLength(), 6);
    EXPECT_EQ(a, "abcdef");
    const CString wide(u"对象");
    const CStringA ansi(wide);
    EXPECT_EQ(ansi, "\xB6\xD4\xCF\xF3");
    EXPECT_EQ(CString(ansi), wide);
    EXPECT_EQ(CString("\xB0\xA1"), u"啊");

    // Case mapping of bytes leaves double bytes alone: the trail byte 0x41 is not 'A'.
    CStringA dbcs("\x81\x41" "A");
    dbcs.MakeLower();
    EXPECT_EQ(dbcs, "\x81\x41" "a");

    const CString nonBmp(u"a\U0001D11E对");
    const std::string utf8 = Utf16ToUtf8(nonBmp);
    // The character outside the basic plane is two units in UTF-16 but one sequence of four bytes
    // in UTF-8, not two of three.
    EXPECT_EQ(utf8, "a\xF0\x9D\x84\x9E\xE5\xAF\xB9");
    EXPECT_EQ(Utf8ToUtf16(utf8), nonBmp);
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(utf8)), utf8);
}
