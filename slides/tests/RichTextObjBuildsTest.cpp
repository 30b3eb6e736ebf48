// Animation items and associations taken off a page under undo.

#include <gtest/gtest.h>

#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "slides/tests/PageTestObjects.h"

using page_test::CNumberObj;

namespace {

// The journal's view of a document whose current container is the slides container.
class CSlidesUndoSite : public CUndoSite {
public:
    CSlidesUndoSite(CDocumentSite* pDoc, CRichTextObj* pSlides) : m_pDoc(pDoc), m_pSlides(pSlides) {}
    CDocumentSite* GetDocument() override { return m_pDoc; }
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

PageBuild* AddBuild(CPageInfo* pPage, LONG nObjectId, LONG nEffect)
{
    PageBuild* pBuild = NewPageBuild().release();
    SetBuildObjectId(*pBuild, nObjectId);
    pBuild->anWords[4] = nEffect;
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

TEST_F(RichTextObjBuildsTest, DetachedItemsAndAssociationsComeBackAtTheirIndexes)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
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
    CUndoRedo journal(&site, &m_qlDoc);
    EXPECT_EQ(pSlides->DetachObjectAnimations({pA, pC}, /*bRemove=*/TRUE), 1);
    ASSERT_EQ(pPage->GetAnimationItemCount(), 1);
    EXPECT_EQ(GetBuildObjectId(*pPage->GetAnimationItem(0)), 2);
    ASSERT_EQ(pPage->GetAssociationCount(), 1);

    ASSERT_TRUE(journal.CanUndo());
    journal.Undo();
    ASSERT_EQ(pPage->GetAnimationItemCount(), 4);
    const LONG kEffects[] = {0x0001, 0x1002, 0x2003, 0x3004};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pPage->GetAnimationItem(i)->anWords[4], kEffects[i]) << i;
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
    EXPECT_EQ(pSlides->DetachObjectAnimations({}, TRUE), 0);
    EXPECT_EQ(pSlides->RemoveObjectBuilds(pA, /*bRemove=*/FALSE), 1);
    EXPECT_EQ(pSlides->GetPage(0)->GetAnimationItemCount(), 1);
}
