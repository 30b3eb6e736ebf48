// The custom shows dialog, its definition dialog and the command that runs them.

#include <gtest/gtest.h>

#include "slides/CustomPlayListDefDlg.h"
#include "slides/CustomPlayListDlg.h"
#include "slides/ShowOrderSite.h"
#include "slides/ShowSettingsCommands.h"
#include "slides/tests/ShowSetupDialogFixture.h"

using namespace show_dialog_test;

namespace custom_shows_test {

SLIDEINFO Slide(LONG nId, const char16_t* pszTitle)
{
    SLIDEINFO slide;
    slide.nSlideId = nId;
    SetShowName(slide.szTitle, pszTitle);
    return slide;
}

// The ids are in playing order. A negative id marks a deleted slide: it keeps its place in the
// show, but the definition dialog does not list it.
SCUSTOMSHOWINFO Show(LONG nNumber, const WCHAR* pszName, std::vector<LONG> arrIds)
{
    SCUSTOMSHOWINFO show;
    show.nNumber = nNumber;
    SetShowName(show.szName, pszName);
    show.arrSlideIds = std::move(arrIds);
    return show;
}

// Two slides, 10 "一" and 11 "二".
CCustomShowList TwoSlideList()
{
    CCustomShowList list;
    list.m_arrSlides = {Slide(10, u"一"), Slide(11, u"二")};
    return list;
}

// Builds names of a chosen length for the tests of the length limit.
CString Repeat(const char16_t* psz, int nCount)
{
    CString str;
    for (int i = 0; i < nCount; ++i)
        str += psz;
    return str;
}

} // namespace custom_shows_test

using custom_shows_test::Show;

class CustomShowsDialogTest : public CShowDialogFixture {};

