/*
 * Opens the mark dialog through EditMarkLabel and checks what OK and Cancel leave in the
 * SMarkLabel record. The call blocks until the dialog closes, so Edit queues the step and the
 * button click first, and the step then acts on the open dialog. OK rebuilds the font part of the
 * record from the controls, while Cancel must leave every byte alone. The last test calls
 * GetDlgItemFloat directly on a small dialog of its own.
 */
#include "graphics/MarkDlg.h"

#include <cstring>
#include <functional>

#include "framework/UnitMapper.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace mark_dlg_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class MarkDlgTest : public pagetest::PageTest {
protected:
    void SetUp() override
    {
        pagetest::PageTest::SetUp();
        // The size names have to be loaded before MakeLabel or a test looks up the height of "12".
        InitFontSizeMaps(2052);
    }

    static SMarkLabel MakeLabel(LONG nEscapement, LONG nWeight)
    {
        SMarkLabel label;
        // In a LOGFONT a negative height means the character height without the internal leading;
        // the tests expect that sign back from the dialog.
        label.lf.lfHeight = -GetFontSizeByName(u"12");
        label.lf.lfEscapement = nEscapement;
        label.lf.lfOrientation = nEscapement;
        label.lf.lfWeight = nWeight;
        // sizeof of a literal counts its terminator, so the copies into the fixed arrays end with
        // a zero.
        std::memcpy(label.lf.lfFaceName, u"宋体", sizeof(u"宋体"));
        std::memcpy(label.szText, u"AB", sizeof(u"AB"));
        std::memcpy(label.szSuperscript, u"2", sizeof(u"2"));
        return label;
    }

    // Runs EditMarkLabel; the step acts on the open dialog, then the button ends it.
    int Edit(SMarkLabel& label, const std::function<void(HWND)>& fnStep, UINT nButton = IDOK)
    {
        // The queued step keeps its own copies of the function and the button. The click is queued
        // only after fnStep has run, so it cannot close the dialog before the edits are made.
        Host().QueueStep([=] {
            HWND hDialog = ::GetActiveWindow();
            fnStep(hDialog);
            Host().QueueClickCenter(::GetDlgItem(hDialog, static_cast<int>(nButton)));
        });
        // The result is 1 after OK and 0 after Cancel.
        return EditMarkLabel(&label);
    }
};

TEST_F(MarkDlgTest, TheAngleIsStoredInTenthsAndShownWithTwoDecimals)
{
    // 300 tenths of a degree are shown as 30.00, and 45.5 typed in comes back as 455.
    SMarkLabel label = MakeLabel(300, 400);
    EXPECT_EQ(Edit(label,
                   [](HWND hDialog) {
                       EXPECT_EQ(ItemText(hDialog, IDC_MARK_ANGLE), CString(u"30.00D"));
                       EXPECT_EQ(::IsDlgButtonChecked(hDialog, IDC_MARK_BOLD), static_cast<UINT>(BST_UNCHECKED));
                       Type(hDialog, IDC_MARK_ANGLE, u"45.5");
                       Notify(hDialog, IDC_MARK_ANGLE, EN_KILLFOCUS);
                       EXPECT_EQ(ItemText(hDialog, IDC_MARK_ANGLE), CString(u"45.50D"));
                   }),
              1);
    EXPECT_EQ(label.lf.lfEscapement, 455);
    EXPECT_EQ(label.lf.lfOrientation, 455);
    // The weight is made anew from the check box, so an unchecked box stores 0 and not the old
    // 400.
    EXPECT_EQ(label.lf.lfWeight, 0);  // 400 is not bold
    EXPECT_EQ(CString(label.szText), CString(u"AB"));
    EXPECT_EQ(CString(label.szSuperscript), CString(u"2"));
}

TEST_F(MarkDlgTest, BoldAndItalicComeFromTheCheckBoxesAndCancelChangesNothing)
{
    SMarkLabel label = MakeLabel(0, kMarkBoldWeight);
    // The width is set to something other than 0 to show that OK resets it; with 0 the font mapper
    // picks the width that suits the height.
    label.lf.lfWidth = 9;
    EXPECT_EQ(Edit(label, [](HWND hDialog) {
                  EXPECT_EQ(::IsDlgButtonChecked(hDialog, IDC_MARK_BOLD), static_cast<UINT>(BST_CHECKED));
                  ::CheckDlgButton(hDialog, IDC_MARK_ITALIC, BST_CHECKED);
              }),
              1);
    EXPECT_EQ(label.lf.lfWeight, kMarkBoldWeight);
    EXPECT_EQ(label.lf.lfItalic, 1);
    EXPECT_EQ(label.lf.lfWidth, 0);

    // The copy is taken after the first edit, so the cancel is measured against the record as OK
    // left it.
    const SMarkLabel before = label;
    EXPECT_EQ(Edit(label, [](HWND hDialog) { Type(hDialog, IDC_MARK_TEXT, u"changed"); }, IDCANCEL), 0);
    EXPECT_EQ(std::memcmp(&label, &before, sizeof(SMarkLabel)), 0);
}

