#pragma once
// The base of the editable texts: a drawable object that holds the characters (a CText) and
// the caret and selection state, and that publishes the text operations every text class
// answers (the slots after those of CDrawableObj). The rich body with its attribute lists and
// rows is CTextEditObj.

#include "framework/DrawableObj.h"
#include "framework/Text.h"

class CArchive;
class CDC;
class CDocTables;
class CTextState;
class CFile;
class CUnitMapper;
struct SEL;
struct STextAnimationFormat;

// The view update hint of texts (update code 13): the removed and the inserted range, each
// -1 and 0 when empty. A format change names its range as the removed pair.
class CTextObjHint : public CObject {
    DECLARE_DYNAMIC(CTextObjHint)

public:
    CTextObjHint() = default;
    CTextObjHint(CDrawableObj* pText, int nRemovedStart, int nRemovedCount, int nInsertedStart, int nInsertedCount)
        : m_pText(pText), m_nRemovedStart(nRemovedStart), m_nRemovedCount(nRemovedCount),
          m_nInsertedStart(nInsertedStart), m_nInsertedCount(nInsertedCount)
    {
    }

    CDrawableObj* m_pText = nullptr;
    int m_nRemovedStart = -1;
    int m_nRemovedCount = 0;
    int m_nInsertedStart = -1;
    int m_nInsertedCount = 0;
};

class CTextObj : public CDrawableObj {
    DECLARE_DYNAMIC(CTextObj)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    ~CTextObj() override;

    // Copies a clipboard fragment of another document (its int32 count and start, then its
    // body) into dst as a body whose paragraph records carry this document's table indexes;
    // the embedded objects are copied as stored. Answers the count.
    static LONG CopyForeignFragment(CArchive& src, CArchive& dst, CDocTables* pSource);

    // The text slots. 118, 119, 131 and 134 are empty in every text class.
    virtual void ReservedTextSlot118() {}
    virtual void ReservedTextSlot119() {}
    // The caret's row information (slot 120) and the caret's shape and place (121).
    virtual void FillCaretInfo(CTextState* /*pState*/, BOOL /*bRecompute*/) {}
    virtual void UpdateCaret(CTextState* /*pState*/, int /*nMode*/) {}
    // Inverts the rows whose highlight changed (122); rebuilds the whole highlight (123).
    virtual void UpdateSelectionHighlight(CTextState* /*pState*/, int /*nOldStart*/, int /*nOldLength*/) {}
    virtual void SelectStateRange(CTextState* /*pState*/) {}
    // Tells the formatting bars the format at the caret (124).
    virtual void ReportFormat() {}
    virtual CText* GetText() { return &m_text; }
    virtual BOOL IsEmpty() { return m_text.GetLength() == 0; }
    virtual CTextState* GetTextState() { return m_pState; }
    virtual BOOL AcceptsChars(const WCHAR* pChars, int nCount);
    virtual void DeleteAttributeRange(int /*nPos*/, int /*nCount*/) {}
    virtual void ReplaceAttributeRange(int /*nPos*/, int /*nRemoved*/, const WCHAR* /*pChars*/, int /*nInserted*/) {}
    virtual void ReservedTextSlot131() {}
    // A hit code of the layout for a point in page units (slot 132).
    virtual int ClassifyPoint(POINT /*pt*/, int* pRow) { *pRow = -1; return 0; }
    // Draws one row (slot 133); pRanges restricts the drawing to those character ranges.
    virtual void DrawRow(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nRow*/, int /*nStart*/, int /*x*/, int /*y*/,
                         int /*nWidth*/, void* /*pPara*/, const SEL* /*pRanges*/, int /*nRanges*/)
    {
    }
    virtual void ReservedTextSlot134() {}

    // Whether the text's owner is a page container, where a text never shows a caret.
    BOOL IsPageContainerOwned() const;
    int GetLength() const { return m_text.GetLength(); }
    WCHAR GetCharAt(int nPos) const { return m_text.GetAt(nPos); }

    // Text ranges of animations (TextAnimationRange.cpp, TextAnimationFormat.cpp). The rows of
    // the ANIMATION field with the id: FALSE and (0, 0, 1, 1) when there are none.
    BOOL GetAnimationRangeRect(LONG nId, RECT* pRect);
    // The text's archive record into and out of a memory file, from its start.
    void SaveTextTo(CFile* pFile);
    [[nodiscard]] BOOL LoadTextFrom(CFile* pFile);
    // Applies the format to the range; *pChanged becomes TRUE when a font attribute changed.
    void ApplyAnimationFormat(int nStart, int nCount, const STextAnimationFormat* pFormat, BOOL* pChanged);

protected:
    CTextObj() = default;
    // Message 2326: the state into *(CTextState**)lParam; 1 when there is one.
    LONG OnGetTextState(LPARAM lParam);
    void DeleteTextState();

    CText m_text;
    CTextState* m_pState = nullptr;   // owned: made by message 1, deleted by message 2
};
