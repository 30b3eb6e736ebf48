/*
 * Tests the print dialog's data side without operating its window: defaults, the proposed PDF
 * path, page range checks, errors and the reading of global memory blocks. Where a dialog has to
 * be answered, the test queues answers in the headless host and DoModal takes them in order; with
 * none queued it returns as cancelled. Results are then read from the CPrintDialog or the
 * PRINTDLGW record.
 */
#include <gtest/gtest.h>

#include "platform/base/Memory.h"
#include "platform/base/String.h"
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

TEST_F(PrintDialogTest, ThePdfPrinterProposesTheDocumentsNameAsAPdfInTheDocumentsFolder)
{
    struct ProposedCase {
        LPCWSTR pszFolder;
        LPCWSTR pszDocument;
        LPCWSTR pszProposed;
    };
    // Only the last extension is replaced, so light.v2.lmd becomes light.v2.pdf. A folder in the
    // document's name gives way to the output folder, a slash is not doubled, a leading dot
    // doesn't start an extension, and an empty name gives no proposal.
    static const ProposedCase kCases[] = {
        {u"/home/teacher/lessons", u"Optics.lmd", u"/home/teacher/lessons/Optics.pdf"},
        {u"/home/teacher/lessons/", u"light.v2.lmd", u"/home/teacher/lessons/light.v2.pdf"},
        {u"/srv", u"/elsewhere/Lesson", u"/srv/Lesson.pdf"},
        {u"/srv", u".lmd", u"/srv/.lmd.pdf"},
        {u"/srv", u"", u""},
    };
    for (const ProposedCase& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszDocument));
        lumora::printdlg::SetPdfOutputFolder(c.pszFolder);
        EXPECT_EQ(lumora::printdlg::ProposedPdfPath(c.pszDocument), CString(c.pszProposed));
        EXPECT_EQ(lumora::printdlg::LocationOf(lumora::printdlg::kPrinterName), CString(c.pszFolder));
    }
    // A document never saved has no folder: the home folder serves.
    lumora::printdlg::SetPdfOutputFolder(CString());
    // An empty folder must not make the PDF printer fall back to a port name as its location.
    EXPECT_NE(lumora::printdlg::LocationOf(lumora::printdlg::kPrinterName), CString(u"LPT1:"));
    EXPECT_FALSE(lumora::printdlg::PdfOutputFolder().IsEmpty());
}

TEST_F(PrintDialogTest, APageRangeOutsideTheDocumentIsRefusedAndTheNextAnswerTaken)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 10;
    CommonDialogAnswer bad;
    bad.nResult = IDOK;
    // The last page allowed is 10, so 12 is refused with a message box, and the same DoModal goes
    // on to the second answer.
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
    // No answer is queued, so this is a cancel, and no printer DC is made.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPrinterDC(), nullptr);
    PRINTDLGW pd{};
    // The size field is checked against the record; the call returns FALSE just as a cancel does,
    // so the error code tells the two apart.
    pd.lStructSize = 1;
    EXPECT_FALSE(PrintDlgW(&pd));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

// A device names block from another program is read only within itself: an offset past its
// end gives an empty name, a name without its closing NUL stops at the block's end.
TEST_F(PrintDialogTest, DeviceNamesAreReadOnlyWithinTheirBlock)
{
    using lumora::printdlg::DevName;
    using lumora::printdlg::ReadDevName;
    // Offsets in DEVNAMES count WCHARs from the start of the block. Its four WORDs take 4 units,
    // so the block has 7: "a" at 4, its NUL at 5 and "b" at 6.
    constexpr WORD kHeaderUnits = sizeof(DEVNAMES) / sizeof(WCHAR);
    constexpr WORD kUnits = kHeaderUnits + 3;
    HGLOBAL h = ::GlobalAlloc(GHND, kUnits * sizeof(WCHAR));
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<DEVNAMES*>(::GlobalLock(h));
    ASSERT_NE(p, nullptr);
    auto* psz = reinterpret_cast<WCHAR*>(p);
    psz[kHeaderUnits] = u'a';
    psz[kHeaderUnits + 1] = 0;
    psz[kHeaderUnits + 2] = u'b';  // the last unit, no NUL after it
    p->wDriverOffset = kHeaderUnits;
    p->wOutputOffset = kHeaderUnits + 2;
    // Unit 32767 lies far past the 7 allocated ones.
    p->wDeviceOffset = 0x7FFF;
    ::GlobalUnlock(h);
    EXPECT_EQ(ReadDevName(h, DevName::Driver), u"a");
    EXPECT_EQ(ReadDevName(h, DevName::Output), u"b");
    EXPECT_TRUE(ReadDevName(h, DevName::Device).IsEmpty());
    EXPECT_TRUE(ReadDevName(nullptr, DevName::Device).IsEmpty());
    ::GlobalFree(h);
}

// A device mode block too small for the record is no device mode: nothing reads past its end.
TEST_F(PrintDialogTest, ADeviceModeBlockTooSmallForTheRecordIsNone)
{
    CPrintDialog dlg(FALSE);
    dlg.m_pd.hDevMode = ::GlobalAlloc(GHND, 8);
    // Makes the copies come from the device mode, so GetCopies has to cope with having none and
    // answers 1.
    dlg.m_pd.Flags |= PD_USEDEVMODECOPIES;
    EXPECT_EQ(dlg.GetDevMode(), nullptr);
    EXPECT_EQ(dlg.GetCopies(), 1);
    ::GlobalFree(dlg.m_pd.hDevMode);
    // The test has freed the block itself, so the dialog must not keep the stale handle.
    dlg.m_pd.hDevMode = nullptr;
}

} // namespace
