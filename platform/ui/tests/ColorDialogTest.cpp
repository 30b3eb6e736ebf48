/*
 * Drives the colour dialog without a user: queued answers stand for the choice, and a dialog with
 * no answer queued counts as cancelled. The tests go through the CColorDialog class and then
 * through the plain ChooseColorW record with its hook.
 */
#include <gtest/gtest.h>

#include "platform/ui/ColorDialog.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class ColorDialogTest : public UiTest {};

TEST_F(ColorDialogTest, TheChosenAndCustomColoursComeBackAndCancelKeepsTheInitialOne)
{
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.dwValue = RGB(12, 34, 56);
    // Each entry is an index and a colour. The slots run from 0 to 15, so 16 is out of range, and
    // "x" has no index at all.
    answer.arrStrings = {u"custom=2,0x0000FF", u"custom=16,0x123456", u"custom=x"};
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    CColorDialog dlg(RGB(255, 0, 0), CC_FULLOPEN);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(12, 34, 56));
    // A COLORREF keeps red in its low byte, so 0x0000FF is RGB(255, 0, 0).
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[2], RGB(255, 0, 0));
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[3], RGB(255, 255, 255));  // bad entries change nothing
    const auto arrDialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_EQ(arrDialogs[0].strKind, u"color");
    EXPECT_EQ(arrDialogs[0].strInitial, u"0x0000FF");
    CColorDialog cancelled(RGB(1, 2, 3));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

UINT g_nHookInit = 0;
UINT_PTR ColorHook(HWND, UINT nMsg, WPARAM, LPARAM lParam)
{
    // Counts the call only if the record arrives in lParam with the caller's own data intact.
    if (nMsg == WM_INITDIALOG && reinterpret_cast<CHOOSECOLORW*>(lParam)->lCustData == 77)
        ++g_nHookInit;
    return 0;
}

TEST_F(ColorDialogTest, TheRecordIsCheckedAndItsHookSeesTheInitialisation)
{
    COLORREF arrCustom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = 5;
    cc.lpCustColors = arrCustom;
    EXPECT_FALSE(ChooseColorW(&cc));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    cc.lStructSize = CHOOSECOLOR_SIZE_32;
    cc.Flags = CC_ENABLEHOOK;
    cc.lpfnHook = ColorHook;
    cc.lCustData = 77;
    EXPECT_FALSE(ChooseColorW(&cc));  // cancelled: no answer queued
    // ChooseColorW returns FALSE for a cancel and for an error alike; an extended error of 0 tells
    // them apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(g_nHookInit, 1u);
}

} // namespace
