#pragma once
// What drawable objects see of the editing view while its selection tool is current: the
// view's converter, the tool's rotate state and selection, and page-to-device conversions at
// the view's zoom. The tool installs it when it is activated and removes it when it goes.

#include "framework/DrawableObjView.h"

class CSelectTool;

class CSelectToolViewLink : public CObjectViewLink {
public:
    explicit CSelectToolViewLink(CSelectTool* pTool) : m_pTool(pTool) {}

    const CUnitMapper& GetUnitMapper() const override;
    BOOL IsRotateMode() const override;
    BOOL IsObjectSelected(const CDrawableObj* pObject) const override;
    BOOL AreHiddenPointsShown() const override;
    BOOL IsSelectToolEditing() const override;
    void OnBoardSelectionChanged() override;
    void PageToDevicePoints(POINT* pPoints, int nCount, int nPageIndex) const override;
    void PageToDeviceRects(RECT* pRects, int nCount, int nPageIndex) const override;
    // The exclusive-or context the geometry draws its feedback on: set by the tool that draws
    // feedback for the span of one drawing, null otherwise.
    CDC* GetTrackingDC() const override { return m_pFeedbackDC; }
    void SetFeedbackDC(CDC* pDC) { m_pFeedbackDC = pDC; }

private:
    CSelectTool* m_pTool;   // link: the tool that owns this link
    CDC* m_pFeedbackDC = nullptr;   // link
};
