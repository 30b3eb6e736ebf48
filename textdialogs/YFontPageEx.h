#pragma once
// The "字体" page of the apparatus sheets: one LOGFONTW and one colour edited in place, with a
// preview. Cancel writes back the values the page found.

#include "app/ColourPicker.h"
#include "platform/gdi/FontTypes.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/YFontCombo.h"

class CYFontPageEx : public CPropertyPage {
public:
    // Mode 0 disables the size list. The first argument is not used.
    CYFontPageEx(int nUnused, int nMode);

    // Both targets stay the caller's and must live while the page is open.
    void SetFontData(LOGFONTW* pFont, COLORREF* pColour);
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    void DrawPreview(CDC* pDC, const CRect& rcFrame);

protected:
    void ShowTargets();
    void RepaintPreview();

    void OnPaint();
    void OnFaceChosen();
    void OnStyleChosen();
    void OnSizeChosen();
    void OnSizeLeft();
    void OnStrikeOutClicked();
    void OnUnderlineClicked();
    LRESULT OnColourPicked(WPARAM wParam, LPARAM lParam);

    LOGFONTW* m_pFont = nullptr;
    COLORREF* m_pColour = nullptr;
    LOGFONTW m_fontKept{};
    COLORREF m_colourKept = 0;
    int m_nMode = 0;
    CYFontCombo m_comboFace;
    CColourPicker m_pickerColour;

    DECLARE_MESSAGE_MAP()
};
