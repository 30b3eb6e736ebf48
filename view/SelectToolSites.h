#pragma once
// What the selection tool needs of subsystems that stand beside it: the geometry boards'
// elements, chemical structures' parts, text frames' borders, the placeholders' insert buttons,
// the motion console and the task pane's animation page. Each is a small interface with a
// process-wide binding; until its subsystem binds it, the fallback answers as if the feature
// had nothing to offer (no element selected, no part selected, no console), so the tool
// treats every object as a plain object.

#include <vector>

#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CFile;
class CDrawableObj;
class CRichTextObj;

// Type ids the tool tells apart beside the framework's.
constexpr WORD kTypeIdLegacyGraph = 28000;
constexpr WORD kTypeIdFormulaPlain = 31813;
constexpr WORD kTypeIdText30101 = 30101;
constexpr WORD kTypeIdText30102 = 30102;
constexpr WORD kTypeIdPlaceholder = 35001;
constexpr WORD kTypeIdGraph3D = 60010;

// Geometry boards: their selected elements, highlights, keys, cursors and merging.
// The geometry boards answer through CPgSelectBoardSite (SelectBoardSite.h).
class CSelectBoardSite {
public:
    virtual ~CSelectBoardSite() = default;
    // Appends the board's selected elements to the list.
    virtual void GetSelectedElements(CDrawableObj* /*pBoard*/, std::vector<CDrawableObj*>* /*pElements*/) {}
    virtual BOOL IsElementRotatable(CDrawableObj* /*pElement*/) { return FALSE; }
    // A constant variable element (family 10801) and its step.
    virtual BOOL IsConstantVariable(CDrawableObj* /*pElement*/) { return FALSE; }
    virtual void StepConstant(CDrawableObj* /*pElement*/, double /*dBySteps*/) {}
    virtual void RecomputeAll(CDrawableObj* /*pBoard*/) {}
    virtual BOOL HasHighlights(CDrawableObj* /*pBoard*/) { return FALSE; }
    virtual void EraseHighlights(CDrawableObj* /*pBoard*/, CDC* /*pDC*/) {}
    // The board's edited text mark is in text editing.
    virtual BOOL IsEditingMarkText(CDrawableObj* /*pBoard*/) { return FALSE; }
    // The selected elements with everything depending on them are all the board's elements.
    virtual BOOL DeletesWholeBoard(CDrawableObj* /*pBoard*/) { return TRUE; }
    // The board keeps every selected element on a delete (its coordinate axes and their ends).
    virtual BOOL KeepsSelectionOnDelete(CDrawableObj* /*pBoard*/) { return FALSE; }
    // The board's current hit kind, read after a hit test that answered its special point.
    virtual int GetHitKind(CDrawableObj* /*pBoard*/) { return 0; }
    // The board that holds an element; null when the element has none.
    virtual CDrawableObj* GetElementBoard(CDrawableObj* /*pElement*/) { return nullptr; }
    // Every board after the first joins the first.
    virtual void MergeBoards(const std::vector<CDrawableObj*>& /*arrBoards*/) {}
};
CSelectBoardSite* GetSelectBoardSite();
void SetSelectBoardSite(CSelectBoardSite* pSite);

// Chemical structures: their selected parts, merging and template files. The chemistry
// subsystem binds it; the fallback has no selected part (every structure moves and deletes as
// a whole), merges nothing and writes no template.
class CSelectStructureSite {
public:
    virtual ~CSelectStructureSite() = default;
    virtual BOOL HasSelectedParts(CDrawableObj* /*pStructure*/) { return FALSE; }
    virtual BOOL DeletesWholeStructure(CDrawableObj* /*pStructure*/) { return TRUE; }
    // Every structure after the first joins the first and leaves its page; the body of the
    // open undo record (kind 22) is written as it goes.
    virtual void MergeStructures(const std::vector<CDrawableObj*>& /*arrStructures*/) {}
    // The structure's element list as a template file; FALSE when it cannot be written.
    virtual BOOL WriteTemplate(CDrawableObj* /*pStructure*/, CFile* /*pFile*/) { return FALSE; }
};
CSelectStructureSite* GetSelectStructureSite();
void SetSelectStructureSite(CSelectStructureSite* pSite);

// Text frames and placeholders as the tool sees them: the frames' border and editing state
// answer from the frames, the content placeholders' hover and insert buttons from the
// placeholders themselves.
class CSelectTextSite {
public:
    virtual ~CSelectTextSite() = default;
    // 0x500000 on a text frame's border, else 0.
    virtual int HitTestBorder(CDrawableObj* pFrame, POINT pt);
    // A text frame whose text the user works in (its editing flag); FALSE for other objects.
    virtual BOOL IsInTextEditing(CDrawableObj* pObject);
    // The content placeholder redraws its buttons, the one under the point hot.
    virtual void HoverPlaceholder(CDrawableObj* pPlaceholder, POINT pt);
    // The content placeholder's insert button under the point; -1 none.
    virtual int HitTestPlaceholderButton(CDrawableObj* pPlaceholder, POINT pt);
    // The page container replaces the placeholder by a table (code 11), a picture (12) or a
    // graphic library item (13).
    virtual void ReplacePlaceholder(CRichTextObj* pContainer, CDrawableObj* pPlaceholder, int nButton);
};
CSelectTextSite* GetSelectTextSite();
void SetSelectTextSite(CSelectTextSite* pSite);

// The motion console and the task pane's custom animation page.
// Whether the page is shown is the view's own question (GetAnimationPaneState). The plain site
// reaches the page through the slide pane data.
class CSelectAnimationSite {
public:
    virtual ~CSelectAnimationSite() = default;
    // The motion console's controls follow the new element selection.
    virtual void RefreshMotionConsole();
    // The item of a number label becomes the page's selection (-1 clears it), by the keys held.
    virtual void SelectAnimationItem(int nIndex, UINT nFlags);
    // The container's number labels again, with the one under the pointer lit.
    virtual void RedrawAniNumberFlags(CRichTextObj* pContainer, CDC* pDC);
    // The custom animation page, while it is shown, follows the objects selected.
    virtual void UpdatePaneData();
};
CSelectAnimationSite* GetSelectAnimationSite();
void SetSelectAnimationSite(CSelectAnimationSite* pSite);
