/*
 * Passes reading, writing and probing of a document stream on to the object from GetDocData; while
 * that is null, reads and writes do nothing and still return 1, and probes fail with -1.
 */
#include "view/OleDocumentEx.h"

#include "framework/DocData.h"
#include "framework/EasyFile.h"

IMPLEMENT_DYNAMIC(COleDocumentEx, COleDocument)

COleDocumentEx::COleDocumentEx() = default;
COleDocumentEx::~COleDocumentEx() = default;

BOOL COleDocumentEx::OnNewDocument()
{
    return COleDocument::OnNewDocument() ? TRUE : FALSE;
}

void COleDocumentEx::Serialize(CArchive& /*ar*/)
{
    // The derived document reads and writes its own image.
}

int COleDocumentEx::ReadDocument(CEasyFile* pFile)
{
    if (CDocData* pData = GetDocData())
        (void)pData->ReadDocument(pFile);
    return 1;
}

int COleDocumentEx::WriteDocument(CEasyFile* pFile)
{
    if (CDocData* pData = GetDocData())
        (void)pData->WriteDocument(pFile);
    return 1;
}

int COleDocumentEx::CheckDocumentStream(CEasyFile* pFile, int* pnFlags)
{
    CDocData* pData = GetDocData();
    if (pData == nullptr || pFile == nullptr) {
        // Cleared before the failure return, so that the caller's flags do not keep an old value.
        if (pnFlags != nullptr)
            *pnFlags = 0;
        return -1;
    }
    return pData->ProbeFile(pFile, pnFlags);
}
