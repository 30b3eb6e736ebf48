// The bullets-and-numbering sheet, its symbol, number and multi-level pages and their
// define dialogs, and the picture bullet selector.

#include "textdialogs/BulletsAndNumSheet.h"

#include <filesystem>
#include <fstream>

#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/BulletMultiSymbolPage.h"
#include "textdialogs/BulletNumberPage.h"
#include "textdialogs/BulletPicSelDlg.h"
#include "textdialogs/BulletSymbolPage.h"
#include "textdialogs/tests/FormatDialogTestSupport.h"

namespace {

using namespace format_dialog_test;

// Helpers for a sheet that is open modally. The tests queue their steps before the call that opens
// the window, and Sheet, ActivePage and PressOk belong inside such a step because they start from
// the active window.
class BulletsSheetTest : public DialogTest {
protected:
    // The casts here and in ActivePage are unchecked, so the caller has to know that the sheet is
    // the active window and which page it shows.
    static CBulletsAndNumSheet* Sheet() { return static_cast<CBulletsAndNumSheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
    template <class TPage>
    static TPage* ActivePage() { return static_cast<TPage*>(Sheet()->GetActivePage()); }
    // Takes the point from the same CellRect helper the tests use for layout, so a click follows
    // the cell if the grid moves. The message is sent, not posted: the page has handled it when
    // this returns.
    static void ClickCell(CWnd* pPage, int nCell)
    {
        const CPoint pt = bullet_draw::CellRect(pPage->m_hWnd, nCell).CenterPoint();
        ::SendMessageW(pPage->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    // Only queues the click. The rest of the calling step still runs before the dialog sees OK.
    static void PressOk() { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); }
};

TEST_F(BulletsSheetTest, SettersConvertTheNumberMarksAndAnUnknownKindCopiesNothing)
{
    CBulletsAndNumSheet sheet(nullptr, 0);
    LISTLEVEL level;
    level.strFormat = u"(\u0001)";
    level.wSymbol = 0x41;
    // Kind 2 is accepted with a result of 1, yet it sets the current kind to -1 and leaves both
    // levels at their defaults. Only the null level gives 0.
    EXPECT_EQ(sheet.SetSingleLevel(2, &level), 1);
    EXPECT_EQ(sheet.GetCurrentKind(), -1);
    EXPECT_EQ(sheet.GetSymbolLevel().wSymbol, 0);
    EXPECT_EQ(sheet.GetNumberLevel().strFormat, CString(u"%1"));
    EXPECT_EQ(sheet.SetSingleLevel(0, nullptr), 0);

    EXPECT_EQ(sheet.SetSingleLevel(1, &level), 1);
    EXPECT_EQ(sheet.GetCurrentKind(), 1);
    EXPECT_EQ(sheet.GetNumberLevel().strFormat, CString(u"(%1)"));

    LISTSTYLE list;
    list.arrLevels[1].strFormat = u"\u0001.\u0002";
    // Unlike SetSingleLevel, an unknown kind here still copies the list; only the current kind
    // becomes -1.
    EXPECT_EQ(sheet.SetListStyle(7, &list), 1);
    EXPECT_EQ(sheet.GetCurrentKind(), -1);
    EXPECT_EQ(sheet.GetMultiLevelList().arrLevels[1].strFormat, CString(u"%1.%2"));
    // The active page decides what the getters hand out. With the multi-level page active,
    // GetListStyle converts %1.%2 back to the stored marks.
    sheet.SetActivePageIndex(kBulletSheetMultiLevel);
    LISTSTYLE out;
    EXPECT_EQ(sheet.GetListStyle(&out), 1);
    EXPECT_EQ(out.arrLevels[1].strFormat, CString(u"\u0001.\u0002"));
    LISTLEVEL untouched;
    // A marker value: GetSingleLevel returns 1 even when it writes nothing, so only the unchanged
    // 7 shows that the level was left alone.
    untouched.wSymbol = 7;
    EXPECT_EQ(sheet.GetSingleLevel(&untouched), 1);
    EXPECT_EQ(untouched.wSymbol, 7) << "the multi-level page has no single level";
}

TEST_F(BulletsSheetTest, TheSheetShowsADisabledResetButtonAndNoApply)
{
    LISTLEVEL level;
    LISTSTYLE list;
    CRect rcReset, rcOk, rcCancel;
    BOOL bResetEnabled = TRUE, bApply = TRUE;
    int nShownPage = -1;
    CString strCaption, strReset;
    // The step copies what it needs into locals, because the windows are gone by the time
    // RunBulletsAndNumSheet returns and the checks run.
    Host().QueueStep([&] {
        HWND hSheet = ::GetActiveWindow();
        HWND hReset = ::GetDlgItem(hSheet, static_cast<int>(IDC_BULLET_RESET));
        ASSERT_NE(hReset, nullptr);
        rcReset = bullet_draw::ItemRect(hSheet, IDC_BULLET_RESET);
        rcOk = bullet_draw::ItemRect(hSheet, IDOK);
        rcCancel = bullet_draw::ItemRect(hSheet, IDCANCEL);
        bResetEnabled = ::IsWindowEnabled(hReset);
        bApply = ::GetDlgItem(hSheet, static_cast<int>(ID_APPLY_NOW)) != nullptr;
        nShownPage = Sheet()->GetActiveIndex();
        WCHAR sz[64] = {};
        ::GetWindowTextW(hSheet, sz, 64);
        strCaption = sz;
        strReset = ItemText(hSheet, IDC_BULLET_RESET);
        Host().QueueClickCenter(::GetDlgItem(hSheet, IDCANCEL));
    });
    // Cancel is reported as -1, where OK returns the index of a page.
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, FALSE, kBulletSheetNumber), -1);
    EXPECT_EQ(strCaption, CString(u"项目符号和编号"));
    EXPECT_EQ(strReset, CString(u"重新设置"));
    EXPECT_EQ(rcReset.left, 15);
    EXPECT_EQ(rcReset.right, 95);
    EXPECT_EQ(rcReset.top, rcOk.top);
    EXPECT_FALSE(bResetEnabled);
    EXPECT_FALSE(bApply);
    EXPECT_LT(rcOk.right, rcCancel.left);
    EXPECT_EQ(nShownPage, kBulletSheetNumber) << "a paragraph without bullet opens on the number page";
}

TEST_F(BulletsSheetTest, OkWithoutAClickKeepsTheOpenedNumbering)
{
    LISTLEVEL level;
    LISTSTYLE list;
    Host().QueueStep([&] { PressOk(); });
    // A default level goes in switched on as a number, and its text comes back in stored form,
    // with U+0001 instead of %1.
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, FALSE, kBulletSheetNumber), kBulletSheetNumber);
    EXPECT_EQ(level.bOn, 1);
    EXPECT_EQ(level.nKind, kListKindNumber);
    EXPECT_EQ(level.strFormat, CString(u"\u0001"));
}

