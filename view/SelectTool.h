#pragma once
// The selection tool: the editing view's tool whenever no object is being created. It owns the
// selection of drawable objects on the page shown, finds what lies under the mouse, selects
// and deselects, runs drags, resizes, rotations and shears of the whole selection, nudges with
// the arrow keys, deletes, hands keys and clicks to the one selected object when that object
// edits itself, draws the selection handles, chooses the mouse cursor and keeps the selection
// in every undo entry.
//
// Mouse points arrive as the view's page pixels (device units); the tool asks the view which
// page lies under them and converts them to document units (1/1024 inch) of that page.

#include <memory>
#include <vector>

#include "framework/UndoSelectionSite.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "view/ObjectTool.h"
#include "view/SelectTrackRecord.h"

class CClientDC;
class CDC;
class CDocObject;
class CDrawableObj;
class CEasyFile;
class CMenu;
class CObselMemFile;
class CPtrArray;
class CQLView;
class CRichTextObj;
class CSelectToolViewLink;
class CSelectToolSnapSite;
class CPgBase;
struct SnapResult;
class CTextEditObj;
class CUndoRedo;

// Mouse states.
constexpr int kMouseStateIdle = 0;
constexpr int kMouseStateDown = 1;
constexpr int kMouseStateUp = 4;
constexpr int kMouseStateContainer = 5;

// Mouse modes.
constexpr int kMouseModeNone = 0;
constexpr int kMouseModeSelected = 1;
constexpr int kMouseModeShiftForward = 2;
constexpr int kMouseModeBand = 3;
constexpr int kMouseModeContainer = 5;
constexpr int kMouseModeObjectDrags = 6;
constexpr int kMouseModeTrack = 7;
constexpr int kMouseModeTextDrag = 8;

// Rotate states.
constexpr int kRotateStateNone = 0;
constexpr int kRotateStateRotate = 1;
constexpr int kRotateStateResize = 2;

// Hit codes beside those of the drawable objects.
constexpr int kHitBody = -1;
constexpr int kHitMoveZone = 0x500000;
constexpr int kHitSpecialPoint = 0xA00000;
constexpr int kHitHandleBits = 0xFF00000;
constexpr int kHitBoardMotion = 0x50000;
constexpr int kHitBoardShowHide = 0x60000;
constexpr int kHitBoardSeries = 0x70000;
// The flags of the cursor's hit test.
constexpr UINT kHitFlagCursorQuery = 0x10000000;

// The mouse flags of the platform.
constexpr UINT kMouseFlagShift = 0x4;
constexpr UINT kMouseFlagCtrl = 0x8;

// Capability bits of the selection.
constexpr UINT kCapsMove = 0x10;
constexpr UINT kCapsRotateBits = 0x28A00;
constexpr UINT kCapsShearBits = 0x15400;

// State bit 0x2 of an object placed in a text's flow (the framework's name for it is
// kObjStateSelected: it marks an object a text holds inline).
constexpr UINT kObjStateInTextFlow = 0x2;

// The frame side of an empty selection.
constexpr LONG kEmptyFrameSide = static_cast<LONG>(0x80000001u);

// The state kind each moved object writes.
constexpr int kUndoStateMoved = 11;

// The nudge step of a plain arrow, in hundredths of a millimetre.
constexpr int kNudgeHundredthsMm = 200;

// The view commands the tool's switches follow.
constexpr UINT ID_VIEW_SHOW_PICTURES = 33180;
constexpr UINT ID_VIEW_SHOW_HIDDEN_POINTS = 33199;
constexpr UINT ID_VIEW_CONTINUOUS_OPERATION = 33401;
constexpr UINT ID_VIEW_DRAWING_MODE = 33516;
constexpr UINT ID_OBJECT_ROTATE_SWITCH = 32775;
constexpr UINT ID_VIEW_PAGE_SETUP = 33027;
// The object context menu.
constexpr UINT IDR_OBJECT_CONTEXT_MENU = 169;
// The view message that announces a new current page.
constexpr UINT kMsgViewPageChanged = 0x0400 + 506;
// The update hint of every view after a selection change.
constexpr LPARAM kHintSelectionChanged = 4;

