// A ruler drag reaches the paragraph of the text being edited, as one undo step.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "framework/CmdObject.h"
#include "platform/base/Time.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinMessages.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "view/HorzRulerBar.h"
#include "view/RulerInfo.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_ruler_info_test {

using qlview_format_test::FormatCommandTest;

constexpr UINT kCmdUndo = 57643;
constexpr DWORD kRulerWindowStyle = 0x50002808;
constexpr int kRulerWidth = 900;

// A horizontal ruler that reads and writes the editing view of the test.
class CViewRuler : public CHorzRulerBar {
public:
    // The view is borrowed, not owned, so it has to outlive the ruler; the drag test destroys its
    // ruler well before the fixture is torn down.
    explicit CViewRuler(CQLView* pView) : m_pView(pView) {}
    int ReadViewInfo(RulerInfo* pInfo, CPoint* pOrigin) override
    {
        *pOrigin = CPoint(0, 0);
        return m_pView->GetRulerInfo(pInfo);
    }
    int WriteViewInfo(RulerInfo* pInfo) override { return m_pView->SetRulerInfo(pInfo); }
    void SendViewCommand(UINT) override {}
    // The ruler is told the view is active whatever window really has the activation, so dragging
    // does not depend on frame handling.
    BOOL IsEditingViewActive() override { return TRUE; }

private:
    CQLView* m_pView;
};

class RulerInfoTest : public FormatCommandTest {
protected:
    // Returns a copy filled in by the box itself, a snapshot of that moment; tests call it again
    // after every change instead of keeping the result.
    CParaInfo ParagraphOf(CTextRectObj* pBox)
    {
        CParaInfo para;
        pBox->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0);
        return para;
    }
    // Selects the box first and then activates it in the view, which opens its text for editing;
    // the ruler calls act on that text. Null means the box could not be made, so callers assert on
    // it.
    CTextRectObj* EditedBox()
    {
        CTextRectObj* pBox = AddTextBox(u"one line of text");
        if (pBox == nullptr)
            return nullptr;
        Select(pBox);
        ActivateObject(pBox, m_pView, TRUE);
        return pBox;
    }
};

