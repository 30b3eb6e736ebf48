#pragma once
// What a curve that owns its points (Bezier curves, freehand lines) offers the point dragged on
// its own: the curve takes the drag as a reshape of that point.

#include "platform/base/WinTypes.h"

class CEasyFile;
class CPgBase;

// The form of a record an owned point is written in: the document stream's, or a journal's.
constexpr int kPgPointStreamForm = -1;

// One owned point's record: its stream record (kPgPointStreamForm), or its undo or redo record
// of the journal kind. A stream record that does not load is the archive's bad-index error.
void PgWritePointRecord(CPgBase* pPoint, CEasyFile* pFile, int nRecordKind, BOOL bRedo);
void PgReadPointRecord(CPgBase* pPoint, CEasyFile* pFile, int nRecordKind, BOOL bRedo);

class CPgCurvePointOwner {
public:
    virtual ~CPgCurvePointOwner() = default;
    // Makes the next reshape drag the point; FALSE when it is none of the curve's points.
    virtual BOOL GrabControlPoint(const CPgBase* pPoint) = 0;
};
