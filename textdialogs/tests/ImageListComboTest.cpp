// The picture combos: one item per image of the strip, drawn on the window colour with a blue
// frame around the selected item.
#include <gtest/gtest.h>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SystemMetrics.h"
#include "textdialogs/FormatDialogIds.h"
#include "textdialogs/YImageListComboEx.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace image_list_combo_test {

using namespace format_dialog_test;

constexpr UINT kComboId = 300;
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 32-bit memory DC of cx x cy pixels.
class CItemCanvas {
public:
    // The bitmap is selected only if both the DC and the bitmap were created. A test must check
    // IsReady before it draws, because a failure here is only recorded.
    CItemCanvas(int cx, int cy)
    {
        m_bReady = m_dc.CreateCompatibleDC(nullptr) && m_bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
        if (m_bReady)
            m_pOld = m_dc.SelectObject(&m_bitmap);
    }
    // Puts the DC's first bitmap back before the members go. m_bitmap is destroyed before m_dc,
    // and GDI does not delete a bitmap that is still selected into a DC.
    ~CItemCanvas()
    {
        if (m_bReady)
            m_dc.SelectObject(m_pOld);
    }
    CItemCanvas(const CItemCanvas&) = delete;
    CItemCanvas& operator=(const CItemCanvas&) = delete;

    bool IsReady() const { return m_bReady; }
    CDC* DC() { return &m_dc; }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    bool m_bReady = false;
};

// Builds the request that Windows would send with WM_DRAWITEM, so a test can call DrawItem on a
// canvas of its own. CtlID, hwndItem and itemData stay zero.
DRAWITEMSTRUCT ItemToDraw(CDC* pDC, int nItem, UINT nState, const CRect& rc)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(nItem);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = nState;
    item.hDC = pDC->GetSafeHdc();
    item.rcItem = rc;
    return item;
}

class ImageListComboTest : public DialogTest {
protected:
    // The checks are EXPECT_TRUE because gtest's fatal ASSERT macros need a function that returns
    // void. A second call replaces m_pDialog and so destroys the earlier dialog.
    CDialog& MakeDialog()
    {
        // Built on the first call and kept until the program ends, so the template outlives each
        // dialog made from it.
        static const CDialogTemplate t = [] {
            CDialogTemplate d(u"combo", 200, 80, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
            d.AddComboBox(kComboId, 7, 7, 120, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL);
            return d;
        }();
        m_pDialog = std::make_unique<CDialog>(&t);
        EXPECT_TRUE(m_pDialog->CreateIndirect(&t, nullptr));
        return *m_pDialog;
    }
    std::unique_ptr<CDialog> m_pDialog;
};

TEST_F(ImageListComboTest, AStripGivesOneItemPerCellAndSelectsTheFirst)
{
    CYImageListComboEx combo(IDB_UNDERLINE_KINDS, kDecorationCellWidth, 1, RGB(255, 255, 255));
    ASSERT_NE(combo.GetImages().GetSafeHandle(), nullptr);
    EXPECT_EQ(combo.GetImages().GetImageCount(), kUnderlineKindCount);
    // The images exist before the combo has a window; the items can be counted only once it is
    // attached to the dialog's control.
    ASSERT_TRUE(combo.SubclassDlgItem(kComboId, &MakeDialog()));
    EXPECT_EQ(combo.GetCount(), kUnderlineKindCount);
    EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(ImageListComboTest, TheSelectedItemIsFramedInBlueOnTheWindowColour)
{
    CYImageListComboEx combo(IDB_OVER_MARKS, kDecorationCellWidth, 1, RGB(255, 255, 255));
    CItemCanvas canvas(80, 20);
    ASSERT_TRUE(canvas.IsReady());
    const CRect rc(0, 0, 80, 20);
    // The combo has no window here: the item number, the state and the rectangle all come from the
    // structure.
    DRAWITEMSTRUCT item = ItemToDraw(canvas.DC(), 6, ODS_SELECTED, rc);
    combo.DrawItem(&item);
    EXPECT_EQ(canvas.Pixel(0, 0), kBlue);
    // The right and bottom edges of a rectangle are exclusive, so in 80 x 20 the last pixel is
    // (79, 19). With (0, 0) this checks two opposite corners of the frame.
    EXPECT_EQ(canvas.Pixel(79, 19), kBlue);
    EXPECT_EQ(canvas.Pixel(70, 10), ::GetSysColor(COLOR_WINDOW));   // beyond the 64-pixel image
    // Drawn over the same canvas on purpose: the unselected item must also wipe out the blue frame
    // left by the first drawing.
    item = ItemToDraw(canvas.DC(), 6, 0, rc);
    combo.DrawItem(&item);
    EXPECT_EQ(canvas.Pixel(0, 0), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(ImageListComboTest, TheLineStyleComboHoldsTwelveStylesAndItemElevenIsTheNoLineImage)
{
    CYLineStyleComboEx combo;
    CDialog& dialog = MakeDialog();
    // This combo makes its own window instead of taking over a dialog item. Its id is 301, since
    // 300 belongs to the combo of the template.
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_CHILD | WS_VISIBLE, CRect(10, 40, 200, 60),
                             &dialog, kComboId + 1));
    EXPECT_EQ(combo.GetCount(), CYLineStyleComboEx::kStyleCount);
    EXPECT_EQ(combo.GetCurSel(), 0);
    // An item number of -1 asks for the height of the closed combo's field, other numbers for a
    // row of the list. The fifth value is the height passed in: the field goes from 20 to 16, the
    // row from 14 to 20.
    MEASUREITEMSTRUCT field{ODT_COMBOBOX, kComboId + 1, static_cast<UINT>(-1), 0, 20, 0};
    combo.MeasureItem(&field);
    EXPECT_EQ(field.itemHeight, 16u);
    MEASUREITEMSTRUCT listItem{ODT_COMBOBOX, kComboId + 1, 3, 0, 14, 0};
    combo.MeasureItem(&listItem);
    EXPECT_EQ(listItem.itemHeight, 20u);

    // Item 11 draws exactly the strip's eleventh image, unlike the solid line of item 0.
    const CRect rc(0, 0, 90, 16);
    CItemCanvas drawn(90, 16), expected(90, 16), solid(90, 16);
    ASSERT_TRUE(drawn.IsReady() && expected.IsReady() && solid.IsReady());
    combo.SetCurSel(CYLineStyleComboEx::kNoLineStyle);
    // The item number is read back from the combo, so the drawing also depends on SetCurSel having
    // accepted item 11.
    DRAWITEMSTRUCT item = ItemToDraw(drawn.DC(), combo.GetCurSel(), 0, rc);
    combo.DrawItem(&item);
    item = ItemToDraw(solid.DC(), 0, 0, rc);
    combo.DrawItem(&item);
    // The expected picture is made by hand: the window colour first, then the image over it with
    // its transparent parts left out. Item state 0 means that no frame is due.
    expected.DC()->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    combo.GetImages().Draw(expected.DC(), CYLineStyleComboEx::kNoLineStyle, CPoint(0, 0), ILD_TRANSPARENT);
    int nDifferentFromSolid = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 90; ++x) {
            // A fatal check, so a wrong picture stops at its first differing pixel instead of
            // reporting up to 90 x 16 = 1440 failures.
            ASSERT_EQ(drawn.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
            nDifferentFromSolid += drawn.Pixel(x, y) != solid.Pixel(x, y) ? 1 : 0;
        }
    // Without this the comparison above would also pass if items 0 and 11 had the same image.
    EXPECT_GT(nDifferentFromSolid, 0);
}

} // namespace image_list_combo_test
