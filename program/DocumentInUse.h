#pragma once
// Makes a document the one being built, painted or serialised for a scope: the document its
// records look their embedded files up in, and the tables their fonts and bullets come from.
// The previous ones come back at the end of the scope.

#include "framework/DrawingContext.h"

class CQLDoc;

class CDocumentInUse {
public:
    explicit CDocumentInUse(CQLDoc& doc);
    CDocumentInUse(const CDocumentInUse&) = delete;
    CDocumentInUse& operator=(const CDocumentInUse&) = delete;

private:
    CCurrentDocumentScope m_scope;
};
