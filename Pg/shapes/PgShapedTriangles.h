#pragma once
// Triangles that keep a shape while their vertices are dragged: equilateral (10403), isosceles
// with apex A (10404), isosceles right and right with the right angle at A (10405, 10406). Each
// gives its shape in the creation drag, moves the other vertices with a dragged one in
// ReshapeStep, and restores the shape from the leading vertices in UpdateConstrainedPoints.
// Their records are the triangle's.

#include "Pg/shapes/PgTriangleIF.h"

// The shared creation start: the anchor and every vertex on the point; answers 0.
class CPgShapedTriangleIF : public CPgTriangleIFBase {
public:
    int OnCreateStart(int x, int y, UINT /*nFlags*/) override
    {
        (void)StartCreationOnAnchor(x, y);
        return 0;
    }
    int OnCreateDrag(int x, int y, UINT nFlags) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    void ReshapeStep(PgDragRecord* pRecord) override;

protected:
    // The class's vertices for a creation drag from the anchor to (x, y).
    virtual void PlaceFromDrag(POINT ptAnchor, int x, int y) = 0;
    // Vertex moves for a reshape by the stored hit code; FALSE hands the code to the polygon.
    virtual BOOL ReshapeVertex(int nHitCode, POINT ptCurrent) = 0;
};

class CPgDBTriangleIF : public CPgShapedTriangleIF {
    DECLARE_DYNCREATE(CPgDBTriangleIF)
    DECLARE_OBJECT_TYPEID(10403)

public:
    void GetDisplayName(CString& strOut) const override;
    // A goes to the side of BC it lies nearer to.
    void UpdateConstrainedPoints() override;

protected:
    void PlaceFromDrag(POINT ptAnchor, int x, int y) override;
    BOOL ReshapeVertex(int nHitCode, POINT ptCurrent) override;
};

class CPgDYTriangleIF : public CPgShapedTriangleIF {
    DECLARE_DYNCREATE(CPgDYTriangleIF)
    DECLARE_OBJECT_TYPEID(10404)

public:
    void GetDisplayName(CString& strOut) const override;
    // C is the mirror of B in the foot of the perpendicular from A.
    void UpdateConstrainedPoints() override;

protected:
    void PlaceFromDrag(POINT ptAnchor, int x, int y) override;
    BOOL ReshapeVertex(int nHitCode, POINT ptCurrent) override;
};

class CPgDYZJTriangleIF : public CPgShapedTriangleIF {
    DECLARE_DYNCREATE(CPgDYZJTriangleIF)
    DECLARE_OBJECT_TYPEID(10405)

public:
    void GetDisplayName(CString& strOut) const override;
    // B and C are rebuilt about A and the middle of BC.
    void UpdateConstrainedPoints() override;
    // B and C are no vertex handles: a hit on them is a plain hit (-1).
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

protected:
    void PlaceFromDrag(POINT ptAnchor, int x, int y) override;
    BOOL ReshapeVertex(int nHitCode, POINT ptCurrent) override;

private:
    void PlaceLegsAbout(POINT ptMiddle);
};

class CPgZJTriangleIF : public CPgShapedTriangleIF {
    DECLARE_DYNCREATE(CPgZJTriangleIF)
    DECLARE_OBJECT_TYPEID(10406)

public:
    void GetDisplayName(CString& strOut) const override;
    // A slides along leg AB until the angle at A is right.
    void UpdateConstrainedPoints() override;

protected:
    void PlaceFromDrag(POINT ptAnchor, int x, int y) override;
    BOOL ReshapeVertex(int nHitCode, POINT ptCurrent) override;
};
