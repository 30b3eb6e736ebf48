#pragma once
// The owner-drawn style list of the fill page: items without text, each carrying a key (a
// hatch index 0..5, or the resource id of a pattern bitmap above 5), drawn as a swatch in the
// colours and type of the fill record it is bound to.

#include "graphics/FillStyle.h"
#include "platform/base/Array.h"
#include "platform/ui/ComboBox.h"

class CDC;

// Keys up to this one are hatch indexes; larger ones name pattern bitmaps.
constexpr UINT kLastHatchKey = 5;

class CFillBrushStyleComboxEx : public CComboBox {
public:
    CFillBrushStyleComboxEx() = default;

    // The record whose colour and type the swatches take; may be null.
    void SetFillStyle(const SFillStyle* pFill) { m_pFill = pFill; }
    // Appends an empty item (once the list has its window) and the key.
    void AddKey(UINT nKey);
    // The first item of that key; a key not in the list leaves the selection alone.
    void SelectKey(UINT nKey);
    // The key of the current item; FALSE without a current item.
    BOOL GetSelectedKey(UINT& nKey) const;
    INT_PTR GetKeyCount() const { return m_arrKeys.GetSize(); }

    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}

protected:
    // Adds an empty item for every key already held and selects the first.
    void PreSubclassWindow() override;
    void DrawSwatch(CDC* pDC, UINT nKey, const CRect& rcSwatch) const;

    CArray<UINT, UINT> m_arrKeys;
    const SFillStyle* m_pFill = nullptr;  // the page's target
};
