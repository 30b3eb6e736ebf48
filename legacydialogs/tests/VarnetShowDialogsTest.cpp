// Varnet's slide show setup sheet and custom shows dialogs as a host shows them through the
// exports: the program's dialogs on Varnet's templates, over the host's records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ColorPopupPalettes.h"
#include "app/ColourPicker.h"
#include "legacydialogs/VarnetExports.h"
#include "legacydialogs/tests/VarnetTestLibrary.h"
#include "platform/base/Module.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace varnet_show_dialogs_test {

// A host list with slides 10 "一" and 11 "二" and the given shows (id, name, slides).
struct ShowSpec {
    // The value nShow refers to: a list whose nShow is 5 has the show with id 5 selected, wherever
    // it stands in the array.
    int nId;
    const char16_t* pszName;
    std::vector<int> arrSlides;
};

// Builds the list zeroed on the heap, in the form FreeCustomShowList takes; the caller owns it
// until it frees it or a dialog replaces it. nShow is a show's id, or -1 where no show is to
// match.
CUSTOMSHOWLIST* NewHostList(const std::vector<ShowSpec>& arrShows, int nNextId, int nShow)
{
    auto* pList = static_cast<CUSTOMSHOWLIST*>(std::calloc(1, sizeof(CUSTOMSHOWLIST)));
    pList->nSlides = 2;
    pList->pSlideInfo = static_cast<varnet::SLIDEINFO*>(std::calloc(2, sizeof(varnet::SLIDEINFO)));
    pList->pSlideInfo[0].nSlide = 10;
    pList->pSlideInfo[0].szTitle[0] = u'一';
    pList->pSlideInfo[1].nSlide = 11;
    pList->pSlideInfo[1].szTitle[0] = u'二';
    pList->nShows = static_cast<int>(arrShows.size());
    pList->pShows = AllocateCustomShows(pList->nShows);
    for (size_t i = 0; i < arrShows.size(); ++i) {
        varnet::CPlayListElement& element = pList->pShows[i];
        element.nId = arrShows[i].nId;
        // copy writes no terminator and stops at 255 units, so the name relies on the element's
        // storage being zero behind it.
        std::u16string(arrShows[i].pszName).copy(element.szName, 255);
        element.nCount = static_cast<int>(arrShows[i].arrSlides.size());
        // One int more than the slides need, so a show without slides still asks for a block of
        // nonzero size.
        element.pSlides = static_cast<int*>(std::calloc(arrShows[i].arrSlides.size() + 1, sizeof(int)));
        for (size_t j = 0; j < arrShows[i].arrSlides.size(); ++j)
            element.pSlides[j] = arrShows[i].arrSlides[j];
    }
    pList->nShow = nShow;
    pList->nNextId = nNextId;
    return pList;
}

std::vector<int> SlidesOf(const varnet::CPlayListElement& element)
{
    return std::vector<int>(element.pSlides, element.pSlides + element.nCount);
}

class VarnetShowDialogsTest : public VarnetHeadlessTest {
protected:
    void SetUp() override
    {
        // The base must run first: Bind looks the exports up in the library that it loads.
        VarnetHeadlessTest::SetUp();
        m_pfnSetup = Bind<decltype(DLGShowSlideShowSheet)>("DLGShowSlideShowSheet");
        m_pfnShows = Bind<decltype(DLGShowCustomPlayListDlg)>("DLGShowCustomPlayListDlg");
    }
    void TearDown() override
    {
        // By now pShows may be the copy the sheet put there rather than the list the test built;
        // it is null in tests that set none.
        FreeCustomShowList(m_record.pShows);
        VarnetHeadlessTest::TearDown();
    }

