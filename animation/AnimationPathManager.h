#pragma once
// The motion path editor of the editing view: shows and edits the motion paths of the current
// slide while the custom animation page is open, and runs the custom path tools. The view owns
// one and offers it every mouse and key event before its current tool; each handler answers
// whether the editor used the event. The editor does not own the paths it lists (the slide's
// animation items do), only the custom path it is drawing until an item takes it. It is a
// drawable for its slots alone: it is never saved and lies on no page.
//
// Points reach the editor in view pixels (the active view's pixels from the page origin), the
// paths' view form; logical points are page units (1/1024 inch).

#include <memory>
#include <vector>

#include "framework/DrawableObj.h"

class CAnimationPath;
class CCmdUI;
class CQLView;
class CRichTextObj;
class CPageInfo;
class CPen;
struct SXBuild;

// Editor modes.
constexpr int kPathModeIdle = 0;
constexpr int kPathModeSelected = 1;
constexpr int kPathModeDrawing = 2;
constexpr int kPathModeVertexEditing = 3;
constexpr int kPathModeMoving = 4;
constexpr int kPathModeRotating = 5;
constexpr int kPathModeResizing = 6;

// Hit codes of HitTestPaths and HitTestHandles.
constexpr int kPathHitNone = 0;
constexpr int kPathHitInControl = 1;
constexpr int kPathHitVertex = 2;
constexpr int kPathHitOutControl = 3;
constexpr int kPathHitStraightSegment = 4;
constexpr int kPathHitCurvedSegment = 5;
constexpr int kPathHitNearSegment = 6;
constexpr int kPathHitCurve = 256;
constexpr int kPathHitRotateHandle = 512;
constexpr int kPathHitFrameHandle = 768;
constexpr int kPathHitUnselected = -1;

// Vertex-editing sub-states, the low byte of a path's edit state.
constexpr int kVertexEditIdle = 1;
constexpr int kVertexEditInControl = 2;
constexpr int kVertexEditVertex = 3;
constexpr int kVertexEditOutControl = 4;
constexpr int kVertexEditWholePath = 5;
constexpr int kVertexEditSegment = 6;

// Selection operations of SelectionOp.
constexpr int kPathSelectNone = 0;
constexpr int kPathSelectAdd = 1;
constexpr int kPathSelectRemove = 2;
constexpr int kPathSelectClear = 3;
constexpr int kPathSelectOnly = 4;

// The main frame's press-and-hold timer of the editor.
constexpr UINT kPathHoldTimerId = 114;
constexpr UINT kPathHoldMs = 800;
// The vertex context menu and its commands.
constexpr UINT kMenuPathVertex = 513;
constexpr UINT kCmdEditVertices = 36634;
constexpr UINT kCmdOpenPath = 36635;
constexpr UINT kCmdClosePath = 36636;
constexpr UINT kCmdReversePath = 36637;
constexpr UINT kCmdDeleteVertex = 36638;
constexpr UINT kCmdAddVertex = 36639;
constexpr UINT kCmdVertexAuto = 36640;
constexpr UINT kCmdVertexCorner = 36643;
constexpr UINT kCmdExitVertexEditing = 36644;
constexpr UINT kCmdDeleteSegment = 36645;
constexpr UINT kCmdStraightenSegment = 36646;
constexpr UINT kCmdCurveSegment = 36647;
// The custom path tools: line, curve, freeform polygon, scribble.
constexpr UINT kCmdCustomPathLine = 36653;
constexpr UINT kCmdCustomPathScribble = 36656;
constexpr int kCustomPathLine = 0;
constexpr int kCustomPathCurve = 1;
constexpr int kCustomPathPolygon = 2;
constexpr int kCustomPathScribble = 3;
// The effect a drawn path is given: motion path, index 1 (the custom path).
constexpr DWORD kCustomPathEffect = 0x3001;

// The drag of the last press: view pixels and logical units side by side.
struct PathDragRecord {
    POINT ptStart{};
    POINT ptPrevious{};
    POINT ptCurrent{};
    POINT ptLogicalStart{};
    POINT ptLogicalPrevious{};
    POINT ptLogicalCurrent{};
    POINT ptStep{};    // logical current - previous
    POINT ptTotal{};   // logical current - start
    POINT ptPivot{};
    double dStepAngle = 0;
    double dTotalAngle = 0;
    // Ctrl 8, Shift 4, Alt 0x20, left button 1 of the last mouse event.
    UINT nModifiers = 0;
};

class CAnimationPathManager : public CDrawableObj {
    DECLARE_SERIAL(CAnimationPathManager)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(60001)

public:
    CAnimationPathManager();
    explicit CAnimationPathManager(CQLView* pView);
    ~CAnimationPathManager() override;
    CAnimationPathManager(const CAnimationPathManager&) = delete;
    CAnimationPathManager& operator=(const CAnimationPathManager&) = delete;

