#pragma once
// What a text needs of its document and of the view that edits it, as two small interfaces
// that the document class and the editing view implement. The text engine stands below both,
// so it reaches them only through these; a document or view without a binding answers with
// the neutral defaults of the fallbacks.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CDocData;
class CObject;
class CDocumentSite;
class CString;
class CUnitMapper;

// Load modes of the document (the same values as the document class's).
constexpr int kTextLoadModeNormal = 0;
constexpr int kTextLoadModeDocument = 1;
// The update hint of texts.
constexpr LPARAM kTextUpdateHint = 13;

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
};

// The editing view as the texts see it: the switches it holds and the conversions between
// document units and the page pixels of its zoom.
class CTextViewSite {
public:
    virtual ~CTextViewSite() = default;

    virtual BOOL IsShowMarks() { return FALSE; }
    virtual BOOL IsSmartItalic() { return FALSE; }
    // Whether the data being pasted is in one of the other product's clipboard formats.
    virtual BOOL IsQuintorPasteFormat() { return FALSE; }
    virtual BOOL HasFocus() { return FALSE; }
    // Null when the view has no window.
    virtual HWND GetWindowHandle() { return nullptr; }
    // The view's mapper at its current zoom; null for none.
    virtual CUnitMapper* GetUnitMapper() { return nullptr; }
    // Page pixels to client pixels (the page origin).
    virtual POINT PageToClient(POINT pt) { return pt; }
    virtual void ScrollIntoView(POINT /*ptPagePixels*/) {}
    // The shared mark painter: draws the formatting mark ch at (x, y) in the colour.
    virtual void DrawMark(CDC* /*pDC*/, int /*x*/, int /*y*/, WCHAR /*ch*/, COLORREF /*color*/, BOOL /*bShow*/) {}
};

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
