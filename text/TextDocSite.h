#pragma once
// What a text needs of its document and of the view that edits it, as two small interfaces
// that the document class and the editing view implement. The text engine stands below both,
// so it reaches them only through these; a document or view without a binding answers with
// the neutral defaults of the fallbacks.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CBulletInfo;
class CDC;
class CDocTextTables;
class CDocData;
class CObject;
class CDocumentSite;
class CString;
class CUnitMapper;
struct LineAttr;
struct SFillStyle;

// Load modes of the document (the same values as the document class's).
constexpr int kTextLoadModeNormal = 0;
constexpr int kTextLoadModeDocument = 1;
// The update hint of texts.
constexpr LPARAM kTextUpdateHint = 13;
// Script kinds of the current fonts.
constexpr int kScriptLatin = 0;
constexpr int kScriptAsian = 1;
constexpr int kScriptSymbol = 2;

// The document's current format: what the format bars show and what typing takes. -1 is unset.
struct TEXTCURRENTFORMAT {
    int arrFonts[3] = {-1, -1, -1};
    int nEffectiveFont = -1;
    int nColor = -1;
};

// The code page of the user's default UI language, for a site that knows no better.
UINT DefaultUICodePage();

class CTextDocSite {
public:
    virtual ~CTextDocSite() = default;

    // Null when the document has no data.
    virtual CDocData* GetDocData(CDocumentSite* pDoc) = 0;
    virtual int GetLoadMode(CDocumentSite* pDoc) = 0;
    virtual void SetLoadMode(CDocumentSite* pDoc, int nMode) = 0;
    // Every view of the document hears of the change.
    virtual void UpdateAllViews(CDocumentSite* pDoc, LPARAM lHint, CObject* pHint) = 0;
    // The document's update switch.
    // FIXME: the document's update switch and its typing state (the current font kind below)
    // come with the editing view's document state; until they are bound updates always go
    // out and the font kind is never the symbol kind.
    virtual BOOL IsUpdateEnabled(CDocumentSite* /*pDoc*/) { return TRUE; }
    // The default fonts of script kinds 0 and 1 and the default colour, as table indexes.
    virtual void GetDefaultAttributes(CDocumentSite* pDoc, int* pLatinFont, int* pAsianFont, int* pColor) = 0;
    // The font kind of the typing state (2: symbols).
    virtual int GetCurrentFontKind(CDocumentSite* /*pDoc*/) { return 0; }
    // A new animation id for trigger fields.
    virtual LONG NewAnimationId(CDocumentSite* pDoc) = 0;
    // The code page of the user-interface language, which the program's UI languages set.
    virtual UINT GetUICodePage() { return DefaultUICodePage(); }
    // FIXME: the document's current-format state binds this with the editing view; until then
    // one record serves every document, which is right while one document is edited at a time.
    virtual TEXTCURRENTFORMAT* GetCurrentFormat(CDocumentSite* pDoc);
    // The program-wide switch that lets typing take the symbol font kind.
    virtual BOOL IsAlternateFontOn() { return FALSE; }
    // The line style and fill new text frames start with; FALSE (nothing written) when the
    // document keeps none.
    virtual BOOL GetDefaultFrameStyle(CDocumentSite* /*pDoc*/, LineAttr* /*pLine*/, SFillStyle* /*pFill*/)
    {
        return FALSE;
    }
    // Whether the view scrolls to follow the caret; a frame turns it off while it moves.
    // FIXME: the document class keeps no caret-follow switch of its own yet; until it binds
    // one, one switch serves every document.
    virtual BOOL IsCaretFollowOn(CDocumentSite* /*pDoc*/) { return m_bCaretFollow; }
    virtual void SetCaretFollow(CDocumentSite* /*pDoc*/, BOOL bOn) { m_bCaretFollow = bOn; }

private:
    BOOL m_bCaretFollow = TRUE;
};

// The editing view as the texts see it: the switches it holds and the conversions between
// document units and the page pixels of its zoom.
class CTextViewSite {
public:
    virtual ~CTextViewSite() = default;

