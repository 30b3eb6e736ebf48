/*
 * Tests the owner-drawn width, line style and arrow combos both as lists and as painters. Attach
 * creates a real drop-down control on a host dialog and subclasses it; Item makes the draw request
 * that Windows would send, aimed at a test surface, so DrawItem can be called directly and its
 * pixels read. The values kept by a combo and the items of its control must stay in step, whether
 * values are added before or after attaching.
 */
#include "graphics/LineStyleCombo.h"

#include "graphics/tests/PropertyPageTestSupport.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/Exception.h"
#include "platform/ui/SystemMetrics.h"

namespace line_style_combo_test {

constexpr UINT kComboId = 400;

// A COLORREF as the surface stores it.
DWORD Px(COLORREF cr) { return (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | GetBValue(cr); }

class LineStyleComboTest : public pagetest::PageTest {
protected:
    // A drop-down list control on a host dialog, subclassed by the combo.
    void Attach(CComboBox& combo, DWORD dwExtraStyle = 0)
    {
        CDialog& host = MakeHost();
        HWND hCombo = ::CreateWindowExW(0, u"COMBOBOX", nullptr,
                                        WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | dwExtraStyle,
                                        10, 10, 150, 200, host.m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId)), nullptr, nullptr);
        ASSERT_NE(hCombo, nullptr);
        ASSERT_TRUE(combo.SubclassDlgItem(kComboId, &host));
    }
    static DRAWITEMSTRUCT Item(CStyledSurface& surface, int nIndex, UINT nState)
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = static_cast<UINT>(nIndex);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = nState;
        dis.hDC = surface.DC()->m_hDC;
        // The item fills the whole surface. itemData stays zero, so the value to draw has to be
        // found by the combo from itemID.
        dis.rcItem = {0, 0, surface.Width(), surface.Height()};
        return dis;
    }
};

TEST_F(LineStyleComboTest, ValuesAndItemsGrowTogetherAndSelectionFollowsTheValue)
{
    CLineWidthComboEx combo;
    // With CBS_HASSTRINGS the control keeps the text itself, so GetLBText returns it: 225
    // hundredths read as 2.25.
    Attach(combo, CBS_HASSTRINGS);
    for (DWORD n : {25u, 50u, 225u})
        combo.AddValue(n);
    ASSERT_EQ(combo.GetCount(), 3);
    CString strText;
    combo.GetLBText(2, strText);
    EXPECT_EQ(strText, CString(u"2.25"));

    // Adding values selects nothing, so asking for the selected value now throws.
    bool bThrown = false;
    try {
        (void)combo.GetSelectedValue();
    } catch (CInvalidArgException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    combo.SelectValue(50);
    EXPECT_EQ(combo.GetSelectedValue(), 50u);
    // A width not in the list leaves the selection alone.
    combo.SelectValue(33);
    EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST_F(LineStyleComboTest, AnArrowComboGetsItemsForTheValuesItHeldWhenAttached)
{
    CLineArrowStyleComboxEx combo;
    // No window exists yet, so these values are only remembered; attaching then makes their items
    // and selects the first.
    combo.AddValue(0);
    combo.AddValue(3);
    Attach(combo);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.SelectValue(3);
    EXPECT_EQ(combo.GetSelectedValue(), 3);
}

TEST_F(LineStyleComboTest, ItemsAreFilledByStateAndDrawTheirSample)
{
    CLineStyleComboEx combo;
    Attach(combo);
    combo.AddValue(1);
    combo.SetSampleColour(RGB(255, 0, 0));

    CStyledSurface surface(120, 20);
    DRAWITEMSTRUCT dis = Item(surface, 0, ODS_SELECTED);
    combo.DrawItem(&dis);
    EXPECT_EQ(surface.At(0, 0), Px(kSampleSelectedFrame));
    EXPECT_EQ(surface.At(119, 19), Px(kSampleSelectedFrame));
    EXPECT_EQ(surface.At(5, 3), Px(kSampleSelectedFill));
    EXPECT_EQ(surface.At(60, 10), 0xFF0000u);  // the red solid sample through the middle

    // Drawn over the selected item on the same surface, so the background has to be painted anew.
    dis = Item(surface, 0, ODS_DISABLED);
    combo.DrawItem(&dis);
    EXPECT_EQ(surface.At(1, 1), Px(::GetSysColor(COLOR_BTNFACE)));
}

TEST_F(LineStyleComboTest, AnArrowItemOfKindZeroIsOnlyTheShaftAndItsMarks)
{
    CLineArrowStyleComboxEx combo;
    Attach(combo);
    combo.AddValue(0);
    combo.AddValue(1);
    combo.SetSampleColour(RGB(0, 0, 255));
    CActiveViewAt96 at96;

    CStyledSurface none(100, 21);
    DRAWITEMSTRUCT dis = Item(none, 0, 0);
    combo.DrawItem(&dis);
    // Middle row of 21. The marks near both ends, at x = 4 and 96, are yellow: 0x00FFFF is a
    // COLORREF with red in its low byte.
    const int y = 10;
    EXPECT_EQ(none.At(4, y), Px(0x00FFFF));
    EXPECT_EQ(none.At(96, y), Px(0x00FFFF));
    EXPECT_EQ(none.At(50, y), 0x0000FFu);
    // Nothing but the shaft: the rows away from it stay white.
    EXPECT_EQ(none.CountInked(0, 0, 100, y - 3), 0);

    CStyledSurface head(100, 21);
    dis = Item(head, 1, 0);
    combo.DrawItem(&dis);
    EXPECT_GT(head.CountInked(80, 0, 96, y - 1), 0);  // the head opens above the shaft
}

} // namespace line_style_combo_test
