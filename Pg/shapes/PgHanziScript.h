#pragma once
// The stroke-order element: a rectangle of the board, its sides hidden, that shows one Chinese
// character inside its box and plays the order of its strokes in the editor and in shows. The
// strokes and their settings live in the CChineseStroke it holds. It cannot be rotated.

#include "Pg/shapes/ChineseStroke.h"
#include "Pg/shapes/PgRectangleIF.h"

class CDrawableObj;

constexpr int kPgClassHanziScript = 10060;
constexpr UINT_PTR kPgStrokeTimerId = 3122;
// The editing view's command that plays and stops the stroke animation.
constexpr UINT kPgCommandPlayStrokes = 35261;

class CPgHanziScript : public CPgRectangleIF {
    DECLARE_DYNCREATE(CPgHanziScript)
    DECLARE_OBJECT_TYPEID(10060)

public:
    // The rectangle's creation; the element's and every side's line kind 0; not rotatable.
    void InitFromParams(const PgCreateParams* pParams) override;
    void GetDisplayName(CString& strOut) const override;
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanCopyAsFree() const override { return FALSE; }
    // A click that made no box gives a 20 mm square.
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    // The character, range, colour, outline, box and size pages; 1 on OK.
    int ShowProperties(int x, int y, UINT nFlags) override;
    // Side middles (4 + i), then the polygon's answers, then anywhere inside the box.
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    // Nothing while a show plays (the show draws the character at its step).
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // The box's fill and sides, then the character in its display mode.
    void DrawCharacterBox(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    // The box and the character at one animation frame: past the last frame the written
    // character stays. The show draws a stroke element this way.
    void DrawCharacterAtFrame(CDC* pDC, CUnitMapper* pMapper, WORD wFrame);
    // The bounding rectangle in device pixels of the drawing or the view.
    RECT GetDeviceBox() const;

    CChineseStroke& Stroke() { return m_stroke; }
    const CChineseStroke& Stroke() const { return m_stroke; }

    // ---- Records: the rectangle's, then the stroke record (undo kinds 10 and 11, redo 9 and 11).
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // The editing view's stroke timer (3122): the next frame on the view's window, drawn as on
    // its tracking context; past the last frame the view's play command runs again, which
    // stops it.
    static void AnimationTimerProc(HWND hWnd, UINT nMessage, UINT_PTR nIdEvent, DWORD dwTime);

private:
    CChineseStroke m_stroke;
};

// The stroke-order element behind a handle, or null.
CPgHanziScript* PgHanziScriptOf(const CDrawableObj* pHandle);
