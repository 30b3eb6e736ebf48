/*
 * Tests the paragraph record: its defaults, the line gap and tab stop arithmetic, its two stored
 * forms, and the copying of attributes between records and documents. Archive input is either
 * written by Save or put together byte by byte with RecordHead followed by AppendDataAndTabs,
 * which allows sizes and flags that Save would not produce. Bullets, fonts and the writer version
 * are looked up in the active document's tables, so tests that need them create a CTestDocTables
 * before loading or applying. The default line rule is shared by all new records, so tests that
 * depend on a rule set it themselves.
 */
#include "text/ParaInfo.h"

#include <gtest/gtest.h>

#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"
#include "text/BulletInfo.h"
#include "text/FontInfo.h"
#include "text/tests/TextTestSupport.h"

namespace para_info_test {

using text_test::ArchiveCause;
using text_test::CTestDocTables;
using text_test::Load;
using text_test::PutLong;
using text_test::Store;

// The archive form by hand: the fields before the data block, the alignment with its marker.
std::vector<BYTE> RecordHead(BYTE byAlignment, BYTE byOutline)
{
    std::vector<BYTE> bytes;
    PutLong(bytes, 10);   // right indent
    PutLong(bytes, 20);   // first-line indent
    PutLong(bytes, 30);   // hanging indent
    bytes.push_back(0);   // byte attribute
    // Callers include bit 7, the marker that Save also writes into this byte; the alignment itself
    // is in the low bits.
    bytes.push_back(byAlignment);
    bytes.push_back(2);   // vertical alignment
    bytes.push_back(byOutline);
    // The block is present only when the outline byte announces it, and the fields after it shift
    // accordingly. The filler value lets a test recognise the block after loading.
    if (byOutline & kOutlineBlockFollows)
        bytes.insert(bytes.end(), kOutlineBlockBytes, 0x5A);
    bytes.push_back(4);   // line gap kind
    PutLong(bytes, 60);
    PutLong(bytes, 0);
    PutLong(bytes, 0);
    return bytes;
}

// Appends the sized data block, the tab interval and a single tab stop at 777. As the stop comes
// last, reading 777 back proves that everything before it was consumed with the right length. The
// block size must not be negative here, because it is cast to size_t.
void AppendDataAndTabs(std::vector<BYTE>& bytes, LONG nBlockBytes, LONG nBulletIndex)
{
    PutLong(bytes, nBlockBytes);
    std::vector<BYTE> block;
    PutLong(block, 0);
    PutLong(block, 0);
    PutLong(block, kLineRuleExactly);
    PutLong(block, 10);
    PutLong(block, 300);
    PutLong(block, nBulletIndex);
    PutLong(block, -1);
    // The seven longs take 28 bytes; a larger size is padded and a smaller one cuts them off. At
    // 12 bytes the third long, the line rule, is the last to survive, and at 8 it is gone.
    block.resize(static_cast<size_t>(nBlockBytes), 0xEE);
    bytes.insert(bytes.end(), block.begin(), block.end());
    PutLong(bytes, 400);   // tab interval
    PutLong(bytes, 1);
    // A stop takes 8 bytes, four single ones and then the position as a long.
    bytes.insert(bytes.end(), {2, 1, 0, 0});
    PutLong(bytes, 777);
}

class CParaList : public CParaListHost {
public:
    WORD GetTextTypeId() const override { return 4003; }
    int GetParaCount() const override { return static_cast<int>(m_arrParas.size()); }
    CParaInfo* GetParaAt(int nIndex) const override { return m_arrParas[static_cast<size_t>(nIndex)].get(); }
    std::vector<std::unique_ptr<CParaInfo>> m_arrParas;
};


TEST(ParaInfo, ANewRecordHasTheDocumentedDefaults)
{
    // Set before the record is made, as the constructor takes the rule from this default.
    SetDefaultLineRule(kLineRuleFixedGap);
    CParaInfo para;
    EXPECT_EQ(para.GetAlignment(), 3) << "justified";
    EXPECT_EQ(para.GetVerticalAlignment(), 2) << "baseline";
    EXPECT_EQ(para.GetLineGapValue(), 60);
    EXPECT_EQ(para.GetLineGapKind(), 4);
    EXPECT_EQ(para.m_nLineAmount, 202);
    EXPECT_EQ(para.m_nLineMultiple, 10);
    EXPECT_EQ(para.GetTabInterval(), 342);
    EXPECT_EQ(para.m_nBulletIndex, -1);
    EXPECT_EQ(para.m_nBulletFontIndex, -1);
    EXPECT_EQ(para.GetMask(), kParaMaskDefault);
    EXPECT_EQ(para.m_nLineRule, kLineRuleFixedGap);
    EXPECT_EQ(para.GetLineGap(100), 60) << "a fixed 1.5 mm gap";
    EXPECT_EQ(para.m_arrCounters[0], kCounterUnset);
    // Records made from here on get the new rule, and it stays the default for tests that run
    // later in the same process.
    SetDefaultLineRule(kLineRuleMultiple);
    EXPECT_EQ(CParaInfo().m_nLineRule, kLineRuleMultiple);
}

TEST(ParaInfo, LineGapFollowsTheLineRule)
{
    struct GapCase {
        int nRule;
        int nMultiple;
        int nAmount;
        int nRow;
        int nGap;
    };
    // The gap is what must be added to the row to reach the height the rule asks for. Multiple
    // rounds up to whole steps of 222: a row of 223 needs 444, so 221, and multiple 20 brings a
    // row of 100 to 444, so 344. At least never goes below 0, while exactly may, as 80 - 100 =
    // -20. The unknown rule 7 behaves like the fixed gap.
    const GapCase cases[] = {
        {kLineRuleMultiple, 10, 0, 100, 122},   // rows snap to 222-unit steps
        {kLineRuleMultiple, 10, 0, 222, 0},
        {kLineRuleMultiple, 10, 0, 223, 221},
        {kLineRuleMultiple, 20, 0, 100, 344},
        {kLineRuleMultiple, 15, 0, 300, 144},
        {kLineRuleAtLeast, 10, 300, 100, 200},
        {kLineRuleAtLeast, 10, 300, 400, 0},
        {kLineRuleExactly, 10, 80, 100, -20},
        {kLineRuleFixedGap, 10, 0, 100, 60},
        {7, 10, 0, 100, 60},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.nRule << " row " << c.nRow);
        CParaInfo para;
        para.m_nLineRule = c.nRule;
        para.m_nLineMultiple = c.nMultiple;
        para.m_nLineAmount = c.nAmount;
        EXPECT_EQ(para.GetLineGap(c.nRow), c.nGap);
        BYTE byKind = 0;
        int nGap = 0;
        // Must agree with GetLineGap for each rule; the kind returned is the record's own, still
        // at its default of 4.
        EXPECT_TRUE(para.GetLineSpacing(c.nRow, &byKind, &nGap));
        EXPECT_EQ(nGap, c.nGap);
        EXPECT_EQ(byKind, 4);
    }
}