TEST_F(CustomShowsDialogTest, NewNumbersKeepRisingAfterDeletionsAndACancelledNewUsesOneUp)
{
    CCustomShowList list = custom_shows_test::TwoSlideList();
    list.m_arrShows = {Show(1, u"Old", {11})};
    // The next number is stored apart from the shows, so deleting a show never makes its number
    // free again.
    list.m_nNextNumber = 2;
    HWND hDlg = nullptr;
    std::vector<CString> arrOfferedNames;
    // Steps are queued before the dialog opens, because the modal call at the end returns only
    // when it closes. They capture locals by reference, which is sound as these outlive that call.
    Host().QueueStep([&] {
        // Kept for later steps: while the definition dialog is open, the active window is that one
        // and not this.
        hDlg = ::GetActiveWindow();
        EXPECT_EQ(ListCount(hDlg, kIdcCustomShowList), 1);
        // Nothing is selected at first, so the commands that need a show are disabled.
        EXPECT_FALSE(IsItemEnabled(hDlg, kIdcCustomShowEdit));
        EXPECT_FALSE(IsItemEnabled(hDlg, kIdcCustomShowPlay));
        Click(hDlg, kIdcCustomShowNew);
    });
    Host().QueueStep([&] {
        HWND hDef = ::GetActiveWindow();
        arrOfferedNames.push_back(ItemText(hDef, kIdcDefShowName));
        EXPECT_EQ(ListCount(hDef, kIdcDefPresentationSlides), 2);
        EXPECT_FALSE(IsItemEnabled(hDef, kIdcDefRemove));
        // No row is chosen first, yet slide 10 is expected in the result, so the dialog must open
        // with its first slide selected.
        Click(hDef, kIdcDefAdd);
        // The handle is captured by value, since this nested step runs after the local of the
        // enclosing step is gone.
        Host().QueueStep([hDef] {
            ::SetDlgItemTextW(hDef, kIdcDefShowName, u"Mine");
            Click(hDef, IDOK);
        });
    });
    Host().QueueStep([&] {
        EXPECT_EQ(ListText(hDlg, kIdcCustomShowList, 1), CString(u"Mine"));
        Click(hDlg, kIdcCustomShowNew);
    });
    Host().QueueStep([&] {
        HWND hDef = ::GetActiveWindow();
        arrOfferedNames.push_back(ItemText(hDef, kIdcDefShowName));
        // Cancelling adds no show, but the offered number 3 is spent.
        Click(hDef, IDCANCEL);
    });
    Host().QueueStep([&] {
        EXPECT_EQ(ListCount(hDlg, kIdcCustomShowList), 2);
        // Deletes "Old". "Mine" moves up to row 0 and has to be selected in its place, which keeps
        // Edit enabled.
        SelectListItem(hDlg, kIdcCustomShowList, 0);
        Click(hDlg, kIdcCustomShowDelete);
    });
    Host().QueueStep([&] {
        EXPECT_EQ(ListCount(hDlg, kIdcCustomShowList), 1);
        EXPECT_EQ(ListSelection(hDlg, kIdcCustomShowList), 0);
        EXPECT_TRUE(IsItemEnabled(hDlg, kIdcCustomShowEdit));
        Click(hDlg, kIdcCustomShowNew);
    });
    Host().QueueStep([&] {
        HWND hDef = ::GetActiveWindow();
        arrOfferedNames.push_back(ItemText(hDef, kIdcDefShowName));
        Click(hDef, IDOK);
    });
    Host().QueueStep([&] { Click(hDlg, IDOK); });

    std::unique_ptr<CCustomShowList> pResult = ShowCustomShowsDialog(&list, nullptr);
    ASSERT_NE(pResult, nullptr);
    // Each offered name carries the next number: 2 for "Mine", 3 for the cancelled one and 4 after
    // the deletion.
    EXPECT_EQ(arrOfferedNames, (std::vector<CString>{CString(u"(自定义放映):2"), CString(u"(自定义放映):3"),
                                                     CString(u"(自定义放映):4")}));
    ASSERT_EQ(pResult->m_arrShows.size(), 2u);
    EXPECT_EQ(pResult->m_arrShows[0].nNumber, 2);
    EXPECT_EQ(CString(pResult->m_arrShows[0].szName), CString(u"Mine"));
    EXPECT_EQ(pResult->m_arrShows[0].arrSlideIds, (std::vector<LONG>{10}));
    EXPECT_EQ(pResult->m_arrShows[1].nNumber, 4);
    // One more than the last number handed out, although two shows remain.
    EXPECT_EQ(pResult->m_nNextNumber, 5);
    // Zero means no show is to be played now, as the dialog was closed with OK.
    EXPECT_EQ(pResult->m_nPlayNow, 0);
    EXPECT_EQ(pResult->m_arrSlides.size(), 2u);
    // The caller's list is the dialog's starting point only.
    EXPECT_EQ(list.m_arrShows.size(), 1u);
}

TEST_F(CustomShowsDialogTest, ACopyIsAShowOfItsOwnAndTheOriginalStaysAsItWas)
{
    CCustomShowList list = custom_shows_test::TwoSlideList();
    // A name already at the limit, so the copy's prefix has to push characters off its end.
    const CString strLongName = custom_shows_test::Repeat(u"名", kShowNameMaxChars);
    // Number 2 is missing on purpose: copies must get 4 and 5 from the counter and not fill the
    // gap.
    list.m_arrShows = {Show(1, u"Review", {10, -11}), Show(3, strLongName.GetString(), {11})};
    list.m_nNextNumber = 4;
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        SelectListItem(hDlg, kIdcCustomShowList, 0);
        Click(hDlg, kIdcCustomShowCopy);
        Host().QueueStep([hDlg] {
            EXPECT_EQ(ListText(hDlg, kIdcCustomShowList, 2), CString(u"(复制)Review"));
            // The copy goes to the end of the list and becomes the selection, so the test selects
            // row 1 itself before copying again.
            EXPECT_EQ(ListSelection(hDlg, kIdcCustomShowList), 2);
            SelectListItem(hDlg, kIdcCustomShowList, 1);
            Click(hDlg, kIdcCustomShowCopy);
            Host().QueueStep([hDlg] { Click(hDlg, IDOK); });
        });
    });
    std::unique_ptr<CCustomShowList> pResult = ShowCustomShowsDialog(&list, nullptr);
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(pResult->m_arrShows.size(), 4u);
    const SCUSTOMSHOWINFO& original = pResult->m_arrShows[0];
    EXPECT_EQ(original.nNumber, 1);
    EXPECT_EQ(CString(original.szName), CString(u"Review"));
    const SCUSTOMSHOWINFO& copy = pResult->m_arrShows[2];
    EXPECT_EQ(copy.nNumber, 4);
    EXPECT_EQ(CString(copy.szName), CString(u"(复制)Review"));
    // The deleted slide is copied along with its sign and position.
    EXPECT_EQ(copy.arrSlideIds, (std::vector<LONG>{10, -11}));
    const CString strLongCopy(pResult->m_arrShows[3].szName);
    // The cut falls on the end of the name, so the prefix stays whole.
    EXPECT_EQ(strLongCopy, (CString(u"(复制)") + strLongName).Left(kShowNameMaxChars));
    EXPECT_EQ(pResult->m_arrShows[3].nNumber, 5);
    EXPECT_EQ(pResult->m_nNextNumber, 6);
}

