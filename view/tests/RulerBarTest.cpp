/*
 * Drives the horizontal ruler, and at the end the vertical one, with window messages in a headless
 * host and checks what they report, draw and send back. A plain record stands in for the view:
 * UpdateFromView reads the page, indents and tabs from it, and drags write masked changes into it.
 * After the button goes up the ruler reads the record again, so a check after a drag sees what the
 * view accepted as well as what was sent. Clicks are timed by a manual clock, which each test must
 * advance itself.
 */
#include "view/HorzRulerBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "view/RulerInfo.h"
#include "view/UiResources.h"
#include "view/VertRulerBar.h"

namespace ruler_bar_test {

// The view's side of the record: answers reads from its state and takes every change.
struct FakeRulerView {
    RulerInfo state;
    std::vector<RulerTabEntry> arrTabs;
    CPoint ptViewOrigin{0, 0};
    // These are shallow copies: pTabs in a stored record still points at the sender's array, so
    // tab checks use arrWrittenTabs instead. Both vectors grow by one on each write, which keeps
    // their indexes in step.
    std::vector<RulerInfo> arrWrites;
    std::vector<std::vector<RulerTabEntry>> arrWrittenTabs;
    std::vector<UINT> arrCommands;

    int Read(RulerInfo* pInfo, CPoint* pOrigin)
    {
        // The assignment of state below overwrites the whole record, so the caller's tab buffer,
        // its capacity and its mapper are saved first and put back afterwards. Without this the
        // ruler would lose its own pointers on every read.
        RulerTabEntry* pTabs = pInfo->pTabs;
        const int nCapacity = pInfo->nTabCapacity;
        CUnitMapper* pMapper = pInfo->pMapper;
        *pInfo = state;
        pInfo->nMask = 0;
        pInfo->pMapper = pMapper;
        pInfo->pTabs = pTabs;
        pInfo->nTabCapacity = nCapacity;
        // The count is the full number of tabs even when the buffer is smaller; only the copy loop
        // stops at the capacity. A caller has to limit its own reads to nTabCapacity.
        pInfo->nTabCount = static_cast<LONG>(arrTabs.size());
        for (size_t i = 0; i < arrTabs.size() && static_cast<int>(i) < nCapacity; ++i)
            pTabs[i] = arrTabs[i];
        *pOrigin = ptViewOrigin;
        return 1;
    }
    int Write(const RulerInfo* pInfo)
    {
        arrWrites.push_back(*pInfo);
        std::vector<RulerTabEntry> tabs;
        if ((pInfo->nMask & kRulerMaskTabs) != 0 && pInfo->pTabs != nullptr) {
            // The whole capacity is taken rather than nTabCount entries, so a slot that was
            // emptied in the middle of the list stays visible to the test at its own index.
            tabs.assign(pInfo->pTabs, pInfo->pTabs + pInfo->nTabCapacity);
            // The view's own list is rebuilt without the empty slots. Written slots of empty, 2000
            // therefore become a list with 2000 at index 0, and that is what the next Read
            // returns.
            arrTabs.clear();
            for (const RulerTabEntry& e : tabs)
                if (e.nPos != kRulerTabEmpty)
                    arrTabs.push_back(e);
        }
        // An empty list is stored too when the write carried no tabs, so that index n here belongs
        // to arrWrites[n].
        arrWrittenTabs.push_back(tabs);
        // Only the fields named in the mask are accepted. Margins are recorded in arrWrites but
        // never copied into state, so after a margin drag the next Read still gives the old
        // margins.
        if ((pInfo->nMask & kRulerMaskFirstIndent) != 0)
            state.nFirstIndent = pInfo->nFirstIndent;
        if ((pInfo->nMask & kRulerMaskLeftIndent) != 0)
            state.nLeftIndent = pInfo->nLeftIndent;
        if ((pInfo->nMask & kRulerMaskRightIndent) != 0)
            state.nRightIndent = pInfo->nRightIndent;
        return 1;
    }
};

// Puts the fake view behind either ruler class by overriding its calls to the view, and makes
// DoPaint callable from a test so that it can paint into a memory bitmap. The view is held by
// reference and must outlive the ruler.
template <class TBase>
class CTestRuler : public TBase {
public:
    explicit CTestRuler(FakeRulerView& view) : m_view(view) {}
    int ReadViewInfo(RulerInfo* pInfo, CPoint* pOrigin) override { return m_view.Read(pInfo, pOrigin); }
    int WriteViewInfo(RulerInfo* pInfo) override { return m_view.Write(pInfo); }
    void SendViewCommand(UINT nCommand) override { m_view.arrCommands.push_back(nCommand); }
    // The frame in these tests has no view to ask, so the answer is fixed.
    BOOL IsEditingViewActive() override { return TRUE; }
    using TBase::DoPaint;

private:
    FakeRulerView& m_view;
};

// At 96 dpi the page takes 8 * 96 = 768 pixels from an origin of 40 and ends at 808. A drag to
// kRulerWidth - 3 = 897 thus passes the page's right edge but stays inside the window.
constexpr int kRulerWidth = 900;
constexpr DWORD kRulerWindowStyle = 0x50002808;

class RulerBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock has to be manual before the first press, since the gap between presses decides
        // whether they form a double click.
        lumora::SetManualClock(10000);
        CHeadlessHost::Get().Reset();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, u"rulers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 800)));
        // A page 8 inches wide with one-inch margins, the paragraph indented a little.
        m_view.state.nPageWidth = 8 * 1024;
        m_view.state.nPageHeight = 6 * 1024;
        // Margins are positions measured from the page's left or top edge, not widths. A one-inch
        // right margin on the 8-inch page is therefore 7 * 1024 = 7168.
        m_view.state.nLeftMargin = 1024;
        m_view.state.nRightMargin = 7 * 1024;
        m_view.state.nTopMargin = 1024;
        m_view.state.nBottomMargin = 5 * 1024;
        m_view.state.nMinWidth = 256;
        m_view.state.nMinHeight = 256;
        m_view.state.nMinLineWidth = 200;
        // Indents count from the margins: the first-line and left ones rightward from the left
        // margin, the right one leftward from the right margin. On the page the first line starts
        // at 1024 + 300 = 1324 and the text ends at 7168 - 500 = 6668.
        m_view.state.nFirstIndent = 300;
        m_view.state.nLeftIndent = 600;
        m_view.state.nRightIndent = 500;
        m_view.state.nOriginX = 40;
        m_view.state.nOriginY = 10;
        m_pRuler = std::make_unique<CTestRuler<CHorzRulerBar>>(m_view);
        ASSERT_TRUE(m_pRuler->CreateRuler(m_pFrame, kRulerWindowStyle, 7000));
        const RulerMetrics& metrics = m_pRuler->Metrics();
        m_pRuler->SetWindowPos(nullptr, 0, 0, kRulerWidth, metrics.HorzHeight(), SWP_NOZORDER | SWP_SHOWWINDOW);
        // The ruler takes its values from the record here. A test that changes m_view.state or
        // arrTabs afterwards has to call this again before it looks at the ruler.
        m_pRuler->UpdateFromView();
    }
    void TearDown() override
    {
        // SetUp can stop at a failed assertion, so the ruler may be null or have no window. Its
        // window goes before the frame's, because it is the frame's child.
        if (m_pRuler && ::IsWindow(m_pRuler->m_hWnd))
            m_pRuler->DestroyWindow();
        m_pRuler.reset();
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // The shared object outlives the fixture, so a type chosen in one test would otherwise
        // carry over into the next.
        CRulerShared::Get().m_nNewTabType = 0;
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }

    int A() const { return m_pRuler->Metrics().nAscent; }
    static LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
    // SendMessage returns only after the handler has run, so the ruler's state can be checked
    // right after each of these three helpers.
    void Press(CPoint pt) { m_pRuler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y)); }
    void Move(CPoint pt) { m_pRuler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(pt.x, pt.y)); }
    void Release(CPoint pt) { m_pRuler->SendMessage(WM_LBUTTONUP, 0, At(pt.x, pt.y)); }
    // A press, a move and a release, with time enough after the last press for a single click.
    void Drag(CPoint ptFrom, CPoint ptTo)
    {
        // One second is well over the 300 ms limit for a double click, so two drags in a row are
        // never taken for one.
        lumora::AdvanceManualClock(1000);
        Press(ptFrom);
        Move(ptTo);
        Release(ptTo);
    }
    static CPoint Centre(const CRect& rc) { return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }

    CFrameWnd* m_pFrame = nullptr;
    // Declared before m_pRuler and so destroyed after it, which keeps the reference inside the
    // ruler valid.
    FakeRulerView m_view;
    std::unique_ptr<CTestRuler<CHorzRulerBar>> m_pRuler;
};

