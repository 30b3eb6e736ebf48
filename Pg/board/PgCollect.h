#pragma once
// The geometry board (type id 10000): the page object that holds one plane-geometry
// construction on its coordinate system. Its object list owns every element handle, in
// dependency order (an element stands after everything it depends on); the draw-order,
// highlight, selection and selection-order lists and the dependents list refer to handles of
// the object list. It stores itself and its elements with parents as object ids and resolves
// them after a load, a paste, an undo or a redo.

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgcCoord.h"
#include "framework/UndoElementContainer.h"
#include "graphics/LegacyGraphReader.h"

class CPgBase;
class CPgInterface;
class CUndoRedo;
class CPgCollect;
class CPgMarkIF;
class CPgMotion;
class CPgTrackIF;
struct FORMATRECORD;
struct MarkLabelRecord;
struct PgCreateParams;

// The tag of the copy record: the draw order, highlights and labels follow it.
constexpr int kPgCopyTagLength = 38;
extern const char kPgCopyTag[kPgCopyTagLength + 1];

// List primitives over handle lists; 1 when the handle was added, 0 when it was present.
int AddUniquePtr(std::vector<CPgBase*>& list, CPgBase* pHandle);
// Behind every entry that depends on the handle, before the first later entry of a greater id.
int InsertInDependencyOrder(std::vector<CPgBase*>& list, CPgBase* pHandle);
// Before the first entry of a greater object id.
int InsertInIdOrder(std::vector<CPgBase*>& list, CPgBase* pHandle);
// The element or sub-element of that id: the paste's id map first, then the board's lists.
CPgBase* FindPgObjectById(const CPgCollect* pBoard, LONG nId);
// The process-wide selection stamp: its value, then one more.
int NextSelectionStamp();

class CPgCollect : public CPgcCoord, public CUndoElementContainer, public CLegacyGraphReader {
    DECLARE_DYNCREATE(CPgCollect)
    DECLARE_OBJECT_TYPEID(10000)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    CPgCollect();
    ~CPgCollect() override;

    int GetClassTypeId() const override { return kTypeId; }
    int GetBaseTypeId() const override { return kClassTypeDrawable; }
    void GetDisplayName(CString& strName) const override;
    // The implementation of an element; null for an object that is no geometry handle.
    static CPgInterface* GetElementInterface(CDrawableObj* pElement);

    // ---- Lists.
    const std::vector<CPgBase*>& GetObjects() const { return m_arrObjects; }
    const std::vector<CPgBase*>& GetDrawOrder() const { return m_arrDrawOrder; }
    const std::vector<CPgBase*>& GetHighlights() const { return m_arrHighlights; }
    const std::vector<CPgBase*>& GetSelection() const { return m_arrSelection; }
    const std::vector<CPgBase*>& GetSelectionOrder() const { return m_arrSelectionOrder; }
    const std::vector<CPgBase*>& GetDependents() const { return m_arrDependents; }
    // Appends a new element to the object and draw-order lists; the board owns it.
    void AppendElement(CPgBase* pHandle);

    // ---- Selection and highlights.
    int AddToSelection(CPgBase* pHandle);
    void RemoveFromSelection(CPgBase* pHandle);
    void KeepOnlySelected(CPgBase* pHandle);
    void ClearSelection();
    BOOL IsInSelection(CPgBase* pHandle) const;
    BOOL RestoreSavedSelection();
    void SaveSelectionForDrag();
    void AddToHighlight(CPgBase* pHandle);
    void RemoveFromHighlight(CPgBase* pHandle);
    BOOL HasTraces() const { return !m_arrHighlights.empty(); }
    // Every traced element of the highlight list adds its picture to the view's trace layer,
    // while trace drawing is on; the context is the one the layer is shown on, or null.
    void DrawHighlights(CDC* pDC);
    void DrawTracesBeforeStep();

