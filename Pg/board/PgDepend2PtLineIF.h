#pragma once
// The segment that joins two points standing on the board: it follows them wherever they move
// and is never dragged itself. Type id 10203.

#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgParentRecords.h"

class CPgDepend2PtLineIF : public CPgParentRecords<CPgLineIFBase> {
    DECLARE_DYNCREATE(CPgDepend2PtLineIF)
    DECLARE_OBJECT_TYPEID(10203)

public:
    // Parents 0 and 1 are the start and the end point; with fewer the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    // Joins the two points; a figure that owns both ties its sides so after reading them.
    void BindEnds(CPgBase* pStart, CPgBase* pEnd);
    void GetDisplayName(CString& strOut) const override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // Records: the line's, then the two point ids (in the journal for an undone delete and a
    // redone insert only).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;

protected:
    void WriteParentRecord(CEasyFile* pFile) const override;
    void ReadParentRecord(CEasyFile* pFile) override;

private:
    PgParentLink m_start;
    PgParentLink m_endLink;
};
