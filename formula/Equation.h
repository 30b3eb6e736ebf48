#pragma once
// The formula object: the base of the formula templates (type ids 31000 to 34000). A formula
// owns its ordered text slots, one of which may be active and receive the keyboard, mouse and
// formatting; its own decorations (rules, arrows, brackets, signs) are drawn in its colour.
// Formulas live only embedded in texts. Here the formula has one slot and draws nothing of
// its own; templates add parameters, slots, sizing, placement and drawing.

#include <vector>

#include "framework/DrawableObj.h"
#include "text/SlotHost.h"

class CDocData;
class CFontInfo;

// The thickness of template rules and strokes for a line height in document units.
int EquationRuleThickness(int nLineHeight);

class CEquation : public CDrawableObj, public CSlotHost {
    DECLARE_DYNCREATE(CEquation)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(31000)

public:
    static constexpr DWORD kClassVersion = 0x300;

    CEquation();
    ~CEquation() override;
    CEquation(const CEquation&) = delete;
    CEquation& operator=(const CEquation&) = delete;

    // 0 when the record names no document; otherwise binds the formula to it and, while that
    // document styles formulas automatically, keeps the document's data and takes its font
    // colour.
    BOOL OnPreCreate(OBJCREATE* pCreate) override;

    // The data of the document whose automatic formula style this formula follows; null when
    // the formula was made while that style was off.
    CDocData* GetStyleDocData() const { return m_pStyleDocData; }
    BOOL IsAutoStyled() const { return m_pStyleDocData != nullptr ? TRUE : FALSE; }

    // Storage (EquationSerialize.cpp): the drawable record, the colour, the slot count and
    // each slot; templates append their parameters.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    // The type id, then the archive form.
    void WriteTagged(CArchive& ar);

