#pragma once
// Makes a document the one being built, painted or serialised for a scope: the document its
// records look their embedded files up in, and the tables their fonts and bullets come from.
// The previous ones come back at the end of the scope.

class CDocTextTables;
class CDocumentSite;
class CQLDoc;

class CDocumentInUse {
public:
    explicit CDocumentInUse(CQLDoc& doc);
    ~CDocumentInUse();
    CDocumentInUse(const CDocumentInUse&) = delete;
    CDocumentInUse& operator=(const CDocumentInUse&) = delete;

private:
    CDocumentSite* m_pPreviousDocument;
    CDocTextTables* m_pPreviousTables;
};
