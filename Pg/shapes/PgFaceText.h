#pragma once
// The text faces of variables, vectors and buttons: a small rectangle of text on a board, with
// subscripts and superscripts written in brackets ("x[1][2]" is x with subscript 1 and
// superscript 2), and for buttons a raised or sunken push-button frame with a coloured strip
// at the left. CPgFaceIF holds what these elements share: where a new one is placed, its
// measured size, drawing, hit codes, selection marks and drag outline. A subclass supplies
// its text and, for buttons, whether the face is pressed.

#include "Pg/board/PgInterface.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/gdi/FontTypes.h"

class CDC;

// The kinds of a face segment.
constexpr BYTE kPgFacePlain = 0;
constexpr BYTE kPgFaceSubscript = 1;
constexpr BYTE kPgFaceSuperscript = 2;

// The button faces' colours; the strip takes the button's line colour.
constexpr COLORREF kPgFaceRaised = 0xC0C0C0;
constexpr COLORREF kPgFacePressed = 0x99A8AC;
constexpr COLORREF kPgFaceSelectionBrush = 0x95DBF5;
// The strip's width, in hundredths of a millimetre.
constexpr int kPgFaceStripHundredthsMm = 300;

// The hit codes of buttons: a motion button's face, a show/hide button's and a series' inner
// area. Elsewhere on a face the code is kPgHitMark.
constexpr int kPgHitMotionButton = 0x50000;
constexpr int kPgHitShowHideButton = 0x60000;
constexpr int kPgHitButtonSeries = 0x70000;

// Splits the markup into segments with their kinds; FALSE when a "[" has no "]" after it.
BOOL SplitFaceMarkup(const CString& strText, CStringArray* pSegments, CByteArray* pKinds);
// The face's size in document units, measured on the screen with the face font (its height
// in pixels).
void MeasureFaceText(SIZE* pOut, const CString& strText, const LOGFONTW* pFont);
// The same size in pixels of the face font.
SIZE MeasureFaceTextPixels(const CString& strText, const LOGFONTW* pFont);
// Draws the face text into the device rectangle; the background is filled unless bNoFill.
void DrawFaceText(const CString& strText, CDC* pDC, const LOGFONTW* pFont, COLORREF crText, COLORREF crBack,
                  const RECT& rcDevice, int bNoFill);
// The push-button frame over the device rectangle, raised or pressed, with its strip.
void DrawButtonFrame(CDC* pDC, const RECT& rcDevice, int bPressed, COLORREF crStrip);
// The strip's width in whole pixels.
int GetFaceStripPixels();
// The string table text of the id, up to 1023 characters; FALSE when there is none.
BOOL LoadStringById(CString* pOut, UINT nId);

class CPgFaceIF : public CPgInterface {
    DECLARE_DYNAMIC(CPgFaceIF)

public:
    enum FaceKind { kFaceVariable, kFaceVector, kFaceMotionButton, kFaceShowHideButton, kFaceButtonSeries };

    virtual void GetFaceText(CString& strOut) const = 0;
    virtual FaceKind GetFaceKind() const = 0;
    virtual BOOL IsFacePressed() const { return FALSE; }
    BOOL IsButtonFace() const { return GetFaceKind() >= kFaceMotionButton; }

    // The face font with its height in pixels, and the text and background colours: the
    // label mark's when the element has one, else the document's text font, black on white.
    LOGFONTW GetFaceFont() const;
    void GetFaceColours(COLORREF* pText, COLORREF* pBack) const;
    const RECT& GetLaidOutRect() const { return m_rcLaidOut; }

    // The last variable, vector or button in the board's object list, or null.
    static CPgBase* FindLastVariableOrButton(const CPgCollect* pBoard);

    void InitFromParams(const PgCreateParams* pParams) override;
    void RecomputeBoundRect() override;
    void EndMove(PgDragRecord* pRecord) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    void DrawHandles(CDC* pDC) override;

protected:
    RECT m_rcLaidOut = {0, 0, 0, 0};

private:
    // The text and font last measured, with the size in pixels; a recompute that leaves both
    // as they were measures nothing. cx -1 until the first measure.
    CString m_strMeasured;
    LOGFONTW m_lfMeasured{};
    SIZE m_szMeasuredPixels = {-1, -1};
};
