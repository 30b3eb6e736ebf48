/*
 * Drives the page background cache in two ways. Some tests call Draw with a painter that counts
 * its calls, then read pixels back from small surfaces: the count tells a repaint from a copy, and
 * the colours tell what reached the target. The others put bitmaps in with Store and ask for them
 * with Find, which shows how the two sets handle sizes, page keys and eviction without any
 * painting. Red, white and blue stand for the painter's stripe, the ground the cache lays under
 * it, and surface nobody touched.
 */
#include "text/PageBackgroundCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace page_background_cache_test {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Paints a red stripe on the left half of the background and counts the paints.
class CCountingPainter : public IPageBackgroundPainter {
public:
    void DrawPageBackground(CDC* pDC, const CRect& rcTarget) override
    {
        // Counted on entry, so the number is how often the cache had to ask for the background
        // rather than copy it.
        ++m_nPaints;
        CRect rcStripe = rcTarget;
        // The right half stays unpainted on purpose, so that what lies under the background can be
        // seen. For a target from 4 to 44 the stripe ends at 4 + 40 / 2 = 24: x = 23 is its last
        // red column and x = 30 shows the ground.
        rcStripe.right = rcTarget.left + rcTarget.Width() / 2;
        pDC->FillSolidRect(&rcStripe, kRed);
    }
    BackgroundCover Cover() const override { return m_cover; }
    std::string SharedKey() const override { return m_strKey; }
    int m_nPaints = 0;
    BackgroundCover m_cover = BackgroundCover::FromOrigin;
    std::string m_strKey;
};

