#pragma once
// A board with the real polygon family and the marks and curves drawn on it: angle arcs and
// figures, foot marks, arrows, Bezier curves and freehand lines; drags, journal sizes and
// refused creations as their tests need them.

#include <functional>

#include "Pg/shapes/PgAngleFlagIF.h"
#include "Pg/shapes/PgAngleIF.h"
#include "Pg/shapes/PgArrowIF.h"
#include "Pg/shapes/PgBezier4PtsArrowIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgHandDrawIF.h"
#include "Pg/shapes/PgHeightLineFootIF.h"
#include "Pg/tests/PgPolygonFixture.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

namespace pgtest {

class PgMark : public PgPolygon {
protected:
    PgMark()
    {
        RegisterImplClasses(m_registry,
                            {RUNTIME_CLASS(CPgAngleFlagIF), RUNTIME_CLASS(CPgAngleIF), RUNTIME_CLASS(CPgHeightLineFootIF),
                             RUNTIME_CLASS(CPgArrowIF), RUNTIME_CLASS(CPgBezierIFBase),
                             RUNTIME_CLASS(CPgBezierIF), RUNTIME_CLASS(CPgBezier4PtsArrowIF),
                             RUNTIME_CLASS(CPgHandDrawIF)});
    }
    // A segment between two new free points.
    CPgBase* AddSegment(POINT ptFrom, POINT ptTo)
    {
        return Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(ptFrom), AddPoint(ptTo)});
    }
    // A drag of one step from the start to the end, with the element's stored hit code.
    static PgDragRecord Drag(POINT ptFrom, POINT ptTo, int nHitCode = 0)
    {
        PgDragRecord record;
        record.ptStart = ptFrom;
        record.ptPrevious = ptFrom;
        record.ptCurrent = ptTo;
        record.nHitCode = nHitCode;
        record.szStep = SIZE{ptTo.x - ptFrom.x, ptTo.y - ptFrom.y};
        record.szTotal = record.szStep;
        return record;
    }
    // Begin, one step and end of a reshape drag.
    static void Reshape(CPgInterface* pImpl, POINT ptFrom, POINT ptTo)
    {
        PgDragRecord record = Drag(ptFrom, ptTo, pImpl->GetHitCode());
        pImpl->BeginReshape(&record);
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
    // The bytes the element writes into the current journal for a record of the kind.
    size_t UndoBytes(CPgInterface* pImpl, int nKind)
    {
        CUndoRedo* pJournal = GetUndoRedo(&m_doc.Doc());
        if (pJournal == nullptr)
            return 0;
        pJournal->BeginRecord(kUndoKindChanged);
        CEasyFile* pFile = GetUndoStateFile(&m_doc.Doc());
        const ULONGLONG nBefore = pFile->GetFile()->GetLength();
        pImpl->SaveUndoState(nKind);
        const ULONGLONG nAfter = pFile->GetFile()->GetLength();
        pJournal->CommitRecord();
        return static_cast<size_t>(nAfter - nBefore);
    }
    // TRUE when the call throws the program's own exception.
    static BOOL IsRefused(const std::function<void()>& call)
    {
        try {
            call();
        } catch (CException* pError) {
            pError->Delete();
            return TRUE;
        }
        return FALSE;
    }
};

} // namespace pgtest