TEST(ParaInfo, VerticalOffsetAndBaselineFollowTheVerticalAlignment)
{
    CParaInfo para;
    para.m_nLineRule = kLineRuleFixedGap;
    // Shares of the fixed gap of 60 by vertical alignment: nothing for 0, half for 1 and 2, all of
    // it for 3.
    const int arrOffsets[] = {0, 30, 30, 60};
    for (BYTE byVertical = 0; byVertical < 4; ++byVertical) {
        *para.GetVerticalAlignmentPtr() = byVertical;
        EXPECT_EQ(para.GetVerticalOffset(100), arrOffsets[byVertical]);
        // Baseline alignment adds the second and third arguments, 2 + 3 = 5; the other alignments
        // return the first unchanged.
        EXPECT_EQ(para.ChooseBaseline(1, 2, 3), byVertical == 2 ? 5 : 1);
    }
}

TEST(ParaInfo, TabStopsAndTheDefaultInterval)
{
    struct TabCase {
        int x;
        int nIndex;
        int nPos;
    };
    CParaInfo para;
    EXPECT_EQ(para.NextTabStop(30, nullptr), -1);
    int nPos = 0;
    // An index of -1 says that no set stop was found, yet the position is still filled in, here
    // with the first multiple of the interval after 30.
    para.NextTabStop(30, &nPos);
    EXPECT_EQ(nPos, 342);

    *para.GetHangingIndentPtr() = 100;
    // Added in the wrong order on purpose, since the searches below rely on sorted stops.
    para.AddTabStop({0, 0, 0, 800});
    para.AddTabStop({1, 0, 0, 500});
    ASSERT_EQ(para.GetTabStop(0).nPosition, 500) << "stops stay sorted";
    // Past the last stop the interval takes over: from 800 the next multiple of 342 is 3 * 342 =
    // 1026, and a position already on a multiple stays there. From 50 the answer is the set stop
    // at 500, not the hanging indent at 100, which counts only when no set stop lies ahead.
    const TabCase nextCases[] = {
        {50, 0, 500},
        {200, 0, 500},
        {495, 1, 800},   // 5 units before a stop skips it
        {800, -1, 1026},
        {1026, -1, 1026},
    };
    for (const TabCase& c : nextCases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(para.NextTabStop(c.x, &nPos), c.nIndex);
        EXPECT_EQ(nPos, c.nPos);
    }
    // Going back has the same tolerance of 5, so 805 passes over the stop at 800 and lands on 500.
    // Before the first stop come the hanging indent and then 0.
    const TabCase prevCases[] = {
        {900, 1, 800},
        {805, 0, 500},
        {300, -1, 100},
        {100, -1, 0},
    };
    for (const TabCase& c : prevCases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(para.PrevTabStop(c.x, &nPos), c.nIndex);
        EXPECT_EQ(nPos, c.nPos);
    }

    CParaInfo hanging;
    *hanging.GetHangingIndentPtr() = 100;
    EXPECT_EQ(hanging.NextTabStop(50, &nPos), -1);
    EXPECT_EQ(nPos, 100) << "the hanging indent is a stop of its own";

    // With the stops gone and the hanging indent already behind 200, only the interval is left to
    // decide, and it is zero.
    para.SetTabInterval(0);
    para.RemoveAllTabStops();
    EXPECT_EQ(para.NextTabStop(200, &nPos), -1);
    EXPECT_EQ(nPos, 200) << "a zero interval from a file does not divide";
}

