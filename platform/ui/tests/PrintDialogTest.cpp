#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class PrintDialogTest : public UiTest {};

TEST_F(PrintDialogTest, ReturnDefaultNamesThePrinterAndMakesItsDCWithoutAsking)
{
    CPrintDialog dlg(FALSE);
    ASSERT_TRUE(dlg.GetDefaults());
    EXPECT_TRUE(CHeadlessHost::Get().GetCommonDialogs().empty());
    EXPECT_EQ(dlg.GetDeviceName(), u"Lumora Printer");
    EXPECT_EQ(dlg.GetPortName(), u"LPT1:");
    ASSERT_NE(dlg.GetPrinterDC(), nullptr);
    EXPECT_TRUE(IsPrinterDC(dlg.GetPrinterDC()));
    EXPECT_EQ(dlg.GetCopies(), 1);
}

TEST_F(PrintDialogTest, APageRangeOutsideTheDocumentIsRefusedAndTheNextAnswerTaken)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 10;
    CommonDialogAnswer bad;
    bad.nResult = IDOK;
    bad.arrStrings = {u"range=pages", u"from=3", u"to=12"};
    CommonDialogAnswer good = bad;
    good.arrStrings = {u"range=pages", u"from=3", u"to=5", u"copies=2", u"collate=1"};
    CHeadlessHost::Get().QueueCommonDialogAnswer(bad);
    CHeadlessHost::Get().QueueCommonDialogAnswer(good);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.PrintRange());
    EXPECT_EQ(dlg.GetFromPage(), 3);
    EXPECT_EQ(dlg.GetToPage(), 5);
    EXPECT_EQ(dlg.GetCopies(), 2);  // in the device mode
    EXPECT_EQ(dlg.GetDevMode()->dmCollate, 1);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    EXPECT_NE(dlg.GetPrinterDC(), nullptr);
}

TEST_F(PrintDialogTest, CancelReturnsCancelAndABadRecordSizeIsAnError)
{
    CPrintDialog dlg(FALSE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPrinterDC(), nullptr);
    PRINTDLGW pd{};
    pd.lStructSize = 1;
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

} // namespace
