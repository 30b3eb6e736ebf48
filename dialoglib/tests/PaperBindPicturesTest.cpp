// The paper binding, drawing grid, page number and default settings dialogs as they open,
// saved headless as PNG pictures into the test root (orvane-*.png) for a person to look at,
// then closed without changing the host's records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "dialoglib/DlgSetPaperbind.h"
#include "dialoglib/PageNumRecords.h"
#include "dialoglib/tests/PaperBindTestSteps.h"
#include "platform/ui/WindowRender.h"

namespace paper_bind_pictures_test {

using namespace paper_bind_steps;

// Opens dialogs through their exports, saves a picture of each and cancels it. Picture() handles a
// dialog that is shown just as it opens: it queues a step that saves and cancels, runs the export,
// then checks the result and the file. The font page and the entry dialog need clicks first, so
// the test queues those steps itself and shares only SaveActive() and ExpectSaved(). The tests
// check that pictures exist and have some size, not what they show.
class PaperBindPicturesTest : public FakeEngineTest {
protected:
    static std::string PicturePath(const std::string& strName)
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        return std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/orvane-" + strName + ".png";
    }
    // Saves the active window, then lets the caller's step close it.
    static void SaveActive(const std::string& strName, BOOL& bSaved)
    {
        // Windows are brought up to date first, so that the picture shows them as painted.
        LumoraUpdateAllWindows();
        bSaved = LumoraSaveWindowPng(Active(), PicturePath(strName).c_str());
    }
    static void ExpectSaved(const std::string& strName, BOOL bSaved)
    {
        EXPECT_TRUE(bSaved) << strName;
        // A missing file counts as size 0, because file_size() would throw on it; the limit of
        // 1000 bytes also catches an empty or cut-off file.
        EXPECT_GT(std::filesystem::exists(PicturePath(strName)) ? std::filesystem::file_size(PicturePath(strName)) : 0, 1000u)
            << strName;
    }
    void Picture(const std::string& strName, const std::function<int()>& show)
    {
        // An old picture from an earlier run would pass the check, so it is removed first.
        // Removing a file that is not there is no error.
        std::filesystem::remove(PicturePath(strName));
        BOOL bSaved = FALSE;
        // The step must be queued before show(), which returns only once the dialog is closed.
        // That is also why the export comes in as a callback.
        Host().QueueStep([&] {
            SaveActive(strName, bSaved);
            ::SendMessageW(Active(), WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(show(), 0) << strName;
        ExpectSaved(strName, bSaved);
    }
};

TEST_F(PaperBindPicturesTest, EachDialogIsSavedAsItOpens)
{
    PAPERBIND_DATA& r = *paper_bind_fake::Fake().pPaperBind;
    r.position = kPaperBindLeft;
    r.areaMargins[kAreaTop] = 1000;
    r.areaMargins[kAreaLeft] = 500;
    r.areaWidth = 2500;
    r.itemCount = 3;
    const char16_t* const kTexts[] = {u"班级", u"", u"姓名"};
    for (int n = 0; n < 3; ++n) {
        std::char_traits<char16_t>::copy(r.items[n].text, kTexts[n], std::char_traits<char16_t>::length(kTexts[n]));
        // The middle entry is a line break with no text and no length; the other two have blanks
        // of 30 mm, stored as 3000.
        r.items[n].blankLength = n == 1 ? 0 : 3000;
        r.items[n].flags = n == 1 ? kPaperBindLineBreak : 0;
    }
    std::char_traits<char16_t>::copy(r.lineText, u"装订线", 3);
    // The fake engine's document units are points: 12 pt and 9 pt.
    r.outerFont.lfHeight = -12;
    r.lineTextFont.lfHeight = -9;
    for (LOGFONTW* pFont : {&r.outerFont, &r.lineTextFont})
        std::char_traits<char16_t>::copy(pFont->lfFaceName, u"宋体", 2);
    // The fake engine never follows this pointer, so any value that is not null will do.
    void* pEngine = reinterpret_cast<void*>(0x10);
    auto showPaperBind = [&] { return Export<int (*)(void*)>("KRVDLGSetPaperBind")(pEngine); };
    Picture("paperbind", showPaperBind);
    // The sheet on its first font page, the height shown in points.
    std::filesystem::remove(PicturePath("paperbind-font"));
    BOOL bFontSaved = FALSE;
    Host().QueueStep([&] {
        // The page is found by its tree text, so this string must match the sheet's caption
        // exactly.
        ASSERT_TRUE(attrib_sheet_script::ChoosePage(attrib_sheet_script::ActiveSheet()->GetTree(), u"装订线外文字的字体"));
        SaveActive("paperbind-font", bFontSaved);
        ::SendMessageW(Active(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(showPaperBind(), 0);
    ExpectSaved("paperbind-font", bFontSaved);
    Picture("default-settings", [&] { return Export<int (*)(void*)>("KRVDLGSetGraphicsDefaultSettings")(pEngine); });

    // The entry dialog over the sheet, opened from the list's menu on the first entry.
    BOOL bTextSaved = FALSE;
    Host().QueueStep([&] {
        // The entry dialog opens inside the WM_NOTIFY call below and blocks it, so its closing
        // step and the menu answer are both queued before that call. The sheet underneath is
        // closed by the button queued after this step.
        Host().QueueStep([&] {
            SaveActive("paperbind-text", bTextSaved);
            ::SendMessageW(Active(), WM_COMMAND, IDCANCEL, 0);
        });
        Host().QueueMenuAnswer(CDlgSetPaperbind::kCmdModify);
        const HWND hList = attrib_sheet_script::FindControl(Active(), 44300);
        LVITEMW item{};
        // Modify works on the selected row, so row 0 is selected before the right click is sent.
        item.stateMask = item.state = LVIS_SELECTED;
        ::SendMessageW(hList, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
        NMHDR hdr{hList, 44300, NM_RCLICK};
        ::SendMessageW(::GetParent(hList), WM_NOTIFY, 44300, reinterpret_cast<LPARAM>(&hdr));
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(showPaperBind(), 0);
    ExpectSaved("paperbind-text", bTextSaved);

    // This record and the two below are handed over by address or reference, so the dialogs could
    // write to them.
    SPageViewCell cell{kCellShowVertical, 500, 500, 2, 4, {0, 0}};
    Picture("pageviewcell", [&] { return Export<int (*)(SPageViewCell*)>("KRVDLGSetPageViewCellSetting")(&cell); });
    KRVDLG_PAGENUMFORMAT_PARAM format{1, 9, 0, 0, 3};
    Picture("pagenum-format", [&] { return Export<int (*)(KRVDLG_PAGENUMFORMAT_PARAM&)>("KRVDLGGetPageNumFormatDlg")(format); });
    KRVDLG_PAGENUMINSERT_PARAM insert{4, 3, 0, 0, {}};
    Picture("pagenum-insert", [&] { return Export<int (*)(KRVDLG_PAGENUMINSERT_PARAM&)>("KRVDLGGetPageNumInsertParam")(insert); });
    // After Cancel the caller's values must be the ones set above: 4 here and 500 for the cell
    // width.
    EXPECT_EQ(insert.numberPosition, 4);
    EXPECT_EQ(cell.cellWidth, 500);
}

} // namespace paper_bind_pictures_test
