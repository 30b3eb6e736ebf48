/*
 * Routes the drawing and the drag outline through DrawInView, skipping a null DC; base drawing
 * follows the figure.
 */
#include "physics/GPCircuitSymbolIF.h"

void CGPCircuitSymbolIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    DrawInView(pDC, FALSE);
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPCircuitSymbolIF::DrawDragOutline(CDC* pDC)
{
    if (pDC != nullptr)
        DrawInView(pDC, TRUE);
}
