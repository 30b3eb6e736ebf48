#pragma once
// The circumscribed or inscribed circle of a regular polygon of the board: it takes the
// polygon's centre and, circumscribed, its radius, inscribed the distance to its first side,
// whenever the polygon changes. Type id 10305.

#include "Pg/curves/PgCircleOfFigureIFBase.h"
#include "Pg/board/PgParentLink.h"

class CPgNRightPolyIF;

class CPgCircleOfRightPolyIF : public CPgCircleOfFigureIFBase {
    DECLARE_DYNCREATE(CPgCircleOfRightPolyIF)
    DECLARE_OBJECT_TYPEID(10305)

public:
    CPgCircleOfRightPolyIF() = default;
    ~CPgCircleOfRightPolyIF() override = default;

    // Parent 0 is the regular polygon; without one the creation throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // FALSE when the id names no regular polygon of the board.
    BOOL ResolveParents() override;
    void RecomputeBoundRect() override;
    void GetDisplayName(CString& strOut) const override;
    CPgBase* GetPolygonHandle() const { return m_polygon.pHandle; }

protected:
    void WriteParentIds(CEasyFile* pFile) const override { m_polygon.Write(pFile); }
    void ReadParentIds(CEasyFile* pFile) override { m_polygon.Read(pFile); }

private:
    static CPgNRightPolyIF* PolygonOf(const CPgBase* pHandle);

    PgParentLink m_polygon;
};
