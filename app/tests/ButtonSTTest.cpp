/*
 * Checks a subclassed dialog button by its style bits, its painted pixels and its answers to mouse
 * messages. Each test calls Open first, which creates a real dialog with one push button and
 * attaches m_button to it. Tests then change the button and read its state back, through FacePixel
 * where the drawing matters.
 */
#include <gtest/gtest.h>

#include "app/ButtonST.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"

namespace {

constexpr UINT kIdcButton = 1001;

class ButtonSTTest : public pagetest::PageTest {
protected:
    void Open()
    {
        // Static, so the address given to the dialog outlives it.
        static const CDialogTemplate t = [] {
            CDialogTemplate d(u"host", 120, 60, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
            d.AddPushButton(u"", kIdcButton, 10, 10, 30, 20);
            return d;
        }();
        m_pHost = std::make_unique<CDialog>(&t);
        ASSERT_TRUE(m_pHost->CreateIndirect(&t, nullptr));
        // The control's window must exist before it can be subclassed, so this follows the
        // creation of the dialog.
        ASSERT_TRUE(m_button.SubclassDlgItem(kIdcButton, m_pHost.get()));
    }
    COLORREF FacePixel(int x, int y)
    {
        // Pending painting is done first; otherwise the pixel could show the state before the last
        // change.
        LumoraUpdateAllWindows();
        return LumoraGetWindowPixel(m_button.m_hWnd, x, y);
    }
    CButtonST m_button;
};

TEST_F(ButtonSTTest, SubclassingMakesAnOwnerDrawnPushButtonAndABadPlacementKeepsTheOldOne)
{
    Open();
    EXPECT_EQ(m_button.GetButtonStyle() & 0xF, 0xBu) << "owner drawn";
    m_button.SetIconPlacement(kIconCentred);
    EXPECT_EQ(m_button.GetIconPlacement(), kIconCentred);
    // An unknown value is ignored, so the getter still returns the last one accepted.
    m_button.SetIconPlacement(3);
    EXPECT_EQ(m_button.GetIconPlacement(), kIconCentred);
}

TEST_F(ButtonSTTest, AFocusedButtonIsFramedAndACheckedOneHasThePressedBorderAndTheNormalFace)
{
    Open();
    m_button.SetFlatMode(FALSE);
    // The dialog gives its one button the focus: a black frame, the face one pixel inside it.
    CRect rc;
    m_button.GetClientRect(&rc);
    EXPECT_EQ(FacePixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(FacePixel(1, 1), ::GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised";
    EXPECT_EQ(FacePixel(2, 2), ::GetSysColor(COLOR_3DLIGHT));
    m_button.m_bChecked = TRUE;
    // Setting the field directly repaints nothing, so the button has to be marked for drawing.
    m_button.Invalidate(FALSE);
    EXPECT_EQ(FacePixel(1, 1), ::GetSysColor(COLOR_BTNSHADOW)) << "a one-pixel shadow frame";
    // The last pixel, at width - 1, belongs to the black frame, so width - 2 is the border inside
    // it.
    EXPECT_EQ(FacePixel(rc.Width() - 2, rc.Height() - 2), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(FacePixel(2, 2), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(FacePixel(rc.Width() / 2, rc.Height() / 2), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ButtonSTTest, AFlatButtonLightsUpUnderTheMouseAndNotWhileDraggedOnto)
{
    Open();
    CRect rc;
    m_button.GetWindowRect(&rc);
    m_button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(m_button.IsHot()) << "dragged onto with the button held";
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_button.IsHot());
    // The capture brings in moves beyond the button's edge, by which it learns that the mouse has
    // left.
    EXPECT_EQ(::GetCapture(), m_button.m_hWnd);
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.Width() + 10, 5));
    EXPECT_FALSE(m_button.IsHot());
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace
