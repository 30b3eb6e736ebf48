#pragma once
// What the framework asks of the document its objects belong to: the document data, the load
// mode, the object ids it hands out and its views. The document class implements it; the
// framework knows documents only through it.

#include "platform/base/WinTypes.h"

class CDocData;
class CObject;
class CView;

// Load modes.
constexpr int kLoadModeNormal = 0;     // clipboard and in-document reads: objects take new ids
constexpr int kLoadModeDocument = 1;   // opening, saving, undo and redo: stored ids are kept

// The hints that document objects pass to the views.
constexpr LPARAM kHintNotesChanged = 0;    // no hint object
constexpr LPARAM kHintObjectChanged = 11;  // hint object: the changed drawable object
constexpr LPARAM kHintObject = 12;         // hint object: whatever the sender gives
constexpr LPARAM kHintTextObject = 13;     // hint object: the text's hint record

class CDocumentSite {
public:
    virtual ~CDocumentSite() = default;

    // Never null: a document always has its data, empty until a document is made or read.
    virtual CDocData* GetDocData() const = 0;
    // Callers that change the mode save the old value and restore it.
    virtual int GetLoadMode() const = 0;
    virtual void SetLoadMode(int nMode) = 0;
    // In load mode 0 the next id of the document data's counter, which then moves on by one;
    // in any other mode -1, and the counter stays.
    virtual LONG NewObjectId() = 0;
    // Every view but the sender hears of the change.
    virtual void UpdateViews(CView* pSender, LPARAM lHint, CObject* pHint) = 0;
};

// Sets a document's load mode for a scope and restores the previous one, also on an exception.
class CLoadModeScope {
public:
    CLoadModeScope(CDocumentSite* pDoc, int nMode) : m_pDoc(pDoc)
    {
        if (m_pDoc == nullptr)
            return;
        m_nSavedMode = m_pDoc->GetLoadMode();
        m_pDoc->SetLoadMode(nMode);
    }
    ~CLoadModeScope()
    {
        if (m_pDoc != nullptr)
            m_pDoc->SetLoadMode(m_nSavedMode);
    }
    CLoadModeScope(const CLoadModeScope&) = delete;
    CLoadModeScope& operator=(const CLoadModeScope&) = delete;

private:
    CDocumentSite* m_pDoc;
    int m_nSavedMode = kLoadModeNormal;
};
