#pragma once
// The after-animation box of the effect pages: an owner-drawn drop list whose first entry shows
// the dim colour as a swatch, whose second opens the colour dialog for another colour, and
// whose last three choose not to dim or to hide the object. The owner maps the entries:
// 0 the colour, 1 other colour, 2 do not dim, 3 hide after the animation, 4 on the next click.

#include "platform/gdi/GdiObject.h"
#include "platform/ui/ComboBox.h"

constexpr int kAniComboEntries = 5;
constexpr int kAniComboColourEntry = 0;
constexpr int kAniComboOtherEntry = 1;
constexpr COLORREF kAniComboFirstColour = 0x404000;

class CAniComboColor : public CComboBox {
public:
    // The picture and texts come from the library's current resource module.
    CAniComboColor();

    void SetCurrentColor(COLORREF crColour) { m_crCurrent = crColour; }
    COLORREF GetCurrentColor() const { return m_crCurrent; }

    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem) override;

protected:
    // The template's control becomes the box: five empty entries, the first selected.
    void PreSubclassWindow() override;
    BOOL OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    void DrawText(CDC& dc, const CRect& rcText, int nEntry);

    COLORREF m_crCurrent = kAniComboFirstColour;
    CBitmap m_bitmap;  // bitmap 3001, drawn at the left of every entry
    CSize m_szBitmap;
    CString m_arrTexts[kAniComboEntries];  // entries 1..4; 0 is the swatch
};