    void GetDisplayName(CString& strName) const override;
    int GetClassTypeId() const override { return kClassTypeDrawable; }
    BOOL AcceptsTextFormat() override { return TRUE; }
    void ImportDocTables(void* pSourceTables) override;
    void OnContentChanged(CDrawableObj* pChild) override;
    void ResetEditState() override;
    void RecalcLayout() override;
    void SetPageIndex(int nPageIndex) override;
    BOOL OnLButtonDown(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonUp(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonDblClk(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnMouseMove(WPARAM wFlags, LPARAM x, LPARAM y) override;
    // A right press goes down to the slot the caret is in, where a template nested there may
    // take it.
    BOOL OnRButtonDown(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnKeyDown(WPARAM wKey, LPARAM lCount, LPARAM lFlags) override;
    BOOL OnChar(UINT nChar) override;
    BOOL InsertText(const WCHAR* pszText, int nCount) override;
    void PlaceInRect(RECT rc) override;
    void Relayout() override { PlaceInRect(m_rcBounds); }
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    int HitTestChildren(WPARAM wPoint, LPARAM lFlags, LPARAM lUnused) override;
    int GetCursorForPoint(POINT /*point*/) override { return kFormulaCursor; }
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawSelectionFrame(CDC* /*pDC*/, LPARAM = 0, LPARAM = 0) override {}

    // The template interface.
    virtual void MeasureLayout() {}
    virtual void DrawDecorations(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) {}
    // Message 2058: every slot takes the font; templates that scale their labels override it.
    virtual LONG ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask);
    // The slots in the caret's order; a template may walk them in an order of its own.
    virtual CDrawableObj* GetFirstSlot() const { return m_arrSlots.empty() ? nullptr : m_arrSlots.front(); }
    virtual CDrawableObj* GetNextSlot(const CDrawableObj* pSlot) const;
    virtual CDrawableObj* GetPreviousSlot(const CDrawableObj* pSlot) const;
    CDrawableObj* GetLastSlot() const { return m_arrSlots.empty() ? nullptr : m_arrSlots.back(); }
    // The neighbour query of the radical signs: 2 here; the radicals and fences answer
    // otherwise, and then write the other formula's bounds and gap.
    virtual int QueryRadicalNeighbour(CDrawableObj* /*pOther*/, RECT* /*pBounds*/, int* /*pGap*/) { return 2; }
    CDrawableObj* GetSlotBeside(const CDrawableObj* pSlot, bool bNext) const override
    {
        return bNext ? GetNextSlot(pSlot) : GetPreviousSlot(pSlot);
    }

    int GetSlotCount() const { return static_cast<int>(m_arrSlots.size()); }
    CDrawableObj* GetSlot(int nIndex) const;
    int IndexOfSlot(const CDrawableObj* pSlot) const;
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color) { m_crColor = color; }
    BOOL IsLocked() const;
    // The largest line height used in the slots, nested formulas included; 0 without slots.
    int GetMaxFontHeight() const override;

protected:
    static constexpr int kFormulaCursor = 24;

    // Takes the slot: its parent becomes the formula.
    void AddSlot(CDrawableObj* pSlot);
    void DestroySlots();
    // A new text slot for the formula's document, at the percentage (0: unscaled).
    CDrawableObj* NewTextSlot(int nPercent);
    // A load read the stored child count; templates whose cells follow the record make them here.
    virtual void PrepareSlotsForLoad(int /*nStoredCount*/) {}

    LONG OnCreate(LPARAM lParam);
    LONG OnDestroy();
    LONG OnActivate(WPARAM wParam, LPARAM lParam);
    LONG OnWriteTagged(WPARAM wParam, LPARAM lParam);
    LONG OnCaretForward(WPARAM wParam, LPARAM lParam);
    LONG OnCaretBackward(WPARAM wParam, LPARAM lParam);
    LONG OnCaretDown(WPARAM wParam, LPARAM lParam);
    LONG OnCaretUp(WPARAM wParam, LPARAM lParam);
    LONG OnEnterAtStart(WPARAM wParam, LPARAM lParam);
    LONG OnEnterAtEnd(WPARAM wParam, LPARAM lParam);
    LONG OnForwardToSlots(WPARAM wParam, LPARAM lParam);
    LONG OnActiveSlotFormat(WPARAM wParam, LPARAM lParam);
    LONG OnEverySlotFormat(WPARAM wParam, LPARAM lParam);
    LONG OnWholeTextFont(WPARAM wParam, LPARAM lParam);
    LONG OnWholeTextColor(WPARAM wParam, LPARAM lParam);
    LONG OnWholeTextFormat(WPARAM wParam, LPARAM lParam);
    LONG OnParagraphFormat(WPARAM wParam, LPARAM lParam);
    LONG OnGetTextState(WPARAM wParam, LPARAM lParam);
    LONG OnFindObjectById(WPARAM wParam, LPARAM lParam);
    LONG OnInsertSymbol(WPARAM wParam, LPARAM lParam);

    COLORREF m_crColor = 0;
    std::vector<CDrawableObj*> m_arrSlots;   // owned: destroyed with the formula

private:
    enum class SlotLoad { Archive, Context, Stream };
    [[nodiscard]] BOOL LoadCommon(SlotLoad kind, CArchive* pArchive, CEasyFile* pFile, void* pContext);
    [[nodiscard]] BOOL CanLoadVersion() const;
    // The caret leaves the sending slot towards the next (bForward) or the previous slot.
    LONG PassCaret(UINT nMessage, LPARAM lSender, BOOL bForward);
    LONG EnterFromOutside(UINT nMessage, BOOL bAtStart);
    void ActivateSlot(CDrawableObj* pSlot);
    CDrawableObj* SlotUnderPoint(const POINT& pt) const;
    void ActivateSlotUnderPoint(const POINT* pPoint, UINT nFlags, LPARAM lUnused, bool bChildren);
    CDrawableObj* GetCurrentSlot() const;

    CDocData* m_pStyleDocData = nullptr;   // a link; the document owns its data
};
