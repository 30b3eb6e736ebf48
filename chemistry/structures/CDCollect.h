#pragma once
// The chemical structure (type id 27010): the drawable page object that holds one formula made
// of atoms, bonds, labels and ellipses. It owns its element list and keeps a selection of
// elements, the lists used while elements are dragged, the label being edited, the element
// being drawn and the crossings of its bonds. The page stores, draws, hit-tests, moves, sizes
// and turns it as one object; inside, its own mouse and key handling edits the elements.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "chemistry/structures/CDBase.h"
#include "framework/DrawableObj.h"
#include "framework/ObjectEx.h"
#include "framework/UndoElementContainer.h"

class CAttribSheetDlg;
class CEasyFile;
namespace chem_sheet {
struct SheetPages;
}

// Bit 31 of the capability word: 3-D display off.
constexpr UINT kChemCaps3DOff = 0x80000000u;
// Resize and rotate handles 0, 2, 4, 6 and 8.
constexpr UINT kChemCapsHandles = 0x2AB55;

// The snap point of an element drawn onto no atom.
constexpr POINT kChemNoSnap = {-1000, -1000};

// Hit codes of the structure.
constexpr int kChemHitMove = 5;
constexpr int kChemHitRotate = 10;
constexpr int kChemHitCentre = 11;
constexpr int kChemHitLabelText = 16;
constexpr int kChemHitElementSelected = 0xFFFFF;
constexpr int kChemHitElement = -1;
constexpr int kChemDragDoubleClick = 255;

// Two bonds that cross: the lower (drawn later, on top) cuts a white gap into the upper.
struct ChemCrossing {
    CCDBondIF* pLower = nullptr;   // not owned
    POINT gap[4] = {};             // the lower bond's outline widened by 0.8 mm
    POINT crossing[4] = {};        // the upper bond's outline widened by 0.5 mm
};

class CCDCollect : public CDrawableObj, public CUndoElementContainer {
    DECLARE_DYNCREATE(CCDCollect)
    DECLARE_OBJECT_TYPEID(27010)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    CCDCollect();
    ~CCDCollect() override;
    CCDCollect(const CCDCollect&) = delete;
    CCDCollect& operator=(const CCDCollect&) = delete;

    int GetClassTypeId() const override { return kTypeId; }
    int GetBaseTypeId() const override { return kClassTypeDrawable; }
    void GetDisplayName(CString& strName) const override;
    CDocObject* FindObjectById(LONG nId) override;

    // ---- Stored forms
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    // The bare element list: int32 count, then per element its u16 type id and record.
    void WriteElementList(CEasyFile* pFile);
    // Reads a list made by WriteElementList into this structure; the elements but the atoms
    // are selected. FALSE (after the system's message, when bReport is set) when the list is
    // not one.
    [[nodiscard]] BOOL ReadElementList(CEasyFile* pFile, BOOL bReport = TRUE);
    // Bytes between the stream's position and its end.
    static ULONGLONG BytesLeft(CEasyFile* pFile);

    // ---- Element list
    int AddElement(CCDBase* pElement);
    int FindElementIndex(const CCDBase* pElement) const;
    int DetachElementFromList(CCDBase* pElement);
    CCDBase* FindElementById(LONG nId) const;
    int FindAtomAt(POINT pt);
    int HitElement(POINT pt, UINT nFlags);
    BOOL DeleteElementAt(int nIndex);
    BOOL DeleteElement(CCDBase* pElement);
    void ClearElementLists();
    int FindMatchingBond(const CCDBondIF* pOther) const;
    void RenumberElements();
    void MergeStructure(CCDCollect* pOther, BOOL bMatch);
    int GetElementCount() const { return static_cast<int>(m_arrElements.size()); }
    CCDBase* GetElement(int nIndex) const { return m_arrElements[static_cast<size_t>(nIndex)]; }
    const std::vector<CCDBase*>& Elements() const { return m_arrElements; }

    // ---- Selection
    int SelectElement(CCDBase* pElement);
    int DeselectElement(CCDBase* pElement);
    void ClearSelection();
    int IndexInSelection(const CCDBase* pElement) const;
    void UpdateSelectionRect();
    RECT GetSelectionRect() const { return m_rcSelection; }
    void SetCentreMark(POINT pt);
    POINT GetCentreMark() const { return m_ptCentreMark; }
    BOOL IsEditingLabel() const;
    // The label being typed, or null.
    CCDBase* GetEditedLabel() const { return m_pEditedLabel; }
    // Selects the label alone and puts it into typing.
    void BeginLabelEditing(CCDBase* pLabel);
    // Ends the typing of the edited label, if any.
    void EndLabelEditing();
    // The script commands: the edited label's current script, given to its selection with an
    // undo record.
    void SetEditedLabelScript(int nScript);
    // The label left typing by itself (Enter, Esc).
    void ForgetEditedLabel(const CCDBase* pLabel);
    BOOL IsWholeStructureSelected() const;
    int SelectAt(POINT pt, UINT nFlags);
    void SelectConnected(CCDBase* pElement);
    void BuildMoveLists(const std::vector<CCDBase*>& arrElements);
    const std::vector<CCDBase*>& Selection() const { return m_arrSelection; }
    BOOL IsMoving(const CCDBase* pElement) const;
    void SelectElementsInRect(const RECT* pRect) override;

