/*
 * Checks the page that turns a target through a typed angle or a round dial. Both inputs write the
 * same attached int, which counts hundredths of a degree clockwise, while the field shows degrees
 * counter-clockwise. A target is attached before the page is opened; a page opened without one is
 * disabled and ignores typing and dragging.
 */
#include "graphics/PageRotateDlg.h"

#include "graphics/PropertyPageIds.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/base/Resource.h"

namespace page_rotate_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Type;

class PageRotateDlgTest : public pagetest::PageTest {
protected:
    HWND Page() const { return m_page.m_hWnd; }
    void Open() { CreatePage(m_page, IDD_PAGE_ROTATE); }
    // Presses at the dial's centre and drags to an offset from it.
    void DragFromCentre(int dx, int dy)
    {
        // The mouse positions are client coordinates of the page, as is the dial rectangle. The
        // press at the centre starts the tracking, and the last move decides the angle.
        const CPoint c = m_page.GetDialRect().CenterPoint();
        ::SendMessageW(Page(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        ::SendMessageW(Page(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x + dx / 2, c.y + dy / 2));
        ::SendMessageW(Page(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x + dx, c.y + dy));
        ::SendMessageW(Page(), WM_LBUTTONUP, 0, MAKELPARAM(c.x + dx, c.y + dy));
    }
    CPageRotateDlg m_page;
};

TEST_F(PageRotateDlgTest, TheFieldShowsTheAngleCounterClockwise)
{
    int nAngle = 9000;
    m_page.Attach(&nAngle);
    Open();
    EXPECT_EQ(ItemText(Page(), IDC_ROTATE_ANGLE), CString(u"270.00 度"));
    struct TypedCase {
        LPCWSTR pszTyped;
        int nStored;
    };
    // The stored value is 360 minus the typed degrees, times 100, reduced to one turn: 90 gives
    // 27000, 45.5 gives 31450, and -90 gives 45000, which becomes 9000. Both 0 and 360 end at 0.
    static const TypedCase kCases[] = {{u"90", 27000}, {u"0", 0}, {u"360", 0}, {u"-90", 9000}, {u"45.5", 31450}};
    for (const TypedCase& c : kCases) {
        SCOPED_TRACE(CStringA(c.pszTyped).GetString());
        Type(Page(), IDC_ROTATE_ANGLE, c.pszTyped);
        EXPECT_EQ(nAngle, c.nStored);
    }
    m_page.OnCancel();
    EXPECT_EQ(nAngle, 9000);
}

TEST_F(PageRotateDlgTest, DraggingTheDialTurnsTheTarget)
{
    int nAngle = 1234;
    m_page.Attach(&nAngle);
    Open();
    const CRect rcDial = m_page.GetDialRect();
    ASSERT_EQ(rcDial.Width(), rcDial.Height());
    // Client y grows downwards, so a drag straight down points a quarter turn clockwise and stores
    // 9000. A drag to the right stores 0, and one to the upper left stores 22500.
    DragFromCentre(0, 30);
    HCURSOR hRotate = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ROTATE_CURSOR));
    ASSERT_NE(hRotate, nullptr);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));  // the press ended with the arrow
    ::SendMessageW(Page(), WM_MOUSEMOVE, 0, MAKELPARAM(rcDial.CenterPoint().x + 3, rcDial.CenterPoint().y));
    EXPECT_EQ(::GetCursor(), hRotate);
    EXPECT_EQ(nAngle, 9000);
    EXPECT_EQ(ItemText(Page(), IDC_ROTATE_ANGLE), CString(u"270.00 度"));
    EXPECT_FALSE(m_page.IsTracking());
    DragFromCentre(30, 0);
    EXPECT_EQ(nAngle, 0);
    DragFromCentre(-30, -30);
    EXPECT_EQ(nAngle, 22500);
    // A press in a corner of the square lies outside the circle.
    ::SendMessageW(Page(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcDial.left + 1, rcDial.top + 1));
    EXPECT_FALSE(m_page.IsTracking());
    ::SendMessageW(Page(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcDial.left + 1, rcDial.CenterPoint().y));
    EXPECT_EQ(nAngle, 22500);
}

TEST_F(PageRotateDlgTest, WithoutATargetThePageIsDisabledAndWritesNothing)
{
    Open();
    EXPECT_FALSE(pagetest::IsEnabled(Page(), IDC_ROTATE_ANGLE));
    // The text is set although the field is disabled, so the page's change handling must cope with
    // having no int to write to.
    Type(Page(), IDC_ROTATE_ANGLE, u"90");
    const CPoint c = m_page.GetDialRect().CenterPoint();
    ::SendMessageW(Page(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    EXPECT_FALSE(m_page.IsTracking());
    Host().PumpMessages();  // the dial paints nothing without a target
    m_page.OnCancel();
}

} // namespace page_rotate_test
