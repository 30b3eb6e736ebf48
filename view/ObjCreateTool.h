#pragma once
// The creation tool: the editing view's tool while a creation command is armed. A press, drag
// and release on the page create the armed object through the type registry, let it shape
// itself from the mouse, insert it into the page container with its undo entry, select it and
// hand control back to the selection tool. Besides that road the tool creates objects at once
// into the text being edited, drags the rectangle of a new table (mode 2) and places graphic
// library items with a click (mode 1). Point-by-point geometry creation and its snapping
// belong to the geometry creation code, which works through the members below.
//
// Mouse points arrive as the view's page pixels; the tool converts them to document units of
// the page under them.

#include <memory>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "view/CreationPointList.h"
#include "view/ObjCreateToolSites.h"
#include "view/ObjectTool.h"

class CDocObject;
class CDrawableObj;
class CPgBase;
class CPgCollect;
class CQLView;
class CRichTextObj;
class CSelectTool;
class CUndoRedo;

// The armed type while nothing is armed.
constexpr WORD kCreateTypeNone = 0xFFFF;
// Modes.
constexpr int kCreateModeNormal = -1;
constexpr int kCreateModeLibraryItem = 1;
constexpr int kCreateModeTable = 2;
// Tracking states.
constexpr int kCreateTrackIdle = 0;
constexpr int kCreateTrackDown = 1;
constexpr int kCreateTrackDone = 4;
// The size of each parameter block.
constexpr UINT kCreateParamBlockSize = 4096;
// The cursors of the tool.
constexpr UINT IDC_CREATE_ON_POINTS = 1424;
constexpr UINT IDC_CREATE = 1141;
// A Bezier element's creation drag lies this far right of and below each click.
constexpr int kBezierDragOffset = 50;
// The commands whose creations repeat while continuous operation is on.
constexpr UINT ID_CREATE_LINE = 32861;
constexpr UINT ID_CREATE_SEGMENT_THROUGH_POINTS = 32910;
constexpr UINT ID_CREATE_SEGMENT_VARIANT = 32960;
// The view's command that merges the selected boards.
constexpr UINT ID_MERGE_BOARDS = 32977;
// Update hints of the views after a creation.
constexpr LPARAM kHintObjectInserted = 1;
constexpr LPARAM kHintObjectCreated = 6;

class CObjCreateTool : public CObjectTool {
    DECLARE_DYNAMIC(CObjCreateTool)
public:
    explicit CObjCreateTool(CQLView* pView = nullptr);
    ~CObjCreateTool() override;

    void SetView(CQLView* pView) { m_pView = pView; }
    CQLView* GetView() const { return m_pView; }

