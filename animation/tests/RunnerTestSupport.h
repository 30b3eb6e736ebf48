/*
 * Gives tests of CXAnimationAct a document with at least two slides, helpers to put objects and
 * builds on it, and ways to read back the runner's lists. The fixture registers its board site and
 * build defaults before it creates the runner. The usual path is to add objects, make builds that
 * name them by object id, call Prepare, then check the actions and draw items. Objects belong to
 * their container; builds, stroke elements and the runner belong to the fixture, which lets go of
 * the runner first.
 */
#pragma once
// A document with real slides for the show runner's tests: text boxes with paragraph fields,
// media objects, plain shapes and scripted geometry boards on the slides and masters, builds
// made as the custom animation pane makes them, and a runner of the test's own.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/BuildDefaultsSource.h"
#include "animation/EffectCode.h"
#include "animation/ShowBoardSite.h"
#include "animation/ShowObjectTypes.h"
#include "animation/SXBuild.h"
#include "animation/XAnimationAct.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "framework/tests/DocFileFixture.h"
#include "graphics/MediaObj.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"

namespace runner_test {

// A plain drawing object: a red rectangle over its bounds.
class CShapeObj : public CDrawableObj {
public:
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        // rc is a copy, so mapping it in place to device units leaves the object's logical bounds
        // alone.
        RECT rc = GetBoundsRect();
        pMapper->LogicalToDeviceRects(&rc, 1);
        pDC->FillSolidRect(&rc, RGB(255, 0, 0));
    }
};

// A geometry board as the runner sees one; its elements and strokes are scripted.
class CBoardObj : public CDrawableObj {
public:
    int GetClassTypeId() const override { return kShowTypeGeometryBoard; }
};

class CStrokeElementObj : public CDrawableObj {};

// The boards' elements, strokes and motions, scripted.
class CScriptedBoardSite : public CShowBoardSite {
public:
    // Lookups in m_strokes use operator[], so an element the test has not scripted gets these
    // values: step 0 of 3 strokes at speed 10.
    struct Stroke {
        WORD wStep = 0;
        int nCount = 3;
        int nSpeed = 10;
    };

    CDrawableObj* FindElement(CDrawableObj* pBoard, LONG nId) override
    {
        // A board with no entry gets an empty one here, so the loop does not run and the answer is
        // null. Ids are compared within this board alone, so two boards can use the same element
        // id.
        for (CDrawableObj* pElement : m_elements[pBoard]) {
            if (pElement->GetObjectId() == nId)
                return pElement;
        }
        return nullptr;
    }
    BOOL HasStrokeElements(CDrawableObj* pBoard) override { return m_elements[pBoard].empty() ? FALSE : TRUE; }
    void CollectStrokeElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pOut) override { *pOut = m_elements[pBoard]; }
    // Being in the map is what counts, not the int stored: m_moving[pBoard] = 0 still makes the
    // board a moving one. m_running works the same way, so StopBoard erases the entry rather than
    // zeroing it.
    BOOL HasMovingElements(CDrawableObj* pBoard) override { return m_moving.count(pBoard) != 0 ? TRUE : FALSE; }
    WORD GetStrokeStep(CDrawableObj* pElement) override { return m_strokes[pElement].wStep; }
    void SetStrokeStep(CDrawableObj* pElement, WORD wStep) override { m_strokes[pElement].wStep = wStep; }
    int GetStrokeCount(CDrawableObj* pElement) override { return m_strokes[pElement].nCount; }
    int GetStrokeSpeed(CDrawableObj* pElement) override { return m_strokes[pElement].nSpeed; }
    void StopAllMotions() override { ++m_nStopAll; }
    void StepMotions() override {}
    BOOL IsRunningBoard(CDrawableObj* pBoard) override { return m_running.count(pBoard) != 0 ? TRUE : FALSE; }
    void StopBoard(CDrawableObj* pBoard) override { m_running.erase(pBoard); }

    std::map<CDrawableObj*, std::vector<CDrawableObj*>> m_elements;
    std::map<CDrawableObj*, Stroke> m_strokes;
    std::map<CDrawableObj*, int> m_moving;
    std::map<CDrawableObj*, int> m_running;
    int m_nStopAll = 0;
};

// Fills the builds the runner adds itself and remembers what was asked.
class CRecordingBuildDefaults : public CBuildDefaultsSource {
public:
    void FillBuildDefaults(SXBuild* pBuild, CDrawableObj* pObject, LONG nParagraphId, DWORD dwClass, int nIndex,
                           BOOL bByParagraph, CAnimationPath* pPath) override
    {
        // The table goes first because the speed is then overwritten: whatever it chose, the build
        // leaves with speed 100. The request is noted as a packed effect code, in call order.
        m_table.FillBuildDefaults(pBuild, pObject, nParagraphId, dwClass, nIndex, bByParagraph, pPath);
        pBuild->effect.nSpeed = 100;
        m_arrAsked.push_back(MakeEffectCode(dwClass, nIndex));
    }
    CTableBuildDefaults m_table;
    std::vector<DWORD> m_arrAsked;
};

