#include "program/DocumentInUse.h"

#include "app/QLDoc.h"

CDocumentInUse::CDocumentInUse(CQLDoc& doc) : m_scope(&doc) {}
