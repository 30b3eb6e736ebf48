#pragma once
// A static control that rolls a list of credit lines upwards, one pixel per tick, over a tiled
// background picture. The last character of a line gives its kind (title, group, subgroup,
// picture or plain) and with it its font and colour; that character is never shown. It draws
// only its own text layer and does not take input.

#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Static.h"

constexpr UINT_PTR kCreditsTimerId = 150;
// The key colour of the text layer when a background picture shows through it.
constexpr COLORREF kCreditsKeyColour = RGB(192, 192, 192);

enum class CreditLineKind { Title, Group, Subgroup, Picture, Plain };

// How one line is drawn: its kind, the text shown (the kind code taken off), the font cell
// height and weight, and the index of its colour.
struct CreditLineLook {
    CreditLineKind kind = CreditLineKind::Plain;
    CString strText;
    int nHeight = 15;
    int nWeight = 100;
    int nColourIndex = 4;
};

class CCreditStatic : public CStatic {
public:
    static constexpr int kColourCount = 5;
    static constexpr int kIntervalCount = 3;

    CCreditStatic() = default;
    ~CCreditStatic() override;
    CCreditStatic(const CCreditStatic&) = delete;
    CCreditStatic& operator=(const CCreditStatic&) = delete;

    // Every separator ends a line; the text after the last one is the last line, also empty.
    void SetLines(const CString& strText, WCHAR chSeparator);
    void SetTickInterval(int nIndex, UINT nMilliseconds);
    void SetKindColour(int nIndex, COLORREF crColour);
    void SetTransparentMode(BOOL bTransparent) { m_bTransparent = bTransparent; }
    // A bitmap of the program's resources tiled behind the text; 0 when it cannot be loaded.
    [[nodiscard]] int SetBackgroundPicture(UINT nIDBitmap);
    // 0 without lines; otherwise starts the timer at the current interval.
    int StartRolling();

    static CreditLineLook LookOf(const CString& strLine);
    const std::vector<CString>& GetLines() const { return m_arrLines; }
    COLORREF GetKindColour(int nIndex) const { return m_crColours[nIndex]; }
    UINT GetTickInterval() const { return m_nIntervals[m_nIntervalIndex]; }
    BOOL IsRolling() const { return m_nTimer != 0; }
    int GetBandWidth() const { return m_nBandWidth; }
    BOOL IsFirstPass() const { return m_bFirstPass; }
    const CString& GetCurrentLine() const { return m_strCurrent; }
    // One tick of the rolling, as the timer gives it.
    void Tick();

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    COLORREF KeyColour() const;
    BOOL EnsureBackBuffer(CDC& dcScreen);
    void StepToNextLine(BOOL& bMeasure);
    void ScrollLayer(CDC& dcLayer);
    void DrawCurrentLine(CDC& dcLayer, BOOL bMeasure);
    void StartPictureLine(const CString& strName);
    void DrawRisingPicture(CDC& dcLayer);
    void BuildStillScreen(CDC& dcLayer);
    // Puts the layer on the screen over the tiled picture.
    void Present(CDC& dcScreen);
    CRect BandRect() const;
    BOOL MakeFont(CFont& font, const CreditLineLook& look) const;

    std::vector<CString> m_arrLines;
    // Index of the line that comes next; m_arrLines.size() when the list is exhausted.
    size_t m_nNextLine = 0;
    CString m_strCurrent;
    COLORREF m_crColours[kColourCount] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 255),
                                          RGB(255, 255, 255)};
    UINT m_nIntervals[kIntervalCount] = {70, 40, 10};
    int m_nIntervalIndex = 1;
    int m_nScrollStep = -1;
    int m_nRisen = 0;
    int m_nTickCounter = 1;
    int m_nLineHeight = 15;
    BOOL m_bFirstPass = TRUE;
    int m_nBandWidth = 0;
    BOOL m_bTransparent = FALSE;
    CBitmap m_background;
    CPalette m_palette;
    int m_cxBackground = 0;
    int m_cyBackground = 0;
    CBitmap m_picture;
    CSize m_sizePicture;
    CPoint m_ptPicture;
    BOOL m_bPictureRising = FALSE;
    CBitmap m_backBuffer;
    CSize m_sizeBackBuffer;
    UINT_PTR m_nTimer = 0;
};