    // Finds the sheet through the active window, so this and Page work only inside a queued step,
    // while the sheet is open and in front.
    static CPropertySheet* Sheet() { return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
    static HWND Page() { return Sheet()->GetActivePage()->GetSafeHwnd(); }
    static HWND Item(HWND hDlg, UINT nID) { return ::GetDlgItem(hDlg, static_cast<int>(nID)); }
    static CString Text(HWND hDlg, UINT nID)
    {
        WCHAR sz[300] = {};
        ::GetWindowTextW(Item(hDlg, nID), sz, 300);
        return CString(sz);
    }
    // List boxes and combo boxes both take the index in wParam and the buffer in lParam, so
    // passing CB_GETLBTEXT reads a combo box.
    static CString ListText(HWND hDlg, UINT nID, int nItem, UINT nMessage = LB_GETTEXT)
    {
        WCHAR sz[300] = {};
        ::SendMessageW(Item(hDlg, nID), nMessage, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(sz));
        return CString(sz);
    }
    // Sends only the notification, which runs the dialog's handler but does not tick a check box
    // or radio button; callers set that state first.
    static void Click(HWND hDlg, UINT nID)
    {
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(hDlg, nID)));
    }
    // LB_SETCURSEL sends no notification of its own, so LBN_SELCHANGE follows by hand to let the
    // dialog see the new selection.
    static void SelectItem(HWND hDlg, UINT nID, int nItem)
    {
        ::SendMessageW(Item(hDlg, nID), LB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(hDlg, nID)));
    }
    // Does not return until the sheet closes, so a step that closes it has to be queued
    // beforehand. Gives 1 for OK and 0 for Cancel.
    int ShowSetup() { return m_pfnSetup(&m_record, 0, u"放映", nullptr); }

    decltype(DLGShowSlideShowSheet)* m_pfnSetup = nullptr;
    decltype(DLGShowCustomPlayListDlg)* m_pfnShows = nullptr;
    SLIDESHOWPARAM m_record{};
};

TEST_F(VarnetShowDialogsTest, TheSetupSheetShowsTheCallersPenColourAndChoicesAndOkReturnsThem)
{
    m_record.crPen = 0x00FF00;
    m_record.nResolution = 1;
    m_record.nType = 1;
    m_record.nSlides = 2;
    m_record.pShows = NewHostList({{4, u"简短", {11}}, {5, u"完整", {10, 11}}}, 6, 5);
    // Kept only to compare addresses later; it must not be read once the sheet has returned with
    // OK.
    CUSTOMSHOWLIST* const pOldList = m_record.pShows;
    COLORREF crShown = 0;
    CString strTitle, strResolution, strShow;
    // Both start as the opposite of what is expected, so the test fails if the step never runs.
    BOOL bStatusBar = FALSE, bRangeEdit = TRUE;
    Host().QueueStep([&] {
        WCHAR sz[100] = {};
        ::GetWindowTextW(Sheet()->GetSafeHwnd(), sz, 100);
        strTitle = sz;
        auto* pPicker = dynamic_cast<CColourPicker*>(CWnd::FromHandlePermanent(Item(Page(), 1001)));
        // A control that is not a colour picker gives 0, which cannot pass for the expected
        // 0x00FF00.
        crShown = pPicker != nullptr ? pPicker->GetSelectedColour() : 0;
        strResolution = ListText(Page(), 1303, 1, CB_GETLBTEXT);
        // Reads the text of the selected entry, so the check covers the selection made from
        // nResolution and not just the list's contents.
        strResolution = ListText(Page(), 1303, static_cast<int>(::SendMessageW(Item(Page(), 1303), CB_GETCURSEL, 0, 0)),
                                 CB_GETLBTEXT);
        strShow = ListText(Page(), 1301, static_cast<int>(::SendMessageW(Item(Page(), 1301), CB_GETCURSEL, 0, 0)),
                           CB_GETLBTEXT);
        bStatusBar = ::IsWindowEnabled(Item(Page(), 1101));
        bRangeEdit = ::IsWindowEnabled(Item(Page(), 1201));
        // The hint button does nothing; the sheet stays open.
        Click(Page(), 1002);
        ::CheckDlgButton(Page(), 1102, BST_CHECKED);
        Click(Page(), 1102);
        // A choice in the list of shows.
        ::SendMessageW(Item(Page(), 1301), CB_SETCURSEL, 0, 0);
        ::SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(1301, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(Item(Page(), 1301)));
        // Goes last, because Page and Item need the sheet to be open.
        Sheet()->PressButton(PSBTN_OK);
    });
    EXPECT_EQ(ShowSetup(), 1);
    // The sheet shows this title and not the text that ShowSetup passes.
    EXPECT_EQ(strTitle, CString(u"设置放映方式"));
    EXPECT_EQ(crShown, 0x00FF00u);
    EXPECT_EQ(strResolution, CString(u"800 X 600"));
    EXPECT_EQ(strShow, CString(u"完整"));
    EXPECT_TRUE(bStatusBar);
    EXPECT_FALSE(bRangeEdit);
    EXPECT_EQ(m_record.crPen, 0x00FF00u);
    EXPECT_EQ(m_record.nLoop, 1);
    EXPECT_EQ(m_record.nResolution, 1);
    // The list is a new copy with the chosen show; the old one was freed.
    ASSERT_NE(m_record.pShows, nullptr);
    EXPECT_NE(m_record.pShows, pOldList);
    // Entry 0 of the combo box was chosen, and the record gets that show's id, 4, in place of the
    // 5 it came with.
    EXPECT_EQ(m_record.pShows->nShow, 4);
    ASSERT_EQ(m_record.pShows->nShows, 2);
    EXPECT_EQ(CString(m_record.pShows->pShows[1].szName), CString(u"完整"));
    EXPECT_EQ(SlidesOf(m_record.pShows->pShows[1]), (std::vector<int>{10, 11}));
    EXPECT_EQ(m_record.pShows->nNextId, 6);
    ASSERT_EQ(m_record.pShows->nSlides, 2);
    EXPECT_EQ(CString(m_record.pShows->pSlideInfo[1].szTitle), CString(u"二"));
}

