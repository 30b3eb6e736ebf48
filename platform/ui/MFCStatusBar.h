#pragma once
// CMFCStatusBar: the bar along the bottom of a frame, a row of panes. Each pane has an id (an
// indicator command, or ID_SEPARATOR), a style, a width and a text; the first pane shows the
// prompts of commands and, at rest, the idle message. An indicator pane's width comes from the
// string of its id, and its update handler enables it (a disabled pane shows no text). A pane
// can show a progress bar in place of its text. In a frame with a docking manager the bar is
// one of its panes, laid out along the bottom edge; elsewhere it takes its strip through
// WM_SIZEPARENT. The look in use paints it.

#include <vector>

#include "platform/base/String.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/BasePane.h"
#include "platform/ui/Wnd.h"

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CMFCStatusBar : public CBasePane {
    DECLARE_DYNAMIC(CMFCStatusBar)
public:
    CMFCStatusBar() = default;
    ~CMFCStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; an indicator pane takes its id's string as text and width, the
    // separator panes are empty and the first of them stretches.
    BOOL SetIndicators(const UINT* pIDArray, int nIDCount);

    using CBasePane::GetPaneStyle;
    using CBasePane::SetPaneStyle;
    PaneKind GetPaneKind() const override { return PaneKind::StatusBar; }
    // As wide as it is given, as high as its font needs.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    int GetCount() const { return static_cast<int>(m_arrPanes.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT prc) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetPaneWidth(int nIndex) const;
    void SetPaneWidth(int nIndex, int cx);
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCWSTR pszNewText, BOOL bUpdate = TRUE);
    void SetPaneTextColor(int nIndex, COLORREF clrText = static_cast<COLORREF>(-1), BOOL bUpdate = TRUE);
    void SetPaneBackgroundColor(int nIndex, COLORREF clrBackground = static_cast<COLORREF>(-1), BOOL bUpdate = TRUE);

    // The pane shows a bar from 0 to nTotal in place of its text; nTotal -1 takes it away.
    // The bar runs from clrBar to clrBarDest across its length (one colour when clrBarDest is
    // -1); with bDisplayText the percentage is written over it in clrProgressText.
    void EnablePaneProgressBar(int nIndex, long nTotal = 100, BOOL bDisplayText = FALSE,
                               COLORREF clrBar = static_cast<COLORREF>(-1), COLORREF clrBarDest = static_cast<COLORREF>(-1),
                               COLORREF clrProgressText = static_cast<COLORREF>(-1));
    void SetPaneProgress(int nIndex, long nCurr, BOOL bUpdate = TRUE);
    long GetPaneProgress(int nIndex) const;
    BOOL HasPaneProgressBar(int nIndex) const;

    // The bar's height for its font.
    int CalcHeight() const;
    // The panes' places across the bar (the stretching pane takes what the others leave).
    void RecalcPaneRects();

protected:
    static constexpr int kPaneGap = 2;     // between panes
    static constexpr int kTextMargin = 4;  // inside a pane, each side
    static constexpr int kBorder = 2;      // above and below the panes

    struct Pane {
        UINT nID = 0;
        UINT nStyle = SBPS_NORMAL;
        int cxWidth = 0;
        CString strText;
        CRect rc;
        COLORREF clrText = static_cast<COLORREF>(-1);
        COLORREF clrBackground = static_cast<COLORREF>(-1);
        long nProgressTotal = -1;  // -1: no progress bar
        long nProgressCurrent = 0;
        BOOL bProgressText = FALSE;
        COLORREF clrBar = static_cast<COLORREF>(-1);
        COLORREF clrBarDest = static_cast<COLORREF>(-1);
        COLORREF clrProgressText = static_cast<COLORREF>(-1);
    };

    const Pane* PaneAt(int nIndex) const;
    Pane* PaneAt(int nIndex);
    void InvalidatePane(int nIndex);
    int TextWidth(const CString& str) const;
    void DrawPane(CDC& dc, const Pane& pane) const;
    void DrawProgress(CDC& dc, const Pane& pane, const CRect& rcInner) const;
    // Runs the panes' update handlers through the frame (indicators without one are disabled).
    void UpdatePanes(CWnd* pTarget, BOOL bDisableIfNoHandler);

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    std::vector<Pane> m_arrPanes;
    HFONT m_hFont = nullptr;  // a link: the stock GUI font

    friend class CStatusCmdUI;
};
