#include "samples/SampleDeckGraph3D.h"

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graph3d/Fun3DDef.h"
#include "graph3d/GPGraphic3DIF.h"
#include "slides/RichTextObj.h"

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
    const RECT& rc = kSampleGraph3DFrame;
    (void)pGraph->BeginDrawing(0, rc.left, rc.top);
    (void)pGraph->EndDrawing(0, rc.right, rc.bottom);
    if (!slides.InsertObject(pGraph)) {
        DestroyDrawableObject(pGraph);
        return nullptr;
    }
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = u"sin(x)*cos(y)";
    def.dXMin = def.dYMin = -3.0;
    def.dXMax = def.dYMax = 3.0;
    return pGraph->AddSurface(def) != nullptr ? pGraph : nullptr;
}
