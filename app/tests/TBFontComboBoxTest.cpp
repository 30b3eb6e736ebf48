// The font name box: the installed faces under a most-recently-used list of up to ten faces
// that comes from and goes back to the profile.
#include "app/TBFontComboBox.h"

#include <memory>

#include "app/tests/QLAppFixture.h"
#include "platform/gdi/DC.h"
#include "platform/ui/SystemMetrics.h"
#include "text/FontFaceList.h"

namespace tb_font_combo_box_test {

// Runs the font box against a fixed set of twelve faces and a profile of its own, so results do
// not depend on the fonts of the machine. MakeCombo builds and fills a box, and Choose imitates a
// user's pick, which puts the face in the recent part at the top of the list. Destroying the box's
// window writes that part to the profile, and the next FillList reads it back. The box therefore
// has to go before the application object that holds the profile.
class TBFontComboBoxTest : public qlapp_start_test::QLAppStart {
protected:
    void SetUp() override
    {
        QLAppStart::SetUp();
        m_pApp0 = std::make_unique<CWinApp>();
        apptest::SetUpLumoraProfile(*m_pApp0);
        ResetFontFaceList();
        // Face00 to Face11: two more than the ten recent places, so the list can overflow while
        // installed faces remain unchosen.
        for (int i = 0; i < 12; ++i)
            AddFontFace(FaceName(i), 0, 4);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override
    {
        // The box goes before its parent and before m_pApp0, because its destruction still writes
        // to the profile. A test may have destroyed the window already, hence the handle check.
        if (m_pCombo && m_pCombo->GetSafeHwnd() != nullptr)
            m_pCombo->DestroyWindow();
        m_pCombo.reset();
        m_parent.DestroyWindow();
        ResetFontFaceList();
        m_pApp0.reset();
        QLAppStart::TearDown();
    }
    static CString FaceName(int i)
    {
        CString str;
        str.Format(u"Face%02d", i);
        return str;
    }
    CTBFontComboBox& MakeCombo()
    {
        // Replaces any earlier box, so a reference returned by a previous call is dangling from
        // here on.
        m_pCombo = std::make_unique<CTBFontComboBox>();
        // An owner-drawn box keeps its strings only with CBS_HASSTRINGS. Without it, GetLBText and
        // FindStringExact would not work on the face names.
        EXPECT_TRUE(m_pCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                     CRect(0, 0, 200, 290), &m_parent, 33422));
        m_pCombo->FillList();
        return *m_pCombo;
    }
    void Choose(CTBFontComboBox& combo, const CString& strFace)
    {
        // The search begins after the given index, so this passes over the recent faces and finds
        // the installed entry. With two recent faces it starts at item 2; with none, the -1 starts
        // it at the top.
        const int nAt = combo.FindStringExact(combo.GetRecentCount() - 1, strFace);
        ASSERT_GE(nAt, 0);
        // SetCurSel sends no notification, so the move to the top has to be called by hand.
        combo.SetCurSel(nAt);
        combo.MoveChosenFaceToTop();
    }
    static CString Text(CTBFontComboBox& combo, int i)
    {
        CString str;
        combo.GetLBText(i, str);
        return str;
    }
    CWinApp& App() { return *AfxGetApp(); }

    CWnd m_parent;
    std::unique_ptr<CTBFontComboBox> m_pCombo;
    std::unique_ptr<CWinApp> m_pApp0;
};

TEST_F(TBFontComboBoxTest, ChoosingAFaceTwiceKeepsOneEntryAtTheTop)
{
    CTBFontComboBox& combo = MakeCombo();
    EXPECT_EQ(combo.GetRecentCount(), 0);
    EXPECT_EQ(combo.GetCount(), 12);
    Choose(combo, FaceName(5));
    Choose(combo, FaceName(3));
    Choose(combo, FaceName(5));
    // Choosing 5, 3, 5 leaves 5 above 3: the repeated face moves up and gains no second recent
    // entry. The total is 12 + 2 = 14, because a chosen face also keeps its place among the
    // installed ones.
    EXPECT_EQ(combo.GetRecentCount(), 2);
    EXPECT_EQ(Text(combo, 0), FaceName(5));
    EXPECT_EQ(Text(combo, 1), FaceName(3));
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.GetCount(), 14);
    Choose(combo, FaceName(5));
    EXPECT_EQ(combo.GetRecentCount(), 2);
}

