/*
 * Gives page tests a document whose changes can be undone and redone. SetUp registers the
 * journaled object type, numbers the containers and ties the journal to the document through a
 * site. The Make helpers then fill the containers with numbered objects, and Numbers reads a
 * container back as a list, so a test can compare page order before and after an operation. Object
 * and container ids come from separate ranges, because the site searches the containers one after
 * another by id alone.
 */
#pragma once
// A new document whose slides, notes pages and slide masters hold small numbered pages, with
// a journal whose site follows the document's current container.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "slides/tests/PageTestObjects.h"

namespace page_ops_test {

constexpr WORD kUndoNumberTypeId = 61003;

// A numbered object that keeps its state in the journal.
class CUndoNumberObj : public page_test::CNumberObj {
    DECLARE_DYNCREATE(CUndoNumberObj)

public:
    WORD GetTypeId() const override { return kUndoNumberTypeId; }
    // Each of these four hooks fetches the undo or redo stream through the object's document,
    // which is why AddUndoNumber sets the document before inserting the object.
    void SaveUndoState(int nKind) override { WriteUndoState(GetUndoStateFile(GetDocument()), nKind); }
    void SaveRedoState(int nKind) override { WriteRedoState(GetRedoStateFile(GetDocument()), nKind); }
    void RestoreUndoState(int nKind) override { ReadUndoState(GetUndoStateFile(GetDocument()), nKind); }
    void RestoreRedoState(int nKind) override { ReadRedoState(GetRedoStateFile(GetDocument()), nKind); }
    // The common record, then the number that WriteState put after it.
    void ReadUndoState(CEasyFile* pFile, int nKind) override
    {
        CDrawableObj::ReadUndoState(pFile, nKind);
        m_nNumber = pFile->ReadLong();
    }
    void ReadRedoState(CEasyFile* pFile, int nKind) override
    {
        CDrawableObj::ReadRedoState(pFile, nKind);
        m_nNumber = pFile->ReadLong();
    }
};

// The journal's view of the document: the current kind picks the container.
class CDocumentUndoSite : public CUndoSite {
public:
    // Both pointers are borrowed, so the document has to outlive the site.
    CDocumentUndoSite(CDocumentSite* pDoc, CDocData* pData) : m_pDoc(pDoc), m_pData(pData) {}
    CDocumentSite* GetDocument() override { return m_pDoc; }
    int GetCurrentKind() override { return m_nKind; }
    void SetCurrentKind(int nKind) override { m_nKind = nKind; }
    CUndoPageContainer* GetCurrentPageContainer() override { return Container(m_nKind); }
    CDocObject* FindObjectById(LONG nId) override
    {
        // The loop includes kPageKindCount, so that constant is the last kind and not one past it.
        // The first container that knows the id wins, so an id used in two containers would hide
        // the later object.
        for (int nKind = kPageKindSlides; nKind <= kPageKindCount; ++nKind) {
            if (CDocObject* pFound = Container(nKind)->FindObjectById(nId))
                return pFound;
        }
        return nullptr;
    }
    CUndoSelectionSite* GetSelectTool() override { return nullptr; }
    void SetModifiedFlag() override {}

private:
    // The cast gives null for a container of another class. FindObjectById uses the result
    // directly and so relies on each kind having a rich-text container.
    CRichTextObj* Container(int nKind) { return dynamic_cast<CRichTextObj*>(m_pData->GetContainer(nKind)); }

    CDocumentSite* m_pDoc;
    CDocData* m_pData;
    int m_nKind = kPageKindSlides;
};

class PageOpsFixture : public page_test::CPageFileFixture {
protected:
    // Containers get 900 plus their kind and objects count up from 100, which keeps the two apart
    // for several hundred objects in a test.
    static constexpr LONG kContainerIdBase = 900;
    static constexpr LONG kObjectIdBase = 100;

    void SetUp() override
    {
        m_types.RegisterObject(RUNTIME_CLASS(CUndoNumberObj), kUndoNumberTypeId);
        m_types.RegisterVersions(kUndoNumberTypeId, page_test::kTestVersion, page_test::kTestVersion);
        CPageFileFixture::SetUp();
        for (int nKind = kPageKindSlides; nKind <= kPageKindCount; ++nKind)
            Container(*m_pDoc, nKind)->SetObjectIdDirect(kContainerIdBase + nKind);
        // The site has to exist first, since the journal is handed a raw pointer to it.
        m_pSite = std::make_unique<CDocumentUndoSite>(&m_qlDoc, m_pDoc.get());
        m_pJournal = std::make_unique<CUndoRedo>(m_pSite.get(), &m_qlDoc);
    }
    void TearDown() override
    {
        // The journal works through raw pointers to the site and the document, so it goes before
        // the base class takes its part down.
        m_pJournal.reset();
        CPageFileFixture::TearDown();
    }