TEST(ParaInfo, ArchiveRoundTripKeepsThePersistentFields)
{
    CParaInfo para;
    *para.GetRightIndentPtr() = 11;
    *para.GetFirstIndentPtr() = -22;
    *para.GetSpaceAfterPtr() = 44;
    // The outline argument carries bit 7, which says that a block follows. Taking it over without
    // a block would make Save and Load disagree about the length, so only the level 5 arrives.
    para.SetAlignments(5, 1, 3, 0x85, kParaMaskAttribute | kParaMaskAlignment | kParaMaskVertical | kParaMaskOutline);
    EXPECT_EQ(para.GetOutlineByte(), 0x05) << "setting the level leaves bit 7 alone";
    para.SetLineGap(2, 70, 0x3);
    para.m_nLineRule = kLineRuleAtLeast;
    para.m_nBulletIndex = 3;
    para.SetListLevel(4);
    para.SetRestart(TRUE);
    para.m_crBullet = 0x123456;
    para.AddTabStop({3, 2, 0, 1000});
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { (void)para.Save(ar); });
    EXPECT_EQ(para.GetAlignment(), 1) << "the marker is cleared after writing";
    // Three indents, four single bytes, the gap kind with three longs, the block's size with its
    // 36 bytes, the tab interval and count, and one stop: 85 bytes. There is no outline block, as
    // bit 7 is clear.
    EXPECT_EQ(bytes.size(), 12u + 4 + 13 + 40 + 8 + 8);

    CParaInfo back;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { (void)back.Load(ar); }), 0u);
    EXPECT_EQ(back.GetRightIndent(), 11);
    EXPECT_EQ(back.GetFirstIndent(), -22);
    EXPECT_EQ(back.GetSpaceAfter(), 44);
    EXPECT_EQ(back.GetByteAttribute(), 5);
    EXPECT_EQ(back.GetAlignment(), 1);
    EXPECT_EQ(back.GetVerticalAlignment(), 3);
    EXPECT_EQ(back.GetOutlineLevel(), 5);
    EXPECT_EQ(back.GetLineGapKind(), 2);
    EXPECT_EQ(back.GetLineGapValue(), 70);
    EXPECT_EQ(back.m_nLineRule, kLineRuleAtLeast);
    EXPECT_EQ(back.m_nBulletIndex, 3);
    EXPECT_EQ(back.GetListLevel(), 4);
    EXPECT_TRUE(back.IsRestart());
    EXPECT_EQ(back.m_crBullet, 0x123456u);
    ASSERT_EQ(back.GetTabCount(), 1);
    EXPECT_EQ(back.GetTabStop(0).nPosition, 1000);
    EXPECT_EQ(back.GetTabStop(0).byAlignment, 3);
    EXPECT_EQ(back.GetTabStop(0).byLeader, 2);
}

