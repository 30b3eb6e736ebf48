// A container's show settings: defaults, the slide entries rebuilt from the pages, the show
// order, and the settings and custom shows in the document file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "slides/PagePlaceholderText.h"
#include "slides/ShowOrderSite.h"
#include "slides/tests/PageTestObjects.h"

namespace show_settings_test {

// A slide's title placeholder with its text.
class CTitleText : public CDrawableObj, public CPagePlaceholderText {
public:
    explicit CTitleText(const CString& strText) : m_strText(strText) {}
    WORD GetTypeId() const override { return kTypeIdTextPlaceholder; }
    int GetPlaceholderKind() const override { return kPlaceholderTitle; }
    // The capacity includes the terminating zero and must be at least 1. With a capacity of 5 and
    // ten characters of text, four are copied, the zero goes to index 4 and 4 is returned.
    int CopyText(WCHAR* pszOut, int nCapacity) const override
    {
        const int n = std::min(m_strText.GetLength(), nCapacity - 1);
        for (int i = 0; i < n; ++i)
            pszOut[i] = m_strText[i];
        pszOut[n] = 0;
        return n;
    }
    CString m_strText;
};

// Puts the low byte of each unit first and leaves out the terminating zero, so the result can be
// searched for in the middle of a longer field. The letter S (0x0053) becomes 53 00.
std::vector<BYTE> Utf16(const char16_t* psz)
{
    std::vector<BYTE> bytes;
    for (; *psz != 0; ++psz) {
        bytes.push_back(static_cast<BYTE>(*psz & 0xFF));
        bytes.push_back(static_cast<BYTE>(*psz >> 8));
    }
    return bytes;
}

// Returns the offset of the first match. A missing pattern fails the test but still returns the
// image size, so offsets derived from it mean nothing in that case.
size_t Find(const std::vector<BYTE>& image, const std::vector<BYTE>& pattern)
{
    const auto it = std::search(image.begin(), image.end(), pattern.begin(), pattern.end());
    EXPECT_NE(it, image.end());
    return static_cast<size_t>(it - image.begin());
}

// Copies byte by byte because the offset need not be aligned for a LONG. The caller must leave
// room for the whole value behind nAt.
void PutLong(std::vector<BYTE>& image, size_t nAt, LONG nValue)
{
    std::memcpy(&image[nAt], &nValue, sizeof(nValue));
}

// The number is the caller's choice and no list is told about it, so a test that cares about
// m_nNextNumber has to set that itself.
SCUSTOMSHOWINFO MakeShow(LONG nNumber, const char16_t* pszName, std::vector<LONG> arrIds)
{
    SCUSTOMSHOWINFO show;
    show.nNumber = nNumber;
    SetShowName(show.szName, pszName);
    show.arrSlideIds = std::move(arrIds);
    return show;
}

} // namespace show_settings_test

using show_settings_test::MakeShow;

class ShowSettingsTest : public page_test::CPageFileFixture {
protected:
    void SetUp() override
    {
        page_test::CPageFileFixture::SetUp();
        // From here on PrepareShowOrder reports to m_order, which is where the tests read its
        // result.
        SetShowOrderSite(&m_order);
    }
    void TearDown() override
    {
        // The record dies with the fixture, so it is unregistered first; otherwise the site
        // pointer would be left dangling for the next test.
        SetShowOrderSite(nullptr);
        page_test::CPageFileFixture::TearDown();
    }
    // A slides container with exactly nPages empty pages.
    CRichTextObj* SlidesWithPages(int nPages)
    {
        CRichTextObj* pSlides = Slides(*m_pDoc);
        pSlides->DeleteAllPages();
        // The argument starts at -1, when there is no page yet to follow. Three pages are inserted
        // with -1, 0 and 1.
        for (int i = 0; i < nPages; ++i)
            pSlides->InsertEmptyPage(i - 1);
        return pSlides;
    }
    LONG IdOf(CRichTextObj* pSlides, int nPage) { return pSlides->GetPage(nPage)->GetPageId(); }
    void AddTitle(CRichTextObj* pSlides, int nPage, const CString& strText)
    {
        auto* pTitle = new show_settings_test::CTitleText(strText);
        pTitle->SetDocument(&m_qlDoc);
        // InsertObject takes no page argument, so the page index has to be on the object before
        // the call.
        pTitle->SetPageIndex(nPage);
        ASSERT_TRUE(pSlides->InsertObject(pTitle));
    }

