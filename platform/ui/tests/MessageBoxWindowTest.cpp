/*
 * Runs message boxes in a window of their own and checks their answers and layout. For the answer
 * tests the input is scripted first, through steps that receive the box's handle, and the run call
 * then returns the id of the button chosen. The layout test creates the box without running it, so
 * it can measure the controls at leisure and has to destroy the window itself.
 */
#include "platform/ui/MessageBoxWindow.h"

#include <gtest/gtest.h>

#include "platform/ui/tests/DialogWindowTest.h"

namespace {

class MessageBoxWindowTest : public DialogWindowTest {
protected:
    // The layout test finds the text control by this default text, so the literal there has to
    // change along with it.
    static MessageBoxRequest Request(UINT nType, LPCWSTR pszText = u"文件已被修改，是否保存？")
    {
        MessageBoxRequest request;
        request.strText = pszText;
        request.strCaption = u"Lumora";
        request.nType = nType;
        return request;
    }
    static CString Text(HWND hDlg, int nID)
    {
        // Zero-filled, so a control without text reads as an empty string; text beyond 255
        // characters is cut off.
        WCHAR sz[256] = {};
        ::GetDlgItemTextW(hDlg, nID, sz, 256);
        return CString(sz);
    }
};

struct AnswerCase {
    UINT nType;
    UINT nKey;     // pressed on the box; 0 clicks nClick
    int nClick;
    int nExpected;
};

// Escape gives IDOK on a box with only an OK button and IDCANCEL where there is a Cancel button.
// MB_DEFBUTTON2 moves Enter to the second button, which is No in the order Yes, No, Cancel. Escape
// on MB_YESNO has no row because it gives no answer, and the run would not end.
const AnswerCase kAnswerCases[] = {
    {MB_OK, VK_ESCAPE, 0, IDOK},
    {MB_OKCANCEL, VK_ESCAPE, 0, IDCANCEL},
    {MB_YESNOCANCEL, VK_ESCAPE, 0, IDCANCEL},
    {MB_YESNOCANCEL | MB_DEFBUTTON2, VK_RETURN, 0, IDNO},
    {MB_YESNO, VK_RETURN, 0, IDYES},
    {MB_YESNO, 0, IDNO, IDNO},
    {MB_RETRYCANCEL, 0, IDRETRY, IDRETRY},
};

TEST_F(MessageBoxWindowTest, KeysAndClicksGiveTheAnswersOfTheBoxType)
{
    for (const AnswerCase& c : kAnswerCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.nType << " key " << c.nKey << " click " << c.nClick);
        // The input has to be queued before the run call, which does not return until the box is
        // answered.
        if (c.nKey != 0)
            Step([nKey = c.nKey](HWND) { Host().QueueKey(nKey); });
        else
            Click(static_cast<UINT>(c.nClick));
        EXPECT_EQ(LumoraRunMessageBoxWindow(Request(c.nType)), c.nExpected);
    }
}

TEST_F(MessageBoxWindowTest, EscapeLeavesAYesNoBoxOpen)
{
    Step([](HWND) { Host().QueueKey(VK_ESCAPE); });
    // A second step, so that it looks at the box after Escape has been queued by the first; its
    // click on No then ends the run.
    Step([](HWND hDlg) {
        EXPECT_TRUE(::IsWindowVisible(hDlg)) << "a Yes/No box has no way out but its buttons";
        Host().QueueClickCenter(::GetDlgItem(hDlg, IDNO));
    });
    EXPECT_EQ(LumoraRunMessageBoxWindow(Request(MB_YESNO)), IDNO);
}

TEST_F(MessageBoxWindowTest, TheBoxHoldsItsTextIconAndButtonsInsideItsClientArea)
{
    HWND hDlg = LumoraCreateMessageBoxWindow(Request(MB_YESNOCANCEL | MB_ICONQUESTION));
    ASSERT_NE(hDlg, nullptr);
    WCHAR szCaption[32] = {};
    ::GetWindowTextW(hDlg, szCaption, 32);
    EXPECT_EQ(CString(szCaption), CString(u"Lumora"));
    EXPECT_EQ(Text(hDlg, IDYES), CString(u"是(&Y)"));
    EXPECT_EQ(Text(hDlg, IDNO), CString(u"否(&N)"));
    EXPECT_EQ(Text(hDlg, IDCANCEL), CString(u"取消"));
    RECT rcClient{};
    ::GetClientRect(hDlg, &rcClient);
    RECT rcPrevious{};
    for (int nId : {IDYES, IDNO, IDCANCEL}) {
        SCOPED_TRACE(nId);
        HWND hButton = ::GetDlgItem(hDlg, nId);
        ASSERT_NE(hButton, nullptr);
        // Window rectangles are in screen coordinates; mapping both corners into the dialog makes
        // them comparable with rcClient.
        RECT rc{};
        ::GetWindowRect(hButton, &rc);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_GE(rc.left, 0);
        EXPECT_LE(rc.right, rcClient.right);
        EXPECT_LE(rc.bottom, rcClient.bottom);
        // rcPrevious starts empty, so the first button is compared with 0 and each later one with
        // the right edge of its neighbour.
        EXPECT_GE(rc.left, rcPrevious.right) << "the buttons stand in a row in their order";
        rcPrevious = rc;
    }
    // The text's rectangle takes the whole text on its lines, right of the icon.
    HWND hText = nullptr;
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (Text(hDlg, ::GetDlgCtrlID(h)) == CString(u"文件已被修改，是否保存？"))
            hText = h;
    ASSERT_NE(hText, nullptr);
    RECT rcText{};
    ::GetWindowRect(hText, &rcText);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rcText), 2);
    EXPECT_GE(rcText.left, 44) << "the icon stands left of the text";
    EXPECT_LE(rcText.right, rcClient.right);
    // The width depends on the font, and a DC does not start out with the dialog's, so that one is
    // selected before measuring.
    HDC hDC = ::GetDC(hText);
    ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(hDlg, WM_GETFONT, 0, 0)));
    SIZE sz{};
    ::GetTextExtentPoint32W(hDC, u"文件已被修改，是否保存？", 12, &sz);
    ::ReleaseDC(hText, hDC);
    // The 12 characters measured as a single line have to fit the control's width, so this text
    // needs no wrapping.
    EXPECT_GE(rcText.right - rcText.left, sz.cx);
    ::DestroyWindow(hDlg);
}

} // namespace
