/*
 * Draws one 3-D graph of a surface on a slide: the object is created, given its page and inserted
 * first, and is shaped only once the slides have taken it.
 */
#include "samples/SampleDeckGraph3D.h"

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graph3d/Fun3DDef.h"
#include "graph3d/GPGraphic3DIF.h"
#include "slides/RichTextObj.h"

BOOL BuildSampleGraph3DShape(CGPGraphic3DIF& graph)
{
    // The frame is given as a mouse drag from the top left to the bottom right corner.
    const RECT& rc = kSampleGraph3DFrame;
    (void)graph.BeginDrawing(0, rc.left, rc.top);
    (void)graph.EndDrawing(0, rc.right, rc.bottom);
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = u"sin(x)*cos(y)";
    def.dXMin = def.dYMin = -3.0;
    def.dXMax = def.dYMax = 3.0;
    return graph.AddSurface(def) != nullptr ? TRUE : FALSE;
}

CGPGraphic3DIF* AddSampleGraph3D(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CGPGraphic3DIF::kTypeId;
    auto* pGraph = dynamic_cast<CGPGraphic3DIF*>(CreateDrawableObject(&doc, &create));
    if (pGraph == nullptr)
        return nullptr;
    pGraph->SetPageIndex(nPage);
    if (!slides.InsertObject(pGraph)) {
        // A graph the slides refuse has no other holder, so it is destroyed before the return.
        DestroyDrawableObject(pGraph);
        return nullptr;
    }
    return BuildSampleGraph3DShape(*pGraph) ? pGraph : nullptr;
}