// ---- Tick steps and labels

struct TickCase {
    // The scale is in thousandths: at 1000, 3 pixels of 96 dpi are 3 / 96 inch, or 0.79 mm, which
    // gives the 8 units of the first case. A step of 0 in the other fields means that ticks of
    // that kind are left out.
    int nZoom;
    int nMinor;
    int nMiddle;
    int nMajor;
};

TEST_F(RulerBarTest, TickStepsFollowTheZoomInTenthsOfAMillimetre)
{
    static const TickCase kCases[] = {
        {1000, 10, 50, 100},   // 3 px are 8 units, 50 units 19 px, 10 px 27 units
        {4000, 10, 50, 100},
        {500, 25, 50, 100},    // 3 px are 16 units
        {300, 0, 50, 100},     // 3 px are 27 units, 50 units 6 px
        {100, 0, 0, 260},      // 50 units are 2 px, 10 px 251 units
    };
    for (const TickCase& c : kCases) {
        SCOPED_TRACE(c.nZoom);
        m_pRuler->GetMapper().SetResolution(96, 96);
        // The steps are read straight after this call, with no RecalcTicks between, so setting the
        // zoom has to bring them up to date.
        m_pRuler->SetZoom(c.nZoom);
        EXPECT_EQ(m_pRuler->GetMinorStep(), c.nMinor);
        EXPECT_EQ(m_pRuler->GetMiddleStep(), c.nMiddle);
        EXPECT_EQ(m_pRuler->GetMajorStep(), c.nMajor);
        EXPECT_GE(m_pRuler->GetLabelStep(), c.nMajor);
        // Every label has to stand on a major tick, so the label step is a whole multiple of the
        // major step.
        EXPECT_EQ(m_pRuler->GetLabelStep() % c.nMajor, 0);
    }
}