    // Never saved.
    [[nodiscard]] BOOL Load(CArchive&) override { return FALSE; }
    [[nodiscard]] BOOL Save(CArchive&) override { return FALSE; }
    [[nodiscard]] BOOL LoadFromStream(CEasyFile*) override { return FALSE; }
    [[nodiscard]] BOOL SaveToStream(CEasyFile*) override { return FALSE; }
    void WriteState(CEasyFile*) override {}
    void ReadState(CEasyFile*, void*) override {}

    // ---- The path list and the selection (AnimationPathManager.cpp)
    // Rebuilds the path list from the current slide's motion path items.
    void ReloadPaths();
    // Rebuilds the list, takes the selection from the custom animation list and repaints.
    void Refresh();
    // The custom path drawn last, handed over to the caller, who owns it from now on; null
    // while no path is being drawn. The editor goes idle.
    CAnimationPath* TakeNewPath();
    // Ends vertex editing, clears the selection (telling the pane) and goes idle.
    void EndEditing();
    void CancelAll();
    // After a full show: no paths listed, nothing selected; the next drawing reloads.
    void ResetPaths();
    // The selection of the custom animation list changed.
    void SyncSelectionFromPane();
    void SelectionOp(CAnimationPath* pPath, int nOp, BOOL bTellPane);
    void AddPath(CAnimationPath* pPath, int nOp);
    int GetMode() const { return m_nMode; }
    const std::vector<CAnimationPath*>& GetAllPaths() const { return m_arrAllPaths; }
    const std::vector<CAnimationPath*>& GetSelectedPaths() const { return m_arrSelected; }
    BOOL IsPathSelected(const CAnimationPath* pPath) const;
    CAnimationPath* GetHitPath() const { return m_pHitPath; }
    CQLView* GetView() const { return m_pView; }
    // The hold timer of the main frame fired.
    void OnTimer();

    // ---- Hit testing and cursors (AnimationPathManagerHit.cpp); logical points
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    virtual int HitTestPaths(const POINT* pPoint);
    BOOL SetCursorForPoint(POINT ptLogical);
    // The eight frame handles and the rotation handle of a path, in view pixels.
    static void GetFrameHandles(const CAnimationPath* pPath, POINT handles[8], POINT* pRotate);

