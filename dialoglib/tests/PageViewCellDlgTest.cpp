// The drawing grid export as a host engine calls it: spacings typed in millimetres and shown
// with two decimals, line counts held within 1 .. 255, the default button asking first, and
// the host's bytes the dialog does not own coming back as they were.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/tests/PaperBindTestSteps.h"

namespace page_view_cell_test {

using namespace paper_bind_steps;

// Drives the drawing grid dialog through its exported function and checks what it leaves in the
// caller's SPageViewCell. The steps and the closing button are queued before Show(), because
// Show() runs the dialog to its end and the steps run inside it; what they read goes into locals
// that are checked afterwards. Item() searches the active window, so it belongs inside a step.
// What reaches the engine is read from the fake's call log.
class PageViewCellDlgTest : public FakeEngineTest {
protected:
    int Show() { return Export<int (*)(SPageViewCell*)>("KRVDLGSetPageViewCellSetting")(&m_cell); }
    HWND Item(int nID) { return ::GetDlgItem(Active(), nID); }
    // Bits 4-31 and the two reserved bytes are the host's.
    SPageViewCell m_cell{0xABCD0001u, 500, 700, 4, 6, {0x5A, 0xA5}};
};

TEST_F(PageViewCellDlgTest, SpacingsShowTwoDecimalsAndLineCountsAreHeldWithinOneTo255)
{
    CString strOpened, strWidth, strHeight, strVertical, strHorizontal;
    BOOL bHorizontalEnabled = TRUE;
    Host().QueueStep([&] {
        strOpened = Text(Item(44050));
        // Spacings are stored in hundredths of a millimetre: 1.234 becomes 1.23 and is written as
        // 123, while 0.3 is raised to 0.50 and written as 50.
        TypeAndLeave(Item(44050), u"1.234");
        strWidth = Text(Item(44050));
        TypeAndLeave(Item(44051), u"0.3");
        strHeight = Text(Item(44051));
        TypeAndLeave(Item(44052), u"300");
        strVertical = Text(Item(44052));
        // Bit 1 of the flags starts clear, so this edit is disabled, yet its 0 is still raised to
        // 1 and written back.
        TypeAndLeave(Item(44053), u"0");
        strHorizontal = Text(Item(44053));
        bHorizontalEnabled = ::IsWindowEnabled(Item(44053));
    });
    QueueButton(IDOK);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(strOpened, CString(u"5.00 毫米"));
    EXPECT_EQ(strWidth, CString(u"1.23 毫米"));
    EXPECT_EQ(strHeight, CString(u"0.50 毫米"));
    EXPECT_EQ(strVertical, CString(u"255"));
    EXPECT_EQ(strHorizontal, CString(u"1"));
    EXPECT_FALSE(bHorizontalEnabled);
    EXPECT_EQ(m_cell.cellWidth, 123);
    EXPECT_EQ(m_cell.cellHeight, 50);
    EXPECT_EQ(m_cell.vLineEvery, 255);
    EXPECT_EQ(m_cell.hLineEvery, 1);
    EXPECT_EQ(m_cell.flags, 0xABCD0001u);
    EXPECT_EQ(m_cell.reserved[0], 0x5A);
    EXPECT_EQ(m_cell.reserved[1], 0xA5);
}

TEST_F(PageViewCellDlgTest, ClearingTheVerticalBoxDisablesItsCountButKeepsIt)
{
    BOOL bEnabledBefore = FALSE, bEnabledAfter = TRUE;
    Host().QueueStep([&] {
        bEnabledBefore = ::IsWindowEnabled(Item(44052));
        Click(Item(44152));
        bEnabledAfter = ::IsWindowEnabled(Item(44052));
        // The vertical box is bit 0 and the horizontal box bit 1, so the two clicks turn
        // 0xABCD0001 into 0xABCD0002.
        Click(Item(44153));
    });
    QueueButton(IDOK);
    EXPECT_EQ(Show(), 1);
    EXPECT_TRUE(bEnabledBefore);
    EXPECT_FALSE(bEnabledAfter);
    EXPECT_EQ(m_cell.flags, 0xABCD0002u);
    EXPECT_EQ(m_cell.vLineEvery, 6);
}

TEST_F(PageViewCellDlgTest, TheDefaultButtonAsksThenHandsTheCopyToTheEngineAndCancelKeepsEveryByte)
{
    const SPageViewCell before = m_cell;
    Host().QueueMessageBoxAnswer(IDNO);
    Host().QueueMessageBoxAnswer(IDYES);
    Host().QueueStep([&] {
        TypeAndLeave(Item(44050), u"2");
        // Answers are used in order: the first click gets No and sends nothing, the second gets
        // Yes and makes the single logged call.
        Click(Item(44100));
        Click(Item(44100));
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(std::memcmp(&m_cell, &before, sizeof(SPageViewCell)), 0);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 2u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"是否更改网络线的默认值？"));
    EXPECT_EQ(arrBoxes[0].nType & 0xF0, static_cast<UINT>(MB_ICONINFORMATION));
    ASSERT_EQ(paper_bind_fake::CalledEntries(), std::vector<int>{kKrvEntry_KRVSetDrawNetAsDefault});
    SPageViewCell sent{};
    std::memcpy(&sent, paper_bind_fake::Fake().arrCalls[0].bytes.data(), sizeof(sent));
    EXPECT_EQ(sent.cellWidth, 200);
    EXPECT_EQ(sent.cellHeight, 700);
}

} // namespace page_view_cell_test