TEST_F(RulerInfoTest, DraggingTheFirstLineIndentChangesTheParagraphAndUndoRestoresIt)
{
    // The ruler's frame comes first: making it active would end the text's editing.
    lumora::SetManualClock(10000);
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, u"rulers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 800)));
    auto pRuler = std::make_unique<CViewRuler>(m_pView);
    ASSERT_TRUE(pRuler->CreateRuler(pFrame, kRulerWindowStyle, 7000));
    pRuler->SetWindowPos(nullptr, 0, 0, kRulerWidth, pRuler->Metrics().HorzHeight(), SWP_NOZORDER | SWP_SHOWWINDOW);
    CTextRectObj* pBox = EditedBox();
    ASSERT_NE(pBox, nullptr);
    const int nIndentBefore = ParagraphOf(pBox).GetFirstIndent();
    // Pulls the indent from the view, so the marker starts at the paragraph's own value. It has to
    // come before the hit rectangle is read, as that follows the marker.
    pRuler->UpdateFromView();
    EXPECT_EQ(pRuler->GetFirstIndentItem().GetPos(), nIndentBefore);

    const CRect rc = pRuler->GetFirstIndentItem().GetHitRect();
    const CPoint ptFrom((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    const CPoint ptTo(ptFrom.x + 40, ptFrom.y);
    // The manual clock stands still unless moved, so the press is given a time of its own, 11000
    // instead of 10000.
    lumora::AdvanceManualClock(1000);
    pRuler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
    pRuler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    pRuler->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    // The 40 pixels are not converted here: the new position is read from the marker, must be
    // larger than before, and must equal what the paragraph received.
    const int nDragged = pRuler->GetFirstIndentItem().GetPos();
    EXPECT_GT(nDragged, nIndentBefore);
    EXPECT_EQ(ParagraphOf(pBox).GetFirstIndent(), nDragged);
    EXPECT_TRUE(m_pDoc->IsModified());

    pRuler->DestroyWindow();
    pRuler.reset();
    pFrame->DestroyWindow();
    lumora::SetRealClock();

    // The ruler is already gone, so the old indent can come back only through the undo command,
    // and a single one has to be enough.
    ASSERT_TRUE(Command(kCmdUndo));
    EXPECT_EQ(ParagraphOf(pBox).GetFirstIndent(), nIndentBefore);
}

TEST_F(RulerInfoTest, TabsComeBackWithTheirOwnKindAndLeader)
{
    CTextRectObj* pBox = EditedBox();
    ASSERT_NE(pBox, nullptr);
    // Each entry holds position, ruler kind and a packed word with the leader in the high byte and
    // the paragraph's own alignment in the low byte: (2 << 8) | 4 gives leader 2, alignment 4.
    // With a packed word of 0 the ruler kind decides, and the numbering differs: kind 2 becomes
    // alignment 1, kind 1 becomes 2.
    RulerTabEntry arrTabs[3] = {{300, 0, (2 << 8) | 4}, {700, 2, 0}, {900, 1, 0}};
    RulerInfo info;
    // The mask names the tabs alone, so the other fields of the structure can stay unset.
    info.nMask = kRulerMaskTabs;
    info.pTabs = arrTabs;
    info.nTabCapacity = 3;
    info.nTabCount = 3;
    EXPECT_EQ(m_pView->SetRulerInfo(&info), 1);
    const CParaInfo para = ParagraphOf(pBox);
    ASSERT_EQ(para.GetTabCount(), 3);
    EXPECT_EQ(para.GetTabStop(0).byAlignment, 4);   // a bar tab shown as left keeps its kind
    EXPECT_EQ(para.GetTabStop(0).byLeader, 2);
    EXPECT_EQ(para.GetTabStop(1).byAlignment, 1);   // centre
    EXPECT_EQ(para.GetTabStop(2).byAlignment, 2);   // right
    EXPECT_EQ(para.GetTabStop(2).nPosition, 900);
}

// The step is a tenth of 850 in the screen's display unit, at any zoom of the view.
TEST_F(RulerInfoTest, TheRulerStepIsATenthOf850DisplayUnitsOfTheScreen)
{
    struct StepCase {
        int nUnit;
        int nZoom;
        LONG nStep;
    };
    // The steps fit 1024 document units to the inch with the fraction dropped: 0.85 inch is 870.4,
    // giving 870, and 8.5 mm is 342.7, giving 342. Doubling the zoom leaves 342 as it is.
    static const StepCase kCases[] = {
        {kUnitTenthMm, 1000, 342},        // 8.5 mm
        {kUnitTenthMm, 2000, 342},
        {kUnitHundredthInch, 1000, 870},  // 0.85 inch
        {kUnitDocument, 500, 85},
    };
    CUnitMapper* pScreen = GetUnitConverter(0);
    ASSERT_NE(pScreen, nullptr);
    // The screen's converter is shared, so its state is copied here and put back after the loop;
    // otherwise later tests would run with the last case's unit and zoom.
    const CUnitMapper saved = *pScreen;
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(c.nUnit);
        pScreen->SetUnit(c.nUnit);
        pScreen->SetZoom(c.nZoom);
        PAGEDESCINFO info{};
        info.nSize = sizeof(info);
        ASSERT_EQ(m_pView->GetPageContainer()->SendObjectMessage(kObjMsgPageDescription, reinterpret_cast<WPARAM>(&info), 0), 1);
        EXPECT_EQ(info.nRulerStep, c.nStep);
        // Constructed inside the loop, after the unit is set, because a new paragraph takes its
        // default interval from the screen's unit at that time.
        CParaInfo fresh;
        EXPECT_EQ(fresh.GetTabInterval(), c.nStep) << "a new paragraph's tab interval";
    }
    pScreen->Copy(saved);
}

// No box is activated, so there is no paragraph to write to. The request itself is a real one, an
// indent of 500 with its mask bit set, and still has to answer 0.
TEST_F(RulerInfoTest, WithoutAnEditedTextTheRulerChangesNothing)
{
    RulerInfo info;
    info.nMask = kRulerMaskFirstIndent;
    info.nFirstIndent = 500;
    EXPECT_EQ(m_pView->SetRulerInfo(&info), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
}

} // namespace qlview_ruler_info_test
