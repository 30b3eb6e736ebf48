#pragma once
// The document: a window-layer document with views, the document data it owns (tables,
// page containers, stored fields), its load mode and the object ids it hands out. The
// document file road, the journal and the current-format state join it as the shell grows.

#include <memory>

#include "framework/DocumentSite.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/Document.h"

class CDocData;

class CQLDoc : public CDocument, public CDocumentSite {
    DECLARE_DYNCREATE(CQLDoc)

public:
    CQLDoc();
    ~CQLDoc() override;
    CQLDoc(const CQLDoc&) = delete;
    CQLDoc& operator=(const CQLDoc&) = delete;

    // CDocumentSite
    CDocData* GetDocData() const override { return m_pDocData.get(); }
    int GetLoadMode() const override { return m_nLoadMode; }
    void SetLoadMode(int nMode) override { m_nLoadMode = nMode; }
    LONG NewObjectId() override;
    void UpdateViews(CView* pSender, LPARAM lHint, CObject* pHint) override { UpdateAllViews(pSender, lHint, pHint); }

    // Puts data read or built elsewhere in place and hands the previous data back, so that a
    // failed load can leave the open document untouched. A null pData keeps the current data.
    std::unique_ptr<CDocData> ReplaceDocData(std::unique_ptr<CDocData> pData);

    LONG GetNextObjectId() const;
    void SetNextObjectId(LONG nId);

private:
    std::unique_ptr<CDocData> m_pDocData;
    int m_nLoadMode = kLoadModeNormal;
};
