#pragma once
// The text label of a chemical structure (type id 27030): an element symbol or group such as
// "CH3" or "COOH" on one atom. Every character carries a script code (normal, superscript,
// subscript). The first character group sits on the atom and the rest is written to the right,
// to the left (groups reversed, so CH3 reads H3C), above or below, from the style byte or from
// the directions of the atom's bonds. A label is typed in place while the structure edits it.

#include "chemistry/structures/CDBase.h"
#include "platform/base/String.h"
#include "platform/gdi/FontTypes.h"

class CFont;

// Script codes.
constexpr WCHAR kScriptNormal = 1;
constexpr WCHAR kScriptSuper = 2;
constexpr WCHAR kScriptSub = 3;
// The typing script: digits subscript, everything else normal.
constexpr int kScriptAuto = 4;
// Order modes of the style's high nibble.
constexpr BYTE kLabelOrderAuto = 0x10;
constexpr BYTE kLabelOrderReversed = 0x20;
constexpr BYTE kLabelOrderText = 0x30;
// Placements of the style's low nibble.
constexpr BYTE kLabelStyleRight = 0;
constexpr BYTE kLabelStyleAuto = 1;
constexpr BYTE kLabelStyleLeft = 2;
constexpr BYTE kLabelStyleAboveAuto = 3;
constexpr BYTE kLabelStyleBelowAuto = 4;
constexpr BYTE kLabelStyleAboveRight = 5;
constexpr BYTE kLabelStyleAboveLeft = 6;
constexpr BYTE kLabelStyleBelowRight = 7;
constexpr BYTE kLabelStyleBelowLeft = 8;
// Computed placements.
constexpr int kLabelPlaceRight = 0;
constexpr int kLabelPlaceBelow = 1;
constexpr int kLabelPlaceLeft = 2;
constexpr int kLabelPlaceAbove = 3;
// The longest stored text, in bytes of the ANSI code page.
constexpr int kLabelMostBytes = 1023;
// The creation commands of the group presets.
constexpr UINT kLabelPresetFirstCommand = 35232;
constexpr int kLabelPresetCount = 16;

// The label's rectangles in device pixels, relative to the atom's device point.
struct ChemLabelLayout {
    RECT rcHead = {0, 0, 0, 0};
    RECT rcRest = {0, 0, 0, 0};
    RECT rcBounds = {0, 0, 0, 0};
    int nFontHeight = 0;    // |height| of the normal font in pixels
};

class CCDTextIF : public CCDBase {
    DECLARE_DYNCREATE(CCDTextIF)
    DECLARE_OBJECT_TYPEID(27030)

public:
    CCDTextIF();
    ~CCDTextIF() override;

    int GetClassTypeId() const override { return kTypeId; }
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    int BeginElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int TrackElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    int EndElementDrawing(WPARAM x, LPARAM y, LPARAM lFlags) override;
    void ResolveLinks() override;
    void ComputeBounds(RECT* pRect) override;
    BOOL GetTextRect(RECT* pRect) const override;
    CCDPointIF* GetLabelAtom() const override { return m_pAtom; }
    void SetLabelAtom(CCDPointIF* pAtom) override { SetAtom(pAtom); }

    BOOL OnChar(UINT nChar) override;
    BOOL OnKeyDown(UINT nKey, UINT nRepeat, UINT nFlags) override;
    void MoveStep(const ChemDragRecord& drag) override;
    void EndMove(const ChemDragRecord& drag) override { MoveStep(drag); }

