#pragma once
// The lines built square to, or along, a line through a point: the perpendicular (10213) and
// the parallel (10212), whose visible ends slide on a hidden carrier line of two own points,
// and the dashed piece of a triangle's base from the foot of a height to the nearer end of the
// base (10211).

#include "Pg/board/PgConstructionLineIF.h"
#include "Pg/board/PgParentLink.h"

// The half length of a perpendicular's carrier, in document units.
constexpr int kPgCarrierHalfLength = 1000;

class CPgPtLineHeightIF : public CPgConstructionLineIF {
    DECLARE_DYNCREATE(CPgPtLineHeightIF)
    DECLARE_OBJECT_TYPEID(10213)

public:
    CPgPtLineHeightIF() = default;
    ~CPgPtLineHeightIF() override { DeleteOwnedPoints(); }

    // Of the first two parents the point and the line; option 1 drags the far end.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    BOOL StartsAtPoint() const { return m_nStartsAtPoint == 1; }
    CPgBase* GetCarrierPoint(int nIndex) const { return nIndex == 0 ? m_pCarrier1 : m_pCarrier2; }

    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    BOOL Foot(POINT* pFoot) const;
    void PlaceCarriers(POINT ptFoot, int nHalf);

    PgParentLink m_line;
    PgParentLink m_point;
    CPgBase* m_pCarrier1 = nullptr;   // owned
    CPgBase* m_pCarrier2 = nullptr;   // owned
    // 1: the start is the parent point; 0: both ends are own points on the carrier.
    LONG m_nStartsAtPoint = 0;
    POINT m_ptScale1 = {0, 0};
    POINT m_ptScale2 = {0, 0};
};

class CPgParallelLineIF : public CPgConstructionLineIF {
    DECLARE_DYNCREATE(CPgParallelLineIF)
    DECLARE_OBJECT_TYPEID(10212)

public:
    CPgParallelLineIF() = default;
    ~CPgParallelLineIF() override { DeleteOwnedPoints(); }

    // The point and the line; a third word of 1 runs the parallel from the point to the click.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    const BYTE* GetReserved() const { return m_reserved; }

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* pRecord) override;
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;
    void AfterRecordRead() override { TakeLastPositions(); }

private:
    BOOL SegmentFromParents(POINT* pStart, POINT* pEnd) const;
    // Carrier point 1 two lengths beyond the end, carrier point 2 three before the start.
    void PlaceCarrierAlong(POINT ptStart, POINT ptEnd);
    void TakeLastPositions();
    void FollowMovedEnd(CPgBase* pEnd, POINT* pLast);

    PgParentLink m_line;
    PgParentLink m_point;
    CPgBase* m_pCarrier1 = nullptr;   // owned
    CPgBase* m_pCarrier2 = nullptr;   // owned
    // Carried through every record, never read otherwise.
    BYTE m_reserved[8] = {};
    POINT m_ptLastStart = {0, 0};
    POINT m_ptLastEnd = {0, 0};
};

class CPgHeightCompleteLineIF : public CPgConstructionLineIF {
    DECLARE_DYNCREATE(CPgHeightCompleteLineIF)
    DECLARE_OBJECT_TYPEID(10211)

public:
    // Parent 0 the height; option 1: parents 1 and 2 the base's ends, else parent 1 the base.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void EndReshape(PgDragRecord* /*pRecord*/) override {}
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    int GetOwnedPoints(OwnedPoint* /*pOut*/) override { return 0; }
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;
    void AfterRecordRead() override;

private:
    const CPgLineIFBase* Height() const;
    const CPgLineIFBase* BaseLine() const;

    PgParentLink m_height;
    LONG m_nBaseByPoints = 0;
    PgParentLink m_baseA;
    PgParentLink m_baseB;
    PgParentLink m_baseLine;
};