TEST_F(RulerBarTest, LabelsCountWholeCentimetresFromTheLeftMarginAndSkipZero)
{
    // A step of 100 tenths of a millimetre is one centimetre. The label texts expected below hold
    // only for this step.
    ASSERT_EQ(m_pRuler->GetLabelStep(), 100);
    // The list is kept in a local so that the iterators from find and end() belong to the same
    // container.
    const std::vector<RulerLabel> arrLabels = m_pRuler->GetLabels();
    const int xMargin = m_pRuler->LogToDevice(m_pRuler->GetLeftMarginItem().GetPos());
    auto find = [&](const char16_t* psz) {
        return std::find_if(arrLabels.begin(), arrLabels.end(), [&](const RulerLabel& l) { return l.strText == psz; });
    };
    // These have to be assertions, since the iterators are dereferenced further down.
    ASSERT_NE(find(u"1"), arrLabels.end());
    ASSERT_NE(find(u"2"), arrLabels.end());
    ASSERT_NE(find(u"-1"), arrLabels.end());
    EXPECT_EQ(find(u"0"), arrLabels.end());
    EXPECT_GT(find(u"1")->nAt, xMargin);
    EXPECT_GT(find(u"2")->nAt, find(u"1")->nAt);
    EXPECT_LT(find(u"-1")->nAt, xMargin);
    // 1 cm is 403 document units: 38 pixels at 96 dpi.
    EXPECT_NEAR(find(u"1")->nAt - xMargin, 38, 1);
}

TEST_F(RulerBarTest, AMarginAtThePageEdgeHasNoLabelAtZero)
{
    // With the margin at position 0 there is no room for negative labels on its left, so the first
    // label in the list must be 1.
    m_view.state.nLeftMargin = 0;
    m_pRuler->UpdateFromView();
    for (const RulerLabel& label : m_pRuler->GetLabels())
        EXPECT_NE(label.strText, u"0");
    ASSERT_FALSE(m_pRuler->GetLabels().empty());
    EXPECT_EQ(m_pRuler->GetLabels().front().strText, u"1");
}

