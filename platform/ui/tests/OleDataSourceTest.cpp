/*
 * Checks the way of data from a COleDataSource over the clipboard to a COleDataObject, and the
 * paste special dialog that chooses among the formats on the clipboard. Ownership moves along that
 * way: the source keeps what it accepts, a successful SetClipboard passes it to the clipboard, and
 * what the data object hands out is for the test to free. Dialog answers are queued in the
 * headless host before DoModal, which takes them from there.
 */
#include "platform/ui/OleDataSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/Memory.h"
#include "platform/base/Resource.h"
#include "platform/gdi/EnhMetaFileDC.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/PasteFormatDialog.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace oledatasourcetest {

constexpr UINT kIdsFirstName = 64901;
constexpr UINT kIdsSecondName = 64902;
// The line break splits the first entry into a name and a further text. The dialog is expected to
// list only the part before the break.
const StringTableEntry kStrings[] = {
    {kIdsFirstName, u"第一\n 第一种"},
    {kIdsSecondName, u"Second"},
};

// Stores the bytes without a terminator, so the block's size is the only record of their length.
// The caller owns the handle until a source or the clipboard takes it.
HGLOBAL Block(const std::string& str)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, str.size());
    std::memcpy(GlobalLock(h), str.data(), str.size());
    GlobalUnlock(h);
    return h;
}

std::string Text(HGLOBAL h)
{
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string str(p, GlobalSize(h));
    GlobalUnlock(h);
    return str;
}

// The frame is in hundredths of a millimetre, so 265 is 2.65 mm a side. Nothing is drawn, yet the
// closing record makes the bits larger than the bare header.
HENHMETAFILE SmallMetaFile()
{
    const RECT rcFrame{0, 0, 265, 265};
    HDC hDC = CreateEnhMetaFile(nullptr, nullptr, &rcFrame, nullptr);
    return CloseEnhMetaFile(hDC);
}

void PutOnClipboard(UINT nFormat, const std::string& str)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Clears the formats of earlier data, which would otherwise still be offered beside the new
    // one.
    EmptyClipboard();
    // The clipboard owns the block from here on, so it is not freed.
    SetClipboardData(nFormat, Block(str));
    CloseClipboard();
}

} // namespace oledatasourcetest

LUMORA_REGISTER_STRINGS(oledatasourcetest::kStrings);

using OleDataSourceTest = UiTest;

TEST_F(OleDataSourceTest, EveryCachedFormatReachesTheClipboardInOrderAndReadsBack)
{
    using namespace oledatasourcetest;
    const UINT nPrivate = RegisterClipboardFormat(u"TEST_PRIVATE_FORMAT");
    COleDataSource source;
    STGMEDIUM medium;
    medium.tymed = TYMED_ENHMF;
    medium.hEnhMetaFile = SmallMetaFile();
    ASSERT_TRUE(source.CacheData(CF_ENHMETAFILE, &medium));
    source.CacheGlobalData(nPrivate, Block("first"));
    source.CacheGlobalData(nPrivate, Block("objects"));  // the newer data wins
    source.CacheGlobalData(CF_TEXT, Block("abc"));
    // Four calls leave three formats, because the second block for the private format replaced the
    // first.
    EXPECT_EQ(source.GetFormatCount(), 3);
    ASSERT_TRUE(source.SetClipboard());
    // The handles now belong to the clipboard, so the source must not keep them.
    EXPECT_EQ(source.GetFormatCount(), 0);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    // A lower bound, since the clipboard may offer converted formats after those it was given. The
    // private format is still second, so replacing its data did not move it.
    ASSERT_GE(data.GetFormats().size(), 3u);
    EXPECT_EQ(data.GetFormats()[0], CF_ENHMETAFILE);
    EXPECT_EQ(data.GetFormats()[1], nPrivate);
    EXPECT_EQ(data.GetFormats()[2], CF_TEXT);
    HGLOBAL hObjects = data.GetGlobalData(nPrivate);
    ASSERT_NE(hObjects, nullptr);
    EXPECT_EQ(Text(hObjects), "objects");
    GlobalFree(hObjects);
    HENHMETAFILE hCopy = data.GetEnhMetaFile();
    ASSERT_NE(hCopy, nullptr);
    EXPECT_GT(GetEnhMetaFileBits(hCopy, 0, nullptr), sizeof(ENHMETAHEADER));
    DeleteEnhMetaFile(hCopy);
    // A metafile is no global block, and a missing format gives nothing.
    EXPECT_EQ(data.GetGlobalData(CF_ENHMETAFILE), nullptr);
    EXPECT_EQ(data.GetGlobalData(CF_DIB), nullptr);

    // The clipboard owns what it was given: emptied, it frees the metafile too.
    const HENHMETAFILE hGiven = medium.hEnhMetaFile;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(GetEnhMetaFileBits(hGiven, 0, nullptr), 0u);
}