TEST_F(TBFontComboBoxTest, AnEleventhFaceDropsTheOldestAndTheTenAreWrittenAtDestruction)
{
    CTBFontComboBox& combo = MakeCombo();
    // Eleven picks for ten places: Face10 ends on top, Face01 at index 9, and Face00 falls out.
    // The list then holds 12 + 10 = 22 items.
    for (int i = 0; i < 11; ++i)
        Choose(combo, FaceName(i));
    EXPECT_EQ(combo.GetRecentCount(), 10);
    EXPECT_EQ(Text(combo, 0), FaceName(10));
    EXPECT_EQ(Text(combo, 9), FaceName(1));
    EXPECT_EQ(combo.GetCount(), 22);
    combo.DestroyWindow();
    for (int i = 0; i < 10; ++i) {
        CString strEntry;
        strEntry.Format(u"Font%d", i);
        // Font0 is the most recent face: entry 0 holds Face10 and entry 9 holds Face01.
        EXPECT_EQ(App().GetProfileString(kRecentFacesSection, strEntry), FaceName(10 - i)) << i;
    }

    // The next box starts with them, in the same order.
    CTBFontComboBox& next = MakeCombo();
    EXPECT_EQ(next.GetRecentCount(), 10);
    EXPECT_EQ(Text(next, 0), FaceName(10));
    EXPECT_EQ(Text(next, 9), FaceName(1));
}

TEST_F(TBFontComboBoxTest, AnEmptyFirstEntryLoadsNoRecentFaceAndAMissingFaceIsSkipped)
{
    App().WriteProfileString(kRecentFacesSection, u"Font0", u"");
    App().WriteProfileString(kRecentFacesSection, u"Font1", FaceName(2));
    // Reading ends at the first empty entry, so the valid face in Font1 is not reached.
    EXPECT_EQ(MakeCombo().GetRecentCount(), 0);

    App().WriteProfileString(kRecentFacesSection, u"Font0", u"Gone Face");
    App().WriteProfileString(kRecentFacesSection, u"Font1", u"face02");
    CTBFontComboBox& combo = MakeCombo();
    // A face that is not installed is skipped and reading goes on. "face02" matches regardless of
    // case and is listed in its installed spelling.
    ASSERT_EQ(combo.GetRecentCount(), 1);
    EXPECT_EQ(Text(combo, 0), FaceName(2));
}

// Draws item nItem into a white 200 x 20 bitmap; the colour at (x, y).
COLORREF DrawnPixel(CTBFontComboBox& combo, int nItem, int x, int y)
{
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.CreateBitmap(200, 20, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Zeroing leaves itemState empty, so the item is drawn neither selected nor focused.
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.itemID = static_cast<UINT>(nItem);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hDC = dc.GetSafeHdc();
    draw.rcItem = CRect(0, 0, 200, 20);
    draw.itemData = combo.GetItemData(nItem);
    combo.DrawItem(&draw);
    const COLORREF clr = dc.GetPixel(x, y);
    // The bitmap is destroyed before the DC, so it must be out of the DC by then; the pixel is
    // read while it is still selected.
    dc.SelectObject(pOld);
    return clr;
}

TEST_F(TBFontComboBoxTest, ADoubleLineSeparatesTheRecentFacesOnlyWhenThereAreSome)
{
    CTBFontComboBox& combo = MakeCombo();
    const COLORREF clrShadow = ::GetSysColor(COLOR_3DSHADOW);
    EXPECT_NE(DrawnPixel(combo, 0, 150, 0), clrShadow);
    Choose(combo, FaceName(4));
    // With one recent face, item 1 is the first installed one and carries the separator at its
    // top: lines in rows 0 and 2 with a gap in row 1. Item 2 has none.
    EXPECT_EQ(DrawnPixel(combo, 1, 150, 0), clrShadow);
    EXPECT_EQ(DrawnPixel(combo, 1, 150, 2), clrShadow);
    EXPECT_NE(DrawnPixel(combo, 1, 150, 1), clrShadow);
    EXPECT_NE(DrawnPixel(combo, 2, 150, 0), clrShadow);
    // A TrueType face shows its icon at the left: the first T's bar in black.
    EXPECT_EQ(DrawnPixel(combo, 2, 1 + 1 + 1, 2 + 2), RGB(0, 0, 0));
}

} // namespace tb_font_combo_box_test
