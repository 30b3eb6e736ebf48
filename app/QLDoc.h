#pragma once
// The document: a window-layer document with views, the document data it owns (tables,
// page containers, stored fields), its load mode and the object ids it hands out. The
// document file road, the journal and the current-format state join it as the shell grows.

#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/ui/Document.h"

class CDocData;

// Load modes.
constexpr int kLoadModeNormal = 0;     // clipboard and in-document reads: objects take new ids
constexpr int kLoadModeDocument = 1;   // opening, saving, undo and redo: stored ids are kept

// The hints that document objects pass to UpdateAllViews.
constexpr LPARAM kHintNotesChanged = 0;    // no hint object
constexpr LPARAM kHintObjectChanged = 11;  // hint object: the changed drawable object
constexpr LPARAM kHintObject = 12;         // hint object: whatever the sender gives
constexpr LPARAM kHintTextObject = 13;     // hint object: the text's hint record

class CQLDoc : public CDocument {
    DECLARE_DYNCREATE(CQLDoc)

public:
    CQLDoc();
    ~CQLDoc() override;
    CQLDoc(const CQLDoc&) = delete;
    CQLDoc& operator=(const CQLDoc&) = delete;

    // Never null: a document always has its data, empty until a document is made or read.
    CDocData* GetDocData() const { return m_pDocData.get(); }
    // Puts data read or built elsewhere in place and hands the previous data back, so that a
    // failed load can leave the open document untouched. A null pData keeps the current data.
    std::unique_ptr<CDocData> ReplaceDocData(std::unique_ptr<CDocData> pData);

    // Callers that change the mode save the old value and restore it.
    int GetLoadMode() const { return m_nLoadMode; }
    void SetLoadMode(int nMode) { m_nLoadMode = nMode; }

    // In load mode 0 the next id of the document data's counter, which then moves on by one;
    // in any other mode -1, and the counter stays.
    LONG NewObjectId();

    LONG GetNextObjectId() const;
    void SetNextObjectId(LONG nId);

private:
    std::unique_ptr<CDocData> m_pDocData;
    int m_nLoadMode = kLoadModeNormal;
};

// Sets a document's load mode for a scope and restores the previous one, also on an exception.
class CLoadModeScope {
public:
    CLoadModeScope(CQLDoc* pDoc, int nMode) : m_pDoc(pDoc)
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
    CQLDoc* m_pDoc;
    int m_nSavedMode = kLoadModeNormal;
};