    CRichTextObj* Slides() { return Container(*m_pDoc, kPageKindSlides); }
    CRichTextObj* Notes() { return Container(*m_pDoc, kPageKindNotesPages); }
    CRichTextObj* Masters() { return Container(*m_pDoc, kPageKindSlideMasters); }

    // nSlides slides and notes pages; slide i holds one object numbered 10 + i, its notes page
    // one numbered 50 + i.
    void MakeSlides(int nSlides)
    {
        for (int i = 0; i < nSlides; ++i) {
            // The argument is the page to insert after, so -1 puts the first page at the front.
            // Slides and notes grow together, which keeps slide i and its notes page at the same
            // index.
            Slides()->InsertEmptyPage(i - 1);
            Notes()->InsertEmptyPage(i - 1);
            AddUndoNumber(Slides(), i, 10 + i);
            AddUndoNumber(Notes(), i, 50 + i);
        }
    }
    // nPairs master pairs; master page i holds one object numbered 30 + i and is named "D<pair>".
    void MakeMasters(int nPairs)
    {
        // Pair p takes pages 2p and 2p + 1, the slide master first and the title master second.
        // Two pairs give objects 30 to 33 on pages named D0, D0, D1, D1.
        for (int i = 0; i < 2 * nPairs; ++i) {
            Masters()->InsertEmptyPage(i - 1);
            AddUndoNumber(Masters(), i, 30 + i);
            SXMASTERDESIGN design;
            design.Reset();
            // Clearing the whole array leaves a terminator after the letters copied below.
            std::fill(std::begin(design.szName), std::end(design.szName), u'\0');
            design.nMasterType = i % 2 == 0 ? kMasterTypeSlide : kMasterTypeTitle;
            CString strName;
            strName.Format(u"D%d", i / 2);
            for (int c = 0; c < strName.GetLength(); ++c)
                design.szName[c] = strName[c];
            Masters()->GetPage(i)->SetDesignRecord(&design);
        }
    }
    CUndoNumberObj* AddUndoNumber(CRichTextObj* pContainer, int nPage, LONG nNumber)
    {
        auto* pObject = new CUndoNumberObj;
        pObject->SetDocument(&m_qlDoc);
        pObject->SetObjectIdDirect(m_nNextId++);
        pObject->SetPageIndex(nPage);
        // The same rectangle is used for each object, so objects on one page overlap and a point
        // such as 500, 500 hits them.
        pObject->SetBounds(100, 100, 1100, 800);
        pObject->m_nNumber = nNumber;
        EXPECT_TRUE(pContainer->InsertObject(pObject));
        return pObject;
    }
    // The number of each page's first object, in page order (-1 for an empty page).
    static std::vector<LONG> Numbers(CRichTextObj* pContainer)
    {
        std::vector<LONG> arr;
        for (int i = 0; i < pContainer->GetPageCount(); ++i) {
            // An empty page gives a null object, which the cast passes on, so it shows as -1. A
            // first object of another class would show as -1 too.
            const auto* pObject = dynamic_cast<page_test::CNumberObj*>(pContainer->GetObjectAt(i, 0));
            arr.push_back(pObject != nullptr ? pObject->m_nNumber : -1);
        }
        return arr;
    }
    static std::vector<int> Values(const CIntArray& arr)
    {
        return std::vector<int>(arr.GetData(), arr.GetData() + arr.GetSize());
    }
    static void SetValues(CIntArray* pArray, const std::vector<int>& arrValues)
    {
        // Emptied first, so that one array can be filled again for another call.
        pArray->RemoveAll();
        for (int nValue : arrValues)
            pArray->Add(nValue);
    }
    // Entries that can be undone now.
    int UndoableEntries() const { return m_pJournal->GetUndoIndex() + 1; }

    std::unique_ptr<CDocumentUndoSite> m_pSite;
    // Declared after the site, so it is destroyed before the site even if TearDown did not run.
    std::unique_ptr<CUndoRedo> m_pJournal;
    // Counts on across all containers and is not set back when pages are deleted, so an id is not
    // used twice within a test.
    LONG m_nNextId = kObjectIdBase;
};

} // namespace page_ops_test
