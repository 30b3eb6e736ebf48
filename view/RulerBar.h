#pragma once
// A ruler along the editing view: a docking pane without caption that shows the page's extent
// and margins in the user's display unit and lets the user drag its markers. It owns no
// document data: every idle update reads the view's ruler record, every drag sends one back.

#include <vector>

#include "framework/UnitMapper.h"
#include "platform/base/String.h"
#include "platform/ui/DockablePane.h"
#include "view/RulerBarItems.h"
#include "view/RulerBarShared.h"

struct RulerInfo;
class CPageView;

constexpr UINT kRulerCmdParagraph = 32802;
constexpr UINT kRulerCmdTabStops = 35499;
constexpr UINT kRulerCmdPageSetup = 33027;

// A label the ruler draws: its place along the ruler (client pixels) and its text.
struct RulerLabel {
    int nAt = 0;
    CString strText;
};

class CRulerBar : public CDockablePane {
    DECLARE_DYNAMIC(CRulerBar)
public:
    CRulerBar();
    ~CRulerBar() override;
    CRulerBar(const CRulerBar&) = delete;
    CRulerBar& operator=(const CRulerBar&) = delete;

    virtual BOOL CreateRuler(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // 1 with the pointer's position in the text while the pointer is in the marker band.
    virtual int GetStatusText(CString& str);
    virtual CRulerItem* GetFirstMargin() = 0;
    virtual CRulerItem* GetSecondMargin() = 0;
    // The markers in hit-test order, null-terminated.
    virtual CRulerItem** GetItems() = 0;
    virtual void DrawBackground(CDC* pDC) = 0;
    virtual void DrawTicks(CDC* pDC, int nStep, int nLength);
    virtual void DrawNumbers(CDC* pDC);
    virtual void DrawItems(CDC*) {}
    virtual CRulerItem* AddTab(int) { return nullptr; }
    virtual void UpdateFromView();
    virtual void SendChange(int nType) = 0;
    virtual void FormatPosition(CString& str);
    virtual void SetMousePos(int nPos, BOOL bInBand);
    virtual int LogToDevice(int nLogical) const;
    virtual int DeviceToLog(int nDevice) const;

    virtual BOOL IsHorzRuler() const = 0;
    // The ends of the guide line of a marker at a place along the ruler, in screen pixels.
    virtual void GetGuideLineEnds(int nAt, CPoint& ptFrom, CPoint& ptTo) = 0;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

    // The zoom word of the view; the ticks follow it.
    void SetZoom(int nZoom);
    CUnitMapper& GetMapper() { return m_mapper; }
    void RecalcTicks();
    int GetMinorStep() const { return m_nMinorStep; }
    int GetMiddleStep() const { return m_nMiddleStep; }
    int GetMajorStep() const { return m_nMajorStep; }
    int GetLabelStep() const { return m_nLabelStep; }
    int GetPageWidth() const { return m_nPageWidth; }
    int GetPageHeight() const { return m_nPageHeight; }
    int GetMousePos() const { return m_nMousePos; }
    BOOL IsMouseInBand() const { return m_bMouseInBand; }
    CRulerItem* GetDragItem() const { return m_pDragItem; }
    int GetOrigin() const { return m_nOrigin; }
    // The labels DrawNumbers draws.
    std::vector<RulerLabel> GetLabels() const;
    BOOL HasDisplayUnit() const { return m_mapper.GetUnit() != kUnitDocument; }
    const RulerMetrics& Metrics() const { return CRulerShared::Get().GetMetrics(); }

    // Where the record comes from and goes to: the frame's active editing view. Zero when
    // there is no view or the view answers 0.
    virtual int ReadViewInfo(RulerInfo* pInfo, CPoint* pViewOrigin);
    virtual int WriteViewInfo(RulerInfo* pInfo);
    virtual void SendViewCommand(UINT nCommand);
    // Whether the frame's active view is the view that edits now.
    virtual BOOL IsEditingViewActive();

protected:
    // The ticks and labels run over this range of client pixels along the ruler.
    virtual void GetTickRange(int& nFrom, int& nTo) const = 0;
    virtual void DrawTickLine(CDC* pDC, int nAt, int nLength) = 0;
    virtual void DrawLabel(CDC* pDC, int nAt, const CString& strText) = 0;
    // Takes the record's values into the markers; every marker when bReplaceAll.
    virtual BOOL TakeInfo(const RulerInfo& info, BOOL bReplaceAll) = 0;
    virtual void FillInfo(RulerInfo& info);
    virtual void ReplaceAllItems();
    CPageView* GetFrameView() const;
    // The client pixel along the ruler of a multiple of a step of display units.
    int UnitsToDevice(int nUnits) const;
    int DisplayLengthOfPixels(int nPixels) const;
    int PixelsOfDisplayLength(int nUnits) const;
    void BeginDrag(CRulerItem* pItem, int nPointer);
    void EndDragAt(int nPointer, BOOL bInside);
    void MoveDragAt(int nPointer, BOOL bInside, BOOL bGuideAllowed);
    BOOL IsTimerForRuler(UINT_PTR nIDEvent) const;
    // Whether a client pixel along the ruler lies over the frame's active view.
    BOOL IsPointerOverView(int nAt) const;

    void OnSysColorChange();
    void OnWindowPosChanging(WINDOWPOS* pPos);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnWindowPosChanged(WINDOWPOS* pPos);

    CUnitMapper m_mapper;
    int m_nMinorStep = 0;
    int m_nMiddleStep = 0;
    int m_nMajorStep = 0;
    int m_nLabelStep = 0;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nMousePos = 0;           // logical, from the left or top margin
    BOOL m_bMouseInBand = FALSE;
    CRulerItem* m_pDragItem = nullptr;
    // Client pixel of the page's left (top) edge along the ruler.
    int m_nOrigin = 0;

    DECLARE_MESSAGE_MAP()
};
