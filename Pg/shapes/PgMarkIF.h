#pragma once
// A text mark: the label of one element of the board, its target. A plain label is one line
// with a superscript and a subscript drawn in one font; a rich-text label owns a text object
// of the text engine, sized to its text or to the mark's rectangle. The mark keeps its place
// as an offset from the top-left corner of the target's bounding rectangle, so it travels
// with the target, and it is deleted with it. Type id 10030.

#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgMarkLabel.h"
#include "Pg/board/PgParentLink.h"

// The style of the marks the board makes for its own axes and origin.
const MarkLabelRecord& GetDefaultMarkStyle();
// Measured values in the document's units: the value divided by the factor (kind 1 angles,
// 2 lengths, 3 areas).
double GetUnitFactor(int nUnitIndex, int nQuantityKind);

// The hit code of a plain label under the point.
constexpr int kPgHitMark = 0x4000;

class CTextEditObj;

// The hit code of a rich-text label's text under the point.
constexpr int kPgHitMarkText = 0x200000;

class CPgMarkIF : public CPgInterface, public CPgMarkSite {
    DECLARE_DYNCREATE(CPgMarkIF)
    DECLARE_OBJECT_TYPEID(10030)

public:
    CPgMarkIF();
    ~CPgMarkIF() override;
    CPgMarkIF(const CPgMarkIF&) = delete;
    CPgMarkIF& operator=(const CPgMarkIF&) = delete;

    // Parent 0 is the target; the label record comes from the creation record.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    void Recompute() override;
    RECT* ComputeExtent(RECT* pOut) override;
    void SetBoundRect(int x1, int y1, int x2, int y2) override;
    BOOL CanHighlight() const override { return FALSE; }
    BOOL IsFrameSizable() const override { return FALSE; }
    void GetDisplayName(CString& strOut) const override;

    // The mark site.
    CPgBase* GetMarkTarget() const override { return m_target.pHandle; }
    void GetMarkText(CString& strOut) const override;

    const MarkLabelRecord& GetLabel() const { return m_label; }
    MarkLabelRecord& Label() { return m_label; }
    POINT GetOffset() const { return m_ptOffset; }
    // The text object of a rich-text label; null for a plain label.
    CTextEditObj* GetTextObject() const { return m_pText; }
    // Replaces a rich-text label's text, in the text object's first fonts; FALSE for a plain label.
    BOOL SetRichText(const WCHAR* pszText);
    void OnOwnerChanged(CDocObject* pOwner) override;
    // A plain label opens the label dialog on its record: 1 when the user confirmed it; a
    // rich-text label shows nothing and answers 0.
    int ShowProperties(int x, int y, UINT nFlags) override;

    // Typing into a rich-text label; a plain label answers 0 and does nothing.
    int OnTextInput(const WCHAR* pszText) override;
    int OnTextKey(UINT nKey, UINT nFlags) override { return RelayKeyDown(nKey, 1, nFlags); }
    int RelayKeyDown(UINT nKey, UINT nRepeat, UINT nFlags);
    // One format message to the text object; 0 without one.
    LONG RelayTextMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // The text object with the id, or an object inside it; FALSE when neither.
    BOOL FindTextObjectById(LONG* pId, CDocObject** ppOut);
    BOOL IsTextEditing() const { return m_byEditing != 0; }
    // A press, move or release on a rich-text label, for its text object (the caret and the
    // selection); FALSE for a plain label.
    enum TextMouse { kTextPress, kTextMove, kTextRelease };
    BOOL RelayTextMouse(TextMouse nKind, UINT nFlags, int x, int y);
    void EndTextEditing() { m_byEditing = 0; }
    // Open for typing again, with the caret where the text now puts it; a plain label stays.
    void ResumeTextEditing();
    // The caret of the text's edit state placed afresh, after the label moved or before typing.
    void ResetTextCaret();

    void BeginMove(PgDragRecord* pRecord) override;
    void MoveStep(PgDragRecord* pRecord) override;
    void BeginScale() override;
    void ScaleByRects(const RECT& rcSource, const RECT& rcTarget) override;
    void EndScale() override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;

    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawHandles(CDC* pDC) override;

    // Records: the base, offsets, target id and the label record.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The label record in its current form or one of the older ones, every text terminated.
    static void ReadLabelRecord(CEasyFile* pFile, MarkLabelRecord* pLabel, BOOL bCurrentForm);

private:
    BOOL IsTargetWithOwnCaption() const;
    BOOL IsTargetHidden() const;
    POINT TargetCorner() const;
    void UpdateOffsets();
    void ApplyLabelMode();
    BOOL EnsureTextObject();
    BOOL DropTextObject();
    void WriteTextObject(CEasyFile* pFile) const;
    void ReadTextObject(CEasyFile* pFile);
    void WriteTextObjectForCopy(CEasyFile* pFile) const;
    void ReadTextObjectForPaste(CEasyFile* pFile);
    RECT GetTextFrame(const RECT& rcBound) const;
    void WriteFields(CEasyFile* pFile, BOOL bCopy);
    void ReadFields(CEasyFile* pFile, BOOL bCurrentForm, BOOL bCopy);
    BOOL IsCurrentStreamForm() const;

    MarkLabelRecord m_label;
    POINT m_ptOffset = {0, 0};
    POINT m_ptSaved = {0, 0};
    PgParentLink m_target;
    CTextEditObj* m_pText = nullptr;
    BYTE m_byEditing = 1;
};