    virtual BOOL IsShowMarks() { return FALSE; }
    // Whether the page is being painted into the editing window, where editing aids such as an
    // empty slot's box show; a show, a render, a print and a thumbnail leave them out.
    virtual BOOL IsEditingWindowPainted() { return FALSE; }
    virtual BOOL IsSmartItalic() { return FALSE; }
    // Whether the data being pasted is in one of the other product's clipboard formats (the
    // program's clipboard formats answer).
    virtual BOOL IsQuintorPasteFormat();
    virtual BOOL HasFocus() { return FALSE; }
    // Null when the view has no window.
    virtual HWND GetWindowHandle() { return nullptr; }
    // The view's mapper at its current zoom; null for none.
    virtual CUnitMapper* GetUnitMapper() { return nullptr; }
    // Page pixels to client pixels (the page origin).
    virtual POINT PageToClient(POINT pt) { return pt; }
    virtual void ScrollIntoView(POINT /*ptPagePixels*/) {}
    // The shared mark painter: draws the formatting mark ch with its top-left at (x, y) in the
    // colour, when bShow; through the bound TextMarkPainter.
    virtual void DrawMark(CDC* pDC, int x, int y, WCHAR ch, COLORREF color, BOOL bShow);

    // Without an editing view the fallback answers as a view without a window: no feedback
    // DC, insert mode on, math input off.
    // The XOR DC of drag feedback in page units; null without a window. ReleaseFeedbackDC ends it.
    virtual CDC* GetFeedbackDC() { return nullptr; }
    virtual void ReleaseFeedbackDC(CDC* /*pDC*/) {}
    // The program-wide target point of Up and Down, in client pixels.
    virtual POINT GetRememberedCaretPoint();
    virtual POINT ClientToPage(POINT pt) { return pt; }
    // Typed characters insert (1537) while this is on and overwrite (1538) while it is off.
    virtual BOOL IsInsertMode() { return m_bInsertMode; }
    virtual void ToggleInsertMode() { m_bInsertMode = !m_bInsertMode; }
    // Typing styles formula-like text as mathematics while this is on.
    virtual BOOL IsMathInput() { return IsSmartItalic(); }
    // Esc: the view's selection tool deactivates what it holds and empties its selection.
    virtual void EndEditing() {}
    // Whether the view holds the object selected (view operation 118) or as its active object.
    virtual BOOL IsObjectSelected(CObject* /*pObject*/) { return FALSE; }
    virtual BOOL IsActiveObject(CObject* /*pObject*/) { return FALSE; }
    // Document units of the page to device pixels (view operation 104).
    virtual RECT DocToDevice(RECT rc, int /*nPageIndex*/) { return rc; }

private:
    BOOL m_bInsertMode = TRUE;
};

// Draws one formatting mark with its top-left at (x, y). The page container's text utilities
// bind it; unbound, no mark is drawn.
using TextMarkPainter = void (*)(CDC* pDC, int x, int y, WCHAR ch, COLORREF color);
void SetTextMarkPainter(TextMarkPainter pfnPainter);
TextMarkPainter GetTextMarkPainter();

// The bound document site; a fallback that answers from the document data alone until the
// document class binds its own.
CTextDocSite* GetTextDocSite();
void SetTextDocSite(CTextDocSite* pSite);
// The active editing view; a fallback with every switch off while none is bound.
CTextViewSite* GetTextViewSite();
void SetTextViewSite(CTextViewSite* pSite);

// The code page of the user-interface language (950, 932, 949, 936 or 437), as the bound
// document site gives it.
UINT GetTextUICodePage();
// Fills a nine-level bullet from the bullet library's multi-level template, its fonts found or
// added in the tables; FALSE when the library has none. The bullet dialogs bind it; without a
// binding a single-level list cannot be demoted into a multi-level one.
using MultiLevelBulletMaker = BOOL (*)(CBulletInfo* pBullet, CDocTextTables* pTables);
MultiLevelBulletMaker GetMultiLevelBulletMaker();
void SetMultiLevelBulletMaker(MultiLevelBulletMaker pfnMaker);

// The code page of the user-interface language (950, 932, 949, 936 or 437).
UINT GetUICodePage();

// Sets a document's load mode for a scope and puts the previous one back, also on an exception.
class CTextLoadModeScope {
public:
    CTextLoadModeScope(CDocumentSite* pDoc, int nMode) : m_pDoc(pDoc)
    {
        if (m_pDoc == nullptr)
            return;
        m_nSaved = GetTextDocSite()->GetLoadMode(m_pDoc);
        GetTextDocSite()->SetLoadMode(m_pDoc, nMode);
    }
    ~CTextLoadModeScope()
    {
        if (m_pDoc != nullptr)
            GetTextDocSite()->SetLoadMode(m_pDoc, m_nSaved);
    }
    CTextLoadModeScope(const CTextLoadModeScope&) = delete;
    CTextLoadModeScope& operator=(const CTextLoadModeScope&) = delete;

private:
    CDocumentSite* m_pDoc;
    int m_nSaved = kTextLoadModeNormal;
};
