#pragma once
// The strokes of one Chinese character in writing order, read from the stroke dictionary, with
// the settings that show it: four fills, an outline, a display mode with a range of strokes,
// and the flashes and frequency of its stroke-by-stroke animation. It draws the character
// whole, in part or as one animation frame into a rectangle. It is not an element: the
// stroke-order element of a board and the stroke-order dialogs hold one.

#include "Pg/shapes/StrokeDictionary.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/base/Rect.h"

class CDC;
class CEasyFile;
class CFile;

// The frame of a character that is not animating.
constexpr WORD kStrokeNoFrame = 0xFFFF;
// Flags: bit 0 draws the stroke outlines.
constexpr LONG kStrokeDrawOutlines = 1;
// The display modes (the range page's order).
constexpr WORD kStrokeModeWhole = 1;
constexpr WORD kStrokeModeWholeAndOne = 2;
constexpr WORD kStrokeModeWholeUpToCurrent = 3;
constexpr WORD kStrokeModeWholeAndRange = 4;
constexpr WORD kStrokeModeOne = 32;
constexpr WORD kStrokeModeUpToCurrent = 48;
constexpr WORD kStrokeModeRange = 64;
// Flashes and frequency both lie in 1 .. 9.
constexpr int kStrokeSettingMin = 1;
constexpr int kStrokeSettingMax = 9;
// The fixed part of the stream record; then 4 bytes per stroke and 2 per point.
constexpr UINT kStrokeRecordFixedBytes = 132;

struct StrokePoint {
    BYTE x = 0;
    BYTE y = 0;
};

struct StrokeSpan {
    WORD nFirst = 0;
    WORD nCount = 0;
};

class CChineseStroke {
public:
    CChineseStroke();
    virtual ~CChineseStroke() = default;

    // ---- The dictionary.
    // 1 when the character's record was read; 0 (the object unchanged) when the file does not
    // open, its header differs, the code has no index entry, or the record is damaged.
    [[nodiscard]] int LoadCharStrokes(WORD wCode);
    // LoadCharStrokes; on failure the character is emptied (code, strokes and points 0).
    int SetCharacter(WORD wCode);
    // Rewrites the loaded character's stroke table in the working copy in the order given
    // (entry i := the current stroke pOrder[i]); the points stay. 1 on success, else 0.
    [[nodiscard]] int SaveCharStrokes(const LONG* pOrder);

    // ---- The stream record (the same in every stream form of its element).
    // Throws the archive's bad-index error for counts the record cannot hold.
    int ReadFrom(CEasyFile* pFile);
    int WriteTo(CEasyFile* pFile) const;
    UINT GetRecordSize() const;

    // ---- Animation.
    void StartAnimation() { m_nFrame = 0; }
    void StopAnimation() { m_nFrame = kStrokeNoFrame; }
    WORD GetFrame() const { return static_cast<WORD>(m_nFrame); }
    void SetFrame(WORD wFrame) { m_nFrame = wFrame; }
    // 2fn + 1, the frame that shows every stroke written.
    int GetLastFrame() const;
    // The editor's and the preview's timer interval: (f div 2 + 1000) div f ms.
    UINT GetTimerInterval() const;

    // ---- Drawing; rectangles are in device pixels and the character fills them.
    int DrawStroke(CDC* pDC, const RECT& rc, int nStroke, const SFillStyle* pFill, const LineAttr* pOutline) const;
    void DrawStrokeInColour(CDC* pDC, const RECT& rc, int nStroke, COLORREF cr) const;
    int DrawStrokeRange(CDC* pDC, const RECT& rc, int nFirst, int nLast, const SFillStyle* pFill,
                        const LineAttr* pOutline) const;
    void DrawStrokeRangeInColour(CDC* pDC, const RECT& rc, int nFirst, int nLast, COLORREF cr) const;
    int DrawStatic(CDC* pDC, const RECT& rc) const;
    // One animation frame, drawn through a memory bitmap so that it does not flicker; 0 for a
    // frame past the last.
    int DrawFrame(CDC* pDC, const RECT& rc, WORD wFrame) const;
    int DrawNextFrame(CDC* pDC, const RECT& rc);

