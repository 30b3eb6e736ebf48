/*
 * Drives a page container in a test document through its methods and object messages, and checks
 * the pages, the objects on them and the calls that reach its view. Small substitutes take the
 * place of the view, an OLE object and a text placeholder, and their fixed answers make the
 * expected coordinates easy to work out. The container keeps a plain pointer to the view, so a
 * test that sets one takes it away again before the view goes out of scope. The view link and the
 * key state are global and are put back in the same way.
 */
#include "slides/RichTextObj.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/CmdObject.h"
#include "framework/DrawableObjView.h"
#include "graphics/MediaObj.h"
#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"
#include "framework/UndoRedo.h"
#include "slides/PageOleItem.h"
#include "slides/PagePlaceholderText.h"
#include "slides/tests/PageTestObjects.h"

using page_test::CNumberObj;

namespace {

// Counts what the container asks of its view.
class CFakeView : public CPageContainerView {
public:
    // Only a page change made by message gets here in these tests; it is counted to show that
    // naming the current page again does nothing.
    void DeselectAll() override { ++m_nDeselects; }
    void SelectOnly(CDrawableObj*) override {}
    void Select(CDrawableObj*) override {}
    void ReturnToSelectionTool() override {}
    void ScrollToPage(int nPage) override { m_nScrolledTo = nPage; }
    void InvalidateView() override {}
    void NotifyBriefPane(int nPage) override { m_nBriefPage = nPage; }
    void StopMotions() override {}
    // The page description is expected to report this x, 30, as its origin.
    POINT GetPageOrigin() override { return POINT{30, 40}; }
    // Client pixels times ten are page units, so a click at 150 lands at 1500.
    POINT ClientToPage(POINT pt) override { return POINT{pt.x * 10, pt.y * 10}; }
    BOOL IsShowRunning() override { return FALSE; }
    // Its centre, 5120 by 3840, is the point from which a new OLE object is placed.
    RECT GetVisiblePageRect() override { return RECT{0, 0, 10240, 7680}; }
    void ScrollToPoint(POINT pt) override { m_ptScrolled = pt; }
    POINT m_ptScrolled = {0, 0};

    int m_nDeselects = 0;
    // No page has index -1, so a call for page 0 can be told from no call at all.
    int m_nScrolledTo = -1;
    int m_nBriefPage = -1;
};

} // namespace

namespace page_test {

// Stands for the page object of an OLE item.
class CFakeOleObject : public CDrawableObj, public CPageOleObject {
    DECLARE_DYNCREATE(CFakeOleObject)
    DECLARE_OBJECT_TYPEID(kTypeIdOleItemObject)

public:
    void LinkItem(void* pItem) override { m_pItem = pItem; }
    // The extent is in hundredths of a millimetre. At 1024 units to the inch, 5080 gives 5080 *
    // 1024 / 2540 = 2048 page units.
    SIZE GetItemExtent() const override { return SIZE{5080, 2540}; }
    void ShowItem(LONG nVerb) override { m_nShownVerb = nVerb; }
    void* m_pItem = nullptr;
    LONG m_nShownVerb = 0;
};

IMPLEMENT_DYNCREATE(CFakeOleObject, CDrawableObj)

// Stands for a slide-layer text placeholder.
class CFakePlaceholder : public CDrawableObj, public CPagePlaceholderText {
public:
    CFakePlaceholder(int nKind, const char16_t* pszText) : m_nKind(nKind), m_strText(pszText) {}
    WORD GetTypeId() const override { return kTypeIdTextPlaceholder; }
    int GetPlaceholderKind() const override { return m_nKind; }
    // Copies at most nCapacity - 1 characters and returns their number without the terminator. The
    // terminator is always written, so nCapacity must be at least 1. With 7 characters and a
    // capacity of 5, n is 4.
    int CopyText(WCHAR* pszOut, int nCapacity) const override
    {
        const int n = std::min(m_strText.GetLength(), nCapacity - 1);
        for (int i = 0; i < n; ++i)
            pszOut[i] = m_strText[i];
        pszOut[n] = 0;
        return n;
    }
    int m_nKind;
    CString m_strText;
};

} // namespace page_test

