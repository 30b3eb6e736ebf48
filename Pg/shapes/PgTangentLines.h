#pragma once
// The tangent lines: the common tangent of two circles (10207), from its touching point on the
// larger circle to its touching point on the other; the tangent from a point to a circle
// (10202), from the point to the point of tangency; and the tangent of a circle at a point on
// it (10218), whose two ends slide along the line square to the radius.
// Ellipses are read through CPgEllipseSite: their frame before the turn and their rotation.

#include "Pg/board/PgConstructionLineIF.h"
#include "Pg/board/PgParentLink.h"

// The width the common tangent is hit with, whatever its own.
constexpr int kPgTangentHitWidth = 25;

// The touching points of a common tangent of two circles: side 0 or 1 of the outer (bInner
// FALSE) or the inner pair; the start on the larger circle. FALSE when that tangent does not
// exist; both points are then circle 1's centre.
BOOL CommonTangentPoints(POINT c1, int r1, POINT c2, int r2, BOOL bInner, int nSide, POINT* pStart, POINT* pEnd);

class CPg2CircleTangentLineIF : public CPgConstructionLineIF {
    DECLARE_DYNCREATE(CPg2CircleTangentLineIF)
    DECLARE_OBJECT_TYPEID(10207)

public:
    ~CPg2CircleTangentLineIF() override { DeleteOwnedPoints(); }
    // Parents 0 and 1 the circles; the option word 1 for an inner tangent, the second word the side.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    int GetSide() const { return m_wSide; }
    BOOL IsInner() const { return m_wInner != 0; }

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* /*pRecord*/) override {}
    void EndReshape(PgDragRecord* /*pRecord*/) override {}
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    WORD m_wSide = 0;
    WORD m_wInner = 0;
    PgParentLink m_circle1;
    PgParentLink m_circle2;
};

// What both tangents through a point share: the given point and the circle.
class CPgPointTangentIF : public CPgConstructionLineIF {
    DECLARE_DYNAMIC(CPgPointTangentIF)

public:
    BOOL ResolveParents() override;
    void Recompute() override { UpdateConstrainedPoints(); }
    void GetDisplayName(CString& strOut) const override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    CPgBase* GetCurve() const { return m_curve.pHandle; }
    CPgBase* GetGivenPoint() const { return m_point.pHandle; }

protected:
    // Of the first two parents the one of the point family is the point, the other the curve.
    void TakeParents(const PgCreateParams* pParams);
    BOOL GetCircleGeometry(POINT* pCentre, int* pRadius) const;
    void WriteIds(CEasyFile* pFile) const;
    void ReadIds(CEasyFile* pFile);

    PgParentLink m_point;
    PgParentLink m_curve;
};

class CPgPtTangentLineIF : public CPgPointTangentIF {
    DECLARE_DYNCREATE(CPgPtTangentLineIF)
    DECLARE_OBJECT_TYPEID(10202)

public:
    ~CPgPtTangentLineIF() override { DeleteOwnedPoints(); }
    // The second word picks which of the two tangents.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void UpdateConstrainedPoints() override;
    BOOL ResolveParents() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* /*pRecord*/) override {}
    void EndReshape(PgDragRecord* /*pRecord*/) override {}

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    LONG m_nWhich = 0;
};

class CPgPtTangentLine2IF : public CPgPointTangentIF {
    DECLARE_DYNCREATE(CPgPtTangentLine2IF)
    DECLARE_OBJECT_TYPEID(10218)

public:
    ~CPgPtTangentLine2IF() override { DeleteOwnedPoints(); }
    // Option 0 gives ends half the direction distance each way; else the end at the click.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void UpdateConstrainedPoints() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    // A grabbed end slides along the tangent.
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    CPgBase* GetDirectionPoint() const { return m_pDirection; }

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    // The point 30 mm from the given point along the tangent.
    POINT DirectionPointFor(POINT ptGiven) const;

    CPgBase* m_pDirection = nullptr;   // owned
};