TEST_F(BulletsSheetTest, SymbolCellsSetTheWingdingsCharacterAndCellZeroRemovesAPicture)
{
    LISTLEVEL level;
    level.wSymbol = 0xFC;
    CopyListText(level.szPicture, kListPathUnits, u"/pictures/dot.bmp");
    LISTSTYLE list;
    WCHAR wFirstCell = 0;
    int nSelected = -1;
    Host().QueueStep([&] {
        // The character the level was opened with, 0xFC, takes cell 1 and is preselected. Cell 0
        // is the choice of no bullet.
        auto* pPage = ActivePage<CBulletSymbolPage>();
        wFirstCell = pPage->GetCellChar(1);
        nSelected = pPage->GetSelectedCell();
        ClickCell(pPage, 3);
        PressOk();
    });
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, FALSE, kBulletSheetSymbol), kBulletSheetSymbol);
    EXPECT_EQ(wFirstCell, 0xFC);
    EXPECT_EQ(nSelected, 1);
    EXPECT_EQ(level.wSymbol, 0x75);
    EXPECT_EQ(CString(level.szSymbolFace), CString(u"Wingdings"));
    EXPECT_EQ(CString(level.lfFont.lfFaceName), CString(u"Wingdings"));
    EXPECT_EQ(level.nCharset, 2);
    EXPECT_EQ(level.bOn, 1);

    // Sets the picture again, so that the second run starts with one whatever the first run left
    // in the level.
    CopyListText(level.szPicture, kListPathUnits, u"/pictures/dot.bmp");
    Host().QueueStep([&] {
        auto* pPage = ActivePage<CBulletSymbolPage>();
        ClickCell(pPage, 0);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(pPage->m_hWnd, static_cast<int>(IDC_BULLET_CUSTOMIZE))) &&
                     ::UpdateWindow(pPage->m_hWnd) == FALSE);
        PressOk();
    });
    // Choosing no bullet is still an OK: the result is the page index, not -1, and the removal
    // shows only in bOn and the emptied picture path.
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, FALSE, kBulletSheetSymbol), kBulletSheetSymbol);
    EXPECT_EQ(level.bOn, 0);
    EXPECT_EQ(level.szPicture[0], 0) << "no bullet means no picture bullet either";
}