class RichTextObjTest : public page_test::CPageFileFixture {};

TEST_F(RichTextObjTest, ChildMessagesWorkOnThePageTheObjectNames)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    // InsertEmptyPage takes the index of the page to insert after; -1 puts the first page into an
    // empty container.
    pSlides->InsertEmptyPage(0);
    CNumberObj* pBottom = AddNumber(pSlides, 1, 10, 1);
    CNumberObj* pTop = AddNumber(pSlides, 1, 11, 2);

    // Already there, or on a page the container does not have: 0.
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgTakeChild, 0, reinterpret_cast<LPARAM>(pTop)), 0);
    CNumberObj stray;
    // The container has two pages, so index 5 names none of them. The refusal also matters because
    // this object lives on the stack and must not end up on a page.
    stray.SetPageIndex(5);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgTakeChild, 0, reinterpret_cast<LPARAM>(&stray)), 0);

    pSlides->SetCurPageIndex(1);
    CPtrArray hits;
    // The list starts with an unrelated entry to show that collecting hits replaces the contents
    // instead of appending. The hits come topmost first.
    hits.Add(&stray);
    pSlides->SendObjectMessage(kObjMsgCollectHits, reinterpret_cast<WPARAM>(&hits), 0);
    ASSERT_EQ(hits.GetSize(), 2);
    EXPECT_EQ(hits[0], pTop);
    EXPECT_EQ(hits[1], pBottom);

    CPtrArray objects;
    EXPECT_EQ(pSlides->GetPageObjects(7, &objects), 0);
    EXPECT_EQ(objects.GetSize(), 0);
    EXPECT_EQ(pSlides->FindObjectById(11), pTop);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgRemoveChild, 0, reinterpret_cast<LPARAM>(pTop)), 1);
    EXPECT_EQ(pSlides->FindObjectById(11), nullptr);
    EXPECT_EQ(pSlides->GetPage(1)->GetObjectCount(), 1);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgIsPageContainer, 0, 0), 1);
}

TEST_F(RichTextObjTest, CurrentPageIsClampedAndAChangeReachesTheView)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    // Without pages the current page is -1. Asking for it doesn't create one, as the count shows.
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgCurrentPage, 0, 0), -1);
    EXPECT_EQ(pSlides->GetPageCount(), 0);
    pSlides->InsertEmptyPage(-1);
    pSlides->InsertEmptyPage(0);
    // With two pages, 9 is brought down to 1, the last index, and below -3 is brought up to 0.
    pSlides->SetCurPageIndex(9);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgCurrentPage, 0, 0), 1);
    pSlides->SetCurPageIndex(-3);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgCurrentPage, 0, 0), 0);

    CFakeView view;
    pSlides->SetView(&view);
    // Makes page 1 current, so the message after it names the page already shown. Neither call may
    // deselect anything.
    pSlides->SetCurPageIndex(1);
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, 1, 0);
    EXPECT_EQ(view.m_nDeselects, 0);
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, 0, 0);
    EXPECT_EQ(view.m_nDeselects, 1);
    EXPECT_EQ(view.m_nScrolledTo, 0);
    EXPECT_EQ(view.m_nBriefPage, 0);
    pSlides->SetView(nullptr);
}