    // ---- Fields.
    WORD GetCharacter() const { return m_wCharacter; }
    int GetStrokeCount() const { return m_nStrokeCount; }
    int GetPointCount() const { return m_nPointCount; }
    const StrokeSpan& GetStroke(int i) const { return m_arrStrokes[i]; }
    const StrokePoint& GetPoint(int i) const { return m_arrPoints[i]; }
    WORD GetDisplayMode() const { return m_wDisplayMode; }
    void SetDisplayMode(WORD wMode) { m_wDisplayMode = wMode; }
    BYTE GetRangeStart() const { return m_byRangeStart; }
    BYTE GetRangeEnd() const { return m_byRangeEnd; }
    void SetRange(BYTE byStart, BYTE byEnd)
    {
        m_byRangeStart = byStart;
        m_byRangeEnd = byEnd;
    }
    BYTE GetFlashes() const { return m_byFlashes; }
    void SetFlashes(BYTE by) { m_byFlashes = by; }
    BYTE GetFrequency() const { return m_byFrequency; }
    void SetFrequency(BYTE by) { m_byFrequency = by; }
    LONG GetFlags() const { return m_nFlags; }
    void SetFlags(LONG n) { m_nFlags = n; }
    SFillStyle& DefaultColour() { return m_defaultColour; }
    SFillStyle& AnimationBaseColour() { return m_baseColour; }
    SFillStyle& WrittenColour() { return m_writtenColour; }
    SFillStyle& UnwrittenColour() { return m_unwrittenColour; }
    LineAttr& Outline() { return m_outline; }
    // Sets the strokes directly (a sample or a test builds its character this way); FALSE and
    // nothing changed when they do not fit.
    BOOL SetStrokes(WORD wCode, const StrokeSpan* pStrokes, int nStrokes, const StrokePoint* pPoints, int nPoints);
    // The other's character and strokes; the settings stay.
    void TakeStrokesOf(const CChineseStroke& other)
    {
        (void)SetStrokes(other.m_wCharacter, other.m_arrStrokes, other.m_nStrokeCount, other.m_arrPoints,
                         other.m_nPointCount);
    }

private:
    // The file positioned on the code's record after its code, counts checked; FALSE when the
    // header or the index entry does not match.
    static BOOL SeekRecord(CFile& file, WORD wCode, WORD* pnPoints, WORD* pnStrokes);
    // The stroke's points mapped into the rectangle; the count of Bezier points, 0 for none.
    int MapStroke(const RECT& rc, int nStroke, POINT* pOut) const;
    const SFillStyle& BaseFill() const;
    void DrawFrameFills(CDC* pDC, const RECT& rc, int nFrame) const;
    const LineAttr* OutlineIfOn() const;

    DWORD m_nFrame = kStrokeNoFrame;   // a u16 in a 32-bit field
    SFillStyle m_defaultColour;
    SFillStyle m_baseColour;
    SFillStyle m_writtenColour;
    SFillStyle m_unwrittenColour;
    LineAttr m_outline;
    StrokePoint m_arrPoints[kStrokeMaxPoints];
    WORD m_nPointCount = 0;
    WORD m_nStrokeCount = 0;
    StrokeSpan m_arrStrokes[kStrokeMaxStrokes];
    LONG m_nFlags = kStrokeDrawOutlines;
    WORD m_wCharacter = 0;
    WORD m_wDisplayMode = kStrokeModeWhole;
    BYTE m_byRangeStart = 0;
    BYTE m_byRangeEnd = 0;
    BYTE m_byFlashes = 2;
    BYTE m_byFrequency = 3;
};
