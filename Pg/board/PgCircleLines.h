#pragma once
// The lines that live on one circle: the chord (10210), whose ends slide on the circle each on
// its own, the diameter (10208), whose ends stay opposite through the centre, and the radius
// (10209), from the circle's centre point to a point on it. The ends on the circle are own
// points on the circle that follow it by their angles. The diameter and the radius also live on
// an ellipse (on ellipse 1), read through CPgEllipseSite, with parametric angles.

#include "Pg/board/PgConstructionLineIF.h"
#include "Pg/board/PgParentLink.h"

// The hit code of a chord grabbed at its midpoint.
constexpr int kPgChordHitMiddle = 0x30000;

// What the three share: the parent circle and the points at an angle on it.
class CPgCircleLineIF : public CPgConstructionLineIF {
    DECLARE_DYNAMIC(CPgCircleLineIF)

public:
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void EndReshape(PgDragRecord* pRecord) override;
    CPgBase* GetCircle() const { return m_circle.pHandle; }

protected:
    void TakeParentCircle(CPgBase* pCircle);
    // The last known positions taken and the flags every one of the three ends its creation with.
    void FinishCreation();
    // The pointer's angle about the centre; FALSE without a circle or on the centre itself.
    BOOL PointerAngle(POINT m, double* pAngle) const;
    // Both ends, own points on the circle.
    int GetOwnedPoints(OwnedPoint* pOut) override;
    BOOL GetCircleGeometry(POINT* pCentre, int* pRadius) const;
    // The circle's point at the angle (radians), rounded.
    POINT CirclePointAt(double dAngle) const;
    // The centre point's position of the circle or the ellipse; FALSE without a parent.
    BOOL CurveCentre(POINT* pCentre) const;
    // The curve's point in the direction of the position and the one opposite it through the
    // centre (on an ellipse by parametric angle); FALSE without a parent or on the centre itself.
    BOOL CurvePointsToward(POINT m, POINT* pToward, POINT* pOpposite) const;
    // An own end on the circle toward the position, taking its angle from there.
    CPgBase* NewEndOnCircle(POINT pt);
    // Moves an own end to the position and lets it take its angle.
    static void MoveEndTo(CPgBase* pEnd, POINT pt);
    BOOL IsAtCached(const CPgBase* pEnd, POINT ptCached) const;
    void TakeCachedPositions();
    void WriteCircleFields(CEasyFile* pFile, int nRecordKind, BOOL bWithEllipseFlag) const;
    void ReadCircleFields(CEasyFile* pFile, int nRecordKind, BOOL bWithEllipseFlag);
    void AfterRecordRead() override { TakeCachedPositions(); }
    // The diameter's and the radius's hit: anywhere on the segment is a handle.
    int HitTestWholeSegment(POINT pt);

    PgParentLink m_circle;
    // 1 when the parent is an ellipse.
    SHORT m_nOnEllipse = 0;
};

class CPgCircleChordIF : public CPgCircleLineIF {
    DECLARE_DYNCREATE(CPgCircleChordIF)
    DECLARE_OBJECT_TYPEID(10210)

public:
    ~CPgCircleChordIF() override { DeleteOwnedPoints(); }
    // Parent 0 the circle; with the positions flag the ends go toward the click and the second
    // point, else a chord below the centre with its ends 45 degrees off the vertical.
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    void GetDisplayName(CString& strOut) const override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override { WriteCircleFields(pFile, nRecordKind, FALSE); }
    void ReadFields(CEasyFile* pFile, int nRecordKind) override { ReadCircleFields(pFile, nRecordKind, FALSE); }
};

class CPgCircleDiaIF : public CPgCircleLineIF {
    DECLARE_DYNCREATE(CPgCircleDiaIF)
    DECLARE_OBJECT_TYPEID(10208)

public:
    ~CPgCircleDiaIF() override { DeleteOwnedPoints(); }
    // Parent 0 the circle; the start toward the click point, the end opposite.
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    void GetDisplayName(CString& strOut) const override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/) override { return HitTestWholeSegment(pt); }

protected:
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override { WriteCircleFields(pFile, nRecordKind, TRUE); }
    void ReadFields(CEasyFile* pFile, int nRecordKind) override { ReadCircleFields(pFile, nRecordKind, TRUE); }

private:
    // The follower goes opposite the leader; it stays where it is when that has no answer.
    void MoveOpposite(const CPgBase* pLeader, CPgBase* pFollower);
};

class CPgCircleRadiusIF : public CPgCircleLineIF {
    DECLARE_DYNCREATE(CPgCircleRadiusIF)
    DECLARE_OBJECT_TYPEID(10209)

public:
    ~CPgCircleRadiusIF() override { DeleteOwnedPoints(); }
    // Parent 0 the circle; from its centre point toward the click point.
    void InitFromParams(const PgCreateParams* pParams) override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/) override { return HitTestWholeSegment(pt); }

protected:
    int GetOwnedPoints(OwnedPoint* pOut) override;
    void WriteFields(CEasyFile* pFile, int nRecordKind) const override { WriteCircleFields(pFile, nRecordKind, TRUE); }
    void ReadFields(CEasyFile* pFile, int nRecordKind) override;

private:
    void TakeCentre();
};
