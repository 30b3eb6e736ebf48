// The slide pane data: its start-up lists, its handles, the requests it forwards to the pane
// and the page containers' refresh of the current slide's part.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <vector>

#include "framework/IntArray.h"
#include "platform/base/Path.h"
#include "platform/base/Registry.h"
#include "platform/base/String.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinApp.h"
#include "slides/PageInfo.h"
#include "slides/SlidePanData.h"
#include "slides/tests/FakeTaskPane.h"
#include "slides/tests/PageTestObjects.h"

namespace slide_pan_data_test {

// Keeps the list's order, so comparing the result checks the order and the length as well as the
// values.
std::vector<int> ValuesOf(const TaskPaneItemArray& list)
{
    std::vector<int> arrValues;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        arrValues.push_back(list[i].value);
    return arrValues;
}

// The settings live in the scratch folder; the template folder is the one given.
class CTemplateFolderProfile {
public:
    // The store is emptied first so that no setting of an earlier test remains. The registry key
    // has to be set before the value is written, because the key decides where the profile
    // functions put it.
    explicit CTemplateFolderProfile(const CString& strFolder) : m_app(u"Lumora")
    {
        ResetRegistryStore();
        m_app.SetRegistryKey(kLumoraRegistryKey);
        EXPECT_TRUE(m_app.WriteProfileString(u"Settings", u"TemplatePath", strFolder));
    }
    // Clears the folder setting again, so that a later test does not scan a scratch folder that is
    // gone.
    ~CTemplateFolderProfile() { ResetRegistryStore(); }

private:
    CWinApp m_app;
};

} // namespace slide_pan_data_test

using slide_pane_test::CFakeTaskPane;

using slide_pan_data_test::CTemplateFolderProfile;
using slide_pan_data_test::ValuesOf;

// One file has a template extension in capitals, one has another extension, and one entry is a
// folder with a template extension. Two of the three must be listed: the extension is compared
// without regard to case, and a folder counts as an entry.
TEST(SlidePanData, StartUpListsTheLibrariesAndTheTemplateFolderEntriesWithATemplateExtension)
{
    CScratchFolder scratch;
    const std::string strFolder = scratch.Native("templates");
    ASSERT_EQ(::mkdir(strFolder.c_str(), 0700), 0);
    for (const char* pszFile : {"Blue.LMT", "old.lmd"})
        std::ofstream(strFolder + "/" + pszFile) << "x";
    ASSERT_EQ(::mkdir((strFolder + "/Green.lmt").c_str(), 0700), 0);
    // The setting has to be in place before FillSlidePanData runs, since that is when the folder
    // is scanned.
    CTemplateFolderProfile profile(Utf8ToUtf16(strFolder));

    CSlidePanData data;
    FillSlidePanData(data);

    // The file system's order is kept; only the set of entries is fixed.
    ASSERT_EQ(data.TEMPLATE.GetSize(), 2);
    std::set<CString> names;
    for (int i = 0; i < 2; ++i) {
        const TaskPaneItem& item = data.TEMPLATE[i];
        names.insert(item.name);
        EXPECT_EQ(item.isGroupHeader, 0);
        // An item's value is the handle that GetTemplatePath turns into the full path; the name
        // alone would not do, as it has lost its extension.
        const WCHAR* pszPath = data.GetTemplatePath(item.value);
        ASSERT_NE(pszPath, nullptr);
        // The path keeps the extension as it is spelled on disk: Blue gives ...\Blue.LMT and Green
        // gives ...\Green.lmt.
        const CString strExpected = Utf8ToUtf16(strFolder) + u"\\" + item.name + (item.name == u"Blue" ? u".LMT" : u".lmt");
        EXPECT_EQ(CString(pszPath), strExpected);
    }
    EXPECT_EQ(names, (std::set<CString>{u"Blue", u"Green"}));

    // The transition list must hold the effects 0 to 58 in that order, with no headers between
    // them, so an item's position equals its effect number.
    std::vector<int> arrExpectedEffects(59);
    for (int i = 0; i < 59; ++i)
        arrExpectedEffects[static_cast<size_t>(i)] = i;
    EXPECT_EQ(ValuesOf(data.TRANSITION), arrExpectedEffects);
    for (INT_PTR i = 0; i < data.TRANSITION.GetSize(); ++i)
        EXPECT_EQ(data.TRANSITION[i].isGroupHeader, 0) << i;

    // The layouts begin with a group header. Values 5 and 6 must not be offered as layouts;
    // headers are left out of that check because their value is not a layout to choose.
    ASSERT_GT(data.LAYOUT.GetSize(), 1);
    EXPECT_EQ(data.LAYOUT[0].isGroupHeader, 1);
    EXPECT_EQ(data.LAYOUT[0].value, 0);
    for (INT_PTR i = 0; i < data.LAYOUT.GetSize(); ++i) {
        if (data.LAYOUT[i].isGroupHeader == 0) {
            EXPECT_NE(data.LAYOUT[i].value, 5);
            EXPECT_NE(data.LAYOUT[i].value, 6);
        }
    }
}