    // Holds the outcome of the latest PrepareShowOrder call, so check it before preparing another
    // order.
    CShowOrderRecord m_order;
};

TEST_F(ShowSettingsTest, ANewContainerPlaysAllSlidesWithoutLoopWithAnimationsAndRedPens)
{
    CRichTextObj* pSlides = SlidesWithPages(3);
    const CShowSettings& settings = *pSlides->GetShowSettings();
    // The values stand in the same order as in anActual, and a field added to one array needs its
    // partner in the other. The sixth value is not a field but tells whether a list exists.
    // Narration off, hardware acceleration and resolution 3 are the defaults that are easily
    // mistaken for zero.
    const LONG anExpected[] = {0, 0, 0, 0, 0, 1, 0, 1, 0, 0x0000FF, 0, 0, 0, 1, 3};
    const LONG anActual[] = {settings.nShowType, settings.nShowStatusBar, settings.nSlides, settings.nFrom,
                             settings.nTo, settings.pList != nullptr ? 1 : 0, settings.nLoop, settings.nNoNarration,
                             settings.nNoAnimation, static_cast<LONG>(settings.crPen), settings.nAdvance,
                             settings.nMonitor, settings.nPresenterView, settings.nHardwareAcceleration,
                             settings.nResolution};
    EXPECT_TRUE(std::equal(std::begin(anExpected), std::end(anExpected), std::begin(anActual)));
    ASSERT_NE(settings.pList, nullptr);
    // Show numbers are handed out from 1, so -1 can stand for no selection.
    EXPECT_EQ(settings.pList->m_nSelectedNumber, -1);
    EXPECT_EQ(settings.pList->m_nNextNumber, 1);
    EXPECT_TRUE(settings.pList->m_arrShows.empty());

    // Clears the recorded pen so that the red found below must have come from PrepareShowOrder and
    // not from the record's own starting value.
    m_order.m_crPen = 0;
    pSlides->PrepareShowOrder(0, kShowOrderFromFirst);
    EXPECT_EQ(m_order.m_arrPages, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_order.m_nPosition, 0);
    EXPECT_FALSE(m_order.m_bLoop);
    EXPECT_TRUE(m_order.m_bAnimationsOn);
    EXPECT_EQ(m_order.m_crPen, 0x0000FFu);
}