    // ---- Dependencies and recompute.
    void CollectDependents(CPgBase* pHandle);
    void ClearDependents();
    void RecomputeDependents();
    void EraseDependentOutlines();
    void SaveDependents(std::vector<CPgBase*>* pList, std::vector<DWORD>* pKeys) const;
    void RestoreDependents(const std::vector<CPgBase*>& list, const std::vector<DWORD>& keys);
    void RecomputeAll();

    // ---- Lookups and labels.
    CPgBase* FindObjectByIdInLists(LONG nId) const;
    BOOL GetPointPosById(LONG nId, POINT* pOut) const;
    CPgInterface* FindMarkOf(CPgBase* pHandle) const;
    void GetNextLabel(CString& strLetter, CString& strSuffix) const;
    void AdvanceLabelLetter();
    WORD GetLabelLetter() const { return m_wLabelLetter; }
    DWORD GetLabelSuffix() const { return m_nLabelSuffix; }

    // ---- Creating elements (PgCollectCreate.cpp, PgCollectFurnish.cpp).
    // The class the creation tool draws; 0xFFFF while none is or while the board itself is.
    WORD GetCreationClass() const { return m_wCreationClass; }
    void SetCreationClass(WORD wClass) { m_wCreationClass = wClass; }
    // The record the creation tool and the construction commands fill.
    PgCreateParams& GetCreationRecord();
    // Empties the pending slots and makes the first pending element from the record.
    CPgBase* BeginCreation(PgCreateParams* pParams);
    // The creation tool's begin, drag and end; while the class is 0xFFFF they draw the board.
    int BeginDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int TrackDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int EndDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    // A right press during the creation of a curve drawn click by click; non-zero ends it.
    int CompleteDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    // The element the creation tool feeds click by click (a Bezier curve, 10631); null for any
    // other creation.
    CPgBase* GetMultiClickElement() const;
    int MoveCreation(UINT nFlags, int x, int y);
    // The elements of a construction command from the selection; the caller opened the group.
    int CreateFromSelection(PgCreateParams* pParams, int nVariant);
    // Adds the pending elements to the lists; 1 when any was added.
    int CommitCreation();
    // Slots 0-4 are the single slots; 5 + i is entry i of the pending array.
    CPgBase* GetPendingElement(int nSlot) const;
    // Puts an element into an empty slot: an element class that must stand first in the lists
    // takes the reserved entries 1022 (listed first) or 1023 (listed second, drawn first).
    void SetPending(int nSlot, CPgBase* pHandle);
    // A new mark for the element, not yet listed; null when it has one or one is pending.
    CPgBase* CreateMarkFor(CPgBase* pHandle, BOOL bWithLabel);
    // A rich-text label for the element, sized to the text; null when it has a mark already.
    CPgBase* CreateRichTextMarkFor(CPgBase* pHandle, const CString& strText);
    // The element's mark, made with its own undo record when it has none.
    CPgInterface* EnsureMarkFor(CPgBase* pHandle);
    static void SetMarkName(const CString& strName, MarkLabelRecord* pStyle);
    static void FormatMarkLabel(CString& strOut, const MarkLabelRecord& style);
    // What a board drawn by the creation tool gets: its two axes named x and y and the origin O.
    void FurnishNewBoard();
    // A board that shows its coordinate system was drawn as a board of its own.
    BOOL HasFrameFlag() const { return IsShown(); }

    // ---- Deleting, ordering, aligning, merging.
    int DeleteObject(CPgBase* pHandle);
    void RemoveFromLists(CPgBase* pHandle);
    void BuildDeleteSet(std::vector<CPgBase*>& list, BOOL bDetach);
    int DeleteSelection();
    void DeleteAll();
    BOOL SelectionDeletesAll();
    // The selection holds a coordinate axis or one of its end points: the board keeps them, so
    // a delete of this selection deletes nothing.
    BOOL IsSelectionKeptOnDelete() const;
    void ReattachAll();
    int ChangeZOrder(int nMode);
    void AlignSelection(UINT nCommand);
    void MergeBoard(CPgCollect* pOther);
    void MergeBoardById(CPgCollect* pOther);

