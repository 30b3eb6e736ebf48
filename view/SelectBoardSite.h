#pragma once
// The select tool's view of geometry boards: their selected and rotatable elements, their
// highlights, what Delete takes, the frame part a hit found, the board an element is on, the
// key steps of constants and the merging of boards.

#include "view/SelectToolSites.h"

class CPgSelectBoardSite : public CSelectBoardSite {
public:
    void GetSelectedElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements) override;
    BOOL IsElementRotatable(CDrawableObj* pElement) override;
    void RecomputeAll(CDrawableObj* pBoard) override;
    BOOL HasHighlights(CDrawableObj* pBoard) override;
    BOOL DeletesWholeBoard(CDrawableObj* pBoard) override;
    BOOL KeepsSelectionOnDelete(CDrawableObj* pBoard) override;
    void EraseHighlights(CDrawableObj* pBoard, CDC* pDC) override;
    BOOL IsEditingMarkText(CDrawableObj* pBoard) override;
    int GetHitKind(CDrawableObj* pBoard) override;
    CDrawableObj* GetElementBoard(CDrawableObj* pElement) override;
    BOOL IsConstantVariable(CDrawableObj* pElement) override;
    void StepConstant(CDrawableObj* pElement, double dBySteps) override;
    // The boards after the first leave the select tool's lists before they merge.
    void MergeBoards(const std::vector<CDrawableObj*>& arrBoards) override;
};
