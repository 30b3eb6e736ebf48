#pragma once
// What a text slot asks of the formula that owns it: its slots in order. Formulas implement
// it; the text engine never includes the formula editor.

class CDrawableObj;

class CSlotHost {
public:
    // The first slot in the caret's order; null without slots.
    virtual CDrawableObj* GetFirstSlot() const = 0;
    // The slot after (bNext) or before the given one; null at either end or for a stranger.
    virtual CDrawableObj* GetSlotBeside(const CDrawableObj* pSlot, bool bNext) const = 0;
    // The largest line height used in the formula's slots, nested formulas included.
    virtual int GetMaxFontHeight() const = 0;

protected:
    ~CSlotHost() = default;
};