// A folder with nothing in it and a folder that does not exist must look the same to the user: one
// item that says no template file was found.
TEST(SlidePanData, AFolderWithoutTemplatesListsTheNoTemplateItem)
{
    CScratchFolder scratch;
    for (const char* pszFolder : {"empty", "missing"}) {
        SCOPED_TRACE(pszFolder);
        if (std::string(pszFolder) == "empty") {
            // Only the first folder is made; the second name stays without a folder on disk.
            ASSERT_EQ(::mkdir(scratch.Native(pszFolder).c_str(), 0700), 0);
        }
        CTemplateFolderProfile profile(scratch.Wide(pszFolder));
        CSlidePanData data;
        FillSlidePanData(data);
        ASSERT_EQ(data.TEMPLATE.GetSize(), 1);
        EXPECT_EQ(data.TEMPLATE[0].name, CString(u"没有找到模板文件"));
        EXPECT_EQ(data.TEMPLATE[0].value, 0);
        EXPECT_EQ(data.TEMPLATE[0].isGroupHeader, 0);
        // The placeholder carries the value 0, and 0 gives no path, so choosing it cannot open a
        // file.
        EXPECT_EQ(data.GetTemplatePath(0), nullptr);
    }
}

TEST(SlidePanData, WithoutAProfileValueTheProgramFolderIsScanned)
{
    CScratchFolder scratch;
    ResetRegistryStore();
    CWinApp app(u"Lumora");
    app.SetRegistryKey(kLumoraRegistryKey);
    // The process id keeps the name apart from that of another test run using the same program
    // folder.
    const std::string strName = "probe-" + std::to_string(::getpid());
    const std::string strFile = lumora::NativePath(lumora::ProgramFolder()) + "/" + strName + ".lmt";
    std::ofstream(strFile) << "x";
    CSlidePanData data;
    FillSlidePanData(data);
    // The file lies in the real program folder, so it is removed as soon as the list is filled and
    // before the first assertion that could end the test early.
    std::remove(strFile.c_str());
    ResetRegistryStore();

    const CString strTitle = Utf8ToUtf16(strName);
    // The program folder may hold other templates, so the item is looked up by its name and not by
    // its position. The pointer leads into the list and holds only while the list is unchanged.
    const TaskPaneItem* pFound = nullptr;
    for (INT_PTR i = 0; i < data.TEMPLATE.GetSize(); ++i) {
        if (data.TEMPLATE[i].name == strTitle)
            pFound = &data.TEMPLATE[i];
    }
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(CString(data.GetTemplatePath(pFound->value)), lumora::ProgramFolder() + u"\\" + strTitle + u".lmt");
}