TEST_F(ShowSettingsTest, TheOrderComesFromTheRangeOrTheSelectedCustomShow)
{
    CRichTextObj* pSlides = SlidesWithPages(10);
    // Stands for a slide that no longer exists; it works as long as none of the ten pages has this
    // id.
    const LONG nDeletedId = IdOf(pSlides, 9) + 100;
    CCustomShowList& list = *pSlides->GetShowSettings()->pList;
    // The ids are listed in playing order, which differs from page order on purpose: show A plays
    // page 5 before page 2.
    list.m_arrShows = {MakeShow(4, u"A", {IdOf(pSlides, 5), nDeletedId, IdOf(pSlides, 2), IdOf(pSlides, 9)}),
                       MakeShow(7, u"B", {IdOf(pSlides, 1)})};
    // nFrom and nTo count slides from 1 and include both ends, while nStart and arrExpected hold
    // page indexes from 0. Slides 2 to 4 therefore give pages 1, 2, 3. nPosition is an index into
    // arrExpected, not a page.
    struct OrderCase {
        const char* pszWhat;
        LONG nSlides, nFrom, nTo, nSelected;
        int nMode, nStart;
        std::vector<int> arrExpected;
        int nPosition;
    };
    // The nearest mode compares distances to the start page. In 5, 2, 9 page 3 is 2, 1 and 6 away,
    // so position 1 wins; page 7 is 2, 5 and 2 away, and the tie goes to position 0. Ranges are
    // clipped to the ten pages, but a reversed range gives an empty order and not a swapped one.
    // The start page mode ignores the selected show: number 7 holds page 1, yet only page 6 is
    // played.
    const OrderCase kCases[] = {
        {"range 2 to 4", kShowSlidesRange, 2, 4, -1, kShowOrderFromFirst, 0, {1, 2, 3}, 0},
        {"range 4 to 2", kShowSlidesRange, 4, 2, -1, kShowOrderFromFirst, 0, {}, 0},
        {"range from 0", kShowSlidesRange, 0, 2, -1, kShowOrderFromFirst, 0, {0, 1}, 0},
        {"range past the end", kShowSlidesRange, 9, 0x0FFFFFFF, -1, kShowOrderFromFirst, 0, {8, 9}, 0},
        {"nearest in a range", kShowSlidesRange, 3, 6, -1, kShowOrderFromNearest, 4, {2, 3, 4, 5}, 2},
        {"custom show, deleted id left out", kShowSlidesCustom, 0, 0, 4, kShowOrderFromFirst, 0, {5, 2, 9}, 0},
        {"nearest to page 3 in 5, 2, 9", kShowSlidesCustom, 0, 0, 4, kShowOrderFromNearest, 3, {5, 2, 9}, 1},
        {"nearest on a tie takes the earlier", kShowSlidesCustom, 0, 0, 4, kShowOrderFromNearest, 7, {5, 2, 9}, 0},
        {"selected show deleted plays all", kShowSlidesCustom, 0, 0, 12, kShowOrderFromFirst, 0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {"start page alone", kShowSlidesCustom, 0, 0, 7, kShowOrderStartPageOnly, 6, {6}, 0},
        {"start page past the end", kShowSlidesAll, 0, 0, -1, kShowOrderStartPageOnly, 12, {}, 0},
    };
    for (const OrderCase& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // All cases share one settings object, so each round writes every field the order depends
        // on and nothing carries over from the case before.
        CShowSettings& settings = *pSlides->GetShowSettings();
        settings.nSlides = c.nSlides;
        settings.nFrom = c.nFrom;
        settings.nTo = c.nTo;
        settings.pList->m_nSelectedNumber = c.nSelected;
        pSlides->PrepareShowOrder(c.nStart, c.nMode);
        EXPECT_EQ(m_order.m_arrPages, c.arrExpected);
        EXPECT_EQ(m_order.m_nPosition, c.nPosition);
    }
}

TEST_F(ShowSettingsTest, LoopNoAnimationAndPenColourReachTheShow)
{
    CRichTextObj* pSlides = SlidesWithPages(1);
    CShowSettings& settings = *pSlides->GetShowSettings();
    settings.nLoop = 1;
    // The setting is a negative one and is turned round on its way to the show: 1 here means
    // m_bAnimationsOn is false.
    settings.nNoAnimation = 1;
    settings.crPen = 0x00FF00;
    pSlides->PrepareShowOrder(0, kShowOrderFromFirst);
    EXPECT_TRUE(m_order.m_bLoop);
    EXPECT_FALSE(m_order.m_bAnimationsOn);
    EXPECT_EQ(m_order.m_crPen, 0x00FF00u);
}

TEST_F(ShowSettingsTest, SlideEntriesTakeTrimmedTitlesOrTheNumberedName)
{
    CRichTextObj* pSlides = SlidesWithPages(4);
    AddTitle(pSlides, 0, u"  第一章 \t");
    // Trimming leaves nothing of this title, so the slide is named by its number just like page 1,
    // which has no title at all.
    AddTitle(pSlides, 2, u"   ");
    CString strLong;
    for (int i = 0; i < 300; ++i)
        strLong += u"长";
    AddTitle(pSlides, 3, strLong);
    // The test asks for no refresh, so the entries must already match the pages and titles when
    // they are read here.
    const CCustomShowList& list = *pSlides->GetShowSettings()->pList;
    ASSERT_EQ(list.m_arrSlides.size(), 4u);
    EXPECT_EQ(CString(list.m_arrSlides[0].szTitle), CString(u"第一章"));
    // The number in the name counts from 1, so the page at index 1 is called 2.
    EXPECT_EQ(CString(list.m_arrSlides[1].szTitle), CString(u"幻灯片 2"));
    EXPECT_EQ(CString(list.m_arrSlides[2].szTitle), CString(u"幻灯片 3"));
    // The 300 characters are cut to 254 rather than the title being rejected.
    EXPECT_EQ(CString(list.m_arrSlides[3].szTitle), strLong.Left(254));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.m_arrSlides[static_cast<size_t>(i)].nSlideId, IdOf(pSlides, i));
}

