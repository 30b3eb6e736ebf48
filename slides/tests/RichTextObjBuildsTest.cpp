// Animation items and associations taken off a page under undo.

#include <gtest/gtest.h>

#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "slides/PageGroup.h"
#include "slides/tests/PageTestObjects.h"

using page_test::CNumberObj;

namespace page_test {

// Stands for the group object: it owns its children while it exists.
class CFakeGroup : public CDrawableObj, public CPageGroupChildren {
    DECLARE_DYNCREATE(CFakeGroup)
    DECLARE_OBJECT_TYPEID(kTypeIdGroupObject)

public:
    // Children go through DestroyDrawableObject, as the group owns them. Those handed out by
    // TakeChildren are no longer in the list and survive the group.
    ~CFakeGroup() override
    {
        for (CDrawableObj* pChild : m_arrChildren)
            DestroyDrawableObject(pChild);
    }
    void AddChildren(const std::vector<CDrawableObj*>& arrChildren) override
    {
        m_arrChildren.insert(m_arrChildren.end(), arrChildren.begin(), arrChildren.end());
    }
    // Moves the list out and leaves an empty one, so the caller becomes the owner and the
    // destructor has nothing left to destroy.
    std::vector<CDrawableObj*> TakeChildren() override { return std::exchange(m_arrChildren, {}); }
    void GetChildIds(CIntArray* pIds) const override
    {
        for (CDrawableObj* pChild : m_arrChildren)
            pIds->Add(pChild->GetObjectId());
    }
    std::vector<CDrawableObj*> m_arrChildren;   // owned
};

IMPLEMENT_DYNCREATE(CFakeGroup, CDrawableObj)

} // namespace page_test

namespace {

// The journal's view of a document whose current container is the slides container.
class CSlidesUndoSite : public CUndoSite {
public:
    // Both pointers are borrowed, so the document and the container must outlive the site and the
    // journal that uses it.
    CSlidesUndoSite(CDocumentSite* pDoc, CRichTextObj* pSlides) : m_pDoc(pDoc), m_pSlides(pSlides) {}
    CDocumentSite* GetDocument() override { return m_pDoc; }
    // The kind is fixed and SetCurrentKind does nothing, so whatever the journal undoes or redoes
    // goes to the slides container.
    int GetCurrentKind() override { return kPageKindSlides; }
    void SetCurrentKind(int) override {}
    CUndoPageContainer* GetCurrentPageContainer() override { return m_pSlides; }
    CDocObject* FindObjectById(LONG nId) override { return m_pSlides->FindObjectById(nId); }
    CUndoSelectionSite* GetSelectTool() override { return nullptr; }
    void SetModifiedFlag() override {}

private:
    CDocumentSite* m_pDoc;
    CRichTextObj* m_pSlides;
};

// Puts an item straight on the page, without going through the container. The page takes the
// released record; the pointer returned is only for looking at it.
PageBuild* AddBuild(CPageInfo* pPage, LONG nObjectId, LONG nEffect)
{
    PageBuild* pBuild = NewPageBuild().release();
    SetBuildObjectId(*pBuild, nObjectId);
    pBuild->effect.dwEffect = nEffect;
    pPage->AddAnimationItem(pBuild);
    return pBuild;
}

void AddLink(CPageInfo* pPage, LONG nObjectId, const char* pszLink)
{
    auto pLink = std::make_unique<CXAssociateHyperlinkObj>();
    pLink->SetObjectId(nObjectId);
    pLink->SetLinkText(pszLink);
    EXPECT_TRUE(pPage->AddAssociation(std::move(pLink)));
}

} // namespace

class RichTextObjBuildsTest : public page_test::CPageFileFixture {};

// Object 2 keeps its item and its link while those around them go. Undo has to put 0x0001 before
// the kept item and 0x2003 and 0x3004 after it, so simply appending the items would fail.
TEST_F(RichTextObjBuildsTest, DetachedItemsAndAssociationsComeBackAtTheirIndexes)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    // Keeps the container's id apart from the object ids 1 to 3.
    pSlides->SetObjectIdDirect(900);
    pSlides->InsertEmptyPage(-1);
    CPageInfo* pPage = pSlides->GetPage(0);
    CNumberObj* pA = AddNumber(pSlides, 0, 1, 0);
    AddNumber(pSlides, 0, 2, 0);
    CNumberObj* pC = AddNumber(pSlides, 0, 3, 0);
    // Items of A, the kept object, C, A; associations of C, the kept object, A.
    AddBuild(pPage, 1, 0x0001);
    AddBuild(pPage, 2, 0x1002);
    AddBuild(pPage, 3, 0x2003);
    AddBuild(pPage, 1, 0x3004);
    AddLink(pPage, 3, "c");
    AddLink(pPage, 2, "b");
    AddLink(pPage, 1, "a");

    CSlidesUndoSite site(&m_qlDoc, pSlides);
    // The journal is made after the page is filled, so a single Undo takes back the detaching and
    // nothing before it.
    CUndoRedo journal(&site, &m_qlDoc);
    // Three items and two links are taken off, yet the result is 1: it tells that something was
    // done and is no count.
    EXPECT_EQ(pSlides->DetachObjectAnimations({pA, pC}, /*bRemove=*/TRUE), 1);
    ASSERT_EQ(pPage->GetAnimationItemCount(), 1);
    EXPECT_EQ(GetBuildObjectId(*pPage->GetAnimationItem(0)), 2);
    ASSERT_EQ(pPage->GetAssociationCount(), 1);

    ASSERT_TRUE(journal.CanUndo());
    journal.Undo();
    ASSERT_EQ(pPage->GetAnimationItemCount(), 4);
    // Every item has its own effect word, so the two items of object 1 can be told apart and a
    // swap would show.
    const LONG kEffects[] = {0x0001, 0x1002, 0x2003, 0x3004};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pPage->GetAnimationItem(i)->effect.dwEffect, kEffects[i]) << i;
    ASSERT_EQ(pPage->GetAssociationCount(), 3);
    const char* kLinks[] = {"c", "b", "a"};
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(static_cast<CXAssociateHyperlinkObj*>(pPage->GetAssociation(i))->GetLinkText(), kLinks[i]) << i;
}