TEST_F(RichTextObjTest, PageRectangleAndDescriptionComeFromThePageSetUp)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    PAGESETUPINFO* pSetup = m_pDoc->GetPageLayout(kPageKindSlides);
    RECT rc{};
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgGetBounds, 0, reinterpret_cast<LPARAM>(&rc)), 1);
    EXPECT_EQ(rc.right, kDefaultPageWidth);
    EXPECT_EQ(rc.bottom, kDefaultPageHeight);
    // A negative width gives a rectangle in normal order, with left -500 and right 0, and not one
    // with its sides swapped.
    pSetup->nWidth = -500;
    pSlides->SendObjectMessage(kObjMsgGetBounds, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, -500);
    EXPECT_EQ(rc.right, 0);
    // Goes back to the default sizes, on which the description checks below depend.
    pSetup->Reset();

    CFakeView view;
    pSlides->SetView(&view);
    PAGEDESCINFO info{};
    info.nSize = sizeof(info);
    // The description is filled into the caller's structure: nMask and nLast must come back as set
    // here, while anZero must be cleared.
    info.nMask = -1;
    info.nLast = 77;
    info.anZero[2] = 5;
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgPageDescription, reinterpret_cast<WPARAM>(&info), 0), 1);
    EXPECT_EQ(info.nSize, 448);
    EXPECT_EQ(info.nMask, -1);
    EXPECT_EQ(info.nLast, 77);
    EXPECT_EQ(info.nOriginX, 30);
    EXPECT_EQ(info.nPageWidth, kDefaultPageWidth);
    EXPECT_EQ(info.rcContent.right, kDefaultPageWidth);
    EXPECT_EQ(info.anZero[2], 0);
    // The page counts as a single column over its full width.
    EXPECT_EQ(info.nColumnCount, 1);
    EXPECT_EQ(info.anColumnWidths[0], kDefaultPageWidth);
    EXPECT_GT(info.nRulerStep, 0);
    pSlides->SetView(nullptr);
}

TEST_F(RichTextObjTest, HeaderAndFooterFlagsFollowTheDeletedMarks)
{
    CRichTextObj* pMasters = Container(*m_pDoc, kPageKindSlideMasters);
    pMasters->ShowDate(TRUE);
    EXPECT_TRUE(pMasters->IsDateShown());
    // Marking as deleted also hides the date, although ShowDate turned it on. The mark itself can
    // be read as 0x400.
    EXPECT_TRUE(pMasters->MarkPlaceholderDeleted(kPlaceholderDate));
    EXPECT_FALSE(pMasters->IsDateShown());
    EXPECT_EQ(pMasters->TestMasterItemFlag(kPlaceholderDate), 0x400);
    // Showing the date again removes the mark: the flags returned hold the shown bit alone.
    EXPECT_EQ(pMasters->ShowDate(TRUE), kDateShown);
    EXPECT_TRUE(pMasters->IsDateShown());
    // Kinds 4 and 11 can't be marked, and the call says so by returning false.
    EXPECT_FALSE(pMasters->MarkPlaceholderDeleted(4));
    EXPECT_FALSE(pMasters->MarkPlaceholderDeleted(11));

    pMasters->SetDateAutoUpdate(TRUE);
    EXPECT_TRUE(pMasters->IsDateAutoUpdate());
    // The mark overrides the automatic date too, not just its display.
    pMasters->MarkPlaceholderDeleted(kPlaceholderDate);
    EXPECT_FALSE(pMasters->IsDateAutoUpdate());

    // Marks are for masters. On the slides container the call is refused, and the footer flag
    // stays as the only one set.
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->ShowFooter(TRUE);
    EXPECT_FALSE(pSlides->MarkPlaceholderDeleted(kPlaceholderFooter));
    EXPECT_EQ(pSlides->GetHeaderFooterFlags(), kFooterShown);
    EXPECT_EQ(pSlides->TestMasterItemFlag(kPlaceholderFooter), 0);
}

// All containers of a document draw from one counter, so ids are unique across them: the slides
// get 0 and 2, the notes page between them gets 1.
TEST_F(RichTextObjTest, PagesGetIdsFromTheDocumentsCounter)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    CRichTextObj* pNotes = Container(*m_pDoc, kPageKindNotesPages);
    pSlides->InsertEmptyPage(-1);
    pNotes->InsertEmptyPage(-1);
    pSlides->InsertEmptyPage(0);
    EXPECT_EQ(pSlides->GetPage(0)->GetPageId(), 0);
    EXPECT_EQ(pNotes->GetPage(0)->GetPageId(), 1);
    EXPECT_EQ(pSlides->GetPage(1)->GetPageId(), 2);
    // The search gives an index and not an id: id 2 is at index 1. Id 1 belongs to the notes page,
    // so the slides don't find it.
    EXPECT_EQ(pSlides->FindPageById(2), 1);
    EXPECT_EQ(pSlides->FindPageById(-1), -1);
    EXPECT_EQ(pSlides->FindPageById(1), -1);
}

