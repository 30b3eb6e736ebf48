#pragma once
// The dialogs the document's commands show: file properties (33015) and drawing defaults
// (35230). The document fills the records and takes the answer; the dialogs come with their
// own subsystems.
// The drawing-defaults sheet is the program's own (EditDrawingDefaults).
// FIXME: the file-properties dialog of the formatting dialogs installs itself here when it
// lands; until then the fake answers Cancel, so the command changes nothing.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CQLDoc;

constexpr int kFilePropertiesCountKinds = 6;
constexpr int kFilePropertiesTextCount = 8;
// The field sizes of the dialog's record, in summary-block order.
inline constexpr int kFilePropertiesTextChars[kFilePropertiesTextCount] = {128, 128, 64, 64, 128, 128, 128, 64};

struct FILEPROPERTIESINFO {
    int arrObjectCounts[kFilePropertiesCountKinds] = {};
    int nWords = 0;
    CString arrTexts[kFilePropertiesTextCount];
};

class CDocumentDialogs {
public:
    virtual ~CDocumentDialogs() = default;
    virtual INT_PTR ShowFileProperties(FILEPROPERTIESINFO& info);
    virtual INT_PTR ShowDrawingDefaults(CQLDoc& doc);
};

// Null goes back to the fake.
void SetDocumentDialogs(CDocumentDialogs* pDialogs);
CDocumentDialogs& GetDocumentDialogs();
