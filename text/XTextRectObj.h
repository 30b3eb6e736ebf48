#pragma once
// The slide-layer text frame (type 35004): the text frame that slides and masters hold their
// text in. It stays an axis-parallel rectangle and may be a placeholder of a slide layout
// (title, body, subtitle, header, footer, date, slide number, notes). While it draws, an
// empty placeholder shows its prompt or sample, and date and number placeholders drawn on a
// slide show the live date or number; every such text is put in for the one drawing only,
// with undo recording suspended, so it never reaches a record or the journal.

#include <vector>

#include "text/PlaceholderHost.h"
#include "text/PlaceholderKinds.h"
#include "text/TextRectObj.h"

class CString;
class CUndoRedo;
class CXTextEditObj;

// A layout's placeholder: its kind and its rectangle in 1/10000 of the page.
struct PLACEHOLDERLAYOUT {
    int nKind = 0;
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
};

class CXTextRectObj : public CTextRectObj, public CPagePlaceholderText, public CPlaceholderDrawValues {
    DECLARE_DYNCREATE(CXTextRectObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(35004)

public:
    CXTextRectObj() = default;

    int GetClassTypeId() const override { return kTypeId; }
    int GetBaseTypeId() const override { return kTypeIdTextFrameBase; }

    // A new frame for the layout's placeholder on the container's page, styled and, on
    // masters, holding its sample; null when it cannot be made.
    static CXTextRectObj* CreatePlaceholderFrame(const PLACEHOLDERLAYOUT& layout, CDrawableObj* pContainer, int nPage);

    LONG GetPlaceholderWord() const { return m_nPlaceholderWord; }
    void SetPlaceholderWord(LONG nWord) { m_nPlaceholderWord = nWord; }
    CXTextEditObj* GetXText();
    // The container that holds the frame; null outside one.
    CPlaceholderHost* GetHost() const;
    int GetHostKind() const;
    BOOL IsTitlePage() const;

    // CPagePlaceholderText
    int GetPlaceholderKind() const override { return static_cast<int>(m_nPlaceholderWord & kPlaceholderKindMask); }
    int CopyText(WCHAR* pszOut, int nCapacity) const override;
    void ReplaceTextColor(COLORREF crNew, COLORREF crOld) override;
    // CPlaceholderDrawValues
    void SetSlideIndex(int nSlide) override { m_nDrawnForPage = nSlide; }
    int SetDrawContainerKind(int nKind) override;
    int GetDrawnForKind() const { return m_nDrawnForKind; }

    // The font size, colour and alignment of the kind (XTextRectObjPrompt.cpp).
    void ApplyPlaceholderStyle();
    // Puts the prompt or sample of the kind before the final paragraph mark.
    void FillPrompt();
    // Whether the text is still the bracketed text of a header, footer, date or number.
    BOOL IsDefaultPlaceholderText();
    // The live date or number in place of the text, and the text back (XTextRectObjDraw.cpp).
    virtual void SubstituteLiveText(CDC* pDC);
    virtual void RestoreText(CDC* pDC);
    [[nodiscard]] BOOL SaveAsTextFrame(CArchive& ar) override;
    // Edits of the inner text that the journal never sees; a range outside the text only
    // moves the caret to nStart.
    void ReplaceText(int nStart, int nCount, const WCHAR* pszText, int nLength);
    void DeleteRange(int nStart, int nCount);

    // Records: every form of the text frame's, then the placeholder word and the text's
    // editable flag.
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

    // Nothing of a placeholder the container hides is drawn (XTextRectObjDraw.cpp).
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawFrame(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawText(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTrackingOutline(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void DrawSelectionHandles(CDC* /*pDC*/, LPARAM /*lUnused1*/ = 0, LPARAM /*lUnused2*/ = 0) override {}

    // A locked master text is formatted whole paragraphs at a time; its editing keys are
    // refused (XTextRectObjInput.cpp).
    BOOL PreFilterMessage(OBJECTMSG* pMsg) override;
    BOOL OnKeyDown(WPARAM wKey, LPARAM lCount, LPARAM lFlags) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;

    // Always an axis-parallel rectangle (XTextRectObjGeometry.cpp).
    void TransformPoints(WPARAM wHandle, LPARAM dx, LPARAM dy) override;
    void TrackMove(LPARAM lRecord) override;
    void EndMoveTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    void OnContentChanged(CDrawableObj* pChild) override;
    // The text's place in the bounds: titles centred in height, bodies and subtitles in the
    // margins and as tall as their text.
    void Relayout(BOOL bPlaceText) override;
    using CTextRectObj::Relayout;

protected:
    LONG OnCreate(LPARAM lParam) override;
    CTextEditObj* CreateInnerText() override;

private:
    static constexpr int kTypeIdTextFrameBase = 30100;
    [[nodiscard]] BOOL ReadOwnFields(CArchive& ar);
    [[nodiscard]] BOOL ReadOwnFieldsFromStream(CEasyFile* pFile);
    void TakeOwnFields(const int32_t (&arrWords)[2]);
    BOOL IsHiddenByHost() const;
    BOOL IsEditingText();
    void WriteOwnFields(CEasyFile* pFile);
    void MoveBoundsByHandle(const RECT& rcFrom, int nHandle, int dx, int dy);
    BOOL IsPrinting(CDC* pDC) const;
    BOOL IsTextEmpty();
    BOOL IsLiveTextDue(CDC* pDC) const;
    CString FormatLiveText(CDC* pDC) const;
    void DrawPlaceholderOutline(CDC* pDC, CUnitMapper* pMapper);
    void DrawAreaName(CDC* pDC, const RECT& rcDevice);
    void DrawPlaceholderText(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    void InsertPrompt(UINT nId);
    void FillBodySample();
    void ApplyKindAlignment();

    // The low byte is the placeholder kind.
    LONG m_nPlaceholderWord = 0;
    // The text's own content (a fragment) while a live date or number stands in its place.
    std::vector<BYTE> m_arrSavedText;
    BOOL m_bTextSaved = FALSE;
    // -1, or the kind of the container a master placeholder is drawn on.
    int m_nDrawnForKind = -1;
    int m_nDrawnForPage = 0;
    // Set while texts that belong to one drawing stand in the frame.
    BOOL m_bDrawingTransient = FALSE;
    // Guards the layout against the text's report of its own re-layout.
    BOOL m_bInRelayout = FALSE;
};

// Suspends the document's undo recording for a scope, unless it was suspended before.
class CJournalPause {
public:
    explicit CJournalPause(CDocumentSite* pDoc);
    ~CJournalPause();
    CJournalPause(const CJournalPause&) = delete;
    CJournalPause& operator=(const CJournalPause&) = delete;

private:
    CUndoRedo* m_pJournal = nullptr;
};