TEST_F(RulerBarTest, PaintingDrawsTicksOfTheirLengthsAndTheWhiteField)
{
    CRect rcClient;
    m_pRuler->GetClientRect(&rcClient);
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height()));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    m_pRuler->DoPaint(&dc);
    const UiResources& ui = GetUiResources();
    const int nBase = m_pRuler->Metrics().HorzTickBase();
    const int xMargin = m_pRuler->LogToDevice(m_pRuler->GetLeftMarginItem().GetPos());
    const CUnitMapper& mapper = m_pRuler->GetMapper();
    // 200 units is a multiple of the major step of 100. 250 is a multiple only of the middle step
    // of 50, so a shorter tick stands there.
    const int xMajor = m_pRuler->LogToDevice(m_pRuler->GetLeftMarginItem().GetPos() + mapper.UnitToLogical(200));
    const int xMiddle = m_pRuler->LogToDevice(m_pRuler->GetLeftMarginItem().GetPos() + mapper.UnitToLogical(250));
    // A major tick is 6 pixels long in the window-text colour, a middle one 4.
    EXPECT_EQ(dc.GetPixel(xMajor, nBase - 5), ui.m_clrWindowText);
    EXPECT_NE(dc.GetPixel(xMajor, nBase - 6), ui.m_clrWindowText);
    EXPECT_EQ(dc.GetPixel(xMiddle, nBase - 3), ui.m_clrWindowText);
    EXPECT_NE(dc.GetPixel(xMiddle, nBase - 5), ui.m_clrWindowText);
    // Between the margins the field is white; left of the page's corner nothing is drawn.
    EXPECT_EQ(dc.GetPixel(xMargin + 5, 7), ui.m_clrWindow);
    EXPECT_EQ(dc.GetPixel(2, A() + 14), ui.m_clrBtnFace);
    // A bitmap cannot be deleted while it is selected into a DC, and the bitmap here is destroyed
    // before the DC because it was declared later.
    dc.SelectObject(pOld);
}

TEST_F(RulerBarTest, MarkersAreDrawnAgainAfterASystemColourChange)
{
    CRect rcClient;
    m_pRuler->GetClientRect(&rcClient);
    CClientDC screen(nullptr);
    // The assertions inside return from the lambda only. A failed paint leaves its vector empty
    // and the test goes on to the comparisons.
    auto paint = [&](std::vector<COLORREF>& arrPixels) {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height()));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        m_pRuler->DoPaint(&dc);
        const CRect rc = m_pRuler->GetFirstIndentItem().GetHitRect();
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                arrPixels.push_back(dc.GetPixel(x, y));
        dc.SelectObject(pOld);
    };
    std::vector<COLORREF> arrBefore, arrAfter;
    paint(arrBefore);
    // The marker's outline is there at all.
    EXPECT_NE(std::count(arrBefore.begin(), arrBefore.end(), GetUiResources().m_clrBtnText), 0);
    m_pRuler->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
    paint(arrAfter);
    // The message is sent without any real change of colours, so the second picture has to match
    // the first pixel for pixel.
    EXPECT_EQ(arrAfter, arrBefore);
}

// ---- Limits of the indent drags

TEST_F(RulerBarTest, TheFirstLineIndentStopsShortOfTheRightIndentByTheMinimumLineWidth)
{
    const CRect rc = m_pRuler->GetFirstIndentItem().GetHitRect();
    Drag(Centre(rc), CPoint(kRulerWidth - 3, Centre(rc).y));
    // D - B - minimum line width: (7168 - 500) - 1024 - 200.
    EXPECT_EQ(m_pRuler->GetFirstIndentItem().GetPos(), 5444);
    ASSERT_FALSE(m_view.arrWrites.empty());
    EXPECT_EQ(m_view.arrWrites.back().nMask, kRulerMaskFirstIndent);
    EXPECT_EQ(m_view.arrWrites.back().nFirstIndent, 5444);
}

TEST_F(RulerBarTest, TheBoxMovesBothIndentsAndKeepsTheirDistance)
{
    const CRect rcBox = m_pRuler->GetLeftIndentItem().GetBox().GetHitRect();
    // The box carries both indents by the same amount, so the difference of 600 - 300 = 300 has to
    // survive the 40 pixels.
    Drag(Centre(rcBox), CPoint(Centre(rcBox).x + 40, Centre(rcBox).y));
    const int nLeft = m_pRuler->GetLeftIndentItem().GetPos();
    EXPECT_GT(nLeft, 600);
    EXPECT_EQ(nLeft - m_pRuler->GetFirstIndentItem().GetPos(), 300);
    ASSERT_GE(m_view.arrWrites.size(), 2u);
    // The write with both indents is the one before the last, which is why at least two writes are
    // required above.
    EXPECT_EQ(m_view.arrWrites[m_view.arrWrites.size() - 2].nMask, kRulerMaskFirstIndent | kRulerMaskLeftIndent);
    // Far to the left the first-line indent reaches 0 and the left indent keeps its distance.
    const CRect rcBox2 = m_pRuler->GetLeftIndentItem().GetBox().GetHitRect();
    // The target lies left of the page's origin at 40. The limit applies to the first-line indent,
    // and the left indent stops at 0 + 300.
    Drag(Centre(rcBox2), CPoint(0, Centre(rcBox2).y));
    EXPECT_EQ(m_pRuler->GetFirstIndentItem().GetPos(), 0);
    EXPECT_EQ(m_pRuler->GetLeftIndentItem().GetPos(), 300);
}

