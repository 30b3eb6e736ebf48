#pragma once
// COleDocument: a document that can hold embedded items beside its own data. The items keep
// their stored bytes and draw their stored picture; the document itself behaves as CDocument.

#include "platform/ui/Document.h"

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument() = default;
};