class CSelectingViewLink : public CObjectViewLink {
public:
    // Every object counts as selected, so the media object has handles to press without a
    // selection tool.
    BOOL IsObjectSelected(const CDrawableObj*) const override { return TRUE; }
};

TEST_F(RichTextObjTest, AMediaObjectUnderOthersAnswersAClickInsideItAndKeepsItsPressedHandle)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    auto* pMedia = new CMediaObj;
    pMedia->SetDocument(&m_qlDoc);
    pMedia->SetFlags(0);
    pMedia->SetPageIndex(0);
    pMedia->SetBounds(1000, 1000, 3000, 3000);
    ASSERT_TRUE(pSlides->InsertObject(pMedia));
    // Covers the media object completely and lies above it, so plain topmost-first order would
    // always choose this one.
    CNumberObj* pOver = AddNumber(pSlides, 0, 21, 0, RECT{0, 0, 4000, 4000});
    CFakeView view;
    pSlides->SetView(&view);
    CSelectingViewLink link;
    SetObjectViewLink(&link);
    // The press on the lower right handle, then the show's click test inside the object.
    const POINT ptHandle = {3000, 3000};
    ASSERT_NE(pMedia->HitTestHandles(&ptHandle, 0), kHitMiss);
    const int nPressed = pMedia->GetPressedHandle();
    // A handle must really be pressed here, or the comparison after the click test would prove
    // nothing.
    ASSERT_GE(nPressed, 0);
    int nOut = 0;
    // Pixel 200 is unit 2000, inside the media object's 1000 to 3000, so it wins over the object
    // on top. Pixel 50 is unit 500, outside it, and the upper object answers.
    EXPECT_EQ(pSlides->HitTestObjectAt(0, POINT{200, 200}, &nOut), pMedia);
    EXPECT_EQ(pMedia->GetPressedHandle(), nPressed) << "a click test is no press";
    EXPECT_EQ(pSlides->HitTestObjectAt(0, POINT{50, 50}, &nOut), pOver);
    // The link is global and points to a local variable, so it is cleared before the test ends.
    SetObjectViewLink(nullptr);
    pSlides->SetView(nullptr);
}

TEST_F(RichTextObjTest, ClicksCursorsNamesAndCountsGoTopmostFirst)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    // The two rectangles overlap from 1000 to 2000. A click at 1500 hits both and the later,
    // higher object answers; 500 hits just the lower one and 5000 neither.
    CNumberObj* pLow = AddNumber(pSlides, 0, 20, 0, RECT{0, 0, 2000, 2000});
    CNumberObj* pHigh = AddNumber(pSlides, 0, 21, 0, RECT{1000, 1000, 3000, 3000});
    CFakeView view;
    pSlides->SetView(&view);
    int nOut = 5;
    // The view maps client pixels to page units tenfold.
    EXPECT_EQ(pSlides->HitTestObjectAt(0, POINT{150, 150}, &nOut), pHigh);
    // A hit on an ordinary object resets the output from 5 to -1.
    EXPECT_EQ(nOut, -1);
    EXPECT_EQ(pSlides->HitTestObjectAt(0, POINT{50, 50}, &nOut), pLow);
    EXPECT_EQ(pSlides->HitTestObjectAt(0, POINT{500, 500}, &nOut), nullptr);
    EXPECT_EQ(pSlides->HitTestObjectAt(3, POINT{50, 50}, &nOut), nullptr);
    pSlides->SetView(nullptr);

    auto pLink = std::make_unique<CXAssociateHyperlinkObj>();
    // The link names its object by id; 21 is the higher of the two.
    pLink->SetObjectId(21);
    pSlides->GetPage(0)->AddAssociation(std::move(pLink));
    const POINT ptOnHigh = {2500, 2500};
    EXPECT_EQ(pSlides->GetCursorForPoint(ptOnHigh), kDefaultObjectCursor);
    // The link cursor needs both the Ctrl key and a linked object under the point: without the
    // key, or over empty space, the default one stays. The key state is global, so it is released
    // again below.
    LumoraSetKeyState(VK_CONTROL, TRUE, FALSE);
    EXPECT_EQ(pSlides->GetCursorForPoint(ptOnHigh), 38);
    EXPECT_EQ(pSlides->GetCursorForPoint(POINT{500, 500}), kDefaultObjectCursor);
    LumoraSetKeyState(VK_CONTROL, FALSE, FALSE);

    CDWordArray ids;
    CStringArray names;
    pSlides->GetObjectNames(0, &ids, &names);
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(ids[0], 21u);
    EXPECT_EQ(names[1], CString(u"对象 20"));

    CMapWordToOb counts;
    EXPECT_EQ(pSlides->CountObjectsByType(&counts), 2);
    CObject* pCount = nullptr;
    ASSERT_TRUE(counts.Lookup(page_test::kNumberObjectTypeId, pCount));
    // The map stores the count itself in the pointer value. It must be cast back to a number and
    // never followed.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(pCount), 2u);

    // The callback is a plain function pointer, so the lambda can't capture and counts in a
    // static. It is reset because a static keeps its value when the test is repeated.
    static int s_nCalls = 0;
    s_nCalls = 0;
    // A callback result of 0 ends the enumeration and becomes its result. The page has two
    // objects, so a single call shows that the second was not visited.
    const int nResult = EnumCurrentPageObjects(
        [](const WCHAR*, CDrawableObj*, const WCHAR*, void*) { return ++s_nCalls == 1 ? 0 : 1; }, nullptr, pSlides);
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(s_nCalls, 1);
}