TEST_F(BulletsSheetTest, TheSymbolDefineDialogShowsTheLevelsCharacterFirstAndRefusesFarPositions)
{
    LISTLEVEL level;
    level.wSymbol = 0xA7;
    level.fNumberPosition = 55.8f;
    CBulletSymbolDefDlg dlg;
    dlg.LoadFromLevel(level);
    // The level's own 0xA7 leads and five other characters follow.
    const WCHAR kExpected[kSymbolSamples] = {0xA7, 0x6E, 0x75, 0xB2, 0xFC, 0xD8};
    for (int i = 0; i < kSymbolSamples; ++i)
        EXPECT_EQ(dlg.m_arrSamples[i], kExpected[i]) << i;
    CString strBefore, strAfter, strStepped, strDown;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        strBefore = ItemText(hDlg, IDC_BULLET_EDIT_FIRST + 1);
        // 60 is over the limit of 55.87, so leaving the field brings up the message and puts the
        // former text back.
        TypeAndLeave(hDlg, IDC_BULLET_EDIT_FIRST + 1, u"60", EN_KILLFOCUS);
        strAfter = ItemText(hDlg, IDC_BULLET_EDIT_FIRST + 1);
        NMUPDOWN change{};
        change.hdr.hwndFrom = ::GetDlgItem(hDlg, static_cast<int>(IDC_BULLET_SPIN_FIRST));
        change.hdr.idFrom = IDC_BULLET_SPIN_FIRST;
        change.hdr.code = UDN_DELTAPOS;
        // A positive delta raises the position. It starts at 55.8, so the step would pass 55.87
        // and is held there; the field rounds to one decimal and shows 55.9.
        change.iDelta = 1;
        ::SendMessageW(hDlg, WM_NOTIFY, IDC_BULLET_SPIN_FIRST, reinterpret_cast<LPARAM>(&change));
        strStepped = ItemText(hDlg, IDC_BULLET_EDIT_FIRST);
        PressOk();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(strBefore, CString(u"0.7 厘米"));
    EXPECT_EQ(strAfter, strBefore);
    // Exactly one message is expected, the one for the typed 60. The spin step is held at the
    // limit without a message.
    EXPECT_EQ(MessageBoxTexts(), std::vector<CString>{CString(u"度量值必须介于 -55.87 厘米和 55.87 厘米之间。")});
    EXPECT_FLOAT_EQ(dlg.m_fBulletPosition, 55.87f) << "a step past the range stops at its end";
    EXPECT_EQ(strStepped, CString(u"55.9 厘米"));
}

