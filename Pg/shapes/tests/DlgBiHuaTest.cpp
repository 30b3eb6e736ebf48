// The stroke-order dialogs: the manager's picked order and its save, the preview page's frames,
// settings and character, and the range page's clamping.

#include <gtest/gtest.h>

#include "Pg/shapes/DlgBiHuaManage.h"
#include "Pg/shapes/DlgBiHuaPreview.h"
#include "Pg/shapes/DlgBiHuaRange.h"
#include "Pg/shapes/DlgBiHuaShared.h"
#include "Pg/shapes/tests/StrokeTestDictionary.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/WindowRender.h"

namespace dlgbihuatest {

using namespace stroketest;
using pagetest::Host;
using pagetest::IsEnabled;

class DlgBiHuaTest : public pagetest::PageTest {
protected:
    DlgBiHuaTest() : m_folder(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        // Three characters have records, at code indexes 0, 1 and 2457, with 5, 6 and 2 strokes;
        // 0xB0A4 at index 3 has none. The slider ends, pick totals and clamped ranges expected
        // below follow from these stroke counts.
        m_folder.Write({ColumnsEntry(kStrokeFirstCode, 5), ColumnsEntry(0xB0A2, 6), ShiEntry()});
    }

    // SendMessage returns after the button's handler has run, so the effects can be checked at
    // once.
    static void Click(HWND hDlg, UINT nID) { ::SendDlgItemMessageW(hDlg, static_cast<int>(nID), BM_CLICK, 0, 0); }
    static POINT CellCentre(const CDlgBiHuaManage& dlg, int k)
    {
        const RECT& rc = dlg.GetCell(k);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    void Pick(CDlgBiHuaManage& dlg, std::initializer_list<int> cells)
    {
        for (int k : cells)
            dlg.PickAt(CellCentre(dlg, k));
    }
    static int SliderMax(HWND hPage) { return static_cast<int>(::SendDlgItemMessageW(hPage, IDC_BIHUA_SLIDER, TBM_GETRANGEMAX, 0, 0)); }

    CStrokeDataFolder m_folder;
};

TEST_F(DlgBiHuaTest, TheManagerSavesTheOrderPickedAndTakesPicksBack)
{
    CDlgBiHuaManage dlg;
    ASSERT_TRUE(dlg.Create(IDD_BIHUA_MANAGE, nullptr));
    HWND hDlg = dlg.m_hWnd;
    ASSERT_EQ(dlg.Stroke().GetStrokeCount(), 5);
    EXPECT_EQ(::SendDlgItemMessageW(hDlg, IDC_BIHUA_CHARACTERS, CB_GETCOUNT, 0, 0), kStrokeCodeCount);
    // List position and code index agree: position 2457 carries kShi, so the selection numbers
    // used in these tests are code indexes.
    EXPECT_EQ(::SendDlgItemMessageW(hDlg, IDC_BIHUA_CHARACTERS, CB_GETITEMDATA, 2457, 0), kShi);
    EXPECT_FALSE(IsEnabled(hDlg, IDC_BIHUA_BUTTON0));
    // A right click with nothing picked changes nothing; a picked cell clicked again neither.
    dlg.TakeBack();
    EXPECT_EQ(dlg.GetPickedCount(), 0);
    // The repeated 3 adds no pick, so the order is 4, 3, 2, 1. Two take-backs remove the latest
    // picks and leave 4, 3; picking 2 and then 1 and 0 completes 4, 3, 2, 1, 0, and Save comes on
    // at that fifth pick.
    Pick(dlg, {4, 3, 3, 2, 1});
    EXPECT_EQ(dlg.GetPickedCount(), 4);
    EXPECT_FALSE(IsEnabled(hDlg, IDC_BIHUA_BUTTON0));
    dlg.TakeBack();
    dlg.TakeBack();
    Pick(dlg, {2});
    EXPECT_FALSE(IsEnabled(hDlg, IDC_BIHUA_BUTTON0)) << "four of five picked";
    Pick(dlg, {1, 0});
    EXPECT_TRUE(IsEnabled(hDlg, IDC_BIHUA_BUTTON0));
    // Read before the save, so the expected value does not depend on what the dialog holds
    // afterwards. Index 4 was picked first, so its span must lead in the reread character.
    const WORD wFirstOfFourth = dlg.Stroke().GetStroke(4).nFirst;
    Click(hDlg, IDC_BIHUA_BUTTON0);
    EXPECT_EQ(dlg.GetPickedCount(), 0);
    EXPECT_FALSE(IsEnabled(hDlg, IDC_BIHUA_BUTTON0));
    CChineseStroke reread;
    ASSERT_EQ(reread.SetCharacter(kStrokeFirstCode), 1);
    EXPECT_EQ(reread.GetStroke(0).nFirst, wFirstOfFourth) << "the fifth stroke is written first";
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
    dlg.DestroyWindow();
}

TEST_F(DlgBiHuaTest, ACharacterWithoutARecordKeepsSaveOffAndAFailedSaveSaysSoAndKeepsThePicks)
{
    CDlgBiHuaManage dlg;
    ASSERT_TRUE(dlg.Create(IDD_BIHUA_MANAGE, nullptr));
    HWND hDlg = dlg.m_hWnd;
    dlg.SelectCharacter(3);   // 0xB0A4: no record
    EXPECT_EQ(dlg.Stroke().GetStrokeCount(), 0);
    // Zero picks out of zero strokes would look complete if the counts alone were compared, so
    // Save must stay off for an empty character too.
    dlg.PickAt(CellCentre(dlg, 0));
    EXPECT_FALSE(IsEnabled(hDlg, IDC_BIHUA_BUTTON0));
    // The working copy goes away under a complete order: the save fails, says so, keeps it.
    dlg.SelectCharacter(1);
    ASSERT_EQ(dlg.Stroke().GetStrokeCount(), 6);
    Pick(dlg, {0, 1, 2, 3, 4, 5});
    // The strokes are already in memory, so picking worked from there; the save is what needs the
    // file. The six picks survive the failure and can be saved again.
    std::filesystem::remove(m_folder.WorkingCopy());
    EXPECT_FALSE(dlg.OnSave());
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_NE(Host().GetMessageBoxes().front().strText.Find(u"没有保存"), -1);
    EXPECT_EQ(dlg.GetPickedCount(), 6);
    dlg.DestroyWindow();
}

TEST_F(DlgBiHuaTest, ThePreviewStepsThroughItsFramesAndRefusesSettingsOutsideOneToNine)
{
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(0xB0A2), 1);
    stroke.SetFlashes(3);
    CDlgBiHuaPreview page;
    // The stroke is attached before the page is created, because the new page already shows its
    // frame count and character.
    page.Attach(&stroke);
    CreatePage(page, IDD_BIHUA_PREVIEW);
    HWND hPage = page.m_hWnd;
    // The last frame is 6 strokes * 2 * 3 flashes + 1 = 37.
    EXPECT_EQ(SliderMax(hPage), 37);
    EXPECT_EQ(::SendDlgItemMessageW(hPage, IDC_BIHUA_CHARACTERS, CB_GETCURSEL, 0, 0), 1);
    Click(hPage, IDC_BIHUA_BUTTON2);
    EXPECT_EQ(stroke.GetFrame(), 0);
    Click(hPage, IDC_BIHUA_BUTTON3);
    EXPECT_EQ(stroke.GetFrame(), 0) << "上一帧 at 0 does nothing";
    Click(hPage, IDC_BIHUA_BUTTON5);
    EXPECT_EQ(stroke.GetFrame(), 37);
    Click(hPage, IDC_BIHUA_BUTTON4);
    EXPECT_EQ(stroke.GetFrame(), 37) << "下一帧 at 37 does nothing";

