#pragma once
// The circuit symbols that draw one figure from their data taken to the view's pixels: styled
// with the child points and the attach mark as the element's drawing, plain on the tracking DC
// as its drag outline. The classes give the figure.

#include "physics/GPPhysicsIF.h"

class CGPCircuitSymbolIF : public CGPPhysicsIF {
public:
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;

protected:
    // The figure in device pixels; the element's own values are as before when it returns.
    virtual void DrawInView(CDC* pDC, BOOL bPlain) = 0;
};
