// The line width combo of the library's picture pages, subclassed onto an owner-drawn list of a
// dialog of the test's own: its nine widths, selection by width, and each item's bar.

#include <gtest/gtest.h>

#include "dialoglib/YLineWideComboxEx.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace yline_wide_combo_test {

constexpr UINT kComboId = 1001;

class YLineWideComboxExTest : public testing::Test {
protected:
    // The assertions are fatal, so a test body does not run when the dialog or the combo could not
    // be set up.
    void SetUp() override
    {
        m_template = CDialogTemplate(u"", 160, 100, WS_POPUP | DS_SETFONT);
        m_template.AddComboBox(kComboId, 4, 4, 120, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL);
        ASSERT_TRUE(m_dialog.CreateIndirect(&m_template, nullptr));
        // The tests add no items themselves, so the widths must be in the list once this call has
        // returned.
        ASSERT_TRUE(m_combo.SubclassDlgItem(kComboId, &m_dialog));
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // The height of the bar in the column just inside the item's right end.
    int BarHeight(int nIndex)
    {
        const CRect rcItem(0, 0, 160, 20);
        CDC dc;
        CBitmap bitmap;
        // A new memory DC holds only a one-pixel monochrome bitmap. The 32-bit bitmap gives the
        // bar room and keeps its colours exact for GetPixel.
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr) && bitmap.CreateBitmap(rcItem.Width(), rcItem.Height(), 1, 32, nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        m_combo.DrawWidthItem(&dc, nIndex, rcItem, /*bSelected=*/FALSE);
        int nBlack = 0, nTop = -1;
        for (int y = 0; y < rcItem.Height(); ++y)
            if ((dc.GetPixel(rcItem.right - 3, y) & 0xFFFFFF) == 0) {
                nTop = nTop < 0 ? y : nTop;
                ++nBlack;
            }
        // The next column must still show the window colour, so the bar ends at column 157 of 160.
        EXPECT_EQ((dc.GetPixel(rcItem.right - 2, 10) & 0xFFFFFF), ::GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
        // The bitmap is destroyed before the DC, being declared after it, and must be out of the
        // DC by then.
        dc.SelectObject(pOld);
        // A bar of 1 starts at row (20 - 1) / 2 + 2 = 11, one of 5 at row 9, one of 9 at row 7.
        // Without a bar nTop is still -1.
        if (nBlack > 0)
            EXPECT_EQ(nTop, (rcItem.Height() - nBlack) / 2 + 2) << "centred, two pixels down";
        return nBlack;
    }

    CDialogTemplate m_template;
    CDialog m_dialog;
    CYLineWideComboxEx m_combo;
};

TEST_F(YLineWideComboxExTest, NineWidthsAreFilledAndTheFirstIsSelected)
{
    ASSERT_EQ(m_combo.GetCount(), CYLineWideComboxEx::kWidthCount);
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    EXPECT_EQ(m_combo.GetWidth(), 200);
    EXPECT_EQ(m_combo.GetWidthAt(8), 1800);
}

TEST_F(YLineWideComboxExTest, SelectingAWidthOfTheListSelectsItsItemAndAnotherChangesNothing)
{
    m_combo.SelectWidth(1000);
    EXPECT_EQ(m_combo.GetCurSel(), 4);
    EXPECT_EQ(m_combo.GetWidth(), 1000);
    // 500 is not in the list, and the selection stays on 1000 instead of moving to a neighbour.
    m_combo.SelectWidth(500);
    EXPECT_EQ(m_combo.GetCurSel(), 4);
}

// The thickness is the width divided by 200: 200 gives 1, 1000 gives 5 and 1800 gives 9.
TEST_F(YLineWideComboxExTest, EachItemsBarIsAPixelThickPerFifthOfAMillimetre)
{
    EXPECT_EQ(BarHeight(0), 1);
    EXPECT_EQ(BarHeight(4), 5);
    EXPECT_EQ(BarHeight(8), 9);
    EXPECT_EQ(BarHeight(9), 0) << "an index outside the widths draws only the background";
}

} // namespace yline_wide_combo_test