TEST(ParaInfo, TheOutlineBlockIsCarriedAsStored)
{
    std::vector<BYTE> bytes = RecordHead(0x80 | 1, 0x83);
    AppendDataAndTabs(bytes, 36, -1);
    CParaInfo para;
    Load(bytes, [&](CArchive& ar) { (void)para.Load(ar); });
    EXPECT_EQ(para.GetOutlineByte(), 0x83);
    EXPECT_EQ(para.GetOutlineBlock()[31], 0x5A);
    // Compares whole records, so even the padding at the end of the data block has to come out as
    // it went in.
    EXPECT_EQ(Store([&](CArchive& ar) { (void)para.Save(ar); }), bytes);

    CMemFile file;
    CEasyFile stream(&file);
    para.WriteToStream(stream);
    file.SeekToBegin();
    CParaInfo back;
    back.ReadFromStream(stream);
    EXPECT_EQ(back.GetOutlineByte(), 0x83);
    EXPECT_EQ(back.GetOutlineBlock()[0], 0x5A);
}

TEST(ParaInfo, ReadingDropsOutlineLevelsThatCannotBeRight)
{
    struct OutlineCase {
        const char* pszWhat;
        BYTE byStored;
        DWORD dwWriterVersion;
        BYTE byRead;
    };
    // A level is accepted only with bits 4 to 6 clear and from writer 0x03010407 on; otherwise the
    // whole byte becomes 0. 0x35 has bits 4 and 5 set, and 0xB5 has the same two besides bit 7.
    const OutlineCase cases[] = {
        {"level 5", 0x05, kDocWriterVersion, 0x05},
        {"bits 4-6 set", 0x35, kDocWriterVersion, 0x00},
        {"block follows", 0x83, kDocWriterVersion, 0x83},
        {"bad bits with a block", 0xB5, kDocWriterVersion, 0x00},
        {"older writer", 0x03, 0x03010406, 0x00},
        {"older writer with a block", 0x83, 0x03010406, 0x00},
        {"first writer with outlines", 0x03, 0x03010407, 0x03},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The writer version belongs to the active document, so the tables must be in place before
        // the record is loaded.
        CTestDocTables tables;
        tables.SetWriterVersion(c.dwWriterVersion);
        std::vector<BYTE> bytes = RecordHead(0x80 | 2, c.byStored);
        AppendDataAndTabs(bytes, 36, -1);
        CParaInfo para;
        // Dropping the outline byte must not skip the reading of its block. If Load tested the
        // cleaned byte instead of the stored one, the block would be taken for the fields after
        // it.
        EXPECT_EQ(Load(bytes, [&](CArchive& ar) { (void)para.Load(ar); }), 0u) << "the stream stays in step";
        EXPECT_EQ(para.GetOutlineByte(), c.byRead);
        EXPECT_EQ(para.GetTabStop(0).nPosition, 777);
    }
}

TEST(ParaInfo, DataBlocksOfOtherSizesKeepTheStreamInStep)
{
    struct BlockCase {
        LONG nBytes;
        int nLineRule;
    };
    // 36 is the size Save writes. The 4 extra bytes of 40 have to be skipped, 12 ends right after
    // the line rule, and 8 ends before it.
    const BlockCase cases[] = {{36, kLineRuleExactly}, {40, kLineRuleExactly}, {12, kLineRuleExactly}, {8, -1}};
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.nBytes);
        std::vector<BYTE> bytes = RecordHead(0x80, 0);
        AppendDataAndTabs(bytes, c.nBytes, 2);
        CParaInfo para;
        // A value no block here contains, so that a field left alone can be told from one that was
        // read.
        para.m_nLineRule = -1;
        EXPECT_EQ(Load(bytes, [&](CArchive& ar) { (void)para.Load(ar); }), 0u);
        EXPECT_EQ(para.m_nLineRule, c.nLineRule) << "a short block leaves the rest as it was";
        EXPECT_EQ(para.GetTabInterval(), 400);
        ASSERT_EQ(para.GetTabCount(), 1);
        EXPECT_EQ(para.GetTabStop(0).nPosition, 777);
        EXPECT_EQ(para.GetAlignment(), 0);
    }
}

