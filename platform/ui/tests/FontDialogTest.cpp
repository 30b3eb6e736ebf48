/*
 * Runs the font dialog on answers queued in the headless host, without operating a window. One
 * test goes through CFontDialog, the others call ChooseFontW with a CHOOSEFONTW that points at a
 * local LOGFONTW. They check how the strings and the colour of an answer end up in those records,
 * and what happens to a size that is out of range.
 */
#include <gtest/gtest.h>

#include "platform/ui/FontDialog.h"
#include "platform/ui/FontDialogWindow.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class FontDialogTest : public UiTest {};

TEST_F(FontDialogTest, TheAnswerBecomesTheLogFontAndWhatItLeavesOutStays)
{
    LOGFONTW lf{};
    lf.lfHeight = -16;  // 12 points at 96 dpi
    lf.lfWeight = 400;
    lf.lfCharSet = 134;
    // lf starts zeroed, so the two copied characters stay terminated.
    std::copy_n(u"宋体", 2, lf.lfFaceName);
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    // The first string is a bare face name here; the other tests write it as "face=". Size and
    // italic are left out, so they come from lf.
    answer.arrStrings = {u"黑体", u"weight=700", u"underline=1"};
    answer.dwValue = RGB(200, 0, 0);
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    CFontDialog dlg(&lf);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFaceName(), u"黑体");
    // Tenths of a point: 16 * 720 / 96 = 120.
    EXPECT_EQ(dlg.GetSize(), 120);
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_TRUE(dlg.IsUnderline());
    EXPECT_FALSE(dlg.IsItalic());
    EXPECT_EQ(dlg.GetColor(), RGB(200, 0, 0));
    LOGFONTW lfOut{};
    dlg.GetCurrentFont(&lfOut);
    EXPECT_EQ(lfOut.lfHeight, -16);
    EXPECT_EQ(lfOut.lfCharSet, 134);
    EXPECT_EQ(CHeadlessHost::Get().GetCommonDialogs().at(0).strInitial, u"宋体");
}

TEST_F(FontDialogTest, ASizeOutsideTheLimitsIsRefusedAndAskedAgain)
{
    LOGFONTW lf{};
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof(cf);
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_LIMITSIZE;
    cf.nSizeMin = 8;
    cf.nSizeMax = 72;
    CommonDialogAnswer tooBig;
    tooBig.nResult = IDOK;
    // The answer counts in tenths of a point and the limits in whole points, so 800 is 80 points,
    // above 72.
    tooBig.arrStrings = {u"face=Arial", u"size=800"};
    CommonDialogAnswer fine = tooBig;
    fine.arrStrings = {u"face=Arial", u"size=240"};
    CHeadlessHost::Get().QueueCommonDialogAnswer(tooBig);
    // The refused answer costs one message box, after which the dialog takes this second one.
    CHeadlessHost::Get().QueueCommonDialogAnswer(fine);
    ASSERT_TRUE(ChooseFontW(&cf));
    EXPECT_EQ(cf.iPointSize, 240);
    // 240 * 96 / 720 = 32.
    EXPECT_EQ(lf.lfHeight, -32);
    EXPECT_EQ(CString(lf.lfFaceName), u"Arial");
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    cf.nSizeMax = 4;
    EXPECT_FALSE(ChooseFontW(&cf));
    EXPECT_EQ(CommDlgExtendedError(), CFERR_MAXLESSTHANMIN);
}

TEST_F(FontDialogTest, TheAnswersSizeMayBeAChineseSizeName)
{
    struct Case {
        const char16_t* pszSize;
        int nTenths;
    };
    // "8" is a table entry too, but a number in the answer stays tenths of a point.
    static const Case kCases[] = {{u"size=五号", 105}, {u"size= 小初 ", 360}, {u"size=240", 240}, {u"size=8", 8}};
    // Blanks around a size name are ignored, so " 小初 " still gives 360. CF_LIMITSIZE is not set,
    // which lets the 0.8 point of "size=8" through.
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(CString(c.pszSize)));
        LOGFONTW lf{};
        CHOOSEFONTW cf{};
        cf.lStructSize = sizeof(cf);
        cf.lpLogFont = &lf;
        cf.Flags = CF_SCREENFONTS;
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings = {u"face=Arial", c.pszSize};
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
        ASSERT_TRUE(ChooseFontW(&cf));
        EXPECT_EQ(cf.iPointSize, c.nTenths);
        EXPECT_EQ(lf.lfHeight, -MulDiv(c.nTenths, lumora::fontdlg::LogPixelsY(nullptr), 720));
    }
}

} // namespace