TEST(SlidePanData, StartsWithTheDefaultTransitionAndNoPane)
{
    CSlidePanData data;
    const SlideTransitionRecord& transition = data.GetTransition();
    EXPECT_EQ(transition.wEffect, 0);
    EXPECT_EQ(transition.wFlags, kTransFlagAdvanceOnClick);
    EXPECT_EQ(transition.wDuration, 100);
    EXPECT_EQ(transition.dwAdvanceTime, 0u);
    EXPECT_EQ(transition.dwSoundFlags, 0u);
    EXPECT_EQ(transition.nSoundFile, 0);
    EXPECT_EQ(data.GetLargePreview(), 0);
    EXPECT_EQ(data.GetAnimationList(), nullptr);

    // Without a pane every request answers 0 and leaves the caller's array alone.
    CIntArray arrIndexes;
    // The 4 is a marker: it must still be the only entry after the request, which shows that the
    // array was neither emptied nor filled.
    arrIndexes.Add(4);
    EXPECT_EQ(data.GetSelectedAnimationItems(&arrIndexes), 0);
    ASSERT_EQ(arrIndexes.GetSize(), 1);
    EXPECT_EQ(arrIndexes[0], 4);
    EXPECT_EQ(data.IsAnimationChangeMode(), 0);
    EXPECT_EQ(data.GetAnimationAddMode(), 0);
    EXPECT_EQ(data.SelectAnimationItem(2, 0), 0);
    EXPECT_EQ(data.SetAnimationSelection(&arrIndexes), 0);
    EXPECT_FALSE(data.IsAutoPreview());
    EXPECT_FALSE(data.IsShowLayoutOnNewSlide());
    EXPECT_FALSE(data.IsAnimationPageActive());
    // This call has no result to check; it only has to return when there is no pane.
    data.RefreshTaskPane();

    CFakeTaskPane pane;
    data.SetTaskPane(&pane);
    EXPECT_TRUE(data.IsAutoPreview());
    EXPECT_FALSE(data.IsShowLayoutOnNewSlide());
    // The pane's flags are changed behind the data's back, and the next answers must follow. The
    // data therefore asks the pane each time and keeps no copy of these settings.
    pane.m_bAutoPreview = FALSE;
    pane.m_bShowLayout = TRUE;
    EXPECT_FALSE(data.IsAutoPreview());
    EXPECT_TRUE(data.IsShowLayoutOnNewSlide());
    pane.m_bAnimationPage = TRUE;
    EXPECT_TRUE(data.IsAnimationPageActive());
}

TEST(SlidePanData, RequestsReachTheCustomAnimationListOnlyWhileItExists)
{
    CSlidePanData data;
    CFakeTaskPane pane;
    data.SetTaskPane(&pane);

    struct AddModeCase {
        int nAddMode;
        int nChangeMode;
    };
    // Of the three modes only 1 counts as change mode; -1 and 0 both answer 0, while the add mode
    // itself is passed on as it is.
    static const AddModeCase kCases[] = {{-1, 0}, {0, 0}, {1, 1}};
    for (const AddModeCase& c : kCases) {
        SCOPED_TRACE(c.nAddMode);
        pane.m_list.m_nAddMode = c.nAddMode;
        EXPECT_EQ(data.GetAnimationAddMode(), c.nAddMode);
        EXPECT_EQ(data.IsAnimationChangeMode(), c.nChangeMode);
    }

    // The selection is deliberately not in ascending order, so that a sorted result would show.
    pane.m_list.m_arrSelection = {3, 1};
    CIntArray arrIndexes;
    // An entry left from before must be gone afterwards: the array is replaced by the two selected
    // indexes, not added to.
    arrIndexes.Add(9);
    EXPECT_EQ(data.GetSelectedAnimationItems(&arrIndexes), 2);
    ASSERT_EQ(arrIndexes.GetSize(), 2);
    EXPECT_EQ(arrIndexes[0], 3);
    EXPECT_EQ(arrIndexes[1], 1);
    // 7 is an arbitrary answer, used to show that the list's own result comes back to the caller.
    pane.m_list.m_nSelectResult = 7;
    EXPECT_EQ(data.SelectAnimationItem(2, 8), 7);
    EXPECT_EQ(data.SetAnimationSelection(&arrIndexes), 1);

    const std::vector<PageBuild*> arrItems;
    // The data keeps the address and not a copy, as the next check compares pointers, so the
    // vector has to live as long as it is set here. Setting it also makes the list lay out once.
    data.SetAnimationList(&arrItems);
    EXPECT_EQ(data.GetAnimationList(), &arrItems);
    EXPECT_EQ(pane.m_list.m_nRecalcs, 1);
    // Refreshing the pane activates the page but adds no layout of the list through this fake: the
    // layout count is still 1 at the next check.
    data.RefreshTaskPane();
    EXPECT_EQ(pane.m_nActivations, 1);
    // The list alone lays out again, and only while its page is shown.
    pane.m_bAnimationPage = FALSE;
    data.RefreshAnimationList();
    EXPECT_EQ(pane.m_list.m_nRecalcs, 1);
    pane.m_bAnimationPage = TRUE;
    data.RefreshAnimationList();
    EXPECT_EQ(pane.m_list.m_nRecalcs, 2);
    EXPECT_EQ(pane.m_nActivations, 1);

    // The page activation needs the layout page's window; the list requests need the list.
    pane.m_bLayoutPage = FALSE;
    pane.m_bActionList = FALSE;
    data.RefreshTaskPane();
    EXPECT_EQ(pane.m_nActivations, 1);
    // The fake's list still holds add mode 1 and result 7, so the zeros here come from the missing
    // list and not from its values.
    EXPECT_EQ(data.GetAnimationAddMode(), 0);
    EXPECT_EQ(data.SelectAnimationItem(2, 8), 0);
}