    // 257 has the low byte 1, so a number cut to a BYTE before the check would pass as valid. The
    // value is judged when the edit loses focus, and a refused one is replaced by 3.
    for (const char16_t* pszValue : {u"0", u"10", u"257"}) {
        Host().ClearMessageBoxes();
        pagetest::Type(hPage, IDC_BIHUA_FIRST_EDIT, pszValue);
        pagetest::Notify(hPage, IDC_BIHUA_FIRST_EDIT, EN_KILLFOCUS);
        ASSERT_EQ(Host().GetMessageBoxes().size(), 1u) << static_cast<const void*>(pszValue);
        EXPECT_EQ(Host().GetMessageBoxes().front().strText, CString(u"闪动频率必须在 1 到 9 之间。"));
        EXPECT_EQ(pagetest::ItemText(hPage, IDC_BIHUA_FIRST_EDIT), CString(u"3"));
    }
    Host().ClearMessageBoxes();
    pagetest::Type(hPage, IDC_BIHUA_FIRST_EDIT, u"9");
    pagetest::Notify(hPage, IDC_BIHUA_FIRST_EDIT, EN_KILLFOCUS);
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
    EXPECT_EQ(stroke.GetFrequency(), 9);
    // A new flash count also resizes the slider: 6 * 2 * 1 + 1 = 13.
    pagetest::Type(hPage, IDC_BIHUA_SECOND_EDIT, u"1");
    pagetest::Notify(hPage, IDC_BIHUA_SECOND_EDIT, EN_KILLFOCUS);
    EXPECT_EQ(SliderMax(hPage), 13);