    // ---- Queries and enumerators (PgCollectServices.cpp).
    // Every vector from the end of the object list; the walk stops at a callback's 0.
    using VectorCallback = int (*)(CPgBase* pHandle, CPgInterface* pImpl, void* pUser);
    int ForEachVector(VectorCallback pfnCallback, void* pUser) const;
    int CountVectors() const;
    // Each drawn element counted under its class id (geometry handles under their
    // implementation's); the number of entries counted.
    int CountElementsByType(std::map<int, int>* pCounts) const;
    // The variables (those made before the element named by the user record, when it names
    // one) and the vectors, last first; the last item answer, 0 when no item was called.
    int EnumVariables(int (*pfnItem)(const struct PGVARPARAM*, const CString*, void*), void* pUser) const;
    int EnumVectors(int (*pfnItem)(void*, const CString*, void*), void* pUser) const;

    // Scanning the object list in order, the first colour control (10745) whose coloured
    // element is the element; null when none.
    CPgInterface* FindColorControlFor(const CPgBase* pElement) const;
    BOOL HasColorControlFor(const CPgBase* pElement) const { return FindColorControlFor(pElement) != nullptr; }
    // Some motion button (10720) moves the element toward the target.
    BOOL HasMotionButtonFor(const CPgBase* pElement, const CPgBase* pTarget) const;
    // Some element is a stroke animation (10060).
    BOOL HasStrokeScript() const;
    // Appended in object-list order: every stroke animation's implementation, and every
    // picture's (11020) whose file ends in "gif".
    void CollectStrokeScripts(std::vector<CPgInterface*>* pList) const;
    void CollectGifPictures(std::vector<CPgInterface*>* pList) const;

    // ---- Commands (PgCollectCommands.cpp).
    // Shows or hides the coordinate system in one undo group; showing makes the axes the board
    // lacks (the vertical first, each put at the front of the object list).
    void ShowAxes(BOOL bShow);
    // Exactly one element selected on a shown coordinate system: a point, line, circle or
    // ellipse, or an axis curve other than a data polyline.
    BOOL CanEditAnalyticProperties() const;
    // The analytic sheet of the one selected element; its OK is one undo step.
    void EditAnalyticProperties();
    // The animation sheet of the one selected element, in one undo group; 1 when it changed.
    int EditAnimationSettings();

    // ---- Object messages (PgCollectRelay.cpp): the text-format messages that reach the board
    // while a text mark is edited go to the mark's text object.
    // A board the view lets go of (flag 0) drops its own selection and its press.
    LONG OnActivate(WPARAM wParam, LPARAM lParam);
    void StopStrokePreview();
    virtual LONG OnGetTextState(WPARAM wParam, LPARAM lParam);
    virtual LONG OnFontRequest(WPARAM wParam, LPARAM lParam);
    virtual LONG OnColorRequest(WPARAM wParam, LPARAM lParam);
    virtual LONG OnFontDialog(WPARAM wParam, LPARAM lParam);
    virtual LONG OnLineSpacingRequest(WPARAM wParam, LPARAM lParam);
    virtual LONG OnCharSpacingRequest(WPARAM wParam, LPARAM lParam);
    virtual LONG OnAlignmentRequest(WPARAM wParam, LPARAM lParam);
    virtual LONG OnSpreadRequest(WPARAM wParam, LPARAM lParam);
    virtual LONG OnWholeTextFont(WPARAM wParam, LPARAM lParam);
    virtual LONG OnWholeTextColor(WPARAM wParam, LPARAM lParam);
    virtual LONG OnFindTextObject(WPARAM wParam, LPARAM lParam);
    virtual LONG OnInsertSymbol(WPARAM wParam, LPARAM lParam);
    virtual LONG OnGetParagraphFormat(WPARAM wParam, LPARAM lParam);
    virtual LONG OnParagraphDialog(WPARAM wParam, LPARAM lParam);
    LONG OnGetAlignment(WPARAM wParam, LPARAM lParam);
    LONG OnBulletRequest(WPARAM wParam, LPARAM lParam);

