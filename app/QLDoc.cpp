#include "app/QLDoc.h"

#include "framework/DocData.h"

IMPLEMENT_DYNCREATE(CQLDoc, CDocument)

CQLDoc::CQLDoc() : m_pDocData(std::make_unique<CDocData>(this)) {}

CQLDoc::~CQLDoc() = default;

std::unique_ptr<CDocData> CQLDoc::ReplaceDocData(std::unique_ptr<CDocData> pData)
{
    if (pData == nullptr)
        return nullptr;
    m_pDocData.swap(pData);
    return pData;
}

LONG CQLDoc::NewObjectId()
{
    if (m_nLoadMode != kLoadModeNormal)
        return -1;
    const LONG nId = m_pDocData->GetNextObjectId();
    m_pDocData->SetNextObjectId(nId + 1);
    return nId;
}

LONG CQLDoc::GetNextObjectId() const
{
    return m_pDocData->GetNextObjectId();
}

void CQLDoc::SetNextObjectId(LONG nId)
{
    m_pDocData->SetNextObjectId(nId);
}
