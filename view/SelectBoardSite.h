#pragma once
// The select tool's view of geometry boards: their selected and rotatable elements, their
// highlights, what Delete takes, the frame part a hit found and the board an element is on.

#include "view/SelectToolSites.h"

class CPgSelectBoardSite : public CSelectBoardSite {
public:
    void GetSelectedElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements) override;
    BOOL IsElementRotatable(CDrawableObj* pElement) override;
    void RecomputeAll(CDrawableObj* pBoard) override;
    BOOL HasHighlights(CDrawableObj* pBoard) override;
    BOOL DeletesWholeBoard(CDrawableObj* pBoard) override;
    int GetHitKind(CDrawableObj* pBoard) override;
    CDrawableObj* GetElementBoard(CDrawableObj* pElement) override;
};
