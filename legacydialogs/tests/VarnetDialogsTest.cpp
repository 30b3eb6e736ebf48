// Varnet's transform and parameter colour dialogs as a host shows them through the exports,
// driven by script steps while they run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "legacydialogs/VarnetExports.h"
#include "legacydialogs/VarnetRamps.h"
#include "legacydialogs/tests/VarnetTestLibrary.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace varnet_dialogs_test {

// Each wrapper binds an export by name and calls it with the record and a null second argument.
// The call returns once the dialog closes, with 1 after OK and 0 after Cancel, so the steps must
// be queued before it and run while it is in progress. The item helpers look controls up in the
// active window and so belong inside a step, while the dialog is that window.
class VarnetDialogs : public VarnetHeadlessTest {
protected:
    int Move(TRANSFORMPARAM* p) { return Bind<decltype(DLGShowTransformMoveDlg)>("DLGShowTransformMoveDlg")(p, nullptr); }
    int Rotate(TRANSFORMPARAM* p) { return Bind<decltype(DLGShowTransformRotateDlg)>("DLGShowTransformRotateDlg")(p, nullptr); }
    int Scale(TRANSFORMPARAM* p) { return Bind<decltype(DLGShowTransformScaleDlg)>("DLGShowTransformScaleDlg")(p, nullptr); }
    int Colours(PARAMCOLOR* p) { return Bind<decltype(DLGShowParameterColorDlg)>("DLGShowParameterColorDlg")(p, nullptr); }

    static HWND Dialog() { return ::GetActiveWindow(); }
    static HWND Item(UINT nID) { return ::GetDlgItem(Dialog(), static_cast<int>(nID)); }
    static CString Text(UINT nID)
    {
        // Room for 99 characters and the terminator; longer text would be cut.
        WCHAR sz[100] = {};
        ::GetWindowTextW(Item(nID), sz, 100);
        return CString(sz);
    }
    // Setting the text is not enough: the message tells the dialog that the edit lost the focus,
    // which is when it checks the entry. SendMessageW returns after the handler has run, so Text
    // can read the corrected value at once, as when "-3" comes back as "1.0" in the scale dialog.
    static void Enter(UINT nID, const char16_t* pszText)
    {
        ::SetWindowTextW(Item(nID), pszText);
        ::SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(nID, EN_KILLFOCUS), reinterpret_cast<LPARAM>(Item(nID)));
    }
    static BOOL Enabled(UINT nID) { return ::IsWindowEnabled(Item(nID)); }
    static BOOL Checked(UINT nID) { return ::IsDlgButtonChecked(Dialog(), static_cast<int>(nID)) == BST_CHECKED; }
    static void Ok() { ::SendMessageW(Dialog(), WM_COMMAND, IDOK, 0); }
};

TEST_F(VarnetDialogs, TheMoveDialogEnablesWhatItsCoordinatesNeed)
{
    TRANSFORMPARAM record{};
    CString strPolar, strMarked, strRectangular;
    // Each flag starts at the opposite of what is expected below, so a step that did not run fails
    // the test.
    BOOL bPolarVertical = TRUE, bPolarAngle = FALSE, bMarkedDistance = TRUE, bMarkedAngle = TRUE;
    Host().QueueStep([&] {
        strPolar = Text(1501);
        // Joined with "or" because the flag must end FALSE: one enabled control of the three is
        // enough to fail. The angle's controls are joined with "and" because all three must be
        // enabled.
        bPolarVertical = Enabled(1202) || Enabled(1606) || Enabled(1607);
        bPolarAngle = Enabled(1203) && Enabled(1608) && Enabled(1609);
        // Queued from inside the step because the control exists only while the dialog is open;
        // the next step relies on the click having been handled.
        Host().QueueClickCenter(Item(1603));
    });
    Host().QueueStep([&] {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // Saved before Ok(), while there is still a window to draw; the picture goes to /tmp when
        // LUMORA_TEST_ROOT is not set.
        EXPECT_TRUE(Host().SaveWindowPng(Dialog(), (std::string(pszRoot ? pszRoot : "/tmp") + "/varnet-move.png").c_str()));
        strMarked = Text(1501);
        bMarkedDistance = Enabled(1201) || Enabled(1604) || Enabled(1605);
        bMarkedAngle = Enabled(1203);
        Ok();
    });
    EXPECT_EQ(Move(&record), 1);
    EXPECT_EQ(strPolar, CString(u"极径"));
    EXPECT_FALSE(bPolarVertical);
    EXPECT_TRUE(bPolarAngle);
    EXPECT_EQ(strMarked, CString(u"极径")) << "by mark keeps the title";
    EXPECT_FALSE(bMarkedDistance);
    EXPECT_FALSE(bMarkedAngle);
    EXPECT_EQ(record.nCoordinateMode, 2);

    // Rectangular: two distances; a marked distance keeps the coordinate choice.
    record = TRANSFORMPARAM{};
    // Mode 1 opens the dialog with 1602 checked, where mode 0 above opened it as polar.
    record.nCoordinateMode = 1;
    record.dDistance = 4.0;
    BOOL bVertical = FALSE, bAngle = TRUE, bStillRectangular = FALSE;
    Host().QueueStep([&] {
        strRectangular = Text(1501);
        bVertical = Enabled(1202);
        bAngle = Enabled(1203);
        Enter(1202, u"2.5");
        Host().QueueClickCenter(Item(1605));
    });
    Host().QueueStep([&] {
        // 1602 holds the coordinate choice and 1605 the distance choice. They must act as separate
        // radio groups, or the click on 1605 would clear 1602.
        bStillRectangular = Checked(1602) && Checked(1605);
        Ok();
    });
    EXPECT_EQ(Move(&record), 1);
    EXPECT_EQ(strRectangular, CString(u"水平方向"));
    EXPECT_TRUE(bVertical);
    EXPECT_FALSE(bAngle);
    EXPECT_TRUE(bStillRectangular);
    EXPECT_EQ(record.dVertical, 2.5);
    // Marking the distance changes only its mode; the 4.0 the record came with is handed back.
    EXPECT_EQ(record.dDistance, 4.0);
    EXPECT_EQ(record.nDistanceMode, 1);
}