    // ---- Persistence (PgCollectSerialize.cpp, PgCollectUndo.cpp, PgCollectLegacy.cpp).
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveForCopy(CEasyFile* pFile);
    BOOL LoadForPaste(CEasyFile* pFile);
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    void RegisterLoaded(CPgBase* pHandle);
    void MapIdToImpl(LONG nOldId, CPgInterface* pImpl);
    CPgBase* FindInIdMap(LONG nId) const;
    void ResolveLoaded();
    void RelinkAllEnds();
    void MarkResolved(CPgBase* pHandle);
    BOOL IsResolved(const CPgBase* pHandle) const;
    // An old function graph (stored type 28000) read into this board; 0 when it failed.
    BOOL LoadLegacyGraph(CEasyFile* pFile) override;
    // One undo record of kind 11 over the whole board.
    void RecordBoardUndo();

    // ---- Motions and tracks (PgCollectMotion.cpp).
    // One tick of the motion: its element moves one step and its dependents follow; 1 when a
    // motion toward a target has arrived.
    int StepMotion(CPgMotion* pMotion);
    // The track's samples anew: the driver runs through its range and is put back.
    void ComputeTrack(CPgTrackIF* pTrack);
    void SampleTrack(CPgTrackIF* pTrack) { ComputeTrack(pTrack); }

    // ---- The board as a page object (PgCollectDraw.cpp).
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void UpdateBounds() override;
    void GetBounds(RECT* pRect) override;
    void OffsetBy(int dx, int dy) override;
    CDocObject* FindObjectById(LONG nId) override;
    BOOL AreAllElementsPlain() override;

