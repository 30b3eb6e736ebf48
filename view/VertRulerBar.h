/*
 * Declares a ruler bar that works along y and owns two margin items. It overrides the CRulerBar
 * virtuals for creation, painting, record exchange and the guide line, and offers its margins
 * through the item accessors.
 */
#pragma once
// The ruler at the left of the view: the page's height with its top and bottom margins.

#include "view/RulerBar.h"
#include "view/RulerInfo.h"

class CVertRulerBar : public CRulerBar {
    DECLARE_DYNAMIC(CVertRulerBar)
public:
    CVertRulerBar();
    ~CVertRulerBar() override;

    BOOL CreateRuler(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    CRulerItem* GetFirstMargin() override { return &m_topMargin; }
    CRulerItem* GetSecondMargin() override { return &m_bottomMargin; }
    CRulerItem** GetItems() override { return m_arrItems; }
    void DrawBackground(CDC* pDC) override;
    void SendChange(int nType) override;
    BOOL IsHorzRuler() const override { return FALSE; }
    void GetGuideLineEnds(int nAt, CPoint& ptFrom, CPoint& ptTo) override;

    CMarginItem& GetTopMarginItem() { return m_topMargin; }
    CMarginItem& GetBottomMarginItem() { return m_bottomMargin; }

protected:
    void GetTickRange(int& nFrom, int& nTo) const override;
    void DrawTickLine(CDC* pDC, int nAt, int nLength) override;
    void DrawLabel(CDC* pDC, int nAt, const CString& strText) override;
    BOOL TakeInfo(const RulerInfo& info, BOOL bReplaceAll) override;
    void FillInfo(RulerInfo& info) override;
    // Returns the first item under the point, or null when there is none.
    CRulerItem* HitItem(CPoint pt);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);

    CMarginItem m_topMargin;
    CMarginItem m_bottomMargin;
    // Points at the two margin members above and ends in null, so the pointers are good only as
    // long as this object lives.
    CRulerItem* m_arrItems[3] = {};
    // Least logical distance between the two margins. TakeInfo builds their limits from it and
    // FillInfo hands it back.
    int m_nMinHeight = 0;

    DECLARE_MESSAGE_MAP()
};