TEST_F(BulletsSheetTest, NumberCellsFormatThreeCountersFromTheStartNumber)
{
    LISTLEVEL level;
    level.nStart = 4;
    LISTSTYLE list;
    CString arrSamples[3];
    Host().QueueStep([&] {
        auto* pPage = ActivePage<CBulletNumberPage>();
        // With a start number of 4 the three samples count 4, 5 and 6, which cell 5 writes in
        // small Roman numerals.
        for (int i = 0; i < 3; ++i)
            arrSamples[i] = pPage->CellSample(5, i);
        ClickCell(pPage, 6);
        PressOk();
    });
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, FALSE, kBulletSheetNumber), kBulletSheetNumber);
    EXPECT_EQ(arrSamples[0], CString(u"iv"));
    EXPECT_EQ(arrSamples[1], CString(u"v"));
    EXPECT_EQ(arrSamples[2], CString(u"vi"));
    EXPECT_EQ(level.nStyle, 9);
    EXPECT_EQ(level.strFormat, CString(u"\u0001"));
    EXPECT_EQ(CString(level.lfFont.lfFaceName), CString(u"宋体"));

    // Uses the level from the first run, now numbered in style 9. Cell 0 switches it off and sets
    // the style to -1, while the result still names the number page.
    Host().QueueStep([&] {
        ClickCell(ActivePage<CBulletNumberPage>(), 0);
        PressOk();
    });
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, FALSE, kBulletSheetNumber), kBulletSheetNumber);
    EXPECT_EQ(level.bOn, 0);
    EXPECT_EQ(level.nStyle, -1);
}

TEST_F(BulletsSheetTest, TheNumberDefineDialogListsTheStylesAfterNone)
{
    LISTLEVEL level;
    level.nStyle = 9;
    level.strFormat = u"第%1章";
    CBulletNumberDefDlg dlg;
    dlg.LoadFromLevel(level);
    CString strEntry, strChosen;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        // The entry for no style takes index 0, so each style sits one place further down: style 9
        // is entry 10.
        strEntry = ComboItem(hDlg, IDC_BULLET_COMBO_FIRST, 10);
        strChosen = ComboItem(hDlg, IDC_BULLET_COMBO_FIRST,
                              static_cast<int>(SendItem(hDlg, IDC_BULLET_COMBO_FIRST, CB_GETCURSEL)));
        ::SetDlgItemTextW(hDlg, IDC_BULLET_EDIT_FIRST + 1, u"40000");
        Host().QueueClickCenter(::GetDlgItem(hDlg, IDOK));
        // Queued behind the OK click, so it runs after 40000 has been refused. It can set 3 only
        // because the dialog is still open.
        Host().QueueStep([] {
            ::SetDlgItemTextW(::GetActiveWindow(), IDC_BULLET_EDIT_FIRST + 1, u"3");
            PressOk();
        });
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(strEntry, CString(u"一, 二, 三, ..."));
    EXPECT_EQ(strChosen, strEntry);
    EXPECT_EQ(dlg.m_nStart, 3) << "a start over 32767 is refused and the dialog stays";
    EXPECT_EQ(dlg.m_strFormat, CString(u"第%1章"));
}

TEST_F(BulletsSheetTest, MultiLevelPresetsFillEveryLevel)
{
    LISTLEVEL level;
    LISTSTYLE list;
    CString arrTexts[3];
    Host().QueueStep([&] {
        // The sheet was opened on the number page. The page that is active at OK decides the
        // result, so the run below returns the multi-level index.
        Sheet()->SetActivePage(kBulletSheetMultiLevel);
        auto* pPage = ActivePage<CBulletMultiSymbolPage>();
        for (int i = 0; i < 3; ++i)
            arrTexts[i] = pPage->CellText(3, i);
        EXPECT_FLOAT_EQ(pPage->m_arrNumberPositions[1][2], 1.5f);
        EXPECT_FLOAT_EQ(pPage->m_arrTextIndents[1][2], 2.75f);
        ClickCell(pPage, 1);
        PressOk();
    });
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, FALSE, kBulletSheetNumber), kBulletSheetMultiLevel);
    // Each deeper level repeats the counters above it: "a.", then "a.a.", then "a.a.a.".
    EXPECT_EQ(arrTexts[0], CString(u"a."));
    EXPECT_EQ(arrTexts[1], CString(u"a.a."));
    EXPECT_EQ(arrTexts[2], CString(u"a.a.a."));
    EXPECT_EQ(list.bOn, 1);
    for (int i = 0; i < kListLevelCount; ++i) {
        EXPECT_EQ(list.arrLevels[i].nKind, kListKindNumber);
        EXPECT_EQ(list.arrLevels[i].nStyle, 0);
    }
    EXPECT_EQ(list.arrLevels[1].strFormat, CString(u"\u0001.\u0002."));

    // The list is already on and TRUE is passed this time, so the step expects the multi-level
    // page to be showing and casts to it without switching.
    Host().QueueStep([&] {
        ClickCell(ActivePage<CBulletMultiSymbolPage>(), 6);
        PressOk();
    });
    EXPECT_EQ(RunBulletsAndNumSheet(&level, &list, TRUE, 0), kBulletSheetMultiLevel);
    EXPECT_EQ(list.arrLevels[0].strFormat, CString(u"第\u0001章"));
    EXPECT_EQ(list.arrLevels[0].nStyle, 9);
    // Not every preset nests its counters: the second level here shows only its own, U+0002, after
    // the heading word.
    EXPECT_EQ(list.arrLevels[1].strFormat, CString(u"标题\u0002"));
}

