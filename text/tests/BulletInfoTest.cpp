/*
 * Tests bullet formats, the document table that shares them, and the way paragraphs number,
 * measure and draw their bullets. Formats are built by small helpers, registered in a
 * CTestDocTables for an index, and hung on the paragraphs of a CNumberedText, a minimal host in
 * place of the text engine. Paragraphs are then numbered or prepared in order, since a number
 * continues from those before it, and the drawing tests prepare a bullet before they draw it. The
 * serialisation tests read back streams that were stored or put together by hand, and the drawing
 * tests check single pixels of a memory bitmap.
 */
#include "text/BulletInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/tests/TextTestSupport.h"
#include "textdialogs/OrdinalText.h"

namespace bullet_info_test {

using text_test::ArchiveCause;
using text_test::CTestDocTables;
using text_test::Load;
using text_test::PutLong;
using text_test::Store;

// In a template \x0001 marks the place of a number: with start 3 and the plain Chinese style, the
// number text test below gets 三 there. A hex digit typed right after the escape would be swallowed
// by it.
BULLETFORMAT NumberFormat(LPCWSTR pszTemplate, int nStyle, int nStart)
{
    BULLETFORMAT format;
    format.SetKind(kBulletKindNumber);
    format.dwFlags |= static_cast<DWORD>(nStyle) << kBulletStyleShift;
    format.nStartNumber = nStart;
    format.nTextIndent = 400;
    format.SetNumberText(pszTemplate);
    return format;
}

BULLETFORMAT SymbolFormat(WORD wChar)
{
    BULLETFORMAT format;
    format.SetKind(kBulletKindSymbol);
    format.SetSymbolChar(wChar);
    format.SetSymbolCharset(2);
    format.SetSymbolFace(u"Wingdings");
    return format;
}

// A text of paragraphs, numbered as the text engine numbers them: in order.
class CNumberedText : public CParaListHost {
public:
    // The type id decides whether paragraphs are numbered at all: 4003 gets numbers, while the
    // test that answers 4000 expects none.
    WORD GetTextTypeId() const override { return 4003; }
    int GetParaCount() const override { return static_cast<int>(m_arrParas.size()); }
    // Returns a borrowed pointer, and the index must be in range because nothing checks it.
    CParaInfo* GetParaAt(int nIndex) const override { return m_arrParas[static_cast<size_t>(nIndex)].get(); }

    // The reference stays good through later calls: the vector may move its unique_ptrs, but the
    // paragraphs they own stay where they are.
    CParaInfo& Add(int nBullet, int nLevel, BOOL bRestart = FALSE)
    {
        auto pPara = std::make_unique<CParaInfo>();
        pPara->m_nBulletIndex = nBullet;
        pPara->SetListLevel(nLevel);
        pPara->SetRestart(bRestart);
        m_arrParas.push_back(std::move(pPara));
        return *m_arrParas.back();
    }
    // Has to run front to back, because a paragraph takes up the counters of those before it.
    void ComputeAll()
    {
        for (auto& pPara : m_arrParas)
            pPara->ComputeNumbers(this);
    }

