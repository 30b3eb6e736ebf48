#include "app/QLDoc.h"

IMPLEMENT_DYNCREATE(CQLDoc, CObject)

LONG CQLDoc::NewObjectId()
{
    if (m_nLoadMode != kLoadModeNormal)
        return -1;
    return m_nNextObjectId++;
}
