/*
 * Checks buttons by clicking them through the headless host and reading their painted pixels. A
 * parent window notes the menu result at the moment each click notification arrives, which shows
 * whether the result was stored before the parent was told. For images, FramedBitmap makes a
 * two-colour bitmap and ShowsColour searches the painted button for either colour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/MFCButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

constexpr UINT kButtonID = 1201;

class CButtonParent : public CWnd {
public:
    std::vector<int> m_arrResults;
    // Not owned. It must be set before the first click, because the handler uses it unchecked.
    CMFCMenuButton* m_pButton = nullptr;
    // Reads the result inside the notification; one stored only afterwards would show up here as
    // the previous value.
    void OnButtonClicked() { m_arrResults.push_back(m_pButton->m_nMenuResult); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CButtonParent, CWnd)
    ON_BN_CLICKED(kButtonID, OnButtonClicked)
END_MESSAGE_MAP()

class MFCButtonTest : public BarsTest {};

TEST_F(MFCButtonTest, TheMenuButtonKeepsTheChosenCommandBeforeItsParentHearsTheClick)
{
    CButtonParent parent;
    ASSERT_TRUE(parent.CreateEx(0, TestWindowClass(), u"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CMFCMenuButton button;
    parent.m_pButton = &button;
    ASSERT_TRUE(button.Create(u"效果", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 34), &parent, kButtonID));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 751, u"进入");
    ::AppendMenuW(hMenu, MF_STRING, 752, u"退出");
    button.m_hMenu = hMenu;
    CHeadlessHost::Get().QueueMenuAnswer(752);
    // The middle of the 100 by 24 button: without the default click, the face drops the menu as
    // well.
    CHeadlessHost::Get().QueueClickIn(button.m_hWnd, 50, 12);
    RunScript();
    EXPECT_EQ(parent.m_arrResults, std::vector<int>{752});
    // With the default click, the face is a plain click and only the arrow drops the menu.
    button.m_bDefaultClick = TRUE;
    CHeadlessHost::Get().QueueClickIn(button.m_hWnd, 20, 12);
    RunScript();
    // A plain click reports 0, so the earlier 752 must not linger in m_nMenuResult.
    EXPECT_EQ(parent.m_arrResults, std::vector<int>({752, 0}));
    CHeadlessHost::Get().QueueMenuAnswer(751);
    // At x = 95 of 100 the click lands on the arrow, which still drops the menu.
    CHeadlessHost::Get().QueueClickIn(button.m_hWnd, 95, 12);
    RunScript();
    EXPECT_EQ(parent.m_arrResults, std::vector<int>({752, 0, 751}));
    // The face is the look's bar colour.
    ASSERT_TRUE(LumoraApplyApplicationLook(ID_VIEW_APPLOOK_OFF_2007_SILVER));
    button.SetFaceColor(static_cast<COLORREF>(-1));
    button.UpdateWindow();
    EXPECT_EQ(LumoraGetWindowPixel(button.m_hWnd, 6, 6), CMFCVisualManager::GetInstance()->GetBarFaceColor());
    EXPECT_GT(button.GetContentSize().cx, 30);
    ::DestroyMenu(hMenu);
    parent.DestroyWindow();
}

// A cx x cy 32-bit bitmap of one colour with a one-pixel frame of another.
HBITMAP FramedBitmap(int cx, int cy, COLORREF clrInside, COLORREF clrFrame)
{
    std::vector<DWORD> arrBits(static_cast<size_t>(cx * cy));
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF clr = x == 0 || y == 0 || x == cx - 1 || y == cy - 1 ? clrFrame : clrInside;
            // COLORREF keeps red in the low byte while the bitmap wants it in the third, so the
            // channels are swapped: RGB(255, 0, 0) is 0x0000FF and is stored as 0xFF0000.
            arrBits[static_cast<size_t>(y * cx + x)] = GetRValue(clr) << 16 | GetGValue(clr) << 8 | GetBValue(clr);
        }
    // CreateBitmap copies the bits, so the vector may go out of scope. The returned handle belongs
    // to the caller.
    return ::CreateBitmap(cx, cy, 1, 32, arrBits.data());
}

// Whether any pixel of the window shows the colour.
bool ShowsColour(HWND hWnd, int cx, int cy, COLORREF clr)
{
    // Stops at the first match; cx and cy must be the size of the window searched.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (LumoraGetWindowPixel(hWnd, x, y) == clr) return true;
    return false;
}

TEST_F(MFCButtonTest, TheDisabledImageShowsWhileDisabledAndTheTransparentColourIsNotDrawn)
{
    CButtonParent parent;
    ASSERT_TRUE(parent.CreateEx(0, TestWindowClass(), u"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CMFCButton button;
    ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 40, 34), &parent, kButtonID));
    constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kMagenta = RGB(255, 0, 255);
    // Red inside for the normal state and blue for the disabled one, both framed in magenta, so
    // each colour found tells which image was drawn and whether its frame was left out.
    button.SetImage(FramedBitmap(10, 10, kRed, kMagenta), TRUE, nullptr, FramedBitmap(10, 10, kBlue, kMagenta));
    button.SetImageTransparentColor(kMagenta);
    button.UpdateWindow();
    EXPECT_TRUE(ShowsColour(button.m_hWnd, 30, 24, kRed));
    EXPECT_FALSE(ShowsColour(button.m_hWnd, 30, 24, kBlue));
    EXPECT_FALSE(ShowsColour(button.m_hWnd, 30, 24, kMagenta));
    button.EnableWindow(FALSE);
    // Paints at once, so the pixels read next belong to the disabled state.
    button.UpdateWindow();
    EXPECT_TRUE(ShowsColour(button.m_hWnd, 30, 24, kBlue));
    EXPECT_FALSE(ShowsColour(button.m_hWnd, 30, 24, kRed));
    parent.DestroyWindow();
}

} // namespace
} // namespace barstest