TEST_F(MarkDlgTest, FacesAreTrueTypeFamiliesListedOnceWithoutVerticalForms)
{
    SMarkLabel label = MakeLabel(0, 0);
    Edit(label, [](HWND hDialog) {
        HWND hFaces = ::GetDlgItem(hDialog, IDC_MARK_FACE);
        const int nCount = static_cast<int>(::SendMessageW(hFaces, CB_GETCOUNT, 0, 0));
        EXPECT_GT(nCount, 0);
        CString strPrevious;
        for (int i = 0; i < nCount; ++i) {
            WCHAR szFace[LF_FACESIZE] = {};
            ::SendMessageW(hFaces, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szFace));
            // GDI lists the vertical form of a face under its name with a leading @.
            EXPECT_NE(szFace[0], u'@');
            // Only neighbours are compared, so a repeated name shows up when the equal entries
            // stand side by side, as they do in a sorted list.
            EXPECT_NE(CString(szFace), strPrevious);
            strPrevious = szFace;
        }
    });
}

TEST_F(MarkDlgTest, ASizeAndThenAFaceChangeKeepTheCharacterHeight)
{
    SMarkLabel label = MakeLabel(250, 0);
    label.lf.lfHeight = 12345;  // no size has this height: the dialog starts on "12"
    const int nSize = GetFontSizeByName(u"12");
    int nChosenSize = 0;
    // Locals may be captured by reference, because Edit returns only after the step has run.
    Edit(label, [&](HWND hDialog) {
        HWND hSizes = ::GetDlgItem(hDialog, IDC_MARK_SIZE);
        WCHAR szName[32] = {};
        const int nSel = static_cast<int>(::SendMessageW(hSizes, CB_GETCURSEL, 0, 0));
        ::SendMessageW(hSizes, CB_GETLBTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(szName));
        EXPECT_EQ(CString(szName), CString(u"12"));
        pagetest::ChooseItem(hDialog, IDC_MARK_SIZE, 0);
        ::SendMessageW(hSizes, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(szName));
        nChosenSize = GetFontSizeByName(szName);
        // The face is changed last and must not bring back the height the dialog started with.
        pagetest::ChooseItem(hDialog, IDC_MARK_FACE, 0);
    });
    // If the first size in the list were "12" itself, the height check below would prove nothing.
    EXPECT_NE(nChosenSize, nSize);
    EXPECT_EQ(label.lf.lfHeight, -nChosenSize);
    EXPECT_EQ(label.lf.lfEscapement, 250);
}

TEST_F(MarkDlgTest, TheFieldsTakeNoMoreThanTheRecordHoldsWithItsTerminator)
{
    SMarkLabel label = MakeLabel(0, 0);
    Edit(label, [](HWND hDialog) {
        EXPECT_EQ(::SendDlgItemMessageW(hDialog, IDC_MARK_TEXT, EM_GETLIMITTEXT, 0, 0), kMarkTextUnits - 1);
        EXPECT_EQ(::SendDlgItemMessageW(hDialog, IDC_MARK_SUBSCRIPT, EM_GETLIMITTEXT, 0, 0), kMarkScriptUnits - 1);
        // The text is longer than the field takes, so the length read back shows where it was cut
        // off.
        Type(hDialog, IDC_MARK_SUBSCRIPT, u"0123456789abcdefghij");
    });
    EXPECT_EQ(CString(label.szSubscript).GetLength(), kMarkScriptUnits - 1);
}

TEST_F(MarkDlgTest, GetDlgItemFloatReadsTheLeadingNumber)
{
    static const struct {
        // The cases cover leading blanks, a unit after the number, an exponent (-3e1 is -30), and
        // text with no number, which gives 0.
        const char16_t* pszText;
        float fValue;
    } kCases[] = {{u" 45.50D", 45.5f}, {u"abc", 0.0f}, {u"-3e1x", -30.0f}, {u"", 0.0f}};
    CDialog& host = MakeHost();
    static const CDialogTemplate edit = [] {
        CDialogTemplate d(u"", 100, 40, WS_CHILD | DS_SETFONT);
        d.AddEdit(100, 5, 5, 80, 12);
        return d;
    }();
    CDialog child(&edit);
    ASSERT_TRUE(child.CreateIndirect(&edit, &host));
    for (const auto& c : kCases) {
        SCOPED_TRACE(CString(c.pszText).GetLength());
        ::SetDlgItemTextW(child.m_hWnd, 100, c.pszText);
        // 99 is in none of the cases, so an expected 0 must have been written by the call and is
        // not a leftover.
        float fValue = 99.0f;
        GetDlgItemFloat(&child, 100, &fValue);
        EXPECT_FLOAT_EQ(fValue, c.fValue);
    }
}

} // namespace mark_dlg_test