TEST(ParaInfo, MalformedRecordsThrowTheArchiveError)
{
    std::vector<BYTE> hugeCount = RecordHead(0x80, 0);
    AppendDataAndTabs(hugeCount, 36, -1);
    // The record ends with the 4-byte count and one 8-byte stop, which puts the count 12 bytes
    // before the end. The huge count must be refused before it is used to read or reserve
    // anything.
    std::memset(hugeCount.data() + hugeCount.size() - 12, 0x7F, 4);   // the tab count
    std::vector<BYTE> negativeBlock = RecordHead(0x80, 0);
    // Written directly, because AppendDataAndTabs cannot build a block of negative size.
    PutLong(negativeBlock, -5);
    std::vector<BYTE> truncated = RecordHead(0x80, 0x80);
    // 13 bytes follow the outline block, the gap kind and three longs, so cutting 20 also removes
    // the last 7 bytes of the block itself.
    truncated.resize(truncated.size() - 20);
    struct BadCase {
        const char* pszWhat;
        std::vector<BYTE> bytes;
        int nCause;
    };
    const BadCase cases[] = {
        {"tab count beyond the data", hugeCount, CArchiveException::badIndex},
        {"negative block size", negativeBlock, CArchiveException::badIndex},
        {"truncated outline block", truncated, CArchiveException::endOfFile},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CParaInfo para;
        EXPECT_EQ(ArchiveCause([&] { Load(c.bytes, [&](CArchive& ar) { (void)para.Load(ar); }); }), c.nCause);
    }
}

TEST(ParaInfo, StreamFormRoundTrips)
{
    CParaInfo para;
    *para.GetHangingIndentPtr() = 333;
    *para.GetSpaceBeforePtr() = 12;
    para.SetAlignments(0, 4, 0, 0x81, kParaMaskAlignment | kParaMaskVertical | kParaMaskOutline);
    para.m_nBulletFontIndex = 6;
    para.AddTabStop({4, 4, 0, 2000});
    para.AddTabStop({0, 0, 0, 1500});
    CMemFile file;
    CEasyFile stream(&file);
    EXPECT_TRUE(para.WriteToStream(stream));
    file.SeekToBegin();
    CParaInfo back;
    EXPECT_TRUE(back.ReadFromStream(stream));
    // The reader must stop exactly where the writer did, or whatever follows in a stream would be
    // misread.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_EQ(back.GetHangingIndent(), 333);
    EXPECT_EQ(back.GetSpaceBefore(), 12);
    EXPECT_EQ(back.GetAlignment(), 4);
    EXPECT_EQ(back.GetVerticalAlignment(), 0);
    EXPECT_EQ(back.GetOutlineByte(), 0x01);
    EXPECT_EQ(back.m_nBulletFontIndex, 6);
    ASSERT_EQ(back.GetTabCount(), 2);
    EXPECT_EQ(back.GetTabStop(0).nPosition, 1500);

    // A stream that ends early raises the archive exception instead of returning FALSE, so callers
    // must be ready for both.
    file.SetLength(file.GetLength() - 30);
    file.SeekToBegin();
    CParaInfo cut;
    EXPECT_EQ(ArchiveCause([&] { cut.ReadFromStream(stream); }), CArchiveException::endOfFile);
}

TEST(ParaInfo, ApplyAttributesCopiesTheMaskedFields)
{
    CParaInfo target;
    CParaInfo source;
    *source.GetFirstIndentPtr() = 50;
    *source.GetAlignmentPtr() = 1;
    source.AddTabStop({0, 0, 0, 900});
    // The result does not say whether something was copied: the tab stop arrives although FALSE is
    // returned. A changed first-line indent returns TRUE.
    EXPECT_FALSE(target.ApplyAttributes(source, kParaMaskTabs | kParaMaskBulletColor));
    EXPECT_EQ(target.GetTabCount(), 1);
    EXPECT_TRUE(target.ApplyAttributes(source, kParaMaskFirstIndent));
    EXPECT_EQ(target.GetFirstIndent(), 50);
    // The source's alignment is 1 but was not in the mask, so the target keeps its default.
    EXPECT_EQ(target.GetAlignment(), 3);
    EXPECT_FALSE(target.ApplyAttributes(source, kParaMaskFirstIndent)) << "nothing differs any more";
    EXPECT_TRUE(target.ApplyAttributes(source, kParaMaskLineGap)) << "the line rule always counts";

    BYTE byAlignment = 0;
    // Outputs that are not wanted may be null. A mask that asks for none of the alignments returns
    // FALSE.
    EXPECT_FALSE(target.GetAlignments(nullptr, &byAlignment, nullptr, nullptr, 0x10));
    EXPECT_TRUE(target.GetAlignments(nullptr, &byAlignment, nullptr, nullptr, kParaMaskAlignment));
    EXPECT_EQ(byAlignment, 3);
}