// Cursor table entries.
constexpr int kCursorMove = 0;
constexpr int kCursorSizeWE = 1;
constexpr int kCursorSizeNS = 2;
constexpr int kCursorSizeNWSE = 3;
constexpr int kCursorSizeNESW = 4;
constexpr int kCursorRotate = 15;
constexpr int kCursorShearHorizontal = 16;
constexpr int kCursorShearVertical = 17;
constexpr int kCursorSpecial = 20;
constexpr int kCursorRotateCentre = 21;
constexpr int kCursorObjectOwn24 = 24;
constexpr int kCursorObjectOwn38 = 38;
constexpr int kCursorSelect = 40;

// Makes the object context menu loadable; the tool does it when it is made.
void RegisterObjectContextMenu();

// The cursor entry of a hit code, by the resize and rotate tables; -1 for other codes.
int CursorEntryForHandleCode(int nCode);

class CSelectTool : public CObjectTool, public CUndoSelectionSite {
    DECLARE_DYNAMIC(CSelectTool)
public:
    // Without a view the tool keeps a selection and its undo blocks but draws nothing.
    explicit CSelectTool(CQLView* pView = nullptr);
    ~CSelectTool() override;
    CSelectTool(const CSelectTool&) = delete;
    CSelectTool& operator=(const CSelectTool&) = delete;

    void SetView(CQLView* pView) { m_pView = pView; }
    CQLView* GetView() const { return m_pView; }
    // Makes drawable objects see this tool's view, rotate state and selection.
    void BindViewLink();
    // The geometry's exclusive-or feedback goes to a fresh context of the view until the scope
    // ends; without a window it goes nowhere.
    class CGeometryFeedbackScope {
    public:
        explicit CGeometryFeedbackScope(CSelectTool* pTool);
        ~CGeometryFeedbackScope();
        CGeometryFeedbackScope(const CGeometryFeedbackScope&) = delete;
        CGeometryFeedbackScope& operator=(const CGeometryFeedbackScope&) = delete;
        CDC* GetDC() const;

    private:
        CSelectTool* m_pTool;
        std::unique_ptr<CClientDC> m_pDC;
    };

    // ---- The tool interface
    void Serialize(CArchive& ar) override;
    int OnLButtonDown(UINT nFlags, int x, int y) override;
    int OnLButtonUp(UINT nFlags, int x, int y) override;
    int OnLButtonDblClk(UINT nFlags, int x, int y) override;
    int OnMouseMove(UINT nFlags, int x, int y) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int OnRButtonUp(UINT nFlags, int x, int y) override;
    int OnKeyDown(UINT nVirtualKey, UINT nRepeat, UINT nModifiers) override;
    int OnKeyUp(UINT nVirtualKey, UINT nRepeat, UINT nModifiers) override;
    int OnChar(UINT nChar) override;
    int OnChars(const WCHAR* pszText, int nCount) override;
    int OnAnsiText(const char* pszText, int nCount) override;
    void Activate(BOOL bOn, int nArgument) override;
    void Draw(CDC* pDC, unsigned nFlags, int nArgument) override;
    int OnSetCursor(POINT* pPoint) override;

    // ---- The tool's own operations
    virtual int HandleSelectionKey(UINT nVirtualKey, UINT nRepeat, UINT nModifiers, BOOL bForceDelete);
    virtual int BeginTrack(UINT nFlags, int nCode, int x, int y);
    virtual int TrackTo(UINT nFlags, int x, int y);
    virtual int EndTrack(UINT nFlags, int x, int y);
    virtual void WriteSelectionUndo(CUndoRedo* pJournal);
    virtual void WriteSelectionRedo(CUndoRedo* pJournal);
    virtual void RestoreSelectionUndo(CUndoRedo* pJournal);
    virtual void RestoreSelectionRedo(CUndoRedo* pJournal);
    virtual void DrawTextSelection(CDC* pDC, int nArgument);