TEST_F(OleDataSourceTest, ABusyClipboardKeepsItsDataAndTheSourceFailsLoudly)
{
    using namespace oledatasourcetest;
    PutOnClipboard(CF_TEXT, "kept");
    // A made-up handle that stands for another window holding the clipboard open, which makes the
    // source's own attempt to open it fail.
    const HWND hOther = reinterpret_cast<HWND>(0x1234);
    ASSERT_TRUE(OpenClipboard(hOther));
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, Block("new"));
    EXPECT_FALSE(source.SetClipboard());
    // A failed transfer leaves the data with the source, so it is not lost.
    EXPECT_EQ(source.GetFormatCount(), 1);
    CloseClipboard();
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    HGLOBAL h = data.GetGlobalData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    // Going through c_str cuts the text at the first zero, so bytes after a terminator do not
    // matter.
    EXPECT_EQ(std::string(Text(h).c_str()), "kept");
    GlobalFree(h);
}

TEST_F(OleDataSourceTest, AMetafileIsTakenOnlyAsAnEnhancedMetafile)
{
    using namespace oledatasourcetest;
    COleDataSource source;
    STGMEDIUM medium;
    medium.tymed = TYMED_ENHMF;
    medium.hEnhMetaFile = SmallMetaFile();
    EXPECT_FALSE(source.CacheData(CF_DIB, &medium));
    medium.tymed = 4;  // a stream: not offered here
    EXPECT_FALSE(source.CacheData(CF_ENHMETAFILE, &medium));
    EXPECT_EQ(source.GetFormatCount(), 0);
    // Both calls refused the metafile, so it still belongs to the test.
    DeleteEnhMetaFile(medium.hEnhMetaFile);
}

TEST_F(OleDataSourceTest, PasteSpecialListsOfferedFormatsByNameAndReturnsTheChoice)
{
    using namespace oledatasourcetest;
    const UINT nPrivate = RegisterClipboardFormat(u"TEST_PRIVATE_FORMAT");
    PutOnClipboard(nPrivate, "x");
    CPasteFormatDialog dlg;
    dlg.AddFormat(CF_TEXT, kIdsSecondName);   // not offered
    dlg.AddFormat(nPrivate, kIdsFirstName);
    CommonDialogAnswer answer;
    answer.nResult = 1;
    // The index counts the listed names, not the AddFormat calls. CF_TEXT is not on the clipboard
    // and is left out, so 0 means the private format.
    answer.dwValue = 0;
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    ASSERT_EQ(dlg.DoModal(), 1);
    ASSERT_EQ(dlg.GetListedNames().size(), 1u);
    EXPECT_EQ(dlg.GetListedNames()[0], CString(u"第一"));
    EXPECT_EQ(dlg.GetSelectedFormat(), nPrivate);
    const auto dialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].strKind, CString(u"PasteSpecial"));
    EXPECT_EQ(dialogs[0].strInitial, CString(u"第一"));

    // An answer past the list, or a cancel, chooses nothing.
    answer.dwValue = 5;
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_EQ(dlg.GetSelectedFormat(), 0u);
    // No answer is queued this time, and the host then answers as a cancel.
    EXPECT_EQ(dlg.DoModal(), 2);
}

TEST_F(OleDataSourceTest, PasteSpecialWithNothingOfferedAsksNothing)
{
    using namespace oledatasourcetest;
    PutOnClipboard(CF_DIB, "bits");
    CPasteFormatDialog dlg;
    dlg.AddFormat(CF_TEXT, kIdsSecondName);
    EXPECT_EQ(dlg.DoModal(), 2);
    // With an empty list the dialog returns 2 without passing any request to the host.
    EXPECT_TRUE(CHeadlessHost::Get().GetCommonDialogs().empty());
}