TEST_F(ShowSettingsTest, AnIdOfAMissingSlideIsNegatedAndStaysSo)
{
    CRichTextObj* pSlides = SlidesWithPages(2);
    const LONG nKept = IdOf(pSlides, 1);
    const LONG nGone = nKept + 50;
    CCustomShowList& list = *pSlides->GetShowSettings()->pList;
    // Covers the three situations at once: an id without a page, an id with one, and an id that
    // was negated earlier although its page exists.
    list.m_arrShows = {MakeShow(1, u"A", {nGone, nKept, -nKept})};
    pSlides->RefreshShowSlideEntries();
    // Only the first id changes. The negated nKept stays negative even though page 1 still has
    // that id, because the sign is a lasting mark and not a state worked out anew.
    EXPECT_EQ(list.m_arrShows[0].arrSlideIds, (std::vector<LONG>{-nGone, nKept, -nKept}));

    // A slide with the id of the deleted one does not bring it back into the show.
    SLIDEINFO restored;
    restored.nSlideId = nGone;
    list.m_arrSlides.push_back(restored);
    // Calls the marking step directly, since RefreshShowSlideEntries would rebuild the entries
    // from the pages and lose the one just added by hand.
    list.MarkMissingSlides();
    EXPECT_EQ(list.m_arrShows[0].arrSlideIds, (std::vector<LONG>{-nGone, nKept, -nKept}));
}

TEST_F(ShowSettingsTest, SettingsAndCustomShowsSurviveSaveAndReopen)
{
    CRichTextObj* pSlides = SlidesWithPages(3);
    CShowSettings& settings = *pSlides->GetShowSettings();
    // The values set here differ from the defaults, so a field that is not saved or not loaded
    // shows up; the resolution, for example, is 1 instead of 3.
    settings.nShowType = kShowTypeKiosk;
    settings.nSlides = kShowSlidesCustom;
    settings.nFrom = 2;
    settings.nTo = 3;
    settings.nLoop = 1;
    settings.crPen = 0x123456;
    settings.nResolution = 1;
    settings.pList->m_nSelectedNumber = 5;
    settings.pList->m_nNextNumber = 6;
    settings.pList->m_arrShows = {MakeShow(2, u"复习", {IdOf(pSlides, 2), IdOf(pSlides, 0)}),
                                  MakeShow(5, u"Empty", {})};
    const std::vector<BYTE> image = SavedImage(*m_pDoc);

    std::unique_ptr<CDocData> pOpened;
    ASSERT_TRUE(Open(image, &pOpened));
    CRichTextObj* pReopened = Slides(*pOpened);
    const CShowSettings& loaded = *pReopened->GetShowSettings();
    EXPECT_EQ(loaded.nShowType, kShowTypeKiosk);
    EXPECT_EQ(loaded.nSlides, kShowSlidesCustom);
    EXPECT_EQ(loaded.nFrom, 2);
    EXPECT_EQ(loaded.nTo, 3);
    EXPECT_EQ(loaded.nLoop, 1);
    EXPECT_EQ(loaded.crPen, 0x123456u);
    EXPECT_EQ(loaded.nResolution, 1);
    ASSERT_NE(loaded.pList, nullptr);
    EXPECT_EQ(loaded.pList->m_nSelectedNumber, 5);
    EXPECT_EQ(loaded.pList->m_nNextNumber, 6);
    ASSERT_EQ(loaded.pList->m_arrSlides.size(), 3u);
    EXPECT_EQ(CString(loaded.pList->m_arrSlides[2].szTitle), CString(u"幻灯片 3"));
    ASSERT_EQ(loaded.pList->m_arrShows.size(), 2u);
    EXPECT_EQ(CString(loaded.pList->m_arrShows[0].szName), CString(u"复习"));
    // Compares with the ids of the reopened pages, so it also shows that the show still points at
    // the same slides in the same order, third before first.
    EXPECT_EQ(loaded.pList->m_arrShows[0].arrSlideIds, (std::vector<LONG>{IdOf(pReopened, 2), IdOf(pReopened, 0)}));
    EXPECT_TRUE(loaded.pList->m_arrShows[1].arrSlideIds.empty());
    // Saving the reopened document must give the same bytes, which also covers the fields that are
    // not compared one by one above.
    EXPECT_EQ(SavedImage(*pOpened), image);
}

