#pragma once
// A point kept on a circle by its angle around it: on a circle element (mode 0), on a fixed
// circle of stored centre and radius (mode 1) or on an ellipse (mode 2). The angle is the
// stored state; the position follows from it, and the angle from the position after a drag.
// Type id 10104.

#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIFBase.h"
// FIXME: the board reaches the variables' value record; needs a variable-value interface the board declares (what a dependent point or transform reads of a variable).
#include "Pg/shapes/PgVarVal.h"

// The bytes after the point record: path id, angle, mode, radius, centre.
constexpr UINT kPgPtOnCircleRecordSize = 26;

class CPgPtOnCircleIF : public CPgPointIFBase {
    DECLARE_DYNCREATE(CPgPtOnCircleIF)
    DECLARE_OBJECT_TYPEID(10104)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    virtual int GetMode() const { return m_wMode; }
    virtual void SetAngle(double dAngle) { m_dAngle = dAngle; }
    virtual double GetAngle() const { return m_dAngle; }
    void UpdateAngle() override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    // Puts the point on a circle that owns it, as the circle reads its parts back.
    void BindPath(CPgBase* pCircle) { m_path.Set(pCircle); }
    CPgBase* GetPath() const { return m_path.pHandle; }
    // The fixed circle of mode 1, for an owner that moves the point itself.
    void SetVirtualCircle(POINT ptCentre, int nRadius)
    {
        m_ptCentre = ptCentre;
        m_nPathRadius = nRadius;
    }
    void Recompute() override;
    void GetDisplayName(CString& strOut) const override;

    void BeginMove(PgDragRecord* /*pRecord*/) override {}
    void MoveStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void BeginReshape(PgDragRecord* /*pRecord*/) override {}
    void ReshapeStep(PgDragRecord* pRecord) override;
    void EndReshape(PgDragRecord* /*pRecord*/) override {}
    void ScaleByRects(const RECT& /*rcSource*/, const RECT& /*rcTarget*/) override { Recompute(); }

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The circle's centre and radius; FALSE for an ellipse path or a missing parent.
    BOOL GetPathCircle(POINT* pCentre, int* pRadius) const;
    // The ellipse's unturned frame and drawing angle; FALSE for a circle path or no parent.
    BOOL GetPathEllipse(RECT* pShape, int* pDrawingAngle) const;

protected:
    int HitCodeWhenHit() const override { return IsEditMode4() ? -1 : kPgHitHandle; }
    void PlaceByAngle();
    // On an ellipse path: the angle taken from the point when one is given, then the position
    // from the angle. FALSE, and nothing changes, off an ellipse path.
    BOOL PlaceOnEllipse(const POINT* pToward);
    void WriteCircleRecord(CEasyFile* pFile) const;
    void ReadCircleRecord(CEasyFile* pFile);
    // The journal's part of a change: angle, radius and centre.
    void WriteChangeRecord(CEasyFile* pFile) const;
    void ReadChangeRecord(CEasyFile* pFile);

    PgParentLink m_path;
    double m_dAngle = 0.0;
    WORD m_wMode = 0;
    LONG m_nPathRadius = 0;
    POINT m_ptCentre = {0, 0};
};

// A point on a circle whose angle follows a variable of the board (or a constant), in the unit
// its unit byte names; a positive value turns counterclockwise on the page. Type id 10111.
class CPgPtOnCircleDependVarIF : public CPgPtOnCircleIF {
    DECLARE_DYNCREATE(CPgPtOnCircleDependVarIF)
    DECLARE_OBJECT_TYPEID(10111)

public:
    void InitFromParams(const PgCreateParams* pParams) override;
    void UpdateAngle() override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    void ReshapeStep(PgDragRecord* /*pRecord*/) override { Recompute(); }
    void GetDisplayName(CString& strOut) const override;
    CPgVarVal& Angle() { return m_angleVar; }
    BYTE GetAngleUnit() const { return m_byUnit; }

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    int HitCodeWhenHit() const override { return -1; }

private:
    void WriteVariable(CEasyFile* pFile) const;
    // A unit byte older records did not have yet reads as degrees.
    void ReadVariable(CEasyFile* pFile, BOOL bUnitStored);
    BOOL StreamHasUnit() const;

    CPgVarVal m_angleVar;
    BYTE m_byUnit = 0;
};
