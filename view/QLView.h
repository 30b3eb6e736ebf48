#pragma once
// The editing view: the document view of every document window. On top of the page view's
// zoom, scrolling and off-screen drawing it holds the two mouse tools and the motion-path
// editor, routes every mouse, key, character and input-method message first to the motion
// paths and then to the current tool, draws the current page container's page with the tool
// feedback over it, and offers the services through which tools, objects and texts reach the
// view. The commands of the view live in its command map, not here.

#include <memory>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ToolTipCtrl.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "view/ObjCreateTool.h"
#include "view/PageView.h"
#include "view/SelectTool.h"

class CClientDC;
class COleDataObject;
class COleDataSource;
class CCmdTarget;
class CCmdUI;
class CMDIChildWndEx1;
class CMenu;
class CPrintDialog;
class CPrintInfo;
class CPreviewView;
class CTextState;
class CDrawableObj;
class CObjectTool;
class CPageGroupCtrl;
class CQLDoc;
class CRichTextObj;
class CUnitMapper;
class CViewMotionPaths;
class CAnimationPathManager;
class CQLViewContainerSite;
class CQLViewDrawSite;
class CQLViewTextSite;
struct PAGEDESCINFO;
struct BULLETDIALOGRECORD;
struct SLIDEACTIONCHANGEEFFECT;
struct SXBuild;
class CIntArray;

// The zoom word the view starts with: fit to window at 1000 per mille.
constexpr WORD kInitialZoomWord = 0x43E8;

// Update hints of the view.
constexpr LPARAM kHintTyped = 1;

// Private messages of the view.
constexpr UINT kMsgCreateObjectByType = WM_USER + 500;
constexpr UINT kMsgGetPageLayout = WM_USER + 502;
constexpr UINT kMsgGetPageSize = WM_USER + 503;
constexpr UINT kMsgBriefPaneShowPage = WM_USER + 506;
constexpr UINT kMsgBriefPaneRelayout = WM_USER + 507;
constexpr UINT kMsgGetPageObject = WM_USER + 505;
constexpr UINT kMsgViewAccepted310 = WM_USER + 310;
constexpr UINT kMsgViewAccepted504 = WM_USER + 504;
// A stroke-animation record for an element of a geometry board (wparam the board, lparam the
// element).
constexpr UINT kMsgAddStrokeAnimation = WM_USER + 499;

// Brief pane messages.
constexpr UINT kMsgBriefPaneRefresh = 3025;
constexpr UINT kMsgBriefPaneCurrentPage = 3027;

// RenderObjectImage alignments.
constexpr int kImageAlignLeft = 0;
constexpr int kImageAlignRight = 2;
constexpr int kImageAlignCentre = 6;
constexpr int kImageAlignBottom = 8;
constexpr int kImageAlignStretch = 24;

// Whether a keyboard layout types double-byte characters: its language (the low 10 bits of
// the high word) is Chinese (4), Japanese (0x11) or Korean (0x12).
BOOL IsDoubleByteLayout(HKL hLayout);

// The application's switch that prints objects embedded in texts through a bitmap.
void SetPrintEmbeddedThroughBitmap(BOOL bOn);
BOOL IsPrintEmbeddedThroughBitmap();

// The record of an inserted symbol (object message 2329): the character, its face and its
// character set.
struct SYMBOLRECORD {
    LONG nChar = 0;
    WCHAR szFace[128] = {};
    LONG nCharset = 0;
};
static_assert(sizeof(SYMBOLRECORD) == 264);

// The format painter: what a click applies to the object it lands on.
struct FORMATPAINTER {
    CFontInfo fontAsian;
    CFontInfo fontWestern;
    CParaInfo para;
    COLORREF color = 0;
    int bParagraph = 0;
    int bArmed = 0;
};

// The tracking tooltip: a topmost tip window that follows the pointer while a tool drags.
struct TRACKINGTIP {
    HWND hWnd = nullptr;
    HWND hOwner = nullptr;
    TTTOOLINFOW info{};
    POINT ptLast = {-1, -1};
    int bActive = 0;
};

class CQLView : public CPageView {
    DECLARE_DYNCREATE(CQLView)

public:
    CQLView();
    ~CQLView() override;
    CQLView(const CQLView&) = delete;
    CQLView& operator=(const CQLView&) = delete;