TEST_F(RulerBarTest, DraggingTheRightIndentRightwardMakesItSmaller)
{
    const CRect rc = m_pRuler->GetRightIndentItem().GetHitRect();
    // 5 pixels are about 5 * 1024 / 96 = 53 units, so the indent shrinks from 500 to roughly 447,
    // still clear of the limit at 0.
    Drag(Centre(rc), CPoint(Centre(rc).x + 5, Centre(rc).y));
    const int nAfterSmallDrag = m_pRuler->GetRightIndentItem().GetPos();
    EXPECT_LT(nAfterSmallDrag, 500);
    EXPECT_GT(nAfterSmallDrag, 0);
    const CRect rc2 = m_pRuler->GetRightIndentItem().GetHitRect();
    Drag(Centre(rc2), CPoint(kRulerWidth - 3, Centre(rc2).y));
    EXPECT_EQ(m_pRuler->GetRightIndentItem().GetPos(), 0);
    EXPECT_EQ(m_view.arrWrites.back().nMask, kRulerMaskRightIndent);
}

// ---- Tabs

TEST_F(RulerBarTest, ATabDraggedBelowTheRulerAndReleasedIsEmptied)
{
    // Each entry is a position from the left margin, a type and an attribute.
    m_view.arrTabs = {{1000, 0, 7}, {2000, 1, 0}};
    m_pRuler->UpdateFromView();
    const CRect rc = m_pRuler->GetTabItem(0).GetHitRect();
    ASSERT_FALSE(rc.IsRectEmpty());
    CRect rcClient;
    m_pRuler->GetClientRect(&rcClient);
    Drag(Centre(rc), CPoint(Centre(rc).x, rcClient.bottom + 30));
    ASSERT_FALSE(m_view.arrWrittenTabs.empty());
    EXPECT_EQ(m_view.arrWrites.back().nMask, kRulerMaskTabs);
    // The write keeps the slot of the removed tab and marks it empty, so the second tab is still
    // at index 1. It moves to index 0 only when the ruler reads the view's list again after the
    // release.
    EXPECT_EQ(m_view.arrWrittenTabs.back()[0].nPos, kRulerTabEmpty);
    EXPECT_EQ(m_view.arrWrittenTabs.back()[1].nPos, 2000);
    EXPECT_EQ(m_view.arrWrittenTabs.back()[1].nType, 1);
    EXPECT_EQ(m_pRuler->GetTabItem(0).GetPos(), 2000);
}

TEST_F(RulerBarTest, ATabDraggedOffAndBackBeforeTheReleaseStays)
{
    m_view.arrTabs = {{1000, 2, 5}};
    m_pRuler->UpdateFromView();
    const CRect rc = m_pRuler->GetTabItem(0).GetHitRect();
    lumora::AdvanceManualClock(1000);
    Press(Centre(rc));
    Move(CPoint(Centre(rc).x, 200));
    // While the pointer is off the ruler, the tab's type carries an extra flag bit. The type of 2
    // in the write shows that coming back removes the flag.
    EXPECT_NE(m_pRuler->GetTabItem(0).GetTabType() & kRulerTabOffRuler, 0);
    Move(CPoint(Centre(rc).x + 10, Centre(rc).y));
    Release(CPoint(Centre(rc).x + 10, Centre(rc).y));
    const RulerTabEntry entry = m_view.arrWrittenTabs.back()[0];
    EXPECT_GT(entry.nPos, 1000);
    EXPECT_NE(entry.nPos, kRulerTabEmpty);
    EXPECT_EQ(entry.nType, 2);
    EXPECT_EQ(entry.nAttribute, 5);
}