// A memory DC drawing into a blue 32-bit DIB section of the given size.
class CSurface {
public:
    CSurface(int nWidth, int nHeight)
    {
        BITMAPINFO bmi{};
        // The negative height makes the rows run from the top down. At 32 bits a pixel the colours
        // come back from GetPixel exactly, so the tests can compare them for equality.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_bitmap.Attach(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        m_dc.CreateCompatibleDC(nullptr);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, nWidth, nHeight, RGB(0, 0, 255));
    }
    // Members are destroyed in reverse order, the bitmap before the DC. GDI does not delete a
    // bitmap that is still selected into a DC, so the old one has to go back in first.
    ~CSurface() { m_dc.SelectObject(m_pOld); }
    CDC* DC() { return &m_dc; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

// A bitmap of the size, as a caller hands it to Store.
std::unique_ptr<CBitmap> NewBitmap(int nWidth, int nHeight)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto pBitmap = std::make_unique<CBitmap>();
    // A new memory DC holds a monochrome bitmap, so this one is monochrome too. That is enough
    // here, as the tests using it look at sizes, handles and pointers and not at pixels.
    pBitmap->CreateCompatibleBitmap(&dc, nWidth, nHeight);
    return pBitmap;
}

// Stores a fresh bitmap of exactly the rectangle's size under the key. Afterwards the caller's
// object must be empty; if both sides held the handle, it would be deleted twice.
void StoreNew(CPageBackgroundCache& cache, int nKey, const CRect& rc, int nSet)
{
    std::unique_ptr<CBitmap> pBitmap = NewBitmap(rc.Width(), rc.Height());
    cache.Store(nKey, rc, pBitmap.get(), nSet);
    EXPECT_EQ(pBitmap->GetSafeHandle(), nullptr) << "the cache takes the handle";
}

TEST(PageBackgroundCache, ARepeatedDrawIsCopiedFromTheCache)
{
    CPageBackgroundCache cache;
    CCountingPainter painter;
    CSurface surface(64, 40);
    // The target is 40 by 30 and away from the corner, so a copy put at the wrong offset would
    // show in the pixel checks.
    const CRect rc(4, 2, 44, 32);
    cache.Draw(surface.DC(), rc, 5, painter);
    cache.Draw(surface.DC(), rc, 5, painter);
    EXPECT_EQ(painter.m_nPaints, 1);
    EXPECT_EQ(surface.DC()->GetPixel(4, 2), kRed);
    EXPECT_EQ(surface.DC()->GetPixel(30, 2), RGB(255, 255, 255)) << "rendered on white";
    EXPECT_EQ(surface.DC()->GetPixel(3, 2), RGB(0, 0, 255)) << "nothing outside the target";

    // A second blue surface proves the copy: with no further paint, red can only come from the
    // cache. The pixel (23, 31) is the last stripe column and the last row, as right and bottom
    // edges are exclusive.
    CSurface second(64, 40);
    cache.Draw(second.DC(), rc, 5, painter);
    EXPECT_EQ(painter.m_nPaints, 1);
    EXPECT_EQ(second.DC()->GetPixel(23, 31), kRed) << "the copy is the rendered background";

    // With -1 the page is dropped from both sets, so the test need not know which set Draw picked.
    cache.InvalidatePage(5, -1);
    cache.Draw(second.DC(), rc, 5, painter);
    EXPECT_EQ(painter.m_nPaints, 2);
    cache.Invalidate();
    cache.Draw(second.DC(), rc, 5, painter);
    EXPECT_EQ(painter.m_nPaints, 3);
}

TEST(PageBackgroundCache, WideTargetsAreNeverCached)
{
    CPageBackgroundCache cache;
    CCountingPainter painter;
    CSurface surface(2050, 4);
    const CRect rc(0, 0, 2048, 4);
    cache.Draw(surface.DC(), rc, 1, painter);
    cache.Draw(surface.DC(), rc, 1, painter);
    EXPECT_EQ(painter.m_nPaints, 2);
    EXPECT_EQ(surface.DC()->GetPixel(0, 0), kRed);
    // Both sets are asked, since Draw chooses the set itself and a wide entry could have landed in
    // either.
    EXPECT_EQ(cache.Find(1, rc, 0), nullptr);
    EXPECT_EQ(cache.Find(1, rc, 1), nullptr);
}

// Straight, a background placed by its rectangle is painted into the target each time and kept
// nowhere; white goes under it only when it may leave pixels. One placed from the origin still
// goes through the cache.
TEST(PageBackgroundCache, StraightDrawsPaintInPlaceOnWhiteOnlyWhereNeeded)
{
    // The colour is the one expected at x = 30, right of the stripe: blue means the background
    // went straight onto the surface, white that a white ground was laid first. Two paints for two
    // draws mean nothing was reused.
    struct Case {
        BackgroundCover cover;
        COLORREF crRightHalf;
        int nPaints;
        BOOL bKept;
    };
    const Case arrCases[] = {
        {BackgroundCover::Opaque, RGB(0, 0, 255), 2, FALSE},
        {BackgroundCover::OnWhite, RGB(255, 255, 255), 2, FALSE},
        {BackgroundCover::FromOrigin, RGB(255, 255, 255), 1, TRUE},
    };
    for (const Case& c : arrCases) {
        CPageBackgroundCache cache;
        cache.SetStraight(TRUE);
        CCountingPainter painter;
        painter.m_cover = c.cover;
        CSurface surface(64, 40);
        const CRect rc(4, 2, 44, 32);
        cache.Draw(surface.DC(), rc, 3, painter);
        cache.Draw(surface.DC(), rc, 3, painter);
        EXPECT_EQ(painter.m_nPaints, c.nPaints) << static_cast<int>(c.cover);
        EXPECT_EQ(surface.DC()->GetPixel(4, 2), kRed) << static_cast<int>(c.cover);
        EXPECT_EQ(surface.DC()->GetPixel(30, 2), c.crRightHalf) << static_cast<int>(c.cover);
        EXPECT_EQ(surface.DC()->GetPixel(3, 2), RGB(0, 0, 255)) << "nothing outside the target";
        // Only one size is drawn in each round, so the set with the nearest size is the one where
        // a kept entry would be.
        EXPECT_EQ(cache.Find(3, rc, cache.ChooseSet(rc)) != nullptr, c.bKept != FALSE) << static_cast<int>(c.cover);
    }
}

// Straight, pages whose backgrounds share a key paint it once for the size; the latest keys are
// kept, up to their count, the oldest going first, and leaving straight lets them go.
TEST(PageBackgroundCache, StraightPagesSharingABackgroundPaintItOnce)
{
    CPageBackgroundCache cache;
    cache.SetStraight(TRUE);
    CCountingPainter painter;
    painter.m_cover = BackgroundCover::OnWhite;
    const CRect rc(4, 2, 44, 32);
    // Draws pages 0 to nPages - 1 under one key, each on a new blue surface, so the red and white
    // found there must come from that very draw. The second pixel is the last column, well past
    // the stripe: x = 29 for the 30 wide target, whose stripe ends at 15.
    const auto drawPages = [&](const std::string& strKey, const CRect& rcPage, int nPages) {
        painter.m_strKey = strKey;
        for (int nPage = 0; nPage < nPages; ++nPage) {
            CSurface surface(64, 40);
            cache.Draw(surface.DC(), rcPage, nPage, painter);
            EXPECT_EQ(surface.DC()->GetPixel(rcPage.left, rcPage.top), kRed) << strKey;
            EXPECT_EQ(surface.DC()->GetPixel(rcPage.right - 1, rcPage.top), RGB(255, 255, 255)) << strKey;
        }
    };
    drawPages("master", rc, 3);
    EXPECT_EQ(painter.m_nPaints, 1);
    drawPages("master", CRect(0, 0, 30, 20), 2);
    EXPECT_EQ(painter.m_nPaints, 2) << "another size paints again";
    drawPages("other", rc, 2);
    drawPages("master", rc, 1);
    EXPECT_EQ(painter.m_nPaints, 3) << "both sizes of the master and the other are kept";
    // Three kept; as many more as fill the count, and one past it pushes the oldest out.
    const int nMore = static_cast<int>(kBackgroundSharedKept) - 2;
    // Three entries plus nMore make one more than the count, so exactly one has to go. It is the
    // master at 40 by 30, although it was drawn again a moment ago: age runs from the paint, not
    // from the last use.
    for (int i = 0; i < nMore; ++i)
        drawPages("page " + std::to_string(i), rc, 1);
    EXPECT_EQ(painter.m_nPaints, 3 + nMore);
    drawPages("master", CRect(0, 0, 30, 20), 1);
    EXPECT_EQ(painter.m_nPaints, 3 + nMore) << "the master's second size is kept";
    drawPages("master", rc, 1);
    EXPECT_EQ(painter.m_nPaints, 4 + nMore) << "the oldest went";
    // The master at this size was painted just before, so the extra paint below can only come from
    // leaving straight mode.
    cache.SetStraight(FALSE);
    cache.SetStraight(TRUE);
    drawPages("master", rc, 1);
    EXPECT_EQ(painter.m_nPaints, 5 + nMore);
}

TEST(PageBackgroundCache, ANewSizeInvalidatesItsWholeSet)
{
    CPageBackgroundCache cache;
    const CRect rcSmall(0, 0, 10, 10);
    const CRect rcLarge(0, 0, 20, 10);
    StoreNew(cache, 1, rcSmall, 0);
    StoreNew(cache, 2, rcSmall, 0);
    StoreNew(cache, 7, rcSmall, 1);
    EXPECT_NE(cache.Find(1, rcSmall, 0), nullptr);
    EXPECT_EQ(cache.Find(1, rcLarge, 0), nullptr) << "another size misses";
    // A set holds one size at a time. If pages 1 and 2 stayed valid when the size changes, a
    // lookup at 20 by 10 could return a bitmap of 10 by 10.
    StoreNew(cache, 3, rcLarge, 0);
    EXPECT_EQ(cache.Find(1, rcSmall, 0), nullptr);
    EXPECT_EQ(cache.Find(1, rcLarge, 0), nullptr) << "old entries stay invalid at the new size";
    EXPECT_NE(cache.Find(3, rcLarge, 0), nullptr);
    EXPECT_NE(cache.Find(7, rcSmall, 1), nullptr) << "the other set keeps its entries";
}

TEST(PageBackgroundCache, TheFarthestPageMakesRoom)
{
    CPageBackgroundCache cache;
    const CRect rc(0, 0, 8, 8);
    for (int nPage = 0; nPage < kBackgroundSecondSetSize; ++nPage)
        StoreNew(cache, nPage, rc, 1);
    // The set is full, so an entry must go. Page 0 is 30 away from the new page, farther than its
    // neighbours, and gives way.
    StoreNew(cache, 30, rc, 1);
    EXPECT_EQ(cache.Find(0, rc, 1), nullptr);
    EXPECT_NE(cache.Find(30, rc, 1), nullptr);
    for (int nPage = 1; nPage < kBackgroundSecondSetSize; ++nPage)
        EXPECT_NE(cache.Find(nPage, rc, 1), nullptr) << nPage;
    StoreNew(cache, 15, rc, 1);
    EXPECT_NE(cache.Find(1, rc, 1), nullptr) << "a stored key reuses its own entry";

    // The first set: three entries, the first of equal distances goes.
    StoreNew(cache, 4, rc, 0);
    StoreNew(cache, 6, rc, 0);
    StoreNew(cache, 8, rc, 0);
    // Page 6 is already held, so it takes no one's place and 4, 6 and 8 are all there for the next
    // store.
    StoreNew(cache, 6, rc, 0);
    StoreNew(cache, 5, rc, 0);   // 4 and 6 are 1 away, 8 is 3
    EXPECT_EQ(cache.Find(8, rc, 0), nullptr);
    EXPECT_NE(cache.Find(4, rc, 0), nullptr);
    EXPECT_NE(cache.Find(5, rc, 0), nullptr);
}

TEST(PageBackgroundCache, InvalidatingAPageTouchesTheSetsAsked)
{
    CPageBackgroundCache cache;
    const CRect rc(0, 0, 8, 8);
    // The selector -1 means both sets, 0 the first and 1 the second. Page 6 is there to show that
    // other pages of a touched set survive.
    struct WhichCase {
        int nWhich;
        bool bFirstKept;
        bool bSecondKept;
    };
    static const WhichCase kCases[] = {{-1, false, false}, {0, false, true}, {1, true, false}};
    for (const WhichCase& c : kCases) {
        SCOPED_TRACE(c.nWhich);
        StoreNew(cache, 5, rc, 0);
        StoreNew(cache, 5, rc, 1);
        StoreNew(cache, 6, rc, 1);
        // Taken before the invalidation for comparison: Find may stop returning the object, but
        // the cache keeps it and puts the next handle into it.
        CBitmap* pBitmap = cache.Find(5, rc, 1);
        cache.InvalidatePage(5, c.nWhich);
        EXPECT_EQ(cache.Find(5, rc, 0) != nullptr, c.bFirstKept);
        EXPECT_EQ(cache.Find(5, rc, 1) != nullptr, c.bSecondKept);
        EXPECT_NE(cache.Find(6, rc, 1), nullptr);
        StoreNew(cache, 5, rc, 1);
        EXPECT_EQ(cache.Find(5, rc, 1), pBitmap) << "the entry's bitmap object is reused";
    }
}

TEST(PageBackgroundCache, TheNearerSizeChoosesTheSet)
{
    CPageBackgroundCache cache;
    EXPECT_EQ(cache.ChooseSet(CRect(0, 0, 100, 80)), 0) << "ties go to the first set";
    StoreNew(cache, 0, CRect(0, 0, 100, 80), 0);
    StoreNew(cache, 0, CRect(0, 0, 20, 10), 1);
    EXPECT_EQ(cache.ChooseSet(CRect(0, 0, 90, 70)), 0);
    EXPECT_EQ(cache.ChooseSet(CRect(0, 0, 30, 10)), 1);
    // 60 by 45 is 40 narrower and 35 lower than the first set's size, and 40 wider and 35 higher
    // than the second's, so the distances are equal and the first set wins.
    EXPECT_EQ(cache.ChooseSet(CRect(0, 0, 60, 45)), 0) << "equally far";
}

} // namespace page_background_cache_test