    CQLDoc* GetQLDocument() const;

    // ---- Window
    BOOL Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // One OLE item selected, and item is its client item.
    BOOL IsSelected(const CObject* pItem) const;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // While a key is typed: invalidates where the object typed into stands, when pChanged (if
    // given) is part of it; FALSE when the whole view must be drawn again.
    BOOL InvalidateTypedObject(const CDocObject* pChanged);
    // The bounds of every object on the page of the object typed into, before a key; no page
    // when no key goes into a selected object.
    struct TYPEDPAGEBOUNDS {
        struct OBJECTBOUNDS {
            const CDrawableObj* pObject = nullptr;   // compared, never followed
            RECT rcBounds = {0, 0, 0, 0};
        };
        int nPage = -1;
        std::vector<OBJECTBOUNDS> arrObjects;
    };
    TYPEDPAGEBOUNDS GetTypedPageBounds();
    // After the key: the objects whose bounds it changed (a text frame that grew, and whatever
    // follows it) are drawn again where they stood and where they stand.
    void InvalidateObjectsTheKeyMoved(const TYPEDPAGEBOUNDS& before);

    // ---- The page view's slots
    void DrawOverlays(CDC* pDC, CUnitMapper* pMapper) override;
    void DrawPage(CDC* pDC, const RECT* pPageRect, int nPageIndex) override;
    BOOL IsSelectToolInMode() override;
    BOOL IsObjectSelected(CDrawableObj* pObject) override;
    BOOL HasMultipleSelection() override;
    // A ruler's indents and tabs go into the paragraph of the text being edited
    // (QLViewRulerInfo.cpp); 0 when no text is edited or nothing changed.
    int SetRulerInfo(RulerInfo* pInfo) override;
    int GetRulerInfo(RulerInfo* pInfo) override;
    void SetZoom(int nZoom) override;
    void DeselectAll() override;
    CWnd* GetPageListWnd() override;
    // The page group list in the side pane of this view's frame; null while it has no window.
    CPageGroupCtrl* GetPageGroupCtrl();
    CWnd* GetPageListPane() override;
    BOOL IsMotionRunning() override;
    // Searches the texts of the current page container (PageViewFind.cpp).
    int FindReplace(FINDREPLACEREQUEST* pRequest) override;
    void OnViewportChanged() override {}
    // The side pane's content window and the side pane of this view's frame.
    CWnd* GetBriefBarContent();
    CWnd* GetBriefBar();

    // The page container to print by the document's print content setting.
    CRichTextObj* GetPrintPageContainer();
    // Sends message 2323 with the record to the current page container.
    LONG GetPageDescription(PAGEDESCINFO* pInfo);
    void RestoreCaret();

    // ---- Slots of the editing view
    int GetPageCount();
    void InsertChars(const WCHAR* pszText, int nCount);
    // Up to nLength bytes of pszText, ending early at a zero byte.
    void InsertAnsiText(const char* pszText, UINT nLength);
    void InsertChar(WCHAR ch);

    // ---- Services
    int SetCurrentTool(CObjectTool* pTool, int nArg);
    CObjectTool* GetCurrentTool() const { return m_pCurrentTool; }
    CSelectTool* GetSelectTool() { return &m_selectTool; }
    CObjCreateTool* GetCreateTool() { return &m_createTool; }
    // ---- Arming the creation tool (ObjCreateToolArming.cpp)
    // Makes the creation tool current, resets and arms it for the type and remembers the
    // command; type 0xFFFF, or the command that armed it again with bToggle, makes the
    // selection tool current, disarms it and repaints.
    void ArmTool(WORD wTypeId, int nCommand, BOOL bToggle);
    // Runs a creation command: the view's command map first, else the type registered for it.
    void RunCreationCommand(UINT nCommand);
    void SetPageContainer(CRichTextObj* pContainer);
    CRichTextObj* GetPageContainer() const { return m_pPageContainer; }
    // The kept XOR client DC for rubber-band feedback, prepared anew on every call.
    CDC* GetTrackingDC();
    void DropPathSelection();
    void CloseTypingEntry();
    void DrawEmbeddedObject(CDrawableObj* pObject, CDC* pDC, CUnitMapper* pMapper, int nFlags);
    void RenderThroughBitmap(CDrawableObj* pObject, CDC* pDC, CUnitMapper* pMapper);
    void RenderObjectImage(CDrawableObj* pObject, CDC* pTarget, int x, int y, int cx, int cy, DWORD dwRop, int nAlign);
    CViewMotionPaths* GetMotionPaths() const { return m_pMotionPaths.get(); }
    // The motion path editor of the custom animation page.
    CAnimationPathManager* GetAnimationPathManager() const { return m_pAnimationPathManager.get(); }

