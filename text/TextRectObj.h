#pragma once
// The text frame (type 30100), the program's text box: a quadrilateral given by four corners,
// with a border line and a fill, that owns one editable text and lays it out in its bounds
// shrunk by four margins. Rotation and shear move the corners; the text always lies in the
// bounding rectangle. Frames placed straight on a page grow and shrink with their text;
// frames in other containers keep the size they are given. Slide-layer frames, notes and table
// cell texts derive it and override the hooks below.

#include "framework/DrawableObj.h"
#include "graphics/LineAttr.h"

class CArchive;
class CEasyFile;
class CTextEditObj;
class CTextViewSite;

// The frame's hit code for one of its four corner points.
constexpr int kHitFrameCorner = 0xA00000;
// The centre-handle code: the object is moved, never reshaped.
constexpr int kHitCentreHandle = 0x500000;

// Layout mode flags.
constexpr DWORD kFrameFixedWidth = 0x1;   // the text wraps inside the frame
constexpr DWORD kFrameAutoWidth = 0x2;    // the text does not wrap; the width follows it
// Neither side of a frame is set below this, in document units.
constexpr int kFrameMinSide = 200;
// An edge catches a point this near, in document units.
constexpr int kFrameEdgeTolerance = 34;
// The type of the table cell that may host a frame.
constexpr WORD kTypeIdHostTableCell = 26020;
// The frame's display name ("文本框").
constexpr UINT IDS_TEXT_FRAME_NAME = 1859;
// The cursor the frame asks for.
constexpr int kTextFrameCursor = 24;
// ApplyFormat's kind that carries a whole line style: the record is a FRAMELINEFORMAT.
constexpr LONG kFormatWholeLineStyle = -1;
struct FRAMELINEFORMAT {
    LONG nKind = kFormatWholeLineStyle;
    LineAttr line;
};

// The bytes the frame's fields take after the common record: corners, margins, line, fill.
constexpr UINT kTextFrameFieldBytes = 104;

