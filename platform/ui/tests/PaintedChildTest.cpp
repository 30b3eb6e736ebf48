#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/ui/PaintedChild.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr LPCWSTR kPaintedChildTestClass = u"LumoraPaintedChildTest";
int g_nPaintedChildPaints = 0;

// Fills the left half red, leaving the rest as the parent drew it.
void PaintLeftHalfRed(HWND hWnd, HDC hDC)
{
    ++g_nPaintedChildPaints;
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    rc.right /= 2;
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(hDC, &rc, hRed);
    ::DeleteObject(hRed);
}

class PaintedChildTest : public UiTest {};

TEST_F(PaintedChildTest, PaintsWithItsFunctionAndLeavesTheBackgroundAlone)
{
    // A second registration does nothing and leaves the class working.
    lumora::ui::RegisterPaintedChild<PaintLeftHalfRed>(kPaintedChildTestClass);
    lumora::ui::RegisterPaintedChild<PaintLeftHalfRed>(kPaintedChildTestClass);
    HWND hTop = MakeTestWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
    HWND hChild = ::CreateWindowExW(0, kPaintedChildTestClass, u"", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, hTop,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(hChild, nullptr);
    g_nPaintedChildPaints = 0;
    LumoraRenderWindow(hTop);
    EXPECT_EQ(g_nPaintedChildPaints, 1);
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 15, 15), RGB(255, 0, 0));
    // The right half shows the parent's white: the child erased nothing.
    EXPECT_EQ(LumoraGetWindowPixel(hTop, 45, 15), RGB(255, 255, 255));
    EXPECT_EQ(::SendMessageW(hChild, WM_ERASEBKGND, 0, 0), 1);
    // Anything else goes to the default procedure.
    ::SetWindowTextW(hChild, u"名字");
    WCHAR sz[8] = {};
    ::GetWindowTextW(hChild, sz, 8);
    EXPECT_EQ(CString(sz), CString(u"名字"));
}

} // namespace