    // ---- The undo journal's side (forwards to the operations above)
    void WriteUndoSelection(CUndoRedo* pJournal, int nKind) override;
    void WriteRedoSelection(CUndoRedo* pJournal, int nKind) override;
    void ReadUndoSelection(CUndoRedo* pJournal, int nKind) override;
    void ReadRedoSelection(CUndoRedo* pJournal, int nKind) override;
    // RefreshSelection (1).
    void UpdateSelectionState() override;

    // ---- Selection
    // 1 added, 0 already selected.
    int Select(CDrawableObj* pObject) override;
    // The refresh's answer, or the count when the object was not selected; 0 with no selection.
    int Deselect(CDrawableObj* pObject) override;
    void SelectOnly(CDrawableObj* pObject);
    // 0 when nothing was selected.
    int DeselectAll() override;
    BOOL IsSelected(const void* pObject) const;
    BOOL IsOleItemSelected(const void* pItem) const;
    int GetSelectedCount() const { return static_cast<int>(m_arrSelection.size()); }
    // Throws the invalid-argument exception outside the selection.
    CDrawableObj* GetSelected(int nIndex) const;
    const std::vector<CDrawableObj*>& GetSelection() const { return m_arrSelection; }
    CDrawableObj* GetPrimary() const { return m_arrSelection.empty() ? nullptr : m_arrSelection.front(); }
    CDrawableObj* GetSelectedFormula() const;
    CDrawableObj* GetSelectedTextTarget() const;
    CDrawableObj* GetHitObject() const { return m_pHitObject; }

    // ---- Switches and state
    BOOL AreHiddenPointsShown() const;
    BOOL IsDrawingMode() const { return m_bDrawingMode; }
    void SetDrawingMode(BOOL bOn) { m_bDrawingMode = bOn; }
    BOOL ArePicturesShown() const { return m_bPicturesShown; }
    BOOL IsContinuousOperation() const { return m_bContinuousOperation; }
    // The view's commands 33180, 33199, 33401, 33516 and 32775.
    void ToggleShowPictures() { m_bPicturesShown = !m_bPicturesShown; }
    void ToggleHiddenPoints() { m_bHiddenPointsShown = !m_bHiddenPointsShown; }
    void ToggleContinuousOperation() { m_bContinuousOperation = !m_bContinuousOperation; }
    void ToggleDrawingMode();
    void ToggleRotateMode();
    void SetPageContainer(CRichTextObj* pContainer) { m_pPageContainer = pContainer; }
    CRichTextObj* GetPageContainer() const { return m_pPageContainer; }
    void ResetDropTarget();
    int GetDropPosition() const { return m_nDropPosition; }
    CDrawableObj* GetDropText() const { return m_pDropText; }

