#pragma once
// A point kept on a line by its ratio along it: on a line element (mode 0) or on the line
// through two points (any other mode). The ratio is the stored state; the position follows
// from it at every recompute, and the ratio from the position after every drag along the line.
// Type id 10102.

#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"

// The bytes after the point record: mode, ratio, first point id, second point id, line id.
constexpr UINT kPgPtOnLineRecordSize = 24;

// A double read from a record; a value that is not finite reads as 0.
double PgReadDouble(CEasyFile* pFile);

class CPgPtOnLineIF : public CPgPointIFBase {
    DECLARE_DYNCREATE(CPgPtOnLineIF)
    DECLARE_OBJECT_TYPEID(10102)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    virtual double GetRatio() const { return m_dRatio; }
    void SetRatio(double dRatio) { m_dRatio = dRatio; }
    int GetMode() const { return m_nMode; }
    // The parents: the line element in mode 0, the two points in any other.
    CPgBase* LineParent() const { return m_line.pHandle; }
    CPgBase* FirstParent() const { return m_first.pHandle; }
    CPgBase* SecondParent() const { return m_second.pHandle; }
    void UpdateRatio() override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void UpdateConstrainedPoints() override { PlaceByRatio(); }
    void GetDisplayName(CString& strOut) const override;

    // ---- Dragging along the line; a group move only recomputes.
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override {}
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }

    // ---- Records: the point's, then the line record (whole for an undone delete or a redone
    // insert, only the ratio for a change).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The path's two ends: the line element's end points, or the two points; FALSE while a
    // parent is missing.
    BOOL GetPathEnds(POINT* pA, POINT* pB) const;

protected:
    int HitCodeWhenHit() const override { return kPgHitHandle; }
    void PlaceByRatio();
    // The parents from the creation record by the mode; throws with too few.
    void InitPath(const PgCreateParams* pParams);
    void WriteLineRecord(CEasyFile* pFile) const;
    void ReadLineRecord(CEasyFile* pFile);

    LONG m_nMode = 0;
    double m_dRatio = 0.0;
    PgParentLink m_first;
    PgParentLink m_second;
    PgParentLink m_line;
};

// The point dividing a segment in a fixed ratio n / d (the midpoint for 1 / 2). It is never
// dragged; its ratio stays as made. Type id 10103.
class CPgPtLineCenterIF : public CPgPtOnLineIF {
    DECLARE_DYNCREATE(CPgPtLineCenterIF)
    DECLARE_OBJECT_TYPEID(10103)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    void UpdateRatio() override {}
    void ReshapeStep(PgDragRecord* /*pRecord*/) override {}
    void GetDisplayName(CString& strOut) const override;

protected:
    // Fixed by its parents: hit, but nothing to drag.
    int HitCodeWhenHit() const override { return -1; }
    int HitExtra() const override { return m_nRadius; }
};
