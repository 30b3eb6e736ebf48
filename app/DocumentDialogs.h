#pragma once
// The dialogs the document's commands show: file properties (33015) and drawing defaults
// (35230). The document fills the records and takes the answer.
// The drawing-defaults sheet is the program's own (EditDrawingDefaults); the file properties
// sheet comes with the formatting dialogs, which install it with SetFilePropertiesSheet.

#include "app/FilePropertiesRecord.h"
#include "platform/base/WinTypes.h"

class CQLDoc;

// Shows the sheet over the record; 1 after OK, else 0.
using FilePropertiesSheetFunc = int (*)(FILE_PROPERTIES* pRecord);
void SetFilePropertiesSheet(FilePropertiesSheetFunc pfnShow);

class CDocumentDialogs {
public:
    virtual ~CDocumentDialogs() = default;
    // 1 after OK, else 0; 0 while no sheet is installed.
    virtual int ShowFileProperties(FILE_PROPERTIES& record);
    virtual INT_PTR ShowDrawingDefaults(CQLDoc& doc);
};

// Null goes back to the program's own dialogs.
void SetDocumentDialogs(CDocumentDialogs* pDialogs);
CDocumentDialogs& GetDocumentDialogs();
