#pragma once
// The text slot of formulas (type 4001): a short rich text that a formula owns as one of its
// child slots. It is the editable text's model without the final paragraph mark: a new slot
// is empty, it never wraps, it sizes itself to its content after every layout and tells its
// formula where its baseline lies (the drawable value D). It has no fields, bullets or
// hyperlinks. What the slot does differently from CTextEditObj is overridden here; the
// editing primitives are the editable text's own.

#include "text/TextEditObj.h"

class CMulTextObj : public CTextEditObj {
    DECLARE_DYNCREATE(CMulTextObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(4001)

public:
    CMulTextObj();
    ~CMulTextObj() override = default;

    // Storage (MulTextObjSerialize.cpp). A malformed record resets the slot to an empty
    // text with one paragraph record and answers FALSE; a short archive still throws.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

    // Layout (MulTextObjLayout.cpp): the rows as in the editable text, then the slot's size
    // and baseline.
    using CTextEditObj::Relayout;
    void Relayout(int nFirstRow) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // A slot's rows stand at their tops: its size holds no spacing after its last row to move
    // them into.
    int RowVerticalOffset(const CParaInfo*, int) const override { return 0; }
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }

    // The slot has no final mark: the caret may stand at the length, and nothing is clipped.
    int GetCaretLimit() const override { return GetLength(); }
    void EnsureFinalParagraphMark() override {}
    // Typing is styled while the document styles formulas automatically.
    BOOL IsMathInputOn() override { return IsAutoFormulaStyleOn(); }
    BOOL IsMathStylingOn() override { return IsAutoFormulaStyleOn(); }
    // A word move never leaves the slot nor enters a formula.
    BOOL LeavesByWord() const override { return FALSE; }
    // Both fragment insertions turn a table into a space.
    BOOL KeepsForeignTables() const override { return FALSE; }

    // The slots of the parent formula before and after this one; null outside a formula.
    CMulTextObj* GetNextSlot() { return GetSlotBeside(true); }
    CMulTextObj* GetPreviousSlot() { return GetSlotBeside(false); }
    // The largest font line height in the slot, nested formulas included.
    int GetMaxFontSize();
    int GetEmptyFontSize() const { return m_nEmptyFontSize; }
    CILongList& GetSpareFontList() { return m_listSpareFonts; }

protected:
    LONG OnCreate(LPARAM lParam);
    LONG OnColorRequest(WPARAM wParam, LPARAM lParam);
    LONG OnWholeTextFontResized(WPARAM wParam, LPARAM lParam);
    // Paste (770) and export (1152, 1153) are refused while the content is locked.
    LONG OnPasteUnlocked(WPARAM wParam, LPARAM lParam);
    LONG OnExportAnsiUnlocked(WPARAM wParam, LPARAM lParam);
    LONG OnExportUnicodeUnlocked(WPARAM wParam, LPARAM lParam);

private:
    // Every edit of a slot is recorded, whatever its parent is.
    CUndoRedo* GetEditJournal() const override;
    BOOL IsContentLocked() const;
    BOOL IsAutoFormulaStyleOn() const;
    CMulTextObj* GetSlotBeside(bool bNext);
    void ResetToInvariants();
    void UseSlotLineRule();
    int SlotContentHeight();
    [[nodiscard]] BOOL LoadRecord(CArchive& ar, CDocTables* pSource);
    void ReadRecordBody(CArchive& ar, CDocTables* pSource);
    void ReadStreamChars(CEasyFile* pFile);
    void ReadStreamBody(CEasyFile* pFile);
    void CheckSlotInvariants();
    void FinishSlotLoad();
    void WriteExtents(LONG* pExtents) const;
    void MeasureEmptySlot();
    void SetSlotBaseline();

    // The font size the slot is measured with while it is empty.
    int32_t m_nEmptyFontSize = 0;
    // Bit 0: the spare font list follows in the stream form.
    int32_t m_nStreamFlags = 0;
    CILongList m_listSpareFonts{TEXTLIST_FONT};
};
