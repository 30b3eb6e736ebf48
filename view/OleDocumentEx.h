#pragma once
// The document base of the program's document class: an OLE document that owns the document
// data and knows whether the document is ready to be drawn. The page view and the page list
// draw nothing while it is not. Reading, writing and probing a document stream go to the
// document data; the derived document keeps its own file road (Serialize does nothing here).

#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/ui/OleDocument.h"

class CArchive;
class CDocData;
class CEasyFile;

class COleDocumentEx : public COleDocument {
    DECLARE_DYNAMIC(COleDocumentEx)
public:
    COleDocumentEx();
    ~COleDocumentEx() override;
    COleDocumentEx(const COleDocumentEx&) = delete;
    COleDocumentEx& operator=(const COleDocumentEx&) = delete;

    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;

    // The document data this document works on; null until a derived document gives it one.
    virtual CDocData* GetDocData() const { return m_pDocData.get(); }
    // 1 after the document data read (or wrote) the stream.
    int ReadDocument(CEasyFile* pFile);
    int WriteDocument(CEasyFile* pFile);
    // 4 when the stream is longer than the header and the document data accepts its header
    // (the check's flags in *pnFlags), else -1.
    int CheckDocumentStream(CEasyFile* pFile, int* pnFlags);

    virtual int IsDocumentReady() const { return m_nReady; }
    virtual void SetDocumentReady(int nReady) { m_nReady = nReady; }
    virtual LONG NewObjectId() { return -1; }
    virtual int GetLoadMode() const { return -1; }
    virtual void SetLoadMode(int /*nMode*/) {}

protected:
    std::unique_ptr<CDocData> m_pDocData;
    int m_nReady = 0;
};