    std::vector<std::unique_ptr<CParaInfo>> m_arrParas;
};

// A nine-level numbered bullet with level n starting at n + 1 (level 0 at 1).
int AddMultiLevelNumbers(CTestDocTables& tables)
{
    // A different start for each level shows which level a counter came from: a first paragraph at
    // level 2 must hold 1, 2 and 3, which equal starts could not tell apart.
    BULLETFORMAT arrFormats[kBulletLevels];
    int arrFonts[kBulletLevels] = {};
    for (int i = 0; i < kBulletLevels; ++i)
        arrFormats[i] = NumberFormat(u"\x0001.\x0002", kOrdinalArabic, i == 0 ? 1 : i + 1);
    CBulletInfo bullet;
    bullet.Set(TRUE, arrFormats, arrFonts);
    return tables.FindOrAddBulletInfo(bullet, TRUE);
}

TEST(BulletFormat, EqualityIgnoresTheFollowerBits)
{
    // Each variant below is a copy of base with a single change, so a failing line points at one
    // field.
    const BULLETFORMAT base = SymbolFormat(0x6C);
    BULLETFORMAT follower = base;
    follower.dwFlags |= 1u << kBulletFollowerShift;
    BULLETFORMAT face = base;
    face.SetSymbolFace(u"Symbol");
    BULLETFORMAT start = base;
    start.nStartNumber = 3;
    BULLETFORMAT centred = base;
    centred.dwFlags |= 1;
    EXPECT_TRUE(base.Equals(follower));
    EXPECT_FALSE(base.Equals(face));
    EXPECT_FALSE(base.Equals(start));
    EXPECT_FALSE(base.Equals(centred));
    // The text "l" is the same character 0x6C as the symbol, yet a record of another kind must not
    // compare equal.
    EXPECT_FALSE(base.Equals(NumberFormat(u"l", 0, 0)));
}

TEST(BulletFormat, ContentAccessorsAnswerOnlyForTheirKind)
{
    BULLETFORMAT number = NumberFormat(u"\x0001)", 0, 1);
    // Content belongs to one kind at a time: getters of another kind answer null or 0, and a
    // setter of another kind returns FALSE.
    EXPECT_EQ(CString(number.GetNumberText()), CString(u"\x0001)"));
    EXPECT_EQ(number.GetSymbolFace(), nullptr);
    EXPECT_EQ(number.GetSymbolChar(), 0);
    EXPECT_FALSE(number.SetPicturePath(u"x.png"));

    BULLETFORMAT symbol = SymbolFormat(0xD8);
    EXPECT_EQ(symbol.GetSymbolChar(), 0xD8);
    EXPECT_EQ(symbol.GetSymbolCharset(), 2);
    EXPECT_EQ(CString(symbol.GetSymbolFace()), CString(u"Wingdings"));
    EXPECT_EQ(symbol.GetNumberText(), nullptr);
    // Too long a name is cut to 31 units, not refused, so the setter still returns TRUE. The
    // number text below behaves the same way at its own limit.
    EXPECT_TRUE(symbol.SetSymbolFace(u"A symbol face name longer than thirty-one units"));
    EXPECT_EQ(CString(symbol.GetSymbolFace()).GetLength(), 31);

    const std::u16string strLong(400, u'9');
    EXPECT_TRUE(number.SetNumberText(strLong.c_str()));
    EXPECT_EQ(CString(number.GetNumberText()).GetLength(), kBulletTextMaxLength);
}

TEST(BulletInfoArray, ATableReadsBackEqualWithPicturePaths)
{
    CTestDocTables tables;
    CBulletInfo single;
    const BULLETFORMAT number = NumberFormat(u"第\x0001章", kOrdinalChinesePlain, 1);
    const int nFont = 2;
    single.Set(FALSE, &number, &nFont);
    CBulletInfo picture;
    BULLETFORMAT pictureFormat;
    pictureFormat.SetKind(kBulletKindPicture);
    pictureFormat.SetPicturePath(u"Pictures\\dot.png");
    picture.Set(FALSE, &pictureFormat, &nFont);
    CBulletInfo multi;
    BULLETFORMAT arrFormats[kBulletLevels];
    int arrFonts[kBulletLevels];
    for (int i = 0; i < kBulletLevels; ++i) {
        // Even levels are numbers and odd ones symbols, 0x61 at level 1 up to 0x67 at level 7, so
        // one record carries both kinds of content through the stream.
        arrFormats[i] = i % 2 ? SymbolFormat(static_cast<WORD>(0x60 + i)) : NumberFormat(u"\x0001.", i, i);
        arrFonts[i] = i;
    }
    // Level 8 was filled as a number by the loop; it is reset to a fresh format first so that
    // nothing of that is left under the kind without a bullet.
    arrFormats[8] = BULLETFORMAT();
    arrFormats[8].SetKind(kBulletKindNone);
    multi.Set(TRUE, arrFormats, arrFonts);
    CBulletInfoArray& table = tables.GetBulletTable();
    // Indexes follow the order of adding, and adding an equal record again gives back the old
    // index instead of a fourth entry.
    EXPECT_EQ(table.FindOrAdd(single, TRUE), 0);
    EXPECT_EQ(table.FindOrAdd(picture, TRUE), 1);
    EXPECT_EQ(table.FindOrAdd(multi, TRUE), 2);
    EXPECT_EQ(table.FindOrAdd(single, TRUE), 0) << "the first equal record wins";

    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { table.Serialize(ar); });
    CBulletInfoArray back;
    // The table read into needs its owner before loading, as picture bullets depend on a document
    // store; the next test shows saving without one.
    back.SetOwnerTables(&tables);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_TRUE(back.GetAt(0)->Equals(single));
    EXPECT_TRUE(back.GetAt(1)->Equals(picture));
    EXPECT_TRUE(back.GetAt(2)->Equals(multi));
    EXPECT_EQ(CString(back.GetAt(1)->GetFormat(0)->GetPicturePath()), CString(u"Pictures\\dot.png"));
    EXPECT_EQ(back.GetAt(0)->GetFontIndex(5), 2) << "a single-level bullet answers level 0 for every level";
}

