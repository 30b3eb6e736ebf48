#pragma once
// The document: for now its load mode and the counter from which it hands out object ids.
// The page containers, the document data and the views join it as the shell grows.

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

// Load modes.
constexpr int kLoadModeNormal = 0;     // clipboard and in-document reads: objects take new ids
constexpr int kLoadModeDocument = 1;   // opening, saving, undo and redo: stored ids are kept

class CQLDoc : public CObject {
    DECLARE_DYNCREATE(CQLDoc)

public:
    CQLDoc() = default;
    CQLDoc(const CQLDoc&) = delete;
    CQLDoc& operator=(const CQLDoc&) = delete;

    // Callers that change the mode save the old value and restore it.
    int GetLoadMode() const { return m_nLoadMode; }
    void SetLoadMode(int nMode) { m_nLoadMode = nMode; }

    // In load mode 0 the next id of the counter, which then moves on by one; in any other
    // mode -1, and the counter stays.
    LONG NewObjectId();

    LONG GetNextObjectId() const { return m_nNextObjectId; }
    void SetNextObjectId(LONG nId) { m_nNextObjectId = nId; }

private:
    int m_nLoadMode = kLoadModeNormal;
    // FIXME: the counter belongs to the document data container once it holds the document's
    // stored fields; the document only takes and advances it.
    LONG m_nNextObjectId = 0;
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
