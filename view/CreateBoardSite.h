#pragma once
// The creation tool's view of geometry boards: whether a board was drawn as a board, the
// element a board starts to build from the tool's record, the class it draws and how many
// elements it holds.

#include "view/ObjCreateToolSites.h"

class CPgCreateBoardSite : public CCreateBoardSite {
public:
    BOOL HasFrameFlag(CDrawableObj* pBoard) override;
    BOOL BeginCreateElement(CDrawableObj* pBoard, ObjCreateParams* pParams) override;
    void SetElementClass(CDrawableObj* pBoard, LONG nClass) override;
    void SetElementBlock(CDrawableObj* pBoard, void* pBlock) override;
    int GetElementCount(CDrawableObj* pBoard) override;
};
