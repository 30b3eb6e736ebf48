#pragma once
// What the editing view needs of subsystems that stand beside it: the motion-path editor, the
// view's command handlers, OLE item wrappers, the label editing of chemical structures and the
// custom animation page of the task pane. Each is a small
// interface with a process-wide binding; until its subsystem binds it, the fallback answers
// as if the feature were idle (nothing handled, nothing open, nothing shown).

#include <memory>
#include <vector>

#include "framework/UndoElementContainer.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CCmdUI;
class CDC;
class CDocument;
class CDrawableObj;
class CQLView;
class CUnitMapper;
struct AFX_CMDHANDLERINFO;

// The motion-path editor as the view sees it. Mouse points are page pixels, key modifiers the
// view's bits (Ctrl 8, Shift 4, Alt 0x20). A nonzero answer means the editor took the input
// and the view stops there.
// Unless a factory is set, every view gets its own motion path editor
// (CAnimationPathManagerSite over CQLView::GetAnimationPathManager); the plain class below
// is the idle editor, which takes no input.
class CViewMotionPaths {
public:
    virtual ~CViewMotionPaths() = default;

    virtual BOOL OnLButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual BOOL OnLButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual BOOL OnLButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual BOOL OnMouseMove(UINT /*nFlags*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual BOOL OnRButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual BOOL OnRButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) { return FALSE; }
    virtual BOOL OnKeyDown(UINT /*nVirtKey*/, UINT /*nRepeat*/, UINT /*nModifiers*/) { return FALSE; }
    virtual BOOL OnKeyUp(UINT /*nVirtKey*/, UINT /*nRepeat*/, UINT /*nModifiers*/) { return FALSE; }
    virtual BOOL OnRButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) { return FALSE; }
    // The cursor over a page point (document units); TRUE when the editor set it.
    virtual BOOL OnSetCursor(POINT* /*pPoint*/) { return FALSE; }
    // The path commands of the view (vertex editing 36634-36647, 36653-36656).
    virtual void OnPathCommand(UINT /*nID*/) {}
    virtual BOOL IsPathSelected() { return FALSE; }
    // The enable and check state of a path command; FALSE leaves it to the view.
    virtual BOOL OnUpdatePathCommand(CCmdUI* /*pCmdUI*/) { return FALSE; }
    // The motion paths of the current slide, over the page.
    virtual void DrawPaths(CDC* /*pDC*/, CUnitMapper* /*pMapper*/) {}
    // Path editing ends (the custom animation page is not shown).
    virtual void EndPathEditing() {}
    // Drops the selected path; TRUE when one was selected.
    virtual BOOL DropSelectedPath() { return FALSE; }
};

using ViewMotionPathsFactory = std::unique_ptr<CViewMotionPaths> (*)(CQLView* pView);
// Null restores the idle editor.
void SetViewMotionPathsFactory(ViewMotionPathsFactory pfnFactory);
std::unique_ptr<CViewMotionPaths> CreateViewMotionPaths(CQLView* pView);

// The commands of the editing view's command map, asked before the page view's routing. The
// view's own map (QLViewCommandMap.h) answers unless another map is set; null restores it.
class CViewCommandMap {
public:
    virtual ~CViewCommandMap() = default;
    virtual BOOL OnViewCommand(CQLView* /*pView*/, UINT /*nID*/, int /*nCode*/, void* /*pExtra*/,
                               AFX_CMDHANDLERINFO* /*pHandlerInfo*/)
    {
        return FALSE;
    }
};
CViewCommandMap* GetViewCommandMap();
void SetViewCommandMap(CViewCommandMap* pMap);

// The OLE item wrapper (type id 9010) around an OLE client item. No OLE server runs here, so
// an item never opens in place and showing one reports that it cannot be created.
constexpr WORD kTypeIdOleItem = 9010;
class COleItemSite {
public:
    virtual ~COleItemSite() = default;
    // The client item the wrapper holds; null for none.
    virtual const void* GetClientItem(CDrawableObj* pWrapper);
    // Item state active or UI-active.
    virtual BOOL IsOpenInPlace(CDrawableObj* pWrapper);
    // Closes the document's in-place item, saving it when dirty; no item is ever in place here.
    virtual void CloseInPlaceItem(CDocument* /*pDoc*/) {}
    // Sets the item's rectangles to rcPixels and runs its primary verb for the view.
    virtual void ShowItem(CDrawableObj* pWrapper, const RECT& rcPixels, CQLView* pView);
};
COleItemSite* GetOleItemSite();
void SetOleItemSite(COleItemSite* pSite);

// A chemical structure (type id 27010) whose label is being edited takes keys and characters
// before the motion paths and the tool, and the script commands.
class CChemLabelSite {
public:
    virtual ~CChemLabelSite() = default;
    // The structure's current text element is active and is its one selected element.
    virtual BOOL IsEditingLabel(CDrawableObj* /*pStructure*/) { return FALSE; }
    // The script of the edited label's selection (1 normal, 2 superscript, 3 subscript,
    // 4 automatic digit subscript); 1 without an edited label.
    virtual int GetLabelScript(CDrawableObj* /*pStructure*/) { return 1; }
    // Makes the script current and gives it to the selection, with an undo record.
    virtual void SetLabelScript(CDrawableObj* /*pStructure*/, int /*nScript*/) {}
};
CChemLabelSite* GetChemLabelSite();
void SetChemLabelSite(CChemLabelSite* pSite);

// The custom animation page of the task pane. Whether it is shown, the fallback asks the main
// frame; its selection, the slide pane data.
class CAnimationPaneState {
public:
    virtual ~CAnimationPaneState() = default;
    virtual BOOL IsCustomAnimationPageShown();
    // The animation item indexes selected in the page's list.
    virtual void GetSelectedItems(std::vector<int>* pIndexes);
};
CAnimationPaneState* GetAnimationPaneState();
void SetAnimationPaneState(CAnimationPaneState* pState);