TEST_F(RichTextObjTest, AnOleItemLandsOnTheCurrentPageCentred)
{
    // The container makes the object itself from its type id, so the class must be registered
    // before InsertOleItem.
    m_types.RegisterObject(RUNTIME_CLASS(page_test::CFakeOleObject), kTypeIdOleItemObject);
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    pSlides->InsertEmptyPage(0);
    pSlides->SetCurPageIndex(1);
    CFakeView view;
    pSlides->SetView(&view);
    // The item is only an address to the container here; the object must get the very same pointer
    // back.
    int nItem = 0;
    auto* pObject = dynamic_cast<page_test::CFakeOleObject*>(pSlides->InsertOleItem(&nItem, FALSE, TRUE));
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->m_pItem, &nItem);
    EXPECT_EQ(pObject->m_nShownVerb, kOleVerbShow);
    EXPECT_EQ(pSlides->GetPage(1)->GetObjectAt(0), pObject);
    // 50.8 mm by 25.4 mm: 2048 by 1024 units, centred across the visible page.
    const RECT& rc = pObject->GetBoundsRect();
    EXPECT_EQ(rc.left, 5120 - 1024);
    EXPECT_EQ(rc.right - rc.left, 2048);
    EXPECT_EQ(rc.top, 3840 - 4031);
    EXPECT_EQ(view.m_ptScrolled.x, rc.left - 2000 + 50);
    pSlides->SetView(nullptr);
}

TEST_F(RichTextObjTest, TheFirstSlidesTitleComesFromItsTitlePlaceholder)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    WCHAR szTitle[8] = {u'x'};
    EXPECT_EQ(pSlides->GetFirstSlideTitle(szTitle, 8), 0);
    pSlides->InsertEmptyPage(-1);
    // The body text, kind 3, goes in first, so the title must be found by its kind, 1, and not by
    // its place on the page.
    for (auto* pObject : {new page_test::CFakePlaceholder(3, u"正文"), new page_test::CFakePlaceholder(1, u"光的折射与反射")}) {
        pObject->SetPageIndex(0);
        ASSERT_TRUE(pSlides->InsertObject(pObject));
    }
    // Capacity 5 leaves room for 4 of the 7 characters and the terminator at index 4.
    EXPECT_EQ(pSlides->GetFirstSlideTitle(szTitle, 5), 4);
    EXPECT_EQ(CString(szTitle), CString(u"光的折射"));
    // Index 5 is the first place beyond the given capacity. It must still hold the zero from the
    // initialiser.
    EXPECT_EQ(szTitle[5], 0);
}
