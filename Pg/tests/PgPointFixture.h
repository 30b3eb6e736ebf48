#pragma once
// A board on a test document with the real free and mirrored point kinds, for the tests of
// points, lines and the board's tracking.

#include <gtest/gtest.h>

#include <initializer_list>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgTestElements.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "framework/UndoRedo.h"
#include "platform/base/Array.h"
#include "slides/RichTextObj.h"

namespace pgtest {

// Puts the board on the document's first slide, where the journal finds it again, and starts
// the journal afresh; the slides, or null without them. The caller takes the board off again.
inline CRichTextObj* PutBoardOnFirstSlide(CQLDoc& doc, CPgCollect* pBoard)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return nullptr;
    if (pSlides->GetPageCount() == 0)
        pSlides->InsertNewPage(-1);
    AddObjectToContainer(pSlides, pBoard);
    pBoard->SetPageIndex(0);
    doc.ResetUndoJournal();
    return pSlides;
}

class PgPoint : public ::testing::Test {
protected:
    PgPoint() : m_mapperScope(&m_mapper)
    {
        m_mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
        // The real free point replaces the test point kind for these tests.
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointIF), CPgPointIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointIFBase), CPgPointIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointMirrorIF), CPgPointMirrorIF::kTypeId);
        m_pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    }
    ~PgPoint() override
    {
        if (m_pSlides != nullptr && m_pBoard != nullptr)
            m_pSlides->RemoveChild(m_pBoard);
        DestroyDrawableObject(m_pBoard);
    }

    // The journal finds a board only on a page: the board goes onto the first slide and the
    // journal starts anew. Null without a slide container.
    CUndoRedo* PutBoardOnFirstSlide()
    {
        m_pSlides = pgtest::PutBoardOnFirstSlide(m_doc.Doc(), m_pBoard);
        return m_pSlides != nullptr ? GetUndoRedo(&m_doc.Doc()) : nullptr;
    }

    CPgBase* AddPoint(POINT pt, WORD wClass = CPgPointIF::kTypeId)
    {
        CPgBase* pHandle = CreatePgObject(wClass, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        Point(pHandle)->SetPos(pt.x, pt.y);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // The reflection of the source in the mirror element, made as the creation tool makes it.
    CPgBase* AddMirror(CPgBase* pSource, CPgBase* pMirror, LONG nMode)
    {
        CPtrArray parents;
        parents.Add(pSource);
        parents.Add(pMirror);
        PgCreateParams params;
        params.wImplClass = CPgPointMirrorIF::kTypeId;
        params.nOption = nMode;
        params.pParents = &parents;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle != nullptr)
            m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // An element of the class on the parents, made from the creation record and listed on the
    // board; null when it could not be made.
    CPgBase* Build(WORD wClass, std::initializer_list<CPgBase*> parents, PgCreateParams params = {})
    {
        CPtrArray arrParents;
        for (CPgBase* pParent : parents)
            arrParents.Add(pParent);
        params.wImplClass = wClass;
        params.pParents = &arrParents;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle != nullptr)
            m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    static CPgPointIFBase* Point(CPgBase* pHandle) { return ImplOf<CPgPointIFBase>(pHandle); }
    static POINT PosOf(CPgBase* pHandle) { return Point(pHandle)->Pos(); }

    CPgTestDocument m_doc;
    CTypeRegistryScope m_registry;
    CUnitMapper m_mapper;
    CPgDrawMapperScope m_mapperScope;
    CPgCollect* m_pBoard = nullptr;
    // Set while the board stands on a slide; link.
    CRichTextObj* m_pSlides = nullptr;
};

// Registers each implementation class under its own type id.
inline void RegisterImplClasses(CTypeRegistryScope& registry, std::initializer_list<CRuntimeClass*> classes)
{
    for (CRuntimeClass* pClass : classes) {
        auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
        registry.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
        delete pImpl;
    }
}

} // namespace pgtest
