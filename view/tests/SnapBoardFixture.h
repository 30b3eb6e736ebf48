/*
 * Builds a test fixture that puts one geometry board on the slide and offers helpers to fill it.
 * SetUp runs the base set-up, registers the element classes and then adds the board. Each helper
 * creates a handle, appends it to that board and returns it, so points made first can serve as the
 * parents of a segment.
 */
#pragma once
// An editing view on one slide with a real geometry board whose points, segments and circles
// the tests place, and the element classes the snapping and the creation tool build.

#include <gtest/gtest.h>

#include "Pg/board/Pg2SegmentLineIF.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCircleLines.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend1PtLineIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/curves/PgPtCircleIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/base/Array.h"
#include "view/tests/QLViewEditCommandsFixture.h"

namespace snap_board_test {

class SnapBoardTest : public qlview_edit_commands_test::EditCommandsTest {
protected:
    void SetUp() override
    {
        EditCommandsTest::SetUp();
        for (CRuntimeClass* pClass :
             {RUNTIME_CLASS(CPgPointIFBase), RUNTIME_CLASS(CPgPointIF), RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgLineIF),
              RUNTIME_CLASS(CPgDepend2PtLineIF), RUNTIME_CLASS(CPgDepend1PtLineIF), RUNTIME_CLASS(CPg2SegmentLineIF),
              RUNTIME_CLASS(CPgTriangleIF), RUNTIME_CLASS(CPgCircleIFBase), RUNTIME_CLASS(CPgCircleIF),
              RUNTIME_CLASS(CPgPtCircleIF), RUNTIME_CLASS(CPgPtOnCircleIF), RUNTIME_CLASS(CPgCircleChordIF),
              RUNTIME_CLASS(CPgCircleDiaIF)}) {
            // The type id comes from a live instance, so one object of each class is made just to
            // be asked and is deleted after the registration. The cast is unchecked: a class added
            // to this list must derive from CPgInterface.
            auto* pImpl = static_cast<CPgInterface*>(pClass->CreateObject());
            m_types.RegisterObject(pClass, static_cast<WORD>(pImpl->GetTypeId()));
            delete pImpl;
        }
        m_pBoard = AddBoard({});
    }
    CPgBase* Point(POINT pt)
    {
        CPgBase* pHandle = CreatePgObject(CPgPointIF::kTypeId, 0, m_pDoc, m_pBoard);
        static_cast<CPgPointIF*>(pHandle->GetImpl())->SetPos(pt.x, pt.y);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    CPgBase* Segment(CPgBase* pA, CPgBase* pB)
    {
        // The parameters hold only the address of this array, so it has to stay alive until the
        // create call returns.
        CPtrArray parents;
        parents.Add(pA);
        parents.Add(pB);
        PgCreateParams params;
        params.wImplClass = CPgDepend2PtLineIF::kTypeId;
        params.pParents = &parents;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    CPgBase* Circle(POINT c, int r)
    {
        PgCreateParams params;
        params.wImplClass = CPgCircleIF::kTypeId;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard);
        // The rectangle is the square around the circle: centre (100, 100) with r = 30 gives 70,
        // 70, 130, 130.
        pHandle->GetImpl()->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }

    CTypeRegistryScope m_types;
    // Null until SetUp has run; the helpers use it without a check.
    CPgCollect* m_pBoard = nullptr;
};

} // namespace snap_board_test
