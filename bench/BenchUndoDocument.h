#pragma once
// What the text benches share: a document with a journal of its own, so that typing records
// its edits the way it does in the editor.

#include <memory>

#include "app/QLDoc.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"

namespace benchdoc {

class CBenchDocument : public CQLDoc, public CUndoSite {
public:
    CBenchDocument() : m_pJournal(std::make_unique<CUndoRedo>(this, this)) {}
    ~CBenchDocument() override { m_pJournal.reset(); }
    CDocumentSite* GetDocument() override { return this; }
    int GetCurrentKind() override { return 1; }
    void SetCurrentKind(int) override {}
    CUndoPageContainer* GetCurrentPageContainer() override { return nullptr; }
    CDocObject* FindObjectById(LONG) override { return nullptr; }
    CUndoSelectionSite* GetSelectTool() override { return nullptr; }
    void SetModifiedFlag() override {}
    CUndoRedo* Journal() { return m_pJournal.get(); }

private:
    std::unique_ptr<CUndoRedo> m_pJournal;
};

} // namespace benchdoc