    // The tracking tooltip. Showing does nothing while the tip is inactive, or when the point
    // is the last one and no new text is given; pszText may be null to keep the text.
    void ActivateTrackingTip(BOOL bActive);
    void ShowTrackingTip(POINT ptClient, LPCWSTR pszText);
    const TRACKINGTIP& GetTrackingTip() const { return m_trackingTip; }

    BOOL IsSuppressSelection() const { return m_bSuppressSelection; }
    void SetSuppressSelection(BOOL bSuppress) { m_bSuppressSelection = bSuppress; }
    BOOL IsOutputRendering() const { return m_bOutputRendering; }
    void SetOutputRendering(BOOL bOutput) { m_bOutputRendering = bOutput; }
    BOOL IsSmartDrawingMenu() const { return m_bSmartDrawingMenu; }
    void ToggleSmartDrawingMenu() { m_bSmartDrawingMenu = !m_bSmartDrawingMenu; }
    // Typed text is styled as mathematics while this is on.
    BOOL IsSmartItalic() const { return m_bSmartItalic; }
    void SetSmartItalic(BOOL bOn) { m_bSmartItalic = bOn; }
    FORMATPAINTER& GetFormatPainter() { return m_formatPainter; }
    int* GetAnimationSettings() { return m_arrAnimationSettings; }
    int GetStrokeTimerId() const { return m_nStrokeTimerId; }
    int GetStrokeState() const { return m_nStrokeState; }
    void SetStrokeTimer(int nId, int nState)
    {
        m_nStrokeTimerId = nId;
        m_nStrokeState = nState;
    }
    // The page view's drag-scroll timer: the tools start it while they drag past the window's
    // edge; button up stops it.
    void StartDragScrollTimer(UINT_PTR nId, UINT nElapse);
    UINT_PTR GetDragScrollTimer() const { return m_nTimerId; }
    // The client point of the last mouse message, the last button down and their flags.
    POINT GetLastMousePoint() const { return m_ptLast; }
    POINT GetLastButtonDownPoint() const { return m_ptButtonDown; }
    UINT GetLastMouseFlags() const { return m_nLastKeyFlags; }

