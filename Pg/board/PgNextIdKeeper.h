#pragma once
// Keeps the document's next object id across work that may create and delete elements of its
// own (a vector asked for its offset, a temporary circle), so that the work consumes no id.

#include "framework/DocData.h"

class CPgNextIdKeeper {
public:
    explicit CPgNextIdKeeper(CDocData* pData) : m_pData(pData), m_nNextId(pData != nullptr ? pData->GetNextObjectId() : 0) {}
    ~CPgNextIdKeeper()
    {
        if (m_pData != nullptr)
            m_pData->SetNextObjectId(m_nNextId);
    }
    CPgNextIdKeeper(const CPgNextIdKeeper&) = delete;
    CPgNextIdKeeper& operator=(const CPgNextIdKeeper&) = delete;

private:
    CDocData* m_pData;
    LONG m_nNextId;
};