TEST(BulletInfoArray, PictureBulletsNeedADocumentStore)
{
    CBulletInfo picture;
    BULLETFORMAT format;
    format.SetKind(kBulletKindPicture);
    const int nFont = 0;
    picture.Set(FALSE, &format, &nFont);
    CBulletInfoArray table;
    table.FindOrAdd(picture, TRUE);
    // The table was given no owner, and now there are no active tables either, so Save has no
    // store for the picture and must throw.
    SetActiveDocTextTables(nullptr);
    bool bThrown = false;
    try {
        Store([&](CArchive& ar) { (void)table.Save(ar); });
    } catch (CNotSupportedException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(BulletFormat, ContentBeyondTheCapIsCutAndTheStreamStaysInStep)
{
    std::vector<BYTE> bytes;
    // 24 bytes are six LONGs: the flags, 400, 0, 1, 1 and an extra one. The reader must step over
    // the extra one by the stated length, or it would take 0x0BADF00D for the content length.
    PutLong(bytes, 24);   // a head block longer than known
    PutLong(bytes, kBulletKindNumber << kBulletKindShift);
    PutLong(bytes, 400);
    PutLong(bytes, 0);
    PutLong(bytes, 1);
    PutLong(bytes, 1);
    PutLong(bytes, 0x0BADF00D);
    // A length in bytes: 700 for the 350 two-byte units that follow.
    PutLong(bytes, 700);
    for (int i = 0; i < 350; ++i)
        text_test::PutWord(bytes, static_cast<WORD>(u'a' + i % 26));
    // A marker after the record. It is read back correctly only if the 102 bytes beyond the 598
    // that are kept have been consumed too.
    PutLong(bytes, 0x12345678);

    BULLETFORMAT format;
    LONG nAfter = 0;
    EXPECT_EQ(Load(bytes,
                   [&](CArchive& ar) {
                       format.Read(ar);
                       ar >> nAfter;
                   }),
              0u);
    EXPECT_EQ(nAfter, 0x12345678);
    EXPECT_EQ(format.nTextIndent, 400);
    EXPECT_EQ(format.nStartNumber, 1);
    EXPECT_EQ(CString(format.GetNumberText()).GetLength(), 299) << "598 bytes and the terminator";
    // The last unit kept: 298 % 26 is 12, the letter m, so the cut takes the tail and not the
    // front.
    EXPECT_EQ(format.GetNumberText()[298], u'a' + 298 % 26);

    // The first 28 bytes are the head length and its 24 bytes, so the -2 lands where the content
    // length is read.
    std::vector<BYTE> negative(bytes.begin(), bytes.begin() + 28);
    PutLong(negative, -2);
    EXPECT_EQ(ArchiveCause([&] { Load(negative, [&](CArchive& ar) { format.Read(ar); }); }),
              CArchiveException::badIndex);
}

TEST(BulletInfoArray, ACountBeyondTheDataIsRefused)
{
    std::vector<BYTE> bytes;
    text_test::PutWord(bytes, 5000);
    // Forty zero bytes cannot hold the 5000 records announced, and the load must end in badIndex.
    bytes.resize(bytes.size() + 40);
    CBulletInfoArray table;
    EXPECT_EQ(ArchiveCause([&] { Load(bytes, [&](CArchive& ar) { (void)table.Load(ar); }); }),
              CArchiveException::badIndex);
}

TEST(ParaBullets, ASubListDoesNotInterruptTheNumbersOfItsParent)
{
    CTestDocTables tables;
    const int nBullet = AddMultiLevelNumbers(tables);
    CNumberedText text;
    text.Add(nBullet, 0);   // 1
    text.Add(nBullet, 1);   // 1.2 (level 1 starts at 2)
    text.Add(nBullet, 1);   // 1.3
    text.Add(nBullet, 0);   // 2
    text.ComputeAll();
    struct CounterCase {
        int nPara;
        LONG nLevel0;
        LONG nLevel1;
    };
    // Levels below a paragraph's own are unset, so paragraph 3 clears the 3 that its sub-list had
    // reached, while its own level goes on from 1 to 2.
    const CounterCase cases[] = {{0, 1, kCounterUnset}, {1, 1, 2}, {2, 1, 3}, {3, 2, kCounterUnset}};
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.nPara);
        EXPECT_EQ(text.GetParaAt(c.nPara)->m_arrCounters[0], c.nLevel0);
        EXPECT_EQ(text.GetParaAt(c.nPara)->m_arrCounters[1], c.nLevel1);
    }
}