class RunnerTest : public CDocFileFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the document is then made current and given slides. The
        // board site and the defaults are in place before the runner is constructed.
        CDocFileFixture::SetUp();
        SetCurrentDocument(&m_qlDoc);
        CXAnimationAct::SetBoardSite(&m_boards);
        SetBuildDefaultsSource(&m_defaults);
        EnsureSlides(2);
        m_pRunner = std::make_unique<CXAnimationAct>();
        m_pRunner->SetRunContext(nullptr, RECT{0, 0, 640, 480}, kShowFullScreen, Slides());
        m_pRunner->m_bStopped = 0;
        m_pRunner->SetShowClock(0);
    }
    void TearDown() override
    {
        // The runner goes first, while the builds, sites and document it was given still exist.
        // The setters then get null because they were given addresses of fixture members, which
        // would dangle once this fixture is destroyed.
        m_pRunner.reset();
        m_arrBuilds.clear();
        SetBuildDefaultsSource(nullptr);
        CXAnimationAct::SetBoardSite(nullptr);
        SetCurrentDocument(nullptr);
        CDocFileFixture::TearDown();
    }

    CRichTextObj* Slides() { return dynamic_cast<CRichTextObj*>(m_pDoc->GetContainer(kPageKindSlides)); }
    CRichTextObj* Masters() { return dynamic_cast<CRichTextObj*>(m_pDoc->GetContainer(kPageKindSlideMasters)); }
    void EnsureSlides(int nCount)
    {
        // Passes the index of the last page each time: with one page and nCount 2 it runs once
        // with index 0. A document that already has enough pages is left as it is.
        while (Slides()->GetPageCount() < nCount)
            Slides()->InsertEmptyPage(Slides()->GetPageCount() - 1);
    }

    // Objects on page nPage of the container, which owns them.
    template <class T>
    T* Place(T* pObject, LONG nId, int nPage = 0, CRichTextObj* pContainer = nullptr)
    {
        pObject->SetDocument(&m_qlDoc);
        pObject->SetObjectIdDirect(nId);
        pObject->SetPageIndex(nPage);
        // Objects placed here share the same bounds, so those on one page overlap until a test
        // moves them. Id, page and bounds are set before InsertObject hands the object over; a
        // null container stands for the slides.
        pObject->SetBounds(1000, 1000, 3000, 2000);
        EXPECT_TRUE((pContainer != nullptr ? pContainer : Slides())->InsertObject(pObject));
        return pObject;
    }
    CShapeObj* AddShape(LONG nId, int nPage = 0) { return Place(new CShapeObj, nId, nPage); }
    CMediaObj* AddMedia(LONG nId, int nMediaType = kMediaSound)
    {
        CMediaObj* pMedia = Place(new CMediaObj, nId);
        pMedia->SetMedia(u"clip.wav", nMediaType);
        return pMedia;
    }
    CBoardObj* AddBoard(LONG nId) { return Place(new CBoardObj, nId); }
    CStrokeElementObj* AddStrokeElement(CBoardObj* pBoard, LONG nId)
    {
        // The element is not put on a page: m_arrElements owns it and the board site keeps a plain
        // pointer, taken before the move leaves pElement empty.
        auto pElement = std::make_unique<CStrokeElementObj>();
        pElement->SetObjectIdDirect(nId);
        m_boards.m_elements[pBoard].push_back(pElement.get());
        m_arrElements.push_back(std::move(pElement));
        return m_arrElements.back().get();
    }
    // A text box holding the text; each paragraph marked in arrFieldIds (0: none) gets an
    // ANIMATION field with that id.
    CTextRectObj* AddTextBox(LONG nId, const std::u16string& strText, const std::vector<LONG>& arrFieldIds = {},
                             int nPage = 0, CRichTextObj* pContainer = nullptr, WORD wTypeId = kTypeIdTextFrame)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_qlDoc;
        create.wTypeId = wTypeId;
        auto* pBox = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&m_qlDoc, &create));
        EXPECT_NE(pBox, nullptr);
        if (pBox == nullptr)
            return nullptr;
        Place(pBox, nId, nPage, pContainer);
        CTextEditObj* pText = pBox->GetInnerText();
        if (!strText.empty())
            pText->ReplaceChars(0, 0, strText.data(), static_cast<int>(strText.size()));
        size_t nStart = 0;
        for (LONG nFieldId : arrFieldIds) {
            // Walks the paragraphs in step with arrFieldIds, each range ending before the '\r'.
            // For "ab\rcd" and ids {0, 31}, the first pass adds nothing and sets nStart to 3; the
            // second finds no '\r', ends at 5 and adds a field at 3 of length 2 with the code
            // ANIMATION "1F", as the id is written in hexadecimal.
            size_t nEnd = strText.find(u'\r', nStart);
            if (nEnd == std::u16string::npos)
                nEnd = strText.size();
            if (nFieldId > 0) {
                CString strCode;
                strCode.Format(u"ANIMATION \"%X\"", static_cast<unsigned>(nFieldId));
                pText->AddField(static_cast<int>(nStart), static_cast<int>(nEnd - nStart), strCode);
            }
            nStart = nEnd + 1;
        }
        return pBox;
    }

    // A build of the kind on the object, owned by the fixture.
    SXBuild* Build(int nKind, LONG nObjectId, DWORD dwClass, int nIndex, LONG nStart, LONG nParagraphId = -1)
    {
        auto pBuild = std::make_unique<SXBuild>();
        pBuild->SetTargetKind(nKind);
        pBuild->nObjectId = nObjectId;
        pBuild->nParagraphId = nParagraphId;
        pBuild->effect.dwEffect = MakeEffectCode(dwClass, nIndex);
        pBuild->effect.nStart = nStart;
        pBuild->effect.nSpeed = 50;
        pBuild->effect.dwRepeat = 1;
        // The vector may move its unique_ptrs as it grows, but the builds themselves stay put, so
        // the pointer returned is good until TearDown clears the array.
        m_arrBuilds.push_back(std::move(pBuild));
        return m_arrBuilds.back().get();
    }
    // These three leave the paragraph id at -1, so a build aimed at one paragraph has to go
    // through Build with its id.
    SXBuild* Entrance(LONG nObjectId, LONG nStart, int nKind = kTargetObject) { return Build(nKind, nObjectId, kEffectEntrance, 12, nStart); }
    SXBuild* Emphasis(LONG nObjectId, LONG nStart, int nKind = kTargetObject) { return Build(nKind, nObjectId, kEffectEmphasis, 1, nStart); }
    SXBuild* Exit(LONG nObjectId, LONG nStart, int nKind = kTargetObject) { return Build(nKind, nObjectId, kEffectExit, 12, nStart); }

    std::vector<CDrawableObj*> SlideObjects(int nSlide = 0)
    {
        return Slides()->GetPage(nSlide)->GetObjects();
    }
    std::vector<SXBuild*> Builds()
    {
        std::vector<SXBuild*> arr;
        for (auto& pBuild : m_arrBuilds)
            arr.push_back(pBuild.get());
        return arr;
    }
    // Every list step over slide 0 with the fixture's builds.
    void Prepare(int nSlide = 0) { m_pRunner->PrepareSlideLists(Slides(), SlideObjects(nSlide), Builds()); }

    // The object id and paragraph id of each action, in list order.
    std::vector<std::pair<LONG, LONG>> ActionTargets() const
    {
        std::vector<std::pair<LONG, LONG>> arr;
        for (int i = 0; i < m_pRunner->GetActionCount(); ++i)
            arr.emplace_back(m_pRunner->GetAction(i)->build.nObjectId, m_pRunner->GetAction(i)->build.nParagraphId);
        return arr;
    }
    std::vector<LONG> ActionStarts() const
    {
        std::vector<LONG> arr;
        for (int i = 0; i < m_pRunner->GetActionCount(); ++i)
            arr.push_back(m_pRunner->GetAction(i)->GetStart());
        return arr;
    }
    // Draw items are told apart by object and nSubId together, so both must match; null means that
    // the runner's list has no such item.
    SXObjectToDraw* ItemOf(const CDrawableObj* pObject, LONG nSubId) const
    {
        for (int j = 0; j < m_pRunner->GetDrawItemCount(); ++j) {
            SXObjectToDraw* pItem = m_pRunner->GetDrawItem(j);
            if (pItem->pObject == pObject && pItem->nSubId == nSubId)
                return pItem;
        }
        return nullptr;
    }

    CScriptedBoardSite m_boards;
    CRecordingBuildDefaults m_defaults;
    std::unique_ptr<CXAnimationAct> m_pRunner;
    std::vector<std::unique_ptr<SXBuild>> m_arrBuilds;
    std::vector<std::unique_ptr<CStrokeElementObj>> m_arrElements;
};

} // namespace runner_test