TEST_F(RulerBarTest, APressInTheTabBandAddsATabOfTheCurrentType)
{
    CRulerShared::Get().m_nNewTabType = 2;
    // LogToDevice takes a page position, so the margin of 1024 is added to the wanted tab position
    // of 2048.
    const int x = m_pRuler->LogToDevice(1024 + 2048);
    lumora::AdvanceManualClock(1000);
    Press(CPoint(x, A() + 15));
    Release(CPoint(x, A() + 15));
    ASSERT_EQ(m_view.arrTabs.size(), 1u);
    // One pixel is 1024 / 96 = 10.7 units, so 11 allows for a single pixel of rounding.
    EXPECT_NEAR(m_view.arrTabs[0].nPos, 2048, 11);
    EXPECT_EQ(m_view.arrTabs[0].nType, 2);
}

TEST_F(RulerBarTest, WithAllTabsInUseANewTabBeforeTheLastPushesTheLastOut)
{
    m_view.arrTabs.clear();
    for (int i = 0; i < kRulerTabCapacity; ++i)
        m_view.arrTabs.push_back({100 * (i + 1), 0, i});
    m_pRuler->UpdateFromView();
    ASSERT_EQ(m_pRuler->GetTabCount(), kRulerTabCapacity);
    // After every tab there is no room: nothing is added.
    EXPECT_EQ(m_pRuler->AddTab(100 * kRulerTabCapacity + 50), nullptr);
    EXPECT_EQ(m_pRuler->GetTabItem(kRulerTabCapacity - 1).GetPos(), 100 * kRulerTabCapacity);
    // The list is full, so this tab takes the last slot and the one at 100 * kRulerTabCapacity
    // drops out. The count stays the same and the tabs before it do not move.
    CRulerItem* pNew = m_pRuler->AddTab(100 * kRulerTabCapacity - 50);
    ASSERT_EQ(pNew, &m_pRuler->GetTabItem(kRulerTabCapacity - 1));
    EXPECT_EQ(pNew->GetPos(), 100 * kRulerTabCapacity - 50);
    EXPECT_EQ(m_pRuler->GetTabItem(kRulerTabCapacity - 2).GetPos(), 100 * (kRulerTabCapacity - 1));
    EXPECT_EQ(m_pRuler->GetTabCount(), kRulerTabCapacity);
    // In a list with room the new tab goes in order and the attributes move with their tabs.
    m_view.arrTabs = {{100, 0, 1}, {300, 0, 3}};
    m_pRuler->UpdateFromView();
    ASSERT_EQ(m_pRuler->AddTab(200), &m_pRuler->GetTabItem(1));
    EXPECT_EQ(m_pRuler->GetTabItem(2).GetPos(), 300);
    EXPECT_EQ(m_pRuler->GetTabItem(2).GetAttribute(), 3);
    EXPECT_EQ(m_pRuler->GetTabCount(), 3);
}

TEST_F(RulerBarTest, TheTabTypeButtonCyclesAndSetsTheTypeOfNewTabs)
{
    const CRect rc = m_pRuler->GetTabButton().GetHitRect();
    ASSERT_FALSE(rc.IsRectEmpty());
    // The type starts at 0, and the fourth click wraps it from 3 back to 0.
    for (int nExpected : {1, 2, 3, 0}) {
        lumora::AdvanceManualClock(1000);
        Press(Centre(rc));
        Release(Centre(rc));
        EXPECT_EQ(CRulerShared::Get().m_nNewTabType, nExpected);
    }
}

TEST_F(RulerBarTest, ACountBeyondTheTabListIsNotReadPastTheList)
{
    m_view.arrTabs = {{500, 0, 0}};
    m_pRuler->UpdateFromView();
    EXPECT_EQ(m_pRuler->GetTabCount(), 1);
    // A slot after the last tab holds the empty mark as its position, so it cannot be mistaken for
    // a tab at 0.
    EXPECT_EQ(m_pRuler->GetTabItem(1).GetPos(), kRulerTabEmpty);
}

// ---- Double clicks by time

struct ClickCase {
    DWORD dwGap;
    std::vector<UINT> arrCommands;
};