TEST(ParaBullets, ARestartStartsOverWhileParentsKeepTheirNumbers)
{
    CTestDocTables tables;
    const int nBullet = AddMultiLevelNumbers(tables);
    CNumberedText text;
    text.Add(nBullet, 0);
    text.Add(nBullet, 0);          // 2
    text.Add(nBullet, 1);          // 2.2
    text.Add(nBullet, 2);          // 2.2.3
    text.Add(nBullet, 2);          // 2.2.4
    text.Add(nBullet, 2, TRUE);    // restart: 2.2.3
    text.Add(nBullet, 2, FALSE);   // 2.2.4
    text.ComputeAll();
    // Checked first to show that the count had gone on to 4; without that, the 3 after the restart
    // would prove little.
    EXPECT_EQ(text.GetParaAt(4)->m_arrCounters[2], 4);
    const CParaInfo& restarted = *text.GetParaAt(5);
    EXPECT_EQ(restarted.m_arrCounters[2], 3);
    EXPECT_EQ(restarted.m_arrCounters[1], 2);
    EXPECT_EQ(restarted.m_arrCounters[0], 2);
    // Counting goes on from the restarted number, 3 + 1, and not from the 4 reached before it.
    EXPECT_EQ(text.GetParaAt(6)->m_arrCounters[2], 4);
}

TEST(ParaBullets, ALevelWithoutAParentTakesItsStartNumber)
{
    CTestDocTables tables;
    const int nBullet = AddMultiLevelNumbers(tables);
    CNumberedText text;
    text.Add(nBullet, 2);
    text.ComputeAll();
    // The paragraph stands alone at level 2. The levels above it have no paragraphs, so they are
    // filled with their start numbers and the counters read 1, 2, 3.
    EXPECT_EQ(text.GetParaAt(0)->m_arrCounters[0], 1);
    EXPECT_EQ(text.GetParaAt(0)->m_arrCounters[1], 2);
    EXPECT_EQ(text.GetParaAt(0)->m_arrCounters[2], 3);
}