class CTextRectObj : public CDrawableObj {
    DECLARE_DYNCREATE(CTextRectObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(30100)

public:
    CTextRectObj();
    ~CTextRectObj() override;
    CTextRectObj(const CTextRectObj&) = delete;
    CTextRectObj& operator=(const CTextRectObj&) = delete;

    // ---- Frame operations (TextRectObj.cpp, TextRectObjGeometry.cpp, TextRectObjDraw.cpp)
    // The nine words of a line style, then the fill colour (-1 none); relays out the text.
    virtual void SetFrameStyle(const DWORD* pLineWords, COLORREF crFill);
    virtual LineAttr* GetLineAttr() { return &m_line; }
    virtual SFillStyle* GetFillStyle() { return &m_fill; }
    virtual void SetFillStyle(const SFillStyle* pFill);
    // -1 gives no fill; any other value a solid fill of that colour.
    virtual void SetFillColor(COLORREF crFill);
    virtual COLORREF GetFillColor();
    // Moves the corners and places the text there without breaking its rows again.
    virtual void MoveBy(int dx, int dy);
    // One step of a resize drag that places the text without breaking its rows again.
    virtual void ResizeStepPlaced(int nHitCode, int dx, int dy);
    // Stores the bounds from GetBounds and, with bPlaceText, places the text in the margin
    // rectangle and lets it break its rows again.
    virtual void Relayout(BOOL bPlaceText);
    // 0x500000 when the point lies near one of the four edges, else 0.
    virtual int HitTestBorder(POINT pt);
    // The fill inside the corners, then the four edges with the line style.
    virtual void DrawFrame(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    // The inner text, clipped to the bounds.
    virtual void DrawText(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    virtual BOOL IsTextFrame() const { return TRUE; }
    // The corners become the rectangle; no side stays below 200 units.
    virtual void SetFrameRect(int nLeft, int nTop, int nRight, int nBottom);
    // Command 33918: the frame takes the size of its text and margins (undo kind 24).
    virtual void FitToText();
    // The line style and fill sheet (undo kind 24); TRUE on OK. The arguments are not used.
    virtual BOOL ShowProperties(WPARAM wUnused = 0, LPARAM lUnused1 = 0, LPARAM lUnused2 = 0);

    // ---- Drawable operations
    int GetClassTypeId() const override { return kTypeId; }
    void GetDisplayName(CString& strName) const override;
    BOOL AcceptsTextFormat() override { return TRUE; }
    void OnContentChanged(CDrawableObj* pChild) override;
    void SetPageIndex(int nPageIndex) override;
    // Places the frame as an axis-parallel rectangle there, the text in its margins.
    void SetBounds(int nLeft, int nTop, int nRight, int nBottom) override;
    void GetBounds(RECT* pRect) override;
    // The bounds follow the corners (and the fit); the corners stay.
    void UpdateBounds() override;
    void Relayout() override { Relayout(TRUE); }
    void OffsetBy(int dx, int dy) override;
    // wParam the angle in 1/100 degree counter-clockwise, lParam a const POINT* centre (null:
    // the rotation centre).
    void RotateBy(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void GetShearAnchor(POINT* pAnchor, LPARAM lKind) override;
    // wParam the hit code, lParam dx, lExtra dy.
    void TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;

    // The tracks take the selection tool's track record (TextRectObjTrack.cpp).
    void BeginMoveTrack(LPARAM lRecord) override;
    void TrackMove(LPARAM lRecord) override;
    void EndMoveTrack(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    void BeginRotateTrack(LPARAM lRecord) override;
    void TrackRotate(LPARAM lRecord) override;
    void EndRotateTrack(LPARAM lRecord) override;
    void BeginShearTrack(LPARAM lRecord) override;
    void TrackShear(LPARAM lRecord) override;
    void EndShearTrack(LPARAM lRecord) override;
    // The creation drag; (lParam, lExtra) is the point in page units.
    int BeginDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int TrackDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int EndDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;

    // Hit tests (TextRectObjHitTest.cpp).
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    BOOL HitTestPoint(const POINT* pPoint, int nTolerance) override;
    int GetCursorForPoint(POINT /*point*/) override { return kTextFrameCursor; }

    // Drawing (TextRectObjDraw.cpp).
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override { Draw(pDC, pMapper, nFlags); }
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTrackingOutline(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void DrawSelectionFrame(CDC* pDC, LPARAM lUnused1 = 0, LPARAM lUnused2 = 0) override;
    void ResetTracking() override;

    // Editing relays (TextRectObjEdit.cpp).
    BOOL OnLButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnLButtonUp(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnLButtonDblClk(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnMouseMove(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // While the frame is edited its text takes a right press first.
    BOOL OnRButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnChar(UINT nChar) override;
    BOOL InsertText(const WCHAR* pszText, int nCount) override;
    BOOL EditDrawingProperties() override { return ShowProperties(); }
    // The FORMATRECORD's kind: 0 fill words, 1 line colour, 2 line width, 3 dash type, -1 a
    // whole line style.
    void ApplyFormat(LPARAM lFormat) override;

    // Records (TextRectObjSerialize.cpp): the common record, the four corners, the four
    // margins, the raw line style and fill, then the inner text's record in the same form.
    // A failed load destroys the inner text.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    // The two forms of older files: with line and fill but no margins, and the oldest with
    // the corners alone. Each replaces the inner text.
    [[nodiscard]] BOOL LoadWithoutMarginsFromStream(CEasyFile* pFile);
    [[nodiscard]] BOOL LoadOldestFromStream(CEasyFile* pFile);

    // Starts (bOn) or ends the editing of the inner text.
    virtual void OpenOrClose(CTextViewSite* pView, BOOL bOn);

    // The inner text; made with the frame's document on first use, null without a document.
    CTextEditObj* GetInnerText();
    const POINT* GetCorners() const { return m_arrCorners; }
    const LONG* GetMargins() const { return m_arrMargins; }
    DWORD GetLayoutFlags() const { return m_dwLayoutFlags; }
    void SetLayoutFlags(DWORD dwFlags) { m_dwLayoutFlags = dwFlags; }
    BOOL IsEditing() const { return m_bEditing != 0; }
    void SetEditing(BOOL bEditing) { m_bEditing = bEditing ? 1 : 0; }
    // Whether the frame is fitted to its text: it lies straight on a page.
    BOOL IsOnPage() const;

    // The first corner with the extreme coordinate for the shear kind: 10 the largest y, 12
    // the largest x, 14 the smallest x, 16 the smallest y; (0, 0) for other kinds.
    static POINT ShearAnchorOfCorners(const POINT* pCorners, int nKind);

    // The remembered corner index of the last hit, -1 for none.
    int m_nHitCorner = -1;

protected:
    // Messages; each is virtual so that derived frames can answer in their own way.
    virtual LONG OnCreate(LPARAM lParam);
    virtual LONG OnDestroy();
    virtual LONG OnActivate(WPARAM wParam, LPARAM lParam);
    virtual LONG FindObjectById(LPARAM lParam);
    LONG OnGetTextState(WPARAM wParam, LPARAM lParam) { return RelayToText(2326, wParam, lParam); }
    LONG OnCaretToStart(WPARAM wParam, LPARAM lParam);
    LONG OnCaretToEnd(WPARAM wParam, LPARAM lParam);
    LONG OnGetAlignment() { return RelayToText(2060, 0, 0); }
    // The formatting relays: those that report a value answer the text's answer, the others TRUE.
    // A font request answers whether the text changed, so that one that changes nothing
    // leaves the document unmodified.
    LONG OnFontRequest(WPARAM w, LPARAM l) { return RelayToText(2049, w, l); }
    LONG OnColorRequest(WPARAM w, LPARAM l) { return RelayToText(2050, w, l); }
    LONG OnLineSpacingRequest(WPARAM w, LPARAM l) { return RelayAndConfirm(2052, w, l); }
    LONG OnCharSpacingRequest(WPARAM w, LPARAM l) { return RelayAndConfirm(2053, w, l); }
    LONG OnAlignmentRequest(WPARAM w, LPARAM l) { return RelayAndConfirm(2054, w, l); }
    LONG OnSpreadRequest(WPARAM w, LPARAM l) { return RelayAndConfirm(2055, w, l); }
    LONG OnWholeTextFont(WPARAM w, LPARAM l) { return RelayAndConfirm(2058, w, l); }
    LONG OnWholeTextColor(WPARAM w, LPARAM l) { return RelayToText(2059, w, l); }
    LONG OnGetParagraphFormat(WPARAM w, LPARAM l) { return RelayToText(2061, w, l); }
    LONG OnParagraphDialog(WPARAM w, LPARAM l) { return RelayToText(2062, w, l); }
    LONG OnFontDialog(WPARAM w, LPARAM l) { return RelayAndConfirm(2063, w, l); }
    LONG OnBulletRequest(WPARAM w, LPARAM l) { return RelayAndConfirm(2066, w, l); }
    LONG OnInsertSymbol(WPARAM w, LPARAM l) { return RelayAndConfirm(2329, w, l); }
    LONG RelayToText(UINT nMessage, WPARAM wParam, LPARAM lParam);
    LONG RelayAndConfirm(UINT nMessage, WPARAM wParam, LPARAM lParam);

    // The inner text a new or reloaded frame takes; slide-layer frames take their own kind.
    virtual CTextEditObj* CreateInnerText();
    void DestroyInnerText();
    // Fetches the text's state and makes the caret be re-created where it now stands.
    void RefreshCaret();
    // The margin rectangle of the bounds, normalised.
    RECT GetTextRect() const;
    void SetCornersFromRect(const RECT& rc);
    void CentreOnBounds();
    // Every row of the inner text is broken again at its next layout.
    void MarkRowsForRelayout();
    // The inner text drawn with or without the clip to the bounds.
    void DrawInnerText(CDC* pDC, CUnitMapper* pMapper, int nFlags, BOOL bClip);
    // Page units to device pixels: through the mapper when one is given, else the active view.
    void ToDevice(CUnitMapper* pMapper, POINT* pPoints, int nCount) const;
    // The undo record of kind 24 with the page index and the object id, and the frame's state.
    BOOL BeginAttributeUndo();

    // Whether the record holds the four margins; the table cell's text stores none.
    virtual BOOL StoresMargins() const { return TRUE; }
    // The bytes of fields 2 to 8: 104, or 88 without the margins.
    UINT GetFrameFieldBytes() const;
    // Fields 2 to 8 of the record, and back; a read applies nothing unless all of them came.
    void PackFrameFields(BYTE* pOut) const;
    void UnpackFrameFields(const BYTE* pIn);
    void WriteFrameFields(CArchive& ar) const;
    [[nodiscard]] BOOL ReadFrameFields(CArchive& ar);
    void WriteFrameFields(CEasyFile* pFile) const;
    [[nodiscard]] BOOL ReadFrameFields(CEasyFile* pFile);
    // The check of the stored class version, then fields 1 to 8; FALSE fails the load.
    [[nodiscard]] BOOL LoadFrameRecord(CArchive& ar);
    BOOL FailLoad();

    // Top-left, top-right, bottom-right, bottom-left.
    POINT m_arrCorners[4] = {};
    // Left, right, top, bottom: 2 mm and 1 mm in document units.
    LONG m_arrMargins[4] = {81, 81, 40, 40};
    DWORD m_dwLayoutFlags = 0;
    LineAttr m_line;
    // Type, colour, pattern, next word, flag bytes.
    SFillStyle m_fill = SFillStyle(kFillSolid, 0, 0, -1);
    // The corners and bounds as a resize, rotation or shear drag found them.
    POINT m_arrSavedCorners[4] = {};
    RECT m_rcSaved = {0, 0, 0, 0};
    CTextEditObj* m_pText = nullptr;   // owned: destroyed with the frame
    // 1 while the user works inside the text; the selection frame is hatched then, else dotted.
    int32_t m_bEditing = 1;

private:
    void WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    [[nodiscard]] BOOL LoadOlderForm(CEasyFile* pFile, BOOL bWithStyles);
    [[nodiscard]] BOOL LoadArchive(CArchive& ar, void* pContext);
    void ResizeFromSaved(int nHitCode, int dx, int dy, BOOL bCornerHandleOnly);

    // Nested fits stop here, so that a fit that cannot settle never recurses without end.
    int m_nFitDepth = 0;
};