TEST_F(BulletsSheetTest, TheCustomiseDialogBuildsNestedFormats)
{
    LISTSTYLE list;
    CBulletMultiSymbolDefDlg dlg;
    dlg.LoadLevels(list.arrLevels);
    CString strLevel2, strLevel3, strAppended, strEntry;
    CSize sizeWindow;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        // The level has to be chosen before its style, because the combo and the text field work
        // on the current level.
        dlg.ChooseLevel(1);
        ChooseItem(hDlg, IDC_BULLET_COMBO_FIRST, 1);
        strLevel2 = ItemText(hDlg, IDC_BULLET_EDIT_FIRST);
        dlg.ChooseLevel(2);
        // Entry 3 is style 2, since entry 0 stands for no style. Choosing it writes the counters
        // of all levels down to the current one, giving %1.%2.%3. for level index 2.
        ChooseItem(hDlg, IDC_BULLET_COMBO_FIRST, 3);
        strLevel3 = ItemText(hDlg, IDC_BULLET_EDIT_FIRST);
        strEntry = ComboItem(hDlg, IDC_BULLET_COMBO_FIRST + 1, 1);
        // Picking a level in this second combo adds its counter to the end of the text: entry 1 is
        // level 2, so %2 follows %1.%2.%3. and nothing is replaced.
        ChooseItem(hDlg, IDC_BULLET_COMBO_FIRST + 1, 1);
        strAppended = ItemText(hDlg, IDC_BULLET_EDIT_FIRST);
        CRect rc;
        ::GetWindowRect(hDlg, &rc);
        sizeWindow = rc.Size();
        PressOk();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(strLevel2, CString(u"%1.%2."));
    EXPECT_EQ(strLevel3, CString(u"%1.%2.%3."));
    EXPECT_EQ(strEntry, CString(u"级别2"));
    EXPECT_EQ(strAppended, CString(u"%1.%2.%3.%2"));
    EXPECT_EQ(dlg.m_arrLevels[2].strFormat, CString(u"%1.%2.%3.%2"));
    EXPECT_EQ(dlg.m_arrLevels[2].nStyle, 2);
    EXPECT_LT(sizeWindow.cy, dlg.m_sizeFull.cy) << "the lower part is cut off";
}

// Builds a BULLETS folder of empty files, enough for a dialog that is tested on listing and
// choosing. The path is the same for every instance, and the constructor clears it, so two of them
// must not be alive at once.
class PictureFolder {
public:
    explicit PictureFolder(int nPictures)
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        m_path = std::filesystem::path(pszRoot && *pszRoot ? pszRoot : "/tmp") / "bullet-pictures";
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path / "BULLETS");
        // Creates p0.png and then p1.bmp, p2.bmp and so on. With first.gif added below, the dialog
        // finds one picture more than nPictures; outside.png lies one folder up and is not
        // counted.
        for (int i = 0; i < nPictures; ++i)
            std::ofstream(m_path / "BULLETS" / ("p" + std::to_string(i) + (i == 0 ? ".png" : ".bmp")));
        std::ofstream(m_path / "BULLETS" / "first.gif");
        std::ofstream(m_path / "outside.png");
    }
    ~PictureFolder() { std::filesystem::remove_all(m_path); }
    CString Folder() const { return CString((m_path / "BULLETS").u16string().c_str()) + u"/"; }
    CString Outside() const { return CString((m_path / "outside.png").u16string().c_str()); }

