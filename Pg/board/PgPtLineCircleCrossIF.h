#pragma once
// One meeting point of a line and a circle, or of two circles: the choice word's low four bits
// pick the first (0) or the second; bit 4 says the second parent is a circle. Where they do
// not meet the point waits on a centre until they meet again. Type id 10106.

#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgParentRecords.h"
#include "Pg/board/PgPointIFBase.h"

// The bytes after the point record: circle id, second parent id, choice word.
constexpr UINT kPgPtLineCircleCrossRecordSize = 10;
constexpr WORD kPgCrossSecondIsCircle = 0x10;

class CPgPtLineCircleCrossIF : public CPgParentRecords<CPgPointIFBase> {
    DECLARE_DYNCREATE(CPgPtLineCircleCrossIF)
    DECLARE_OBJECT_TYPEID(10106)

public:
    // The circle is whichever of parents 0 and 1 is of the circle family; the choice from the
    // record's second word.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void GetDisplayName(CString& strOut) const override;
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    WORD GetChoice() const { return m_wChoice; }
    CPgBase* GetCircle() const { return m_circle.pHandle; }

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;

protected:
    void WriteParentRecord(CEasyFile* pFile) const override;
    void ReadParentRecord(CEasyFile* pFile) override;
    // Fixed by its parents: hit, but nothing to drag.
    int HitCodeWhenHit() const override { return -1; }

private:
    PgParentLink m_circle;
    PgParentLink m_second;
    WORD m_wChoice = 0;
};
