// The editing view's font command runs the font sheet: a size chosen there reaches both
// fonts of the selected run and stays through a save and a reopen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "textdialogs/FormatDialogIds.h"
#include "view/QLViewFormat.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_font_sheet_test {

using qlview_format_test::FormatCommandTest;

constexpr UINT kCmdFontDialog = 33434;

// The real sheet, with the answer it gave kept for the test.
class CRecordingFontDialogs : public CFormatDialogs {
public:
    BOOL RunFontDialog(CQLView* pView, FONTDIALOGRECORD* pRecord, int nPage) override
    {
        // The real sheet runs first, so the copy below holds what the user's input left in the
        // record and not what the view passed in.
        const BOOL bOk = CFormatDialogs::RunFontDialog(pView, pRecord, nPage);
        answer = *pRecord;
        return bOk;
    }
    FONTDIALOGRECORD answer;
};

// Walks the direct children of the sheet and returns the first visible one that holds the font
// size box. The visibility check skips pages that exist but are not in front. Returns null when no
// child fits.
HWND FontPageOf(HWND hSheet)
{
    for (HWND h = ::GetWindow(hSheet, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h) && ::GetDlgItem(h, static_cast<int>(IDC_FONT_SIZE)) != nullptr)
            return h;
    return nullptr;
}

int DecipointsAt(CTextEditObj* pText, int nPos)
{
    const CFontInfo* pFont = pText->GetFontAt(nPos);
    // Heights are stored as negative numbers, so the sign is dropped before converting. A missing
    // font gives -1, which fails a comparison with a real size instead of crashing.
    return pFont != nullptr ? UnitsToDecipoints(std::abs(pFont->GetHeight())) : -1;
}

// The size at a position of a text read into a document data of its own.
int DecipointsIn(CDocData& data, CTextEditObj* pText, int nPos)
{
    // The position yields a font id, which is looked up in the given document data. An id has
    // meaning only within the data that the text was read into.
    const CFontInfo* pFont = data.GetFontInfo(pText->GetFontList().GetValueAt(nPos));
    return pFont != nullptr ? UnitsToDecipoints(std::abs(pFont->GetHeight())) : -1;
}

TEST_F(FormatCommandTest, TheFontSheetSetsTheSizeOfBothFontsOfTheSelectedRun)
{
    // Two Western characters followed by two East-Asian ones: positions 0 and 2 below each stand
    // for one of the two fonts.
    CTextRectObj* pBox = AddTextBox(u"ab中文");
    ASSERT_NE(pBox, nullptr);
    Select(pBox);
    ActivateObject(pBox, m_pView, TRUE);
    CTextEditObj* pText = pBox->GetInnerText();
    // The run's own Western and East-Asian fonts, at 12 points.
    CFontInfo western, asian;
    western.InitFont(u"Arial", 0, -DecipointsToUnits(120), 0, 0, 0, 0, 0, 0);
    asian.InitFont(u"宋体", 0, -DecipointsToUnits(120), 0, 0, 0, 0, 0, 0);
    CDocData* pData = m_pDoc->GetDocData();
    pText->SetRequestedFonts(0, pText->GetLength() - 1, pData->FindOrAddFontInfo(western, TRUE),
                             pData->FindOrAddFontInfo(asian, TRUE));
    // Confirms the starting size of 12 points, so that the 220 found later must come from the
    // sheet.
    ASSERT_EQ(DecipointsAt(pText, 0), 120);
    pText->SelectAll();
    CRecordingFontDialogs dialogs;
    SetFormatDialogs(&dialogs);
    const std::string strPng = (std::filesystem::temp_directory_path() / "lumora-view-font-sheet.png").string();
    // Queued before the command is sent, because the command does not return until the sheet is
    // closed. The step runs while the sheet is open and works on it like a user would.
    CHeadlessHost::Get().QueueStep([&] {
        HWND hSheet = ::GetActiveWindow();
        HWND hPage = FontPageOf(hSheet);
        ASSERT_NE(hPage, nullptr);
        EXPECT_TRUE(CHeadlessHost::Get().SaveWindowPng(hSheet, strPng.c_str()));
        // A start index of -1 searches the list from its beginning. The entry is the Chinese size
        // name for 22 points, hence 220 tenths of a point below. CB_SETCURSEL sends no
        // notification of its own, so CBN_SELCHANGE is sent by hand afterwards; without it the
        // page would not learn of the new choice.
        const LRESULT nItem = ::SendDlgItemMessageW(hPage, static_cast<int>(IDC_FONT_SIZE), CB_FINDSTRINGEXACT,
                                                    static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"二号"));
        ::SendDlgItemMessageW(hPage, static_cast<int>(IDC_FONT_SIZE), CB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
        ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hPage, static_cast<int>(IDC_FONT_SIZE))));
        // The click on OK is queued instead of sent, so this step can finish before the sheet
        // closes.
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hSheet, IDOK));
    });
    ASSERT_TRUE(Command(kCmdFontDialog));
    // The recorder is a local object, so it is unregistered as soon as the command is done.
    SetFormatDialogs(nullptr);
    ActivateObject(pBox, m_pView, FALSE);

    // A single bit is set: the sheet reports one kind of change, although the new size went to
    // both fonts.
    EXPECT_EQ(dialogs.answer.dwChangeMask, 0x2u);
    EXPECT_EQ(dialogs.answer.fontAsian.nDecipoints, 220);
    EXPECT_EQ(dialogs.answer.fontWestern.nDecipoints, 220);
    EXPECT_EQ(DecipointsAt(pText, 0), 220);   // Western
    EXPECT_EQ(DecipointsAt(pText, 2), 220);   // East-Asian
    EXPECT_TRUE(std::filesystem::exists(strPng));

    CScratchFolder scratch;
    const CString strPath = scratch.Wide("sized.lmd");
    ASSERT_TRUE(SaveDocumentFile(*m_pDoc->GetDocData(), strPath, EmbeddedFileSave::Every));
    std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<BYTE> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Declared before the data that takes its address, so it is destroyed after that data.
    CQLDoc reopenedDoc;
    CDocData reopened(&reopenedDoc);
    ASSERT_TRUE(reopened.InitNewDocument());
    ASSERT_TRUE(OpenDocumentImage(reopened, image.data(), static_cast<UINT>(image.size())));
    auto* pSlides = dynamic_cast<CRichTextObj*>(reopened.GetContainer(kContainerSlides));
    ASSERT_NE(pSlides, nullptr);
    ASSERT_EQ(pSlides->GetPage(0)->GetObjectCount(), 1);
    auto* pRead = dynamic_cast<CTextRectObj*>(pSlides->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pRead, nullptr);
    // The fonts are resolved in the reopened data, not in the original document, so the sizes
    // really come from the saved file.
    EXPECT_EQ(DecipointsIn(reopened, pRead->GetInnerText(), 0), 220);
    EXPECT_EQ(DecipointsIn(reopened, pRead->GetInnerText(), 2), 220);
}

} // namespace qlview_font_sheet_test
