#pragma once
// The two borderless windows of the slide show: a black back window over the primary screen
// and, centred on it, the show window of the slide's size into which the show runner presents
// its frames. The show window keeps the presenter's ink: the pointer mode (arrow or one of
// three pens), the pen colours and cursors, and the strokes drawn on each slide. Both windows
// are made on the first show and live until the program ends; between shows they are hidden.


#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/MiniFrameWnd.h"

class CCmdUI;
class CDC;
class CMFCColorMenuButton;
class CMFCPopupMenu;
class CQLView;
class CRichTextObj;

// Started by the editing view's "from the current slide" command and the task pane.
constexpr UINT kMsgShowFromCurrentSlide = WM_USER + 47;

// The show window's menu and its commands.
constexpr UINT kIdrShowMenu = 481;
constexpr UINT kIdShowPrevious = 35613;
constexpr UINT kIdShowNext = 35614;
constexpr UINT kIdShowBlack = 35616;
constexpr UINT kIdShowWhite = 35617;
constexpr UINT kIdShowInkToggle = 35618;
constexpr UINT kIdPenArrow = 35621;
constexpr UINT kIdPenBallpoint = 35622;
constexpr UINT kIdPenFeltTip = 35623;
constexpr UINT kIdPenHighlighter = 35624;
constexpr UINT kIdInkColour = 35625;
constexpr UINT kIdInkEraser = 35626;
constexpr UINT kIdInkEraseAll = 35627;
constexpr UINT kIdArrowOptions = 35628;
constexpr UINT kIdMenuEndShow = 35630;

// Pointer modes.
constexpr int kPenArrow = -1;
constexpr int kPenBallpoint = 0;
constexpr int kPenFeltTip = 1;
constexpr int kPenHighlighter = 2;
constexpr int kPenKindCount = 3;
// Not a pen: a press or drag takes away the strokes of the slide it touches.
constexpr int kPenEraser = 3;
// How near the eraser must come to a stroke, in pixels beyond the stroke's half width.
constexpr int kEraserReach = 6;

// The one-second timer of the show window and the rest the pointer may have.
constexpr UINT_PTR kPointerTimerId = 0xFFFFFFFF;
constexpr UINT kPointerTimerInterval = 1000;
constexpr DWORD kPointerIdleHide = 1000;

class CFullFrameBackWnd : public CMiniFrameWnd {
    DECLARE_DYNAMIC(CFullFrameBackWnd)
public:
    CFullFrameBackWnd() = default;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // CFullFrame owns the object; the window may go first (with its owner).
    void PostNcDestroy() override {}

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()
};

class CFullFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNAMIC(CFullFrameWnd)
public:
    // One stroke: at least two points, in client pixels of the show window.
    struct STROK {
        int nPenKind = kPenBallpoint;
        COLORREF crColour = 0;
        CArray<POINT, POINT> arrPoints;
    };
    // The strokes of one page in the order they were drawn; owns them.
    using PAGESTROKS = CArray<STROK*, STROK*>;

    CFullFrameWnd();
    ~CFullFrameWnd() override;
    CFullFrameWnd(const CFullFrameWnd&) = delete;
    CFullFrameWnd& operator=(const CFullFrameWnd&) = delete;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // CFullFrame owns the object; the window may go first (with its owner).
    void PostNcDestroy() override {}

    // ---- Ink (FullFrameWndInk.cpp)
    void ResetStrokes(int nPageCount);
    void ClearAllStrokes();
    // The erase action of the show: every stroke goes, every page can take new ones.
    void EraseAllInk();
    // The strokes of the slide the show stands on go; the other slides keep theirs.
    void EraseSlideInk();
    // The strokes of the current slide that pass within the eraser's reach of the point go;
    // TRUE when one went.
    BOOL EraseStrokesAt(POINT ptPage);
    BOOL HasSlideInk() const;
    // Each answers the bounds of the pixels it may have drawn, empty when none.
    RECT DrawPenTip(CDC* pDC);
    RECT DrawInk(CDC* pDC);
    // Asked first by the show's input filter; TRUE when the message was the show window's.
    BOOL OnPenButtonDown(const MSG* pMsg);
    // A pen cursor: kept unless bRebuild; null for a kind that is no pen.
    HICON GetPenCursor(int nKind, BOOL bRebuild);

    // ---- What the show and the tests read
    int GetPenKind() const { return m_penKind; }
    void SetPenKind(int nKind) { m_penKind = nKind; }
    COLORREF GetPenColour(int nKind) const;
    void SetPenColour(int nKind, COLORREF crColour);
    BOOL IsDrawing() const { return m_bDrawing != 0; }
    BOOL IsMenuOpen() const { return m_bMenuOpen != 0; }
    int GetStrokePageCount() const { return static_cast<int>(m_pageStrokes.GetSize()); }
    // Null while the page has no stroke or lies outside the table.
    const PAGESTROKS* GetPageStrokes(int nPage) const;
    UINT_PTR GetPointerTimerId() const { return m_timerId; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnTimer(UINT_PTR nIDEvent);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnShowFromCurrentSlide(WPARAM wParam, LPARAM lParam);
    void OnPenCommand(UINT nID);
    void OnUpdatePenCommand(CCmdUI* pCmdUI);
    void OnUpdatePrevious(CCmdUI* pCmdUI);
    void OnUpdateNext(CCmdUI* pCmdUI);
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    void OnEraserCommand();
    void OnEraseSlideInkCommand();
    void OnUpdateEraseItems(CCmdUI* pCmdUI);
    void OnInkColour();
    DECLARE_MESSAGE_MAP()

private:
    friend class CFullFrame;
    // The pointer position in page pixels (client pixels while the show maps the page at 0,0).
    POINT GetPointerPagePoint() const;
    POINT ClientToPagePoint(POINT ptClient) const;
    RECT DrawPageInk(CDC* pDC, int nPage);
    RECT DrawInkStroke(CDC* pDC, COLORREF crColour, int nKind, const POINT* pPoints, int nCount);
    void UpdatePointerCursor(POINT ptPage);
    void StoreCurrentStroke();
    // The page the show's strokes go to: the current slide, 0 before the first.
    int GetInkPage() const;
    void TakeInkColourAfterMenu();
    void PlaceOnScreen(CRichTextObj* pContainer);
    void StartShow(CQLView* pView, CRichTextObj* pContainer);
    void EndShowMapping(CQLView* pView);
    void FreeCursors();
    // The pen sizes at the show scale, in pixels.
    int GetPenSize(int nKind) const;

    int m_bDrawing = 0;
    int m_bMenuOpen = 0;
    CArray<PAGESTROKS*, PAGESTROKS*> m_pageStrokes;   // owned: one entry per page, null until its first stroke
    int m_penKind = kPenArrow;
    int m_savedPenKind = kPenArrow;
    COLORREF m_penColours[kPenKindCount] = {0x0000FF, 0x0000FF, 0x00FFFF};
    HICON m_penCursors[kPenKindCount] = {};   // owned
    CArray<POINT, POINT> m_currentStroke;
    UINT_PTR m_timerId = 0;
    DWORD m_lastInputTick = 0;
};

// The one pair of show windows; made at program start without windows.
class CFullFrame {
public:
    CFullFrame() = default;
    ~CFullFrame();
    CFullFrame(const CFullFrame&) = delete;
    CFullFrame& operator=(const CFullFrame&) = delete;

    // TRUE when both windows exist (made here on the first call).
    BOOL CreateWindows();
    // Destroys both windows (the program's end, and tests).
    void DestroyWindows();

    CFullFrameBackWnd* m_pBackWnd = nullptr;   // owned
    CFullFrameWnd* m_pShowWnd = nullptr;       // owned
};

CFullFrame& GetFullFrame();
CFullFrameWnd* GetFullFrameWnd();
CFullFrameBackWnd* GetFullFrameBackWnd();
void ShowFullFrame(BOOL bShow);
BOOL IsFullFrameVisible();
BOOL IsFullFramePenBusy();
BOOL IsMouseCursorShown();
BOOL ShowMouseCursor(BOOL bShow);

// The ink-colour item of a popup becomes a colour menu button over the program's palette.
CMFCColorMenuButton* CreateInkColourButton();
void InstallInkColourButton(CMFCPopupMenu* pMenuPopup);

// The editing view's change of page container for the show: the show plays the slides when
// the view holds another container.
// The plain switch runs the view's own container command (CQLView::SwitchToPageContainer).
class CShowViewSwitch {
public:
    virtual ~CShowViewSwitch() = default;
    virtual void SwitchToPageContainer(CQLView* pView, int nKind);
};
CShowViewSwitch& GetShowViewSwitch();
// Null puts the fallback back.
void SetShowViewSwitch(CShowViewSwitch* pSwitch);

// The editing view's show commands: the show from the first entry of the show order, and the
// show from the view's current slide (through message 1071 to the show window).
void RunSlideShow(CQLView* pView);
void RunSlideShowFromCurrent(CQLView* pView);
