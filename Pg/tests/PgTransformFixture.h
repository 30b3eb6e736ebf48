#pragma once
// A board on a slide with free circles, vectors, segments and the transformed points and
// circles, for the tests of transformations and their parameter sheets.

#include <gtest/gtest.h>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleMirrorIF.h"
#include "Pg/curves/PgCircleResizeShiftIF.h"
#include "Pg/curves/PgCircleRotateBySelPtIF.h"
#include "Pg/curves/PgCircleShiftByVectorIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/board/PgPointShiftByVectorIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "Pg/shapes/PgVectorIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "slides/RichTextObj.h"

namespace pgtest {

class PgTransform : public PgPoint {
protected:
    PgTransform()
    {
        for (CRuntimeClass* pClass :
             {RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgDepend2PtLineIF), RUNTIME_CLASS(CPgPtOnCircleIF),
              RUNTIME_CLASS(CPgCircleIFBase), RUNTIME_CLASS(CPgCircleIF), RUNTIME_CLASS(CPgVectorBy2PtIF),
              RUNTIME_CLASS(CPgPointShiftByVectorIF), RUNTIME_CLASS(CPgPointRotateBySelPtIF),
              RUNTIME_CLASS(CPgCircleMirrorIF), RUNTIME_CLASS(CPgCircleRotateBySelPtIF),
              RUNTIME_CLASS(CPgCircleShiftByVectorIF), RUNTIME_CLASS(CPgCircleResizeShiftIF)}) {
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_registry.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
        m_pBoard->SetShown(FALSE);
    }
    ~PgTransform() override
    {
        if (m_pSlides != nullptr)
            m_pSlides->RemoveChild(m_pBoard);
    }
    // The journal finds a board only on a page: this one goes onto the first slide.
    CUndoRedo* PutOnSlide()
    {
        m_pSlides = dynamic_cast<CRichTextObj*>(m_doc.Doc().GetPageContainer(kPageKindSlides));
        if (m_pSlides == nullptr)
            return nullptr;
        if (m_pSlides->GetPageCount() == 0)
            m_pSlides->InsertNewPage(-1);
        AddObjectToContainer(m_pSlides, m_pBoard);
        m_pBoard->SetPageIndex(0);
        m_doc.Doc().ResetUndoJournal();
        return GetUndoRedo(&m_doc.Doc());
    }
    CPgBase* AddCircle(POINT ptCentre, int nRadius)
    {
        CPgBase* pHandle = Build(CPgCircleIF::kTypeId, {});
        if (CPgCircleIFBase* pCircle = Circle(pHandle))
            pCircle->SetShapeRect(ptCentre.x - nRadius, ptCentre.y - nRadius, ptCentre.x + nRadius, ptCentre.y + nRadius);
        return pHandle;
    }
    // A vector from the tail point to the head point, both new free points.
    CPgBase* AddVector(POINT ptTail, POINT ptHead)
    {
        return Build(CPgVectorBy2PtIF::kTypeId, {AddPoint(ptTail), AddPoint(ptHead)});
    }
    // A transformation with a constant value (an angle or a ratio) and its unit or mode byte.
    CPgBase* BuildWithValue(WORD wClass, CPgBase* pSource, CPgBase* pParent, double dValue, BYTE byMode)
    {
        CPgVarVal value(dValue);
        PgCreateParams params;
        params.pVarValue = &value;
        params.byMode = byMode;
        return Build(wClass, {pSource, pParent}, params);
    }
    static CPgCircleIFBase* Circle(CPgBase* pHandle) { return ImplOf<CPgCircleIFBase>(pHandle); }
    static POINT First(const CPgCircleIFBase* pCircle)
    {
        POINT pt;
        return *pCircle->GetFirstRadiusPoint(&pt);
    }
    static POINT Second(const CPgCircleIFBase* pCircle)
    {
        POINT pt;
        return *pCircle->GetSecondRadiusPoint(&pt);
    }

    CRichTextObj* m_pSlides = nullptr;
};

inline void ExpectNear(POINT pt, POINT expected, int nTolerance = 1)
{
    EXPECT_NEAR(pt.x, expected.x, nTolerance);
    EXPECT_NEAR(pt.y, expected.y, nTolerance);
}

} // namespace pgtest