// The number AddScheme returns is the position in the list, while the item's value is the handle
// that finds the colours. The two must not be mixed up.
TEST(SlidePanData, SchemeHandlesGoStaleWhenTheSchemesAreCleared)
{
    CSlidePanData data;
    SXCOLORSCHEME scheme;
    scheme.colors[0] = RGB(1, 2, 3);
    scheme.colors[7] = RGB(7, 8, 9);
    EXPECT_EQ(data.AddScheme(u"a", scheme), 0);
    const int nHandle = data.SCHEMES[0].value;
    const COLORREF* pColors = data.GetSchemeColors(nHandle);
    ASSERT_NE(pColors, nullptr);
    EXPECT_EQ(pColors[0], RGB(1, 2, 3));
    EXPECT_EQ(pColors[7], RGB(7, 8, 9));

    data.ClearSchemes();
    EXPECT_EQ(data.SCHEMES.GetSize(), 0);
    EXPECT_EQ(data.GetSchemeColors(nHandle), nullptr);
    EXPECT_EQ(data.AddScheme(u"b", scheme), 0);
    // The new scheme stands at the same position 0 as the cleared one but has another handle. If
    // handles were used again, an old one would quietly find the wrong colours.
    EXPECT_NE(data.SCHEMES[0].value, nHandle);
    EXPECT_EQ(data.GetSchemeColors(0), nullptr);
}

// ---- The page containers' refresh

class SlidePanDataRefreshTest : public page_test::CPageFileFixture {
protected:
    // The base fixture goes first. The pane is then attached to the data that GetSlidePanData
    // returns, the same data the containers' refresh fills.
    void SetUp() override
    {
        CPageFileFixture::SetUp();
        GetSlidePanData()->SetTaskPane(&m_pane);
    }
    void TearDown() override
    {
        // The data outlives the fixture, so each pointer to something of this test is taken back.
        // The pane goes first, so that clearing the list no longer calls it, and all of it happens
        // before the base fixture is torn down.
        GetSlidePanData()->SetTaskPane(nullptr);
        GetSlidePanData()->SetAnimationList(nullptr);
        GetSlidePanData()->ClearSchemes();
        CPageFileFixture::TearDown();
    }

    CRichTextObj* Masters() { return Container(*m_pDoc, kContainerSlideMasters); }
    // Slide 1 uses master 2, whose design has two schemes; slide 1 has a transition.
    void BuildDeck()
    {
        CRichTextObj* pSlides = Slides(*m_pDoc);
        // Pages are added at the end until there are enough, so the loop also works when the
        // document already has some.
        while (pSlides->GetPageCount() < 2)
            pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
        while (Masters()->GetPageCount() < 4)
            Masters()->InsertEmptyPage(Masters()->GetPageCount() - 1);
        // Only the count and one colour in each scheme are set after Reset; these colours tell the
        // two schemes apart in the checks.
        SXMASTERDESIGN design;
        design.Reset();
        design.nSchemeCount = 2;
        design.schemes[0].colors[0] = RGB(10, 20, 30);
        design.schemes[1].colors[0] = RGB(40, 50, 60);
        Masters()->GetPage(2)->SetDesignRecord(&design);
        pSlides->GetPage(1)->SetMasterIndex(2);
        // 12 and 250 differ from the starting values 0 and 100, so a refresh that did nothing
        // would be noticed.
        pSlides->GetPage(1)->GetTransition().wEffect = 12;
        pSlides->GetPage(1)->GetTransition().wDuration = 250;
    }

    CFakeTaskPane m_pane;
};

