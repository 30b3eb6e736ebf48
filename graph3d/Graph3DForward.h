#pragma once
// The classes and records of the 3-D graphs.

class CCoordinate3D;
class CGraphic3D;
class CGraphic3DOwner;
struct Coord3DAttr;
struct Fun3DDef;
struct Graphic3DAttr;