TEST_F(CustomShowsDialogTest, EditingKeepsDeletedSlidesInPlaceAndCutsALongName)
{
    CCustomShowList list = custom_shows_test::TwoSlideList();
    // The list shows two rows for these three ids: row 0 is slide 11 and row 1 is slide 10, so
    // rows and positions in the id list differ.
    list.m_arrShows = {Show(1, u"A", {11, -99, 10})};
    list.m_nNextNumber = 2;
    const CString strLongName = custom_shows_test::Repeat(u"x", 300);
    Host().QueueStep([&] {
        HWND hDlg = ::GetActiveWindow();
        SelectListItem(hDlg, kIdcCustomShowList, 0);
        Click(hDlg, kIdcCustomShowEdit);
        Host().QueueStep([&, hDlg] {
            HWND hDef = ::GetActiveWindow();
            ASSERT_NE(hDef, hDlg);
            EXPECT_EQ(ListCount(hDef, kIdcDefShowSlides), 2);
            EXPECT_EQ(ListText(hDef, kIdcDefShowSlides, 0), CString(u"二"));
            SelectListItem(hDef, kIdcDefShowSlides, 0);
            // The Add button goes with the presentation's list and Remove with the show's list;
            // selecting in one disables the other's button.
            EXPECT_FALSE(IsItemEnabled(hDef, kIdcDefAdd));
            EXPECT_TRUE(IsItemEnabled(hDef, kIdcDefRemove));
            // Row 0 is id 11, which leaves {-99, 10}. Slide 10 moves into row 0 and takes the
            // selection.
            Click(hDef, kIdcDefRemove);
            Host().QueueStep([&, hDef] {
                EXPECT_EQ(ListText(hDef, kIdcDefShowSlides, 0), CString(u"一"));
                EXPECT_EQ(ListSelection(hDef, kIdcDefShowSlides), 0);
                SelectListItem(hDef, kIdcDefPresentationSlides, 1);
                // Adds slide 11 again, this time at the end, giving {-99, 10, 11}.
                Click(hDef, kIdcDefAdd);
                Host().QueueStep([&, hDef] {
                    ::SetDlgItemTextW(hDef, kIdcDefShowName, strLongName.GetString());
                    Click(hDef, IDOK);
                });
            });
        });
        Host().QueueStep([hDlg] {
            // Back in the outer dialog, the edited show must still be the selected one.
            EXPECT_EQ(ListSelection(hDlg, kIdcCustomShowList), 0);
            Click(hDlg, IDOK);
        });
    });
    std::unique_ptr<CCustomShowList> pResult = ShowCustomShowsDialog(&list, nullptr);
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(pResult->m_arrShows.size(), 1u);
    EXPECT_EQ(pResult->m_arrShows[0].arrSlideIds, (std::vector<LONG>{-99, 10, 11}));
    EXPECT_EQ(CString(pResult->m_arrShows[0].szName), strLongName.Left(kShowNameMaxChars));
}