TEST_F(SlidePanDataRefreshTest, TheCurrentSlideGivesItsTransitionSchemesAndItemsToThePane)
{
    BuildDeck();
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->SetCurPageIndex(1);
    // -1 stands for the container's current page, which is why the page index is set first.
    pSlides->UpdatePaneData(-1);

    CSlidePanData* pPane = GetSlidePanData();
    EXPECT_EQ(pPane->GetTransition().wEffect, 12);
    EXPECT_EQ(pPane->GetTransition().wDuration, 250);
    ASSERT_EQ(pPane->SCHEMES.GetSize(), 2);
    // The names are numbered from 0 in scheme order, so a name's number equals the scheme's index
    // in the design.
    EXPECT_EQ(pPane->SCHEMES[0].name, CString(u"配色方案0"));
    EXPECT_EQ(pPane->SCHEMES[1].name, CString(u"配色方案1"));
    EXPECT_EQ(pPane->GetSchemeColors(pPane->SCHEMES[1].value)[0], RGB(40, 50, 60));
    EXPECT_EQ(pPane->GetAnimationList(), &pSlides->GetPage(1)->GetAnimationItems());
    // A new list clears the pane's selection first; the same list keeps it.
    EXPECT_EQ(m_pane.m_list.m_arrSelectCalls, (std::vector<std::pair<int, int>>{{-1, 0}}));
    EXPECT_EQ(m_pane.m_nActivations, 1);
    // A second refresh of the same slide activates the page again, but since the list has the same
    // address it makes no further selection call.
    pSlides->UpdatePaneData(-1);
    EXPECT_EQ(m_pane.m_list.m_arrSelectCalls.size(), 1u);
    EXPECT_EQ(m_pane.m_nActivations, 2);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());

    // The slide masters list the page's own schemes; a master without a design lists none.
    Masters()->GetPage(0)->SetDesignRecord(nullptr);
    Masters()->SetCurPageIndex(0);
    Masters()->UpdatePaneData(-1);
    EXPECT_EQ(pPane->SCHEMES.GetSize(), 0);
    // Master page 2 has the design with two schemes, so the list fills again after it was emptied
    // for the page without a design.
    Masters()->SetCurPageIndex(2);
    Masters()->UpdatePaneData(-1);
    EXPECT_EQ(pPane->SCHEMES.GetSize(), 2);
}

// Passing a page index instead of -1 brings up an error message, yet the refresh still goes ahead
// with the page that was passed, not with the current one.
TEST_F(SlidePanDataRefreshTest, AnExplicitPageIsReportedAndStillRefreshed)
{
    BuildDeck();
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->SetCurPageIndex(0);
    // Boxes from earlier steps are dropped, so the count of one belongs to this call.
    CHeadlessHost::Get().ClearMessageBoxes();
    pSlides->UpdatePaneData(1);
    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"Error in CRichTextObj::UpdatePaneData"));
    // The current slide is 0, but the effect 12 was set on slide 1 alone, so it can only come from
    // the page passed in.
    EXPECT_EQ(GetSlidePanData()->GetTransition().wEffect, 12);

    // A page past the end changes nothing more.
    const int nActivations = m_pane.m_nActivations;
    // The deck built here has two slides, so index 5 names no page and the pane must not be
    // activated.
    pSlides->UpdatePaneData(5);
    EXPECT_EQ(m_pane.m_nActivations, nActivations);
}

TEST_F(SlidePanDataRefreshTest, ChangingTheCurrentPageRefreshesThePane)
{
    BuildDeck();
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->SetCurPageIndex(0);
    // There is no direct call to UpdatePaneData here; the message that sets the current page has
    // to bring the refresh with it.
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, 1, 0);
    EXPECT_EQ(GetSlidePanData()->GetTransition().wEffect, 12);
    EXPECT_EQ(GetSlidePanData()->GetAnimationList(), &pSlides->GetPage(1)->GetAnimationItems());
}

TEST_F(SlidePanDataRefreshTest, ASlideThatGoesAwayTakesItsItemListFromThePane)
{
    BuildDeck();
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->SetCurPageIndex(1);
    pSlides->UpdatePaneData(-1);
    ASSERT_EQ(GetSlidePanData()->GetAnimationList(), &pSlides->GetPage(1)->GetAnimationItems());
    // The item list is a member of its page and the data holds only its address. Once the page is
    // deleted that address would dangle, so the deletion must clear it.
    pSlides->DeleteAllPages();
    EXPECT_EQ(GetSlidePanData()->GetAnimationList(), nullptr);
    // Another list going away leaves the pane's list as it is.
    const std::vector<PageBuild*> arrShown, arrOther;
    GetSlidePanData()->SetAnimationList(&arrShown);
    // Both vectors are empty and so compare equal by content; only a comparison of addresses
    // leaves the shown list in place.
    GetSlidePanData()->ForgetAnimationList(&arrOther);
    EXPECT_EQ(GetSlidePanData()->GetAnimationList(), &arrShown);
    // arrShown is local to this test and is gone before TearDown runs, so its address is taken
    // back here.
    GetSlidePanData()->SetAnimationList(nullptr);
}
