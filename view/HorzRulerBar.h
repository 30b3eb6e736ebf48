#pragma once
// The ruler above the view: the page's width with its left and right margins, and the indents
// and tab stops of the paragraph being edited, with the tab-type button in the corner.

#include "view/RulerBar.h"
#include "view/RulerInfo.h"

class CHorzRulerBar : public CRulerBar {
    DECLARE_DYNAMIC(CHorzRulerBar)
public:
    CHorzRulerBar();
    ~CHorzRulerBar() override;

    BOOL CreateRuler(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    CRulerItem* GetFirstMargin() override { return &m_leftMargin; }
    CRulerItem* GetSecondMargin() override { return &m_rightMargin; }
    CRulerItem** GetItems() override { return m_arrItems; }
    void DrawBackground(CDC* pDC) override;
    void DrawItems(CDC* pDC) override;
    CRulerItem* AddTab(int nPos) override;
    void SendChange(int nType) override;
    BOOL IsHorzRuler() const override { return TRUE; }
    void GetGuideLineEnds(int nAt, CPoint& ptFrom, CPoint& ptTo) override;

    CMarginItem& GetLeftMarginItem() { return m_leftMargin; }
    CMarginItem& GetRightMarginItem() { return m_rightMargin; }
    CComboRulerItem& GetLeftIndentItem() { return m_leftIndent; }
    CRulerItem& GetFirstIndentItem() { return m_firstIndent; }
    CRulerItem& GetRightIndentItem() { return m_rightIndent; }
    CTabRulerItem& GetTabButton() { return m_tabButton; }
    CTabRulerItem& GetTabItem(int i) { return m_arrTabs[i]; }
    int GetTabCount() const { return m_nTabCount; }
    // The tab markers as record entries.
    void ReadTabs(RulerTabEntry* pEntries) const;

protected:
    void GetTickRange(int& nFrom, int& nTo) const override;
    void DrawTickLine(CDC* pDC, int nAt, int nLength) override;
    void DrawLabel(CDC* pDC, int nAt, const CString& strText) override;
    BOOL TakeInfo(const RulerInfo& info, BOOL bReplaceAll) override;
    void FillInfo(RulerInfo& info) override;
    void ReplaceAllItems() override;

    void SetupItems();
    BOOL TakeTabs(const RulerInfo& info, BOOL bReplaceAll);
    void WriteTabs(const RulerTabEntry* pEntries);
    void UpdateLimits(const RulerInfo& info);
    CRulerItem* HitItem(CPoint pt);
    BOOL IsInTabBand(CPoint pt) const;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnTimer(UINT_PTR nIDEvent);

    CMarginItem m_leftMargin;
    CMarginItem m_rightMargin;
    CComboRulerItem m_leftIndent;
    CRulerItem m_firstIndent;
    CRulerItem m_rightIndent;
    CTabRulerItem m_tabButton;
    CTabRulerItem m_arrTabs[kRulerTabCapacity];
    int m_nTabCount = 0;
    // Hit-test order: tab-type button, right indent, first-line indent, left indent, the tabs,
    // left margin, right margin; null-terminated.
    CRulerItem* m_arrItems[kRulerTabCapacity + 7] = {};
    // Double clicks are told by time: the tick of the last single press.
    DWORD m_dwLastPress = 0;
    BOOL m_bPressPending = FALSE;

    DECLARE_MESSAGE_MAP()
};
