#pragma once
// The framing shared by the page container's stream forms: length-prefixed parts patched by
// seeking back, part ends checked against the data, rectangles field by field, and the two
// embedded-file modes of the document data set for a scope.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDocData;
class CEasyFile;

namespace page_stream {

ULONGLONG Position(CEasyFile* pFile);
ULONGLONG BytesLeft(CEasyFile* pFile);
void SeekTo(CEasyFile* pFile, ULONGLONG nPosition);

// A length-prefixed part being written: the length is patched once the part stands.
class CPartWriter {
public:
    explicit CPartWriter(CEasyFile* pFile);
    ~CPartWriter();
    CPartWriter(const CPartWriter&) = delete;
    CPartWriter& operator=(const CPartWriter&) = delete;

private:
    CEasyFile* m_pFile;
    ULONGLONG m_nLengthAt;
};

// Reads a part's length and answers where the part ends; a part past the data (or past the
// enclosing part's end, nLimit) is damage.
ULONGLONG ReadPartEnd(CEasyFile* pFile, ULONGLONG nLimit);
// A reader that went past its part has misread it; otherwise the stream goes to the part's end.
void EndPart(CEasyFile* pFile, ULONGLONG nEnd);
RECT ReadRect(CEasyFile* pFile);
void WriteRect(CEasyFile* pFile, const RECT& rc);

// Sets the index and inline modes of the document data's embedded files for a scope.
class CStreamModeScope {
public:
    CStreamModeScope(CDocData* pDocData, int nIndexMode, int nInlineMode);
    ~CStreamModeScope();
    CStreamModeScope(const CStreamModeScope&) = delete;
    CStreamModeScope& operator=(const CStreamModeScope&) = delete;

private:
    CDocData* m_pDocData;
    int m_nIndex = 0;
    int m_nInline = 0;
};

} // namespace page_stream