    // Play starts the page's timer at the frequency's interval.
    Click(hPage, IDC_BIHUA_BUTTON0);
    EXPECT_TRUE(page.IsPlaying());
    EXPECT_EQ(stroke.GetFrame(), 0);
    Click(hPage, IDC_BIHUA_BUTTON1);
    EXPECT_FALSE(page.IsPlaying());
    EXPECT_EQ(stroke.GetFrame(), kStrokeNoFrame);
}

// The preview's place is marked by a static; the character the page paints there shows.
TEST_F(DlgBiHuaTest, ThePreviewShowsTheCharacterWhereItsStaticStands)
{
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(0xB0A2), 1);
    CDlgBiHuaPreview page;
    page.Attach(&stroke);
    CreatePage(page, IDD_BIHUA_PREVIEW);
    CWnd* pArea = page.GetDlgItem(static_cast<int>(IDC_BIHUA_AREA0));
    ASSERT_NE(pArea, nullptr);
    RECT rcArea, rcPage;
    pArea->GetWindowRect(&rcArea);
    page.GetWindowRect(&rcPage);
    // Painting waits for an update, so it is forced here before the pixels are read.
    LumoraUpdateAllWindows();
    int nInk = 0;
    // Both rectangles are in screen coordinates while the pixel lookup counts from the page's own
    // corner, hence the subtraction of rcPage.left and rcPage.top.
    for (int y = rcArea.top; y < rcArea.bottom; ++y)
        for (int x = rcArea.left; x < rcArea.right; ++x)
            nInk += LumoraGetWindowPixel(page.m_hWnd, x - rcPage.left, y - rcPage.top) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(nInk, 200) << "the strokes show in black";
}

TEST_F(DlgBiHuaTest, ThePreviewGivesTheStrokeBackWhenItGoesAndHandsTheChoiceOnOnlyAfterOk)
{
    for (BOOL bOk : {FALSE, TRUE}) {
        SCOPED_TRACE(bOk);
        CChineseStroke stroke;
        ASSERT_EQ(stroke.SetCharacter(kShi), 1);
        CDlgBiHuaPreview page;
        page.Attach(&stroke);
        CreatePage(page, IDD_BIHUA_PREVIEW);
        pagetest::ChooseItem(page.m_hWnd, IDC_BIHUA_CHARACTERS, 1);
        EXPECT_EQ(stroke.GetCharacter(), 0xB0A2) << "the page edits the stroke live";
        // Destroying the window puts the original character back in both rounds. ApplyTo then
        // carries the choice over, so the page has to remember it after its window is gone.
        page.DestroyWindow();
        EXPECT_EQ(stroke.GetCharacter(), kShi);
        EXPECT_EQ(stroke.GetStrokeCount(), 2);
        if (bOk)
            page.ApplyTo();
        EXPECT_EQ(stroke.GetCharacter(), bOk ? 0xB0A2 : kShi);
    }
    // A character whose strokes came with its record keeps them when it stays picked.
    CChineseStroke own;
    // 0xF7FD has no record in this folder, so setting it again by code would fail and empty the
    // object. ApplyTo must therefore leave the strokes alone when the choice has not changed. The
    // fourth point repeats the first and closes the outline.
    const StrokePoint points[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 10}};
    const StrokeSpan span = {0, 4};
    ASSERT_TRUE(own.SetStrokes(0xF7FD, &span, 1, points, 4));
    CDlgBiHuaPreview page;
    page.Attach(&own);
    CreatePage(page, IDD_BIHUA_PREVIEW);
    page.DestroyWindow();
    page.ApplyTo();
    EXPECT_EQ(own.GetCharacter(), 0xF7FD);
    EXPECT_EQ(own.GetStrokeCount(), 1);
}

