#pragma once
// The lines built in a triangle: the altitude, median or angle bisector from a vertex to the
// opposite side (10205), which ends on a foot point of its own on the line through that side,
// and the mid-line (10214) between the middles of two sides, both of whose ends are its own.
// They follow their vertices and are never dragged by themselves.

#include "Pg/board/PgConstructionLineIF.h"
#include "Pg/board/PgParentLink.h"

// The kinds of 10205, from the creation record's option.
constexpr WORD kPgTriangleAltitude = 0;
constexpr WORD kPgTriangleMedian = 1;
constexpr WORD kPgTriangleBisector = 2;

class CPgTriangleHMDIF : public CPgConstructionLineIF {
    DECLARE_DYNCREATE(CPgTriangleHMDIF)
    DECLARE_OBJECT_TYPEID(10205)

public:
    CPgTriangleHMDIF() = default;
    ~CPgTriangleHMDIF() override { DeleteOwnedPoints(); }

    // Three points V, P, Q; or one point and one segment in either order (V the point, P and
    // Q the segment's ends). Any other pair is refused with the invalid-argument exception.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // The foot: the perpendicular's, the middle or the bisector's on the line PQ.
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    WORD GetLineKind() const { return m_wKind; }
    CPgBase* GetFoot() const { return m_pEnd; }
    CPgBase* GetVertex(int i) const { return m_vertices[i].pHandle; }

    void MoveBy(int /*dx*/, int /*dy*/) override { Recompute(); }
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void EndScale() override { RecomputeBoundRect(); }
    void EndMove(PgDragRecord* /*pRecord*/) override { RecomputeBoundRect(); }
    // A hit selects (-1); there are no handles.
    int HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/) override { return HitTestSelectOnly(pt); }

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    WORD m_wKind = kPgTriangleAltitude;
    // V, P, Q.
    PgParentLink m_vertices[3];
};

class CPgTriangleMidPosLineIF : public CPgConstructionLineIF {
    DECLARE_DYNCREATE(CPgTriangleMidPosLineIF)
    DECLARE_OBJECT_TYPEID(10214)

public:
    CPgTriangleMidPosLineIF() = default;
    ~CPgTriangleMidPosLineIF() override { DeleteOwnedPoints(); }

    // At least three points A, B, C; the line joins the middles of AB and AC.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    CPgBase* GetVertex(int i) const { return m_vertices[i].pHandle; }

    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    int HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/) override { return HitTestSelectOnly(pt); }

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override;
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    // A, B, C in creation order.
    PgParentLink m_vertices[3];
};