TEST_F(VarnetShowDialogsTest, TheAutomaticPenIsWhiteAndCancelLeavesTheRecord)
{
    // Neither the automatic colour nor white, so the later check proves that the pen was changed.
    m_record.crPen = 0x123456;
    m_record.nFirst = 3;
    Host().QueueStep([&] {
        ::SendMessageW(Page(), CPN_SELENDOK, kColourDefault, 1001);
        Sheet()->PressButton(PSBTN_OK);
    });
    EXPECT_EQ(ShowSetup(), 1);
    EXPECT_EQ(m_record.crPen, 0xFFFFFFu);
    EXPECT_EQ(m_record.pShows, nullptr);
    // The second run starts from the record the first one left. It picks red and another type and
    // then cancels, so the white pen, type 0 and first slide 3 must all survive.
    Host().QueueStep([&] {
        ::SendMessageW(Page(), CPN_SELENDOK, 0x0000FF, 1001);
        ::CheckRadioButton(Page(), 1601, 1603, 1603);
        Click(Page(), 1603);
        Sheet()->PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(ShowSetup(), 0);
    EXPECT_EQ(m_record.crPen, 0xFFFFFFu);
    EXPECT_EQ(m_record.nType, 0);
    EXPECT_EQ(m_record.nFirst, 3);
    EXPECT_EQ(m_pfnSetup(nullptr, 0, u"", nullptr), 0);
}

TEST_F(VarnetShowDialogsTest, CustomShowsAreNamedByIdOrCopyAndTheReturnedListIsTheCallersToFree)
{
    // With 7 as the next id, the new show becomes 7 and the copy 8, which leaves 9 as the next id
    // in the result.
    CUSTOMSHOWLIST* pLists = NewHostList({{3, u"复习", {10}}}, 7, -1);
    CString strOffered, strCopied;
    int nMovedFirst = 0;
    Host().QueueStep([&] {
        const HWND hDlg = ::GetActiveWindow();
        // The definition dialog's loop runs the step queued before the click that opens it.
        Host().QueueStep([&, hDlg] {
            // This step runs inside the Click on 1001 below, which does not return before the
            // definition dialog closes; the active window is therefore that dialog.
            const HWND hDef = ::GetActiveWindow();
            strOffered = Text(hDef, 1201);
            // Slide 11 is added before slide 10, so the new show's order, {11, 10}, differs from
            // the order of the source list.
            SelectItem(hDef, 1401, 1);
            Click(hDef, 1001);
            SelectItem(hDef, 1401, 0);
            Click(hDef, 1001);
            // Up and down move nothing here.
            SelectItem(hDef, 1402, 1);
            Click(hDef, 1003);
            nMovedFirst = static_cast<int>(::SendMessageW(Item(hDef, 1402), LB_GETITEMDATA, 0, 0));
            Click(hDef, IDOK);
            // Queued after IDOK has ended the definition dialog, so it runs in the outer dialog's
            // loop. hDlg is captured by value because the step that declared it may have returned
            // by then.
            Host().QueueStep([&, hDlg] {
                SelectItem(hDlg, 1401, 0);
                Click(hDlg, 1004);
                // The list held the old show at 0 and the new one at 1, so the copy lands at 2.
                strCopied = ListText(hDlg, 1401, 2);
                Click(hDlg, IDOK);
            });
        });
        Click(hDlg, 1001);
    });
    CUSTOMSHOWLIST* pResult = m_pfnShows(pLists, nullptr);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(strOffered, CString(u"(自定义放映):7"));
    EXPECT_EQ(strCopied, CString(u"(复制) 复习"));
    EXPECT_EQ(nMovedFirst, 11);
    ASSERT_EQ(pResult->nShows, 3);
    // The allocated size of the array has to agree with nShows, not just be large enough.
    EXPECT_EQ(CustomShowsAllocated(pResult->pShows), 3);
    EXPECT_EQ(pResult->pShows[1].nId, 7);
    EXPECT_EQ(CString(pResult->pShows[1].szName), CString(u"(自定义放映):7"));
    EXPECT_EQ(SlidesOf(pResult->pShows[1]), (std::vector<int>{11, 10}));
    EXPECT_EQ(pResult->pShows[2].nId, 8);
    EXPECT_EQ(SlidesOf(pResult->pShows[2]), (std::vector<int>{10}));
    EXPECT_EQ(pResult->nNextId, 9);
    EXPECT_EQ(pResult->nPlay, 0);
    // The list passed in is as it was.
    EXPECT_EQ(pLists->nShows, 1);
    EXPECT_EQ(pLists->nNextId, 7);
    FreeCustomShowList(pResult);
    // The show button plays the selected show.
    Host().QueueStep([&] {
        const HWND hDlg = ::GetActiveWindow();
        SelectItem(hDlg, 1401, 0);
        Click(hDlg, 1005);
    });
    pResult = m_pfnShows(pLists, nullptr);
    ASSERT_NE(pResult, nullptr);
    // nPlay tells the host to start the show at once; closing with OK left it 0 above. nShow
    // carries the id of the selected show, 3.
    EXPECT_EQ(pResult->nPlay, 1);
    EXPECT_EQ(pResult->nShow, 3);
    FreeCustomShowList(pResult);
    Host().QueueStep([&] { Click(::GetActiveWindow(), IDCANCEL); });
    // Cancel returns no list, so there is nothing to free here, and a null list gives the same
    // answer.
    EXPECT_EQ(m_pfnShows(pLists, nullptr), nullptr);
    EXPECT_EQ(m_pfnShows(nullptr, nullptr), nullptr);
    FreeCustomShowList(pLists);
}

TEST_F(VarnetShowDialogsTest, ShowCountsBeyondWhatTheListHoldsTakeNothingMore)
{
    CUSTOMSHOWLIST* pLists = NewHostList({{3, u"复习", {10}}}, 4, -1);
    // The array was allocated for one show, so a loop that trusted this count would run far past
    // its end.
    pLists->nShows = 1000;
    pLists->pShows[0].szName[255] = u'X';  // no terminator left in the field
    for (int i = 0; i < 255; ++i)
        pLists->pShows[0].szName[i] = u'名';
    int nCount = 0;
    int nLength = 0;
    Host().QueueStep([&] {
        const HWND hDlg = ::GetActiveWindow();
        nCount = static_cast<int>(::SendMessageW(Item(hDlg, 1401), LB_GETCOUNT, 0, 0));
        nLength = static_cast<int>(::SendMessageW(Item(hDlg, 1401), LB_GETTEXTLEN, 0, 0));
        Click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(m_pfnShows(pLists, nullptr), nullptr);
    EXPECT_EQ(nCount, 1);
    // The name fills all 256 units; the first 255 are kept and the closing X is dropped.
    EXPECT_EQ(nLength, 255);
    // nShows is still 1000 here, so freeing, too, has to go by the allocated count.
    FreeCustomShowList(pLists);
}

TEST_F(VarnetShowDialogsTest, TheSetupSheetIsSavedForAPersonToLookAt)
{
    m_record.crPen = 0x00FF00;
    m_record.nResolution = 3;
    m_record.nSlides = 1;
    m_record.nFirst = 2;
    m_record.nLast = 5;
    // The folder for the picture comes from the environment, with /tmp when the variable is not
    // set.
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strRoot = pszRoot != nullptr ? pszRoot : "/tmp";
    BOOL bSaved = FALSE;
    Host().QueueStep([&] {
        // The picture has to be taken before Cancel, while the window exists. The test checks only
        // that saving succeeded; nothing compares the image.
        bSaved = Host().SaveWindowPng(Sheet()->GetSafeHwnd(), (strRoot + "/varnet-show-setup.png").c_str());
        Sheet()->PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(ShowSetup(), 0);
    EXPECT_TRUE(bSaved);
}

} // namespace varnet_show_dialogs_test
