#pragma once
// What the page drawing asks of its surroundings: the editing view's mapper, selection, trace
// layer and drawing switches, the cursor, and the custom animation pane. The page container
// draws without one: the screen converter, nothing selected, no trace layer and no pane.
// The editing view installs its own site while it is the active page view.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "text/PlaceholderHost.h"

class CDC;
class CDrawableObj;
class CUnitMapper;

class CPageDrawSite {
public:
    virtual ~CPageDrawSite() = default;

    // The view's current converter, whose zoom the page drawing changes and puts back.
    virtual CUnitMapper* GetDrawingMapper() = 0;
    virtual BOOL IsObjectSelected(CDrawableObj* pObject) = 0;
    // Composites the trace layer at (x, y); 0 when the layer is not in use.
    virtual int DrawTraceLayer(CDC* pDC, int x, int y) = 0;
    // The view's off-screen drawing flag, read by objects while master layers, whole pages and
    // effect images are drawn.
    virtual int GetOffscreenDrawing() = 0;
    virtual void SetOffscreenDrawing(int nValue) = 0;
    // Set while an object is drawn into an effect image.
    virtual int GetEffectDrawing() = 0;
    virtual void SetEffectDrawing(int nValue) = 0;
    // The presentation-drawing switch the text engine reads while thumbnails are drawn.
    virtual BOOL GetPresentationDrawing() = 0;
    virtual void SetPresentationDrawing(BOOL bOn) = 0;
    // The mouse cursor in the coordinates of the page being drawn (device pixels, page corner
    // at 0, 0); FALSE when it cannot be told.
    virtual BOOL GetCursorPagePoint(POINT* pPoint) = 0;
    // Whether the task pane shows the custom animation page, and the item indexes selected
    // there.
    virtual BOOL IsAnimationPageActive() = 0;
    virtual void GetSelectedAnimationItems(std::vector<int>* pIndexes) = 0;
};

// The site is a link, not owned; null puts the default behaviour back.
void SetPageDrawSite(CPageDrawSite* pSite);
CPageDrawSite* GetPageDrawSite();

// What a text-bearing object answers for the animation labels of its paragraphs: the
// rectangles of one paragraph's lines in document units (none when the paragraph has no lines).
// The text boxes answer through the rows of their text's ANIMATION fields.
class CParagraphLineSource {
public:
    virtual ~CParagraphLineSource() = default;
    virtual void GetParagraphLineRects(int nParagraph, std::vector<RECT>* pRects) = 0;
};

// The object itself when it derives the interface, an adapter over a text box's text, else
// null. The adapter lives until the next call.
CParagraphLineSource* GetParagraphLineSource(CDrawableObj* pObject);

// What a text placeholder taken from a master is told while it draws: CPlaceholderDrawValues.