TEST_F(RulerBarTest, TwoPressesCloserThan300MsAreADoubleClick)
{
    // The limit itself is excluded: a gap of 299 ms opens the page setup, one of 300 ms does not,
    // and two presses at the same clock value do.
    static const ClickCase kCases[] = {{299, {kRulerCmdPageSetup}}, {300, {}}, {0, {kRulerCmdPageSetup}}};
    // Empty space inside the white field, away from every marker and the tab band.
    const CPoint ptEmpty(m_pRuler->LogToDevice(1024 + 3000), 6);
    for (const ClickCase& c : kCases) {
        SCOPED_TRACE(c.dwGap);
        m_view.arrCommands.clear();
        // Keeps the first press of this case from pairing with the last press of the case before.
        lumora::AdvanceManualClock(1000);
        Press(ptEmpty);
        Release(ptEmpty);
        lumora::AdvanceManualClock(c.dwGap);
        Press(ptEmpty);
        Release(ptEmpty);
        EXPECT_EQ(m_view.arrCommands, c.arrCommands);
    }
}

TEST_F(RulerBarTest, ADoubleClickOnAMarkerOpensItsDialog)
{
    m_view.arrTabs = {{1000, 0, 0}};
    m_pRuler->UpdateFromView();
    const CPoint ptTab = Centre(m_pRuler->GetTabItem(0).GetHitRect());
    const CPoint ptIndent = Centre(m_pRuler->GetFirstIndentItem().GetHitRect());
    for (auto [pt, nCommand] : {std::pair<CPoint, UINT>{ptTab, kRulerCmdTabStops},
                                std::pair<CPoint, UINT>{ptIndent, kRulerCmdParagraph}}) {
        m_view.arrCommands.clear();
        lumora::AdvanceManualClock(1000);
        Press(pt);
        Release(pt);
        lumora::AdvanceManualClock(100);
        Press(pt);
        // The command has to be sent by the second press itself, as no release has followed it
        // yet.
        EXPECT_EQ(m_view.arrCommands, std::vector<UINT>{nCommand});
    }
}

// ---- The guide line, the idle update and a ruler without a display unit

TEST_F(RulerBarTest, TheGuideLineFollowsTheDragAndLeavesTheScreenAsItWas)
{
    CRulerShared& shared = CRulerShared::Get();
    const CRect rc = m_pRuler->GetFirstIndentItem().GetHitRect();
    // The point lies straight below the marker, 20 pixels under the tick base, and is turned into
    // screen coordinates because the pixels are read from the screen DC.
    CPoint ptScreen(m_pRuler->GetFirstIndentItem().GetX(), m_pRuler->Metrics().HorzTickBase() + 20);
    m_pRuler->ClientToScreen(&ptScreen);
    HDC hScreen = ::GetDC(nullptr);
    const COLORREF clrBefore = ::GetPixel(hScreen, ptScreen.x, ptScreen.y);
    const COLORREF clrBelowBefore = ::GetPixel(hScreen, ptScreen.x, ptScreen.y + 1);
    lumora::AdvanceManualClock(1000);
    Press(Centre(rc));
    EXPECT_TRUE(shared.IsGuideLineShown());
    // The dotted line inverts every other pixel on its way down.
    EXPECT_TRUE(::GetPixel(hScreen, ptScreen.x, ptScreen.y) != clrBefore ||
                ::GetPixel(hScreen, ptScreen.x, ptScreen.y + 1) != clrBelowBefore);
    EXPECT_EQ(shared.GetGuideFrom().x, ptScreen.x);
    EXPECT_GT(shared.GetGuideTo().y, shared.GetGuideFrom().y);
    // Shown again only while the pointer is over the view, and the frame here has none.
    Move(CPoint(Centre(rc).x + 30, Centre(rc).y));
    EXPECT_FALSE(shared.IsGuideLineShown());
    Release(CPoint(Centre(rc).x + 30, Centre(rc).y));
    EXPECT_FALSE(shared.IsGuideLineShown());
    // Inverting the same pixels twice gives back the old colours, so a line that was removed
    // leaves no trace in either row.
    EXPECT_EQ(::GetPixel(hScreen, ptScreen.x, ptScreen.y), clrBefore);
    EXPECT_EQ(::GetPixel(hScreen, ptScreen.x, ptScreen.y + 1), clrBelowBefore);
    ::ReleaseDC(nullptr, hScreen);
}

TEST_F(RulerBarTest, IdleUpdatesWaitWhileAMarkerIsDragged)
{
    const CRect rc = m_pRuler->GetRightIndentItem().GetHitRect();
    lumora::AdvanceManualClock(1000);
    Press(Centre(rc));
    // The margin changes in the view in the middle of the drag. The idle message must not bring it
    // into the ruler, whose marker still shows 1024; the read after the release picks up 2048.
    m_view.state.nLeftMargin = 2048;
    m_pRuler->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(m_pRuler->GetLeftMarginItem().GetPos(), 1024);
    Release(Centre(rc));
    EXPECT_EQ(m_pRuler->GetLeftMarginItem().GetPos(), 2048);
}