    // ---- The tool interface
    int OnLButtonDown(UINT nFlags, int x, int y) override;
    int OnLButtonUp(UINT nFlags, int x, int y) override;
    // Takes the page under the point; 0 when there is none.
    int OnLButtonDblClk(UINT nFlags, int x, int y) override;
    int OnMouseMove(UINT nFlags, int x, int y) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int OnRButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) override { return 1; }
    int OnRButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) override { return 1; }
    int OnKeyDown(UINT nVirtualKey, UINT nRepeat, UINT nModifiers) override;
    int OnKeyUp(UINT nVirtualKey, UINT nRepeat, UINT nModifiers) override;
    int OnChar(UINT nChar) override;
    int OnChars(const WCHAR* /*pszText*/, int /*nCount*/) override { return 0; }
    int OnAnsiText(const char* /*pszText*/, int /*nCount*/) override { return 0; }
    void Activate(BOOL bOn, int nArgument) override;
    int OnSetCursor(POINT* pPoint) override;

    // ---- Creation
    virtual BOOL CreateObject();
    virtual BOOL BeginCreate();
    virtual void Cancel();
    virtual int IsCreationQuery() { return 1; }

    void ArmCreationTool(WORD wTypeId);
    void Reset();
    // Creates the armed object into the text (or the object's own parent) at once; null when
    // the factory refuses it.
    CDrawableObj* CreateNow(CDrawableObj* pText);
    CDrawableObj* CreateTable();
    // The board element the geometry creation builds in a new board; null on failure.
    CDrawableObj* BeginBoardElement();
    void InsertCreatedObject(CDrawableObj* pObject);

    // ---- State
    WORD GetArmedType() const { return m_wArmedType; }
    BOOL IsArmed() const { return m_wArmedType != kCreateTypeNone || m_nMode != kCreateModeNormal ? TRUE : FALSE; }
    int GetMode() const { return m_nMode; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetArmingCommand() const { return m_nArmingCommand; }
    void SetArmingCommand(int nCommand) { m_nArmingCommand = nCommand; }
    int GetTrackState() const { return m_nTrackState; }
    int GetPageIndex() const { return m_nPageIndex; }
    POINT GetPressPoint() const { return m_ptPress; }
    POINT GetLastPoint() const { return m_ptLast; }
    CDrawableObj* GetObjectBeingDrawn() const { return m_pObject; }
    CDrawableObj* GetTarget() const { return m_pTarget; }
    void SetTarget(CDrawableObj* pTarget) { m_pTarget = pTarget; }
    // The Bezier element built click by click; null otherwise.
    CDocObject* GetBezier() const { return m_pBezier; }
    void SetBezier(CDocObject* pBezier) { m_pBezier = pBezier; }
    BYTE* GetParamBlock() { return m_pParams.get(); }
    CREATETABLESTRUCT* GetTableCreate() { return reinterpret_cast<CREATETABLESTRUCT*>(m_pParams.get()); }
    ObjCreateParams& GetGeometryRecord() { return m_geometry; }
    CreationPointList& GetCreationPoints() { return m_points; }
    CPgBase* const* GetHighlighted() const { return m_apHighlighted; }
    const std::vector<CDrawableObj*>& GetSelectionAtPress() const { return m_arrSelectionAtPress; }
    // Geometry elements and apparatus: the types a board builds.
    BOOL IsGeometryElementType(WORD wType) const;
    // The cursor resource the last OnSetCursor asked for.
    UINT GetLastCursorId() const { return m_nLastCursorId; }

    // ---- Snapping of points, segments, divided segments and circles (ObjCreateToolSnap.cpp)
    // The kind the end (0 start, 1 end) of the armed creation takes: the snapped kind, or the
    // one chosen in a menu at the screen point when Ctrl (in nFlags) or the view's smart
    // drawing switch asks for it.
    int ChooseSnapKind(int nEnd, int xScreen, int yScreen, WORD wArmed, UINT nFlags);
    // The tooltip that names the snap kind; hidden for none.
    void ShowSnapHint(int nKind);
    // The kinds the last choice menu offered, in its order.
    const std::vector<UINT>& GetOfferedKinds() const { return m_arrOfferedKinds; }
    // The text the snap tooltip shows; empty while it is hidden.
    const CString& GetSnapHintText() const { return m_strSnapHint; }
    // Lines, circles and ellipses draw their highlight (exclusive-or: again removes it).
    static void ToggleSnapHighlight(CPgBase* pElement);
    static BOOL IsSnappingType(WORD wType);
private:
    // Helpers (ObjCreateTool.cpp).
    CRichTextObj* GetPageContainer() const;
    CSelectTool* GetSelectTool() const;
    CUndoRedo* GetJournal() const;
    void ReturnToSelectionTool();
    void ReleaseMouse();
    void CaptureMouse();
    void MarkModified();
    void UpdateAllViews(LPARAM lHint);
    void ResetOptionInts();
    // The page under the page-pixel point; -1 outside the page shown.
    int PageAtPoint(POINT ptDevice) const;
    // Page pixels to document units, held inside the page.
    POINT ToClampedLogical(POINT ptDevice) const;
    void WriteInsertRecord(int nKind, CDrawableObj* pObject);
    CDrawableObj* GetInsertionTarget() const;
    CDrawableObj* ActivateChainToPage(CDrawableObj* pObject);
    void TakeSelectionAtPress();

    // Mouse roads (ObjCreateToolMouse.cpp).
    int PressCommon(UINT nFlags, POINT pt);
    void FinishCreatedObject(UINT nFlags, POINT pt);
    void ContinueOrReset(POINT ptRelease);
    void MergeWithBoardDrawnBefore();
    void MergeConnectedBoards();
    void DrawTableFeedback(POINT ptTo);
    void ReleaseTable(POINT pt);
    void ReleaseLibraryItem(POINT pt);
    // Snapping (ObjCreateToolSnap.cpp, ObjCreateToolSnapRelease.cpp).
    CPgBase* SnapEntry(int nEntry, POINT pt);
    void ShowEntryMarker(int nEntry, BOOL bShow, BOOL bEvenFree = FALSE);
    void UpdateHighlights(int nEntry);
    void RemoveHighlights(int nEntry);
    void ShowRubber(BOOL bShow);
    void ForgetSnapFeedback();
    POINT ConstrainToAxis(POINT pt, POINT ptFrom) const;
    POINT LogicalToScreen(POINT pt) const;
    int HoverSnap(POINT ptDevice, POINT pt);
    int PressSnap(POINT pt);
    int DragSnap(UINT nFlags, POINT pt, POINT ptPrevious);
    int ReleaseSnap(UINT nFlags, POINT pt);
    void ReleasePoint(UINT nFlags, int nKind);
    void ReleaseTwoEnds(UINT nFlags, int nStartKind, int nEndKind);
    void ReleaseEndKind(UINT nFlags, int nEndKind, CPgBase* pStart);
    void ReleaseTwoSegmentLine(UINT nFlags, int nStartKind, int nEndKind);
    BOOL CreatePlainElement(WORD wClass, POINT ptFrom, POINT ptTo, UINT nFlags);
    CPgBase* MakeSnappedPoint(int nEntry, int nKind, UINT nFlags);
    void BuildInBoard(CPgCollect* pBoard, struct PgCreateParams* pRecord, const std::vector<CPgBase*>& arrParents,
                      UINT nFlags);
    void TakeReleasedEntries();
    void EraseSnapFeedback();
    void RunConstruction(UINT nCommand, int nVariant, const std::vector<CPgBase*>& arrParents);
    void FinishSnappedCreation();
    // Chemical structures (ObjCreateToolStructures.cpp).
    BOOL IsDrawingStructure() const;
    CDrawableObj* FindStructureAtom(POINT pt, POINT* pptAtom) const;
    void SnapStructureAt(POINT pt, int nSlot);
    void ArmStructureTemplate(POINT pt);
    void MergeSnappedStructures(CDrawableObj* pStructure);
    void ReleaseStructure(UINT nFlags, POINT pt);

    CQLView* m_pView = nullptr;   // link: the view that holds the tool

    int m_nTrackState = kCreateTrackIdle;
    int m_nPageIndex = -1;
    std::vector<CDrawableObj*> m_arrSelectionAtPress;   // links
    CDrawableObj* m_pTarget = nullptr;                  // link
    POINT m_ptPress = {0, 0};
    POINT m_ptLast = {0, 0};
    WORD m_wArmedType = kCreateTypeNone;
    std::unique_ptr<BYTE[]> m_pParams;
    // Allocated with the tool; nothing reads it.
    std::unique_ptr<BYTE[]> m_pScratch;
    CDrawableObj* m_pObject = nullptr;   // the object being drawn; owned until it is inserted
    int m_nFlag = 1;
    ObjCreateParams m_geometry;
    CDocObject* m_pBezier = nullptr;     // link: the board owns the element
    CreationPointList m_points;
    int m_nArmingCommand = -1;
    // The target and second element of entries 0 and 1, drawn highlighted; links.
    CPgBase* m_apHighlighted[4] = {};
    int m_nMode = kCreateModeNormal;
    // The rectangle of table feedback on the tracking DC; drawn when set.
    BOOL m_bTableFeedback = FALSE;
    UINT m_nLastCursorId = 0;
    CString m_strSnapHint;
    // The start and end positions of the release being finished, and its undo group.
    POINT m_ptSnapStart = {0, 0};
    POINT m_ptSnapEnd = {0, 0};
    BOOL m_bSnapGroupOpen = FALSE;
    CreationPoint m_aReleased[2];
    WORD m_wReleasedType = kCreateTypeNone;
    int m_nReleasedPage = -1;
    // The feedback drawn: each entry's marker, the rubber line or circle, where they stand.
    BOOL m_abMarker[2] = {FALSE, FALSE};
    POINT m_aptMarker[2] = {};
    BOOL m_bRubber = FALSE;
    POINT m_aptRubber[2] = {};
    std::vector<UINT> m_arrOfferedKinds;
};
