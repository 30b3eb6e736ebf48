#pragma once
// The editable rich text (type 4003): the text of text frames, table cells, notes and
// slide-layer holders. Beside the characters of CTextObj it keeps one list per attribute
// (effective, Latin and East-Asian fonts, colours, spacing, fields, paragraphs, embedded
// objects, triples), the laid-out rows and the word segments that row breaking uses. Every
// edit changes the characters, every list, the segments and the rows in one step.
//
// Invariants of every editing path: the text ends with a paragraph mark; each mark has its
// paragraph record; every run list covers the whole text; the rows partition the text and
// never cross a mark; each U+000F has its object, whose parent is the text.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/ILongList.h"
#include "framework/IObOddList.h"
#include "framework/ITriLongOddList.h"
#include "framework/IntArray.h"
#include "framework/LRObjectList.h"
#include "framework/RLongList.h"
#include "text/TextEditRow.h"
#include "text/TextObj.h"

class CArchive;
class CFile;
class CBulletInfo;
class CDocData;
class CDocTables;
class CFieldInfoEx;
class CFontInfo;
class CParaInfo;
class CTextEditRow;
class CTextParaHost;
class CUndoRedo;
class CDWordArray;
class CRectArray;
struct STextAnimationFormat;
struct STextPieceSet;
struct DibSection;
template <class TYPE, class ARG_TYPE> class CArray;
namespace text_layout {
class CLayoutPassCache;
}

// Where the last segment lookup ended, so that the next one need not walk from the start.
struct SEGMENTHINT {
    size_t nIndex = 0;
    int nStart = 0;
};

constexpr WORD TEXTLIST_FONT = 4010;
constexpr WORD TEXTLIST_COLOR = 4020;
constexpr WORD TEXTLIST_PARAGRAPHS = 4030;
constexpr WORD TEXTLIST_SPACING = 4040;
constexpr WORD TEXTLIST_OBJECTS = 4050;
constexpr WORD TEXTLIST_TRIPLES = 4060;
constexpr WORD TEXTLIST_FIELDS = 4080;
constexpr WORD TEXTLIST_LATINFONT = 102;
constexpr WORD TEXTLIST_ASIANFONT = 358;

// Formula kinds whose place in a baseline row follows their own metrics.
constexpr WORD kTypeFormulaFraction = 31201;
constexpr WORD kTypeFormulaFractionAlt = 31202;
constexpr WORD kTypeFormulaStackFirst = 31700;
constexpr WORD kTypeFormulaStackLast = 31799;
constexpr int kVerticalAlignBaseline = 2;

constexpr WCHAR kParagraphMark = 0x000D;
constexpr WCHAR kObjectMark = 0x000F;
constexpr int kUnboundedWidth = 0x7FFFFFFF;
constexpr int kDefaultLayoutExtent = 1000000;
// Break segments are stored in pieces of at most this many characters.
constexpr int kMaxSegmentLength = 61440;

// Fragment parts.
constexpr DWORD kFragUnicode = 0x1;
constexpr DWORD kFragLegacyBlock = 0x100000;
constexpr DWORD kFragObjects = 0x200000;
constexpr DWORD kFragParagraphs = 0x400000;
constexpr DWORD kFragTriples = 0x800000;
constexpr DWORD kFragSpacing = 0x1000000;
constexpr DWORD kFragColors = 0x4000000;
constexpr DWORD kFragFonts = 0x8000000;
constexpr DWORD kFragChars = 0x10000000;
constexpr DWORD kFragFlags = 0x20000000;
constexpr DWORD kFragFull = 0x3FE00000;

// The attributes an insertion gives its characters.
struct TEXTINSERTATTR {
    int nLatinFont = -1;
    int nAsianFont = -1;
    int nColor = 0;
};

// The font dialog's result (message 2063 and 2064): two font changes under one mask, and a
// colour when bColor is set.
struct TEXTFONTDIALOG {
    const CFontInfo* pChangeA = nullptr;
    const CFontInfo* pChangeB = nullptr;
    COLORREF color = 0;
    BOOL bColor = FALSE;
};

// A bullet request (message 2066): the bullet record the paragraphs take (null removes their
// bullets) at a level and colour, or, when pFontChange is set, a change of their bullet fonts.
struct TEXTBULLETREQUEST {
    const CBulletInfo* pBullet = nullptr;
    int nLevel = 0;
    COLORREF crBullet = 0;
    // Without a selection: every paragraph of the caret's list, not only its level's run.
    BOOL bWholeList = FALSE;
    const CFontInfo* pFontChange = nullptr;
    DWORD dwFontMask = 0;
};

// The geometry of one row as drawing, caret and selection need it.
struct ROWGEOMETRY {
    int nStart = 0;
    int nCount = 0;
    int x = 0;
    int y = 0;
    int nHeight = 0;
    int nAscent = 0;
    int nSpaceBefore = 0;
    int nSpaceAfter = 0;
    int nVertical = 0;
};

