#pragma once
// What the 3-D engine asks of the graph object that owns a coordinate system and its surfaces.
// A page's preview surface has no owner. The graph object (CGPGraphic3DIF) implements it.

class CCoordinate3D;

class CGraphic3DOwner {
public:
    virtual ~CGraphic3DOwner() = default;
    // The page the graph stands on, for the active view's page-to-device conversion.
    virtual int GetGraphPageIndex() const = 0;
    // The property sheet of the coordinate system and its current surface; answers 1.
    virtual int EditGraphProperties(CCoordinate3D* pCoordinate) = 0;
};