TEST_F(CustomShowsDialogTest, ShowPlaysTheChosenShowAndOkKeepsTheStoredSelection)
{
    CRichTextObj* pSlides = SlidesWithPages(3);
    CShowSettings& settings = *pSlides->GetShowSettings();
    const LONG nFirst = pSlides->GetPage(0)->GetPageId();
    const LONG nLast = pSlides->GetPage(2)->GetPageId();
    // Show 2 runs backwards from the last page to the first, so its order cannot be mistaken for
    // the presentation's own.
    settings.pList->m_arrShows = {Show(1, u"A", {nFirst}), Show(2, u"B", {nLast, nFirst})};
    settings.pList->m_nSelectedNumber = 1;
    settings.pList->m_nNextNumber = 3;

    struct PlayCase {
        const char* pszWhat;
        UINT nButton;
        BOOL bResult;
        LONG nSlides;
        LONG nSelected;
    };
    // The cases share one set of settings and run in this order. Playing comes last because it
    // changes the stored selection that the first two expect to find as 1.
    const PlayCase kCases[] = {
        {"Cancel changes nothing", IDCANCEL, FALSE, kShowSlidesAll, 1},
        {"OK keeps the stored selection", IDOK, TRUE, kShowSlidesAll, 1},
        {"Show plays the chosen show", kIdcCustomShowPlay, TRUE, kShowSlidesCustom, 2},
    };
    for (const PlayCase& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        Host().QueueStep([&] {
            HWND hDlg = ::GetActiveWindow();
            // Row 1 is show 2 in each case, while show 1 is stored. A mere selection must
            // therefore not be saved by OK.
            SelectListItem(hDlg, kIdcCustomShowList, 1);
            Click(hDlg, c.nButton);
        });
        EXPECT_EQ(RunCustomShowsCommand(pSlides, nullptr), c.bResult);
        const CShowSettings& now = *pSlides->GetShowSettings();
        EXPECT_EQ(now.nSlides, c.nSlides);
        EXPECT_EQ(now.pList->m_nSelectedNumber, c.nSelected);
        EXPECT_EQ(now.pList->m_arrShows.size(), 2u);
    }
    CShowOrderRecord order;
    // The site is a local object and is unregistered right after use, so no pointer to it remains
    // when the test ends.
    SetShowOrderSite(&order);
    pSlides->PrepareShowOrder(0, kShowOrderFromFirst);
    SetShowOrderSite(nullptr);
    // Page indexes, not ids: the chosen show 2 starts with the third page and then goes to the
    // first.
    EXPECT_EQ(order.m_arrPages, (std::vector<int>{2, 0}));
}

TEST_F(CustomShowsDialogTest, MovingASlideUpSwapsItWithTheListedOneAboveAndLeavesDeletedOnesInPlace)
{
    const CCustomShowList list = custom_shows_test::TwoSlideList();
    CCustomPlayListDefDlg dlg(list.m_arrSlides, CString(u"A"), {10, -99, 11}, nullptr);
    Host().QueueStep([] {
        HWND hDef = ::GetActiveWindow();
        // Row 1 is slide 11, since the deleted -99 between the two has no row.
        SelectListItem(hDef, kIdcDefShowSlides, 1);
        Click(hDef, kIdcDefMoveUp);
        Host().QueueStep([hDef] {
            EXPECT_EQ(ListText(hDef, kIdcDefShowSlides, 0), CString(u"二"));
            EXPECT_EQ(ListSelection(hDef, kIdcDefShowSlides), 0);
            Click(hDef, kIdcDefMoveUp);   // already first: nothing moves
            Host().QueueStep([hDef] { Click(hDef, IDOK); });
        });
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The move exchanged positions 0 and 2 of the id list and left -99 at position 1. The second
    // click on the first row changed nothing.
    EXPECT_EQ(dlg.GetSlideIds(), (std::vector<LONG>{11, -99, 10}));
    EXPECT_EQ(dlg.GetName(), CString(u"A"));
}