    // ---- Dragging selected text (SelectToolTextDrag.cpp); points in document units
    // Whether the point lies in the highlighted selection of the one selected object's text;
    // that text goes to *ppText.
    BOOL IsPointInSelectedText(int x, int y, CTextEditObj** ppText);
    // The character position a drop at the point lands on, -1 for none; the object that would
    // take the drop goes to *ppTarget (a text, or an object of another kind).
    int DropPositionAt(int x, int y, CDrawableObj** ppTarget);
    // Mouse mode 8: the caret bar follows the drop position under the mouse.
    void UpdateDropFeedback(UINT nFlags, int x, int y);
    // Button up in mouse mode 8: moves the dragged range there, or copies it with Ctrl.
    void DropText(UINT nFlags, int x, int y);
    // Escape during a text drag: the bar goes and nothing moves; FALSE when no drag runs.
    BOOL CancelTextDrag();
    int GetRotateState() const { return m_nRotateState; }
    void SetRotateState(int nState);
    // The rotate state under the undo journal's name for it.
    int GetStateValue() const { return m_nRotateState; }
    void SetStateValue(int nValue) { SetRotateState(nValue); }
    // The page of the first selected object; -1 with nothing selected.
    int GetCurrentPage() const { return m_nSelectionPage; }
    int GetSelectionPage() const { return m_nSelectionPage; }
    int GetMouseState() const { return m_nMouseState; }
    int GetMouseMode() const { return m_nMouseMode; }
    int GetTrackKind() const { return m_nTrackKind; }
    BOOL IsDragStarted() const { return m_bDragStarted; }
    const RECT& GetFrame() const { return m_rcFrame; }
    const RECT& GetStartFrame() const { return m_rcStartFrame; }
    const POINT* GetHandlePoints() const { return m_ptHandles; }
    POINT GetRotationCentre() const { return m_ptRotationCentre; }
    UINT GetCommonCapabilities() const { return m_nCommonCaps; }
    const SelectTrackRecord& GetTrackRecord() const { return m_track; }
    const RECT& GetBandRect() const { return m_rcBand; }
    const std::vector<CDrawableObj*>& GetSelectedElements() const { return m_arrSelectedElements; }
    // The selected elements copied into the array, which is emptied first.
    void CopySelectedElements(CPtrArray* pArray) const;
    // The selected boards' selected elements read again, after a board changed them itself.
    void RefreshElementSelection();
    std::vector<CDrawableObj*>& GetMovedElements() { return m_arrMovedElements; }
    // The boards that the changed connections span join the first of them, in one undo step.
    void MergeMovedBoards();

    // ---- Snapping to connection points and geometry look-ups (SelectToolSnap.cpp)
    // The target the attach search finds on the page for the moving element at the point, or
    // null; with a result record and the creation tool armed for a point, line, divided segment
    // or circle, a construction may fill the record too.
    CPgBase* SnapToConnectionPoint(int nPage, CPgBase* pMoving, int nMode, POINT* pPoint, int nExtra,
                                   SnapResult* pResult);
    // The element or sub-element of that id in the geometry boards of the page; null when none.
    CPgBase* FindGeometryElement(LONG nId, int nPage);
    std::vector<CDrawableObj*>& GetElementsToReselect() { return m_arrElementsToReselect; }
    // The elements the next construction takes as its selected parents.
    void SetPendingGeometrySelection(const std::vector<CDrawableObj*>& arrElements) { m_arrElementsToReselect = arrElements; }
    // The pending elements become the selection: each one's board selected, the element added
    // to the board's own selection; the list is emptied.
    void ReselectGeometryElements();
    // The element of a chemical structure of the page under the point: kind 1 atoms, 2 bonds,
    // 3 any; null when none. The atom's position and the structure go to *pFound.
    struct ChemElementAt {
        POINT pt = {0, 0};
        CDrawableObj* pStructure = nullptr;
    };
    CDocObject* FindChemElementAt(int nPage, int nKind, POINT pt, ChemElementAt* pFound);
    BOOL* GetGeometryCommandFlags() { return m_arrGeometryFlags; }
    int GetLastCursorEntry() const { return m_nLastCursorEntry; }

    // ---- Hit tests and the selection's shape
    int HitTest(UINT nFlags, POINT* pPoint, int nArgument);
    int HitTestSelection(UINT nFlags, POINT* pPoint, int nArgument);
    // Rebuilds everything that follows from the selection; answers the count.
    int RefreshSelection(BOOL bRecentre, int nArgument = 0);
    BOOL ClickSelect(UINT nFlags, int x, int y, int nCode);
    // Whether the object is edited where it stands (a text, or a table selected alone): a
    // click puts the caret into it and a drag selects in it.
    BOOL IsEditedInPlace(const CDrawableObj* pObject) const;
    // A right press on the one selected text frame goes to its text; TRUE when it took it.
    BOOL RightPressIntoEditedText(UINT nFlags, int x, int y);
    void SelectInRect(RECT rc);
    void UpdateSizeStatus();
    void EraseBoardHighlights();
    void UpdateGeometryCommandState();