// Hit codes of ClassifyPoint.
constexpr int kTextHitOutside = 0;
constexpr int kTextHitLineBox = 1;
constexpr int kTextHitAboveLineBox = 2;
constexpr int kTextHitBelowLineBox = 4;
constexpr int kTextHitLeftOfRow = 16;
constexpr int kTextHitRightOfRow = 32;
constexpr int kTextHitAboveFirstRow = 256;
constexpr int kTextHitBetweenBands = 512;
constexpr int kTextHitBelowRows = 1024;

class CTextEditObj : public CTextObj {
    DECLARE_DYNCREATE(CTextEditObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(4003)

public:
    CTextEditObj();
    ~CTextEditObj() override;

    // Storage (TextEditObjSerialize.cpp).
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    void ImportDocTables(void* pSourceTables) override;

    // CDrawableObj slots.
    void OnContentChanged(CDrawableObj* pChild) override;
    void RecalcLayout() override;
    void PlaceInRect(RECT rc) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Relayout() override { Relayout(0); }

    // Text slots.
    CTextState* GetTextState() override;
    void DeleteAttributeRange(int nPos, int nCount) override;
    void ReplaceAttributeRange(int nPos, int nRemoved, const WCHAR* pChars, int nInserted) override;
    int ClassifyPoint(POINT pt, int* pRow) override;
    void DrawRow(CDC* pDC, CUnitMapper* pMapper, int nRow, int nStart, int x, int y, int nWidth, void* pPara,
                 const SEL* pRanges, int nRanges) override;
    // How far the paragraph's vertical alignment moves a row's text and objects down inside
    // its line spacing.
    virtual int RowVerticalOffset(const CParaInfo* pPara, int nRowHeight) const;

    // Editing primitives (TextEditObjEdit.cpp); each returns the first row to re-lay out.
    int ReplaceChars(int nPos, int nRemoved, const WCHAR* pChars, int nCount);
    int DeleteChars(int nPos, int nCount);
    int InsertWithAttributes(int nPos, int nRemoved, const WCHAR* pChars, int nCount, const TEXTINSERTATTR& attr);
    int AdjustRowsForEdit(int nPos, int nRemoved, int nInserted);
    int FirstRowAnEditMoves(int nRow, int nPos, int nInserted, BOOL bMarkRemoved);
    // Deletes a range across paragraph marks: the surviving paragraph takes the first one's format.
    int DeleteText(int nPos, int nCount);
    void SetRequestedFonts(int nPos, int nCount, int nLatin, int nAsian);
    // The slot of formulas has no final mark and overrides it with nothing.
    virtual void EnsureFinalParagraphMark();
    void NotifyTextChanged(int nPos, int nRemoved, int nInserted);
    void NotifyRangeChanged(int nPos, int nCount);
    // After a change of the attributes of a range: its rows are broken again and the views told.
    void RestyleRange(int nPos, int nCount);

    // Caret and selection (TextEditObjCaret.cpp). A position at or past the end becomes the
    // final mark's; a position after a paragraph mark always starts its row.
    BOOL MoveCaretTo(int nPos, BOOL bRowStart, int nScroll);
    void ExtendSelectionTo(int nPos, BOOL bRowStart, int nScroll);
    void MoveCaretToStart();
    void MoveCaretToEnd();
    void SelectAll();
    void SelectWordAt(int nPos);
    BOOL IsWordBoundary(int nPos) const;
    int PrevWordBoundary(int nPos) const;
    int NextWordBoundary(int nPos) const;
    // The final paragraph mark is never replaced or deleted; FALSE when nothing is left.
    BOOL ClipSelectionToText(int* pStart, int* pCount) const;
    // The last position a caret or an edit may reach: the final mark's, or the length in a
    // text that has no final mark.
    virtual int GetCaretLimit() const;
    // Whether typing styles the text as mathematics, and whether the styling may change it:
    // the view's math input and smart italic switches here, the document's automatic formula
    // style in a slot.
    virtual BOOL IsMathInputOn();
    virtual BOOL IsMathStylingOn();
    // Whether Ctrl with Left or Right may enter an object or leave the text.
    virtual BOOL LeavesByWord() const { return TRUE; }
    // Whether a table in another document's fragment stays a table here.
    virtual BOOL KeepsForeignTables() const { return TRUE; }
    void FixCaretAtEnd();
    int GetCaretPosition() const;
    BOOL IsBulletSelected() const { return m_bBulletSelected; }
    void FillCaretInfo(CTextState* pState, BOOL bRecompute) override;
    void UpdateCaret(CTextState* pState, int nMode) override;
    void UpdateSelectionHighlight(CTextState* pState, int nOldStart, int nOldLength) override;
    void SelectStateRange(CTextState* pState) override;

    // Input (TextEditObjInput.cpp, TextEditObjKeys.cpp).
    TEXTINSERTATTR GetInsertAttributes(const WCHAR* pChars, int nCount);
    BOOL InsertParagraphMark();
    BOOL DeleteBackward();
    int FindParagraphStart(int nPos) const;
    // The position of the mark that ends the paragraph holding nPos.
    int FindParagraphEnd(int nPos) const;
    BOOL OnKeyDown(WPARAM wKey, LPARAM lCount, LPARAM lFlags) override;
    BOOL OnLButtonDown(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonUp(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonDblClk(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnMouseMove(WPARAM wFlags, LPARAM x, LPARAM y) override;
    // A right press on the embedded object the caret is in goes to that object (a formula
    // table answers with its sheet); anywhere else the text does not take it.
    BOOL OnRButtonDown(WPARAM wFlags, LPARAM x, LPARAM y) override;
    // Slot 97 also makes the embedded object under the point the active child; slot 98 takes
    // the point as wParam (TextEditObjHitTest.cpp).
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    int HitTestChildren(WPARAM wPoint, LPARAM lFlags, LPARAM lUnused) override;

    // Formatting (TextEditObjFormat.cpp).
    int DeriveFont(int nIndex, const CFontInfo& change, DWORD dwMask);
    void ApplyFontChange(int nStart, int nCount, const CFontInfo& change, DWORD dwMask);
    void ApplyColor(int nStart, int nCount, COLORREF color);
    void ApplyParagraphChange(int nStart, int nCount, const CParaInfo& change, DWORD dwMask);
    // One paragraph takes the change; a bullet it names is looked up in this text's document,
    // painted or not.
    void ApplyToParagraph(CParaInfo* pPara, const CParaInfo& change, DWORD dwMask);
    void ChangeIndentLevel(CParaInfo* pPara, BOOL bOutdent);
    void ReportFormat() override;
    // (TextEditObjFormatText.cpp)
    void SetParaInfoAt(int nPos, const CParaInfo& change, DWORD dwMask);
    void SetParagraphBullet(CParaInfo* pPara, int nBullet, const TEXTBULLETREQUEST& request, DWORD dwMask);
    void ApplyBulletChange(int nStart, int nCount, const TEXTBULLETREQUEST& request, int nBullet, DWORD dwMask);
    void ApplyFontToWholeText(const CFontInfo& change, DWORD dwMask);
    void SetWholeTextColor(COLORREF color);
    void ReplaceTextColor(COLORREF newColor, COLORREF oldColor);
    void ResetFirstParagraphSpacing();
    // The first nine paragraphs of the source are the models of outline levels 0-8.
    void CopyParagraphsFrom(CTextEditObj* pSource);

    // Fields (TextEditObjFields.cpp).
    int AddField(int nPos, int nLength, LPCWSTR pszCode);
    BOOL AddFieldRange(int nPos, int nLength, CFieldInfoEx* pField);
    LONG GetAnimationFieldId(int nPos, LONG nObjectId);
    CFieldInfoEx* FindAnimationField(LONG nId);
    CFieldInfoEx* FindHyperlinkAt(int nPos, int* pStart = nullptr, int* pLength = nullptr);
    BOOL SelectHyperlinkAt(int nPos);
    BOOL RemoveHyperlinkAt(int nPos);
    // Text ranges of animations (TextAnimationRange.cpp, TextAnimationFormat.cpp,
    // TextAnimationFragments.cpp). Rectangles are in document units unless said otherwise.
    // The range of the field, FALSE when there is none or it starts outside the text.
    BOOL GetAnimationFieldRange(LONG nId, int* pStart, int* pCount);
    // One rectangle per row that holds characters of the field.
    BOOL GetAnimationFieldRowRects(LONG nId, CRectArray* pRects);
    // Per row of the range: its characters' extent, widened for the glyphs' overhang.
    BOOL GetRangeGlyphRects(int nStart, int nCount, CRectArray* pRects);
    // The rows drawn as Draw does, but only the characters inside the ranges.
    void DrawRanges(CDC* pDC, CUnitMapper* pMapper, const CArray<SEL, const SEL&>* pRanges);
    void DrawAnimationField(CDC* pDC, CUnitMapper* pMapper, LONG nId);
    void DrawWithoutAnimationFields(CDC* pDC, CUnitMapper* pMapper, const CDWordArray* pIds);
    // The whole text without its final mark, minus the ranges of the fields (in the order
    // given, or from the last id to the first).
    void GetRangesWithoutFields(const CDWordArray* pIds, BOOL bLastFirst, CArray<SEL, const SEL&>* pRanges);
    // The bounds of the glyphs with the format tried on the whole text; the text is unchanged.
    BOOL GetTextBoundsWithFormat(RECT* pBounds, const STextAnimationFormat* pFormat);
    BOOL IsPieceBoundary(int nIndex) const;
    int NextPieceStart(int nIndex) const;
    int CountPieces(int nStart, int nCount) const;
    // Cuts the ranges into pieces with the format tried: each piece gets the source image's
    // area under it (the source drawn with its top-left at ptSource, device pixels) with its
    // characters drawn over it, and a mask of its characters.
    void PreparePieces(const DibSection* pSource, POINT ptSource, CDC* pDC, CUnitMapper* pMapper,
                       const SEL* pRanges, int nRanges, const STextAnimationFormat* pFormat, STextPieceSet* pSet);
    void PrepareFieldPieces(const DibSection* pSource, POINT ptSource, CDC* pDC, CUnitMapper* pMapper, LONG nId,
                            const STextAnimationFormat* pFormat, STextPieceSet* pSet);
    void PreparePiecesExceptFields(const DibSection* pSource, POINT ptSource, CDC* pDC, CUnitMapper* pMapper,
                                   const CDWordArray* pIds, const STextAnimationFormat* pFormat, STextPieceSet* pSet);

    // Writes an undo entry (kind 256) with the font and colour runs of the range, before a
    // command changes them.
    void RecordAttributeRuns(int nStart, int nCount);
    // During the slide show only; the point is in the view's client pixels
    // (TextEditObjHyperlink.cpp).
    BOOL IsHyperlinkAtPoint(POINT pt);
    BOOL FollowHyperlinkAtPoint(POINT pt);

    // Layout (TextEditObjLayout.cpp).
    void RelayoutFromRow(int nFirstRow, int nCount);
    virtual void Relayout(int nFirstRow);
    int WordLength(int nPos) const;
    void RebuildWordSegments();
    void UpdateWordSegments(int nPos, int nRemoved, int nInserted);
    // Advance widths of [nPos, nPos + nCount) after the spacing rules; the widths are of the
    // whole text's context (neighbours count).
    void GetCharWidths(int nPos, int nCount, int* pWidths);
    // The ink widths and, in pExtra, spacing and the advances of spaces; returns the left side
    // bearing of the first character.
    int GetSegmentWidths(int nPos, int nCount, int* pWidths, int* pExtra);
    // The advances a layout pass keeps while it runs, or null outside one.
    text_layout::CLayoutPassCache* GetLayoutPass() const { return m_pLayoutPass; }
    void MeasureRow(int nPos, int nCount, int* pHeight, int* pAscent, int* pDescent);
    int BreakRow(int nRow, int nStart, int nWidth);
    int GetRowWidth(int nRow);
    // The same for a row whose first position is known.
    int GetRowWidthAt(int nRow, int nStart);

    // Geometry (TextEditObjGeometry.cpp).
    int GetRowCount() const { return static_cast<int>(m_arrRows.size()); }
    // Throws the invalid-argument exception outside the array.
    CTextEditRow* GetRow(int nRow) const;
    int GetRowStart(int nRow) const;
    int GetRowOfPosition(int nPos, BOOL bAtEnd, int* pRowStart = nullptr) const;
    CParaInfo* GetParaOfPosition(int nPos);
    // The row's geometry and, when pWidths is given, the laid-out widths of its characters.
    void GetRowGeometry(int nRow, ROWGEOMETRY* pGeometry, std::vector<int>* pWidths);
    // The row's position, extent and spacing without its widths and alignment; returns its
    // paragraph.
    CParaInfo* LocateRow(int nRow, ROWGEOMETRY* pGeometry);
    // Whether the text is a table cell's cut into areas, whose rows start where each area does.
    BOOL HasCellAreas() const;
    POINT GetRowOrigin(int nRow, int* pStart);
    int GetRowFromPoint(POINT pt);
    int CharIndexFromPoint(int nRow, POINT pt, BOOL* pRowStart);
    RECT GetCaretRect(int nPos, BOOL bAtEnd, int nRow);
    int GetSelectionRects(int nRow, int nSelStart, int nSelLength, RECT* pRect);
    BOOL SplitRowsIntoHeights(const std::vector<int>& arrHeights, std::vector<int>* pUsed, std::vector<int>* pFirstRows);

    // Fragments and plain text (TextEditObjFragment.cpp).
    void WriteFragment(CArchive& ar, int nStart, int nCount);
    void WriteFragmentBody(CArchive& ar, int nStart, int nCount, DWORD dwParts);
    // The fragment body into a journal stream, through an archive closed behind it.
    void WriteFragmentToFile(CEasyFile* pFile, int nStart, int nCount, DWORD dwParts);
    // A fragment body from a journal stream, read over the characters it covers as the
    // document's own; returns the first row that changed.
    int ReadFragmentFromFile(CEasyFile* pFile, int nStart, int nCount);
    int InsertFragment(int nPos, int nReplaced, int nInserted, CArchive& ar);
    int InsertFragmentFromDocument(int nPos, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource);
    int ReadFragmentAt(int nPos, int nCount, CArchive& ar);

    // Lists and values.
    CILongList& GetFontList() { return m_listFont; }
    CILongList& GetColorList() { return m_listColor; }
    CRLongList& GetSpacingList() { return m_listSpacing; }
    CIObOddList& GetParagraphList() { return m_listParagraphs; }
    CIObOddList2& GetObjectList() { return m_listObjects; }
    CITriLongOddList& GetTripleList() { return m_listTriples; }
    CLRObjectList& GetFieldList() { return m_listFields; }
    CILongList* GetLatinFontList() { return m_pLatinFonts.get(); }
    CILongList* GetAsianFontList() { return m_pAsianFonts.get(); }
    const std::vector<WORD>& GetWordSegments() const { return m_arrSegments; }
    int GetContentWidth() const { return m_nContentWidth; }
    int GetContentHeight() const { return m_nContentHeight; }
    // The extents as the layout before the latest one measured them.
    int GetPreviousContentWidth() const { return m_nPrevContentWidth; }
    int GetPreviousContentHeight() const { return m_nPrevContentHeight; }
    int GetLayoutWidth() const { return m_nLayoutWidth; }
    void SetWrap(BOOL bWrap) { m_bWrap = bWrap; }
    void SetMarkFlag(BOOL bMarks) { m_bMarks = bMarks; }
    // The object at a U+000F, or null.
    CDrawableObj* GetObjectAt(int nPos);
    // Puts the object at the position (its U+000F must be there); the list owns it.
    void SetObjectAt(int nPos, CDrawableObj* pObject);

    // The document's tables; null without a document.
    CDocData* GetDocData() const;
    // The font record of a table index; -1 (and any index the table lacks) reads as the
    // document's default font. Null only without a document.
    CFontInfo* GetFontInfo(int nIndex) const;
    CFontInfo* GetFontAt(int nPos);
    void MergeEqualRuns();
    // The raise of the ascent that message 1296 gives a fraction-like formula; 0 for others.
    int FormulaAscentAdjustment(CDrawableObj* pObject, int nPos);
    // How far such a formula at nPos sits below plain baseline alignment; 0 for others.
    int FormulaBaselineShift(CDrawableObj* pObject, int nPos);
    // Resets every list, row and the pending objects before a load.
    void ResetContent();

protected:
    BOOL IsFrameSelectedNotEdited() const;
    // The range a character format request changes: all of a frame selected as a whole, else
    // the selection or the empty paragraph at the caret.
    BOOL GetFormatRequestTarget(int* pStart, int* pCount) const;
    BOOL FontChangeAltersRange(int nStart, int nCount, const CFontInfo& change, DWORD dwMask);
    void ColorRange(int nStart, int nCount, COLORREF color);
    // Messages.
    LONG OnCreate(LPARAM lParam);
    LONG OnDestroy();
    LONG OnActivate(WPARAM wParam, LPARAM lParam);
    LONG OnCopy(WPARAM wParam, LPARAM lParam);
    LONG OnPaste(WPARAM wParam, LPARAM lParam);
    LONG OnExportAnsi(WPARAM wParam, LPARAM lParam);
    LONG OnExportUnicode(WPARAM wParam, LPARAM lParam);
    LONG OnCollectFonts(LPARAM lParam);
    LONG OnCollectColors(LPARAM lParam);
    LONG OnGetBounds(LPARAM lParam);
    LONG OnFindObjectById(LPARAM lParam);
    LONG OnCaretExit(UINT nMessage, LPARAM lObject);
    LONG OnCaretAfterObject(WPARAM, LPARAM lParam) { return OnCaretExit(1290, lParam); }
    LONG OnCaretBeforeObject(WPARAM, LPARAM lParam) { return OnCaretExit(1291, lParam); }
    LONG OnCaretNextRow(WPARAM, LPARAM lParam) { return OnCaretExit(1292, lParam); }
    LONG OnCaretPrevRow(WPARAM, LPARAM lParam) { return OnCaretExit(1293, lParam); }
    LONG OnCaretToStart(WPARAM, LPARAM) { return OnCaretExit(1294, 0); }
    LONG OnCaretToEnd(WPARAM, LPARAM) { return OnCaretExit(1295, 0); }
    LONG OnTypeChar(WPARAM wParam, LPARAM lParam);
    LONG OnOverwriteChar(WPARAM wParam, LPARAM lParam);
    LONG OnInsertString(WPARAM wParam, LPARAM lParam);
    LONG OnOverwriteString(WPARAM wParam, LPARAM lParam);
    LONG OnDeleteForward();
    LONG OnPlaceCaret(WPARAM wParam, LPARAM lParam);
    LONG OnCaretLeft(WPARAM wParam, LPARAM lParam);
    LONG OnInsertSymbol(WPARAM wParam, LPARAM lParam);
    LONG OnInsertObjectAtCaret(WPARAM wParam, LPARAM lParam);
    LONG OnFontRequest(WPARAM wParam, LPARAM lParam);
    LONG OnColorRequest(WPARAM wParam, LPARAM lParam);
    LONG OnLineSpacingRequest(WPARAM wParam, LPARAM lParam);
    LONG OnAlignmentRequest(WPARAM wParam, LPARAM lParam);
    LONG OnWholeTextFont(WPARAM wParam, LPARAM lParam);
    LONG OnWholeTextColor(WPARAM wParam, LPARAM lParam);
    LONG OnGetAlignment();
    LONG OnIndentLevel(WPARAM wParam, LPARAM lParam);
    LONG OnCharSpacingRequest(WPARAM wParam, LPARAM lParam);
    LONG OnSpreadRequest(WPARAM wParam, LPARAM lParam);
    LONG OnGetParagraphFormat(WPARAM wParam, LPARAM lParam);
    LONG OnParagraphDialogResult(WPARAM wParam, LPARAM lParam);
    LONG OnFontDialogResult(WPARAM wParam, LPARAM lParam);
    LONG OnWholeTextFontDialog(WPARAM wParam, LPARAM lParam);
    LONG OnBulletRequest(WPARAM wParam, LPARAM lParam);

private:
    friend class CTextEditLoader;
    friend class CTextFragmentReader;
    friend class CTextParaHost;
    // The formula slot is this model without a final mark; it shares the primitives.
    friend class CMulTextObj;

    void GetDefaultAttributes(int* pLatin, int* pAsian, int* pColor);
    void UpdateFontRunsForReplace(int nPos, int nRemoved, const WCHAR* pChars, int nInserted);
    void UpdateParagraphsForReplace(int nPos, int nRemoved, const WCHAR* pChars, int nInserted);
    void UpdateSpacingForReplace(int nPos, int nRemoved, int nInserted);
    void InsertPendingObjects(int nPos);
    int ChooseEffectiveFont(WCHAR ch, int nLatin, int nAsian, BOOL* pCovered);
    void FreeRows();
    void InsertRow(int nIndex, CTextEditRow* pRow);
    void RemoveRows(int nFrom, int nCount);
    void CreateSingleRow(DWORD dwFlags);
    void LayoutEmbeddedObjects();
    void PlaceRowObjects(int nRow);
    void DrawTextPiece(CDC* pDC, CUnitMapper* pMapper, int nFrom, int nTo, const std::vector<int>& arrLeft,
                       const ROWGEOMETRY& geometry, int yText, UINT nAlign, COLORREF color);
    void DrawRowObject(CDC* pDC, CUnitMapper* pMapper, int nPos, int xLeft, const ROWGEOMETRY& geometry, int nBaseline);
    RECT PlaceObjectInRow(CDrawableObj* pObject, int nPos, int xLeft, const ROWGEOMETRY& geometry, int nBaseline);
    // The height and ascent of the text before the formula's run of placeholders, for the
    // fraction-like formulas of a baseline paragraph; FALSE for every other object.
    BOOL GetFormulaAxisMetrics(CDrawableObj* pObject, int nPos, LONG* pHeight, LONG* pAscent);
    int GetAlignmentOffset(int nRow, const ROWGEOMETRY& geometry, int nAvailable, std::vector<int>* pWidths);
    void RecordTextReplaced(int nPos, int nRemoved, int nInserted);
    void RecordTextReplacedWith(int nPos, int nRemoved, int nInserted, CFile* pRemoved);
    // A paste that meets a damaged fragment puts the text back as the state holds it.
    int PasteFragment(int nStart, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource);
    LONG PasteForeignFragment(int nStart, int nReplaced, CArchive& ar, CDocTables* pSource);
    void FinishPaste(int nStart, int nRow, int nInserted);
    // Null when the text records nothing (no parent, or a parent of 30104 or 30105).
    virtual CUndoRedo* GetEditJournal() const;
    BOOL IsTypingRecordOpen(CUndoRedo* pJournal) const;
    BOOL ContinuesTypingRecord(CUndoRedo* pJournal, int nPos, int nReplaced) const;
    // Opens the kind-3 record, or grows the inserted count of the one this text holds open.
    void RecordTyping(int nPos, int nReplaced, int nInserted);
    void ForgetTypingRecord();
    void RecordFormatChange(int nStart, int nCount, DWORD dwParts);
    BOOL IsAfterParagraphMark(int nPos) const;
    BOOL IsCaretAtRowStart() const;
    void FinishCaretMove(int nScroll);
    // The selection (TRUE), or the caret with a count of 0 (FALSE).
    BOOL GetEditTarget(int* pStart, int* pCount) const;
    int PositionOfObject(LPARAM lObject);
    void ReenterText();
    void FinishEdit(int nFirstRow, int nCaret);
    LONG TypeChars(const WCHAR* pChars, int nCount, BOOL bMathStyle);
    LONG ReplaceTyped(int nStart, int nReplaced, const WCHAR* pChars, int nCount, BOOL bMathStyle);
    BOOL DeleteRange(int nStart, int nCount);
    BOOL RemoveBulletAt(int nParagraphStart);
    void MoveCaretOrExtend(int nPos, BOOL bRowStart, BOOL bExtend);
    void MoveToRowEdge(BOOL bEnd, BOOL bShift);
    void MoveHorizontally(BOOL bRight, int nCount, BOOL bShift, BOOL bCtrl);
    BOOL EnterObjectBeside(BOOL bRight, BOOL bCtrl, int nCaret);
    BOOL StepOverBullet(BOOL bRight, int nCaret);
    void NotifyBulletSelection();
    void MoveVertically(BOOL bDown, int nCount, BOOL bShift);
    void MoveByParagraph(BOOL bDown, BOOL bShift);
    void EndBulletDrag(int xRelease);
    BOOL GetCharFormatTarget(int* pStart, int* pCount) const;
    void GetParagraphTarget(int* pStart, int* pCount) const;
    BOOL HasBulletIn(int nStart, int nCount);
    CFieldInfoEx* FindHyperlinkAtViewPoint(POINT pt);
    void GetSpacingTarget(int* pStart, int* pCount) const;
    CParaInfo* GetCaretParagraph();
    void ApplyFontDialog(int nStart, int nCount, const TEXTFONTDIALOG& result, DWORD dwMask);
    void GetListRange(BOOL bWholeList, int* pStart, int* pCount);
    void FinishWholeTextChange();
    BOOL MakeMultiLevel(CParaInfo* pPara);
    void ActivateChild(CDrawableObj* pChild);
    LONG ChangeSelectedBulletFont(const CFontInfo& change, DWORD dwMask);
    // Height, ascent and internal leading of the character (or object) at the position.
    void MetricsAt(int nPos, LONG* pOut);
    LONG OnMetricsBeside(UINT nMessage, WPARAM wObject, LPARAM lOut);
    LONG OnMetricsBefore(WPARAM wParam, LPARAM lParam) { return OnMetricsBeside(1296, wParam, lParam); }
    LONG OnMetricsAfter(WPARAM wParam, LPARAM lParam) { return OnMetricsBeside(1297, wParam, lParam); }
    void ApplyBulletFontChange(int nStart, int nCount, const CFontInfo& change, DWORD dwMask);
    template <class Visit>
    void ForEachObjectIn(int nStart, int nCount, Visit visit);
    BOOL CanLoadThisVersion() const;
    void ReadTextChars(CArchive& ar);
    void ReadObjectsAndParagraphs(CArchive& ar, CDocTables* pSource);
    void ReadArchiveObjects(CArchive& ar, CDocTables* pSource);
    DWORD ReadArchiveParagraphs(CArchive& ar, CDocTables* pSource, int nLastKey, BOOL bFieldsFlag);
    void SaveRunLists(CArchive& ar);
    void WriteObjectsToStream(CEasyFile* pFile);
    void WriteParagraphEntriesToStream(CEasyFile* pFile);
    void LoadRunLists(CArchive& ar);
    void SaveParagraphsAndFields(CArchive& ar);
    BOOL LoadArchive(CArchive& ar, CDocTables* pSource);
    void RepairAndConvertFonts(int nPos, int nCount);
    void FinishLoad(BOOL bEnsureMark);
    void ReadStreamRecord(CEasyFile* pFile);
    // The pieces of the stream record that the slot's record shares.
    static LONG ReadStreamLong(CEasyFile* pFile);
    static ULONGLONG StreamBytesLeft(CEasyFile* pFile);
    void ReadStreamHeader(CEasyFile* pFile);
    void ReadStreamRunLists(CEasyFile* pFile);
    void ReadStreamObjects(CEasyFile* pFile);
    DWORD ReadStreamParagraphs(CEasyFile* pFile, int nLastKey, BOOL bFieldsFlag);
    // The document's field table takes the records a load made.
    void AdoptLoadedFields();
    int ReadFragmentInsert(int nPos, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource);
    int ReadFragmentInsertBody(int nPos, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource);
    void ReadFragmentParagraphs(CArchive& ar, int nPos, int nCount, CDocTables* pSource);
    void ReadFragmentObjects(CArchive& ar, int nPos, int nCount, CDocTables* pSource, BOOL bInPlace);
    int ParagraphEndWithin(int nStart, int nLimit) const;
    // The end of a row from nStart in [nStart, nEnd) of the given width; pReachedEnd tells
    // whether the breaking looked at nEnd.
    int TakeRowChars(int nStart, int nEnd, int nWidth, BOOL* pReachedEnd);
    void ReconcileRowCounts(int nRow, int nOld, int nNew);
    // Every change of the rows' counts, heights or flags goes with this, naming the first row
    // changed.
    void RowsChanged(int nFromRow)
    {
        m_nRowsChangedFrom = std::min(m_nRowsChangedFrom, nFromRow);
        m_nRowMarksChangedFrom = std::min(m_nRowMarksChangedFrom, nFromRow);
        m_nLayoutMarksChangedFrom = std::min(m_nLayoutMarksChangedFrom, nFromRow);
    }
    void CreateSingleRowAt(int nRow, int nCount);
    void ForgetLayoutPass();
    void PrepareParagraphBullet(CParaInfo* pPara, int nStart, CTextParaHost& host);
    int CachedRowWidth(int nRow, int nStart);
    void ResetLayoutSums();
    void AddRowToSums(int nRow, int nStart, CParaInfo* pPara);
    void FinishLayoutSums();

    int m_nMouseFlags = 0;
    POINT m_ptPress = {0, 0};
    POINT m_ptLastMouse = {0, 0};
    int m_nLastPlaced = -1;
    int m_bLastPlacedRowStart = 0;
    int m_bWrap = 1;
    int m_bMarks = 1;
    LONG m_nFieldPrefix = 0;
    std::vector<CDrawableObj*> m_arrPendingObjects;   // owned until placed
    CIntArray m_arrPendingOffsets;
    CILongList m_listFont{TEXTLIST_FONT};
    CLRObjectList m_listFields{TEXTLIST_FIELDS};
    CILongList m_listColor{TEXTLIST_COLOR};
    CRLongList m_listSpacing{TEXTLIST_SPACING};
    CIObOddList m_listParagraphs{TEXTLIST_PARAGRAPHS};   // owns the records
    CIObOddList2 m_listObjects{TEXTLIST_OBJECTS};        // owns the objects
    CITriLongOddList m_listTriples{TEXTLIST_TRIPLES};
    std::unique_ptr<CILongList> m_pLatinFonts;
    std::unique_ptr<CILongList> m_pAsianFonts;
    int m_nLayoutWidth = kDefaultLayoutExtent;
    int m_nLayoutHeight = kDefaultLayoutExtent;
    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    int m_nPrevContentWidth = 0;
    int m_nPrevContentHeight = 0;
    CParaInfo* m_pBulletDragPara = nullptr;
    // The bullet of m_pBulletDragPara is selected (Left at a bulleted paragraph's start).
    BOOL m_bBulletSelected = FALSE;
    // The open typing record: where its inserted count lies, the count, where its typing
    // goes on, and its end.
    int m_nTypingCountAt = -1;
    int m_nTypingInserted = 0;
    int m_nTypingNext = -1;
    int m_nTypingEnd = -1;
    std::vector<CTextEditRow*> m_arrRows;   // owned: from m_pRowPool
    // The heap the rows come from: the editable text's, or the slot's own.
    CTextRowPool* m_pRowPool = &CTextEditRow::GetPool();
    std::vector<WORD> m_arrSegments;
    SEGMENTHINT m_segmentHint;
    // A link to the advances of the layout pass that runs, set by Relayout for its length.
    text_layout::CLayoutPassCache* m_pLayoutPass = nullptr;
    // Where the last row geometry was found: the row, its first position and the top of its
    // spacing, good while no row before it has changed since (m_nRowsChangedFrom) and the text
    // has not moved.
    struct ROWCURSOR {
        bool bSet = false;
        LONG nTop = 0;
        int nRow = 0;
        int nStart = 0;
        long long y = 0;
        // The tallest row before this one, and whether every row before it has a height and
        // spacing of 0 or more (the row tops then only go down).
        LONG nTallestBefore = 0;
        bool bRising = true;
    };
    ROWCURSOR m_rowCursor;
    int m_nRowsChangedFrom = 0;
    // Every kRowMarkStep-th row as the walks found it, so that a row far down is found from the
    // mark before it; good while no row before a mark has changed since (m_nRowMarksChangedFrom)
    // and the text has not moved.
    static constexpr int kRowMarkStep = 32;
    mutable std::vector<ROWCURSOR> m_arrRowMarks;
    mutable int m_nRowMarksChangedFrom = 0;
    // Drops the marks that changes made stale; the marks left are good.
    void KeepValidRowMarks() const;
    // The first row that may hold the position (GetRowOfPosition's meaning of bAtEnd), and its
    // start, from the marks.
    int RowMarkBefore(int nPos, BOOL bAtEnd, int* pStart) const;
    // The last mark's row above which every row's extent, as the drawing's band test takes it,
    // ends by the mark's top plus the tallest row before it; -1 when no mark is sure to be.
    template <typename TIsAbove>
    int LastRowMarkWhollyAbove(const TIsAbove& isAbove) const
    {
        KeepValidRowMarks();
        int nLow = 0;
        int nHigh = static_cast<int>(m_arrRowMarks.size()) - 1;
        int nFound = -1;
        while (nLow <= nHigh) {
            const int nMid = (nLow + nHigh) / 2;
            const ROWCURSOR& mark = m_arrRowMarks[static_cast<size_t>(nMid)];
            if (mark.bRising && isAbove(mark.y + mark.nTallestBefore)) {
                nFound = mark.nRow;
                nLow = nMid + 1;
            } else {
                nHigh = nMid - 1;
            }
        }
        return nFound;
    }
    // Parallel to m_arrRows: each row's width, -1 until measured.
    std::vector<int> m_arrRowWidths;
    int m_nLastSpaceAfter = 0;
    int m_nContentHeightLessFinal = 0;
    // The layout's sums at the start of every kRowMarkStep-th row, as the last layout that
    // passed the row left them; good while no row before it has changed since and the layout
    // width is the same, so that a layout from a row far down starts at the mark before it.
    struct LAYOUTMARK {
        int nStart = 0;
        int nLayoutWidth = 0;
        int nContentWidth = 0;
        int nContentHeight = 0;
        int nLastSpaceAfter = 0;
    };
    std::vector<LAYOUTMARK> m_arrLayoutMarks;
    int m_nLayoutMarksChangedFrom = 0;
    // The row the layout may start its walk at, no later than nFirstRow, with its state.
    int StartOfLayoutWalk(int nFirstRow, int* pStart);
    void NoteLayoutMark(int nRow, int nStart);
    BYTE m_byScriptKinds[2] = {0, 1};
};