    // The lead byte a double-byte layout waits with; one for every view.
    static BYTE GetPendingLeadByte();

protected:
    void TakeFocusForClick();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnImeComposition(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    LRESULT OnGetPageObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnAcceptedMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Input helpers (QLViewInput.cpp).
    CPoint CursorClientPoint() const;
    CPoint ToPagePixels(CPoint ptClient);
    CDrawableObj* GetOnlySelected() const;
    CDrawableObj* GetOnlySelectedOleItem() const;
    BOOL CloseOpenOleItem(CPoint ptPage);
    void ApplyFormatPainter();
    void NotifyBriefPaneOfPage();
    void StopDragScrollTimer();

    // Keys and characters (QLViewKeys.cpp).
    static UINT CurrentModifiers();
    CDrawableObj* GetLabelEditingStructure() const;
    void InvalidateAroundLabel(const RECT& rcBefore, CDrawableObj* pStructure);
    void TypeCharacter(WCHAR ch, UINT nRepeat);
    void AfterTyping();
    void RefreshSizeStatus();
    BOOL InsertComposedKey(UINT nVirtKey);

    // Document units of a page to page pixels at the view's zoom.
    RECT LogicalToPagePixels(RECT rc, int nPageIndex);
    // Invalidates an object's bounds on its page, with room for its handles and editing frame.
    void InvalidateAroundObject(const RECT& rcBounds, int nPageIndex);

    void ReleasePageContainer();
    void CreateTrackingTip();
    void DestroyTrackingTip();
    // Texts and the page drawing reach the active editing view through its sites
    // (QLViewTextSite.cpp).
    void BindSites();
    void UnbindSites();

    friend class CQLViewContainerSite;
    friend class CQLViewDrawSite;
    friend class CQLViewTextSite;

    // Construction order: tools, painter, pen, tip, the table's values, the motion paths last.
    CObjCreateTool m_createTool{this};
    CSelectTool m_selectTool{this};
    FORMATPAINTER m_formatPainter;
    CPen m_trackingPen;
    TRACKINGTIP m_trackingTip;

    BOOL m_bSuppressSelection = FALSE;
    // TRUE while a typed key goes into the selected object: the updates it sends then change
    // nothing but that object.
    BOOL m_bTyping = FALSE;
    BOOL m_bOutputRendering = FALSE;
    BOOL m_bSmartDrawingMenu = FALSE;
    BOOL m_bSmartItalic = FALSE;
    // Set while thumbnails draw; the texts read it.
    BOOL m_bPresentationDrawing = FALSE;
    CObjectTool* m_pCurrentTool = nullptr;      // link: one of the two tools above
    CRichTextObj* m_pPageContainer = nullptr;   // link: the document data owns it
    int m_arrAnimationSettings[2] = {static_cast<int>(0x80000001u), static_cast<int>(0x80000001u)};
    std::unique_ptr<CClientDC> m_pTrackingDC;   // made on first use, gone on WM_DESTROY
    int m_nStrokeTimerId = -1;
    int m_nStrokeState = 0;
    std::unique_ptr<CQLViewTextSite> m_pTextSite;
    std::unique_ptr<CQLViewContainerSite> m_pContainerSite;
    std::unique_ptr<CQLViewDrawSite> m_pDrawSite;
    std::unique_ptr<CViewMotionPaths> m_pMotionPaths;
    std::unique_ptr<CAnimationPathManager> m_pAnimationPathManager;

    // ==== Window, focus, input method, zoom and the command handlers ====================
    // (QLViewWindow*.cpp, QLViewCommands*.cpp; the command table is QLViewCommandMap.cpp)
public:
    // The object a new object goes into: the page container with nothing selected, else the
    // innermost active child of the first selected object.
    CDrawableObj* GetInsertionTarget() const;
    // Page at a y position of the page view's layout (device units); -1 past the last page.
    int GetPageAtY(int y);
    // Types the clipboard's CF_UNICODETEXT block through the character route while the text
    // format is the one being pasted; FALSE when the clipboard holds no such text.
    BOOL PasteUnicodeText();
    // Table drawing mode of the commands 35478 and 35506: 0 off, 1 draw, 2 erase.
    int GetTableDrawingMode() const;
    void EndTableDrawingMode();

    // ---- Print preparation (QLViewPrint.cpp)
    // Puts the program's print dialog, bound to the document's print settings, in the job and
    // runs the standard preparation; TRUE when printing may go on.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    BOOL ChoosePrintPaper(CDC* pDC, CPrintInfo* pInfo, PAGESETUPINFO setup, CUnitMapper* pMapper) override;
    // The printer's smallest paper that holds the page (width and length in hundredths of a
    // tenth of a millimetre) goes into the dialog's device mode with the page's orientation;
    // 0xFFFF with the page's own size when no paper holds it. FALSE when the printer lists no
    // papers: the device mode is then left as it was.
    BOOL ChoosePaperForPage(int nPageWidth, int nPageLength, CPrintDialog* pDialog);
    // The printer's device name and output port from a device names block; FALSE for none.
    static BOOL GetDeviceNames(HGLOBAL hDevNames, CString* pstrDevice, CString* pstrPort);

    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    void PrintPage(CDC* pDC, CPrintInfo* pInfo, CUnitMapper* pMapper) override;

    // ---- Command and update handlers; the map calls them by id.
    void OnCloseOleItem();
    void OnRotateSwitch();
    void OnUpdateRotateSwitch(CCmdUI* pCmdUI);
    void OnArrange(UINT nID);
    void OnShowRuler(UINT nID);
    void OnUpdateShowRuler(CCmdUI* pCmdUI);
    void OnUpdateDrawingProperties(CCmdUI* pCmdUI);
    void OnFormulaStyle();
    void OnShowPictures();
    void OnUpdateShowPictures(CCmdUI* pCmdUI);
    void OnShowHiddenPoints();
    void OnUpdateShowHiddenPoints(CCmdUI* pCmdUI);
    void OnUpdateNothingSelected(CCmdUI* pCmdUI);
    void OnCreateTextFrame();
    void OnUpdateCreateTextFrame(CCmdUI* pCmdUI);
    void OnContinuousOperation();
    void OnUpdateContinuousOperation(CCmdUI* pCmdUI);
    void OnAutoFormulaStyle();
    void OnUpdateAutoFormulaStyle(CCmdUI* pCmdUI);
    void OnZoomBox();
    void OnUpdateChemistryTool(CCmdUI* pCmdUI);
    void OnInsertTableTool();
    void OnUpdateTableTool(CCmdUI* pCmdUI);
    void OnAlign(UINT nID);
    void OnParagraphMarks();
    void OnUpdateParagraphMarks(CCmdUI* pCmdUI);
    void OnUpdatePlaceLibraryItem(CCmdUI* pCmdUI);
    void OnBackupOnSave();
    void OnUpdateBackupOnSave(CCmdUI* pCmdUI);
    void OnAutoSaveSettings();
    void OnUpdateAutoSaveSettings(CCmdUI* pCmdUI);
    void OnGroup();
    void OnUngroup();
    void OnArrowStyle(UINT nID);
    void OnGalleryColour(UINT nID);
    void OnSmartItalic();
    void OnUpdateSmartItalic(CCmdUI* pCmdUI);
    void OnInsertTable();
    // Whether 插入表格 may run: on an empty selection, or with the caret in a text, whose
    // editing it ends; never into a locked container or object.
    BOOL CanInsertTable() const;
    void OnUpdateSingleTable(CCmdUI* pCmdUI);
    void OnTableDrawMode();
    void OnTableEraseMode();
    void OnUpdateFormatPainter(CCmdUI* pCmdUI);
    void OnLineBoxClosed(UINT nID);
    void OnLanguage();
    void OnMotionPathCommand(UINT nID);
    void OnUpdateMotionPathCommand(CCmdUI* pCmdUI);
    void OnImmediateCreate(UINT nID);
    void OnUpdateOneSelected(CCmdUI* pCmdUI);
    void OnFormulaTemplate(UINT nID);
    void OnUpdateFormulaTemplate(CCmdUI* pCmdUI);
    void OnLineStyle(UINT nID);
    void OnLineWidth(UINT nID);
    void OnUpdateCharacterScale(CCmdUI* pCmdUI);
    void OnUpdateCharacterScalePreset(CCmdUI* pCmdUI);
    void OnPageSetup();
    void OnPrintPreview();
    void OnDelete();
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void OnUpdateCut(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnUpdatePasteSpecial(CCmdUI* pCmdUI);
    void OnRedo();
    void OnUpdateUndo(CCmdUI* pCmdUI);
    void OnUpdateRedo(CCmdUI* pCmdUI);
    void OnInsertOleObject();
    void OnUpdateOverwriteIndicator(CCmdUI* pCmdUI);
    // ---- Character formats (QLViewFormatChar.cpp, QLViewFormatScale.cpp,
    // QLViewFormatFontDialog.cpp, QLViewFormatPainter.cpp)
    void OnFontFace();
    void OnFontSize();
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnOverMark();
    void OnFontColor();
    void OnShadingColor();
    void OnCharacterScale(UINT nID);
    void OnCharacterScaleButton();
    void OnFontDialog();
    // The font dialog on its font page (0) or character spacing page (1).
    void OnFontDialogPage(int nPage);
    void OnFormatPainter();
    void OnUpdateCharacterStyle(CCmdUI* pCmdUI);
    void OnUpdateOverMark(CCmdUI* pCmdUI);
    void OnUpdateFontColor(CCmdUI* pCmdUI);
    void OnUpdateFontDialog(CCmdUI* pCmdUI);
    // ---- Paragraph formats and lists (QLViewFormatPara.cpp, QLViewFormatLists.cpp)
    void OnAlignment(UINT nID);
    void OnUpdateAlignment(CCmdUI* pCmdUI);
    void OnOutlineLevel(UINT nID);
    void OnOutlineBox();
    void OnUpdateOutlineLevel(CCmdUI* pCmdUI);
    void OnNumberedList();
    void OnBulletedList();
    void OnUpdateListToggle(CCmdUI* pCmdUI);
    void OnBulletsDialog();
    void OnUpdateTakesParagraphs(CCmdUI* pCmdUI);
    void OnIndent(UINT nID);
    void OnNumberingRestart(UINT nID);
    void OnUpdateNumberingRestart(CCmdUI* pCmdUI);
    void OnUpdateParagraphDialog(CCmdUI* pCmdUI);
    // The paragraph sheet and the tab-stop sheet over the paragraph being edited
    // (QLViewFormatParaDialog.cpp).
    void OnParagraphDialog();
    void OnTabStopDialog();
    void OnUpdateObjectLayout(CCmdUI* pCmdUI);
    // The clipboard commands and Undo (QLViewClipboard*.cpp).
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditPasteSpecial();
    void OnEditUndo();
    // Puts the selected text or objects on the clipboard; FALSE when nothing went there (the
    // clipboard is then emptied, or left as it was with nothing selected).
    BOOL CopySelectionToClipboard();
    // The first format of the paste order the data offers is pasted; FALSE when nothing was.
    BOOL PasteFromClipboard(COleDataObject& data);
    // The metafile of one object as drawn at 100 %; null when it has no extent.
    [[nodiscard]] HENHMETAFILE RecordObjectMetaFile(CDrawableObj* pObject);
    // The show settings of the current page container (QLViewCommandsShow.cpp).
    void OnCustomShows();
    void OnShowSetup();
    // The slide show from the first entry of the show order, and from the current slide.
    void OnSlideShowFromCurrent();

    // Formula template command to its type id; 0 for "无" and ids outside the runs.
    static WORD FormulaTemplateType(UINT nID);
    // Character-scale preset command (42030..42037) to its percentage.
    static int CharacterScalePreset(UINT nID);
    // A popup about to open: every item updated through the target's command routing, then
    // its disabled items, empty submenus and doubled, trailing or leading separators removed.
    static void UpdatePopupItems(CMenu* pPopup, CCmdTarget* pTarget);
    static void CleanPopupMenu(CMenu* pPopup);

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnImeStartComposition(WPARAM wParam, LPARAM lParam);
    LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnCreateObjectByType(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPageLayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPageSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnBriefPaneCurrent(WPARAM wParam, LPARAM lParam);
    LRESULT OnBriefPaneRefresh(WPARAM wParam, LPARAM lParam);
    // WM_USER+501: inserts the symbol record in lParam as the math symbols are; answers 0.
    LRESULT OnInsertSymbolRecord(WPARAM wParam, LPARAM lParam);

private:
    // The text under edit of the one selected formula or text-formattable object.
    CTextState* GetEditedTextState() const;
    void ShowEditedCaret(BOOL bShow);
    // The creation at once of an armed type into the insertion target (message 1524).
    LRESULT CreateByType(WORD wTypeId);
    void ApplyLineFormat(int nKind, int nValue, int nValue2 = 0);
    void UpdateViewsWithHint(LPARAM lHint);
    void MarkDocumentModified();
    CMDIChildWndEx1* GetChildFrame() const;

    // The character and paragraph commands' targets and their apply step.
    BOOL SendToFormatTargets(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void ApplyFontChange(const CFontInfo& font, DWORD dwMask);
    BOOL IsCharacterFormatEnabled() const;
    // The typing font's scale, width x 200 / height; FALSE while it has no height.
    BOOL GetTypingCharacterScale(int* pnScale) const;
    // The single selected object when it takes paragraphs, else the view's page container.
    CDrawableObj* GetAlignmentTarget() const;
    // The first selected object, else the page container the view shows (the document's
    // current one).
    CDrawableObj* GetListTarget() const;
    void SendParagraphFormat(CDrawableObj* pTarget, const CParaInfo& para, DWORD dwMask);
    void ToggleList(int nKind);
    void ApplyBulletsDialog(CDrawableObj* pTarget, const BULLETDIALOGRECORD& record);
    void FinishParagraphChange();
    // Clipboard helpers (QLViewClipboard*.cpp).
    // Page-browse mode, or the page list focused, with pages to act on.
    BOOL IsPageCommandTarget();
    BOOL CacheSelectedObjects(COleDataSource& source);
    BOOL CacheTextSelection(COleDataSource& source, CDrawableObj* pText, int nStart, int nLength);
    // The text under edit that objects are pasted into; null when they go onto the page.
    CDrawableObj* GetObjectPasteText();
    BOOL PasteObjects(const std::vector<BYTE>& arrBlock);
    BOOL PasteTextBlock(const std::vector<BYTE>& arrBlock);
    BOOL PastePicture(COleDataObject& data, UINT nFormat);
    void PasteOleItem();

    // The window that had the focus when the view was last sized.
    HWND m_hWndFocusAtSize = nullptr;

    // ==== The task pane's requests (QLViewSlideAction*.cpp) ================================
public:
    // WM_SLIDE_ACTION: codes 0-25 change the pages with undo and answer 0; code 15, codes
    // above 25 and a view without a page container answer 1 and change nothing.
    LRESULT OnSlideAction(WPARAM wParam, LPARAM lParam);
    // WM_USER+499: a stroke-animation record for the element (lparam) of the object (wparam)
    // on its slide; answers 0.
    LRESULT OnAddStrokeAnimation(WPARAM wParam, LPARAM lParam);
    // New records for the selected objects, not yet on their slide (the caller owns them).
    void BuildAnimationItems(std::vector<SXBuild*>* pOut, DWORD dwEffect, CRichTextObj* pContainer);
    // The new effect for the records that may take it; those go to pOut.
    void ChangeAnimationEffect(const std::vector<SXBuild*>* pItems, std::vector<SXBuild*>* pOut, DWORD dwEffect,
                               CRichTextObj* pContainer);
    // Between requests 18 and 19.
    BOOL IsAnimationItemsRecordOpen() const { return m_bItemsRecordOpen; }

private:
    // The pages a request acts on: the page list's selection while it has the focus, else the
    // page browser's, else the current page.
    void CollectRequestPages(CIntArray* pPages);
    BOOL IsSlidesContainerShown() const;
    void StopRunningShow();
    void NotifyPageListOfChange();
    void ApplyLayoutRequest(int nLayoutId);
    void InsertSlideWithLayout(int nLayoutId);
    void ApplyDesignRequest(int nCode, const WCHAR* pszPath);
    void ApplyTransitionRequest(int nCode, LPARAM lParam);
    void AddEffectRequest(DWORD dwEffect);
    void ChangeEffectRequest(const SLIDEACTIONCHANGEEFFECT* pChange);
    void PreviewEffectRequest(DWORD dwEffect);
    void DeleteItemRequest(SXBuild* pItem);
    void BeginItemsRecord();
    void CommitItemsRecord();
    // The new records take the start settings of their objects' items already on the slide.
    static void SyncNewRecords(const std::vector<SXBuild*>& arrRecords, CRichTextObj* pContainer);
    // A text range record for the text box's selected range; null without one.
    SXBuild* BuildTextRangeRecord(CDrawableObj* pObject, DWORD dwEffect);

    BOOL m_bItemsRecordOpen = FALSE;
    // The variant of the construction RunConstruction runs; -1 outside it.
    int m_nConstructionVariant = -1;
    // ==== Editing commands: creation, stroke timer, anchor point (QLViewObjectTree.cpp) ====
public:
    // Type 0xFFFF (as 16 bits), or bToggle with the last creation command again, makes the
    // selection tool current, disarms the creation tool and repaints; any other type makes
    // the creation tool current, reset and armed with it, and remembers the command.
    void SelectCreationCommand(int nTypeId, int nCommandId, BOOL bToggle);
    // The creation tool is armed with the type (compared as 16 bits).
    BOOL IsCreating(int nTypeId) const;
    // ---- Geometry construction commands (QLViewConstructFromSelection.cpp)
    // An insert command (32860..32900, 33213..33400) arms its registered class for a new board
    // or object, with the option and count of its variant.
    void InsertFromCommand(int nCommand);
    // A construction to be clicked into the first selected board.
    void ArmConstructionInBoard(int nCommand);
    // Builds the construction from the board's selection at once; nWhere picks one of several
    // solutions (-1 the view's own commands).
    void ConstructFromSelection(int nCommand, int nWhere);
    // A construction command run on the pending geometry selection as its menu runs it; the
    // variant picks one of several solutions (0 or 1 for the two intersection points of 32932
    // and 32933, an extension's end, a tangent), -1 all of them. The constructions built at
    // once read it through GetConstructionVariant while the command runs.
    void RunConstruction(UINT nCommand, int nVariant);
    int GetConstructionVariant() const { return m_nConstructionVariant; }
    // The table picker's grid: arms the creation of a table of that size, to be dragged.
    void ArmTableCreation(int nRows, int nColumns);
    // The variable, measure, vector, transformation, track, button and colour commands
    // (35667..35710) on the selected board (QLViewGeometryVariables.cpp).
    void OnVariableCommand(UINT nID);
    void OnUpdateVariableCommand(CCmdUI* pCmdUI);
    // The point a board's next motion or construction starts from; x is 0x80000001 while
    // none is pending.
    POINT GetAnchorPoint() const { return POINT{m_arrAnimationSettings[0], m_arrAnimationSettings[1]}; }
    void ResetAnchorPoint();
    // The stroke animation's window timer (3122) over the element whose strokes it plays.
    BOOL IsStrokeTimerRunning() const { return m_nStrokeTimerId != -1; }
    CDrawableObj* GetStrokeElement() const { return m_pStrokeElement; }
    void StartStrokeTimer(CDrawableObj* pElement, UINT nInterval, TIMERPROC pfnTimer);
    void StopStrokeTimer();

protected:
    // WM_USER+498: wParam an element, lParam the point (x low, y high, both signed).
    LRESULT OnSelectGeometryElement(WPARAM wParam, LPARAM lParam);

private:
    CDrawableObj* m_pStrokeElement = nullptr;   // link: the board owns it; set while the timer runs
    // ==== Slide and master commands (QLViewSlideCommands*.cpp) ============================
public:
    // Runs the view command of a container kind: 2 slide masters, 3 notes masters, 4 handout
    // masters, 5 notes pages, any other the slides.
    void SwitchToPageContainer(int nKind);
    // The kind becomes current with the slide navigation pane shown or hidden as it belongs.
    void SwitchContainer(int nKind);
    // The common core: masters applied again when leaving the slide masters, the motions
    // stopped, the kind current, every selection cleared and the layout made again.
    void ChangeContainerKind(int nKind);
    // What the one selected object is editing (object message 2326); null otherwise.
    CTextState* GetEditedText();
    // The pages a slide command acts on: the sorter's or the page list's selection, ascending
    // and without repeats; empty when nothing is selected.
    std::vector<int> GetSelectedPages();
    // The page list's focused item; -1 without a list.
    int GetFocusedListPage();
    BOOL IsPageListFocusedInFrame();
    int GetViewModeBeforeMaster() const { return m_nViewModeBeforeMaster; }

    void OnNormalView();
    void OnSlideSorter();
    void OnMasterView(UINT nID);
    void OnNewSlide();
    void OnNewMasterPair();
    void OnDeleteSlides();
    void OnDeleteMasterPairs();
    void OnHideSlides();
    void OnProtectMasters();
    void OnRenameMasterPair();
    void OnCopyPages();
    void OnCutPages();
    void OnPastePages();
    void OnHeaderFooter();
    void OnInsertMedia(UINT nID);

private:
    // The slide navigation pane: visible now, hidden with its visibility remembered, and shown
    // or hidden as remembered.
    BOOL IsBriefBarVisible();
    void RememberBriefBar(BOOL bHide);
    void RestoreBriefBar();
    // After a page flag changed: the page list's rows, else the sorter, drawn again.
    void RefreshPageFlags();
    BOOL CopySelectedPages();
    void FinishPaste(int nFirst, int nLast);

    int m_nViewModeBeforeMaster = kPageViewModeNormal;
    // Without a child frame that keeps it, the view remembers the pane itself.
    int m_nBriefBarRemembered = 1;
};
