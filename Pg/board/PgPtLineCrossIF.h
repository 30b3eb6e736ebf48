#pragma once
// The intersection of the infinite lines through two line elements; parallel lines put it on
// the first line's start point until they meet again. Type id 10105.

#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgParentRecords.h"
#include "Pg/board/PgPointIFBase.h"

constexpr UINT kPgPtLineCrossRecordSize = 8;

class CPgPtLineCrossIF : public CPgParentRecords<CPgPointIFBase> {
    DECLARE_DYNCREATE(CPgPtLineCrossIF)
    DECLARE_OBJECT_TYPEID(10105)

public:
    // Parents 0 and 1 are the two lines; with fewer the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void GetDisplayName(CString& strOut) const override;
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    // The point is where the two lines cross, in either order.
    BOOL IsCrossOf(const CPgBase* pLine, const CPgBase* pOtherLine) const
    {
        return (m_first.pHandle == pLine && m_second.pHandle == pOtherLine) ||
                       (m_first.pHandle == pOtherLine && m_second.pHandle == pLine)
                   ? TRUE
                   : FALSE;
    }
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }

    // Records: the point's, then both line ids (in the journal for an undone delete and a
    // redone insert only).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;

protected:
    void WriteParentRecord(CEasyFile* pFile) const override;
    void ReadParentRecord(CEasyFile* pFile) override;
    // Fixed by its parents: hit, but nothing to drag.
    int HitCodeWhenHit() const override { return -1; }

private:
    PgParentLink m_first;
    PgParentLink m_second;
};