TEST_F(VarnetDialogs, TheScaleAndRotateDialogsEditTheirOwnFieldsOnly)
{
    TRANSFORMPARAM record{};
    record.dDistance = 3.0;
    record.dVertical = 4.0;
    record.dScale1 = 2.0;
    CString strSecond, strZero, strFirst;
    Host().QueueStep([&] {
        // The two factors fall back to different values: in 1202 both -3 and 0 become 1.0, while
        // in 1201 -2 becomes 0.0. OK then returns 0.0 and 1.0.
        Enter(1202, u"-3");
        strSecond = Text(1202);
        Enter(1202, u"0");
        strZero = Text(1202);
        Enter(1201, u"-2");
        strFirst = Text(1201);
        Ok();
    });
    EXPECT_EQ(Scale(&record), 1);
    EXPECT_EQ(strSecond, CString(u"1.0"));
    EXPECT_EQ(strZero, CString(u"1.0"));
    EXPECT_EQ(strFirst, CString(u"0.0"));
    EXPECT_EQ(record.dScale1, 0.0);
    EXPECT_EQ(record.dScale2, 1.0);
    BOOL bMarkedEdit = TRUE;
    Host().QueueStep([&] {
        // In this dialog 1201 is the angle, not a scale factor. The click on 1602 is sent as a
        // message and handled before the call returns, so its effect can be read in the same step,
        // unlike a queued click.
        Enter(1201, u"45");
        ::SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(1602, BN_CLICKED), reinterpret_cast<LPARAM>(Item(1602)));
        bMarkedEdit = Enabled(1201);
        Ok();
    });
    EXPECT_EQ(Rotate(&record), 1);
    EXPECT_FALSE(bMarkedEdit);
    // Choosing by mark disables the edit but keeps the number typed before it, so the record gets
    // both 45.0 and mode 1.
    EXPECT_EQ(record.dAngle, 45.0);
    EXPECT_EQ(record.nAngleMode, 1);
    EXPECT_EQ(record.dDistance, 3.0) << "a rotation carries the move's distances through";
    EXPECT_EQ(record.dVertical, 4.0);
    // No record: the dialog opens with its own values and OK still answers 1.
    Host().QueueStep([&] { Ok(); });
    EXPECT_EQ(Rotate(nullptr), 1);
    // Cancel copies nothing back.
    Host().QueueStep([&] {
        // The 90 goes through the same focus-loss handling as the 45 did, so Cancel has to drop a
        // value the dialog has already seen, not just loose text.
        Enter(1201, u"90");
        ::SendMessageW(Dialog(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Rotate(&record), 0);
    EXPECT_EQ(record.dAngle, 45.0);
}

TEST_F(VarnetDialogs, TheParameterColourRangeSwapsAndRefusesAnEmptyRange)
{
    PARAMCOLOR record{0, 0, 0.0, 1.0, 0, 0};
    CString strFrom, strTo;
    Host().QueueStep([&] {
        // The range opens as 0 to 1. A start of 5 lies above the end of 1, so the ends change
        // places and the fields read 1.0 and 5.0.
        Enter(1201, u"5");
        strFrom = Text(1201);
        strTo = Text(1202);
        Ok();
    });
    EXPECT_EQ(Colours(&record), 1);
    EXPECT_EQ(record.dFrom, 1.0);
    EXPECT_EQ(record.dTo, 5.0);
    EXPECT_EQ(strFrom, CString(u"1.0"));
    EXPECT_EQ(strTo, CString(u"5.0"));

    // The end is still 5.0 from the first run, so the dialog opens with 2 to 5.
    record.dFrom = 2.0;
    CString strRefused, strNegative;
    Host().QueueStep([&] {
        // An end equal to the start would leave an empty range, so the field goes back to 5.0. The
        // negative start that follows is raised to 0.0 instead of being refused.
        Enter(1202, u"2");
        strRefused = Text(1202);
        Enter(1201, u"-3");
        strNegative = Text(1201);
        Ok();
    });
    EXPECT_EQ(Colours(&record), 1);
    EXPECT_EQ(strRefused, CString(u"5.0"));
    EXPECT_EQ(strNegative, CString(u"0.0"));
    EXPECT_EQ(record.dFrom, 0.0);
    EXPECT_EQ(record.dTo, 5.0);
}

TEST_F(VarnetDialogs, GreyAndOneWayStayCheckedTogetherAndTheGreyCoursesAreDrawn)
{
    // The 2 opens the dialog with the two-way button 1605 checked, so the click on 1604 has a
    // choice to replace.
    PARAMCOLOR record{0, 0, 0.0, 1.0, 2, 0};
    BOOL bTwoWayAtStart = FALSE, bGrey = FALSE, bOneWay = FALSE;
    std::vector<DWORD> arrShown, arrExpected;
    Host().QueueStep([&] {
        bTwoWayAtStart = Checked(1605);
        // Grey and course are separate choices: the second click must not clear the first.
        Host().QueueClickCenter(Item(1602));
        Host().QueueClickCenter(Item(1604));
    });
    Host().QueueStep([&] {
        bGrey = Checked(1602);
        bOneWay = Checked(1604);
        const CPixelBuffer* pPixels = LumoraRenderWindow(Dialog());
        ASSERT_NE(pPixels, nullptr);
        for (int i = 0; i < 3; ++i) {
            RECT rc{};
            ::GetWindowRect(Item(1501 + static_cast<UINT>(i)), &rc);
            POINT pt{rc.left, rc.top};
            ::ScreenToClient(Dialog(), &pt);
            POINT ptWindow{0, 0};
            ::ClientToScreen(Dialog(), &ptWindow);
            RECT rcWindow{};
            ::GetWindowRect(Dialog(), &rcWindow);
            // The picture starts at the window's corner, frame included, but pt is in client
            // coordinates, so the client area's offset is added. With the window at (100, 50) and
            // its client area at (103, 75) the offset is (3, 25), and a control at client (17, 15)
            // is found at (20, 40).
            const int xOffset = ptWindow.x - rcWindow.left, yOffset = ptWindow.y - rcWindow.top;
            // With grey chosen, items 1501 to 1503 show the fourth to sixth ramps, hence the 3
            // added to the first bitmap's number.
            const CImageData ramp = DrawRamp(kFirstRampBitmap + 3 + static_cast<UINT>(i));
            for (int x : {3, 100, 200}) {
                // Three points along row 8 of each ramp are compared; the mask drops the top byte,
                // which is not part of the colour.
                arrShown.push_back(pPixels->GetPixel(pt.x + xOffset + x, pt.y + yOffset + 8) & 0xFFFFFF);
                arrExpected.push_back(ramp.GetPixel(x, 8) & 0xFFFFFF);
            }
        }
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        EXPECT_TRUE(Host().SaveWindowPng(Dialog(), (std::string(pszRoot ? pszRoot : "/tmp") + "/varnet-parameter-colour.png").c_str()));
        Ok();
    });
    EXPECT_EQ(Colours(&record), 1);
    EXPECT_TRUE(bTwoWayAtStart);
    EXPECT_TRUE(bGrey);
    EXPECT_TRUE(bOneWay);
    EXPECT_EQ(arrShown, arrExpected);
    EXPECT_EQ(record.nGrey, 1);
    EXPECT_EQ(record.nCycle, 1);
}

} // namespace varnet_dialogs_test
