/*
 * Drives a small settings dialog by script through its modal loop, then checks the members, the
 * message boxes and a saved picture of the window. Clicks, keys, text and steps are queued on the
 * headless host first and run in order once DoModal is entered. CSettingsDlg moves its values
 * between controls and members in DoDataExchange: into the controls at the start and back on OK,
 * while Cancel leaves the members alone. A script that runs out without closing the dialog makes
 * DoModal return -1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

constexpr UINT kIdcCount = 1001;
constexpr UINT kIdcSpin = 1002;
constexpr UINT kIdcKind = 1003;
constexpr UINT kIdcBold = 1004;
constexpr UINT kMsgLater = WM_APP + 3;

const CDialogTemplate& SettingsTemplate()
{
    // Built once and kept until the program ends, because CSettingsDlg hands the template's
    // address to CDialog.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"设置", 180, 90);
        d.AddLabel(u"数量:", IDC_STATIC, 7, 9, 30, 8);
        d.AddEdit(kIdcCount, 40, 7, 50, 14, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kIdcSpin);
        d.AddComboBox(kIdcKind, 40, 27, 80, 60);
        d.AddCheckBox(u"粗体", kIdcBold, 40, 47, 60, 10);
        d.AddDefPushButton(u"确定", IDOK, 66, 69, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 123, 69, 50, 14);
        return d;
    }();
    return t;
}

class CSettingsDlg : public CDialog {
public:
    CSettingsDlg() : CDialog(&SettingsTemplate()) {}
    int m_nCount = 5;
    int m_nKind = 1;
    int m_bBold = 0;
    bool m_bLaterHandled = false;
    CSpinButtonCtrl m_spin;

    BOOL OnInitDialog() override
    {
        auto* pCombo = static_cast<CComboBox*>(GetDlgItem(kIdcKind));
        pCombo->AddString(u"直线");
        pCombo->AddString(u"曲线");
        pCombo->AddString(u"折线");
        // The base call runs the data exchange that selects m_nKind in the combo box, so the
        // strings have to be in the list first; index 1 does not exist in an empty list.
        CDialog::OnInitDialog();
        // Has to follow the base call, since m_spin is attached to its control by DDX_Control
        // during that exchange.
        m_spin.SetRange32(1, 20);
        return TRUE;
    }
    // The range check stands directly after the DDX_Text it belongs to, because a failed check
    // sends the focus back to the control exchanged last. A control put between the two would get
    // the focus instead of the count.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, kIdcSpin, m_spin);
        DDX_Text(pDX, kIdcCount, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 20);
        DDX_CBIndex(pDX, kIdcKind, m_nKind);
        DDX_Check(pDX, kIdcBold, m_bBold);
    }
    LRESULT OnLater(WPARAM, LPARAM)
    {
        m_bLaterHandled = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
    ON_MESSAGE(kMsgLater, OnLater)
END_MESSAGE_MAP()

class DialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Boxes left by an earlier test would otherwise spoil the check that exactly one prompt
        // appeared.
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    CHeadlessHost& Host() { return CHeadlessHost::Get(); }
    // A step that runs f with the dialog's handle once it exists.
    template <typename F>
    void Step(CSettingsDlg& dlg, F f)
    {
        // The handle is read when the step runs, since the window does not exist while the script
        // is being queued. The dialog is held by reference and so must outlive the script.
        Host().QueueStep([&dlg, f] { f(dlg.m_hWnd); });
    }
};

TEST_F(DialogTest, ScriptedInputReachesTheMembersAndAFailedCheckKeepsTheDialogOpen)
{
    CSettingsDlg dlg;
    std::string strPng = std::string(std::getenv("LUMORA_TEST_ROOT") ? std::getenv("LUMORA_TEST_ROOT") : "/tmp") +
                         "/settings-dialog.png";
    bool bStillOpenAfterFailure = false;
    // Type 25 into the count: out of range. OK shows the range prompt and the dialog stays.
    Step(dlg, [&](HWND hDlg) { Host().QueueClickCenter(::GetDlgItem(hDlg, kIdcCount)); });
    // Selects the whole text so that 25 replaces the initial 5 instead of joining it.
    Step(dlg, [](HWND hDlg) { ::SendDlgItemMessageW(hDlg, kIdcCount, EM_SETSEL, 0, -1); });
    Host().QueueText(u"25");
    Step(dlg, [&](HWND hDlg) { Host().QueueClickCenter(::GetDlgItem(hDlg, IDOK)); });
    Step(dlg, [&](HWND hDlg) {
        bStillOpenAfterFailure = ::IsWindowVisible(hDlg) != FALSE;
        // The focus went back to the field, its text selected: typing replaces it.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hDlg, kIdcCount));
    });
    Host().QueueText(u"12");
    Step(dlg, [](HWND hDlg) {
        WCHAR sz[32];
        ::GetDlgItemTextW(hDlg, kIdcCount, sz, 32);
        EXPECT_EQ(CString(sz), CString(u"12"));
    });
    // Pick the third kind by keyboard and tick the check box.
    Step(dlg, [](HWND hDlg) { ::SetFocus(::GetDlgItem(hDlg, kIdcKind)); });
    // The kind starts at index 1, so a single press moves it to index 2, the value checked after
    // the dialog closes.
    Host().QueueKey(VK_DOWN);
    Step(dlg, [&](HWND hDlg) { Host().QueueClickCenter(::GetDlgItem(hDlg, kIdcBold)); });
    // The up arrow of the up-down control steps the count by one.
    Step(dlg, [&](HWND hDlg) {
        RECT rc;
        ::GetWindowRect(::GetDlgItem(hDlg, kIdcSpin), &rc);
        // Two pixels below the control's top edge lies in the up arrow; the click takes the count
        // from 12 to 13.
        Host().QueueClick((rc.left + rc.right) / 2, rc.top + 2);
    });
    RECT rcDialog{}, rcEdit{}, rcCombo{}, rcCheck{}, rcOk{};
    // The picture and the rectangles must be taken while the dialog is up. They are used after
    // DoModal, when its windows are gone.
    Step(dlg, [&](HWND hDlg) {
        EXPECT_TRUE(Host().SaveWindowPng(hDlg, strPng.c_str()));
        ::GetWindowRect(hDlg, &rcDialog);
        ::GetWindowRect(::GetDlgItem(hDlg, kIdcCount), &rcEdit);
        ::GetWindowRect(::GetDlgItem(hDlg, kIdcKind), &rcCombo);
        ::GetWindowRect(::GetDlgItem(hDlg, kIdcBold), &rcCheck);
        ::GetWindowRect(::GetDlgItem(hDlg, IDOK), &rcOk);
    });
    Step(dlg, [&](HWND hDlg) { Host().QueueClickCenter(::GetDlgItem(hDlg, IDOK)); });

    // Everything above was merely queued; the whole script runs inside this call.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bStillOpenAfterFailure);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"请输入一个在 1 和 20 之间的整数。"));
    EXPECT_EQ(dlg.m_nCount, 13);
    EXPECT_EQ(dlg.m_nKind, 2);
    EXPECT_EQ(dlg.m_bBold, 1);
    EXPECT_FALSE(::IsWindow(dlg.m_hWnd));

    // The saved picture shows the dialog face, the white fields, the tick and the buttons.
    CImageData image;
    ASSERT_EQ(LoadImageFromFile(strPng, image), ImageError::None);
    ASSERT_EQ(image.m_nWidth, rcDialog.right - rcDialog.left);
    ASSERT_EQ(image.m_nHeight, rcDialog.bottom - rcDialog.top);
    // Reads a pixel at an offset from a control's corner. Rectangles are in screen coordinates and
    // the picture starts at the dialog's corner, hence the subtraction; the mask drops the top
    // byte so that only colour is compared.
    auto pixel = [&](const RECT& rc, int dx, int dy) {
        return image.GetPixel(rc.left - rcDialog.left + dx, rc.top - rcDialog.top + dy) & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(rcEdit, rcEdit.right - rcEdit.left - 4, 5), 0xFFFFFFu);   // edit field
    EXPECT_EQ(pixel(rcCombo, 4, 4), 0xFFFFFFu);                              // combo field (not focused)
    EXPECT_EQ(pixel(rcOk, 0, 0), 0x646464u);                                 // the default button's frame
    EXPECT_EQ(pixel(rcOk, -2, 3), 0xF0F0F0u);                                // the dialog face
    // Any black pixel will do, so the exact shape of the tick is left open. The search keeps to
    // the 13 columns at the left, where the box is, ahead of the label's text.
    bool bTick = false;
    for (int y = 0; y < rcCheck.bottom - rcCheck.top; ++y)
        for (int x = 0; x < 13; ++x)
            bTick = bTick || pixel(rcCheck, x, y) == 0u;
    EXPECT_TRUE(bTick);
}

TEST_F(DialogTest, APostedMessageIsHandledBeforeTheModalLoopEnds)
{
    CSettingsDlg dlg;
    Step(dlg, [](HWND hDlg) { ::PostMessageW(hDlg, kMsgLater, 0, 0); });
    // Fails if the loop runs the next step before it has dispatched the message posted by the
    // previous one.
    Step(dlg, [&](HWND) { EXPECT_TRUE(dlg.m_bLaterHandled); });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bLaterHandled);
    EXPECT_EQ(dlg.m_nCount, 5);  // Cancel leaves the members
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRunsAndNoInputEndsIt)
{
    HWND hOwner = MakeTestWindow();
    CSettingsDlg dlg;
    dlg.m_pParentWnd = CWnd::FromHandle(hOwner);
    bool bOwnerDisabled = false;
    Step(dlg, [&](HWND) { bOwnerDisabled = !::IsWindowEnabled(hOwner); });
    // The script ends without an answer: the loop ends with -1 and leaves no quit behind.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_TRUE(::IsWindowEnabled(hOwner));
    MSG msg;
    // The filter looks at WM_QUIT alone. A quit left in the queue would end the next message loop
    // at once.
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(DialogTest, DialogUnitsFollowTheDialogFont)
{
    CSettingsDlg dlg;
    bool bChecked = false;
    Step(dlg, [&](HWND hDlg) {
        const SIZE sz = LumoraGetDialogBaseUnits(hDlg);
        // A rectangle of 4 by 8 dialog units is one base unit in each direction by definition, so
        // it must map to exactly the base units.
        RECT rc{0, 0, 4, 8};
        ::MapDialogRect(hDlg, &rc);
        EXPECT_EQ(rc.right, sz.cx);
        EXPECT_EQ(rc.bottom, sz.cy);
        RECT rcOk;
        ::GetWindowRect(::GetDlgItem(hDlg, IDOK), &rcOk);
        // Both edges (66 and 66 + 50 = 116) are converted and then subtracted, because rounding
        // makes that differ from converting the width. With a base unit of 7 the edges give 203 -
        // 116 = 87, while 50 units alone would give 88.
        EXPECT_EQ(rcOk.right - rcOk.left, MulDiv(116, sz.cx, 4) - MulDiv(66, sz.cx, 4));
        // Shows that the step ran; otherwise its checks could be skipped without a failure.
        bChecked = true;
    });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bChecked);
}

} // namespace
