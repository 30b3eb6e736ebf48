#pragma once
// The circle that touches a parent circle from inside or from outside. Its centre is a point it
// owns that runs on the circle about the parent's centre through the centre of contact, so a
// drag of the centre keeps the circles touching; two of the four corners resize it, tangent
// still. When the parent moves or grows, the circle keeps its direction from the parent's centre
// and the ratio of the radii. Type id 10304.

#include "Pg/curves/PgCircleIFBase.h"
#include "Pg/board/PgParentLink.h"

class CPgPtOnCircleIF;

enum PgTangentOption : short { kPgTangentInside = 0, kPgTangentOutside = 1 };

// The corner handle codes of a tangent circle: top left, top right, bottom left, bottom right.
constexpr int kPgTangentCornerCodes[4] = {0x100000, 0x300000, 0x700000, 0x900000};

class CPgCircleIOCircleIF : public CPgCircleIFBase {
    DECLARE_DYNCREATE(CPgCircleIOCircleIF)
    DECLARE_OBJECT_TYPEID(10304)

public:
    CPgCircleIOCircleIF() = default;
    ~CPgCircleIOCircleIF() override;

    short GetOption() const { return m_nOption; }
    CPgBase* GetParentCircle() const { return m_parent.pHandle; }
    int GetCentreDistance() const { return m_nDistance; }
    double GetAngle() const { return m_dAngle; }
    double GetRatio() const { return m_dRatio; }

    // Parent 0 is the circle touched; without it the creation throws. A record drawn by
    // dragging (third parameter 1) puts the centre at its click point, the radius touching the
    // parent there; otherwise, or when that centre cannot touch the parent so, the circle
    // stands at the parent's rightmost point.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;

    // ---- It follows its parent: moving or scaling it alone only recomputes it.
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }
    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* pRecord) override;
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    // ---- Records: the circle's, the tangent fields, the centre, then the radius parts.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    BOOL IsOutside() const { return m_nOption == kPgTangentOutside; }
    CPgPtOnCircleIF* CentrePoint() const;
    void DeleteCentre();
    // An owned point on a fixed circle, still to be placed or to read its record.
    void CreateEmptyCentre();
    void CreateCentre(POINT ptParentCentre, int nParentRadius);
    BOOL ReadParent(POINT* pCentre, int* pRadius) const;
    BOOL DrawnPlacement(const PgCreateParams* pParams, POINT ptParentCentre, int nParentRadius, POINT* pCentre,
                        int* pRadius) const;
    int DistanceFor(int nParentRadius, int nRadius) const;
    // Puts the centre at the distance in the stored direction and lays its circle about the
    // parent's centre.
    void PlaceCentre(POINT ptParentCentre);
    void CacheCentre();
    // The corner a point is near, as an index into the corner codes, or -1.
    // The corners of the hit rectangle, top left, top right, bottom left, bottom right.
    void GetHitCorners(POINT pOut[4]) const;
    int CornerNear(POINT pt) const;
    BOOL IsActiveCorner(int nCorner, POINT ptParentCentre) const;
    void ResizeByCorner(PgDragRecord* pRecord);
    void WriteTangentFields(CEasyFile* pFile, BOOL bWithParent) const;
    void ReadTangentFields(CEasyFile* pFile, BOOL bWithParent);

    short m_nOption = kPgTangentInside;
    PgParentLink m_parent;
    // R + r outside, |R - r| inside.
    int m_nDistance = 0;
    // Radians, 0..2 pi, y downwards: from the parent's centre to this centre.
    double m_dAngle = 0.0;
    // Where the centre stood at the last recompute; a different position means it was dragged.
    POINT m_ptCachedCentre = {0, 0};
    // r / R; kept as it is while the parent's radius is 0.
    double m_dRatio = 0.0;
};