    // ---- Moving and resizing as a page object, selection feedback (PgCollectTrack.cpp).
    void DrawTrackingOutline(WPARAM wDC, LPARAM lUnused1, LPARAM lUnused2) override;
    // Each selected element's handles and control points, XORed in grey.
    void DrawSelectionOutline(CDC* pDC);
    void BeginMoveTrack(LPARAM lRecord) override;
    void TrackMove(LPARAM lRecord) override;
    void EndMoveTrack(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    void TransformPoints(WPARAM nHandle, LPARAM dx, LPARAM dy) override;
    void GetSizeInfo(OBJSIZEINFO* pInfo) override;
    void ApplyFormat(LPARAM lFormat) override;

    // ---- Mouse and keys (PgCollectInput.cpp, PgCollectDrag.cpp).
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    int HitTestElements(POINT pt, UINT nFlags);
    CPgBase* FindTopObjectAt(POINT pt) const;
    CDrawableObj* FindInnerObjectAt(POINT pt) override;
    int GetCursorForPoint(POINT pt) override;
    BOOL OnLButtonDown(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnMouseMove(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonUp(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonDblClk(WPARAM nFlags, LPARAM x, LPARAM y) override;
    // The board's property sheet (PgCollectSheet.cpp): the coordinate system's with nothing
    // selected, an element's own with one, the shared line and fill pages with several. Each
    // answer is one undo step; a cancelled sheet leaves its record open for the next one.
    BOOL OnRButtonDown(WPARAM nFlags, LPARAM x, LPARAM y) override;
    // The view's drawing-properties command opens the board's sheet, as a right press does: the
    // selected elements' own sheet, or the coordinate system's with nothing selected.
    BOOL EditDrawingProperties() override { return OnRButtonDown(0, 0, 0); }
    BOOL OnKeyDown(WPARAM nKey, LPARAM nRepeat, LPARAM nFlags) override;
    // With exactly one element selected, typed text goes to it.
    BOOL OnChar(UINT nChar) override;
    BOOL InsertText(const WCHAR* pszText, int nCount) override;
    // The only selected element when it is a text mark, else null.
    CPgMarkIF* GetEditedMark() const;
    // Scanning the object list from its end, the first variable, vector or button; null when none.
    CPgBase* FindLastVariableOrButton() const;
    // The edited mark as a mark; null as GetEditedMark is.
    CPgMarkIF* GetEditedTextMark() const;
    // A text-format message for the edited mark's text object, answered as the table of
    // relays gives; 0 without an edited rich-text label.
    LONG RelayTextMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // The text object with the id among the marks' texts, or an object inside one.
    BOOL FindTextObjectById(LONG* pId, CDocObject** ppOut) const;
    // ---- The edited label's text (PgCollectTextRelay.cpp).
    // Text formats reach the board while its one selected element is a rich-text label.
    BOOL AcceptsTextFormat() override;
    // A label's text that changed its extent: the label and the board take their new sizes.
    void OnContentChanged(CDrawableObj* pChild) override;
    // The selected rich-text label's text is being typed into.
    BOOL IsEditingMarkText() const;
    // The selection part of a journal entry: whether the selected label was typed into.
    void WriteMarkTextEditing(CEasyFile* pFile) const;
    [[nodiscard]] BOOL ReadMarkTextEditing(CEasyFile* pFile);
    void ResumeMarkTextEditing();
    void SetLinkedObject(void* pObject) { m_pLinkedObject = pObject; }
    void SelectElementsInRect(const RECT* pRect) override;
    int HitTestSelection(POINT pt, UINT nFlags);
    void ApplyClickSelection(UINT nFlags);
    void UpdateSelectionFromHit(UINT nFlags, int nHitCode);
    void BeginDrag(UINT nFlags, int nHitCode, int x, int y);
    void DragStep(UINT nFlags, int x, int y);
    void EndDrag(UINT nFlags, int x, int y);
    void DrawDragOutlines();
    // Brings a board wholly off the page back 1000 units inside its nearest edge.
    void KeepOnPage();
    CPgBase* GetHitElement() const { return m_pHitElement; }
    CPgBase* GetHitSubElement() const { return m_pHitSubElement; }
    int GetMouseState() const { return m_nMouseState; }
    const PgDragRecord& GetDragRecord() const { return m_drag; }

    // ---- CDrawableGroup and the journal's container operations.
    void MergeElementsFrom(CDrawableGroup* pOther) override;
    void Recompute() override { RecomputeAll(); }
    int GetMergeKind() const override;
    CDrawableGroup* GetElementGroup() override { return this; }
    CDrawableObj* CreateElement(WORD wTypeId) const override;
    BOOL SetElementSwitch(CDrawableObj* pElement, ElementSwitch eSwitch, BOOL bOn) override;

protected:
    void OnElementAdded(CDrawableObj* pElement) override;
    void OnElementRemoved(CDrawableObj* pElement) override;

private:
    // Puts a handle into the object list at the index without telling the draw order; FALSE
    // when it was there already.
    BOOL InsertObjectAt(size_t nIndex, CPgBase* pHandle);
    BOOL HoldsObject(const CPgBase* pHandle) const { return m_setObjects.count(pHandle) != 0 ? TRUE : FALSE; }
    // Takes the handle out of the object list; FALSE when it was not there.
    BOOL EraseObject(CPgBase* pHandle);
    void ClearObjects();
    void DestroyHandle(CPgBase* pHandle);
    int PressOnce(UINT nFlags, int x, int y, BOOL bAgain);
    void SwitchToHitPoint(UINT nFlags, CPgBase* pSub);
    void PreferSubPoints(int* pCode) const;
    void BuildMoveSet(std::vector<CPgBase*>* pSet) const;
    void DropOwnedSubElements(std::vector<CPgBase*>* pSet) const;
    void UpdateOffsets(UINT nFlags, int x, int y);
    void RecordDragUndo();
    void MoveStepOfSelection();
    void EndMoveSelection();
    BOOL MoveSelectionByKey(UINT nKey, UINT nFlags);
    BOOL GetPageRect(RECT* pRect);
    void RefreshSelectTool();
    void EndMarkTextEditing();
    void DropFromSideLists(CPgBase* pHandle);
    void DropOwnedFromSideLists(CPgBase* pOwner);
    DWORD DependentKey(CPgBase* pHandle) const;
    void TakeOverLists(CPgCollect* pOther);
    void MergeFrom(CPgCollect* pOther, BOOL bByDependency);
    // The stored element list: n entries of class id and record; 0 after message 1394.
    BOOL ReadElements(CEasyFile* pFile, BOOL bPaste);
    void WriteIdList(CEasyFile* pFile, const std::vector<CPgBase*>& list) const;
    void ReadIdList(CEasyFile* pFile, std::vector<CPgBase*>& list, BOOL bElementsOnly);
    void WriteFramedList(CEasyFile* pFile, const std::vector<CPgBase*>& list) const;
    void ReadFramedIds(CEasyFile* pFile, std::vector<LONG>& arrIds);
    void WriteJournalHead(CEasyFile* pFile) const;
    void ReadJournalHead(CEasyFile* pFile, std::vector<LONG>* pLists);
    void RebuildListsFromIds(const std::vector<LONG>* pLists);
    // Opens a change record of the whole board (page index, id, the board's undo part); null
    // without a journal.
    CUndoRedo* BeginChangeRecord();
    BOOL ShowElementSheet(CPgBase* pElement, int x, int y, UINT nFlags);
    BOOL ShowSharedStyleSheet(BOOL bLinePage, BOOL bFillPage);
    // Asks the active view's selection tool to select this board.
    void SelectInActiveView();
    CPgBase* CreateStoredElement(WORD wClass);
    // An element the journal brings back from its record; null, with the record read, when the
    // board already holds an element of the stored id (it must never hold two).
    CPgBase* RestoreStoredElement(CEasyFile* pFile, int nKind, BOOL bRedo);
    // The object list, and the group's list with it, put back into the order of the ids; an
    // element the ids do not name keeps its place after them.
    void RestoreObjectOrder(const std::vector<LONG>& arrIds);
    void ResetLegacyElement(CPgInterface* pImpl);
    void DropUnresolved(std::vector<CPgBase*>& arrUnresolved);
    BOOL ReadLegacyRecord(CEasyFile* pFile, BOOL* pbSkippedPoint);
    void DrawElementOutlines();
    CPgBase* MakeElement(PgCreateParams* pParams, const std::vector<CPgBase*>& arrParents);
    CPgBase* MakePending(int nSlot, PgCreateParams* pParams, const std::vector<CPgBase*>& arrParents);
    int FirstFreePendingSlot(BOOL bArrayOnly) const;
    void EmptyPendingSlots();
    BOOL IsPendingMarkOf(CPgBase* pHandle) const;
    int BeginElementCreation(UINT nFlags, int x, int y);
    int BeginOnVertices(UINT nFlags, int x, int y);
    void AddCompanions();
    void AddSideMidpoints(CPgBase* pFigure);
    void AddHeightCompanions(CPgBase* pHeight);
    // The foot mark (10600) of a right angle a new construction makes, in the pending slot:
    // mode 0 on the perpendicular and its base line, mode 1 on the perpendicular and the two
    // points of its base. Null when it could not be made.
    CPgBase* MakeFootMark(int nSlot, LONG nMode, const std::vector<CPgBase*>& arrParents);
    void RecordPendingCreation(int nKind);
    void WritePendingStates(CEasyFile* pFile);
    void CreateDivisionPoints(PgCreateParams* pParams, const std::vector<CPgBase*>& arrParents);
    void CreateMarkedConstruction(PgCreateParams* pParams);
    CPgBase* AppendAxisWithMark(WORD wSelector, const WCHAR* pszName);
    // An axis element (0 the horizontal, 1 the vertical), not yet listed.
    CPgBase* MakeAxis(WORD wSelector);
    // A new axis at the front of the object list and at the end of the draw order.
    CPgBase* InsertNewAxis(WORD wSelector);
    CPgBase* AppendMark(CPgBase* pTarget, const WCHAR* pszName, SIZE szOffset);
    BOOL IsNearAxisLine(POINT pt) const;
    void ScaleCoordinateFrame(const RECT& rcNew);
    void BeginFrameTrack();
    void FrameTrackStep();
    void EndFrameTrack();
    static void ApplyFormatToStyle(LineAttr* pStyle, QLArrow* pArrow, const FORMATRECORD& format);
    static void ApplyElementFormat(CPgInterface* pImpl, const FORMATRECORD& format);
    void ColourAxisLabels();

    // The object list owns the handles; it is the group's element list, viewed as handles.
    std::vector<CPgBase*> m_arrObjects;
    // The same handles, so that adding or deleting one need not walk the list to find it.
    std::unordered_set<const CPgBase*> m_setObjects;
    // Handles of the object list only, each once: a handle leaves it when it leaves the object
    // list, so appending one new to the object list needs no search.
    std::vector<CPgBase*> m_arrDrawOrder;
    std::vector<CPgBase*> m_arrHighlights;
    std::vector<CPgBase*> m_arrSelection;
    std::vector<CPgBase*> m_arrSelectionOrder;
    std::vector<int> m_arrSelectionStamps;   // parallel to the selection order, ascending
    std::vector<CPgBase*> m_arrDependents;
    std::vector<DWORD> m_arrDependentKeys;   // parallel to the dependents, ascending
    std::vector<CPgBase*> m_arrSavedDragSet;
    std::vector<CPgBase*> m_arrLoaded;
    std::vector<CPgBase*> m_arrResolved;
    std::unordered_set<const CPgBase*> m_setResolved;   // the same handles, for lookups
    std::unordered_set<const CPgBase*> m_setLoaded;     // the handles of m_arrLoaded, for lookups
    std::map<LONG, CPgInterface*> m_mapIdToImpl;   // only while pasting
    // While a load resolves ids, the elements by id (the first of each); null otherwise. A load
    // then finds each parent and listed id at once instead of walking the elements for each.
    const std::unordered_map<LONG, CPgBase*>* m_pIdIndex = nullptr;
    WORD m_wCreationClass = 0xFFFF;
    // Elements made but not yet listed; owned until CommitCreation lists them.
    std::array<CPgBase*, 5> m_apPending{};
    std::vector<CPgBase*> m_arrPending;   // 1024 entries while in use
    std::unique_ptr<PgCreateParams> m_pCreationRecord;
    WORD m_wLabelLetter = 'A';
    DWORD m_nLabelSuffix = 0;
    BOOL m_bTraceDrawing = TRUE;
    BOOL m_bDragUndoRecorded = FALSE;
    int m_nMouseState = 0;
    PgDragRecord m_drag;
    int m_nDragKind = 0;
    int m_nDragHitCode = 0;
    BOOL m_bDragUndoGroup = FALSE;
    CPgBase* m_pHitElement = nullptr;
    CPgBase* m_pHitSubElement = nullptr;
    RECT m_rcSaved = {0, 0, 0, 0};
    // What a move or resize of the whole board began with, and its last step.
    PgDragRecord m_track;
    RECT m_rcResizeBounds = {0, 0, 0, 0};
    RECT m_rcResizeCoord = {0, 0, 0, 0};
    PgCoordSettings m_resizeSettings;
    // While the board itself adds or drops elements, the group hooks leave the lists alone.
    BOOL m_bListsBusy = FALSE;
};