private:
    std::filesystem::path m_path;
};

TEST_F(BulletsSheetTest, ThePictureGridScrollsByRowsAndImportsToTheEnd)
{
    const PictureFolder folder(19);
    CBulletPicSelDlg dlg(nullptr, folder.Folder());
    ASSERT_EQ(dlg.GetPictureCount(), 20);
    EXPECT_TRUE(dlg.GetPicture(0).Right(9) == u"first.gif") << "patterns in order: gif before png and bmp";
    EXPECT_TRUE(dlg.GetChosenPath() == dlg.GetPicture(0));
    // The numbers fit a view of four rows with three cells each: 20 pictures need seven rows, so
    // row 7 - 4 = 3 is the last that can stand at the top.
    EXPECT_EQ(dlg.GetLastFirstRow(), 3);
    int nMin = -1, nMax = -1, nAfterWheel = -1, nAfterImport = -1;
    CString strChosenEmpty;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        ::GetScrollRange(::GetDlgItem(hDlg, static_cast<int>(IDC_BULLET_SCROLL)), SB_VERT, &nMin, &nMax);
        ::SendMessageW(hDlg, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        nAfterWheel = dlg.GetFirstRow();
        // With row 3 at the top, cell 11 is picture 3 * 3 + 11 = 20, one past the last index of
        // 19. Clicking there clears the choice instead of keeping the old one.
        const CPoint pt = bullet_draw::CellRect(hDlg, 11).CenterPoint();
        ::SendMessageW(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        strChosenEmpty = dlg.GetChosenPath();
        // Back to the top, so that the first row of 3 read after the import shows that the import
        // itself scrolled to the end.
        dlg.ScrollToRow(0);
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings = {folder.Outside()};
        // The answer has to be queued before the button is notified, because the file dialog opens
        // inside that call.
        Host().QueueCommonDialogAnswer(answer);
        Notify(hDlg, IDC_BULLET_BUTTON_2, BN_CLICKED);
        nAfterImport = dlg.GetFirstRow();
        PressOk();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 3);
    EXPECT_EQ(nAfterWheel, 3) << "five rows, held at the last";
    EXPECT_TRUE(strChosenEmpty.IsEmpty()) << "a cell past the last picture";
    EXPECT_EQ(dlg.GetPictureCount(), 21);
    EXPECT_EQ(nAfterImport, 3);
    // The chosen path stays that of the file picked by the user, even though the import also puts
    // a copy into the picture folder.
    EXPECT_TRUE(dlg.GetChosenPath() == folder.Outside());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Folder().GetString()) / "outside.png"));
}

TEST_F(BulletsSheetTest, AFewPicturesDoNotScroll)
{
    // Eleven files and the gif make 12 pictures, which fit the view at once. Asking for row 2
    // therefore leaves row 0 at the top.
    const PictureFolder folder(11);
    CBulletPicSelDlg dlg(nullptr, folder.Folder());
    EXPECT_EQ(dlg.GetPictureCount(), 12);
    EXPECT_LE(dlg.GetLastFirstRow(), 0);
    dlg.ScrollToRow(2);
    EXPECT_EQ(dlg.GetFirstRow(), 0);
    // A folder that does not exist gives an empty dialog with no chosen path, not a failure.
    const CBulletPicSelDlg empty(nullptr, u"/nonexistent/");
    EXPECT_EQ(empty.GetPictureCount(), 0);
    EXPECT_TRUE(empty.GetChosenPath().IsEmpty());
}

} // namespace