TEST_F(RulerBarTest, WithoutADisplayUnitNoTicksOrLabelsAreDrawn)
{
    m_pRuler->GetMapper().SetUnit(kUnitDocument);
    // The unit was set on the mapper directly, so the steps have to be worked out again by an
    // explicit call.
    m_pRuler->RecalcTicks();
    EXPECT_EQ(m_pRuler->GetMinorStep(), 0);
    EXPECT_EQ(m_pRuler->GetMajorStep(), 0);
    EXPECT_TRUE(m_pRuler->GetLabels().empty());
}

TEST_F(RulerBarTest, DraggingAMarginReplacesTheIndentsAndSendsBothMargins)
{
    const CRect rcIndent = m_pRuler->GetFirstIndentItem().GetHitRect();
    const CRect rc = m_pRuler->GetLeftMarginItem().GetHitRect();
    Drag(Centre(rc), CPoint(Centre(rc).x + 20, Centre(rc).y));
    ASSERT_FALSE(m_view.arrWrites.empty());
    EXPECT_EQ(m_view.arrWrites.back().nMask, kRulerMaskHorzMargins);
    const int nMargin = m_view.arrWrites.back().nLeftMargin;
    EXPECT_GT(nMargin, 1024);
    // The margin that was not dragged is sent along with its old value, since one mask covers
    // both.
    EXPECT_EQ(m_view.arrWrites.back().nRightMargin, 7 * 1024);
    // The view keeps its margins, so the indents stand where they stood after the drag.
    EXPECT_EQ(m_pRuler->GetFirstIndentItem().GetHitRect(), rcIndent);
}

// ---- Status text

TEST_F(RulerBarTest, TheStatusTextGivesThePointerFromTheMarginInCentimetres)
{
    CString str;
    // Without a pointer position and the mouse capture there is nothing to show, and the call
    // returns 0.
    EXPECT_EQ(m_pRuler->GetStatusText(str), 0);
    m_pRuler->SetMousePos(1024, TRUE);
    m_pRuler->SetCapture();
    EXPECT_EQ(m_pRuler->GetStatusText(str), 1);
    // 1024 units are one inch, or 2.54 cm, shown with one decimal.
    EXPECT_EQ(str, u"x = 2.5");
    ::ReleaseCapture();
}

// ---- The vertical ruler

TEST_F(RulerBarTest, TheVerticalRulerKeepsTheBottomMarginAboveThePageEndAndSendsBothMargins)
{
    CTestRuler<CVertRulerBar> vert(m_view);
    ASSERT_TRUE(vert.CreateRuler(m_pFrame, kRulerWindowStyle, 7001));
    vert.SetWindowPos(nullptr, 0, 30, vert.Metrics().VertWidth(), 700, SWP_NOZORDER | SWP_SHOWWINDOW);
    vert.UpdateFromView();
    // Each margin is limited by the other one and the minimum of 256: the top margin can go down
    // to 5120 - 256 = 4864, the bottom margin up to 1024 + 256 = 1280.
    EXPECT_EQ(vert.GetTopMarginItem().GetHigh(), 5 * 1024 - 256);
    EXPECT_EQ(vert.GetBottomMarginItem().GetLow(), 1024 + 256);
    const CPoint ptBottom = Centre(vert.GetBottomMarginItem().GetHitRect());
    lumora::AdvanceManualClock(1000);
    vert.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(ptBottom.x, ptBottom.y));
    // The page ends at about 10 + 6 * 96 = 586 pixels, so 690 is past it and the margin stops at
    // the page height of 6144.
    vert.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(ptBottom.x, 690));
    vert.SendMessage(WM_LBUTTONUP, 0, At(ptBottom.x, 690));
    ASSERT_FALSE(m_view.arrWrites.empty());
    EXPECT_EQ(m_view.arrWrites.back().nMask, kRulerMaskVertMargins);
    EXPECT_EQ(m_view.arrWrites.back().nBottomMargin, 6 * 1024);
    EXPECT_EQ(m_view.arrWrites.back().nTopMargin, 1024);
    // TearDown knows only m_pRuler, so this window is destroyed here, while its object and the
    // frame still exist.
    vert.DestroyWindow();
}

} // namespace ruler_bar_test
