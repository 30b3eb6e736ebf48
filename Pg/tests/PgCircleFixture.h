#pragma once
// A board with the real circle kinds and their parts, a white surface that one document unit
// maps to one pixel of, and the view link whose tracking context is that surface.

#include <gtest/gtest.h>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/curves/PgPtCircleIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/DrawableObjView.h"

namespace pgtest {

class CSurfaceTrackingLink : public CObjectViewLink {
public:
    explicit CSurfaceTrackingLink(CDC* pDC) : m_pDC(pDC) {}
    CDC* GetTrackingDC() const override { return m_pDC; }

private:
    CDC* m_pDC;
};

class PgCircleBoard : public PgPoint {
protected:
    PgCircleBoard() : m_link(&m_surface.DC())
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineIFBase), CPgLineIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDepend2PtLineIF), CPgDepend2PtLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnCircleIF), CPgPtOnCircleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIFBase), CPgCircleIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIF), CPgCircleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCirleBy2PtIF), CPgCirleBy2PtIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtCircleIF), CPgPtCircleIF::kTypeId);
        m_pBoard->SetShown(FALSE);
        SetObjectViewLink(&m_link);
    }
    ~PgCircleBoard() override { SetObjectViewLink(nullptr); }

    // A free circle made from its creation record and listed on the board.
    CPgCircleIF* AddFreeCircle(POINT c, int r)
    {
        PgCreateParams params;
        params.wImplClass = CPgCircleIF::kTypeId;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        auto* pCircle = ImplOf<CPgCircleIF>(pHandle);
        pCircle->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
        m_pBoard->AppendElement(pHandle);
        return pCircle;
    }
    // A whole drag of a radius point to the mouse position: outside the circle it leaves an
    // arc, inside a sector.
    static void DragRadius(CPgCircleIFBase* pCircle, int nHitCode, POINT ptMouse)
    {
        PgDragRecord record;
        record.nHitCode = nHitCode;
        record.ptCurrent = ptMouse;
        pCircle->SetHitCode(nHitCode);
        pCircle->BeginReshape(&record);
        pCircle->ReshapeStep(&record);
        pCircle->EndReshape(&record);
    }
    static POINT FirstOf(const CPgCircleIFBase* pCircle)
    {
        POINT pt;
        return *pCircle->GetFirstRadiusPoint(&pt);
    }
    static POINT SecondOf(const CPgCircleIFBase* pCircle)
    {
        POINT pt;
        return *pCircle->GetSecondRadiusPoint(&pt);
    }

    CPgTestSurface m_surface;
    CSurfaceTrackingLink m_link;
};

} // namespace pgtest
