// The measure-unit dialog as the host shows it: through the library's export, answered for the
// user by steps in the dialog's loop.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"

namespace {

using PFN_KRVDLGGetMeasureUnit = int (*)(int* pUnits);

class MeasureUnitDialogTest : public OrvaneHeadlessTest {
protected:
    static HWND Item(int nID) { return ::GetDlgItem(::GetActiveWindow(), nID); }
    static CString Selected(int nID)
    {
        const LRESULT n = ::SendMessageW(Item(nID), CB_GETCURSEL, 0, 0);
        if (n < 0)
            return u"<none>";
        WCHAR sz[40] = {};
        ::SendMessageW(Item(nID), CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
        return sz;
    }
    // Eight bytes: number, angle, length and area bytes, then four the dialog must keep.
    static void Setting(int* pUnits, BYTE byAngle)
    {
        const BYTE arr[8] = {0x30, byAngle, 0x21, 0x12, 0xDE, 0xAD, 0xBE, 0xEF};
        std::memcpy(pUnits, arr, sizeof(arr));
    }
    PFN_KRVDLGGetMeasureUnit Dialog() const { return Export<PFN_KRVDLGGetMeasureUnit>("KRVDLGGetMeasureUnit"); }
};

TEST_F(MeasureUnitDialogTest, ShowsTheBytesAndAnUntouchedOkGivesThemBack)
{
    ASSERT_NE(Dialog(), nullptr);
    int arrUnits[2], arrBefore[2];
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
    Host().QueueKey(VK_RETURN);
    EXPECT_EQ(Dialog()(arrUnits), 1);
    EXPECT_EQ(strCaption, CString(u"设置度量单位"));
    EXPECT_EQ(strUnit, CString(u"弧度"));
    EXPECT_EQ(strPrecision, CString(u"1 (0.1)"));
    EXPECT_EQ(strLength, CString(u"mm/2 (0.01)"));
    EXPECT_EQ(strNumber, CString(u"3 (0.001)"));
    EXPECT_EQ(nCheck, BST_CHECKED);
    EXPECT_EQ(std::memcmp(arrUnits, arrBefore, sizeof(arrUnits)), 0);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST_F(MeasureUnitDialogTest, ChoicesSetTheirBitsAndCodesWithoutAnEntryKeepTheirs)
{
    int arrUnits[2];
    // Angle unit 3 and precision code 6 have no entry: both lists open without selection.
    Setting(arrUnits, 0x63);
    CString strUnit, strPrecision;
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
    EXPECT_EQ(arrAfter[2], 0x41);
    EXPECT_EQ(arrAfter[3], 0x10);
    EXPECT_EQ(arrAfter[0], 0x30);
    EXPECT_EQ(arrAfter[7], 0xEF);

    // Unticked and confirmed: 0x63 as it came.
    Setting(arrUnits, 0x63);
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
    Host().QueueStep([] { ::SendMessageW(Item(44251), CB_SETCURSEL, 5, 0); });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(Dialog()(arrUnits), 0);
    EXPECT_EQ(std::memcmp(arrUnits, arrBefore, sizeof(arrUnits)), 0);
    EXPECT_EQ(Dialog()(nullptr), 0);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

} // namespace
