// The measure-unit and parameter-colour dialogs as the host shows them: through the library's export, answered for the
// user by steps in the dialog's loop.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/ParamColor.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/Resource.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/WinUser.h"

namespace document_dialogs_test {

using PFN_KRVDLGGetMeasureUnit = int (*)(int* pUnits);

class MeasureUnitDialogTest : public OrvaneHeadlessTest {
protected:
    // Looks in the active window, so it finds the controls only from a step that runs while the
    // dialog is open.
    static HWND Item(int nID) { return ::GetDlgItem(::GetActiveWindow(), nID); }
    static CString Selected(int nID)
    {
        const LRESULT n = ::SendMessageW(Item(nID), CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives a negative CB_ERR when nothing is selected; asking for the text of
        // that index would leave no usable result.
        if (n < 0)
            return u"<none>";
        // CB_GETLBTEXT takes no buffer size, so the entries read here must stay shorter than 40
        // units.
        WCHAR sz[40] = {};
        ::SendMessageW(Item(nID), CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
        return sz;
    }
    // Eight bytes: number, angle, length and area bytes, then four the dialog must keep.
    static void Setting(int* pUnits, BYTE byAngle)
    {
        // The high half of a byte is the precision and the low half the unit: 0x21 shows as mm
        // with 2 (0.01). In the angle byte the top bit belongs to the check box, which leaves
        // three bits for precision.
        const BYTE arr[8] = {0x30, byAngle, 0x21, 0x12, 0xDE, 0xAD, 0xBE, 0xEF};
        std::memcpy(pUnits, arr, sizeof(arr));
    }
    PFN_KRVDLGGetMeasureUnit Dialog() const { return Export<PFN_KRVDLGGetMeasureUnit>("KRVDLGGetMeasureUnit"); }
};

TEST_F(MeasureUnitDialogTest, ShowsTheBytesAndAnUntouchedOkGivesThemBack)
{
    ASSERT_NE(Dialog(), nullptr);
    int arrUnits[2], arrBefore[2];
    // 0x92 splits into the top bit 0x80 (ticked), precision 1 and unit 2, which are the radian and
    // "1 (0.1)" expected below.
    Setting(arrUnits, 0x92);
    std::memcpy(arrBefore, arrUnits, sizeof(arrUnits));
    CString strCaption, strUnit, strPrecision, strLength, strNumber;
    LRESULT nCheck = -1;
    Host().QueueStep([&] {
        WCHAR sz[40] = {};
        ::GetWindowTextW(::GetActiveWindow(), sz, 40);
        strCaption = sz;
        strUnit = Selected(44250);
        strPrecision = Selected(44251);
        strLength = Selected(44252) + u"/" + Selected(44253);
        strNumber = Selected(44257);
        nCheck = ::SendMessageW(Item(44150), BM_GETCHECK, 0, 0);
    });
    // Enter is queued after the step, so the controls are read before the dialog closes.
    Host().QueueKey(VK_RETURN);
    EXPECT_EQ(Dialog()(arrUnits), 1);
    EXPECT_EQ(strCaption, CString(u"设置度量单位"));
    EXPECT_EQ(strUnit, CString(u"弧度"));
    EXPECT_EQ(strPrecision, CString(u"1 (0.1)"));
    EXPECT_EQ(strLength, CString(u"mm/2 (0.01)"));
    EXPECT_EQ(strNumber, CString(u"3 (0.001)"));
    EXPECT_EQ(nCheck, BST_CHECKED);
    EXPECT_EQ(std::memcmp(arrUnits, arrBefore, sizeof(arrUnits)), 0);
    // The export must leave the resource handle as it found it, or later lookups by the host would
    // go to the library.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST_F(MeasureUnitDialogTest, ChoicesSetTheirBitsAndCodesWithoutAnEntryKeepTheirs)
{
    int arrUnits[2];
    // Angle unit 3 and precision code 6 have no entry: both lists open without selection.
    Setting(arrUnits, 0x63);
    CString strUnit, strPrecision;
    // Only three controls are touched, and the two lists without a selection are left alone, so
    // their codes have to survive from the incoming byte.
    Host().QueueStep([&] {
        strUnit = Selected(44250);
        strPrecision = Selected(44251);
        ::SendMessageW(Item(44253), CB_SETCURSEL, 4, 0);
        ::SendMessageW(Item(44254), CB_SETCURSEL, 0, 0);
        ::SendMessageW(Item(44150), BM_SETCHECK, BST_CHECKED, 0);
    });
    Host().QueueKey(VK_RETURN);
    EXPECT_EQ(Dialog()(arrUnits), 1);
    EXPECT_EQ(strUnit, CString(u"<none>"));
    EXPECT_EQ(strPrecision, CString(u"<none>"));
    BYTE arrAfter[8];
    std::memcpy(arrAfter, arrUnits, sizeof(arrAfter));
    EXPECT_EQ(arrAfter[1], 0xE3);  // only the fold bit was changed
    // Precision 2 became 4 by the chosen index while the unit 1 stayed: 0x21 to 0x41.
    EXPECT_EQ(arrAfter[2], 0x41);
    // Here the unit changed and the precision stayed: 0x12 with index 0 gives 0x10.
    EXPECT_EQ(arrAfter[3], 0x10);
    EXPECT_EQ(arrAfter[0], 0x30);
    EXPECT_EQ(arrAfter[7], 0xEF);

    // Unticked and confirmed: 0x63 as it came.
    Setting(arrUnits, 0x63);
    // No step this time. The result would be 0xE3 again if the tick of the previous showing had
    // carried over.
    Host().QueueKey(VK_RETURN);
    EXPECT_EQ(Dialog()(arrUnits), 1);
    std::memcpy(arrAfter, arrUnits, sizeof(arrAfter));
    EXPECT_EQ(arrAfter[1], 0x63);
}

TEST_F(MeasureUnitDialogTest, CancelLeavesTheSettingAndNullIsRefused)
{
    int arrUnits[2], arrBefore[2];
    Setting(arrUnits, 0x10);
    std::memcpy(arrBefore, arrUnits, sizeof(arrUnits));
    // A real change is made before Escape, so the comparison proves that it was dropped and not
    // just that nothing happened.
    Host().QueueStep([] { ::SendMessageW(Item(44251), CB_SETCURSEL, 5, 0); });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(Dialog()(arrUnits), 0);
    EXPECT_EQ(std::memcmp(arrUnits, arrBefore, sizeof(arrUnits)), 0);
    // Nothing is queued to close a dialog, so null has to be turned away before one opens.
    EXPECT_EQ(Dialog()(nullptr), 0);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

class ParameterColorTest : public OrvaneHeadlessTest {
protected:
    static HWND Item(int nID) { return ::GetDlgItem(::GetActiveWindow(), nID); }
    static CString Text(int nID)
    {
        WCHAR sz[40] = {};
        ::GetWindowTextW(Item(nID), sz, 40);
        return sz;
    }
    // Types into an edit and leaves it for the other end's edit.
    static void TypeAndLeave(int nID, const char16_t* pszText)
    {
        ::SetFocus(Item(nID));
        ::SetWindowTextW(Item(nID), pszText);
        ::SetFocus(Item(nID == 44050 ? 44051 : 44050));
    }
    // The leftmost and rightmost pixels of the first ramp as the dialog shows it.
    static std::pair<DWORD, DWORD> FirstRampEnds()
    {
        // Renders the dialog as it stands at this moment, so it has to be called again after each
        // change of kind.
        const CPixelBuffer* pPixels = LumoraRenderWindow(::GetActiveWindow());
        RECT rcStrip{}, rcWindow{};
        ::GetWindowRect(Item(44000), &rcStrip);
        ::GetWindowRect(::GetActiveWindow(), &rcWindow);
        // Two zero pixels then stand for the ends; the magenta and white expectations fail on them
        // instead of the test crashing.
        if (pPixels == nullptr)
            return {};
        // Screen positions become positions in the rendered window, and 8 pixels down keeps the
        // sample off the strip's upper edge.
        const int x = rcStrip.left - rcWindow.left, y = rcStrip.top - rcWindow.top + 8;
        // The mask drops the top byte so that only the colour is compared; x + 233 is the right
        // end of the strip.
        return {pPixels->GetPixel(x, y) & 0xFFFFFF, pPixels->GetPixel(x + 233, y) & 0xFFFFFF};
    }
    PgParameterColorDlgFn Dialog() const { return Export<PgParameterColorDlgFn>("DLGShowParameterColorDlg"); }
    PgColorFromValueFn Colour() const { return Export<PgColorFromValueFn>("GetColorFromValue"); }
};

TEST_F(ParameterColorTest, TheEndsAreHeldOrderedAndAtLeastZeroAndTheRampFollowsTheKind)
{
    ASSERT_NE(Dialog(), nullptr);
    // 77 and 88 mark the reserved fields, which the dialog must hand back unchanged. The cycle
    // value 1 corresponds to button 44203.
    PARAMCOLOR settings{0, 77, 2.0, 4.0, 1, 88};
    CString strShown, strSwapped, strRaised, strCaption;
    bool bOneWayChecked = false;
    std::pair<DWORD, DWORD> colourEnds, greyEnds;
    Host().QueueStep([&] {
        WCHAR sz[40] = {};
        ::GetWindowTextW(::GetActiveWindow(), sz, 40);
        strCaption = sz;
        strShown = Text(44050) + u"/" + Text(44051);
        bOneWayChecked = ::IsDlgButtonChecked(::GetActiveWindow(), 44203) == BST_CHECKED;
        colourEnds = FirstRampEnds();
        // From 6 lies above to 4, so leaving the edit swaps them to 4.0/6.0.
        TypeAndLeave(44050, u"6");
        strSwapped = Text(44050) + u"/" + Text(44051);
        // The lower end is raised to 0.0, which leaves the range 0 to 6 for the last change.
        TypeAndLeave(44050, u"-3");
        strRaised = Text(44050);
        ::SendMessageW(Item(44201), BM_CLICK, 0, 0);
        greyEnds = FirstRampEnds();
        ::SendMessageW(Item(44204), BM_CLICK, 0, 0);
        // Typed and confirmed with Enter, without leaving the edit.
        ::SetFocus(Item(44051));
        ::SetWindowTextW(Item(44051), u"5");
    });
    // Enter arrives while the upper edit still has the focus, so OK itself has to take over the 5;
    // relying on the focus loss alone would return 6.
    Host().QueueKey(VK_RETURN);
    EXPECT_EQ(Dialog()(&settings, nullptr), 1);
    EXPECT_EQ(strCaption, CString(u"颜色参数"));
    EXPECT_EQ(strShown, CString(u"2.0/4.0"));
    EXPECT_TRUE(bOneWayChecked);
    EXPECT_EQ(strSwapped, CString(u"4.0/6.0"));
    EXPECT_EQ(strRaised, CString(u"0.0"));
    // Magenta before the range and red after it; black to white in grey.
    EXPECT_EQ(colourEnds, std::make_pair(DWORD{0xFF00FF}, DWORD{0xFF0000}));
    EXPECT_EQ(greyEnds, std::make_pair(DWORD{0x000000}, DWORD{0xFFFFFF}));
    EXPECT_EQ(settings.nGrey, 1);
    EXPECT_EQ(settings.dFrom, 0.0);
    EXPECT_EQ(settings.dTo, 5.0);
    // Button 44204, clicked in the step, stands for cycle 2.
    EXPECT_EQ(settings.nCycle, 2);
    EXPECT_EQ(settings.nReserved1, 77);
    EXPECT_EQ(settings.nReserved2, 88);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST_F(ParameterColorTest, CancelKeepsTheRecordAndANullRecordShowsTheDefaults)
{
    PARAMCOLOR settings{1, 0, 3.0, 9.0, 2, 0};
    // Switches the record's grey to colour before Escape; nGrey still being 1 afterwards shows
    // that the dialog works on a copy until OK.
    Host().QueueStep([] { ::SendMessageW(Item(44200), BM_CLICK, 0, 0); });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(Dialog()(&settings, nullptr), 0);
    EXPECT_EQ(settings.nGrey, 1);
    EXPECT_EQ(settings.dFrom, 3.0);
    CString strShown;
    Host().QueueStep([&] { strShown = Text(44050) + u"/" + Text(44051); });
    Host().QueueKey(VK_RETURN);
    // Unlike the measure-unit export, a null record still opens the dialog, and OK returns 1 with
    // nowhere to store the result.
    EXPECT_EQ(Dialog()(nullptr, nullptr), 1);
    EXPECT_EQ(strShown, CString(u"0.0/1.0"));
}

TEST_F(ParameterColorTest, ColourByValueStepsThroughTheRampsAndOrdersTheRecord)
{
    ASSERT_NE(Colour(), nullptr);
    PARAMCOLOR spectrum{0, 0, 0.0, 3.0, 0, 0};
    // With the range 0 to 3 each colour step is 1 wide. 1.5 lies half way from red to green, and
    // half of 255 is cut to 127, 0x7F in both channels.
    EXPECT_EQ(Colour()(&spectrum, 1.5), 0x7F7F00u);
    EXPECT_EQ(Colour()(&spectrum, 0.5), 0xFF007Fu);
    // Below the range the ramp's first colour holds; with cycle 0 there is no wrapping.
    EXPECT_EQ(Colour()(&spectrum, -1.0), 0xFF00FFu);
    // Two ways: one period away the ramp runs backwards, its inner stops turned too.
    PARAMCOLOR twoWays{0, 0, 0.0, 3.0, 2, 0};
    // 4.0 is 1 past the end and on the way back, so it matches 2.0, green; 5.0 matches 1.0, red.
    // 7.0 is two periods of 3 past 1.0, forward again and red too.
    EXPECT_EQ(Colour()(&twoWays, 4.0), 0x00FF00u);
    EXPECT_EQ(Colour()(&twoWays, 7.0), 0xFF0000u);
    EXPECT_EQ(Colour()(&twoWays, 5.0), 0xFF0000u);
    PARAMCOLOR grey{1, 0, 0.0, 10.0, 1, 0};
    // One way repeats the same ramp: 15 is one period of 10 past 5, the middle of black to white,
    // 127 in each channel.
    EXPECT_EQ(Colour()(&grey, 15.0), 0x7F7F7Fu);
    PARAMCOLOR reversed{0, 0, 5.0, 1.0, 0, 0};
    (void)Colour()(&reversed, 2.0);
    // The lookup puts the ends in order in the caller's own record, so a record passed to it can
    // change although only a colour was asked for.
    EXPECT_EQ(reversed.dFrom, 1.0);
    EXPECT_EQ(reversed.dTo, 5.0);
}

} // namespace document_dialogs_test
