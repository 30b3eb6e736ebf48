/*
 * Builds polygons and the points on them by filling a creation record, letting the factory make
 * the element and listing it on the board that the base fixture has made. The builders give back
 * the element's handle, and Shape and VertexOf read its geometry through the implementation behind
 * that handle. For drags, DragRecord describes one finished movement and Reshape plays it through
 * the begin, step and end calls of an implementation. RecordSize measures what an implementation
 * saves by writing it to memory.
 */
#pragma once
// A board with the real polygon family, its vertices and sides, and the points built on them.

#include <initializer_list>

#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgNRightPolyIF.h"
#include "Pg/shapes/PgParallelogramIF.h"
#include "Pg/shapes/PgPolygonIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgPtOnPolygonIF.h"
#include "Pg/shapes/PgRectangleIF.h"
#include "Pg/shapes/PgRoundRectIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtest {

class PgPolygon : public PgPoint {
protected:
    PgPolygon()
    {
        // The base constructor has run by now, so the registry scope and the board already exist.
        // The kinds must be registered before a test makes its first element of them.
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineIFBase), CPgLineIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDepend2PtLineIF), CPgDepend2PtLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtLineCenterIF), CPgPtLineCenterIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPolygonIFBase), CPgPolygonIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPolygonIF), CPgPolygonIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgTriangleIFBase), CPgTriangleIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgTriangleIF), CPgTriangleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgNRightPolyIF), CPgNRightPolyIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgParallelogramIF), CPgParallelogramIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgRectangleIF), CPgRectangleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgRoundRectIF), CPgRoundRectIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnPolygonIF), CPgPtOnPolygonIF::kTypeId);
        // Lengths in millimetres: no coordinate system.
        m_pBoard->SetShown(FALSE);
    }

    // A polygon of the class with n vertices (the record's count), listed on the board.
    CPgBase* AddShape(WORD wClass, int n = 0, LONG nSecond = 0)
    {
        PgCreateParams params;
        params.wImplClass = wClass;
        params.nClassWord = n;
        params.nSecond = nSecond;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle != nullptr)
            m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // A free polygon on the given vertices.
    CPgBase* AddPolygonAt(std::initializer_list<POINT> vertices)
    {
        CPgBase* pHandle = AddShape(CPgPolygonIF::kTypeId, static_cast<int>(vertices.size()));
        // The list size is also the vertex count the shape was made with, so three points fill
        // indices 0 to 2 in list order.
        int i = 0;
        for (POINT pt : vertices)
            Shape(pHandle)->SetVertexPos(i++, pt);
        // The bounds are taken once all vertices are in place, and the reference point is reset
        // after that.
        Shape(pHandle)->RecomputeBoundRect();
        Shape(pHandle)->ResetRefPoint();
        return pHandle;
    }
    // A free triangle drawn out from the anchor to the end.
    CPgBase* DrawTriangle(POINT ptFrom, POINT ptTo)
    {
        CPgBase* pHandle = AddShape(CPgTriangleIF::kTypeId);
        auto* pImpl = ImplOf<CPgTriangleIF>(pHandle);
        // Drag and end get the same point, so the triangle is stretched from the anchor to its
        // final size in a single step.
        pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
        pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
        pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
        return pHandle;
    }
    CPgBase* AddPointOnPolygon(CPgBase* pPolygon, POINT ptClick)
    {
        CPtrArray parents;
        parents.Add(pPolygon);
        PgCreateParams params;
        params.wImplClass = CPgPtOnPolygonIF::kTypeId;
        params.ptClick = ptClick;
        // The record holds only the address of this local list, so the list has to live through
        // the creation call.
        params.pParents = &parents;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        if (pHandle != nullptr)
            m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    static CPgPolygonIFBase* Shape(CPgBase* pHandle) { return ImplOf<CPgPolygonIFBase>(pHandle); }
    static POINT VertexOf(CPgBase* pHandle, int i) { return Shape(pHandle)->VertexPos(i); }
    // The size in bytes of the element's saved record. A failed save marks the test as failed, but
    // the length written so far is still returned.
    static size_t RecordSize(CPgInterface* pImpl)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(pImpl->SaveToStream(&stream));
        return static_cast<size_t>(file.GetLength());
    }
    // A drag record of a whole drag from the start to the end.
    static PgDragRecord DragRecord(POINT ptStart, POINT ptEnd, int nHitCode = 0)
    {
        PgDragRecord record;
        record.ptStart = ptStart;
        record.ptPrevious = ptStart;
        record.ptCurrent = ptEnd;
        record.nHitCode = nHitCode;
        // With the previous point at the start, the step equals the total: from (100, 100) to
        // (130, 80) both are (30, -20).
        record.szStep = SIZE{ptEnd.x - ptStart.x, ptEnd.y - ptStart.y};
        record.szTotal = record.szStep;
        return record;
    }
    // The element's reshape by the stored hit code as one step from the start to the end.
    static void Reshape(CPgInterface* pImpl, int nHitCode, POINT ptStart, POINT ptEnd)
    {
        PgDragRecord record = DragRecord(ptStart, ptEnd, nHitCode);
        // The hit code is set directly, without a hit test, so a test can choose the handle to
        // drag. It goes into the element as well as the record, before the reshape begins.
        pImpl->SetHitCode(nHitCode);
        pImpl->BeginReshape(&record);
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
};

// Compares exactly, with no tolerance for rounding, and reports both coordinates even when the
// first one differs.
inline void ExpectPoint(POINT pt, int x, int y)
{
    EXPECT_EQ(pt.x, x);
    EXPECT_EQ(pt.y, y);
}

} // namespace pgtest
