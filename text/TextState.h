#pragma once
// The caret and selection state of one text: where the caret stands and which row holds it
// (CTypeInfo), whether it shows (CCaret), and the selection with the highlight rectangles of
// each selected row (CTextSel). The text creates it with its creation message and deletes it
// with its destroy message. The caret record itself is one program-wide record shared by every
// text and view: only the text being edited writes it.

#include "platform/base/Rect.h"

class CDC;
class CTextObj;
class CTextViewSite;
class CUnitMapper;

// The row cache's count while it is stale.
constexpr int kRowCacheStale = -2;
// Caret change flags.
constexpr int kCaretShapeChanged = 0x1;
constexpr int kCaretPositionChanged = 0x2;
// CCaret::SetShape keeps the style for this value.
constexpr int kCaretKeepStyle = 0xFFFF;
// The rectangle blocks of highlighted rows come from this heap of the pool.
constexpr int kHeapSelectionRects = 4;

// The row cache of the caret.
struct CTypeInfo {
    int nCaret = 0;          // readers take the absolute value
    int nPageIndex = 0;
    int nDocValue = 0;
    int nLayoutWidth = 0;
    int nRow = 0;
    int nLastRow = 0;
    int nRowStart = 0;
    int nRowCount = 0;       // kRowCacheStale: the cache must be recomputed
    RECT rcRow = {0, 0, 0, 0};   // page pixels, across the whole width of the text

    BOOL IsValid() const { return nRowCount != kRowCacheStale; }
    void GetRowAndCaret(int* pRow, int* pCaret) const;
};

// The program-wide caret record and the per-text visible flag.
class CCaret {
public:
    struct SHARED {
        int nHeight = 0;
        int nAngle = 0;      // tenths of a degree
        int nStyle = 0;
        int nChanged = 0;
        POINT pt = {0, 0};   // document units
        POINT ptRemembered = {0, 0};
    };
    static SHARED& Shared();

    static void SetShape(int nHeight, int nAngle, int nStyle, BOOL bForce);
    // Remember mode 0 copies both coordinates, 1 only x, 2 only y, others none.
    static void SetPosition(int x, int y, int nRememberMode);
    static void Create(CTextViewSite* pView);
    static void ApplyPosition(CTextViewSite* pView, const CUnitMapper* pMapper);
    static void Update(int* pVisible, CTextViewSite* pView, const CUnitMapper* pMapper);

    int m_bVisible = 0;
};

// One highlighted row: its rectangles in page pixels, from heap 4 of the pool.
struct SELROW {
    int nRects = 0;
    RECT* pRects = nullptr;
    RECT rcBounds = {0, 0, 0, 0};
};

// A character range: anchor and signed length; the moving end is anchor + length.
struct SEL {
    int nAnchor = 0;
    int nLength = 0;
    BOOL Get(int* pAnchor, int* pLength) const;
};

class CTextSel {
public:
    CTextSel() = default;
    ~CTextSel();
    CTextSel(const CTextSel&) = delete;
    CTextSel& operator=(const CTextSel&) = delete;

    BOOL GetRange(int* pStart, int* pLength) const;
    void SetRowCount(int nCount);
    void FreeRows(BOOL bAll);
    int RowSlot(int nRow) const;
    BOOL GetRowRectCount(int nRow, int* pCount) const;
    BOOL GetRowRects(int nRow, RECT** ppRects) const;
    void SetRowRects(int nRow, const RECT* pRects, int nCount);
    void InvertRow(CDC* pDC, int nRow) const;
    void InvertAll(CDC* pDC) const;
    BOOL HitTest(POINT pt) const;
    BOOL GetMovingEndPoint(POINT* pOut) const;

    int GetRowCount() const { return m_nRowCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetFirstRow() const { return m_nFirstRow; }
    void SetFirstRow(int nRow) { m_nFirstRow = nRow; }
    SELROW* GetRowAt(int nSlot) const;
    // Every rectangle of every held row, and the rows' bounds, through the conversion.
    template <class Convert>
    void ConvertRects(Convert convert)
    {
        const int nRows = m_nRowCount < 0 ? -m_nRowCount : m_nRowCount;
        for (int nSlot = 0; nSlot < nRows && nSlot < m_nCapacity; ++nSlot) {
            convert(m_pRows[nSlot].pRects, m_pRows[nSlot].nRects);
            convert(&m_pRows[nSlot].rcBounds, 1);
        }
    }

    SEL m_sel;

private:
    void FreeRowRects(int nFrom, int nTo);

    int m_nFirstRow = 0;
    int m_nRowCount = 0;     // signed: negative when the rows run up from the first row
    int m_nCapacity = 0;
    SELROW* m_pRows = nullptr;   // owned: from heap 4 of the pool
};

class CTextState {
public:
    CTextState();
    ~CTextState();
    CTextState(const CTextState&) = delete;
    CTextState& operator=(const CTextState&) = delete;

    int SetActive(int bActive);
    int GetCaretIndex() const;
    BOOL IsCaretAt(int nPos) const;
    int SetCaretIndex(int nPos);
    int ExtendTo(int nPos);
    BOOL ClearSelection();
    void Refresh(BOOL bScroll);
    void Activate();
    void DestroyCaret();
    void UpdateCaret();
    void EnsureCaretVisible();
    // Null without a view; the caller deletes the DC.
    CDC* CreateViewDC() const;
    void DrawSelection(CDC* pDC) const;
    void DrawSelectionRow(CDC* pDC, int nRow) const;
    // Around a zoom change: the caret row, the highlight rectangles and the caret height go to
    // document units before the zoom changes and back to page pixels after it.
    void ToLogical();
    void ToDevice();
    void OnTextChanged(int nPos, int nRemoved, int nInserted);
    void OnFormatChanged(int nStart, int nCount);
    BOOL GetSelection(int* pStart, int* pLength) const { return m_sel.GetRange(pStart, pLength); }
    BOOL HasSelection() const { return m_sel.m_sel.nLength != 0; }
    void MarkRowCacheStale() { m_type.nRowCount = kRowCacheStale; }

    CTextObj* GetOwner() const { return m_pOwner; }
    void SetOwner(CTextObj* pOwner) { m_pOwner = pOwner; }
    CTextViewSite* GetView() const { return m_pView; }
    void SetView(CTextViewSite* pView) { m_pView = pView; }
    // The view's own mapper, zoom and all, once a view shows the text; the screen's before.
    const CUnitMapper* GetUnitMapper() const;

    int m_bActive = 0;
    CTypeInfo m_type;
    CCaret m_caret;
    CTextSel m_sel;
    int m_nCompositionLength = 0;

private:
    CTextObj* m_pOwner = nullptr;
    CTextViewSite* m_pView = nullptr;
    int m_bDrawSelection = 1;
    const CUnitMapper* m_pScreenMapper = nullptr;
};