TEST_F(RichTextObjBuildsTest, RecordingWithoutRemovalLeavesThePageAlone)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    CNumberObj* pA = AddNumber(pSlides, 0, 1, 0);
    AddBuild(pSlides->GetPage(0), 1, 1);
    // An empty list of objects leaves nothing to do and gives 0, even with removal asked for.
    EXPECT_EQ(pSlides->DetachObjectAnimations({}, TRUE), 0);
    EXPECT_EQ(pSlides->RemoveObjectBuilds(pA, /*bRemove=*/FALSE), 1);
    EXPECT_EQ(pSlides->GetPage(0)->GetAnimationItemCount(), 1);
}

TEST_F(RichTextObjBuildsTest, GroupingTakesReferencesAlongAndUndoPutsEverythingBack)
{
    // GroupObjects is given only the children and makes the group itself, so the type id must be
    // registered before the call.
    m_types.RegisterObject(RUNTIME_CLASS(page_test::CFakeGroup), kTypeIdGroupObject);
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->SetObjectIdDirect(900);
    pSlides->InsertEmptyPage(-1);
    CPageInfo* pPage = pSlides->GetPage(0);
    CNumberObj* pA = AddNumber(pSlides, 0, 1, 0, RECT{0, 0, 100, 100});
    CNumberObj* pB = AddNumber(pSlides, 0, 2, 0, RECT{200, 50, 400, 300});
    AddNumber(pSlides, 0, 3, 0);
    AddBuild(pPage, 1, 0x0001);
    AddBuild(pPage, 3, 0x0002);
    AddLink(pPage, 2, "b");
    pPage->SetObjectHyperlinkText(1, u"HYPERLINK a");

    CSlidesUndoSite site(&m_qlDoc, pSlides);
    CUndoRedo journal(&site, &m_qlDoc);
    CDrawableObj* pArray[] = {pA, pB};
    // The group takes the place of objects 1 and 2 beside object 3, and its bounds enclose both
    // children: the right edge is 400, from object 2. The item of object 1, the link of object 2
    // and the hyperlink text leave the page; the item of object 3 stays.
    CDrawableObj* pGroup = pSlides->GroupObjects(pArray, 2, /*bNoUndo=*/FALSE);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pPage->GetObjectCount(), 2);
    EXPECT_EQ(pPage->GetObjectAt(1), pGroup);
    EXPECT_EQ(pGroup->GetBoundsRect().right, 400);
    EXPECT_EQ(pPage->GetAnimationItemCount(), 1);
    EXPECT_EQ(pPage->GetAssociationCount(), 0);
    EXPECT_EQ(pPage->GetObjectHyperlinkCount(), 0);

    journal.Undo();
    // Objects 1 and 2 are now at indexes 1 and 2, which leaves index 0 to object 3. The item of
    // object 1 is back in front of the one of object 3.
    ASSERT_EQ(pPage->GetObjectCount(), 3);
    EXPECT_EQ(pPage->GetObjectAt(1)->GetObjectId(), 1);
    EXPECT_EQ(pPage->GetObjectAt(2)->GetObjectId(), 2);
    ASSERT_EQ(pPage->GetAnimationItemCount(), 2);
    EXPECT_EQ(GetBuildObjectId(*pPage->GetAnimationItem(0)), 1);
    EXPECT_EQ(pPage->GetAssociationCount(), 1);

    ASSERT_TRUE(journal.CanRedo());
    journal.Redo();
    EXPECT_EQ(pPage->GetObjectCount(), 2);
    // The check uses the type id and not the earlier pointer, because undo has dissolved that
    // group.
    EXPECT_EQ(pPage->GetObjectAt(1)->GetTypeId(), kTypeIdGroupObject);
}