    // ---- Mouse (AnimationPathManagerMouse.cpp): modifiers, then the point in view pixels
    BOOL OnLButtonDown(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonUp(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonDblClk(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnMouseMove(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnRButtonDown(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnRButtonUp(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnRButtonDblClk(WPARAM nFlags, LPARAM x, LPARAM y) override { return OnLButtonDblClk(nFlags, x, y); }
    const PathDragRecord& GetDragRecord() const { return m_drag; }
    BOOL HasMoved() const { return m_bMoved; }

    // ---- Keys and commands (AnimationPathManagerKeys.cpp)
    BOOL OnKeyDown(WPARAM nVirtKey, LPARAM nRepeat, LPARAM nModifiers) override;
    BOOL OnKeyUp(WPARAM nVirtKey, LPARAM nRepeat, LPARAM nModifiers) override;
    // The vertex menu's commands and the custom path tools; FALSE for other ids.
    BOOL OnPathCommand(UINT nID);
    BOOL OnUpdatePathCommand(CCmdUI* pCmdUI);

    // ---- Drawing (AnimationPathManagerDraw.cpp)
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // The dotted XOR outline of the path (wParam) on the view's tracking DC.
    void DrawTrackingOutline(WPARAM wPath, LPARAM, LPARAM) override;
    // Every selected path's whole outline.
    void ResetTracking() override;

    // ---- Custom path drawing (AnimationPathManagerCustom.cpp)
    int BeginDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int TrackDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int EndDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    void StartDrawing(UINT nCommand);
    void CancelDrawing();
    BOOL CustomPathPress(POINT pt);
    BOOL CustomPathMove(UINT nModifiers, POINT pt);
    BOOL CustomPathRelease(UINT nModifiers, POINT pt);
    int GetDrawingKind() const { return m_nDrawingKind; }
    const std::vector<POINT>& GetDrawingPoints() const { return m_arrDrawingPoints; }
    const CAnimationPath* GetNewPath() const { return m_pNewPath.get(); }

protected:
    // Object message 6: deactivated with lParam 0.
    LONG OnActivateMessage(WPARAM wParam, LPARAM lParam);

private:
    // The slide and its items (AnimationPathManager.cpp).
    CRichTextObj* GetPageContainer() const;
    CPageInfo* GetCurrentSlide(int* pnIndex = nullptr) const;
    static BOOL IsMotionPathItem(const SXBuild* pBuild);
    BOOL IsAnimationPageActive() const;
    void PushSelectionToPane();
    void LeaveVertexEditing(CAnimationPath* pPath);
    void StartVertexEditing(CAnimationPath* pPath, int nSubState);
    CAnimationPath* GetEditedPath() const;
    // The undo record of the slide's animation list around each change.
    void BeginUndo();
    void CommitUndo();
    void Repaint();
    void CapturePointer();
    void ReleasePointer();
    BOOL HasPointerCapture() const;
    void StartHoldTimer();
    void KillHoldTimer();
    POINT ToLogical(POINT ptView) const;
    POINT ToView(POINT ptLogical) const;

    // Hit testing of one path, in view pixels.
    int FrameTest(CAnimationPath* pPath, POINT pt) const;
    int CurveTest(CAnimationPath* pPath, POINT pt) const;
    int VertexEditTest(CAnimationPath* pPath, POINT pt) const;
    static int ResizeCursorOf(const CAnimationPath* pPath, int nHandle);

    // Mouse steps.
    void BeginDragRecord(POINT pt, UINT nModifiers);
    void AdvanceDragRecord(POINT pt, UINT nModifiers);
    void ApplyPressHit(int nHit, UINT nModifiers);
    void SaveSelectedFrames();
    void VertexPress(CAnimationPath* pPath, POINT pt, UINT nModifiers);
    void VertexDragStep(CAnimationPath* pPath, POINT pt, UINT nModifiers);
    void EndVertexDrag(CAnimationPath* pPath);
    void ApplyClick(UINT nModifiers);
    void TrackSelected(int nMode);
    void ShowVertexMenu(POINT pt);

    // Keys and commands.
    void RunCommandOnPaths(UINT nID);
    int ContextHit(int* pnIndex);
    void DeleteSelectedPathItems();
    void RerunDrag();

    // Drawing.
    void SyncWithSlide();
    void FollowObjects();
    void DrawPath(CDC* pDC, CAnimationPath* pPath);
    void DrawVertexMarks(CDC* pDC, CAnimationPath* pPath);
    void DrawFrameHandles(CDC* pDC, CAnimationPath* pPath);

    // Custom drawing steps.
    void DrawRubberLine(CDC* pDC, POINT a, POINT b);
    void DrawPreviewCurve(CDC* pDC, const POINT* pPoints, int nCount, BOOL bMarker);
    void DrawCurvePreview(CDC* pDC, POINT ptTail, BOOL bMarker);
    void FinishDrawing(BOOL bClosed);
    void RequestCustomEffect();

    CQLView* m_pView = nullptr;                     // link: the view owns the editor
    std::vector<CAnimationPath*> m_arrAllPaths;     // links: the slide's items own them
    std::vector<CAnimationPath*> m_arrSelected;     // a subset of m_arrAllPaths
    CAnimationPath* m_pHitPath = nullptr;
    int m_nMode = kPathModeIdle;
    BOOL m_bFinish = FALSE;
    int m_nDrawingKind = kCustomPathLine;
    std::vector<POINT> m_arrDrawingPoints;          // view pixels, the committed vertices
    std::unique_ptr<CAnimationPath> m_pNewPath;     // owned until an item takes it
    POINT m_ptLast{};                               // the preview's pointer, or the empty marker
    POINT m_ptPress{};                              // logical
    POINT m_ptContext{};                            // view pixels of the last right release
    PathDragRecord m_drag;
    int m_nResizeHandle = -1;
    BOOL m_bMoved = FALSE;
    // Set from a press the editor took until its release: the moves and the release are its.
    BOOL m_bPressed = FALSE;
    std::vector<CAnimationPath*> m_arrSelectionAtPress;
    int m_nModeAtPress = kPathModeIdle;
    // The slide the path list was loaded from; -1 before the first load.
    int m_nSlideIndex = -1;
    CRichTextObj* m_pLoadedContainer = nullptr;     // link
    int m_nItemCount = 0;
    int m_nZoom = -1;
    // Set while an undo record opened by a press or a command waits for its commit.
    BOOL m_bUndoOpen = FALSE;
};

// The preview tail of the custom curve tool: the Bezier chain through the last points of the
// list (see the tool's drawing); the points written to pOut, 3k + 1 of them, or 2 for a line.
int BuildPreviewCurve(const POINT* pPoints, int nCount, BOOL bMarker, std::vector<POINT>* pOut);
// Drops every point after the first whose |dx| + |dy| from the last point kept is 9 or less.
void ThinDrawingPoints(std::vector<POINT>* pPoints);
// Makes menu 513, the vertex menu, loadable; once.
void RegisterPathVertexMenu();