    int HitTest(POINT pt, UINT nFlags, int nExtra) override;
    void DrawPlain(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawSelection(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTracking(CDC* pDC) override;

    void SetAtom(CCDPointIF* pAtom);
    LONG GetAtomId() const { return m_nAtomId; }
    // The text and its codes; codes shorter than the text are filled with normal ones.
    void SetText(const CString& strText, const CString& strCodes);
    const CString& GetText() const { return m_strText; }
    const CString& GetCodes() const { return m_strCodes; }
    BYTE GetStyle() const { return m_byStyle; }
    void SetStyle(BYTE byStyle) { m_byStyle = byStyle; }
    LOGFONTW& Font() { return m_font; }
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF cr) { m_crText = cr; }
    COLORREF GetBackColor() const { return m_crBack; }
    void SetBackColor(COLORREF cr) { m_crBack = cr; }
    // A preset index (command - 35232) applied when the drawing ends; -1 for none.
    void SetPreset(int nPreset) { m_nPreset = nPreset; }
    int GetPreset() const { return m_nPreset; }

    // The computed layout (after UpdateBounds or drawing).
    int GetPlacement() const { return m_nPlacement; }
    int GetAlignment() const { return m_nAlignment; }
    int GetHeadLength() const { return m_nHeadLength; }
    const CString& GetReversedRest() const { return m_strReversedRest; }
    const RECT& GetHeadRect() const { return m_rcHead; }
    const RECT& GetRestRect() const { return m_rcRest; }
    // The characters of the rest in the order they are written.
    CString GetWrittenRest() const;

    // ---- Editing
    BOOL IsEditing() const { return m_bEditing; }
    void SetEditing(BOOL bOn);
    void SetScript(int nFrom, int nTo, int nCode);
    BOOL ApplyScriptToSelection(int nCode);
    // The selection's code: the current script when nothing is selected, 1 when codes differ.
    int GetSelectionScript() const;
    int GetCurrentScript() const { return m_nCurrentScript; }
    void SetCurrentScript(int nCode) { m_nCurrentScript = nCode; }
    void SetCaret(int nPos, BOOL bExtend);
    int GetCaret() const { return m_nCaret; }
    int GetAnchor() const { return m_nAnchor; }
    int CaretFromPoint(POINT pt);
    // FALSE when the converted text would pass the record's limit.
    BOOL InsertChar(WCHAR ch, int nCode);
    void DeleteSelection();
    BOOL DeleteForward();

    // The head and rest split and the placement, from the text, the style and the bonds.
    void SplitAndPlace();
    // The layout in device pixels about the atom at the mapper's zoom (the view's when null).
    ChemLabelLayout Measure(CDC* pDC, CUnitMapper* pMapper);

private:
    void ComputeSplit();
    void ComputePlacement();
    void AutomaticPlacement(int* pnPlacement, int* pnAlignment) const;
    void MakeFonts(CUnitMapper* pMapper);
    void FreeFonts();
    SIZE MeasureRuns(CDC* pDC, const CString& strText, const CString& strCodes) const;
    int DrawRuns(CDC* pDC, int x, int y, const CString& strText, const CString& strCodes, int nFontHeight) const;
    void DrawLabel(CDC* pDC, CUnitMapper* pMapper);
    void DrawEditing(CDC* pDC, const ChemLabelLayout& layout, POINT ptAtom);
    void UpdateCaretPos();
    POINT AtomDevicePoint(CUnitMapper* pMapper) const;
    CString WrittenCodes() const;

    LOGFONTW m_font = {};
    LONG m_nAtomId = -1;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0xFFFFFF;
    CString m_strText;
    CString m_strCodes;
    BYTE m_byStyle = kLabelStyleAuto;
    CCDPointIF* m_pAtom = nullptr;   // not owned
    int m_nPlacement = 0;
    int m_nAlignment = 0;
    int m_nCurrentScript = kScriptAuto;
    BOOL m_bEditing = FALSE;
    int m_nHeadLength = 0;
    CString m_strReversedRest;
    CString m_strReversedCodes;
    RECT m_rcHead = {0, 0, 0, 0};
    RECT m_rcRest = {0, 0, 0, 0};
    CFont* m_pSmallFont = nullptr;   // owned
    CFont* m_pNormalFont = nullptr;  // owned
    int m_nFontZoom = -1;
    int m_nAnchor = 0;
    int m_nCaret = 0;
    int m_nPreset = -1;
};

// The text and codes of a group preset (0..15); FALSE beyond the table.
BOOL GetLabelPreset(int nPreset, CString* pText, CString* pCodes);
// The wide text in the ANSI code page; empty when it does not convert.
CStringA LabelTextToAnsi(const CString& str);