TEST_F(DlgBiHuaTest, TheRangePageClampsAndOrdersTheStrokesItStores)
{
    CChineseStroke stroke;
    ASSERT_EQ(stroke.SetCharacter(kStrokeFirstCode), 1);
    // The page counts strokes from 1, the stroke object from 0. With 5 strokes, a start of 9 is
    // clamped to 5 and stored as 4, and 0 is raised to 1 and stored as 0. The range mode swaps 4
    // and 2 before storing 1 and 3, but the up-to-current mode stores 2 and 1 unswapped as 1 and
    // 0.
    const struct {
        WORD wMode;
        BYTE byStart, byEnd;
        BYTE byStoredStart, byStoredEnd;
    } kCases[] = {{kStrokeModeWholeAndOne, 9, 1, 4, 0}, {kStrokeModeRange, 4, 2, 1, 3}, {kStrokeModeRange, 0, 0, 0, 0},
                  {kStrokeModeWholeUpToCurrent, 2, 1, 1, 0}};
    for (const auto& c : kCases) {
        CDlgBiHuaRange page;
        page.Attach(&stroke);
        page.SetMode(c.wMode);
        page.SetStartEnd(c.byStart, c.byEnd);
        page.ApplyTo();
        EXPECT_EQ(stroke.GetDisplayMode(), c.wMode);
        EXPECT_EQ(stroke.GetRangeStart(), c.byStoredStart) << int(c.byStart);
        EXPECT_EQ(stroke.GetRangeEnd(), c.byStoredEnd) << int(c.byEnd);
    }
    // The page lists the seven modes, selects the stroke's and enables the edits it uses.
    stroke.SetDisplayMode(kStrokeModeUpToCurrent);
    CDlgBiHuaRange page;
    page.Attach(&stroke);
    CreatePage(page, IDD_BIHUA_RANGE);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(::SendDlgItemMessageW(hPage, IDC_BIHUA_CHARACTERS, CB_GETCOUNT, 0, 0), 7);
    // Position 5 is the up-to-current mode, which needs a start but no end. Position 0 needs no
    // start, and position 6, the range, uses the end as well.
    EXPECT_EQ(::SendDlgItemMessageW(hPage, IDC_BIHUA_CHARACTERS, CB_GETCURSEL, 0, 0), 5);
    EXPECT_TRUE(IsEnabled(hPage, IDC_BIHUA_FIRST_EDIT));
    EXPECT_FALSE(IsEnabled(hPage, IDC_BIHUA_SECOND_EDIT));
    pagetest::ChooseItem(hPage, IDC_BIHUA_CHARACTERS, 0);
    EXPECT_FALSE(IsEnabled(hPage, IDC_BIHUA_FIRST_EDIT));
    pagetest::ChooseItem(hPage, IDC_BIHUA_CHARACTERS, 6);
    EXPECT_TRUE(IsEnabled(hPage, IDC_BIHUA_SECOND_EDIT));
    EXPECT_EQ(page.GetMode(), kStrokeModeRange);
}

} // namespace dlgbihuatest