    // ---- 3-D display
    void Set3DDisplay(BOOL bOn);
    BOOL Is3DDisplay() const { return (m_nCapabilities & kChemCaps3DOff) == 0 ? TRUE : FALSE; }
    const std::vector<std::unique_ptr<ChemCrossing>>& Crossings() const { return m_arrCrossings; }

    // ---- Geometry and drawing
    void GetBounds(RECT* pRect) override;
    void UpdateBounds() override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void ResetTracking() override;
    void DrawTrackingOutline(WPARAM wDC, LPARAM lMapper, LPARAM lFlags) override;
    // Bounds, selection rectangle, rotation centre and centre mark after a change.
    void RecomputeAll();

    // ---- Hit tests
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    BOOL HitTestFrameEdges(const POINT* pPoint, UINT nFlags) override;
    int GetCursorForPoint(POINT point) override;
    int HitSelectionHandles(POINT pt);
    int HitSelection(POINT pt, UINT nFlags);

    // ---- Editing
    BOOL OnLButtonDown(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonUp(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonDblClk(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnMouseMove(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnRButtonDown(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL EditDrawingProperties() override { return OnRButtonDown(0, 0, 0); }
    int BeginDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int TrackDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int EndDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    BOOL OnKeyDown(WPARAM nKey, LPARAM nRepeat, LPARAM nFlags) override;
    BOOL OnKeyUp(WPARAM nKey, LPARAM nRepeat, LPARAM nFlags) override;
    BOOL OnChar(UINT nChar) override;
    void OffsetBy(int dx, int dy) override;
    void BeginMoveTrack(LPARAM lRecord) override;
    void TrackMove(LPARAM lRecord) override;
    void EndMoveTrack(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    void BeginRotateTrack(LPARAM lRecord) override;
    void TrackRotate(LPARAM lRecord) override;
    void EndRotateTrack(LPARAM lRecord) override;
    virtual void ScaleElements(const RECT& rcOld, const RECT& rcNew);
    virtual void BeginScaleAll();
    virtual void EndScaleAll();
    void DeleteSelectedElements();
    void MergeDroppedAtoms();
    void RemoveDuplicateBonds();

    // What the creation tool arms: the element type drawn, the bond style, the snap point
    // found under the mouse ((-1000, -1000) for none).
    void SetDrawingType(int nType, int nBondStyle);
    // What a ring template draws beside its kind (the drawing style): the ring size or template
    // number, the file of a template the user picked, and the structure it attaches to.
    void SetDrawingTemplate(int nCount, const CString& strFile, CCDCollect* pTarget);
    int GetDrawingType() const { return m_nDrawingType; }
    void SetSnapPoint(POINT pt) { m_ptSnap = pt; }
    CCDBase* GetDrawnElement() const { return m_pDrawn; }

    // ---- CUndoElementContainer
    int GetMergeKind() const override;
    CDrawableObj* GetContainerDrawable() override { return this; }
    CDocObject* FindElement(LONG nId) override { return FindElementById(nId); }
    BOOL DetachUndoElement(CDocObject* pElement) override;
    void AttachElement(CDocObject* pElement) override;
    void TakeElementsFrom(CUndoElementContainer* pOther) override;
    void RecomputeElements() override { RecomputeAll(); }
    CDocObject* CreateElement(WORD wTypeId) const override;
    void SetElementId(CDocObject* pElement, LONG nId) override;
    void DestroyElement(CDocObject* pElement) override { delete pElement; }
    BOOL SetElementSwitch(CDrawableObj* /*pElement*/, ElementSwitch /*eSwitch*/, BOOL /*bOn*/) override
    {
        return FALSE;
    }

protected:
    LONG OnActivate(WPARAM wParam, LPARAM lParam);

private:
    // ---- The property sheet
    void AddSheetPages(CAttribSheetDlg* pSheet, chem_sheet::SheetPages* pPages, const std::vector<CCDBase*>& arrAffected);
    void ApplySheetPages(chem_sheet::SheetPages* pPages, const std::vector<CCDBase*>& arrAffected);

    int BeginTemplateDrawing(UINT nFlags, POINT pt);
    void EndTemplateDrawing(UINT nFlags, POINT pt);
    // ---- Stored forms
    enum class ListForm { Stream, Plain };
    BOOL ReadElements(CEasyFile* pFile, BOOL bCheckVersion, BOOL bSelectNonAtoms, BOOL bReport = TRUE);
    void WriteElements(CEasyFile* pFile, BOOL bWithIds);
    void WriteJournalState(CEasyFile* pFile, int nKind, BOOL bRedo);
    void ReadJournalState(CEasyFile* pFile, int nKind, BOOL bRedo);
    void ReadElementsById(CEasyFile* pFile, BOOL bRedo);
    void DestroyAllElements();
    void ResolveAllLinks();

    // ---- Geometry
    void ComputeCrossings();
    void ApplyCrossings(CDC* pDC, CUnitMapper* pMapper, const CCDBondIF* pBond, size_t nFirst);
    void DrawElements(CDC* pDC, CUnitMapper* pMapper, int nFlags, BOOL bPlain);
    void DrawCentreMark(CDC* pDC);
    void RedrawMoving();
    BOOL HasSelectionHandles() const;
    int HandleHalfSize(int nPixels) const;

    // ---- Editing
    void UpdateDragRecord(UINT nFlags, POINT pt);
    void SnapDrawnPoint(POINT* pPt, UINT* pnFlags) const;
    using ChemDragStep = void (CCDBase::*)(const ChemDragRecord&);
    void ForEachMoving(ChemDragStep pStep);
    void StepMoving(ChemDragStep pStep, BOOL bDrawAfter);
    void BeginWholeTrack(LPARAM lRecord, ChemDragStep pBegin);
    void StepWholeTrack(LPARAM lRecord, ChemDragStep pStep);
    void BeginSelectionMove();
    void TrackSelectionMove();
    void EndSelectionMove();
    void BeginSelectionResize();
    void TrackSelectionResize();
    void EndSelectionResize();
    void BeginSelectionRotate();
    void TrackSelectionRotate();
    void EndSelectionRotate();
    void Nudge(int dx, int dy, UINT nFlags);
    void KeepOnPage();
    void BeginJournalRecord(int nKind);
    void CommitJournalRecord();
    void CollectClosure(std::vector<CCDBase*>* pClosure) const;
    void AddUnique(std::vector<CCDBase*>* pList, CCDBase* pElement) const;
    BOOL AttachDrawnLabel(POINT pt);

    std::vector<CCDBase*> m_arrElements;   // owned: deleted in the destructor
    // The elements of m_arrElements, so that adding one need not walk the list to find it there.
    std::unordered_set<const CCDBase*> m_setElements;
    // While links are resolved, the elements by id (the first of each); null otherwise.
    const std::unordered_map<LONG, CCDBase*>* m_pIdIndex = nullptr;
    std::vector<CCDBase*> m_arrSelection;  // not owning, in selection order
    std::vector<CCDBase*> m_arrMoving;     // not owning
    std::vector<CCDBase*> m_arrRedraw;     // not owning
    std::vector<CCDBase*> m_arrScratch;    // not owning
    CCDBase* m_pEditedLabel = nullptr;     // not owned
    RECT m_rcDragStart = {0, 0, 0, 0};
    double m_dAspectRatio = 1.0;
    std::vector<std::unique_ptr<ChemCrossing>> m_arrCrossings;
    int m_nDrawingType = -1;
    int m_nDrawingBondStyle = 0;
    int m_nDrawingCount = 0;
    CString m_strDrawingFile;
    CCDCollect* m_pTemplateTarget = nullptr;   // link, while a ring template is armed
    CCDBase* m_pDrawn = nullptr;           // not owned, but for a ring template while drawn
    int m_nDragMode = 0;
    CCDBase* m_pHitElement = nullptr;      // not owned
    ChemDragRecord m_drag;
    RECT m_rcSelection = {0, 0, 0, 0};
    POINT m_ptCentreMark = {0, 0};
    int m_nMarkAngle = 0;
    BOOL m_bTracking = FALSE;
    POINT m_ptSnap = kChemNoSnap;
    // The undo group an inside drag opened, closed at the release.
    BOOL m_bGroupOpen = FALSE;
};

// The view's answer whether the object is selected.
BOOL IsSelectedInView(const CDrawableObj* pObject);
// Every structure but the first is merged into the first, inside the undo record kind 22 the
// caller has begun (its page index written); each merged one leaves its page.
void MergeStructures(const std::vector<CCDCollect*>& arrStructures);
