#pragma once
// What a curve that owns its points (Bezier curves, freehand lines) offers the point dragged on
// its own: the curve takes the drag as a reshape of that point.

class CPgBase;

class CPgCurvePointOwner {
public:
    virtual ~CPgCurvePointOwner() = default;
    // Makes the next reshape drag the point; FALSE when it is none of the curve's points.
    virtual BOOL GrabControlPoint(const CPgBase* pPoint) = 0;
};