TEST(ParaBullets, OnlyTextObjectsNumberTheirParagraphs)
{
    // Differs from CNumberedText in the type id alone, so the id must be what keeps the counter
    // unset.
    class CPageText : public CNumberedText {
    public:
        WORD GetTextTypeId() const override { return 4000; }
    };
    CTestDocTables tables;
    const int nBullet = AddMultiLevelNumbers(tables);
    CPageText text;
    text.Add(nBullet, 0);
    text.ComputeAll();
    EXPECT_EQ(text.GetParaAt(0)->m_arrCounters[0], kCounterUnset);
}

TEST(ParaBullets, TheNumberTextFormatsEachLevelInItsStyle)
{
    CTestDocTables tables;
    CFontInfo font;
    font.InitFont(u"Arial", 0, -200, 0, 0, 0, 0, 0, 0);
    const int nFont = tables.FindOrAddFontInfo(font, TRUE);
    const BULLETFORMAT format = NumberFormat(u"第\x0001章：", kOrdinalChinesePlain, 3);
    CBulletInfo bullet;
    bullet.Set(FALSE, &format, &nFont);
    const int nBullet = tables.FindOrAddBulletInfo(bullet, TRUE);
    CNumberedText text;
    for (int i = 0; i < 10; ++i)
        text.Add(nBullet, 0).m_nBulletFontIndex = nFont;
    // ComputeAll is not called here: preparing the paragraphs in order is enough to number them.
    for (auto& pPara : text.m_arrParas) {
        // Height and ascent go in as those of the text and come out as those of the bullet, so
        // they are set anew before each PrepareBullet.
        pPara->m_nBulletHeight = 20;
        pPara->m_nBulletAscent = 15;
        EXPECT_TRUE(pPara->PrepareBullet(&text));
    }
    EXPECT_EQ(text.GetParaAt(0)->m_strBulletText, CString(u"第三章："));
    // Index 9 is the tenth paragraph: 3 + 9 = 12, which also tries a numeral of two characters.
    EXPECT_EQ(text.GetParaAt(9)->m_strBulletText, CString(u"第十二章："));
    // Numbers are drawn at eight tenths of the text: 20 becomes 16 and 15 becomes 12.
    EXPECT_EQ(text.GetParaAt(0)->m_nBulletHeight, 16);
    EXPECT_EQ(text.GetParaAt(0)->m_nBulletAscent, 12);
}

TEST(ParaBullets, BulletSizesAndTheTabAfterTheBullet)
{
    CFontInfo font;
    font.InitFont(u"Arial", 0, -200, 0, 0, 0, 0, 0, 0);
    BULLETFORMAT formats[2] = {SymbolFormat(0x6C), SymbolFormat(0x6C)};
    // The second format sets the follower bit, which leaves out the tab after the bullet.
    formats[1].dwFlags |= 1u << kBulletFollowerShift;
    struct SizeCase {
        int nFormat;
        bool bTab;
    };
    for (const SizeCase& c : {SizeCase{0, true}, SizeCase{1, false}}) {
        SCOPED_TRACE(c.nFormat);
        // Bullets differing only in the follower are one table entry, so each gets a document.
        CTestDocTables tables;
        const int nFont = tables.FindOrAddFontInfo(font, TRUE);
        CBulletInfo bullet;
        bullet.Set(FALSE, &formats[c.nFormat], &nFont);
        CNumberedText text;
        CParaInfo& para = text.Add(tables.FindOrAddBulletInfo(bullet, TRUE), 0);
        para.m_nBulletFontIndex = nFont;
        para.m_nBulletHeight = 20;
        para.m_nBulletAscent = 16;
        EXPECT_TRUE(para.PrepareBullet(&text));
        EXPECT_EQ(para.m_strBulletText, CString(u"\x006C"));
        EXPECT_EQ(para.m_nBulletHeight, 12) << "symbols at six tenths of the text";
        // 16 * 6 / 10 is 9.6, and the fraction is dropped.
        EXPECT_EQ(para.m_nBulletAscent, 9);
        if (c.bTab) {
            EXPECT_EQ(para.m_nBulletWidth, 342) << "the text starts at the next tab stop";
        } else {
            // Without the tab the width is that of the symbol alone, which depends on the font, so
            // a range is tested instead of a number.
            EXPECT_GT(para.m_nBulletWidth, 0);
            EXPECT_LT(para.m_nBulletWidth, 20);
        }
        // Holds with and without the tab: the text begins where the bullet's space ends.
        EXPECT_EQ(para.GetFirstLineTextStart(), para.GetBulletTextEnd());
    }
}