TEST(ParaInfo, BulletAttributesComeFromTheActiveDocumentsBullet)
{
    CTestDocTables tables;
    CBulletInfo single;
    BULLETFORMAT format;
    format.SetKind(kBulletKindSymbol);
    format.nTextIndent = 600;
    format.nFirstIndent = 100;
    const int nFont = 4;
    single.Set(FALSE, &format, &nFont);
    const int nSingle = tables.FindOrAddBulletInfo(single, TRUE);

    CParaInfo source;
    source.m_nBulletIndex = nSingle;
    // Neither this level nor the target's own 2 may survive, as the bullet applied below has a
    // single level.
    source.SetListLevel(3);
    CParaInfo target;
    target.SetListLevel(2);
    // Indents and font are taken from the bullet's format in the tables, not from the source
    // record, whose own indents were never set: the text indent 600 becomes the hanging indent and
    // 100 the first-line indent.
    target.ApplyAttributes(source, kParaMaskBulletIndex | kParaMaskListLevel | kParaMaskBulletIndents | kParaMaskBulletFont);
    EXPECT_EQ(target.m_nBulletIndex, nSingle);
    EXPECT_EQ(target.GetListLevel(), 0) << "a single-level bullet has level 0 only";
    EXPECT_EQ(target.GetHangingIndent(), 600);
    EXPECT_EQ(target.GetFirstIndent(), 100);
    EXPECT_EQ(target.m_nBulletFontIndex, 4);

    source.m_nBulletIndex = 99;
    target.ApplyAttributes(source, kParaMaskBulletIndex);
    EXPECT_EQ(target.m_nBulletIndex, -1) << "a bullet missing from the table is dropped";
}

TEST(ParaInfo, PastingMovesTheBulletIntoTheCurrentDocument)
{
    CDocTextTables source;
    CFontInfo font;
    font.InitFont(u"Arial", 0, -200, 0, 0, 0, 0, 0, 0);
    source.GetFontTable().Add(new CFontInfo(font));
    CFontInfo other;
    other.InitFont(u"Courier New", 0, -200, 0, 0, 0, 0, 0, 0);
    source.GetFontTable().Add(new CFontInfo(other));
    CBulletInfo bullet;
    BULLETFORMAT format;
    format.SetKind(kBulletKindNumber);
    format.SetNumberText(u"\x0001.");
    const int nFont = 1;
    bullet.Set(FALSE, &format, &nFont);
    source.FindOrAddBulletInfo(bullet, TRUE);

    CParaInfo para;
    // In the source document bullet 0 uses font 1, Courier New, while the paragraph's own bullet
    // font is 0, Arial. The saved bytes hold these bare indexes, which mean nothing without the
    // source's tables.
    para.m_nBulletIndex = 0;
    para.m_nBulletFontIndex = 0;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { (void)para.Save(ar); });

    CTestDocTables current;
    // The current document already has Courier New as font 0 and another bullet at index 0, so
    // each index must change: the pasted bullet becomes 1 with font 0, and Arial is added as font
    // 1.
    current.FindOrAddFontInfo(other, TRUE);
    current.FindOrAddBulletInfo(CBulletInfo(), TRUE);
    CParaInfo pasted;
    Load(bytes, [&](CArchive& ar) { (void)pasted.LoadWithContext(ar, &source); });
    ASSERT_EQ(pasted.m_nBulletIndex, 1);
    EXPECT_EQ(pasted.m_nBulletFontIndex, 1);
    EXPECT_TRUE(current.GetFontInfo(1)->Equals(font));
    EXPECT_EQ(current.GetBulletInfo(1)->GetFontIndex(0), 0) << "the bullet's font is the current document's";

    CParaInfo missing;
    // The source has only two fonts, so font 9 cannot be carried over. The bullet is then given up
    // as a whole, and the current table keeps its two entries.
    source.GetBulletInfo(0)->SetFontIndex(0, 9);
    Load(bytes, [&](CArchive& ar) { (void)missing.LoadWithContext(ar, &source); });
    EXPECT_EQ(missing.m_nBulletIndex, -1);
    EXPECT_EQ(current.GetBulletTable().GetSize(), 2);
}

} // namespace para_info_test