TEST_F(ShowSettingsTest, BadCountsInTheListGiveTheDamageMessage)
{
    CRichTextObj* pSlides = SlidesWithPages(2);
    CShowSettings& settings = *pSlides->GetShowSettings();
    settings.pList->m_arrShows = {MakeShow(1, u"ShowMarker", {IdOf(pSlides, 0), IdOf(pSlides, 1)})};
    const std::vector<BYTE> good = SavedImage(*m_pDoc);
    // The untouched image has to open, or the failures below could not be put down to the damaged
    // counts.
    ASSERT_TRUE(Open(good));
    // The name is preceded by the show's four-byte number, so the entry begins 4 bytes before the
    // match.
    const size_t nEntry = show_settings_test::Find(good, show_settings_test::Utf16(u"ShowMarker")) - 4;
    // The two slide entries, one for each page, lie between the list header and the first show.
    // Stepping back over them and the header gives the slide entry count, and the show count
    // follows 16 bytes into the header.
    const size_t nHeader = nEntry - 2 * kShowSlideEntryBytes - kCustomShowHeaderBytes;
    // Skips the number and the fixed 512-byte name field, which has the same size however short
    // the name is. These offsets must change together with the saved layout.
    const size_t nIdCount = nEntry + 4 + 512;
    struct DamageCase {
        const char* pszWhat;
        size_t nAt;
        LONG nValue;
    };
    // The large values try the size checks in different ways. 0x40000000 ids of four bytes come to
    // 0x100000000 bytes, which is zero in 32 bits, so the check must not multiply in that width.
    // One above the cap tests the limit itself.
    const DamageCase kCases[] = {
        {"slide entries past the data", nHeader, 0x7FFFFFFF},
        {"negative slide entry count", nHeader, -1},
        {"slide entries above the cap", nHeader, kMaxShowSlideEntries + 1},
        {"shows past the data", nHeader + 16, 0x00FFFFFF},
        {"negative show count", nHeader + 16, -3},
        {"ids past the data", nIdCount, 0x40000000},
        {"negative id count", nIdCount, -1},
    };
    for (const DamageCase& damage : kCases) {
        SCOPED_TRACE(damage.pszWhat);
        // Each case starts from a fresh copy, so exactly one count is wrong at a time.
        std::vector<BYTE> image = good;
        show_settings_test::PutLong(image, damage.nAt, damage.nValue);
        std::unique_ptr<CDocData> pOpened;
        EXPECT_FALSE(Open(image, &pOpened));
        // Comparing the whole list means that a second message box would fail the test as well as
        // a missing one.
        EXPECT_EQ(BoxTexts(), std::vector<CString>{CString(u"文件被破坏或者文件格式不对，打开文件可能出错！")});
    }
}

TEST_F(ShowSettingsTest, ADamagedRecordLeavesTheSettingsAsTheyWere)
{
    CShowSettings stored;
    stored.nLoop = 1;
    stored.pList->m_arrShows = {MakeShow(3, u"X", {1, 2, 3})};
    CMemFile memory;
    CEasyFile file(&memory);
    stored.Save(&file);
    std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // The ids are the last thing in the record. The stored count still says 3, but only two ids
    // are left, so reading fails at the very end, after the other settings have been read.
    bytes.resize(bytes.size() - 4);   // the last id is cut off

    CShowSettings target;
    target.nSlides = kShowSlidesRange;
    CMemFile damaged(bytes.data(), static_cast<UINT>(bytes.size()));
    CEasyFile damagedFile(&damaged);
    bool bThrown = false;
    try {
        target.Load(&damagedFile);
    } catch (CArchiveException* e) {
        // Exceptions of this kind are caught by pointer, and the handler has to release them with
        // Delete.
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(target.nSlides, kShowSlidesRange);
    // The record held a loop value of 1, read before the failure. It must not appear here, so Load
    // may change its target only once the whole record has been read.
    EXPECT_EQ(target.nLoop, 0);
    ASSERT_NE(target.pList, nullptr);
    EXPECT_TRUE(target.pList->m_arrShows.empty());
}

TEST_F(ShowSettingsTest, ARecordWithoutAListReadsAndWritesWithoutOne)
{
    CShowSettings stored;
    stored.pList.reset();
    CMemFile memory;
    CEasyFile file(&memory);
    stored.Save(&file);
    // Without a list the record is just the fixed block, with no list header or zero counts behind
    // it.
    EXPECT_EQ(memory.GetLength(), kShowSettingsBytes);
    memory.SeekToBegin();
    CShowSettings loaded;
    loaded.Load(&file);
    // A new CShowSettings starts out with a list, so Load has to remove that one and not merely
    // skip reading.
    EXPECT_EQ(loaded.pList, nullptr);
    // A copy is deep and keeps the absence.
    const CShowSettings copy = loaded;
    EXPECT_EQ(copy.pList, nullptr);
}