    // ---- The selection commands (defined with the commands)
    int DeleteSelection();
    void ArrangeStep(BOOL bBackward);
    void BringToFront();
    void SendToBack();
    void ArrangeInContainer(UINT nCommand);
    void AlignSelection(UINT nCommand);
    void GroupSelection();
    void UngroupSelection();
    void ReplaceSelectionWithItem(CDrawableObj* pItem, int nArgument);
    void ApplyFormatToSelection(LPARAM lFormat);
    BOOL IsSingleTableSelected() const;
    BOOL IsSelectionTextFormattable() const;
    void AddObjectActionMenus(CMenu* pMenu);
    // ---- Labels of a selected chemical structure (defined with the commands)
    // The one selected structure (type 27010) while it has an active label; null otherwise.
    CDrawableObj* GetActiveChemStructure() const;
    // The update state of a label command; 1 when no structure is selected.
    int GetChemLabelCommandState(UINT nCommand) const;
    void RunChemLabelCommand(UINT nCommand);

private:
    // Selection block (SelectToolUndo.cpp).
    void WriteSelection(CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo);
    void ReadSelection(CUndoRedo* pJournal, CEasyFile* pFile, CObselMemFile* pStream, BOOL bRedo);

    // The thirty flags from the selected elements (SelectToolGeometryFlags.cpp).
    void ComputeGeometryCommandFlags();

    // Geometry of the selection (SelectToolHitTest.cpp).
    void CollectCandidates(POINT pt, std::vector<CDrawableObj*>* pCandidates);
    RECT UnionOfBounds() const;
    void RebuildFrameAndHandles(BOOL bRecentre);
    void PlaceCentreHandle();
    int HandleLengthLogical();
    int HitTestTextFrameBorders(const std::vector<CDrawableObj*>& arrCandidates, POINT pt);

    // Mouse and feedback helpers (SelectToolMouse.cpp, SelectToolFeedback.cpp).
    int PageFromPoint(POINT ptDevice);
    POINT ToLogical(POINT ptDevice, int nPage);
    // A client DC of the view prepared as the view's tracking DC: page pixels, exclusive-or
    // pen, no fill. Made for each feedback drawing, so that it always reaches the window's
    // current pixels; null without a window.
    std::unique_ptr<CClientDC> MakeFeedbackDC();
    void DrawHandlesOnTrackingDC();
    void DrawTraceOverlay();
    void DrawBand(const RECT& rcLogical);
    void UpdateAllViews(BOOL bFromView);
    void SetDocumentModified();
    // Whether the pointer stands elsewhere than where the button went down (device point).
    BOOL HasMovedSinceDown(int x, int y) const;
    int ButtonDownOnPage(UINT nFlags, int x, int y, POINT ptLogical);
    int ButtonUpByMode(UINT nFlags, int x, int y, POINT ptLogical);
    void ShowPageIndicator();
    void CollapseContainerTextSelection();

    // Text drag helpers (SelectToolTextDrag.cpp).
    void InvertDropCaret(CDrawableObj* pText, int nPosition);
    void SetDropTarget(CDrawableObj* pText, int nPosition);
    BOOL MoveOrCopyText(UINT nFlags, CTextEditObj* pSource, int nStart, int nLength, CTextEditObj* pTarget,
                        int nDropPos, POINT pt);
    void SelectDroppedText(CTextEditObj* pTarget, int nStart, int nLength, POINT pt);

