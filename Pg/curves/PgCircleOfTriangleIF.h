#pragma once
// The circumscribed or inscribed circle of a triangle given by three vertex points of the board
// (the first three vertices of a selected figure, or three selected points): it follows them
// whenever one moves. Type id 10303.

#include "Pg/curves/PgCircleOfFigureIFBase.h"
#include "Pg/board/PgParentLink.h"

class CPgCircleOfTriangleIF : public CPgCircleOfFigureIFBase {
    DECLARE_DYNCREATE(CPgCircleOfTriangleIF)
    DECLARE_OBJECT_TYPEID(10303)

public:
    CPgCircleOfTriangleIF() = default;
    ~CPgCircleOfTriangleIF() override = default;

    // Parents 0 to 2 are the vertices; fewer, or a parent that is not a point, throws.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // FALSE when a vertex id names no point of the board.
    BOOL ResolveParents() override;
    void RecomputeBoundRect() override;
    void GetDisplayName(CString& strOut) const override;
    CPgBase* GetVertexHandle(int i) const { return m_arrVertices[i].pHandle; }

protected:
    void WriteParentIds(CEasyFile* pFile) const override;
    void ReadParentIds(CEasyFile* pFile) override;

private:
    // The vertex positions in parent order; FALSE while one is not bound to a point.
    BOOL GetVertexTriangle(POINT* pOut) const;

    PgParentLink m_arrVertices[3];
};