TEST(ParaBullets, AMissingBulletFontGivesNoBullet)
{
    CTestDocTables tables;
    const BULLETFORMAT format = SymbolFormat(0x6C);
    const int nFont = 0;
    CBulletInfo bullet;
    bullet.Set(FALSE, &format, &nFont);
    CNumberedText text;
    CParaInfo& para = text.Add(tables.FindOrAddBulletInfo(bullet, TRUE), 0);
    // No font was registered, so index 3 names none. PrepareBullet must then fail and also clear
    // the height of 20 set below, leaving no space reserved for a bullet that is not drawn.
    para.m_nBulletFontIndex = 3;
    para.m_nBulletHeight = 20;
    EXPECT_FALSE(para.PrepareBullet(&text));
    EXPECT_EQ(para.m_nBulletWidth, 0);
    EXPECT_EQ(para.m_nBulletHeight, 0);
    EXPECT_TRUE(para.m_strBulletText.IsEmpty());
}

// A text being edited, with one paragraph current and the others selected.
class CEditedText : public CNumberedText {
public:
    BOOL IsEditing() const override { return m_bEditing; }
    BOOL IsCurrentPara(const CParaInfo* pPara) const override { return pPara == m_pCurrent; }
    // Everything but the current paragraph counts as selected; with m_pCurrent null that is the
    // whole text.
    BOOL IsParaSelected(const CParaInfo* pPara) const override { return pPara != m_pCurrent; }
    BOOL m_bEditing = TRUE;
    const CParaInfo* m_pCurrent = nullptr;
};

// A white 32-bit memory DC.
class CBulletSurface {
public:
    CBulletSurface(int nWidth, int nHeight)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        // A negative height makes the bitmap top-down, with row 0 at the top.
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        // The former bitmap is kept because GDI does not delete one that is still selected into a
        // DC; the destructor puts it back, then deletes the DC and the bitmap.
        m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
        // White marks pixels that drawing has not touched; the tests compare against 0xFFFFFF for
        // that.
        m_dc.FillSolidRect(0, 0, nWidth, nHeight, 0xFFFFFF);
    }
    ~CBulletSurface()
    {
        SelectObject(m_dc.m_hDC, m_hOld);
        m_dc.DeleteDC();
        DeleteObject(m_hBitmap);
    }
    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST(ParaBullets, DrawingHighlightsTheBulletsOfTheSelection)
{
    CTestDocTables tables;
    CFontInfo font;
    font.InitFont(u"Arial", 0, -200, 0, 0, 0, 0, 0, 0);
    const int nFont = tables.FindOrAddFontInfo(font, TRUE);
    const BULLETFORMAT format = NumberFormat(u"\x0001.", kOrdinalArabic, 1);
    CBulletInfo bullet;
    bullet.Set(FALSE, &format, &nFont);
    CEditedText text;
    CParaInfo& para = text.Add(tables.FindOrAddBulletInfo(bullet, TRUE), 0);
    para.m_nBulletFontIndex = nFont;
    para.m_nBulletHeight = 25;
    para.m_nBulletAscent = 20;
    // A COLORREF holds red in its low byte, so this is pure red.
    para.m_crBullet = 0x0000FF;
    ASSERT_TRUE(para.PrepareBullet(&text));
    // Drawn from x = 10, a width of 342 reaches 352. The pixel tested at x = 300 is therefore
    // inside the box and well to the right of the number.
    ASSERT_EQ(para.m_nBulletWidth, 342);

    struct DrawCase {
        const char* pszWhat;
        BOOL bEditing;
        bool bCurrent;
        COLORREF crBox;
    };
    const DrawCase cases[] = {
        {"selected", TRUE, false, 0xC0C0C0},
        {"current", TRUE, true, 0xC0C0C0},
        {"not edited", FALSE, false, 0xFFFFFF},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        text.m_bEditing = c.bEditing;
        text.m_pCurrent = c.bCurrent ? &para : nullptr;
        // A new white surface for each case, so the box of one case cannot show up in the next.
        CBulletSurface surface(400, 40);
        para.DrawBullet(&surface.DC(), 10, 30, &text, nullptr);
        // The baseline is at y = 30: row 25 lies in the highlight box and row 31 below it. Outside
        // editing the same pixel must stay white.
        EXPECT_EQ(surface.DC().GetPixel(300, 25), c.crBox);
        EXPECT_EQ(surface.DC().GetPixel(300, 31), 0xFFFFFFu) << "the box ends at the baseline";
        int nRed = 0;
        int nOpaque = 0;
        // Scans the 30 by 20 pixels around the number and counts instead of testing fixed points,
        // since the shape of the digit depends on the font.
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 40; ++x) {
                nRed += surface.DC().GetPixel(x, y) == 0x0000FF ? 1 : 0;
                nOpaque += surface.DC().GetPixel(x, y) == 0xA1887E ? 1 : 0;
            }
        }
        EXPECT_GT(nRed, 0) << "the number is drawn in the bullet colour";
        EXPECT_EQ(nOpaque > 0, c.bCurrent) << "the current paragraph's number stands on its own background";
    }
}

