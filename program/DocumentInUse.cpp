#include "program/DocumentInUse.h"

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "text/DocTextTables.h"

CDocumentInUse::CDocumentInUse(CQLDoc& doc)
    : m_pPreviousDocument(GetCurrentDocument()), m_pPreviousTables(GetActiveDocTextTables())
{
    SetCurrentDocument(&doc);
    if (CDocData* pData = doc.GetDocData())
        SetActiveDocTextTables(pData);
}

CDocumentInUse::~CDocumentInUse()
{
    SetActiveDocTextTables(m_pPreviousTables);
    SetCurrentDocument(m_pPreviousDocument);
}
