/*
 * Creates, extends, fills and frees GDI+ paths, checking pointers before the library is called. A
 * path comes from PathCreate, collects its curves, goes to PathFill and ends in PathDelete; apart
 * from the null checks, each status is GDI+'s own.
 */
#include "mathkit/PathWrappers.h"

#include "platform/gdi/Gdiplus.h"

using Gdiplus::GraphicsPath;
using Gdiplus::Status;

GraphicsPath* PathCreate(Gdiplus::FillMode fillMode)
{
    return new GraphicsPath(fillMode);
}

void PathDelete(GraphicsPath* pPath)
{
    // Deleting null does nothing, so callers need no test.
    delete pPath;
}

Status PathAddBeziers(GraphicsPath* pPath, const Gdiplus::PointF* pPoints, int nCount)
{
    if (!pPath || !pPoints)
        return Gdiplus::InvalidParameter;
    return pPath->AddBeziers(pPoints, nCount);
}

Status PathAddEllipse(GraphicsPath* pPath, float x, float y, float width, float height)
{
    if (!pPath)
        return Gdiplus::InvalidParameter;
    return pPath->AddEllipse(x, y, width, height);
}

Status PathFill(Gdiplus::Graphics* pGraphics, const Gdiplus::Brush* pBrush, const GraphicsPath* pPath)
{
    if (!pGraphics || !pBrush || !pPath)
        return Gdiplus::InvalidParameter;
    return pGraphics->FillPath(pBrush, pPath);
}