TEST(ParaBullets, APictureBulletIsDrawnSquareAtTheBulletHeight)
{
    // An unset or empty variable falls back to /tmp.
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPath = std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/bullet-dot.png";
    CImageData image;
    ASSERT_TRUE(image.Create(2, 2));
    // Opaque green reads the same in ARGB and COLORREF order, so the pixel tests below need no
    // swapping of red and blue.
    for (DWORD& dw : image.m_arrFrames[0].m_arrPixels)
        dw = 0xFF00FF00;
    ASSERT_EQ(SaveImageToFile(image, strPath, ImageFormat::Png), ImageError::None);

    CTestDocTables tables;
    CFontInfo font;
    font.InitFont(u"Arial", 0, -200, 0, 0, 0, 0, 0, 0);
    const int nFont = tables.FindOrAddFontInfo(font, TRUE);
    BULLETFORMAT format;
    format.SetKind(kBulletKindPicture);
    // With the follower bit set no tab is added, so the width is the picture's own.
    format.dwFlags |= 1u << kBulletFollowerShift;
    const std::u16string strPath16(strPath.begin(), strPath.end());
    format.SetPicturePath(strPath16.c_str());
    CBulletInfo bullet;
    bullet.Set(FALSE, &format, &nFont);
    CEditedText text;
    CParaInfo& para = text.Add(tables.FindOrAddBulletInfo(bullet, TRUE), 0);
    para.m_nBulletFontIndex = nFont;
    para.m_nBulletHeight = 20;
    ASSERT_TRUE(para.PrepareBullet(&text));
    // Pictures take six tenths of the text height like symbols: 20 * 6 / 10 = 12, and the width
    // follows the height.
    EXPECT_EQ(para.m_nBulletHeight, 12);
    EXPECT_EQ(para.m_nBulletWidth, 12);

    text.m_pCurrent = &para;
    CBulletSurface surface(40, 40);
    para.DrawBullet(&surface.DC(), 5, 30, &text, nullptr);
    // From x = 5 and baseline 30 the 12 pixel square covers columns 5 to 16 and rows 18 to 29. Two
    // opposite corners must be green, and the pixels just right of it and just above it still
    // white.
    EXPECT_EQ(surface.DC().GetPixel(5, 18), 0x00FF00u);
    EXPECT_EQ(surface.DC().GetPixel(16, 29), 0x00FF00u);
    EXPECT_EQ(surface.DC().GetPixel(17, 29), 0xFFFFFFu);
    EXPECT_EQ(surface.DC().GetPixel(5, 17), 0xFFFFFFu);
}

} // namespace bullet_info_test