    // Keyboard helpers (SelectToolKeys.cpp).
    int OfferKeyToSingleObject(UINT nVirtualKey, UINT nRepeat, UINT nModifiers, BOOL bForceDelete, BOOL* pHandled);
    int Nudge(UINT nVirtualKey, UINT nModifiers);
    int NudgeAsWhole(UINT nVirtualKey, UINT nModifiers);
    int KeyToSingleObject(UINT nVirtualKey, UINT nRepeat, UINT nModifiers);
    int DeleteKey(UINT nVirtualKey, UINT nRepeat, UINT nModifiers, BOOL bForceDelete);
    int StepConstant(UINT nVirtualKey, UINT nRepeat);
    void WriteMoveRecord(CUndoRedo* pJournal);
    CUndoRedo* GetJournal() const;

    // Tracking helpers (SelectToolTrack.cpp).
    void UpdateTrackPoints(UINT nFlags, int x, int y);
    void ApplyTrackStep();
    void BeginTrackObjects();
    void StartDragOnFirstMove();
    void WriteTrackUndo();
    void MoveRotationCentre(int dx, int dy);
    void DrawCentreMarker();
    void MoveOntoOtherPage();
    POINT DiagonalStartPoint(int nKind) const;

    CQLView* m_pView = nullptr;   // link: the view that holds the tool
    std::unique_ptr<CSelectToolViewLink> m_pViewLink;
    std::unique_ptr<CSelectToolSnapSite> m_pSnapSite;

    // Mouse bookkeeping of the tool interface.
    int m_nMouseState = kMouseStateIdle;
    int m_nPageAtDown = -1;
    int m_nPageUnderMouse = -1;

    BOOL m_bDragStarted = FALSE;
    int m_nRotateState = kRotateStateNone;
    BOOL m_bPicturesShown = TRUE;
    BOOL m_bHiddenPointsShown = TRUE;
    BOOL m_bContinuousOperation = FALSE;
    BOOL m_bDrawingMode = TRUE;
    CRichTextObj* m_pPageContainer = nullptr;   // link: the document owns it
    int m_nReserved1 = 0;
    std::vector<CDrawableObj*> m_arrSelection;   // links: the page containers own the objects
    CDrawableObj* m_pHitObject = nullptr;
    int m_nSelectionPage = -1;
    // The selected elements of the selected boards, while every selected object is a board.
    std::vector<CDrawableObj*> m_arrSelectedElements;
    // Set while the elements are read, so a board answering does not start another reading.
    BOOL m_bReadingElements = FALSE;
    RECT m_rcFrame = {kEmptyFrameSide, kEmptyFrameSide, kEmptyFrameSide, kEmptyFrameSide};
    int m_nTrackKind = 0;
    UINT m_nCommonCaps = 0;
    UINT m_nHandleCaps = 0;
    POINT m_ptHandles[9] = {};
    POINT m_ptRotationCentre = {0, 0};
    RECT m_rcStartFrame = {0, 0, 0, 0};
    SelectTrackRecord m_track;
    int m_nModifiers = 0;
    int m_nReserved2 = 0;
    int m_nMouseMode = kMouseModeNone;
    std::vector<CDrawableObj*> m_arrElementsToReselect;
    std::vector<CDrawableObj*> m_arrMovedElements;
    POINT m_ptBandOrigin = {0, 0};
    POINT m_ptBandLast = {0, 0};
    RECT m_rcBand = {0, 0, 0, 0};
    int m_nDropPosition = -1;
    CDrawableObj* m_pDropText = nullptr;
    BOOL m_arrGeometryFlags[30] = {};
    int m_nReserved3 = 0;
    // Set while the running drag holds the undo group it opened at its first real move.
    BOOL m_bTrackGroupOpen = FALSE;
    // The animation number flag under the mouse at the last move; -1 none.
    int m_nLastAniFlag = -1;
    // The cursor table entry the last cursor query chose; -1 when it left the view's cursor.
    int m_nLastCursorEntry = -1;
};
