#pragma once
// What drawing routines all over the program need about the screen and the system's look:
// the Windows version class, system metrics, the screen resolution, the system colours with
// pens and brushes made from them, a few fonts and the standard cursors. One record for the
// program, built once at start-up; its colour part is rebuilt when the system colours change.
// Readers take the fields directly; only the user-interface thread touches it.

#include "platform/base/WinTypes.h"

constexpr int kUiPatternBrushCount = 4;
constexpr int kUiNumberFontCount = 2;

struct UiResources {
    UiResources();
    ~UiResources();
    UiResources(const UiResources&) = delete;
    UiResources& operator=(const UiResources&) = delete;

    // Reads the nine colours (and the four program-wide copies) and the four system brushes,
    // and makes the eight pens again in the current colours.
    void UpdateSysColors();
    // Reads the metrics, the screen resolution, the bits per pixel and the planes.
    void UpdateMetrics();
    // Deletes the pens, the brushes made here and the fonts; the stock objects stay.
    void Release();

    int m_cxVScroll = 0;
    int m_cyHScroll = 0;
    int m_cxIcon = 0;
    // Doubled: the version test that chooses them is always met.
    int m_cxBorder2 = 0;
    int m_cyBorder2 = 0;
    int m_cxScreen = 0;
    int m_cyScreen = 0;
    // Both from SM_CYFRAME.
    int m_cxFrame = 0;
    int m_cyFrame = 0;
    int m_cxPixelsPerInch = 0;
    int m_cyPixelsPerInch = 0;
    int m_nBitsPerPixel = 0;
    int m_nPlanes = 0;

    // Pens, owned.
    HPEN m_hpenDotted = nullptr;          // PS_DOT in COLOR_WINDOWTEXT
    HPEN m_hpenBtnHighlight = nullptr;
    HPEN m_hpenBtnShadow = nullptr;
    HPEN m_hpenWindowFrame = nullptr;
    HPEN m_hpenBtnText = nullptr;
    HPEN m_hpenBtnFace = nullptr;
    HPEN m_hpenWindowText = nullptr;
    HPEN m_hpenWindow = nullptr;

    // The system's brushes: not owned.
    HBRUSH m_hbrBtnFace = nullptr;
    HBRUSH m_hbrHighlight = nullptr;
    HBRUSH m_hbrWindow = nullptr;
    HBRUSH m_hbrWindowFrame = nullptr;

    // Dither patterns, owned: 12.5 %, 25 %, 50 % and 75 % of the pixels set.
    HBRUSH m_arrPatternBrushes[kUiPatternBrushCount] = {};
    // A solid COLOR_BTNFACE brush, owned.
    HBRUSH m_hbrFace = nullptr;

    COLORREF m_clrBtnFace = 0;
    COLORREF m_clrBtnShadow = 0;
    COLORREF m_clrBtnHighlight = 0;
    COLORREF m_clrBtnText = 0;
    COLORREF m_clrWindowFrame = 0;
    COLORREF m_clrWindow = 0;
    COLORREF m_clrWindowText = 0;
    COLORREF m_clrHighlightText = 0;
    COLORREF m_clrScrollBar = 0;

    // The system's cursors.
    HCURSOR m_hcurArrow = nullptr;
    HCURSOR m_hcurUpArrow = nullptr;
    HCURSOR m_hcurSizeAll = nullptr;
    HCURSOR m_hcurIBeam = nullptr;
    HCURSOR m_hcurCross = nullptr;
    HCURSOR m_hcurSizeNS = nullptr;
    HCURSOR m_hcurSizeWE = nullptr;
    HCURSOR m_hcurSizeNESW = nullptr;
    HCURSOR m_hcurSizeNWSE = nullptr;

    HFONT m_hFixedFont = nullptr;         // the stock ANSI_FIXED_FONT, not owned
    HFONT m_hInterfaceFont = nullptr;     // owned
    HFONT m_arrNumberFonts[kUiNumberFontCount] = {};   // the ruler numbers, owned

    int m_nWinVersion = 0;                // major << 16 | minor
    BOOL m_bWin32s = FALSE;
    BOOL m_bWin4 = FALSE;
    BOOL m_bNotWin4 = FALSE;
    BOOL m_bWin95 = FALSE;
    BOOL m_bWinNT = FALSE;
    BOOL m_bWin2000 = FALSE;
    BOOL m_bWinXP = FALSE;

private:
    void ReadVersion();
    void MakePatternBrushes();
    void DeletePens();
    void MakeFonts();
    void LoadCursors();
};

// The program's record, built on the first call (the start-up makes that call).
UiResources& GetUiResources();

// Copies of COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNFACE and COLOR_BTNHIGHLIGHT that follow
// UpdateSysColors.
extern COLORREF g_clrBtnText;
extern COLORREF g_clrBtnShadow;
extern COLORREF g_clrBtnFace;
extern COLORREF g_clrBtnHighlight;
