#pragma once
// The custom-painted parts of the colour dialog's window: the swatch grids (basic and custom
// colours), the hue/saturation field, the luminosity bar and the colour sample, and the
// hue-luminosity-saturation arithmetic they share (each component 0..240, hue 0..239). Each
// part tells its dialog about the user's changes with WM_COMMAND and a code below.

#include <vector>

#include "platform/ui/Wnd.h"

namespace lumora::colordlg {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// The hue that a grey reports.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// Notification codes of the parts (WM_COMMAND's high word).
constexpr UINT kPartChanged = 1;  // the user changed the part's value
constexpr UINT kPartChosen = 2;   // the user double-clicked a swatch

struct HlsColor {
    int nHue = 0;
    int nLum = 0;
    int nSat = 0;
};
HlsColor RgbToHls(COLORREF clr);
COLORREF HlsToRgb(int nHue, int nLum, int nSat);

// What the parts share: each paints its whole client area (no erase), takes the arrow keys,
// repaints when the focus comes or goes, and tells the dialog about the user's changes. Each
// part's message map names the handlers it takes.
class CColorPart : public CWnd {
public:
    CColorPart() = default;
    CColorPart(const CColorPart&) = delete;
    CColorPart& operator=(const CColorPart&) = delete;

protected:
    UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
    void OnSetFocus(CWnd*) { Invalidate(/*bErase=*/FALSE); }
    void OnKillFocus(CWnd*) { Invalidate(/*bErase=*/FALSE); }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    // WM_COMMAND to the dialog with the part's id and nCode.
    void Notify(UINT nCode);
};

// A part whose value follows the pointer: a click takes the focus and the capture, and the
// value tracks the pointer until the button comes up.
class CColorDragPart : public CColorPart {
protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    // Takes the value the point stands for, telling the dialog when it changed.
    virtual void TrackTo(CPoint pt) = 0;
    DECLARE_MESSAGE_MAP()
};

// A grid of colour swatches, one of which may be selected; arrows move the selection.
class CColorSwatchGrid : public CColorPart {
public:

    void SetColors(const COLORREF* pColors, int nCount, int nColumns);
    void SetColor(int nIndex, COLORREF clr);
    COLORREF GetColor(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_arrColors.size()); }
    // -1 while nothing is selected.
    int GetSelection() const { return m_nSelected; }
    // Selects a swatch (or none with -1) without telling the dialog.
    void SetSelection(int nIndex);
    // The first swatch of that colour, or -1.
    int FindColor(COLORREF clr) const;
    // The swatch's rectangle in client coordinates (its frame included).
    CRect GetSwatchRect(int nIndex) const;
    int HitTest(CPoint pt) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    int Rows() const;

    std::vector<COLORREF> m_arrColors;
    int m_nColumns = 8;
    int m_nSelected = -1;
};

// Hue across, saturation up, drawn at the middle luminosity; a cross marks the colour.
class CColorHueSatField : public CColorDragPart {
public:

    int GetHue() const { return m_nHue; }
    int GetSat() const { return m_nSat; }
    void SetHueSat(int nHue, int nSat);
    // The point of the field that stands for a hue and a saturation (client coordinates).
    CPoint PointOf(int nHue, int nSat) const;

protected:
    void OnPaint();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void TrackTo(CPoint pt) override;
    void ChangeTo(int nHue, int nSat);
    void BuildPixels(int cx, int cy);

    int m_nHue = 0;
    int m_nSat = 0;
    // The field's pixels, built for m_szPixels (top-down 0x00RRGGBB).
    std::vector<DWORD> m_arrPixels;
    CSize m_szPixels;
};

// Luminosity from white (top) to black (bottom) for the field's hue and saturation, with an
// arrow beside it at the colour's luminosity.
class CColorLumBar : public CColorDragPart {
public:

    int GetLum() const { return m_nLum; }
    void SetColor(int nHue, int nLum, int nSat);
    // The row of the bar that stands for a luminosity.
    int RowOf(int nLum) const;

protected:
    void OnPaint();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    CRect BarRect() const;
    void TrackTo(CPoint pt) override;
    void ChangeTo(int nLum);

    int m_nHue = 0;
    int m_nLum = 0;
    int m_nSat = 0;
};

// The colour chosen, beside the solid colour nearest to it.
class CColorSample : public CColorPart {
public:
    void SetColor(COLORREF clr);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_clr = 0;
};

// The class name the dialog template gives to the parts (double clicks, arrow cursor).
LPCWSTR PartClassName();

} // namespace lumora::colordlg
